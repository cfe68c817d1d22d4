#!/usr/bin/env python3
"""Writes the templates of the confirm dialog, the store and the lucky wheel (1136 x 640 layout), and the
store's light animations.

Run from the repository root; the output is committed, so run it again only after changing this file.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_boot_templates import STRETCH, obj, image, text, write  # noqa: E402
from make_boot_templates import sprite as kit_sprite  # noqa: E402

INK = "#4A2E1CFF"
# Art only these windows show lives in vk_others, so the kit's atlas page stays as it is.
OWN_ART = {"ui_bulb", "ui_icon_star", "ui_icon_video", "ui_offer_card", "ui_store_sign", "ui_wheel_disc",
           "ui_wheel_pointer", "ui_wheel_rim"}


def sprite(name, **kw):
    c = kit_sprite(name, **kw)
    if name in OWN_ART:
        c["fields"]["m_Sprite"] = "vk_others:" + name
    return c

BODY = "#5C4633FF"


def call(root, component, method):
    return {"target": root, "component": component, "method": method}


def kit_button(root, component, method, look="ui_btn_primary"):
    return {"type": "Button", "fields": {
        "onClick": [call(root, component, method)],
        "m_PressedSprite": "vk_textures:" + look + "_pressed",
        "m_DisabledSprite": "vk_textures:" + look + "_disabled"}}


def text_id(tid):
    return {"type": "SetTextId", "fields": {"textId": tid}}


def label(name="Label", size=28, color=INK, s=""):
    return obj(name, rect={"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-16, 0],
                           "anchoredPosition": [0, 3]}, components=[text(s, size, color)])


def mask(size):
    # Dimming that also takes the taps meant for what lies below; the confirm dialog sizes its own to the
    # screen, the others cover any screen.
    return obj("Mask", rect={"sizeDelta": size}, components=[image("#00000000")])


def close_button(root, component, pos):
    return obj("Close", rect={"anchoredPosition": pos, "sizeDelta": [72, 72]},
               components=[sprite("ui_btn_close"), kit_button(root, component, "Btn_CloseWindow", "ui_btn_close")])


def window(r, depth, fields, children, extra=(), mask_size=(4000, 4000)):
    """A window's root: its class with the depth, the pop-in frame and the dimming mask, then `fields`."""
    own = {"m_Depth": depth, "m_PopScaleTrans": r + "/Frame|RectTransform", "m_MaskImage": r + "/Mask|Image"}
    own.update(fields)
    return {"name": r, "rect": dict(STRETCH), "components": [{"type": r, "fields": own}, *extra],
            "children": [mask(list(mask_size)), *children]}


def confirm_dialog():
    r = "Window_CW"
    c = r + "/Frame/Content/"

    def dialog_button(name, pos, method, look):
        return obj(name, rect={"anchoredPosition": pos, "sizeDelta": [210, 76]},
                   components=[sprite(look, sliced=True), kit_button(r, r, method, look)],
                   children=[label()])

    return window(r, "Top", {
            "m_MaskTrans": r + "/Mask|RectTransform",
            "m_CWTitleText": c + "Title|Text",
            "m_CWContent": c + "Body|Text",
            "m_CWOKText": c + "OkGroup/Ok/Label|Text",
            "m_CWYesText": c + "YesNoGroup/Yes/Label|Text",
            "m_CWNoText": c + "YesNoGroup/No/Label|Text",
            "m_CWYNGo": c + "YesNoGroup",
            "m_CWOkGo": c + "OkGroup",
            "m_contentObject": r + "/Frame/Content|CanvasGroup"}, [
            obj("Frame", rect={"sizeDelta": [640, 380], "scale": [0, 0, 1]},
                components=[sprite("ui_window_frame", sliced=True)],
                children=[obj("Content", components=[{"type": "CanvasGroup", "fields": {"m_Alpha": 0}}], children=[
                    obj("Title", rect={"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "sizeDelta": [540, 50],
                                       "anchoredPosition": [0, -58]},
                        components=[text("", 32, INK)]),
                    obj("Body", rect={"sizeDelta": [520, 150], "anchoredPosition": [0, 18]},
                        components=[text("", 28, BODY)]),
                    obj("OkGroup", rect={"sizeDelta": [520, 90], "anchoredPosition": [0, -118]}, children=[
                        dialog_button("Ok", [0, 0], "Btn_CWYes", "ui_btn_primary")]),
                    obj("YesNoGroup", rect={"sizeDelta": [520, 90], "anchoredPosition": [0, -118]}, active=False,
                        children=[dialog_button("Yes", [-125, 0], "Btn_CWYes", "ui_btn_primary"),
                                  dialog_button("No", [125, 0], "Btn_CWCancel", "ui_btn_secondary")]),
                ])])], mask_size=(1136, 640))


LIGHTS = 12


def light_positions():
    # Round the store's sign: six along the top edge, six along the bottom, inside its rim.
    xs = [-150 + 60 * i for i in range(6)]
    return [(x, 32) for x in xs] + [(x, -32) for x in xs]


