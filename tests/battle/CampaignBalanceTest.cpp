// The plain players of the balance proof and the proof's judgement. The proof itself plays some
// two thousand battles and runs from an optimised build of tools/balance (ctest: CampaignBalanceProof);
// here: the players read the map they meet, a progressed player's levels reach the battle, and the
// judgement names every property that does not hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "battle/heroes/BaseHero.h"
#include "battle/heroes/HeroSpawner.h"
#include "tests/battle/harness/CampaignProof.h"
#include "tests/battle/harness/PlayerScript.h"

using battletest::BattleHarness;
using battletest::BattleOptions;
using battletest::PlainPlayer;
using battletest::ScriptedPlayer;

namespace {

using K = ScriptedPlayer::Kind;

// The plan a player makes on map 0 once it is ready.
ScriptedPlayer PlanOn(int map, PlainPlayer who, std::vector<int>* ranked = nullptr) {
    BattleOptions o;
    o.mapId = map;
    BattleHarness h(o);
    h.Start();
    EXPECT_TRUE(h.StepUntil([&] { return h.MapReady(); }, 600));
    if (ranked) *ranked = battletest::RankedSpots(h);
    return battletest::PlanFor(h, battletest::RuleOf(who));
}

int Count(const ScriptedPlayer& p, K kind) {
    return int(std::count_if(p.orders.begin(), p.orders.end(), [&](auto& o) { return o.kind == kind; }));
}

TEST(PlainPlayersTest, EachPlayerBuildsByItsRuleOnTheSpotsThatSeeMostOfTheLanes) {
    std::vector<int> ranked;
    ScriptedPlayer generic = PlanOn(0, PlainPlayer::GENERIC, &ranked);
    const int spots = int(ranked.size());
    ASSERT_GE(spots, 6);
    // The ranking follows the lane within reach of each spot.
    std::vector<float> cover;
    {
        BattleHarness h(BattleOptions{});
        h.Start();
        ASSERT_TRUE(h.StepUntil([&] { return h.MapReady(); }, 600));
        for (int s : ranked) cover.push_back(battletest::LaneCover(h.Spot(s)->gameObject()->position().xy()));
    }
    EXPECT_TRUE(std::is_sorted(cover.rbegin(), cover.rend()));
    EXPECT_GT(cover.front(), cover.back());

    struct Case {
        PlainPlayer who;
        int builds, upgrades;
        std::set<int> kinds;
    } cases[] = {
        {PlainPlayer::GENERIC, spots, 4 * spots, {0, 1, 2, 3}},
        {PlainPlayer::BUILDS_ONLY, spots, 0, {0, 1, 2, 3}},
        {PlainPlayer::ARCHERS, spots, 4 * spots, {0}},
        {PlainPlayer::BARRACKS, spots, 4 * spots, {1}},
        {PlainPlayer::ONE_SPOT, 1, 4, {0}},
        {PlainPlayer::NOTHING, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(battletest::PlainPlayerName(c.who));
        ScriptedPlayer p = c.who == PlainPlayer::GENERIC ? generic : PlanOn(0, c.who);
        EXPECT_EQ(Count(p, K::Build), c.builds);
        EXPECT_EQ(Count(p, K::Upgrade), c.upgrades);
        std::set<int> kinds;
        for (auto& o : p.orders)
            if (o.kind == K::Build) kinds.insert(o.a);
        EXPECT_EQ(kinds, c.kinds);
        EXPECT_EQ(Count(p, K::CallWave), 1) << "the first wave is called once";
        if (c.builds > 0) {
            // The best spot first, two towers before the first wave.
            EXPECT_EQ(p.orders[0].b, ranked[0]);
            EXPECT_EQ(p.orders[c.builds > 1 ? 2 : 1].kind, K::CallWave);
        }
    }
}

TEST(PlainPlayersTest, APlayerPlansAroundTheTowersAMapForbids) {
    std::string file = battletest::CrowdMapFile(3);
    // Mages (kind 2) forbidden at level 0.
    const std::string header = ",5000,100000,10,20,18,10,\n";
    const size_t at = file.find(header);
    ASSERT_NE(at, std::string::npos);
    file.replace(at, header.size(), ",5000,100000,10,20,18,10,2_0_0\n");
    BattleOptions o;
    o.mapFile = file;
    BattleHarness h(o);
    h.Start();
    ASSERT_TRUE(h.StepUntil([&] { return h.MapReady(); }, 600));
    ScriptedPlayer p = battletest::PlanFor(h, battletest::RuleOf(PlainPlayer::GENERIC));
    for (auto& order : p.orders)
        if (order.kind == K::Build) {
            EXPECT_NE(order.a, 2);
        }
    EXPECT_EQ(Count(p, K::Build), int(h.Spots().size())) << "another kind takes the mage's spot";
}

TEST(PlainPlayersTest, AProgressedPlayersLevelsReachTheBattle) {
    auto heroLevel = [](battletest::Progress progress) {
        BattleOptions o;
        o.heroes = {0};
        o.progress = progress;
        BattleHarness h(o);
        h.Start();
        EXPECT_TRUE(h.StepUntil([&] { return h.MapReady(); }, 600));
        BaseHero* hero = HeroSpawner::Instance() ? HeroSpawner::Instance()->GetHeroActive(0) : nullptr;
        EXPECT_NE(hero, nullptr);
        int archerTree = BaseUser::Instance().InfoData().GetTowerUpgradeLevel(Data::UpgradeType::Archer);
        return std::pair{hero ? hero->level : -1, archerTree};
    };
    EXPECT_EQ(heroLevel({}), (std::pair{1, 0}));
    EXPECT_EQ(heroLevel({12, 3, 0}), (std::pair{12, 3}));
}

battletest::ProofRun Run(int map, PlainPlayer p, Data::DifficultyType d, int seed, bool won, int stars, int lost) {
    battletest::ProofRun r;
    r.job = {map, p, d, seed};
    r.played = r.ended = true;
    r.victory = won;
    r.stars = stars;
    r.lost = lost;
    return r;
}

// A map whose every property holds, on seeds 1 and 2.
std::vector<battletest::ProofRun> SoundMap(int map, int lost) {
    using D = Data::DifficultyType;
    std::vector<battletest::ProofRun> runs;
    for (int seed : {1, 2}) {
        runs.push_back(Run(map, PlainPlayer::NOTHING, D::NORMAL, seed, false, 1, 20));
        runs.push_back(Run(map, PlainPlayer::GENERIC, D::NORMAL, seed, true, 3, lost));
        runs.push_back(Run(map, PlainPlayer::BUILDS_ONLY, D::NIGHTMARE, seed, false, 4, 20));
        runs.push_back(Run(map, PlainPlayer::GENERIC, D::NIGHTMARE, seed, true, 5, 6));
        runs.push_back(Run(map, PlainPlayer::GENERIC, D::HELL, seed, false, 7, 20));
        runs.push_back(Run(map, PlainPlayer::STRONG, D::HELL, seed, true, 8, 5));
        if (map >= 30)
            for (PlainPlayer p : {PlainPlayer::ARCHERS, PlainPlayer::BARRACKS, PlainPlayer::MAGES, PlainPlayer::GOLEMS})
                runs.push_back(Run(map, p, D::NORMAL, seed, true, 2, 8));
    }
    return runs;
}

TEST(CampaignProofTest, TheJudgementNamesEveryPropertyThatDoesNotHold) {
    using D = Data::DifficultyType;
    const std::vector<int> seeds = {1, 2};
    struct Case {
        const char* what;
        int map;
        std::function<void(std::vector<battletest::ProofRun>&)> spoil;
        std::string expected;  // empty: every property holds
    } cases[] = {
        {"sound", 31, [](auto&) {}, ""},
        {"nothing built wins", 3, [](auto& r) { r[0].victory = true; }, "map 3: nothing built wins normal (seed 1)"},
        {"generic loses", 3, [](auto& r) { r[7].victory = false; }, "map 3: the generic player loses normal (seed 2)"},
        {"nightmare without upgrades", 3, [](auto& r) { r[2].victory = true; }, "map 3: nightmare is won without upgrades (seed 1)"},
        {"hell won by the plain plan", 3, [](auto& r) { r[4].victory = true; }, "map 3: hell is won without the stronger plan (seed 1)"},
        {"stronger plan loses", 3, [](auto& r) { r[5].victory = false; }, "map 3: the stronger plan loses hell (seed 1)"},
        {"one kind three stars", 31,
         [](auto& r) {
             for (auto& x : r)
                 if (x.job.player == PlainPlayer::MAGES && x.job.seed == 2) x.stars = 3;
         },
         "map 31: mages alone win three stars (seed 2)"},
        {"a battle not played", 3, [](auto& r) { r.erase(r.begin() + 5); }, "map 3: strong on hell not played"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto runs = SoundMap(c.map, 1);
        c.spoil(runs);
        auto failures = battletest::JudgeProof(runs, {c.map}, seeds);
        if (c.expected.empty()) {
            EXPECT_TRUE(failures.empty()) << failures.front();
        } else {
            ASSERT_EQ(failures.size(), 1u) << (failures.empty() ? "" : failures.front());
            EXPECT_EQ(failures.front(), c.expected);
        }
    }
    (void)D::NORMAL;
}

TEST(CampaignProofTest, LivesLostMustRiseAcrossTheCampaignAndPeakOnTheBossMaps) {
    std::vector<int> maps;
    std::vector<battletest::ProofRun> runs;
    for (int m = 0; m < 40; ++m) {
        maps.push_back(m);
        int lost = m / 5 + (m % 5 == 4 ? 1 : 0);  // rising, the boss map the chapter's hardest
        auto one = SoundMap(m, lost);
        runs.insert(runs.end(), one.begin(), one.end());
    }
    EXPECT_TRUE(battletest::JudgeProof(runs, maps, {1, 2}).empty());
    // Chapter 5 suddenly easy, and a boss map easier than its chapter's first map.
    for (auto& r : runs) {
        if (r.job.player != PlainPlayer::GENERIC || r.job.difficulty != Data::DifficultyType::NORMAL) continue;
        if (r.job.map / 5 == 4) r.lost = 0;
        if (r.job.map == 10) r.lost = 9;
    }
    auto failures = battletest::JudgeProof(runs, maps, {1, 2});
    auto has = [&](const std::string& part) {
        return std::any_of(failures.begin(), failures.end(), [&](auto& f) { return f.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(has("chapter 5: the generic player loses fewer lives than in chapter 4")) << failures.size();
    EXPECT_TRUE(has("map 14: the boss map costs the generic player fewer lives than map 10"));
}

} // namespace

TEST(PlayerScriptTest, ReadsEveryOrderAndNamesBadLines) {
    battletest::PlayerScript s = battletest::ParsePlayerScript(
        "# comment\nheroes 0 2\nbuild 0 3  # archers\nupgrade 3\nupgrade 3 2\nsell 3\ncall\nwait 60\nearly\n"
        "build 0\nfly 1\n");
    EXPECT_EQ(s.heroes, (std::vector<int>{0, 2}));
    ASSERT_EQ(s.player.orders.size(), 6u);
    EXPECT_EQ(s.player.orders[0].kind, K::Build);
    EXPECT_EQ(s.player.orders[1].b, 1) << "an upgrade takes branch 1 unless told";
    EXPECT_EQ(s.player.orders[2].b, 2);
    EXPECT_EQ(s.player.orders[5].kind, K::WaitFrames);
    EXPECT_TRUE(s.player.callWavesEarly);
    ASSERT_EQ(s.errors.size(), 2u);
    EXPECT_EQ(s.errors[0], "line 10: build 0");
}
