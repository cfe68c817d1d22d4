/*
 * Runs the tutorial one step at a time over the whole screen. InitClick sets up the step's key,
 * spotlight, finger and finish callback, and shows the overlay. A click then passes the radius
 * test, FindTarget looks for a marked object below, and Complete saves the key and runs the
 * callback before the click is delivered. The callback may call InitClick again, so the step
 * fields can already belong to the next step when Complete returns. BreakGuid and BreakAppare
 * leave the tutorial without completing the step.
 */
#include "story/Guide.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Camera.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "shell/DataMgr.h"
#include "shell/SaveKeys.h"
#include "story/GuideNames.h"
#include "story/GuideStep.h"
#include "ui/CoroutineManager.h"
#include "ui/Extension.h"
#include "ui/GameServices.h"
#include "ui/UIRoot.h"

namespace {
// Same value as kSpotlightEnd: change both together to keep the clickable circle in step with the
// spotlight's final setting.
constexpr float kClickRadius = 60;
constexpr float kSpotlightStart = 1136;
constexpr float kSpotlightEnd = 60;
constexpr float kStepSeconds = 0.5f;
// Finger offsets from the target; the x part is mirrored for a reversed finger. The finger swings
// between these two points.
constexpr engine::Vec2 kApproach{40, -40};
constexpr engine::Vec2 kBob{50, -50};
} // namespace

void Guide::Reflect(engine::TypeBuilder<Guide>& t) {
    t.Base<GameBase>();
    t.Field("m_FingerTrans", &Guide::m_FingerTrans);
    t.Field("mPos", &Guide::mPos);
    t.Field("m_FingerImage", &Guide::m_FingerImage);
    t.Field("m_Trans", &Guide::m_Trans);
    t.Field("m_text", &Guide::m_text);
    t.Method("Complete", &Guide::Complete);
    t.Method("BreakGuid", &Guide::BreakGuid);
    t.Method("BreakAppare", &Guide::BreakAppare);
}

void Guide::Awake() {
    Instance = this;
}

// Cleared only while it still points here, so a newer overlay that has taken the place stays
// registered.
void Guide::OnDestroy() {
    if (Instance.Get() == this) {
        Instance = nullptr;
    }
}

void Guide::Init() {
    GameBase::Init();
    if (auto* image = GetComponent<engine::Image>()) {
        image->SetEnabled(true);
        // The spotlight values are written to this instance, not to a material shared with other
        // images.
        m_Material = image->InstanceMaterial();
    }
    if (!m_Material) {
        engine::Log::Error(gameObject().Path() +
                           ": the tutorial overlay has no material; it shows no spotlight");
    }
    if (!m_Trans) {
        m_Trans = gameObject().GetComponent<engine::RectTransform>();
    }
    if (UIRoot* root = UIRoot::Instance.Get(); root && m_Trans) {
        m_Trans->SetSizeDelta(root->m_FullScreenSize);
    }
    gameObject().SetActive(false);
}

void Guide::InitClick(const std::string& title, const engine::RectTransform* tra, float Radius,
                      const std::string& guideName, Action FinishCallBack, const std::string& isGuideName,
                      bool IsReverse) {
    engine::Log::Info(std::string(GuideNames::kLogInitClickTitle) + title);
    // A saved part ends here with FinishCallBack dropped, not called, so a chain of steps stops at
    // this point.
    if (DataMgr::IsDoGame(isGuideName)) {
        engine::Log::Info(std::string(GuideNames::kLogGuideSaved) + isGuideName);
        return;
    }
    const engine::Vec2 point = UIPointConvert(tra);
    if (auto* marker = mPos.Get()) {
        marker->SetAnchoredPosition(point);
    }
    InitClick(title, point, Radius, guideName, std::move(FinishCallBack), IsReverse);
}

