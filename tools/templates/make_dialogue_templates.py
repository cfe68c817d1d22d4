#!/usr/bin/env python3
"""Writes the dialogue window, the negotiation window, the consciousness gauge, the speakers' portraits and
their animation data (1136 x 640 layout, y up from the middle).

Run from the repository root; the output is committed, so run it again only after changing this file.
"""
import json
import os

from make_boot_templates import STRETCH, image, obj, text, write
from make_boot_templates import sprite as kit_sprite

# The dialogue's own pictures live beside its templates, so the hub's atlas pages stay as they are.
OWN = {"role_00", "role_01", "role_04", "role_02", "role_03", "role_05", "role_06", "role_07", "ui_answer_row", "ui_bubble", "ui_chat_box", "ui_chat_cursor", "ui_gauge", "ui_gauge_arrow", "ui_gauge_plate", "ui_lock", "ui_name_plate", "ui_question"}


def sprite(name, **kw):
    s = kit_sprite(name, **kw)
    if name in OWN:
        s["fields"]["m_Sprite"] = "vk_prefabs:" + name
    return s

PREFABS = "assets/bundles/vk_prefabs/"
SLOTS = 3
# Roles with a portrait; the shipped lines make "Role00" the doctor, the player's role.
PORTRAITS = {"Role00": "role_00", "Role01": "role_01", "Role04": "role_04"}
# The later patients: the case file shows them too.
PORTRAITS.update({"Role02": "role_02", "Role03": "role_03", "Role05": "role_05", "Role06": "role_06", "Role07": "role_07"})
PLAYER = "Role00"
INK = "#4A2E1CFF"
PAPER = "#FFF8E8FF"


def rect(pos, size, anchor=(0.5, 0.5), pivot=None):
    r = {"anchorMin": list(anchor), "anchorMax": list(anchor), "sizeDelta": list(size), "anchoredPosition": list(pos)}
    if pivot:
        r["pivot"] = list(pivot)
    return r


def ref(root, path, kind):
    return "%s/%s|%s" % (root, path, kind)


def call(root, component, method, arg=None, target=None):
    c = {"target": target or root, "component": component, "method": method}
    if arg is not None:
        c["arg"] = arg
    return c


def clicks(*calls):
    return {"type": "Button", "fields": {"onClick": list(calls)}}


def label(s, size, color=INK, align="MiddleCenter", overflow=False):
    t = text(s, size, color, align)
    if overflow:
        t["fields"]["m_HorizontalOverflow"] = "Overflow"
    return t


def tap_area(root, component):
    # Taps anywhere go on with the dialogue and keep them off the scene behind.
    return obj("TapArea", components=[image("#00000001"), clicks(call(root, component, "Btn_ContentClick"))])


