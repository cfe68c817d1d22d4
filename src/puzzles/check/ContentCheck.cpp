/*
 * Checks puzzle locks as content, without playing them: to each lock's own set-up faults it adds
 * tests of whether the answer can be entered or reached at all. CheckFolder builds the templates
 * that mention a lock, CheckTemplate gathers the locks inside one, and CheckLock picks the tests
 * by the lock's type. For some families a ModelOf overload first turns the lock into a plain
 * model, and a solver searches it once cheaper checks have passed. Faults travel up as lines of
 * text, with the template's label put in front on the way; an empty list means that nothing was
 * found.
 */
#include "puzzles/check/ContentCheck.h"

#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/ui/Image.h"
#include "puzzles/HeroChess.h"
#include "puzzles/LockBase.h"
#include "puzzles/LockChessMoveBase.h"
#include "puzzles/LockClickBase.h"
#include "puzzles/LockHuaRongDaoGame.h"
#include "puzzles/LockInputBase.h"
#include "puzzles/LockKlotskiBase.h"
#include "puzzles/LockKlotskiDragItem.h"
#include "puzzles/LockMazeBase.h"
#include "puzzles/LockRockerBase.h"
#include "puzzles/RockerPart.h"
#include "puzzles/LockMoveBackBase.h"
#include "puzzles/LockMoveBase.h"
#include "puzzles/LockRotateBase.h"
#include "puzzles/LockRotateCircle.h"
#include "puzzles/LockSequenceBase.h"
#include "puzzles/LockSetItemBase.h"
#include "puzzles/LockSliderText.h"
#include "puzzles/LockSpritePassWordBase.h"
#include "puzzles/LockSwapBase.h"
#include "puzzles/LockTextBase.h"
#include "puzzles/LockTextPassWordBase.h"
#include "puzzles/PasswordTextLock.h"
#include "puzzles/PuzzleNames.h"
#include "puzzles/VKMBathroomWaterpipeLock.h"
#include "shell/Config_BagData.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace puzzlecheck {

