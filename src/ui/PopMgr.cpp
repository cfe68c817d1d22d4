/*
 * Shows and hides pops over the scene and keeps the shared canvas layers in step with them.
 * m_OpenedPops holds the pops in opening order and m_PopDic finds them by object name; OpenPop
 * enters a pop in both, sets up zoom, mask and frame, then calls the pop's own Open and takes the
 * entry back if the pop refused. Closing a single pop runs through ClosePop, where the last one to
 * leave also sends the scene back and fades the mask. Bag pops are created from a template by
 * OpenBagPop and destroyed by DestroyBagPop.
 */
#include "ui/PopMgr.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "shell/DataMgr.h"
#include "ui/GameServices.h"
#include "ui/PanelNames.h"
#include "ui/PopBase.h"
#include "ui/PopStack.h"
#include "ui/UIRoot.h"

#include <algorithm>

namespace {

constexpr float kMaskAlpha = 200.f / 255.f;
constexpr float kMaskFade = 0.3f;
constexpr engine::Vec2 kFrameMargin{40, 37};

// The root canvas's layers; null, and the design sizes, before it is built.
UIRoot* Root() {
    return UIRoot::Instance.Get();
}
engine::RectTransform* PanelParent() {
    return Root() ? Root()->m_PanelParent.Get() : nullptr;
}
engine::RectTransform* PopPanel() {
    return Root() ? Root()->m_PopPanel.Get() : nullptr;
}
engine::RectTransform* PopScaleTrans() {
    return Root() ? Root()->m_PopScaleTrans.Get() : nullptr;
}
engine::Image* PopCloseMask() {
    return Root() ? Root()->m_PopCloseMask.Get() : nullptr;
}
engine::RectTransform* PopFg() {
    engine::Image* fg = Root() ? Root()->m_PopFg.Get() : nullptr;
    return fg ? fg->rectTransform() : nullptr;
}
engine::GameObject* PopCloseBtn() {
    engine::Image* button = Root() ? Root()->m_PopCloseButton.Get() : nullptr;
    return button ? button->GetGameObject() : nullptr;
}

} // namespace

std::vector<PopBase*> PopMgr::OpenedPops() const {
    return PopStack::Live(m_OpenedPops);
}

PopBase* PopMgr::Registered(const std::string& name) const {
    return PopStack::Find(m_PopDic, name);
}

// Built on first use, once the root canvas exists. The rest scale has to be read before the tween
// first runs, as ShowPops and HidePopMask put it back each time.
void PopMgr::EnsurePopIn() {
    if (m_PopScaleTweener.IsActive()) {
        return;
    }
    auto* scale = PopScaleTrans();
    if (!scale) {
        return;
    }
    m_PopScaleRest = scale->LocalScale();
    m_PopScaleTweener = engine::ScaleTo(*scale, 1.f, 0.5f).SetEase(engine::Ease::OutBack).SetAutoKill(false);
    m_PopScaleTweener.Pause();
}

void PopMgr::Forget(const PopBase* pop) {
    PopStack::Forget(m_OpenedPops, m_PopDic, pop);
}

void PopMgr::OpenPop(PopBase* popBase) {
    if (!popBase) {
        engine::Log::Error("PopMgr::OpenPop without a pop");
        return;
    }
    const std::string name = popBase->gameObject().Name();
    // A pop that is registered already is not listed or moved again, but the layers are set up
    // anew and its Open is called once more.
    PopBase* registered = Registered(name);
    if (registered && registered != popBase) {
        // The other pop gives way: the new one takes the name, so a close always finds what shows. It goes
        // before the zoom starts, or closing the last pop would send the scene back under the new one.
        engine::Log::Error(std::string(PanelNames::kSamePopName) + name);
        ClosePop(registered);
        registered = nullptr;
    }
    if (popBase->m_IsMoveScene) {
        ScaleMoveAction(PanelParent());
    }
    if (!registered) {
        m_PopDic[name] = popBase;
        if (auto* layer = PopPanel()) {
            popBase->gameObject().SetParent(layer->GetGameObject(), false);
            if (auto* mask = layer->GetGameObject()->GetComponent<engine::RectMask2D>()) {
                mask->SetEnabled(popBase->m_IsMask);
            }
        }
        if (auto* rt = popBase->rectTransform()) {
            rt->SetAnchoredPosition({0, 0});
        }
        m_OpenedPops.emplace_back(popBase);
    }
    // One open pop that wants the frame keeps it on, even if the new one does not; the size still
    // comes from the new pop.
    bool anyFrame = false;
    for (auto* pop : OpenedPops()) {
        anyFrame = anyFrame || pop->m_ShowFg;
    }
    engine::Vec2 size = popBase->rectTransform() ? popBase->rectTransform()->SizeDelta() : engine::Vec2{0, 0};
    ShowPops(anyFrame, size);
    const bool newlyListed = !registered;
    engine::Ref<PopBase> pop(popBase);
    popBase->Open();
    if (pop && newlyListed && !pop->m_IsOpen) {
        // Refused (all done, wrong way up): it never showed, so nothing of its opening may stay behind,
        // or the mask and the zoom would eat every tap until someone closes a pop nobody sees.
        Forget(pop.Get());
        if (auto* parent = pop->m_InitTransform.Get()) {
            pop->gameObject().SetParent(parent, false);
        }
        // With other pops still open the mask and the zoom belong to them and stay.
        if (OpenedPops().empty()) {
            ReturnScene();
            HidePopMask();
        }
    }
}

