/*
 * Describes the Christmas window as data and registers it along with the exchange popup. Each tab
 * is a set of callbacks: one builds its content, another finds that content's component later and
 * reloads it. The tabs share the same open test and remaining time, both read from the Christmas
 * record at the moment of the call, so they open and close together.
 */
#include "liveops/seasonal/christmas/ChristmasScreens.h"

#include "data/gifts/GiftData.h"
#include "data/shop/SaleBundleItemData.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/scenes/NxSceneManager.h"
#include "liveops/seasonal/SeasonalCommon.h"
#include "liveops/seasonal/SeasonalScene.h"
#include "liveops/seasonal/christmas/ChristmasBundleContent.h"
#include "liveops/seasonal/christmas/ChristmasEventController.h"
#include "liveops/seasonal/christmas/ChristmasEventData.h"
#include "liveops/seasonal/christmas/ChristmasEventExchangeScene.h"
#include "engine/core/Object.h"
#include "meta/quests/quest/QuestManager.h"
#include "meta/shop/store/ShopService.h"

using Seasonal::Text;

namespace ChristmasScreens {

namespace {

bool Open() { return Christmas::Record().IsOpenEvent(); }
int64_t Remain() { return Christmas::Record().TimeRemain(); }

} // namespace

void Register() {
    SeasonalWindowDef w{"MerryChristmasEventScene", "event/christmas_title", {}};
    // The badge condition holds when a quest reward can be claimed or when some row can be
    // exchanged.
    SeasonalTab quests = MakeTab(35, "event/tab_christmas", nullptr, Open, Remain, [] {
        return Christmas::Record().GetNumberCanReceive() > 0 || Christmas::Record().CheckCanExchangeRewards();
    });
    quests.build = [](engine::Object* content) { ChristmasEventController::Create(content); };
    quests.refresh = [](engine::Object* content) {
        // Looks up the component that `build` put on the content; before that there is nothing to
        // reload.
        if (auto* c = content->GetComponent<ChristmasEventController>()) c->LoadData();
    };
    quests.info = [] { return Text("event/event_christmas_rules"); };
    // The window receives a copy of the tab, so its callbacks have to be set before this line.
    w.tabs.push_back(quests);
    for (int position = 0; position < 2; ++position) {
        // Position 0 takes number 36 and position 1 takes 37, following the quest tab's 35.
        SeasonalTab bundle = MakeTab(36 + position, position == 0 ? "event/tab_christmas_hohoho" : "event/tab_christmas_kissmas",
                                     Seasonal::TextOf("event/christmas_bundle_header"), Open, Remain);
        if (position == 0) bundle.build = [](engine::Object* c) { ChristmasBundleContent::Create<ChristmasHohohoContent>(c); };
        else bundle.build = [](engine::Object* c) { ChristmasBundleContent::Create<ChristmasKissmasContent>(c); };
        bundle.refresh = [](engine::Object* content) {
            // Asking for the shared content type lets one refresh serve both bundles.
            if (auto* c = content->GetComponent<ChristmasBundleContent>()) c->LoadData();
        };
        w.tabs.push_back(bundle);
    }
    SeasonalScene::Register(std::move(w));

    ChristmasEventExchangeScene::Register();
}

} // namespace ChristmasScreens
