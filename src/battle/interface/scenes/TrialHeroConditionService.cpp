/*
 * Follows battles through the event manager and turns a won trial into the day's gift list. Init
 * hooks the battle start; that handler hooks the remaining events and clears the per-battle state,
 * which the later handlers then fill. After the finish event, GetGifts combines the stored result
 * with the player's daily trial record to decide whether there is a list to build. It grants
 * nothing itself.
 */
#include "battle/interface/scenes/TrialHeroConditionService.h"

#include "battle/core/ListenOnce.h"
#include "battle/towers/BaseTower.h"
#include "data/table/DataTypes.h"
#include "data/gifts/SpecialItem.h"
#include "data/hub/BaseData.h"
#include "data/hub/LocalDataType.h"
#include "data/items/ItemType.h"
#include "data/quests/SmallQuestData.h"
#include "engine/core/Time.h"
#include "foundation/core/Log.h"
#include "foundation/events/EventManager.h"
#include "state/daily/Daily.h"
#include "state/user/BaseUser.h"

TrialHeroConditionService& TrialHeroConditionService::Instance() {
    static TrialHeroConditionService s;
    return s;
}

void TrialHeroConditionService::Init() {
    ListenOnce(EventManager::StartGame, this, &TrialHeroConditionService::EventManager_StartGame);
}

// Runs at every battle start, so the hooks go through ListenOnce: a plain repeated subscription
// would count one tower twice in the second battle.
void TrialHeroConditionService::EventManager_StartGame() {
    ListenOnce(EventManager::NewTowerBuilt, this, &TrialHeroConditionService::EventManager_NewTowerBuilt);
    ListenOnce(EventManager::EnemyPassGate, this, &TrialHeroConditionService::EventManager_EnemyPassGate);
    ListenOnce(EventManager::UseItem, this, &TrialHeroConditionService::EventManager_UseItem);
    ListenOnce(EventManager::FinishGame, this, &TrialHeroConditionService::EventManager_FinishGame);
    numberBuildBarrack = numberBuildArcher = numberBuildMage = numberBuildGolem = 0;
    enemyPassGate = 0;
    numberItemUse = 0;
    // Without this reset, a win from an earlier battle would still satisfy CheckCanReceiveGift
    // while the new one is running.
    isVictory = false;
    timePlayGame = float(engine::Time::time());
    if (logEvent) logEvent("trialhero_play_day_" + std::to_string(BaseUser::Instance().Daily().TrialHero().DayIndex() + 1));
}

void TrialHeroConditionService::EventManager_NewTowerBuilt(BaseTower* tower) {
    if (!tower) return;
    switch (TowerType(tower->id)) {
    case TowerType::Archer: ++numberBuildArcher; break;
    case TowerType::Barrack: ++numberBuildBarrack; break;
    case TowerType::Mage: ++numberBuildMage; break;
    case TowerType::Golem: ++numberBuildGolem; break;
    default: break;
    }
}

void TrialHeroConditionService::EventManager_EnemyPassGate(BaseEnemy*) { ++enemyPassGate; }

void TrialHeroConditionService::EventManager_UseItem(int, int) { ++numberItemUse; }

bool TrialHeroConditionService::CheckCompleteCondition(int, int) const { return true; }

void TrialHeroConditionService::EventManager_FinishGame(bool victory) {
    isVictory = victory;
    // A start at 120 and a clock of 200 give 80. The field is overwritten, so it must still hold
    // the start time on entry.
    timePlayGame = float(engine::Time::time()) - timePlayGame;
}

bool TrialHeroConditionService::CheckCanReceiveGift() const {
    return BaseUser::Instance().Daily().TrialHero().CheckCanReceive() && isVictory;
}

std::vector<Data::BaseItem> TrialHeroConditionService::GetGifts() {
    auto& hub = BaseData::Instance();
    if (!hub.HasLocalData(LocalDataType::TrialHero)) return {};
    const int day = BaseUser::Instance().Daily().TrialHero().DayIndex();
    std::shared_ptr<TrialHeroData> record;
    // DayIndex counts from 0 and is matched against itemId; if several records carry the same day,
    // the last one wins.
    if (auto all = hub.GetAllLocalData<TrialHeroData>(LocalDataType::TrialHero))
        for (const auto& r : *all)
            if (r && r->itemId == day) record = r;
    // The empty returns do not touch giftsReceived, so a list kept by an earlier call stays
    // readable.
    if (!record || !CheckCanReceiveGift()) return {};
    std::vector<Data::BaseItem> gifts;
    for (const auto& reward : record->ListRewards()) {
        if (!reward) continue;
        // A special item is replaced in the list by the gifts it expands to.
        if (reward->Type() == int(ItemType::SpecialItem)) {
            for (const LocalData::GiftItem& g : SpecialItem::GetGifts(reward->Id(), reward->Quantity(), nullptr))
                gifts.emplace_back(g.Id, g.Quantity, g.Type);
        } else {
            gifts.emplace_back(reward->Id(), reward->Quantity(), reward->Type());
        }
    }
    giftsReceived = gifts;
    return gifts;
}
