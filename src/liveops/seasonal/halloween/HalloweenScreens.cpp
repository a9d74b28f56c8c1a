#include "liveops/seasonal/halloween/HalloweenScreens.h"

#include <cmath>

#include "data/gifts/GiftData.h"
#include "data/shop/SaleBundleItemData.h"
#include "foundation/localize/LocalizeUtils.h"
#include "liveops/seasonal/SeasonalCommon.h"
#include "liveops/seasonal/SeasonalScene.h"
#include "liveops/seasonal/halloween/HalloweenEventData.h"
#include "liveops/seasonal/halloween/HalloweenViews.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "meta/shop/store/ShopService.h"
#include "state/shop/DataUtils.h"

using Seasonal::Text;

namespace HalloweenScreens {

namespace {

bool Open() { return Halloween::Record().IsOpenEvent(); }
int64_t Remain() { return Halloween::Record().TimeRemain(); }

// The shop: one sale row view a row of the table.
constexpr int kShopViews = 3;
std::vector<engine::Ref<HalloweenShopItemUI>> shopUI_;

std::shared_ptr<SaleBundleItemData> ShopRow(int id) {
    for (const auto& r : Seasonal::Rows<SaleBundleItemData>(LocalDataType::HALLOWEEN_SHOP))
        if (r && r->Id() == id) return r;
    return nullptr;
}

void Purchase(const SaleBundleItemData& shown) {
    auto row = ShopRow(shown.Id());
    if (!row || !Halloween::Record().CanPurchaseShop(*row)) return;
    ShopService::Instance().BuyHalloweenShop(row.get(), Seasonal::ShowWhenBought());
}

void BuyWithItem(const SaleBundleItemData& shown) {
    auto row = ShopRow(shown.Id());
    if (!row || !Halloween::Record().CanBuyItemShop(*row)) return;
    Halloween::BuyWithItem(*row, [](const LocalData::GiftList& gifts) {
        Seasonal::ShowGifts(gifts);
        Seasonal::Post(3);
    });
}

void BuildShop(engine::Object* content) {
    shopUI_.clear();
    for (int i = 0; i < kShopViews; ++i) {
        HalloweenShopItemUI* v = HalloweenShopItemUI::Create(content, "ShopItem" + std::to_string(i), {290, 520},
                                                             {135.0f + 305.0f * float(i - 1), -30});
        v->onPurchase = Purchase;
        v->onBuy = BuyWithItem;
        shopUI_.emplace_back(v);
    }
}

void RefreshShop(engine::Object*) {
    HalloweenEventData& r = Halloween::Record();
    auto rows = Seasonal::Rows<SaleBundleItemData>(LocalDataType::HALLOWEEN_SHOP);
    for (size_t i = 0; i < shopUI_.size(); ++i) {
        HalloweenShopItemUI* v = shopUI_[i].Get();
        if (!v) continue;
        // Views beyond the rows stay hidden.
        if (i >= rows.size() || !rows[i]) {
            v->SetData(nullptr, false, false, false);
            continue;
        }
        const SaleBundleItemData& row = *rows[i];
        v->SetData(rows[i], r.CanPurchaseShop(row), r.IsOwnerItemShop(row), r.CanBuyItemShop(row));
    }
}

// The calendar: one day cell a row of the table, four to a line.
constexpr int kSignInViews = 8;
std::vector<engine::Ref<HalloweenSignInItemUI>> signInUI_;

void ClaimDay(int index) {
    Halloween::ClaimSignIn(index, [](const LocalData::GiftList& gifts) {
        Seasonal::ShowGifts(gifts);
        Seasonal::Post(3);
    });
}

void BuildSignIn(engine::Object* content) {
    signInUI_.clear();
    for (int i = 0; i < kSignInViews; ++i) {
        const int row = i / 4, col = i % 4;
        signInUI_.emplace_back(HalloweenSignInItemUI::Create(content, "Day" + std::to_string(i), {205, 250},
                                                             {135.0f + 222.0f * (float(col) - 1.5f), 100.0f - 268.0f * float(row)}));
    }
}

void RefreshSignIn(engine::Object*) {
    HalloweenEventData& r = Halloween::Record();
    auto rows = Seasonal::Rows<GiftItemLocalData>(LocalDataType::HALLOWEEN_SIGN_IN);
    for (size_t i = 0; i < signInUI_.size(); ++i) {
        HalloweenSignInItemUI* v = signInUI_[i].Get();
        if (!v) continue;
        v->gameObject()->SetActive(i < rows.size() && rows[i]);
        if (i >= rows.size() || !rows[i]) continue;
        v->SetData(int(i), *rows[i], r.CanClaimSignIn(*rows[i]), r.IsClaimedSignIn(*rows[i]), ClaimDay);
    }
}

} // namespace

void Register() {
    SeasonalWindowDef w{"HalloweenEventScene", "event/halloween_title", {}};
    SeasonalTab shop = MakeTab(29, "event/tab_halloween_shop", Seasonal::TextOf("event/halloween_shop_header"), nullptr, Open, Remain);
    shop.build = BuildShop;
    shop.refresh = RefreshShop;
    w.tabs.push_back(shop);
    SeasonalTab signIn = MakeTab(30, "event/tab_halloween_sign_in", nullptr, nullptr, Open, Remain,
                                 [] { return Halloween::Record().CanClaimSignIn(); });
    signIn.headerClock = [] { return Halloween::Record().GetTimeSignInRemain(); };
    signIn.headerClockKey = "event/next_reward_in";
    // The countdown reaching zero shows the tab again: the day it counted to is earned then, as
    // the world map would on its next showing.
    signIn.onShow = [] { Halloween::Record().UpdateTimeSinIn(); };
    signIn.build = BuildSignIn;
    signIn.refresh = RefreshSignIn;
    w.tabs.push_back(signIn);
    SeasonalScene::Register(std::move(w));
}

} // namespace HalloweenScreens
