// The walking King Julius: what he refuses, his teleport (hidden, landing blast, heal, the wave
// event, back on a lane), its thresholds per teleport number, his close-combat skills, and a
// teleport cut short by his death, his landing heal, a reused body's skill records, and the grandos
// he raises from his own kills.
#include <cmath>
#include <map>

#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/effects/control/StunEffect.h"
#include "battle/core/effects/stats/StatEffects.h"
#include "battle/enemies/bosses/julius/EnemyKingJulius.h"
#include "battle/enemies/bosses/julius/KingJuliusSkills.h"
#include "battle/enemies/skills/GrandoSummonSkills.h"
#include "battle/towers/golem/GolemTower.h"
#include "foundation/core/EffectIdConstants.h"
#include "tests/battle/bosses/BossTestKit.h"

using namespace bosstest;
using Skill::EnemyKingJuliusSkill4;

namespace {
class KingJuliusTest : public BossFixture {
protected:
    // The map's own lane is enough where his facing does not matter; the execution test spawns him
    // itself, on a lane that runs left.
    EnemyKingJulius* Julius() { return Spawn<EnemyKingJulius>(EnemyKingJulius::ENEMY_ID, MapLane()); }
};
}  // namespace

// Both effects go through the same steps: fetched by id, filled with data that names him as the
// target, then started by Init. The first must leave no trace while the second must change him, so
// refusing one kind does not mean refusing both.
TEST_F(KingJuliusTest, HeRefusesDebuffsButTakesStatChanges) {
    EnemyKingJulius* j = Julius();
    ASSERT_NE(j, nullptr);
    auto* stun = EffectSpawner::Instance()->GetEffect<StunEffect>(12);
    ASSERT_NE(stun, nullptr);
    stun->SetStunData(2, j->Position(), false, j, 1);
    stun->Init();
    EXPECT_FALSE(j->isStun());
    // Read after the stun attempt, so the comparison below measures the armour effect alone.
    float armor = j->armor;
    auto* down = EffectSpawner::Instance()->GetEffect<AffectStatEffect>(113);
    ASSERT_NE(down, nullptr);
    down->SetAffectData(0.5f, true, nullptr, j, DynamicEffect::EFFECT_TYPE::ARMOR, StatType::ARMOR, false, 3);
    down->Init();
    EXPECT_LT(j->armor, armor) << "an armour reduction takes hold";
}

// Teleport numbers count from 1 and the vector from 0, so number 2 is entry 1. Numbers with no
// entry, 0 below and 99 above, give entry 0 rather than null. Comparing addresses shows that the
// method hands out a pointer into his own vector, not a copy.
TEST_F(KingJuliusTest, TeleportPointsFallBackToTheFirst) {
    EnemyKingJulius* j = Julius();
    ASSERT_NE(j, nullptr);
    // With fewer than two points, number 2 would have no entry of its own and indexing [1] below
    // would run past the end.
    ASSERT_GE(j->teleportPoint.size(), 2u);
    EXPECT_EQ(j->GetTeleportPoint(1), &j->teleportPoint[0]);
    EXPECT_EQ(j->GetTeleportPoint(2), &j->teleportPoint[1]);
    EXPECT_EQ(j->GetTeleportPoint(0), &j->teleportPoint[0]);
    EXPECT_EQ(j->GetTeleportPoint(99), &j->teleportPoint[0]);
}

