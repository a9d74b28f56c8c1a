// Every boss from its shipped template and row: its class, its skills fed with their records; the
// two-form bosses (Moggun on his wolf and on foot), the shaman warlord's heal and call of orcs,
// and the Yeti's charged ice blast.
#include "battle/core/GameData.h"
#include "battle/enemies/bosses/BossMoggun.h"
#include "battle/enemies/bosses/BossOrc.h"
#include "battle/core/bullets/BulletSpawner.h"
#include "battle/core/bullets/projectiles/MagicBall.h"
#include "battle/enemies/bosses/BossYeti.h"
#include "battle/enemies/bosses/Rezovur.h"
#include "battle/enemies/bosses/elora/EnemyElora.h"
#include "battle/enemies/bosses/julius/EnemyKingJulius.h"
#include "battle/enemies/bosses/narazal/EnemyNarazalMother.h"
#include "battle/enemies/ordinary/EnemyOrc.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/effects/control/StunEffect.h"
#include "battle/core/effects/stats/StatEffects.h"
#include "engine/core/Resources.h"
#include "foundation/util/PrefabPathUtils.h"
#include "tests/battle/bosses/BossTestKit.h"

using namespace bosstest;

namespace {
class BossKindsTest : public BossFixture {
protected:
    // Reads the children of the spawner's object anew on each call. Inactive and dying orcs are
    // left out, so one that has gone back to the pool does not inflate the count.
    std::vector<EnemyOrc*> OrcsOnField() const {
        std::vector<EnemyOrc*> out;
        for (auto* o : spawner->gameObject()->GetComponentsInChildren<EnemyOrc>(false))
            if (o->gameObject()->activeInHierarchy() && !o->IsDeath()) out.push_back(o);
        return out;
    }
};

// Instantiated per class, this gives a plain function pointer, so a row of a case table can carry
// the class it expects. A null enemy gives false, and a subclass of T counts as T.
template <class T>
bool Is(BaseEnemy* e) {
    return dynamic_cast<T*>(e) != nullptr;
}
}  // namespace

// The bosses take the same lane one after another. An ASSERT that fails inside the loop ends the
// whole test, so later rows are not tried; the trace names the boss it stopped at.
TEST_F(BossKindsTest, EveryBossComesFromItsTemplateWithItsSkillsFed) {
    struct Case {
        int id;
        bool (*isKind)(BaseEnemy*);
        size_t skills;
    } cases[] = {
        {8, Is<BossOrc>, 2},  {9, Is<BossMoggun>, 2}, {13, Is<BossYeti>, 3},
        {16, Is<Rezovur>, 2}, {25, Is<EnemyElora>, 4}, {30, Is<EnemyNarazalMother>, 3}, {33, Is<EnemyKingJulius>, 6},
    };
    std::vector<engine::Vec3> lane = MapLane();
    ASSERT_GE(lane.size(), 3u);
    for (const Case& c : cases) {
        SCOPED_TRACE("boss " + std::to_string(c.id));
        ASSERT_NE(engine::Resources::LoadTemplate(PrefabPathUtils::Enemy(c.id)), nullptr);
        BaseEnemy* e = Spawn(c.id, lane);
        ASSERT_NE(e, nullptr);
        EXPECT_TRUE(c.isKind(e));
        EXPECT_TRUE(e->IsType(UnitType::BOSS));
        ASSERT_EQ(e->skills.size(), c.skills);
        for (auto& s : e->skills) EXPECT_GT(Skill::SkillValues::Cooldown(s->data), 0) << "a record from its table";
        Frames(2 * kFps);  // Rezovur first stops to call her wargs
        // The bar is low on purpose: after 120 frames a fifth of moveSpeed is enough, so a boss
        // that first stands still for a skill still passes while one that never sets off fails.
        EXPECT_GT(e->DistanceWalked(), 0.2f * e->moveSpeed) << "it walks its lane";
        // Back to the pool before the next case, so that the bosses do not share the field.
        e->PushEnemy();
    }
}

// ---------------------------------------------------------------- Moggun

