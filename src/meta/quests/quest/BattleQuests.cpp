/*
 * Turns battle events into quest progress. Init reads the row's victims and subscribes handlers
 * according to targetType; the handlers filter the event and write the new total through
 * currentCount, which does the capping and finishing. KillQuest and BuildQuest can collect in a
 * counter of their own during a battle and hand the sum over at FinishGame, while the other
 * counting kinds write as the event arrives. Init should run before SetData, because
 * RefreshLocalize, called at the end of SetData, builds the text from the ids Init has read.
 * NewEnemyQuest stands apart: it writes to the Guide record and leaves the count alone.
 */
#include "meta/quests/quest/BattleQuests.h"

#include "battle/core/StartGameData.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/towers/BaseTower.h"
#include "battle/towers/archer/ArcherTower.h"
#include "battle/towers/barrack/Soldier.h"
#include "battle/towers/common/ShotFigure.h"
#include "battle/towers/golem/GolemTower.h"
#include "battle/towers/mage/MageTower.h"
#include "foundation/core/Constants.h"
#include "foundation/core/Log.h"
#include "foundation/events/AddOnce.h"
#include "foundation/localize/LocalizeUtils.h"
#include "meta/quests/quest/QuestEvents.h"
#include "state/records/AnalyticsData.h"
#include "state/user/BaseUser.h"
#include "state/user/Guide.h"

using Gameplay::StartGameData;

namespace {
using namespace QuestHandlers;

bool IsChallengeMoonBoss(int bossId) { return bossId == 21 || bossId == 25 || bossId == 30 || bossId == 33; }
} // namespace

// The first matching cast wins, so a class derived from another one listed here must be tested
// before its base. The numbers are compared with the victim of a KillByQuest row and also index
// kNames in its RefreshLocalize; a change to one needs the same change in the others.
int KillerKind(BaseUnit* killer) {
    if (!killer) return -1;
    // A figure's kill is its tower's.
    if (auto* figure = dynamic_cast<ShotFigure*>(killer); figure && figure->OwnerTower()) killer = figure->OwnerTower();
    if (dynamic_cast<ArcherTower*>(killer)) return 0;
    if (dynamic_cast<GolemTower*>(killer)) return 3;
    if (dynamic_cast<MageTower*>(killer)) return 2;
    if (dynamic_cast<Soldier*>(killer) || dynamic_cast<TreeMinion*>(killer)) return 1;
    return -1;
}

// ---- kills ----

void KillQuest::Init() {
    BaseQuest::Init();
    if (targetType == TARGET_TYPE::ENEMY) {
        // A row without victims gives -1, which OnKill takes as any enemy.
        enemyID = FirstVictim(-1);
        AddOnce(EventManager::StartGame, NoParam::Bind(this, &KillQuest::OnStartGame));
        AddOnce(EventManager::FinishGame, Game::Bind(this, &KillQuest::OnFinishGame));
    } else if (targetType == TARGET_TYPE::ANY_BOSS_MOON_MAP_HELL) {
        AddOnce(EventManager::CompleteMap, Quest1::Bind(this, &KillQuest::OnCompleteMap));
    }
}

// The destructor runs this too, so no event is left holding a handler bound to a dead quest. The
// base Init reaches it through the virtual call, which drops the subscriptions of an earlier Init.
// A handler added anywhere in this class therefore needs its Remove here; the list covers both
// target types, whichever one was subscribed.
void KillQuest::CleanEventQuest() {
    BaseQuest::CleanEventQuest();
    EventManager::StartGame.Remove(NoParam::Bind(this, &KillQuest::OnStartGame));
    EventManager::FinishGame.Remove(Game::Bind(this, &KillQuest::OnFinishGame));
    EventManager::UnitKillAnEnemy.Remove(Combat::Bind(this, &KillQuest::OnKill));
    EventManager::CompleteMap.Remove(Quest1::Bind(this, &KillQuest::OnCompleteMap));
}

void KillQuest::OnStartGame() {
    // Kills from a battle that ended without FinishGame are dropped here instead of leaking into
    // the next one.
    tempCount = 0;
    AddOnce(EventManager::UnitKillAnEnemy, Combat::Bind(this, &KillQuest::OnKill));
}

