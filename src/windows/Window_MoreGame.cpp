/*
 * Shows a carousel of other games that advances by itself and can be steered by clicking an entry.
 * The cycle is a chain, not a repeating timer: ScheduleNext waits, NextGame picks the entry,
 * ShowPicture fades it in, and the end of the fade schedules the next wait. Clicks first call
 * StopAll and then enter the same chain at ShowPicture. m_Index is the shared position, used for
 * the cursor, the next step and the link behind the background.
 */
#include "windows/Window_MoreGame.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "shell/AppConst.h"
#include "shell/AssetBundleManager.h"
#include "shell/GameAnalysis.h"
#include "shell/GameDataManager.h"
#include "shell/SoundManager.h"
#include "ui/WindowManager.h"
#include "windows/Window_MoreGameItem.h"

namespace {
// Both times are in seconds. An undisturbed step takes 3.5 s, as the wait starts after the fade
// has ended.
constexpr float kFade = 0.5f;
constexpr float kWait = 3.f;
} // namespace

void Window_MoreGame::Reflect(engine::TypeBuilder<Window_MoreGame>& t) {
    t.Base<WindowBase>();
    t.Field("m_ItemIOSParent", &Window_MoreGame::m_ItemIOSParent);
    t.Field("m_BgImage1", &Window_MoreGame::m_BgImage1);
    t.Field("m_BgImage2", &Window_MoreGame::m_BgImage2);
    t.Field("m_CursorTran", &Window_MoreGame::m_CursorTran);
    t.Field("m_DownImage", &Window_MoreGame::m_DownImage);
    t.Method("Btn_Select", &Window_MoreGame::Btn_Select);
    t.Method("Btn_BGClick", &Window_MoreGame::Btn_BGClick);
    t.Method("Btn_Close", &Window_MoreGame::Btn_Close);
}

void Window_MoreGame::OpenWindow() {
    if (WindowManager* wm = WindowManager::Instance()) {
        wm->OpenWindowBase(WindowName::Window_MoreGame);
    }
}

void Window_MoreGame::ChangeImageSprite(const std::string&, engine::Image* srcImage,
                                        const std::string& AB_SpriteName) {
    // The image comes from a reference that may be unset; that is logged and leaves the rest of
    // Init to run.
    if (!srcImage) {
        engine::Log::Warning("srcImage is null");
        return;
    }
    srcImage->SetSprite(AssetBundleManager::GetSprite(AB_SpriteName));
}

void Window_MoreGame::Init(WindowName Name) {
    WindowBase::Init(Name);
    if (auto* parentTrans = m_ItemIOSParent.Get()) {
        engine::GameObject& parent = parentTrans->gameObject();
        parent.SetActive(false); // the layout rebuilds
        parent.SetActive(true);
        for (size_t i = 0; i < parent.ChildCount(); ++i) {
            auto* item = parent.Child(i)->GetComponent<Window_MoreGameItem>();
            if (!item) {
                continue;
            }
            item->OnClickCall = [this](Window_MoreGameItem& it) { BtnClickItem(it); };
            // The index counts accepted entries, not children. If child 0 has no item component,
            // child 1 gets index 0, which matches its place in items.
            item->SetIndex(static_cast<int>(items.size()));
            items.emplace_back(item);
        }
    }
    if (items.empty()) {
        engine::Log::Warning("the other-games carousel has no entries");
    } else {
        // Both layers start with the first entry's picture, in line with the first position of the
        // carousel.
        for (auto* image : {m_BgImage1.Get(), m_BgImage2.Get()}) {
            if (image) {
                image->SetSprite(items.front()->m_BigSprite);
            }
        }
    }
    const int language = GameDataManager::Language();
    ChangeImageSprite("", m_DownImage.Get(),
                      language == 1 ? "gm_free_cn" : language == 3 ? "gm_free_jp" : "gm_free_en");
    GameAnalysis::OpenMoreGame();
}

void Window_MoreGame::Open() {
    WindowBase::Open();
    ScheduleNext();
}

void Window_MoreGame::Close() {
    // The timer and fades are ended before the base Close, since their callbacks use this window.
    StopAll();
    WindowBase::Close();
}

