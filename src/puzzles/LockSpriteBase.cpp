/*
 * Steps each wheel through one shared picture list and opens the lock when m_MyKey equals m_Key.
 * m_MyKey arrives holding the start positions and is then overwritten by play, so CloseInit copies
 * it to m_InitKey, from which InitSprite restores it. InitSprite therefore needs CloseInit to have
 * run first. ShowSprite draws a position on both the wheel and its mirror.
 */
#include "puzzles/LockSpriteBase.h"

#include "engine/core/Reflection.h"
#include "engine/ui/Image.h"
#include "puzzles/LockParts.h"

using lockparts::At;

void LockSpriteBase::Reflect(engine::TypeBuilder<LockSpriteBase>& t) {
    t.Base<LockBase>();
    t.Field("m_Sprites", &LockSpriteBase::m_Sprites);
    t.Field("m_Key", &LockSpriteBase::m_Key);
    t.Field("m_MyKey", &LockSpriteBase::m_MyKey);
    t.Field("m_SpriteImage", &LockSpriteBase::m_SpriteImage);
    t.Field("m_MainSpriteImage", &LockSpriteBase::m_MainSpriteImage);
    t.Method("InitSprite", &LockSpriteBase::InitSprite);
}

std::vector<std::string> LockSpriteBase::ConfigFaults() const {
    std::vector<std::string> faults = LockBase::ConfigFaults();
    const std::string where = lockparts::Where(*this);
    lockparts::NeedLength(faults, *this, "m_SpriteImage", m_SpriteImage.size(), m_Key.size());
    // A press compares the two vectors whole, and vectors of different lengths are never equal, so
    // such a lock could not be opened by play.
    lockparts::NeedLength(faults, *this, "m_MyKey", m_MyKey.size(), m_Key.size());
    if (m_Sprites.empty()) {
        faults.push_back(where + ": m_Sprites is empty; its wheels have no picture and stand still");
    }
    for (const std::vector<int>* list : {&m_Key, &m_MyKey}) {
        for (int k : *list) {
            // An empty m_Sprites is reported once above, not again for every position.
            if (!m_Sprites.empty() && !lockparts::Has(m_Sprites, k)) {
                faults.push_back(where + ": picture " + std::to_string(k) + " is past m_Sprites (" +
                                 std::to_string(m_Sprites.size()) + ")");
            }
        }
    }
    return faults;
}

void LockSpriteBase::OpenInit() {
    for (size_t i = 0; i < m_Key.size(); ++i) {
        ShowSprite(i, m_Key[i]);
    }
    LockBase::OpenInit();
}

void LockSpriteBase::CloseInit() {
    // The start is taken once: a later set-up of the same lock must not start from a played one.
    if (!m_StartKept) {
        m_InitKey = m_MyKey;
        m_StartKept = true;
    }
    InitSprite();
    LockBase::CloseInit();
}

void LockSpriteBase::InitSprite() {
    m_MyKey = m_InitKey;
    for (size_t i = 0; i < m_MyKey.size(); ++i) {
        ShowSprite(i, m_MyKey[i]);
    }
}

void LockSpriteBase::LockReset() {
    LockBase::LockReset();
    InitSprite();
}

void LockSpriteBase::Btn_TriggerClick(int index) {
    LockBase::Btn_TriggerClick(index);
    // These checks come before the step: an empty m_Sprites would mean a remainder by zero, and a
    // wheel without its image would turn unseen.
    if (!lockparts::Has(m_MyKey, index) || m_Sprites.empty() || !At(m_SpriteImage, index)) {
        return;
    }
    int& k = m_MyKey[index];
    // With 4 pictures, position 3 becomes (3 + 1) % 4 = 0.
    k = (k + 1) % static_cast<int>(m_Sprites.size());
    ShowSprite(static_cast<size_t>(index), k);
    if (m_MyKey == m_Key) {
        LockOpen();
    }
}

void LockSpriteBase::ShowSprite(size_t i, int k) {
    // A position without a picture leaves both images as they are.
    if (!lockparts::Has(m_Sprites, k)) {
        return;
    }
    for (engine::Image* image : {At(m_SpriteImage, i), At(m_MainSpriteImage, i)}) {
        if (image) {
            image->SetSprite(m_Sprites[static_cast<size_t>(k)]);
        }
    }
}
