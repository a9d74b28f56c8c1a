/*
 * Turns game events and saved player state into quest counts. Init picks one source by targetType,
 * either a typed map or battle event or an event of the app-wide dispatcher, and the handler then
 * adds to the count, overwrites it with a total or fills it to Count(). SetData binds the saved
 * record first and only then looks at what the player already has. Whatever Init subscribes,
 * CleanEventQuest must remove under the same targetType, because the handlers are bound to this
 * object.
 */
#include "meta/quests/quest/ProgressQuests.h"

#include <algorithm>
#include <cmath>

#include "battle/core/StartGameData.h"
#include "data/hub/BaseData.h"
#include "foundation/core/LockScene.h"
#include "foundation/core/Log.h"
#include "foundation/events/AddOnce.h"
#include "foundation/localize/LocalizeUtils.h"
#include "meta/quests/quest/QuestEvents.h"
#include "meta/quests/quest/QuestManager.h"
#include "state/framework/StateServices.h"
#include "state/progress/Info.h"
#include "state/progress/Money.h"
#include "state/user/BaseUser.h"

using Gameplay::StartGameData;

namespace {
using namespace QuestHandlers;

// Whether the star tree a completion quest names is fully upgraded; false for any other target.
bool StarTreeComplete(Info& info, TARGET_TYPE tree) {
    switch (tree) {
    case TARGET_TYPE::COMPLETE_STAR_SILVER: return info.CheckCompleteUpgradeSilverStar();
    case TARGET_TYPE::COMPLETE_STAR_GOLD: return info.CheckCompleteUpgradeGoldStar();
    case TARGET_TYPE::COMPLETE_STAR_PURPLE: return info.CheckCompleteUpgradePurpleStar();
    default: return false;
    }
}

bool IsMapTarget(TARGET_TYPE t) {
    return t == TARGET_TYPE::MAP || t == TARGET_TYPE::MAP_NIGHTMARE || t == TARGET_TYPE::MAP_CHALLENGE;
}
// Hero trial and tournament battles give no map progress; both map handlers of CompleteQuest
// return on them before looking at the result.
bool OutsideCampaignModes() {
    return StartGameData::selectedMode == Data::GameMode::HERO_TRIAL ||
           StartGameData::selectedMode == Data::GameMode::TOURNAMENT;
}
int IncreaseOne() { return LockScene::Instance ? LockScene::Instance->NumberIncreaseOne : 1; }
const ConfigMap& Stars() { return BaseData::Instance().configMap; }
} // namespace

// ---- completing ----

EventID CompleteQuest::ListenedEvent() const {
    switch (targetType) {
    case TARGET_TYPE::EVENT_ACTIVITY_QUEST: return EventID::ONWORLDMAP_ACTIVE;
    case TARGET_TYPE::ALL_DAILY_QUEST: return EventID::ON_RECEIVE_DAILY_QUEST;
    case TARGET_TYPE::ALL_WEEKLY_QUEST: return EventID::ON_RECEIVE_WEEKLY_QUEST;
    case TARGET_TYPE::COMPLETE_STAR_SILVER: return EventID::UPGRADE_STAR_SILVER;
    case TARGET_TYPE::COMPLETE_STAR_GOLD: return EventID::UPGRADE_STAR_GOLD;
    case TARGET_TYPE::COMPLETE_STAR_PURPLE: return EventID::UPGRADE_STAR_PURPLE;
    case TARGET_TYPE::ALL_ENHANCE_DAILY_QUEST: return EventID::COMPLETE_ALL_ENHANCE_DAILY_QUEST;
    // Stands for "no event": HasListener compares against it, so a target that really needed
    // OnChangeDifficulty would want another marker. The map targets land here too, since they use
    // CompleteMap.
    default: return EventID::OnChangeDifficulty;
    }
}

bool CompleteQuest::HasListener() const { return ListenedEvent() != EventID::OnChangeDifficulty; }

