#include "engine/core/Reflection.h"
#include "puzzles/LockBase.h"
#include "puzzles/LockRotateCircle.h"
#include "puzzles/OverturnBase.h"
#include "puzzles/ToggleLightLockBase.h"
#include "puzzles/VKMBathroomWaterpipeLock.h"

namespace vellmark {

// Every puzzle type that data can name, one line each.
void RegisterPuzzleTypes() {
    engine::TypeRegistry& r = engine::TypeRegistry::Instance();
    r.Add<LockBase>("LockBase");
    r.Add<ToggleLightLockBase>("ToggleLightLockBase");
    r.Add<LockRotateCircle>("LockRotateCircle");
    r.Add<VKMBathroomWaterpipeBlock>("VKMBathroomWaterpipeBlock");
    r.Add<VKMBathroomWaterpipeLock>("VKMBathroomWaterpipeLock");
    r.Add<OverturnBase>("OverturnBase");
    using Block = VKMBathroomWaterpipeBlock;
    engine::EnumNames<Block::BlockLockType>::Set(
        {{"ThreeTopLeftRight", Block::BlockLockType::ThreeTopLeftRight},
         {"TwoTopRight", Block::BlockLockType::TwoTopRight}});
    engine::EnumNames<Block::BlockType>::Set({{"NoNe", Block::BlockType::NoNe},
                                              {"StraightPipe", Block::BlockType::StraightPipe},
                                              {"Bibcock", Block::BlockType::Bibcock},
                                              {"triplet", Block::BlockType::triplet}});
}

} // namespace vellmark