TEST_F(BossKindsTest, MoggunsWolfFallsWithoutAKillAndHeGetsUpWhole) {
    auto* m = Spawn<BossMoggun>(9, MapLane());
    ASSERT_NE(m, nullptr);
    // On the wolf maxHealth is already the row's health times ratio, so dividing gives the row's
    // value back. With a row of 1000 and a ratio of 0.4 the wolf has 400, and on foot he must have
    // 1000. It is taken before the fall, while maxHealth still holds the wolf's share.
    const float rowHealth = m->maxHealth / m->ratio;
    EXPECT_EQ(m->state, BossMoggun::BossState::WOLF);
    EXPECT_FLOAT_EQ(m->health, rowHealth * m->ratio);
    for (auto& s : m->skills) EXPECT_FALSE(s->isReady) << "the wolf uses no skill";
    // Gold is compared as a difference: nothing may be added by the fall, and exactly goldDrop by
    // the death on foot.
    int gold = Gameplay::GameData::Instance().Gold();

    Blocker* b = Blocker::Make(m->Position() + engine::Vec3{0.3f, 0, 0}, 1e6f);
    b->Hold(m);
    // The blow is a KO with a named killer, which would normally be credited as a kill; in the
    // WOLF state it must start the fall instead.
    Kill(m, b);
    EXPECT_EQ(KillsOf(m), 0) << "the wolf's fall is no kill";
    EXPECT_EQ(Gameplay::GameData::Instance().Gold(), gold);
    EXPECT_EQ(m->gameObject()->layer(), LayerConstants::DEFAULT);
    EXPECT_EQ(b->cancelled, 1) << "its blocker is let go";

    // Seconds runs one frame more than the time asked for, so the fall's timer is over when the
    // state is read. The second wait below does the same for getting up.
    Seconds(BossMoggun::TIME_WOLF_FALL);
    EXPECT_EQ(m->state, BossMoggun::BossState::ALONE);
    EXPECT_FALSE(m->IsDeath());
    EXPECT_FLOAT_EQ(m->health, rowHealth);
    EXPECT_FALSE(m->isControl);
    EXPECT_EQ(m->gameObject()->layer(), LayerConstants::DEFAULT) << "not targetable while he gets up";
    Seconds(BossMoggun::TIME_GET_UP);
    EXPECT_TRUE(m->isControl);
    EXPECT_EQ(m->gameObject()->layer(), LayerConstants::ENEMY);

    // The same KO from the same killer as before; only the state differs, so the kill and the gold
    // can come from nothing but his being on foot.
    Kill(m, b);
    EXPECT_EQ(KillsOf(m), 1) << "the death on foot is the kill";
    EXPECT_EQ(Gameplay::GameData::Instance().Gold() - gold, m->goldDrop);
    engine::Object::Destroy(b->gameObject());
}

// The fall and the getting up run on time after the blow, so a boss sent to the pool in between
// must not have them carried out on the pooled object or in its next life.
TEST_F(BossKindsTest, MoggunPooledWhileHisWolfFallsNeverGetsUpAgain) {
    auto* m = Spawn<BossMoggun>(9, MapLane());
    ASSERT_NE(m, nullptr);
    Kill(m);
    m->PushEnemy();
    // Waits past both stages and half a second more. A step of the fall left running would by then
    // have turned the state to ALONE.
    Seconds(BossMoggun::TIME_WOLF_FALL + BossMoggun::TIME_GET_UP + 0.5f);
    EXPECT_FALSE(m->gameObject()->activeSelf());
    EXPECT_EQ(m->state, BossMoggun::BossState::WOLF) << "the fall ended with the life";
    // Taken again he starts on his wolf with the wolf's share.
    auto* again = Spawn<BossMoggun>(9, MapLane());
    // The pool has to hand back the very same object; with another one the checks on a clean new
    // life would prove nothing.
    ASSERT_EQ(again, m);
    EXPECT_EQ(again->state, BossMoggun::BossState::WOLF);
    EXPECT_FLOAT_EQ(again->health, again->maxHealth);
}

// Both skills belong to his form on foot, so the test first brings him through the fall. It then
// follows their order: the cry's first cooldown, the execution of one blocker, and the cry over a
// second one.
TEST_F(BossKindsTest, MoggunOnFootCriesStunningGroundUnitsAndExecutes) {
    auto* m = Spawn<BossMoggun>(9, {{0, 0, 0}, {20, 0, 0}});
    ASSERT_NE(m, nullptr);
    Kill(m);
    Seconds(BossMoggun::TIME_WOLF_FALL + BossMoggun::TIME_GET_UP);
    ASSERT_TRUE(m->isControl);
    auto* cry = dynamic_cast<BossMoggunSkill0*>(m->GetSkill(0));
    ASSERT_NE(cry, nullptr);

    // With 1e6 health the blocker is not worn down by ordinary blows, so its death within 20
    // seconds points to the execution.
    Blocker* b = Blocker::Make(m->Position() + engine::Vec3{0.3f, 0, 0}, 1e6f);
    // Beyond his blow on foot, inside his cry.
    Blocker* flyer = Blocker::Make(m->Position() + engine::Vec3{-1.3f, 0.2f, 0}, 1e6f, true);
    b->Hold(m);
    Frames(2);
    EXPECT_TRUE(cry->isRoar) << "the first request only starts a first cooldown";
    EXPECT_FALSE(cry->isReady);
    // The execution comes first (the cry cools): a KO at his opponent.
    ASSERT_TRUE(Until([&] { return b->IsDeath(); }, 20));
    EXPECT_FALSE(m->GetSkill(1)->isReady);

    // A new blocker; the cry comes once it has cooled down.
    Blocker* c = Blocker::Make(m->Position() + engine::Vec3{0.3f, 0, 0}, 1e6f);
    c->Hold(m);
    // The limit comes from the cry's own record, with 3 seconds to spare, so it follows the table
    // when the cooldown there is changed.
    ASSERT_TRUE(Until([&] { return c->isStun(); }, Skill::SkillValues::Cooldown(cry->data) + 3));
    EXPECT_LT(c->health, c->maxHealth);
    EXPECT_GE(c->cancelled, 1) << "the cry frees the blocker fighting him";
    EXPECT_FALSE(flyer->isStun());
    EXPECT_FLOAT_EQ(flyer->health, flyer->maxHealth) << "flying units are skipped";
    for (Blocker* x : {b, flyer, c}) engine::Object::Destroy(x->gameObject());
}