void CompleteQuest::Init() {
    BaseQuest::Init();
    if (IsMapTarget(targetType)) {
        value = FirstVictim(-1);
        AddOnce(EventManager::CompleteMap, Quest1::Bind(this, &CompleteQuest::OnCompleteMap));
    } else if (targetType == TARGET_TYPE::MAP_CAMPAIGN_ANY) {
        value = FirstVictim(-1);
        AddOnce(EventManager::CompleteMap, Quest1::Bind(this, &CompleteQuest::OnCompleteMapCampaignAnyMap));
    } else if (HasListener()) {
        QuestEvents::Listen(ListenedEvent(), QuestEvents::Listener::Bind(this, &CompleteQuest::OnEvent));
    }
}

// Init attaches at most one of these, yet all are removed without asking which. The dispatcher
// event is worked out again from targetType, so that field must not change between Init and this
// call, or the old listener would stay bound.
void CompleteQuest::RemoveSubscriptions() {
    EventManager::CompleteMap.Remove(Quest1::Bind(this, &CompleteQuest::OnCompleteMap));
    EventManager::CompleteMap.Remove(Quest1::Bind(this, &CompleteQuest::OnCompleteMapCampaignAnyMap));
    if (HasListener()) QuestEvents::Unlisten(ListenedEvent(), QuestEvents::Listener::Bind(this, &CompleteQuest::OnEvent));
}

void CompleteQuest::CleanEventQuest() {
    BaseQuest::CleanEventQuest();
    RemoveSubscriptions();
}

void CompleteQuest::CompleteAllQuest() {
    BaseQuest::CompleteAllQuest();
    RemoveSubscriptions();
}

// Judges a finished map in one of two ways. A platform achievement only has to pass a star
// threshold and is filled at once; any other quest gains one per win and needs a full set of
// stars. With n = 3 and m = 6, 5 stars fill a MAP_NIGHTMARE achievement (5 > 3) but add nothing to
// an ordinary quest, as 5 % 3 is 2.
void CompleteQuest::OnCompleteMap(int mapId, int stars) {
    if (OutsideCampaignModes()) return;
    const int n = Stars().MaxNumberStarNormal, m = Stars().MaxNumberStarNightmare;
    if (IsQuestAchievement) {
        if (mapId != value) return;
        if ((targetType == TARGET_TYPE::MAP_CHALLENGE && stars > m) ||
            (targetType == TARGET_TYPE::MAP_NIGHTMARE && stars > n) || (targetType == TARGET_TYPE::MAP && stars >= 1))
            ReachGoal();
        return;
    }
    if (targetType == TARGET_TYPE::MAP_CHALLENGE && stars <= m) return;
    if (targetType == TARGET_TYPE::MAP_NIGHTMARE && stars <= n) return;
    // The test for n <= 0 must come before the remainder, which would otherwise divide by zero
    // when n is 0.
    if (mapId != value || n <= 0 || stars <= 0 || stars % n != 0) return;
    currentCount(currentCount() + 1);
}

void CompleteQuest::OnCompleteMapCampaignAnyMap(int mapId, int) {
    if (OutsideCampaignModes()) return;
    // A negative value accepts every map; otherwise only the named one counts. Stars do not matter
    // here.
    if (value < 0 || value == mapId) currentCount(currentCount() + 1);
}

void CompleteQuest::OnEvent(engine::Component*, const std::any&) {
    Info& info = BaseUser::Instance().InfoData();
    switch (targetType) {
    case TARGET_TYPE::EVENT_ACTIVITY_QUEST: {
        if (!BaseData::Instance().HasLocalData(LocalDataType::ACTIVITY_EVENT_QUEST)) return;
        const int days = BaseData::Instance().GetNumberFromMap(LocalDataType::ACTIVITY_EVENT_QUEST);
        if (days < 1) return;
        // The last day is not asked about; it is added once all earlier ones are complete. With
        // days = 8 the loop asks days 0 to 6: six complete give 6, all seven give 7 + 1 = 8. The
        // count is rebuilt each time, so hearing the event twice adds nothing.
        int done = 0;
        if (QuestManager::HasInstance())
            for (int d = 0; d <= days - 2; ++d)
                if (QuestManager::Instance().ActivityEventCheckComplete(d)) ++done;
        currentCount(done + (done >= days - 1 ? 1 : 0));
        break;
    }
    case TARGET_TYPE::ALL_DAILY_QUEST:
    case TARGET_TYPE::ALL_WEEKLY_QUEST:
    case TARGET_TYPE::ALL_ENHANCE_DAILY_QUEST: currentCount(currentCount() + 1); break;
    default: // a star tree's goal; nothing for any other target
        if (StarTreeComplete(info, targetType)) ReachGoal();
        break;
    }
}