// Follows one teleport phase by phase. The cast picks the landing point and makes him immortal;
// the start phase ends with him hidden and already moved there; the end phase shows him again,
// raises the event and strikes; the stand-up phase returns him to walking. The waits must keep
// this order, because each block of checks describes the state at the end of its own phase.
TEST_F(KingJuliusTest, ATeleportHidesHimLandsWithABlastHealsAndRaisesTheWaveEvent) {
    EnemyKingJulius* j = Julius();
    ASSERT_NE(j, nullptr);
    EnemyKingJuliusSkill4* tp = j->GetTeleportSkill();
    ASSERT_NE(tp, nullptr);
    std::vector<std::pair<int, engine::Vec3>> landed;
    auto h = MulticastEvent<int, engine::Vec3>::Handler([&](int n, engine::Vec3 p) { landed.emplace_back(n, p); });
    j->OnTeleport.Add(h);
    Frames(kFps);  // he walks a little first
    // At full health the heal could not show, so he starts from half and the last check looks for
    // anything above it.
    j->health = j->maxHealth * 0.5f;
    tp->PlaySkill();
    // Read after the cast and before he gets there, so that the two blockers can be waiting around
    // the point when he lands.
    engine::Vec3 landing = tp->teleportPosition;
    EXPECT_EQ(tp->numberTeleport, 1);
    EXPECT_TRUE(j->isImportal);
    // With 1e9 health an ordinary hit would not finish this blocker, so its death shows a killing
    // blow and not mere damage. The other one stands a full unit outside the skill's region and
    // has to survive.
    Blocker* near = Blocker::Make(landing + engine::Vec3{0.3f, 0, 0}, 1e9f);
    Blocker* far = Blocker::Make(landing + engine::Vec3{tp->region + 1.0f, 0, 0}, 1e9f);

    Seconds(EnemyKingJuliusSkill4::TIME_START_TELEPORT_SKILL);
    EXPECT_FALSE(j->IsShown());
    EXPECT_EQ(j->AIState, BaseEnemy::AI_STATE::NONE);
    // Depth is left out: the comparison takes x and y alone.
    EXPECT_NEAR((j->Position().xy() - landing.xy()).Length(), 0, 1e-4f);
    Seconds(EnemyKingJuliusSkill4::TIME_END_TELEPORT_SKILL);
    EXPECT_TRUE(j->IsShown());
    ASSERT_EQ(landed.size(), 1u);
    EXPECT_EQ(landed[0].first, 1);
    Frames(3);
    EXPECT_TRUE(near->IsDeath()) << "the landing kills whatever stands in its radius";
    EXPECT_FALSE(far->IsDeath());
    Seconds(EnemyKingJuliusSkill4::TIME_STANDUP_TELEPORT_SKILL);
    EXPECT_EQ(j->AIState, BaseEnemy::AI_STATE::MOVE) << "back on a lane";
    EXPECT_GT(j->health, j->maxHealth * 0.5f) << "the landing heals him over time";
    for (Blocker* b : {near, far}) engine::Object::Destroy(b->gameObject());
}

// His skills are sorted by their order when he sets out; a body reused from the pool still hands
// each skill its own record.
TEST_F(KingJuliusTest, AReusedBodyGivesEachSkillItsOwnRecord) {
    EnemyKingJulius* first = Julius();
    ASSERT_NE(first, nullptr);
    // Keyed by the address of the skill component, not by its place in the list, so sorting the
    // skills cannot mix up the pairs.
    std::map<const Skill::BaseSkillEnemy*, float> cooldowns;
    for (auto& s : first->skills) cooldowns[s.Get()] = s->Cooldown();
    float regen = first->GetTeleportSkill()->timeRegen;
    first->PushEnemy();
    EnemyKingJulius* again = Julius();
    // The map lookups below depend on this. For another body the skill addresses would be unknown,
    // and operator[] would quietly insert a cooldown of 0 to compare with.
    ASSERT_EQ(again, first) << "the same body from the pool";
    EXPECT_FLOAT_EQ(again->GetTeleportSkill()->timeRegen, regen);
    for (auto& s : again->skills) EXPECT_FLOAT_EQ(s->Cooldown(), cooldowns[s.Get()]) << s->Order();
}