void KillQuest::OnKill(BaseEnemy* enemy, BaseUnit*) {
    if (!enemy) return;
    if (enemyID == -1 || enemy->id == enemyID) ++tempCount;
}

void KillQuest::OnFinishGame(bool) {
    // Unsubscribed first, so a kill reported after the end of the battle is not counted.
    EventManager::UnitKillAnEnemy.Remove(Combat::Bind(this, &KillQuest::OnKill));
    const int kills = tempCount;
    // Emptied before the count is written, because currentCount raises events and a handler
    // running then should not find the same kills still pending.
    tempCount = 0;
    // With 45 of 50 and 8 kills this writes 53: the level finishes, and a quest received once
    // keeps 50.
    currentCount(currentCount() + kills);
    AddStackDataSave();
}

// One completed map adds 1, whatever the map and stars; the mode and boss come from StartGameData,
// which must still describe the battle just played.
void KillQuest::OnCompleteMap(int, int) {
    if (StartGameData::selectedMode != Data::GameMode::CHALLENGE || !IsChallengeMoonBoss(StartGameData::bossId)) return;
    currentCount(currentCount() + 1);
    AddStackDataSave();
}

void KillQuest::RefreshLocalize() {
    if (targetType == TARGET_TYPE::ENEMY) {
        if (enemyID < 0) description = LocalizeUtils::GetFormattedText("quest/kill_enemy", Count());
        else
            description = LocalizeUtils::GetFormattedText(
                "quest/kill_enemy_", LocalizeUtils::GetText("enemy/enemy_name" + std::to_string(enemyID)), Count());
    } else if (targetType == TARGET_TYPE::ANY_BOSS_MOON_MAP_HELL) {
        description = LocalizeUtils::GetText("quest/kill_any_boss_moon_world_hell_mode");
    }
}

void KillByQuest::Init() {
    BaseQuest::Init();
    if (targetType != TARGET_TYPE::TOWER) return;
    // Unlike in KillQuest, -1 does not mean any: OnKill wants a kind of 0 or more, so a row
    // without victims counts nothing.
    value = FirstVictim(-1);
    AddOnce(EventManager::UnitKillAnEnemy, Combat::Bind(this, &KillByQuest::OnKill));
    AddOnce(EventManager::FinishGame, Game::Bind(this, &KillByQuest::OnFinishGame));
}

void KillByQuest::CleanEventQuest() {
    BaseQuest::CleanEventQuest();
    EventManager::UnitKillAnEnemy.Remove(Combat::Bind(this, &KillByQuest::OnKill));
    EventManager::FinishGame.Remove(Game::Bind(this, &KillByQuest::OnFinishGame));
}

// Written kill by kill, so OnIncrement and even OnFinish can be raised in the middle of a battle.
// With value 2, a kill by a mage tower or by a figure it owns adds 1, and a soldier's kill adds
// nothing.
void KillByQuest::OnKill(BaseEnemy*, BaseUnit* killer) {
    if (!killer) return;
    const int kind = KillerKind(killer);
    if (kind >= 0 && kind == value) currentCount(currentCount() + 1);
}

// The count is already up to date by now; saving waits for the end of the battle so that it is not
// queued on each kill.
void KillByQuest::OnFinishGame(bool) { AddStackDataSave(); }

void KillByQuest::RefreshLocalize() {
    // In the order of KillerKind, 0 to 3. The range test below guards the index; a value outside
    // it leaves the row's own description.
    static const char* kNames[] = {"quest/archer_name", "quest/barrack_name", "quest/mage_name", "quest/golem_name"};
    if (targetType != TARGET_TYPE::TOWER || value < 0 || value > 3) return;
    description = LocalizeUtils::GetFormattedText("quest/kill_enemy_with_", Count(), LocalizeUtils::GetText(kNames[value]));
}

// ---- towers ----

