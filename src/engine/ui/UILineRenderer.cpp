/*
 * Edits a polyline's point list so that bad input never reaches the vector: a negative count
 * becomes zero, and an out-of-range index is logged and dropped.
 */
#include "engine/ui/UILineRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

namespace engine {

void UILineRenderer::Reflect(TypeBuilder<UILineRenderer>& t) {
    t.Base<Graphic>();
    t.Field("m_Points", &UILineRenderer::m_points);
    t.Field("m_LineThickness", &UILineRenderer::m_lineThickness);
}

void UILineRenderer::SetPointCount(int count) {
    if (count < 0) {
        count = 0;
    }
    // Copied before resizing, and back() needs a non-empty vector. Two points grown to four repeat
    // the second one twice.
    Vec2 fill = m_points.empty() ? Vec2{} : m_points.back();
    m_points.resize(static_cast<size_t>(count), fill);
}

void UILineRenderer::SetPoint(int index, Vec2 p) {
    if (index < 0 || index >= PointCount()) {
        Log::Warning("line renderer on " + gameObject().Path() + ": point " + std::to_string(index) +
                     " is out of range (" + std::to_string(PointCount()) + " points); ignored");
        return;
    }
    m_points[static_cast<size_t>(index)] = p;
}

} // namespace engine
