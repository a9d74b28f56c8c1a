// Whole battles on the shipped maps: what a player should win is won, a player who builds
// nothing loses, and a seed with a script gives the same battle every time.
#include <gtest/gtest.h>

#include <vector>

#include "battle/game/CheckConditionService.h"
#include "battle/heroes/HeroSpawner.h"
#include "engine/core/Console.h"
#include "foundation/events/EventManager.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/core/effects/visual/GemEffect.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/heroes/BaseHero.h"
#include "battle/interface/controls/HeroButton.h"
#include "battle/interface/hud/UIManager.h"
#include "battle/towers/BaseSkill.h"
#include "foundation/util/PrefabPathUtils.h"
#include "tests/battle/harness/BattleHarness.h"
#include "tests/battle/harness/PlainPlayers.h"
#include "tests/battle/harness/StandInTemplates.h"

using battletest::BattleHarness;
using battletest::BattleOptions;
using battletest::BattleResult;
using battletest::ScriptedPlayer;

namespace {

BattleOptions Options(int mapId, uint64_t seed) {
    BattleOptions o;
    o.mapId = mapId;
    o.seed = seed;
    return o;
}

// Archers (kind 0) and mages (kind 2) on the spots that see most of each map's lanes, upgraded
// as the gold comes in. The first wave is called once the first towers stand.
ScriptedPlayer Defender(int mapId) {
    ScriptedPlayer p;
    switch (mapId) {
    case 0:
        p.Build(0, 2).Build(0, 3).Build(2, 4).CallWave().Build(0, 5).Build(2, 1).Build(0, 6).Upgrade(2).Upgrade(3)
            .Upgrade(4).Build(0, 0).Upgrade(5).Upgrade(6).Upgrade(2).Upgrade(3).Upgrade(4).Build(2, 7).Build(0, 8);
        break;
    case 1:
        p.Build(0, 5).Build(0, 6).Build(2, 7).CallWave().Build(0, 8).Build(2, 4).Upgrade(5).Upgrade(6).Upgrade(7)
            .Build(0, 9).Upgrade(8).Upgrade(4).Upgrade(5).Upgrade(6).Upgrade(7).Build(2, 2).Build(2, 3);
        break;
    default:
        p.Build(0, 2).Build(0, 3).Build(2, 4).Build(0, 6).CallWave().Build(2, 7).Upgrade(2).Upgrade(3).Upgrade(4)
            .Build(2, 8).Build(2, 9).Upgrade(6).Upgrade(7).Upgrade(8).Upgrade(9).Upgrade(2).Upgrade(3).Upgrade(4)
            .Upgrade(7).Upgrade(8).Upgrade(9).Build(0, 0).Build(0, 10);
        break;
    }
    return p;
}

constexpr const char* kBareHero = R"({"name":"hero","components":[{"type":"BaseHero"}]})";

// A map played by the generic plain player with its heroes, on normal.
BattleResult PlayKept(int mapId) { return battletest::PlayPlain(Options(mapId, 1), battletest::PlainRule{}); }

} // namespace

TEST(BattleRunTest, NobodyBuildsAndEveryMapIsLost) {
    for (int map = 0; map < 3; ++map) {
        SCOPED_TRACE("map " + std::to_string(map));
        BattleHarness h(Options(map, 3));
        ScriptedPlayer p;
        p.CallWave();
        BattleResult r = h.Run(p);
        EXPECT_TRUE(r.ended);
        EXPECT_FALSE(r.victory);
        EXPECT_EQ(r.lives, 0);
        EXPECT_GT(r.escapes, 0);
        // Only map 0's royal guards, which its script puts on the road, fight what comes by.
        if (map != 0) EXPECT_EQ(r.kills, 0);
        EXPECT_EQ(r.stars, 1);  // lives 0 is below the 2-star mark
    }
}

