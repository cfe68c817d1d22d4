#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

#include <string_view>

namespace engine {
class Graphic;
class Image;
class Text;
} // namespace engine

// Null tests, colours and anchored positions of UI elements.
class ExtendClass {
public:
    // True for an absent or empty string (white space counts as characters).
    [[nodiscard]] static bool IsNull(const char* str) { return str == nullptr || *str == '\0'; }
    [[nodiscard]] static bool IsNull(std::string_view str) { return str.empty(); }

    // Colour from 0..255 components, each divided by 255.
    static void SetColor(engine::Text& text, int r, int g, int b, int a);
    // Alpha = value / 255, not clamped; red, green and blue kept.
    static void SetAlpha(engine::Image& image, int value);

    // The T of the node at a path below this one; null when the path finds nothing.
    template <typename T>
    static T* GetComponent(engine::Transform& node, std::string_view path) {
        engine::GameObject* g = node.gameObject().Find(path);
        return g ? g->GetComponent<T>() : nullptr;
    }

    // Anchored positions; an element without a UI rectangle logs an error and is left alone ((0, 0) read).
    static void SetUIPositionAn(engine::Graphic& graphic, engine::Vec2 position);
    [[nodiscard]] static engine::Vec2 GetUIPositionAn(engine::Graphic& graphic);
    static void SwapUIPositionAn(engine::Graphic& a, engine::Graphic& b);
};
