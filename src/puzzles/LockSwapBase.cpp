/*
 * Runs a lock where the player exchanges numbers between slots until their order is accepted. The
 * first press on a slot only marks it; the second swaps the two numbers, rewrites both texts,
 * drops the mark and compares the new order with the accepted ones. m_NowSelect carries the state
 * between the two presses, with -1 for no slot marked. On a match the texts are hidden after the
 * base has opened the lock.
 */
#include "puzzles/LockSwapBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Text.h"
#include "puzzles/LockLooks.h"
#include "puzzles/PuzzleNames.h"
#include "ui/Extension.h"

#include <algorithm>
#include <utility>

void LockSwapBase::Reflect(engine::TypeBuilder<LockSwapBase>& t) {
    t.Base<LockBase>();
    t.Field("m_Texts", &LockSwapBase::m_Texts);
    t.Field("m_NowSelect", &LockSwapBase::m_NowSelect);
    t.Field("m_Keys", &LockSwapBase::m_Keys);
    t.Field("m_MyKey", &LockSwapBase::m_MyKey);
}

std::vector<std::string> LockSwapBase::ConfigFaults() const {
    std::vector<std::string> faults = LockBase::ConfigFaults();
    if (m_Keys.empty()) {
        const std::string where = GetGameObject() ? gameObject().Path() : std::string("a number-swap lock");
        faults.push_back(where + ": accepts no arrangement; it can never open");
    }
    if (std::any_of(m_MyKey.begin(), m_MyKey.end(), [](int n) { return n < 0 || n > 9; })) {
        const std::string where = GetGameObject() ? gameObject().Path() : std::string("a number-swap lock");
        faults.push_back(where + ": a number outside 0-9 makes its written arrangements ambiguous (1,23 and 12,3)");
    }
    return faults;
}

void LockSwapBase::OpenInit() {
    LockBase::OpenInit();
    for (const auto& text : m_Texts) {
        if (text) {
            Extension::InVisiable(text.Get());
        }
    }
}

void LockSwapBase::ShowNumber(int i) {
    // Both lists are tested because they are filled separately: a slot with a number but no text
    // still swaps, it just shows nothing.
    if (i < 0 || static_cast<size_t>(i) >= m_Texts.size() || static_cast<size_t>(i) >= m_MyKey.size()) {
        return;
    }
    if (engine::Text* text = m_Texts[static_cast<size_t>(i)].Get()) {
        text->SetText(std::to_string(m_MyKey[static_cast<size_t>(i)]));
    }
}

void LockSwapBase::Btn_TriggerClick(int index) {
    LockBase::Btn_TriggerClick(index);
    if (index < 0 || static_cast<size_t>(index) >= m_MyKey.size()) {
        return;
    }
    if (m_NowSelect == -1) {
        m_NowSelect = index;
        LockLooks::Tint(m_Triggers, index, PuzzleNames::kTintGrey);
        return;
    }
    // Pressing the marked slot again swaps it with itself: the order stays, the mark goes, and the
    // order is still compared below.
    std::swap(m_MyKey[static_cast<size_t>(m_NowSelect)], m_MyKey[static_cast<size_t>(index)]);
    ShowNumber(m_NowSelect);
    ShowNumber(index);
    LockLooks::Tint(m_Triggers, m_NowSelect, PuzzleNames::kTintWhite);
    m_NowSelect = -1;
    std::string written;
    // Numbers are joined without a separator, so slots 3, 1, 2 give "312", and an entry of m_Keys
    // must be written the same way.
    for (int n : m_MyKey) {
        written += std::to_string(n);
    }
    if (std::find(m_Keys.begin(), m_Keys.end(), written) != m_Keys.end()) {
        LockOpen();
    }
}

void LockSwapBase::LockOpen() {
    // Asked before the base call so that a refused opening leaves the numbers on screen.
    if (!CanOpen()) {
        return;
    }
    LockBase::LockOpen();
    for (const auto& text : m_Texts) {
        if (text) {
            Extension::Hide(text.Get());
        }
    }
}