def name_plate(name, pos, pivot):
    # The plate clips its name, so a plate of width 0 hides it.
    return obj(name, rect=rect(pos, [0, 48], pivot=pivot),
               components=[sprite("ui_name_plate", raycast=False, sliced=True), {"type": "RectMask2D"}],
               children=[obj("Name", rect={"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                             components=[label("", 26, INK, overflow=True)])])


def chat_answer(i):
    root = "Window_Chat"
    return obj("Answer%d" % i, rect=rect([0, 150 - 88 * i], [640, 76]), active=False,
               components=[sprite("ui_answer_row", sliced=True), clicks(call(root, "Window_Chat", "Btn_Answer", i))],
               children=[
                   obj("Label", rect={"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-150, -10],
                                      "anchoredPosition": [-40, 0]},
                       components=[label("", 24, INK)]),
                   obj("Lock", rect={"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, active=False,
                       components=[image("#4A2E1C40", raycast=False)],
                       children=[obj("bg", rect=rect([-22, 0], [48, 48], anchor=(1, 0.5)),
                                     children=[obj("bgImage", rect={"sizeDelta": [48, 48]},
                                                   components=[sprite("ui_lock", raycast=False)])])]),
                   obj("Buy", rect=rect([-110, 0], [120, 56], anchor=(1, 0.5)), active=False,
                       components=[sprite("ui_btn_primary", sliced=True),
                                   clicks(call(root, "Window_Chat", "BuyUnlockBtn", i))],
                       children=[obj("Coin", rect=rect([-34, 0], [36, 36]), components=[sprite("ui_coin", raycast=False)]),
                                 obj("Text", rect=rect([16, 0], [64, 40]), components=[label("", 24, INK)])]),
               ])


def window_chat():
    root = "Window_Chat"
    answers = [chat_answer(i) for i in range(SLOTS)]
    fields = {
        "m_Depth": "Chat",
        "m_LeftImage": ref(root, "Man/Left", "Image"),
        "m_RightImage": ref(root, "Man/Right", "Image"),
        "m_ShadowImage": ref(root, "Man/Shade", "Image"),
        "m_ManObject": root + "/Man",
        "m_NameObject": root + "/Names",
        "m_ChNameBgLeftTrans": ref(root, "Names/PlateLeft", "RectTransform"),
        "m_ChNameBgRightTrans": ref(root, "Names/PlateRight", "RectTransform"),
        "m_ChNameLeftText": ref(root, "Names/PlateLeft/Name", "Text"),
        "m_ChNameRightText": ref(root, "Names/PlateRight/Name", "Text"),
        "m_ContentBg": ref(root, "ContentBg", "Image"),
        "m_ContentText": ref(root, "ContentBg/Content", "Text"),
        "m_CursorTrans": ref(root, "ContentBg/Cursor", "RectTransform"),
        "answerMask": root + "/AnswerMask",
        "m_AnswerObj": root + "/Answers",
        "m_AnswerBtns": [root + "/Answers/Answer%d" % i for i in range(SLOTS)],
        "m_AnswerTexts": [ref(root, "Answers/Answer%d/Label" % i, "Text") for i in range(SLOTS)],
        "m_AnswerUnlockBtns": [root + "/Answers/Answer%d/Lock" % i for i in range(SLOTS)],
        "m_BuyUnlockBtns": [root + "/Answers/Answer%d/Buy" % i for i in range(SLOTS)],
        "m_LeftTopText": ref(root, "LeftTop/Tip", "Text"),
        "m_MainRoleID": PLAYER,
        "m_TextColor": [INK, PAPER],
    }
    return {
        "name": root, "rect": dict(STRETCH),
        "components": [{"type": "Window_Chat", "fields": fields}],
        "children": [
            tap_area(root, "Window_Chat"),
            obj("Man", components=[], children=[
                obj("Left", rect=rect([-320, -250], [0, 0]),
                    components=[image("#FFFFFF00", raycast=False)]),
                obj("Shade", components=[image("#1B130E55", raycast=False)]),
                obj("Right", rect=rect([320, -250], [0, 0]),
                    components=[image("#FFFFFF00", raycast=False)]),
            ]),
            obj("ContentBg", rect=rect([0, -200], [1000, 190]),
                components=[sprite("ui_chat_box", raycast=False, sliced=True)],
                children=[
                    obj("Content", rect={"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-90, -56],
                                         "anchoredPosition": [0, -4]},
                        components=[label("", 26, INK, "UpperLeft")]),
                    obj("Cursor", rect=rect([-40, 30], [32, 28], anchor=(1, 0)), active=False,
                        components=[sprite("ui_chat_cursor", raycast=False)]),
                ]),
            obj("Names", children=[
                name_plate("PlateLeft", [-470, -88], (0, 0.5)),
                name_plate("PlateRight", [470, -88], (1, 0.5)),
            ]),
            obj("AnswerMask", active=False, components=[image("#1B130E66", raycast=False)]),
            obj("Answers", active=False, children=answers),
            obj("LeftTop", rect=rect([24, -24], [420, 56], anchor=(0, 1), pivot=(0, 1)), children=[
                obj("Tip", rect={"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, active=False,
                    components=[label("", 22, PAPER, "MiddleLeft")])]),
        ],
    }


def negotiate_row(i):
    root = "Window_Negotiate"
    path = "Answers/Answer%d" % i
    return obj("Answer%d" % i, rect=rect([0, 60 - 92 * i], [610, 80]), active=False,
               components=[
                   sprite("ui_answer_row", sliced=True),
                   clicks(call(root, "Window_Negotiate", "Btn_Answer", i)),
                   {"type": "Animator", "fields": {"m_Controller": "vk_prefabs:AnswerRow%d" % i}},
                   {"type": "AnswerItem", "fields": {
                       "m_TitleText": ref(root, path + "/Title", "Text"),
                       "m_GoldText": ref(root, path + "/Price/Gold", "Text"),
                       "m_PiceGroup": ref(root, path + "/Price", "CanvasGroup"),
                       "m_BuyCall": {"m_CallBackEvent": [call(root, "Window_Negotiate", "BuyUnlockBtn", i)]}}},
                   {"type": "NegotiateRowRelay"},
               ],
               children=[
                   obj("Title", rect={"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-290, -10],
                                      "anchoredPosition": [-80, 0]},
                       components=[label("", 23, INK)]),
                   obj("Lock", rect={"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, active=False,
                       components=[image("#4A2E1C33", raycast=False)],
                       children=[obj("Icon", rect=rect([30, 0], [44, 44], anchor=(0, 0.5)),
                                     components=[sprite("ui_lock", raycast=False)])]),
                   obj("Price", rect=rect([-84, 0], [150, 56], anchor=(1, 0.5)),
                       components=[{"type": "CanvasGroup", "fields": {"m_Alpha": 0}}],
                       children=[
                           obj("Buy", components=[sprite("ui_btn_primary", sliced=True, m_RaycastTarget=False),
                                                  clicks(call(root, "AnswerItem", "OnClickBuy", target=root + "/" + path))]),
                           obj("Coin", rect=rect([-44, 0], [36, 36]), components=[sprite("ui_coin", raycast=False)]),
                           obj("Gold", rect=rect([16, 0], [84, 40]), components=[label("", 23, INK)]),
                           # Only gates with a price explain themselves, so the mark shows with the price.
                           obj("Question", rect=rect([-106, 0], [40, 40]),
                               components=[sprite("ui_question"),
                                           clicks(call(root, "Window_Negotiate", "OnClickQuestionMark", i))],
                               children=[obj("Mark", components=[label("?", 24, PAPER)])]),
                       ]),
               ])


def window_negotiate():
    root = "Window_Negotiate"
    fields = {
        "m_Depth": "Negotiate",
        "m_ChNameText": ref(root, "Bubble/NamePlate/Name", "Text"),
        "m_ChNameBgTrans": ref(root, "Bubble/NamePlate", "RectTransform"),
        "m_ContentText": ref(root, "Bubble/Content", "Text"),
        "m_CursorTrans": ref(root, "Bubble/Cursor", "RectTransform"),
        "m_ChatBgImage": ref(root, "Bubble", "Image"),
        "m_AnswerObj": root + "/Answers",
        "m_AnswerBtns": [root + "/Answers/Answer%d" % i for i in range(SLOTS)],
        "m_AnswerItem": [ref(root, "Answers/Answer%d" % i, "AnswerItem") for i in range(SLOTS)],
        "m_AnswerUnlockBtns": [root + "/Answers/Answer%d/Lock" % i for i in range(SLOTS)],
        "m_BuyUnlockBtns": [ref(root, "Answers/Answer%d/Price/Buy" % i, "Image") for i in range(SLOTS)],
        "m_LeftTopText": ref(root, "LeftTop/Tip", "Text"),
        "m_LeftRoleParent": root + "/Roles/Player",
        "m_RightRoleParent": root + "/Roles/Patient",
        "answerMask": root + "/Roles/Mask",
        "m_RoleId": PLAYER,
    }
    return {
        "name": root, "rect": dict(STRETCH),
        "components": [{"type": "Window_Negotiate", "fields": fields}],
        "children": [
            obj("Backdrop", components=[image("#1B130ECC", raycast=False)]),
            tap_area(root, "Window_Negotiate"),
            obj("Roles", rect=rect([0, -320], [0, 0]), children=[
                obj("Patient", rect=rect([0, 0], [0, 0])),
                obj("Mask", rect=rect([0, 320], [1136, 640]), components=[image("#1B130E40", raycast=False)]),
                obj("Player", rect=rect([0, 0], [0, 0])),
            ]),
            obj("Bubble", rect=rect([150, 150], [560, 170]),
                components=[sprite("ui_bubble", raycast=False, sliced=True, color="#FFFFFF00",
                                   m_Material="vk_prefabs:Dissolve")],
                children=[
                    obj("NamePlate", rect=rect([40, -6], [0, 46], anchor=(0, 1), pivot=(0, 0.5)),
                        components=[sprite("ui_name_plate", raycast=False, sliced=True)],
                        children=[obj("Name", components=[label("", 24, INK, overflow=True)])]),
                    obj("Content", rect={"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-80, -64],
                                         "anchoredPosition": [0, -6]},
                        components=[label("", 24, INK, "UpperLeft")]),
                    obj("Cursor", rect=rect([-44, 30], [32, 28], anchor=(1, 0)), active=False,
                        components=[sprite("ui_chat_cursor", raycast=False)]),
                ]),
            obj("Answers", active=False, children=[negotiate_row(i) for i in range(SLOTS)]),
            obj("LeftTop", rect=rect([24, -24], [420, 56], anchor=(0, 1), pivot=(0, 1)), children=[
                obj("Tip", rect={"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, active=False,
                    components=[label("", 22, PAPER, "MiddleLeft")])]),
        ],
    }


def window_consciousness():
    root = "Window_Consciousness"
    fields = {
        "m_Depth": "Mid",
        "OpenWindowSoundName": "",
        "CloseWindowSoundName": "",
        "m_ConsciousnessImage": ref(root, "Gauge/Bg/Eye", "Image"),
        "m_ConsciousnessText": ref(root, "Gauge/Bg/Number", "Text"),
        "m_ArrowTrans": ref(root, "Gauge/Bg/Arrow", "Image"),
        "m_bg": ref(root, "Gauge/Bg", "CanvasGroup"),
        "m_Color": ["#9FD3C7FF", "#F08A6CFF"],
    }
    return {
        "name": root, "rect": dict(STRETCH),
        "components": [{"type": "Window_Consciousness", "fields": fields}],
        "children": [
            obj("Gauge", rect=rect([-170, -70], [260, 110], anchor=(1, 1)), children=[
                obj("Bg", components=[{"type": "CanvasGroup", "fields": {"m_Alpha": 0}}], children=[
                    obj("Plate", components=[sprite("ui_gauge_plate", sliced=True),
                                             clicks(call(root, "Window_Consciousness", "Btn_Consciousness"))]),
                    obj("Eye", rect=rect([-72, 0], [88, 88]),
                        components=[sprite("ui_gauge", raycast=False, m_Material="vk_prefabs:Dissolve")]),
                    obj("Number", rect=rect([10, 0], [100, 70]), components=[label("30", 44, "#9FD3C7FF")]),
                    obj("Arrow", rect=rect([-40, -36], [32, 40], anchor=(1, 1)), components=[sprite("ui_gauge_arrow", raycast=False)]),
                ]),
            ]),
        ],
    }


def portrait(role, picture):
    return {
        "name": role, "rect": rect([0, 0], [240, 340], pivot=(0.5, 0)),
        "children": [obj("Role", components=[
            sprite(picture, raycast=False),
            {"type": "SkeletonAnimation", "fields": {"m_SkeletonData": "vk_prefabs:Portrait", "m_AnimationName": "Idle",
                                                     "m_Color": "#FFFFFFFF"}},
        ])],
    }


def portrait_skeleton():
    return {"skins": [], "animations": {"Talk": {"duration": 0.6}, "Idle": {"duration": 2.0}, "Shock": {"duration": 0.4}}}


def answer_row_controller(i):
    # The unlock plays once and its end reaches the window with the slot.
    return {
        "parameters": [{"name": "IsLocked", "type": "Bool", "default": False},
                       {"name": "IsUnlocking", "type": "Bool", "default": False}],
        "defaultState": "Open",
        "states": [
            {"name": "Open", "clip": {"length": 0.1, "curves": [
                {"path": "Title", "component": "Text", "field": "m_Color", "channel": 3, "keys": [[0, 1]]}]}},
            {"name": "Locked", "clip": {"length": 0.1, "curves": [
                {"path": "Title", "component": "Text", "field": "m_Color", "channel": 3, "keys": [[0, 0.7]]}]}},
            {"name": "Unlocking", "clip": {"length": 1.0, "wrap": "Once", "curves": [
                {"path": "Lock/Icon", "property": "scale", "keys": [[0, 1, 1, 1], [0.3, 1.3, 1.3, 1], [1.0, 0.2, 0.2, 1]]},
                {"path": "Lock/Icon", "property": "rotationZ", "keys": [[0, 0], [0.15, 12], [0.3, -12], [0.45, 0]]},
                {"path": "Title", "component": "Text", "field": "m_Color", "channel": 3, "keys": [[0, 0.7], [1.0, 1]]}],
                "events": [{"time": 1.0, "function": "UnlockActionEnd", "int": i}]}},
        ],
        "transitions": [
            {"from": "Any", "to": "Unlocking", "conditions": [{"param": "IsUnlocking", "mode": "If"}]},
            {"from": "Any", "to": "Locked", "conditions": [{"param": "IsLocked", "mode": "If"},
                                                           {"param": "IsUnlocking", "mode": "IfNot"}]},
            {"from": "Any", "to": "Open", "conditions": [{"param": "IsLocked", "mode": "IfNot"},
                                                         {"param": "IsUnlocking", "mode": "IfNot"}]},
        ],
    }


def main():
    write(PREFABS + "prefabs/windows/Window_Chat.json", window_chat())
    write(PREFABS + "prefabs/windows/Window_Negotiate.json", window_negotiate())
    write(PREFABS + "prefabs/windows/Window_Consciousness.json", window_consciousness())
    for role, picture in PORTRAITS.items():
        write(PREFABS + "prefabs/roles/%s.json" % role, portrait(role, picture))
    write(PREFABS + "skeletons/Portrait.json", portrait_skeleton())
    for i in range(SLOTS):
        write(PREFABS + "controllers/AnswerRow%d.json" % i, answer_row_controller(i))
    write(PREFABS + "materials/Dissolve.json", {"shader": "UI/Dissolve", "floats": {"_Dissolve": 1}})


if __name__ == "__main__":
    main()
