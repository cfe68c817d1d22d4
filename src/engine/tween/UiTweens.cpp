/*
 * Builds UI tweens by wrapping a component's getter and setter in lambdas for the generic To and
 * TypeText makers. The lambdas hold a raw pointer to the component, so binding each tween to it
 * with SetTarget is what keeps the tween from running on after the component is gone.
 */
#include "engine/tween/UiTweens.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

Tween Fade(Graphic& g, float alpha, float duration) {
    Graphic* p = &g;
    return To([p] { return p->Alpha(); }, [p](float a) { p->SetAlpha(a); }, alpha, duration).SetTarget(&g);
}

Tween Fade(CanvasGroup& group, float alpha, float duration) {
    CanvasGroup* p = &group;
    return To([p] { return p->Alpha(); }, [p](float a) { p->SetAlpha(a); }, alpha, duration)
        .SetTarget(&group);
}

Tween ColorTo(Graphic& g, Color to, float duration) {
    Graphic* p = &g;
    return To([p] { return p->GetColor(); }, [p](Color c) { p->SetColor(c); }, to, duration).SetTarget(&g);
}

Tween FillAmount(Image& image, float amount, float duration) {
    Image* p = &image;
    return To([p] { return p->FillAmount(); }, [p](float f) { p->SetFillAmount(f); }, amount, duration)
        .SetTarget(&image);
}

Tween TypeText(Text& text, std::string to, float duration, bool scramble) {
    Text* p = &text;
    // Picks the getter/setter overload by its arguments. The rich text setting is read once, when
    // the tween is made.
    return TypeText([p] { return p->GetText(); }, [p](std::string s) { p->SetText(std::move(s)); },
                    std::move(to), duration, p->SupportRichText(), scramble)
        .SetTarget(&text);
}

} // namespace engine
