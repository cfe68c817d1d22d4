/*
 * Drains SDL's event queue and translates mouse, finger, key and text events into RawInput, which
 * Input::Push hands to the event system. Both coordinate helpers produce screen pixels with y
 * pointing up, so later stages need not know which device an event came from. Window resizing and
 * quitting go straight to Application.
 */
#include "engine/input/WindowInput.h"

#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/render/Renderer.h"

#include <SDL2/SDL.h>

#include <map>

namespace engine {

namespace {

// Window pixels (y down) to screen pixels (origin bottom-left), scaled to the renderer output.
Vec2 ToScreen(int x, int y) {
    // Mouse coordinates are in window units, which can differ from output pixels on high-density
    // displays. With a 400x300 window and an 800x600 screen, (100,50) becomes (200,500). The max
    // with 1 avoids a division by zero.
    SDL_Window* w = Renderer::Get().Window();
    int ww = 1, wh = 1;
    SDL_GetWindowSize(w, &ww, &wh);
    float sx = static_cast<float>(Application::ScreenWidth()) / static_cast<float>(std::max(1, ww));
    float sy = static_cast<float>(Application::ScreenHeight()) / static_cast<float>(std::max(1, wh));
    return {static_cast<float>(x) * sx,
            static_cast<float>(Application::ScreenHeight()) - static_cast<float>(y) * sy};
}

// SDL reports fingers as fractions of the window with y down. On an 800x600 screen (0.25,0.1)
// becomes (200,540).
Vec2 FingerToScreen(float nx, float ny) {
    return {nx * static_cast<float>(Application::ScreenWidth()),
            (1.f - ny) * static_cast<float>(Application::ScreenHeight())};
}

} // namespace

void PumpWindowEvents() {
    // SDL finger ids are large numbers; pointers use 0, 1, ... (the lowest free slot) instead.
    static std::map<SDL_FingerID, int> fingers;
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
        case SDL_QUIT:
            Application::Quit();
            break;
        case SDL_WINDOWEVENT:
            if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                int w = 0, h = 0;
                SDL_GetRendererOutputSize(SDL_GetRenderer(Renderer::Get().Window()), &w, &h);
                Application::SetScreenSize(w, h);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL can also report touches as mouse events. Without this check one tap could arrive
            // twice, as a finger and as pointer -1.
            if (ev.button.button == SDL_BUTTON_LEFT && ev.button.which != SDL_TOUCH_MOUSEID) {
                RawInput in;
                in.kind =
                    ev.type == SDL_MOUSEBUTTONDOWN ? RawInput::Kind::PointerDown : RawInput::Kind::PointerUp;
                in.pointerId = -1;
                in.position = ToScreen(ev.button.x, ev.button.y);
                Input::Push(in);
            }
            break;
        case SDL_MOUSEMOTION:
            // Motion is passed on with or without a button held; the event system tells dragging
            // from hovering.
            if (ev.motion.which != SDL_TOUCH_MOUSEID) {
                RawInput in;
                in.kind = RawInput::Kind::PointerMove;
                in.pointerId = -1;
                in.position = ToScreen(ev.motion.x, ev.motion.y);
                Input::Push(in);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            RawInput in;
            in.position = FingerToScreen(ev.tfinger.x, ev.tfinger.y);
            if (ev.type == SDL_FINGERDOWN) {
                // Tries slots from 0 upwards until no finger holds the number. With 0 and 2 taken,
                // the new finger gets 1.
                int slot = 0;
                while (true) {
                    bool taken = false;
                    for (auto& [k, v] : fingers) {
                        taken = taken || v == slot;
                    }
                    if (!taken) {
                        break;
                    }
                    ++slot;
                }
                fingers[ev.tfinger.fingerId] = slot;
                in.kind = RawInput::Kind::PointerDown;
                in.pointerId = slot;
            } else {
                auto it = fingers.find(ev.tfinger.fingerId);
                // A finger whose down was not seen has no slot. This break leaves the switch, so
                // nothing is pushed.
                if (it == fingers.end()) {
                    break;
                }
                in.pointerId = it->second;
                in.kind = ev.type == SDL_FINGERUP ? RawInput::Kind::PointerUp : RawInput::Kind::PointerMove;
                // The slot is freed after its number was copied into the event, so the next finger
                // down can reuse it.
                if (ev.type == SDL_FINGERUP) {
                    fingers.erase(it);
                }
            }
            Input::Push(in);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            SDL_Keycode k = ev.key.keysym.sym;
            bool down = ev.type == SDL_KEYDOWN;
            RawInput in;
            if (k == SDLK_ESCAPE || k == SDLK_AC_BACK) {
                // Key repeats are dropped, so holding Escape gives one down and one up. Backspace
                // has no such check and goes on deleting while held.
                if (ev.key.repeat == 0) {
                    in.kind = down ? RawInput::Kind::EscapeDown : RawInput::Kind::EscapeUp;
                    Input::Push(in);
                }
            } else if (down && k == SDLK_BACKSPACE) {
                in.kind = RawInput::Kind::Backspace;
                Input::Push(in);
            } else if (down && (k == SDLK_RETURN || k == SDLK_KP_ENTER)) {
                in.kind = RawInput::Kind::Submit;
                Input::Push(in);
            }
            break;
        }
        // Typed characters arrive here as UTF-8, already composed by the keyboard layout, which is
        // why the key cases above handle only control keys.
        case SDL_TEXTINPUT: {
            RawInput in;
            in.kind = RawInput::Kind::Text;
            in.text = ev.text.text;
            Input::Push(in);
            break;
        }
        default:
            break;
        }
    }
}

} // namespace engine
