#pragma once
// The screens of the bundle sales: Black Friday and the flash sale (a personal tab with one
// featured bundle and a limited tab with rows of hero, skin and other bundles, both over the
// sale's one record), the hero pre-launch sale (one discounted bundle) and the launch sale
// (bundles to choose from, one of them with a hero-choice gift picked in its own popup). Every
// bundle is bought for real money through the shop service.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/shop/SaleBundleItemData.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "foundation/scenes/NxController.h"
#include "foundation/widgets/UiForward.h"
#include "liveops/seasonal/sales/SaleEventRecords.h"
#include "meta/shop/store/ShopService.h"

class TimeRemainUI;
class EventTabbarButtonUI;
class SelectedHeroUI;
class RewardItemUI;
class ItemViewUI;

using SaleBundleRow = std::shared_ptr<const SaleBundleItemData>;

// What sets the two sales apart.
struct SaleEventConfig {
    int personalType = 31;        // the event type the record is scheduled under
    const char* sceneName = "";
    LocalDataType table = LocalDataType::BLACK_FRIDAY_BUNDLE;
    ItemType personalItem = ItemType::BlackFridarPersonal;
    ItemType limitedItems[3] = {ItemType::BlackFridayLimitedHero, ItemType::BlackFridayLimitedSkin,
                                ItemType::BlackFridayLimitedOther};
    const char* infoKey = "";
    const char* titleKey = "";
    void (ShopService::*buy)(const SaleBundleItemData*, ShopService::ItemsCallback) = &ShopService::BuyBlackFriday;

    static const SaleEventConfig& BlackFriday();
    static const SaleEventConfig& FlashSale();
    BlackFridayEventData* Record() const;
    std::vector<SaleBundleRow> Rows() const;
};

// The rows of a bundle table (none, logged, when it is not loaded).
std::vector<SaleBundleRow> SaleBundleRows(LocalDataType table);
// The whole percentage saved, (previous - price) x 100 / previous, truncated.
int SaleOffPercent(const ShopItemData& bundle);

class BlackFridayPersonal : public engine::Component {
public:
    const SaleEventConfig* config = &SaleEventConfig::BlackFriday();
    int tabIndex = 0;
    engine::Ref<engine::ui::Text> giftLb, previousPriceLb, saleOffLb;
    std::vector<engine::Ref<RewardItemUI>> listItemViewUI;
    engine::Ref<engine::ui::Button> stateReceiveButtonUI;
    BlackFridayEventData* eventData = nullptr;
    SaleBundleRow bundle;

    std::string GetDescriptionInfo() const;
    void LoadData();
    void OnClickBuyBtn();
};

// One row of the limited tab: its bundles as shop-row views, the ones still for sale first.
class BlackFridayLimitedRowItemUI : public engine::Component {
public:
    std::vector<engine::Ref<ItemViewUI>> itemsUI;
    std::vector<SaleBundleRow> shown;
    std::function<void(SaleBundleRow)> onClick;
    void SetData(const BlackFridayEventData& record, std::vector<SaleBundleRow> localData, std::function<void(SaleBundleRow)> click);
};
class FlashSaleLimitedRowItemUI : public BlackFridayLimitedRowItemUI {};

// The limited tab's three rows: heroes, skins and other goods.
class BlackFridayLimitedItemUI : public engine::Component {
public:
    engine::Ref<BlackFridayLimitedRowItemUI> heroItemUI, skinItemUI, otherItemUI;
};
class FlashSaleLimitedItemUI : public BlackFridayLimitedItemUI {};

class BlackFridayLimited : public engine::Component {
public:
    const SaleEventConfig* config = &SaleEventConfig::BlackFriday();
    int tabIndex = 1;
    engine::Ref<BlackFridayLimitedItemUI> itemUI;
    BlackFridayEventData* eventData = nullptr;
    std::vector<SaleBundleRow> heroes, skins, others;

    std::string GetDescriptionInfo() const;
    void LoadData();
    void HandleOnClick(SaleBundleRow bundle);
};

class FlashSalePersonal : public BlackFridayPersonal {};
class FlashSaleLimited : public BlackFridayLimited {};

// The sale's screen: its two tabs with the sale's countdown.
class BlackFridayEventScene : public NxController {
public:
    static constexpr const char* SCENE_NAME = "BlackFridayEventScene";
    const SaleEventConfig* config = &SaleEventConfig::BlackFriday();
    engine::Ref<BlackFridayPersonal> personal;
    engine::Ref<BlackFridayLimited> limited;
    std::vector<engine::Ref<engine::ui::Button>> tabButtons;
    std::vector<engine::Ref<TimeRemainUI>> tabTimes;
    // The two tabs (personal, limited) as the event hub updates them.
    std::vector<engine::Ref<EventTabbarButtonUI>> tabs;
    int activeTab = 0;

