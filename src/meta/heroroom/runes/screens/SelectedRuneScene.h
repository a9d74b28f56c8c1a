#pragma once
// The rune choice popup "SelectedRuneScene": a reward lets the player pick NumberLimit runes of
// one star from one offered rune per kind (a kind may be picked more than once). Picks fill the
// slots in order; a tap on a filled slot empties it. The list beside shows, per picked kind, the
// summed stats and the set bonus. Claiming hands the picks to the reward's answer; any other close
// hands nothing.
//
// Widget paths below the scene root: "Canvas/Panel/Slots/Slot<k>", "Canvas/Panel/Offers/Offer<i>",
// "Canvas/Panel/Stats" (rows "Content/Row<n>"), "Canvas/Panel/BtnClaim", "Canvas/Panel/BtnClose".
#include <any>
#include <map>
#include <vector>

#include "engine/core/Handle.h"
#include "data/units/BaseUnitData.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/RectTransform.h"
#include "foundation/scenes/NxController.h"
#include "foundation/widgets/UiForward.h"
#include "meta/shop/rewards/SelectRuneItemData.h"

namespace Rune {
class RuneItemUI;
}

// One row of the stats list: a kind's rune and how many slots hold it.
struct SelectedRuneStatItemData {
    Data::RuneItem RuneItem;
    int Number = 0;
    SelectedRuneStatItemData(const Data::RuneItem& rune, int number) : RuneItem(rune), Number(number) {}
    void AddNumber(int n) { Number += n; }
};

class SelectedRuneStatsItemUI : public engine::ui::ListCellView {
public:
    engine::Ref<engine::ui::Text> nameRuneLb, setLb, detailsLb, setDetailsLb;
    Rune::RuneItemUI* runeItemUI = nullptr;
    Data::RuneItem shown;  // the row's own copy, which its cell shows
    void SetData(const SelectedRuneStatItemData& statData);
    // Each value v becomes v + v x increase.
    static void IncreaseStat(std::vector<StatValueItem>& stats, float increase);
};

class SelectedRuneScene : public NxController, public engine::ui::IListDataSource {
public:
    static constexpr const char* SCENE_NAME = "SelectedRuneScene";
    static constexpr int SLOT_CELLS = 6;
    static constexpr int OFFER_CELLS = 12;
    static constexpr float ROW_HEIGHT = 116;

    std::vector<Rune::RuneItemUI*> runeSelectItemsUI, runeItemsUI;
    engine::Ref<engine::ui::Button> buttonUI;
    engine::Ref<engine::ui::Text> selectedDescriptionLb;
    engine::Ref<engine::ui::RecyclingListView> scroller;
    engine::Ref<engine::Object> emptySelectedGo;
    SelectRuneItemData selectData;
    std::map<int, int> runeSelected;  // slot -> offered rune index
    std::vector<SelectedRuneStatItemData> scrollerData;
    bool isClaim = false;

    void Awake() override;
    void OnSet(const std::any& data) override;
    void OnHide() override;
    void OnClickClaimBtn();
    void OnClickExitBtn();
    void HandleOnClick(int index);
    void HandleOnClickSelected(int slot);
    int GetEmptySlot() const;
    int GetNumberRuneSelected() const { return int(runeSelected.size()); }
    std::vector<Data::RuneItem> GetRunes() const;

    int GetNumberOfCells(engine::ui::RecyclingListView& list) override;
    float GetCellViewSize(engine::ui::RecyclingListView& list, int dataIndex) override;
    engine::Object* GetCellView(engine::ui::RecyclingListView& list, int dataIndex, int cellIndex) override;

private:
    void LoadRuneSelected();
    void LoadStats();
    bool listAttached_ = false;
};
