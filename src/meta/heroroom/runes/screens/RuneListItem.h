#pragma once
// The rune bag grid: every rune of the bag, sorted (star, kind, level, highest first), five to a
// row over a recycling list. It keeps one selected rune, turns a quick second tap into an equip
// (a bag cell) or an unequip (a hero slot), hands taps to the sell panel while that panel picks
// several runes, re-selects a neighbour after a reload, shows the order reversed on request, shows
// the bag count and offers the bag enlargement.
//
// Widget paths below its object: "List" (rows "Content/Row<r>", cells "Cell<p>"), "NumberItemLb",
// "BtnReverse", "BtnExpand", "BtnBuyRune", "EmptyPanel".
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/RectTransform.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/events/MulticastEvent.h"
#include "foundation/widgets/UiForward.h"
#include "state/runes/RuneItem.h"
#include "state/runes/RuneSort.h"

namespace Rune {

class RuneItemUI;
class RuneListItem;
class RuneSellRunesContent;

class RuneRowItemUI : public engine::ui::ListCellView {
public:
    using ClickCallback = std::function<void(Data::RuneItem*, int)>;
    std::vector<engine::Ref<RuneItemUI>> ListUI;
    ClickCallback _onClick;
    bool isListenDelegate = false;
    bool isMultiSelect = false;
    std::vector<Data::RuneItem*> runesSelect;
    std::vector<Data::RuneItem*> _data;
    RuneListItem* _runeListItem = nullptr;

    void SetData(const std::vector<Data::RuneItem*>* runes, ClickCallback onClick, int rowIndex, RuneListItem* owner, bool multi);
    void RefreshCellView() override;
    // Forgets the runes shown (a row the list has put aside).
    void ClearCells();
    void SetMulti(bool multi);
    void SetActive(Data::RuneItem* rune);
    void SetActive(const std::vector<Data::RuneItem*>& list);
    void Select(Data::RuneItem* rune);
    void ReloadItem(Data::RuneItem* rune);
    void HandleOnClickItem(Data::RuneItem* rune);
    void OnDestroy() override;

private:
    void ShowRuneItems();
};

class RuneListItem : public engine::Component, public engine::ui::IListDataSource {
public:
    static constexpr float DELAY_JUMP_TO_FIRST_ITEM = 0.2f;
    static constexpr double DELAY_DOUBLE_TAP = 0.5;
    using RuneEvent = MulticastEvent<Data::RuneItem*>;

    // Builds the grid (list, count, buttons) under `parent` at the given place and size.
    static RuneListItem* Create(engine::Object* parent, engine::Vec2 position, engine::Vec2 size);

    float _itemSize = 84;
    engine::Ref<engine::ui::RecyclingListView> scroller;
    engine::Ref<engine::ui::Text> numberItemLb;
    engine::Ref<engine::Object> _emptyPanel;
    engine::Ref<engine::ui::Text> reverseTf;
    RuneSellRunesContent* sellRuneContent = nullptr;
    RuneEvent OnClickItem;
    std::function<void()> OnDoubleTapEquip, OnDoubleTapUnEquip;
    RuneEvent OnReloadItem;
    std::vector<std::vector<Data::RuneItem*>> listScrollerData;
    std::vector<Data::RuneItem*> listData;
    std::map<uint64_t, engine::Ref<RuneRowItemUI>> mapRuneUI;
    int splitsCount = 5;
    std::function<void(Data::RuneItem*)> OnClick;
    Data::RuneItem* runeSelect = nullptr;
    int dataIndex = -1;
    RuneSortTypeData sortType;
    bool isReverse = false;
    bool isMultiSelect = false;
    int slotClick = -1;
    bool _isSort = true;
    double _lastClick = -1000;
    float width = 420;

    void OnEnable() override;
    void OnDisable() override;

    void LoadData(std::function<void(Data::RuneItem*)> onClick);
    void ReloadData();
    void ReloadAndSelectData(std::function<void()> complete);
    void RefreshGridView();
    void SetOnClickItem(Data::RuneItem* rune);
    void SetOnClickFromHero(Data::RuneItem* rune, int slot);
    void HandleOnClick(Data::RuneItem* rune, int index);
    void SetCanMultiSelect(bool multi);
    void ReloadItemData(Data::RuneItem* rune);
    void OnClickReverseBtn();
    void OnClickExpandBtn();
    void OnClickAddMore();
    void OnClickBuyRune();
    // The row view that shows that list row, when one is live.
    RuneRowItemUI* RowView(int row) const;

    int GetNumberOfCells(engine::ui::RecyclingListView& list) override;
    float GetCellViewSize(engine::ui::RecyclingListView& list, int dataIndex) override;
    engine::Object* GetCellView(engine::ui::RecyclingListView& list, int dataIndex, int cellIndex) override;

private:
    void SetData(const std::vector<Data::RuneItem*>& runes, bool isSort);
    // Lays the shown runes (reversed when asked) into rows of splitsCount, an empty row after a
    // full last one, and reloads the list: from the top when fromTop, else where it stands.
    void ShowRows(std::vector<Data::RuneItem*> shown, bool bagEmpty, int count, bool fromTop);
    void ShowCount(int number);
    void Reselect();
    void ApplySelection(RuneRowItemUI* row);
    void HandleOnReloadBag();
    void HandleOnReloadLimit();
    bool listening_ = false;
    EventDispatcher::Listener reloadBag_, reloadLimit_;
};

} // namespace Rune