namespace {

// The lock families the check knows; each runs its set-up faults, the families with a solver also run
// it below.
constexpr std::array<std::string_view, 33> kFamilies{
    "LockBase",          "ToggleLightLockBase",    "LockTextBase",          "LockSpriteBase",
    "LockRotateBase",    "LockSliderText",         "LockMoveBase",          "LockMoveBackBase",
    "LockEnglishDifferentBase", "LockSelectBase",  "LockInputBase",         "LockTextPassWordBase",
    "LockSpritePassWordBase",   "PasswordTextLock", "LockEnglishWordBase",  "LockClickBase",
    "LockSequenceBase",  "LockRandomSpriteBase",   "LockSequeseSpriteBase", "LockPhoneBase",
    "LockExchangeBrick", "ChooseExchangeLock",     "LockSwapBase",          "LockChessMoveBase",
    "LockSetItemBase",   "LockMazeBase",           "LockRotateCircle",      "VKMBathroomWaterpipeLock",
    "LockKlotskiBase",   "LockHuaRongDaoGame",     "LockHanoiTowerBase",    "LockJigsawBase",
    "LockRockerBase"};

std::string Where(const LockBase& lock) {
    return lock.GetGameObject() ? lock.gameObject().Path() : std::string("a lock");
}

void AddAll(std::vector<std::string>& faults, const std::string& where, const std::vector<std::string>& more) {
    for (const std::string& f : more) {
        faults.push_back(where + ": " + f);
    }
}

// Answers written as trigger indexes one after the other: each character names a trigger.
void PressAnswer(std::vector<std::string>& faults, const std::string& where, const std::string& key,
                 size_t triggers) {
    // One character is one button, so only buttons 0 to 9 can be named. With 5 buttons the answer
    // 035 fails at its last character, as 5 is not below 5. Only the first bad character is
    // reported, and an empty answer passes.
    for (char c : key) {
        if (c < '0' || c > '9' || static_cast<size_t>(c - '0') >= triggers) {
            faults.push_back(where + ": the answer " + key + " names a button that does not exist ('" +
                             std::string(1, c) + "' of " + std::to_string(triggers) + " buttons)");
            return;
        }
    }
}

// The joystick's answer: each cell one step (up, down, left or right) from the one before, starting
// next to the start cell; more than ten cells make the written code ambiguous.
void RockerPath(std::vector<std::string>& faults, const std::string& where, const LockRockerBase& lock) {
    const RockerPart* knob = lock.m_Rocker.Get();
    if (!knob) {
        return;
    }
    const int cells = knob->m_RowCount * knob->m_ColCount;
    // With an eleventh cell, the written 10 could mean cell 10 or cell 1 followed by cell 0, so
    // there is no single path to follow.
    if (cells > 10) {
        faults.push_back(where + std::string(PuzzleNames::kAmbiguousPresses));
        return;
    }
    int row = knob->m_DefaultRowIndex;
    int column = knob->m_DefaultColIndex;
    for (char c : lock.m_Key) {
        const int cell = c - '0';
        // The floor of 1 avoids a division by zero on a knob without columns; such a knob has 0
        // cells, so each character then fails the range test below.
        const int r = cell / std::max(1, knob->m_ColCount);
        const int col = cell % std::max(1, knob->m_ColCount);
        // The two distances must add up to exactly 1, which refuses a diagonal step (2) and
        // staying in place (0). With 3 columns and the start at row 1, column 1, the answer 1
        // moves to row 0, column 1 and is fine; a 3 after it is row 1, column 0, at distance 2,
        // and is reported.
        if (c < '0' || c > '9' || cell >= cells || std::abs(r - row) + std::abs(col - column) != 1) {
            faults.push_back(where + ": the answer " + lock.m_Key + " is no path of neighbouring cells from the start ('" +
                             std::string(1, c) + "')");
            return;
        }
        row = r;
        column = col;
    }
}

// Typed answers: no longer than the entry's cap, so the entry can reach them.
void TypedCap(std::vector<std::string>& faults, const std::string& where, const std::string& key, int cap) {
    if (key.empty() || static_cast<int>(key.size()) > cap) {
        faults.push_back(where + ": the answer " + key + " has " + std::to_string(key.size()) +
                         " characters; the entry takes 1 to " + std::to_string(cap));
    }
}

// Wheel answers: each a position the wheel can show, 0 to `last`.
void WheelAnswer(std::vector<std::string>& faults, const std::string& where, const std::vector<int>& key, int last) {
    for (size_t i = 0; i < key.size(); ++i) {
        // The upper end is included, so a caller whose wheel has n positions must pass n - 1.
        if (key[i] < 0 || key[i] > last) {
            faults.push_back(where + ": answer " + std::to_string(i) + " is " + std::to_string(key[i]) +
                             ", past its wheel (0 to " + std::to_string(last) + "); it can never be shown");
            return;
        }
    }
}

void ItemRule(std::vector<std::string>& faults, const std::string& where, const std::set<std::string>& items,
              const std::string& what, const std::vector<std::string>& names) {
    for (const std::string& n : names) {
        // Blank names are passed over, so an unused slot in a lock's list is no fault.
        if (!n.empty() && !items.contains(n)) {
            faults.push_back(where + ": the item " + n + " it " + what + " is not in the bag table");
        }
    }
}

} // namespace

std::set<std::string> ItemNames(const Config_BagData& table) {
    std::set<std::string> names;
    for (const auto& row : table.bagItem) {
        if (!row.Name.empty()) {
            names.insert(row.Name);
        }
    }
    return names;
}

MazeModel ModelOf(const LockMazeBase& lock) {
    MazeModel m;
    m.columns = lock.m_ColDount;
    for (const MazePointInfo& info : lock.m_MazeInfos) {
        // Each cell gets exactly four flags: ones the lock does not give stay closed, and extra
        // ones are dropped.
        std::array<bool, 4> open{};
        for (size_t s = 0; s < 4 && s < info.m_CanMove.size(); ++s) {
            open[s] = info.m_CanMove[s];
        }
        m.open.push_back(open);
    }
    m.start = lock.m_initIndex;
    m.finish = lock.m_FinishIndex;
    return m;
}

ChessModel ModelOf(const LockChessMoveBase& lock) {
    return {lock.m_ColCount, lock.m_MyKey, lock.m_Key};
}

PipeGrid ModelOf(const VKMBathroomWaterpipeLock& lock) {
    return lock.StartSides();
}

RingModel ModelOf(const LockRotateCircle& lock) {
    return {{lock.circleDot1, lock.circleDot2, lock.circleDot3}, lock.FirstKey, lock.TrueKey};
}

