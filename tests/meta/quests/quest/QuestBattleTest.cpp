// Quests counting real battles: two harness battles of map 0 with its kept build order, a hero
// skill and two battle items; each quest kind of the table must move by exactly what the battles
// did, as counted beside them from the same event buses. The second battle proves that the
// listeners of the per-battle events renew their subscriptions at its start.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "battle/enemies/EnemySpawner.h"
#include "battle/heroes/BaseHero.h"
#include "battle/heroes/HeroSpawner.h"
#include "battle/towers/archer/ArcherTower.h"
#include "battle/towers/barrack/Soldier.h"
#include "battle/towers/golem/GolemTower.h"
#include "battle/towers/mage/MageTower.h"
#include "meta/quests/quest/BattleQuests.h"
#include "meta/quests/quest/QuestKinds.h"
#include "meta/quests/quest/QuestManager.h"
#include "state/user/Guide.h"
#include "foundation/core/Constants.h"
#include "state/progress/Info.h"
#include "state/records/AnalyticsData.h"
#include "tests/battle/harness/PlainPlayers.h"
#include "tests/battle/harness/PlayerScript.h"
#include "tests/meta/quests/quest/QuestTestKit.h"

using namespace questtest;

namespace {

constexpr int kBig = 1000000;  // targets no battle reaches

// What the battles did, counted from the buses beside the quests.
struct Observed {
    // Counts each kill event with a non-null enemy. The two maps below split the same events, so
    // they must only be raised together with this total.
    int kills = 0;
    std::map<int, int> killsById;
    // Can add up to less than kills: a kill with no killer, or with one that KindOf does not know,
    // is left out here but still counted in kills and killsById.
    std::map<int, int> killsByKind;  // 0 archer, 1 barrack troops, 2 mage, 3 golem
    int builds = 0, mageBuilds = 0, sells = 0, skills = 0, heroDeaths = 0, victories = 0, battles = 0;
    std::map<int, int> itemUses;
    int allEarlyBattles = 0;
    // Starts true and can only turn false, over both battles together. Values 5, 0, 3 from the
    // event leave it false from the second one on, so the wave row expects 1 or 0, not a count of
    // battles.
    bool allEarly = true;
    bool heroDiedThisBattle = false;
    // Raised at the finish event when no hero died in that battle. The survival row uses it only
    // while heroDeaths is 0: one clean battle followed by one with a death leaves 1 here, but the
    // row expects 0.
    int survivedBattles = 0;
};

// Maps a killer to the tower kind numbers used as victims by the KILL_BY rows. A figure is first
// replaced by its tower, because the casts below look for tower classes and would otherwise miss
// its kills.
int KindOf(BaseUnit* killer) {
    // The archers and the mage standing on a tower kill for it.
    if (auto* figure = dynamic_cast<ShotFigure*>(killer); figure && figure->Tower()) killer = figure->Tower();
    if (dynamic_cast<ArcherTower*>(killer)) return 0;
    if (dynamic_cast<GolemTower*>(killer)) return 3;
    if (dynamic_cast<MageTower*>(killer)) return 2;
    if (dynamic_cast<Soldier*>(killer) || dynamic_cast<TreeMinion*>(killer)) return 1;
    // No tower kind, for any other killer. The kill handler tests for k >= 0, so this value never
    // becomes a key in killsByKind.
    return -1;
}

// One row of the table: a quest's definition and the count it should reach. The function is called
// only after both battles, so it sees the final totals. Empty victims mean any enemy for KILL but
// no tower at all for KILL_BY, which the "no kind" row checks.
struct QuestCase {
    const char* name;
    QUEST_TYPE type;
    TARGET_TYPE target;
    std::vector<int> victims;
    int order;
    std::function<int(const Observed&)> expected;
};

} // namespace

