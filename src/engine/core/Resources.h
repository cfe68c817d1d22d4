#pragma once
#include "engine/core/Reflection.h"
#include "engine/core/Template.h"

#include <optional>
#include <string>

namespace engine {

// Built-in resources by path ("ZSDK/ZSDKSetting", "StartRes/Prefabs/LogoTransition") from the resources
// folder. The path has no extension; .json, .txt and .bytes are tried in that order.
class Resources {
public:
    [[nodiscard]] static std::optional<std::string> LoadText(const std::string& path);
    [[nodiscard]] static std::optional<Json> LoadJson(const std::string& path);
    [[nodiscard]] static bool Exists(const std::string& path);
    // Instantiates a template resource; null and a log line when it is missing or broken.
    static GameObject* Instantiate(const std::string& path, const InstantiateOptions& opt = {});
};

} // namespace engine
