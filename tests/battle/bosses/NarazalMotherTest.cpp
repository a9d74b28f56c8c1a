// The Narazal Mother: her entrance and death scenes by mode, her laser volley, what she refuses,
// her meteor rain and storm, the grandos raised from the fallen, and scenes of hers cut short
// (death, pool) giving back what they took.
#include "battle/core/StartGameData.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/effects/control/StunEffect.h"
#include "battle/core/effects/stats/StatEffects.h"
#include "battle/enemies/bosses/narazal/EnemyNarazalMother.h"
#include "battle/enemies/bosses/narazal/NarazalMotherSkills.h"
#include "battle/enemies/skills/GrandoSummonSkills.h"
#include "tests/battle/bosses/BossTestKit.h"

using namespace bosstest;
using Boss::BossCamera;

namespace {
class NarazalMotherTest : public BossFixture {
protected:
    // The first three points lie one unit apart so she soon reaches the third, where her entrance
    // freezes the battle. The long last leg, from 2 to 12, keeps her on the lane for the rest of a
    // test.
    EnemyNarazalMother* Mother(std::vector<engine::Vec3> lane = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {12, 0, 0}}) {
        return Spawn<EnemyNarazalMother>(EnemyNarazalMother::ENEMY_ID, std::move(lane));
    }
    float Scale() const { return TimeManager::Instance().GetTimeScale(); }
};

// A battle of a mode without her scenes (the mode is read when she spawns).
class NarazalTournamentTest : public NarazalMotherTest {
protected:
    void SetUp() override {
        NarazalMotherTest::SetUp();
        Gameplay::StartGameData::selectedMode = Data::GameMode::TOURNAMENT;
    }
    // selectedMode is static and outlives the fixture. Left at TOURNAMENT, it would make later
    // tests in the same process spawn her without the scenes they wait for.
    void TearDown() override {
        Gameplay::StartGameData::selectedMode = Data::GameMode::CAMPAIGN;
        NarazalMotherTest::TearDown();
    }
};
}  // namespace

TEST_F(NarazalTournamentTest, WithoutScenesHerSkillsAreAllowedFromTheSpawn) {
    EnemyNarazalMother* m = Mother();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->SkillIsReady);
    EXPECT_FALSE(m->IsInEntrance());
    EXPECT_EQ(m->gameObject()->layer(), LayerConstants::ENEMY);
}

TEST_F(NarazalMotherTest, HerEntranceFreezesTheBattleAtHerThirdPointThenGivesTheFieldBack) {
    EnemyNarazalMother* m = Mother();
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(m->SkillIsReady);
    EXPECT_EQ(m->gameObject()->layer(), LayerConstants::DEFAULT) << "untargetable on her walk-in";
    EXPECT_FALSE(m->canAttack);
    ASSERT_TRUE(Until([&] { return Scale() == 0; }, 10)) << "the battle freezes";
    EXPECT_GE(m->currentPoint, EnemyNarazalMother::DISTANCE_POINT);
    EXPECT_FALSE(BossCamera::IsGamePlayGraphicActive());
    EXPECT_EQ(m->AIState, BaseEnemy::AI_STATE::NONE);
    // The time scale is 0 by now and her lines must still change, so her scene has to advance on
    // time that the freeze does not stop.
    ASSERT_TRUE(Until([&] { return m->ShownLine() == m->narazalInitDialog[0]; }, 3));
    ASSERT_TRUE(Until([&] { return m->ShownLine() == m->narazalInitDialog[3]; }, 8));
    // SkillIsReady marks the end of the entrance. The checks below follow without another frame,
    // so time, HUD, layer, attack and walk must all be back by the moment the flag rises.
    ASSERT_TRUE(Until([&] { return m->SkillIsReady; }, 5));
    EXPECT_EQ(Scale(), 1);
    EXPECT_TRUE(BossCamera::IsGamePlayGraphicActive());
    EXPECT_EQ(m->gameObject()->layer(), LayerConstants::ENEMY);
    EXPECT_TRUE(m->canAttack);
    EXPECT_EQ(m->AIState, BaseEnemy::AI_STATE::MOVE);
    EXPECT_FALSE(BossCamera::IsZoomed());
}

