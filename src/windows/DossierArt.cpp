/*
 * Draws a patient's figure with a tinted shadow copy, and shows a number as digit pictures.
 * ShowFigure empties both holders before building anything, so repeated calls replace the old
 * figures instead of stacking them. ShowDigits reuses fixed image places and switches them on or
 * off.
 */
#include "windows/DossierArt.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "windows/DialogueLines.h"

#include <algorithm>
#include <set>

namespace dossierart {

namespace {

// The shadow figure's tint: a dark, half-clear copy of the patient.
constexpr engine::Color kShadowTint = engine::Color::From255(75, 75, 75, 130);

engine::GameObject* Holder(engine::RectTransform* t) { return t ? &t->gameObject() : nullptr; }

} // namespace

void ShowFigure(const std::string& patient, engine::RectTransform* figure, engine::RectTransform* shadow) {
    DialogueLines::ClearHolder(Holder(figure));
    DialogueLines::ClearHolder(Holder(shadow));
    if (!figure && !shadow) {
        return;
    }
    engine::GameObject* shown = DialogueLines::MakePortrait(patient, Holder(figure), {0, 0, 0}, {1, 1, 1});
    // Without the main figure no shadow is built either. If only the shadow holder was passed, the
    // code goes on and builds the shadow alone.
    if (figure && !shown) {
        static std::set<std::string> logged;
        // insert reports true only for a new name, so reopening the same patient does not repeat
        // the error.
        if (logged.insert(patient).second) {
            engine::Log::Error("Window_Dossier: no figure \"" + patient + "\" in the bundles");
        }
        return;
    }
    engine::GameObject* dark = DialogueLines::MakePortrait(patient, Holder(shadow), {0, 0, 0}, {1, 1, 1});
    engine::GameObject* role = dark ? dark->FindChild("Role") : nullptr;
    if (!role) {
        return;
    }
    // The tint goes to the "Role" child: its skeleton if it has one, else its still image.
    if (auto* skeleton = role->GetComponent<engine::SkeletonAnimation>()) {
        skeleton->SetTint(kShadowTint);
    } else if (auto* image = role->GetComponent<engine::Image>()) {
        image->SetColor(kShadowTint);
    }
}

std::string ShowDigits(int value, const std::vector<engine::Ref<engine::Image>>& places,
                       const std::vector<engine::AssetHandle<engine::Sprite>>& digits) {
    // Clamping keeps a minus sign out of the text, so each character minus '0' is a digit from 0
    // to 9.
    const std::string text = std::to_string(std::max(0, value));
    for (size_t i = 0; i < places.size(); ++i) {
        engine::Image* place = places[i].Get();
        if (!place) {
            continue;
        }
        // Places fill from the left: 42 on three places shows 4 and 2 and hides the third.
        const bool shown = i < text.size();
        if (shown) {
            const auto digit = static_cast<size_t>(text[i] - '0');
            if (digit < digits.size()) {
                place->SetSprite(digits[digit]);
            }
        }
        place->gameObject().SetActive(shown);
    }
    return text;
}

} // namespace dossierart