TEST(QuestBattle, EveryBattleKindMovesByExactlyWhatTheBattlesDid) {
    // The generic plain player's plan for map 0: it builds, upgrades and brings heroes.
    auto script = battletest::PlainScriptFor(0, battletest::PlainRule{});
    // The plan is dereferenced in the battle loop, so a missing one must stop the test here.
    ASSERT_TRUE(script);
    Observed seen;
    std::vector<QuestCase> cases;
    std::vector<std::shared_ptr<BaseQuest>> quests;
    // Held by pointer because each quest keeps the raw address of its record; growth of the vector
    // must not move the records themselves.
    std::vector<std::unique_ptr<Data::QuestItem>> records;

    // Map 0 sends enemies of kinds 0 and 6; a quest for kind 6 counts only those.
    constexpr int kSomeEnemy = 6;
    auto build = [&] {
        // Rows that expect a constant 0 are controls: they fail if a quest ignores its filter. The
        // row for one enemy kind captures by reference, which is valid later because kSomeEnemy
        // lives in the test body, not in this lambda.
        cases = {
            {"kill any enemy", QUEST_TYPE::KILL, TARGET_TYPE::ENEMY, {}, 0, [](const Observed& o) { return o.kills; }},
            {"kill enemies of one kind", QUEST_TYPE::KILL, TARGET_TYPE::ENEMY, {kSomeEnemy}, 0,
             [&](const Observed& o) { return o.killsById.count(kSomeEnemy) ? o.killsById.at(kSomeEnemy) : 0; }},
            {"kill an enemy not on the map", QUEST_TYPE::KILL, TARGET_TYPE::ENEMY, {999}, 0, [](const Observed&) { return 0; }},
            {"kills by archers", QUEST_TYPE::KILL_BY, TARGET_TYPE::TOWER, {0}, 0,
             [](const Observed& o) { return o.killsByKind.count(0) ? o.killsByKind.at(0) : 0; }},
            {"kills by mages", QUEST_TYPE::KILL_BY, TARGET_TYPE::TOWER, {2}, 0,
             [](const Observed& o) { return o.killsByKind.count(2) ? o.killsByKind.at(2) : 0; }},
            {"kills by no kind", QUEST_TYPE::KILL_BY, TARGET_TYPE::TOWER, {}, 0, [](const Observed&) { return 0; }},
            {"towers built and upgraded", QUEST_TYPE::BUILD, TARGET_TYPE::TOWER, {}, 0, [](const Observed& o) { return o.builds; }},
            {"mage towers", QUEST_TYPE::BUILD, TARGET_TYPE::MAGE_TOWER, {}, 0, [](const Observed& o) { return o.mageBuilds; }},
            {"towers sold (counted)", QUEST_TYPE::SELL, TARGET_TYPE::TOWER, {}, 100, [](const Observed& o) { return o.sells; }},
            {"hero skills", QUEST_TYPE::CAST, TARGET_TYPE::HERO, {}, 0, [](const Observed& o) { return o.skills; }},
            {"any item", QUEST_TYPE::USE, TARGET_TYPE::ITEM, {}, 0,
             [](const Observed& o) {
                 // Sums over all ids. With items 0 and 2 used once in each of two battles the map
                 // is {0: 2, 2: 2} and this gives 4, while the meteor row expects 2.
                 int n = 0;
                 for (auto& [id, c] : o.itemUses) n += c;
                 return n;
             }},
            {"the meteor", QUEST_TYPE::USE, TARGET_TYPE::ITEM, {0}, 0,
             [](const Observed& o) { return o.itemUses.count(0) ? o.itemUses.at(0) : 0; }},
            {"battles played", QUEST_TYPE::PLAY, TARGET_TYPE::PLAY, {}, 0, [](const Observed& o) { return o.battles; }},
            {"map 0 won on normal", QUEST_TYPE::PLAY_VICTORY, TARGET_TYPE::MAP, {0}, 0,
             [](const Observed& o) { return o.victories; }},
            {"map 0 won on nightmare", QUEST_TYPE::PLAY_VICTORY, TARGET_TYPE::MAP_NIGHTMARE, {0}, 0,
             [](const Observed&) { return 0; }},
            {"battles without a hero's death", QUEST_TYPE::SURVIVAL, TARGET_TYPE::HERO, {}, 0,
             [](const Observed& o) { return o.heroDeaths == 0 ? o.survivedBattles : 0; }},
            {"every wave called early", QUEST_TYPE::COUNT, TARGET_TYPE::WAVE, {}, 0,
             [](const Observed& o) { return o.allEarly ? 1 : 0; }},
        };
        // Quests go before records, since they point into them.
        quests.clear();
        records.clear();
        // The index i ties cases, quests and records together, and the final comparison relies on
        // it. Skipping a row here would shift every later one.
        for (size_t i = 0; i < cases.size(); ++i) {
            const QuestCase& c = cases[i];
            auto q = QuestManager::CreateQuest(c.type);
            ASSERT_TRUE(q) << c.name;
            auto row = Row(int(i), c.type, c.target, {kBig}, c.victims, false, 0, c.order);
            q->SetLocalData(row.get());
            q->Init();
            records.push_back(std::make_unique<Data::QuestItem>(int(i)));
            q->SetData(records.back().get());
            quests.push_back(q);
        }
    };

    EventManager::CombatEvent::Handler kill([&](BaseEnemy* e, BaseUnit* killer) {
        if (!e) return;
        ++seen.kills;
        ++seen.killsById[e->id];
        // The kind is looked up only for a non-null killer. A kill by a Soldier of enemy 6 adds
        // one to kills, to killsById[6] and to killsByKind[1].
        if (int k = killer ? KindOf(killer) : -1; k >= 0) ++seen.killsByKind[k];
    });
    EventManager::TowerEvent::Handler built([&](BaseTower* t) {
        ++seen.builds;
        if (dynamic_cast<MageTower*>(t)) ++seen.mageBuilds;
    });
    EventManager::TowerEvent::Handler sold([&](BaseTower*) { ++seen.sells; });
    EventManager::EventQuest0::Handler skill([&](int) { ++seen.skills; });
    // Counts events and ignores the amount. The two agree here because the item hook below always
    // reports an amount of 1.
    EventManager::EventQuest1::Handler item([&](int id, int) { ++seen.itemUses[id]; });
    EventManager::UnitEvent::Handler heroDied([&](BaseUnit*) { ++seen.heroDeaths; seen.heroDiedThisBattle = true; });
    // An event value of 0 or less means the wave was not called early.
    EventManager::IntEvent::Handler early([&](int s) { seen.allEarly = seen.allEarly && s > 0; });
    // Reads the flag of the battle that is ending, so a hero's death must have been reported
    // before this event to count against it.
    EventManager::GameEvent::Handler finish([&](bool won) {
        ++seen.battles;
        if (won) ++seen.victories;
        if (!seen.heroDiedThisBattle) ++seen.survivedBattles;
    });
    // These six are added once and stay through both battles, unlike the two added after each
    // Start below.
    EventManager::UnitKillAnEnemy.Add(kill);
    EventManager::SellTower.Add(sold);
    EventManager::HeroSkill.Add(skill);
    EventManager::UseItem.Add(item);
    EventManager::IsNextWaveCalledEarly.Add(early);
    EventManager::FinishGame.Add(finish);

    for (int battle = 0; battle < 2; ++battle) {
        SCOPED_TRACE("battle " + std::to_string(battle));
        battletest::BattleOptions o;
        o.mapId = 0;
        // Seeds 11 and 12, so the second battle is not given the same seed as the first.
        o.seed = 11 + uint64_t(battle);
        o.heroes = {0};
        o.preparePlayer = [] {
            auto& heroes = BaseUser::Instance().InfoData().Heroes;
            // Entry 0 must exist before it is unlocked on the next line; an existing list is kept
            // as it is.
            if (heroes.empty()) heroes.emplace_back(0);
            heroes[0].Unlock = 1;
        };
        // Built only once, so the same quests must carry their counts through both battles.
        // Building them again would lose the first battle's counts and hide a failed renewal of
        // subscriptions.
        if (battle == 0) build();  // the quests exist before the first battle starts
        battletest::BattleHarness h(o);
        h.Start();
        // The per-battle events are renewed by the battle: the test's own listeners too.
        EventManager::NewTowerBuilt.Add(built);
        EventManager::KillAnHero.Add(heroDied);
        // Without this reset a death in the first battle would also mark the second as not
        // survived.
        seen.heroDiedThisBattle = false;
        h.itemUser = [](int id, engine::Vec3) {
            EventManager::OnUseItem(id, 1);  // what the item bar raises when an item is used
            return true;
        };
        // A fresh copy for each battle, so the second starts from the unplayed plan.
        battletest::ScriptedPlayer p = script->player;
        bool cast = false, used = false;
        for (int64_t f = 0; h.Step(&p); ++f) {
            // First tried at step 901, then again on every step until an active hero has a current
            // skill. The flag limits it to one cast per battle.
            if (!cast && f > 900 && HeroSpawner::Instance()) {
                auto heroes = HeroSpawner::Instance()->GetListHeroActive();
                if (!heroes.empty() && heroes[0]->skillModule.GetSkillCurrent()) {
                    heroes[0]->PlaySkillActive(heroes[0]->Position(), {});
                    cast = true;
                }
            }
            if (!used && f > 1200) {
                // Item 0 feeds both item rows and item 2 only the "any item" row, so the two rows
                // must end with different counts.
                h.UseItem(0, {0, 0, 0});
                h.UseItem(2, {0, 0, 0});
                used = true;
            }
        }
        // The loop stops when Step returns false; this checks that the battle really ended, as the
        // rows fed by the finish event depend on it.
        ASSERT_TRUE(h.Result().ended);
        EXPECT_TRUE(cast) << "the hero played its skill";
    }
    // The handlers refer to locals of this test, so they must leave the global buses before it
    // returns.
    EventManager::UnitKillAnEnemy.Remove(kill);
    EventManager::SellTower.Remove(sold);
    EventManager::HeroSkill.Remove(skill);
    EventManager::UseItem.Remove(item);
    EventManager::IsNextWaveCalledEarly.Remove(early);
    EventManager::FinishGame.Remove(finish);

    // The checks up to the loop keep it from passing on empty counts, where 0 would equal 0 in row
    // after row.
    ASSERT_GT(seen.kills, 0);
    ASSERT_EQ(seen.battles, 2);
    EXPECT_GE(seen.skills, 2);
    EXPECT_GT(seen.builds, 2);
    EXPECT_GT(seen.killsById[kSomeEnemy], 0);
    EXPECT_LT(seen.killsById[kSomeEnemy], seen.kills) << "the filter has something to leave out";
    for (size_t i = 0; i < cases.size(); ++i) {
        const QuestCase& c = cases[i];
        // The saved record and the quest's own count are compared separately, so a quest that
        // updates only one of them fails.
        EXPECT_EQ(records[i]->Count, c.expected(seen)) << c.name;
        EXPECT_EQ(quests[i]->currentCount(), c.expected(seen)) << c.name;
    }
}

