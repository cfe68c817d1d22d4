// The content check of the puzzles: every lock the game ships, and every fixture chapters copy, can be
// solved and saved (an operation name, an opening key without a ','), each broken fixture is refused for
// its own fault, each solver's presses open its fixture when tapped on the real root canvas, and the
// refusal dialogue that every press limit falls back on is there to play.
#include "DragFixture.h"
#include "LockFixture.h"
#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Template.h"
#include "engine/testing/Harness.h"
#include "puzzles/LockBase.h"
#include "puzzles/HeroChess.h"
#include "puzzles/LockChessMoveBase.h"
#include "puzzles/LockHuaRongDaoGame.h"
#include "puzzles/LockKlotskiBase.h"
#include "puzzles/LockMazeBase.h"
#include "puzzles/LockRotateCircle.h"
#include "puzzles/VKMBathroomWaterpipeLock.h"
#include "puzzles/check/ContentCheck.h"
#include "shell/Config_BagData.h"
#include "shell/Config_ChatData.h"
#include "shell/Config_ChatTextData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(PuzzleContent, EveryShippedLockAndFixtureCanBeSolvedAndSaved) {
    engine::testing::Harness h;
    int locks = 0;
    for (const char* root :
         {VK_SOURCE_DIR "/assets/bundles", VK_SOURCE_DIR "/tests/fixtures/bundles/fx_puzzles"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            const std::string path = entry.path().string();
            if (!entry.is_regular_file() || entry.path().extension() != ".json" ||
                path.find("/vk_gamedatas/") != std::string::npos ||
                path.find("/tables/") != std::string::npos) {
                continue;
            }
            const std::string text = engine::Files::ReadAllText(path).value_or("");
            if (text.find("Lock") == std::string::npos) {
                continue; // no lock type named in it
            }
            engine::GameObject* made = engine::Templates::InstantiateText(text, path);
            if (!made) {
                continue;
            }
            for (LockBase* lock : made->GetComponentsInChildren<LockBase>(true)) {
                ++locks;
                EXPECT_EQ(lock->ConfigFaults(), std::vector<std::string>()) << path;
            }
            engine::GameObject::Destroy(made);
        }
    }
    EXPECT_GE(locks, 2) << "the fixture locks were not found";
}

const std::string kFixtureItems = VK_SOURCE_DIR "/tests/fixtures/bundles/fx_puzzles/tables/BagItem.json";

TEST(PuzzleContent, EveryShippedLockAndFixturePassesItsFamilysSolverAndDataRules) {
    engine::testing::Harness h;
    int locks = 0;
    const struct {
        const char* root;
        std::string items;
    } sets[] = {{VK_SOURCE_DIR "/assets/bundles", VK_SOURCE_DIR "/assets/bundles/vk_gamedatas/BagItem.json"},
                {VK_SOURCE_DIR "/tests/fixtures/bundles/fx_puzzles", kFixtureItems}};
    for (const auto& set : sets) {
        const auto check = puzzlecheck::CheckFolder(set.root, puzzlecheck::ItemNamesOf(set.items));
        locks += check.locks;
        for (const auto& [file, faults] : check.faults) {
            for (const std::string& f : faults) {
                ADD_FAILURE() << f;
            }
        }
    }
    EXPECT_GE(locks, 29) << "the fixture locks were not found";
}

