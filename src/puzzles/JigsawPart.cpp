/*
 * Keeps a draggable jigsaw piece and its progress in the save data. Init restores the piece from
 * its saved flags and coordinates, and each release in OnEndDrag saves the position, tests it
 * against the target m_RegionPos and then lets the controller run its own check. Every save key
 * starts with m_KeyName, so Init must have built that name before anything is written.
 */
#include "puzzles/JigsawPart.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "puzzles/LockJigsawBase.h"
#include "shell/DataMgr.h"
#include "ui/Extension.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>

namespace {

constexpr float kSnapSeconds = 0.1f;
// Below anything the eye can see: a release exactly on the tolerance edge still counts.
constexpr float kEdgeSlack = 1e-3f;

// Shortest text that reads back to the same float, with '.' whatever the locale.
std::string PositionText(float v) {
    std::array<char, 32> buf{};
    const auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), v);
    return ec == std::errc() ? std::string(buf.data(), end) : std::string("0");
}

// A saved coordinate, or none when absent or not a finite number.
std::optional<float> ReadPosition(const std::string& key) {
    const std::string text = DataMgr::GetString(key, "");
    float v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The end check refuses trailing text such as "12a", which from_chars would otherwise read as
    // 12. The finite check is needed because from_chars also accepts "inf" and "nan".
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) {
        return std::nullopt;
    }
    return v;
}

} // namespace

void JigsawPart::Reflect(engine::TypeBuilder<JigsawPart>& t) {
    t.Base<DragBase>();
    t.Field("m_Controller", &JigsawPart::m_Controller);
    t.Field("m_RegionPos", &JigsawPart::m_RegionPos);
    t.Field("m_MistakeValue", &JigsawPart::m_MistakeValue);
}

void JigsawPart::Init() {
    DragBase::Init();
    m_Trigger = GetComponent<engine::Image>();
    const LockJigsawBase* jigsaw = m_Controller.Get();
    // The key is made from object names, so renaming the controller or the piece cuts it off from
    // its earlier saves, and two pieces with the same name under one controller would share
    // theirs. Without a controller the piece's own name stands alone.
    m_KeyName = (jigsaw ? jigsaw->gameObject().Name() : std::string()) + gameObject().Name();
    m_CompleteValue = DataMgr::IsDo(m_KeyName + "Complete");
    if (m_CompleteValue) {
        Extension::Visiable(m_Trigger.Get());
        // A finished piece takes no touches, so it can't be dragged out of place.
        SetTouchable(m_Trigger.Get(), false);
    } else if (jigsaw && jigsaw->m_NeedSetAll && !DataMgr::IsDo("Set" + m_KeyName)) {
        return; // never set: it stays as the template has it
    } else {
        Extension::Visiable(m_Trigger.Get());
        SetTouchable(m_Trigger.Get(), true);
    }
    if (engine::RectTransform* own = m_trans()) {
        const engine::Vec2 at = own->AnchoredPosition();
        // Each coordinate falls back by itself: a missing x keeps the template's x while a saved y
        // still applies.
        own->SetAnchoredPosition({ReadPosition(m_KeyName + "PosX").value_or(at.x),
                                  ReadPosition(m_KeyName + "PosY").value_or(at.y)});
    }
}

void JigsawPart::OnDrag(engine::PointerEventData& e) {
    DragBase::OnDrag(e);
    gameObject().SetAsLastSibling();
}

void JigsawPart::OnEndDrag(engine::PointerEventData& e) {
    DragBase::OnEndDrag(e);
    engine::RectTransform* own = m_trans();
    if (!own) {
        return;
    }
    const engine::Vec2 at = own->AnchoredPosition();
    DataMgr::SaveString(m_KeyName + "PosX", PositionText(at.x));
    DataMgr::SaveString(m_KeyName + "PosY", PositionText(at.y));
    // Updates m_CompleteValue and the saved flag first, so the controller's check below runs with
    // this drop already counted.
    ChargeCorrect();
    if (LockJigsawBase* jigsaw = m_Controller.Get()) {
        jigsaw->ChargeCorrect();
    }
}

bool JigsawPart::ChargeCorrect() {
    engine::RectTransform* own = m_trans();
    if (!own) {
        return false;
    }
    const engine::Vec2 d = own->AnchoredPosition() - m_RegionPos;
    // Each axis is tested alone, which makes the tolerance a box and not a circle. With
    // m_MistakeValue 10, an offset of (10, 10) is accepted and (10.5, 0) is refused.
    if (std::abs(d.x) > m_MistakeValue + kEdgeSlack || std::abs(d.y) > m_MistakeValue + kEdgeSlack) {
        return false;
    }
    DataMgr::SaveDo(m_KeyName + "Complete");
    // Touches go off before the short snap starts, so the piece can't be grabbed on its way to the
    // target.
    SetTouchable(m_Trigger.Get(), false);
    engine::MoveAnchored(*own, m_RegionPos, kSnapSeconds);
    m_CompleteValue = true;
    return true;
}
