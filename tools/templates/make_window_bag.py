#!/usr/bin/env python3
"""Writes the bag window's template (1136 x 640 layout): the slot bar at the right edge, the big view,
the combination and result panels and the bar's message line.

Run from the repository root; the output is committed, so run it again only after changing this file.
"""
import json
import os

from make_boot_templates import STRETCH, obj, image, sprite, text, button

W = "Window_Bag/"
OUT = "assets/bundles/vk_prefabs/prefabs/windows/Window_Bag.json"
INK = "#4A2E1C"
BODY = "#5C4633"


def label(text_id, size, color):
    """A fixed text of the window; its id follows a language switch on its own."""
    return [text(text_id, size, color=color), {"type": "SetTextId", "fields": {"textId": text_id}}]


def bag_button(method, look=None, arg=None):
    b = button(method, component="Window_Bag", target="Window_Bag", look=look)
    if arg is not None:
        b["fields"]["onClick"][0]["arg"] = arg
        b["fields"]["onClick"][0]["argType"] = "int"
    return b


def at(x, y, w, h, **extra):
    r = {"anchoredPosition": [x, y], "sizeDelta": [w, h]}
    r.update(extra)
    return r


def place(name, pos, icon_at, delete_index=None, icon_alpha="00"):
    """A combination place: a pocket, the item's icon and, for parts, a remove mark with its touch area."""
    children = [
        obj("frame", rect=at(icon_at[0], icon_at[1], 112, 112),
            components=[sprite("ui_bag_slot", raycast=False)]),
        obj("icon", rect=at(icon_at[0], icon_at[1], 84, 84),
            components=[image("#FFFFFF" + icon_alpha, raycast=False, m_PreserveAspect=True)]),
    ]
    if delete_index is not None:
        mark = (icon_at[0] + 44, icon_at[1] + 44)
        children += [
            obj("deleteIcon", rect=at(mark[0], mark[1], 34, 34),
                components=[sprite("ui_delete_mark", raycast=False, color="#FFFFFF00")]),
            obj("deleteButton", rect=at(mark[0], mark[1], 52, 52),
                components=[image("#FFFFFF00", raycast=False),
                            bag_button("DeleteCompoundItem", arg=delete_index)]),
        ]
    return obj(name, rect=at(pos[0], pos[1], 120, 120),
               components=[image("#FFFFFF00", raycast=False)], children=children)


