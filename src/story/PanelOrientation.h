#pragma once
#include "ui/PopBase.h"

// Whether the current scene panel's way up fits an object's orientation rule (true without a scene
// panel or without a rule). Operations and talking objects then show the "wrong way up" tip themselves.
[[nodiscard]] bool PanelOrientationFits(PopBase::OpenType openType);
