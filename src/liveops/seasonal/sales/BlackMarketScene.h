#pragma once
// The black-market screen: the current stock in five bundle views (tab t in view t; the special
// tab shows one reward view per slot), the chest packages in a turning list, the countdown to the
// next stock and the paid refresh. Game-currency packages are paid at once, the others through
// the store; a purchase is counted in the record before its grant is saved.
#include <functional>
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "foundation/scenes/NxController.h"
#include "foundation/widgets/UiForward.h"
#include "liveops/seasonal/sales/BlackMarketData.h"

class TimeRemainUI;

using BlackMarketBuyCallback = std::function<void(int itemId, int tab, int slot, std::function<void(bool)> done)>;

class BlackMarketRewardItemUI : public engine::Component {
public:
    static constexpr const char* HERO_DEFAULT_LEVEL = "0";
    static constexpr const char* RUNE_LEVEL_FORMAT = "+{0}";
    engine::Ref<engine::ui::Image> _iconImage, _starImage, _currencyImage;
    engine::Ref<engine::Object> _quanlityRoot, _levelRoot;
    engine::Ref<engine::ui::Text> _quanlityText, _quantityText, _levelText, _priceText;
    engine::Ref<engine::ui::Button> _buyButton;
    BlackMarketRow _data;
    bool _buyState = false;
    int _tab = -1, _slot = 0;
    BlackMarketBuyCallback _buyCallback;

    static BlackMarketRewardItemUI* Create(engine::Object* parent, const std::string& name, engine::Vec2 position, bool withBuy);
    void SetData(BlackMarketRow data, bool buyState, int tab, int slot, BlackMarketBuyCallback buyCallback);
    void OnBuy();
};

class BlackMarketBundleUI : public engine::Component {
public:
    std::vector<engine::Ref<BlackMarketRewardItemUI>> rewardItemUIs;
    engine::Ref<engine::ui::Text> _nameText, _priceText, _noteText;
    engine::Ref<engine::ui::Button> _buyButton;
    std::vector<BlackMarketRow> _data;
    std::map<int, bool> _buyStates;
    BlackMarketBuyCallback _buyCallback;
    int _tab = 0, _slot = 0;

    void SetData(std::vector<BlackMarketRow> data, std::map<int, bool> buyStates, int tab, BlackMarketBuyCallback buyCallback);
    void OnBuy();
    void OnInfo();
};

class ChestPackUI : public engine::Component {
public:
    engine::Ref<engine::ui::Text> _vipCoinText, _anciantCoinText, _priceText;
    engine::Ref<engine::ui::Button> _buyButton;
    BlackMarketRow _data;
    bool _canBuy = false;
    std::function<void(int itemId, std::function<void(bool)> done)> _buyCallback;

    void SetData(BlackMarketRow data, bool canBuy, std::function<void(int, std::function<void(bool)>)> buyCallback);
    void Fill();
    void OnEnable() override { Fill(); }
    void OnBuy();
    void OnInfo();
};

class BlackMarketScene : public NxController {
public:
    static constexpr const char* SCENE_NAME = "BlackMarketScene";
    static constexpr int DEFAULT_BUY_ITEM_ID = -1;
    static constexpr int RESET_PRICE = 50;
    static constexpr int RESET_CURENCY = 0;
    static constexpr float DELAY_CHANGE_RUNE_PACKAGE = 30;

    std::vector<engine::Ref<BlackMarketBundleUI>> _bundles;
    std::vector<engine::Ref<ChestPackUI>> _chestPacks;
    std::vector<engine::Vec2> _chestPlaces;
    engine::Ref<TimeRemainUI> _timeRefresh;
    engine::Ref<engine::ui::Text> _textFeeRefresh;
    // The currency bar: gems and crystals.
    engine::Ref<engine::ui::Text> gemLb_, crystalLb_;

    BlackMarketData* _eventData = nullptr;
    std::vector<BlackMarketRow> _bundlesData;
    int _buyItemId = DEFAULT_BUY_ITEM_ID;
    int _buyItemTab = -1;
    int _buyItemSlot = 0;
    std::function<void(bool)> _buyCallback;
    int _chestTurn = 0;

    void Awake() override;
    void OnShow() override;
    void OnEnable() override;
    void GetData();
    void Show();
    void FillBundles();
    void FillChestPackages();
    void TurnChestList();
    void Buy(int itemId, int tab, int slot, std::function<void(bool)> callback);
    void BuyChestPackage(int itemId, std::function<void(bool)> callback);
    void Reset();
    void OnInfoButtonClick();
    void ReloadCurrencyBar();
    // The purchase under way is counted before its grant is saved (the shop's delivery calls it).
    static void OnPackagePurchased(const BlackMarketItemData& row);
    static void Register();

private:
    void OnNewDay();
    void HandleBuyResult(bool ok, const LocalData::GiftList& gifts);
    void HandleChestResult(bool ok, const LocalData::GiftList& gifts);
    // Ends the purchase under way: a paid one shows its gifts and the currencies again. Says
    // whether it was paid.
    bool SettlePurchase(bool ok, const LocalData::GiftList& gifts);
    bool shownOnce_ = false;
};

// The record under the event root; null before the wiring registered it.
BlackMarketData* BlackMarketRecord();
