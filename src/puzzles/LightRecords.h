#pragma once
#include <vector>

namespace engine {
template <typename T>
class TypeBuilder;
}

// Small records the light and box puzzles read from their templates.

// The other lights a toggle-lock switch turns together with its own.
struct ToggleLightInfo {
    static void Reflect(engine::TypeBuilder<ToggleLightInfo>& t);
    std::vector<int> m_lightIndex;
};

// For one switch of a chapter light puzzle: the lights it toggles.
struct LightOnInfo {
    static void Reflect(engine::TypeBuilder<LightOnInfo>& t);
    std::vector<int> m_lightIndex;
};

// For one switch of the falling-blocks light puzzle: the lights it toggles.
struct LightOnInfoIndex {
    static void Reflect(engine::TypeBuilder<LightOnInfoIndex>& t);
    std::vector<int> m_lightIndex;
};

// For one number display of a box puzzle: the light cells whose values add up to its number.
struct BoxLightOnInfoIndex {
    static void Reflect(engine::TypeBuilder<BoxLightOnInfoIndex>& t);
    std::vector<int> m_lightIndex;
};

// For one cell of a sliding board: whether a block on it may move up, down, left, right.
struct MoveWorkBoxInfo {
    static void Reflect(engine::TypeBuilder<MoveWorkBoxInfo>& t);
    std::vector<bool> m_CanMove = std::vector<bool>(4, false);
};
