#include "liveops/seasonal/halloween/HalloweenScreens.h"

#include <cmath>

#include "data/gifts/GiftData.h"
#include "data/shop/SaleBundleItemData.h"
#include "foundation/localize/LocalizeUtils.h"
#include "liveops/seasonal/SeasonalCommon.h"
#include "liveops/seasonal/SeasonalScene.h"
#include "liveops/seasonal/halloween/HalloweenEventData.h"
#include "meta/shop/store/ShopService.h"
#include "state/shop/DataUtils.h"

using Seasonal::Text;

namespace HalloweenScreens {

namespace {

bool Open() { return Halloween::Record().IsOpenEvent(); }
int64_t Remain() { return Halloween::Record().TimeRemain(); }

std::vector<SeasonalRow> ShopRows() {
    HalloweenEventData& r = Halloween::Record();
    auto fill = [&r](const SaleBundleItemData& data, int position, SeasonalRow& row) {
        const float prev = data.pricePrevious(), price = data.price();
        const int percent = prev > 0 ? int((prev - price) * 100.0f / prev) : 0;
        row.title = LocalizeUtils::GetFormattedText("event/sale_off", percent);
        row.gifts = data.GetRawGiftsItemsData(true);
        const bool owned = r.IsOwnerItemShop(data);
        row.done = owned;
        if (owned) {
            row.button = Text("shop/owned");
        } else if (r.CanPurchaseShop(data)) {
            row.status = LocalizeUtils::GetFormattedText("event/halloween_reg_price", DataUtils::ChangeNumberInPriceLocal(data));
            row.button = data.GetLocalPrice();
            row.enabled = true;
            row.onClick = [position] {
                auto d = Seasonal::Row<SaleBundleItemData>(LocalDataType::HALLOWEEN_SHOP, position);
                if (!d) return;
                ShopService::Instance().BuyHalloweenShop(d.get(), Seasonal::ShowWhenBought());
            };
        } else if (r.CanBuyItemShop(data)) {
            row.gifts.insert(row.gifts.begin(), LocalData::GiftItem(0, data.ItemBuyQuantity(), data.ItemBuyType()));
            row.status = LocalizeUtils::GetFormattedText("event/price_item", data.ItemBuyQuantity());
            row.button = Text("event/buy");
            row.enabled = true;
            row.onClick = [position] {
                auto d = Seasonal::Row<SaleBundleItemData>(LocalDataType::HALLOWEEN_SHOP, position);
                LocalData::GiftList gifts;
                if (d && Halloween::BuyWithItem(*d, &gifts)) Seasonal::ShowGifts(gifts);
            };
        }
    };
    return TableRows<SaleBundleItemData>(LocalDataType::HALLOWEEN_SHOP, fill);
}

std::vector<SeasonalRow> SignInRows() {
    HalloweenEventData& r = Halloween::Record();
    auto fill = [&r](const GiftItemLocalData& data, int index, SeasonalRow& row) {
        row.title = LocalizeUtils::GetFormattedText("gameplay/format_day", Text("default/day_name"), index + 1);
        if (auto g = data.GetOneGiftRawItemsData()) row.gifts = {*g};
        const bool claimed = r.IsClaimedSignIn(data);
        SetClaimRow(row, claimed, r.CanClaimSignIn(data),
                    [index](LocalData::GiftList* gifts) { return Halloween::ClaimSignIn(index, gifts); });
    };
    return TableRows<GiftItemLocalData>(LocalDataType::HALLOWEEN_SIGN_IN, fill);
}

} // namespace

void Register() {
    SeasonalWindowDef w{"HalloweenEventScene", "event/halloween_title", {}};
    w.tabs.push_back(MakeTab(29, "event/tab_halloween_shop", Seasonal::TextOf("event/halloween_shop_header"), ShopRows, Open, Remain));
    w.tabs.push_back(MakeTab(
        30, "event/tab_halloween_sign_in",
        [] { return LocalizeUtils::GetFormattedText("event/next_reward_in", Seasonal::Clock(Halloween::Record().GetTimeSignInRemain())); },
        SignInRows, Open, Remain, [] { return Halloween::Record().CanClaimSignIn(); }));
    SeasonalScene::Register(std::move(w));
}

} // namespace HalloweenScreens
