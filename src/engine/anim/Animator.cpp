/*
 * Turns controller JSON into states, parameters and transitions, and plays such a controller on a
 * game object. SetController copies the parameter defaults into the animator's own map, so later
 * Set calls leave the shared controller unchanged. StepAnimation advances the time in the current
 * state, samples the clip and fires its events, then lets TryTransitions choose a next state from
 * the parameters. A state begins in Enter, which sets the time and poses the object at once. Event
 * handlers may destroy the animator or change its state, so the step checks for both after firing
 * events.
 */
#include "engine/anim/Animator.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// On a missing key or a value of another type, out keeps what it held, so callers can preset a
// default and ignore the result.
bool ReadString(const Json& j, const char* key, std::string& out) {
    if (j.contains(key) && j[key].is_string()) {
        out = j[key].get<std::string>();
        return true;
    }
    return false;
}

} // namespace

// Returns the first match, so with duplicate names the later states can't be reached by name.
int AnimatorController::FindState(const std::string& stateName) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Returns a controller even for bad input: a broken parameter, state or transition is skipped with
// a warning and the rest still loads. States have to be read before the default state and the
// transitions, because both turn names into indices with FindState. Those indices stay right only
// while the order of states is unchanged.
std::shared_ptr<AnimatorController> AnimatorController::FromJson(const Json& j,
                                                                 const std::string& controllerName) {
    auto c = std::make_shared<AnimatorController>();
    c->name = controllerName;
    auto warn = [&](const std::string& what) {
        Log::Warning("controller '" + controllerName + "': " + what);
    };
    if (!j.is_object()) {
        warn("not a JSON object; empty controller used");
        return c;
    }
    if (j.contains("parameters") && j["parameters"].is_array()) {
        for (const Json& pj : j["parameters"]) {
            Parameter p;
            std::string type;
            if (!pj.is_object() || !ReadString(pj, "name", p.name)) {
                warn("a parameter without a name; skipped");
                continue;
            }
            ReadString(pj, "type", type);
            // A missing or unknown type ends up as Bool.
            p.type = type == "Int"       ? AnimatorParamType::Int
                     : type == "Float"   ? AnimatorParamType::Float
                     : type == "Trigger" ? AnimatorParamType::Trigger
                                         : AnimatorParamType::Bool;
            if (pj.contains("default")) {
                const Json& d = pj["default"];
                // Values of all types share one float: true becomes 1, a number is taken as it is,
                // and a default of another kind gives 0.
                p.value = d.is_boolean() ? (d.get<bool>() ? 1.f : 0.f) : d.is_number() ? d.get<float>() : 0.f;
            }
            c->parameters.push_back(p);
        }
    }
    if (j.contains("states") && j["states"].is_array()) {
        for (const Json& sj : j["states"]) {
            State s;
            if (!sj.is_object() || !ReadString(sj, "name", s.name)) {
                warn("a state without a name; skipped");
                continue;
            }
            std::string clipRef;
            // An object is a clip embedded in the controller and is named after controller and
            // state; a string is a reference to load. With neither, the state has no clip and its
            // length is 0.
            if (sj.contains("clip") && sj["clip"].is_object()) {
                s.clip = AnimationClip::FromJson(sj["clip"], controllerName + "/" + s.name);
            } else if (ReadString(sj, "clip", clipRef)) {
                s.clip = AnimationClip::Load(clipRef);
            }
            if (sj.contains("speed") && sj["speed"].is_number()) {
                s.speed = sj["speed"].get<float>();
            }
            // An explicit loop flag overrides the clip's own wrap mode. Without the flag, a state
            // that has no clip doesn't loop.
            if (sj.contains("loop") && sj["loop"].is_boolean()) {
                s.loop = sj["loop"].get<bool>();
            } else {
                s.loop = s.clip && s.clip->wrap == WrapMode::Loop;
            }
            c->states.push_back(std::move(s));
        }
    }
    std::string def;
    if (ReadString(j, "defaultState", def)) {
        int i = c->FindState(def);
        if (i < 0) {
            warn("default state '" + def + "' is missing; the first state is used");
        }
        // FindState gives -1 for a missing name, which max turns into index 0. That index is also
        // stored when there are no states at all, so SetController tests for an empty list before
        // it uses it.
        c->defaultState = std::max(0, i);
    }
    if (j.contains("transitions") && j["transitions"].is_array()) {
        for (const Json& tj : j["transitions"]) {
            Transition t;
            std::string from, to;
            if (!tj.is_object() || !ReadString(tj, "to", to) || c->FindState(to) < 0) {
                warn("a transition to a missing state; skipped");
                continue;
            }
            t.to = c->FindState(to);
            ReadString(tj, "from", from);
            // An absent source or "Any" means -1, but FindState also answers -1 for an unknown
            // name. The check below tells the two apart; without it a misspelt source would become
            // a transition from any state.
            t.from = from.empty() || from == "Any" ? -1 : c->FindState(from);
            if (!from.empty() && from != "Any" && t.from < 0) {
                warn("a transition from missing state '" + from + "'; skipped");
                continue;
            }
            // The presence of a number is what makes the transition wait for an exit time; the
            // default of 1 in exitTime has no effect by itself.
            if (tj.contains("exitTime") && tj["exitTime"].is_number()) {
                t.hasExitTime = true;
                t.exitTime = tj["exitTime"].get<float>();
            }
            if (tj.contains("conditions") && tj["conditions"].is_array()) {
                for (const Json& cj : tj["conditions"]) {
                    Condition cond;
                    std::string mode;
                    if (!cj.is_object() || !ReadString(cj, "param", cond.param)) {
                        continue;
                    }
                    ReadString(cj, "mode", mode);
                    // A missing or unknown mode is read as If, which passes when the parameter
                    // isn't 0.
                    cond.mode = mode == "IfNot"      ? Condition::Mode::IfNot
                                : mode == "Greater"  ? Condition::Mode::Greater
                                : mode == "Less"     ? Condition::Mode::Less
                                : mode == "Equals"   ? Condition::Mode::Equals
                                : mode == "NotEqual" ? Condition::Mode::NotEqual
                                                     : Condition::Mode::If;
                    if (cj.contains("value") && cj["value"].is_number()) {
                        cond.threshold = cj["value"].get<float>();
                    }
                    t.conditions.push_back(cond);
                }
            }
            c->transitions.push_back(std::move(t));
        }
    }
    return c;
}

