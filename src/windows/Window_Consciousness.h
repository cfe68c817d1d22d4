#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "ui/WindowBase.h"

#include <deque>
#include <string>
#include <vector>

namespace engine {
class CanvasGroup;
class Image;
class Text;
template <typename T>
class TypeBuilder;
} // namespace engine

// The score gauge over the negotiation: shows the old value, materialises, counts to the new value with
// an arrow up or down in the matching colour, holds and fades out. Values arriving during a show wait
// in a queue and are shown one after another (4.5 s each).
class Window_Consciousness : public WindowBase {
public:
    static void Reflect(engine::TypeBuilder<Window_Consciousness>& t);
    [[nodiscard]] static Window_Consciousness* GetWindow();
    static Window_Consciousness* OpenWindow();

    using WindowBase::Init;
    void Init(WindowName Name) override;
    void Open() override;
    void Close() override;

    // The value at once, without a show.
    void SetConsciousness(int consciousness);
    // Queues the value; starts the show unless one is counting.
    void ShowConsciousness(int consciousness);
    // A tap on the gauge: the value on show ends now and the next one shows.
    void Btn_Consciousness();
    void CloseAll();

    [[nodiscard]] int Score() const { return m_Score; }
    [[nodiscard]] float Effect() const { return m_Effect; }
    [[nodiscard]] bool IsCounting() const { return m_IshowConsciousness; }
    [[nodiscard]] const std::deque<int>& Queue() const { return m_ConsciousnessList; }

    engine::Ref<engine::Image> m_ConsciousnessImage;
    engine::Ref<engine::Text> m_ConsciousnessText;
    engine::Ref<engine::Image> m_ArrowTrans;
    std::vector<engine::Color> m_Color;
    engine::Ref<engine::CanvasGroup> m_bg;

protected:
    void Update() override;

private:
    void BuildSequence();
    void SetDirection(bool rising);
    void DissolveTo(float factor, float seconds);
    void FadeBackdrop(float alpha, float seconds);
    void ApplyEffect();
    void ShowEnded();
    void SetNumber(int value);

    engine::Sequence m_ConsciousnessTweener;
    bool m_IshowConsciousness = false;
    int m_AddScore = 0;
    float m_Effect = 1;
    int m_Score = 30;
    std::deque<int> m_ConsciousnessList;
    engine::Tween m_ArrowTween;
    engine::Tween m_ArrowBob;
    engine::Tween t1;
    engine::Tween m_BgTween;
    engine::Tween m_CountTween;
};
