#pragma once
#include "engine/core/Component.h"

namespace engine {

template <typename T>
class TypeBuilder;

// Fades, disables or lets clicks through a whole subtree. Nested groups multiply their alpha and
// AND their flags, unless a group ignores its parents.
class CanvasGroup : public Component {
public:
    static void Reflect(TypeBuilder<CanvasGroup>& t);

    [[nodiscard]] float Alpha() const { return m_alpha; }
    // Clamped to 0..1.
    void SetAlpha(float a);
    [[nodiscard]] bool Interactable() const { return m_interactable; }
    void SetInteractable(bool on) { m_interactable = on; }
    [[nodiscard]] bool BlocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool on) { m_blocksRaycasts = on; }
    [[nodiscard]] bool IgnoreParentGroups() const { return m_ignoreParentGroups; }
    void SetIgnoreParentGroups(bool on) { m_ignoreParentGroups = on; }

    // Combined over the enabled groups on obj and its ancestors.
    [[nodiscard]] static float AlphaFor(const GameObject& obj);
    [[nodiscard]] static bool InteractableFor(const GameObject& obj);
    [[nodiscard]] static bool BlocksRaycastsFor(const GameObject& obj);

private:
    float m_alpha = 1;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};

} // namespace engine
