#include "engine/core/Reflection.h"
#include "puzzles/DragBase.h"
#include "puzzles/HanoiTowerPart.h"
#include "puzzles/HeroChess.h"
#include "puzzles/JigsawPart.h"
#include "puzzles/LockBase.h"
#include "puzzles/LockHanoiTowerBase.h"
#include "puzzles/LockHuaRongDaoGame.h"
#include "puzzles/LockJigsawBase.h"
#include "puzzles/LockKlotskiBase.h"
#include "puzzles/LockKlotskiDragItem.h"
#include "puzzles/LockRockerBase.h"
#include "puzzles/MagnifierBase.h"
#include "puzzles/RockerPart.h"
#include "puzzles/ToggleLightLockBase.h"

namespace vellmark {

// Every puzzle type that data can name, one line each.
void RegisterPuzzleTypes() {
    engine::TypeRegistry& r = engine::TypeRegistry::Instance();
    r.Add<LockBase>("LockBase");
    r.Add<ToggleLightLockBase>("ToggleLightLockBase");
    r.Add<DragBase>("DragBase");
    r.Add<MagnifierBase>("MagnifierBase");
    r.Add<LockKlotskiBase>("LockKlotskiBase");
    r.Add<LockKlotskiDragItem>("LockKlotskiDragItem");
    r.Add<LockHuaRongDaoGame>("LockHuaRongDaoGame");
    r.Add<HeroChess>("HeroChess");
    r.Add<LockHanoiTowerBase>("LockHanoiTowerBase");
    r.Add<HanoiTowerPart>("HanoiTowerPart");
    r.Add<LockJigsawBase>("LockJigsawBase");
    r.Add<JigsawPart>("JigsawPart");
    r.Add<LockRockerBase>("LockRockerBase");
    r.Add<RockerPart>("RockerPart");
}

} // namespace vellmark
