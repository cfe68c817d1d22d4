/*
 * Registers the one value of each concrete filter for access by name. The strings are independent
 * of the member names: "VignettingColor" leads to m_color, so a member can be renamed freely,
 * while a changed string changes the name that reflection knows. Each concrete filter also names
 * CameraFilter as its base.
 */
#include "engine/render/CameraFilters.h"

#include "engine/core/Reflection.h"

namespace engine {

// Empty because the base class has no fields of its own.
void CameraFilter::Reflect(TypeBuilder<CameraFilter>&) {}

void DrunkFilter::Reflect(TypeBuilder<DrunkFilter>& t) {
    t.Base<CameraFilter>();
    t.Field("Fade", &DrunkFilter::m_fade);
}

void FilmGrainFilter::Reflect(TypeBuilder<FilmGrainFilter>& t) {
    t.Base<CameraFilter>();
    t.Field("Value", &FilmGrainFilter::m_value);
}

void TvArtefactFilter::Reflect(TypeBuilder<TvArtefactFilter>& t) {
    t.Base<CameraFilter>();
    t.Field("Fade", &TvArtefactFilter::m_fade);
}

void TvVignettingFilter::Reflect(TypeBuilder<TvVignettingFilter>& t) {
    t.Base<CameraFilter>();
    t.Field("VignettingColor", &TvVignettingFilter::m_color);
}

void GlowFilter::Reflect(TypeBuilder<GlowFilter>& t) {
    t.Base<CameraFilter>();
    t.Field("Intensity", &GlowFilter::m_intensity);
}

void ChromaticAberrationFilter::Reflect(TypeBuilder<ChromaticAberrationFilter>& t) {
    t.Base<CameraFilter>();
    t.Field("Strength", &ChromaticAberrationFilter::m_strength);
}

} // namespace engine
