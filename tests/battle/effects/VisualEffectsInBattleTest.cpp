// Visual effect kinds as played battles show them: the flashes drawn above and under the units and
// the particle burst of a killed enemy, the spreading splash of the yeti's smash and the dust of a
// troll's slam.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/core/effects/BaseEffect.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/effects/visual/AboutUnderEffect.h"
#include "battle/core/effects/visual/VisualEffects.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/enemies/EnemySpawner.h"
#include "battle/towers/barrack/BarrackTower.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/core/EffectIdConstants.h"
#include "tests/battle/harness/BattleHarness.h"
#include "tests/battle/harness/CampaignProof.h"
#include "tests/battle/harness/PlainPlayers.h"

namespace {

using battletest::BattleHarness;
using battletest::BattleOptions;

// The first active effect of `id` under the effect pool that `pred` accepts.
BaseEffect* ActiveEffect(int id, const std::function<bool(BaseEffect*)>& pred = {}) {
    auto* pool = EffectSpawner::Instance();
    if (!pool) return nullptr;
    for (engine::Object* o : pool->gameObject()->children())
        if (auto* fx = o->GetComponent<BaseEffect>(); fx && fx->id == id && o->activeSelf() && (!pred || pred(fx)))
            return fx;
    return nullptr;
}

// The stronger plan's battle on `mapId` at top progress with `heroes` (its quick hands cast their
// skills), stepped until `done` or the battle's end.
bool PlayUntil(int mapId, std::vector<int> heroes, const std::function<bool()>& done) {
    BattleOptions o;
    o.mapId = mapId;
    o.seed = 1;
    o.heroes = heroes;
    o.progress = battletest::TopPlayer().progress;
    BattleHarness h(o);
    h.Start();
    if (!h.StepUntil([&] { return h.MapReady(); }, 600)) return false;
    battletest::PlainRule rule = battletest::RuleOf(battletest::PlainPlayer::STRONG);
    rule.heroes = heroes;
    battletest::ScriptedPlayer p = battletest::PlanFor(h, rule);
    while (h.Step(&p))
        if (done()) return true;
    return false;
}

}  // namespace

// The flash of Zerovor's spear throw (the effect Elowyn's blades and counter show on the units
// they strike) is drawn with a part above the units and a part on the ground under them, the
// ground part mirrored with its facing.
TEST(VisualEffectsInBattle, TheHitFlashIsDrawnAboveAndUnderTheUnits) {
    constexpr int kZerovor = 12;
    struct Seen {
        bool kind = false, parts = false, mirrored = false, underGround = false, aboveUnits = false;
    } seen;
    ASSERT_TRUE(PlayUntil(2, {kZerovor}, [&] {
        BaseEffect* fx = ActiveEffect(EffectIdConstants::ELOWYN_QUICK_ATTACK_EFFECT);
        if (!fx) return false;
        auto* flash = dynamic_cast<AboutUnderEffect*>(fx);
        seen.kind = flash != nullptr;
        if (!flash) return true;
        engine::Object* under = flash->underGo.Get();
        engine::SpriteRenderer* below = flash->underSprite.Get();
        engine::SpriteRenderer* above = flash->aboveSprite.Get();
        seen.parts = flash->aboutGo && under && below && above;
        if (!seen.parts) return true;
        seen.mirrored = below->flipX() ? under->localPosition().x < 0 : under->localPosition().x > 0;
        // Sorting layers in drawing order: map, unit, bullet, Effect, UI.
        seen.underGround = below->sortingLayerName() == "map";
        seen.aboveUnits = above->sortingLayerName() == "Effect";
        return true;
    })) << "no flash in the battle";
    ASSERT_TRUE(seen.kind) << "effect 139 is an above-and-under flash";
    ASSERT_TRUE(seen.parts);
    EXPECT_TRUE(seen.mirrored) << "the ground part stands on the side the flash faces";
    EXPECT_TRUE(seen.underGround) << "the ground part is drawn under the units";
    EXPECT_TRUE(seen.aboveUnits) << "the flash is drawn over them";
}

// A killed enemy bursts in flame and embers: its burst is a particle effect whose embers fly out
// when it starts, on every kill of a battle.
TEST(VisualEffectsInBattle, AKilledEnemyBurstsIntoEmbers) {
    constexpr int kBurst = 69;
    struct Seen {
        bool kind = false, embers = false;
    } seen;
    ASSERT_TRUE(PlayUntil(2, {}, [&] {
        BaseEffect* fx = ActiveEffect(kBurst);
        if (!fx) return false;
        auto* burst = dynamic_cast<BaseEffectParticleSystem*>(fx);
        seen.kind = burst != nullptr;
        if (!burst) return true;
        for (auto& p : burst->_particleSystem)
            if (engine::ParticleEmitter* e = p.Get(); e && e->particleCount() > 0) seen.embers = true;
        return true;
    })) << "no enemy died";
    ASSERT_TRUE(seen.kind) << "effect 69 is a particle burst";
    EXPECT_TRUE(seen.embers) << "its embers fly when it starts";
}