    void Awake() override;
    void OnShow() override;
    void SelectTab(int index);
    void OnInfo();
};

class FlashSaleScene : public BlackFridayEventScene {
public:
    static constexpr const char* SCENE_NAME = "FlashSaleScene";
    FlashSaleScene() { config = &SaleEventConfig::FlashSale(); }
};

// ---- hero launch ----

class ZerovorPreLaunchEventScene : public NxController {
public:
    static constexpr const char* SCENE_NAME = "ZerovorPreLaunchEventScene";
    engine::Ref<TimeRemainUI> timeRemainBuyUI;
    engine::Ref<engine::ui::Text> descriptionLb, previousPriceLb, saleOffLb;
    engine::Ref<engine::ui::Button> stateReceiveButtonUI;
    std::vector<engine::Ref<RewardItemUI>> giftsUI;
    ZerovorPreLaunchEventData* eventData = nullptr;
    SaleBundleRow bundle;

    void Awake() override;
    void OnShow() override;
    void LoadData();
    void OnClickBuyBtn();
};

enum class ZerovorGiftType : int { LARGE = 0, NORMAL_YELLOW = 1, NORMAL = 2 };
ZerovorGiftType GiftKindOf(ItemType type);

// One kind's look of a launch bundle's gift: its icon and its name.
class ZerovorLaunchBundleGiftItemUI : public engine::Component {
public:
    engine::Ref<engine::ui::Image> iconImg;
    engine::Ref<engine::ui::Text> nameLb;
};

// One gift of a launch bundle, shown in the look of its kind (ZerovorGiftType order).
class ZerovorLaunchBundleItemUI : public engine::Component {
public:
    engine::Ref<ZerovorLaunchBundleGiftItemUI> giftsUI[3];
    void SetData(const LocalData::GiftItem& item);
};

class ZerovorLaunchBundleUI : public engine::Component {
public:
    engine::Ref<engine::ui::Image> bgImg, iconImg;
    std::vector<engine::Ref<ZerovorLaunchBundleItemUI>> giftsUI;
    engine::Ref<engine::ui::Text> unavailableLb;
    engine::Ref<engine::ui::Button> buttonBuyUI;
    SaleBundleRow Data;
    std::function<void(SaleBundleRow)> callback;
    void SetData(SaleBundleRow data, const std::string& bgSprite, const std::string& iconSprite, bool available,
                 std::function<void(SaleBundleRow)> cb);
};

class ZerovorLaunchEventScene : public NxController {
public:
    static constexpr const char* SCENE_NAME = "ZerovorLaunchEventScene";
    std::vector<engine::Ref<ZerovorLaunchBundleUI>> itemsUI;
    std::vector<std::string> backgroundsSprite, bundlesSprite;
    engine::Ref<engine::ui::Text> chooseBundleLb;
    engine::Ref<TimeRemainUI> timeRemainUI;
    ZerovorLaunchEventData* eventData = nullptr;
    std::vector<SaleBundleRow> bundles;

    void Awake() override;
    void OnShow() override;
    void OnEnable() override;
    void LoadData();
    void HandleOnClick(SaleBundleRow bundle);

private:
    bool shownOnce_ = false;
};

class ZerovorLaunchSelectHeroScene : public NxController {
public:
    static constexpr const char* SCENE_NAME = "ZerovorLaunchSelectHeroScene";
    static constexpr float TIME_DELAY_BUY = 0.3f;
    engine::Ref<engine::ui::Text> giftLb, descriptionLb;
    engine::Ref<engine::ui::Button> buyBtnUI;
    engine::Ref<SelectedHeroUI> selectedHeroUI;
    std::vector<int> candidates, chosen;
    SaleBundleRow data;
    int numberSelected = 0;
    ZerovorLaunchEventData* eventData = nullptr;

    void Awake() override;
    void OnSet(const std::any& d) override;
    void LoadData();
    void UpdateButton();
    // A hero of the strip tapped (into a slot, or out of it).
    void ToggleHero(int heroId);
    void OnSlotChange();
    void OnClickBuyBtn();
    void BuyAfterDelay();
};

namespace SaleEventScenes {
void Register();
// The gifts of a launch bundle with its hero-choice gift turned into the heroes the record holds,
// when their number matches the gift's quantity.
LocalData::GiftList LaunchBundleGifts(const SaleBundleItemData& bundle, const ZerovorLaunchEventData* record);
} // namespace SaleEventScenes

ZerovorPreLaunchEventData* ZerovorPreLaunchRecord();
ZerovorLaunchEventData* ZerovorLaunchRecord();
