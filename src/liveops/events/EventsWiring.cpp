#include "liveops/events/EventsWiring.h"

#include "battle/interface/scenes/GamePlayScene.h"
#include "battle/interface/environments/scenery/SetEnemySkinFromEvent.h"
#include "engine/core/Object.h"
#include "foundation/events/EventManager.h"
#include "foundation/scenes/NxApplication.h"
#include "foundation/scenes/RootSceneBuilder.h"
#include "foundation/time/Timer.h"
#include "liveops/events/battleorder/BattleOrderScene.h"
#include "liveops/events/enhance/EnhanceSupportScene.h"
#include "liveops/events/framework/BundleChooser.h"
#include "liveops/events/sevenday/SevenDayScene.h"
#include "liveops/events/framework/EventRecords.h"
#include "liveops/events/framework/WorldMapEventSteps.h"
#include "liveops/events/hub/EventScene.h"
#include "liveops/events/quest/EventQuestSet.h"
#include "liveops/events/quest/QuestEventSets.h"
#include "server/http/endpoints/BackUpHttpClient.h"
#include "state/framework/StateServices.h"
#include "state/records/EventData.h"

namespace EventsWiring {

void Install() {
    EventRecords::Register();
    // The quest sets, registered before the quest engine makes its registry (it then rebinds
    // them on a new day and refreshes their texts on a language change).
    QuestEventSets::Install();

    StateHooks& h = StateServices::Hooks();
    h.eventsNewDay = [] { EventRecords::EventsNewDay(); };
    h.eventRecord = [](int type) -> IChildrenData* { return EventRecords::Get(type); };
    // The restored records replace the bound ones: the sets let go of them until the schedule
    // is applied again.
    h.eventRecordsReplaced = [] { EventQuestSets::ClearAll(); };
    BackUpHttpClient::queueEventRecord = [] { EventRecords::Root().AddStackSaveData(); };
    SetEnemySkinFromEvent::isOpenEvent = [](int type) {
        BaseEventItemData* r = EventRecords::Get(type);
        return r && r->IsOpenEvent();
    };

    // The sale offered after some battles.
    RewardPopupScene::offerBundle = [](const RewardGamePlayData* result, std::function<void()> closed) {
        BundleChooser::CheckAndShowRandomEvent(result, std::move(closed));
    };

    WorldMapEventSteps::Install();
    EventScene::Register();
    BattleOrderScenes::Install();
    SevenDayScenes::Install();
    EnhanceSupportScenes::Install();

    // The online tick: once a second of the synced clock, kept across scene loads.
    RootSceneBuilder::ExtraObjects().push_back(
        [](engine::Object* root) { engine::Object::Create("Timer", root)->AddComponent<Timer>(); });
}

} // namespace EventsWiring
