#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "shell/AppConst.h"
#include "ui/WindowBase.h"

#include <string>

// A developer window stays closed unless the developer tools are allowed; true when it refused.
inline bool RefuseWithoutDevTools(WindowBase& window, const std::string& name) {
    if (AppConst::DevToolsAllowed()) {
        return false;
    }
    engine::Log::Warning("developer tools are not allowed: " + name + " stays closed");
    window.gameObject().SetActive(false);
    window.IsOpen = false;
    return true;
}