void PopMgr::FadeMaskIn() {
    if (auto* mask = PopCloseMask()) {
        // A fade-out still running has to end before the mask is switched on, since its completion
        // callback switches the image off.
        engine::CompleteTweens(mask);
        mask->SetEnabled(true);
        mask->GetGameObject()->SetActive(true);
        engine::Fade(*mask, kMaskAlpha, kMaskFade);
    }
}

// MaskEnable governs the frame, the close button and the layer size; the mask itself fades in
// either way. A framed 600 x 400 pop gets a 640 x 437 frame, while without the frame the layer
// keeps its former size.
void PopMgr::ShowPops(bool MaskEnable, engine::Vec2 Size) {
    EnsurePopIn();
    if (auto* scale = PopScaleTrans()) {
        scale->SetLocalScale(m_PopScaleRest);
        m_PopScaleTweener.Restart();
    }
    FadeMaskIn();
    if (auto* frame = PopFg()) {
        frame->GetGameObject()->SetActive(MaskEnable);
        if (MaskEnable) {
            frame->SetSizeDelta(Size + kFrameMargin);
        }
    }
    if (auto* button = PopCloseBtn()) {
        button->SetActive(MaskEnable);
    }
    if (MaskEnable) {
        if (auto* layer = PopPanel()) {
            layer->SetSizeDelta(Size);
        }
    }
}

// EnsurePopIn comes first so that m_PopScaleRest has been read from the canvas before it is
// written back. The mask image is switched off only when its fade has ended, and the image may be
// gone by then, hence the reference.
void PopMgr::HidePopMask() {
    EnsurePopIn();
    m_PopScaleTweener.Rewind();
    if (auto* scale = PopScaleTrans()) {
        scale->SetLocalScale(m_PopScaleRest);
    }
    if (auto* mask = PopCloseMask()) {
        engine::Ref<engine::Image> ref(mask);
        engine::CompleteTweens(mask);
        engine::Fade(*mask, 0.f, kMaskFade).OnComplete([ref] {
            if (ref) {
                ref->SetEnabled(false);
            }
        });
    }
}

void PopMgr::ReturnScene() {
    if (auto* parent = PanelParent()) {
        engine::MoveLocal(*parent, {0, 0, 0}, m_PanelMoveTimes);
        engine::ScaleTo(*parent, 1.f, m_PanelMoveTimes);
    }
}

void PopMgr::ClosePop(PopBase* popBase) {
    if (!popBase) {
        return;
    }
    if (OpenedPops().size() == 1) {
        ReturnScene();
    }
    engine::Ref<PopBase> keep(popBase);
    // Closing a bag pop can destroy its object and table entry, so whether it was listed is
    // settled beforehand.
    bool listed = PopStack::IsListed(m_OpenedPops, popBase);
    popBase->Close();
    if (listed) {
        Forget(popBase);
    }
    if (OpenedPops().empty()) {
        HidePopMask();
    }
}

void PopMgr::ClosePop() {
    // IsClosePop also returns true when nothing is open, so such a call still reaches the branch
    // below that fades a leftover mask.
    if (!IsClosePop()) {
        return;
    }
    auto open = OpenedPops();
    if (open.empty()) {
        HidePopMask();
        engine::Log::Warning(PanelNames::kNoPopToClose);
        return;
    }
    ClosePop(open.back());
}

// Asking has a side effect: a refusal starts the tutorial dialogue. Only the newest pop is looked
// at, and it is refused when it is one of the two tutorial pops and its key is not done. During
// the guide, or with nothing open, closing is allowed.
bool PopMgr::IsClosePop() {
    auto open = OpenedPops();
    if (DataMgr::IsGuide() || open.empty()) {
        return true;
    }
    const std::string& name = open.back()->gameObject().Name();
    auto refuse = [&](std::string_view pop, std::string_view key, std::string_view chat) {
        if (name != pop || DataMgr::IsDo(std::string(key))) {
            return false;
        }
        GameServices::Get().chat->StartChat(std::string(chat), nullptr, false, false);
        return true;
    };
    if (refuse(PanelNames::kTutorialBoxPop, PanelNames::kTutorialBoxKey, PanelNames::kTutorialBoxChat) ||
        refuse(PanelNames::kTutorialLockPop, PanelNames::kTutorialLockKey, PanelNames::kTutorialLockChat)) {
        return false;
    }
    return true;
}