// Every unit that deals or takes damage has a picture in the battle's damage record, so the
// record logs no missing portrait.
TEST(BattleRunTest, EveryFightingUnitHasAPictureInTheDamageRecord) {
    engine::ConsoleCapture capture;
    BattleHarness h(Options(0, 1));
    ScriptedPlayer p = Defender(0);
    BattleResult r = h.Run(p);
    ASSERT_TRUE(r.ended);
    EXPECT_GT(r.kills, 0);
    EXPECT_FALSE(capture.Contains("Sprite null"));
}

// Every kill shows the gold it brings, rising where the enemy fell.
TEST(BattleRunTest, AKillShowsTheGoldItBrings) {
    BattleHarness h(Options(0, 1));
    ScriptedPlayer p = Defender(0);
    struct Kill {
        int gold;
        engine::Vec3 at;
    };
    std::vector<Kill> fresh;
    int kills = 0, shown = 0;
    EventManager::CombatEvent::Handler seen([&](BaseEnemy* enemy, BaseUnit*) {
        if (enemy && enemy->goldDrop > 0) fresh.push_back({enemy->goldDrop, enemy->Position()});
    });
    EventManager::UnitKillAnEnemy.Add(seen);
    h.Start();
    for (int i = 0; i < 60 * 60 * 3 && kills < 5; ++i) {
        h.Step(&p);
        for (const Kill& k : fresh) {
            ++kills;
            for (GemEffect* pop : EffectSpawner::Instance()->gameObject()->GetComponentsInChildren<GemEffect>(false))
                if (pop->type == GemEffect::TYPE::GOLD && pop->shownText == "+ " + std::to_string(k.gold) &&
                    engine::Vec2::Distance(pop->gameObject()->position().xy(), k.at.xy()) < 1.0f) {
                    ++shown;
                    break;
                }
        }
        fresh.clear();
    }
    EventManager::UnitKillAnEnemy.Remove(seen);
    EXPECT_GE(kills, 5);
    EXPECT_EQ(shown, kills);
}

TEST(BattleRunTest, ShootersWinEveryMap) {
    for (int map = 0; map < 3; ++map)
        for (uint64_t seed : {1u, 2u}) {
            SCOPED_TRACE("map " + std::to_string(map) + " seed " + std::to_string(seed));
            BattleHarness h(Options(map, seed));
            ScriptedPlayer p = Defender(map);
            BattleResult r = h.Run(p);
            ASSERT_TRUE(r.ended);
            EXPECT_TRUE(r.victory) << "lives " << r.lives << " kills " << r.kills << " escapes " << r.escapes;
            EXPECT_GE(r.stars, 2);
            EXPECT_GT(r.kills, 0);
            EXPECT_TRUE(p.dropped.empty());
            EXPECT_EQ(r.wavesStarted, Gameplay::GameData::Instance().TotalWave);
        }
}

TEST(BattleRunTest, SameSeedAndScriptGiveTheSameBattleFrameForFrame) {
    auto run = [](uint64_t seed) {
        BattleHarness h(Options(1, seed));
        ScriptedPlayer p = Defender(1);
        p.CallWavesEarly();
        return h.Run(p);
    };
    BattleResult a = run(9), b = run(9), c = run(10);
    ASSERT_TRUE(a.ended);
    EXPECT_EQ(a.frames, b.frames);
    ASSERT_EQ(a.trace.size(), b.trace.size());
    for (size_t i = 0; i < a.trace.size(); ++i) ASSERT_EQ(a.trace[i], b.trace[i]) << "frame " << i;
    EXPECT_EQ(a.lives, b.lives);
    EXPECT_EQ(a.gold, b.gold);
    EXPECT_EQ(a.gems, b.gems);
    EXPECT_EQ(a.kills, b.kills);
    // Another seed draws other lanes.
    EXPECT_NE(a.trace, c.trace);
}

