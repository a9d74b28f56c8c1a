#pragma once
// The three bundle tabs of the seven-day programme, each its own content: the mini gifts (one
// SevenDayShopItemUI a row, each opening on its programme day), the winning-start bundle (its
// contents, former price, VIP points and the buy button that opens the hero-and-rune choice) and
// the Endia-sword bundle (bought at once). Each fills itself when the tab bar selects its index.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "foundation/widgets/UiForward.h"

class NxController;
class SaleBundleItemData;
class SevenDayMiniBundleEventData;
class SevenDayShopItemUI;
class StateReceiveButtonUI;

class SevenDayMiniGiftController : public engine::Component {
public:
    static constexpr int ROWS = 4;
    std::vector<engine::Ref<SevenDayShopItemUI>> listItemViewUI;
    int index = 0;
    SevenDayMiniBundleEventData* eventData = nullptr;
    // Runs after the rows were filled (the window's tab badges).
    std::function<void()> onChanged;

    static SevenDayMiniGiftController* Create(engine::Object* content, int index);
    void OnTabbarChanged(int tab);
    void SetData();
    void HandleOnClick(SevenDayShopItemUI* view);
    void OnClickBtnInfo();
};

// What the two large-bundle tabs share: the view and its fields.
class SevenDayLargeBundleContent : public engine::Component {
public:
    engine::Ref<engine::Object> vipBonusUI;
    engine::Ref<engine::ui::Text> vipBonusLb, textPreviousLb, giftDescriptionLb;
    engine::Ref<StateReceiveButtonUI> buttonUI;
    int index = 0;
    SevenDayMiniBundleEventData* eventData = nullptr;
    const SaleBundleItemData* localData = nullptr;
    std::function<void()> onChanged;

    void OnTabbarChanged(int tab);
    virtual void SetData() = 0;
    virtual void ShowGiftDescription() = 0;
    virtual void OnClickBtnBuy() = 0;

protected:
    // Builds the title, the contents text, the VIP badge, the former price and the buy button.
    void Build(const std::string& titleKey, float textWidth);
    // The VIP badge and the former price of localData, the row marked seen, the badge event.
    void ShowCommon();
};

class SevenDayWinningStartController : public SevenDayLargeBundleContent {
public:
    static SevenDayWinningStartController* Create(engine::Object* content, int index);
    void SetData() override;
    void ShowGiftDescription() override;
    // Opens the hero-and-rune choice; its closing fills the tab again.
    void OnClickBtnBuy() override;
    void HandleInActiveSelectedGiftPopup(NxController* controller);
};

class SevenDayEndiaSwordController : public SevenDayLargeBundleContent {
public:
    static SevenDayEndiaSwordController* Create(engine::Object* content, int index);
    void SetData() override;
    bool CanBuy() const;
    void ShowGiftDescription() override;
    void OnClickBtnBuy() override;
};
