/*
 * Owns the SDL window, renderer, headless surface and texture cache, and runs the drawing of a
 * frame. Draw picks the target: the window's back buffer when there is a window, otherwise a
 * software surface made on demand at the application's screen size. RenderPhase calls Draw each
 * frame and presents; Screenshot calls it once, then encodes the pixels to PNG in memory before
 * writing them. The renderer and its cache are replaced together, because textures are tied to the
 * renderer that made them.
 */
#include "engine/render/Renderer.h"

#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/render/TextureCache.h"
#include "engine/render/UiPainter.h"

#include <SDL2/SDL_image.h>

#include <filesystem>

namespace engine {

Renderer& Renderer::Get() {
    return Engine::Current().Service<Renderer>();
}

Renderer::Renderer() = default;

Renderer::~Renderer() {
    // The order is cache, renderer, surface, window, then the video subsystem, so nothing is
    // released while something built on it still exists.
    DestroyTarget();
    if (m_window) {
        SDL_DestroyWindow(m_window);
        m_window = nullptr;
    }
    if (m_videoInit) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

void Renderer::DestroyTarget() {
    m_cache.reset(); // textures belong to the renderer: drop them first
    if (m_renderer) {
        SDL_DestroyRenderer(m_renderer);
        m_renderer = nullptr;
    }
    // Freed after the renderer, because the software renderer draws straight into this surface.
    if (m_surface) {
        SDL_FreeSurface(m_surface);
        m_surface = nullptr;
    }
}

bool Renderer::OpenWindow(const std::string& title, int width, int height) {
    if (m_window) {
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Warning(std::string("render: no display (") + SDL_GetError() + ")");
        return false;
    }
    // Records that this object holds one reference on the video subsystem. Each later failure path
    // gives it back and clears the flag, so the destructor does not quit it twice.
    m_videoInit = true;
    // SDL falls back to drivers that show nothing when no display answers; that is "no display" to us,
    // unless someone asked for such a driver by name.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
        Log::Warning("render: no display (only the " + driver + " video driver answers)");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        m_videoInit = false;
        return false;
    }
    m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_RESIZABLE);
    if (!m_window) {
        Log::Warning(std::string("render: cannot open a window (") + SDL_GetError() + ")");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        m_videoInit = false;
        return false;
    }
    // A headless target may exist from earlier draws. It has to go before m_renderer is
    // overwritten, or its renderer, surface and cached textures would leak or go stale.
    DestroyTarget();
    m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Software rendering is the fallback when no accelerated renderer with vsync can be made.
    if (!m_renderer) {
        m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!m_renderer) {
        Log::Warning(std::string("render: no renderer for the window (") + SDL_GetError() + ")");
        SDL_DestroyWindow(m_window);
        m_window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        m_videoInit = false;
        return false;
    }
    m_cache = std::make_unique<TextureCache>(m_renderer);
    SDL_DisableScreenSaver();
    SDL_StartTextInput();
    // The screen size comes from what the renderer really outputs, which can differ from the size
    // asked for; the requested size stays if the query fails.
    int w = width, h = height;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    Application::SetScreenSize(w, h);
    return true;
}

bool Renderer::EnsureSoftwareTarget(int width, int height) {
    // SDL needs a real area to draw into, so a size of 0x0 becomes 1x1.
    width = std::max(1, width);
    height = std::max(1, height);
    // The target is reused while its size stays the same, which also keeps the cached textures
    // from one draw to the next.
    if (m_surface && m_surface->w == width && m_surface->h == height && m_renderer) {
        return true;
    }
    DestroyTarget();
    m_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!m_surface) {
        Log::Error(std::string("render: cannot make a ") + std::to_string(width) + "x" +
                   std::to_string(height) + " surface: " + SDL_GetError());
        return false;
    }
    m_renderer = SDL_CreateSoftwareRenderer(m_surface);
    if (!m_renderer) {
        Log::Error(std::string("render: no software renderer: ") + SDL_GetError());
        SDL_FreeSurface(m_surface);
        m_surface = nullptr;
        return false;
    }
    m_cache = std::make_unique<TextureCache>(m_renderer);
    return true;
}

