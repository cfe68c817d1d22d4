#pragma once
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "ui/WindowBase.h"

#include <string>

namespace engine {
class CanvasGroup;
class Text;
template <typename T>
class TypeBuilder;
} // namespace engine

// The small window with a puzzle's how-to-play text; its text fades in a moment after it opens.
class Window_GamesPlayed : public WindowBase {
public:
    static void Reflect(engine::TypeBuilder<Window_GamesPlayed>& t);

    static Window_GamesPlayed* OpenWindow();

    void Open() override;
    void Close() override;
    // Shows the text of that id in the current language.
    void ShowContent(const std::string& text);

    engine::Ref<engine::CanvasGroup> m_contentObject;
    engine::Ref<engine::Text> m_contentText;

private:
    engine::Tween m_contentFade;
};