TEST_F(NarazalMotherTest, KilledDuringHerEntranceTheBattleRunsOnAndTheHudComesBack) {
    EnemyNarazalMother* m = Mother();
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(Until([&] { return Scale() == 0; }, 10));
    Kill(m);  // a KO from a scene elsewhere
    EXPECT_EQ(Scale(), 1) << "the freeze ends with her";
    EXPECT_FALSE(m->IsInEntrance());
    // Long enough for a leftover step of the entrance to show itself. If the scene ran on after
    // her death, it could freeze the battle again, hide the HUD or raise SkillIsReady.
    Seconds(15);
    EXPECT_EQ(Scale(), 1);
    EXPECT_TRUE(BossCamera::IsGamePlayGraphicActive());
    EXPECT_FALSE(m->SkillIsReady);
}

TEST_F(NarazalMotherTest, HerDeathKillsTheFieldAndHerPoolingMidSceneGivesTheHudBack) {
    EnemyNarazalMother* m = Mother();
    ASSERT_NE(m, nullptr);
    // The whole entrance has to play out first. A kill before that would cut the entrance short,
    // as in the test above, instead of starting her death scene from a running battle.
    ASSERT_TRUE(Until([&] { return m->SkillIsReady; }, 20));
    BaseEnemy* other = Spawn(0, MapLane());
    ASSERT_NE(other, nullptr);
    Kill(m);
    EXPECT_EQ(KillsOf(m), 1);
    ASSERT_TRUE(Until([&] { return other->IsDeath(); }, 1)) << "every other enemy dies";
    ASSERT_TRUE(Until([&] { return m->ShownLine() == m->narazalDeadDialog[0]; }, 2));
    EXPECT_FALSE(BossCamera::IsGamePlayGraphicActive());
    EXPECT_TRUE(m->IsInDeathScene());
    // Her body leaves the field while she still speaks (the battle runs fast): the scene ends
    // cleanly instead of leaving the HUD without touch.
    m->PushEnemy();
    EXPECT_FALSE(m->IsInDeathScene());
    EXPECT_TRUE(BossCamera::IsGamePlayGraphicActive());
    EXPECT_FALSE(BossCamera::IsZoomed());
    // Steps of the ended death scene that were still to come get ten seconds to run. None of them
    // may take the HUD away again.
    Seconds(10);
    EXPECT_TRUE(BossCamera::IsGamePlayGraphicActive());
}

TEST_F(NarazalTournamentTest, SheRefusesControlButNotStatChangesAndFiresVolleysOfThree) {
    EnemyNarazalMother* m = Mother({{0, 0, 0}, {0.5f, 0, 0}, {12, 0, 0}});
    ASSERT_NE(m, nullptr);
    for (auto& s : m->skills) s->SetReady(false);  // the volley alone
    auto* stun = EffectSpawner::Instance()->GetEffect<StunEffect>(12);
    ASSERT_NE(stun, nullptr);
    stun->SetStunData(2, m->Position(), false, m, 1);
    stun->Init();
    EXPECT_FALSE(m->isStun());
    // Taken before the effect starts, as the check only asks that her armor drops below it, not by
    // how much.
    float armor = m->armor;
    auto* down = EffectSpawner::Instance()->GetEffect<AffectStatEffect>(113);
    down->SetAffectData(0.5f, true, nullptr, m, DynamicEffect::EFFECT_TYPE::ARMOR, StatType::ARMOR, false, 30);
    down->Init();
    EXPECT_LT(m->armor, armor);

    // The large health lets the unit outlive the whole volley, so every laser has a living target
    // and can be counted.
    Blocker* u = Blocker::Make({2.0f, 0.4f, 0}, 1e5f);
    int hits = 0;
    // Only ranged hits count, so damage of another kind cannot stand in for a missing laser.
    auto count = CombatEvent::Handler([&](float, DamageType, AttackType a, BaseUnit*, BaseUnit*) {
        if (a == AttackType::RANGED) ++hits;
    });
    u->OnTakeDamage.Add(count);
    // The flag closes one volley, and the count is read as soon as it rises. A laser too few, or
    // one from a second volley, would break the equality.
    ASSERT_TRUE(Until([&] { return m->isEndAttackRange; }, 5));
    EXPECT_EQ(hits, EnemyNarazalMother::MAX_LASER_COUNT);
    engine::Object::Destroy(u->gameObject());
}

