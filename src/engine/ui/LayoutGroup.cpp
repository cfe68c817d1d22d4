/*
 * Places the children of a UI object in a row, a column or a grid. RebuildIfNeeded collects the
 * children that take part, hashes what it watches and calls the group's Arrange only when the hash
 * differs or the group is dirty. Arrange works one axis at a time, with axis 0 for x and 1 for y,
 * and turns wanted sizes into positions measured from the left or top edge. SetChildAlongAxis then
 * writes these into the child's anchors, size and anchored position, so a child's earlier
 * placement on that axis is overwritten.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

void RectOffset::Reflect(TypeBuilder<RectOffset>& t) {
    t.Field("m_Left", &RectOffset::left);
    t.Field("m_Right", &RectOffset::right);
    t.Field("m_Top", &RectOffset::top);
    t.Field("m_Bottom", &RectOffset::bottom);
}

void LayoutElement::Reflect(TypeBuilder<LayoutElement>& t) {
    t.Field("m_IgnoreLayout", &LayoutElement::m_ignoreLayout);
    t.Field("m_MinWidth", &LayoutElement::m_minWidth);
    t.Field("m_MinHeight", &LayoutElement::m_minHeight);
    t.Field("m_PreferredWidth", &LayoutElement::m_preferredWidth);
    t.Field("m_PreferredHeight", &LayoutElement::m_preferredHeight);
    t.Field("m_FlexibleWidth", &LayoutElement::m_flexibleWidth);
    t.Field("m_FlexibleHeight", &LayoutElement::m_flexibleHeight);
}

void LayoutGroup::Reflect(TypeBuilder<LayoutGroup>& t) {
    t.Field("m_Padding", &LayoutGroup::m_padding);
    t.Field("m_ChildAlignment", &LayoutGroup::m_childAlignment);
}

namespace {

// A disabled LayoutElement does not take its child out of the layout.
bool Ignores(const RectTransform& child) {
    auto* le = child.gameObject().GetComponent<LayoutElement>();
    return le && le->Enabled() && le->IgnoreLayout();
}

// Folds a value into the running hash in a way that depends on order, so reordering siblings also
// shows as a change.
void Mix(std::uint64_t& h, std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
}

// Takes the float's bit pattern, as a numeric cast would turn both 0.25 and 0.75 into 0 and hide
// the change.
std::uint64_t Bits(float f) {
    std::uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

} // namespace

// Keeps sibling order, which becomes the layout order. Inactive, dying and ignored children take
// up no space.
std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    const GameObject& g = gameObject();
    for (size_t i = 0; i < g.ChildCount(); ++i) {
        GameObject* c = g.Child(i);
        RectTransform* rt = c->rectTransform();
        if (rt && c->ActiveSelf() && !c->IsDestroying() && !Ignores(*rt)) {
            out.push_back(rt);
        }
    }
    return out;
}

// Covers the group's own size and the identity, order and size delta of its children. A change to
// anything else, such as padding or spacing, does not trigger an arrange by itself; that takes
// m_dirty, as set by Rebuild.
std::uint64_t LayoutGroup::Signature(const std::vector<RectTransform*>& children) const {
    std::uint64_t h = children.size();
    if (const RectTransform* own = rectTransform()) {
        Vec2 s = own->Size();
        Mix(h, Bits(s.x));
        Mix(h, Bits(s.y));
    }
    for (RectTransform* c : children) {
        Mix(h, reinterpret_cast<std::uintptr_t>(c));
        Mix(h, Bits(c->SizeDelta().x));
        Mix(h, Bits(c->SizeDelta().y));
    }
    return h;
}

void LayoutGroup::RebuildIfNeeded() {
    auto children = LayoutChildren();
    std::uint64_t sig = Signature(children);
    if (!m_dirty && sig == m_signature) {
        return;
    }
    // Cleared before arranging, so a request made while Arrange runs is kept for the next call.
    m_dirty = false;
    if (RectTransform* own = rectTransform()) {
        Arrange(children, own->Size());
    }
    // Arranging may resize children; take the signature afterwards so that does not retrigger.
    m_signature = Signature(LayoutChildren());
}

void LayoutGroup::Rebuild() {
    m_dirty = true;
    RebuildIfNeeded();
}

void LayoutGroup::Arrange(const std::vector<RectTransform*>&, Vec2) {}

// Reads the alignment as a 3 by 3 grid stored row by row and returns 0, 0.5 or 1 from the left or
// top. Value 5 gives column 2 and row 1, so 1 horizontally and 0.5 vertically.
float LayoutGroup::AlignmentOnAxis(int axis) const {
    int a = static_cast<int>(m_childAlignment);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

// Shares out the space left after content and padding. For a width of 200, padding of 10 on each
// side and content of 100, the surplus is 80, so centring starts at 10 + 40 = 50. Content that is
// too large makes the surplus negative, and a centred block then spills over both sides.
float LayoutGroup::StartOffset(int axis, float requiredWithoutPadding, Vec2 size) const {
    float padding = static_cast<float>(axis == 0 ? m_padding.Horizontal() : m_padding.Vertical());
    float available = axis == 0 ? size.x : size.y;
    float surplus = available - (requiredWithoutPadding + padding);
    return static_cast<float>(axis == 0 ? m_padding.left : m_padding.top) + surplus * AlignmentOnAxis(axis);
}

// Takes pos as the distance from the parent's left or top edge to the child's near edge. Both
// anchors are moved to that edge, which makes the size delta equal the real size. The anchored
// position refers to the pivot and y points up: pos 10, size 40 and pivot 0.5 give 30 on x and -30
// on y.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    Vec2 amin = child.AnchorMin();
    Vec2 amax = child.AnchorMax();
    Vec2 sd = child.SizeDelta();
    Vec2 ap = child.AnchoredPosition();
    Vec2 pivot = child.Pivot();
    if (axis == 0) {
        amin.x = amax.x = 0;
        sd.x = size;
        ap.x = pos + size * pivot.x;
    } else {
        amin.y = amax.y = 1;
        sd.y = size;
        ap.y = -pos - size * (1 - pivot.y);
    }
    child.SetAnchors(amin, amax);
    child.SetSizeDelta(sd);
    child.SetAnchoredPosition(ap);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    SetChildAlongAxis(child, axis, pos, axis == 0 ? child.SizeDelta().x : child.SizeDelta().y);
}

void HorizontalOrVerticalLayoutGroup::Reflect(TypeBuilder<HorizontalOrVerticalLayoutGroup>& t) {
    t.Base<LayoutGroup>();
    t.Field("m_Spacing", &HorizontalOrVerticalLayoutGroup::m_spacing);
    t.Field("m_ChildForceExpandWidth", &HorizontalOrVerticalLayoutGroup::m_childForceExpandWidth);
    t.Field("m_ChildForceExpandHeight", &HorizontalOrVerticalLayoutGroup::m_childForceExpandHeight);
    t.Field("m_ChildControlWidth", &HorizontalOrVerticalLayoutGroup::m_childControlWidth);
    t.Field("m_ChildControlHeight", &HorizontalOrVerticalLayoutGroup::m_childControlHeight);
    t.Field("m_ReverseArrangement", &HorizontalOrVerticalLayoutGroup::m_reverseArrangement);
}

void HorizontalLayoutGroup::Reflect(TypeBuilder<HorizontalLayoutGroup>& t) {
    t.Base<HorizontalOrVerticalLayoutGroup>();
}

void VerticalLayoutGroup::Reflect(TypeBuilder<VerticalLayoutGroup>& t) {
    t.Base<HorizontalOrVerticalLayoutGroup>();
}

// An uncontrolled child offers its present size as both minimum and preferred. For a controlled
// one, a negative LayoutElement value counts as unset and falls back to the text's or sprite's
// natural size, with text taking precedence. Preferred never drops below the minimum: a 64 wide
// sprite with a minimum of 80 prefers 80.
HorizontalOrVerticalLayoutGroup::ChildSizes HorizontalOrVerticalLayoutGroup::SizesOf(RectTransform& child,
                                                                                     int axis) const {
    bool control = axis == 0 ? m_childControlWidth : m_childControlHeight;
    bool expand = axis == 0 ? m_childForceExpandWidth : m_childForceExpandHeight;
    ChildSizes s;
    if (!control) {
        s.min = s.preferred = axis == 0 ? child.SizeDelta().x : child.SizeDelta().y;
    } else {
        auto* le = child.gameObject().GetComponent<LayoutElement>();
        auto pick = [&](float fromElement, float fallback) {
            return fromElement >= 0 ? fromElement : fallback;
        };
        float natural = 0;
        if (auto* text = child.gameObject().GetComponent<Text>()) {
            natural = axis == 0 ? text->PreferredWidth() : text->PreferredHeight();
        } else if (auto* image = child.gameObject().GetComponent<Image>(); image && image->GetSprite()) {
            natural = axis == 0 ? image->GetSprite()->NativeSize().x : image->GetSprite()->NativeSize().y;
        }
        s.min = le ? pick(le->MinSize(axis), 0) : 0;
        s.preferred = std::max(s.min, le ? pick(le->PreferredSize(axis), natural) : natural);
        s.flexible = le ? pick(le->FlexibleSize(axis), 0) : 0;
    }
    // Force expand gives the child at least one share of the surplus, even when its size is not
    // controlled; its slot then grows while the child does not.
    if (expand) {
        s.flexible = std::max(s.flexible, 1.f);
    }
    return s;
}

void HorizontalOrVerticalLayoutGroup::Arrange(const std::vector<RectTransform*>& children, Vec2 size) {
    std::vector<RectTransform*> ordered = children;
    if (m_reverseArrangement) {
        std::reverse(ordered.begin(), ordered.end());
    }
    // Widths are set before heights, so height queries in SizesOf see the new widths.
    AlongAxis(ordered, 0, size);
    AlongAxis(ordered, 1, size);
}

void HorizontalOrVerticalLayoutGroup::AlongAxis(const std::vector<RectTransform*>& children, int axis,
                                                Vec2 size) {
    float axisSize = axis == 0 ? size.x : size.y;
    bool control = axis == 0 ? m_childControlWidth : m_childControlHeight;
    float padding = static_cast<float>(axis == 0 ? m_padding.Horizontal() : m_padding.Vertical());
    float alignment = AlignmentOnAxis(axis);
    // True for x in a vertical group and for y in a horizontal one. On that axis children do not
    // share space; each is fitted and aligned on its own.
    bool crossAxis = m_vertical != (axis == 1);
    if (crossAxis) {
        float inner = axisSize - padding;
        for (RectTransform* c : children) {
            ChildSizes s = SizesOf(*c, axis);
            // With an inner size of 180 and no minimum, a child preferring 50 gets 50, or the full
            // 180 once it has any flexible size.
            float required = std::clamp(inner, s.min, s.flexible > 0 ? axisSize : s.preferred);
            float start = StartOffset(axis, required, size);
            if (control) {
                SetChildAlongAxis(*c, axis, start, required);
            } else {
                float own = axis == 0 ? c->SizeDelta().x : c->SizeDelta().y;
                SetChildAlongAxis(*c, axis, start + (required - own) * alignment);
            }
        }
        return;
    }
    // The first pass sums what the children want; the second hands out sizes. For a size of 300,
    // spacing of 10 and two children preferring 100, the surplus is 90. Flexible sizes of 1 and 2
    // turn that into slots of 130 and 160.
    float totalMin = padding;
    float totalPreferred = padding;
    float totalFlexible = 0;
    for (size_t i = 0; i < children.size(); ++i) {
        ChildSizes s = SizesOf(*children[i], axis);
        float gap = i > 0 ? m_spacing : 0;
        totalMin += s.min + gap;
        totalPreferred += s.preferred + gap;
        totalFlexible += s.flexible;
    }
    totalPreferred = std::max(totalPreferred, totalMin);
    float pos = static_cast<float>(axis == 0 ? m_padding.left : m_padding.top);
    float flexMultiplier = 0;
    float surplus = axisSize - totalPreferred;
    if (surplus > 0) {
        if (totalFlexible == 0) {
            // Alignment matters only when no child absorbs the surplus. Padding is taken out of
            // the total because StartOffset adds it again.
            pos = StartOffset(axis, totalPreferred - padding, size);
        } else {
            flexMultiplier = surplus / totalFlexible;
        }
    }
    // When space is short, slots shrink from preferred towards minimum together. Two children with
    // minimum 50 and preferred 100, spaced by 10, need 110 to 210; a size of 160 gives 0.5 and
    // slots of 75. Below the total minimum the factor stays 0 and the children overflow. Equal
    // totals are handled apart to avoid dividing by zero.
    float minMaxLerp =
        totalMin == totalPreferred ? 1.f : Clamp01((axisSize - totalMin) / (totalPreferred - totalMin));
    for (RectTransform* c : children) {
        ChildSizes s = SizesOf(*c, axis);
        float childSize = s.min + (s.preferred - s.min) * minMaxLerp + s.flexible * flexMultiplier;
        if (control) {
            SetChildAlongAxis(*c, axis, pos, childSize);
        } else {
            float own = axis == 0 ? c->SizeDelta().x : c->SizeDelta().y;
            SetChildAlongAxis(*c, axis, pos + (childSize - own) * alignment);
        }
        // Advances by the slot, not the child's own size, so an uncontrolled child leaves the rest
        // of its slot empty.
        pos += childSize + m_spacing;
    }
}

void GridLayoutGroup::Reflect(TypeBuilder<GridLayoutGroup>& t) {
    t.Base<LayoutGroup>();
    t.Field("m_CellSize", &GridLayoutGroup::m_cellSize);
    t.Field("m_Spacing", &GridLayoutGroup::m_spacing);
    t.Field("m_StartCorner", &GridLayoutGroup::m_startCorner);
    t.Field("m_StartAxis", &GridLayoutGroup::m_startAxis);
    t.Field("m_Constraint", &GridLayoutGroup::m_constraint);
    t.Field("m_ConstraintCount", &GridLayoutGroup::m_constraintCount);
}

// Works out the cell counts, aligns the block of used cells as a whole and then places each child
// by index. Every child is given the cell size, whatever its LayoutElement asks for.
void GridLayoutGroup::Arrange(const std::vector<RectTransform*>& children, Vec2 size) {
    const int n = static_cast<int>(children.size());
    if (n == 0) {
        return;
    }
    int count = std::max(1, m_constraintCount);
    int cellsX = 1;
    int cellsY = 1;
    // The last cell needs no gap after it, so one gap is added to the space: 320 with cells of 100
    // and gaps of 10 gives 330 / 110 = 3. The small addend keeps an exact fit from rounding down,
    // and the lower bounds prevent division by zero and a count of 0.
    auto fit = [](float avail, float cell, float gap) {
        return std::max(1,
                        static_cast<int>(std::floor((avail + gap + 0.001f) / std::max(cell + gap, 0.001f))));
    };
    if (m_constraint == GridConstraint::FixedColumnCount) {
        cellsX = count;
        // Rounds up so that a partly filled line counts: 7 children in 3 columns need 3 rows.
        cellsY = (n + cellsX - 1) / cellsX;
    } else if (m_constraint == GridConstraint::FixedRowCount) {
        cellsY = count;
        cellsX = (n + cellsY - 1) / cellsY;
    } else {
        cellsX = fit(size.x - static_cast<float>(m_padding.Horizontal()), m_cellSize.x, m_spacing.x);
        cellsY = fit(size.y - static_cast<float>(m_padding.Vertical()), m_cellSize.y, m_spacing.y);
    }
    // The corner value splits into a horizontal and a vertical bit; 1 means the right or bottom
    // side.
    int cornerX = static_cast<int>(m_startCorner) % 2;
    int cornerY = static_cast<int>(m_startCorner) / 2;
    int perMain = 0;
    int actualX = 0;
    int actualY = 0;
    // perMain is how many children go in before the next line starts. The actual counts are capped
    // by the number of children, so 2 children in a row with room for 5 are aligned as a block of
    // 2.
    if (m_startAxis == GridAxis::Horizontal) {
        perMain = cellsX;
        actualX = std::clamp(cellsX, 1, n);
        actualY = std::clamp(cellsY, 1, (n + perMain - 1) / perMain);
    } else {
        perMain = cellsY;
        actualY = std::clamp(cellsY, 1, n);
        actualX = std::clamp(cellsX, 1, (n + perMain - 1) / perMain);
    }
    Vec2 required{static_cast<float>(actualX) * m_cellSize.x + static_cast<float>(actualX - 1) * m_spacing.x,
                  static_cast<float>(actualY) * m_cellSize.y + static_cast<float>(actualY - 1) * m_spacing.y};
    Vec2 start{StartOffset(0, required.x, size), StartOffset(1, required.y, size)};
    for (int i = 0; i < n; ++i) {
        // With 3 per line, child 5 lands in column 2, row 1 when filling by rows, and in column 1,
        // row 2 when filling by columns.
        int px = m_startAxis == GridAxis::Horizontal ? i % perMain : i / perMain;
        int py = m_startAxis == GridAxis::Horizontal ? i / perMain : i % perMain;
        // Mirrors within the used cells: with 3 used columns, child 0 starts in column 2.
        if (cornerX == 1) {
            px = actualX - 1 - px;
        }
        if (cornerY == 1) {
            py = actualY - 1 - py;
        }
        SetChildAlongAxis(*children[static_cast<size_t>(i)], 0,
                          start.x + (m_cellSize.x + m_spacing.x) * static_cast<float>(px), m_cellSize.x);
        SetChildAlongAxis(*children[static_cast<size_t>(i)], 1,
                          start.y + (m_cellSize.y + m_spacing.y) * static_cast<float>(py), m_cellSize.y);
    }
}

} // namespace engine
