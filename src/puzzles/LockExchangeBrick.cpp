/*
 * Runs a tile-swap puzzle on one list, key, which holds the picture number of each tile. A first
 * press marks a tile in m_NowSelect, a second press elsewhere swaps the two entries, and after a
 * valid press the tiles are redrawn and key is compared with TrueKey. Set-up keeps the starting
 * list once, so that a reset can bring it back.
 */
#include "puzzles/LockExchangeBrick.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Image.h"
#include "puzzles/PuzzleNames.h"

void LockExchangeBrick::Reflect(engine::TypeBuilder<LockExchangeBrick>& t) {
    t.Base<LockBase>();
    t.Field("MidKey", &LockExchangeBrick::MidKey);
    t.Field("key", &LockExchangeBrick::key);
    t.Field("TrueKey", &LockExchangeBrick::TrueKey);
    t.Field("ResetKey", &LockExchangeBrick::ResetKey);
    t.Field("m_Image", &LockExchangeBrick::m_Image);
    t.Field("m_Sprites", &LockExchangeBrick::m_Sprites);
    t.Field("m_NowSelect", &LockExchangeBrick::m_NowSelect);
}

std::vector<std::string> LockExchangeBrick::ConfigFaults() const {
    std::vector<std::string> faults = LockBase::ConfigFaults();
    // Spare images are allowed, but key and TrueKey need the same length, since vectors of
    // different sizes never compare equal.
    if (key.size() != TrueKey.size() || key.size() > m_Image.size()) {
        const std::string where = GetGameObject() ? gameObject().Path() : std::string("a tile-swap lock");
        faults.push_back(where + ": " + std::to_string(key.size()) + " tiles, an answer of " +
                         std::to_string(TrueKey.size()) + " and " + std::to_string(m_Image.size()) +
                         " images; it can never match");
    }
    return faults;
}

void LockExchangeBrick::Draw(const std::vector<int>& pictures) {
    const std::string owner = GetGameObject() ? gameObject().Path() : std::string();
    for (size_t t = 0; t < pictures.size(); ++t) {
        LockLooks::ShowSprite(LockLooks::At(m_Image, static_cast<int>(t)), m_Sprites, pictures[t], owner, true);
    }
}

void LockExchangeBrick::CloseInit() {
    // The start is taken once: a later set-up must not start from a played arrangement.
    if (!m_StartKept) {
        ResetKey = key;
        m_StartKept = true;
    }
    LockLooks::Tint(m_Image, 0, PuzzleNames::kTintWhite);
    Draw(key);
    LockBase::CloseInit();
}

void LockExchangeBrick::OpenInit() {
    Draw(TrueKey);
    LockBase::OpenInit();
}

void LockExchangeBrick::Btn_TriggerClick(int index) {
    LockBase::Btn_TriggerClick(index);
    // The base has handled the press by now; an index without a tile, such as 9 with 9 tiles,
    // changes nothing here.
    if (index < 0 || static_cast<size_t>(index) >= key.size()) {
        return;
    }
    if (m_NowSelect == -1) {
        m_NowSelect = index;
        LockLooks::Tint(m_Image, index, PuzzleNames::kTintGrey);
    } else if (m_NowSelect == index) {
        m_NowSelect = -1;
        LockLooks::Tint(m_Image, index, PuzzleNames::kTintWhite);
    } else {
        // With key {2, 0, 1}, tile 0 selected and tile 2 pressed, key becomes {1, 0, 2}.
        const auto selected = static_cast<size_t>(m_NowSelect);
        MidKey = key[selected];
        key[selected] = key[static_cast<size_t>(index)];
        key[static_cast<size_t>(index)] = MidKey;
        LockLooks::Tint(m_Image, index, PuzzleNames::kTintWhite);
        LockLooks::Tint(m_Image, m_NowSelect, PuzzleNames::kTintWhite);
        m_NowSelect = -1;
    }
    Draw(key);
    if (key == TrueKey) {
        LockOpen();
    }
}

void LockExchangeBrick::LockReset() {
    // A pending selection goes too; otherwise the next press would swap with a tile chosen before
    // the reset.
    m_NowSelect = -1;
    key = ResetKey;
    for (size_t t = 0; t < m_Image.size(); ++t) {
        LockLooks::Tint(m_Image, static_cast<int>(t), PuzzleNames::kTintWhite);
    }
    Draw(key);
}
