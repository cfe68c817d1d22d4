#include "engine/core/Reflection.h"
#include "puzzles/LockBase.h"
#include "puzzles/ToggleLightLockBase.h"
#include "puzzles/LockSequenceBase.h"
#include "puzzles/LockRandomSpriteBase.h"
#include "puzzles/LockSequeseSpriteBase.h"
#include "puzzles/LockPhoneBase.h"
#include "puzzles/LockExchangeBrick.h"
#include "puzzles/ChooseExchangeLock.h"
#include "puzzles/LockSwapBase.h"
#include "puzzles/LockChessMoveBase.h"
#include "puzzles/LockSetItemBase.h"
#include "puzzles/LockMazeBase.h"

namespace vellmark {

// Every puzzle type that data can name, one line each.
void RegisterPuzzleTypes() {
    engine::TypeRegistry& r = engine::TypeRegistry::Instance();
    r.Add<LockBase>("LockBase");
    r.Add<ToggleLightLockBase>("ToggleLightLockBase");
    r.Add<LockSequenceBase>("LockSequenceBase");
    r.Add<LockRandomSpriteBase>("LockRandomSpriteBase");
    r.Add<LockSequeseSpriteBase>("LockSequeseSpriteBase");
    r.Add<LockPhoneBase>("LockPhoneBase");
    r.Add<LockExchangeBrick>("LockExchangeBrick");
    r.Add<ChooseExchangeLock>("ChooseExchangeLock");
    r.Add<LockSwapBase>("LockSwapBase");
    r.Add<LockChessMoveBase>("LockChessMoveBase");
    r.Add<LockSetItemBase>("LockSetItemBase");
    r.Add<LockMazeBase>("LockMazeBase");
}

} // namespace vellmark