void BuildQuest::Init() {
    BaseQuest::Init();
    if (targetType != TARGET_TYPE::TOWER && targetType != TARGET_TYPE::MAGE_TOWER) return;
    AddOnce(EventManager::StartGame, NoParam::Bind(this, &BuildQuest::OnStartGame));
    AddOnce(EventManager::FinishGame, Game::Bind(this, &BuildQuest::OnFinishGame));
    // Victims are read for MAGE_TOWER alone. A TOWER quest takes any tower, even if its row names
    // victims.
    towerId = targetType == TARGET_TYPE::MAGE_TOWER ? FirstVictim(ConfigStatics::VALUE_ALL) : ConfigStatics::VALUE_ALL;
}

void BuildQuest::CleanEventQuest() {
    BaseQuest::CleanEventQuest();
    EventManager::StartGame.Remove(NoParam::Bind(this, &BuildQuest::OnStartGame));
    EventManager::FinishGame.Remove(Game::Bind(this, &BuildQuest::OnFinishGame));
    EventManager::NewTowerBuilt.Remove(Tower::Bind(this, &BuildQuest::OnTowerBuilt));
}

void BuildQuest::OnStartGame() {
    AddOnce(EventManager::NewTowerBuilt, Tower::Bind(this, &BuildQuest::OnTowerBuilt));
    count = 0;
}

void BuildQuest::OnTowerBuilt(BaseTower* tower) {
    // Quests with an order above 99 write each tower at once. Their own counter then stays 0, and
    // OnFinishGame writes the current count again, which still raises OnIncrement.
    if (order > 99) {
        currentCount(currentCount() + 1);
        return;
    }
    if (targetType == TARGET_TYPE::MAGE_TOWER) {
        // A null tower also fails this cast, so the id test below has an object to ask.
        if (!dynamic_cast<MageTower*>(tower)) return;
        if (towerId != ConfigStatics::VALUE_ALL && tower->GetTowerId() != towerId) return;
    }
    ++count;
}

void BuildQuest::OnFinishGame(bool) {
    EventManager::NewTowerBuilt.Remove(Tower::Bind(this, &BuildQuest::OnTowerBuilt));
    // Same hand-over as in KillQuest: take the sum, empty the counter, then write. With 3 already
    // counted and 4 built in this battle, 7 is written.
    const int built = count;
    count = 0;
    currentCount(currentCount() + built);
}

void BuildQuest::RefreshLocalize() {
    if (targetType == TARGET_TYPE::MAGE_TOWER)
        description = LocalizeUtils::GetFormattedText("quest/build_mage_tier3", Count());
    else if (targetType == TARGET_TYPE::TOWER)
        description = LocalizeUtils::GetFormattedText("quest/build_towers", Count());
}

// There is no RefreshLocalize for this kind, so the description stays the text of the row.
void SellQuest::Init() {
    BaseQuest::Init();
    if (targetType != TARGET_TYPE::TOWER) return;
    AddOnce(EventManager::StartGame, NoParam::Bind(this, &SellQuest::OnStartGame));
    AddOnce(EventManager::SellTower, Tower::Bind(this, &SellQuest::OnSell));
}

void SellQuest::CleanEventQuest() {
    BaseQuest::CleanEventQuest();
    EventManager::StartGame.Remove(NoParam::Bind(this, &SellQuest::OnStartGame));
    EventManager::SellTower.Remove(Tower::Bind(this, &SellQuest::OnSell));
}

void SellQuest::OnStartGame() {
    // Sales do not add up across battles: the start of a battle sets the count, and the bound
    // record's with it, back to 0.
    currentCount(0);
    AddOnce(EventManager::SellTower, Tower::Bind(this, &SellQuest::OnSell));
}

void SellQuest::OnSell(BaseTower*) {
    if (order > 99) currentCount(currentCount() + 1);
}

// ---- heroes and items ----

void CastQuest::Init() {
    BaseQuest::Init();
    if (targetType == TARGET_TYPE::HERO) AddOnce(EventManager::HeroSkill, Quest0::Bind(this, &CastQuest::OnHeroSkill));
}

void CastQuest::CleanEventQuest() {
    BaseQuest::CleanEventQuest();
    EventManager::HeroSkill.Remove(Quest0::Bind(this, &CastQuest::OnHeroSkill));
}

// The hero's id is not looked at: a cast by any hero adds 1.
void CastQuest::OnHeroSkill(int) { currentCount(currentCount() + 1); }

