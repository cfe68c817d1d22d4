#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <functional>

namespace engine {
class CanvasGroup;
class Image;
class Text;
template <typename T>
class TypeBuilder;
} // namespace engine
class ProgressBar;

// A loading overlay with a timed bar and a random tip. Nothing in the game opens it; a template or an
// editor binding may.
class GameLoading : public engine::Component {
public:
    using Action = std::function<void()>;
    static void Reflect(engine::TypeBuilder<GameLoading>& t);

    static inline engine::Ref<GameLoading> Instance;

    // Fades in with a tip, then fills the bar over m_TotalLoadingTime; `Begin` runs once when less than
    // 15 % of the time is left, `End` once the overlay has faded out again.
    void ShowLoading(Action Begin, Action End);
    void HideLoading();
    // Puts the marker along the bar by the bar's value.
    void UpdateCar();

    [[nodiscard]] bool IsLoading() const { return m_IsLoading; }
    [[nodiscard]] float NowLoadingTime() const { return m_NowLoadingTime; }

    engine::Ref<engine::Image> m_Car;
    float m_TotalLoadingTime = 3;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void FindParts();
    void RunBeginOnce();
    void RunEndOnce();

    engine::Ref<engine::CanvasGroup> m_CanvasGroup;
    engine::Ref<ProgressBar> m_ProgressBar;
    engine::Ref<engine::Text> m_TextPoint;
    float m_NowLoadingTime = 0;
    bool m_IsLoading = false;
    Action m_BeginCall;
    Action m_EndCall;
};
