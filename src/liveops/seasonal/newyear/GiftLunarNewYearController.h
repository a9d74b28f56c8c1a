#pragma once
// The two gift tabs of the Lunar New Year window: a gift bought for real money that then pays a
// daily gift on each of the next days. The page shows the bundle's gifts with its sale-off and
// former price, the daily gift beside it with the day it comes on, and one button: the store's
// price before the purchase, then the claim of the day's gift, a countdown to the next day's
// gift, and the received state once the days are over.
//
// Widget paths below the tab's content: "GiftPanel" ("SaleOffLb", "GiftsItemUI", "PricePreviour",
// "ReceiveBtn" with "PriceCurrentLb" and "TimeReceiveRemainUI"), "DailyPanel" ("DailyRewardLb",
// "DailyGiftsItemUI").
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "foundation/widgets/UiForward.h"

class ListItemViewUI;
class NewYearEventLunarGiftData;
class SaleBundleItemData;
class TimeRemainUI;

class GiftLunarNewYearController : public engine::Component {
public:
    engine::Ref<TimeRemainUI> timeReceiveRemainUI;
    engine::Ref<engine::ui::Text> pricePreviour, priceCurrentLb, saleOffLb, dailyRewardLb;
    engine::Ref<engine::ui::Button> receiveBtn;
    engine::Ref<ListItemViewUI> giftsItemUI, dailyGiftsItemUI;

    // Builds the tab's page under its content.
    template <class T>
    static T* Create(engine::Object* content) {
        auto* c = content->AddComponent<T>();
        c->Build();
        return c;
    }
    void LoadData();
    void OnClickBtnBuy();
    void InvokeReloadData() { LoadData(); }
    virtual std::string GetDescriptionInfo() const;
    void OnDisable() override;

protected:
    // The tab's record child and its rows, by position in the bundle and daily tables.
    virtual NewYearEventLunarGiftData& Child() const;
    virtual int RowPosition() const { return 1; }
    void Build();
    std::shared_ptr<SaleBundleItemData> BundleRow() const;
    std::shared_ptr<SaleBundleItemData> DailyRow() const;
};

class MiniGiftLunarNewYearController : public GiftLunarNewYearController {
public:
    std::string GetDescriptionInfo() const override;

protected:
    NewYearEventLunarGiftData& Child() const override;
    int RowPosition() const override { return 0; }
};