def store():
    r = "Window_Store"
    f = r + "/Frame/"
    offer_text = {"sizeDelta": [270, 110], "anchoredPosition": [0, -10]}

    def offer(name, icon, pos, method, label_comp, desc_components, active=True):
        return obj(name, rect={"anchoredPosition": pos, "sizeDelta": [310, 300]}, active=active,
                   components=[sprite("ui_offer_card", raycast=False, sliced=True)],
                   children=[
                       obj("Icon", rect={"anchoredPosition": [0, 82], "sizeDelta": [96, 96]},
                           components=[sprite(icon, raycast=False)]),
                       obj("Text", rect=offer_text, components=desc_components),
                       obj("Button", rect={"anchoredPosition": [0, -100], "sizeDelta": [220, 72]},
                           components=[sprite("ui_btn_primary", sliced=True), kit_button(r, r, method)],
                           children=[obj("Label", rect={"anchorMin": [0, 0], "anchorMax": [1, 1],
                                                        "sizeDelta": [-16, 0], "anchoredPosition": [0, 3]},
                                         components=label_comp)]),
                   ])

    lights = [obj("Bulb%d" % i, rect={"anchoredPosition": list(p), "sizeDelta": [20, 20]},
                  components=[sprite("ui_bulb", raycast=False)]) for i, p in enumerate(light_positions())]
    return window(r, "Mid", {
                "m_TitleText": f + "Sign/Title|Text",
                "m_GoldCount": f + "Gold/Count|Text",
                "m_BtnFreeGoldText": f + "Offers/Content/FreeGold/Button/Label|Text",
                "m_freeText": f + "Offers/Content/FreeGold/Text|Text",
                "m_freeObject": f + "Offers/Content/FreeGold",
                "m_LightAni": r + "|Animator",
                "m_LigAnimName": ["Chase", "Blink", "Alternate"],
                "m_ScrollRect": f + "Offers|ScrollRect"}, [
            obj("Frame", rect={"sizeDelta": [780, 500], "anchoredPosition": [0, -20], "scale": [0, 0, 1]},
                components=[sprite("ui_window_frame", sliced=True)],
                children=[
                    obj("Sign", rect={"anchoredPosition": [0, 250], "sizeDelta": [360, 88]},
                        components=[sprite("ui_store_sign", raycast=False)],
                        children=[obj("Lights", rect={"sizeDelta": [360, 88]}, children=lights),
                                  obj("Title", rect={"sizeDelta": [300, 50], "anchoredPosition": [0, 3]},
                                      components=[text("", 34, "#FFF1A8FF")])]),
                    obj("Gold", rect={"anchoredPosition": [-250, 172], "sizeDelta": [200, 56]},
                        components=[sprite("ui_top_tip", raycast=False, sliced=True)],
                        children=[
                            obj("Coin", rect={"anchoredPosition": [-66, 1], "sizeDelta": [44, 44]},
                                components=[sprite("ui_coin", raycast=False)]),
                            obj("Count", rect={"sizeDelta": [120, 50], "anchoredPosition": [22, 1]},
                                components=[text("0", 30, "#FFFFFFFF")])]),
                    close_button(r, r, [360, 215]),
                    {"name": "Offers", "rect": {"sizeDelta": [700, 330], "anchoredPosition": [0, -45]},
                     "components": [{"type": "ScrollRect", "fields": {
                         "m_Content": f + "Offers/Content|RectTransform", "m_Horizontal": False,
                         "m_Vertical": True, "m_MovementType": "Clamped"}}, {"type": "RectMask2D"}],
                     "children": [obj("Content", rect={"sizeDelta": [700, 330]}, children=[
                         offer("FreeGold", "ui_icon_video", [-170, 0], "Btn_FreeGold", [text("", 28, INK)],
                               [text("", 26, BODY)]),
                         offer("Rate", "ui_icon_star", [170, 0], "Btn_Appraise", [text("", 28, INK), text_id("128")],
                               [text("", 26, BODY), text_id("Store_Rate")]),
                     ])]},
                ])], extra=[{"type": "Animator", "fields": {"m_Controller": "vk_prefabs:StoreLights"}}])


def lights_controller():
    paths = ["Frame/Sign/Lights/Bulb%d" % i for i in range(LIGHTS)]

    def alpha(path, keys):
        return {"path": path, "component": "Image", "field": "m_Color", "channel": 3, "keys": keys}

    def clip(length, curves):
        return {"length": length, "curves": curves, "events": [{"time": length, "function": "LightActionEnd"}]}

    order = list(range(6)) + list(range(11, 5, -1))  # round the sign
    chase = [alpha(paths[b], [[0, 0.3], [0.12 * n, 0.3], [0.12 * n + 0.06, 1], [0.12 * n + 0.3, 0.3], [1.8, 0.3]])
             for n, b in enumerate(order)]
    blink = [alpha(p, [[0, 1], [0.3, 0.25], [0.6, 1], [0.9, 0.25], [1.2, 1]]) for p in paths]
    alternate = [alpha(p, [[0, 1 if i % 2 else 0.25], [0.4, 0.25 if i % 2 else 1], [0.8, 1 if i % 2 else 0.25],
                           [1.2, 0.25 if i % 2 else 1], [1.6, 1 if i % 2 else 0.25]]) for i, p in enumerate(paths)]
    return {"parameters": [], "defaultState": "Chase", "states": [
        {"name": "Chase", "clip": clip(1.8, chase)},
        {"name": "Blink", "clip": clip(1.2, blink)},
        {"name": "Alternate", "clip": clip(1.6, alternate)},
    ], "transitions": []}