SlideModel ModelOf(const LockKlotskiBase& lock) {
    // The 0 names the block that has to reach the goal, which is the lock's first trigger. The
    // blocks must therefore be added in trigger order.
    SlideModel m{lock.m_SizeX, lock.m_SizeY, {}, 0, lock.m_TargetX, lock.m_TargetY};
    for (const auto& ref : lock.m_Triggers) {
        const engine::Image* trigger = ref.Get();
        const auto* item = trigger ? trigger->GetComponent<LockKlotskiDragItem>() : nullptr;
        if (!item) {
            m.blocks.push_back({-1, -1, 1, 1, false, false}); // refused by the set-up check
            continue;
        }
        const int way = item->m_MoveType;
        // The last two flags allow moves along the row and along the column. kBothWays sets both,
        // and a value that is none of the three constants sets neither.
        m.blocks.push_back({item->m_PosX, item->m_PosY, item->m_SizeX, item->m_SizeY,
                            way == LockKlotskiDragItem::kAlongRow || way == LockKlotskiDragItem::kBothWays,
                            way == LockKlotskiDragItem::kAlongColumn || way == LockKlotskiDragItem::kBothWays});
    }
    return m;
}

SlideModel ModelOf(const LockHuaRongDaoGame& lock) {
    SlideModel m{LockHuaRongDaoGame::kColumns, LockHuaRongDaoGame::kRows, {}, 0, LockHuaRongDaoGame::kExitX,
                 LockHuaRongDaoGame::kExitY};
    const auto pieces = lock.gameObject().GetComponentsInChildren<HeroChess>(true);
    for (size_t i = 0; i < pieces.size(); ++i) {
        const HeroChess* p = pieces[i];
        // The size is measured from the cells the piece covers, counted right and down from its
        // own position. At (1, 0) with a cell at (2, 1) the width is 2 - 1 + 1 = 2 and the height
        // 1 - 0 + 1 = 2.
        const auto cells = p->Cells(p->m_NowPosX, p->m_NowPosY);
        int w = 0;
        int h = 0;
        for (const auto& [x, y] : cells) {
            w = std::max(w, x - p->m_NowPosX + 1);
            h = std::max(h, y - p->m_NowPosY + 1);
        }
        m.blocks.push_back({p->m_NowPosX, p->m_NowPosY, w, h});
        // The target is found by identity and not by order; if no piece matches, it stays at 0,
        // the first piece.
        if (p == lock.m_CaoCaoHero.Get()) {
            m.target = i;
        }
    }
    return m;
}

bool KnownFamily(const LockBase& lock) {
    const std::string type = lock.TypeName();
    // The whole type name has to match. A class derived from a listed family needs its own entry,
    // and the array's size raised with it; without one it is reported as unknown, although the
    // casts in CheckLock still find its base and run that family's tests.
    return std::find(kFamilies.begin(), kFamilies.end(), type) != kFamilies.end();
}