TEST(BattleRunTest, HeroesTakeTheFieldAtTheHeroSpots) {
    BattleHarness::LoadStaticData();
    BattleScene::RegisterComponents();
    battletest::StandInTemplates bare;
    for (int id : {0, 2, 5}) bare.Add(PrefabPathUtils::Hero(id, 0), kBareHero);
    struct Case {
        std::vector<int> heroes;
        int shownButtons;
    };
    // Map 0 has two hero spots; a third hero stands at the first.
    const Case cases[] = {{{0, 2, 5}, 3}, {{2}, 1}, {{0, 42}, 1}};
    for (const Case& c : cases) {
        BattleOptions o = Options(0, 6);
        o.heroes = c.heroes;
        BattleHarness h(o);
        ASSERT_TRUE(h.StepUntil([&] { return h.MapReady(); }));
        // The battle scene installs its HUD on the controller, which binds the heroes to its buttons.
        ASSERT_NE(h.Controller()->hud, nullptr);
        auto* ui = UIManager::Instance();
        ASSERT_NE(ui, nullptr);
        int shown = 0;
        for (HeroButton* b : ui->listBtnHero) {
            if (!b->IsShown()) continue;
            ++shown;
            ASSERT_NE(b->myHero(), nullptr);
            EXPECT_EQ(b->myHero()->movementModule.btnHeroUI, b);
            EXPECT_TRUE(b->myHero()->gameObject()->activeSelf());
        }
        EXPECT_EQ(shown, c.shownButtons);
        EXPECT_EQ(h.Controller()->heroesPrevious.size(), c.heroes.size());
        auto spots = h.Runtime()->FindObjectsWithTag(TagConstants::HERO_POINT);
        ASSERT_EQ(spots.size(), 2u);
        auto active = HeroSpawner::Instance()->GetListHeroActive();
        for (size_t i = 0; i < active.size(); ++i) {
            engine::Vec3 spot = spots[i == 1 ? 1 : 0]->position();
            engine::Vec3 at = active[i]->Position();
            EXPECT_GE(at.x, spot.x);
            EXPECT_LE(at.x, spot.x + 0.3f);
            EXPECT_GE(at.y, spot.y);
            EXPECT_LE(at.y, spot.y + 0.3f);
            EXPECT_FLOAT_EQ(at.z, at.y / 10.0f);
        }
    }
}

TEST(BattleRunTest, StartUpTakesAFramePerStepAndStopsWithTheScene) {
    {
        BattleHarness h(Options(2, 1));
        h.StepUntil([&] { return h.Controller() && h.Controller()->startUpDone; });
        int kinds = int(Gameplay::GameData::Instance().GetListEnemyMap().size());
        // Steps 1-3 and 5-7 take a frame each, the preload one frame per enemy kind.
        EXPECT_EQ(h.Result().frames, 6 + kinds);
        EXPECT_EQ(EnemySpawner::Instance()->PooledCount(0), 1) << "each kind of the map waits in the pool";
    }
    BattleHarness h(Options(0, 1));
    h.StepFrames(2);
    EXPECT_FALSE(h.Controller()->startUpDone);
    h.Stop();
    EXPECT_EQ(Gameplay::GameData::Instance().TotalWave, 0) << "the battle state is made anew";
    EXPECT_EQ(GameController::Instance(), nullptr);
}

TEST(BattleRunTest, TowerSkillsCostTheirLevelsPrice) {
    BattleHarness h(Options(0, 1));
    ASSERT_TRUE(h.StepUntil([&] { return h.MapReady(); }));
    BaseSkill skill;
    skill.price = {50, 80, 120};
    auto& data = Gameplay::GameData::Instance();
    int gold = data.Gold();
    EventManager::OnUpgradeSkill(&skill, 1);
    EXPECT_EQ(data.Gold(), gold - 80);
    EventManager::OnUpgradeSkill(&skill, 7);
    EXPECT_EQ(data.Gold(), gold - 80);
}