# Sector centres, clockwise from the top, by prize id; the disc's picture draws the sectors round them.
SECTOR_CENTRES = {1: 359.5, 2: 118.5, 3: 238.5, 4: 298.5, 5: 178.5, 6: 59.5}


def lucky():
    r = "Window_Lucky"
    f = r + "/Frame/"
    labels = []
    for prize in range(1, 7):
        a = math.radians(SECTOR_CENTRES[prize])
        labels.append(obj("Prize%d" % prize, rect={
            "anchoredPosition": [round(128 * math.sin(a), 1), round(128 * math.cos(a), 1)],
            "sizeDelta": [150, 44], "rotation": [0, 0, -SECTOR_CENTRES[prize]]},
            components=[text("", 24, INK)]))
    return window(r, "Mid", {
            "node": f + "Wheel/Disc|RectTransform",
            "m_BtnStart": f + "Panel/Spin|Button",
            "m_LockVidoBtn": f + "Panel/Video|Button",
            "m_CloseBtn": f + "Close|Button",
            "m_NotCountText": f + "Panel/Notice|Text",
            "m_SyCountText": f + "Panel/SpinsLeft|Text",
            "m_LuckyText": [f + "Wheel/Disc/Prize%d|Text" % p for p in range(1, 7)]}, [
            obj("Frame", rect={"sizeDelta": [880, 560], "scale": [0, 0, 1]},
                components=[sprite("ui_window_frame", sliced=True)],
                children=[
                    obj("Wheel", rect={"anchoredPosition": [-175, -10], "sizeDelta": [460, 470]},
                        components=[sprite("ui_wheel_rim", raycast=False)],
                        children=[
                            obj("Disc", rect={"anchoredPosition": [0, 5], "sizeDelta": [400, 400]},
                                components=[sprite("ui_wheel_disc", raycast=False)], children=labels),
                            obj("Pointer", rect={"anchoredPosition": [0, 200], "sizeDelta": [56, 72]},
                                components=[sprite("ui_wheel_pointer", raycast=False)]),
                        ]),
                    obj("Title", rect={"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "sizeDelta": [300, 60],
                                       "anchoredPosition": [215, -78]},
                        components=[text("", 32, INK), text_id("Lucky_Title")]),
                    obj("Panel", rect={"anchoredPosition": [230, -20], "sizeDelta": [340, 380]}, children=[
                        obj("SpinsLeft", rect={"anchoredPosition": [0, 110], "sizeDelta": [330, 50]},
                            components=[text("", 30, BODY)]),
                        obj("Notice", rect={"anchoredPosition": [0, 20], "sizeDelta": [320, 120]}, active=False,
                            components=[text("", 26, "#A9392CFF")]),
                        obj("Video", rect={"anchoredPosition": [0, -100], "sizeDelta": [260, 80]},
                            components=[sprite("ui_btn_primary", sliced=True), kit_button(r, r, "Btn_LockVideo")],
                            children=[
                                obj("Icon", rect={"anchorMin": [0, 0.5], "anchorMax": [0, 0.5],
                                                  "anchoredPosition": [38, 3], "sizeDelta": [48, 48]},
                                    components=[sprite("ui_icon_video", raycast=False)]),
                                obj("Text", rect={"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-80, 0],
                                                  "anchoredPosition": [30, 3]}, components=[text("", 26, INK)])]),
                        obj("Spin", rect={"anchoredPosition": [0, -100], "sizeDelta": [260, 80]}, active=False,
                            components=[sprite("ui_btn_secondary", sliced=True),
                                        kit_button(r, r, "OnStartClick", "ui_btn_secondary")],
                            children=[obj("Label", rect={"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-16, 0],
                                                         "anchoredPosition": [0, 3]},
                                          components=[text("", 30, "#FFFFFFFF"), text_id("Lucky_Spin")])]),
                    ]),
                    close_button(r, r, [400, 240]),
                ])])


def main():
    base = "assets/bundles/vk_prefabs/"
    write(base + "prefabs/windows/Window_CW.json", confirm_dialog())
    write(base + "prefabs/windows/Window_Store.json", store())
    write(base + "prefabs/windows/Window_Lucky.json", lucky())
    write(base + "controllers/StoreLights.json", lights_controller())


if __name__ == "__main__":
    main()
