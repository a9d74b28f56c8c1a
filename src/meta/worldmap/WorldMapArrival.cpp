/*
 * Picks what greets the player on reaching the world map, and starts the map buttons' completion
 * effects. RunArrivalChain guards one popup per visit and calls CheckAndShowRewardPopup, which
 * walks the steps in order through TryArrivalStep and stops at the first that returns true. The
 * name of that step goes into lastPopup, which RunArrivalChain then reads to decide whether the
 * visit is used up. Steps with no case of their own are passed to the live events through a hook.
 * Apart from the chain, PlayAnimCompleteMap plays a result on the finished map's button and gives
 * it PlayAnimNewMap as the follow-up.
 */
#include "meta/worldmap/WorldMapController.h"
#include "foundation/events/AddOnce.h"
#include "meta/worldmap/WorldMapEvents.h"

#include <cmath>
#include <iterator>
#include <set>
#include <string>

#include "battle/core/StartGameData.h"
#include "data/hub/BaseData.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/RewardedVideo.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/Log.h"
#include "foundation/core/SoundManager.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/events/EventManager.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/scenes/LoadingBar.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/widgets/CurrencyBar.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "foundation/widgets/UiSkin.h"
#include "meta/shop/ads/AdsServices.h"
#include "meta/shop/rewards/CompensationScenes.h"
#include "meta/shop/store/ShopService.h"
#include "meta/worldmap/ButtonMapUI.h"
#include "meta/worldmap/WorldMapLayout.h"
#include "meta/title/WorldMapSettingScene.h"
#include "meta/worldmap/WorldMapArrival.h"
#include "meta/worldmap/WorldMapWidgets.h"
#include "foundation/events/NotificationCenter.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/time/TimeManager.h"
#include "state/daily/Daily.h"
#include "state/quests/Quest.h"
#include "state/shop/ShopData.h"
#include "server/analytics/DeepLinkManager.h"
#include "state/progress/Info.h"
#include "state/progress/Money.h"
#include "state/records/AnalyticsData.h"
#include "state/records/Compensation.h"
#include "state/user/BaseUser.h"
#include "state/user/TutorialData.h"
#include "state/framework/StateServices.h"

using engine::Object;
using Gameplay::StartGameData;

namespace {
Info& InfoRec() { return BaseUser::Instance().InfoData(); }
} // namespace

// ---- Arrival chain ----

namespace WorldMapArrival {
const char* StepName(int step) {
    // Indexed by the Step value itself, so the order must match the enum: step 5 gives
    // "special_offer". The empty first entry fills index 0, since the chain starts at 1.
    static const char* const names[] = {"",           "side_map",      "select_map",   "deep_link",  "compensation",
                                        "special_offer", "crystal_sale", "daily_calendar", "seven_day",  "black_market",
                                        "special_bundle", "battle_order", "autumn_festival", "great_war", "halloween",
                                        "black_friday", "pre_launch",   "launch",       "flash_sale"};
    return step >= FIRST && step <= LAST ? names[step] : "";
}

// A step that is not listed falls to the default and opens without asking the store, so a new sale
// step has to be added here as well as to the enum.
bool Sells(int step) {
    switch (step) {
    case SPECIAL_OFFER:
    case CRYSTAL_SALE:
    case BLACK_MARKET:
    case SPECIAL_BUNDLE:
    case BLACK_FRIDAY:
    case PRE_LAUNCH:
    case LAUNCH:
    case FLASH_SALE: return true;
    default: return false;
    }
}
} // namespace WorldMapArrival

// Returns true when the step takes the arrival, which ends the chain. A false may still have had
// an effect: the calendar step posts its badge before its gate.
bool WorldMapController::TryArrivalStep(int step) {
    using namespace WorldMapArrival;
    // A sale waits for a store that can sell; nothing else does.
    if (Sells(step) && !ShopService::Instance().IsReadyToSell()) return false;
    BaseUser& user = BaseUser::Instance();
    Info& info = InfoRec();
    switch (step) {
    case SIDE_MAP_STORY:
        if (!info.CanShowAnimationSideMap()) return false;
        ShowAnimationSideMap();
        // Recorded as the story starts, without waiting for its popups to be closed.
        info.SetHadShowAnimationSideMap(true);
        info.AddStackSaveData();
        return true;
    case PENDING_MAP: {
        if (!dataSelectMap) return false;
        // Copied out first because reset destroys the held value. The reset comes before
        // SelectMap, so a pending map is used once even if selecting it leads back here.
        WorldmapSelectMapData d = *dataSelectMap;
        dataSelectMap.reset();
        SelectMap(d.MapId, d.GameMode, d.DifficultyType);
        return true;
    }
    case DEEP_LINK: {
        // Cleared once it names a screen and opens it.
        DeepLink::DeepLinkManager& links = DeepLink::DeepLinkManager::Instance();
        const auto& target = links.CurrTarget();
        if (!target || target->empty()) return false;
        links.LinkPathToPopup(std::string(*target));
        return true;
    }
    case COMPENSATION:
        if (!RewardCompensationPopupScene::CheckCanShowCompensationPopup() || user.CompensationData().UserReceivedCompensation())
            return false;
        if (auto* m = NxSceneManager::Instance()) m->PopUp(RewardCompensationPopupScene::SCENE_NAME);
        return true;
    case DAILY_CALENDAR: {
        RollupData& rollup = user.Daily().Rollup();
        const int d = rollup.CheckCanReceiveRollup();
        // Posted ahead of the gate, so the badge is right even when the calendar does not open by
        // itself.
        PostBadge(BadgeType::DailyGift, d);
        if (d < 1 || rollup.FirstOpened() || !TimeManager::Instance().IsSyncedTimeWithServer()) return false;
        if (auto* m = NxSceneManager::Instance()) m->AddScreen("RollupScene");
        return true;
    }
    case SPECIAL_BUNDLE:
        if ((WorldMapEvents::bundleShownRecently && WorldMapEvents::bundleShownRecently(BUNDLE_SPECIAL)) ||
            !user.ShopData().CheckOpenSpecialBundle() || user.ShopData().IsOpenedPopupSpecialBundle)
            return false;
        // Raises IsOpenedPopupSpecialBundle, which the gate above reads, so later chains pass this
        // step while the flag is up.
        HandleClickBtnSpecialBundle();
        return true;
    default:
        // The live events' steps; they are asked only once the schedule has answered.
        return isUpdateAllEvent && WorldMapEvents::showArrivalPopup && WorldMapEvents::showArrivalPopup(step);
    }
}