void Guide::InitClick(const std::string& title, engine::Vec2 Pos, float, const std::string& guideName,
                      Action FinishCallBack, bool IsReverse) {
    // Every step offers the way out while a part is unfinished, a step at a point too: its target may
    // carry no mark, and the overlay swallows every other click.
    if (!DataMgr::IsDoGame(std::string(SaveKeys::kNoviceGuide)) ||
        !DataMgr::IsDoGame(std::string(SaveKeys::kNoviceGuide2))) {
        if (UIRoot* root = UIRoot::Instance.Get()) {
            engine::Ref<Guide> self(this);
            root->ShowGuidBreak([self] {
                if (self) {
                    self->BreakGuid();
                }
            });
        }
    }
    // Touches stay off for the half second in which the spotlight closes and the finger arrives;
    // the delay at the end turns them on again.
    SetCanUITouch(false);
    if (auto* text = m_text.Get()) {
        if (title.empty()) {
            text->SetAlpha(0);
        } else {
            text->SetAlpha(1);
            Extension::SetText(text, title);
        }
    }
    // The previous step's finger swing loops without end and would pull against the new move if it
    // were not killed first.
    StopAnimations();
    // One key in two roles: FindTarget compares the marks with m_GuideName, and Complete saves
    // m_OperationName.
    m_GuideName = m_OperationName = guideName;
    m_TargetRadius = kClickRadius;
    m_TargetPos = Pos;
    if (m_Material) {
        m_Material->SetVector(std::string(GuideNames::kCenter), {Pos.x, Pos.y, 0, 0});
        // The start value is set directly so that each step closes in from 1136 again, not from
        // the 60 where the last one ended.
        m_Material->SetFloat(std::string(GuideNames::kSilder), kSpotlightStart);
        m_Tweener =
            engine::MaterialFloat(m_Material, std::string(GuideNames::kSilder), kSpotlightEnd, kStepSeconds);
    }
    m_FinishCallBack = std::move(FinishCallBack);
    gameObject().SetActive(true);
    if (auto* finger = m_FingerTrans.Get()) {
        // With Pos (100, 200) the finger goes to (140, 160) and swings to (150, 150). Reversed, it
        // goes to (60, 160) and (50, 150), and the scale of -1 flips its picture.
        const float side = IsReverse ? -1.f : 1.f;
        const engine::Vec2 approach{Pos.x + side * kApproach.x, Pos.y + kApproach.y};
        const engine::Vec2 bob{Pos.x + side * kBob.x, Pos.y + kBob.y};
        finger->SetLocalScale({side, 1, 1});
        if (auto* image = m_FingerImage.Get()) {
            image->SetColor(engine::Color::White());
        }
        engine::Ref<engine::RectTransform> fingerRef(finger);
        // SetTarget ties both moves to the finger, which is how StopAnimations finds them. The
        // swing starts on completion, so it runs back and forth from the approach point.
        engine::MoveAnchored(*finger, approach, kStepSeconds).SetTarget(finger).OnComplete([fingerRef, bob] {
            if (auto* f = fingerRef.Get()) {
                engine::MoveAnchored(*f, bob, kStepSeconds)
                    .SetEase(engine::Ease::Linear)
                    .SetLoops(-1, engine::LoopType::Yoyo)
                    .SetTarget(f);
            }
        });
    }
    if (CoroutineManager* delays = CoroutineManager::Instance()) {
        engine::Ref<Guide> self(this);
        delays->DelayStart(*this, kStepSeconds, [self] {
            if (self) {
                self->SetCanUITouch(true);
            }
        });
    } else {
        // With no delay to turn touches on later, they would stay off for good.
        SetCanUITouch(true);
    }
}

engine::Vec2 Guide::UIPointConvert(const engine::RectTransform* target) const {
    // The root canvas's own space: the overlay fills it, centred, and may not be laid out while hidden.
    return GameBase::UIPointConvert(target);
}

// The screen point is converted to overlay coordinates first, as m_TargetPos is kept in those. The
// edge counts: with the target at (100, 200), a click landing at (136, 248) is exactly 60 away and
// passes.
bool Guide::ChargeEventIn(engine::Vec2 Pos) const {
    const engine::RectTransform* overlay = m_Trans.Get();
    engine::Vec2 local;
    if (!overlay || !engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
                        *overlay, Pos, engine::Camera::Main(), local)) {
        return false;
    }
    return engine::Vec2::Distance(local, m_TargetPos) <= m_TargetRadius;
}

void Guide::OnPointerClick(engine::PointerEventData& e) {
    if (!ChargeEventIn(e.position)) {
        return;
    }
    (void)PassClickEvent<engine::IPointerClickHandler>(e, &engine::IPointerClickHandler::OnPointerClick);
}

// Goes through the hits in the raycast's order and passes over unmarked objects, so something
// unmarked in front does not block the target. It reads m_GuideName, so it has to run before
// Complete, whose callback may replace that key.
engine::GameObject* Guide::FindTarget(engine::Vec2 screen) const {
    for (const engine::RaycastResult& hit : engine::GraphicRaycaster::RaycastAll(screen)) {
        engine::GameObject* obj = hit.gameObject.Get();
        if (!obj || obj == &gameObject()) {
            continue;
        }
        if (auto* mark = obj->GetComponent<GuideStep>(); mark && mark->IsHaveStep(m_GuideName)) {
            return obj;
        }
    }
    return nullptr;
}

// The finger's tweens are found by their target, the spotlight's by its own handle.
void Guide::StopAnimations() {
    if (auto* finger = m_FingerTrans.Get()) {
        engine::KillTweens(finger);
    }
    m_Tweener.Kill();
}

void Guide::Complete() {
    DataMgr::SaveDoGame(m_OperationName);
    StopAnimations();
    // Hidden before the callback runs: a next step shows the overlay again, and hiding it
    // afterwards would make that step vanish.
    gameObject().SetActive(false);
    if (m_FinishCallBack) {
        Action finish = m_FinishCallBack; // the finish usually starts the next step, which replaces it
        finish();
    }
}

void Guide::BreakGuid() {
    engine::Ref<Guide> self(this);
    // The overlay stays up behind the question; only the confirmed answer leads to BreakAppare.
    GameServices::Get().confirm->ShowGuidBreak([self] {
        if (self) {
            self->BreakAppare();
        }
    });
}

// Neither saves the step's key nor runs its finish callback, so no further step follows from here.
void Guide::BreakAppare() {
    StopAnimations();
    gameObject().SetActive(false);
    if (UIRoot* root = UIRoot::Instance.Get()) {
        root->CloseBreakButton();
    }
    const std::string first(SaveKeys::kNoviceGuide);
    const std::string second(SaveKeys::kNoviceGuide2);
    // One flag per call, the first still unsaved: leaving the first part keeps the second
    // available, and leaving again then saves the second.
    if (!DataMgr::IsDoGame(first)) {
        DataMgr::SaveDoGame(first);
    } else if (!DataMgr::IsDoGame(second)) {
        DataMgr::SaveDoGame(second);
    }
    GameServices::Get().chat->ChatClose();
}
