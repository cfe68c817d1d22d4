#!/usr/bin/env python3
"""Writes the settings, title and other-games window templates (1136 x 640 layout).

Run from the repository root; the output is committed, so run it again only after changing this file.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_boot_templates import obj, image, sprite, text, write  # noqa: E402

INK = "#4A2E1CFF"
BODY = "#5C4633FF"
LINK = "#2F7F7AFF"


def at(x, y, w, h, **extra):
    r = {"anchoredPosition": [x, y], "sizeDelta": [w, h]}
    r.update(extra)
    return r


def button(root, cls, method, look=None, arg=None):
    call = {"target": root, "component": cls, "method": method}
    if arg is not None:
        call["arg"] = arg
    fields = {"onClick": [call]}
    if look:
        fields["m_PressedSprite"] = "vk_textures:" + look + "_pressed"
        fields["m_DisabledSprite"] = "vk_textures:" + look + "_disabled"
    return {"type": "Button", "fields": fields}


def kit_button(root, cls, name, method, x, y, w, h, label_text, look="ui_btn_secondary", size=24, arg=None):
    return obj(name, rect=at(x, y, w, h),
               components=[sprite(look, sliced=True), button(root, cls, method, look, arg)],
               children=[obj("Text", rect={"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-16, 0],
                                           "anchoredPosition": [0, 2]},
                             components=[text(label_text, size, INK)])])


def close_button(root, x, y):
    return obj("Close", rect=at(x, y, 64, 64),
               components=[sprite("ui_btn_close"), button(root, "WindowBase", "Btn_CloseWindow", "ui_btn_close")])


def switch(root, name, method, y):
    """A row switch: the track takes the taps, the knob slides, the label says ON or OFF. The track is
    mirrored so the knob's off place (x 34 in its parent) shows on the left, as players expect."""
    return [obj(name, rect=at(150, y, 120, 52, scale=[-1, 1, 1]),
                components=[sprite("ui_switch_track"), button(root, "Window_Setting", method)],
                children=[obj("Knob", rect=at(-34, 2, 40, 40), components=[sprite("ui_switch_knob", raycast=False)])]),
            obj(name + "State", rect=at(260, y + 2, 80, 40), components=[text("ON", 24, BODY)])]