// Catches up with goals met before this record was bound. The base class must bind first, since
// the counts are read right after. A received, level-less or already full quest is left alone.
void CompleteQuest::SetData(Data::QuestItem* record) {
    BaseQuest::SetData(record);
    if (!record || record->IsReceived() || NumberOfLevels() == 0 || currentCount() >= Count()) return;
    Info& info = BaseUser::Instance().InfoData();
    const int n = Stars().MaxNumberStarNormal;
    // Gives the saved stars of the map in value, or -1 when there is none. The Id is compared too,
    // so another map's record is never used.
    auto mapStars = [&]() -> int {
        Data::MapItem* map = value >= 0 ? info.GetMap(value) : nullptr;
        return map && map->Id == value ? map->Star : -1;
    };
    switch (targetType) {
    case TARGET_TYPE::MAP: {
        const int s = mapStars();
        if (s >= 1 && n > 0 && s % n == 0) ReachGoal();
        break;
    }
    case TARGET_TYPE::MAP_NIGHTMARE: {
        const int s = mapStars();
        if (s >= 1 && s > n && n > 0 && s % n == 0) ReachGoal();
        break;
    }
    case TARGET_TYPE::MAP_CHALLENGE:
        if (mapStars() == Stars().MaxNumberStarChallenge) ReachGoal();
        break;
    default: // a star tree's goal; nothing for any other target
        if (StarTreeComplete(info, targetType)) ReachGoal();
        break;
    }
}

// Re-reads the saved map for platform achievements only, with the same low bar as their branch in
// OnCompleteMap: any win satisfies MAP, without a full set of stars.
void CompleteQuest::CheckComplteQuest() {
    if (!IsQuestAchievement || NumberOfLevels() == 0 || currentCount() >= Count()) return;
    Data::MapItem* map = value >= 0 ? BaseUser::Instance().InfoData().GetMap(value) : nullptr;
    if (!map || map->Star < 1) return;
    const int n = Stars().MaxNumberStarNormal, m = Stars().MaxNumberStarNightmare;
    if ((targetType == TARGET_TYPE::MAP_CHALLENGE && map->Star > m) ||
        (targetType == TARGET_TYPE::MAP_NIGHTMARE && map->Star > n) || targetType == TARGET_TYPE::MAP)
        ReachGoal();
}

void CompleteQuest::RefreshLocalize() {
    const int n = Stars().MaxNumberStarNormal;
    switch (targetType) {
    // Map ids start at 0 while the text counts from 1, so value 4 reads as map 5.
    case TARGET_TYPE::MAP: description = LocalizeUtils::GetFormattedText("quest/complete_map", value + 1, n); break;
    case TARGET_TYPE::MAP_NIGHTMARE:
        description = LocalizeUtils::GetFormattedText("quest/complete_map_nirghtmare", value + 1, n);
        break;
    case TARGET_TYPE::MAP_CHALLENGE:
        description = LocalizeUtils::GetFormattedText("quest/complete_map_challenge", value + 1, n);
        break;
    case TARGET_TYPE::MAP_CAMPAIGN_ANY:
        description = LocalizeUtils::GetFormattedText("quest/complete_campaign_any_map", Count());
        break;
    case TARGET_TYPE::EVENT_ACTIVITY_QUEST: description = LocalizeUtils::GetText("quest/complete_day_to_day"); break;
    case TARGET_TYPE::ALL_DAILY_QUEST:
    case TARGET_TYPE::ALL_WEEKLY_QUEST: description = LocalizeUtils::GetText("quest/complete_all_quest_bellow"); break;
    case TARGET_TYPE::COMPLETE_STAR_SILVER:
        description = LocalizeUtils::GetText("quest/quest_complete_upgrade_silver_star");
        break;
    case TARGET_TYPE::COMPLETE_STAR_GOLD: description = LocalizeUtils::GetText("quest/quest_complete_upgrade_gold_star"); break;
    case TARGET_TYPE::COMPLETE_STAR_PURPLE:
        description = LocalizeUtils::GetText("quest/quest_complete_upgrade_purple_star");
        break;
    case TARGET_TYPE::ALL_ENHANCE_DAILY_QUEST:
        description = LocalizeUtils::GetText("quest/complete_all_daily_event_quest");
        break;
    default: break;
    }
}

