#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <vector>

namespace engine {

template <typename T>
class TypeBuilder;

struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    static void Reflect(TypeBuilder<RectOffset>& t);
    [[nodiscard]] int Horizontal() const { return left + right; }
    [[nodiscard]] int Vertical() const { return top + bottom; }
};

// Per-child layout wishes. ignoreLayout takes the child out of its parent group entirely.
class LayoutElement : public Component {
public:
    static void Reflect(TypeBuilder<LayoutElement>& t);
    [[nodiscard]] bool IgnoreLayout() const { return m_ignoreLayout; }
    void SetIgnoreLayout(bool on) { m_ignoreLayout = on; }
    // -1 means "not set".
    [[nodiscard]] float MinSize(int axis) const { return axis == 0 ? m_minWidth : m_minHeight; }
    [[nodiscard]] float PreferredSize(int axis) const {
        return axis == 0 ? m_preferredWidth : m_preferredHeight;
    }
    [[nodiscard]] float FlexibleSize(int axis) const {
        return axis == 0 ? m_flexibleWidth : m_flexibleHeight;
    }
    void SetPreferredSize(int axis, float v) { (axis == 0 ? m_preferredWidth : m_preferredHeight) = v; }

private:
    bool m_ignoreLayout = false;
    float m_minWidth = -1;
    float m_minHeight = -1;
    float m_preferredWidth = -1;
    float m_preferredHeight = -1;
    float m_flexibleWidth = -1;
    float m_flexibleHeight = -1;
};

// Places the active children that do not ignore layout. It rebuilds when enabled, when its own size
// changes, when the set, order, activity or size of its children changes, or when asked to; in between,
// code and tweens may move the children freely.
class LayoutGroup : public Component {
public:
    static void Reflect(TypeBuilder<LayoutGroup>& t);

    [[nodiscard]] RectOffset Padding() const { return m_padding; }
    void SetPadding(RectOffset p) {
        m_padding = p;
        SetDirty();
    }
    [[nodiscard]] TextAnchor ChildAlignment() const { return m_childAlignment; }
    void SetChildAlignment(TextAnchor a) {
        m_childAlignment = a;
        SetDirty();
    }

    void SetDirty() { m_dirty = true; }
    // Called by the layout pass in hierarchy order.
    void RebuildIfNeeded();
    // Lays the children out now.
    void Rebuild();

protected:
    void OnEnable() override { m_dirty = true; }
    void OnRectTransformDimensionsChange() override { m_dirty = true; }

    virtual void Arrange(const std::vector<RectTransform*>& children, Vec2 size);

    [[nodiscard]] float StartOffset(int axis, float requiredWithoutPadding, Vec2 size) const;
    [[nodiscard]] float AlignmentOnAxis(int axis) const;
    // Anchors the child at the parent's top-left and places it `pos` in from that edge along an axis.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos);

    RectOffset m_padding;
    TextAnchor m_childAlignment = TextAnchor::UpperLeft;

private:
    [[nodiscard]] std::vector<RectTransform*> LayoutChildren() const;
    [[nodiscard]] std::uint64_t Signature(const std::vector<RectTransform*>& children) const;
    bool m_dirty = true;
    std::uint64_t m_signature = 0;
};

// Horizontal or vertical row of children with spacing; vertical puts the first child on top.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    static void Reflect(TypeBuilder<HorizontalOrVerticalLayoutGroup>& t);
    [[nodiscard]] float Spacing() const { return m_spacing; }
    void SetSpacing(float s) {
        m_spacing = s;
        SetDirty();
    }

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : m_vertical(vertical) {}
    void Arrange(const std::vector<RectTransform*>& children, Vec2 size) override;

private:
    struct ChildSizes {
        float min = 0, preferred = 0, flexible = 0;
    };
    ChildSizes SizesOf(RectTransform& child, int axis) const;
    void AlongAxis(const std::vector<RectTransform*>& children, int axis, Vec2 size);

    bool m_vertical;
    float m_spacing = 0;
    bool m_childForceExpandWidth = true;
    bool m_childForceExpandHeight = true;
    bool m_childControlWidth = false;
    bool m_childControlHeight = false;
    bool m_reverseArrangement = false;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
    static void Reflect(TypeBuilder<HorizontalLayoutGroup>& t);
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
    static void Reflect(TypeBuilder<VerticalLayoutGroup>& t);
};

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

// Cells of a fixed size filled row by row (or column by column) from a start corner.
class GridLayoutGroup final : public LayoutGroup {
public:
    static void Reflect(TypeBuilder<GridLayoutGroup>& t);
    [[nodiscard]] Vec2 CellSize() const { return m_cellSize; }
    void SetCellSize(Vec2 s) {
        m_cellSize = s;
        SetDirty();
    }
    [[nodiscard]] Vec2 Spacing() const { return m_spacing; }
    void SetSpacing(Vec2 s) {
        m_spacing = s;
        SetDirty();
    }
    void SetConstraint(GridConstraint c, int count) {
        m_constraint = c;
        m_constraintCount = count < 1 ? 1 : count;
        SetDirty();
    }

protected:
    void Arrange(const std::vector<RectTransform*>& children, Vec2 size) override;

private:
    Vec2 m_cellSize{100, 100};
    Vec2 m_spacing;
    GridCorner m_startCorner = GridCorner::UpperLeft;
    GridAxis m_startAxis = GridAxis::Horizontal;
    GridConstraint m_constraint = GridConstraint::Flexible;
    int m_constraintCount = 2;
};

} // namespace engine
