/*
 * Draws a hidden order of buttons and lets the player find it by pressing. CloseInit draws the
 * order, and InitLock then clears the looks and the entry. Each press is kept twice, as text in
 * m_MyKey for comparing with m_Key and as an index in m_Pressed for lighting, so the two are
 * filled and emptied together. A press that breaks the order blinks and then goes through
 * InitLock, with the same order still in force.
 */
#include "puzzles/LockRandomSpriteBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Image.h"
#include "engine/input/Input.h"
#include "puzzles/PuzzleNames.h"

#include <algorithm>

namespace {

constexpr int kUnpressedSprite = 0;
constexpr int kSolvedSprite = 1;

} // namespace

void LockRandomSpriteBase::Reflect(engine::TypeBuilder<LockRandomSpriteBase>& t) {
    t.Base<LockBase>();
    t.Field("m_Key", &LockRandomSpriteBase::m_Key);
    t.Field("m_MyKey", &LockRandomSpriteBase::m_MyKey);
    t.Field("m_ChooseImage", &LockRandomSpriteBase::m_ChooseImage);
    t.Field("m_MainChooseImage", &LockRandomSpriteBase::m_MainChooseImage);
    t.Field("m_Sprites", &LockRandomSpriteBase::m_Sprites);
    t.Field("m_MaxCount", &LockRandomSpriteBase::m_MaxCount);
    t.Method("RandomKey", &LockRandomSpriteBase::RandomKey);
    t.Method("InitLock", &LockRandomSpriteBase::InitLock);
}

std::vector<std::string> LockRandomSpriteBase::ConfigFaults() const {
    std::vector<std::string> faults = LockBase::ConfigFaults();
    const std::string where = GetGameObject() ? gameObject().Path() : std::string("a random-order lock");
    if (m_MaxCount < 1 || static_cast<size_t>(m_MaxCount) > m_Triggers.size()) {
        faults.push_back(where + ": an order of " + std::to_string(m_MaxCount) + " buttons with " +
                         std::to_string(m_Triggers.size()) + " triggers can never be pressed");
    }
    // Above ten buttons the entry text is ambiguous: presses 1 and 0 write 10, just as button 10
    // does.
    if (m_MaxCount > 10) {
        faults.push_back(where + std::string(PuzzleNames::kAmbiguousPresses));
    }
    if (m_Sprites.size() < 3) {
        faults.push_back(where + ": needs the unpressed, solved and pressed pictures");
    }
    return faults;
}

void LockRandomSpriteBase::RandomKey() {
    std::vector<int> left;
    for (int i = 0; i < m_MaxCount; ++i) {
        left.push_back(i);
    }
    m_Key.clear();
    // Each drawn index leaves the pool, so none repeats. With m_MaxCount 3, draws at 1, 1 and 0
    // take 1 from {0, 1, 2}, 2 from {0, 2} and then 0, giving 120.
    while (!left.empty()) {
        const int at = engine::Random::Range(0, static_cast<int>(left.size()));
        m_Key += std::to_string(left[static_cast<size_t>(at)]);
        left.erase(left.begin() + at);
    }
}

void LockRandomSpriteBase::CloseInit() {
    RandomKey();
    LockBase::CloseInit();
    InitLock();
}

void LockRandomSpriteBase::OpenInit() {
    // The longer list sets the count, so no image in either list is left out.
    for (int i = 0; i < static_cast<int>(std::max(m_ChooseImage.size(), m_MainChooseImage.size())); ++i) {
        ShowButton(i, kSolvedSprite, true);
    }
    LockBase::OpenInit();
}

void LockRandomSpriteBase::ShowButton(int i, int sprite, bool withMirror) {
    const std::string owner = GetGameObject() ? gameObject().Path() : std::string();
    LockLooks::ShowSprite(LockLooks::At(m_ChooseImage, i), m_Sprites, sprite, owner);
    if (withMirror) {
        LockLooks::ShowSprite(LockLooks::At(m_MainChooseImage, i), m_Sprites, sprite, owner);
    }
}

void LockRandomSpriteBase::InitLock() {
    for (int i = 0; i < m_MaxCount; ++i) {
        ShowButton(i, kUnpressedSprite, true);
    }
    m_MyKey.clear();
    m_Pressed.clear();
}

void LockRandomSpriteBase::Btn_TriggerClick(int index) {
    // A second finger on the screen: the press counts for nothing.
    if (engine::Input::TouchCount() > 1) {
        return;
    }
    LockBase::Btn_TriggerClick(index);
    m_MyKey += std::to_string(index);
    m_Pressed.push_back(index);
    ShowButton(index, PressedSprite(), true);
    // With the order 120, the entries 1 and 12 are beginnings and stay lit, 120 opens, and 10 is
    // no beginning, so it blinks and clears.
    if (m_MyKey == m_Key) {
        LockOpen();
    } else if (m_Key.rfind(m_MyKey, 0) != 0) {
        FlickerAction([this] { InitLock(); });
    }
}

void LockRandomSpriteBase::SetLightActive(bool isActive) {
    // The wrong button is switched too, since it joined m_Pressed before the order was tested; the
    // mirrors keep the picture they have.
    for (int i : m_Pressed) {
        ShowButton(i, isActive ? PressedSprite() : kUnpressedSprite, false);
    }
}

void LockRandomSpriteBase::LockReset() {
    LockBase::LockReset();
    InitLock();
}
