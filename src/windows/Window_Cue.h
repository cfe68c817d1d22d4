#pragma once
#include "engine/core/Ref.h"
#include "ui/WindowBase.h"

namespace engine {
class RectTransform;
template <typename T>
class TypeBuilder;
} // namespace engine
class ClueInfo;

// A found clue's close-up, opened from its card in the case file.
class Window_Cue : public WindowBase {
public:
    static void Reflect(engine::TypeBuilder<Window_Cue>& t);
    static Window_Cue* OpenWindow();

    // Replaces the shown close-up with the clue's, from the chapter's template bundle; a close-up the
    // bundle lacks is logged and the holder stays empty.
    void ShowCue(const ClueInfo& info, int mission);

    engine::Ref<engine::RectTransform> m_ShowClueParent;
};
