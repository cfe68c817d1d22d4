/*
 * Backs two process-wide recorders: each call is appended to a list in arrival order, and Reset
 * assigns a default-built object over the old state.
 */
#include "platform/quick/QuickStandIns.h"

#include <algorithm>

QuickSDK& QuickSDK::getInstance() {
    static QuickSDK instance;
    return instance;
}

void QuickSDK::createRole(const GameRoleInfo& role) {
    Record("createRole");
    m_roles.push_back(role);
}

void QuickSDK::enterGame(const GameRoleInfo& role) {
    Record("enterGame");
    // Shares m_roles with createRole; only m_calls tells which call a role came with.
    m_roles.push_back(role);
}

int QuickSDK::CallCount(std::string_view call) const {
    return static_cast<int>(std::count(m_calls.begin(), m_calls.end(), call));
}

// The registered listener goes too, so it must be set again afterwards.
void QuickSDK::Reset() {
    *this = QuickSDK();
}

namespace Sorvane {

NativeControl& NativeControl::Instance() {
    static NativeControl instance;
    return instance;
}

void NativeControl::SendEvent(EventType type, const std::string& text) {
    m_events.push_back({type, text});
}

void NativeControl::Reset() {
    *this = NativeControl();
}

} // namespace Sorvane
