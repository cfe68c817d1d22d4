#!/usr/bin/env python3
"""Writes the clue windows (Window_Cue, Window_CueTips) on a 1136 x 640 layout, and holds the case file's
clue tab, clue card, figure holders and delete button that make_clinic_templates.py puts into the office.

Run from the repository root; the output is committed, so run it again only after changing this file.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_boot_templates import STRETCH, TEX, obj, image, sprite, text, write  # noqa: E402

INK = "#4A2E1CFF"
BODY = "#5C4633FF"
RED = "#D4553FFF"
CHAPTERS = 7


def at(pos, size, **extra):
    r = {"anchoredPosition": list(pos), "sizeDelta": list(size)}
    r.update(extra)
    return r


def label(name, rect, size, color=INK, text_id=None, align="MiddleCenter", s=""):
    comps = [text(s or (text_id or ""), size, color, align)]
    if text_id:
        comps.append({"type": "SetTextId", "fields": {"textId": text_id}})
    return obj(name, rect=rect, components=comps)


def press(target, component, method, look=None):
    fields = {"onClick": [{"target": target, "component": component, "method": method}]}
    if look:
        fields["m_PressedSprite"] = TEX + look + "_pressed"
        fields["m_DisabledSprite"] = TEX + look + "_disabled"
    return {"type": "Button", "fields": fields}


# ---------------------------------------------------------------- the case file's parts

def dossier_role_holders():
    """The patient's shadow copy behind the figure, both behind the patient's data."""
    # Half size, under the data, so no line of it is covered.
    return [obj("Shadow", rect=at((8, -194), (150, 140), scale=[0.5, 0.5, 1])),
            obj("Figure", rect=at((0, -190), (150, 140), scale=[0.5, 0.5, 1]))]


def dossier_delete_button(d):
    return obj("Delete", rect=at((0, -105), (220, 54)),
               components=[sprite("ui_btn_secondary", sliced=True),
                           press(d, "Window_Dossier", "OnClickDelete", "ui_btn_secondary")],
               children=[obj("Icon", rect=at((-80, 0), (30, 30)), components=[sprite("ui_delete_mark", raycast=False)]),
                         label("Text", at((14, 0), (160, 44)), 20, text_id="Dossier_Delete")])


def dossier_clue_tab(d):
    """The clue tab: consciousness, the transformations, the dialogues and a card per clue."""
    change = d + "/Clues/Changes"
    return [
        label("Label", at((-110, 126), (200, 30)), 22, text_id="Dossier_Consciousness"),
        obj("Value", rect=at((-110, 84), (200, 60)), components=[text("30", 40, RED)]),
        obj("Changes", rect=at((105, 100), (200, 92)),
            components=[sprite("ui_hud_picture_card", sliced=True), press(d, "Window_Dossier", "OnClickTransformation")],
            children=[
                obj("Shadow", rect=at((-58, 0), (64, 64)),
                    components=[sprite("ui_dossier_change", raycast=False, color="#00000040")]),
                obj("Fill", rect=at((-58, 0), (64, 64)),
                    components=[sprite("ui_dossier_change", raycast=False, m_Type="Filled", m_FillMethod="Vertical")]),
                obj("Lock", rect=at((-36, -24), (30, 30)), active=False,
                    components=[sprite("ui_icon_lock", raycast=False)]),
                obj("Magnifier", rect=at((-36, -24), (30, 30)), active=False,
                    components=[sprite("ui_hud_magnifier", raycast=False)]),
                label("Label", at((36, 18), (120, 30)), 17, BODY, "Dossier_Changes"),
                obj("Count", rect=at((36, -16), (120, 34)), components=[text("0/0", 26, INK)]),
            ]),
        label("ChatLabel", at((60, 26), (150, 34)), 18, BODY, "Dossier_Dialogues", align="MiddleRight"),
        obj("ChatCount", rect=at((176, 26), (70, 34)), components=[text("0/0", 24, INK, "MiddleLeft")]),
        obj("Cards", rect=at((0, -76), (420, 148)),
            components=[{"type": "GridLayoutGroup", "fields": {
                "m_CellSize": [96, 70], "m_Spacing": [12, 8], "m_Constraint": "FixedColumnCount",
                "m_ConstraintCount": 4}}]),
    ]


def dossier_clue_card(d):
    """The template of one clue card (kept hidden; the page copies it per clue)."""
    c = d + "/ClueCard"
    return obj("ClueCard", rect=at((0, 0), (96, 70)), active=False,
               components=[{"type": "ClueItem", "fields": {
                   "m_TitleText": c + "/Title|Text",
                   "m_MagnifyingGlassImage": c + "/Magnifier|Image",
                   "m_LockImage": c + "/Lock|Image",
                   "m_ItemBgImage": c + "/Bg|Image",
                   "m_ClueImage": c + "/Picture|Image",
               }}, image("#00000000"), press(c, "ClueItem", "OnClickBuy")],
               children=[
                   obj("Bg", components=[sprite("ui_hud_picture_card", raycast=False, sliced=True)]),
                   obj("Picture", rect=at((0, 10), (44, 44)),
                       components=[image("#FFFFFFFF", raycast=False, m_PreserveAspect=True)]),
                   obj("Lock", rect=at((0, 8), (30, 30)), active=False, components=[sprite("ui_icon_lock", raycast=False)]),
                   obj("Magnifier", rect=at((0, 8), (34, 34)), active=False,
                       components=[sprite("ui_hud_magnifier", raycast=False)]),
                   obj("Title", rect=at((0, -20), (92, 18)), components=[text("", 13, INK)]),
               ])


def dossier_fields(d):
    return {
        "m_RoleTrans": d + "/Role/Figure|RectTransform",
        "m_ShadowTrans": d + "/Role/Shadow|RectTransform",
        "m_ClueParent": d + "/Clues/Cards|RectTransform",
        "m_ClueObject": d + "/ClueCard",
        "m_TransformationImage": d + "/Clues/Changes/Fill|Image",
        "m_TransformationShadowImage": d + "/Clues/Changes/Shadow|Image",
        "m_TransformationSprite": [TEX + "ui_dossier_change"] * CHAPTERS,
        "m_TransformationLock": d + "/Clues/Changes/Lock",
        "m_TransformationMagnifyingGlass": d + "/Clues/Changes/Magnifier",
        "m_TransformationCompleteText": d + "/Clues/Changes/Count|Text",
        "m_ChatCompleteText": d + "/Clues/ChatCount|Text",
    }


# ---------------------------------------------------------------- the two windows

def small_window(w, fields, content):
    fields = dict(fields)
    fields.update({"m_Depth": "Mid", "m_PopScaleTrans": w + "/bg|RectTransform", "m_MaskImage": w + "/Mask|Image"})
    return {
        "name": w, "rect": dict(STRETCH),
        "components": [{"type": w, "fields": fields}],
        "children": [
            obj("Mask", components=[image("#1B130E00")]),
            obj("bg", rect=at((0, 0), (760, 540), scale=[0, 0, 1]),
                components=[sprite("ui_window_frame", sliced=True)],
                children=content + [
                    obj("Close", rect={"anchorMin": [1, 1], "anchorMax": [1, 1], "anchoredPosition": [-18, -18],
                                       "sizeDelta": [64, 64]},
                        components=[sprite("ui_btn_close"), press(w, w, "Btn_CloseWindow", "ui_btn_close")])]),
        ],
    }


def cue():
    w = "Window_Cue"
    return small_window(w, {"m_ShowClueParent": w + "/bg/Show|RectTransform"}, [
        label("Title", at((0, 226), (420, 50)), 32, text_id="Cue_Title"),
        obj("Show", rect=at((0, -22), (680, 430)), components=[{"type": "RectMask2D"}]),
    ])


def cue_tips():
    w = "Window_CueTips"
    return small_window(w, {"m_TipsText": w + "/bg/Title|Text", "m_TipsImage": w + "/bg/Card/Picture|Image"}, [
        obj("Title", rect=at((0, 206), (600, 90)), components=[text("", 30, INK)]),
        obj("Card", rect=at((0, -40), (480, 340)), components=[sprite("ui_hud_picture_card", sliced=True)],
            children=[obj("Picture", rect=at((0, 0), (420, 290)),
                          components=[image("#FFFFFFFF", raycast=False, m_PreserveAspect=True)])]),
    ])


def main():
    base = "assets/bundles/vk_prefabs/prefabs/windows/"
    write(base + "Window_Cue.json", cue())
    write(base + "Window_CueTips.json", cue_tips())


if __name__ == "__main__":
    main()
