#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
template <typename T>
class TypeBuilder;
} // namespace engine

// A whole mission scene that the mission manager switches, one on show at a time. Unlike the scene
// panels it is no interactive object: the mission manager owns its fades and its panels.
class MissionSceneBase : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<MissionSceneBase>& t);

    virtual void Btn_OpenNoAnim(std::function<void()> action);
    virtual void Btn_Open(std::function<void()> action);
    virtual void Btn_Open();
    // Leaves this scene for the named one, behind the fade.
    virtual void Btn_Close(std::string openSceneName);
    virtual void Init();
    virtual void SetActiveTrue();
    virtual void Open();
    virtual void Close();

    bool m_IsDrakOpen = true; // opened behind a black fade
    bool IsOpen = false;
};

// A mission scene with an opening dialogue and a completed look, like the mission panels but without
// visit or exit keys and without a completion incident.
class UISceneBase : public MissionSceneBase {
public:
    static void Reflect(engine::TypeBuilder<UISceneBase>& t);

    void Init() override;
    void Open() override;
    virtual void Complete();
    virtual void ChatEnd();
    void OpenStartChat();

    [[nodiscard]] std::string m_Value() const;
    // Saves only under a non-empty key.
    void Setm_Value(const std::string& value);

    std::string m_OperationName;
    std::vector<engine::Ref<engine::GameObject>> m_ObjActiveTrue;
    std::vector<engine::Ref<engine::GameObject>> m_ObjActiveFalse;
    std::vector<std::string> m_OpenChatID;
    int chat_index = 0;
};