// One broken fixture per rule, named after its fault, each refused with that reason and no other.
TEST(PuzzleContent, EachBrokenFixtureIsRefusedForItsOwnFault) {
    const std::map<std::string, std::string> reasons{
        {"NoOperationName.json", "has no operation name"},
        {"CommaInOpeningKey.json", "its opening key holds a ','"},
        {"UnknownGiftItem.json", "the item Z it gives is not in the bag table"},
        {"UnknownTakenItem.json", "the item Y it takes is not in the bag table"},
        {"RepeatedSlotItem.json", "is listed twice"},
        {"UnknownSlotItem.json", "the item Q it accepts is not in the bag table"},
        {"MazeFinishUnreachable.json", "cannot be reached from the start"},
        {"MazeSideOffGrid.json", "off the grid"},
        {"MazeMissingCells.json", "needs one record per cell of its full rows"},
        {"ChessBoardUnsolvable.json", "no presses lead from the board to the answer"},
        {"KlotskiTargetUnreachable.json", "the first block can never reach the target cell (3,0)"},
        {"PipeFixedSide.json", "has a fixed side"},
        {"PipeStartsSolved.json", "the grid starts solved"},
        {"PipeUnsolvable.json", "no turn of the blocks leaves every block complete"},
        {"RingColourCounts.json", "turns never change the counts"},
        {"RingAnswerOutOfReach.json", "is not reached from the start within 12 turns"},
        {"ClickAnswerNamesNoButton.json", "names a button that does not exist"},
        {"ClickTooManyButtons.json", "more than ten buttons"},
        {"SequenceTooManyButtons.json", "more than ten buttons"},
        {"SwapAnswerNotARearrangement.json", "no rearrangement of the start numbers"},
        {"SwapNumberAboveNine.json", "a number outside 0-9"},
        {"DialAnswerPastItsWheel.json", "past its wheel"},
        {"KeypadCodeNotDigits.json", "is not all digits"},
        {"RockerAnswerNotAPath.json", "is no path of neighbouring cells from the start ('9')"},
        {"TypedAnswerPastItsCap.json", "the entry takes 1 to 4"},
    };
    engine::testing::Harness h;
    const auto found = puzzlecheck::CheckFolder(VK_SOURCE_DIR "/tests/fixtures/bundles/fx_puzzles_bad",
                                                puzzlecheck::ItemNamesOf(kFixtureItems))
                           .faults;
    for (const auto& [file, reason] : reasons) {
        SCOPED_TRACE(file);
        ASSERT_TRUE(found.contains(file)) << "missing broken fixture";
        const auto& faults = found.at(file);
        ASSERT_FALSE(faults.empty()) << "passed the check";
        for (const std::string& f : faults) {
            EXPECT_NE(f.find(reason), std::string::npos) << f;
            EXPECT_EQ(f.rfind("fx_puzzles_bad/" + file + ": ", 0), 0u) << "names the bundle and template: " << f;
        }
    }
    for (const auto& [file, faults] : found) {
        EXPECT_TRUE(reasons.contains(file)) << file << " has no row in the table";
    }
}

// A chapter's own lock family that the check was not told about.
class FxChapterLock : public LockBase {};

TEST(PuzzleContent, ALockFamilyTheCheckDoesNotKnowIsReported) {
    engine::testing::Harness h;
    engine::TypeRegistry::Instance().Add<FxChapterLock>("FxChapterLock");
    engine::GameObject* made = engine::GameObject::Create("Chapter", nullptr, true);
    auto* lock = static_cast<LockBase*>(engine::TypeRegistry::Instance().AddComponent(*made, "FxChapterLock"));
    ASSERT_NE(lock, nullptr);
    lock->m_OpreationName = "FxChapter";
    const auto faults = puzzlecheck::CheckLock(*lock, nullptr);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0], "Chapter: the content check does not know the lock family FxChapterLock");
    engine::GameObject::Destroy(made);
}

// The solvers on small models: the shortest answer, and none where there is none.
TEST(PuzzleContent, TheSolversFindTheShortestPressesOrNone) {
    using namespace puzzlecheck;
    // 3 x 2 maze: 0 -> 1 -> 4 -> 5, with a dead end at 3; 2 is walled off.
    MazeModel maze{3, {{false, false, false, true}, {false, true, true, false}, {false, false, false, false},
                       {false, false, false, true}, {true, false, false, true}, {false, false, true, false}},
                   0, 5};
    EXPECT_EQ(SolveMaze(maze), (std::vector<int>{3, 1, 3}));
    maze.finish = 2;
    EXPECT_EQ(SolveMaze(maze), std::nullopt);
    maze.open[0][0] = true;
    EXPECT_EQ(MazeFaults(maze), (std::vector<std::string>{"cell 0 opens up off the grid"}));

    // One row: a press moves a piece into the first empty neighbour, so 1 _ 2 needs two presses.
    EXPECT_EQ(SolveChess({3, {1, 0, 2}, {0, 1, 2}}), (std::vector<int>{0}));
    EXPECT_EQ(SolveChess({3, {1, 0, 2}, {2, 0, 1}}), std::nullopt) << "pieces never pass each other in a row";

    // Rings: two rings of three sharing dot 0; the answer two turns away either way.
    RingModel rings{{{0, 1, 2}, {0, 3, 4}}, {1, 0, 0, 2, 0}, {0, 0, 1, 2, 0}};
    const auto turns = SolveRings(rings);
    ASSERT_TRUE(turns.has_value());
    std::vector<int> c = rings.start;
    for (int r : *turns) {
        RingTurn(c, rings.rings[static_cast<size_t>(r)]);
    }
    EXPECT_EQ(c, rings.answer);
    rings.answer = {2, 2, 1, 0, 0};
    EXPECT_FALSE(RingFaults(rings).empty());
    EXPECT_EQ(SolveRings(rings), std::nullopt);
}

