#pragma once
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Component.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

template <typename T>
class TypeBuilder;

enum class AnimatorParamType { Bool, Int, Float, Trigger };

// A state machine asset in our JSON format (docs/animation.md): parameters, states with clips, transitions
// on parameter conditions or exit time. Transitions are instant (no blending).
class AnimatorController final : public Asset {
public:
    [[nodiscard]] AssetKind Kind() const override { return AssetKind::Controller; }

    struct Parameter {
        std::string name;
        AnimatorParamType type = AnimatorParamType::Bool;
        float value = 0; // bools and triggers as 0/1, ints rounded
    };
    struct State {
        std::string name;
        std::shared_ptr<AnimationClip> clip; // may be null: an empty state of length 0
        float speed = 1;
        bool loop = false;
    };
    struct Condition {
        enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual } mode = Mode::If;
        std::string param;
        float threshold = 0;
    };
    struct Transition {
        int from = -1; // -1: any state
        int to = 0;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1; // normalised
    };

    std::vector<Parameter> parameters;
    std::vector<State> states;
    std::vector<Transition> transitions;
    int defaultState = 0;

    [[nodiscard]] int FindState(const std::string& stateName) const;
    static std::shared_ptr<AnimatorController> FromJson(const Json& j, const std::string& controllerName);
    static std::shared_ptr<AnimatorController> Load(const std::string& ref);
};

// Runs a controller on this object: the current state's clip plays, its events call methods by name on
// this object's components, and transitions are checked after each advance.
class Animator : public Component, public AnimationDriven {
public:
    static void Reflect(TypeBuilder<Animator>& t);

    void SetController(std::shared_ptr<AnimatorController> controller);
    [[nodiscard]] const std::shared_ptr<AnimatorController>& Controller() const { return m_controller; }

    // Jumps to a state by name at a normalised time; false (and a log line) when there is no such state.
    bool Play(const std::string& state, float normalizedTime = 0);
    [[nodiscard]] std::string CurrentStateName() const;
    [[nodiscard]] bool IsInState(const std::string& state) const { return CurrentStateName() == state; }
    // Time in the state over the clip length; past 1 for a finished non-looping state.
    [[nodiscard]] float NormalizedTime() const;
    [[nodiscard]] float Speed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }

    void SetBool(const std::string& name, bool v);
    void SetInteger(const std::string& name, int v);
    void SetFloat(const std::string& name, float v);
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    [[nodiscard]] bool GetBool(const std::string& name) const;
    [[nodiscard]] int GetInteger(const std::string& name) const;
    [[nodiscard]] float GetFloat(const std::string& name) const;
    [[nodiscard]] bool HasParameter(const std::string& name) const;

    void StepAnimation(float dt) override;

protected:
    void Awake() override;

private:
    struct Param {
        AnimatorParamType type;
        float value;
    };
    Param* FindParam(const std::string& name, const char* op);
    [[nodiscard]] const Param* FindParam(const std::string& name) const;
    void Enter(int state, float normalizedTime);
    [[nodiscard]] float StateLength() const;
    bool TryTransitions();

    std::string m_controllerRef;
    float m_speed = 1;
    std::shared_ptr<AnimatorController> m_controller;
    std::map<std::string, Param> m_params;
    int m_state = -1;
    float m_time = 0;
    bool m_firstFrame = false;
};

} // namespace engine
