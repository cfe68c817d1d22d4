/*
 * Runs a row of letter wheels. For each wheel m_contentStr holds its letters and m_MyKey the
 * position of the letter showing; a press on trigger i turns wheel i one letter on, and the lock
 * opens when all positions equal m_Key. ShowLetter is the one place that turns a position into
 * text, for the start, the presses and the solved state.
 */
#include "puzzles/LockEnglishDifferentBase.h"

#include "engine/core/Reflection.h"
#include "engine/core/Strings.h"
#include "engine/ui/Text.h"
#include "puzzles/LockParts.h"

using lockparts::At;

void LockEnglishDifferentBase::Reflect(engine::TypeBuilder<LockEnglishDifferentBase>& t) {
    t.Base<LockBase>();
    t.Field("m_Key", &LockEnglishDifferentBase::m_Key);
    t.Field("m_MyKey", &LockEnglishDifferentBase::m_MyKey);
    t.Field("m_contentStr", &LockEnglishDifferentBase::m_contentStr);
    t.Field("m_text", &LockEnglishDifferentBase::m_text);
    t.Field("m_mainText", &LockEnglishDifferentBase::m_mainText);
}

std::vector<std::string> LockEnglishDifferentBase::ConfigFaults() const {
    std::vector<std::string> faults = LockBase::ConfigFaults();
    // The lists run side by side, one entry per wheel, so each must be as long as the answer.
    lockparts::NeedLength(faults, *this, "m_text", m_text.size(), m_Key.size());
    lockparts::NeedLength(faults, *this, "m_MyKey", m_MyKey.size(), m_Key.size());
    lockparts::NeedLength(faults, *this, "m_contentStr", m_contentStr.size(), m_Key.size());
    for (size_t i = 0; i < m_contentStr.size() && i < m_Key.size(); ++i) {
        if (m_contentStr[i].empty()) {
            faults.push_back(lockparts::Where(*this) + ": m_contentStr " + std::to_string(i) +
                             " is empty; that wheel has no letter and stands still");
        }
    }
    return faults;
}

// Counts characters, not bytes: a letter outside ASCII takes several bytes in UTF-8 but is one
// step of the wheel. An index without a letter string gives 0, which callers must test before
// dividing by it.
int LockEnglishDifferentBase::LetterCount(int i) const {
    return lockparts::Has(m_contentStr, i) ? static_cast<int>(engine::Utf8Length(m_contentStr[i])) : 0;
}

void LockEnglishDifferentBase::ShowLetter(size_t i, int k) {
    if (i >= m_contentStr.size()) {
        return;
    }
    const std::vector<char32_t> letters = engine::DecodeUtf8(m_contentStr[i]);
    // A position outside the wheel's letters leaves the old text standing.
    if (!lockparts::Has(letters, k)) {
        return;
    }
    const std::string letter = engine::EncodeUtf8(letters[static_cast<size_t>(k)]);
    // The same letter goes to the wheel's own text and its counterpart in m_mainText; either may
    // be missing.
    for (engine::Text* text : {At(m_text, i), At(m_mainText, i)}) {
        if (text) {
            text->SetText(letter);
        }
    }
}

void LockEnglishDifferentBase::OpenInit() {
    for (size_t i = 0; i < m_Key.size(); ++i) {
        ShowLetter(i, m_Key[i]);
    }
    LockBase::OpenInit();
}

void LockEnglishDifferentBase::CloseInit() {
    // The start is taken once: a later set-up of the same lock must not start from a played one.
    if (!m_StartKept) {
        m_StartKey = m_MyKey;
        m_StartKept = true;
    }
    // Undoes earlier turns, so a lock set up again shows its starting letters, not the ones the
    // player left.
    m_MyKey = m_StartKey;
    LockBase::CloseInit();
    for (size_t i = 0; i < m_MyKey.size(); ++i) {
        ShowLetter(i, m_MyKey[i]);
    }
}

void LockEnglishDifferentBase::Btn_TriggerClick(int index) {
    LockBase::Btn_TriggerClick(index);
    const int count = LetterCount(index);
    // Tested before the remainder below, which would otherwise divide by zero for a wheel without
    // letters. A wheel missing from m_text does not turn either, even if m_mainText has it.
    if (!lockparts::Has(m_MyKey, index) || count == 0 || !At(m_text, index)) {
        return;
    }
    int& k = m_MyKey[index];
    // Wraps past the last letter: with 3 letters, position 2 becomes (2 + 1) % 3 = 0. As k is a
    // reference, m_MyKey already holds the new position when it is compared below.
    k = (k + 1) % count;
    ShowLetter(static_cast<size_t>(index), k);
    if (m_MyKey == m_Key) {
        LockOpen();
    }
}