// The sliding-block boards, on models until their locks join the check: one-cell moves, thin blocks,
// the 4 x 5 board's eighteen cells and its escape.
TEST(PuzzleContent, TheSlidingBlockSolverMovesTheTargetToTheGoal) {
    using namespace puzzlecheck;
    // One row: the blocker steps aside first.
    SlideModel row{3, 1, {{0, 0, 1, 1}, {1, 0, 1, 1}}, 0, 1, 0};
    EXPECT_EQ(SolveSlide(row), (std::vector<SlideMove>{{1, 1, 0}, {0, 1, 0}}));
    row.blocks[1].w = 2;
    row.goalX = 2;
    EXPECT_EQ(SolveSlide(row), std::nullopt) << "a blocker filling the rest of the row never moves";

    SlideModel bad{3, 3, {{0, 0, 2, 2}, {1, 1, 1, 2}, {2, 2, 2, 1}}, 0, 0, 1};
    EXPECT_EQ(SlideFaults(bad, true),
              (std::vector<std::string>{"block 0 is 2 x 2; blocks must be one cell thick", "block 1 overlaps block 0",
                                        "block 2 lies outside the 3 x 3 board"}));

    // The classic 4 x 5 layout: the 2 x 2 piece on top, four tall pieces, one wide, four small.
    SlideModel board{4, 5,
                     {{1, 0, 2, 2}, {0, 0, 1, 2}, {3, 0, 1, 2}, {0, 2, 1, 2}, {3, 2, 1, 2}, {1, 2, 2, 1},
                      {1, 3, 1, 1}, {2, 3, 1, 1}, {0, 4, 1, 1}, {3, 4, 1, 1}},
                     0, 1, 3};
    EXPECT_EQ(FourByFiveFaults(board), std::vector<std::string>());
    EXPECT_EQ(SlideFaults(board, false), std::vector<std::string>());
    const auto moves = SolveSlide(board);
    ASSERT_TRUE(moves.has_value());
    SlideModel played = board;
    for (const SlideMove& mv : *moves) {
        played.blocks[mv.block].x += mv.dx;
        played.blocks[mv.block].y += mv.dy;
        EXPECT_EQ(SlideFaults(played, false), std::vector<std::string>()) << "an illegal move";
    }
    EXPECT_EQ(played.blocks[0], (SlideBlock{1, 3, 2, 2}));

    board.blocks.pop_back();
    EXPECT_EQ(FourByFiveFaults(board),
              (std::vector<std::string>{"the pieces cover 17 cells; they must cover 18, leaving two free"}));
}

// The solvers' presses tapped on the fixtures until they open.
class SolverReplay : public locktest::LockTest {
protected:
    // Taps each trigger of the list; answers whether the lock stayed shut until the last tap.
    bool Play(const LockBase& lock, const std::vector<int>& taps) {
        bool early = false;
        for (int t : taps) {
            early = early || lock.m_LockOpend;
            TapTrigger(lock, t);
            rc.h->StepSeconds(0.05);
        }
        rc.h->StepSeconds(1.2);
        return !early;
    }
};

// Each solver's taps on its family's fixture, from the lock's live fields.
std::optional<std::vector<int>> MazeTaps(LockBase& lock) {
    return puzzlecheck::SolveMaze(puzzlecheck::ModelOf(dynamic_cast<LockMazeBase&>(lock)));
}
std::optional<std::vector<int>> ChessTaps(LockBase& lock) {
    return puzzlecheck::SolveChess(puzzlecheck::ModelOf(dynamic_cast<LockChessMoveBase&>(lock)));
}
std::optional<std::vector<int>> PipeTaps(LockBase& lock) {
    const auto turns = puzzlecheck::SolvePipe(puzzlecheck::ModelOf(dynamic_cast<VKMBathroomWaterpipeLock&>(lock)));
    if (!turns) {
        return std::nullopt;
    }
    std::vector<int> taps;
    for (int i = 0; i < 24; ++i) {
        taps.insert(taps.end(), static_cast<size_t>((*turns)[static_cast<size_t>(i)]), i);
    }
    return taps;
}
std::optional<std::vector<int>> RingTaps(LockBase& lock) {
    return puzzlecheck::SolveRings(puzzlecheck::ModelOf(dynamic_cast<LockRotateCircle&>(lock)));
}

