// Rezovur: she walks her lane, beams a unit in her range with magic, fights a blocker in melee,
// refuses control effects but not stat changes, and a cast of her first skill stops her on the
// spot until it ends; from her template she calls packs of wargs and binds the units around her.
#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/effects/control/StunEffect.h"
#include "battle/core/effects/stats/StatEffects.h"
#include "battle/enemies/bosses/Rezovur.h"
#include "battle/enemies/skills/SoulBindSkill.h"
#include "battle/enemies/skills/SummonWargSkill.h"
#include "tests/battle/bosses/BossTestKit.h"

using namespace bosstest;

namespace {
class RezovurTest : public BossFixture {
protected:
    // The second point is only half a unit along, and the leg to 12 leaves her room to keep
    // walking while units are placed near her.
    Rezovur* Boss() { return Spawn<Rezovur>(16, {{0, 0, 0}, {0.5f, 0, 0}, {12, 0, 0}}); }
};

// A first skill that only counts its casts, as her warg summon would start its cooldown.
class CountingSkill : public Skill::BaseSkillEnemy {
public:
    int played = 0;
    void PlaySkill() override {
        // The base cast still runs, so a play spends the skill's readiness like a real one and the
        // count does not climb frame after frame.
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
    // Starts at the wrong type on purpose: the check passes only if a ranged hit really reported
    // MAGIC.
    DamageType seen = DamageType::PHYSICS;
    auto h = CombatEvent::Handler([&](float, DamageType t, AttackType a, BaseUnit*, BaseUnit*) {
        if (a == AttackType::RANGED) seen = t;
    });
    far->OnTakeDamage.Add(h);
    ASSERT_TRUE(Until([&] { return far->health < far->maxHealth; }, 5)) << "the beam";
    EXPECT_EQ(seen, DamageType::MAGIC);

    // Placed from where she stands now, as she may have walked on since the far unit was made.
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
    // Put in front, it becomes her first skill, the one whose cast stops her. Her template's own
    // skills each move one place back.
    r->skills.insert(r->skills.begin(), engine::Ref<Skill::BaseSkillEnemy>(s));
    SkillData d;
    // A long cooldown keeps the skill from coming back by itself, so the second play is owed to
    // SetReady below.
    d.cooldown = 30;
    s->SetData(d);
    Frames(2);
    EXPECT_EQ(s->played, 1);
    EXPECT_EQ(r->AIState, BaseEnemy::AI_STATE::NONE) << "she stops to cast";
    engine::Vec3 at = r->Position();
    // The two waits add up to 1.3 casts. With a cast of 1 second, the first look falls at 0.8,
    // while she must still stand, and the second at 1.3, when she must be walking.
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
    // The silence only held the skill back and did not use up its readiness, so it plays within
    // two frames of being lifted.
    r->SetSilent(false);
    Frames(2);
    EXPECT_EQ(s->played, 2);
}

// ---------------------------------------------------------------- her two skills, from her template

namespace {
class RezovurSkillsTest : public RezovurTest {
protected:
    // A longer lane than the one above, so she has far to go and does not reach its end while a
    // cast or a bind is timed.
    Rezovur* Walker() { return Spawn<Rezovur>(16, {{0, 0, 0}, {4, 0, 0}, {30, 0, 0}}); }
    // The place in the list is part of what is tested. If the template held another skill there,
    // the cast would give null.
    static SummonWargSkill* Summon(Rezovur* r) { return dynamic_cast<SummonWargSkill*>(r->GetSkill(0)); }
    static SoulBindSkill* Bind(Rezovur* r) { return dynamic_cast<SoulBindSkill*>(r->GetSkill(1)); }
    // The skill's list can still hold wargs that are gone: an empty reference, a dead one, or one
    // whose object is switched off. The null check has to come first, as the other two read the
    // warg.
    static std::vector<BaseEnemy*> LivePack(SummonWargSkill* s) {
        std::vector<BaseEnemy*> out;
        for (auto& w : s->minions)
            if (w && !w->IsDeath() && w->gameObject()->activeInHierarchy()) out.push_back(w.Get());
        return out;
    }
};
}  // namespace

TEST_F(RezovurSkillsTest, SheStopsToCallAPackOfWargsThatStandsThenWalksAndDiesWithHer) {
    Rezovur* r = Spawn<Rezovur>(16, MapLane());  // the wargs take the lanes of her gate
    ASSERT_NE(r, nullptr);
    SummonWargSkill* summon = Summon(r);
    ASSERT_NE(summon, nullptr) << "the warg summon is her first skill";
    ASSERT_NE(Bind(r), nullptr) << "the soul bind her second";
    // The pack's size comes from the skill's own data, so a change of balance does not break the
    // test.
    const int count = int(Skill::SkillValues::Value(summon->GetData()));
    ASSERT_GT(count, 0);
    Frames(2);
    EXPECT_EQ(r->AIState, BaseEnemy::AI_STATE::NONE) << "she stops to call them";
    EXPECT_FALSE(summon->isReady) << "the cast started its cooldown";
    // The wargs come partway through the cast, not at its start, so the list is still empty when
    // she stops.
    ASSERT_TRUE(Until([&] { return !summon->minions.empty(); }, Rezovur::TIME_CAST));
    std::vector<BaseEnemy*> pack = LivePack(summon);
    ASSERT_EQ(int(pack.size()), count);
    for (BaseEnemy* w : pack) {
        EXPECT_EQ(w->id, 6);
        EXPECT_EQ(w->gate, r->gate);
        EXPECT_EQ(w->moveSpeed, 0) << "the pack stands a moment";
        EXPECT_LT((w->Position().xy() - r->Position().xy()).Length(), 4.0f) << "level with her on her lane";
    }
    Seconds(SummonWargSkill::HOLD_TIME + 0.1f);
    for (BaseEnemy* w : pack) EXPECT_GT(w->moveSpeed, 0) << "then walks";
    ASSERT_TRUE(Until([&] { return r->AIState == BaseEnemy::AI_STATE::MOVE; }, Rezovur::TIME_CAST));
    Kill(r);
    // Checked straight after the kill with no frame between, so the pack must die within her own
    // death.
    for (BaseEnemy* w : pack) EXPECT_TRUE(w->IsDeath()) << "the pack dies with its summoner";
}

TEST_F(RezovurSkillsTest, InCombatSheBindsTheUnitsAroundHerAndStrikesDownThoseStillBound) {
    Rezovur* r = Walker();
    ASSERT_NE(r, nullptr);
    // Otherwise she would stop for the warg summon first, and the bind would come late.
    Summon(r)->SetReady(false);
    SoulBindSkill* bind = Bind(r);
    ASSERT_NE(bind, nullptr);
    const float time = Skill::SkillValues::Time(bind->GetData());
    ASSERT_GT(time, 0);
    // Two units will stand in her circle, and the check below wants both bound. A value of 1 would
    // leave one of them free.
    ASSERT_GE(Skill::SkillValues::Value(bind->GetData()), 2);
    Blocker* b = Blocker::Make(r->Position() + engine::Vec3{0.3f, 0, 0}, 1e6f);
    // About 1.1 units from her, so it is bound along with the blocker though it does not fight
    // her. The far one stands 6 units away.
    Blocker* near = Blocker::Make(r->Position() + engine::Vec3{-1.0f, 0.5f, 0}, 1e6f);
    Blocker* far = Blocker::Make(r->Position() + engine::Vec3{0, 6, 0}, 1e6f);
    Frames(2);
    // The bind waits for combat, and being held by a blocker is what puts her in it.
    b->Hold(r);
    ASSERT_TRUE(Until([&] { return !bind->soulBindVictim.empty(); }, 3)) << "the bind comes before her blows";
    EXPECT_FALSE(bind->isReady);
    ASSERT_EQ(bind->soulBindVictim.size(), 2u);
    EXPECT_TRUE(b->isStun()) << "held by the bind";
    Seconds(time + 0.2f);
    EXPECT_TRUE(b->IsDeath()) << "struck down however much health it has";
    EXPECT_TRUE(near->IsDeath());
    EXPECT_FALSE(far->IsDeath()) << "outside her circle";
    for (Blocker* x : {b, near, far}) engine::Object::Destroy(x->gameObject());
}

// Her life ends what her casts started: a summoning not yet called brings no warg, a held pack
// walks on when she is pooled, and a bind she no longer lives to close strikes nobody.
TEST_F(RezovurSkillsTest, KilledOrPooledMidCastHerSkillsEndWithHer) {
    enum class End { KILLED, POOLED };
    // Both ways of leaving the field run through the same steps, since a pooled boss never passes
    // through death and needs her casts ended too.
    for (End how : {End::KILLED, End::POOLED}) {
        SCOPED_TRACE(how == End::KILLED ? "killed" : "pooled");
        auto stop = [&](Rezovur* r) {
            if (how == End::KILLED) Kill(r);
            else r->PushEnemy();
        };
        // Before the summoning clip's event: no warg comes later.
        Rezovur* r = Walker();
        ASSERT_NE(r, nullptr);
        Frames(2);
        ASSERT_TRUE(r->IsCasting());
        stop(r);
        // Covers the rest of the cast and a whole hold, so a summoning that survived her would
        // have filled the list by now.
        Seconds(Rezovur::TIME_CAST + SummonWargSkill::HOLD_TIME);
        EXPECT_TRUE(Summon(r)->minions.empty()) << "no pack from a cast cut short";
        // Only for pooling: when she is killed the pack dies with her, as an earlier test shows.
        if (how == End::POOLED) {
            // The held pack: pooled while it stands, it walks on.
            r = Walker();
            ASSERT_NE(r, nullptr);
            ASSERT_TRUE(Until([&] { return !Summon(r)->minions.empty(); }, Rezovur::TIME_CAST));
            std::vector<BaseEnemy*> pack = LivePack(Summon(r));
            ASSERT_FALSE(pack.empty());
            r->PushEnemy();
            for (BaseEnemy* w : pack) {
                EXPECT_FALSE(w->IsDeath()) << "only her death takes the pack";
                EXPECT_GT(w->moveSpeed, 0) << "no hold outlives her";
            }
            // Pooling her left these wargs alive, so they are cleared away before the bind is
            // tried.
            for (BaseEnemy* w : pack) Kill(w);
        }
        // Mid-bind: the bound unit lives.
        r = Walker();
        ASSERT_NE(r, nullptr);
        Summon(r)->SetReady(false);
        Blocker* b = Blocker::Make(r->Position() + engine::Vec3{0.3f, 0, 0}, 1e6f);
        Frames(2);
        b->Hold(r);
        ASSERT_TRUE(Until([&] { return !Bind(r)->soulBindVictim.empty(); }, 3));
        stop(r);
        // Waits past the moment the bind would have closed. The blow strikes down a unit of any
        // health, so a unit still alive means that it never fell.
        Seconds(Skill::SkillValues::Time(Bind(r)->GetData()) + 0.5f);
        EXPECT_FALSE(b->IsDeath()) << "her bind closes with her, striking nobody";
        // The stun is not asked to vanish with her, only to be over once the bind's time has
        // passed.
        EXPECT_FALSE(b->isStun()) << "and runs out";
        engine::Object::Destroy(b->gameObject());
        // Lets the removal settle before the next pass spawns her again.
        Frames(2);
    }
}
