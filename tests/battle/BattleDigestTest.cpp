// Whole battles are reproducible from their seed: a set of campaign maps, played by the generic
// plain player with progressed heroes (every skill learned, the button skill cast whenever it is
// ready and an enemy is on the field), gives the same digest of every frame when played twice.
// The digest folds each frame's gold, lives, wave and enemies on the field, and the kind,
// position and health of every unit standing; the test prints it per battle, so two builds can be
// compared battle by battle. Under the sanitizers the battles are compared over their first
// minutes only (kFrameCap).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "battle/core/units/BaseUnit.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/enemies/EnemySpawner.h"
#include "battle/heroes/BaseHero.h"
#include "battle/heroes/HeroSpawner.h"
#include "battle/heroes/core/BaseSkillHero.h"
#include "tests/battle/harness/PlainPlayers.h"

using battletest::BattleHarness;
using battletest::BattleOptions;

namespace {

// Under the sanitizers a frame costs many times what it costs in the optimised build, so there
// each battle is compared frame for frame over its first three minutes (every wave kind of the
// early waves, the heroes' casts, the first fights); the optimised build compares them whole.
#if defined(__SANITIZE_ADDRESS__)
constexpr int64_t kFrameCap = 60LL * 60 * 3;
#else
constexpr int64_t kFrameCap = 60LL * 60 * 20;
#endif

struct Digest {
    uint64_t h = 1469598103934665603ull;
    void Mix(int64_t v) {
        for (int i = 0; i < 8; ++i) {
            h ^= uint64_t(v >> (i * 8)) & 0xff;
            h *= 1099511628211ull;
        }
    }
};

struct Case {
    int map;
    uint64_t seed;
    std::vector<int> heroes;
};

struct Played {
    uint64_t digest = 0;
    int64_t frames = 0;
    int casts = 0;
    battletest::BattleResult result;
};

// Every frame after the player acted: the battle's counters, then every unit standing in the
// order the runtime holds them.
void Fold(Digest& d, BattleHarness& h) {
    auto& data = Gameplay::GameData::Instance();
    d.Mix(data.Gold());
    d.Mix(data.CurrentHealth());
    d.Mix(data.CurrentWave());
    d.Mix(h.Controller() ? h.Controller()->activeEnemy : -1);
    for (BaseUnit* u : h.Runtime()->FindObjectsOfType<BaseUnit>()) {
        engine::Vec3 p = u->Position();
        d.Mix(u->id);
        d.Mix(int64_t(p.x * 1000));
        d.Mix(int64_t(p.y * 1000));
        d.Mix(int64_t(u->health * 100));
    }
}

// The player's hand on the button skills: each hero casts at the first enemy on the field as soon
// as the skill is ready.
int CastReadySkills(const std::vector<int>& heroes) {
    auto* spawner = EnemySpawner::Instance();
    auto* pool = HeroSpawner::Instance();
    if (!spawner || !pool || spawner->ActiveEnemies().empty()) return 0;
    int casts = 0;
    for (int id : heroes) {
        BaseHero* hero = pool->GetHeroActive(id);
        if (!hero || hero->isDead || !hero->gameObject()->activeSelf() || !hero->CheckCanUseSkill()) continue;
        Unit::BaseSkillHero* skill = hero->skillModule.GetSkill(0);
        if (!skill || !skill->IsReady || !hero->skillModule.IsPlaySkillFinish) continue;
        BaseEnemy* target = spawner->ActiveEnemies().front();
        if (!IsLiveUnit(target)) continue;
        hero->Skill(target->Position());
        ++casts;
    }
    return casts;
}

Played Play(const Case& c) {
    auto script = battletest::PlainScriptFor(c.map, battletest::PlainRule{});
    Played out;
    if (!script) return out;
    BattleOptions o;
    o.mapId = c.map;
    o.seed = c.seed;
    o.heroes = c.heroes;
    o.progress.heroLevel = 30;
    o.maxFrames = kFrameCap;
    BattleHarness h(o);
    h.Start();
    battletest::ScriptedPlayer player = script->player;
    Digest d;
    for (bool more = true; more;) {
        if (h.Result().frames % 30 == 0) out.casts += CastReadySkills(c.heroes);
        more = h.Step(&player);
        Fold(d, h);
    }
    out.digest = d.h;
    out.result = h.Result();
    out.frames = out.result.frames;
    return out;
}

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {0, 1, {0, 2}},  {3, 2, {3, 4}},  {6, 1, {5, 6}},  {9, 2, {7, 8}},
        {12, 1, {9, 10}}, {15, 2, {11, 12}}, {2, 3, {4, 7}}, {7, 4, {2, 10}},
        // The maps of the three bosses with skills of their own.
        {29, 1, {3, 9}}, {34, 2, {6, 11}}, {39, 1, {8, 12}},
    };
    return cases;
}

class BattleDigestTest : public ::testing::TestWithParam<size_t> {};

TEST_P(BattleDigestTest, TheSameSeedAndPlayerGiveTheSameBattleFrameForFrame) {
    const Case& c = Cases()[GetParam()];
    Played first = Play(c);
    Played again = Play(c);
    ASSERT_GT(first.frames, 600) << "map " << c.map;
    EXPECT_GT(first.casts, 0) << "map " << c.map << ": no button skill was cast";
    EXPECT_EQ(first.frames, again.frames);
    EXPECT_EQ(first.digest, again.digest);
    std::string heroes;
    for (int id : c.heroes) heroes += (heroes.empty() ? "" : ",") + std::to_string(id);
    std::printf("[digest] map %d seed %llu heroes %s frames %lld casts %d kills %d lives %d gold %d victory %d: %016llx\n",
                c.map, (unsigned long long)c.seed, heroes.c_str(), (long long)first.frames, first.casts,
                first.result.kills, first.result.lives, first.result.gold, int(first.result.victory),
                (unsigned long long)first.digest);
}

INSTANTIATE_TEST_SUITE_P(Maps, BattleDigestTest, ::testing::Range<size_t>(0, 11));

} // namespace