// A null result is logged and handed on; SetController accepts it and leaves the animator idle.
std::shared_ptr<AnimatorController> AnimatorController::Load(const std::string& ref) {
    auto c = LoadParsedAsset<AnimatorController>(ref, AssetKind::Controller, &AnimatorController::FromJson);
    if (!c) {
        Log::Warning("controller '" + ref + "' not found");
    }
    return c;
}

// Only the reference and the speed are exposed as fields. The controller itself is resolved from
// the reference in Awake.
void Animator::Reflect(TypeBuilder<Animator>& t) {
    t.Field("m_Controller", &Animator::m_controllerRef);
    t.Field("m_Speed", &Animator::m_speed);
}

void Animator::Awake() {
    AnimationSystem::Get().Register(this, this);
    // A controller given through SetController before this point is kept, and the reference is
    // then not loaded.
    if (!m_controller && !m_controllerRef.empty()) {
        SetController(AnimatorController::Load(m_controllerRef));
    }
}

// Drops all parameter values and the current state of the former controller. With a null
// controller or one without states, m_state stays at -1, on which StepAnimation returns early.
void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    m_controller = std::move(controller);
    m_params.clear();
    m_state = -1;
    if (!m_controller) {
        return;
    }
    for (const auto& p : m_controller->parameters) {
        // If two parameters share a name, the later one wins.
        m_params[p.name] = {p.type, p.value};
    }
    if (!m_controller->states.empty()) {
        Enter(m_controller->defaultState, 0);
    }
}