// ---- counting what the player has ----

bool CountQuest::ListensToDispatcher(EventID& id) const {
    // Writes id only when the answer is true. Init and CleanEventQuest both ask here, which keeps
    // the event listened to and the event dropped the same; STARS and WAVE answer false because
    // they use typed events.
    switch (targetType) {
    case TARGET_TYPE::HERO: id = EventID::HERO_UNLOCK; return true;
    case TARGET_TYPE::VIP: id = EventID::ONWORLDMAP_ACTIVE; return true;
    case TARGET_TYPE::REDUNF_QUEST_RECEIVE: id = EventID::EVENT_REFUND_RECEIVE; return true;
    case TARGET_TYPE::CHRISTMAS_COUNT_RECEIVE: id = EventID::EVENT_CHRISTMAS_RECEIVE; return true;
    case TARGET_TYPE::ANY_HERO_LEVEL: id = EventID::HERO_LEVEL_UP; return true;
    case TARGET_TYPE::TOURNAMENT_RANK: id = EventID::LOAD_COMPLETE_TOURNAMENT; return true;
    default: return false;
    }
}

void CountQuest::Init() {
    BaseQuest::Init();
    EventID id{};
    if (targetType == TARGET_TYPE::STARS) {
        AddOnce(EventManager::CompleteMap, Quest1::Bind(this, &CountQuest::OnCompleteMap));
    } else if (targetType == TARGET_TYPE::WAVE) {
        AddOnce(EventManager::StartGame, NoParam::Bind(this, &CountQuest::OnStartGame));
        AddOnce(EventManager::FinishGame, Game::Bind(this, &CountQuest::OnFinishGame));
    } else if (ListensToDispatcher(id)) {
        QuestEvents::Listen(id, QuestEvents::Listener::Bind(this, &CountQuest::OnEvent));
    }
}

void CountQuest::CleanEventQuest() {
    BaseQuest::CleanEventQuest();
    // Removes every handler this kind can own, including the wave handler that only a started
    // battle adds.
    EventManager::CompleteMap.Remove(Quest1::Bind(this, &CountQuest::OnCompleteMap));
    EventManager::StartGame.Remove(NoParam::Bind(this, &CountQuest::OnStartGame));
    EventManager::FinishGame.Remove(Game::Bind(this, &CountQuest::OnFinishGame));
    EventManager::IsNextWaveCalledEarly.Remove(IntH::Bind(this, &CountQuest::OnWaveCalled));
    EventID id{};
    if (ListensToDispatcher(id)) QuestEvents::Unlisten(id, QuestEvents::Listener::Bind(this, &CountQuest::OnEvent));
}

// Refreshes a hero quest from the player's data without ever lowering it: a count of 3 stays 3 if
// only 2 heroes qualify now.
void CountQuest::CountHeroes() {
    Info& info = BaseUser::Instance().InfoData();
    int n = -1;
    if (targetType == TARGET_TYPE::ANY_HERO_LEVEL) {
        if (victims.empty()) return;
        // The level is stored from 0, so 9 asks for heroes of at least level 10, the number the
        // description shows.
        n = info.GetNumberHeroMinimumLevel(victims.front() + 1);
    } else if (targetType == TARGET_TYPE::HERO) {
        n = info.GetNumberUnlockHero();
    } else {
        return;
    }
    currentCount(std::max(n, currentCount()));
}