void CastQuest::RefreshLocalize() {
    if (targetType == TARGET_TYPE::HERO) description = LocalizeUtils::GetFormattedText("quest/case_ulti_hero", Count());
}

void UseQuest::Init() {
    BaseQuest::Init();
    if (targetType != TARGET_TYPE::ITEM) return;
    value = FirstVictim(-1);
    AddOnce(EventManager::UseItem, Quest1::Bind(this, &UseQuest::OnUseItem));
}

void UseQuest::CleanEventQuest() {
    BaseQuest::CleanEventQuest();
    EventManager::UseItem.Remove(Quest1::Bind(this, &UseQuest::OnUseItem));
}

// One event is one use, whatever the quantity passed. With value 4, item 4 adds 1 and item 5
// nothing; a negative value, from a row without victims, accepts any item.
void UseQuest::OnUseItem(int id, int) {
    if (value < 0 || value == id) currentCount(currentCount() + 1);
}

void UseQuest::RefreshLocalize() {
    if (targetType != TARGET_TYPE::ITEM) return;
    if (value < 0) description = LocalizeUtils::GetFormattedText("quest/use_power_item", Count());
    else
        description = LocalizeUtils::GetFormattedText(
            "quest/use_power_item_", LocalizeUtils::GetText("shop/item_name" + std::to_string(value)), Count());
}

void SurvivalQuest::Init() {
    BaseQuest::Init();
    if (targetType != TARGET_TYPE::HERO) return;
    // The streak lives in the analytics record and is not capped there. A stored 7 against a
    // target of 5 is written as 7, which reaches the level, and a quest received once keeps 5.
    currentCount(BaseUser::Instance().AnalyticData().PassMapHeroNotDeads);
    AddOnce(EventManager::StartGame, NoParam::Bind(this, &SurvivalQuest::OnStartGame));
    AddOnce(EventManager::FinishGame, Game::Bind(this, &SurvivalQuest::OnFinishGame));
    AddOnce(EventManager::KillAnHero, UnitH::Bind(this, &SurvivalQuest::OnHeroKilled));
}

void SurvivalQuest::CleanEventQuest() {
    BaseQuest::CleanEventQuest();
    EventManager::StartGame.Remove(NoParam::Bind(this, &SurvivalQuest::OnStartGame));
    EventManager::FinishGame.Remove(Game::Bind(this, &SurvivalQuest::OnFinishGame));
    EventManager::KillAnHero.Remove(UnitH::Bind(this, &SurvivalQuest::OnHeroKilled));
}

void SurvivalQuest::RefreshLocalize() {
    if (targetType == TARGET_TYPE::HERO) description = LocalizeUtils::GetFormattedText("quest/win_without_losing_hero", Count());
}

void SurvivalQuest::OnStartGame() {
    // Starts out true only with at least one hero selected. A battle without heroes cannot extend
    // the streak and even ends it, since OnFinishGame then finds check false.
    check = !StartGameData::selectedHeroes.empty();
    AddOnce(EventManager::KillAnHero, UnitH::Bind(this, &SurvivalQuest::OnHeroKilled));
}

// One death is enough: nothing sets check back to true before the next StartGame.
void SurvivalQuest::OnHeroKilled(BaseUnit*) { check = false; }

void SurvivalQuest::OnFinishGame(bool) {
    AnalyticsData& analytics = BaseUser::Instance().AnalyticData();
    // The quest count and PassMapHeroNotDeads move together, both up by 1 or both to 0, because
    // the next Init takes its count from the analytics value.
    if (check) {
        currentCount(currentCount() + 1);
        ++analytics.PassMapHeroNotDeads;
    } else {
        currentCount(0);
        analytics.PassMapHeroNotDeads = 0;
    }
    check = false;
    // Queues the analytics record, where the streak is kept, and not the quest's save target.
    analytics.AddStackSaveData();
}

// ---- battles played and won ----

void PlayQuest::Init() {
    BaseQuest::Init();
    if (targetType == TARGET_TYPE::PLAY || targetType == TARGET_TYPE::TRIAL_HERO)
        AddOnce(EventManager::FinishGame, Game::Bind(this, &PlayQuest::OnFinishGame));
    else if (targetType == TARGET_TYPE::TOURNAMENT)
        QuestEvents::Listen(EventID::TOURNAMENT_RESULT, QuestEvents::Listener::Bind(this, &PlayQuest::OnTournamentResult));
}

