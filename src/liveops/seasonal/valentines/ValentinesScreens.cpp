/*
 * Builds the pages of a four-tab Valentines window and registers the window with SeasonalScene.
 * Register describes the tabs and gives each one a content class through UseContent. The two
 * bundle pages hand a filled-in SeasonalBundleSale to their shared base, while the calendar and
 * the shop create a fixed pool of cells once and refill them in LoadData from the table rows and
 * the Valentines record. The record is the state shared by all four tabs: it answers whether the
 * event is open, what was bought or claimed, and the heart balance. Taps come back by day index or
 * row id and are resolved against the record or the table at that moment.
 */
#include "liveops/seasonal/valentines/ValentinesScreens.h"

#include "data/shop/SaleBundleItemData.h"
#include "foundation/localize/LocalizeUtils.h"
#include "liveops/seasonal/SeasonalCommon.h"
#include "liveops/seasonal/SeasonalScene.h"
#include "liveops/seasonal/valentines/ValentinesData.h"
#include "liveops/seasonal/valentines/ValentinesViews.h"
#include "liveops/seasonal/SeasonalViews.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/Log.h"
#include "foundation/popups/PopUpUtils.h"
#include "meta/shop/rewards/ItemViewUI.h"
#include "meta/shop/rewards/RewardUtils.h"
#include "meta/shop/store/ShopService.h"

using Seasonal::Text;

namespace {

// Open and Remain are handed to MakeTab as functions, not as values, so a call made later reads
// the record as it is then.
bool Open() { return Valentines::Record().IsOpenEvent(); }
int64_t Remain() { return Valentines::Record().TimeRemain(); }

// The Dark Love and Demon Angel tabs: one bundle each, row 0 of its table, bought once.
SeasonalBundleSale BundleSale(bool demon) {
    // The lambdas below outlive this call inside the returned sale, so they capture the demon flag
    // by value. A reference to the parameter would dangle once the function returned.
    SeasonalBundleSale sale;
    sale.table = demon ? LocalDataType::VALENTINES_DEMON_ANGEL_BUNDLE : LocalDataType::VALENTINES_DARK_LOVE_BUNDLE;
    sale.titleKey = demon ? "event/valentine_demon_angel" : "event/valentine_dark_love";
    sale.art = demon ? "HerosIcons/Hero_8/hero_large_8_1" : "HerosIcons/Hero_2/hero_large_2_1";
    sale.canBuy = [demon](const SaleBundleItemData& row) {
        return demon ? Valentines::Record().CanBuyDemonAngelBundle(row) : Valentines::Record().CanBuyDarkLoveBundle(row);
    };
    // The explicit int32_t& return type matters: it gives the caller the record's own counter, so
    // a write through it changes the record. Without it the lambda would return a copy of the
    // count.
    sale.bought = [demon]() -> int32_t& {
        return demon ? Valentines::Record()._numberBuyDemonAngelBundle : Valentines::Record()._numberBuyDarkLoveBundle;
    };
    // The callback is moved into whichever purchase call runs. Just one branch is taken, so it is
    // moved from once.
    sale.buy = [demon](const SaleBundleItemData* row, ShopService::ItemsCallback done) {
        if (demon) ShopService::Instance().BuyValentinesDemonAngelBundle(row, std::move(done));
        else ShopService::Instance().BuyValentinesDarkLoveBundle(row, std::move(done));
    };
    sale.save = [] { Valentines::Record().AddStackSaveData(); };
    return sale;
}

} // namespace

// ---- bundles ----

ValentinesDarkLoveContent* ValentinesDarkLoveContent::Create(engine::Object* content) {
    return CreateAs<ValentinesDarkLoveContent>(content, BundleSale(false));
}

ValentinesDemonAngelContent* ValentinesDemonAngelContent::Create(engine::Object* content) {
    return CreateAs<ValentinesDemonAngelContent>(content, BundleSale(true));
}

// ---- login calendar ----

