#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace engine {

void RegisterAnimTypes();
void RegisterAudioTypes();
void RegisterPhysicsTypes();
void RegisterEffectTypes();
void RegisterTweenTypes();
void RegisterUiTypes();

// Every engine component type that templates can name, one line each.
void RegisterEngineTypes() {
    TypeRegistry& r = TypeRegistry::Instance();
    r.Add<Transform>("Transform");
    r.Add<RectTransform>("RectTransform");
    RegisterAnimTypes();
    RegisterAudioTypes();
    RegisterPhysicsTypes();
    RegisterEffectTypes();
    RegisterTweenTypes();
    RegisterUiTypes();
}

} // namespace engine
