/*
 * Runs a loading overlay as a small state machine driven by the frame countdown. ShowLoading
 * stores the two callbacks and fades the overlay in; the end of that fade arms m_IsLoading, and
 * only then does Update count m_NowLoadingTime down and move the bar. At zero Update disarms
 * itself and calls HideLoading, whose fade-out ends by running the second callback. An object
 * without a CanvasGroup takes the same path with both fades left out.
 */
#include "ui/GameLoading.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/Extension.h"
#include "ui/ProgressBar.h"
#include "ui/UiNames.h"

#include <string>

namespace {
constexpr float kFadeIn = 0.5f;
constexpr float kFadeOut = 0.3f;
// Share of the total time still left when the first callback runs: with 3 s in all, 3 * 0.15 =
// 0.45 s before the end.
constexpr float kBeginShare = 0.15f;
} // namespace

void GameLoading::Reflect(engine::TypeBuilder<GameLoading>& t) {
    t.Field("m_Car", &GameLoading::m_Car);
    t.Field("m_TotalLoadingTime", &GameLoading::m_TotalLoadingTime);
    t.Method("HideLoading", &GameLoading::HideLoading);
    t.Method("UpdateCar", &GameLoading::UpdateCar);
}

void GameLoading::Awake() {
    Instance = this;
}

void GameLoading::OnDestroy() {
    // Clears the pointer only if it still names this overlay, so one that registered later stays
    // reachable.
    if (Instance.Get() == this) {
        Instance = nullptr;
    }
}

void GameLoading::Start() {
    FindParts();
}

// Looks up only what is still missing, so Start and ShowLoading can both call it, in either order.
void GameLoading::FindParts() {
    if (!m_CanvasGroup) {
        m_CanvasGroup = GetComponent<engine::CanvasGroup>();
    }
    if (!m_ProgressBar) {
        if (auto* bar = gameObject().FindChild(UiNames::kLoadingBarChild)) {
            m_ProgressBar = bar->GetComponent<ProgressBar>();
        }
    }
    if (!m_TextPoint) {
        if (auto* text = gameObject().FindChild(UiNames::kLoadingTextChild)) {
            m_TextPoint = text->GetComponent<engine::Text>();
        }
    }
}

void GameLoading::ShowLoading(Action Begin, Action End) {
    FindParts(); // it may be shown before its first frame
    if (auto* bar = m_ProgressBar.Get()) {
        bar->SetValue(0);
    }
    m_BeginCall = std::move(Begin);
    m_EndCall = std::move(End);
    const auto& tips = UiNames::kLoadingTipIds;
    const std::string tip(tips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(tips.size())))]);
    Extension::SetText(m_TextPoint.Get(), tip);
    auto* group = m_CanvasGroup.Get();
    if (!group) {
        m_IsLoading = true;
        m_NowLoadingTime = m_TotalLoadingTime;
        return;
    }
    // Input is blocked before the fade starts, so taps are already stopped while the overlay is
    // still half transparent.
    group->SetBlocksRaycasts(true);
    engine::Ref<GameLoading> self(this);
    engine::Fade(*group, 1.f, kFadeIn).SetTarget(group).OnComplete([self] {
        if (auto* loading = self.Get()) {
            loading->m_IsLoading = true;
            loading->m_NowLoadingTime = loading->m_TotalLoadingTime;
            if (auto* bar = loading->m_ProgressBar.Get()) {
                bar->SetActive(true);
            }
        }
    });
}

void GameLoading::Update() {
    if (!m_IsLoading) {
        return;
    }
    const float before = m_NowLoadingTime;
    m_NowLoadingTime -= engine::Time::DeltaTime();
    const float mark = m_TotalLoadingTime * kBeginShare;
    // True only in the frame that crosses the mark, e.g. from 0.46 s to 0.44 s with a mark of 0.45
    // s. A long frame may cross the mark and zero together; the first callback still runs before
    // the hiding starts.
    if (before >= mark && m_NowLoadingTime < mark) {
        RunBeginOnce();
    }
    if (m_NowLoadingTime > 0) {
        if (auto* bar = m_ProgressBar.Get(); bar && m_TotalLoadingTime > 0) {
            // With 0.75 s of 3 s left the bar stands at 1 - 0.25 = 0.75.
            bar->SetValue(1.f - m_NowLoadingTime / m_TotalLoadingTime);
        }
        return;
    }
    m_NowLoadingTime = 0;
    m_IsLoading = false;
    if (auto* bar = m_ProgressBar.Get()) {
        bar->SetValue(1);
    }
    HideLoading();
}

void GameLoading::HideLoading() {
    auto* group = m_CanvasGroup.Get();
    if (!group) {
        RunEndOnce();
        return;
    }
    engine::Ref<GameLoading> self(this);
    engine::Ref<engine::CanvasGroup> groupRef(group);
    // Both Refs are tested again when the fade ends, since the overlay or its group may be gone by
    // then. Raycasts are released before the second callback, so that callback finds the input
    // open.
    engine::Fade(*group, 0.f, kFadeOut).SetTarget(group).OnComplete([self, groupRef] {
        if (groupRef) {
            groupRef->SetBlocksRaycasts(false);
        }
        if (auto* loading = self.Get()) {
            loading->RunEndOnce();
        }
    });
}

void GameLoading::UpdateCar() {
    auto* car = m_Car.Get();
    auto* rt = car ? car->rectTransform() : nullptr;
    if (!rt) {
        return;
    }
    const float v = m_ProgressBar ? m_ProgressBar->Value() : 0.f;
    // Maps the bar's 0..1 to x from -200 to 200: 0.5 gives 0. The height stays fixed.
    rt->SetAnchoredPosition({v * 400.f - 200.f, 33.1997f});
}

void GameLoading::RunBeginOnce() {
    // The member is emptied before the call, so a callback that calls ShowLoading again can store
    // new callbacks without having them wiped afterwards.
    Action call = std::move(m_BeginCall);
    m_BeginCall = nullptr;
    if (call) {
        call();
    }
}

void GameLoading::RunEndOnce() {
    Action call = std::move(m_EndCall);
    m_EndCall = nullptr;
    if (call) {
        call();
    }
}
