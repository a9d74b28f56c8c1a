// Arrows, bolts and trails as the shipped templates make them in a battle: the Grando archer's
// arrow is a gad (a hit returns it at once, a miss lies, then fades out), every pooled bullet that
// draws a trail clears it when the pool hands it out again, and the throne on the last map strikes
// with its own bolt.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "battle/core/bullets/BulletSpawner.h"
#include "battle/core/bullets/projectiles/Arrow.h"
#include "battle/core/bullets/projectiles/ThrownBullets.h"
#include "battle/enemies/bosses/julius/EnemyKingJuliusEnvironment.h"
#include "battle/heroes/BaseHero.h"
#include "battle/heroes/HeroSpawner.h"
#include "foundation/core/BulletIdConstants.h"
#include "battle/interface/effects/SmallEffects.h"
#include "battle/towers/barrack/BarrackTower.h"
#include "battle/towers/barrack/Soldier.h"
#include "engine/core/Runtime.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/battle/enemies/EnemyTestKit.h"
#include "tests/battle/harness/BattleHarness.h"

using namespace enemytest;

namespace {

constexpr int GRANDO_ARCHER = 27;
constexpr int GRANDO_ARROW = 67;

// Map 0 with one wave of a single Grando archer; a barracks' troops wait on its road.
class ShippedArrows : public ::testing::Test {
protected:
    void SetUp() override {
        battletest::BattleOptions o;
        o.mapId = 0;
        o.seed = 11;
        o.mapFile =
            "wave,no,time,enemy_id,gate,lane,gold,health,time_show_button_next,time_auto_next_wave,rate_3_star,"
            "rate_2_star,tower_lock\n"
            "0,0,0," + std::to_string(GRANDO_ARCHER) + ",0,0,2000,20,10,60,18,10,\n";
        h = std::make_unique<battletest::BattleHarness>(o);
        ASSERT_TRUE(h->StepUntil([&] { return h->MapReady(); }));
        // Map 0's road passes (2.5, -0.8); build spot 5 stands beside it.
        ASSERT_EQ(h->Build(1, 5), battletest::ScriptedPlayer::Outcome::Done);
        auto* barracks = dynamic_cast<BarrackTower*>(h->Spot(5)->myTower);
        ASSERT_TRUE(barracks && barracks->SetRallyPoint({2.5f, -0.8f, 0}));
        h->StepFrames(3 * kFps);
        for (Soldier* s : barracks->Soldiers()) s->maxHealth = s->health = 100000;
        ASSERT_EQ(h->CallNextWave(), battletest::ScriptedPlayer::Outcome::Done);
    }
    bool Until(const std::function<bool()>& done, float seconds) {
        return h->StepUntil(done, int64_t(seconds * kFps));
    }
    void Frames(int n) { h->StepFrames(n); }
    Gad* FlyingGad() {
        for (Gad* g : h->Runtime()->FindObjectsOfType<Gad>(true))
            if (!g->IsPushToPool() && g->flying) return g;
        return nullptr;
    }
    std::unique_ptr<battletest::BattleHarness> h;
};

TEST_F(ShippedArrows, TheGrandoArchersHitReturnsItsGadAtOnce) {
    Gad* gad = nullptr;
    ASSERT_TRUE(Until([&] { return (gad = FlyingGad()) != nullptr; }, 40)) << "the archer never shot a gad";
    EXPECT_EQ(gad->id, GRANDO_ARROW);
    BaseUnit* aimed = gad->target.Get();
    ASSERT_TRUE(aimed);
    const float before = aimed->health;
    // The arrow flies 0.4 s; a hit sends it straight back, with no lying and no fade.
    ASSERT_TRUE(Until([&] { return gad->IsPushToPool(); }, 0.6f)) << "a hit gad stays out of its pool";
    EXPECT_LT(aimed->health, before) << "the gad's hit lands on its target";
}

TEST_F(ShippedArrows, AGadThatMissesLiesThenFadesOutBeforeItGoesBack) {
    Gad* gad = nullptr;
    ASSERT_TRUE(Until([&] { return (gad = FlyingGad()) != nullptr; }, 40));
    // Its target falls before the arrow arrives: the arrow lands beside it.
    if (BaseUnit* t = gad->target.Get())
        t->EventGetAttacked(BaseUnit::DAMAGE_KO, DamageType::KO, AttackType::DAMAGE_OVER_TIME, nullptr, t);
    ASSERT_TRUE(Until([&] { return !gad->flying; }, 0.6f)) << "the arrow never landed";
    auto* look = gad->gameObject()->GetComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(look);
    Frames(int(2.0f * kFps) - 2);  // the Grando archer's arrows lie 2 s
    EXPECT_FALSE(gad->IsPushToPool());
    EXPECT_FLOAT_EQ(look->alpha(), 1.0f) << "it lies whole until its time is up";
    Frames(int(Gad::FADE_OUT_TIME / 2 * kFps) + 2);
    EXPECT_FALSE(gad->IsPushToPool()) << "it fades before going back";
    EXPECT_GT(look->alpha(), 0.0f);
    EXPECT_LT(look->alpha(), 1.0f);
    ASSERT_TRUE(Until([&] { return gad->IsPushToPool(); }, Gad::FADE_OUT_TIME));
    // The next shot takes a gad whole again.
    Gad* again = nullptr;
    ASSERT_TRUE(Until([&] { return (again = FlyingGad()) != nullptr; }, 10));
    auto* r = again->gameObject()->GetComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(r);
    EXPECT_FLOAT_EQ(r->alpha(), 1.0f) << "a reused gad starts opaque";
}

// Every shipped bullet that carries a trail clears it when the pool hands it out: a reused bullet
// never draws a streak from where it last flew. Taken and returned through the battle's own pool.
class PooledTrails : public EnemyFixture, public ::testing::WithParamInterface<int> {};

TEST_P(PooledTrails, AReusedBulletStartsWithNoTrail) {
    const int id = GetParam();
    auto* pool = BulletSpawner::Instance();
    BaseBullet* b = pool->GetBullet<BaseBullet>(id);
    ASSERT_TRUE(b) << "bullet " << id;
    auto* reset = b->gameObject()->GetComponent<ResetTrail>();
    ASSERT_TRUE(reset) << "bullet " << id << " has no trail reset";
    std::vector<engine::TrailRenderer*> trails = b->gameObject()->GetComponentsInChildren<engine::TrailRenderer>(true);
    ASSERT_FALSE(trails.empty());
    EXPECT_EQ(reset->listTrail.size(), trails.size()) << "bullet " << id << ": every trail it holds is listed";
    // It flies a stretch, leaving points behind.
    for (engine::TrailRenderer* t : trails) {
        t->gameObject()->SetActive(true);
        t->SetEnabled(true);
        t->SetEmitting(true);
    }
    for (int i = 0; i < 10; ++i) {
        b->gameObject()->SetPosition({-3.0f + 0.3f * float(i), 1, 0});
        for (engine::TrailRenderer* t : trails) t->LateUpdate();
    }
    for (engine::TrailRenderer* t : trails) ASSERT_GT(t->pointCount(), 1) << "bullet " << id;
    b->PushBullet();
    BaseBullet* again = pool->GetBullet<BaseBullet>(id);
    ASSERT_EQ(again, b) << "the pool hands the same bullet out again";
    for (engine::TrailRenderer* t : trails) EXPECT_EQ(t->pointCount(), 0) << "bullet " << id;
    again->PushBullet();
}

std::vector<int> TrailBullets() {
    namespace fs = std::filesystem;
    std::vector<int> ids;
    for (const auto& entry : fs::directory_iterator(fs::path(GW_ASSETS_DIR) / "prefabs" / "Bullets")) {
        const std::string name = entry.path().stem().string();
        if (entry.path().extension() != ".json" || name.rfind("bullet_", 0) != 0) continue;
        std::ifstream in(entry.path());
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (text.find("\"TrailRenderer\"") != std::string::npos) ids.push_back(std::stoi(name.substr(7)));
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

INSTANTIATE_TEST_SUITE_P(Shipped, PooledTrails, ::testing::ValuesIn(TrailBullets()),
                         [](const auto& info) { return "bullet_" + std::to_string(info.param); });

}  // namespace

namespace {

// The campaign's last map: the throne king guards his throne with a bolt. A hero sent up to fight
// him there is struck dead by the throne's own bolt bullet, which goes back to its pool a moment
// later.
TEST(ThroneBolt, AHeroSentToTheThroneIsStruckByItsBolt) {
    battletest::BattleOptions o;
    o.mapId = 39;
    o.seed = 3;
    o.heroes = {0};
    battletest::BattleHarness h(o);
    h.Start();
    ASSERT_TRUE(h.StepUntil([&] { return h.MapReady() && h.Controller(); }, 600));
    auto thrones = h.Runtime()->FindObjectsOfType<EnemyKingJuliusEnvironment>();
    ASSERT_EQ(thrones.size(), 1u);
    EnemyKingJuliusEnvironment* throne = thrones.front();
    BaseHero* hero = HeroSpawner::Instance()->GetHeroActive(0);
    ASSERT_TRUE(hero);
    ASSERT_EQ(h.CallNextWave(), battletest::ScriptedPlayer::Outcome::Done);
    ASSERT_TRUE(h.StepUntil([&] { return throne->phase() == EnemyKingJuliusEnvironment::Phase::THRONE_FIGHT; },
                            20 * kFps));
    const int bolt = BulletIdConstants::JULIUS_DOWN_LINGTNING;
    auto* pool = BulletSpawner::Instance();
    bool struck = false;
    CombatEvent::Handler byBolt([&](float, DamageType type, AttackType, BaseUnit* attacker, BaseUnit*) {
        if (attacker == throne && type == DamageType::KO) struck = true;
    });
    hero->OnGetAttacked.Add(byBolt);
    ASSERT_EQ(h.MoveHero(0, throne->Position() + engine::Vec3{0.6f, -0.4f, 0}), battletest::ScriptedPlayer::Outcome::Done);
    bool drawn = false;
    ASSERT_TRUE(h.StepUntil(
        [&] {
            for (LightningBoltBullet* b : h.Runtime()->FindObjectsOfType<LightningBoltBullet>(true))
                drawn = drawn || (!b->IsPushToPool() && b->id == bolt);
            return hero->isDead;
        },
        20 * kFps))
        << "the hero stood by the throne unharmed";
    hero->OnGetAttacked.Remove(byBolt);
    EXPECT_TRUE(drawn) << "the strike came without the throne's bolt";
    EXPECT_TRUE(struck) << "the hero fell to something else than the bolt";
    ASSERT_TRUE(h.StepUntil([&] { return pool->PooledCount(bolt) >= 1; }, kFps)) << "the bolt never went back";
}

}  // namespace