// A death reported twice (a killing blow and a skill's report in one frame) counts once: the kill
// event's own guard; and a battle that never finishes adds nothing.
TEST(QuestBattle, ADeathReportedTwiceCountsOnce) {
    auto q = std::dynamic_pointer_cast<KillQuest>(QuestManager::CreateQuest(QUEST_TYPE::KILL));
    ASSERT_TRUE(q);
    auto row = Row(0, QUEST_TYPE::KILL, TARGET_TYPE::ENEMY, {kBig});
    q->SetLocalData(row.get());
    q->Init();
    Data::QuestItem record(0);
    q->SetData(&record);
    {
        battletest::BattleOptions o;
        o.mapId = 0;
        // The inner block ends the harness before the record is read, so its teardown is covered
        // by that last check too.
        battletest::BattleHarness h(o);
        h.Start();
        battletest::ScriptedPlayer p;
        p.CallWave();
        // The condition steps the battle itself, because that is how the player gets to act and
        // call the wave. It ends once an enemy is active, so front() below is valid.
        ASSERT_TRUE(h.StepUntil([&] {
            h.Step(&p);
            return EnemySpawner::Instance() && !EnemySpawner::Instance()->ActiveEnemies().empty();
        }));
        BaseEnemy* enemy = EnemySpawner::Instance()->ActiveEnemies().front();
        EventManager::OnUnitKillAnEnemy(enemy, nullptr);
        EventManager::OnUnitKillAnEnemy(enemy, nullptr);
        // Two events for the same enemy, with no step between them, leave one pending kill in the
        // quest. A null killer does not stop a KILL quest from counting.
        EXPECT_EQ(q->tempCount, 1);
    }
    EXPECT_EQ(record.Count, 0) << "kills reach the quest only when the battle finishes";
}

