/*
 * Shared helpers for the locks: wording for set-up faults, capped text entry, and placing, tinting
 * and turning of UI pieces. Functions that take a single graphic or rectangle ignore a null one,
 * so a lock with a gap in its lists keeps working. Those that move or turn a piece first complete
 * the tweens running on it.
 */
#include "puzzles/LockParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "puzzles/LockBase.h"

namespace lockparts {

std::string Where(const LockBase& lock) {
    return lock.GetGameObject() ? lock.gameObject().Path() : std::string("a lock");
}

void NeedLength(std::vector<std::string>& faults, const LockBase& lock, const char* field, size_t have,
                size_t wheels) {
    // Only a list that is too short is a fault; extra entries pass without a word.
    if (have < wheels) {
        faults.push_back(Where(lock) + ": " + field + " has " + std::to_string(have) + " entries for " +
                         std::to_string(wheels) + " wheels; the wheels past it stand still");
    }
}

void NeedSteps(std::vector<std::string>& faults, const LockBase& lock, const char* field, int steps) {
    if (steps <= 0) {
        faults.push_back(Where(lock) + ": " + field + " is " + std::to_string(steps) +
                         "; its wheels have no step and stand still");
    }
}

bool ButtonAccepted(LockBase& lock) {
    // The sound plays before the touch test, so a press that is then refused is still heard.
    if (!lock.m_TriggersSound.empty()) {
        lock.PlayEffect(lock.m_TriggersSound);
    }
    return lock.IsTouch();
}

bool AppendCapped(std::string& entry, const std::string& add, int cap) {
    // A negative cap is refused first, since the cast would turn it into a huge limit. With a cap
    // of 4, adding "345" to "12" fails and leaves "12" whole.
    if (cap < 0 || entry.size() + add.size() > static_cast<size_t>(cap)) {
        return false;
    }
    entry += add;
    return true;
}

void DropLast(std::string& entry) {
    if (!entry.empty()) {
        entry.pop_back();
    }
}

void Tint(engine::Graphic* graphic, engine::Color tint) {
    if (!graphic) {
        return;
    }
    tint.a = graphic->GetColor().a;
    graphic->SetColor(tint);
}

void MoveTo(engine::RectTransform* rect, engine::Vec2 to, float seconds) {
    if (!rect) {
        return;
    }
    // An older move left running would compete with the new position.
    engine::CompleteTweens(rect);
    if (seconds > 0) {
        engine::MoveAnchored(*rect, to, seconds);
    } else {
        rect->SetAnchoredPosition(to);
    }
}

void MoveToY(engine::RectTransform* rect, float y, float seconds) {
    if (!rect) {
        return;
    }
    engine::CompleteTweens(rect);
    if (seconds > 0) {
        engine::MoveAnchoredY(*rect, y, seconds);
    } else {
        // x is read after the tweens are completed, so it is the value they ended on.
        rect->SetAnchoredPosition({rect->AnchoredPosition().x, y});
    }
}

std::vector<engine::Vec2> PositionsOf(const Rects& pieces) {
    std::vector<engine::Vec2> out;
    for (const auto& piece : pieces) {
        // A missing piece still gets an entry, which keeps each start at the index of its piece.
        out.push_back(piece ? piece->AnchoredPosition() : engine::Vec2{});
    }
    return out;
}

void PlacePiece(const Rects& pieces, const std::vector<engine::Vec2>& starts, size_t i, int k,
                engine::Vec2 step, float seconds) {
    if (i < starts.size()) {
        // Counted from the start and not from where the piece is now, so the same k gives the same
        // place.
        MoveTo(At(pieces, i), starts[i] + step * static_cast<float>(k), seconds);
    }
}

void SetAngle(engine::RectTransform* rect, float degrees) {
    if (!rect) {
        return;
    }
    engine::CompleteTweens(rect);
    // The angles are read after the tweens end, so x and y keep their final values and only z is
    // replaced.
    engine::Vec3 e = rect->LocalEulerAngles();
    rect->SetLocalEulerAngles({e.x, e.y, degrees});
}

} // namespace lockparts
