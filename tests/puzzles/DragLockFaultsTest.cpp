// What the content check and each drag lock's Init refuse in a template: faults that would leave a
// board unsolvable or a piece that can never be taken, each line naming the lock.
#include "LockFixture.h"
#include "puzzles/HeroChess.h"
#include "puzzles/LockHanoiTowerBase.h"
#include "puzzles/LockHuaRongDaoGame.h"
#include "puzzles/LockJigsawBase.h"
#include "puzzles/LockKlotskiBase.h"
#include "puzzles/LockKlotskiDragItem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace {

using locktest::LockTest;

// One broken template: `edit` damages a lock that has been made but not yet initialised, and
// `fault` is matched as a substring, so the wording around it in the log may change without
// breaking the case.
struct FaultCase {
    const char* name;
    const char* fixture;
    std::function<void(LockBase&)> edit;
    const char* fault; // a fragment of the one line that names it
};

TEST_F(LockTest, DragLockTemplatesThatCannotWorkAreRefusedNamingTheLock) {
    auto block = [](LockBase& l, const char* name) {
        return l.gameObject().Find(name)->GetComponent<LockKlotskiDragItem>();
    };
    // The `[&]` edits borrow the local `block` helper, which dereferences what `Find` returns, so
    // a block name used here has to exist in the fixture. The plain `[]` edits reach the component
    // or the lock's fields themselves.
    const FaultCase cases[] = {
        {"a block two cells thick", "LockKlotskiBase", [&](LockBase& l) { block(l, "Target")->m_SizeY = 2; },
         "more than one cell thick"},
        {"a block off the board", "LockKlotskiBase", [&](LockBase& l) { block(l, "Free")->m_PosX = 5; },
         "off the board"},
        {"two blocks on one cell", "LockKlotskiBase", [&](LockBase& l) { block(l, "Stone")->m_PosY = 2; },
         "overlaps"},
        {"a 4 x 5 piece moved onto a free cell", "LockHuaRongDaoGame",
         [](LockBase& l) { l.gameObject().Find("SmallC")->GetComponent<HeroChess>()->m_NowPosX = 1; },
         "cell (1,2) is covered 1 times"},
        {"a 4 x 5 board without its 2 x 2 piece", "LockHuaRongDaoGame",
         [](LockBase& l) { static_cast<LockHuaRongDaoGame&>(l).m_CaoCaoHero = nullptr; }, "no 2 x 2 piece"},
        {"a tower answer naming no part", "LockHanoiTowerBase",
         [](LockBase& l) { static_cast<LockHanoiTowerBase&>(l).m_Infos[1].m_Key = {3}; }, "wants part 3"},
        {"jigsaw pieces from the bag with no item prefix", "LockJigsawBase",
         [](LockBase& l) { static_cast<LockJigsawBase&>(l).m_PartName.clear(); }, "no item prefix"},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        LockBase* lock = MakeLock(c.fixture);
        ASSERT_NE(lock, nullptr);
        // The untouched fixture must report no faults first; otherwise an error after the edit
        // could come from the template and not from the damage done here.
        EXPECT_TRUE(lock->ConfigFaults().empty()) << testing::PrintToString(lock->ConfigFaults());
        c.edit(*lock);
        // The log is emptied after the edit and before `Init`, so the errors read below are the
        // ones `Init` wrote.
        rc.h->Log().Clear();
        lock->Init({});
        const auto errors = rc.h->Log().Lines(engine::LogLevel::Error);
        ASSERT_FALSE(errors.empty());
        // One damaged field may set off several errors, so it is enough that one line carries the
        // fragment. The loop below is stricter: each line must hold the instance name, such as
        // "LockKlotskiBase(Clone)".
        EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [&](const std::string& e) {
            return e.find(c.fault) != std::string::npos;
        })) << testing::PrintToString(errors);
        for (const std::string& e : errors) {
            EXPECT_NE(e.find(std::string(c.fixture) + "(Clone)"), std::string::npos) << e;
        }
        engine::GameObject::Destroy(&lock->gameObject());
        rc.h->StepFrames(1);
    }
}

} // namespace