// Takes the player's star total instead of adding this map's stars, so a repeated event cannot
// inflate the count.
void CountQuest::OnCompleteMap(int, int) { currentCount(BaseUser::Instance().MoneyData().star); }

void CountQuest::OnStartGame() {
    AddOnce(EventManager::IsNextWaveCalledEarly, IntH::Bind(this, &CountQuest::OnWaveCalled));
    check = true;
}

// One wave called with no time left settles the battle: calls at 12, 0 and 8 seconds give true,
// false, false, and only the next start resets it.
void CountQuest::OnWaveCalled(int secondsLeft) { check = check && secondsLeft > 0; }

// Written as 1 or 0 from this battle alone, not added up; victory or defeat makes no difference.
void CountQuest::OnFinishGame(bool) { currentCount(check ? 1 : 0); }

void CountQuest::OnEvent(engine::Component*, const std::any& param) {
    switch (targetType) {
    case TARGET_TYPE::HERO:
    case TARGET_TYPE::ANY_HERO_LEVEL: CountHeroes(); break;
    case TARGET_TYPE::VIP: {
        const int limit = StateServices::Limits().LimitNumberVip;
        // Only being above zero matters: the goal is either filled or put back to 0. A value of
        // 0.4 rounds to 0 and empties it, 0.6 rounds to 1 and fills it. A positive limit cannot
        // turn an active VIP into none.
        int vip = static_cast<int>(std::nearbyint(BaseUser::Instance().MoneyData().VipCurrent()));
        if (limit > 0) vip = std::min(vip, limit);
        currentCount(vip > 0 ? Count() : 0);
        break;
    }
    case TARGET_TYPE::REDUNF_QUEST_RECEIVE:
    case TARGET_TYPE::CHRISTMAS_COUNT_RECEIVE: currentCount(currentCount() + IncreaseOne()); break;
    case TARGET_TYPE::TOURNAMENT_RANK: {
        // The tournament screen posts the player's current rank with its load.
        int rank = 0;
        if (victims.empty() || !QuestEvents::AsInt(param, rank)) return;
        // A higher number is the better rank. With 3 as the rank to reach and a count of 0, rank 2
        // changes nothing and rank 3 fills the goal.
        if (std::max(currentCount(), rank) >= victims.front()) currentCount(Count());
        break;
    }
    default: break;
    }
}

void CountQuest::SetData(Data::QuestItem* record) {
    BaseQuest::SetData(record);
    // The base call comes first because CountHeroes compares with the saved count. Targets other
    // than these two wait for their next event.
    if (targetType == TARGET_TYPE::HERO || targetType == TARGET_TYPE::ANY_HERO_LEVEL) CountHeroes();
}

void CountQuest::RefreshLocalize() {
    switch (targetType) {
    case TARGET_TYPE::HERO: description = LocalizeUtils::GetFormattedText("quest/owner_hero", Count()); break;
    case TARGET_TYPE::VIP: description = LocalizeUtils::GetText("quest/quest_require_vip"); break;
    case TARGET_TYPE::STARS: description = LocalizeUtils::GetFormattedText("quest/earn_stars", Count()); break;
    case TARGET_TYPE::ANY_HERO_LEVEL:
        if (!victims.empty())
            description = LocalizeUtils::GetFormattedText("quest/have_hero_level", Count(), victims.front() + 1);
        break;
    case TARGET_TYPE::TOURNAMENT_RANK:
        if (!victims.empty())
            description = LocalizeUtils::GetFormattedText(
                "quest/quest_achieve_rank", LocalizeUtils::GetText("social/tournament_rank_" + std::to_string(victims.front())));
        break;
    default: break;
    }
}
