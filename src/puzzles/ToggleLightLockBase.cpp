/*
 * Plays a lights-out lock on a list of 0 and 1 states with a fading image for each light.
 * CloseInit keeps the start pattern and only then calls LockInit, which loads m_MyKey from it;
 * LockReset uses the same way back. A press goes from Btn_TriggerClick through SwitchLight, which
 * changes one state and has FadeLight bring the image into line. The whole of m_MyKey is then
 * compared with m_Key to decide on LockOpen.
 */
#include "puzzles/ToggleLightLockBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Image.h"
#include "ui/Extension.h"

namespace {

constexpr float kLightFadeSeconds = 1.f;

} // namespace

void ToggleLightInfo::Reflect(engine::TypeBuilder<ToggleLightInfo>& t) {
    t.Field("m_lightIndex", &ToggleLightInfo::m_lightIndex);
}
void LightOnInfo::Reflect(engine::TypeBuilder<LightOnInfo>& t) {
    t.Field("m_lightIndex", &LightOnInfo::m_lightIndex);
}
void LightOnInfoIndex::Reflect(engine::TypeBuilder<LightOnInfoIndex>& t) {
    t.Field("m_lightIndex", &LightOnInfoIndex::m_lightIndex);
}
void BoxLightOnInfoIndex::Reflect(engine::TypeBuilder<BoxLightOnInfoIndex>& t) {
    t.Field("m_lightIndex", &BoxLightOnInfoIndex::m_lightIndex);
}
void MoveWorkBoxInfo::Reflect(engine::TypeBuilder<MoveWorkBoxInfo>& t) {
    t.Field("m_CanMove", &MoveWorkBoxInfo::m_CanMove);
}

void ToggleLightLockBase::Reflect(engine::TypeBuilder<ToggleLightLockBase>& t) {
    t.Base<LockBase>();
    t.Field("m_MyKey", &ToggleLightLockBase::m_MyKey);
    t.Field("m_Key", &ToggleLightLockBase::m_Key);
    t.Field("m_LightImage", &ToggleLightLockBase::m_LightImage);
    t.Field("m_meterBoxInfo", &ToggleLightLockBase::m_meterBoxInfo);
    t.Method("LockInit", &ToggleLightLockBase::LockInit);
}

std::vector<std::string> ToggleLightLockBase::ConfigFaults() const {
    std::vector<std::string> faults = LockBase::ConfigFaults();
    const std::string where = GetGameObject() ? gameObject().Path() : std::string("a light lock");
    if (m_Key.size() != m_MyKey.size()) {
        faults.push_back(where + ": the answer has " + std::to_string(m_Key.size()) + " lights, the start " +
                         std::to_string(m_MyKey.size()) + "; it can never match");
    }
    for (size_t i = 0; i < m_meterBoxInfo.size(); ++i) {
        for (int j : m_meterBoxInfo[i].m_lightIndex) {
            if (j < 0 || static_cast<size_t>(j) >= m_MyKey.size()) {
                faults.push_back(where + ": switch " + std::to_string(i) + " names light " +
                                 std::to_string(j) + ", which does not exist");
            }
        }
    }
    return faults;
}

void ToggleLightLockBase::OpenInit() {
    LockBase::OpenInit();
}

void ToggleLightLockBase::CloseInit() {
    // The start pattern is taken once: a later set-up of the same lock must not start from a played one.
    if (!m_StartKept) {
        m_InitKey = m_MyKey;
        m_StartKept = true;
    }
    LockBase::CloseInit();
    LockInit();
}

void ToggleLightLockBase::LockInit() {
    m_MyKey = m_InitKey;
    for (size_t j = 0; j < m_MyKey.size(); ++j) {
        FadeLight(j);
    }
}

void ToggleLightLockBase::LockReset() {
    LockBase::LockReset();
    LockInit();
}

void ToggleLightLockBase::FadeLight(size_t j) {
    // A light without an image keeps its state and still counts towards the answer; only the fade
    // is skipped.
    engine::Image* light = j < m_LightImage.size() ? m_LightImage[j].Get() : nullptr;
    if (!light) {
        return;
    }
    if (m_MyKey[j] == 1) {
        Extension::Show(light, kLightFadeSeconds);
    } else {
        Extension::Hide(light, kLightFadeSeconds);
    }
}

void ToggleLightLockBase::SwitchLight(int j) {
    if (j < 0 || static_cast<size_t>(j) >= m_MyKey.size()) {
        engine::Log::Error(gameObject().Path() + ": no light " + std::to_string(j) + " to switch");
        return;
    }
    // A flip for the states in use: 1 gives (1 + 1) % 2 = 0, and 0 gives 1.
    m_MyKey[j] = (m_MyKey[j] + 1) % 2;
    FadeLight(static_cast<size_t>(j));
}

void ToggleLightLockBase::Btn_TriggerClick(int index) {
    LockBase::Btn_TriggerClick(index);
    // The pressed light flips first, then the listed ones, and a light named twice flips back.
    // Pressing 2 with the list {1, 2} leaves light 2 as it was and changes only light 1.
    SwitchLight(index);
    if (index >= 0 && static_cast<size_t>(index) < m_meterBoxInfo.size()) {
        for (int j : m_meterBoxInfo[index].m_lightIndex) {
            SwitchLight(j);
        }
    }
    // Compared only after all the flips, so a pattern that matches halfway through a press does
    // not open the lock.
    if (m_MyKey == m_Key) {
        LockOpen();
    }
}

void ToggleLightLockBase::LockOpen() {
    if (!CanOpen()) {
        return;
    }
    for (const auto& ref : m_LightImage) {
        if (engine::Image* light = ref.Get()) {
            Extension::Visiable(light);
        }
    }
    LockBase::LockOpen();
}
