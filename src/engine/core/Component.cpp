/*
 * Handles a component's enabling, its routines and its removal from the scene on destruction.
 * m_enabled holds what was asked for, while m_enableDelivered records whether OnEnable has run
 * without a matching OnDisable, so the two callbacks stay paired. Routines are owned by the
 * component, and its destructor stops them.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

Component::~Component() {
    Scene::BumpStructureRevision();
    if (Scene::HasCurrent()) {
        Scene::Current().Untrack(this);
    }
    if (RoutineScheduler* s = RoutineScheduler::Current()) {
        s->StopOwner(this);
    }
}

// The component must already be attached to an object, as the pointer is not checked.
Transform& Component::transform() const {
    return m_gameObject->transform();
}

RectTransform* Component::rectTransform() const {
    return m_gameObject->rectTransform();
}

bool Component::IsActiveAndEnabled() const {
    return m_enabled && m_gameObject && m_gameObject->ActiveInHierarchy() && !IsDestroying();
}

void Component::SetEnabled(bool enabled) {
    if (IsTransform() || enabled == m_enabled) {
        return;
    }
    m_enabled = enabled;
    // Only the flag changes here; on an inactive object or with the lifecycle suppressed, no
    // callback runs from this call.
    if (!m_gameObject || !m_gameObject->ActiveInHierarchy() || Scene::Current().LifecycleSuppressed()) {
        return;
    }
    if (enabled && !m_enableDelivered) {
        if (!m_awoken) {
            // Set before the call, so enabling again from inside Awake cannot run it twice.
            m_awoken = true;
            Awake();
        }
        m_enableDelivered = true;
        OnEnable();
        Scene::Current().QueueStart(this);
    } else if (!enabled && m_enableDelivered) {
        // Cleared first, so a nested SetEnabled in OnDisable sees the current state.
        m_enableDelivered = false;
        OnDisable();
    }
}

std::string Component::TypeName() const {
    return m_type ? m_type->name : std::string("Component");
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return StartGuarded(std::move(routine), nullptr);
}

RoutineHandle Component::StartRoutine(Routine routine, const Object& guard) {
    return StartGuarded(std::move(routine), &guard);
}

RoutineHandle Component::StartGuarded(Routine routine, const Object* guard) {
    RoutineScheduler* s = RoutineScheduler::Current();
    if (!s) {
        Log::Error("StartRoutine: no engine is running");
        return {};
    }
    // Only the object's activity counts: a disabled component on an active object can still start
    // routines.
    if (!m_gameObject || !m_gameObject->ActiveInHierarchy()) {
        Log::Warning("StartRoutine on inactive object " +
                     (m_gameObject ? m_gameObject->Path() : std::string()) + " ignored");
        return {};
    }
    return s->Start(std::move(routine), this, guard);
}

void Component::StopRoutine(RoutineHandle handle) {
    if (RoutineScheduler* s = RoutineScheduler::Current()) {
        s->Stop(handle);
    }
}

void Component::StopAllRoutines() {
    if (RoutineScheduler* s = RoutineScheduler::Current()) {
        s->StopOwner(this);
    }
}

} // namespace engine
