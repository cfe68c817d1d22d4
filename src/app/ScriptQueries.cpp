/*
 * Supplies the two lookups a replay makes in the game: an object found by the text id it shows,
 * and a value read from a save file. ScriptQueries hands both over as callbacks that hold no
 * state, so each call searches anew. A miss gives null or nullopt, and the save lookup also fills
 * in a reason.
 */
#include "app/ScriptQueries.h"

#include "engine/core/Engine.h"
#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "shell/FileManager.h"
#include "shell/SaveJson.h"
#include "shell/SaveKeys.h"
#include "shell/SetTextId.h"

namespace vellmark {
namespace {

// Searches depth first, parent before children, so the first match wins when several objects show
// the same id. An inactive object ends the search of its whole branch.
engine::GameObject* FindTextId(engine::GameObject& g, const std::string& id) {
    if (!g.ActiveInHierarchy()) {
        return nullptr;
    }
    for (auto* shown : g.GetComponents<SetTextId>()) {
        if (shown->IsActiveAndEnabled() && shown->textId == id) {
            return &g;
        }
    }
    for (size_t i = 0; i < g.ChildCount(); ++i) {
        if (engine::GameObject* found = FindTextId(*g.Child(i), id)) {
            return found;
        }
    }
    return nullptr;
}

std::optional<std::string> ReadSave(const std::string& file, const std::string& key, std::string& why) {
    // Saves are named without a folder, so even a relative path such as a/b is refused.
    if (!engine::Files::IsSafeRelative(file) || file.find('/') != std::string::npos) {
        why = "'" + file + "' is not a file name of the data folder";
        return std::nullopt;
    }
    if (!engine::Files::IsFile(FileManager::PathOf(file))) {
        why = "no save file " + file;
        return std::nullopt;
    }
    const SaveJson::Json doc = SaveJson::Parse(FileManager::ReadFile(file));
    const SaveJson::Json* data = doc.is_object() ? SaveJson::FindMember(doc, SaveKeys::kDataMember) : nullptr;
    if (!data || !data->is_object()) {
        why = file + " holds no saved data";
        return std::nullopt;
    }
    auto item = data->find(key);
    if (item == data->end()) {
        why = "no key " + key + " in " + file;
        return std::nullopt;
    }
    // An entry {"Value": "5"} gives 5 and a plain string gives itself; anything else, including an
    // object whose Value is not a string, comes back as JSON text.
    if (item->is_object()) {
        auto value = item->find("Value");
        if (value != item->end() && value->is_string()) {
            return value->get<std::string>();
        }
    }
    if (item->is_string()) {
        return item->get<std::string>();
    }
    return SaveJson::Write(*item);
}

} // namespace

engine::replay::GameQueries ScriptQueries() {
    engine::replay::GameQueries q;
    q.findTextId = [](const std::string& id) -> engine::GameObject* {
        engine::GameObject* found = nullptr;
        engine::Engine::Current().GetScene().ForEachRoot([&](engine::GameObject& root) {
            if (!found) {
                found = FindTextId(root, id);
            }
        });
        return found;
    };
    q.readSave = ReadSave;
    return q;
}

} // namespace vellmark
