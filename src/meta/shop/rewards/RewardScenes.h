#pragma once
// The popups that show what a player received and let a player choose: the gift popup
// "RewardGiftPopupScene" (equal items merged, one cell per item), the choose-items popup
// "SelectedItemScene", and the reward cell that shows one reward as an icon with its quantity
// or as a line of text.
#include <any>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/items/GiftItem.h"
#include "engine/core/Handle.h"
#include "foundation/scenes/NxController.h"
#include "foundation/widgets/GameData.h"
#include "foundation/widgets/UiForward.h"

// The request of the gift popup.
struct RewardGiftPopupData {
    RewardGiftPopupData() = default;
    RewardGiftPopupData(LocalData::GiftList gifts, std::string details, std::string title)
        : Gifts(std::move(gifts)), Details(std::move(details)), Title(std::move(title)) {}
    LocalData::GiftList Gifts;
    std::string Details;
    std::string Title;
};

// One reward as an icon and a quantity, or (in a cell with a description) as a line of text.
class ListItemViewUI;

class RewardItemUI : public engine::Component {
public:
    engine::Ref<engine::ui::Image> image;
    engine::Ref<engine::ui::Text> lbQuantity;
    engine::Ref<engine::ui::Text> description;

    // Builds the cell's widgets under `parent` (description optional).
    static RewardItemUI* Create(engine::Object* parent, const std::string& name, engine::Vec2 position, bool withDescription);
    void DisplayReward(ItemType itemType, int id, int quantity);
    void DisplayReward(const LocalData::GiftItem& item) { DisplayReward(item.GetItemType(), item.Id, item.Quantity); }
    void SetData(const LocalData::GiftItem& item) { DisplayReward(item); }
    void SetData(const std::vector<LocalData::GiftItem>& rows);
    void DisplayRewardWithQuantity(bool isDisplay);
    // The line a described cell shows for a kind; empty when the kind shows its icon.
    static std::string DescriptionText(ItemType itemType, int id, int quantity);
};

class RewardGiftPopupScene : public NxController {
public:
    static constexpr int COLUMNS = 5;
    engine::Ref<ListItemViewUI> listItemViewUI;
    engine::Ref<engine::ui::ScrollRect> scrollView;
    engine::Ref<engine::ui::Text> descriptionLb, titleLb, titleRatio;
    engine::Ref<engine::ui::Button> btnWatchAds, btnOk;
    LocalData::GiftList gifts;  // as handed over
    LocalData::GiftList shown;  // merged
    std::string details, title;
    int ratioReward = 0;

    void Awake() override;
    void OnSet(const std::any& data) override;
    void OnSet(const std::any& data, bool isWatchAds, int ratio) override;
    void OnDisable() override;
    void LoadUI(const LocalData::GiftList& list, const std::string& details, const std::string& title);
    void WatchAdsClick();
    void OnClickClose();

private:
    void Take(const std::any& data);
    // OK alone in the middle, or beside the watch-video button.
    void PlaceButtons(bool withVideo);
};

class StateReceiveButtonUI;

class SelectedItemScene : public NxController {
public:
    static constexpr int OFFER_CELLS = 6;
    static constexpr int SLOT_CELLS = 5;
    std::vector<engine::Ref<SelectItemUI>> itemsUI, selectItemsUI;
    engine::Ref<StateReceiveButtonUI> buttonUI;
    engine::Ref<engine::ui::Text> selectedDescriptionLb;
    std::optional<SelectItemData> selectData;
    std::map<int, std::any> itemsSelected;
    bool isClaim = false;

    void Awake() override;
    void OnSet(const std::any& data) override;
    void OnHide() override;
    void OnClickClaimBtn();
    void OnClickExitBtn();
    void OnClickOffer(int index);
    void OnClickSlot(int index);
    int GetEmptySlot() const;
    int GetNumberItemsSelected() const { return int(itemsSelected.size()); }

private:
    void DrawSlots();
    void DrawOffer();
};

namespace RewardScenes {
void Register();
}