TEST_F(NarazalTournamentTest, HerMeteorsFallOnSpotsHeroesFirstAndBurn) {
    EnemyNarazalMother* m = Mother({{0, 0, 0}, {0.5f, 0, 0}, {12, 0, 0}});
    ASSERT_NE(m, nullptr);
    auto* meteor = m->gameObject()->GetComponent<Skill::EnemyNarazalMotherSkill0>();
    auto* storm = m->gameObject()->GetComponent<Skill::EnemyNarazalMotherSkill1>();
    ASSERT_TRUE(meteor && storm);
    // Her storm would stop her and take the attack step that the rain needs.
    storm->SetReady(false);
    Blocker* a = Blocker::Make({1.5f, 0.3f, 0}, 1e5f);
    Blocker* b = Blocker::Make({1.0f, -0.5f, 0}, 1e5f);
    // Her range needs a moment to notice the new units before the condition and the spots are
    // asked for.
    Frames(2);
    ASSERT_TRUE(meteor->CheckCondition());
    std::vector<engine::Vec3> spots = meteor->GetPoints();
    EXPECT_EQ(float(spots.size()), meteor->numberMeteor) << "spare meteors copy the first spot";
    // Two units give two spots of their own. With five meteors the other three repeat the first
    // spot, so the last equals the first. With only two meteors there is no spare, and the two
    // spots rightly differ.
    if (spots.size() > 2) {
        EXPECT_EQ(spots.back(), spots.front());
    }
    m->target = a;  // hold her attack step on the rain
    meteor->PlaySkill();
    // Either unit will do, since the test does not fix which of them a meteor reaches first.
    ASSERT_TRUE(Until([&] { return a->health < a->maxHealth || b->health < b->maxHealth; }, 6)) << "the meteors land";
    EXPECT_TRUE(a->HasEffect(30) || b->HasEffect(30)) << "and set units burning";
    for (Blocker* x : {a, b}) engine::Object::Destroy(x->gameObject());
}

TEST_F(NarazalTournamentTest, HerStormHoldsHerUntargetableAndEndsWithHerDeath) {
    EnemyNarazalMother* m = Mother();
    ASSERT_NE(m, nullptr);
    auto* storm = m->gameObject()->GetComponent<Skill::EnemyNarazalMotherSkill1>();
    ASSERT_NE(storm, nullptr);
    // Played directly, without waiting for readiness. She stops and leaves the enemy layer within
    // this call, while the storm itself may start up to two seconds later.
    storm->PlaySkill();
    EXPECT_EQ(m->AIState, BaseEnemy::AI_STATE::NONE);
    EXPECT_EQ(m->gameObject()->layer(), LayerConstants::DEFAULT);
    ASSERT_TRUE(Until([&] { return storm->IsStorming(); }, 2));
    Kill(m);
    EXPECT_FALSE(storm->IsStorming()) << "her death ends the storm";
    // Made only after the kill and right where she fell, so a strike still pending would find an
    // untouched unit and show in its health.
    Blocker* u = Blocker::Make(m->Position(), 1e5f);
    Seconds(3);
    EXPECT_FLOAT_EQ(u->health, u->maxHealth) << "no strike after her death";
    engine::Object::Destroy(u->gameObject());
}

TEST_F(NarazalTournamentTest, HerStormEndsInWalkingAgain) {
    EnemyNarazalMother* m = Mother();
    ASSERT_NE(m, nullptr);
    auto* storm = m->gameObject()->GetComponent<Skill::EnemyNarazalMotherSkill1>();
    storm->PlaySkill();
    ASSERT_TRUE(Until([&] { return storm->IsStorming(); }, 2));
    ASSERT_TRUE(Until([&] { return !storm->IsStorming(); }, storm->time + 2));
    EXPECT_EQ(m->AIState, BaseEnemy::AI_STATE::MOVE);
    // She walks as soon as the storm ends but may stay untargetable for a while longer, so the
    // layer is checked only after this further wait.
    Seconds(EnemyNarazalMother::TIME_DIE);
    EXPECT_EQ(m->gameObject()->layer(), LayerConstants::ENEMY) << "targetable again after 7 s";
}