// Three separate chains follow: solvers and press answers, then typed entries, then wheels, so one
// lock can be judged in more than one of them. Inside a chain the first cast that fits wins, which
// means a derived class has to be asked before its base. A null items pointer skips the tests
// against the bag table and nothing else.
std::vector<std::string> CheckLock(const LockBase& lock, const std::set<std::string>* items) {
    std::vector<std::string> faults = lock.ConfigFaults();
    const std::string where = Where(lock);
    if (!KnownFamily(lock)) {
        faults.push_back(where + ": the content check does not know the lock family " + lock.TypeName());
    }
    if (const auto* maze = dynamic_cast<const LockMazeBase*>(&lock)) {
        const MazeModel m = ModelOf(*maze);
        const std::vector<std::string> mazeFaults = MazeFaults(m);
        for (const std::string& f : mazeFaults) {
            // The set-up faults may hold the same maze fault with the lock's path in front, so
            // only the ends are compared: a known line ending in f has already told it. The size
            // test must come first, as the unsigned subtraction would wrap for a shorter line.
            const bool told = std::any_of(faults.begin(), faults.end(), [&](const std::string& known) {
                return known.size() >= f.size() && known.compare(known.size() - f.size(), f.size(), f) == 0;
            });
            if (!told) {
                faults.push_back(where + ": " + f);
            }
        }
        // The solver runs only on a maze without faults, so an unreachable finish is not reported
        // on top of the broken data that causes it.
        if (mazeFaults.empty() && !SolveMaze(m)) {
            faults.push_back(where + ": the finish " + std::to_string(m.finish) + " cannot be reached from the start " +
                             std::to_string(m.start));
        }
        if (items && maze->m_NeedToSet) {
            ItemRule(faults, where, *items, "places", {maze->m_SetItemName});
        }
    } else if (const auto* chess = dynamic_cast<const LockChessMoveBase*>(&lock)) {
        const ChessModel m = ModelOf(*chess);
        // Boards of unequal size or without columns give nothing to search, so the solver is not
        // asked.
        if (m.board.size() == m.answer.size() && m.columns > 0 && !SolveChess(m)) {
            faults.push_back(where + ": no presses lead from the board to the answer");
        }
    } else if (const auto* klotski = dynamic_cast<const LockKlotskiBase*>(&lock)) {
        const SlideModel m = ModelOf(*klotski);
        if (faults.empty() && !m.blocks.empty() && !SolveSlide(m)) {
            faults.push_back(where + ": the first block can never reach the target cell (" + std::to_string(m.goalX) +
                             "," + std::to_string(m.goalY) + ")");
        }
    } else if (const auto* board = dynamic_cast<const LockHuaRongDaoGame*>(&lock)) {
        const SlideModel m = ModelOf(*board);
        if (faults.empty() && FourByFiveFaults(m).empty() && !SolveSlide(m)) {
            faults.push_back(where + ": the 2 x 2 piece can never reach the exit");
        }
    } else if (const auto* pipe = dynamic_cast<const VKMBathroomWaterpipeLock*>(&lock)) {
        // The set-up faults already name fixed sides and a solved start; a layout with a complete set of
        // blocks must also have a turn of every block that the flow opens.
        const PipeGrid g = ModelOf(*pipe);
        // 24 is the full grid of 6 by 4. With fewer triggers StartSides would fill the gaps with
        // closed blocks, and the solver would judge a layout that the lock does not have.
        if (pipe->m_Triggers.size() == 24 && PipeFaults(g).empty() && !SolvePipe(g)) {
            faults.push_back(where + ": no turn of the blocks leaves every block complete; the lock never opens");
        }
    } else if (const auto* rings = dynamic_cast<const LockRotateCircle*>(&lock)) {
        const RingModel m = ModelOf(*rings);
        const std::vector<std::string> ringFaults = RingFaults(m);
        AddAll(faults, where, ringFaults);
        // The search is bounded, so a failure says that no answer lies within the bound, not that
        // none exists.
        if (ringFaults.empty() && !SolveRings(m)) {
            faults.push_back(where + ": the answer is not reached from the start within " +
                             std::to_string(kRingTurnBound) + " turns either way");
        }
    } else if (const auto* click = dynamic_cast<const LockClickBase*>(&lock)) {
        // From the eleventh button on, an index takes two digits and can be read as two presses.
        // The answer itself is still checked below, so both faults can appear for one lock.
        if (click->m_Triggers.size() > 10) {
            faults.push_back(where + std::string(PuzzleNames::kAmbiguousPresses));
        }
        PressAnswer(faults, where, click->m_Key, click->m_Triggers.size());
    } else if (const auto* sequence = dynamic_cast<const LockSequenceBase*>(&lock)) {
        PressAnswer(faults, where, sequence->m_Key, sequence->m_Triggers.size());
    } else if (const auto* swap = dynamic_cast<const LockSwapBase*>(&lock)) {
        std::string start;
        // Both sides are sorted before they are compared, so only the digits and how often each
        // occurs matter. A start of {2, 0, 1} becomes 012; the key 120 sorts to the same and
        // passes, while 110 sorts to 011 and is reported.
        for (int n : swap->m_MyKey) {
            start += std::to_string(n);
        }
        std::sort(start.begin(), start.end());
        // Taken by value, as the sorting must not touch the lock's own keys.
        for (std::string key : swap->m_Keys) {
            std::sort(key.begin(), key.end());
            if (key != start) {
                faults.push_back(where + ": an accepted arrangement is no rearrangement of the start numbers");
                break;
            }
        }
    } else if (const auto* slots = dynamic_cast<const LockSetItemBase*>(&lock); slots && items) {
        ItemRule(faults, where, *items, "accepts", slots->m_ItemNames);
    }
    if (const auto* rocker = dynamic_cast<const LockRockerBase*>(&lock)) {
        RockerPath(faults, where, *rocker);
    } else if (const auto* keypad = dynamic_cast<const LockInputBase*>(&lock)) {
        const std::string& code = keypad->needString;
        // The test for an empty code is needed because all_of is true for an empty range.
        if (code.empty() || !std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            faults.push_back(where + ": the code " + code + " is not all digits; the keys type only 0 to 9");
        }
    } else if (const auto* typed = dynamic_cast<const LockTextPassWordBase*>(&lock)) {
        // Two separate questions: whether the entry has room for the answer, and whether each
        // character has a button.
        TypedCap(faults, where, typed->m_Key, typed->m_MaxKey);
        PressAnswer(faults, where, typed->m_Key, typed->m_Triggers.size());
    } else if (const auto* pictures = dynamic_cast<const LockSpritePassWordBase*>(&lock)) {
        TypedCap(faults, where, pictures->m_Key, pictures->m_MaxKey);
        PressAnswer(faults, where, pictures->m_Key, pictures->m_Triggers.size());
    } else if (const auto* text = dynamic_cast<const PasswordTextLock*>(&lock)) {
        TypedCap(faults, where, text->m_Key, text->m_maxKey);
    }
    if (const auto* back = dynamic_cast<const LockMoveBackBase*>(&lock)) {
        // This family's m_MaxKey is itself the last position, while the ones below hold a count.
        // With 10, this wheel allows 0 to 10 and the others 0 to 9.
        WheelAnswer(faults, where, back->m_Key, back->m_MaxKey);
    } else if (const auto* move = dynamic_cast<const LockMoveBase*>(&lock); move && move->m_MaxKey > 0) {
        // A count of 0 or less is not judged here, as the last position would be -1 and the first
        // answer would be reported whatever it is.
        WheelAnswer(faults, where, move->m_Key, move->m_MaxKey - 1);
    } else if (const auto* disc = dynamic_cast<const LockRotateBase*>(&lock); disc && disc->m_MaxKey > 0) {
        WheelAnswer(faults, where, disc->m_Key, disc->m_MaxKey - 1);
    } else if (const auto* digits = dynamic_cast<const LockTextBase*>(&lock); digits && digits->m_MaxKey > 0) {
        WheelAnswer(faults, where, digits->m_Key, digits->m_MaxKey - 1);
    } else if (const auto* slider = dynamic_cast<const LockSliderText*>(&lock); slider && slider->m_MaxKey > 0) {
        WheelAnswer(faults, where, slider->m_Key, slider->m_MaxKey - 1);
    }
    if (items) {
        ItemRule(faults, where, *items, "gives", lock.m_GetItemNames);
        ItemRule(faults, where, *items, "takes", lock.m_DeleteItemNames);
    }
    return faults;
}

