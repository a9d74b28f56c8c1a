/*
 * Builds a row of rune cells and fills it with a slice of a list. Both SetData and RefreshCellView
 * fill through ShowRow, which gives the cells their runes and list indices and hides those past
 * the end of the slice. A tap runs from the cell to HandleOnClick, which settles the marks within
 * the row before the owner's callback hears of it.
 */
#include "meta/heroroom/runes/screens/EnhanceRuneRowItemUI.h"

#include <utility>

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "meta/heroroom/runes/screens/RuneItemUI.h"

namespace Rune {

EnhanceRuneRowItemUI* EnhanceRuneRowItemUI::Create(engine::Object* parent, const std::string& name, int cells, float width, float height,
                                                   float cellSize) {
    engine::Object* rowObject = engine::Object::Create(name, parent);
    engine::ui::RectTransform::Of(rowObject)->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, height});
    auto* row = rowObject->AddComponent<EnhanceRuneRowItemUI>();
    // The cells lie centred around x 0: six cells over a width of 580 give a step of 96.67, so the
    // first sits at -241.67 and the last at 241.67.
    const float step = cells > 0 ? width / float(cells) : 0;
    for (int p = 0; p < cells; ++p) {
        const float x = (float(p) - float(cells - 1) / 2.0f) * step;
        row->ListUI.emplace_back(RuneItemUI::Create(rowObject, "Cell" + std::to_string(p), {x, 0}, cellSize));
    }
    return row;
}

void EnhanceRuneRowItemUI::SetData(const std::vector<Data::RuneItem*>* runes, ClickCallback onClick, int rowIndex) {
    if (!runes) return;
    _data = *runes;
    _onClick = std::move(onClick);
    dataIndex = rowIndex;
    ShowRow();
}

void EnhanceRuneRowItemUI::RefreshCellView() { ShowRow(); }

void EnhanceRuneRowItemUI::ShowRow() {
    const int c = int(ListUI.size());
    engine::Ref<EnhanceRuneRowItemUI> self(this);
    for (int k = 0; k < c; ++k) {
        RuneItemUI* cell = ListUI[size_t(k)].Get();
        if (!cell) continue;
        if (k < int(_data.size())) {
            cell->SetData(_data[size_t(k)], [self](Data::RuneItem* r, int i) {
                if (auto* s = self.Get()) s->HandleOnClick(r, i);
            }, k + dataIndex * c);
            // A reused row would otherwise keep the mark of the rune it showed before; the owner
            // sets the mark again after the fill.
            cell->SetActiveCheck(false);
            cell->gameObject()->SetActive(true);
        } else {
            // A hidden cell keeps no rune: the one it showed may have left the bag.
            cell->SetData(nullptr, {}, k + dataIndex * c);
            cell->gameObject()->SetActive(false);
        }
    }
}

void EnhanceRuneRowItemUI::HandleOnClick(Data::RuneItem* rune, int index) {
    for (auto& c : ListUI)
        if (auto* cell = c.Get()) cell->SetActiveCheck(rune && cell->GetData() == rune);
    if (_onClick) _onClick(rune, index);
}

} // namespace Rune
