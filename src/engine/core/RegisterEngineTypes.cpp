#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace engine {

void RegisterAudioTypes();

// Every engine component type that templates can name, one line each.
void RegisterEngineTypes() {
    TypeRegistry& r = TypeRegistry::Instance();
    r.Add<Transform>("Transform");
    r.Add<RectTransform>("RectTransform");
    RegisterAudioTypes();
}

} // namespace engine
