/*
 * Emits and moves short-lived particles in the object's local space. Play begins a run with an
 * optional burst; StepAnimation then moves and ages live particles before it emits new ones.
 * Stopping ends emission only, so the step goes on moving the rest until they expire.
 */
#include "engine/anim/ParticleSystem.h"

#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/render/Material.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& t) {
    t.Field("m_PlayOnAwake", &ParticleSystem::m_playOnAwake);
    t.Field("m_Looping", &ParticleSystem::m_looping);
    t.Field("m_Duration", &ParticleSystem::m_duration);
    t.Field("m_RateOverTime", &ParticleSystem::m_rateOverTime);
    t.Field("m_BurstCount", &ParticleSystem::m_burstCount);
    t.Field("m_StartLifetime", &ParticleSystem::m_lifetime);
    t.Field("m_StartSpeed", &ParticleSystem::m_startSpeed);
    t.Field("m_Spread", &ParticleSystem::m_spreadDegrees);
    t.Field("m_Gravity", &ParticleSystem::m_gravity);
    t.Field("m_MaxParticles", &ParticleSystem::m_maxParticles);
    t.Field("m_Material", &ParticleSystem::m_material);
}

void ParticleSystem::Awake() {
    AnimationSystem::Get().Register(this, this);
    if (m_playOnAwake) {
        Play();
    }
}

void ParticleSystem::Play() {
    // A repeated call is ignored, so it neither adds a burst nor restarts the time.
    if (m_playing) {
        return;
    }
    m_playing = true;
    m_time = 0;
    m_emitCarry = 0;
    if (m_burstCount > 0) {
        Emit(m_burstCount);
    }
}

void ParticleSystem::Stop(bool clear) {
    m_playing = false;
    if (clear) {
        Clear();
    }
}

void ParticleSystem::Emit(int count) {
    EmitAt({0, 0}, count);
}

void ParticleSystem::EmitAt(Vec2 localPoint, int count) {
    // Particles over the cap are dropped, not postponed.
    for (int i = 0; i < count && static_cast<int>(m_particles.size()) < std::max(0, m_maxParticles); ++i) {
        // A spread of 60 gives angles from 60 to 120 degrees, with 90 pointing up.
        float half = std::clamp(m_spreadDegrees, 0.f, 360.f) / 2;
        float angle = (90.f + Random::Range(-half, half)) * kDeg2Rad;
        Particle p;
        p.position = localPoint;
        p.velocity = Vec2{std::cos(angle), std::sin(angle)} * m_startSpeed;
        p.lifetime = std::max(0.01f, m_lifetime);
        m_particles.push_back(p);
    }
}

void ParticleSystem::StepAnimation(float dt) {
    for (auto& p : m_particles) {
        p.age += dt;
        p.velocity += m_gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!m_playing) {
        return;
    }
    m_time += dt;
    // The fraction is carried over: 10 per second at steps of 0.25 emits 2, then 3.
    m_emitCarry += m_rateOverTime * dt;
    int n = static_cast<int>(m_emitCarry);
    m_emitCarry -= static_cast<float>(n);
    Emit(n);
    if (m_time >= m_duration) {
        if (m_looping) {
            // Keeps the overshoot, so 5.1 of 5 continues at 0.1; the lower bound prevents division
            // by 0.
            m_time = std::fmod(m_time, std::max(0.01f, m_duration));
        } else {
            m_playing = false;
        }
    }
}

} // namespace engine
