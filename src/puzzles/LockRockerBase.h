#pragma once
#include "engine/tween/Tween.h"
#include "puzzles/LockBase.h"

#include <string>

class RockerPart;

// A joystick lock: the knob is pushed one cell at a time over a grid, each cell reached adds its number
// to the typed code, and a code as long as the answer opens the lock or sends the knob back to its start.
// The typed code lives as long as the close-up; nothing is saved beyond the base keys.
class LockRockerBase : public LockBase {
public:
    static void Reflect(engine::TypeBuilder<LockRockerBase>& t);

    void OpenInit() override;
    void CloseInit() override;

    // The knob reached a cell; `tween` is the move still running to it.
    void AddMyKey(int cell, engine::Tween tween);

    engine::Ref<RockerPart> m_Rocker;
    std::string m_Key;
    std::string m_MyKey;
};