void WorldMapController::RunArrivalChain() {
    // One arrival popup per visit: the map shown again when the popup (or the screen it opened)
    // closes is the same visit.
    if (arrivalOfferedThisVisit) return;
    CheckAndShowRewardPopup();
    // A run that opened nothing leaves the flag down, so a later call in the same visit tries
    // again.
    if (!lastPopup.empty()) arrivalOfferedThisVisit = true;
}

void WorldMapController::CheckAndShowRewardPopup() {
    ++popupChainRuns;
    // Cleared before the tutorial gate, so an early return leaves it empty and RunArrivalChain
    // cannot mistake an older name for a popup opened now.
    lastPopup.clear();
    TutorialData& tutorial = BaseUser::Instance().TutorialData();
    if (!tutorial.IsCompletFirstTutorial() || tutorial.CanShowHeroRoomTutorial() || tutorial.CanShowTournamentTutorial())
        return;
    // The step order is the priority: with a pending map (2) and a calendar gift (7) both ready,
    // only the map opens.
    for (int step = WorldMapArrival::FIRST; step <= WorldMapArrival::LAST; ++step)
        if (TryArrivalStep(step)) {
            lastPopup = WorldMapArrival::StepName(step);
            Log::Info("[WorldMap] Arrival popup: " + lastPopup);
            return;
        }
}

void WorldMapController::ShowAnimationSideMap() {
    worldmapThemeController.SelectWorldmap(WorldmapType::Worldmap0);
    std::string body;
    for (int i = 0; i < 3; ++i) body += LocalizeUtils::GetText("worldmap/notice_end_game_" + std::to_string(i)) + "\n";
    // The popup may close after the controller is gone, so the callback holds a Ref and checks it
    // before scrolling on to the second text.
    engine::Ref<WorldMapController> self(this);
    PopUpUtils::ShowNotifyRequirePopup(LocalizeUtils::GetText("popup/title_require"), body, {}, [self] {
        auto* s = self.Get();
        if (!s) return;
        s->StartRoutine(s->IEScrollSideMap(NoParamCallback::Owned(s, [] {
            std::string second;
            for (int i = 3; i < 6; ++i)
                second += LocalizeUtils::GetText("worldmap/notice_end_game_" + std::to_string(i)) + "\n";
            PopUpUtils::ShowNotifyRequirePopup(LocalizeUtils::GetText("popup/title_require"), second);
        })));
    });
}

void WorldMapController::PlayAnimCompleteMap(const RewardGamePlayData& result) {
    // The callback is replaced on a copy, which leaves the caller's result as it was.
    RewardGamePlayData copy = result;
    engine::Ref<WorldMapController> self(this);
    copy.callback = [self](PopupCallbackType type) {
        if (auto* s = self.Get()) s->PlayAnimNewMap(type);
    };
    const int id = StartGameData::selectedMapId;
    // Map ids double as indexes into listBtnMap: with 30 buttons, ids 0 to 29 pass and others play
    // nothing.
    if (id >= 0 && id < int(listBtnMap.size()))
        if (auto* b = listBtnMap[size_t(id)].Get()) b->ShowEffect(copy);
}

void WorldMapController::PlayAnimNewMap(PopupCallbackType) {
    const int last = LastStarredMap();
    // Several maps can light up at once. With map 4 as the last starred, an unstarred map that
    // requires 4 plays the effect, while one that requires 5 does not.
    for (const auto& map : InfoRec().Maps)
        if (map.RequireMapId <= last && map.Star <= 0 && map.Id >= 0 && map.Id < int(listBtnMap.size()))
            if (auto* b = listBtnMap[size_t(map.Id)].Get()) b->ShowEffectNew();
}
