#pragma once
// One row of the rune picker of the enhance-support event: a fixed set of rune cells that shows a
// slice of the bag. A tap puts the check mark on the tapped cell, takes it from the other cells of
// this row, and reports the rune with its list index (row index x cells + position).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/RecyclingListView.h"
#include "state/runes/RuneItem.h"

namespace engine {
class Object;
}

namespace Rune {

class RuneItemUI;

class EnhanceRuneRowItemUI : public engine::ui::ListCellView {
public:
    using ClickCallback = std::function<void(Data::RuneItem*, int)>;

    // Builds a row object "name" under `parent` with `cells` rune cells ("Cell<p>") of `cellSize`,
    // spread evenly over `width`, the row `height` high.
    static EnhanceRuneRowItemUI* Create(engine::Object* parent, const std::string& name, int cells, float width, float height,
                                        float cellSize);

    std::vector<engine::Ref<RuneItemUI>> ListUI;
    ClickCallback _onClick;
    std::vector<Data::RuneItem*> _data;

    // A missing list does nothing; otherwise keeps the three and fills the row.
    void SetData(const std::vector<Data::RuneItem*>* runes, ClickCallback onClick, int rowIndex);
    void RefreshCellView() override;
    // The cell's tap: only the cell showing that rune keeps its mark; then the row's action.
    void HandleOnClick(Data::RuneItem* rune, int index);

private:
    void ShowRow();
};

} // namespace Rune