namespace {
// Map 0 with one wave of a single enemy at its gate.
std::string OneEnemy(int enemyId) {
    return "wave,no,time,enemy_id,gate,lane,gold,health,time_show_button_next,time_auto_next_wave,rate_3_star,"
           "rate_2_star,tower_lock\n"
           "0,0,0," + std::to_string(enemyId) + ",0,0,2000,20,10,60,18,10,\n";
}

// Map 0 with that lone enemy, seeded.
BattleOptions LoneEnemy(int enemyId) {
    BattleOptions o;
    o.mapId = 0;
    o.seed = 4;
    o.mapFile = OneEnemy(enemyId);
    return o;
}

// A barracks at its last plain level on map 0's spot 5, which stands beside its road, its
// soldiers rallied on the road at (2.5, -0.8); then the lone enemy's wave is called to meet them.
void MeetBarracks(BattleHarness& h) {
    constexpr int kSpot = 5;
    ASSERT_TRUE(h.StepUntil([&] { return h.MapReady(); }, 600));
    ASSERT_EQ(h.Build(1, kSpot), battletest::ScriptedPlayer::Outcome::Done);
    // Raised to its last plain level, so that its soldiers stand long enough for the enemy's
    // skills to come round (they meet it a guard circle up the road).
    for (int i = 0; i < 3; ++i) ASSERT_EQ(h.Upgrade(kSpot), battletest::ScriptedPlayer::Outcome::Done);
    auto* barracks = dynamic_cast<BarrackTower*>(h.Spot(kSpot)->myTower);
    ASSERT_TRUE(barracks && barracks->SetRallyPoint({2.5f, -0.8f, 0}));
    h.StepFrames(3 * 60);
    ASSERT_EQ(h.CallNextWave(), battletest::ScriptedPlayer::Outcome::Done);
}
}  // namespace

// The yeti's smash flings the units it strikes, and the ground splashes where each stood: the
// splash is a spreading effect whose parts all start their splash when it starts. A lone yeti
// meets a barracks' soldiers on map 0's road.
TEST(VisualEffectsInBattle, TheYetisSmashSplashesAllItsParts) {
    constexpr int kYeti = 13;
    struct Seen {
        bool kind = false;
        size_t parts = 0, splashing = 0;
    } seen;
    BattleHarness h(LoneEnemy(kYeti));
    ASSERT_NO_FATAL_FAILURE(MeetBarracks(h));
    ASSERT_TRUE(h.StepUntil([&] {
        BaseEffect* fx = ActiveEffect(EffectIdConstants::BLOW_UP_SPLASH);
        if (!fx) return false;
        auto* splash = dynamic_cast<SpreadEffect*>(fx);
        seen.kind = splash != nullptr;
        if (!splash) return true;
        seen.parts = splash->list.size();
        for (auto& r : splash->list)
            if (auto* a = dynamic_cast<engine::Animator*>(r.Get()); a && a->currentStateName() == "splash")
                ++seen.splashing;
        return true;
    }, 90 * 60)) << "the yeti never smashed a unit";
    ASSERT_TRUE(seen.kind) << "effect 64 is a spreading effect";
    EXPECT_EQ(seen.parts, 3u);
    EXPECT_EQ(seen.splashing, seen.parts) << "every part splashes";
}


// A troll held by soldiers slams the ground: its slam clip raises a cloud of dust at the blow.
TEST(VisualEffectsInBattle, ATrollsSlamRaisesDust) {
    constexpr int kTroll = 10;
    BattleHarness h(LoneEnemy(kTroll));
    ASSERT_NO_FATAL_FAILURE(MeetBarracks(h));
    auto* pool = EnemySpawner::Instance();
    ASSERT_TRUE(h.StepUntil([&] { return !pool->ActiveEnemies().empty(); }, 600));
    engine::Ref<BaseEnemy> troll(pool->ActiveEnemies().front());
    auto* dust = troll->gameObject()->GetComponent<ParticleEffectComponent>();
    ASSERT_NE(dust, nullptr);
    ASSERT_FALSE(dust->_particleSystem.empty());
    engine::ParticleEmitter* cloud = dust->_particleSystem.front().Get();
    ASSERT_NE(cloud, nullptr);
    EXPECT_EQ(cloud->particleCount(), 0) << "no dust before a slam";
    EXPECT_TRUE(h.StepUntil([&] { return cloud->particleCount() > 0 || !troll || troll->IsDeath(); }, 40 * 60));
    EXPECT_GT(cloud->particleCount(), 0) << "the slam raised no dust";
}
