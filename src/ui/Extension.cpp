/*
 * Changes the alpha, text, sprite, children and position of UI elements for callers that may pass
 * null. The public calls check the pointer first; fades and instant visibility changes then go
 * through four helpers, which settle what happens to older tweens and whether a CanvasGroup or the
 * element itself is written. Texts and blinking come from UiServices, sprites from the asset
 * system. No state is kept here: the effects live in the elements and their tweens.
 */
#include "ui/Extension.h"

#include "engine/assets/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UiBaseNames.h"
#include "ui/UiServices.h"

namespace {

constexpr float kTextFadeSeconds = 1.f;
constexpr float kRaycastFadeSeconds = 1.f;
constexpr float kPasswordRightSeconds = 0.5f;

// The operation name goes into the log line: "Hide" and "label" give "Extension.Hide: the label is
// missing; nothing done".
void Missing(const char* operation, const char* what) {
    engine::Log::Warning(std::string("Extension.") + operation + ": the " + what +
                         " is missing; nothing done");
}

void CompleteTweensOf(const engine::Object* target) {
    engine::CompleteTweens(target);
}

// The group, when there is one, is both what fades and what has its tweens completed, so a second
// fade finds the first. Showing halfway through a hide first jumps the alpha to 0, then climbs
// from 0 to 1.
engine::Tween FadeImage(engine::Image& image, float alpha, float time) {
    if (auto* group = image.GetComponent<engine::CanvasGroup>()) {
        CompleteTweensOf(group);
        return engine::Fade(*group, alpha, time);
    }
    CompleteTweensOf(&image);
    return engine::Fade(image, alpha, time);
}

// Makes the same choice of group or image as FadeImage, so an instant change and a fade write the
// same alpha.
void ImageAlphaNow(engine::Image& image, float alpha) {
    if (auto* group = image.GetComponent<engine::CanvasGroup>()) {
        group->SetAlpha(alpha);
        return;
    }
    CompleteTweensOf(&image);
    image.SetAlpha(alpha);
}

engine::Tween FadeText(engine::Text& text, float alpha) {
    CompleteTweensOf(&text);
    return engine::Fade(text, alpha, kTextFadeSeconds);
}

void TextAlphaNow(engine::Text& text, float alpha) {
    CompleteTweensOf(&text);
    text.SetAlpha(alpha);
}

} // namespace

engine::Tween Extension::Show(engine::Image* image, float time) {
    return ShowAlpha(image, time, 1.f);
}

engine::Tween Extension::Hide(engine::Image* image, float time) {
    if (!image) {
        Missing("Hide", "image");
        return {};
    }
    return FadeImage(*image, 0.f, time);
}

// The flag changes at once while the alpha takes a second, so with true the image is a touch
// target before it is fully visible.
engine::Tween Extension::Show(engine::Image* image, bool raycastTarget) {
    if (!image) {
        Missing("Show", "image");
        return {};
    }
    image->SetRaycastTarget(raycastTarget);
    return FadeImage(*image, 1.f, kRaycastFadeSeconds);
}

engine::Tween Extension::Hide(engine::Image* image, bool raycastTarget) {
    if (!image) {
        Missing("Hide", "image");
        return {};
    }
    image->SetRaycastTarget(raycastTarget);
    return FadeImage(*image, 0.f, kRaycastFadeSeconds);
}

// Show(image, time) ends here too, with alpha 1, so a missing image is logged as Show for both.
// The alpha is an end value: 0.5 leaves the picture half transparent.
engine::Tween Extension::ShowAlpha(engine::Image* image, float time, float alpha) {
    if (!image) {
        Missing("Show", "image");
        return {};
    }
    return FadeImage(*image, alpha, time);
}

void Extension::SetAlpha(engine::Image* image, float alpha) {
    if (!image) {
        Missing("SetAlpha", "image");
        return;
    }
    // Completing comes before the write: done afterwards, the jump to an old tween's end would
    // overwrite the new alpha.
    CompleteTweensOf(image);
    image->SetAlpha(alpha);
}

void Extension::Shadow(engine::Image* image, float shadow) {
    SetAlpha(image, shadow);
}

void Extension::InVisiable(engine::Image* image) {
    if (!image) {
        Missing("InVisiable", "image");
        return;
    }
    ImageAlphaNow(*image, 0.f);
}

void Extension::InVisiable(engine::Image* image, bool raycastTarget) {
    if (!image) {
        Missing("InVisiable", "image");
        return;
    }
    image->SetRaycastTarget(raycastTarget);
    ImageAlphaNow(*image, 0.f);
}

