/*
 * Matches an object's orientation rule against IsHandstand of the current panel; a current panel
 * that is not an MPanelBase counts as none, so the rule passes.
 */
#include "story/PanelOrientation.h"

#include "ui/MPanelBase.h"
#include "ui/PanelMgr.h"

bool PanelOrientationFits(PopBase::OpenType openType) {
    PanelMgr* panels = PanelMgr::Instance();
    auto* panel = panels ? dynamic_cast<MPanelBase*>(panels->GetCurrentPanel()) : nullptr;
    if (!panel || openType == PopBase::OpenType::OpenTypeNone) {
        return true;
    }
    const bool upsideDown = panel->IsHandstand();
    return (openType == PopBase::OpenType::OpenTypeErected && !upsideDown) ||
           (openType == PopBase::OpenType::OpenTypeHandstand && upsideDown);
}
