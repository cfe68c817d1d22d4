/*
 * Runs a swap puzzle on three lists: the answer m_Key, the current arrangement m_MyKey and the
 * start copy m_initKey. CloseInit fixes the start, shuffled or as configured, and keeps the copy
 * that LockReset returns to. Each valid press in Btn_TriggerClick either selects a piece or
 * completes a swap, then compares the arrangement with the answer and calls LockOpen on a match.
 * chooseIndex carries the selection between presses, with -1 for none.
 */
#include "puzzles/ChooseExchangeLock.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Image.h"
#include "puzzles/PuzzleNames.h"

#include <algorithm>
#include <functional>
#include <utility>

void ChooseExchangeLock::Reflect(engine::TypeBuilder<ChooseExchangeLock>& t) {
    t.Base<LockBase>();
    t.Field("m_chooseImage", &ChooseExchangeLock::m_chooseImage);
    t.Field("m_Sprites", &ChooseExchangeLock::m_Sprites);
    t.Field("m_Key", &ChooseExchangeLock::m_Key);
    t.Field("m_MyKey", &ChooseExchangeLock::m_MyKey);
    t.Field("m_initKey", &ChooseExchangeLock::m_initKey);
    t.Field("isRandom", &ChooseExchangeLock::isRandom);
    t.Field("chooseIndex", &ChooseExchangeLock::chooseIndex);
    t.Method("RandomKey", &ChooseExchangeLock::RandomKey);
}

std::vector<std::string> ChooseExchangeLock::ConfigFaults() const {
    std::vector<std::string> faults = LockBase::ConfigFaults();
    // A random start needs no check, because RandomKey rebuilds m_MyKey out of m_Key and the sizes
    // agree. A configured start keeps its size through every swap, and vectors of different
    // lengths never compare equal.
    if (!isRandom && m_MyKey.size() != m_Key.size()) {
        const std::string where = GetGameObject() ? gameObject().Path() : std::string("a shuffled swap lock");
        faults.push_back(where + ": the start has " + std::to_string(m_MyKey.size()) + " pieces, the answer " +
                         std::to_string(m_Key.size()) + "; it can never match");
    }
    return faults;
}

void ChooseExchangeLock::RandomKey() {
    // Looks for two neighbours that differ: {1, 1, 2} has the pair 1, 2 and can be shuffled into
    // something else, {2, 2, 2} has none. Without this test the loop below would never end for
    // such an answer.
    const bool canDiffer =
        m_Key.size() >= 2 && std::adjacent_find(m_Key.begin(), m_Key.end(), std::not_equal_to<>()) != m_Key.end();
    if (!canDiffer) {
        engine::Log::Warning((GetGameObject() ? gameObject().Path() : std::string("a shuffled swap lock")) +
                             ": no shuffle of its answer can differ from it; it starts solved-looking");
    }
    do {
        // Draws without putting back, so each piece of the answer lands exactly once and repeated
        // pieces keep their count. From {1, 2, 3}, drawing position 1 gives 2 and leaves {1, 3}.
        std::vector<int> left = m_Key;
        m_MyKey.clear();
        while (!left.empty()) {
            const int at = engine::Random::Range(0, static_cast<int>(left.size()));
            m_MyKey.push_back(left[static_cast<size_t>(at)]);
            left.erase(left.begin() + at);
        }
    } while (canDiffer && m_MyKey == m_Key);
}

void ChooseExchangeLock::ShowTriggers(const std::vector<int>& pictures) {
    const std::string owner = GetGameObject() ? gameObject().Path() : std::string();
    for (size_t i = 0; i < pictures.size(); ++i) {
        LockLooks::ShowSprite(LockLooks::At(m_Triggers, static_cast<int>(i)), m_Sprites, pictures[i], owner);
    }
}

void ChooseExchangeLock::ShowChooseImages(const std::vector<int>& pictures) {
    const std::string owner = GetGameObject() ? gameObject().Path() : std::string();
    for (size_t i = 0; i < pictures.size(); ++i) {
        LockLooks::ShowSprite(LockLooks::At(m_chooseImage, static_cast<int>(i)), m_Sprites, pictures[i], owner);
    }
}

void ChooseExchangeLock::CloseInit() {
    chooseIndex = -1;
    if (isRandom) {
        RandomKey();
    }
    ShowChooseImages(m_MyKey);
    // Copied after the shuffle, so a reset returns to this same start and not to a new one.
    m_initKey = m_MyKey;
    LockBase::CloseInit();
}

void ChooseExchangeLock::OpenInit() {
    ShowChooseImages(m_Key);
    LockBase::OpenInit();
}

void ChooseExchangeLock::Btn_TriggerClick(int index) {
    LockBase::Btn_TriggerClick(index);
    // The negative test has to come first: cast to size_t, -1 would become a huge number.
    if (index < 0 || static_cast<size_t>(index) >= m_MyKey.size()) {
        return;
    }
    if (chooseIndex == -1) {
        chooseIndex = index;
        LockLooks::Tint(m_chooseImage, index, PuzzleNames::kTintGrey);
    } else {
        LockLooks::Tint(m_chooseImage, chooseIndex, PuzzleNames::kTintWhite);
        // Pressing the selected piece again only drops the selection. Otherwise the two exchange:
        // {3, 1, 2} with presses 0 and 2 becomes {2, 1, 3}. The pieces trade places in m_MyKey
        // even when an image is absent and no picture can move.
        if (index != chooseIndex) {
            const auto a = static_cast<size_t>(chooseIndex);
            const auto b = static_cast<size_t>(index);
            engine::Image* first = LockLooks::At(m_Triggers, chooseIndex);
            engine::Image* second = LockLooks::At(m_Triggers, index);
            if (first && second) {
                auto picture = first->GetSprite();
                first->SetSprite(second->GetSprite());
                second->SetSprite(std::move(picture));
            }
            std::swap(m_MyKey[a], m_MyKey[b]);
        }
        chooseIndex = -1;
    }
    // Also runs after a press that only selects, so an arrangement that already matches calls
    // LockOpen on the first valid press.
    if (m_MyKey == m_Key) {
        LockOpen();
    }
}

void ChooseExchangeLock::LockOpen() {
    if (!CanOpen()) {
        return;
    }
    ShowTriggers(m_Key);
    LockBase::LockOpen();
}

void ChooseExchangeLock::LockReset() {
    // The tint is cleared while chooseIndex still names the selected piece.
    if (chooseIndex != -1) {
        LockLooks::Tint(m_chooseImage, chooseIndex, PuzzleNames::kTintWhite);
    }
    chooseIndex = -1;
    m_MyKey = m_initKey;
    ShowTriggers(m_initKey);
    LockBase::LockReset();
}
