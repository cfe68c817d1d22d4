#pragma once
#include "engine/tween/Tween.h"

#include <functional>
#include <string>

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
} // namespace engine
class Blink;

// Small helpers the whole game uses to show, hide and fade its pictures and labels, to put translated
// texts on labels, to swap sprites and to blink.
//
// Fades return their tween so callers can chain a completion. Before a fade or an instant alpha, the
// element's running tweens are completed (jumped to their end) so an older fade never fights the new
// value. An image whose object carries a CanvasGroup is faded through the group ("group first"), and
// its own colour is left alone; the instant operations set the group alpha without completing the
// group's tweens. Durations are seconds of game time; fades use the tween library's default ease.
//
// A missing element is logged and the call answers an empty tween; SetX and SetY ignore a missing rect.
class Extension {
public:
    // Images. Pass float times (1.f): an int would be as close to the bool overloads.
    static engine::Tween Show(engine::Image* image, float time);
    static engine::Tween Hide(engine::Image* image, float time);
    // Sets the touch-target flag, then fades over 1 s.
    static engine::Tween Show(engine::Image* image, bool raycastTarget);
    static engine::Tween Hide(engine::Image* image, bool raycastTarget);
    static engine::Tween ShowAlpha(engine::Image* image, float time, float alpha);
    // The image colour's alpha at once, group or not.
    static void SetAlpha(engine::Image* image, float alpha);
    static void Shadow(engine::Image* image, float shadow);
    static void InVisiable(engine::Image* image);
    static void InVisiable(engine::Image* image, bool raycastTarget);
    static void Visiable(engine::Image* image);
    static void Visiable(engine::Image* image, bool raycastTarget);

    // Labels: fades over 1 s, instant alpha.
    static engine::Tween Show(engine::Text* text);
    static engine::Tween Hide(engine::Text* text);
    static engine::Tween Show(engine::Text* text, bool raycastTarget);
    static engine::Tween Hide(engine::Text* text, bool raycastTarget);
    static void InVisiable(engine::Text* text);
    static void Visiable(engine::Text* text);
    // Types "✓" into the label over 0.5 s, every character scrambled while it is being typed.
    static engine::Tween PasswordRight(engine::Text* text);

    // The label shows the text of that id in the current language.
    static void SetText(engine::Text* text, const std::string& textId);
    [[nodiscard]] static std::string ToLanguage(const std::string& textId);
    // The sprite of that name from the texture bundle; an unknown or empty name keeps the old sprite.
    static void SetSprite(engine::Image* image, const std::string& spriteName);
    // Takes (or adds) the Blink of the image's object and starts it.
    static Blink* RunBlink(engine::Image* image, float duration, int blinks, std::function<void()> end);

    // Destroys every direct child, last child first.
    static void RemoveAllChild(engine::GameObject* parent);
    // One coordinate of the anchored position; the other stays.
    static void SetX(engine::RectTransform* rect, float x);
    static void SetY(engine::RectTransform* rect, float y);
};
