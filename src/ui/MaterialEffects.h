#pragma once
#include "engine/core/Component.h"

#include <memory>

namespace engine {
class Material;
template <typename T>
class TypeBuilder;
} // namespace engine

// Heat haze over a picture: while active, the distortion of the own image's material scrolls by
// (m_XOffset, m_YOffset) every m_Time seconds and jumps back. The material is shared, so every image
// using it shimmers along; the shimmer stops only once no haze on that material is active any more.
class HotAir : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<HotAir>& t);

    float m_XOffset = 0;
    float m_YOffset = 0;
    float m_Time = 0; // seconds per scroll
    float m_Power = 0;
    std::shared_ptr<engine::Material> m_Material;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Restart: the scroll jumps back every m_Time; incremental: it keeps drifting.
    [[nodiscard]] virtual bool Drifts() const { return false; }
    // The material this effect drives, taken from the own image.
    virtual std::shared_ptr<engine::Material> TakeMaterial();

private:
    // Another active haze drives the same material.
    [[nodiscard]] bool MaterialStillDriven() const;
    bool m_driving = false; // enabled with a material
};

// HotAir on a private copy of the image's material, drifting continuously.
class HotAirSlow : public HotAir {
public:
    static void Reflect(engine::TypeBuilder<HotAirSlow>& t);

protected:
    [[nodiscard]] bool Drifts() const override { return true; }
    std::shared_ptr<engine::Material> TakeMaterial() override;
};

// Snow over the screen: the snow shader animates by itself from its height, width and speed.
class SnowScreen : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<SnowScreen>& t);

    float m_Height = 1;
    float m_Width = 20;
    float Speed = 5;
    std::shared_ptr<engine::Material> m_Material;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

// Feeds a particle material the world rectangle of its own UI rect, so particles show only inside it;
// again whenever the rect's size changes.
class ParticleMask : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<ParticleMask>& t);

    void Init();

    std::shared_ptr<engine::Material> m_Material;

protected:
    void Awake() override;
    void OnRectTransformDimensionsChange() override;

private:
    bool m_awake = false; // size changes while the template is still being built wait for Awake
    bool m_warned = false;
};