ValentinesDailyLonginContent* ValentinesDailyLonginContent::Create(engine::Object* content) {
    auto* c = content->AddComponent<ValentinesDailyLonginContent>();
    for (int i = 0; i < VIEWS; ++i) {
        const int row = i / 4, col = i % 4;
        c->listItemUI.emplace_back(ValentinesDailyLoginItemView::Create(content, "Day" + std::to_string(i), {205, 250},
                                                                        {135.0f + 222.0f * (float(col) - 1.5f), 100.0f - 268.0f * float(row)}));
    }
    return c;
}

void ValentinesDailyLonginContent::LoadData() {
    ValentinesData& r = Valentines::Record();
    auto rows = Seasonal::Rows<SaleBundleItemData>(LocalDataType::VALENTINES_DAILY_LOGIN);
    // The pool has VIEWS cells and doesn't grow with the table, so rows past the last cell are not
    // shown. The log line is the sign that VIEWS has to be raised.
    if (rows.size() > listItemUI.size())
        Log::Warning("[Event] Valentines calendar shows " + std::to_string(listItemUI.size()) + " of " + std::to_string(rows.size()) + " days");
    engine::Ref<ValentinesDailyLonginContent> self(this);
    for (size_t i = 0; i < listItemUI.size(); ++i) {
        ValentinesDailyLoginItemView* v = listItemUI[i].Get();
        if (!v) continue;
        // A cell with no row, or with a null row, is hidden and skipped. The index is tested
        // before rows[i] is read, because the table can be shorter than the pool.
        v->gameObject()->SetActive(i < rows.size() && rows[i]);
        if (i >= rows.size() || !rows[i]) continue;
        const int index = int(i);
        // A day has three states. Without a check-in both flags are false; checked in and still
        // claimable gives can = true, received = false; checked in and no longer claimable gives
        // true for both. The "can &&" keeps a day without a check-in from showing as received
        // merely because it can't be claimed.
        const bool can = r.HasCheckIn(index);
        v->SetData(index, rows[i]->GetRawGiftsItemsData(false), can, can && !r.CanClaimDailyLogin(index), [self](int day) {
            if (auto* s = self.Get()) s->ClaimDay(day);
        });
    }
}

void ValentinesDailyLonginContent::ClaimDay(int index) {
    // The claim fills the local list through the pointer, and the gifts are shown only when it
    // reports success. The page isn't reloaded here, since the tapped cell redraws its own button
    // after this call.
    LocalData::GiftList gifts;
    if (Valentines::ClaimDay(index, &gifts)) Seasonal::ShowGifts(gifts);
}

// ---- heart shop ----

ValentinesShopContent* ValentinesShopContent::Create(engine::Object* content) {
    auto* c = content->AddComponent<ValentinesShopContent>();
    for (int i = 0; i < VIEWS; ++i) {
        const int row = i / 4, col = i % 4;
        ItemViewUI* v = ItemViewUI::Create(content, "ShopItem" + std::to_string(i), {205, 250},
                                           {135.0f + 222.0f * (float(col) - 1.5f), 100.0f - 268.0f * float(row)});
        // The returned cell can be ignored because Create binds it to the widget as itemViewUI,
        // which LoadData reads back later.
        ValentinesItemViewShopItemUI::Create(v);
        c->listItemUI.emplace_back(v);
    }
    return c;
}

