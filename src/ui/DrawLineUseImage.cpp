/*
 * Lays a thin image between two points that may move. Awake takes the rect and image out of Line
 * and prepares them once. Update then rewrites position, size and angle each frame, relying on the
 * pivot Awake set. Both share one flag that limits the log to a single warning.
 */
#include "ui/DrawLineUseImage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

#include <cmath>

void DrawLineUseImage::Reflect(engine::TypeBuilder<DrawLineUseImage>& t) {
    t.Field("lineWidth", &DrawLineUseImage::lineWidth);
    t.Field("Point1", &DrawLineUseImage::Point1);
    t.Field("Point2", &DrawLineUseImage::Point2);
    t.Field("Line", &DrawLineUseImage::Line);
    t.Field("SetParent", &DrawLineUseImage::SetParent);
    t.Field("lineObjRT", &DrawLineUseImage::lineObjRT);
    t.Field("lineObjImg", &DrawLineUseImage::lineObjImg);
}

void DrawLineUseImage::Awake() {
    engine::GameObject* line = Line.Get();
    if (!line || !line->rectTransform()) {
        engine::Log::Warning("DrawLineUseImage on " + gameObject().Path() +
                             " has no Line with a UI rect; no line drawn");
        m_warned = true;
        return;
    }
    lineObjRT.Reset(line->rectTransform());
    lineObjImg.Reset(line->GetComponent<engine::Image>());
    // With the pivot at the middle of the left edge, the position set in Update is the line's
    // start, and the rotation swings the rest around Point1.
    lineObjRT->SetPivot({0, 0.5f});
    lineObjRT->SetLocalScale(engine::Vec3::One());
    if (lineObjImg) {
        lineObjImg->SetRaycastTarget(false); // the line never takes a tap meant for what lies below
    }
    if (SetParent) {
        line->SetParent(&gameObject());
    }
    // Zero size keeps the authored size from showing until Update has both points.
    lineObjRT->SetSizeDelta({0, 0});
}

void DrawLineUseImage::Update() {
    engine::RectTransform* line = lineObjRT.Get();
    engine::RectTransform* a = Point1.Get();
    engine::RectTransform* b = Point2.Get();
    if (!line || !a || !b) {
        if (!m_warned) {
            m_warned = true;
            engine::Log::Warning("DrawLineUseImage on " + gameObject().Path() +
                                 " misses its line or a point; no line drawn");
        }
        return;
    }
    const engine::Vec3 from = a->Position();
    const engine::Vec3 d = b->Position() - from;
    line->SetPosition(from);
    // Anchored positions (0, 0) and (30, 40) give a length of 50; a world offset in that direction
    // turns the line by about 53 degrees.
    const float length = engine::Vec2::Distance(b->AnchoredPosition(), a->AnchoredPosition());
    line->SetSizeDelta({length, lineWidth});
    line->SetLocalEulerAngles({0, 0, std::atan2(d.y, d.x) * engine::kRad2Deg});
}
