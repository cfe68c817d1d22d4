/*
 * Toggles trigger indexes in and out of a selection and opens the lock when the selection equals
 * the answer as a set.
 */
#include "puzzles/LockSelectBase.h"

#include "engine/core/Reflection.h"
#include "engine/ui/Image.h"
#include "puzzles/LockParts.h"
#include "puzzles/PuzzleNames.h"

#include <algorithm>

void LockSelectBase::Reflect(engine::TypeBuilder<LockSelectBase>& t) {
    t.Base<LockBase>();
    t.Field("m_Key", &LockSelectBase::m_Key);
}

void LockSelectBase::OpenInit() {
    for (const auto& trigger : m_Triggers) {
        lockparts::Tint(trigger.Get(), PuzzleNames::kTintGrey);
    }
    LockBase::OpenInit();
}

void LockSelectBase::Btn_TriggerClick(int index) {
    LockBase::Btn_TriggerClick(index);
    auto found = std::find(m_MyKey.begin(), m_MyKey.end(), index);
    const bool select = found == m_MyKey.end();
    if (select) {
        m_MyKey.push_back(index);
    } else {
        m_MyKey.erase(found);
    }
    lockparts::Tint(lockparts::At(m_Triggers, index),
                    select ? PuzzleNames::kTintGrey : PuzzleNames::kTintWhite);
    // m_MyKey holds no index twice, so if m_Key doesn't either, equal sizes and every pick being
    // in m_Key mean the whole answer, in any order. With m_Key {1, 3}, picks 3, 1 open; 1, 2, 3
    // does not until 2 is pressed again.
    const bool allAnswers = std::all_of(m_MyKey.begin(), m_MyKey.end(), [this](int i) {
        return std::find(m_Key.begin(), m_Key.end(), i) != m_Key.end();
    });
    if (m_MyKey.size() == m_Key.size() && allAnswers) {
        LockOpen();
    }
}
