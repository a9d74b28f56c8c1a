#pragma once
// The rune picker of the enhance-support event: the whole bag, sorted as in the bag grid, six
// runes to a row over a recycling list of EnhanceRuneRowItemUI rows. A tap shows the rune's name
// and stats in the info panel and lets the confirm button hand the rune on; the picker resets
// each time it is shown.
//
// Widget paths below its object "PanelSelectRune": "Scroller" (rows "Content/Row<r>", cells
// "Cell<p>"), "EmptyPanel", "PanelInfoRune" ("GoNotice", "ItemUI", "NameRuneLb",
// "DetailsItem/PreValueLb", "BtnChoose"), "BtnClose".
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RecyclingListView.h"
#include "meta/heroroom/runes/screens/RuneContents.h"
#include "state/runes/RuneItem.h"
#include "state/runes/RuneSort.h"

namespace engine {
class Object;
}

namespace Rune {

class EnhanceRuneRowItemUI;
class RuneItemUI;

class PanelSelectRuneController : public engine::Component, public engine::ui::IListDataSource {
public:
    static constexpr float DELAY_JUMP_TO_FIRST_ITEM = 0.2f;

    static PanelSelectRuneController* Create(engine::Object* parent, const std::string& name = "PanelSelectRune");

    float _itemSize = 100;
    engine::Ref<engine::Object> _emptyPanel;
    engine::Ref<engine::ui::RecyclingListView> scroller;
    std::vector<std::vector<Data::RuneItem*>> listScrollerData;
    std::function<void(Data::RuneItem*)> OnClick;
    engine::Ref<engine::Object> panelInfoRune, goNotice;
    engine::Ref<RuneItemUI> itemUI;
    engine::Ref<engine::ui::Text> nameRuneLb;
    RuneEnhanceDetailsItemUI detailsItem;
    engine::Ref<engine::ui::Button> selectBtn;
    int splitsCount = 6;
    std::vector<Data::RuneItem*> listData;
    std::map<uint64_t, engine::Ref<EnhanceRuneRowItemUI>> mapRuneUI;
    RuneSortTypeData sortType;
    bool _isSort = true;
    bool isReverse = false;
    Data::RuneItem* runeSelect = nullptr;
    int dataIndex = -1;

    void OnEnable() override;
    void OnDisable() override;

    void HandleOnClick(Data::RuneItem* rune, int index);
    void ChoseClick();
    void CloseClick();
    void RefreshGridView();

    int GetNumberOfCells(engine::ui::RecyclingListView& list) override;
    float GetCellViewSize(engine::ui::RecyclingListView& list, int dataIndex) override;
    engine::Object* GetCellView(engine::ui::RecyclingListView& list, int dataIndex, int cellIndex) override;

private:
    // Lays the runes into rows of splitsCount (an empty row after a full last one) and reloads.
    void ShowRows(std::vector<Data::RuneItem*> shown, bool bagEmpty, bool fromTop);
    void ShowInfo(Data::RuneItem* rune);
};

} // namespace Rune
