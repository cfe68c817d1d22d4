#!/usr/bin/env python3
"""Writes the root canvas, the plain window templates and the logo template (1136 x 640 layout).

Run from the repository root; the output is committed, so run it again only after changing this file.
Window templates that already carry more than the plain window are left alone.
"""
import json
import os

STRETCH = {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}
TEX = "vk_textures:"


def obj(name, rect=None, components=None, children=None, active=True):
    o = {"name": name}
    if not active:
        o["active"] = False
    o["rect"] = rect if rect is not None else dict(STRETCH)
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def image(color, raycast=True, enabled=True, **extra):
    c = {"type": "Image", "fields": {"m_Color": color, "m_RaycastTarget": raycast}}
    c["fields"].update(extra)
    if not enabled:
        c["enabled"] = False
    return c


def sprite(name, raycast=True, sliced=False, color="#FFFFFFFF", enabled=True, **extra):
    """A drawn sprite of the textures bundle; sliced ones stretch between their nine-slice borders."""
    fields = {"m_Sprite": TEX + name}
    if sliced:
        fields["m_Type"] = "Sliced"
    fields.update(extra)
    return image(color, raycast=raycast, enabled=enabled, **fields)


def text(s, size, color="#FFFFFFFF", align="MiddleCenter", enabled=True):
    c = {"type": "Text", "fields": {"m_Text": s, "m_FontSize": size, "m_Color": color, "m_Alignment": align,
                                    "m_RaycastTarget": False}}
    if not enabled:
        c["enabled"] = False
    return c


def button(method, component="UIRoot", target="UIRoot", look=None):
    """A button; `look` names a kit button whose _pressed and _disabled sprites it swaps to."""
    fields = {"onClick": [{"target": target, "component": component, "method": method}]}
    if look:
        fields["m_PressedSprite"] = TEX + look + "_pressed"
        fields["m_DisabledSprite"] = TEX + look + "_disabled"
    return {"type": "Button", "fields": fields}


DEPTHS = ["Star", "Down", "Negotiate", "Mid", "Chat", "Top"]
P = "UIRoot/Region/"


def guide():
    # The tutorial overlay: darkens all but a spotlight; under the top windows, so the confirm dialog
    # that leaves the tutorial stays pressable, and under the break button.
    g = P + "Guide/"
    return obj("Guide", rect={"sizeDelta": [1136, 640]},
               components=[image("#000000B3", m_Material="vk_prefabs:GuideSpotlight"),
                           {"type": "Guide", "fields": {
                               "m_FingerTrans": g + "Finger|RectTransform",
                               "mPos": g + "Pos|RectTransform",
                               "m_FingerImage": g + "Finger|Image",
                               "m_Trans": P + "Guide|RectTransform",
                               "m_text": g + "Title|Text"}}],
               children=[
                   obj("Pos", rect={"sizeDelta": [10, 10]}),
                   # The pointer's tip is its top left corner, the pivot: it sits on the finger's point.
                   obj("Finger", rect={"pivot": [0, 1], "sizeDelta": [64, 64]},
                       components=[image("#FFFFFFFF", raycast=False, m_Sprite="vk_prefabs:GuideFinger")]),
                   obj("Title", rect={"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "sizeDelta": [900, 60],
                                      "anchoredPosition": [0, 90]},
                       components=[text("", 30)]),
               ])


