#pragma once
#include "engine/core/Component.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

// Lets taps on the transparent parts of its own image through to what lies beneath, so an irregular
// picture reacts only on its visible shape. The sprite must keep its pixels (a readable sprite).
class IrregularButton : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<IrregularButton>& t);

    // Pixels whose alpha is below this do not catch the tap.
    static constexpr float kAlphaThreshold = 0.1f;

protected:
    void Awake() override;
};
