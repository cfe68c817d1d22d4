#!/usr/bin/env python3
"""Writes the office (Window_Clinic) with its title, phone, paper, bin, day loop and the case file
(Window_Dossier) on a 1136 x 640 layout.

Run from the repository root; the output is committed, so run it again only after changing this file.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from make_boot_templates import HUB_OBJECTS, STRETCH, button, image, obj, text, write  # noqa: E402
from make_boot_templates import own_sprite  # noqa: E402
import make_cue_templates as cue  # noqa: E402

R = "Window_Clinic"
O = R + "/Office"
D = R + "/Dossier"
INK = "#4A2E1CFF"
BODY = "#5C4633FF"
PAPER = "#FFF8E8FF"
# The case file's own pictures: its digits, tabs, photo frame and stamp in vk_others, the patients' busts
# beside the dialogue templates.
OWN_ART = {"ui_dossier_head", "ui_dossier_photo", "ui_dossier_rule", "ui_dossier_tab", "ui_stamp",
           "ui_dossier_arrow", "ui_dossier_arrow_new"} | {"ui_digit_%d" % d for d in range(10)}
PATIENTS = ["Role04", "Role01", "Role02", "Role03", "Role05", "Role06", "Role07"]

sprite = own_sprite(OWN_ART)


def at(pos, size, **extra):
    r = {"anchoredPosition": pos, "sizeDelta": size}
    r.update(extra)
    return r


def label(text_id, size, color=INK, align="MiddleCenter"):
    return [text(text_id, size, color, align), {"type": "SetTextId", "fields": {"textId": text_id}}]


def click(method, arg=None, component="Window_Clinic", target=R):
    b = button(method, component=component, target=target)
    if arg is not None:
        b["fields"]["onClick"][0]["arg"] = arg
        b["fields"]["onClick"][0]["argType"] = "int"
    return b


def kit_button(name, pos, text_id, method, arg=None, look="ui_btn_primary", size=(150, 64), active=True,
               component="Window_Clinic", target=R, font=24):
    b = click(method, arg, component, target)
    b["fields"]["m_PressedSprite"] = "vk_textures:" + look + "_pressed"
    b["fields"]["m_DisabledSprite"] = "vk_textures:" + look + "_disabled"
    return obj(name, rect=at(pos, list(size)), active=active,
               components=[sprite(look, sliced=True), b],
               children=[obj("Text", components=label(text_id, font))])


def guide_step(*steps):
    # The tutorial's spotlight passes its tap on to an object marked with the step.
    return {"type": "GuideStep", "fields": {"StepID": list(steps)}}


def marked(o, *steps):
    o["components"].append(guide_step(*steps))
    return o


def icon_button(name, pos, look, method):
    return obj(name, rect=at(pos, [52, 52]), components=[sprite(look), click(method)])


def backdrop(name, color):
    # Day, night and sleep light over the office; they take no taps.
    return obj(name, rect={"sizeDelta": [1136, 640]},
               components=[image(color, raycast=False), {"type": "CanvasGroup", "fields": {"m_Alpha": 0}}])


def office():
    art = [obj("Background", rect={"sizeDelta": [1136, 640]}, components=[sprite("hub_office_bg")])]
    for n, s, pos, size in HUB_OBJECTS:
        comps = [sprite(s)]
        if n == "Phone":
            comps.append(click("OnClickphone"))
        if n == "Bin":
            comps.append(click("OnClickTrash"))
        if n == "Papers":
            comps.append(click("OnClickDossierButton"))
            comps.append(guide_step("PickUpDossier"))
        if n in ("Calendar", "Window", "Shelf"):
            comps.append(click({"Calendar": "OnClickCalendar", "Window": "OnClickWindows",
                                "Shelf": "OnClickWindow_Achievement"}[n]))
        if n == "Calendar":
            children = [obj("Date", rect=at([0, -14], [96, 60]), components=[text("1", 40, INK)])]
            art.append(obj(n, rect=at(pos, size), components=comps, children=children))
            continue
        if n == "Phone":
            children = [obj("Ring", rect=at([0, 56], [120, 40]), active=False,
                            components=[sprite("hub_phone_ring", raycast=False)]),
                        obj("Rest", rect=at([0, 0], [2, 2]))]
            art.append(obj(n, rect=at(pos, size), components=comps, children=children))
            continue
        if n == "Papers":
            # The closed file's arrow and the new-patient badge sit on the papers, where the file lies shut.
            children = [obj("Arrow", rect=at([40, 34], [40, 48], pivot=[0.5, 0]),
                            components=[sprite("ui_dossier_arrow", raycast=False)]),
                        obj("NewTip", rect=at([-64, 45], [124, 34]), active=False,
                            components=[sprite("ui_top_tip", raycast=False, sliced=True)],
                            children=[obj("Text", components=label("Clinic_NewPatient", 18, PAPER))])]
            art.append(obj(n, rect=at(pos, size), components=comps, children=children))
            continue
        if n == "Bin":
            children = [obj("Letter", rect=at([6, 58], [56, 44]), active=False,
                            components=[sprite("hub_letter", raycast=False)])]
            art.append(obj(n, rect=at(pos, size), components=comps, children=children))
            continue
        art.append(obj(n, rect=at(pos, size), components=comps))
    art += [
        obj("Sign", rect={"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "sizeDelta": [420, 76],
                          "anchoredPosition": [0, -58]},
            components=[sprite("ui_window_frame", sliced=True), click("Btn_Test")]),
        obj("Title", rect={"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "sizeDelta": [420, 76],
                           "anchoredPosition": [0, -56]},
            components=label("Clinic_Title", 34)),
        backdrop("DayLight", "#F7C58A1A"),
        backdrop("NightLight", "#141A38B0"),
        backdrop("SleepLight", "#05060DE6"),
        obj("UI", children=[
            marked(kit_button("BtnSchedule", [-420, -262], "Clinic_Schedule", "OnClickButton", 0, size=(176, 64)), "PickUpArrange"),
            marked(kit_button("BtnSleep", [-420, -262], "Clinic_Sleep", "OnClickButton", 1, look="ui_btn_secondary", size=(176, 64)),
                   "PickUpRest"),
            marked(kit_button("BtnAttributes", [-250, -266], "Clinic_Attributes", "OnClickWindow_CharacterAttribute",
                              look="ui_btn_secondary", size=(150, 56), font=21), "PickUpProperty"),
            kit_button("BtnLike", [0, -286], "123", "Btn_Like", look="ui_btn_secondary", size=(150, 48), font=20),
            kit_button("BtnMoreGame", [250, -266], "122", "Btn_MoreGame", look="ui_btn_secondary", size=(150, 56),
                       font=21),
            icon_button("BtnStore", [248, 270], "ui_hud_store", "Btn_Store"),
            icon_button("BtnSetting", [308, 270], "ui_hud_settings", "Btn_Setting"),
            kit_button("BtnEnter", [420, -262], "Clinic_Enter", "OnClickButton", 2, size=(176, 64)),
            obj("Gold", rect=at([440, 270], [180, 52]), components=[sprite("ui_window_frame", raycast=False, sliced=True)],
                children=[obj("Coin", rect=at([-60, 0], [40, 40]), components=[sprite("ui_coin", raycast=False)]),
                          obj("Text", rect=at([20, 0], [110, 44]), components=[text("0", 26, INK)])]),
            obj("Surplus", rect=at([-400, 270], [240, 52]), active=False,
                components=[sprite("ui_window_frame", raycast=False, sliced=True)],
                children=[obj("Label", rect=at([-30, 0], [150, 44]), components=label("Clinic_DaysLeft", 22)),
                          obj("Number", rect=at([80, 0], [60, 44]), components=[text("0", 30, "#323232FF")])]),
            obj("NoMail", rect=at([-250, -60], [240, 60]), active=False,
                components=[sprite("ui_top_tip", raycast=False, sliced=True)],
                children=[obj("Text", components=label("Clinic_NoMail", 22))]),
            kit_button("Debug", [-470, 200], "Clinic_Office", "Btn_OpenTest", look="ui_btn_secondary",
                       size=(120, 56), active=False),
        ]),
        obj("Paper", active=False, components=[image("#00000080"), click("OnClickPaper")], children=[
            obj("Sheet", rect=at([0, 0], [520, 360]), components=[sprite("ui_pop_frame", sliced=True, raycast=False)],
                children=[
                    obj("Head", rect=at([0, 130], [440, 50]), components=label("Clinic_NewPatient", 30)),
                    obj("Name", rect=at([0, 70], [440, 44]), components=[text("", 28, INK)]),
                    obj("Gender", rect=at([-110, 20], [200, 40]), components=[text("", 22, BODY)]),
                    obj("Age", rect=at([110, 20], [200, 40]), components=[text("", 22, BODY)]),
                    obj("Info", rect=at([0, -70], [440, 130]), components=[text("", 22, BODY, "UpperCenter")]),
                ])]),
    ]
    return obj("Office", rect={"sizeDelta": [1136, 640]}, children=art)


def tab(name, pos, text_id, index):
    return obj(name, rect=at(pos, [160, 56]), components=[sprite("ui_dossier_tab", sliced=True),
                                                        click("TouchTitle", index, "Window_Dossier", D)],
               children=[obj("Text", rect=at([0, -4], [140, 44]), components=label(text_id, 24))])


def clue_tab(digits):
    # The clue tab as the cue script lays it out, with the count drawn in digit pictures.
    return [o for o in cue.dossier_clue_tab(D) if o["name"] != "Value"] + digits


def dossier():
    heads = []
    for i in range(7):
        # The patient's face in a small framed photo; the shadow hides who is still to come.
        face = obj("Face", rect=at([-1.5, 1.5], [51, 55]), components=[{"type": "RectMask2D", "fields": {}}],
                   children=[obj("Bust", rect=at([0, -14], [240, 340], scale=[0.4, 0.4, 1]),
                                 components=[sprite("role_%s" % PATIENTS[i][4:], raycast=False)])])
        heads.append(obj("Head%d" % i, rect=at([-300 + i * 100, 246], [72, 76]),
                         components=[sprite("ui_dossier_head"), click("OnClickRole", i, "Window_Dossier", D)],
                         children=[face, obj("shadow", components=[sprite("ui_dossier_head", raycast=False,
                                                                          color="#4A4038E6")])]))
    page = [
        obj("Frame", rect={"sizeDelta": [900, 580]}, components=[sprite("ui_window_frame", sliced=True)]),
        obj("Heads", rect={"sizeDelta": [900, 580]}, children=heads),
        obj("Title", rect=at([-250, 190], [320, 48]), components=label("Dossier_Title", 32)),
        obj("TabLine", rect=at([205, 166], [390, 8]), components=[sprite("ui_dossier_rule", raycast=False, sliced=True)]),
        marked(tab("TabHistory", [120, 192], "Dossier_History", 0), "PickupMedicalHistory"),
        tab("TabClues", [290, 192], "Dossier_Clues", 1),
        obj("Role", rect=at([-230, -20], [440, 360]), children=[
            # The patient's figure on a photograph, its shadow behind it.
            obj("Photo", rect=at([-120, 0], [190, 260]), components=[sprite("ui_dossier_photo", raycast=False, sliced=True)],
                children=[obj("Shadow", rect=at([8, -118], [0, 0], pivot=[0.5, 0], scale=[0.66, 0.66, 1])),
                          obj("Figure", rect=at([0, -118], [0, 0], pivot=[0.5, 0], scale=[0.66, 0.66, 1]))]),
            obj("Name", rect=at([100, 110], [240, 44]), components=[text("", 28, INK)]),
            obj("Gender", rect=at([45, 66], [120, 36]), components=[text("", 22, BODY)]),
            obj("Age", rect=at([160, 66], [100, 36]), components=[text("", 22, BODY)]),
            obj("Info", rect=at([102, -50], [250, 200]), components=[text("", 21, BODY, "UpperCenter")]),
        ]),
        obj("History", rect=at([200, -20], [420, 300]), children=[
            marked(kit_button("Phase1", [-100, 40], "Dossier_Phase1", "OnClickInMission", 0, size=(180, 90),
                              component="Window_Dossier", target=D), "PickupInM0P1"),
            kit_button("Phase2", [100, 40], "Dossier_Phase2", "OnClickInMission", 1, size=(180, 90),
                       component="Window_Dossier", target=D),
            obj("Done1", rect=at([-100, -30], [160, 36]), active=False, components=label("Dossier_Done", 20, "#2F7F7AFF")),
            obj("Done2", rect=at([100, -30], [160, 36]), active=False, components=label("Dossier_Done", 20, "#2F7F7AFF")),
            cue.dossier_delete_button(D),
        ]),
        obj("Clues", rect=at([200, -20], [420, 300]), active=False, children=clue_tab([
            obj("Digits", rect=at([-110, 80], [200, 70]),
                components=[{"type": "HorizontalLayoutGroup", "fields": {
                    "m_ChildAlignment": "MiddleCenter", "m_Spacing": 2, "m_ChildControlWidth": False,
                    "m_ChildControlHeight": False, "m_ChildForceExpandWidth": False,
                    "m_ChildForceExpandHeight": False}}],
                children=[obj("Digit%d" % i, rect=at([0, 0], [40, 60]), active=i < 2,
                              components=[sprite("ui_digit_%d" % [3, 0, 0][i], raycast=False)]) for i in range(3)]),
        ])),
        obj("Stamp", rect=at([290, -178], [236, 124], rotation=[0, 0, -12]), active=False,
            components=[sprite("ui_stamp", raycast=False)],
            children=[obj("Text", rect=at([0, 0], [184, 56]), components=[text("", 26, "#A9392CFF")])]),
        cue.dossier_clue_card(D),
        marked(obj("Close", rect=at([420, 196], [64, 64]),
                   components=[sprite("ui_btn_close"), button("OnClickClose", component="Window_Dossier", target=D,
                                                               look="ui_btn_close")]), "PickUpCloseDossier"),
    ]
    sections = [
        {"m_PatientName": p, "UnlockCondition": ["M%dP1Over" % i], "UnlockImageSprite": ["vk_textures:hub_papers", "vk_textures:hub_papers"],
         "EnterScene": [], "m_ChatId": []}
        for i, p in enumerate(PATIENTS)]
    fields = {
        "m_Depth": "Down",
        "OpenWindowSoundName": "",
        "CloseWindowSoundName": "",
        "m_SectionData": sections,
        "m_RoleImage": D + "/Role",
        "m_NameText": D + "/Role/Name|Text",
        "m_GenderText": D + "/Role/Gender|Text",
        "m_AgeText": D + "/Role/Age|Text",
        "m_InfoText": D + "/Role/Info|Text",
        "m_UnlockImage": [D + "/History/Phase1", D + "/History/Phase2"],
        "m_UnlockComplete": [D + "/History/Done1", D + "/History/Done2"],
        "m_WinLoseImage": D + "/Stamp",
        "m_WinLoseText": D + "/Stamp/Text|Text",
        "m_RoleTrans": D + "/Role/Photo/Figure|RectTransform",
        "m_ShadowTrans": D + "/Role/Photo/Shadow|RectTransform",
        "m_ConsciousnessImage": [D + "/Clues/Digits/Digit%d|Image" % i for i in range(3)],
        "m_ConsciousnessSprite": ["vk_others:ui_digit_%d" % d for d in range(10)],
        "m_HeadImage": [D + "/Heads/Head%d" % i for i in range(7)],
        "m_ShowOjbect": [D + "/History", D + "/Clues"],
        "m_NewTipsImage": O + "/Papers/NewTip",
        "m_ArrowImage": O + "/Papers/Arrow|Image",
        "m_NewPatientSprite": ["vk_others:ui_dossier_arrow", "vk_others:ui_dossier_arrow_new"],
        "m_HistoryTab": D + "/TabHistory",
        "m_CloseButton": D + "/Close",
    }
    fields.update({k: v for k, v in cue.dossier_fields(D).items() if k not in ("m_RoleTrans", "m_ShadowTrans")})
    return obj("Dossier", rect={"sizeDelta": [900, 580]}, active=True,
               components=[{"type": "Window_Dossier", "fields": fields}], children=page)


def title():
    return obj("TitleGroup", components=[{"type": "CanvasGroup", "fields": {"m_Alpha": 1}}], children=[
        obj("Shade", components=[image("#1B130EE0")]),
        obj("Logo", rect=at([0, 90], [520, 200]), components=[sprite("logo_mark", raycast=False)],
            children=[obj("Name", rect={"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-160, -70],
                                        "anchoredPosition": [50, 10]}, components=label("Clinic_Title", 36))]),
        obj("SubTitle", rect=at([0, -40], [700, 50]), components=label("Clinic_Subtitle", 28, "#F1E0BEFF")),
        obj("Continue", rect=at([0, -200], [500, 50]), active=False,
            components=label("Clinic_TapToStart", 26, "#FFD37AFF")),
        obj("Touch", active=False, components=[image("#00000000"), click("TouchContinueGame")]),
        kit_button("Recommend", [420, -262], "Clinic_Recommend", "OnClickmRecommend", look="ui_btn_secondary",
                   size=(200, 56), active=False, font=22),
    ])


def cut_scene():
    return obj("CG", active=False, components=[image("#000000FF")], children=[
        obj("Text", rect=at([0, 0], [900, 120]), components=label("Clinic_Cg", 30, "#F1E0BEFF"))])


def clinic():
    fields = {
        "m_Depth": "Down",
        "m_buttions": [O + "/UI/BtnSchedule|Image", O + "/UI/BtnSleep|Image", O + "/UI/BtnEnter|Image",
                       O + "/UI/BtnEnter|Image", O + "/UI/BtnEnter|Image"],
        "m_BgImage": [O + "/DayLight|CanvasGroup", O + "/NightLight|CanvasGroup", O + "/SleepLight|CanvasGroup"],
        "m_DateText": O + "/Calendar/Date|Text",
        "m_TitleGroup": R + "/TitleGroup",
        "m_TitleFade": R + "/TitleGroup|CanvasGroup",
        "m_ContinueImage": R + "/TitleGroup/Continue",
        "m_TouchContinue": R + "/TitleGroup/Touch",
        "m_ClinicTrans": O + "|RectTransform",
        "m_DossierTrans": D + "|RectTransform",
        "m_DossierButton": O + "/Papers",
        "m_DossierMaskImage": R + "/DossierMask",
        "m_Window_Dossier": D + "|Window_Dossier",
        "m_UI": O + "/UI",
        "m_CgAnim": R + "/CG",
        "m_RingImage": [O + "/Phone/Rest", O + "/Phone/Ring"],
        "m_PhoneImage": [O + "/Phone/Rest", O + "/Phone/Rest"],
        "m_PaperObject": O + "/Paper",
        "m_PaperNameText": O + "/Paper/Sheet/Name|Text",
        "m_PaperGenderText": O + "/Paper/Sheet/Gender|Text",
        "m_PaperAgeText": O + "/Paper/Sheet/Age|Text",
        "m_PaperInfoText": O + "/Paper/Sheet/Info|Text",
        "m_NoMailTrans": O + "/UI/NoMail",
        "m_TrashLetter": O + "/Bin/Letter",
        "m_SurplusObject": O + "/UI/Surplus",
        "m_SurplusText": O + "/UI/Surplus/Number|Text",
        "m_GoldText": O + "/UI/Gold/Text|Text",
        "m_Debug": O + "/UI/Debug",
        "m_PropertyTrans": O + "/UI/BtnAttributes|RectTransform",
        "m_RecommendImage": R + "/TitleGroup/Recommend",
    }
    return {"name": R, "rect": dict(STRETCH), "components": [{"type": "Window_Clinic", "fields": fields}],
            "children": [office(), obj("DossierMask", active=False, components=[image("#1B130E99")]), dossier(),
                         title(), cut_scene()]}


def main():
    write("assets/bundles/vk_prefabs/prefabs/windows/Window_Clinic.json", clinic())


if __name__ == "__main__":
    main()
