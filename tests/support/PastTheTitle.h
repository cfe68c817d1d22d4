// The boot opens on the title over the office; screens meant to show the office or what opens on it
// tap the title first, as a player who has seen the opening and the prologue.
#pragma once

#include "engine/testing/Harness.h"
#include "shell/DataMgr.h"

namespace testsupport {

// False when the title offered nothing to tap.
inline bool PastTheTitle(engine::testing::Harness& h) {
    DataMgr::SaveDoGame("CGBeginAnim");
    DataMgr::SaveDoGame("NoviceGuide2");
    DataMgr::SaveDoGame("VKM_Negotiate0");
    h.StepSeconds(4); // the title has faded in
    const bool tapped = h.Tap("GameManager/UIRoot(Clone)/Region/WindowDown/Window_Clinic(Clone)/TitleGroup/Touch") != nullptr;
    h.StepSeconds(3); // the title fades and the office slides in
    return tapped;
}

} // namespace testsupport
