#!/usr/bin/env python3
"""Writes the templates of the in-scene controls, the how-to-play window and the hint window (1136 x 640).

Run from the repository root; the output is committed, so run it again only after changing this file.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_boot_templates import STRETCH, TEX, obj, image, sprite, text, write  # noqa: E402

TITLE = "#4A2E1CFF"
BODY = "#5C4633FF"
LIGHT = "#FFF8E8FF"


def at(anchor, pos, size, **extra):
    r = {"anchorMin": list(anchor), "anchorMax": list(anchor), "anchoredPosition": list(pos), "sizeDelta": list(size)}
    r.update(extra)
    return r


def centre(pos, size, **extra):
    return at((0.5, 0.5), pos, size, **extra)


def press(window, method, look=None, arg=None):
    call = {"target": window, "component": window, "method": method}
    if arg is not None:
        call["arg"] = arg
    fields = {"onClick": [call]}
    if look:
        fields["m_PressedSprite"] = TEX + look + "_pressed"
        fields["m_DisabledSprite"] = TEX + look + "_disabled"
    return {"type": "Button", "fields": fields}


def label(name, rect, size, color=LIGHT, text_id=None, align="MiddleCenter", s=""):
    comps = [text(s or (text_id or ""), size, color, align)]
    if text_id:
        comps.append({"type": "SetTextId", "fields": {"textId": text_id}})
    return obj(name, rect=rect, components=comps)


def coin(name, rect):
    return obj(name, rect=rect, components=[sprite("ui_coin", raycast=False)])


# ---------------------------------------------------------------- in-scene controls

def common():
    w = "Window_Common"
    p = w + "/"
    bottom_left = (0, 0)
    top_left = (0, 1)
    top_right = (1, 1)
    right = (1, 0.5)
    left = (0, 0.5)

    def puzzle_button(name, x, width, icon, method, look, label_name, text_id, extra=()):
        room = width - 58 - (74 if extra else 12)  # right of the icon, left of the price
        return obj(name, rect=at(bottom_left, (x, 52), (width, 64)), active=False,
                   components=[sprite(look, sliced=True), press(w, method, look)],
                   children=[obj("Icon", rect=at(left, (34, 2), (40, 40)), components=[sprite(icon, raycast=False)]),
                             label(label_name, at(left, (58 + room / 2, 2), (room, 40)), 22, TITLE, s=text_id)]
                   + list(extra))

    skip_price = [coin("Coin", at((1, 0.5), (-56, 2), (26, 26))),
                  label("Price", at((1, 0.5), (-24, 2), (40, 36)), 20, TITLE, align="MiddleLeft", s="x1")]
    developer = []
    for i, (name, method, text_id) in enumerate([("DevItem", "Btn_Item", "Dev_Item"),
                                                  ("DevMap", "Btn_Map", "Dev_Map"),
                                                  ("DevDelete", "Btn_Delete", "Dev_Delete")]):
        developer.append(obj(name, rect=at(left, (76, 40 - 62 * i), (128, 52)), active=False,
                             components=[sprite("ui_btn_secondary", sliced=True), press(w, method, "ui_btn_secondary")],
                             children=[label("Text", dict(STRETCH), 18, TITLE, text_id)]))
    return {
        "name": w, "rect": dict(STRETCH),
        "components": [{"type": w, "fields": {
            "m_Depth": "Star",
            # The controls come and go with the chapter scene, not by a button of their own: no click.
            "OpenWindowSoundName": "",
            "CloseWindowSoundName": "",
            "m_SkipImage": p + "Skip|Image",
            "m_MissionNameText": p + "Title/Text|Text",
            "m_SkipText": p + "Skip/Label|Text",
            "m_ResetText": p + "Reset/Label|Text",
            "m_GoldText": p + "Gold/Text|Text",
            "m_FreeText": p + "FreeGold/Text|Text",
            "m_TipText": p + "Help/Text|Text",
            "m_ClickEffectTrans": p + "Ripple|RectTransform",
            "m_SkipNumText": p + "Skip/Price|Text",
            "m_GamePlayText": p + "GamePlay/Label|Text",
            "m_ResetImage": p + "Reset|Image",
            "m_HelpTrans": p + "Help|RectTransform",
            "m_GamePlayImage": p + "GamePlay|Image",
            "m_magnifierImage": p + "Help/Magnifier|Image",
            "m_Item": p + "DevItem",
            "m_Map": p + "DevMap",
            "m_Delete": p + "DevDelete",
        }}],
        "children": [
            obj("Title", rect=at(top_left, (246, -38), (456, 54)),
                components=[sprite("ui_hud_pill", sliced=True)],
                children=[label("Text", at((0.5, 0.5), (0, 1), (424, 44)), 21, "#FFF1A8FF", s="")]),
            obj("FreeGold", rect=at(top_right, (-494, -38), (156, 56)),
                components=[sprite("ui_btn_primary", sliced=True), press(w, "Btn_Store", "ui_btn_primary", True)],
                children=[coin("Coin", at(left, (28, 2), (30, 30))),
                          label("Text", at(left, (92, 2), (100, 40)), 20, TITLE, s="")]),
            obj("Gold", rect=at(top_right, (-306, -38), (176, 52)),
                components=[sprite("ui_hud_pill", sliced=True), press(w, "Btn_Store", arg=False)],
                children=[coin("Coin", at(left, (28, 1), (36, 36))),
                          label("Text", at(left, (102, 1), (100, 40)), 24, "#FFF1A8FF", align="MiddleLeft", s="0")]),
            obj("Settings", rect=at(top_right, (-168, -40), (64, 64)),
                components=[sprite("ui_hud_settings"), press(w, "Btn_BackToStart")]),
            obj("Help", rect=at(right, (-188, 100), (104, 104)),
                components=[sprite("ui_btn_secondary", sliced=True), press(w, "Btn_Help", "ui_btn_secondary")],
                children=[obj("Magnifier", rect=centre((0, 12), (58, 58)),
                              components=[sprite("ui_hud_magnifier", raycast=False)]),
                          label("Text", centre((0, -32), (100, 30)), 20, TITLE, s="")]),
            obj("Lucky", rect=at(right, (-176, -20), (80, 80)),
                components=[sprite("ui_hud_wheel"), press(w, "Btn_Lucky")]),
            puzzle_button("Skip", 124, 228, "ui_icon_skip", "Btn_Skip", "ui_btn_primary", "Label", "", skip_price),
            puzzle_button("Reset", 340, 184, "ui_icon_reset", "Btn_Reset", "ui_btn_secondary", "Label", ""),
            puzzle_button("GamePlay", 560, 236, "ui_hud_howto", "OnClickGamesArePlayed", "ui_btn_secondary", "Label",
                          ""),
            *developer,
            # Last, over the buttons: it only shows where a touch hit nothing.
            obj("Ripple", rect=centre((0, 0), (64, 64)), components=[sprite("ui_hud_ripple", raycast=False)]),
        ],
    }


# ---------------------------------------------------------------- how-to-play window

def games_played():
    w = "Window_GamesPlayed"
    p = w + "/"
    return {
        "name": w, "rect": dict(STRETCH),
        "components": [{"type": w, "fields": {
            "m_Depth": "Mid",
            "m_PopScaleTrans": p + "Panel|RectTransform",
            "m_MaskImage": p + "Mask|Image",
            "m_contentObject": p + "Panel/Content|CanvasGroup",
            "m_contentText": p + "Panel/Content/Text|Text",
        }}],
        "children": [
            obj("Mask", components=[image("#00000000")]),
            obj("Panel", rect=centre((0, 0), (640, 320), scale=[0, 0, 1]),
                components=[sprite("ui_window_frame", sliced=True)],
                children=[
                    obj("Icon", rect=centre((-150, 110), (52, 52)), components=[sprite("ui_hud_howto", raycast=False)]),
                    label("Title", centre((20, 110), (280, 50)), 30, TITLE, "211"),
                    obj("Content", rect=centre((0, -30), (560, 190)),
                        components=[{"type": "CanvasGroup", "fields": {"m_Alpha": 0}}],
                        children=[label("Text", dict(STRETCH), 25, BODY, align="UpperLeft")]),
                    obj("Close", rect=at((1, 1), (-18, -18), (64, 64)),
                        components=[sprite("ui_btn_close"), press(w, "Btn_CloseWindow", "ui_btn_close")]),
                ]),
        ],
    }


# ---------------------------------------------------------------- hint window

def already_buy_tip():
    w = "Window_AlreadyBuyTip"
    p = w + "/"
    bg = p + "bg/"
    tips = bg + "TipsPanel/"
    first = bg + "FirstBuyPanel/"

    def close(method):
        return obj("Close", rect=at((1, 1), (-18, -18), (64, 64)),
                   components=[sprite("ui_btn_close"), press(w, method, "ui_btn_close")])

    tips_panel = obj("TipsPanel", children=[
        obj("Card", rect=centre((0, 26), (430, 290)), components=[sprite("ui_hud_picture_card", sliced=True)],
            children=[obj("Picture", rect=centre((0, 0), (380, 240)), components=[sprite("ui_hud_magnifier", raycast=False)])]),
        obj("Done", rect=centre((190, 130), (96, 96)), active=False,
            components=[sprite("ui_hud_stamp_done", raycast=False)]),
        label("Text", centre((0, -162), (640, 70)), 23, BODY),
        obj("Pre", rect=centre((-300, 26), (64, 64), scale=[-1, 1, 1]),
            components=[sprite("ui_hud_arrow"), press(w, "OnBtnPreTouch")]),
        obj("Next", rect=centre((300, 26), (64, 64)),
            components=[sprite("ui_hud_arrow"), press(w, "OnBtnNextTouch")],
            children=[obj("Badge", rect=centre((0, -58), (112, 40)), active=False,
                          components=[sprite("ui_hud_pill", raycast=False, sliced=True)],
                          children=[coin("Coin", at((0, 0.5), (22, 1), (26, 26))),
                                    label("Price", at((0, 0.5), (68, 1), (72, 32)), 18, "#FFF1A8FF")])]),
        label("PicName", centre((-250, -214), (200, 26)), 16, BODY, align="MiddleLeft"),
        obj("SetTips", rect=centre((270, -214), (120, 40)), active=False,
            components=[sprite("ui_btn_secondary", sliced=True), press(w, "Btn_CompleteTips", "ui_btn_secondary")],
            children=[label("Text", dict(STRETCH), 16, TITLE, "Dev_Done")]),
        close("Btn_CloseWindow"),
    ])
    first_panel = obj("FirstBuyPanel", children=[
        obj("Icon", rect=centre((0, 96), (120, 120)), components=[sprite("ui_hud_magnifier", raycast=False)]),
        label("Text", centre((0, -22), (600, 100)), 27, BODY),
        obj("Buy", rect=centre((-120, -150), (210, 72)),
            components=[sprite("ui_btn_primary", sliced=True), press(w, "Btn_FirstPanelBuyTip", "ui_btn_primary")],
            children=[coin("Coin", centre((-44, 2), (36, 36))),
                      label("Text", centre((12, 2), (110, 44)), 26, TITLE)]),
        obj("Store", rect=centre((120, -150), (210, 72)),
            components=[sprite("ui_btn_secondary", sliced=True), press(w, "Btn_GoStore", "ui_btn_secondary")],
            children=[label("Text", centre((0, 2), (190, 44)), 22, TITLE, "206")]),
        close("Btn_FirstPanelClose"),
    ])
    no_tip_panel = obj("NoTipPanel", active=False, children=[
        obj("Icon", rect=centre((0, 80), (120, 120)),
            components=[sprite("ui_hud_magnifier", raycast=False, color="#FFFFFF99")]),
        label("Text", centre((0, -50), (600, 100)), 27, BODY, "Tip_None"),
        close("Btn_CloseWindow"),
    ])
    return {
        "name": w, "rect": dict(STRETCH),
        "components": [{"type": w, "fields": {
            "m_Depth": "Mid",
            "m_PopScaleTrans": p + "bg|RectTransform",
            "m_MaskImage": p + "Mask|Image",
            "m_TipImage": tips + "Card/Picture|Image",
            "m_BtnPreImage": tips + "Pre|Image",
            "m_BtnNextImage": tips + "Next|Image",
            "m_PicName": tips + "PicName|Text",
            "m_NextBuyImage": tips + "Next/Badge",
            "m_NextTipGold": tips + "Next/Badge/Price|Text",
            "firstCcontentText": first + "Text|Text",
            "m_firstBuyBtnText": first + "Buy/Text|Text",
            "m_firstBuyBtnImage": first + "Buy/Coin",
            "m_TipText": tips + "Text|Text",
            "m_CompleteObj": tips + "Done",
            "m_NoTipPanel": bg + "NoTipPanel",
            "m_TotalGoldText": bg + "Gold/Text|Text",
            "m_CloseBtnRt": tips + "Close|RectTransform",
            "m_SetTips": tips + "SetTips|Image",
            "m_TipsPanelCloseButton": tips + "Close|Image",
        }}],
        "children": [
            obj("Mask", components=[image("#00000000")]),
            obj("bg", rect=centre((0, 0), (780, 540), scale=[0, 0, 1]),
                components=[sprite("ui_window_frame", sliced=True)],
                children=[
                    label("Title", centre((0, 226), (380, 50)), 32, TITLE, "126"),
                    obj("Gold", rect=centre((-268, 226), (150, 48)),
                        components=[sprite("ui_hud_pill", raycast=False, sliced=True)],
                        children=[coin("Coin", at((0, 0.5), (26, 1), (32, 32))),
                                  label("Text", at((0, 0.5), (88, 1), (84, 36)), 22, "#FFF1A8FF",
                                        align="MiddleLeft", s="0")]),
                    tips_panel, first_panel, no_tip_panel,
                ]),
        ],
    }


def main():
    base = "assets/bundles/vk_prefabs/prefabs/windows/"
    write(base + "Window_Common.json", common())
    write(base + "Window_GamesPlayed.json", games_played())
    write(base + "Window_AlreadyBuyTip.json", already_buy_tip())


if __name__ == "__main__":
    main()
