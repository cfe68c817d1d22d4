/*
 * Turns a panel's picture upside down and back, blocking input while it happens. The panel owns
 * the flag; this control toggles it, animates the picture to match and, when reset, sets the
 * picture from it at once. A flip ends either in EndFlip, when the sequence has run through, or in
 * Abandon, when the control is disabled or destroyed first. Both go through Release, so input and
 * the wobble are restored either way.
 */
#include "puzzles/OverturnBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "shell/DataMgr.h"
#include "shell/GameDataManager.h"
#include "shell/SoundManager.h"
#include "ui/GameServices.h"
#include "ui/MPanelBase.h"
#include "ui/PanelMgr.h"
#include "ui/UIRoot.h"

#include <string_view>

namespace {

constexpr float kFlipDelaySeconds = 1.f;
constexpr float kFlipSeconds = 1.f;
constexpr std::string_view kToy = "Toy";
// The remark after the first flip, in mission 1 only.
constexpr std::string_view kFirstFlipChat = "D1_018";
constexpr int kFirstFlipMission = 1;

void SetScaleY(engine::Image& picture, float y) {
    picture.transform().SetLocalScale({1, y, 1});
}

} // namespace

void OverturnBase::Reflect(engine::TypeBuilder<OverturnBase>& t) {
    t.Field("m_BgImage", &OverturnBase::m_BgImage);
    t.Method("ResetHandstand", &OverturnBase::ResetHandstand);
    t.Method("SetHandstand", &OverturnBase::SetHandstand);
    t.Method("OnClickHandstand", &OverturnBase::OnClickHandstand);
    t.Method("AnimHandstand", &OverturnBase::AnimHandstand);
}

MPanelBase* OverturnBase::CurrentPanel() {
    return dynamic_cast<MPanelBase*>(PanelMgr::Instance()->GetCurrentPanel());
}

// The same black-layer flag as the panels'.
bool OverturnBase::CanClick() const {
    return MPanelBase::CanClick();
}

void OverturnBase::SetCanClick(bool value) {
    MPanelBase::SetCanClick(value);
}

void OverturnBase::ResetHandstand(bool isHide) {
    if (isHide) {
        gameObject().SetActive(false);
        return;
    }
    MPanelBase* panel = CurrentPanel();
    if (!panel) {
        return;
    }
    // Visibility comes first, but the picture is set even if the control ends up hidden.
    SetHandstand();
    if (auto* picture = m_BgImage.Get()) {
        SetScaleY(*picture, panel->IsHandstand() ? -1.f : 1.f);
    }
}

void OverturnBase::SetHandstand() {
    MPanelBase* panel = CurrentPanel();
    if (!panel) {
        return;
    }
    const bool given = DataMgr::IsDo(std::string(GameDataManager::GetVKMChild));
    gameObject().SetActive(given && panel->m_OverturnBase.Get() != nullptr);
}

void OverturnBase::OnClickHandstand() {
    AnimHandstand();
}

void OverturnBase::AnimHandstand() {
    engine::Image* picture = m_BgImage.Get();
    MPanelBase* panel = CurrentPanel();
    // Both are needed before input is blocked: returning later would leave the block on with no
    // sequence to lift it.
    if (!picture || !panel) {
        return;
    }
    SoundManager::Effect(std::string(kToy));
    SetCanClick(true);
    m_Flipping = true;
    // The flag changes before the animation, so a flip cut short still counts, and the next reset
    // shows the picture the new way up.
    const bool upsideDown = !panel->IsHandstand();
    panel->SetIsHandstand(upsideDown);
    if (UIRoot* root = UIRoot::Instance.Get()) {
        root->ShowDrunk();
    }
    // Owned by this control: it dies with it, and a control closed or destroyed lets input in again.
    m_Flip = engine::NewSequence();
    // One second of waiting and one of turning, so EndFlip runs about two seconds after the press.
    m_Flip.AppendInterval(kFlipDelaySeconds)
        .Append(engine::ScaleY(picture->transform(), upsideDown ? -1.f : 1.f, kFlipSeconds))
        .AppendCallback([this] { EndFlip(); })
        .SetTarget(GetGameObject());
}

void OverturnBase::Release() {
    m_Flipping = false;
    SetCanClick(false);
    if (UIRoot* root = UIRoot::Instance.Get()) {
        root->HideDrunk();
    }
}

void OverturnBase::EndFlip() {
    Release();
    const std::string chat(kFirstFlipChat);
    // Starts the remark only while it has not been done, so later flips in that mission stay
    // silent.
    if (!DataMgr::IsDo(chat) && GameDataManager::LastMission() == kFirstFlipMission) {
        GameServices::Get().chat->StartChat(chat, nullptr, true, false);
    }
}

void OverturnBase::Abandon() {
    // The block is shared with the panels, so an idle control must not lift it. After the first
    // call m_Flipping is false, and a destroy that follows a disable does nothing more.
    if (!m_Flipping) {
        return;
    }
    // Release is called instead of EndFlip, so a flip cut short does not start the remark.
    m_Flip.Kill();
    Release();
}

void OverturnBase::OnDisable() {
    Abandon();
}

void OverturnBase::OnDestroy() {
    Abandon();
}
