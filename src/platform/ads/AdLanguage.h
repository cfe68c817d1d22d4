#pragma once
#include "engine/platform/Application.h"

// The ad orders follow the phone's own language, not the game's language setting.
[[nodiscard]] inline bool IsDeviceSimplifiedChinese() {
    return engine::Application::SystemLanguage() == "zh-Hans";
}