def ui_root():
    windows = [obj("Window" + d) for d in DEPTHS]
    region_children = [
        # Scene content first: the chapter, its panels, the pop-ups, then the game blocker over them, so a
        # closed game gate leaves every window (bag, in-scene controls, dialogue) tappable, and the bag
        # stays usable on an open pop-up.
        obj("MissionPanel"),
        obj("PanelParent"),
        obj("PopLayer", children=[
            obj("PopCloseMask", components=[image("#000000C8", enabled=False)]),
            # The frame is drawn under the pops: a sibling of the clipped pop panel, not its parent.
            obj("PopScale", rect={"sizeDelta": [900, 560], "scale": [0, 0, 1]}, children=[
                obj("PopFg", rect={"sizeDelta": [940, 597]},
                    components=[sprite("ui_pop_frame", raycast=False, sliced=True)],
                    children=[
                        obj("PopClose", rect={"anchorMin": [1, 1], "anchorMax": [1, 1], "sizeDelta": [80, 80],
                                              "anchoredPosition": [-14, -14]},
                            components=[sprite("ui_btn_close"), button("Btn_ClosePop", look="ui_btn_close")]),
                    ]),
            ]),
            obj("PopPanel", rect={"sizeDelta": [1136, 640]}, components=[{"type": "RectMask2D"}]),
            obj("BagPopScale", rect={"sizeDelta": [900, 560]}),
        ]),
        obj("GameTouch", active=False, components=[image("#00000000")]),
        *windows[:5],
        # The tutorial overlay sits under the top layer, so its leave-the-tutorial confirm stays pressable.
        guide(),
        windows[5],
        obj("SkipButton", rect={"anchorMin": [1, 0], "anchorMax": [1, 0], "sizeDelta": [160, 64],
                                "anchoredPosition": [-100, 120]}, active=False,
            components=[sprite("ui_btn_primary", sliced=True), button("Btn_Skip", look="ui_btn_primary")],
            children=[
                obj("Icon", rect={"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "sizeDelta": [40, 40],
                                  "anchoredPosition": [36, 2]}, components=[sprite("ui_icon_skip", raycast=False)]),
                obj("Coin", rect={"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "sizeDelta": [34, 34],
                                  "anchoredPosition": [80, 2]}, components=[sprite("ui_coin", raycast=False)]),
                obj("Price", rect={"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-104, 0],
                                   "anchoredPosition": [44, 2]}, components=[text("0", 28, "#4A2E1CFF")]),
            ]),
        obj("ResetButton", rect={"anchorMin": [1, 0], "anchorMax": [1, 0], "sizeDelta": [160, 64],
                                 "anchoredPosition": [-100, 200]}, active=False,
            components=[sprite("ui_btn_secondary", sliced=True), button("Btn_Reset", look="ui_btn_secondary")],
            children=[obj("Icon", rect={"sizeDelta": [44, 44], "anchoredPosition": [0, 2]},
                          components=[sprite("ui_icon_reset", raycast=False)])]),
        obj("BreakButton", rect={"anchorMin": [1, 1], "anchorMax": [1, 1], "sizeDelta": [180, 60],
                                 "anchoredPosition": [-110, -50]}, active=False,
            components=[sprite("ui_btn_secondary", sliced=True), button("OnClickBreakButton", look="ui_btn_secondary")],
            children=[obj("Label", rect={"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0],
                                         "anchoredPosition": [0, 2]}, components=[text("", 24)])]),
        obj("Banner", rect={"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [420, 110],
                            "anchoredPosition": [-420, -90]},
            components=[sprite("ui_banner", sliced=True), button("Btn_Achievement")],
            children=[
                # The texts sit right of the medal drawn at the banner's left.
                obj("Title", rect={"anchorMin": [0, 0.5], "anchorMax": [1, 1], "sizeDelta": [-130, -8],
                                   "anchoredPosition": [50, -4]},
                    components=[text("", 26, "#F2D16BFF", "MiddleLeft")]),
                obj("Content", rect={"anchorMin": [0, 0], "anchorMax": [1, 0.5], "sizeDelta": [-130, -8],
                                     "anchoredPosition": [50, 8]},
                    components=[text("", 22, "#FFFFFFFF", "MiddleLeft")]),
            ]),
        obj("TopTip", rect={"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "sizeDelta": [800, 60],
                            "anchoredPosition": [0, -60]},
            components=[sprite("ui_top_tip", raycast=False, sliced=True, enabled=False)],
            children=[obj("Text", components=[text("", 26, enabled=False)])]),
        obj("Floating", rect={"sizeDelta": [300, 80]},
            components=[sprite("ui_top_tip", raycast=False, sliced=True)],
            children=[obj("Text", components=[text("", 26)])], active=True),
        obj("RightBottomText", rect={"anchorMin": [1, 0], "anchorMax": [1, 0], "sizeDelta": [400, 40],
                                     "anchoredPosition": [-220, 30]}, active=False,
            components=[text("", 22, align="MiddleRight")]),
        obj("GameText", active=False, components=[image("#000000F2"), button("Btn_HideGameText")],
            children=[obj("Text", rect={"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-200, -160]},
                          components=[text("", 30)])]),
        obj("LoadingSign", rect={"anchorMin": [1, 0], "anchorMax": [1, 0], "sizeDelta": [64, 64],
                                 "anchoredPosition": [-60, 60]},
            components=[sprite("ui_icon_reset", raycast=False, enabled=False)]),
        obj("BlackMask2", components=[image("#00000000", raycast=False)]),
        obj("UITouch", active=False, components=[image("#00000000")]),
        obj("LoadingBg", rect={"sizeDelta": [1136, 640]}, components=[image("#00000000", raycast=False)],
            children=[obj("LoadText", active=False, components=[text("", 30, "#FFFFFF00")])]),
    ]
    panels = [P + "Window" + d + "|RectTransform" for d in DEPTHS]
    fields = {
        "m_Camera": "UIRoot/UICamera|Camera",
        "m_RegionResolutionTran": "UIRoot/Region|RectTransform",
        "m_LoadingBg": P + "LoadingBg|Image",
        "m_LoadText": P + "LoadingBg/LoadText|Text",
        "m_FloatingBg": P + "Floating|Image",
        "m_FloatingText": P + "Floating/Text|Text",
        "m_TopMaskBg": P + "TopTip|Image",
        "m_TopText": P + "TopTip/Text|Text",
        "m_RightBottomText": P + "RightBottomText|Text",
        "m_MissionPanel": P + "MissionPanel|RectTransform",
        "m_WindowPanels": panels,
        "m_GraphicRaycast": "UIRoot|GraphicRaycaster",
        "m_PopCloseMask": P + "PopLayer/PopCloseMask|Image",
        "m_PopPanel": P + "PopLayer/PopPanel|RectTransform",
        "m_PopScaleTrans": P + "PopLayer/PopScale|RectTransform",
        "m_PopFg": P + "PopLayer/PopScale/PopFg|Image",
        "m_PopCloseButton": P + "PopLayer/PopScale/PopFg/PopClose|Image",
        "m_ClosePopTransform": P + "PopLayer/PopScale/PopFg/PopClose|RectTransform",
        "m_Guide": P + "Guide|Guide",
        "m_BagPopScaleTrans": P + "PopLayer/BagPopScale|RectTransform",
        "m_PanelParent": P + "PanelParent|RectTransform",
        "m_UIRectMask2D": "UIRoot/Region|RectMask2D",
        "m_GameTextObj": P + "GameText",
        "m_GameText": P + "GameText/Text|Text",
        "m_LoadingSign": P + "LoadingSign|Image",
        "BlackMask2": P + "BlackMask2|Image",
        "m_SkipImage": P + "SkipButton|Image",
        "m_SkipText": P + "SkipButton/Price|Text",
        "m_ResetImage": P + "ResetButton|Image",
        "m_GameTouchGo": P + "GameTouch",
        "m_UITouchGo": P + "UITouch",
        "m_breakButton": P + "BreakButton",
        "m_breakText": P + "BreakButton/Label|Text",
        "m_AchievementImage": P + "Banner|Image",
        "m_AchievementTitleText": P + "Banner/Title|Text",
        "m_AchievementText": P + "Banner/Content|Text",
        "m_Drunk": "UIRoot/UICamera|DrunkFilter",
        "m_Grain": "UIRoot/UICamera|FilmGrainFilter",
        "m_Artefact": "UIRoot/UICamera|TvArtefactFilter",
        "m_Vignetting": "UIRoot/UICamera|TvVignettingFilter",
        "m_Glow": "UIRoot/UICamera|GlowFilter",
        "m_Chromatical2": "UIRoot/UICamera|ChromaticAberrationFilter",
    }
    cam = {"name": "UICamera", "transform": {"position": [0, 0, -5000]},
           "components": [{"type": "Camera"}] + [{"type": f, "enabled": False} for f in
                                                 ["DrunkFilter", "FilmGrainFilter", "TvArtefactFilter",
                                                  "TvVignettingFilter", "GlowFilter",
                                                  "ChromaticAberrationFilter"]]}
    return {
        "name": "UIRoot",
        "rect": dict(STRETCH),
        "components": [
            {"type": "Canvas"},
            {"type": "CanvasScaler", "fields": {"m_ReferenceResolution": [1136, 640], "m_MatchWidthOrHeight": 1}},
            {"type": "GraphicRaycaster"},
            {"type": "UIRoot", "fields": fields},
        ],
        "children": [cam, obj("Region", components=[{"type": "RectMask2D"}], children=region_children)],
    }


WINDOWS = ["Window_Start", "Window_Bag", "Window_AlreadyBuyTip", "Window_Chat", "Window_CW", "Window_Common",
           "Window_Setting", "Window_Store", "Window_Aprise", "Window_Test", "Window_Collect", "Window_Lucky",
           "Window_GamesPlayed", "Window_GetBagItem", "Window_Negotiate", "Window_Dossier", "Window_Schedule",
           "Window_Calendar", "Window_Clinic", "Window_CharacterAttributes", "Window_Achievement",
           "Window_Consciousness", "Window_CalendarAnim", "Window_Advance", "Window_CueTips", "Window_Cue",
           "Window_Mail", "Window_MoreGame", "Window_Map"]
# Windows drawn over chapter scenes or over other windows sit in higher layers.
DEPTH_OF = {"Window_Common": "Star", "Window_Bag": "Star", "Window_Chat": "Chat", "Window_Negotiate": "Negotiate",
            "Window_CW": "Top", "Window_AlreadyBuyTip": "Mid", "Window_Store": "Mid", "Window_Setting": "Mid",
            "Window_GetBagItem": "Top", "Window_Test": "Top", "Window_Clinic": "Down"}


# Name, sprite, centre and size in the 1136 x 640 layout (y up from the middle), back to front.
HUB_OBJECTS = [
    ("Window", "hub_window", [-328, 145], [260, 230]),
    ("Calendar", "hub_calendar", [-88, 160], [104, 128]),
    ("Shelf", "hub_shelf", [192, 5], [230, 330]),
    ("Door", "hub_door", [443, 45], [190, 390]),
    ("Bin", "hub_bin", [-318, -178], [96, 124]),
    ("Desk", "hub_desk", [-18, -135], [540, 250]),
    ("Papers", "hub_papers", [-100, -13], [140, 64]),
    ("Phone", "hub_phone", [130, -8], [120, 84]),
]


def plain_window(name):
    depth = DEPTH_OF.get(name, "Down")
    children = []
    if name == "Window_Clinic":
        return {
            "name": name, "rect": dict(STRETCH),
            "components": [{"type": "WindowBase", "fields": {"m_Depth": depth}}],
            "children": [
                obj("Background", rect={"sizeDelta": [1136, 640]}, components=[sprite("hub_office_bg")])]
            # Each thing in the office is a sprite of its own, so it can be highlighted and tapped.
            + [obj(n, rect={"anchoredPosition": pos, "sizeDelta": size}, components=[sprite(s)])
               for n, s, pos, size in HUB_OBJECTS]
            + [obj("Sign", rect={"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "sizeDelta": [420, 76],
                                 "anchoredPosition": [0, -58]},
                   components=[sprite("ui_window_frame", raycast=False, sliced=True)]),
               obj("Title", rect={"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "sizeDelta": [420, 76],
                                  "anchoredPosition": [0, -56]},
                   components=[text("Vellmark Clinic", 34, "#4A2E1CFF"),
                               {"type": "SetTextId", "fields": {"textId": "Clinic_Title"}}])],
        }
    return {
        "name": name, "rect": dict(STRETCH),
        "components": [{"type": "WindowBase", "fields": {"m_Depth": depth}}],
        "children": [obj("Title", rect={"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "sizeDelta": [600, 60],
                                         "anchoredPosition": [0, -50]},
                         components=[text(name, 30, "#FFFFFF00")])] + children,
    }


def logo():
    return {
        "name": "LogoTransition",
        "rect": dict(STRETCH),
        "components": [{"type": "LogoTransition", "fields": {
            "m_Depth": "Top",
            "OpenWindowSoundName": "",
            "CloseWindowSoundName": "",
            "m_LogoImage": "LogoTransition/Logo|Image",
            "m_shiny": "LogoTransition/Logo|UIShiny",
            "m_taptapImage": "LogoTransition/SecondLogo|CanvasGroup",
        }}],
        "children": [
            obj("Background", components=[image("#1B130EFF")]),
            {"name": "Logo", "rect": {"sizeDelta": [520, 200]},
             "components": [sprite("logo_mark", raycast=False, color="#FFFFFF00"),
                            {"type": "UIShiny", "fields": {"m_Duration": 1.0,
                                                           "m_Highlight": "LogoTransition/Logo/ShineClip/Shine|RectTransform"}},
                            {"type": "RectMask2D"}],
             "children": [
                 # The name is set in type on the plate, right of the emblem.
                 obj("Name", rect={"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-190, -70],
                                   "anchoredPosition": [45, 10]}, components=[text("VELLMARK", 50, "#4A2E1CFF")]),
                 # The shine is clipped to the plate's face, not to the picture's rect with its shadow margin.
                 obj("ShineClip", rect={"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-36, -40],
                                        "anchoredPosition": [-3, 3]},
                     components=[{"type": "RectMask2D"}],
                     children=[
                         obj("Shine", rect={"anchorMin": [0.5, 0], "anchorMax": [0.5, 1], "sizeDelta": [60, 40],
                                            "anchoredPosition": [-260, 0], "rotation": [0, 0, -20]}, active=False,
                             components=[image("#FFFFFF80", raycast=False)]),
                     ]),
             ]},
            {"name": "SecondLogo", "active": False, "rect": {"sizeDelta": [200, 80], "anchoredPosition": [0, -160]},
             "components": [{"type": "CanvasGroup", "fields": {"m_Alpha": 0}}]},
        ],
    }


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


def main():
    write("assets/bundles/vk_prefabs/prefabs/UIRoot.json", ui_root())
    for name in WINDOWS:
        path = "assets/bundles/vk_prefabs/prefabs/windows/%s.json" % name
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                current = json.load(f)
            if current != plain_window(name) and current.get("components", [{}])[0].get("type") != "WindowBase":
                continue  # a window class has taken this template over
        write(path, plain_window(name))
    write("assets/resources/StartRes/Prefabs/LogoTransition.json", logo())


def own_sprite(own_art):
    """A sprite() for a window with pictures of its own: those come from vk_others, speaker portraits
    ("role_...") from vk_prefabs, the rest from the kit."""
    def own(name, **kw):
        c = sprite(name, **kw)
        if name in own_art:
            c["fields"]["m_Sprite"] = "vk_others:" + name
        elif name.startswith("role_"):
            c["fields"]["m_Sprite"] = "vk_prefabs:" + name
        return c
    return own


if __name__ == "__main__":
    main()