void PlayQuest::CleanEventQuest() {
    BaseQuest::CleanEventQuest();
    EventManager::FinishGame.Remove(Game::Bind(this, &PlayQuest::OnFinishGame));
    // This test has to give the same answer as in Init. If targetType changed in between, the
    // tournament listener would stay registered, even after the quest is destroyed.
    if (targetType == TARGET_TYPE::TOURNAMENT)
        QuestEvents::Unlisten(EventID::TOURNAMENT_RESULT, QuestEvents::Listener::Bind(this, &PlayQuest::OnTournamentResult));
}

// The result is ignored, so a lost battle counts as played. PLAY takes battles of any mode,
// TRIAL_HERO only those in HERO_TRIAL mode.
void PlayQuest::OnFinishGame(bool) {
    if (targetType == TARGET_TYPE::TRIAL_HERO && StartGameData::selectedMode != Data::GameMode::HERO_TRIAL) return;
    currentCount(currentCount() + 1);
}

void PlayQuest::OnTournamentResult(engine::Component*, const std::any&) { currentCount(currentCount() + 1); }

void PlayQuest::RefreshLocalize() {
    switch (targetType) {
    case TARGET_TYPE::PLAY: description = LocalizeUtils::GetFormattedText("quest/play_game", Count()); break;
    case TARGET_TYPE::TOURNAMENT: description = LocalizeUtils::GetFormattedText("quest/play_tournament", Count()); break;
    case TARGET_TYPE::TRIAL_HERO: description = LocalizeUtils::GetFormattedText("quest/play_trial_hero", Count()); break;
    default: break;
    }
}

void PlayVictoryQuest::Init() {
    BaseQuest::Init();
    switch (targetType) {
    case TARGET_TYPE::MAP:
    case TARGET_TYPE::MAP_NIGHTMARE:
    case TARGET_TYPE::MAP_CHALLENGE:
        mapId = FirstVictim(ConfigStatics::VALUE_ALL);
        AddOnce(EventManager::FinishGame, Game::Bind(this, &PlayVictoryQuest::OnFinishGame));
        break;
    case TARGET_TYPE::TRIAL_HERO:
        AddOnce(EventManager::FinishGame, Game::Bind(this, &PlayVictoryQuest::OnFinishGame));
        break;
    default: break;
    }
}

void PlayVictoryQuest::CleanEventQuest() {
    BaseQuest::CleanEventQuest();
    EventManager::FinishGame.Remove(Game::Bind(this, &PlayVictoryQuest::OnFinishGame));
}

void PlayVictoryQuest::OnFinishGame(bool victory) {
    if (!victory) return;
    // Hero trials are settled here by mode alone; the map and difficulty tests below concern the
    // three map targets.
    if (targetType == TARGET_TYPE::TRIAL_HERO) {
        if (StartGameData::selectedMode == Data::GameMode::HERO_TRIAL) currentCount(currentCount() + 1);
        return;
    }
    if (mapId != ConfigStatics::VALUE_ALL && mapId != StartGameData::selectedMapId) return;
    // The difficulty must match exactly, a harder one does not stand in. For MAP_NIGHTMARE with
    // mapId 12, a victory on map 12 in NIGHTMARE adds 1, while the same map in HELL or NORMAL adds
    // nothing.
    Data::DifficultyType need = Data::DifficultyType::NORMAL;
    if (targetType == TARGET_TYPE::MAP_NIGHTMARE) need = Data::DifficultyType::NIGHTMARE;
    if (targetType == TARGET_TYPE::MAP_CHALLENGE) need = Data::DifficultyType::HELL;
    if (StartGameData::selectedDifficulty == need) currentCount(currentCount() + 1);
}

