#include "sdk/ZSDK_Factory.h"

#include "engine/core/Strings.h"
#include "engine/platform/Application.h"

int ZSDK_Factory::GetNowLanguage() {
    const std::string lang = engine::Application::SystemLanguage();
    if (engine::StartsWith(lang, "zh")) {
        return 1;
    }
    if (engine::StartsWith(lang, "ja")) {
        return 6;
    }
    return 2;
}
