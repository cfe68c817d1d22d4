// The window's SDL events become pointer input, on SDL's dummy video driver (no display involved).
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/render/Renderer.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Puts the event in SDL's queue, so the input sees nothing until a later StepFrames drains it.
// SDL_Event is a union whose motion and button members overlap, so just the one that belongs to
// the type is filled.
void Push(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    SDL_PushEvent(&e);
}

TEST(WindowInput, MouseClicksAButtonAndClosingTheWindowQuits) {
    // SDL picks its driver when video starts, so the variable has to be set before OpenWindow.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    engine::testing::Harness h;
    ASSERT_TRUE(engine::Renderer::Get().OpenWindow("test", 1136, 640));
    engine::GameObject* root = engine::GameObject::Create("Root", nullptr, true);
    root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::GraphicRaycaster>();
    engine::GameObject* b = engine::GameObject::Create("B", root, true);
    b->AddComponent<engine::Image>();
    int clicks = 0;
    b->AddComponent<engine::Button>()->onClick.AddListener(std::function<void()>([&] { ++clicks; }));

    // Window pixels have y down: (568, 300) is 20 px above the centre, inside the 100 x 100 button.
    Push(SDL_MOUSEBUTTONDOWN, 568, 300);
    h.StepFrames(1);
    EXPECT_TRUE(engine::Input::PointerDownThisFrame());
    // The y is flipped against the window height: 640 - 300 = 340.
    EXPECT_EQ(engine::Input::PointerPosition(), engine::Vec2(568, 340));
    // The release lands 2 px away from the press and still on the button, so the pair counts as
    // one click.
    Push(SDL_MOUSEMOTION, 570, 302);
    Push(SDL_MOUSEBUTTONUP, 570, 302);
    h.StepFrames(1);
    EXPECT_EQ(clicks, 1);
    // Once the button is up, no touch may stay behind.
    EXPECT_EQ(engine::Input::TouchCount(), 0);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    h.StepFrames(1);
    EXPECT_TRUE(engine::Application::QuitRequested());
    unsetenv("SDL_VIDEODRIVER");
}

} // namespace