// The encyclopedia tracker marks the enemies and towers a battle meets.
TEST(QuestBattle, TheTrackerMarksWhatABattleMeets) {
    auto tracker = QuestKinds::MakeNewEnemyQuest();
    battletest::BattleOptions o;
    o.mapId = 0;
    o.preparePlayer = [&] {
        // A player who has met nothing yet.
        Guide& guide = BaseUser::Instance().GuideData();
        guide.Enemies().clear();
        // Ids 0 to 39 are stored in order, so index equals id in the checks below. Entry 39 is the
        // control: present, but expected to stay locked.
        for (int id = 0; id < 40; ++id) guide.Enemies().emplace_back(id, 0, 0);
        guide.Towers().clear();
        for (int kind = 0; kind < 4; ++kind)
            for (int index = 0; index < 6; ++index)
                guide.Towers()[ConfigStatics::GetTowerIdUnlock(kind, index)] = Data::UnitItem(kind, 0, 0);
        // Runs after the guide is refilled, so the tracker starts from the emptied state and not
        // from an earlier one.
        tracker->Init();
    };
    battletest::BattleHarness h(o);
    battletest::ScriptedPlayer p;
    p.Build(0, 2).CallWave();
    // 2400 frames; the checks that follow do not ask whether the battle has finished.
    h.StepFrames(60 * 40, &p);
    Guide& guide = BaseUser::Instance().GuideData();
    EXPECT_TRUE(guide.Enemies()[0].IsUnlock()) << "map 0's first enemy was met";
    EXPECT_FALSE(guide.Enemies()[39].IsUnlock());
    EXPECT_TRUE(guide.Towers().at(ConfigStatics::GetTowerIdUnlock(0, 0)).IsUnlock()) << "the archer tower built";
    tracker->CleanEventQuest();
}
