#pragma once
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <memory>
#include <vector>

namespace engine {

template <typename T>
class TypeBuilder;
class Material;

// A simple emitter: particles leave the object's local origin (or a burst point) in random directions within
// a cone, live for their lifetime and move in a straight line under optional gravity. Its state is what the
// game and tests read; drawing is left to the renderer (or nothing).
class ParticleSystem : public Component, public AnimationDriven {
public:
    struct Particle {
        Vec2 position; // local units
        Vec2 velocity;
        float age = 0;
        float lifetime = 1;
    };
    static void Reflect(TypeBuilder<ParticleSystem>& t);

    void Play();
    // Stops emitting; with clear the live particles go at once, otherwise they run out.
    void Stop(bool clear = false);
    void Clear() { m_particles.clear(); }
    [[nodiscard]] bool IsPlaying() const { return m_playing; }
    // Playing or with particles left.
    [[nodiscard]] bool IsAlive() const { return m_playing || !m_particles.empty(); }
    void Emit(int count);
    // A burst at a local point (used where a hit lands).
    void EmitAt(Vec2 localPoint, int count);
    [[nodiscard]] const std::vector<Particle>& Particles() const { return m_particles; }
    [[nodiscard]] int ParticleCount() const { return static_cast<int>(m_particles.size()); }
    [[nodiscard]] const std::shared_ptr<Material>& GetMaterial() const { return m_material; }
    void SetMaterial(std::shared_ptr<Material> m) { m_material = std::move(m); }

    void StepAnimation(float dt) override;

protected:
    void Awake() override;

private:
    bool m_playOnAwake = true;
    bool m_looping = true;
    float m_duration = 5;
    float m_rateOverTime = 10;
    int m_burstCount = 0; // emitted at once on play
    float m_lifetime = 1;
    float m_startSpeed = 100;
    float m_spreadDegrees = 360; // cone width, centred on up
    Vec2 m_gravity;
    int m_maxParticles = 200;
    std::shared_ptr<Material> m_material;

    std::vector<Particle> m_particles;
    bool m_playing = false;
    float m_time = 0;
    float m_emitCarry = 0;
};

} // namespace engine