// A person plays battle after battle in one run of the game: nothing of one battle (its heroes,
// towers, pools, random draws, records, nor a template a test stood in for a while) may change
// the next, so the same battle played again is the same frame for frame.
TEST(BattleRunTest, ASecondBattleInOneRunPlaysAsTheFirst) {
    const int map = 5;  // its heroes decide its third star
    BattleResult first = PlayKept(map);
    ASSERT_TRUE(first.ended);
    {
        battletest::StandInTemplates bare;
        for (int id : {0, 2}) bare.Add(PrefabPathUtils::Hero(id, 0), kBareHero);
        BattleResult between = PlayKept(19);
        ASSERT_TRUE(between.ended);
        BattleResult withBareHeroes = PlayKept(map);
        EXPECT_NE(withBareHeroes.trace, first.trace) << "the stand-ins took the field";
    }
    BattleResult again = PlayKept(map);
    ASSERT_TRUE(again.ended);
    EXPECT_EQ(again.frames, first.frames);
    ASSERT_EQ(again.trace.size(), first.trace.size());
    for (size_t i = 0; i < first.trace.size(); ++i) ASSERT_EQ(again.trace[i], first.trace[i]) << "frame " << i;
    EXPECT_EQ(again.stars, first.stars);
    EXPECT_EQ(again.lives, first.lives);
    EXPECT_EQ(again.gold, first.gold);
    EXPECT_EQ(again.kills, first.kills);
}

// The player's list of build spots is kept between frames; a spot freed meanwhile leaves it, and
// the orders index the spots that stand.
TEST(BattleRunTest, TheBuildSpotListLosesAFreedSpot) {
    BattleOptions o;
    o.mapId = 0;
    o.seed = 1;
    BattleHarness h(o);
    h.Start();
    ASSERT_TRUE(h.StepUntil([&] { return h.MapReady(); }, 600));
    const std::vector<TowerPointController*> before = h.Spots();
    ASSERT_GE(before.size(), 2u);
    EXPECT_EQ(&h.Spots(), &h.Spots()) << "the same kept list";
    TowerPointController* gone = before[0];
    engine::Object::Destroy(gone->gameObject());
    h.Step();  // freed at the end of the frame
    const std::vector<TowerPointController*> after = h.Spots();
    ASSERT_EQ(after.size(), before.size() - 1);
    EXPECT_EQ(std::vector<TowerPointController*>(before.begin() + 1, before.end()), after);
    EXPECT_EQ(h.Spot(0), before[1]);
}

// A hell battle counts what its challenge conditions ask (towers of each kind, heroes, lives), as the
// battle's scene starts it in the game, so the stars it reports are the conditions' and not always
// the full nine; a campaign battle counts nothing.
TEST(BattleRunTest, AHellBattleCountsWhatItsChallengeConditionsAsk) {
    BattleHarness::LoadStaticData();
    for (bool hell : {true, false}) {
        BattleOptions o = Options(0, 1);
        if (hell) {
            o.mode = Data::GameMode::CHALLENGE;
            o.difficulty = Data::DifficultyType::HELL;
        }
        BattleHarness h(o);
        ASSERT_TRUE(h.StepUntil([&] { return h.MapReady(); }));
        h.CallNextWave();
        h.StepFrames(5);
        ASSERT_EQ(h.Build(0, 0), ScriptedPlayer::Outcome::Done);
        ASSERT_EQ(h.Build(2, 1), ScriptedPlayer::Outcome::Done);
        h.StepFrames(5);
        MapDataUse used;
        ASSERT_EQ(CheckConditionService::GetConditionData(used), hell);
        if (!hell) continue;
        EXPECT_EQ(used.Archer, 1);
        EXPECT_EQ(used.Mage, 1);
        EXPECT_EQ(used.Barrack, 0);
        EXPECT_EQ(used.Heart, Gameplay::GameData::Instance().CurrentHealth());
    }
}
