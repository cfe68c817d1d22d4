#!/usr/bin/env python3
"""Writes the office side-window templates: day schedule, calendar and day-change page (1136 x 640 layout).

Run from the repository root; the output is committed, so run it again only after changing this file.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from make_boot_templates import obj, image, sprite, text, write  # noqa: E402

W = "Window_Schedule"
LEFT = W + "/Left"
PATH = LEFT + "/Path"
CONTENT = PATH + "/Content"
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
    props = [obj("Prop%d" % i, rect=rect([-60 + 60 * i, -26], [52, 28]), active=False, children=[
        obj("property", rect=rect([-12, 0], [26, 26]), components=[sprite("ui_icon_hint", raycast=False)]),
        obj("vaule", rect=rect([14, 0], [22, 22]), components=[sprite("ui_coin", raycast=False)]),
    ]) for i in range(3)]
    return obj(name, rect=rect([0, 0], [300, 100], anchor=(0, 1), pivot=[0, 1]), active=active,
               components=[sprite("ui_bag_slot", sliced=True),
                           {"type": "ScheduleItem", "fields": {
                               "m_BgName": base + "|Image",
                               "m_PropertyObject": [base + "/Prop%d" % i for i in range(3)],
                               "m_NameText": base + "/Name|Text"}},
                           {"type": "Button", "fields": {}}],
               children=[obj("Name", rect=rect([0, 18], [280, 40]), components=[text("", 26, "#4A2E1CFF")])] + props)


def badge(i):
    return obj("Badge%d" % i, rect=rect([-210 + 140 * i, -150], [130, 56]), active=False,
               components=[sprite("ui_top_tip", raycast=False, sliced=True)],
               children=[obj("property", rect=rect([-34, 0], [40, 40]), components=[sprite("ui_icon_hint", raycast=False)]),
                         obj("vaule", rect=rect([22, 0], [70, 44]), components=[text("0", 30, "#FFFFFFFF")])])


def schedule():
    bg_sprites = ["vk_textures:hub_office_bg"] * 12
    frames = ["vk_textures:ui_bag_slot"] * 24
    icons = ["vk_textures:ui_icon_hint"] * 4
    levels = ["vk_textures:ui_coin"] * 4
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
            "m_ScheduleObject": [DAY + "/Badge%d" % i for i in range(4)],
            "m_PropertySprite": icons, "m_ValueSprite": levels,
            "m_BgSprite": bg_sprites, "m_PlayerSprite": frames,
            "m_TitleText": DAY + "/Title|Text",
            "m_BgImage": DAY + "|Image",
            "m_SubtitleText": DAY + "/Subtitle|Text",
            "m_Player": DAY + "/Player|PlayFrameBySprites",
        }}],
        "children": [
            obj("Backdrop", components=[image("#1B130EE6")]),
            obj("Left", rect=rect([0, 0], [568, 640], anchor=(0.25, 0.5)), children=[
                obj("Path", rect=rect([0, -20], [460, 560]),
                    components=[sprite("ui_window_frame", sliced=True),
                                {"type": "ScrollRect", "fields": {"m_Content": CONTENT + "|RectTransform",
                                                                  "m_Horizontal": False, "m_MovementType": "Clamped"}}],
                    children=[obj("Content", rect={"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                                   "sizeDelta": [0, 560], "anchoredPosition": [0, -20]})]),
                row("Row", ROW, active=False),
            ]),
            obj("Right", rect=rect([0, 0], [568, 640], anchor=(0.75, 0.5)), children=[
                obj("Board", rect=rect([0, 10], [480, 440]),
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
                obj("Confirm", rect=rect([90, -260], [170, 64]),
                    components=[sprite("ui_btn_primary", sliced=True), btn(call("BtnArrange"))],
                    children=[obj("Label", components=[text("OK", 28, "#4A2E1CFF")])]),
                obj("Reset", rect=rect([-90, -260], [170, 64]),
                    components=[sprite("ui_btn_secondary", sliced=True), btn(call("BtnReset"))],
                    children=[obj("Icon", rect=rect([0, 2], [44, 44]), components=[sprite("ui_icon_reset", raycast=False)])]),
                obj("Close", rect=rect([-50, -50], [80, 80], anchor=(1, 1)),
                    components=[sprite("ui_btn_close"), btn(call("CloseSchedule"))]),
            ]),
            obj("Day", rect={"sizeDelta": [760, 460], "scale": [0, 0, 1]}, active=False,
                components=[sprite("hub_office_bg")],
                children=[
                    obj("Player", rect=rect([0, 40], [200, 200]),
                        components=[sprite("ui_bag_slot", raycast=False),
                                    {"type": "PlayFrameBySprites", "fields": {"m_MyImage": DAY + "/Player|Image"}}]),
                    obj("Title", rect=rect([0, 190], [600, 50]), components=[text("", 34, "#FFFFFFFF")]),
                    obj("Subtitle", rect=rect([0, -80], [660, 50]), components=[text("", 26, "#FFFFFFFF")]),
                    *[badge(i) for i in range(4)],
                    obj("Continue", rect=rect([150, -205], [170, 60]),
                        components=[sprite("ui_btn_primary", sliced=True), btn(call("ContinueGame"))]),
                    obj("Leave", rect=rect([-150, -205], [170, 60]),
                        components=[sprite("ui_btn_secondary", sliced=True), btn(call("BtnExitArrange", True))]),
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
            "m_NumberColor": ["#4A2E1CFF", "#A8322AFF", "#FFFFFFFF"],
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


def main():
    out = "assets/bundles/vk_prefabs/prefabs/windows/%s.json"
    write(out % W, schedule())
    write(out % C, calendar())
    write(out % A, calendar_anim())
    write("assets/bundles/vk_prefabs/clips/CalendarPageTurn.json", PAGE_TURN)


if __name__ == "__main__":
    main()