TEST_F(SolverReplay, EachSolversTapsOpenItsFixture) {
    const struct {
        const char* fixture;
        std::optional<std::vector<int>> (*solve)(LockBase&);
        bool shortest; // the solver's answer is shortest, so the lock stays shut until the last tap
    } cases[] = {
        {"LockMazeBase", MazeTaps, true},
        {"LockChessMoveBase", ChessTaps, true},
        {"VKMBathroomWaterpipeLock", PipeTaps, false}, // a turn the flow does not need may come last
        {"VKMBathroomWaterpipeLockLoop", PipeTaps, false},
        {"LockRotateCircle", RingTaps, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        Restart();
        LockBase* lock = OpenLock(c.fixture);
        ASSERT_NE(lock, nullptr);
        const auto taps = c.solve(*lock);
        ASSERT_TRUE(taps.has_value());
        ASSERT_FALSE(taps->empty()) << "the fixture starts solved";
        const bool shutUntilLast = Play(*lock, *taps);
        EXPECT_TRUE(shutUntilLast || !c.shortest) << "opened before the last tap";
        EXPECT_TRUE(lock->m_LockOpend);
        EXPECT_TRUE(Saved(lock->m_OpreationName));
    }
}

// The sliding-board solvers' moves as drags, one cell each, on every screen shape.
class SlideReplay : public droptest::DragTest {
protected:
    // Drags each moved block one cell (`pitch` canvas units; rows run down the screen); answers whether
    // the lock stayed shut until the last drag.
    bool Play(const LockBase& lock, const std::vector<engine::GameObject*>& blocks,
              const std::vector<puzzlecheck::SlideMove>& moves, float pitch) {
        bool early = false;
        for (const auto& mv : moves) {
            early = early || lock.m_LockOpend;
            const engine::Vec2 step{static_cast<float>(mv.dx) * pitch, -static_cast<float>(mv.dy) * pitch};
            DragPiece(*blocks.at(mv.block), {{0, 0}, step});
            rc.h->StepSeconds(0.05);
        }
        rc.h->StepSeconds(1.2);
        return !early;
    }
};

TEST_P(SlideReplay, TheBlockBoardMovesOpenIt) {
    auto* board = OpenLock<LockKlotskiBase>("LockKlotskiBase");
    ASSERT_NE(board, nullptr);
    const auto moves = puzzlecheck::SolveSlide(puzzlecheck::ModelOf(*board));
    ASSERT_TRUE(moves.has_value());
    ASSERT_FALSE(moves->empty());
    std::vector<engine::GameObject*> blocks;
    for (const auto& t : board->m_Triggers) {
        blocks.push_back(&t->gameObject());
    }
    EXPECT_TRUE(Play(*board, blocks, *moves, board->m_GridSize));
    EXPECT_TRUE(board->m_LockOpend);
    EXPECT_TRUE(Saved(board->m_OpreationName));
}

TEST_P(SlideReplay, TheFourByFiveMovesOpenIt) {
    auto* board = OpenLock<LockHuaRongDaoGame>("LockHuaRongDaoGame");
    ASSERT_NE(board, nullptr);
    const auto moves = puzzlecheck::SolveSlide(puzzlecheck::ModelOf(*board));
    ASSERT_TRUE(moves.has_value());
    ASSERT_FALSE(moves->empty());
    std::vector<engine::GameObject*> pieces;
    for (HeroChess* p : board->gameObject().GetComponentsInChildren<HeroChess>(true)) {
        pieces.push_back(&p->gameObject());
    }
    EXPECT_TRUE(Play(*board, pieces, *moves, 60.f)) << "a drag past the dead zone moves one cell";
    EXPECT_TRUE(board->m_LockOpend);
    EXPECT_TRUE(Saved(board->m_OpreationName));
}

INSTANTIATE_TEST_SUITE_P(Screens, SlideReplay, droptest::kScreens, droptest::ScreenName);

// The shipped dialogue `id`, checked to have every line it names; null when it is missing.
const Config_ChatData::ChatDataInfo* ShippedDialogue(const std::string& id) {
    const std::string dir = VK_SOURCE_DIR "/assets/bundles/vk_gamedatas/";
    static auto chats =
        Config_ChatData::FromText(engine::Files::ReadAllText(dir + "ChatData.json").value_or(""), "ChatData");
    static auto lines = Config_ChatTextData::FromText(
        engine::Files::ReadAllText(dir + "ChatTexts.json").value_or(""), "ChatTexts");
    const auto* chat = chats && lines ? chats->GetChatDataInfoById(id) : nullptr;
    if (chat) {
        EXPECT_FALSE(chat->ChatIDS.empty()) << id;
        for (const std::string& line : chat->ChatIDS) {
            EXPECT_NE(lines->GetChatTextById(line), nullptr) << line;
        }
    }
    return chat;
}

TEST(PuzzleContent, TheDefaultRefusalIsAShippedDialogueWithLines) {
    const auto* refusal = ShippedDialogue(TouchNumberRestriction().m_TouchFailChatId);
    ASSERT_NE(refusal, nullptr);
    EXPECT_EQ(refusal->NegotiateInSection, -1) << "a refusal is no part of a chapter's story count";
}

TEST(PuzzleContent, TheRemarkAfterTheFirstFlipIsAChapterOneDialogueWithLines) {
    const auto* remark = ShippedDialogue("D1_018");
    ASSERT_NE(remark, nullptr);
    EXPECT_EQ(remark->NegotiateInSection, 1);
}

} // namespace
