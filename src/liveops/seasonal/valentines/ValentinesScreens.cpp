#include "liveops/seasonal/valentines/ValentinesScreens.h"

#include "data/shop/SaleBundleItemData.h"
#include "foundation/localize/LocalizeUtils.h"
#include "liveops/seasonal/SeasonalCommon.h"
#include "liveops/seasonal/SeasonalScene.h"
#include "liveops/seasonal/valentines/ValentinesData.h"
#include "meta/shop/store/ShopService.h"

using Seasonal::Text;

namespace ValentinesScreens {

namespace {

bool Open() { return Valentines::Record().IsOpenEvent(); }
int64_t Remain() { return Valentines::Record().TimeRemain(); }

using Bundle = RecordBundle<ValentinesData>;
const Bundle kDarkLoveBundle{LocalDataType::VALENTINES_DARK_LOVE_BUNDLE, "event/valentine_dark_love",
                             &ValentinesData::_numberBuyDarkLoveBundle, &ValentinesData::CanBuyDarkLoveBundle,
                             &ShopService::BuyValentinesDarkLoveBundle};
const Bundle kDemonAngelBundle{LocalDataType::VALENTINES_DEMON_ANGEL_BUNDLE, "event/valentine_demon_angel",
                               &ValentinesData::_numberBuyDemonAngelBundle, &ValentinesData::CanBuyDemonAngelBundle,
                               &ShopService::BuyValentinesDemonAngelBundle};
std::vector<SeasonalRow> BundleRows(bool demon) {
    return PaidBundleRows(&Valentines::Record, demon ? kDemonAngelBundle : kDarkLoveBundle);
}

std::vector<SeasonalRow> LoginRows() {
    ValentinesData& r = Valentines::Record();
    auto fill = [&r](const SaleBundleItemData& data, int index, SeasonalRow& row) {
        row.title = LocalizeUtils::GetFormattedText("gameplay/format_day", Text("default/day_name"), index + 1);
        row.gifts = data.GetRawGiftsItemsData(false);
        const bool canReceive = r.HasCheckIn(index);
        const bool received = canReceive && !r.CanClaimDailyLogin(index);
        SetClaimRow(row, received, canReceive && !received,
                    [index](LocalData::GiftList* gifts) { return Valentines::ClaimDay(index, gifts); });
    };
    return TableRows<SaleBundleItemData>(LocalDataType::VALENTINES_DAILY_LOGIN, fill);
}

std::vector<SeasonalRow> ShopRows() {
    ValentinesData& r = Valentines::Record();
    auto fill = [&r](const SaleBundleItemData& data, int position, SeasonalRow& row) {
        const int limit = data.LimitTotalNumber();
        row.title = limit < 0 ? Text("event/valentine_unlimited")
                              : Text("quest/available") + ": " + std::to_string(r.NumberPurchasedBundle(data)) + "/" +
                                    std::to_string(limit);
        row.gifts = data.GetRawGiftsItemsData(true);
        const bool purchased = r.IsPurchasedBundle(data);
        row.done = purchased;
        if (purchased) row.button = Text("reward/greatwar_soldout");
        else if (!data.productID().empty()) row.button = data.GetLocalPrice();
        else {
            row.button = Text("event/buy");
            row.status = LocalizeUtils::GetFormattedText("event/valentine_price", data.ItemBuyQuantity());
        }
        row.enabled = r.CanPurchaseBundle(data);
        row.onClick = [position] {
            auto d = Seasonal::Row<SaleBundleItemData>(LocalDataType::VALENTINES_SHOP, position);
            if (!d) return;
            Valentines::BuyShopRow(*d, Seasonal::ShowWhenBought());
        };
    };
    return TableRows<SaleBundleItemData>(LocalDataType::VALENTINES_SHOP, fill);
}

} // namespace

void Register() {
    SeasonalWindowDef w{"Valentines", "event/valentine_title", {}};
    SeasonalTab dark = MakeTab(43, "event/tab_valentine_dark_love", Seasonal::TextOf("event/valentine_event_dark_love_info"),
                               [] { return BundleRows(false); }, Open, Remain);
    dark.info = dark.header;
    w.tabs.push_back(dark);
    SeasonalTab demon = MakeTab(44, "event/tab_valentine_demon_angel", Seasonal::TextOf("event/valentine_event_demon_angle_info"),
                                [] { return BundleRows(true); }, Open, Remain);
    demon.info = demon.header;
    w.tabs.push_back(demon);
    SeasonalTab login = MakeTab(
        45, "event/tab_valentine_daily_login",
        [] {
            const int64_t s = 86400 - ((Seasonal::Now() % 86400) + 86400) % 86400;
            return LocalizeUtils::GetFormattedText("event/next_reward_in_green", Seasonal::Clock(s));
        },
        LoginRows, Open, Remain); // the calendar has no rules notice
    login.onShow = [] {
        ValentinesData& r = Valentines::Record();
        const size_t before = r._dailyLogin.size();
        r.CheckIn();
        if (r._dailyLogin.size() != before) r.AddStackSaveData();
    };
    w.tabs.push_back(login);
    SeasonalTab shop = MakeTab(
        46, "event/tab_valentine_shop",
        [] { return LocalizeUtils::GetFormattedText("event/valentine_heart_balance", Valentines::Record().Heart()); }, ShopRows,
        Open, Remain);
    shop.info = Seasonal::TextOf("event/valentine_event_shop_info");
    w.tabs.push_back(shop);
    SeasonalScene::Register(std::move(w));
}

} // namespace ValentinesScreens