// ---------------------------------------------------------------- the shaman warlord

TEST_F(BossKindsTest, TheWarlordStopsToHealItselfBelowItsThreshold) {
    auto* boss = Spawn<BossOrc>(8, MapLane());
    ASSERT_NE(boss, nullptr);
    auto* heal = dynamic_cast<BossOrcSkill0*>(boss->GetSkill(0));
    auto* call = dynamic_cast<BossOrcSkill1*>(boss->GetSkill(1));
    ASSERT_TRUE(heal && call);
    EXPECT_FALSE(call->isReady) << "the call waits its first seconds";
    // Half of the threshold: with a maxHealth of 1000 and a ratio of 0.4 the heal is due below 400
    // and the boss stands at 200.
    boss->health = boss->maxHealth * heal->ratio * 0.5f;
    float low = boss->health;
    ASSERT_TRUE(Until([&] { return boss->health > low; }, 3)) << "it stops and heals itself";
    // Until stops on the first frame in which health has risen, so the difference is one heal and
    // can be held against the record's value. The tolerance is for float rounding.
    EXPECT_NEAR(boss->health - low, Skill::SkillValues::Value(heal->data), 1e-3f);
}

// Held by a blocker, the warlord smashes the ground in front of it: each blow strikes what its
// smash circle holds when the blow lands, a unit beside it too, and not a holder standing beyond it.
TEST_F(BossKindsTest, TheWarlordsSmashStrikesWhatItsCircleHolds) {
    auto* boss = Spawn<BossOrc>(8, MapLane());
    ASSERT_NE(boss, nullptr);
    Frames(2);
    // Standing still keeps the distances set below, and with the skills not ready the damage seen
    // can be put down to the smash.
    boss->moveSpeed = 0;
    for (auto& skill : boss->skills)
        if (skill) skill->SetReady(false);
    ASSERT_NE(boss->rangeAttack.Get(), nullptr);
    // The holder is the boss's target but stands 2.0 away, while the unit at 0.4 challenges
    // nobody. Damage that followed the target instead of the circle would hit the wrong one of the
    // two.
    Blocker* holder = Blocker::Make(boss->Position() + engine::Vec3{2.0f, 0, 0}, 1e6f);
    Blocker* beside = Blocker::Make(boss->Position() + engine::Vec3{0.4f, 0, 0}, 1e6f);
    holder->Hold(boss);
    ASSERT_TRUE(Until([&] { return beside->health < beside->maxHealth; }, 5)) << "the smash struck the unit beside it";
    EXPECT_EQ(holder->health, holder->maxHealth) << "the holder stood beyond the smash";
    // With nothing in the circle the blows strike nothing, not the holder in its place.
    engine::Object::Destroy(beside->gameObject());
    // Three attack periods and a second: at an attackSpeed of 1.5 that is 5.5 seconds, time for
    // several blows, so an unhurt holder is not just one that was not yet struck at.
    Seconds(3 * boss->attackSpeed + 1);
    EXPECT_EQ(holder->health, holder->maxHealth);
    engine::Object::Destroy(holder->gameObject());
}