// His landing heal is a healing effect on him: a tick a second for its time, and nothing of it
// is left on him when it runs out, when he dies or when he goes back to the pool.
TEST_F(KingJuliusTest, HisHealIsAHealingEffectThatEndsWithItsTimeOrHisLife) {
    enum class End { Time, Death, Pool };
    // Every round spawns him anew and starts the same heal; what differs is how it ends. The
    // checks after the branches are shared, since all three endings must leave the same state
    // behind.
    for (End end : {End::Time, End::Pool, End::Death}) {
        SCOPED_TRACE(int(end));
        EnemyKingJulius* j = Julius();
        ASSERT_NE(j, nullptr);
        EnemyKingJuliusSkill4* tp = j->GetTeleportSkill();
        ASSERT_GE(tp->timeRegen, 2) << "its time from the table";
        // A tick is one percent of his maximum. With a maximum of 10000 he starts at 5000 and
        // gains 100 a tick, so he stands at 5100 after the first.
        const float max = j->maxHealth, half = max * 0.5f, perSecond = max * 0.01f;
        tp->numberTeleport = tp->stack;  // no teleport left to carry him off at half health
        j->health = half;
        tp->HealOverTime(perSecond);
        HealingEffect* heal = HealingOn(j, EffectIdConstants::JULIUS_HEALING_BUFF);
        ASSERT_NE(heal, nullptr);
        EXPECT_FLOAT_EQ(heal->healPerSec, perSecond);
        // Just past one second, so exactly one tick has come and the second is still far off.
        Seconds(1.05f);
        EXPECT_NEAR(j->health, half + perSecond, 1e-2f) << "the first tick a second after";
        if (end == End::Death) {
            j->isImportal = false;
            Kill(j);
        } else if (end == End::Pool) {
            j->PushEnemy();
        } else {
            // Together with the 1.05 seconds already run, this goes well past the end of the heal.
            // The floor counts whole ticks: a time of 2.5 gives two, at one and two seconds.
            Seconds(tp->timeRegen);
            EXPECT_NEAR(j->health, half + perSecond * std::floor(tp->timeRegen), 1e-2f)
                << "a heal for each whole second, the one its time ends on included";
        }
        EXPECT_FALSE(heal->IsAttached());
        EXPECT_EQ(HealingOn(j, EffectIdConstants::JULIUS_HEALING_BUFF), nullptr);
        EXPECT_FLOAT_EQ(j->maxHealth, max);
        float after = j->health;
        // Two seconds would hold at least one more tick if the effect were still running.
        Seconds(2);
        EXPECT_FLOAT_EQ(j->health, after) << "no tick after its end";
        // The pool round has already sent him back, so it is skipped here and he is not pushed
        // twice.
        if (end != End::Pool) j->PushEnemy();
    }
}