void Renderer::Draw() {
    int w = Application::ScreenWidth();
    int h = Application::ScreenHeight();
    if (m_window) {
        // Read again for each draw, since the window is resizable.
        SDL_GetRendererOutputSize(m_renderer, &w, &h);
    } else if (!EnsureSoftwareTarget(w, h)) {
        return;
    }
    UiPainter painter(m_renderer, *m_cache, w, h);
    painter.DrawScene();
    m_textureSwitches = painter.TextureSwitches();
    m_cache->EndFrame();
    ++m_framesDrawn;
}

void Renderer::RenderPhase() {
    if (m_window) {
        Draw();
        SDL_RenderPresent(m_renderer);
    } else if (m_headlessEveryFrame) {
        Draw();
    }
}

namespace {

// SDL write callback: appends size * count bytes to the string and returns the number of objects,
// not bytes, as SDL expects.
size_t AppendToString(SDL_RWops* ctx, const void* data, size_t size, size_t count) {
    static_cast<std::string*>(ctx->hidden.unknown.data1)
        ->append(static_cast<const char*>(data), size * count);
    return count;
}

// Only the stream structure is freed; the string belongs to the caller of EncodePng.
int CloseStringStream(SDL_RWops* ctx) {
    SDL_FreeRW(ctx);
    return 0;
}

bool EncodePng(SDL_Surface* surface, std::string& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        return false;
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->write = AppendToString;
    rw->close = CloseStringStream;
    rw->hidden.unknown.data1 = &out;
    // The 1 makes SDL_image close the stream, which frees rw through CloseStringStream, so it must
    // not be freed again here.
    return IMG_SavePNG_RW(surface, rw, 1) == 0 && !out.empty();
}

} // namespace

bool Renderer::Screenshot(const std::string& path) {
    // Drawn afresh and read before any present, because the back buffer's contents are not
    // dependable after SDL_RenderPresent. This counts as a drawn frame.
    Draw();
    if (!m_renderer) {
        Log::Error("screenshot " + path + ": nothing to draw into");
        return false;
    }
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) {
        std::filesystem::create_directories(parent, ec);
    }
    // Headless, the surface itself is encoded and remains ours; for a window the pixels are copied
    // into an owned surface, which is freed on every way out.
    SDL_Surface* shot = m_surface;
    SDL_Surface* owned = nullptr;
    if (m_window) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(m_renderer, &w, &h);
        owned = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!owned || SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, owned->pixels,
                                           owned->pitch) != 0) {
            Log::Error("screenshot " + path + ": cannot read the window (" + SDL_GetError() + ")");
            if (owned) {
                SDL_FreeSurface(owned);
            }
            return false;
        }
        shot = owned;
    }
    // Encoded in memory, then written with checked writes: SDL's file stream reports a full disk as
    // success.
    std::string png;
    bool ok = shot && EncodePng(shot, png);
    if (!ok) {
        Log::Error("screenshot " + path + ": cannot encode PNG (" + IMG_GetError() + ")");
    } else if (!Files::WriteAllBytes(path, png)) {
        Log::Error("screenshot " + path + ": cannot write the file");
        ok = false;
    }
    if (owned) {
        SDL_FreeSurface(owned);
    }
    return ok;
}

Color Renderer::PixelAt(int x, int y) const {
    if (!m_surface || x < 0 || y < 0 || x >= m_surface->w || y >= m_surface->h) {
        return Color::Clear();
    }
    // Surface rows run from the top, screen points from the bottom: at height 600, y = 0 reads row
    // 599 and y = 599 reads row 0.
    int row = m_surface->h - 1 - y;
    const auto* p = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(m_surface->pixels) +
                                                    row * m_surface->pitch);
    // ARGB8888 keeps alpha in the top byte, then red, green and blue; 0x80FF0000 gives red 255 and
    // alpha 128.
    Uint32 v = p[x];
    return Color::From255(static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                          static_cast<int>(v & 0xFF), static_cast<int>((v >> 24) & 0xFF));
}

} // namespace engine
