#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

template <typename T>
class TypeBuilder;

// Post-effect filters on the UI camera. Each is switched by the component's enabled flag and carries one
// value. They are state: tests and the game read them; the renderer may approximate some (docs/effects.md).
class CameraFilter : public Component {
public:
    static void Reflect(TypeBuilder<CameraFilter>& t);
};

// A drunken wobble of the whole picture.
class DrunkFilter : public CameraFilter {
public:
    static void Reflect(TypeBuilder<DrunkFilter>& t);
    [[nodiscard]] float Fade() const { return m_fade; }
    void SetFade(float strength) { m_fade = strength; }

private:
    float m_fade = 1;
};

class FilmGrainFilter : public CameraFilter {
public:
    static void Reflect(TypeBuilder<FilmGrainFilter>& t);
    [[nodiscard]] float Value() const { return m_value; }
    void SetValue(float v) { m_value = v; }

private:
    float m_value = 1;
};

class TvArtefactFilter : public CameraFilter {
public:
    static void Reflect(TypeBuilder<TvArtefactFilter>& t);
    [[nodiscard]] float Fade() const { return m_fade; }
    void SetFade(float strength) { m_fade = strength; }

private:
    float m_fade = 1;
};

class TvVignettingFilter : public CameraFilter {
public:
    static void Reflect(TypeBuilder<TvVignettingFilter>& t);
    [[nodiscard]] Color VignettingColor() const { return m_color; }
    void SetVignettingColor(Color c) { m_color = c; }

private:
    Color m_color = Color::Black();
};

class GlowFilter : public CameraFilter {
public:
    static void Reflect(TypeBuilder<GlowFilter>& t);
    [[nodiscard]] float Intensity() const { return m_intensity; }
    void SetIntensity(float v) { m_intensity = v; }

private:
    float m_intensity = 1;
};

class ChromaticAberrationFilter : public CameraFilter {
public:
    static void Reflect(TypeBuilder<ChromaticAberrationFilter>& t);
    [[nodiscard]] float Strength() const { return m_strength; }
    void SetStrength(float v) { m_strength = v; }

private:
    float m_strength = 1;
};

} // namespace engine
