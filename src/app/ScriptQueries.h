#pragma once
#include "engine/replay/ReplayPlayer.h"

namespace vellmark {

// What a replay asks of this game: "text:ID" finds the active SetTextId showing ID, and expect-save
// reads a key of a save file through the save store (the Base64 file, its "data" member, the key's
// "Value").
[[nodiscard]] engine::replay::GameQueries ScriptQueries();

} // namespace vellmark