// The index must be valid for m_controller: callers pass a result of FindState, a stored
// transition target or the default state. Entering the current state again restarts it.
void Animator::Enter(int state, float normalizedTime) {
    m_state = state;
    // StateLength reads m_state, so m_state has to be set first. With a clip of length 2, a
    // normalized time of 0.5 gives 1 second; negative input starts at 0.
    m_time = std::max(0.f, normalizedTime) * StateLength();
    // Makes the next step count events that lie exactly on the start time, which would otherwise
    // be taken as already passed.
    m_firstFrame = true;
    const auto& s = m_controller->states[static_cast<size_t>(state)];
    if (s.clip) {
        // Poses the object now rather than at the next step, without firing events. For a length
        // of 2 and m_time of 2.5, a looping state is sampled at 0.5 and a non-looping one at 2.
        // The length test keeps fmod from dividing by 0.
        s.clip->Sample(gameObject(), s.loop && s.clip->length > 0 ? std::fmod(m_time, s.clip->length)
                                                                  : std::min(m_time, s.clip->length));
    }
}

float Animator::StateLength() const {
    if (!m_controller || m_state < 0) {
        return 0;
    }
    const auto& s = m_controller->states[static_cast<size_t>(m_state)];
    return s.clip ? s.clip->length : 0.f;
}

// Having no controller is reported the same way as an unknown name. Parameters keep their values
// across the jump.
bool Animator::Play(const std::string& state, float normalizedTime) {
    int i = m_controller ? m_controller->FindState(state) : -1;
    if (i < 0) {
        Log::Warning("animator on " + gameObject().Path() + " has no state '" + state + "'");
        return false;
    }
    Enter(i, normalizedTime);
    return true;
}

std::string Animator::CurrentStateName() const {
    if (!m_controller || m_state < 0) {
        return "";
    }
    return m_controller->states[static_cast<size_t>(m_state)].name;
}

// m_time isn't wrapped for loops, so two and a half cycles give 2.5. A state of length 0 counts as
// finished and returns 1, which lets exit times up to 1 pass at once.
float Animator::NormalizedTime() const {
    float len = StateLength();
    return len > 0 ? m_time / len : 1.f;
}

// Lookup for the setters: it doesn't create parameters, and op puts the calling method's name in
// the warning.
Animator::Param* Animator::FindParam(const std::string& name, const char* op) {
    auto it = m_params.find(name);
    if (it == m_params.end()) {
        Log::Warning(std::string("animator on ") + gameObject().Path() + ": " + op +
                     " of unknown parameter '" + name + "'");
        return nullptr;
    }
    return &it->second;
}

// Silent lookup for reads, where an unknown name falls back to false or 0 in the getters.
const Animator::Param* Animator::FindParam(const std::string& name) const {
    auto it = m_params.find(name);
    return it == m_params.end() ? nullptr : &it->second;
}

void Animator::SetBool(const std::string& name, bool v) {
    if (Param* p = FindParam(name, "SetBool")) {
        p->value = v ? 1.f : 0.f;
    }
}
void Animator::SetInteger(const std::string& name, int v) {
    if (Param* p = FindParam(name, "SetInteger")) {
        // A float holds whole numbers exactly only up to 16,777,216; larger values may be rounded.
        p->value = static_cast<float>(v);
    }
}
void Animator::SetFloat(const std::string& name, float v) {
    if (Param* p = FindParam(name, "SetFloat")) {
        p->value = v;
    }
}
// The value stays at 1 until a transition that tests this parameter fires or ResetTrigger is
// called, so a trigger set early waits for its transition.
void Animator::SetTrigger(const std::string& name) {
    if (Param* p = FindParam(name, "SetTrigger")) {
        p->value = 1;
    }
}
void Animator::ResetTrigger(const std::string& name) {
    if (Param* p = FindParam(name, "ResetTrigger")) {
        p->value = 0;
    }
}
bool Animator::GetBool(const std::string& name) const {
    const Param* p = FindParam(name);
    return p && p->value != 0;
}
int Animator::GetInteger(const std::string& name) const {
    const Param* p = FindParam(name);
    // Rounds to the nearest whole number, halves away from zero: 2.6 reads as 3 and -2.5 as -3.
    return p ? static_cast<int>(std::lround(p->value)) : 0;
}
float Animator::GetFloat(const std::string& name) const {
    const Param* p = FindParam(name);
    return p ? p->value : 0.f;
}
bool Animator::HasParameter(const std::string& name) const {
    return FindParam(name) != nullptr;
}

