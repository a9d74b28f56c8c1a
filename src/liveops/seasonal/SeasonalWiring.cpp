#include "liveops/seasonal/SeasonalWiring.h"

#include <functional>

#include "battle/interface/scenes/GamePlayScene.h"
#include "foundation/scenes/RootScene.h"
#include "liveops/events/framework/EventService.h"
#include "liveops/seasonal/SeasonalCommon.h"
#include "liveops/seasonal/SeasonalWorldMap.h"
#include "liveops/seasonal/autumn/AutumnFestivalData.h"
#include "liveops/seasonal/autumn/AutumnFestivalScreens.h"
#include "liveops/seasonal/christmas/ChristmasEventData.h"
#include "liveops/seasonal/christmas/ChristmasScreens.h"
#include "liveops/seasonal/greatwar/GreatWarEventData.h"
#include "liveops/seasonal/greatwar/GreatWarScreens.h"
#include "liveops/seasonal/halloween/HalloweenEventData.h"
#include "liveops/seasonal/halloween/HalloweenScreens.h"
#include "liveops/seasonal/newyear/NewYearEventService.h"
#include "liveops/seasonal/newyear/NewYearScreens.h"
#include "liveops/seasonal/valentines/ValentinesData.h"
#include "liveops/seasonal/valentines/ValentinesScreens.h"

namespace SeasonalWiring {

std::vector<Data::BaseItem> BattleGifts(bool isVictory, int wave) {
    std::vector<Data::BaseItem> gifts = NewYearEventService::Instance().BattleGifts(isVictory, wave);
    if (auto snow = ChristmasEventService::Instance().GrantBattleBonus(false)) gifts.push_back(*snow);
    if (!gifts.empty()) Seasonal::Commit();
    return gifts;
}

std::vector<Data::BaseItem> VideoGifts(int wave) {
    std::vector<Data::BaseItem> gifts;
    if (auto snow = ChristmasEventService::Instance().GrantBattleBonus(true)) gifts.push_back(*snow);
    for (const Data::BaseItem& p : NewYearEventService::Instance().VideoGifts(wave)) gifts.push_back(p);
    if (!gifts.empty()) Seasonal::Commit();
    return gifts;
}

namespace {
struct AfterQuestInit {
    std::function<void()> previous;
    void operator()() const {
        if (previous) previous();
        StartUp();
    }
};
} // namespace

void StartUp() {
    // The records hold the schedule of the last run until this run's is applied.
    ChristmasEventService::Instance().Init();
    Christmas::Record().CheckResetQuest();
    // Applying it reads the event quests and starts the services (EventService::onScheduleApplied).
    EventService::Instance().GetAllEvent({}, false);
}

void Install() {
    // Records and currencies (the Christmas quest set is registered with them, before the
    // quest engine makes its registry).
    Christmas::Register();
    NewYear::Register();
    GreatWar::Register();
    Autumn::Register();
    Valentines::Register();
    Halloween::Register();
    // Windows.
    ChristmasScreens::Register();
    NewYearScreens::Register();
    GreatWarScreens::Register();
    AutumnFestivalScreens::Register();
    ValentinesScreens::Register();
    HalloweenScreens::Register();
    SeasonalWorldMap::Install();
    // After the quests are read (wrapped once, however often this wiring runs).
    std::function<void()>& questInit = RootScene::Services().questInit;
    if (!questInit.target<AfterQuestInit>()) questInit = AfterQuestInit{questInit};
    // What the battle's reward popup pays for the open events.
    RewardPopupScene::eventGifts = &BattleGifts;
    RewardPopupScene::eventVideoGifts = &VideoGifts;
}

} // namespace SeasonalWiring
