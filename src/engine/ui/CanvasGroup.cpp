/*
 * Combines the settings of the canvas groups on an object and its ancestors. The three static
 * queries share one upward walk and fold in each group it visits, starting from 1 or true, which
 * is also the answer when no group applies. Nothing is cached, so a changed group counts from the
 * next query on.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Reflection.h"

namespace engine {

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& t) {
    t.Field("m_Alpha", &CanvasGroup::m_alpha);
    t.Field("m_Interactable", &CanvasGroup::m_interactable);
    t.Field("m_BlocksRaycasts", &CanvasGroup::m_blocksRaycasts);
    t.Field("m_IgnoreParentGroups", &CanvasGroup::m_ignoreParentGroups);
}

void CanvasGroup::SetAlpha(float a) {
    m_alpha = Clamp01(a);
}

namespace {

// Visits the enabled groups from obj upwards, stopping after one that ignores its parents.
template <typename Fn>
void ForEachGroup(const GameObject& obj, Fn fn) {
    for (const GameObject* g = &obj; g; g = g->Parent()) {
        bool stop = false;
        for (const auto& c : g->Components()) {
            auto* group = dynamic_cast<const CanvasGroup*>(c.get());
            // A skipped group has no say at all: its ignore-parents flag does not end the walk
            // either.
            if (!group || !group->Enabled() || group->IsDestroying()) {
                continue;
            }
            fn(*group);
            // Only noted here, so that other groups on the same object still count before the walk
            // ends.
            stop = stop || group->IgnoreParentGroups();
        }
        if (stop) {
            return;
        }
    }
}

} // namespace

float CanvasGroup::AlphaFor(const GameObject& obj) {
    float a = 1;
    // A group at 0.5 inside another at 0.5 gives 0.25.
    ForEachGroup(obj, [&](const CanvasGroup& g) { a *= g.m_alpha; });
    return a;
}

bool CanvasGroup::InteractableFor(const GameObject& obj) {
    bool on = true;
    ForEachGroup(obj, [&](const CanvasGroup& g) { on = on && g.m_interactable; });
    return on;
}

bool CanvasGroup::BlocksRaycastsFor(const GameObject& obj) {
    bool on = true;
    ForEachGroup(obj, [&](const CanvasGroup& g) { on = on && g.m_blocksRaycasts; });
    return on;
}

} // namespace engine