void ValentinesShopContent::LoadData() {
    ValentinesData& r = Valentines::Record();
    auto rows = Seasonal::Rows<SaleBundleItemData>(LocalDataType::VALENTINES_SHOP);
    engine::Ref<ValentinesShopContent> self(this);
    for (size_t i = 0; i < listItemUI.size(); ++i) {
        ItemViewUI* v = listItemUI[i].Get();
        if (!v) continue;
        v->gameObject()->SetActive(i < rows.size() && rows[i]);
        if (i >= rows.size() || !rows[i]) continue;
        const SaleBundleItemData& row = *rows[i];
        // The gift types of the row go to GetButtonNameReceived, which picks the text the buy
        // button carries once the row is bought out.
        std::vector<int> types;
        for (const auto& g : row.GetRawGiftsItemsData(false)) types.push_back(g.Type);
        const bool purchased = r.IsPurchasedBundle(row);
        ItemViewShopItemData cell(rows[i], 0, r.CanPurchaseBundle(row), purchased, {0.45f, 0.45f, 0.45f, 1},
                                  r.NumberPurchasedBundle(row), LocalizeUtils::GetButtonNameReceived(types));
        // The tap callback keeps the row's id and not the row itself, as the rows vector is local
        // to this call. TapShopRow finds the row again by that id.
        const int id = row.Id();
        v->SyncData(std::any(cell), ItemViewType::SHOP_ITEM, [self, id](const std::any&) {
            if (auto* s = self.Get()) s->TapShopRow(id);
        });
        // A row without a limit says so in place of a count.
        if (auto* c = dynamic_cast<ItemViewShopItemUI*>(v->itemViewUI.Get()))
            if (auto* l = c->limitedLb.Get(); l && row.LimitTotalNumber() < 0) l->SetText(Text("event/valentine_unlimited"));
    }
}

// Looks the row up afresh and asks CanPurchaseBundle again, because the record may have changed
// since LoadData drew the cell. The first row with this id decides the outcome; an id found
// nowhere does nothing.
void ValentinesShopContent::TapShopRow(int id) {
    for (const auto& row : Seasonal::Rows<SaleBundleItemData>(LocalDataType::VALENTINES_SHOP))
        if (row && row->Id() == id) {
            if (!Valentines::Record().CanPurchaseBundle(*row)) return;
            Valentines::BuyShopRow(*row, Seasonal::ShowWhenBought());
            return;
        }
}

namespace ValentinesScreens {

void Register() {
    // Each tab is copied into w.tabs by push_back, so all its fields and its content must be set
    // before that line. A change made to the local variable afterwards would not reach the window.
    SeasonalWindowDef w{"Valentines", "event/valentine_title", {}};
    SeasonalTab dark = MakeTab(43, "event/tab_valentine_dark_love", Seasonal::TextOf("event/valentine_event_dark_love_info"),
                               Open, Remain);
    // On the bundle tabs the same text serves as header and as info. The shop tab sets the two
    // apart, since its header is the heart balance.
    dark.info = dark.header;
    UseContent<ValentinesDarkLoveContent>(dark);
    w.tabs.push_back(dark);
    SeasonalTab demon = MakeTab(44, "event/tab_valentine_demon_angel", Seasonal::TextOf("event/valentine_event_demon_angle_info"), Open, Remain);
    demon.info = demon.header;
    UseContent<ValentinesDemonAngelContent>(demon);
    w.tabs.push_back(demon);
    SeasonalTab login = MakeTab(45, "event/tab_valentine_daily_login", nullptr, Open, Remain); // no rules notice
    // To the next midnight UTC of the synced clock; at zero the tab is shown again and checks in.
    login.headerClock = [] { return 86400 - ((Seasonal::Now() % 86400) + 86400) % 86400; };
    login.headerClockKey = "event/next_reward_in_green";
    // Showing the tab is what checks the player in. The record is saved only when the check-in
    // list changed in size, so opening the tab again without a new entry writes nothing.
    login.onShow = [] {
        ValentinesData& r = Valentines::Record();
        const size_t before = r._dailyLogin.size();
        r.CheckIn();
        if (r._dailyLogin.size() != before) r.AddStackSaveData();
    };
    UseContent<ValentinesDailyLonginContent>(login);
    w.tabs.push_back(login);
    SeasonalTab shop = MakeTab(
        46, "event/tab_valentine_shop",
        [] { return LocalizeUtils::GetFormattedText("event/valentine_heart_balance", Valentines::Record().Heart()); },
        Open, Remain);
    shop.info = Seasonal::TextOf("event/valentine_event_shop_info");
    UseContent<ValentinesShopContent>(shop);
    w.tabs.push_back(shop);
    // The definition is moved away here, so w must not be used after this line.
    SeasonalScene::Register(std::move(w));
}

} // namespace ValentinesScreens
