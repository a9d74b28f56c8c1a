#include "liveops/seasonal/SeasonalWiring.h"

#include "battle/interface/scenes/GamePlayScene.h"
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
    // What the battle's reward popup pays for the open events.
    RewardPopupScene::eventGifts = &BattleGifts;
    RewardPopupScene::eventVideoGifts = &VideoGifts;
}

} // namespace SeasonalWiring
