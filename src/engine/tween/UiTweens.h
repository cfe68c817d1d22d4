#pragma once
#include "engine/core/Math.h"
#include "engine/tween/Tweens.h"

#include <string>

namespace engine {

class Graphic;
class Image;
class Text;
class CanvasGroup;

// UI tweens; the component is the target, so KillTweens(image) stops them and its destruction kills them.
// Alpha of an Image, Text or RawImage (any Graphic).
Tween Fade(Graphic& g, float alpha, float duration);
Tween Fade(CanvasGroup& group, float alpha, float duration);
Tween ColorTo(Graphic& g, Color to, float duration);
Tween FillAmount(Image& image, float amount, float duration);
// Types the text over the duration (see TypeText in Tweens.h); rich text follows the Text's own setting.
Tween TypeText(Text& text, std::string to, float duration, bool scramble = false);

} // namespace engine
