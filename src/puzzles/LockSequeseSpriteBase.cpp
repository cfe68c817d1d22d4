/*
 * Records presses into a fixed-length entry and compares it with the answer after the last one.
 * m_TouchIndex is both the count of presses and the next place to write in m_MyKey, which
 * CloseInit sizes like m_Key. ShowButton draws the buttons and their mirrors. A wrong entry goes
 * through FlickerAction to InitSprite, which brings back the same empty state as a reset.
 */
#include "puzzles/LockSequeseSpriteBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Image.h"

#include <algorithm>

void LockSequeseSpriteBase::Reflect(engine::TypeBuilder<LockSequeseSpriteBase>& t) {
    t.Base<LockBase>();
    t.Field("m_Sprites", &LockSequeseSpriteBase::m_Sprites);
    t.Field("m_ChooseSprites", &LockSequeseSpriteBase::m_ChooseSprites);
    t.Field("m_Key", &LockSequeseSpriteBase::m_Key);
    t.Field("m_MyKey", &LockSequeseSpriteBase::m_MyKey);
    t.Field("m_SpriteImage", &LockSequeseSpriteBase::m_SpriteImage);
    t.Field("m_MainSpriteImage", &LockSequeseSpriteBase::m_MainSpriteImage);
    t.Field("m_TouchIndex", &LockSequeseSpriteBase::m_TouchIndex);
    t.Method("InitSprite", &LockSequeseSpriteBase::InitSprite);
}

std::vector<std::string> LockSequeseSpriteBase::ConfigFaults() const {
    std::vector<std::string> faults = LockBase::ConfigFaults();
    if (m_Key.empty()) {
        const std::string where = GetGameObject() ? gameObject().Path() : std::string("a fixed-order lock");
        faults.push_back(where + ": no answer; the first press would be compared with nothing");
    }
    return faults;
}

void LockSequeseSpriteBase::ShowButton(int i, bool pressed, bool button, bool mirror) {
    const std::string owner = GetGameObject() ? gameObject().Path() : std::string();
    const LockLooks::Sprites& look = pressed ? m_ChooseSprites : m_Sprites;
    if (button) {
        LockLooks::ShowSprite(LockLooks::At(m_SpriteImage, i), look, i, owner);
    }
    if (mirror) {
        LockLooks::ShowSprite(LockLooks::At(m_MainSpriteImage, i), look, i, owner);
    }
}

void LockSequeseSpriteBase::InitSprite() {
    m_TouchIndex = 0;
    // Only the values are cleared; the length set by CloseInit has to stay, because
    // Btn_TriggerClick records nothing into an empty m_MyKey.
    std::fill(m_MyKey.begin(), m_MyKey.end(), 0);
    const int buttons = static_cast<int>(std::max(m_SpriteImage.size(), m_MainSpriteImage.size()));
    for (int i = 0; i < buttons; ++i) {
        ShowButton(i, false, true, true);
    }
}

void LockSequeseSpriteBase::CloseInit() {
    m_MyKey.assign(m_Key.size(), 0);
    LockBase::CloseInit();
    InitSprite();
}

void LockSequeseSpriteBase::OpenInit() {
    const int buttons = static_cast<int>(std::max(m_SpriteImage.size(), m_MainSpriteImage.size()));
    for (int i = 0; i < buttons; ++i) {
        const bool inAnswer = std::find(m_Key.begin(), m_Key.end(), i) != m_Key.end();
        ShowButton(i, inAnswer, true, true);
    }
    LockBase::OpenInit();
}

void LockSequeseSpriteBase::Btn_TriggerClick(int index) {
    LockBase::Btn_TriggerClick(index);
    // Presses beyond the entry's length are not recorded, so the write stays within m_MyKey.
    if (static_cast<size_t>(m_TouchIndex) < m_MyKey.size()) {
        m_MyKey[static_cast<size_t>(m_TouchIndex)] = index;
        ShowButton(index, true, true, false);
    }
    ShowButton(index, true, false, true);
    ++m_TouchIndex;
    // With an answer of three, the first and second press return here and the third goes on to the
    // comparison.
    if (static_cast<size_t>(m_TouchIndex) < m_Key.size()) {
        return;
    }
    if (m_MyKey == m_Key) {
        LockOpen();
    } else {
        FlickerAction([this] { InitSprite(); });
    }
}

void LockSequeseSpriteBase::SetLightActive(bool isActive) {
    // Places not yet pressed hold 0, which is also a real trigger index, so only recorded places
    // may blink. After two of four presses, p runs over 0 and 1.
    const size_t recorded = std::min(static_cast<size_t>(std::max(m_TouchIndex, 0)), m_MyKey.size());
    for (size_t p = 0; p < recorded; ++p) {
        ShowButton(m_MyKey[p], isActive, true, false);
    }
}

void LockSequeseSpriteBase::LockReset() {
    LockBase::LockReset();
    InitSprite();
}
