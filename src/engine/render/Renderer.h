#pragma once
#include "engine/core/Engine.h"
#include "engine/core/Math.h"

#include <SDL2/SDL.h>

#include <memory>
#include <string>

namespace engine {

class TextureCache;

// Draws the UI. In the window it draws with an SDL renderer every frame and presents; headless it draws
// the same way into a software surface, but only when asked (a screenshot, or drawing switched on), so
// tests that never look pay nothing.
class Renderer : public EngineService {
public:
    static Renderer& Get();
    Renderer();
    ~Renderer() override;

    // Opens the resizable window. False, with a log line, when there is no display.
    bool OpenWindow(const std::string& title, int width, int height);
    [[nodiscard]] bool HasWindow() const { return m_window != nullptr; }
    [[nodiscard]] SDL_Window* Window() const { return m_window; }

    // The render phase: draw and present in the window; headless only when drawing is on.
    void RenderPhase();
    // Draws the scene as it stands into the current target (window back buffer or surface).
    void Draw();
    void SetHeadlessDrawing(bool everyFrame) { m_headlessEveryFrame = everyFrame; }

    // Draws the scene as it stands and writes it as PNG. False, with a log line, on failure.
    bool Screenshot(const std::string& path);
    // The headless surface after the last draw (null before it).
    [[nodiscard]] SDL_Surface* Surface() const { return m_surface; }
    // Pixel of the last headless draw at screen point (origin bottom-left); clear outside.
    [[nodiscard]] Color PixelAt(int x, int y) const;

    [[nodiscard]] std::int64_t FramesDrawn() const { return m_framesDrawn; }
    // Texture switches of the last frame drawn (see UiPainter::TextureSwitches).
    [[nodiscard]] int TextureSwitches() const { return m_textureSwitches; }

private:
    bool EnsureSoftwareTarget(int width, int height);
    void DestroyTarget();

    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Surface* m_surface = nullptr;
    std::unique_ptr<TextureCache> m_cache;
    bool m_headlessEveryFrame = false;
    bool m_videoInit = false;
    std::int64_t m_framesDrawn = 0;
    int m_textureSwitches = 0;
};

} // namespace engine
