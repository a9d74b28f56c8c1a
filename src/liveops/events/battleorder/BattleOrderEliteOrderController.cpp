/*
 * Lays out the elite order's offer and runs its purchase. Create builds the labels, the gift cells
 * and the buy button once; SetData fills them from the current bundle row and the player's elite
 * record, and has to run before the view shows anything useful. A buy click goes to BattleOrder,
 * and a successful answer runs SetData again so that the button changes to its received state.
 */
#include "liveops/events/battleorder/BattleOrderEliteOrderController.h"

#include <vector>

#include "data/shop/SaleBundleItemData.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "foundation/widgets/TimeRemainUI.h"
#include "liveops/events/battleorder/BattleOrderEvent.h"
#include "liveops/events/hub/EventHubWidgets.h"
#include "liveops/events/hub/EventWindowFrame.h"
#include "meta/shop/rewards/ItemViewUI.h"
#include "state/user/BaseUser.h"

using engine::Object;
using EventWindowText::T;

BattleOrderEliteOrderController* BattleOrderEliteOrderController::Create(Object* parent, int index, float top, bool withInfo) {
    Object* o = ScreenWidgets::Stretch(parent, "EliteOrder");
    auto* c = o->AddComponent<BattleOrderEliteOrderController>();
    // OnTabbarChanged compares this with the chosen tab and refreshes the view only on a match.
    c->index = index;
    if (withInfo) {
        // The rules button has a fixed place, while the parts below are all measured down from
        // `top`: with a top of 200 the description is at 130, the gift text at 32, the cells at
        // -100 and the buy button at -225.
        auto* info = ScreenWidgets::Button(o, "BtnInfo", "?", {48, 48}, {415, 250}, {0.25f, 0.4f, 0.7f, 1});
        ScreenWidgets::OnClick(info, c, &BattleOrderEliteOrderController::OnClickInfoBtn);
    }
    c->titleLb = ScreenWidgets::Label(o, "Title", "", {600, 48}, {0, top}, 30);
    c->descriptionLb = ScreenWidgets::Label(o, "Description", "", {680, 80}, {0, top - 70}, 20);
    c->giftLb = ScreenWidgets::Label(o, "Gifts", "", {680, 110}, {0, top - 168}, 18);
    Object* gifts = ScreenWidgets::Stretch(o, "GiftItemUI");
    engine::ui::RectTransform::Of(gifts)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, top - 300}, {680, 100});
    auto* list = gifts->AddComponent<ListItemViewUI>();
    list->itemSize = {90, 90};
    list->spacing = 100;
    c->giftItemUI = list;
    // The button keeps a handle instead of a bare pointer, so a click after the view is gone does
    // nothing.
    engine::Ref<BattleOrderEliteOrderController> self(c);
    c->stateReceiveButtonUI = EventButtons::StateButton(o, "BtnBuy", {240, 72}, {0, top - 425}, [self] {
        if (auto* s = self.Get()) s->OnClickBuyBtn();
    }, {{0.25f, 0.6f, 0.25f, 1}, 22});
    return c;
}

void BattleOrderEliteOrderController::SetData() {
    shopData = &BaseUser::Instance().ShopData();
    eliteData = &BattleOrder::Elite();
    // The bundle row can be null. The view then shows no gifts and an empty price, and the button
    // is not offered for buying.
    bundle = BattleOrder::EliteBundleRow();
    if (auto* t = titleLb.Get()) t->SetText(T("event/battle_order_elite_title"));
    if (auto* t = descriptionLb.Get()) t->SetText(T("event/battle_order_elite_description"));
    const LocalData::GiftList gifts = bundle ? bundle->GetRawGiftsItemsData() : LocalData::GiftList{};
    // The leading dash belongs to the first gift; the separator carries the dash for those after
    // it.
    if (auto* t = giftLb.Get()) t->SetText(gifts.empty() ? "" : "- " + EventWindowText::GiftLines(gifts, "\n- "));
    if (auto* list = giftItemUI.Get()) {
        std::vector<Data::BaseItem> items;
        for (const auto& g : gifts) items.emplace_back(g.Id, g.Quantity, g.Type);
        list->SyncData(&items, ItemViewType::BASIC_EVENT_ICON, nullptr);
    }
    if (auto* b = stateReceiveButtonUI.Get()) {
        const bool bought = eliteData->IsReceivedEliteBundle();
        // Buying needs both the record's consent and a bundle row, since the price comes from that
        // row.
        b->SetData(eliteData->CanBuyEliteBundle() && bundle, bought, bundle ? bundle->GetLocalPrice() : "",
                   T("button/reward_video_received"), false);
    }
}

void BattleOrderEliteOrderController::OnClickBuyBtn() {
    // Reads the record afresh rather than through eliteData, which is null until SetData has run
    // and tells only what the view was last filled from.
    if (!BattleOrder::Elite().CanBuyEliteBundle()) return;
    engine::Ref<BattleOrderEliteOrderController> self(this);
    // The view may be gone when the answer comes, hence the handle. A failed purchase leaves the
    // view as it is, and the gift list is not needed here because SetData reads the state again.
    BattleOrder::BuyElite([self](bool ok, const LocalData::GiftList&) {
        if (auto* s = self.Get(); s && ok) s->SetData();
    });
}

void BattleOrderEliteOrderController::OnClickInfoBtn() { EventWindowText::ShowInfo("event/battle_order_info"); }
