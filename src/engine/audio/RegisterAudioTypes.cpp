/*
 * Registers the audio source and listener types by name in the type registry.
 */
#include "engine/audio/AudioSource.h"
#include "engine/core/Reflection.h"

namespace engine {

void RegisterAudioTypes() {
    TypeRegistry& r = TypeRegistry::Instance();
    r.Add<AudioSource>("AudioSource");
    r.Add<AudioListener>("AudioListener");
}

} // namespace engine