def window():
    full_dim = lambda alpha: image("#1A0F08" + alpha)
    compound = obj("Compound", active=False, rect=at(0, 0, 700, 450),
                   components=[sprite("ui_window_frame", sliced=True)],
                   children=[
                       obj("Instructions", rect=at(0, 168, 600, 48),
                           components=label("585", 26, INK)),
                       # The parts meet the host in the middle: the sequence moves each icon there.
                       place("Host", (-135, 0), (0, 0), icon_alpha="FF"),
                       place("Up", (190, 85), (0, 0), delete_index=0),
                       place("Down", (120, -68), (72, 8), delete_index=1),
                       obj("CombineButton", rect=at(0, -170, 220, 64),
                           components=[sprite("ui_btn_primary", sliced=True),
                                       bag_button("CompoundButton", look="ui_btn_primary")],
                           children=[obj("Label", rect=dict(STRETCH, anchoredPosition=[0, 2]),
                                         components=label("588", 28, INK))]),
                       obj("Close", rect=at(318, 193, 64, 64),
                           components=[sprite("ui_btn_close"), bag_button("Btn_CloseBig", look="ui_btn_close")]),
                   ])
    result = obj("Result", rect=at(0, 0, 540, 430, scale=[0, 0, 1]),
                 components=[sprite("ui_window_frame", sliced=True)],
                 children=[
                     obj("Icon", rect=at(0, 45, 200, 200),
                         components=[image("#FFFFFFFF", raycast=False, m_PreserveAspect=True)]),
                     obj("Instruct", rect=at(0, -100, 470, 44), components=label("587", 24, BODY)),
                     obj("Close", rect=at(0, -160, 220, 64),
                         components=[sprite("ui_btn_primary", sliced=True),
                                     bag_button("CloseCompoundComplete", look="ui_btn_primary")],
                         children=[obj("Label", rect=dict(STRETCH, anchoredPosition=[0, 2]),
                                       components=label("202", 28, INK))]),
                 ])
    bar = obj("Bar", rect={"anchorMin": [1, 0.5], "anchorMax": [1, 0.5], "pivot": [1, 0.5],
                           "anchoredPosition": [-4, 0], "sizeDelta": [150, 784], "scale": [0.8, 0.8, 1]},
              components=[sprite("ui_bag_bar", sliced=True, raycast=True)],
              children=[
                  # Wider than the bar to its left: a selected slot's cursor and tab stick out there.
                  obj("Scroll", rect={"anchorMin": [1, 0], "anchorMax": [1, 1], "pivot": [1, 0.5],
                                      "anchoredPosition": [-15, 0], "sizeDelta": [260, -40]},
                      components=[{"type": "ScrollRect", "fields": {
                          "m_Content": W + "Bar/Scroll/Content|RectTransform", "m_Horizontal": False,
                          "m_MovementType": "Elastic"}}],
                      children=[
                          obj("Content", rect={"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                                               "anchoredPosition": [0, 0], "sizeDelta": [120, 744]},
                              components=[{"type": "VerticalLayoutGroup", "fields": {
                                  "m_Spacing": 4, "m_ChildAlignment": "UpperCenter",
                                  "m_ChildForceExpandWidth": False, "m_ChildForceExpandHeight": False}}]),
                      ]),
              ])
    # Under the panels, clear of the root canvas's own tip line at the top.
    top = obj("TopMask", rect={"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "anchoredPosition": [-60, 44],
                               "sizeDelta": [660, 58]},
              components=[sprite("ui_top_tip", sliced=True, raycast=False, enabled=False)],
              children=[obj("Text", rect=dict(STRETCH, sizeDelta=[-40, 0]),
                            components=[text("", 24, enabled=False)])])
    root = obj("Window_Bag", components=[{"type": "Window_Bag", "fields": {
        "m_Depth": "Star",
        "m_CombiInfos": [],
        "m_SplitInfos": [],
        "m_CSBg": W + "BigBg|Image",
        "m_CSIcon": W + "BigIcon|Image",
        "m_ScroolRect": W + "Bar/Scroll|ScrollRect",
        "m_VerticalTrans": W + "Bar/Scroll/Content|RectTransform",
        "m_BagItemTemplate": "vk_prefabs:BagItem",
        "m_TopText": W + "TopMask/Text|Text",
        "m_TopMaskBg": W + "TopMask|Image",
        "m_lightImage": W + "Glow|Image",
        "m_compoundObject": W + "Compound",
        "m_hostCompoundIcon": W + "Compound/Host|Image",
        "m_secondaryCompoundUpIcon": W + "Compound/Up|Image",
        "m_secondaryCompoundDownIcon": W + "Compound/Down|Image",
        "m_CompoundInstructions": W + "Compound/Instructions|Text",
        "m_compoundButton": W + "Compound/CombineButton|RectTransform",
        "m_compoundBtnText": W + "Compound/CombineButton/Label|Text",
        "m_compoundCompleteObject": W + "Result",
        "m_compoundCompleteIcon": W + "Result/Icon|Image",
        "m_compoundCompleteCloseButton": W + "Result/Close|RectTransform",
        "m_CCompleteText": W + "Result/Close/Label|Text",
        "m_CCompleteInstruct": W + "Result/Instruct|Text",
        "m_compoundLightImage": W + "Light|Image",
        "m_maskImage": W + "Mask|Image",
        "m_compoundOverMaskImage": W + "OverMask|Image",
    }}], children=[
        obj("Mask", active=False, components=[full_dim("8C")]),
        obj("OverMask", active=False, components=[full_dim("A6")]),
        obj("BigBg", components=[image("#1A0F08A6", enabled=False), bag_button("Btn_CloseBig")]),
        obj("Glow", active=False, rect=at(-60, 0, 460, 460), components=[sprite("ui_glow", raycast=False)]),
        obj("BigIcon", rect=at(-60, 0, 320, 320),
            components=[image("#FFFFFFFF", enabled=False, m_PreserveAspect=True), bag_button("Btn_BigIconClick")]),
        obj("Light", rect=at(0, 20, 360, 360, scale=[0, 0, 1]), components=[sprite("ui_glow", raycast=False)]),
        compound,
        result,
        bar,
        top,
    ])
    return root


def main():
    with open(OUT, "w", encoding="utf-8") as f:
        json.dump(window(), f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    os.chdir(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
    main()
