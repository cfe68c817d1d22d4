#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {
class Graphic;
class RectTransform;
} // namespace engine
class LockBase;

// Small pieces the dial and code-entry locks share: safe list reads, the fault lines their templates
// can earn, capped entries and tints.
namespace lockparts {

using Rects = std::vector<engine::Ref<engine::RectTransform>>;

// Element i of a reference list, or null when the list is shorter or the element is gone.
template <typename T>
[[nodiscard]] T* At(const std::vector<engine::Ref<T>>& list, size_t i) {
    return i < list.size() ? list[i].Get() : nullptr;
}
template <typename T>
[[nodiscard]] bool Has(const std::vector<T>& list, int i) {
    return i >= 0 && static_cast<size_t>(i) < list.size();
}

// The lock's path, for log lines.
[[nodiscard]] std::string Where(const LockBase& lock);

// Fault lines: a list with fewer entries than the lock has wheels; a wheel with no step.
void NeedLength(std::vector<std::string>& faults, const LockBase& lock, const char* field, size_t have,
                size_t wheels);
void NeedSteps(std::vector<std::string>& faults, const LockBase& lock, const char* field, int steps);

// A template-bound button of a code lock (delete, clear, a letter): the trigger sound, then the press
// gate; answers whether the press goes on.
[[nodiscard]] bool ButtonAccepted(LockBase& lock);

// Appends `add` unless the entry would pass `cap` characters; answers whether it did.
bool AppendCapped(std::string& entry, const std::string& add, int cap);
// Drops the last character of a typed entry (one byte: entries are digits and letters).
void DropLast(std::string& entry);

// The tint, keeping the graphic's alpha.
void Tint(engine::Graphic* graphic, engine::Color tint);

// Completes any running move of the rect, then moves its anchored position (seconds 0: at once).
void MoveTo(engine::RectTransform* rect, engine::Vec2 to, float seconds);
void MoveToY(engine::RectTransform* rect, float y, float seconds);
// Where each piece stands now.
[[nodiscard]] std::vector<engine::Vec2> PositionsOf(const Rects& pieces);
// Piece i to its start plus k steps (seconds 0: at once).
void PlacePiece(const Rects& pieces, const std::vector<engine::Vec2>& starts, size_t i, int k,
                engine::Vec2 step, float seconds);

// Completes any running turn of the rect, then sets its local z angle at once.
void SetAngle(engine::RectTransform* rect, float degrees);

} // namespace lockparts