void Extension::Visiable(engine::Image* image) {
    if (!image) {
        Missing("Visiable", "image");
        return;
    }
    ImageAlphaNow(*image, 1.f);
}

void Extension::Visiable(engine::Image* image, bool raycastTarget) {
    if (!image) {
        Missing("Visiable", "image");
        return;
    }
    image->SetRaycastTarget(raycastTarget);
    ImageAlphaNow(*image, 1.f);
}

engine::Tween Extension::Show(engine::Text* text) {
    if (!text) {
        Missing("Show", "label");
        return {};
    }
    return FadeText(*text, 1.f);
}

engine::Tween Extension::Hide(engine::Text* text) {
    if (!text) {
        Missing("Hide", "label");
        return {};
    }
    return FadeText(*text, 0.f);
}

engine::Tween Extension::Show(engine::Text* text, bool raycastTarget) {
    if (!text) {
        Missing("Show", "label");
        return {};
    }
    // Ending the old tweens before the flag is set lets the new flag win if a completion callback
    // changes it; FadeText's own call then covers only what is left.
    CompleteTweensOf(text);
    text->SetRaycastTarget(raycastTarget);
    return FadeText(*text, 1.f);
}

engine::Tween Extension::Hide(engine::Text* text, bool raycastTarget) {
    if (!text) {
        Missing("Hide", "label");
        return {};
    }
    CompleteTweensOf(text);
    text->SetRaycastTarget(raycastTarget);
    return FadeText(*text, 0.f);
}

void Extension::InVisiable(engine::Text* text) {
    if (!text) {
        Missing("InVisiable", "label");
        return;
    }
    TextAlphaNow(*text, 0.f);
}

void Extension::Visiable(engine::Text* text) {
    if (!text) {
        Missing("Visiable", "label");
        return;
    }
    TextAlphaNow(*text, 1.f);
}

engine::Tween Extension::PasswordRight(engine::Text* text) {
    if (!text) {
        Missing("PasswordRight", "label");
        return {};
    }
    // An unfinished tween on the label is ended first so it cannot write over the typed mark.
    CompleteTweensOf(text);
    engine::Text* label = text;
    // Rich text is on for the typing whatever the label's own setting; the label keeps its setting.
    return engine::TypeText([label] { return label->GetText(); },
                            [label](std::string s) { label->SetText(std::move(s)); },
                            std::string(UiBaseNames::kPasswordRightMark), kPasswordRightSeconds, true, true)
        .SetTarget(text);
}

void Extension::SetText(engine::Text* text, const std::string& textId) {
    if (!text) {
        Missing("SetText", "label");
        return;
    }
    // The lookup happens once, here; this call leaves nothing behind that would follow a later
    // language change.
    text->SetText(ToLanguage(textId));
}

std::string Extension::ToLanguage(const std::string& textId) {
    return UiServices::Get().GetText(textId);
}

void Extension::SetSprite(engine::Image* image, const std::string& spriteName) {
    if (!image) {
        Missing("SetSprite", "image");
        return;
    }
    if (spriteName.empty()) {
        return;
    }
    // The ref has the form bundle:name, so "door" becomes the texture bundle's name followed by
    // ":door".
    std::string ref = std::string(UiBaseNames::kTexturesBundle) + ":" + spriteName;
    // The cast gives null both for a failed lookup and for an asset that is not a sprite; either
    // way the check below leaves the image alone.
    auto sprite =
        std::dynamic_pointer_cast<engine::Sprite>(engine::ResolveAssetRef(ref, engine::AssetKind::Sprite));
    if (sprite) {
        image->SetSprite(std::move(sprite));
    }
}

Blink* Extension::RunBlink(engine::Image* image, float duration, int blinks, std::function<void()> end) {
    if (!image) {
        Missing("RunBlink", "image");
        return nullptr;
    }
    return UiServices::Get().RunBlink(*image, duration, blinks, std::move(end));
}

void Extension::RemoveAllChild(engine::GameObject* parent) {
    if (!parent) {
        Missing("RemoveAllChild", "parent");
        return;
    }
    parent->DestroyChildren();
}

void Extension::SetX(engine::RectTransform* rect, float x) {
    if (!rect) {
        return;
    }
    // The other axis is read back: from (10, 20), SetX with 5 gives (5, 20).
    rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
}

void Extension::SetY(engine::RectTransform* rect, float y) {
    if (!rect) {
        return;
    }
    rect->SetAnchoredPosition({rect->AnchoredPosition().x, y});
}
