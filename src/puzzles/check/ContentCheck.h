#pragma once
// The content check of puzzles: every lock found in a template is checked by its family, its set-up
// faults first, then whether it can be solved at all and the data rules every family shares.
#include "puzzles/check/PuzzleSolvers.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}
class Config_BagData;
class LockBase;
class LockChessMoveBase;
class LockHuaRongDaoGame;
class LockKlotskiBase;
class LockMazeBase;
class LockRotateCircle;
class VKMBathroomWaterpipeLock;

namespace puzzlecheck {

// The names of the bag table's items.
[[nodiscard]] std::set<std::string> ItemNames(const Config_BagData& table);

// A family's model filled from its live fields, as the lock starts.
[[nodiscard]] MazeModel ModelOf(const LockMazeBase& lock);
[[nodiscard]] ChessModel ModelOf(const LockChessMoveBase& lock);
[[nodiscard]] PipeGrid ModelOf(const VKMBathroomWaterpipeLock& lock);
[[nodiscard]] RingModel ModelOf(const LockRotateCircle& lock);
// Blocks in trigger order; the first is the one to bring to the target cell.
[[nodiscard]] SlideModel ModelOf(const LockKlotskiBase& lock);
// Pieces in the order of the board's HeroChess components; the target is the named 2 x 2 piece.
[[nodiscard]] SlideModel ModelOf(const LockHuaRongDaoGame& lock);

// Whether the content check knows the lock's family.
[[nodiscard]] bool KnownFamily(const LockBase& lock);

// Every fault of one lock, one line each naming its object path. `items` is the bag table the content
// gives from; null skips the item rule.
[[nodiscard]] std::vector<std::string> CheckLock(const LockBase& lock, const std::set<std::string>* items);

// Every lock under `root`, each fault prefixed by `label` (bundle and template).
[[nodiscard]] std::vector<std::string> CheckTemplate(const engine::GameObject& root, const std::string& label,
                                                     const std::set<std::string>* items);

// The bag table file's item names; empty (and logged) when it does not load.
[[nodiscard]] std::set<std::string> ItemNamesOf(const std::string& tableFile);

// The check of every lock template under a bundle folder (tables and `vk_gamedatas` skipped): file
// name -> fault lines labelled with the folder and file. Templates naming a lock that do not load are
// a fault too.
struct FolderCheck {
    std::map<std::string, std::vector<std::string>> faults;
    int locks = 0;
};
[[nodiscard]] FolderCheck CheckFolder(const std::string& root, const std::set<std::string>& items);

} // namespace puzzlecheck