// ---------------------------------------------------------------- grandos from the fallen

TEST_F(NarazalTournamentTest, DeadUnitsLeavingHerCircleRaiseGrandosAndNoneComeAfterHerDeath) {
    EnemyNarazalMother* m = Mother();
    ASSERT_NE(m, nullptr);
    EnemyNarazalMotherSkill2* raise = nullptr;
    // The skills are held by their base type, so the cast picks out the summoning wherever it
    // stands in the list.
    for (auto& s : m->skills)
        if (auto* r = dynamic_cast<EnemyNarazalMotherSkill2*>(s.Get())) raise = r;
    ASSERT_NE(raise, nullptr) << "her template carries the grando summoning";
    ASSERT_NE(raise->Range(), nullptr) << "on its own circle";
    EXPECT_GT(raise->range, 0);
    // At 1, every dead unit that leaves the circle has to start a summoning, which makes the
    // counts below exact.
    raise->ratio = 1;
    // The inside and outside points are worked out once from her position, so her circle must not
    // move away from them.
    m->moveSpeed = 0;
    m->SetSilent(true);  // her other skills stay out of it; the summoning heeds no silence
    std::vector<BaseEnemy*> raised;
    // Counts just the enemies with ids 26 to 28, so another spawn during the test does not pass
    // for a grando.
    auto watch = EventManager::EnemyEvent::Handler([&](BaseEnemy* e) {
        if (e->id >= 26 && e->id <= 28) raised.push_back(e);
    });
    EventManager::NewEnemySpawned.Add(watch);
    auto grandos = [&] { return int(raised.size()); };
    const float wait = GrandoSummonSkill::TIME_DELAY_SUMMON + GrandoSummonSkill::TIME_DELAY_EFFECT_SUMMON;
    engine::Vec3 inside = m->Position() + engine::Vec3{0, 1.0f, 0};
    // Three units beyond the edge: with a range of 2 this is 5 units above her, clearly out of the
    // circle.
    engine::Vec3 outside = m->Position() + engine::Vec3{0, raise->range + 3, 0};

    Blocker* alive = Blocker::Make(inside, 1e6f);
    Blocker* fallen = Blocker::Make(inside, 10);
    // The circle must first register both units as inside. Without these frames the move below
    // would be no exit at all.
    Frames(2);
    alive->gameObject()->SetPosition(outside);
    Frames(2);
    EXPECT_EQ(raise->Started(), 0) << "a living unit leaving gives nothing";
    Kill(fallen);  // whoever killed it
    fallen->gameObject()->SetPosition(outside);
    Frames(2);
    // The exit starts the summoning at once, but the grando itself appears only after both delays,
    // which is why the two are checked apart.
    EXPECT_EQ(raise->Started(), 1) << "the dead unit's exit";
    Seconds(wait);
    EXPECT_EQ(grandos(), 1);

    Blocker* late = Blocker::Make(inside, 10);
    Frames(2);
    Kill(late);
    late->gameObject()->SetPosition(outside);
    Frames(2);
    // Proves that a second summoning is under way when she dies. Otherwise the unchanged count at
    // the end would prove nothing.
    EXPECT_EQ(raise->Started(), 2);
    m->isImportal = false;
    Kill(m);
    Seconds(wait + 0.1f);
    EXPECT_EQ(grandos(), 1) << "a summoning whose boss died does not happen";
    // The event outlives this test and the handler writes to a local vector, so leaving it
    // attached would let a later spawn write into freed memory.
    EventManager::NewEnemySpawned.Remove(watch);
    for (Blocker* x : {alive, fallen, late}) engine::Object::Destroy(x->gameObject());
}
