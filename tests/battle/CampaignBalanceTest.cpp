// The plain players of the balance proof and the proof's judgement. The proof itself plays some
// two thousand battles and runs from an optimised build of tools/balance (ctest: CampaignBalanceProof);
// here: the players read the map they meet, a progressed player's levels reach the battle, and the
// judgement names every property that does not hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "battle/heroes/BaseHero.h"
#include "battle/heroes/HeroSpawner.h"
#include "battle/towers/BaseTower.h"
#include "foundation/events/EventManager.h"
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

    // Three upgrades top a tower: two levels, then the top level on its branch.
    const int top = 3;
    struct Case {
        PlainPlayer who;
        int builds, upgrades;
        std::set<int> kinds;
    } cases[] = {
        {PlainPlayer::GENERIC, spots, top * spots, {0, 1, 2, 3}},
        {PlainPlayer::BUILDS_ONLY, spots, 0, {0, 1, 2, 3}},
        {PlainPlayer::ARCHERS, spots, top * spots, {0}},
        {PlainPlayer::BARRACKS, spots, top * spots, {1}},
        {PlainPlayer::MAGES_DEEP, spots, top * spots, {2}},
        {PlainPlayer::STRONG, spots, top * spots, {0, 1, 2}},
        {PlainPlayer::ONE_SPOT, 1, top, {0}},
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
        // The stronger plan as it tops each tower, the others once every tower stands at the top.
        EXPECT_EQ(Count(p, K::Skill), c.upgrades > 0 ? 6 * c.builds : 0) << "three levels of both skills";
        if (c.builds > 0) {
            // The best spot first, two towers before the first wave (the stronger plan: what
            // its start gold pays).
            EXPECT_EQ(p.orders[0].b, ranked[0]);
            if (c.who != PlainPlayer::STRONG) {
                EXPECT_EQ(p.orders[c.builds > 1 ? 2 : 1].kind, K::CallWave);
            }
        }
    }
}

TEST(PlainPlayersTest, ADepthFirstPlayerTopsEachTowerBeforeTheNextAndASpreadOneRaisesThemInRounds) {
    // The spot of every order, in order: a depth-first player's upgrades of a tower come before
    // the next build; a spread player has built half the spots before its first upgrade.
    auto firstUpgradeAfterBuilds = [](const ScriptedPlayer& p) {
        int builds = 0;
        for (auto& o : p.orders) {
            if (o.kind == K::Upgrade) return builds;
            if (o.kind == K::Build) ++builds;
        }
        return builds;
    };
    ScriptedPlayer deep = PlanOn(0, PlainPlayer::ARCHERS_DEEP), spread = PlanOn(0, PlainPlayer::ARCHERS);
    EXPECT_EQ(firstUpgradeAfterBuilds(deep), 2) << "the first two stand before the first wave";
    EXPECT_GT(firstUpgradeAfterBuilds(spread), 2);
    // Two towers, the first wave, both topped (two levels, then the top on its branch), then each
    // next tower built and topped, its skills bought before the next.
    std::vector<int> builds;
    for (auto& o : deep.orders)
        if (o.kind == K::Build) builds.push_back(o.b);
    ASSERT_GE(builds.size(), 3u);
    std::vector<std::pair<K, int>> expected = {{K::Build, builds[0]}, {K::Build, builds[1]}, {K::CallWave, 0}};
    for (size_t i = 0; i < builds.size(); ++i) {
        if (i >= 2) expected.push_back({K::Build, builds[i]});
        for (int k = 0; k < 3; ++k) expected.push_back({K::Upgrade, builds[i]});
        for (int k = 0; k < 6; ++k) expected.push_back({K::Skill, builds[i]});
    }
    std::vector<std::pair<K, int>> got;
    for (auto& o : deep.orders) got.push_back({o.kind, o.kind == K::Build ? o.b : o.kind == K::CallWave ? 0 : o.a});
    EXPECT_EQ(got, expected);
}