std::vector<std::string> CheckTemplate(const engine::GameObject& root, const std::string& label,
                                       const std::set<std::string>* items) {
    std::vector<std::string> faults;
    for (const LockBase* lock : root.GetComponentsInChildren<LockBase>(true)) {
        for (const std::string& f : CheckLock(*lock, items)) {
            faults.push_back(label + ": " + f);
        }
    }
    return faults;
}

std::set<std::string> ItemNamesOf(const std::string& tableFile) {
    // A file that cannot be read goes on as empty text, so the one test of bag below covers
    // reading and parsing alike.
    auto bag = Config_BagData::FromText(engine::Files::ReadAllText(tableFile).value_or(""), "BagItem");
    if (!bag) {
        engine::Log::Error("content check: the bag table " + tableFile + " does not load");
        // An empty set is not the same as no set: handed to CheckFolder, it makes ItemRule report
        // the first and every further item name that is not blank.
        return {};
    }
    return ItemNames(*bag);
}

FolderCheck CheckFolder(const std::string& root, const std::set<std::string>& items) {
    namespace fs = std::filesystem;
    FolderCheck out;
    std::error_code ec;
    // With the error code, a root that cannot be opened gives an empty walk in place of an
    // exception; the result then has no faults and 0 locks.
    for (const auto& entry : fs::recursive_directory_iterator(root, ec)) {
        const std::string path = entry.path().string();
        if (!entry.is_regular_file() || entry.path().extension() != ".json" ||
            path.find("/vk_gamedatas/") != std::string::npos || path.find("/tables/") != std::string::npos) {
            continue;
        }
        const std::string text = engine::Files::ReadAllText(path).value_or("");
        // Decided on the raw text, before anything is built. A file that does not load is
        // therefore a fault only when it mentions a lock.
        if (text.find("Lock") == std::string::npos) {
            continue; // names no lock type
        }
        const std::string file = entry.path().filename().string();
        // Measured from the folder above the root, so the root's own name stays in the label: for
        // the root a/rooms, the file a/rooms/hall/x.json is shown as rooms/hall/x.json.
        const std::string label = fs::relative(entry.path(), fs::path(root).parent_path()).string();
        engine::GameObject* made = engine::Templates::InstantiateText(text, path);
        if (!made) {
            out.faults[file].push_back(label + ": names a lock but does not load");
            continue;
        }
        out.locks += static_cast<int>(made->GetComponentsInChildren<LockBase>(true).size());
        // A file without faults gets an entry too, with an empty list.
        out.faults[file] = CheckTemplate(*made, label, &items);
        // Comes last because the locks live inside the built object; the faults are text of their
        // own and outlast it.
        engine::GameObject::Destroy(made);
    }
    return out;
}

} // namespace puzzlecheck
