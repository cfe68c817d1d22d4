#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
template <typename T>
class TypeBuilder;
} // namespace engine

// Stretches a line image from Point1 to Point2 every frame: it starts at Point1, points at Point2 and is
// lineWidth thick. Its length is measured in the points' anchored units, which is the distance on screen
// when both points sit under the same unscaled parent.
class DrawLineUseImage : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<DrawLineUseImage>& t);

    float lineWidth = 15;
    engine::Ref<engine::RectTransform> Point1;
    engine::Ref<engine::RectTransform> Point2;
    engine::Ref<engine::GameObject> Line;
    bool SetParent = true; // the line becomes a child of this object
    engine::Ref<engine::RectTransform> lineObjRT;
    engine::Ref<engine::Image> lineObjImg;

protected:
    void Awake() override;
    void Update() override;

private:
    bool m_warned = false;
};