def setting():
    root = "Window_Setting"
    p = root + "/Panel/"
    cls = "Window_Setting"
    rows = [("Sound", "Btn_SoundClick", 60, "121"), ("Music", "Btn_SoundBgClick", -10, "120"),
            ("Shake", "Btn_ShakeClick", -80, "136")]
    children = [
        obj("Title", rect=at(0, 205, 420, 56), components=[text("Settings", 34, INK)]),
        close_button(root, 290, 215),
        obj("LanguageTitle", rect=at(-150, 130, 220, 48), components=[text("Language", 26, BODY, "MiddleLeft")]),
        kit_button(root, cls, "LanguagePrev", "Btn_LanguageReduct", 20, 130, 64, 52, "◀"),
        obj("Language", rect=at(150, 130, 180, 48), components=[text("English", 26, INK)]),
        kit_button(root, cls, "LanguageNext", "Btn_LanguageClick", 280, 130, 64, 52, "▶"),
    ]
    for name, method, y, tid in rows:
        children.append(obj(name + "Title", rect=at(-150, y, 220, 48),
                            components=[text(tid, 26, BODY, "MiddleLeft")]))
        children += switch(root, name + "Switch", method, y)
    # The music row's second title is kept for its label but not shown: the row title says it all.
    children.append(obj("MusicSubTitle", rect=at(-150, -10, 220, 48), active=False,
                        components=[text("", 20, BODY, "MiddleLeft")]))
    children += [
        kit_button(root, cls, "Like", "Btn_Like", -205, -170, 190, 60, "Rate", size=21),
        kit_button(root, cls, "MoreGame", "Btn_MoreGame", 0, -170, 190, 60, "More games", size=21),
        kit_button(root, cls, "Home", "Btn_Home", 205, -170, 190, 60, "Office", look="ui_btn_primary", size=21),
    ]
    fields = {
        "m_Depth": "Mid",
        "m_MaskImage": root + "/Mask|Image",
        "m_MaskTrans": root + "/Mask|RectTransform",
        "m_TitleText": p + "Title|Text",
        "m_LanguageTitleText": p + "LanguageTitle|Text",
        "m_LanguageText": p + "Language|Text",
        "m_SoundTitleText": p + "SoundTitle|Text",
        "m_SoundTrigger": p + "SoundSwitch|Image",
        "m_SoundBtnTrans": p + "SoundSwitch/Knob|RectTransform",
        "m_SoundText": p + "SoundSwitchState|Text",
        "m_SoundMusicText": p + "MusicTitle|Text",
        "m_SoundBgTitleText": p + "MusicSubTitle|Text",
        "m_SoundBgTrigger": p + "MusicSwitch|Image",
        "m_SoundBgBtnTrans": p + "MusicSwitch/Knob|RectTransform",
        "m_SoundBgText": p + "MusicSwitchState|Text",
        "m_ShakeText2": p + "ShakeTitle|Text",
        "m_ShakeTrigger": p + "ShakeSwitch|Image",
        "m_ShakeBgBtnTrans": p + "ShakeSwitch/Knob|RectTransform",
        "m_ShakeText": p + "ShakeSwitchState|Text",
        "m_LikeText": p + "Like/Text|Text",
        "m_MoreGameText": p + "MoreGame/Text|Text",
        "m_BackText": p + "Home/Text|Text",
        "m_HomeGo": p + "Home",
    }
    return {
        "name": root, "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        "components": [{"type": cls, "fields": fields}],
        "children": [
            obj("Mask", rect=at(0, 0, 1136, 640), components=[image("#00000000")]),
            obj("Panel", rect=at(0, 0, 680, 500),
                components=[sprite("ui_window_frame", raycast=True, sliced=True)], children=children),
        ],
    }


# Chapter pictures of the title window, one per selectable chapter.
CHAPTER_PICTURES = ["hub_office_bg", "hub_window", "hub_shelf", "hub_door", "hub_desk"]


def start():
    root = "Window_Start"
    p = root + "/Panel/"
    cls = "Window_Start"
    fields = {
        "m_Depth": "Down",
        "m_BgTrans": root + "/Background|RectTransform",
        "m_MaskTrans": root + "/Mask|RectTransform",
        "m_MissionImage": p + "Picture|Image",
        "m_MissionLock": p + "Picture/Lock",
        "m_MissionName": p + "Name|Text",
        "m_Prev": p + "Prev|Image",
        "m_Next": p + "Next|Image",
        "m_MoreGameTrigger": p + "MoreGame|Image",
        "m_MissionSprites": ["vk_textures:" + s for s in CHAPTER_PICTURES],
    }
    return {
        "name": root, "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        "components": [{"type": cls, "fields": fields}],
        "children": [
            obj("Background", rect=at(0, 0, 1136, 640), components=[sprite("hub_office_bg")]),
            obj("Mask", rect=at(0, 0, 1136, 640), components=[image("#1B130E99")]),
            obj("Panel", rect=at(0, 0, 760, 540), components=[sprite("ui_window_frame", sliced=True)], children=[
                obj("Picture", rect=at(0, 50, 480, 270), components=[sprite("hub_office_bg", raycast=False)],
                    children=[obj("Lock", rect=at(0, 0, 480, 270), components=[image("#1B130EB3", raycast=False)],
                                  children=[obj("Icon", rect=at(0, 0, 96, 96),
                                                components=[sprite("ui_icon_lock", raycast=False)])])]),
                obj("Name", rect=at(0, -120, 480, 50), components=[text("", 30, INK)]),
                kit_button(root, cls, "Prev", "Btn_MissionNext", -310, 50, 64, 64, "◀", arg=-1),
                kit_button(root, cls, "Next", "Btn_MissionNext", 310, 50, 64, 64, "▶", arg=1),
                kit_button(root, cls, "Start", "Btn_StartGame", 0, -195, 200, 64, "▶", look="ui_btn_primary", size=30),
                kit_button(root, cls, "Delete", "Btn_DeleteMissionInfo", -250, -195, 120, 56, "✕", size=28),
                kit_button(root, cls, "Setting", "Btn_SettingClick", 250, -195, 120, 56, "⚙", size=30),
                obj("MoreGame", rect=at(320, 230, 64, 64), components=[sprite("ui_icon_hint", enabled=False)]),
            ]),
        ],
    }