void PlayVictoryQuest::RefreshLocalize() {
    if (targetType == TARGET_TYPE::TRIAL_HERO) {
        description = LocalizeUtils::GetFormattedText("quest/play_trial_hero", Count());
        return;
    }
    // Victories on any map of a difficulty; a row naming its map keeps the row's own text.
    if (mapId != ConfigStatics::VALUE_ALL) return;
    switch (targetType) {
    case TARGET_TYPE::MAP: description = LocalizeUtils::GetFormattedText("quest/win_battles", Count()); break;
    case TARGET_TYPE::MAP_NIGHTMARE: description = LocalizeUtils::GetFormattedText("quest/win_battles_nightmare", Count()); break;
    case TARGET_TYPE::MAP_CHALLENGE: description = LocalizeUtils::GetFormattedText("quest/win_battles_hell", Count()); break;
    default: break;
    }
}

// ---- the encyclopedia tracker ----

void NewEnemyQuest::Init() {
    Guide& guide = BaseUser::Instance().GuideData();
    listEnemy = &guide.Enemies();
    mapTower = &guide.Towers();
    if (listEnemy->empty() || mapTower->empty()) {
        listEnemy = nullptr;
        mapTower = nullptr;
        return;
    }
    AddOnce(EventManager::StartGame, NoParam::Bind(this, &NewEnemyQuest::OnStartGame));
}

void NewEnemyQuest::CleanEventQuest() {
    BaseQuest::CleanEventQuest();
    EventManager::NewEnemySpawned.Remove(Enemy::Bind(this, &NewEnemyQuest::OnEnemySpawned));
    EventManager::NewTowerBuilt.Remove(Tower::Bind(this, &NewEnemyQuest::OnTowerBuilt));
    EventManager::StartGame.Remove(NoParam::Bind(this, &NewEnemyQuest::OnStartGame));
}

void NewEnemyQuest::OnStartGame() {
    // Removed before the Add calls below, so that one battle after another does not stack up
    // handlers, and a list completed meanwhile is no longer listened for.
    EventManager::NewEnemySpawned.Remove(Enemy::Bind(this, &NewEnemyQuest::OnEnemySpawned));
    EventManager::NewTowerBuilt.Remove(Tower::Bind(this, &NewEnemyQuest::OnTowerBuilt));
    // The record itself, read afresh: a restore or a reload replaces its lists.
    Guide& guide = BaseUser::Instance().GuideData();
    listEnemy = &guide.Enemies();
    mapTower = &guide.Towers();
    size_t enemiesMet = 0, towersMet = 0;
    for (const auto& e : *listEnemy)
        if (e.Unlock > 0) ++enemiesMet;
    for (const auto& [key, t] : *mapTower)
        if (t.IsUnlock()) ++towersMet;
    // Listens only while something is left to meet: with 39 of 40 enemies unlocked it subscribes,
    // with 40 of 40 it does not. Towers are decided separately in the same way.
    if (enemiesMet < listEnemy->size()) EventManager::NewEnemySpawned.Add(Enemy::Bind(this, &NewEnemyQuest::OnEnemySpawned));
    if (towersMet < mapTower->size()) EventManager::NewTowerBuilt.Add(Tower::Bind(this, &NewEnemyQuest::OnTowerBuilt));
}

void NewEnemyQuest::OnEnemySpawned(BaseEnemy* enemy) {
    auto& enemies = BaseUser::Instance().GuideData().Enemies();
    // The enemy's id is its index in the list, so an id outside the list is skipped instead of
    // writing past the end.
    if (!enemy || enemy->id < 0 || enemy->id >= static_cast<int>(enemies.size())) return;
    enemies[size_t(enemy->id)].Unlock = 1;
}

void NewEnemyQuest::OnTowerBuilt(BaseTower* tower) {
    if (!tower) return;
    auto& towers = BaseUser::Instance().GuideData().Towers();
    // Level and branch are passed as one sum: a tower at level 3 with branch 1 asks for the key of
    // 4.
    const int key = ConfigStatics::GetTowerIdUnlock(tower->id, tower->level + tower->branch);
    // Looked up with find, because operator[] would add an entry for an unknown key and change the
    // size OnStartGame compares against.
    auto it = towers.find(key);
    if (it == towers.end()) {
        Log::Exception("[Quest] Tower not in the encyclopedia: " + std::to_string(key));
        return;
    }
    it->second.Unlock = 1;
}