// Free, the warlord throws its own magic ball at a unit in its range: the ball flies and hurts
// on arrival, not when it is thrown.
TEST_F(BossKindsTest, TheWarlordsMagicBallHurtsWhenItArrives) {
    auto* boss = Spawn<BossOrc>(8, MapLane());
    ASSERT_NE(boss, nullptr);
    Frames(2);
    boss->moveSpeed = 0;
    for (auto& skill : boss->skills)
        if (skill) skill->SetReady(false);
    boss->EnableDetectRange();  // as past its first lane point
    // At 0.6 of the range the unit can be aimed at, yet is far enough for the ball to spend frames
    // in the air. Nobody calls Hold, so the boss stays free to throw.
    Blocker* aim = Blocker::Make(boss->Position() + engine::Vec3{0, 0.6f * boss->attackRange, 0}, 1e6f);
    // Bullets hang under the spawner's object and may be inactive there, so a ball counts as
    // flying only while its object is active.
    auto flying = [] {
        for (engine::Object* o : BulletSpawner::Instance()->gameObject()->children())
            if (auto* b = o->GetComponent<MagicBossOrc>(); b && o->activeSelf()) return b;
        return static_cast<MagicBossOrc*>(nullptr);
    };
    // The wait ends on the first frame that shows a ball, which is why the health read next is
    // that of a unit not yet reached.
    ASSERT_TRUE(Until([&] { return flying() != nullptr; }, 6)) << "the warlord throws its own ball";
    EXPECT_EQ(aim->health, aim->maxHealth) << "thrown, not yet arrived";
    ASSERT_TRUE(Until([&] { return aim->health < aim->maxHealth; }, 3)) << "it hurts on arrival";
    engine::Object::Destroy(aim->gameObject());
}

// From nightmare on the warlord calls orcs.
class WarlordNightmareTest : public BossKindsTest {
protected:
    // Keeps the quiet map and the seed and changes the difficulty alone. SetUp asks for the
    // options through the virtual call, so this is in force before the battle starts.
    battletest::BattleOptions Options() override {
        auto o = BossFixture::Options();
        o.difficulty = Data::DifficultyType::NIGHTMARE;
        return o;
    }
};

TEST_F(WarlordNightmareTest, TheWarlordCallsOrcsThatStandASecondBesideIt) {
    auto* boss = Spawn<BossOrc>(8, MapLane());
    ASSERT_NE(boss, nullptr);
    auto* call = dynamic_cast<BossOrcSkill1*>(boss->GetSkill(1));
    ASSERT_NE(call, nullptr);
    // A value of 0 would mean no orcs to call, and the wait below would fail without saying why.
    ASSERT_GT(Skill::SkillValues::Value(call->data), 0);
    ASSERT_TRUE(Until([&] { return !OrcsOnField().empty(); }, 12)) << "the call of orcs";
    // A fractional value is rounded up: 2.5 calls 3 orcs. The wait ends on the first frame with an
    // orc, so the whole group has to appear in that frame.
    EXPECT_EQ(int(OrcsOnField().size()), int(std::ceil(Skill::SkillValues::Value(call->data))));
    for (auto* orc : OrcsOnField()) {
        EXPECT_FALSE(orc->isControl) << "held for a second";
        EXPECT_LT((orc->Position().xy() - boss->Position().xy()).Length(), 4.0f);
        EXPECT_EQ(orc->HealthIncrease(), boss->HealthIncrease());
    }
    // A little over the second they are held, counted from the frame in which they appeared.
    Seconds(1.1f);
    for (auto* orc : OrcsOnField()) EXPECT_TRUE(orc->isControl);
}

TEST_F(BossKindsTest, TheYetiChargesStillRefusingDebuffsThenFreezesAround) {
    auto* yeti = Spawn<BossYeti>(13, {{0, 0, 0}, {20, 0, 0}});
    ASSERT_NE(yeti, nullptr);
    Blocker* b = Blocker::Make(yeti->Position() + engine::Vec3{0.4f, 0, 0}, 1e6f);
    b->Hold(yeti);
    auto* charge = dynamic_cast<BossYetiSkill0*>(yeti->GetSkill(0));
    ASSERT_NE(charge, nullptr);
    ASSERT_TRUE(Until([&] { return charge->IsPlaySkill; }, 2));
    EXPECT_EQ(yeti->RefusalCount(), 1);
    // A stun thrown at the charging boss is refused.
    if (auto* stun = EffectSpawner::Instance()->GetEffect<StunEffect>(12)) {
        // The stun is aimed at the yeti directly, so whether it takes hold depends on the refusal
        // and not on range or target search.
        stun->SetStunData(2, yeti->Position(), false, yeti, 1);
        stun->Init();
    }
    EXPECT_FALSE(yeti->isStun());
    engine::Vec3 at = yeti->Position();
    // Both sides let go and the boss is put in MOVE, so it has no opponent to stop for. If it
    // still stands a second later, the charge is what holds it.
    b->target.Reset();
    yeti->target.Reset();
    yeti->SetState(BaseEnemy::AI_STATE::MOVE);
    Seconds(1);
    EXPECT_EQ(yeti->Position(), at) << "it does not walk while charging";
    // The blocker no longer has the yeti as its target nor is targeted by it, so the blast must
    // find it by where it stands.
    ASSERT_TRUE(Until([&] { return b->isStun(); }, 2)) << "the blast freezes the unit beside it";
    EXPECT_LT(b->health, b->maxHealth);
    Seconds(1);
    EXPECT_EQ(yeti->RefusalCount(), 0) << "the refusal ends with the charge";
    engine::Object::Destroy(b->gameObject());
}
