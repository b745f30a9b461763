/*
 * Places a grid's children by turning a running index into a column and row. The column count
 * comes from the constraint, and both the placement and the preferred size are built on it.
 * Inactive children and those without a RectTransform are left out of the count and of the
 * placement alike, so the two agree.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace velmora::engine {

int GridLayoutGroup::laidOutChildCount() const {
    int n = 0;
    for (const GameObject* child : gameObject().children())
        if (child->activeSelf() && child->getComponent<RectTransform>()) ++n;
    return n;
}

int GridLayoutGroup::columnCount() const {
    const int n = laidOutChildCount();
    const int count = std::max(1, constraintCount);
    switch (constraint) {
        case Constraint::FixedColumnCount:
            return count;
        case Constraint::FixedRowCount:
            // Rounds up so that the children fit in the given rows: 7 children in 3 rows give (7 +
            // 2) / 3 = 3 columns.
            return std::max(1, (n + count - 1) / count);
        case Constraint::Flexible:
            break;
    }
    const RectTransform* own = gameObject().getComponent<RectTransform>();
    const float width = own ? own->size().x : 0.0f;
    const float pitch = cellSize.x + spacing.x;
    // Avoids dividing by zero or a negative pitch; everything then goes in one row.
    if (pitch <= 0.0f) return std::max(1, n);
    // The last column has no gap after it, so one spacing is added back: width 320, cells 100 and
    // spacing 10 give 330 / 110 = 3 columns. The small term below keeps rounding error from losing
    // a column that just fits.
    const float room = width - padding.left - padding.right + spacing.x;
    return std::max(1, static_cast<int>(std::floor(room / pitch + 1e-4f)));
}

Vec2 GridLayoutGroup::preferredSize() const {
    const int n = laidOutChildCount();
    const int columns = std::min(columnCount(), std::max(1, n));
    const int rows = n == 0 ? 0 : (n + columns - 1) / columns;
    auto span = [](int cells, float cell, float gap) {
        return cells <= 0 ? 0.0f
                          : static_cast<float>(cells) * cell + static_cast<float>(cells - 1) * gap;
    };
    return {padding.left + padding.right + span(n == 0 ? 0 : columns, cellSize.x, spacing.x),
            padding.top + padding.bottom + span(rows, cellSize.y, spacing.y)};
}

void GridLayoutGroup::layout() {
    if (!hasOwner()) return;
    const int columns = columnCount();
    int i = 0;
    for (GameObject* child : gameObject().children()) {
        RectTransform* rt = child->getComponent<RectTransform>();
        if (!child->activeSelf() || !rt) continue;
        const int col = i % columns;
        const int row = i / columns;
        ++i;
        rt->anchorMin = {0.0f, 1.0f};
        rt->anchorMax = {0.0f, 1.0f};
        rt->sizeDelta = cellSize;
        const float left = padding.left + static_cast<float>(col) * (cellSize.x + spacing.x);
        const float top = padding.top + static_cast<float>(row) * (cellSize.y + spacing.y);
        // Anchored to the parent's top left with y up, so rows go down as negative y. A 100-unit
        // cell at top 0 with pivot 0.5 gets y = -50.
        rt->anchoredPosition = {left + rt->pivot.x * cellSize.x,
                                -(top + (1.0f - rt->pivot.y) * cellSize.y)};
    }
}

void GridLayoutGroup::exposeFields(Fields& fields) {
    Behaviour::exposeFields(fields);
    fields.add("cellSize", cellSize);
    fields.add("spacing", spacing);
    fields.add("constraintCount", constraintCount);
}

}  // namespace velmora::engine
