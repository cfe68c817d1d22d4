#pragma once
#include "engine/core/Ref.h"
#include "ui/WindowBase.h"

namespace engine {
class CanvasGroup;
class Image;
template <typename T>
class TypeBuilder;
} // namespace engine
class UIShiny;

// The start-up logo: fades in, plays its shine, waits, fades out and hands over to the office hub.
class LogoTransition : public WindowBase {
public:
    static void Reflect(engine::TypeBuilder<LogoTransition>& t);

    // From the built-in resources, under the window layer of its depth, opened. Null (with an error line)
    // when the resource is missing.
    static LogoTransition* OpenLogoTransition();

    void ShowLight();
    void StartWindow();

    bool IsGoStartWindow = false;
    bool IsShinyPlay = false;

protected:
    void Start() override;

private:
    engine::Ref<UIShiny> m_shiny;
    engine::Ref<engine::Image> m_LogoImage;
    engine::Ref<engine::CanvasGroup> m_taptapImage;
    bool m_HandedOver = false;
};
