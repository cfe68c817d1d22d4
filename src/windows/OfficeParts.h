#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <string>

// Small helpers of the office and its case file over template references that may be missing.
namespace office {

inline void Show(const engine::Ref<engine::GameObject>& o, bool shown) {
    if (engine::GameObject* g = o.Get()) {
        g->SetActive(shown);
    }
}

inline void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (engine::Text* text = t.Get()) {
        text->SetText(s);
    }
}

} // namespace office
