/*
 * Builds the Halloween window's two tab pages and fills them from the record and the data tables.
 * Create makes a fixed set of views once, and LoadData then pairs view i with table row i, hiding
 * the views left over. Taps come back through callbacks to the controller, which passes an id or
 * index on to the Halloween functions or the store service. Register describes both tabs, which
 * share the same open test and remaining time, and hands the window to SeasonalScene.
 */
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

namespace {

bool Open() { return Halloween::Record().IsOpenEvent(); }
int64_t Remain() { return Halloween::Record().TimeRemain(); }

// Searches by id instead of position and gives null when the table no longer has the row, which
// the callers treat as a refusal.
std::shared_ptr<SaleBundleItemData> ShopRow(int id) {
    for (const auto& r : Seasonal::Rows<SaleBundleItemData>(LocalDataType::HALLOWEEN_SHOP))
        if (r && r->Id() == id) return r;
    return nullptr;
}

} // namespace

// ---- shop ----

HalloweenShopController* HalloweenShopController::Create(engine::Object* content) {
    auto* c = content->AddComponent<HalloweenShopController>();
    // The callbacks hold a handle, not the raw pointer, so a tap arriving after the controller is
    // gone does nothing.
    engine::Ref<HalloweenShopController> self(c);
    for (int i = 0; i < VIEWS; ++i) {
        // Views stand 305 apart around x 135: i of 0, 1 and 2 gives -170, 135 and 440.
        HalloweenShopItemUI* v = HalloweenShopItemUI::Create(content, "ShopItem" + std::to_string(i), {290, 520},
                                                             {135.0f + 305.0f * float(i - 1), -30});
        v->onPurchase = [self](const SaleBundleItemData& row) {
            if (auto* s = self.Get()) s->Purchase(row);
        };
        v->onBuy = [self](const SaleBundleItemData& row) {
            if (auto* s = self.Get()) s->BuyWithItem(row);
        };
        c->listItemUI.emplace_back(v);
    }
    return c;
}

void HalloweenShopController::LoadData() {
    HalloweenEventData& r = Halloween::Record();
    auto rows = Seasonal::Rows<SaleBundleItemData>(LocalDataType::HALLOWEEN_SHOP);
    for (size_t i = 0; i < listItemUI.size(); ++i) {
        HalloweenShopItemUI* v = listItemUI[i].Get();
        if (!v) continue;
        // Views beyond the rows stay hidden.
        if (i >= rows.size() || !rows[i]) {
            v->SetData(nullptr, false, false, false);
            continue;
        }
        const SaleBundleItemData& row = *rows[i];
        // The three flags follow the order of SetData: store purchase allowed, owned, in-game buy
        // allowed. Swapping two would still compile, as they are all bool.
        v->SetData(rows[i], r.CanPurchaseShop(row), r.IsOwnerItemShop(row), r.CanBuyItemShop(row));
    }
}

// The view may hold an older row, so the row is fetched again by id and its limit checked before
// the store is called.
void HalloweenShopController::Purchase(const SaleBundleItemData& shown) {
    auto row = ShopRow(shown.Id());
    if (!row || !Halloween::Record().CanPurchaseShop(*row)) return;
    ShopService::Instance().BuyHalloweenShop(row.get(), Seasonal::ShowWhenBought());
}

void HalloweenShopController::BuyWithItem(const SaleBundleItemData& shown) {
    auto row = ShopRow(shown.Id());
    if (!row || !Halloween::Record().CanBuyItemShop(*row)) return;
    // Halloween::BuyWithItem saves without posting, unlike ClaimSignIn, so the post is made here
    // once the gifts are shown.
    Halloween::BuyWithItem(*row, [](const LocalData::GiftList& gifts) {
        Seasonal::ShowGifts(gifts);
        Seasonal::Post(3);
    });
}

// ---- sign-in ----

HalloweenSignInController* HalloweenSignInController::Create(engine::Object* content) {
    auto* c = content->AddComponent<HalloweenSignInController>();
    for (int i = 0; i < VIEWS; ++i) {
        const int row = i / 4, col = i % 4;
        // Four cells to a line, centred on x 135. Cell 5 is row 1, column 1, so x is 135 + 222 *
        // (1 - 1.5) = 24 and y is 100 - 268 = -168.
        c->listItemUI.emplace_back(HalloweenSignInItemUI::Create(content, "Day" + std::to_string(i), {205, 250},
                                                                 {135.0f + 222.0f * (float(col) - 1.5f), 100.0f - 268.0f * float(row)}));
    }
    return c;
}

void HalloweenSignInController::LoadData() {
    HalloweenEventData& r = Halloween::Record();
    auto rows = Seasonal::Rows<GiftItemLocalData>(LocalDataType::HALLOWEEN_SIGN_IN);
    engine::Ref<HalloweenSignInController> self(this);
    for (size_t i = 0; i < listItemUI.size(); ++i) {
        HalloweenSignInItemUI* v = listItemUI[i].Get();
        if (!v) continue;
        // Set on each load in both directions, so a cell hidden earlier comes back once its row
        // exists.
        v->gameObject()->SetActive(i < rows.size() && rows[i]);
        if (i >= rows.size() || !rows[i]) continue;
        v->SetData(int(i), *rows[i], r.CanClaimSignIn(*rows[i]), r.IsClaimedSignIn(*rows[i]), [self](int index) {
            if (auto* s = self.Get()) s->ClaimDay(index);
        });
    }
}

// The index is the row's position in the table, the same one LoadData gave the cell. ClaimSignIn
// makes its own checks, and a claim it refuses up front shows nothing.
void HalloweenSignInController::ClaimDay(int index) {
    Halloween::ClaimSignIn(index, [](const LocalData::GiftList& gifts) {
        Seasonal::ShowGifts(gifts);
        Seasonal::Post(3);
    });
}

namespace HalloweenScreens {

void Register() {
    SeasonalWindowDef w{"HalloweenEventScene", "event/halloween_title", {}};
    SeasonalTab shop = MakeTab(29, "event/tab_halloween_shop", Seasonal::TextOf("event/halloween_shop_header"), Open, Remain);
    UseContent<HalloweenShopController>(shop);
    w.tabs.push_back(shop);
    // The last function reports whether a day is waiting to be claimed; the shop tab passes none.
    SeasonalTab signIn = MakeTab(30, "event/tab_halloween_sign_in", nullptr, Open, Remain,
                                 [] { return Halloween::Record().CanClaimSignIn(); });
    signIn.headerClock = [] { return Halloween::Record().GetTimeSignInRemain(); };
    signIn.headerClockKey = "event/next_reward_in";
    // The countdown reaching zero shows the tab again: the day it counted to is earned then, as
    // the world map would on its next showing.
    signIn.onShow = [] { Halloween::Record().UpdateTimeSinIn(); };
    UseContent<HalloweenSignInController>(signIn);
    w.tabs.push_back(signIn);
    SeasonalScene::Register(std::move(w));
}

} // namespace HalloweenScreens
