#pragma once
#include "engine/core/Engine.h"
#include "engine/core/Math.h"

#include <memory>

namespace engine {

class Collider2D;

// The Box2D world, one per engine (an engine service), stepped in the physics phase at the fixed step.
// Positions are world units: under the root canvas (scale 0.01) one canvas unit is 0.01. Contacts are
// gathered during Box2D's step and delivered after it, so callbacks may destroy and deactivate freely.
class PhysicsWorld final : public EngineService {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    static PhysicsWorld& Get();
    // Colliders register once they wake; the world drops them when they are destroyed.
    void Register(Collider2D* collider);

    // One fixed step: sync bodies from transforms, simulate, write dynamic bodies back, deliver contacts.
    void Step(float dt);

    [[nodiscard]] Vec2 Gravity() const;
    void SetGravity(Vec2 g);
    // Colliders currently in the world (enabled on an active object), for tests and tools.
    [[nodiscard]] int ColliderCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    Engine* m_engine = nullptr;
    int m_hook = 0;
};

} // namespace engine
