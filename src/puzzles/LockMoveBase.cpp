/*
 * Moves pieces in whole steps from their starting positions and opens the lock when their counts
 * equal the answer. Both set-ups record the starts before they move anything, and m_StartKept
 * makes that happen once for the two of them. Positions are worked out from start and count, so
 * repeated steps add up no error.
 */
#include "puzzles/LockMoveBase.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "puzzles/LockParts.h"

namespace {
constexpr float kStepSeconds = 0.1f;
}

void LockMoveBase::Reflect(engine::TypeBuilder<LockMoveBase>& t) {
    t.Base<LockBase>();
    t.Field("m_MoveTrans", &LockMoveBase::m_MoveTrans);
    t.Field("m_MaxKey", &LockMoveBase::m_MaxKey);
    t.Field("m_Key", &LockMoveBase::m_Key);
    t.Field("m_Distance", &LockMoveBase::m_Distance);
}

std::vector<std::string> LockMoveBase::ConfigFaults() const {
    std::vector<std::string> faults = LockBase::ConfigFaults();
    lockparts::NeedLength(faults, *this, "m_MoveTrans", m_MoveTrans.size(), m_Key.size());
    lockparts::NeedSteps(faults, *this, "m_MaxKey", m_MaxKey);
    return faults;
}

void LockMoveBase::OpenInit() {
    if (!m_StartKept) {
        m_RegionPos = lockparts::PositionsOf(m_MoveTrans);
        m_StartKept = true;
    }
    for (size_t i = 0; i < m_Key.size(); ++i) {
        // A piece starting at (10, 0) with a step of (0, 50) and an answer of 2 is put at (10,
        // 100), without a tween.
        lockparts::PlacePiece(m_MoveTrans, m_RegionPos, i, m_Key[i], m_Distance, 0);
    }
    LockBase::OpenInit();
}

void LockMoveBase::CloseInit() {
    // The start is taken once: a later set-up puts the pieces back instead of starting where they were.
    if (!m_StartKept) {
        m_RegionPos = lockparts::PositionsOf(m_MoveTrans);
        m_StartKept = true;
    }
    m_MyKey.assign(m_Key.size(), 0);
    for (size_t i = 0; i < m_MoveTrans.size(); ++i) {
        lockparts::PlacePiece(m_MoveTrans, m_RegionPos, i, 0, m_Distance, 0);
    }
    LockBase::CloseInit();
}

bool LockMoveBase::CanStep(int index) const {
    // m_MaxKey must be above zero because the press takes a remainder by it.
    return lockparts::Has(m_MyKey, index) && lockparts::At(m_MoveTrans, index) && m_MaxKey > 0;
}

void LockMoveBase::Btn_TriggerClick(int index) {
    LockBase::Btn_TriggerClick(index);
    if (CanStep(index)) {
        // With m_MaxKey 4 the positions run 0, 1, 2, 3 and then 0 again.
        StepTo(index, (m_MyKey[index] + 1) % m_MaxKey);
    }
}

void LockMoveBase::StepTo(int index, int k) {
    m_MyKey[index] = k;
    lockparts::PlacePiece(m_MoveTrans, m_RegionPos, static_cast<size_t>(index), k, m_Distance, kStepSeconds);
    // Whole lists are compared, so each wheel counts, and the lock opens as the last move begins.
    if (m_MyKey == m_Key) {
        LockOpen();
    }
}
