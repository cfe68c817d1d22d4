#pragma once
#include "engine/core/Math.h"
#include "ui/MPanelBase.h"

namespace engine {
class RectTransform;
class ScrollRect;
} // namespace engine

class MSlidePanelBase;

// The corridor's scroll view: the foreground layer moves faster than the corridor.
class CorridorScrollView : public GameBase {
public:
    static void Reflect(engine::TypeBuilder<CorridorScrollView>& t);
    void Init() override;
    // Bound to the scroll view's value-changed list in the template.
    void OnValueChanged(engine::Vec2 vec2);

    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::RectTransform> m_FgGroup;
    engine::Ref<MSlidePanelBase> m_Base;
};

// A mission panel with a horizontally scrolling corridor whose position is saved per panel.
class MSlidePanelBase : public MPanelBase {
public:
    static void Reflect(engine::TypeBuilder<MSlidePanelBase>& t);
    void Init() override;
    void Open() override;
    void Close() override;
    void OnValueChanged(engine::Vec2 vec2);

    // The hand-hint operation completed by the first scroll, when the panel has one.
    engine::Ref<engine::Component> m_handeItem;
    engine::Ref<CorridorScrollView> m_ScrollRect;
};
