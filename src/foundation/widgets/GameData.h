#pragma once
// Small widgets of the meta screens: the top-bar currencies (Data::GameData), the cells and the
// request of the choose-items popup (SelectItemUI, SelectItemData), the base of the item-view
// cells (IItemView) and a plain picture-and-text cell that reports its index (UI::ItemType0).
//
// Items are handed over as values of any type (std::any): the player's items belong to the
// player state, which sits above this layer; the item view that draws them is installed by the
// reward layer through SelectItemUI::showItem.
#include <any>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "foundation/widgets/BaseButtonUI.h"
#include "foundation/widgets/UiForward.h"

namespace Data {

class GameData : public engine::Component {
public:
    // What the bar shows; the player state installs the source.
    struct Currencies {
        float gem = 0, crystal = 0, runeKeyNumber = 0, vipPoint = 0;
        int star = 0, nightmareStar = 0, hellStar = 0, maxStar = 0, ancientCoin = 0;
        std::vector<int> powerUps; // owned battle items, in PowerType order
    };
    static std::function<std::optional<Currencies>()>& Source();
    static constexpr const char* UPDATE_DATA = "UpdateData";

    engine::Ref<engine::ui::Text> lbGem, lbStar, lbStarHard, starHellLb, crystalLb, runeKeyLb, vipPointLb, _ancientCoinLb;
    std::vector<engine::Ref<engine::ui::Text>> powerUpLbs;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Writes every label that is set.
    void LoadData();
    void OnClickBtnGem() { GoToShop(0); }
    void OnClickBtnCrystal() { GoToShop(1); }
    void GoToShop(int index);
};

} // namespace Data

enum class ItemViewType : int {
    NONE = -1,
    BASIC_EVENT_ICON = 0,
    HERO = 1,
    RUNE = 2,
    SHOP_ITEM = 3,
    TIME_REMAIN = 4,
    BASE_IMAGE_QUANTITY_MINI = 5,
    ONCE_TEXT = 6,
    NEW_YEAR_HERO_PIECE = 7,
    HERO_BANNED = 8,
    HERO_BUFF = 9,
    BASIC_ICON_1 = 10,
    SKIN_ICON = 11,
    BASIC_MINI_ICON_2 = 12,
};

class IItemView : public engine::Component {
public:
    ItemViewType itemViewType = ItemViewType::NONE;
    virtual void SetData(const std::any& data) = 0;
    ItemViewType GetItemViewType() const { return itemViewType; }
    void SetItemViewType(ItemViewType type) { itemViewType = type; }
};

// The request of the choose-items popup: pick NumberLimit of DataSelect, then OnSelected.
class SelectItemData {
public:
    SelectItemData(int numberLimit, std::vector<std::any> dataSelect, std::function<void(const std::vector<std::any>&)> onSelected)
        : NumberLimit(numberLimit), DataSelect(std::move(dataSelect)), OnSelected(std::move(onSelected)) {}
    int NumberLimit = 0;
    std::vector<std::any> DataSelect;
    std::function<void(const std::vector<std::any>&)> OnSelected;
};

class SelectItemUI : public BaseButtonUI {
public:
    // Shows (or with an empty value hides) an item in the cell's item view.
    static std::function<void(engine::Object* itemView, const std::any& item)>& showItem();

    engine::Ref<engine::Object> itemViewUI;
    int dataIndex = 0;
    std::any data;
    std::function<void(const std::any&, int)> handleOnClick;

    void SetData(const std::any& baseItem, std::function<void(const std::any&, int)> onClick, int index);
    void OnClickBtn() override;
    void SetActive(bool isActive);
    void HandleOnClick(const std::any&) {}
};

namespace UI {
class ItemType0 : public engine::Component {
public:
    engine::Ref<engine::ui::Image> img;
    engine::Ref<engine::ui::Text> textLb;
    int index = 0;
    std::function<void(int)> onClick;

    void SetData(const std::string& sprite, const std::string& text, int idx, std::function<void(int)> click);
    void OnClickBtn();
    engine::ui::Image* Img() const { return img.Get(); }
};
} // namespace UI