void Window_MoreGame::ScheduleNext() {
    // Killing the earlier wait keeps a single one pending, however often this is called.
    m_NextCall.Kill();
    m_NextCall = engine::NewSequence().AppendInterval(kWait).AppendCallback([this] { NextGame(); });
    // The sequence is tied to the window, while the fades are tied to their own images; StopAll
    // therefore ends the two kinds separately.
    m_NextCall.SetTarget(this);
}

void Window_MoreGame::StopAll() {
    m_NextCall.Kill();
    for (const void* target : {static_cast<const void*>(m_BgImage1.Get()), static_cast<const void*>(m_BgImage2.Get()),
                               static_cast<const void*>(m_CursorTran.Get())}) {
        if (target) {
            engine::KillTweens(target);
        }
    }
}

void Window_MoreGame::NextGame() {
    if (items.empty()) {
        return;
    }
    // The position wraps at the end: with three entries it runs 0, 1, 2, 0.
    m_Index = m_Index + 1 >= static_cast<int>(items.size()) ? 0 : m_Index + 1;
    if (auto* item = items[static_cast<size_t>(m_Index)].Get()) {
        ItemMove(*item);
    }
}

void Window_MoreGame::ShowPicture(const engine::AssetHandle<engine::Sprite>& sprite, float cursorY) {
    engine::Image* front = m_BgImage1.Get();
    engine::Image* back = m_BgImage2.Get();
    if (back) {
        engine::Fade(*back, 0.f, kFade).SetTarget(back);
    }
    if (front) {
        front->SetSprite(sprite);
        // The new sprite starts fully transparent; only alpha is changed, so the image keeps its
        // tint.
        engine::Color c = front->GetColor();
        c.a = 0.f;
        front->SetColor(c);
        // The sprite handle is captured by value because the callback runs after this call has
        // returned. The back layer takes the picture over once the front one is fully visible.
        engine::Fade(*front, 1.f, kFade).SetTarget(front).OnComplete([this, sprite] {
            if (auto* b = m_BgImage2.Get()) {
                b->SetSprite(sprite);
            }
            ScheduleNext();
        });
    } else {
        // Without a front image there is no fade to wait for, so the next step is scheduled at
        // once and the carousel keeps going.
        ScheduleNext();
    }
    if (auto* cursor = m_CursorTran.Get()) {
        engine::MoveAnchoredY(*cursor, cursorY, kFade).SetTarget(cursor);
    }
}

void Window_MoreGame::ItemMove(Window_MoreGameItem& mgitem) {
    engine::Log::Info(mgitem.m_GameName + "_" + std::to_string(m_Index));
    ShowPicture(mgitem.m_BigSprite, CursorY(m_Index));
}

void Window_MoreGame::BtnClickItem(Window_MoreGameItem& item) {
    SoundManager::Effect("TouchButton");
    // A pending wait or a fade in progress would compete with the clicked entry, so both are
    // stopped first.
    StopAll();
    // This must be set before ItemMove, which takes the cursor position from m_Index.
    m_Index = item.m_Index;
    ItemMove(item);
}

void Window_MoreGame::Btn_Select(int index) {
    SoundManager::Effect("TouchButton");
    StopAll();
    // The argument counts from 1: 3 sets m_Index to 2 and loads "game3". A number outside the list
    // leaves m_Index alone, though the picture is still looked up by name.
    if (index >= 1 && index <= static_cast<int>(items.size())) {
        m_Index = index - 1;
    }
    ShowPicture(AssetBundleManager::GetSprite("game" + std::to_string(index)), CursorY(index - 1));
}

void Window_MoreGame::Btn_BGClick() {
    SoundManager::Effect("TouchButton");
    // The position and the entry are both checked, because the list may be empty or the entry's
    // object gone.
    if (m_Index < 0 || m_Index >= static_cast<int>(items.size()) || !items[static_cast<size_t>(m_Index)]) {
        return;
    }
    const Window_MoreGameItem& item = *items[static_cast<size_t>(m_Index)];
    const std::string link = item.Link();
    // An entry without a link is logged and the click has no further effect.
    if (link.empty()) {
        engine::Log::Info("no link for " + item.m_GameName + ": nothing opened");
        return;
    }
    AppConst::Open(link);
}

void Window_MoreGame::Btn_Close() {
    SoundManager::Effect("TouchButton");
    if (WindowManager* wm = WindowManager::Instance()) {
        wm->CloseWindow(WindowName::Window_MoreGame);
    }
}
