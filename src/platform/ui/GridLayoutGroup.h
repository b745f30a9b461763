#pragma once
// Lays out the shown children of its object in a grid of equal cells, row by row from the
// top left corner (the flag pickers): each child's rect gets anchors at the parent's top
// left, the cell size, and the position of its cell, keeping the child's pivot. Columns
// are fixed (FixedColumnCount), follow from a fixed number of rows (FixedRowCount), or
// are as many as fit the width (Flexible, at least one). Children without a rect
// transform are left alone and take no cell. UiSystem lays out every grid at the start
// and the end of each frame; layout() does it at once.
#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace velmora::engine {

class GridLayoutGroup final : public Behaviour {
    VELMORA_COMPONENT(GridLayoutGroup)

public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    struct Padding {
        float left = 0.0f;
        float right = 0.0f;
        float top = 0.0f;
        float bottom = 0.0f;
    };

    Vec2 cellSize{100.0f, 100.0f};
    Vec2 spacing{};
    Padding padding{};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    // Places the children now.
    void layout();
    // Columns the current children use.
    int columnCount() const;
    // Size the children need, canvas units (padding included).
    Vec2 preferredSize() const;

    void onEnable() override { layout(); }
    void exposeFields(Fields& fields) override;

private:
    int laidOutChildCount() const;
};

}  // namespace velmora::engine
