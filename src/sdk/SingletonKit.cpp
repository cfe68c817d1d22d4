/*
 * Turns C++ type information into readable class names and resolves slash-separated paths to scene
 * objects. The path overload only splits the text; the recursive overload then consumes one name
 * per call, passing each object it finds or makes as the parent of the next.
 */
#include "sdk/SingletonKit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Strings.h"

#include <cstdlib>
#include <cxxabi.h>

namespace singleton_kit {

std::string FullName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // Falls back to the raw type name if demangling fails. The demangled buffer comes from malloc,
    // so it is copied into the string before free releases it; free accepts null too.
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    return name;
}

std::string SimpleName(const std::type_info& type) {
    std::string full = FullName(type);
    // The last "::" outside template arguments.
    int depth = 0;
    // Stays 0 when there is no qualifier, which returns the whole name. For "Z_SDK::TimeManager"
    // the colons start at 5, so cut becomes 7.
    size_t cut = 0;
    for (size_t i = 0; i + 1 < full.size(); ++i) {
        if (full[i] == '<') {
            ++depth;
        } else if (full[i] == '>') {
            --depth;
        } else if (depth == 0 && full[i] == ':' && full[i + 1] == ':') {
            cut = i + 2;
        }
    }
    return full.substr(cut);
}

engine::GameObject* FindObjectByPath(std::string_view path, bool build, bool dontDestroy, bool unitTestMode) {
    if (path.empty()) {
        return nullptr;
    }
    std::vector<std::string> parts = engine::Split(path, '/');
    return FindObjectByPath(nullptr, parts, 0, build, dontDestroy, unitTestMode);
}

engine::GameObject* FindObjectByPath(engine::GameObject* root, const std::vector<std::string>& subPath,
                                     int index, bool build, bool dontDestroy, bool unitTestMode) {
    if (index < 0 || static_cast<size_t>(index) >= subPath.size()) {
        return nullptr;
    }
    const std::string& name = subPath[static_cast<size_t>(index)];
    engine::GameObject* obj = root ? root->FindChild(name) : engine::GameObject::FindActive(name);
    // Without build, the first missing name ends the walk with null.
    if (!obj && build) {
        obj = engine::GameObject::Create(name, root);
        // Only a root the walk itself makes survives scene changes; found objects keep their lifetime.
        if (index == 0 && dontDestroy && !unitTestMode) {
            obj->SetPersistent(true);
        }
    }
    if (!obj) {
        return nullptr;
    }
    if (static_cast<size_t>(index) + 1 == subPath.size()) {
        return obj;
    }
    return FindObjectByPath(obj, subPath, index + 1, build, dontDestroy, unitTestMode);
}

} // namespace singleton_kit
