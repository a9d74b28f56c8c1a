#pragma once
// Layout groups place the active children of their object: in a row, in a column, or in a grid
// of equal cells, inside the rect's padding, with spacing and an alignment of the block. They
// run with the layout pass of their canvas (before every draw and hit test) and on Arrange().
#include "engine/core/Redraw.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Text.h"

namespace engine::ui {

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
public:
    Padding padding() const { return padding_; }
    void SetPadding(Padding p) {
        Redraw::Mark();  // the next layout pass places the children anew
        padding_ = p;
    }
    TextAnchor childAlignment() const { return alignment_; }
    void SetChildAlignment(TextAnchor a) { Redraw::Set(alignment_, a); }
    // Places the children now.
    virtual void Arrange() = 0;
    void OnEnable() override { Arrange(); }

protected:
    std::vector<Object*> ActiveChildren() const;
    Padding padding_;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
};

// A row (horizontal) or a column (vertical); children keep their own sizes.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return spacing_; }
    void SetSpacing(float s) { Redraw::Set(spacing_, s); }
    void Arrange() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    bool vertical_;
    float spacing_ = 0;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

enum class GridConstraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

// Equal cells filled row by row from the top-left; children are sized to the cell.
class GridLayoutGroup : public LayoutGroup {
public:
    Vec2 cellSize() const { return cellSize_; }
    void SetCellSize(Vec2 s) { Redraw::Set(cellSize_, s); }
    Vec2 spacing() const { return spacing_; }
    void SetSpacing(Vec2 s) { Redraw::Set(spacing_, s); }
    GridConstraint constraint() const { return constraint_; }
    void SetConstraint(GridConstraint c, int count = 1) {
        Redraw::Set(constraint_, c);
        Redraw::Set(count_, count > 0 ? count : 1);
    }
    // Columns the grid uses for `n` children in its current rect.
    int Columns(int n) const;
    void Arrange() override;

private:
    Vec2 cellSize_{100, 100};
    Vec2 spacing_{0, 0};
    GridConstraint constraint_ = GridConstraint::Flexible;
    int count_ = 1;
};

} // namespace engine::ui