// Takes the first transition that passes, so the order in the controller is the priority, and at
// most one fires per call.
bool Animator::TryTransitions() {
    for (const auto& t : m_controller->transitions) {
        // A transition from any state is ignored while its target is already playing, or it could
        // restart that state on each step. One with a named source may still lead back to itself.
        if (t.from != m_state && !(t.from < 0 && t.to != m_state)) {
            continue;
        }
        // With an exit time of 0.75 and a length of 2, this passes from m_time 1.5 on. In a loop
        // the time keeps growing, so it stays passed in later cycles, and an exit time of 2 waits
        // for two full cycles.
        if (t.hasExitTime && NormalizedTime() < t.exitTime) {
            continue;
        }
        if (!t.hasExitTime && t.conditions.empty()) {
            continue; // would fire every frame
        }
        bool ok = true;
        for (const auto& c : t.conditions) {
            const Param* p = FindParam(c.param);
            // An unknown parameter counts as 0: If fails, IfNot passes, and Less than 1 passes.
            float v = p ? p->value : 0.f;
            using M = AnimatorController::Condition::Mode;
            switch (c.mode) {
            case M::If:
                ok = v != 0;
                break;
            case M::IfNot:
                ok = v == 0;
                break;
            case M::Greater:
                ok = v > c.threshold;
                break;
            case M::Less:
                ok = v < c.threshold;
                break;
            case M::Equals:
                ok = std::abs(v - c.threshold) < 1e-6f;
                break;
            case M::NotEqual:
                ok = std::abs(v - c.threshold) >= 1e-6f;
                break;
            }
            if (!ok) {
                break;
            }
        }
        if (!ok) {
            continue;
        }
        // Runs only once all conditions have passed, so a trigger isn't lost when another
        // condition fails. It is cleared whatever mode the condition tests it with.
        for (const auto& c : t.conditions) {
            auto it = m_params.find(c.param);
            if (it != m_params.end() && it->second.type == AnimatorParamType::Trigger) {
                it->second.value = 0; // a trigger is used up by the transition it fires
            }
        }
        Enter(t.to, 0);
        return true;
    }
    return false;
}

void Animator::StepAnimation(float dt) {
    if (!m_controller || m_state < 0) {
        return;
    }
    // State and start time are copied because event handlers can change the members during this
    // call.
    const int state = m_state;
    const auto& s = m_controller->states[static_cast<size_t>(state)];
    const float len = StateLength();
    const float from = m_time;
    const bool first = m_firstFrame;
    m_firstFrame = false;
    m_time += dt * m_speed * s.speed;
    if (s.clip && len > 0) {
        Ref<Animator> self(this);
        if (s.loop) {
            // Events of every cycle crossed, each at most once.
            float cycleStart = std::floor(from / len) * len;
            // Times are made relative to the cycle in which the step began. With length 2 and a
            // step from 3.5 to 6.5, a is 1.5 and b is 4.5, so the loop fires 1.5 to 2, then 0 to
            // 2, then 0 to 0.5.
            float a = from - cycleStart;
            float b = m_time - cycleStart;
            bool include = first;
            while (b > 0 && self && m_state == state) {
                float end = std::min(b, len);
                s.clip->FireEvents(gameObject(), a, end, include);
                if (b < len) {
                    break;
                }
                b -= len;
                a = 0;
                // Later cycles begin at 0 within this step, so events at time 0 have to be
                // included.
                include = true;
                if (b <= 0) {
                    break;
                }
            }
            // If a handler switched state, Enter has already posed the object; sampling the old
            // clip here would overwrite that pose.
            if (!self || m_state != state) {
                return;
            }
            s.clip->Sample(gameObject(), std::fmod(m_time, len));
        } else {
            // The pose comes before the events here, so handlers see the object as it is at the
            // new time. Past the end, min holds the last frame.
            s.clip->Sample(gameObject(), std::min(m_time, len));
            // Once the start time has reached the end, events stop. The first step is the
            // exception: a state entered at normalized time 1 can still fire the events at its
            // very end.
            if (from < len || first) {
                s.clip->FireEvents(gameObject(), from, std::min(m_time, len), first);
            }
            if (!self || m_state != state) {
                return;
            }
        }
    }
    // Also reached by states without a clip. Coming after the events, it can act in the same step
    // on a trigger that a handler has just set.
    TryTransitions();
}

} // namespace engine
