#pragma once
#include "engine/core/Ref.h"
#include "ui/GameBase.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
template <typename T>
class TypeBuilder;
} // namespace engine

// A full-screen scene of a chapter (a room, a street) that the panel manager stacks and switches.
class PanelBase : public GameBase {
public:
    static void Reflect(engine::TypeBuilder<PanelBase>& t);

    // Remembers the chapter parent; the mission calls it once when the chapter is built.
    void Init() override;
    virtual void Btn_OpenNoAnim(std::function<void()> action);
    virtual void Btn_Open(std::function<void()> action);
    virtual void Btn_Close(std::function<void()> action);
    // The gated open of buttons and chapter code: refuses with "535" once every precondition is done.
    virtual void Btn_Open();
    virtual void Btn_Close();
    virtual void SetActiveTrue();
    virtual void Open();
    virtual void Close();
    void ShowTopTip(const std::string& str);

    std::array<bool, 2> m_IsDrakOpenClose{false, false}; // 0: open behind black, 1: close behind black
    std::vector<std::string> m_Precondition;
    bool IsOpen = false;
    engine::Ref<engine::GameObject> m_InitTransform;
    bool m_IsMoveScene = true;
};
