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

std::vector<SeasonalRow> BundleRows(bool demon) {
    std::vector<SeasonalRow> rows;
    const LocalDataType table = demon ? LocalDataType::VALENTINES_DEMON_ANGEL_BUNDLE : LocalDataType::VALENTINES_DARK_LOVE_BUNDLE;
    auto bundle = Seasonal::Row<SaleBundleItemData>(table, 0);
    if (!bundle) return rows;
    ValentinesData& r = Valentines::Record();
    SeasonalRow row;
    row.title = Text(demon ? "event/valentine_demon_angel" : "event/valentine_dark_love");
    row.gifts = bundle->GetRawGiftsItemsData(true);
    const bool bought = demon ? r._numberBuyDemonAngelBundle > 0 : r._numberBuyDarkLoveBundle > 0;
    row.done = bought;
    row.button = bought ? Text("button/reward_video_received") : bundle->GetLocalPrice();
    row.enabled = demon ? r.CanBuyDemonAngelBundle(*bundle) : r.CanBuyDarkLoveBundle(*bundle);
    row.onClick = [demon, table] {
        auto b = Seasonal::Row<SaleBundleItemData>(table, 0);
        if (!b) return;
        auto done = [demon](bool ok, const LocalData::GiftList& gifts) {
            if (!ok) return;
            ValentinesData& rec = Valentines::Record();
            if (demon) rec._numberBuyDemonAngelBundle += 1;
            else rec._numberBuyDarkLoveBundle += 1;
            rec.AddStackSaveData();
            Seasonal::Commit();
            Seasonal::ShowGifts(gifts);
            Seasonal::Post(3);
        };
        if (demon) ShopService::Instance().BuyValentinesDemonAngelBundle(b.get(), done);
        else ShopService::Instance().BuyValentinesDarkLoveBundle(b.get(), done);
    };
    rows.push_back(row);
    return rows;
}

std::vector<SeasonalRow> LoginRows() {
    std::vector<SeasonalRow> rows;
    ValentinesData& r = Valentines::Record();
    auto table = Seasonal::Rows<SaleBundleItemData>(LocalDataType::VALENTINES_DAILY_LOGIN);
    for (size_t i = 0; i < table.size(); ++i) {
        if (!table[i]) continue;
        const int index = int(i);
        SeasonalRow row;
        row.title = LocalizeUtils::GetFormattedText("gameplay/format_day", Text("default/day_name"), index + 1);
        row.gifts = table[i]->GetRawGiftsItemsData(false);
        const bool canReceive = r.HasCheckIn(index);
        const bool received = canReceive && !r.CanClaimDailyLogin(index);
        row.done = received;
        row.button = received ? Text("button/reward_video_received") : Text("button/btnclaim");
        row.enabled = canReceive && !received;
        row.onClick = [index] {
            LocalData::GiftList gifts;
            if (Valentines::ClaimDay(index, &gifts)) Seasonal::ShowGifts(gifts);
        };
        rows.push_back(row);
    }
    return rows;
}

std::vector<SeasonalRow> ShopRows() {
    std::vector<SeasonalRow> rows;
    ValentinesData& r = Valentines::Record();
    auto table = Seasonal::Rows<SaleBundleItemData>(LocalDataType::VALENTINES_SHOP);
    for (size_t i = 0; i < table.size(); ++i) {
        const auto& data = table[i];
        if (!data) continue;
        SeasonalRow row;
        const int limit = data->LimitTotalNumber();
        row.title = limit < 0 ? Text("event/valentine_unlimited")
                              : Text("quest/available") + ": " + std::to_string(r.NumberPurchasedBundle(*data)) + "/" +
                                    std::to_string(limit);
        row.gifts = data->GetRawGiftsItemsData(true);
        const bool purchased = r.IsPurchasedBundle(*data);
        row.done = purchased;
        if (purchased) row.button = Text("reward/greatwar_soldout");
        else if (!data->productID().empty()) row.button = data->GetLocalPrice();
        else {
            row.button = Text("event/buy");
            row.status = LocalizeUtils::GetFormattedText("event/valentine_price", data->ItemBuyQuantity());
        }
        row.enabled = r.CanPurchaseBundle(*data);
        const int position = int(i);
        row.onClick = [position] {
            auto d = Seasonal::Row<SaleBundleItemData>(LocalDataType::VALENTINES_SHOP, position);
            if (!d) return;
            Valentines::BuyShopRow(*d, [](bool ok, const LocalData::GiftList& gifts) {
                if (!ok) return;
                Seasonal::ShowGifts(gifts);
                Seasonal::Post(3);
            });
        };
        rows.push_back(row);
    }
    return rows;
}

} // namespace

void Register() {
    SeasonalWindowDef w;
    w.scene = "Valentines";
    w.titleKey = "event/valentine_title";
    SeasonalTab dark;
    dark.eventType = 43;
    dark.nameKey = "event/tab_valentine_dark_love";
    dark.header = [] { return Text("event/valentine_event_dark_love_info"); };
    dark.info = [] { return Text("event/valentine_event_dark_love_info"); };
    dark.rows = [] { return BundleRows(false); };
    dark.active = Open;
    dark.timeRemain = Remain;
    w.tabs.push_back(dark);
    SeasonalTab demon = dark;
    demon.eventType = 44;
    demon.nameKey = "event/tab_valentine_demon_angel";
    demon.header = [] { return Text("event/valentine_event_demon_angle_info"); };
    demon.info = [] { return Text("event/valentine_event_demon_angle_info"); };
    demon.rows = [] { return BundleRows(true); };
    w.tabs.push_back(demon);
    SeasonalTab login = dark;
    login.eventType = 45;
    login.nameKey = "event/tab_valentine_daily_login";
    login.header = [] {
        const int64_t s = 86400 - ((Seasonal::Now() % 86400) + 86400) % 86400;
        char buf[32];
        std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", int(s / 3600), int(s / 60 % 60), int(s % 60));
        return LocalizeUtils::GetFormattedText("event/next_reward_in_green", std::string(buf));
    };
    login.rows = LoginRows;
    login.info = nullptr; // the calendar has no rules notice
    login.onShow = [] {
        ValentinesData& r = Valentines::Record();
        const size_t before = r._dailyLogin.size();
        r.CheckIn();
        if (r._dailyLogin.size() != before) r.AddStackSaveData();
    };
    w.tabs.push_back(login);
    SeasonalTab shop = dark;
    shop.eventType = 46;
    shop.nameKey = "event/tab_valentine_shop";
    shop.header = [] {
        return LocalizeUtils::GetFormattedText("event/valentine_heart_balance", Valentines::Record().Heart());
    };
    shop.rows = ShopRows;
    shop.info = [] { return Text("event/valentine_event_shop_info"); };
    w.tabs.push_back(shop);
    SeasonalScene::Register(std::move(w));
}

} // namespace ValentinesScreens
