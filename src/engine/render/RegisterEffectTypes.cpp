/*
 * Enters the camera filter classes in the shared TypeRegistry, each under a string equal to its
 * class name; renaming a string breaks data that uses it.
 */
#include "engine/core/Reflection.h"
#include "engine/render/CameraFilters.h"

namespace engine {

// Camera filters data can name.
void RegisterEffectTypes() {
    TypeRegistry& r = TypeRegistry::Instance();
    r.Add<CameraFilter>("CameraFilter");
    r.Add<DrunkFilter>("DrunkFilter");
    r.Add<FilmGrainFilter>("FilmGrainFilter");
    r.Add<TvArtefactFilter>("TvArtefactFilter");
    r.Add<TvVignettingFilter>("TvVignettingFilter");
    r.Add<GlowFilter>("GlowFilter");
    r.Add<ChromaticAberrationFilter>("ChromaticAberrationFilter");
}

} // namespace engine
