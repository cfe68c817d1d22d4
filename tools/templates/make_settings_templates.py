#!/usr/bin/env python3
"""Writes the settings, title, other-games and developer window templates (1136 x 640 layout).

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


def dev_panel(root, w, h, title_id, children):
    """The frame of a developer window: a dim mask, a paper panel, a title and the close button."""
    return [obj("Mask", rect=at(0, 0, 1136, 640), components=[image("#00000000")]),
            obj("Panel", rect=at(0, 0, w, h), components=[sprite("ui_window_frame", sliced=True)],
                children=[obj("Title", rect=at(0, h / 2 - 45, w - 160, 50),
                              components=[text("", 28, INK), {"type": "SetTextId", "fields": {"textId": title_id}}]),
                          close_button(root, w / 2 - 40, h / 2 - 40)] + children)]


def input_field(name, x, y, w, h, placeholder, content="Standard"):
    path_note = name  # the field's own children
    return {"name": name, "rect": at(x, y, w, h),
            "components": [image("#FFFFFFFF"), {"type": "InputField", "fields": {
                "m_TextComponent": "@/Text|Text", "m_Placeholder": "@/Placeholder|Text", "m_ContentType": content}}],
            "children": [obj("Placeholder", rect={"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-20, 0]},
                             components=[text(placeholder, 22, "#A99F92FF", "MiddleLeft")]),
                         obj("Text", rect={"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-20, 0]},
                             components=[text("", 22, INK, "MiddleLeft")])],
            "_path": path_note}


def fix_paths(node, prefix):
    """Field references written "@/child" point below the object that holds them."""
    here = prefix + "/" + node["name"] if prefix else node["name"]
    for c in node.get("components", []):
        for k, v in list(c.get("fields", {}).items()):
            if isinstance(v, str) and v.startswith("@/"):
                c["fields"][k] = here + v[1:]
    node.pop("_path", None)
    for child in node.get("children", []):
        fix_paths(child, here)
    return node


def get_bag_item():
    root = "Window_GetBagItem"
    cls = "Window_GetBagItem"
    p = root + "/Panel/"
    row = obj("Row", rect=at(0, 0, 150, 140), active=False,
              components=[image("#00000000"),
                          {"type": "Button", "fields": {"onClick": [
                              {"target": p + "List/Content/Row", "component": "DebugGetBagItem", "method": "Btn_OnClick"}]}},
                          {"type": "DebugGetBagItem"}],
              children=[obj("Slot", rect=at(0, 16, 96, 96), components=[sprite("ui_bag_slot", raycast=False)]),
                        obj("Image", rect=at(0, 16, 64, 64), components=[image("#FFFFFFFF", raycast=False)]),
                        obj("Text", rect=at(0, -52, 146, 30), components=[text("", 18, INK)])])
    children = [
        input_field("Field", -120, 170, 420, 52, "VKM_1..."),
        kit_button(root, cls, "Get", "Btn_GetItem2", 180, 170, 140, 56, "＋", look="ui_btn_primary", size=28),
        obj("List", rect=at(0, -60, 800, 380), components=[image("#F1E0BE80"), {"type": "RectMask2D"}],
            children=[obj("Content", rect={"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                           "sizeDelta": [0, 380]},
                          components=[{"type": "GridLayoutGroup", "fields": {
                              "m_CellSize": [150, 140], "m_Spacing": [8, 8],
                              "m_Padding": {"m_Left": 10, "m_Right": 10, "m_Top": 10, "m_Bottom": 10},
                              "m_Constraint": "FixedColumnCount", "m_ConstraintCount": 5}}],
                          children=[row])]),
    ]
    fields = {"m_Depth": "Top", "m_MaskImage": root + "/Mask|Image", "m_InputField": p + "Field|InputField",
              "m_item": p + "List/Content/Row|DebugGetBagItem", "m_Content": p + "List/Content|RectTransform"}
    return fix_paths({"name": root, "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                      "components": [{"type": cls, "fields": fields}],
                      "children": dev_panel(root, 880, 560, "Dev_Items", children)}, "")


def window_map():
    root = "Window_Map"
    p = root + "/Panel/"
    children = [obj("Scenes", rect=at(0, -30, 820, 440), components=[image("#F1E0BE80", raycast=False),
                                                                     {"type": "GridLayoutGroup", "fields": {
                                                                         "m_CellSize": [190, 60], "m_Spacing": [12, 12],
                                                                         "m_Padding": {"m_Left": 12, "m_Right": 12, "m_Top": 12, "m_Bottom": 12},
                                                                         "m_Constraint": "FixedColumnCount", "m_ConstraintCount": 4}}])]
    fields = {"m_Depth": "Top", "m_MaskImage": root + "/Mask|Image", "m_MaskTrans": root + "/Mask|RectTransform",
              "m_Scenes": p + "Scenes|Image"}
    return {"name": root, "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            "components": [{"type": "Window_Map", "fields": fields}],
            "children": dev_panel(root, 880, 560, "Dev_Scenes", children)}


def btn_map():
    return {"name": "Btn_Map", "rect": at(0, 0, 190, 60),
            "components": [sprite("ui_btn_secondary", sliced=True),
                           {"type": "Button", "fields": {"m_PressedSprite": "vk_textures:ui_btn_secondary_pressed",
                                                         "m_DisabledSprite": "vk_textures:ui_btn_secondary_disabled"}}],
            "children": [obj("Text", rect={"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-12, 0],
                                           "anchoredPosition": [0, 2]}, components=[text("", 18, INK)])]}


# Developer window labels: text id and its four texts.
DEV_TEXTS = [
    ("Dev_Test", "调试", "Debug", "デバッグ", "除錯"),
    ("Dev_Day", "天数", "Day", "日数", "天數"),
    ("Dev_Set", "设置", "Set", "設定", "設定"),
    ("Dev_Jump", "跳到章节", "Jump to chapter", "章へ移動", "跳到章節"),
    ("Dev_Transformation", "完成变化", "Fill changes", "変化を完了", "完成變化"),
    ("Dev_Clue", "找到线索", "Find clues", "手がかりを発見", "找到線索"),
    ("Dev_Say", "标记对话", "Mark dialogues", "会話を既読に", "標記對話"),
    ("Dev_Player", "设置意识", "Set consciousness", "意識を設定", "設定意識"),
    ("Dev_Gold", "金币+50", "Gold +50", "ゴールド+50", "金幣+50"),
    ("Dev_Break", "跳过引导", "Skip tutorial", "ガイド省略", "跳過教學"),
    ("Dev_HideUi", "隐藏界面", "Hide UI", "UI非表示", "隱藏介面"),
    ("Dev_Go", "进入章节", "Enter chapter", "章に入る", "進入章節"),
    ("Dev_Arrange", "安排日程", "Arrange day", "予定を組む", "安排日程"),
    ("Dev_Negotiate", "完成谈判", "Negotiated", "交渉を完了", "完成談判"),
    ("Dev_Overturn", "倒置按钮", "Flip button", "反転ボタン", "倒置按鈕"),
    ("Dev_ClearSaves", "清除存档", "Clear saves", "セーブ消去", "清除存檔"),
    ("Dev_Inter", "插页广告", "Interstitial", "全画面広告", "插頁廣告"),
    ("Dev_AdGold", "广告金币", "Ad gold", "広告ゴールド", "廣告金幣"),
    ("Dev_End", "最终章", "Last chapter", "最終章", "最終章"),
    ("Dev_Log", "日志", "Log", "ログ", "日誌"),
    ("Dev_Older", "上一页", "Older", "前のページ", "上一頁"),
    ("Dev_Newer", "下一页", "Newer", "次のページ", "下一頁"),
]


def labelled(name, x, y, w, h, text_id, size=20, color=BODY, align="MiddleCenter"):
    return obj(name, rect=at(x, y, w, h),
               components=[text("", size, color, align), {"type": "SetTextId", "fields": {"textId": text_id}}])


def dev_button(root, name, method, x, y, text_id, arg=None, w=150, cls="Window_Test"):
    b = kit_button(root, cls, name, method, x, y, w, 48, "", size=18, arg=arg)
    b["children"][0]["components"].append({"type": "SetTextId", "fields": {"textId": text_id}})
    return b


def dropdown(name, x, y, w, on_change):
    return {"name": name, "rect": at(x, y, w, 44),
            "components": [image("#FFFFFFFF"), {"type": "Dropdown", "fields": {"m_CaptionText": "@/Label|Text"}}],
            "children": [obj("Label", rect={"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-20, 0]},
                             components=[text("", 18, INK, "MiddleLeft")])]}


def log_viewer(path):
    """The on-screen log: dark paper over the panel's lower part, its own page buttons and close. The
    developer window finds it by its name, "LogViewer"."""
    cls = "LogViewer"
    paper = "#2B1B10FF"
    return obj("LogViewer", rect=at(0, -40, 980, 420), active=False,
               components=[image(paper),
                           {"type": cls, "fields": {"m_Text": path + "/Text|Text", "m_VisibleLines": 17,
                                                     "m_LineChars": 104}}],
               children=[labelled("Title", -360, 178, 200, 44, "Dev_Log", size=24, color="#FFF8E8FF",
                                  align="MiddleLeft"),
                         dev_button(path, "Older", "Btn_Older", 150, 178, "Dev_Older", w=150, cls=cls),
                         dev_button(path, "Newer", "Btn_Newer", 310, 178, "Dev_Newer", w=150, cls=cls),
                         obj("Close", rect=at(440, 178, 56, 56),
                             components=[sprite("ui_btn_close"), button(path, cls, "Btn_Close", "ui_btn_close")]),
                         obj("Text", rect=at(0, -24, 940, 330),
                             components=[text("", 16, "#FFF8E8FF", "UpperLeft")])])


def test_window():
    root = "Window_Test"
    p = root + "/Panel/"
    rows = [("Mission", "Dev_Jump", 2), ("Transformation", "Dev_Transformation", 3), ("Clue", "Dev_Clue", 4),
            ("Say", "Dev_Say", 5), ("Player", "Dev_Player", 6)]
    children = [
        dropdown("Chapters", -330, 190, 200, "OnChapterChosen"),
        dropdown("Scenes", -90, 190, 240, "OnSceneChosen"),
        dropdown("Items", 220, 190, 340, "OnItemChosen"),
        labelled("DayTitle", -400, 130, 100, 44, "Dev_Day", align="MiddleLeft"),
        obj("DayText", rect=at(-320, 130, 60, 44), components=[text("1", 24, INK)]),
        kit_button(root, "Window_Test", "DayDown", "JianDay", -250, 130, 56, 44, "－", size=22),
        kit_button(root, "Window_Test", "DayUp", "AddDay", -185, 130, 56, 44, "＋", size=22),
        input_field("DayField", -80, 130, 120, 44, "1", "IntegerNumber"),
        dev_button(root, "DaySet", "OnClickButton", 50, 130, "Dev_Set", arg=0, w=110),
    ]
    for i, (field, label, index) in enumerate(rows):
        y = 70 - 55 * i
        children.append(labelled(field + "Title", -330, y, 200, 44, label, align="MiddleLeft"))
        children.append(input_field(field + "Field", -150, y, 110, 44, "0", "IntegerNumber"))
        children.append(dev_button(root, field + "Go", "OnClickButton", -30, y, "Dev_Set", arg=index, w=100))
    if True:
        children.append(input_field("ConsciousnessField", 75, 70 - 55 * 4, 100, 44, "0", "IntegerNumber"))
    grid = [("Gold", "Btn_AddGlobal", "Dev_Gold", None), ("Break", "Btn_BreakHands", "Dev_Break", None),
            ("HideUi", "HideUi", "Dev_HideUi", None), ("Go", "GOMission", "Dev_Go", None),
            ("Arrange", "OnClickArrange", "Dev_Arrange", None), ("Negotiate", "OnClickNegotiate", "Dev_Negotiate", None),
            ("Overturn", "Btn_DL", "Dev_Overturn", None), ("Delete", "Btn_DeleteInfos", "Dev_ClearSaves", None),
            ("Inter", "OnClickButton", "Dev_Inter", 7), ("AdGold", "OnClickButton", "Dev_AdGold", 8),
            ("End", "OnClickButton", "Dev_End", 1), ("Log", "Btn_DebugShow", "Dev_Log", None)]
    for i, (name, method, label, arg) in enumerate(grid):
        col, row = i % 2, i // 2
        children.append(dev_button(root, name, method, 230 + 170 * col, 130 - 55 * row, label, arg=arg, w=160))
    children.append(log_viewer(root + "/Panel/LogViewer"))
    fields = {"m_Depth": "Top", "m_MaskImage": root + "/Mask|Image",
              "_dropdown": p + "Chapters|Dropdown", "m_SceneDropdown": p + "Scenes|Dropdown",
              "m_ItemDropdown": p + "Items|Dropdown", "m_DayText": p + "DayText|Text",
              "m_DayField": p + "DayField|InputField", "m_MissionField": p + "MissionField|InputField",
              "m_TransformationField": p + "TransformationField|InputField", "m_ClueField": p + "ClueField|InputField",
              "m_SayField": p + "SayField|InputField", "m_PlayerField": p + "PlayerField|InputField",
              "m_ConsciousnessField": p + "ConsciousnessField|InputField", "m_debugText": p + "LogViewer/Text|Text"}
    return fix_paths({"name": root, "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                      "components": [{"type": "Window_Test", "fields": fields}],
                      "children": dev_panel(root, 1040, 600, "Dev_Test", children)}, "")


def main():
    out = "assets/bundles/vk_prefabs/prefabs/windows/"
    write(out + "Window_Setting.json", setting())
    write(out + "Window_Start.json", start())
    write(out + "Window_MoreGame.json", more_game())
    write(out + "Window_GetBagItem.json", get_bag_item())
    write(out + "Window_Map.json", window_map())
    write(out + "Window_Test.json", test_window())
    write("assets/bundles/vk_prefabs/prefabs/Btn_Map.json", btn_map())


if __name__ == "__main__":
    main()
