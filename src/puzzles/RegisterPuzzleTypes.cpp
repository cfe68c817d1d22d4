/*
 * Makes the puzzle classes and two of their enums known to the engine's type registry under fixed
 * text names. One function does it all: it fetches the shared registry, adds class after class,
 * and sets the enum names in between. It has to run before data that uses these names is loaded.
 * The fields and methods of a class are not listed here but in its own Reflect, so a new puzzle
 * needs an include, a line here and a Reflect.
 */
#include "engine/core/Reflection.h"
#include "puzzles/DragBase.h"
#include "puzzles/HanoiTowerPart.h"
#include "puzzles/HeroChess.h"
#include "puzzles/JigsawPart.h"
#include "puzzles/LockBase.h"
#include "puzzles/LockRotateCircle.h"
#include "puzzles/OverturnBase.h"
#include "puzzles/LockHanoiTowerBase.h"
#include "puzzles/LockHuaRongDaoGame.h"
#include "puzzles/LockJigsawBase.h"
#include "puzzles/LockKlotskiBase.h"
#include "puzzles/LockKlotskiDragItem.h"
#include "puzzles/LockRockerBase.h"
#include "puzzles/MagnifierBase.h"
#include "puzzles/RockerPart.h"
#include "puzzles/ToggleLightLockBase.h"
#include "puzzles/LockTextBase.h"
#include "puzzles/LockSpriteBase.h"
#include "puzzles/LockRotateBase.h"
#include "puzzles/LockSliderText.h"
#include "puzzles/LockMoveBase.h"
#include "puzzles/LockMoveBackBase.h"
#include "puzzles/LockEnglishDifferentBase.h"
#include "puzzles/LockSelectBase.h"
#include "puzzles/LockInputBase.h"
#include "puzzles/LockTextPassWordBase.h"
#include "puzzles/LockSpritePassWordBase.h"
#include "puzzles/PasswordTextLock.h"
#include "puzzles/LockEnglishWordBase.h"
#include "puzzles/LockClickBase.h"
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
#include "puzzles/VKMBathroomWaterpipeLock.h"

namespace vellmark {

// Every puzzle type that data can name, one line each.
void RegisterPuzzleTypes() {
    engine::TypeRegistry& r = engine::TypeRegistry::Instance();
    // The string is the name data uses, separate from the C++ name. Renaming a class in code must
    // leave its string alone, or existing data no longer finds the type.
    r.Add<LockBase>("LockBase");
    r.Add<ToggleLightLockBase>("ToggleLightLockBase");
    // Its Reflect names LockBase as its base, so the fields described there need not be repeated
    // in the derived class.
    r.Add<LockTextBase>("LockTextBase");
    r.Add<LockSpriteBase>("LockSpriteBase");
    r.Add<LockRotateBase>("LockRotateBase");
    r.Add<LockSliderText>("LockSliderText");
    r.Add<LockMoveBase>("LockMoveBase");
    r.Add<LockMoveBackBase>("LockMoveBackBase");
    r.Add<LockEnglishDifferentBase>("LockEnglishDifferentBase");
    r.Add<LockSelectBase>("LockSelectBase");
    r.Add<LockInputBase>("LockInputBase");
    r.Add<LockTextPassWordBase>("LockTextPassWordBase");
    r.Add<LockSpritePassWordBase>("LockSpritePassWordBase");
    // Close to LockTextPassWordBase but a type of its own: its buttons pass strings instead of an
    // index, so data written for one does not fit the other.
    r.Add<PasswordTextLock>("PasswordTextLock");
    r.Add<LockEnglishWordBase>("LockEnglishWordBase");
    r.Add<LockClickBase>("LockClickBase");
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
    r.Add<LockRotateCircle>("LockRotateCircle");
    r.Add<VKMBathroomWaterpipeBlock>("VKMBathroomWaterpipeBlock");
    r.Add<VKMBathroomWaterpipeLock>("VKMBathroomWaterpipeLock");
    // Not a lock: it derives straight from the engine's component class and its Reflect names no
    // base.
    r.Add<OverturnBase>("OverturnBase");
    using Block = VKMBathroomWaterpipeBlock;
    // Enum values are given names too, so data can hold the word instead of a number. A value
    // added to the enum needs its pair here as well.
    engine::EnumNames<Block::BlockLockType>::Set(
        {{"ThreeTopLeftRight", Block::BlockLockType::ThreeTopLeftRight},
         {"TwoTopRight", Block::BlockLockType::TwoTopRight}});
    // Spelling and letter case are part of the name: "NoNe" and "triplet" have to stay exactly as
    // data writes them.
    engine::EnumNames<Block::BlockType>::Set({{"NoNe", Block::BlockType::NoNe},
                                              {"StraightPipe", Block::BlockType::StraightPipe},
                                              {"Bibcock", Block::BlockType::Bibcock},
                                              {"triplet", Block::BlockType::triplet}});
    r.Add<DragBase>("DragBase");
    // Builds on DragBase, as RockerPart below does; both take the base's fields through their own
    // Reflect.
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
    // The knob is a separate type from its lock and reaches it through its reflected m_Lock field,
    // so both must be registered.
    r.Add<RockerPart>("RockerPart");
}

} // namespace vellmark
