/*
 * Drives shader values of materials from components on UI objects. The hazes run endless tweens on
 * two scroll properties, and as several hazes may share one material, a common list tells the last
 * active one to stop them. The snow writes its three values at each enabling, and the mask writes
 * the world corners of its rect at Awake and when the size changes. The material is settled in
 * Awake, which the later calls rely on; without one, a warning is logged and the effect is left
 * out.
 */
#include "ui/MaterialEffects.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "ui/WidgetNames.h"

#include <string>
#include <vector>

namespace {

std::string Prop(std::string_view name) {
    return std::string(name);
}

// The hazes that are enabled with a material, so one going inactive can tell whether another still
// shows the same shared material.
std::vector<engine::Ref<HotAir>>& ActiveHazes() {
    // One list serves all hazes whatever their material, so a search through it must compare
    // materials.
    static std::vector<engine::Ref<HotAir>> hazes;
    return hazes;
}

} // namespace

void HotAir::Reflect(engine::TypeBuilder<HotAir>& t) {
    t.Field("m_XOffset", &HotAir::m_XOffset);
    t.Field("m_YOffset", &HotAir::m_YOffset);
    t.Field("m_Time", &HotAir::m_Time);
    t.Field("m_Power", &HotAir::m_Power);
    t.Field("m_Material", &HotAir::m_Material);
}

std::shared_ptr<engine::Material> HotAir::TakeMaterial() {
    auto* image = GetComponent<engine::Image>();
    return image ? image->GetMaterial() : nullptr;
}

void HotAir::Awake() {
    // The image's material wins over one set in data, which stays only as a fallback. The call is
    // virtual, so HotAirSlow gets its own copy here.
    if (auto m = TakeMaterial()) {
        m_Material = std::move(m);
    }
    if (!m_Material) {
        engine::Log::Warning(TypeName() + " on " + gameObject().Path() + " has no material; no haze");
    }
}

void HotAir::OnEnable() {
    if (!m_Material) {
        return;
    }
    // Keeps a haze from being listed twice if it is enabled again without a disable in between.
    if (!m_driving) {
        m_driving = true;
        ActiveHazes().emplace_back(this);
    }
    // Another image sharing the material may have started it: one set of scroll tweens at a time.
    engine::KillTweens(m_Material.get());
    // The scroll starts again from zero with this haze's own values, so the last one enabled sets
    // pace and strength for all that share the material.
    m_Material->SetFloat(Prop(WidgetNames::kDistortionScrollY), 0);
    m_Material->SetFloat(Prop(WidgetNames::kDistortionScrollX), 0);
    m_Material->SetFloat(Prop(WidgetNames::kDistortionPower), m_Power);
    // With m_YOffset 0.5 and m_Time 2, Restart runs from 0 to 0.5 in 2 s and begins again at 0,
    // while Incremental goes on from 0.5 to 1 in the next 2 s.
    const engine::LoopType loop = Drifts() ? engine::LoopType::Incremental : engine::LoopType::Restart;
    engine::MaterialFloat(m_Material, Prop(WidgetNames::kDistortionScrollY), m_YOffset, m_Time)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, loop);
    engine::MaterialFloat(m_Material, Prop(WidgetNames::kDistortionScrollX), m_XOffset, m_Time)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, loop);
}

void HotAir::OnDisable() {
    if (m_driving) {
        m_driving = false;
        // Entries whose haze is gone are swept out in the same pass, so they do not pile up.
        std::erase_if(ActiveHazes(), [this](const engine::Ref<HotAir>& h) { return !h || h.Get() == this; });
    }
    // A picture going away must not freeze the haze of the others that share its material.
    if (m_Material && !MaterialStillDriven()) {
        engine::KillTweens(m_Material.get());
    }
}

bool HotAir::MaterialStillDriven() const {
    for (const auto& h : ActiveHazes()) {
        // A listed haze may already be inactive with its own OnDisable still to come, so being on
        // the list is not enough.
        if (h && h.Get() != this && h->m_Material == m_Material && h->IsActiveAndEnabled()) {
            return true;
        }
    }
    return false;
}

void HotAirSlow::Reflect(engine::TypeBuilder<HotAirSlow>& t) {
    t.Base<HotAir>();
}

// As the copy is this image's own, MaterialStillDriven finds no other haze on it, and disabling
// stops the tweens.
std::shared_ptr<engine::Material> HotAirSlow::TakeMaterial() {
    auto* image = GetComponent<engine::Image>();
    return image ? image->InstanceMaterial() : nullptr;
}

void SnowScreen::Reflect(engine::TypeBuilder<SnowScreen>& t) {
    t.Field("m_Height", &SnowScreen::m_Height);
    t.Field("m_Width", &SnowScreen::m_Width);
    t.Field("Speed", &SnowScreen::Speed);
    t.Field("m_Material", &SnowScreen::m_Material);
}

void SnowScreen::Awake() {
    auto* image = GetComponent<engine::Image>();
    // The image's material replaces the one from data; without it, the data one stays.
    if (image && image->GetMaterial()) {
        m_Material = image->GetMaterial();
    }
    if (!m_Material) {
        engine::Log::Warning("SnowScreen on " + gameObject().Path() + " has no material; no snow");
    }
}

void SnowScreen::OnEnable() {
    if (!m_Material) {
        return;
    }
    // Written only on enabling, so a field changed while the snow is showing takes effect the next
    // time it is enabled.
    m_Material->SetFloat(Prop(WidgetNames::kSnowHeight), m_Height);
    m_Material->SetFloat(Prop(WidgetNames::kSnowWidth), m_Width);
    m_Material->SetFloat(Prop(WidgetNames::kSnowSpeed), Speed);
}

void SnowScreen::OnDisable() {
    if (m_Material) {
        engine::KillTweens(m_Material.get());
    }
}

void ParticleMask::Reflect(engine::TypeBuilder<ParticleMask>& t) {
    t.Field("m_Material", &ParticleMask::m_Material);
    t.Method("Init", &ParticleMask::Init);
}

// Unlike the haze and the snow, a material set in data wins here over the one found on the object.
void ParticleMask::Awake() {
    // Without one from data, the particle system on the same object feeds its own.
    if (!m_Material) {
        if (auto* particles = GetComponent<engine::ParticleSystem>()) {
            m_Material = particles->GetMaterial();
        }
    }
    m_awake = true;
    Init();
}

void ParticleMask::OnRectTransformDimensionsChange() {
    if (m_awake) {
        Init();
    }
}

void ParticleMask::Init() {
    engine::RectTransform* rect = rectTransform();
    if (!m_Material || !rect) {
        // Repeated size changes can bring this call back many times, so the warning is given once.
        if (!m_warned) {
            m_warned = true;
            engine::Log::Warning("ParticleMask on " + gameObject().Path() +
                                 " has no material or no UI rect; no clip");
        }
        return;
    }
    const auto corners = rect->GetWorldCorners(); // bottom-left, top-left, top-right, bottom-right
    // Corners 0 and 2 lie opposite each other, so for an unrotated rect they hold the smallest and
    // largest x and y: (-3, -2) and (3, 2) give x from -3 to 3 and y from -2 to 2.
    m_Material->SetFloat(Prop(WidgetNames::kMinX), corners[0].x);
    m_Material->SetFloat(Prop(WidgetNames::kMinY), corners[0].y);
    m_Material->SetFloat(Prop(WidgetNames::kMaxX), corners[2].x);
    m_Material->SetFloat(Prop(WidgetNames::kMaxY), corners[2].y);
}
