/*
 * Adds the animation and particle components to the shared type registry, each under its class
 * name, so reflection can find them by name.
 */
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Reflection.h"

namespace engine {

void RegisterAnimTypes() {
    TypeRegistry& r = TypeRegistry::Instance();
    r.Add<Animation>("Animation");
    r.Add<Animator>("Animator");
    r.Add<SkeletonAnimation>("SkeletonAnimation");
    r.Add<ParticleSystem>("ParticleSystem");
}

} // namespace engine
