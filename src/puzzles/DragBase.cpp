/*
 * Moves a UI element with the pointer by working in the parent's local space. Init caches the
 * rects and camera that the drag hooks rely on, so it has to run before a drag. OnBeginDrag stores
 * the distance between element and press point in m_Offset, and OnDrag adds it to each converted
 * pointer position before clamping. When a point can't be converted, both hooks leave the element
 * where it is.
 */
#include "puzzles/DragBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/input/PointerEventData.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "ui/UIRoot.h"

#include <algorithm>

void DragBase::Reflect(engine::TypeBuilder<DragBase>& t) {
    t.Field("m_Max", &DragBase::m_Max);
    t.Field("m_Min", &DragBase::m_Min);
    t.Method("Init", &DragBase::Init);
}

void DragBase::Awake() {
    // An owner may have called Init already; the flag keeps Awake from doing it again.
    if (!m_Init) {
        Init();
    }
}

void DragBase::Init() {
    m_transValue = rectTransform();
    engine::GameObject* parent = gameObject().Parent();
    m_parentValue = parent ? parent->rectTransform() : nullptr;
    UIRoot* root = UIRoot::Instance.Get();
    m_camera = root ? root->m_Camera.Get() : nullptr;
    m_Init = true;
}

std::string DragBase::Where() const {
    return GetGameObject() ? gameObject().Path() : std::string("a drag piece");
}

bool DragBase::ToParent(engine::Vec2 screen, engine::Vec2& local) {
    engine::RectTransform* parent = m_parentValue.Get();
    if (parent && engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, screen,
                                                                                   m_camera.Get(), local)) {
        return true;
    }
    // OnDrag comes here for each drag event, so the flag keeps one bad setup from flooding the
    // log.
    if (!m_NoParentLogged) {
        m_NoParentLogged = true;
        engine::Log::Error(Where() +
                           ": a drag piece needs a UI rect under a canvas as its parent; it stays put");
    }
    return false;
}

void DragBase::OnBeginDrag(engine::PointerEventData& e) {
    engine::RectTransform* own = m_transValue.Get();
    engine::Vec2 p;
    // The press point, not where the drag threshold was crossed: the grab point stays under the finger.
    if (!own || !ToParent(e.pressPosition, p)) {
        return;
    }
    // With the element at (100, 50) and the press at local (90, 45) the offset is (10, 5); a
    // pointer at (120, 45) then puts the element at (130, 50).
    m_Offset = own->AnchoredPosition() - p;
}

void DragBase::OnDrag(engine::PointerEventData& e) {
    engine::RectTransform* own = m_transValue.Get();
    engine::Vec2 p;
    if (!own || !ToParent(e.position, p)) {
        return;
    }
    m_NowPos = p + m_Offset;
    // std::clamp is undefined when the upper bound is below the lower one. The inner max prevents
    // that: a minimum of 50 with a maximum of 20 pins the element at 50.
    m_NowPos.x = std::clamp(m_NowPos.x, m_Min.x, std::max(m_Min.x, m_Max.x));
    m_NowPos.y = std::clamp(m_NowPos.y, m_Min.y, std::max(m_Min.y, m_Max.y));
    own->SetAnchoredPosition(m_NowPos);
}

void DragBase::OnEndDrag(engine::PointerEventData&) {}

engine::Vec2 DragBase::CanvasDelta(engine::Vec2 screenDelta) {
    UIRoot* root = UIRoot::Instance.Get();
    // A missing root or a scale of zero or less falls back to 1, which avoids dividing by zero. At
    // scale 2, 10 pixels become 5 units.
    const float scale = root && root->m_screenMovescale > 0 ? root->m_screenMovescale : 1.f;
    return {screenDelta.x / scale, screenDelta.y / scale};
}

void DragBase::SetTouchable(engine::Image* image, bool touchable) {
    if (image) {
        image->SetRaycastTarget(touchable);
    }
}
