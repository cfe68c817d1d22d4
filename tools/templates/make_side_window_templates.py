#!/usr/bin/env python3
"""Writes the office side-window templates: day schedule, calendar, day-change page, attributes,
achievements, letter and the end notices (1136 x 640 layout).

Run from the repository root; the output is committed, so run it again only after changing this file.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from make_boot_templates import obj, image, text, write  # noqa: E402
from make_boot_templates import own_sprite  # noqa: E402

# Pictures only these windows show live in vk_others; the doctor's portrait beside the dialogue templates.
ACTIVITIES = ["idle", "night", "walk", "read", "chess", "cafe"]  # by activity id
ATTR_ICONS = ["ui_attr_talk", "ui_attr_observe", "ui_attr_memory", "ui_attr_infer"]  # by attribute index
LEVEL_ICONS = ["ui_level_up", "ui_level_up2", "ui_level_down", "ui_level_down2"]  # by value kind
OWN_ART = {"ui_dossier_photo"} | {"ui_sch_%s_%d" % (a, f) for a in ACTIVITIES for f in range(2)} | {
    "ui_sch_bg_" + a for a in ACTIVITIES} | set(ATTR_ICONS) | set(LEVEL_ICONS) | {"ui_icon_next", "ui_icon_done"}

sprite = own_sprite(OWN_ART)

W = "Window_Schedule"
LEFT = W + "/Left"
PATH = LEFT + "/Path"
VIEW = PATH + "/Viewport"
CONTENT = VIEW + "/Content"
ROW = LEFT + "/Row"
RIGHT = W + "/Right"
BOARD = RIGHT + "/Board"
DAY = W + "/Day"


def call(method, arg=None, arg_type=None, target=W, component=W):
    c = {"target": target, "component": component, "method": method}
    if arg is not None:
        c["arg"] = arg
    if arg_type:
        c["argType"] = arg_type
    return c


def btn(*calls):
    return {"type": "Button", "fields": {"onClick": list(calls)}}


def rect(pos, size, anchor=(0.5, 0.5), pivot=None):
    r = {"anchorMin": list(anchor), "anchorMax": list(anchor), "sizeDelta": size, "anchoredPosition": pos}
    if pivot:
        r["pivot"] = pivot
    return r


def row(name, base, active=True):
    """One activity row: a framed picture, its name and up to three attribute pictures."""
    props = [obj("Prop%d" % i, rect=rect([-12 + 62 * i, -24], [58, 28]), active=False, children=[
        obj("property", rect=rect([-14, 0], [26, 26]), components=[sprite(ATTR_ICONS[0], raycast=False)]),
        obj("vaule", rect=rect([16, 0], [24, 24]), components=[sprite(LEVEL_ICONS[0], raycast=False)]),
    ]) for i in range(3)]
    return obj(name, rect=rect([0, 0], [300, 100], anchor=(0, 1), pivot=[0, 1]), active=active,
               components=[sprite("ui_bag_slot", sliced=True),
                           {"type": "ScheduleItem", "fields": {
                               "m_BgName": base + "/Picture|Image",
                               "m_PropertyObject": [base + "/Prop%d" % i for i in range(3)],
                               "m_NameText": base + "/Name|Text"}},
                           {"type": "Button", "fields": {}}],
               children=[obj("Picture", rect=rect([-100, 0], [88, 88]), components=[sprite("ui_sch_idle_0", raycast=False)]),
                         obj("Name", rect=rect([50, 16], [196, 40]), components=[text("", 26, "#F3E2C0FF")])] + props)


def badge(i):
    return obj("Badge%d" % i, rect=rect([-210 + 140 * i, -142], [130, 56]), active=False,
               components=[sprite("ui_top_tip", raycast=False, sliced=True)],
               children=[obj("property", rect=rect([-34, 0], [40, 40]), components=[sprite(ATTR_ICONS[0], raycast=False)]),
                         obj("vaule", rect=rect([22, 0], [70, 44]), components=[text("0", 30, "#FFFFFFFF")])])


def schedule():
    bg_sprites = ["vk_others:ui_sch_bg_" + a for a in ACTIVITIES]
    frames = ["vk_others:ui_sch_%s_%d" % (a, f) for a in ACTIVITIES for f in range(2)]
    icons = ["vk_others:" + n for n in ATTR_ICONS]
    levels = ["vk_others:" + n for n in LEVEL_ICONS]
    return {
        "name": W, "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        "components": [{"type": W, "fields": {
            "m_Depth": "Down",
            "m_ScheduleItem": ROW,
            "m_LayoutTans": CONTENT + "|RectTransform",
            "m_HighlightUpDown": [BOARD + "/Slot0|ScheduleItem", BOARD + "/Slot1|ScheduleItem"],
            "m_UpDownTrans": [BOARD + "/Target0|RectTransform", BOARD + "/Target1|RectTransform"],
            "m_ChooseLight": [BOARD + "/Light0|Image", BOARD + "/Light1|Image"],
            "m_ScheduleImage": BOARD + "|Image",
            "m_color": ["#FFFFFFFF"],
            "m_ScrollRect": PATH + "|ScrollRect",
            "m_ArrangeTrans": DAY + "|RectTransform",
            "m_MoveTrans": [LEFT + "|RectTransform", RIGHT + "|RectTransform"],
            "m_Animator": W + "|Animator",
            "m_ScheduleObject": [DAY + "/Badge%d" % i for i in range(4)],
            "m_PropertySprite": icons, "m_ValueSprite": levels,
            "m_BgSprite": bg_sprites, "m_PlayerSprite": frames,
            "m_TitleText": DAY + "/Title|Text",
            "m_BgImage": DAY + "|Image",
            "m_SubtitleText": DAY + "/Subtitle|Text",
            "m_Player": DAY + "/Player|PlayFrameBySprites",
        }}, {"type": "Animator", "fields": {"m_Controller": "vk_prefabs:ScheduleDay"}}],
        "children": [
            obj("Backdrop", components=[image("#1B130EE6")]),
            obj("Left", rect=rect([0, 0], [1136, 640]), children=[
                obj("Path", rect=rect([-284, -20], [460, 560]),
                    components=[sprite("ui_window_frame", sliced=True),
                                {"type": "ScrollRect", "fields": {"m_Content": CONTENT + "|RectTransform",
                                                                  "m_Viewport": VIEW + "|RectTransform",
                                                                  "m_Horizontal": False, "m_MovementType": "Clamped"}}],
                    # The rows scroll inside the frame's border, not over it.
                    children=[obj("Viewport", rect={"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-40, -44]},
                                  children=[obj("Content", rect={"anchorMin": [0, 1], "anchorMax": [1, 1],
                                                                 "pivot": [0.5, 1], "sizeDelta": [0, 516]})])]),
                row("Row", ROW, active=False),
            ]),
            obj("Right", rect=rect([0, 0], [1136, 640]), children=[
                obj("Board", rect=rect([284, 10], [480, 440]),
                    components=[sprite("ui_window_frame", sliced=True)],
                    children=[
                        obj("Light0", rect=rect([0, 90], [340, 120]), components=[image("#FFE08A00", raycast=False)]),
                        obj("Light1", rect=rect([0, -60], [340, 120]), components=[image("#FFE08A00", raycast=False)]),
                        obj("Choose0", rect=rect([0, 90], [320, 110]),
                            components=[image("#FFFFFF01"), btn(call("OnClickChoose", 0, "int"))]),
                        obj("Choose1", rect=rect([0, -60], [320, 110]),
                            components=[image("#FFFFFF01"), btn(call("OnClickChoose", 1, "int"))]),
                        obj("Target0", rect=rect([0, 90], [300, 100])),
                        obj("Target1", rect=rect([0, -60], [300, 100])),
                        dict(row("Slot0", BOARD + "/Slot0", active=False), rect=rect([0, 90], [300, 100])),
                        dict(row("Slot1", BOARD + "/Slot1", active=False), rect=rect([0, -60], [300, 100])),
                    ]),
                obj("Confirm", rect=rect([374, -260], [170, 64]),
                    components=[sprite("ui_btn_primary", sliced=True), btn(call("BtnArrange"))],
                    children=[obj("Label", components=[text("OK", 28, "#4A2E1CFF")])]),
                obj("Reset", rect=rect([194, -260], [170, 64]),
                    components=[sprite("ui_btn_secondary", sliced=True), btn(call("BtnReset"))],
                    children=[obj("Icon", rect=rect([0, 2], [44, 44]), components=[sprite("ui_icon_reset", raycast=False)])]),
                obj("Close", rect=rect([-50, -50], [80, 80], anchor=(1, 1)),
                    components=[sprite("ui_btn_close"), btn(call("CloseSchedule"))]),
            ]),
            obj("Day", rect={"sizeDelta": [760, 520], "scale": [0, 0, 1]}, active=False,
                components=[sprite("ui_sch_bg_idle")],
                children=[
                    obj("Player", rect=rect([0, 40], [200, 200]),
                        components=[sprite("ui_sch_idle_0", raycast=False),
                                    {"type": "PlayFrameBySprites", "fields": {"m_MyImage": DAY + "/Player|Image"}}]),
                    obj("Title", rect=rect([0, 205], [600, 50]), components=[text("", 34, "#FFFFFFFF")]),
                    obj("Subtitle", rect=rect([0, -82], [660, 50]), components=[text("", 26, "#FFFFFFFF")]),
                    *[badge(i) for i in range(4)],
                    obj("Continue", rect=rect([150, -208], [170, 60]),
                        components=[sprite("ui_btn_primary", sliced=True), btn(call("ContinueGame"))],
                        children=[obj("Icon", rect=rect([0, 2], [44, 44]), components=[sprite("ui_icon_next", raycast=False)])]),
                    obj("Leave", rect=rect([-150, -208], [170, 60]),
                        components=[sprite("ui_btn_secondary", sliced=True), btn(call("BtnExitArrange", True))],
                        children=[obj("Icon", rect=rect([0, 2], [44, 44]), components=[sprite("ui_icon_done", raycast=False)])]),
                ]),
        ],
    }


C = "Window_Calendar"
CELLS = 28


def calendar():
    cells = []
    for i in range(CELLS):
        col, line = i % 7, i // 7
        cells.append(obj("Day%02d" % i, rect=rect([-330 + 110 * col, 120 - 92 * line], [100, 84]),
                         components=[sprite("ui_bag_slot", sliced=True), {"type": "Button", "fields": {}}],
                         children=[obj("Text", rect=rect([0, 0], [90, 70]),
                                       components=[text(str(i + 1), 36, "#4A2E1CFF"),
                                                   {"type": "Outline", "enabled": False,
                                                    "fields": {"m_EffectColor": "#FFFFFFFF",
                                                               "m_EffectDistance": [2, -2]}}])]))
    return {
        "name": C, "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        "components": [{"type": C, "fields": {
            "m_Depth": "Down",
            "m_DateImage": [C + "/Page/Day%02d|Image" % i for i in range(CELLS)],
            "m_Color": ["#FFFFFFFF", "#FFD27AFF"],
            "m_NumberColor": ["#F3E2C0FF", "#FF9A7AFF", "#FFFFFFFF"],
            "m_YearText": C + "/Page/Year|Text",
            "m_EndImage": C + "/Page/End|Image",
        }}],
        "children": [
            obj("Backdrop", components=[image("#1B130EE6"), btn(call("Btn_CloseWindow", target=C, component=C))]),
            obj("Page", rect=rect([0, -10], [840, 560]),
                components=[sprite("ui_window_frame", sliced=True)],
                children=[obj("Year", rect=rect([0, 222], [600, 56]), components=[text("", 36, "#4A2E1CFF")])]
                + cells
                + [obj("End", rect=rect([0, 0], [100, 84]),
                       components=[image("#A8322A66", raycast=False)])]),
            obj("Close", rect=rect([-60, -60], [80, 80], anchor=(1, 1)),
                components=[sprite("ui_btn_close"), btn(call("Btn_CloseWindow", target=C, component=C))]),
        ],
    }


A = "Window_CalendarAnim"


def calendar_anim():
    return {
        "name": A, "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        "components": [{"type": A, "fields": {"m_Depth": "Top", "OpenWindowSoundName": "Page",
                                             "CloseWindowSoundName": "",
                                             "m_CurrText": A + "/Sheet/Old/Number|Text",
                                             "m_NextText": A + "/Sheet/New/Number|Text"}},
                       {"type": "Animation", "fields": {"m_Clips": ["vk_prefabs:CalendarPageTurn"],
                                                        "m_DefaultClip": "CalendarPageTurn",
                                                        "m_PlayAutomatically": True}}],
        "children": [
            obj("Sheet", rect=rect([0, 0], [300, 340]), children=[
                obj("New", rect=rect([0, 0], [300, 340]), components=[sprite("ui_window_frame", raycast=False, sliced=True)],
                    children=[obj("Number", rect=rect([0, 0], [260, 200]), components=[text("", 150, "#4A2E1CFF")])]),
                obj("Old", rect=rect([0, 0], [300, 340]), components=[sprite("ui_window_frame", raycast=False, sliced=True)],
                    children=[obj("Number", rect=rect([0, 0], [260, 200]), components=[text("", 150, "#4A2E1CFF")])]),
            ]),
        ],
    }


# The old sheet lifts away and the new day shows; the end closes the page.
PAGE_TURN = {
    "length": 2.0,
    "wrap": "Once",
    "curves": [
        {"path": "Sheet/Old", "property": "anchoredPosition", "keys": [[0, 0, 0], [0.6, 0, 0], [1.4, 0, 420]]},
        {"path": "Sheet/Old", "property": "rotationZ", "keys": [[0, 0], [0.6, 0], [1.4, 18]]},
        {"path": "Sheet/Old", "property": "active", "keys": [[0, 1], [1.45, 0]]},
    ],
    "events": [{"time": 2.0, "function": "Btn_CloseWindow"}],
}


STRETCH = {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}


def window(name, fields, children, extra=None):
    comps = [dict({"type": name, "fields": fields})] + (extra or [])
    return {"name": name, "rect": dict(STRETCH), "components": comps, "children": children}


def close_button(name, method="Btn_CloseWindow", pos=(-60, -60), component=None):
    return obj("Close", rect=rect(list(pos), [80, 80], anchor=(1, 1)),
               components=[sprite("ui_btn_close"), btn(call(method, target=name, component=component or name))])


CA = "Window_CharacterAttributes"
ATTRS = ["Communication", "Observe", "Memory", "Inference"]


def attributes():
    rows = []
    for i, a in enumerate(ATTRS):
        rows.append(obj(a, rect=rect([170, 120 - 80 * i], [440, 64]),
                        components=[sprite("ui_top_tip", raycast=False, sliced=True)],
                        children=[obj("Icon", rect=rect([-190, 0], [44, 44]), components=[sprite(ATTR_ICONS[i], raycast=False)]),
                                  obj("Label", rect=rect([-26, 0], [272, 56]),
                                      components=[text(a, 24, "#FFFFFFFF", align="MiddleLeft"),
                                                  {"type": "SetTextId", "fields": {"textId": "Attr_" + a}}]),
                                  obj("Value", rect=rect([165, 0], [100, 56]),
                                      components=[text("10", 34, "#FFE08AFF")])]))
    return window("Window_CharacterAttribute", {
        "m_Depth": "Down",
        "m_AttributeText": [CA + "/Panel/%s/Value|Text" % a for a in ATTRS],
        "m_CloseButton": CA + "/Panel/Close|RectTransform",
        "m_Animator": CA + "|Animator",
        "m_ChatBg": CA + "/Panel/Bubble|Image",
        "m_ChatText": CA + "/Panel/Bubble/Text|Text",
    }, [
        obj("Backdrop", components=[image("#1B130EE6")]),
        obj("Panel", rect=rect([0, 0], [900, 520]), components=[sprite("ui_window_frame", sliced=True)], children=[
            obj("Player", rect=rect([-250, -20], [220, 300]),
                components=[sprite("ui_dossier_photo", sliced=True),
                            btn(call("OnClickPlayer", target=CA, component="Window_CharacterAttribute"))],
                children=[obj("Figure", rect=rect([0, -136], [240, 340], pivot=[0.5, 0]) | {"scale": [0.76, 0.76, 1]},
                              components=[sprite("role_00", raycast=False)])]),
            *rows,
            obj("Bubble", rect={"sizeDelta": [320, 120], "anchoredPosition": [-250, 190], "scale": [0, 0, 1]},
                components=[sprite("ui_top_tip", sliced=True),
                            btn(call("CloseChat", target=CA, component="Window_CharacterAttribute"))],
                children=[obj("Text", rect=rect([0, 0], [290, 100]), components=[text("", 24)])]),
            close_button(CA, "Close", pos=(-40, -40), component="Window_CharacterAttribute"),
        ]),
    ], extra=[{"type": "Animator", "fields": {"m_Controller": "vk_prefabs:CharacterAttributes"}}]) | {"name": CA}


# Open: the panel grows in and the touches come back at its end; Close: it shrinks away.
ATTR_CONTROLLER = {
    "parameters": [],
    "defaultState": "Idle",
    "states": [
        {"name": "Idle", "clip": {"length": 0.1}, "loop": True},
        {"name": "Open", "clip": {"length": 0.4, "curves": [
            {"path": "Panel", "property": "scale", "keys": [[0, 0.6, 0.6, 1], [0.4, 1, 1, 1]]}],
            "events": [{"time": 0.4, "function": "OpenEnd"}]}, "loop": False},
        {"name": "Close", "clip": {"length": 0.3, "curves": [
            {"path": "Panel", "property": "scale", "keys": [[0, 1, 1, 1], [0.3, 0.6, 0.6, 1]]}],
            "events": [{"time": 0.3, "function": "CloseEnd"}]}, "loop": False},
    ],
    "transitions": [],
}

AC = "Window_Achievement"


def achievements():
    row = AC + "/Panel/List/Row"
    return window(AC, {
        "m_Depth": "Down",
        "m_AchievementItem": row,
        "m_ItemParent": AC + "/Panel/List/Content|RectTransform",
        "m_ScrollRect": AC + "/Panel/List|ScrollRect",
        "m_CompleteText": AC + "/Panel/Count|Text",
    }, [
        obj("Backdrop", components=[image("#1B130EE6")]),
        obj("Panel", rect=rect([0, -10], [820, 560]), components=[sprite("ui_window_frame", sliced=True)], children=[
            obj("Title", rect=rect([0, 230], [500, 56]),
                components=[text("", 34, "#4A2E1CFF"), {"type": "SetTextId", "fields": {"textId": "Ach_Title"}}]),
            obj("Count", rect=rect([250, 230], [140, 56]), components=[text("0/0", 30, "#4A2E1CFF")]),
            obj("List", rect=rect([0, -30], [740, 440]),
                components=[{"type": "ScrollRect", "fields": {"m_Content": AC + "/Panel/List/Content|RectTransform",
                                                              "m_Horizontal": False, "m_MovementType": "Clamped"}}],
                children=[
                    obj("Content", rect={"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                         "sizeDelta": [0, 440]},
                        components=[{"type": "VerticalLayoutGroup", "fields": {"m_Spacing": 8,
                                                                               "m_ChildForceExpandHeight": False}}]),
                    obj("Row", rect=rect([0, 0], [720, 96]), active=False,
                        components=[sprite("ui_bag_slot", sliced=True),
                                    {"type": "LayoutElement", "fields": {"m_PreferredHeight": 96}},
                                    {"type": "AchievementItem", "fields": {
                                        "m_TitleText": row + "/Title|Text",
                                        "m_SubtitleText": row + "/Subtitle|Text",
                                        "m_UseGoldText": row + "/Buy/Price|Text",
                                        "m_BuyImage": row + "/Buy|Image",
                                        "m_CompleteImage": row + "/Done|Image"}}],
                        children=[
                            obj("Title", rect=rect([-90, 20], [500, 40]),
                                components=[text("", 28, "#4A2E1CFF", align="MiddleLeft")]),
                            obj("Subtitle", rect=rect([-90, -20], [500, 36]),
                                components=[text("", 22, "#6B4A33FF", align="MiddleLeft")]),
                            obj("Buy", rect=rect([280, 0], [130, 56]),
                                components=[sprite("ui_btn_primary", sliced=True),
                                            btn(call("OnClickBuy", target=row, component="AchievementItem"))],
                                children=[obj("Coin", rect=rect([-36, 0], [34, 34]), components=[sprite("ui_coin", raycast=False)]),
                                          obj("Price", rect=rect([16, 0], [70, 44]), components=[text("", 26, "#4A2E1CFF")])]),
                            obj("Done", rect=rect([280, 0], [64, 64]), active=False,
                                components=[sprite("ui_icon_hint", raycast=False)]),
                        ]),
                ]),
            close_button(AC, pos=(-40, -40)),
        ]),
    ])


M = "Window_Mail"


def mail():
    return window(M, {
        "m_Depth": "Down",
        "m_ImageContentText": M + "/Letter/PictureText|Text",
        "m_Image": M + "/Letter/Picture|Image",
        "m_ContentText": M + "/Letter/Text|Text",
        "m_MailImageSprite": ["vk_textures:hub_papers", "vk_textures:hub_calendar"],
    }, [
        obj("Backdrop", components=[image("#1B130EE6"), btn(call("Btn_CloseWindow", target=M, component=M))]),
        obj("Letter", rect=rect([0, 0], [640, 540]), components=[sprite("ui_pop_frame", sliced=True)], children=[
            obj("Text", rect=rect([0, 0], [540, 440]), active=False,
                components=[text("", 28, "#4A2E1CFF", align="UpperLeft")]),
            obj("Picture", rect=rect([0, 110], [200, 200]), active=False, components=[sprite("hub_papers", raycast=False)]),
            obj("PictureText", rect=rect([0, -120], [540, 220]), active=False,
                components=[text("", 26, "#4A2E1CFF", align="UpperLeft")]),
            close_button(M, pos=(-30, -30)),
        ]),
    ])


def label(text_id, size, color="#4A2E1CFF"):
    return [text("", size, color), {"type": "SetTextId", "fields": {"textId": text_id}}]


def labelled_button(name, pos, size, look, text_id, *calls):
    return obj(name, rect=rect(pos, size), components=[sprite(look, sliced=True), btn(*calls)],
               children=[obj("Label", rect={"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-16, 0]},
                             components=label(text_id, 26))])


AD = "Window_Advance"


def advance():
    c = lambda m: call(m, target=AD, component=AD)  # noqa: E731
    return window(AD, {"m_Depth": "Top", "m_recommendButton": AD + "/Panel/Like|Image"}, [
        obj("Backdrop", components=[image("#0E0A07F2")]),
        obj("Panel", rect=rect([0, 0], [820, 540]), components=[sprite("ui_window_frame", sliced=True)], children=[
            obj("Title", rect=rect([0, 180], [680, 70]), components=label("Adv_Title", 44)),
            obj("Body", rect=rect([0, 60], [680, 150]), components=label("Adv_Body", 28, "#6B4A33FF")),
            labelled_button("Like", [-260, -95], [240, 64], "ui_btn_primary", "Adv_Like", c("Btn_Like")),
            labelled_button("Follow", [0, -95], [240, 64], "ui_btn_secondary", "Adv_Follow", c("OnClickSina")),
            labelled_button("Portal", [260, -95], [240, 64], "ui_btn_secondary", "Adv_Portal", c("OnClickTapTap")),
            labelled_button("Back", [0, -185], [320, 64], "ui_btn_primary", "Adv_Back", c("OnClickGameOver")),
        ]),
    ])


def prompt(name, title_id, body_id, ok_id, cancel_id, ok_method, fields):
    c = lambda m: call(m, target=name, component=name)  # noqa: E731
    return window(name, dict({"m_Depth": "Top", "m_MaskTrans": name + "/Mask|RectTransform"}, **fields), [
        obj("Mask", rect={"sizeDelta": [1136, 640]}, components=[image("#000000B3")]),
        obj("Panel", rect=rect([0, 0], [700, 380]), components=[sprite("ui_pop_frame", sliced=True)], children=[
            obj("Title", rect=rect([0, 120], [610, 60]), components=label(title_id, 34)),
            obj("Content", rect=rect([0, 20], [610, 120]), components=label(body_id, 26, "#6B4A33FF")),
            labelled_button("Ok", [120, -120], [200, 64], "ui_btn_primary", ok_id, c(ok_method)),
            labelled_button("Cancel", [-120, -120], [200, 64], "ui_btn_secondary", cancel_id, c("Btn_CloseWindow")),
        ]),
    ])


def aprise():
    n = "Window_Aprise"
    return prompt(n, "Apr_Title", "Apr_Body", "Apr_Ok", "Apr_Cancel", "Btn_Aprise", {
        "m_ContentText": n + "/Panel/Content|Text", "m_ApriseText": n + "/Panel/Ok/Label|Text",
        "m_CancelText": n + "/Panel/Cancel/Label|Text"})


def collect():
    return prompt("Window_Collect", "Col_Title", "Col_Body", "Col_Ok", "Apr_Cancel", "Btn_CloseWindow", {})


# The day: forenoon, a pause for the player, afternoon, a pause, night, then the totals and a last pause.
SCHEDULE_DAY = {
    "parameters": [],
    "defaultState": "Idle",
    "states": [
        {"name": "Idle", "clip": {"length": 0.1}, "loop": True},
        {"name": "Day", "loop": False, "clip": {"length": 6.0, "curves": [
            {"path": "Day/Player", "property": "anchoredPosition",
             "keys": [[0, -120, 40], [2.0, 120, 40], [2.1, -120, 40], [4.0, 120, 40], [4.1, 0, 40]]}],
            "events": [
                {"time": 0.6, "function": "ForenoonBeginSound"},
                {"time": 2.0, "function": "UpdateDayChange", "int": 0},
                {"time": 2.1, "function": "UpdateDayChange", "int": 1},
                {"time": 2.6, "function": "AfternoonBeginSound"},
                {"time": 4.0, "function": "UpdateDayChange", "int": 2},
                {"time": 4.1, "function": "UpdateDayChange", "int": 3},
                {"time": 5.5, "function": "UpdateDayChange", "int": 4}]}},
    ],
    "transitions": [],
}


def main():
    out = "assets/bundles/vk_prefabs/prefabs/windows/%s.json"
    write(out % W, schedule())
    write("assets/bundles/vk_prefabs/controllers/ScheduleDay.json", SCHEDULE_DAY)
    write(out % C, calendar())
    write(out % A, calendar_anim())
    write("assets/bundles/vk_prefabs/clips/CalendarPageTurn.json", PAGE_TURN)
    write(out % CA, attributes())
    write("assets/bundles/vk_prefabs/controllers/CharacterAttributes.json", ATTR_CONTROLLER)
    write(out % AC, achievements())
    write(out % M, mail())
    write(out % AD, advance())
    write(out % "Window_Aprise", aprise())
    write(out % "Window_Collect", collect())


if __name__ == "__main__":
    main()
