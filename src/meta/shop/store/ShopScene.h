#pragma once
// The shop: one screen "ShopScene" with seven tabs over a tab bar. Each tab shows one content
// (ContentShopTab) that turns the rows of one static table into cells (ShopItemUI); the screen
// picks the rows of each tab, shows the currency bar that fits the tab, keeps a VIP progress bar,
// hides the sale-bundle tab when no bundle can be shown, posts the two shop badges and reloads its
// tabs after a purchase, a restore of the saved state or a new VIP level.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/widgets/BaseButtonUI.h"
#include "data/items/BaseItemData.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "foundation/scenes/NxController.h"
#include "foundation/widgets/UiForward.h"

class ShopTabbarWidget;
class VipInfo;

enum class ShopTabType : int { Gem = 0, Crystal = 1, Rune = 2, Item = 3, SaleBundle = 4, AncientCoin = 5, UnlockTowerPurple = 6, None = 7 };

using ShopRow = std::shared_ptr<const BaseItemData>;
using ShopRows = std::vector<ShopRow>;

// One cell of a tab: the row it shows.
class ShopItemUI : public engine::Component {
public:
    ShopRow data;
    virtual void SetData(ShopRow row) { data = std::move(row); }
    virtual void ReloadData() {}
    const BaseItemData* GetData() const { return data.get(); }
};

// The content of one tab: a column of cells made from a template, one per row.
class ContentShopTab : public engine::Component {
public:
    static constexpr float DELAY_JUMP_TO_FIRST_ITEM = 0.1f;
    engine::Ref<engine::Object> ContentGo;
    bool IsReload = false;
    bool isLoadComplete = false;
    std::vector<engine::Ref<ShopItemUI>> listItemUI;
    // Builds one cell under ContentGo (the tab's cell template); null makes none.
    std::function<ShopItemUI*(engine::Object* parent, int index)> cellTemplate;

    virtual void OnShown();
    virtual void SetData(const ShopRows* list);
    virtual void ReloadData();
    // Places the cells of ContentGo in a grid (columns, cell size, gap).
    void LayoutCells(int columns, engine::Vec2 cell, engine::Vec2 gap);
    int columns = 3;
    engine::Vec2 cellSize{360, 230};
    engine::Vec2 cellGap{20, 20};

protected:
    // Whether this SetData fills the tab: the first call does, and so does one after a reload was
    // asked for; any other call only refreshes the data of the cells there are.
    bool BeginFill();
    // Whether the tab holds one live cell for each of `rows` rows.
    bool HoldsCells(size_t rows) const;
};

namespace UI {
// A tab button of the shop: a button that, when tapped, punches its scale inwards.
class ShopTab : public BaseButtonUI {
public:
    static constexpr engine::Vec2 PUNCH{-0.1f, -0.1f};
    void PlayAnimationClick() override;
};
} // namespace UI

class ShopScene : public NxController {
public:
    static constexpr const char* SCENE_NAME = "ShopScene";
    static constexpr int TAB_COUNT = 7;

    engine::Ref<ShopTabbarWidget> ShopTabbar;
    std::vector<engine::Ref<ContentShopTab>> listContent;
    engine::Ref<engine::Object> saleBundleTab, saleBundleTabContent;
    engine::Ref<engine::Object> tabGemObj, tabRuneKeyObj, tabPurpleStarObj, tabAncienCoinObj;
    engine::Ref<engine::ui::Text> gemLb, crystalLb, runeKeyLb, purpleStarLb, ancientCoinLb;
    engine::Ref<engine::ui::Image> fillAmountImg;
    engine::Ref<engine::ui::Text> progressLb;
    engine::Ref<VipInfo> vipInfo;
    engine::Ref<engine::Object> labelEvent;
    int activeIndex = -1;
    int historyIndex = -1;
    bool isRefreshData = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnSet(const std::any& data) override;
    void OnShow() override;
    void SelectTab(int index);
    void OnTabbarChanged(int index);
    void VipinfoClick();
    void LoadVipUI();
    void UpdateBadge();
    void UpdateCurrencies();
    void HandleReloadShop(const std::any& tabType);
    void HandleReloadVipUI();
    void HandleOnRestoreData();
    void HandleOnNewVipChange();
    void OnReloadShopEvent(engine::Component*, const std::any& tabType) { HandleReloadShop(tabType); }
    void OnReloadVipEvent(engine::Component*, const std::any&) { HandleReloadVipUI(); }

    // The rows a tab is given (the table of the tab, in the tab's order).
    static ShopRows RowsOfTab(int index);
    // The shop's sale-bundle list: the bundle table without the positions the shop leaves out.
    static ShopRows SaleBundleList();
    static bool IsCanShowSaleBunleInShop(int id);
    // Whether the crystal-sale (or the special-offer) event is open now (the live events install it).
    static std::function<bool()>& CrystalSaleOpen();
    static std::function<bool()>& SpecialOfferOpen();

private:
    void StartUp();
    void HideSaleBundleTabWhenEmpty();
    void ShowCurrencyBar(int index);
    bool started_ = false;
};

// A buy button's state: its own colour while it can be pressed, greyed while it cannot.
void SetBuyButtonState(engine::ui::Button* btn, bool interactable);

// Commits the player's records touched by a spend and its grant together (one commit).
void CommitShopPurchase();

namespace ShopScenes {
// Registers the shop's screens and popups and installs the shop's tab selection.
void Register();
}
