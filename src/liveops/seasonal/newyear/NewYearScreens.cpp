/*
 * Builds one window definition with five tabs and hands it to SeasonalScene, which receives the
 * tabs as sets of callbacks. The state callbacks read NewYear::Record() each time they are called,
 * so a tab keeps no copy of event data that could go stale. A build callback creates the tab's
 * controller on the content object, and the matching refresh finds that controller on the same
 * object and has it reload. A refresh on content that was never built therefore does nothing.
 */
#include "liveops/seasonal/newyear/NewYearScreens.h"

#include <cmath>

#include "data/gifts/GiftData.h"
#include "data/shop/SaleBundleItemData.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "liveops/seasonal/SeasonalCommon.h"
#include "liveops/seasonal/SeasonalScene.h"
#include "liveops/seasonal/newyear/GiftLunarNewYearController.h"
#include "liveops/seasonal/newyear/NewYearEventData.h"
#include "liveops/seasonal/newyear/NewYearEventService.h"
#include "liveops/seasonal/newyear/ExchangePieceLunarNewYearItemUI.h"
#include "liveops/seasonal/newyear/NewYearShopItemUI.h"
#include "liveops/seasonal/newyear/WheelNewYearController.h"
#include "meta/shop/rewards/RewardScenes.h"
#include "meta/shop/store/ShopService.h"

using Seasonal::Text;
using Seasonal::Clock;

namespace NewYearScreens {

namespace {



// Open and Remain serve the exchange, wheel and shop tabs, which all follow the event's own
// period. The two gift tabs work theirs out from their own data, because buying the gift changes
// what their countdown measures.
bool Open() { return NewYear::Record().IsOpenEvent(); }
int64_t Remain() { return NewYear::Record().TimeRemain(); }

} // namespace

void Register() {
    SeasonalWindowDef w{"NewYearEventScene", "event/new_year_title", {}};
    // Pass 0 makes the gift tab (38) and pass 1 the mini gift tab (39). isMini is captured by
    // value, so each tab's callbacks keep their own choice after the loop has moved on.
    for (int mini = 0; mini < 2; ++mini) {
        const bool isMini = mini == 1;
        SeasonalTab gift = MakeTab(
            isMini ? 39 : 38, isMini ? "event/tab_new_year_mini_gift" : "event/tab_new_year_gift", nullptr,
            [isMini] {
                NewYearEventData& r = NewYear::Record();
                return (isMini ? r.MiniGiftData() : r.GiftData()).GetTabActive(NewYearEventData::GIFT_DAY_RECEIVE, r.TimeEnd, r.IsOpenEvent());
            },
            [isMini] {
                NewYearEventData& r = NewYear::Record();
                NewYearEventLunarGiftData& c = isMini ? r.MiniGiftData() : r.GiftData();
                // Before the purchase this is the time left to buy; afterwards it is the time left
                // to collect what was bought.
                return c.CheckBought() ? c.GetTotalTimeRemainReceiveItem() : c.GetTimeRemainBuyItem(NewYearEventData::GIFT_DAY_RECEIVE, r.TimeEnd);
            },
            [isMini] {
                NewYearEventData& r = NewYear::Record();
                return (isMini ? r.MiniGiftData() : r.GiftData()).GetNumberCanReceive(r.TimeEnd) > 0;
            });
        gift.info = Seasonal::TextOf(isMini ? "event/new_year_lunar_mini_gift_description" : "event/new_year_lunar_gift_description");
        if (isMini) {
            gift.build = [](engine::Object* content) { GiftLunarNewYearController::Create<MiniGiftLunarNewYearController>(content); };
        } else {
            gift.build = [](engine::Object* content) { GiftLunarNewYearController::Create<GiftLunarNewYearController>(content); };
        }
        // Both gift tabs share this lookup by GiftLunarNewYearController, so the mini controller
        // has to be reachable through that type. If it were not, its refresh would silently do
        // nothing.
        gift.refresh = [](engine::Object* content) {
            if (auto* c = content->GetComponent<GiftLunarNewYearController>()) c->LoadData();
        };
        w.tabs.push_back(gift);
    }
    SeasonalTab exchange = MakeTab(40, "event/tab_new_year_exchange", nullptr, Open, Remain,
                                   [] { return NewYear::Record().PieceData().GetNumberCanReceive() > 0; });
    exchange.build = [](engine::Object* content) { ExchangePieceLunarNewYearController::Create(content); };
    exchange.refresh = [](engine::Object* content) {
        if (auto* c = content->GetComponent<ExchangePieceLunarNewYearController>()) c->LoadData();
    };
    w.tabs.push_back(exchange);
    // The header is a callback because it contains the current spin count. This tab passes no
    // claimable check, unlike the other four.
    SeasonalTab wheel = MakeTab(
        41, "event/tab_new_year_wheel",
        [] { return LocalizeUtils::GetFormattedText("event/new_year_wheel_header", NewYear::Record().WheelData().numberSpin); }, Open, Remain);
    wheel.build = [](engine::Object* content) { WheelNewYearController::Create(content); };
    wheel.refresh = [](engine::Object* content) {
        if (auto* c = content->GetComponent<WheelNewYearController>()) c->LoadData();
    };
    w.tabs.push_back(wheel);
    SeasonalTab shop = MakeTab(42, "event/tab_new_year_shop", nullptr, Open, Remain,
                               [] { return NewYear::Record().ShopData().GetNumberCanReceive() > 0; });
    shop.build = [](engine::Object* content) { ShopLunarNewYearController::Create(content); };
    shop.refresh = [](engine::Object* content) {
        if (auto* c = content->GetComponent<ShopLunarNewYearController>()) c->LoadData();
    };
    w.tabs.push_back(shop);
    SeasonalScene::Register(std::move(w));
}

} // namespace NewYearScreens
