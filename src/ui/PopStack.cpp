/*
 * Helper functions that work on a caller's registry and opened list and keep no state of their
 * own. Lookups go through weak handles, so a dead handle reads as null. The emptying calls handle
 * the pops first and clear both containers last.
 */
#include "ui/PopStack.h"

#include "engine/core/GameObject.h"
#include "ui/PopBase.h"

#include <algorithm>

namespace PopStack {

std::vector<PopBase*> Live(const Opened& opened) {
    std::vector<PopBase*> out;
    for (const auto& ref : opened) {
        if (PopBase* pop = ref.Get()) {
            out.push_back(pop);
        }
    }
    return out;
}

PopBase* Find(const Registry& registry, const std::string& name) {
    auto it = registry.find(name);
    // Null both for an unknown name and for a name whose pop is gone.
    return it == registry.end() ? nullptr : it->second.Get();
}

bool IsListed(const Opened& opened, const PopBase* pop) {
    return std::any_of(opened.begin(), opened.end(),
                       [pop](const engine::Ref<PopBase>& r) { return r.Get() == pop; });
}

void Forget(Opened& opened, Registry& registry, const PopBase* pop) {
    std::erase_if(opened, [pop](const engine::Ref<PopBase>& r) { return !r || r.Get() == pop; });
    std::erase_if(registry, [pop](const auto& entry) { return !entry.second || entry.second.Get() == pop; });
}

void CloseAll(Opened& opened, Registry& registry) {
    // Close() of one pop may destroy another or reach back into its manager: walk a copy of handles.
    Opened snapshot = opened;
    for (auto& ref : snapshot) {
        if (PopBase* pop = ref.Get()) {
            pop->Close();
        }
    }
    // Cleared after the loop, so an entry that a Close() call added goes too, without being closed
    // itself.
    opened.clear();
    registry.clear();
}

void DestroyAll(Opened& opened, Registry& registry) {
    for (auto& ref : opened) {
        if (PopBase* pop = ref.Get()) {
            engine::GameObject::Destroy(pop->GetGameObject());
        }
    }
    opened.clear();
    registry.clear();
}

} // namespace PopStack