# The other games of the carousel: name and picture, in display order.
MORE_GAMES = [("Harbour Light", "game1"), ("Green Cottage", "game2"), ("Dusk Town", "game3"), ("Clockwork Box", "game4")]
CURSOR_TOP = 222.5263


def more_game():
    root = "Window_MoreGame"
    p = root + "/Panel/"
    cls = "Window_MoreGame"
    entries = []
    for i, (name, pic) in enumerate(MORE_GAMES):
        entries.append(obj("Item%d" % (i + 1), rect=at(-300, CURSOR_TOP - 64 * i, 150, 56),
                           components=[sprite("ui_btn_secondary", sliced=True),
                                       {"type": "Button", "fields": {
                                           "m_PressedSprite": "vk_textures:ui_btn_secondary_pressed",
                                           "m_DisabledSprite": "vk_textures:ui_btn_secondary_disabled"}},
                                       {"type": "Window_MoreGameItem", "fields": {
                                           "m_GameName": name, "m_BigSprite": "vk_textures:" + pic, "m_ID": i + 1}}],
                           children=[obj("Text", rect={"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0],
                                                       "anchoredPosition": [0, 2]},
                                         components=[text("#%d" % (i + 1), 26, INK)])]))
    fields = {
        "m_Depth": "Mid",
        "m_MaskImage": root + "/Mask|Image",
        "m_ItemIOSParent": p + "List|RectTransform",
        "m_BgImage1": p + "Picture/Front|Image",
        "m_BgImage2": p + "Picture/Back|Image",
        "m_CursorTran": p + "Cursor|RectTransform",
        "m_DownImage": p + "Badge|Image",
    }
    return {
        "name": root, "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        "components": [{"type": cls, "fields": fields}],
        "children": [
            obj("Mask", rect=at(0, 0, 1136, 640), components=[image("#00000000")]),
            obj("Panel", rect=at(0, 0, 900, 600), components=[sprite("ui_window_frame", sliced=True)], children=[
                obj("List", rect=at(0, 0, 900, 600), children=entries),
                obj("Cursor", rect=at(-400, CURSOR_TOP, 40, 40), components=[sprite("ui_cursor_arrow", raycast=False)]),
                # The picture's button opens the current entry's page.
                obj("Picture", rect=at(110, 30, 560, 315),
                    components=[image("#00000000"), button(root, cls, "Btn_BGClick")],
                    children=[obj("Back", rect=at(0, 0, 560, 315), components=[sprite("game1", raycast=False)]),
                              obj("Front", rect=at(0, 0, 560, 315), components=[sprite("game1", raycast=False)])]),
                obj("Badge", rect=at(110, -200, 260, 64), components=[sprite("gm_free_en", raycast=False)],
                    children=[obj("Text", rect={"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-50, -14],
                                                "anchoredPosition": [12, 0]},
                                  components=[text("", 22, "#FFF8E8FF"),
                                              {"type": "SetTextId", "fields": {"textId": "MoreGame_Free"}}])]),
                obj("Close", rect=at(415, 265, 64, 64),
                    components=[sprite("ui_btn_close"), button(root, cls, "Btn_Close", "ui_btn_close")]),
            ]),
        ],
    }


def main():
    out = "assets/bundles/vk_prefabs/prefabs/windows/"
    write(out + "Window_Setting.json", setting())
    write(out + "Window_Start.json", start())
    write(out + "Window_MoreGame.json", more_game())


if __name__ == "__main__":
    main()