TEST(PlainPlayersTest, TheStrongerPlanOpensWithItsStartGoldSendsItsHeroesForwardAndTopsShootersFirst) {
    BattleOptions o;
    o.heroes = battletest::RuleOf(PlainPlayer::STRONG).heroes;
    BattleHarness h(o);
    h.Start();
    ASSERT_TRUE(h.StepUntil([&] { return h.MapReady(); }, 600));
    const int startGold = Gameplay::GameData::Instance().Gold();
    const std::vector<int> ranked = battletest::RankedSpots(h);
    ScriptedPlayer p = battletest::PlanFor(h, battletest::RuleOf(PlainPlayer::STRONG));
    const size_t call = size_t(std::find_if(p.orders.begin(), p.orders.end(), [](auto& x) { return x.kind == K::CallWave; }) -
                               p.orders.begin());
    ASSERT_LT(call, p.orders.size());

    // Before the first wave: the towers the start gold pays, in the plan's turn of kinds on the
    // best spots, and not one more; then the heroes.
    std::vector<int> builds, kinds;
    for (auto& x : p.orders)
        if (x.kind == K::Build) builds.push_back(x.b), kinds.push_back(x.a);
    ASSERT_EQ(builds, ranked);
    const std::vector<int> turn = {0, 2, 1, 0, 2, 0};
    for (size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(kinds[i], turn[i % turn.size()]) << i;
    int spent = 0;
    size_t opening = 0, moves = 0;
    for (size_t i = 0; i < call; ++i) {
        if (p.orders[i].kind == K::Build) spent += *BattleHarness::TowerCost(p.orders[i].a, 0, 0), ++opening;
        if (p.orders[i].kind == K::MoveHero) ++moves;
    }
    EXPECT_LE(spent, startGold);
    ASSERT_LT(opening, kinds.size());
    EXPECT_GT(spent + *BattleHarness::TowerCost(kinds[opening], 0, 0), startGold) << "the start gold pays no more";
    EXPECT_EQ(moves, o.heroes.size());

    // After the first wave, about half the spots; then each of them topped with both skills at
    // their top, the barracks after every shooter; the rest one at a time.
    const size_t half = std::max(opening, (ranked.size() + 1) / 2);
    std::vector<int> raised;  // the spots in the order their first upgrade comes
    for (size_t i = call; i < p.orders.size(); ++i) {
        const auto& x = p.orders[i];
        if (x.kind != K::Upgrade || std::count(raised.begin(), raised.end(), x.a)) continue;
        raised.push_back(x.a);
        for (size_t k = 1; k < 3; ++k) EXPECT_EQ(p.orders[i + k].kind, K::Upgrade);
        for (size_t k = 3; k < 9; ++k) {
            EXPECT_EQ(p.orders[i + k].kind, K::Skill);
            EXPECT_EQ(p.orders[i + k].a, x.a);
            EXPECT_EQ(p.orders[i + k].b, int((k + 1) % 2));
        }
    }
    ASSERT_EQ(raised.size(), ranked.size());
    auto kindOn = [&](int spot) { return kinds[size_t(std::find(builds.begin(), builds.end(), spot) - builds.begin())]; };
    bool barracksSeen = false;
    for (size_t i = 0; i < half; ++i) {
        if (kindOn(raised[i]) == 1) barracksSeen = true;
        else EXPECT_FALSE(barracksSeen) << "a shooter raised after a barracks, spot " << raised[i];
    }
    EXPECT_EQ(std::vector<int>(raised.begin() + long(half), raised.end()), std::vector<int>(ranked.begin() + long(half), ranked.end()));

    // Played: the heroes walk to the front, where the most of the opening towers reach the lane.
    const std::vector<int> openingSpots(ranked.begin(), ranked.begin() + long(opening));
    const auto fronts = battletest::LaneFronts(h, openingSpots);
    ASSERT_FALSE(fronts.empty());
    auto hero = [](int id) { return HeroSpawner::Instance() ? HeroSpawner::Instance()->GetHeroActive(id) : nullptr; };
    std::vector<float> before;
    for (int id : o.heroes) {
        ASSERT_NE(hero(id), nullptr);
        before.push_back(engine::Vec2::Distance(hero(id)->Position().xy(), fronts[0].xy()));
    }
    h.StepFrames(60 * 3, &p);
    for (size_t i = 0; i < o.heroes.size(); ++i) {
        SCOPED_TRACE("hero " + std::to_string(o.heroes[i]));
        BaseHero* he = hero(o.heroes[i]);
        EXPECT_LT(engine::Vec2::Distance(he->movementModule.RallyPoint.xy(), fronts[0].xy()), 0.01f) << "it holds there";
        if (before[i] > 0.5f) {
            EXPECT_LT(engine::Vec2::Distance(he->Position().xy(), fronts[0].xy()), before[i]) << "it walks there";
        }
        bool covered = false;
        for (int s : openingSpots)
            covered = covered || engine::Vec2::Distance(fronts[0].xy(), h.Spot(s)->gameObject()->position().xy()) <= 3.0f;
        EXPECT_TRUE(covered);
    }
}

// A player who tops its towers takes the three top towers of a kind in turn, the turn starting
// on a branch that moves with the map; the stronger plan's quick hands cast the heroes' skills
// through their buttons and spend owned items on the crowds, each use taken from the bag.
TEST(PlainPlayersTest, TopTowersTakeEveryBranchInTurnAndTheStrongerPlanCastsSkillsAndUsesItems) {
    struct Case {
        int map;
        PlainPlayer who;
    };
    // (Not maps that set top towers of their own on spots, whose skills the players buy first.)
    for (Case c : {Case{8, PlainPlayer::ARCHERS_DEEP}, Case{6, PlainPlayer::MAGES_DEEP}, Case{7, PlainPlayer::STRONG}}) {
        SCOPED_TRACE("map " + std::to_string(c.map) + " " + battletest::PlainPlayerName(c.who));
        BattleOptions o;
        o.mapId = c.map;
        o.progress = {30, 5, 5, true};  // every branch unlocked
        o.heroes = battletest::RuleOf(c.who).heroes;
        if (c.who == PlainPlayer::STRONG) o.difficulty = Data::DifficultyType::NIGHTMARE;  // crowds to spend items on
        BattleHarness h(o);
        h.Start();
        ASSERT_TRUE(h.StepUntil([&] { return h.MapReady(); }, 600));
        ScriptedPlayer p = battletest::PlanFor(h, battletest::RuleOf(c.who));
        std::vector<int> itemsBefore;
        for (auto& item : BaseUser::Instance().InfoData().Items) itemsBefore.push_back(item.Quantity);
        int skillEvents = 0;
        auto onSkill = EventManager::EventQuest0::Handler([&](int) { ++skillEvents; });
        EventManager::HeroSkill.Add(onSkill);
        // The top towers in the order they were raised, per kind.
        std::map<int, std::vector<int>> tops;
        std::set<const BaseTower*> seen;
        bool going = true;
        while (going) {
            going = h.Step(&p);
            for (TowerPointController* spot : h.Spots())
                if (BaseTower* t = spot->myTower; t && t->level == 3 && seen.insert(t).second && t->id != 4)
                    tops[t->id].push_back(t->branch);  // (not the elf barracks some maps give)
        }
        EventManager::HeroSkill.Remove(onSkill);
        battletest::BattleResult r = h.Result();
        r.skillCasts = p.skillCasts, r.itemUses = p.itemUses;
        ASSERT_TRUE(r.ended);
        ASSERT_FALSE(tops.empty()) << r.frames << " frames, won " << r.victory;
        for (auto& [kind, branches] : tops) {
            SCOPED_TRACE("kind " + std::to_string(kind));
            for (size_t i = 0; i < branches.size() && i < 3; ++i) EXPECT_EQ(branches[i], int((size_t(c.map) + i) % 3)) << i;
        }
        if (c.who != PlainPlayer::STRONG) {
            EXPECT_EQ(r.skillCasts, 0);
            EXPECT_EQ(r.itemUses, 0);
            continue;
        }
        EXPECT_GT(r.skillCasts, 0) << r.frames << " frames, won " << r.victory << ", kills " << r.kills;
        EXPECT_GE(skillEvents, r.skillCasts) << "every cast went through the hero's skill";
        EXPECT_GT(r.itemUses, 0);
        int spent = 0;
        const auto& items = BaseUser::Instance().InfoData().Items;
        for (size_t i = 0; i < items.size() && i < itemsBefore.size(); ++i) spent += itemsBefore[i] - items[i].Quantity;
        EXPECT_EQ(spent, r.itemUses) << "each use took one item from the bag";
    }
}

// A top tower the map sets on a spot itself (map 5's elf barracks) gets both its skills, three
// levels each, as soon as the first wave is called, from every player that upgrades; a player
// who only builds leaves it as it stands.
TEST(PlainPlayersTest, TheTopTowersAMapSetsGetTheirSkillsOnceTheFirstWaveIsCalled) {
    BattleOptions o;
    o.mapId = 5;
    BattleHarness h(o);
    h.Start();
    ASSERT_TRUE(h.StepUntil([&] { return h.MapReady(); }, 600));
    int preset = -1;
    for (size_t i = 0; i < h.Spots().size(); ++i)
        if (const BaseTower* t = h.Spots()[i]->myTower; t && t->level >= 3) preset = int(i);
    ASSERT_GE(preset, 0) << "map 5 sets a top tower on a spot";
    for (PlainPlayer who : {PlainPlayer::GENERIC, PlainPlayer::ARCHERS_DEEP, PlainPlayer::STRONG, PlainPlayer::BUILDS_ONLY}) {
        SCOPED_TRACE(battletest::PlainPlayerName(who));
        ScriptedPlayer p = battletest::PlanFor(h, battletest::RuleOf(who));
        auto call = std::find_if(p.orders.begin(), p.orders.end(), [](auto& x) { return x.kind == K::CallWave; });
        ASSERT_NE(call, p.orders.end());
        int skills = 0;
        for (auto it = call + 1; it != p.orders.end() && it->kind == K::Skill && it->a == preset; ++it) ++skills;
        EXPECT_EQ(skills, who == PlainPlayer::BUILDS_ONLY ? 0 : 6);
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

battletest::ProofRun Run(int map, PlainPlayer p, Data::DifficultyType d, int seed, bool won, int stars, int lost,
                        bool top = false) {
    battletest::ProofRun r;
    r.job = {map, p, d, seed, top};
    r.played = r.ended = true;
    r.victory = won;
    r.stars = stars;
    r.lost = won ? lost : 20;
    r.lives = 20 - r.lost;
    r.threeStarLives = 20;  // a map whose three stars go to a battle that loses no life
    return r;
}

// A map whose every property holds, on seeds 1 and 2: the generic player loses `lost` lives on
// normal and two more on nightmare.
std::vector<battletest::ProofRun> SoundMap(int map, int lost) {
    using D = Data::DifficultyType;
    std::vector<battletest::ProofRun> runs;
    for (int seed : {1, 2}) {
        runs.push_back(Run(map, PlainPlayer::NOTHING, D::NORMAL, seed, false, 0, 20));
        runs.push_back(Run(map, PlainPlayer::GENERIC, D::NORMAL, seed, true, 3, lost));
        runs.push_back(Run(map, PlainPlayer::GENERIC, D::NIGHTMARE, seed, true, 2, lost + 2));
        runs.push_back(Run(map, PlainPlayer::GENERIC, D::HELL, seed, false, 0, 20));
        runs.push_back(Run(map, PlainPlayer::STRONG, D::HELL, seed, true, 2, 5));
        for (PlainPlayer p : battletest::SingleKindPlayers()) {
            runs.push_back(Run(map, p, D::HELL, seed, false, 0, 20));
            if (map >= 30) runs.push_back(Run(map, p, D::NORMAL, seed, true, 2, lost + 4));
            if (map >= 25) runs.push_back(Run(map, p, D::HELL, seed, true, 2, 8, true));
        }
    }
    return runs;
}

TEST(CampaignProofTest, TheJudgementNamesEveryPropertyThatDoesNotHold) {
    using D = Data::DifficultyType;
    const std::vector<int> seeds = {1, 2};
    auto spoil = [](PlainPlayer p, D d, int seed, bool top, auto change) {
        return [=](std::vector<battletest::ProofRun>& runs) {
            for (auto& r : runs)
                if (r.job.player == p && r.job.difficulty == d && r.job.seed == seed && r.job.top == top) change(r);
        };
    };
    auto win = [](int stars, int lost) {
        return [=](battletest::ProofRun& r) {
            r.victory = true, r.stars = stars, r.lost = lost, r.lives = 20 - lost;
        };
    };
    auto lose = [](battletest::ProofRun& r) { r.victory = false, r.lives = 0, r.lost = 20; };
    struct Case {
        const char* what;
        int map;
        std::function<void(std::vector<battletest::ProofRun>&)> spoil;
        std::string expected;  // empty: every property holds
    } cases[] = {
        {"sound", 31, [](auto&) {}, ""},
        {"sound before the last chapters", 3, [](auto&) {}, ""},
        {"nothing built wins", 3, spoil(PlainPlayer::NOTHING, D::NORMAL, 1, false, win(1, 15)),
         "map 3: nothing built wins normal (seed 1)"},
        {"generic loses", 3, spoil(PlainPlayer::GENERIC, D::NORMAL, 2, false, lose),
         "map 3: the generic player loses normal (seed 2)"},
        {"stronger plan loses", 3, spoil(PlainPlayer::STRONG, D::HELL, 1, false, lose),
         "map 3: the stronger plan loses hell (seed 1)"},
        {"one kind depth-first wins hell", 3, spoil(PlainPlayer::GOLEMS_DEEP, D::HELL, 2, false, win(1, 18)),
         "map 3: golems-deep alone win hell (seed 2)"},
        {"one kind three stars", 31, spoil(PlainPlayer::MAGES, D::NORMAL, 2, false, win(3, 0)),
         "map 31: mages alone win three stars (seed 2)"},
        {"one kind keeps as many lives as the mix", 31,
         [&](auto& runs) {
             for (int seed : seeds) spoil(PlainPlayer::ARCHERS_DEEP, D::NORMAL, seed, false, win(2, 1))(runs);
         },
         "map 31: the mixed plan keeps no more lives than archers-deep alone (19.0 <= 19.0)"},
        {"one kind three-stars hell at top progress", 27, spoil(PlainPlayer::BARRACKS, D::HELL, 1, true, win(3, 0)),
         "map 27: barracks alone win hell with three stars at top progress (seed 1)"},
        // Hell's stars are its challenge conditions': a win worth all nine that cost lives is no easy win.
        {"one kind wins hell at top progress with all its stars but lives lost", 27,
         spoil(PlainPlayer::BARRACKS, D::HELL, 1, true, win(9, 3)), ""},
        {"a battle not played", 3,
         [](auto& r) {
             r.erase(std::remove_if(r.begin(), r.end(),
                                    [](auto& x) { return x.job.player == PlainPlayer::STRONG && x.job.seed == 2; }),
                     r.end());
         },
         "map 3: strong on hell not played"},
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
}

TEST(CampaignProofTest, LivesKeptMustFallAcrossTheCampaignAndNightmareStayBelowNormal) {
    std::vector<int> maps;
    std::vector<battletest::ProofRun> runs;
    for (int m = 0; m < 40; ++m) {
        maps.push_back(m);
        int lost = m / 5 + (m % 5 == 4 ? 1 : 0);  // rising, the boss map the chapter's hardest
        auto one = SoundMap(m, lost);
        runs.insert(runs.end(), one.begin(), one.end());
    }
    EXPECT_TRUE(battletest::JudgeProof(runs, maps, {1, 2}).empty());
    // Chapter 5 suddenly easy on normal, a boss map easier than its chapter's first map, and
    // chapter 3's nightmare as easy as its normal.
    for (auto& r : runs) {
        if (r.job.player != PlainPlayer::GENERIC) continue;
        if (r.job.difficulty == Data::DifficultyType::NORMAL && r.job.map / 5 == 4) r.lost = 0, r.lives = 20;
        if (r.job.difficulty == Data::DifficultyType::NORMAL && r.job.map == 10) r.lost = 9, r.lives = 11;
        if (r.job.difficulty == Data::DifficultyType::NIGHTMARE && r.job.map / 5 == 2) {
            r.lost = r.job.map / 5 + (r.job.map % 5 == 4 ? 1 : 0);
            r.lives = 20 - r.lost;
        }
    }
    auto failures = battletest::JudgeProof(runs, maps, {1, 2});
    auto has = [&](const std::string& part) {
        return std::any_of(failures.begin(), failures.end(), [&](auto& f) { return f.find(part) == 0; });
    };
    EXPECT_TRUE(has("chapter 5: the generic player keeps more lives on normal than in chapter 4")) << failures.size();
    EXPECT_TRUE(has("map 14: the boss map keeps the generic player more lives than map 10"));
    EXPECT_TRUE(has("chapter 3: nightmare keeps the generic player no fewer lives than normal"));
}

TEST(CampaignProofTest, ThePlayerWhoMeetsAMapIsNoWeakerOnALaterDifficultyOrALaterMap) {
    using D = Data::DifficultyType;
    auto atLeast = [](const battletest::PlayerAtMap& a, const battletest::PlayerAtMap& b) {
        return a.stars >= b.stars && a.progress.heroLevel >= b.progress.heroLevel &&
               a.progress.starTree >= b.progress.starTree && a.progress.purple >= b.progress.purple;
    };
    for (int m = 0; m < 40; ++m) {
        SCOPED_TRACE("map " + std::to_string(m));
        auto n = battletest::PlayerMeeting(D::NORMAL, m), nm = battletest::PlayerMeeting(D::NIGHTMARE, m),
             h = battletest::PlayerMeeting(D::HELL, m);
        EXPECT_TRUE(atLeast(nm, n));
        EXPECT_TRUE(atLeast(h, nm)) << "hell opens only after nightmare";
        EXPECT_TRUE(atLeast(battletest::TopPlayer(), h));
        if (m > 0) {
            for (D d : {D::NORMAL, D::NIGHTMARE, D::HELL})
                EXPECT_TRUE(atLeast(battletest::PlayerMeeting(d, m), battletest::PlayerMeeting(d, m - 1)));
        }
        EXPECT_LE(h.progress.heroLevel, 30);
        EXPECT_LE(h.progress.starTree, 5);
    }
    EXPECT_EQ(battletest::PlayerMeeting(D::NORMAL, 0).progress, battletest::Progress{}) << "a new player meets map 0";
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
