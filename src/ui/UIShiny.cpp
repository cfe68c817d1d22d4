/*
 * Play slides the highlight across the picture with a tween and hides it again when the tween
 * completes. Without a highlight it runs a tween that moves nothing for the same duration, so
 * onFinished is still reported by the same completion handler.
 */
#include "ui/UIShiny.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

void UIShiny::Reflect(engine::TypeBuilder<UIShiny>& t) {
    t.Field("m_Duration", &UIShiny::m_Duration);
    t.Field("m_Highlight", &UIShiny::m_Highlight);
}

void UIShiny::Play(std::function<void()> onFinished) {
    auto* highlight = m_Highlight.Get();
    auto* own = rectTransform();
    // Half the picture's width is the sweep's reach: a width of 200 takes the highlight from x
    // -100 to x 100.
    const float half = own ? own->GetRect().width * 0.5f : 0.f;
    engine::Tween sweep;
    if (highlight) {
        highlight->GetGameObject()->SetActive(true);
        highlight->SetAnchoredPosition({-half, highlight->AnchoredPosition().y});
        sweep = engine::MoveAnchoredX(*highlight, half, m_Duration);
    } else {
        // Nothing to move: the sweep is only its duration.
        float clock = 0;
        sweep = engine::To([clock] { return clock; }, [](float) {}, 1.f, m_Duration);
    }
    // The handler runs later and holds a Ref, so it can test whether the highlight still exists
    // before hiding it.
    engine::Ref<engine::RectTransform> highlightRef(highlight);
    sweep.SetEase(engine::Ease::InOutSine)
        .SetTarget(this)
        .OnComplete([highlightRef, done = std::move(onFinished)] {
            if (highlightRef) {
                highlightRef->GetGameObject()->SetActive(false);
            }
            if (done) {
                done();
            }
        });
}
