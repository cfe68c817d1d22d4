/*
 * Finds built-in files under the resources folder and hands them out as text, parsed JSON or
 * instantiated templates; each loader builds on the one before it, and failure comes back as an
 * empty result.
 */
#include "engine/core/Resources.h"

#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
std::optional<std::string> Locate(const std::string& path) {
    if (!Files::IsSafeRelative(path)) {
        Log::Error("resource path '" + path + "' is not a plain relative path");
        return std::nullopt;
    }
    // The first hit wins: with both a.json and a.txt present, the path "a" gives a.json. The empty
    // last entry matches a path that already names its full file.
    for (const char* ext : {".json", ".txt", ".bytes", ""}) {
        std::string full = Files::Join(Paths::ResourcesDir(), path + ext);
        if (Files::IsFile(full)) {
            return full;
        }
    }
    return std::nullopt;
}
} // namespace

std::optional<std::string> Resources::LoadText(const std::string& path) {
    auto file = Locate(path);
    if (!file) {
        return std::nullopt;
    }
    return Files::ReadAllText(*file);
}

std::optional<Json> Resources::LoadJson(const std::string& path) {
    auto text = LoadText(path);
    if (!text) {
        return std::nullopt;
    }
    // The false argument makes a bad document come back discarded instead of throwing.
    Json j = Json::parse(*text, nullptr, false);
    if (j.is_discarded()) {
        Log::Error("resource " + path + " is not valid JSON");
        return std::nullopt;
    }
    return j;
}

bool Resources::Exists(const std::string& path) { return Locate(path).has_value(); }

GameObject* Resources::Instantiate(const std::string& path, const InstantiateOptions& opt) {
    auto j = LoadJson(path);
    if (!j) {
        Log::Error("template resource " + path + " is missing");
        return nullptr;
    }
    return Templates::Instantiate(*j, path, opt);
}

} // namespace engine
