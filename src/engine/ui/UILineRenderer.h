#pragma once
#include "engine/ui/Graphic.h"

#include <vector>

namespace engine {

// A polyline in the rect's local space, drawn with a width in canvas units. Not hit by the pointer
// unless raycastTarget is on (then the whole rect hits).
class UILineRenderer : public Graphic {
public:
    static void Reflect(TypeBuilder<UILineRenderer>& t);

    [[nodiscard]] const std::vector<Vec2>& Points() const { return m_points; }
    void SetPoints(std::vector<Vec2> points) { m_points = std::move(points); }
    void AddPoint(Vec2 p) { m_points.push_back(p); }
    // Grows with copies of the last point (or the origin), or cuts the tail.
    void SetPointCount(int count);
    void SetPoint(int index, Vec2 p);
    [[nodiscard]] int PointCount() const { return static_cast<int>(m_points.size()); }
    [[nodiscard]] float LineThickness() const { return m_lineThickness; }
    void SetLineThickness(float w) { m_lineThickness = w < 0 ? 0 : w; }

private:
    std::vector<Vec2> m_points;
    float m_lineThickness = 2;
};

} // namespace engine
