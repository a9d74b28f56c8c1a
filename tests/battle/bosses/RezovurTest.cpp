// Rezovur: she walks her lane, beams a unit in her range with magic, fights a blocker in melee,
// refuses control effects but not stat changes, and a cast of her first skill stops her on the
// spot until it ends.
#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/effects/control/StunEffect.h"
#include "battle/core/effects/stats/StatEffects.h"
#include "battle/enemies/bosses/Rezovur.h"
#include "tests/battle/bosses/BossTestKit.h"

using namespace bosstest;

namespace {
class RezovurTest : public BossFixture {
protected:
    Rezovur* Boss() { return Spawn<Rezovur>(16, {{0, 0, 0}, {0.5f, 0, 0}, {12, 0, 0}}); }
};

// A first skill that only counts its casts, as her warg summon would start its cooldown.
class CountingSkill : public Skill::BaseSkillEnemy {
public:
    int played = 0;
    void PlaySkill() override {
        BaseSkillEnemy::PlaySkill();
        ++played;
    }
};
}  // namespace

TEST_F(RezovurTest, SheBeamsWithMagicFightsABlockerAndRefusesControl) {
    Rezovur* r = Boss();
    ASSERT_NE(r, nullptr);
    auto* stun = EffectSpawner::Instance()->GetEffect<StunEffect>(12);
    ASSERT_NE(stun, nullptr);
    stun->SetStunData(2, r->Position(), false, r, 1);
    stun->Init();
    EXPECT_FALSE(r->isStun());
    float speed = r->moveSpeed;
    auto* slow = EffectSpawner::Instance()->GetEffect<AffectStatEffect>(113);
    slow->SetAffectData(0.3f, true, nullptr, r, DynamicEffect::EFFECT_TYPE::MOVE_SPEED, StatType::MOVE_SPEED, false, 30);
    slow->Init();
    EXPECT_LT(r->moveSpeed, speed) << "a stat slow takes hold";

    Blocker* far = Blocker::Make({2.5f, 0.5f, 0}, 1e5f);
    DamageType seen = DamageType::PHYSICS;
    auto h = CombatEvent::Handler([&](float, DamageType t, AttackType a, BaseUnit*, BaseUnit*) {
        if (a == AttackType::RANGED) seen = t;
    });
    far->OnTakeDamage.Add(h);
    ASSERT_TRUE(Until([&] { return far->health < far->maxHealth; }, 5)) << "the beam";
    EXPECT_EQ(seen, DamageType::MAGIC);

    Blocker* b = Blocker::Make(r->Position() + engine::Vec3{0.3f, 0, 0}, 1e5f);
    b->Hold(r);
    float before = b->health;
    ASSERT_TRUE(Until([&] { return b->health < before; }, 5)) << "the melee blow";
    for (Blocker* x : {far, b}) engine::Object::Destroy(x->gameObject());
}

TEST_F(RezovurTest, HerFirstSkillStopsHerOnTheSpotUntilTheCastEnds) {
    Rezovur* r = Boss();
    ASSERT_NE(r, nullptr);
    auto* s = r->gameObject()->AddComponent<CountingSkill>();
    s->enemy = r;
    r->skills.insert(r->skills.begin(), engine::Ref<Skill::BaseSkillEnemy>(s));
    SkillData d;
    d.values = {{"cooldown", 30}};
    s->SetData(d);
    Frames(2);
    EXPECT_EQ(s->played, 1);
    EXPECT_EQ(r->AIState, BaseEnemy::AI_STATE::NONE) << "she stops to cast";
    engine::Vec3 at = r->Position();
    Seconds(Rezovur::TIME_CAST * 0.8f);
    EXPECT_EQ(r->Position(), at);
    Seconds(Rezovur::TIME_CAST * 0.5f);
    EXPECT_EQ(r->AIState, BaseEnemy::AI_STATE::MOVE) << "and walks on when it ends";
    Seconds(0.5f);
    EXPECT_NE(r->Position(), at);
    // Silenced, the ready skill waits.
    s->SetReady(true);
    r->SetSilent(true);
    Frames(3);
    EXPECT_EQ(s->played, 1);
    r->SetSilent(false);
    Frames(2);
    EXPECT_EQ(s->played, 2);
}