// The number of teleports made selects the threshold: Value after one, Value1 after three, Value2
// after four. Once the count reaches the stack, even one percent of health does not qualify. The
// count is written directly, so no teleport has to be played to reach a case.
TEST_F(KingJuliusTest, TeleportThresholdsFollowTheTeleportNumberAndTheStack) {
    EnemyKingJulius* j = Julius();
    ASSERT_NE(j, nullptr);
    EnemyKingJuliusSkill4* tp = j->GetTeleportSkill();
    ASSERT_NE(tp, nullptr);
    // The table holds percentages, hence the division by 100. If Value were 60, the first two
    // cases would put him at 0.59, which qualifies, and at 0.61, which does not.
    const SkillData& d = tp->data;
    struct Case {
        int made;        // teleports so far
        float fraction;  // health
        bool can;
    } cases[] = {
        {1, Skill::SkillValues::Value(d) / 100 - 0.01f, true},  {1, Skill::SkillValues::Value(d) / 100 + 0.01f, false},
        {3, Skill::SkillValues::Value1(d) / 100 - 0.01f, true}, {3, Skill::SkillValues::Value1(d) / 100 + 0.01f, false},
        {4, Skill::SkillValues::Value2(d) / 100 - 0.01f, true}, {tp->stack, 0.01f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("after " + std::to_string(c.made) + " at " + std::to_string(c.fraction));
        tp->numberTeleport = c.made;
        // Made ready in every round, so the cooldown cannot decide the answer and health and count
        // alone do.
        tp->SetReady(true);
        j->health = j->maxHealth * c.fraction;
        EXPECT_EQ(tp->CheckCondition(), c.can);
    }
    // One teleport may start while it cools down; the next waits.
    tp->numberTeleport = 1;
    // One percent is far down, so from here on the cooldown and the flag are what decide.
    j->health = j->maxHealth * 0.01f;
    tp->SetReady(false);
    EXPECT_TRUE(tp->CheckCondition());
    // Nothing but this flag changes between the two checks, so it is what marks the one exemption
    // from the cooldown as used.
    tp->hasTeleportIgnoreCooldown = true;
    EXPECT_FALSE(tp->CheckCondition());
}

// A hit that takes him below the next teleport's threshold starts that teleport from the walk, with
// nobody blocking him: his own threshold carries him on, not only a fight.
TEST_F(KingJuliusTest, FallingBelowTheThresholdWhileWalkingFreeStartsTheNextTeleport) {
    EnemyKingJulius* j = Julius();
    ASSERT_NE(j, nullptr);
    EnemyKingJuliusSkill4* tp = j->GetTeleportSkill();
    ASSERT_NE(tp, nullptr);
    Frames(kFps);
    ASSERT_TRUE(j->IsMove());
    tp->numberTeleport = 1;  // the scene's first teleport is behind him
    tp->SetReady(true);
    // Five points under the threshold: a Value of 60 would put him at 55 percent.
    j->health = j->maxHealth * (Skill::SkillValues::Value(tp->data) / 100 - 0.05f);
    // The loss of health was written directly above; this one-point hit gives him a blow to react
    // to. It is ranged and has a null attacker, so no unit stands in his way or holds him.
    j->EventGetAttacked(1, DamageType::PHYSICS, AttackType::RANGED, nullptr, j);
    // Half a second is enough for the cast to begin and too short for it to finish, so both the
    // raised count and the running teleport can be seen.
    Frames(kFps / 2);
    EXPECT_EQ(tp->numberTeleport, 2);
    EXPECT_TRUE(tp->IsTeleporting());
    Seconds(EnemyKingJuliusSkill4::TIME_PLAY_SKILL + 1);
    EXPECT_EQ(j->AIState, BaseEnemy::AI_STATE::MOVE) << "back on his lane after it";
}

TEST_F(KingJuliusTest, HisExecutionKillsTheGroundUnitsBesideHimAndHisSlamStuns) {
    // The lane runs left from the origin, in keeping with the facing set below.
    EnemyKingJulius* j = Spawn<EnemyKingJulius>(EnemyKingJulius::ENEMY_ID, {{0, 0, 0}, {-20, 0, 0}});
    ASSERT_NE(j, nullptr);
    auto* box = dynamic_cast<Skill::EnemyKingJuliusSkill3*>(j->gameObject()->GetComponent<Skill::EnemyKingJuliusSkill3>());
    ASSERT_NE(box, nullptr);
    j->SetFlip(false);  // facing left: the box lies at -2.03
    // Both blockers stand close to the box's centre at the same height, 2.0 and 2.2 to his left.
    // The flying flag passed for the second is therefore what spares it, not its distance.
    Blocker* inBox = Blocker::Make(j->Position() + engine::Vec3{-2.0f, 0.25f, 0}, 1e9f);
    Blocker* flyer = Blocker::Make(j->Position() + engine::Vec3{-2.2f, 0.25f, 0}, 1e9f, true);
    Frames(2);
    box->PlaySkill();
    // The blow falls at the skill's event time, not at the cast, so the wait goes slightly past
    // it.
    Seconds(Skill::EnemyKingJuliusSkill3::TIME_EVENT + 0.1f);
    EXPECT_TRUE(inBox->IsDeath());
    EXPECT_FALSE(flyer->IsDeath()) << "flying units are left out";

    auto* slam = j->gameObject()->GetComponent<Skill::EnemyKingJuliusSkill0>();
    ASSERT_NE(slam, nullptr);
    Blocker* b = Blocker::Make(j->Position() + engine::Vec3{0.3f, 0, 0}, 1e9f);
    // A second unit, off to the side and not the nearest straight ahead, shows that the slam stuns
    // an area and not a single target.
    Blocker* other = Blocker::Make(j->Position() + engine::Vec3{0.2f, 0.4f, 0}, 1e9f);
    Frames(2);
    slam->PlaySkill();
    EXPECT_TRUE(j->isImportal) << "immortal from the cast";
    Seconds(Skill::EnemyKingJuliusSkill0::TIME_EVENT + 0.1f);
    EXPECT_TRUE(b->isStun());
    EXPECT_TRUE(other->isStun());
    EXPECT_LT(b->health, b->maxHealth);
    for (Blocker* x : {inBox, flyer, b, other}) engine::Object::Destroy(x->gameObject());
}

// The same hit is sent twice. The first one triggers the shield, which opens at its event time;
// the second meets it open and costs the attacker a share of the damage.
TEST_F(KingJuliusTest, HisShieldThrowsBackAShareOfItsDamageType) {
    EnemyKingJulius* j = Julius();
    ASSERT_NE(j, nullptr);
    auto* shield = j->gameObject()->GetComponent<Skill::EnemyKingJuliusSkill2>();
    ASSERT_NE(shield, nullptr);
    Blocker* a = Blocker::Make(j->Position() + engine::Vec3{0.3f, 0, 0}, 5000);
    // The first hit of its type raises the shield by itself.
    j->EventGetAttacked(100, shield->damageType, AttackType::MELEE, a, j);
    EXPECT_FALSE(shield->isReady);
    Seconds(Skill::EnemyKingJuliusSkill2::TIME_EVENT + 0.05f);
    ASSERT_TRUE(shield->isReduceDamage);
    // Taken after the first hit, so that only the second one is measured. With a ratio of 0.3, a
    // hit of 100 would cost the attacker 30.
    float before = a->health;
    j->EventGetAttacked(100, shield->damageType, AttackType::MELEE, a, j);
    EXPECT_FLOAT_EQ(before - a->health, 100 * shield->ratio);
    // The cast is already TIME_EVENT plus 0.05 old here, so waiting the whole `time` again surely
    // passes the closing moment.
    Seconds(shield->time);
    EXPECT_FALSE(shield->isReduceDamage) << "it closes `time` after the cast";
    engine::Object::Destroy(a->gameObject());
}

TEST_F(KingJuliusTest, KilledMidTeleportHisTeleportEndsAndNothingLandsLater) {
    EnemyKingJulius* j = Julius();
    ASSERT_NE(j, nullptr);
    EnemyKingJuliusSkill4* tp = j->GetTeleportSkill();
    int landings = 0;
    auto h = MulticastEvent<int, engine::Vec3>::Handler([&](int, engine::Vec3) { ++landings; });
    j->OnTeleport.Add(h);
    tp->PlaySkill();
    Seconds(EnemyKingJuliusSkill4::TIME_START_TELEPORT_SKILL + 0.1f);
    ASSERT_FALSE(j->IsShown());
    // The cast made him immortal, and the flag has to be cleared before he can be killed in the
    // middle of it.
    j->isImportal = false;
    Kill(j);
    EXPECT_FALSE(tp->IsTeleporting()) << "his death ends the teleport";
    EXPECT_TRUE(j->IsShown()) << "his body is shown where he fell";
    // Covers both remaining phases in full, so a landing still pending would have fired by the end
    // of the wait.
    Seconds(EnemyKingJuliusSkill4::TIME_END_TELEPORT_SKILL + EnemyKingJuliusSkill4::TIME_STANDUP_TELEPORT_SKILL);
    EXPECT_EQ(landings, 0);
    EXPECT_EQ(KillsOf(j), 1);
}

// Hidden mid-teleport he stands in NONE; pooled there, his life still ends with its teleport.
TEST_F(KingJuliusTest, PooledMidTeleportHisTeleportEndsAndNothingLandsLater) {
    EnemyKingJulius* j = Julius();
    ASSERT_NE(j, nullptr);
    EnemyKingJuliusSkill4* tp = j->GetTeleportSkill();
    int landings = 0;
    auto h = MulticastEvent<int, engine::Vec3>::Handler([&](int, engine::Vec3) { ++landings; });
    j->OnTeleport.Add(h);
    tp->PlaySkill();
    Seconds(EnemyKingJuliusSkill4::TIME_START_TELEPORT_SKILL + 0.1f);
    // Confirms the hidden state first, because being pooled in NONE is the case under test.
    ASSERT_EQ(j->AIState, BaseEnemy::AI_STATE::NONE);
    // Unlike the kill above, going back to the pool needs no change to his immortality: it ends
    // his life without a blow.
    j->PushEnemy();
    EXPECT_FALSE(tp->IsTeleporting()) << "the pool ends the teleport";
    Seconds(EnemyKingJuliusSkill4::TIME_END_TELEPORT_SKILL + EnemyKingJuliusSkill4::TIME_STANDUP_TELEPORT_SKILL);
    EXPECT_EQ(landings, 0);
    EXPECT_FALSE(j->gameObject()->activeSelf());
}

// ---------------------------------------------------------------- grandos from his kills

namespace {
// The grandos announced while it lives.
struct GrandoWatch {
    std::vector<BaseEnemy*> seen;
    // The handler holds `this`, so the watch must stay where it was built while it is registered.
    // Spawns with ids outside 26 to 28 are ignored.
    EventManager::EnemyEvent::Handler h{[this](BaseEnemy* e) {
        if (e->id >= 26 && e->id <= 28) seen.push_back(e);
    }};
    GrandoWatch() { EventManager::NewEnemySpawned.Add(h); }
    // The event is static and outlives the watch; left registered, the handler would write into a
    // destroyed vector at the next spawn.
    ~GrandoWatch() { EventManager::NewEnemySpawned.Remove(h); }
};
}  // namespace

// Three kills by his own hand, told apart by two counts: Started() goes up at the kill, while the
// watch grows when a grando really appears. The first kill raises both, the golem minion neither,
// and the last one Started() alone, because he dies during the delay.
TEST_F(KingJuliusTest, HisOwnKillsRaiseGrandosWhereTheyFellButNotAGolemMinionNorAfterHisDeath) {
    EnemyKingJulius* j = Julius();
    ASSERT_NE(j, nullptr);
    EnemyKingJuliusSkill5* raise = nullptr;
    for (auto& s : j->skills)
        if (auto* r = dynamic_cast<EnemyKingJuliusSkill5*>(s.Get())) raise = r;
    ASSERT_NE(raise, nullptr) << "his template carries the grando summoning";
    EXPECT_GT(raise->ratio, 0) << "its chance from its table";
    // Forced to certainty after its table value was checked, so chance cannot decide the outcome.
    raise->ratio = 1;
    const float wait = GrandoSummonSkill::TIME_DELAY_SUMMON + GrandoSummonSkill::TIME_DELAY_EFFECT_SUMMON;
    GrandoWatch watch;

    Blocker* b = Blocker::Make(j->Position() + engine::Vec3{0.4f, 0, 0}, 10);
    // Copied before the blow, to compare later with the place where the grando appears.
    engine::Vec3 fell = b->Position();
    // He is passed as the attacker, so the death counts as his kill; the damage far exceeds the
    // victim's 10 health.
    j->EventAttack(1e9f, DamageType::DIRECT, AttackType::MELEE, j, b);
    ASSERT_TRUE(b->IsDeath());
    EXPECT_EQ(raise->Started(), 1);
    Seconds(wait + 0.05f);
    const std::vector<BaseEnemy*>& grandos = watch.seen;
    ASSERT_EQ(grandos.size(), 1u);
    EXPECT_EQ(grandos[0]->gate, j->gate);
    EXPECT_LT((grandos[0]->Position().xy() - fell.xy()).Length(), 1.0f) << "where the unit fell";
    EXPECT_FLOAT_EQ(grandos[0]->HealthIncrease(), j->HealthIncrease()) << "with his wave scaling";

    // A fire golem of the ancient-of-fire tower gives no soul to raise.
    engine::Object* o = engine::Object::Create("golem_minion");
    o->SetPosition(j->Position() + engine::Vec3{0.3f, 0.2f, 0});
    auto* minion = o->AddComponent<GolemMinion>();
    minion->maxHealth = 10;
    // The qualified call runs BaseUnit's own Init, without dispatching to an override in
    // GolemMinion.
    minion->BaseUnit::Init();
    j->EventAttack(1e9f, DamageType::DIRECT, AttackType::MELEE, j, minion);
    ASSERT_TRUE(minion->IsDeath());
    EXPECT_EQ(raise->Started(), 1) << "no summoning for a golem minion";

    // His death between the kill and the summoning: nothing comes.
    Blocker* c = Blocker::Make(j->Position() + engine::Vec3{0.4f, 0, 0}, 10);
    j->EventAttack(1e9f, DamageType::DIRECT, AttackType::MELEE, j, c);
    // The summoning did start, so its absence later comes from his death and not from a kill that
    // went unnoticed.
    EXPECT_EQ(raise->Started(), 2);
    // Halfway through the first delay: the summoning is pending and nothing has appeared yet.
    Seconds(GrandoSummonSkill::TIME_DELAY_SUMMON * 0.5f);
    j->isImportal = false;
    Kill(j);
    Seconds(wait + 0.1f);
    // The one entry is the grando from the first kill.
    EXPECT_EQ(watch.seen.size(), 1u) << "a summoning whose boss died does not happen";
    for (Blocker* x : {b, c}) engine::Object::Destroy(x->gameObject());
    engine::Object::Destroy(o);
}