// IsClosePop is not asked, so the tutorial refusal does not hold here.
void PopMgr::CloseAllPop() {
    PopStack::CloseAll(m_OpenedPops, m_PopDic);
    HidePopMask();
    ReturnScene();
}

void PopMgr::ClearAll() {
    HidePopMask();
    PopStack::DestroyAll(m_OpenedPops, m_PopDic);
    ReturnScene();
}

PopBase* PopMgr::OpenBagPop(const std::string& BagPopName) {
    // The other pops are closed before the template is looked up, so they are gone even if nothing
    // opens afterwards.
    CloseAllPop();
    std::string bundle = std::string(PanelNames::kChapterPrefabBundle) +
                         std::to_string(GameServices::Get().mission->ChapterNumber());
    engine::GameObject* made = engine::AssetDatabase::Get().Instantiate(bundle + ":" + BagPopName);
    if (!made) {
        engine::Log::Error("close-up " + BagPopName + " has no template in " + bundle + "; nothing opens");
        return nullptr;
    }
    auto* pop = made->GetComponent<PopBase>();
    if (!pop) {
        engine::Log::Error("close-up " + BagPopName + " in " + bundle + " carries no pop; nothing opens");
        engine::GameObject::Destroy(made);
        return nullptr;
    }
    // Init must precede OpenPop: it records the parent and takes the name that closing relies on.
    // The pop returned below was created but may have refused to open; m_IsOpen tells.
    pop->Init({BagPopName});
    FadeMaskIn();
    OpenPop(pop);
    return pop;
}

void PopMgr::DestroyBagPop(const std::string& Name) {
    // The table is keyed by object name, and the name passed in lacks the clone suffix, so it is
    // added for the search. Just the table entry is removed here; the list of open pops is left to
    // ClosePop.
    auto it = m_PopDic.find(Name + std::string(PanelNames::kCloneSuffix));
    if (it == m_PopDic.end()) {
        return;
    }
    if (auto* pop = it->second.Get()) {
        engine::GameObject::Destroy(pop->GetGameObject());
    }
    m_PopDic.erase(it);
    if (auto* mask = PopCloseMask()) {
        engine::Ref<engine::Image> ref(mask);
        engine::Fade(*mask, 0.f, kMaskFade).OnComplete([ref] {
            if (ref) {
                ref->SetEnabled(false);
            }
        });
    }
}

// Enlarges the scene and shifts it so that the touched edge stays in view. With a width of 1136
// and scale 1.5 the overhang is 1136 * 0.5 / 2 = 284 per side: a touch in the left quarter moves
// the scene by +284, one in the right quarter by -284, and the middle half leaves that axis
// centred. Height works likewise, with 160 for 640.
void PopMgr::ScaleMoveAction(engine::RectTransform* panelParent) {
    if (!panelParent) {
        return;
    }
    const float s = Root() ? Root()->m_PainleAmplifyScale : 1.5f;
    const engine::Vec2 full = Root() ? Root()->m_FullScreenSize : engine::Vec2{1136, 640};
    const float t = m_PanelMoveTimes;
    panelParent->SetAnchoredPosition({0, 0});
    engine::ScaleTo(*panelParent, s, t);
    // The screen as it is now: the window may have been resized since start-up.
    const engine::Vec2 touch = engine::Input::PointerPosition();
    const float w = static_cast<float>(engine::Application::ScreenWidth());
    const float h = static_cast<float>(engine::Application::ScreenHeight());
    if (touch.x < w / 4) {
        engine::MoveLocalX(*panelParent, full.x * (s - 1) / 2, t);
    } else if (touch.x > w * 3 / 4) {
        engine::MoveLocalX(*panelParent, -full.x * (s - 1) / 2, t);
    }
    if (touch.y < h / 4) {
        engine::MoveLocalY(*panelParent, full.y * (s - 1) / 2, t);
    } else if (touch.y > h * 3 / 4) {
        engine::MoveLocalY(*panelParent, -full.y * (s - 1) / 2, t);
    }
}

// Resets at once, where ReturnScene animates. Running tweens are completed first, or they would go
// on overwriting the reset values.
void PopMgr::InitScaleAction(engine::RectTransform*) {
    // Always the scene's parent, whatever the caller passed.
    auto* parent = PanelParent();
    if (!parent) {
        return;
    }
    engine::CompleteTweens(parent);
    parent->SetLocalScale({1, 1, 1});
    parent->SetAnchoredPosition({0, 0});
}
