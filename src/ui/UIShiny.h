#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <functional>

namespace engine {
class RectTransform;
template <typename T>
class TypeBuilder;
} // namespace engine

// A light sweep across a picture: moves its highlight from the left edge to the right edge of the
// picture, then reports completion.
class UIShiny : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<UIShiny>& t);
    void Play(std::function<void()> onFinished);

    float m_Duration = 1.f;

private:
    engine::Ref<engine::RectTransform> m_Highlight;
};
