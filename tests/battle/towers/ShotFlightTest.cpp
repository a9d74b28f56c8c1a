// Shots that fly: the mages' balls home in on their target and hit on arrival, the golems' rocks
// land on the spot their target was heading for, ROCK_FLY_TIME after the throw, the magnetic golem's spikes rise at their target and hit whoever touches them
// while they stand, and the dragoons' arrows fly to their target (the soul's own arrow in soul
// form) instead of hitting as they are shot. The dragoon shoots what its melee circle does not
// reach, re-times its attack to a changed interval and shows no health bar as a soul.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "battle/core/bullets/BulletSpawner.h"
#include "engine/render/SpriteRenderer.h"
#include "battle/core/bullets/areas/AreaBullets.h"
#include "battle/core/map/WayPoint.h"
#include "battle/core/effects/BaseEffect.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/effects/stats/StatEffects.h"
#include "battle/core/effects/stats/UnitSkillEffects.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/enemies/EnemySpawner.h"
#include "battle/towers/TowerSpawner.h"
#include "battle/towers/barrack/BarrackTower.h"
#include "battle/towers/barrack/SoldierKinds.h"
#include "battle/towers/barrack/BarrackSkills.h"
#include "battle/towers/barrack/DragoonSkills.h"
#include "battle/towers/common/TowerFx.h"
#include "battle/towers/golem/GolemTower.h"
#include "battle/towers/mage/MageTower.h"
#include "battle/core/bullets/projectiles/MagicBall.h"
#include "foundation/core/BulletIdConstants.h"
#include "foundation/core/EffectIdConstants.h"
#include "state/user/BaseUser.h"
#include "state/progress/Info.h"
#include "battle/core/effects/visual/ShotLook.h"
#include "battle/towers/TowerPointController.h"
#include "tests/battle/harness/BattleHarness.h"
#include "tests/battle/harness/PlainPlayers.h"
#include "tests/battle/towers/TowerBattle.h"

using battletest::BattleHarness;
using battletest::BattleOptions;
using battletest::ScriptedPlayer;

namespace {

class ShotFlight : public TowerBattle {
protected:
    void TearDown() override {
        for (auto& u : BaseUser::Instance().InfoData().TowerUpgradesStarPurple) u.Level = 0;
        TowerBattle::TearDown();
    }
    // A tower of line `kind` on `spot`, taken up through the ring menu to `level` (branch at the top).
    BaseTower* Line(int kind, int branch, int level, int spot) { return BuildTo(kind, spot, level, branch); }
    // A tough enemy standing at `at` (it has no path to walk).
    static BaseEnemy* Dummy(engine::Vec3 at) { return ToughEnemy(at); }
    // Steps until `done` holds; false after `seconds`.
    bool Until(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            if (done()) return true;
            h->Step(&p);
        }
        return done();
    }
};

// Every golem line that throws rocks: nothing lands while the rock is in the air, the target is
// hit once it lands; the magnetic golem raises its spike at the target at once, and the spike
// hits it as soon as it stands.
TEST_F(ShotFlight, GolemRocksLandAfterTheirFlight) {
    struct Case {
        int branch, level;
        bool throwsRocks;
        const char* name;
    } cases[] = {
        {0, 0, true, "golem"},          {0, 2, true, "golem level 2"},   {1, 3, true, "ancient of fire"},
        {2, 3, true, "tree golem"},     {0, 3, false, "magnetic golem"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        auto* t = dynamic_cast<GolemTower*>(Line(3, c.branch, c.level, 1));
        ASSERT_TRUE(t);
        BaseEnemy* e = Dummy(t->Position() + engine::Vec3{1.2f, -0.6f, 0});
        ASSERT_TRUE(e);
        ASSERT_TRUE(Until([&] { return t->shots > 0; }, 5));
        if (!c.throwsRocks) {
            EXPECT_EQ(t->rocksThrown, 0);
            Seconds(0.1f);
            EXPECT_LT(e->health, e->maxHealth) << "the spike hits where the enemy stands";
            continue;
        }
        EXPECT_EQ(t->rocksThrown, 1);
        EXPECT_FLOAT_EQ(e->health, e->maxHealth) << "thrown, not yet landed";
        Seconds(GolemTower::ROCK_FLY_TIME - 0.3f);
        EXPECT_FLOAT_EQ(e->health, e->maxHealth) << "still in the air";
        Seconds(0.4f);
        EXPECT_LT(e->health, e->maxHealth) << "landed on its target";
    }
}

// Every mage line's bolt is a ball that homes in on its target: nothing lands while it flies, the
// target is hit once it arrives, and the ball is back in its pool.
TEST_F(ShotFlight, MageBallsHitOnArrival) {
    struct Case {
        int branch, level;
        const char* name;
    } cases[] = {
        {0, 0, "mage"}, {0, 2, "mage level 2"}, {0, 3, "fire master"}, {1, 3, "ice priestess"}, {2, 3, "druid temple"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        auto* t = dynamic_cast<MageTower*>(Line(2, c.branch, c.level, 1));
        ASSERT_TRUE(t);
        BaseEnemy* e = Dummy(t->Position() + engine::Vec3{1.6f, -0.9f, 0});
        ASSERT_TRUE(e);
        ASSERT_TRUE(Until([&] { return t->ballsThrown > 0; }, 5));
        EXPECT_FLOAT_EQ(e->health, e->maxHealth) << "thrown, not yet arrived";
        h->StepFrames(3, &p);
        EXPECT_FLOAT_EQ(e->health, e->maxHealth) << "still in the air";
        const int thrown = t->ballsThrown;
        ASSERT_TRUE(Until([&] { return e->health < e->maxHealth; }, 1)) << "arrived";
        EXPECT_EQ(t->ballsThrown, thrown) << "the first ball's own hit";
        // The fire master throws fire balls (they lie a moment where they fell), the druid temple
        // pairs of light balls, the others magic balls.
        auto* fire = dynamic_cast<FireMasterTemple*>(t);
        auto* druid = dynamic_cast<DruidTemple*>(t);
        if (fire) h->StepFrames(40, &p);
        const int pool = fire ? fire->myFireBall : druid ? druid->myLightBall : t->bulletId;
        EXPECT_GE(BulletSpawner::Instance()->PooledCount(pool), druid ? 2u : 1u) << "back in its pool";
    }
}

// A ball whose target dies on the way leaves nothing behind: it ends its flight at the body and
// goes back to its pool.
TEST_F(ShotFlight, AMageBallWhoseTargetDiedLeavesNothingBehind) {
    auto* t = dynamic_cast<MageTower*>(Line(2, 0, 0, 1));
    ASSERT_TRUE(t);
    BaseEnemy* e = Dummy(t->Position() + engine::Vec3{1.6f, -0.9f, 0});
    ASSERT_TRUE(e);
    ASSERT_TRUE(Until([&] { return t->ballsThrown > 0; }, 5));
    t->canAttack = false;  // no second ball
    e->EventGetAttacked(BaseUnit::DAMAGE_KO, DamageType::KO, AttackType::DAMAGE_OVER_TIME, nullptr, e);
    ASSERT_TRUE(e->IsDeath());
    Seconds(1);
    EXPECT_EQ(BulletSpawner::Instance()->PooledCount(t->bulletId), 1u) << "the ball is back";
    EXPECT_TRUE(h->Runtime()->FindObjectsOfType<MagicBall>().empty()) << "no ball is left on the road";
}

// A whole battle of mages on a real map: every ball that was thrown has ended its flight a moment
// later, so the balls on the road never outnumber what the towers throw in that moment, and none is
// left once the shooting is over. No shot's picture flies beside the balls.
TEST(MageBattleTest, NoBallIsLeftOnTheRoadOnceItsShotEnded) {
    BattleOptions o;
    o.mapId = 3;
    o.seed = 1;
    BattleHarness h(o);
    h.Start();
    ASSERT_TRUE(h.StepUntil([&] { return h.MapReady(); }, 600));
    ScriptedPlayer p = battletest::PlanFor(h, battletest::RuleOf(battletest::PlainPlayer::MAGES));
    auto ballsOut = [&] {
        int n = 0;
        for (MagicBall* b : h.Runtime()->FindObjectsOfType<MagicBall>()) n += b->id == 1;
        return n;
    };
    auto mages = [&] {
        int n = 0;
        for (TowerPointController* spot : h.Spots()) n += spot->myTower && spot->myTower->id == 2;
        return n;
    };
    int thrown = 0, most = 0;
    for (int64_t f = 1; h.Step(&p); ++f) {
        if (f % 30 != 0) continue;
        const int out = ballsOut();
        most = std::max(most, out);
        EXPECT_LE(out, 2 * std::max(1, mages())) << "at " << f / 60 << " s";
        EXPECT_EQ(ShotLook::InFlight(), 0) << "at " << f / 60 << " s";
    }
    for (TowerPointController* spot : h.Spots())
        if (auto* m = dynamic_cast<MageTower*>(spot->myTower)) thrown += m->ballsThrown;
    ASSERT_TRUE(h.Result().ended);
    EXPECT_GT(thrown, 0);
    EXPECT_GT(most, 0) << "balls were seen in flight";
    for (int i = 0; i < 60; ++i) h.Step();  // a second past the end
    EXPECT_EQ(ballsOut(), 0) << "none is left after the battle";
}

// The rock goes where the target was heading: a target taken away meanwhile is missed, and the
// tower throws at nothing it cannot see.
TEST_F(ShotFlight, AGolemRockMissesATargetThatLeftTheSpot) {
    auto* t = dynamic_cast<GolemTower*>(Line(3, 0, 0, 1));
    ASSERT_TRUE(t);
    BaseEnemy* e = Dummy(t->Position() + engine::Vec3{1.2f, -0.6f, 0});
    ASSERT_TRUE(e);
    ASSERT_TRUE(Until([&] { return t->rocksThrown > 0; }, 5));
    e->gameObject()->SetPosition(t->Position() + engine::Vec3{9, 0, 0});
    Seconds(1.5f);
    EXPECT_FLOAT_EQ(e->health, e->maxHealth);
    EXPECT_EQ(t->rocksThrown, 1);
}

// The tree golem's poisoned rock is a rock of its own template that poisons what it lands on; no
// attack-speed stack follows it, while every ordinary rock gives one from purple star 5.
TEST_F(ShotFlight, TheTreeGolemsPoisonedRockFliesPoisonsAndStacksNoSpeed) {
    BaseUser::Instance().InfoData().TowerUpgradesStarPurple[3].Level = 5;
    auto* t = dynamic_cast<TreeGolemTower*>(Line(3, 2, 3, 1));
    ASSERT_TRUE(t);
    ASSERT_GT(t->purple.increaseAttackSpeedPercent, 0) << "the shipped purple record stacks speed";
    BuySkill(t, 1);  // the poisoned rock
    BaseEnemy* e = Dummy(t->Position() + engine::Vec3{1.2f, -0.6f, 0});
    ASSERT_TRUE(e);
    ASSERT_TRUE(Until([&] { return t->shots > 0; }, 5));
    EXPECT_TRUE(t->GetEffects<GolemIncreaseStackAttackSpeedEffect>().empty()) << "the first rock is the poisoned one";
    EXPECT_FALSE(e->HasEffect(EffectIdConstants::POISON)) << "not before it lands";
    Seconds(GolemTower::ROCK_FLY_TIME + 0.1f);
    EXPECT_TRUE(e->HasEffect(EffectIdConstants::POISON));
    Seconds(0.4f);
    EXPECT_GE(BulletSpawner::Instance()->PooledCount(t->poisonBomb), 1u) << "back in its own pool";
    ASSERT_TRUE(Until([&] { return t->shots > 1; }, 5));
    EXPECT_FALSE(t->GetEffects<GolemIncreaseStackAttackSpeedEffect>().empty()) << "an ordinary rock stacks";
}

// The magnetic golem's spike rises at its target's feet on the middle lane and 0.48 to its side
// on the side lanes (the walking direction turned a quarter: anticlockwise on the right lane,
// clockwise on the left). It hits the target, then every enemy that walks into it while it
// stands, each once, with the tower's own attack (the bought slow follows); an enemy that comes
// after it has sunk is not hit, one standing clear of it never is, and the spike goes back to its
// pool after 1.5 s.
TEST_F(ShotFlight, MagneticSpikesRiseBesideTheTargetAndHitWhatTouchesThemWhileTheyStand) {
    using Lane = Map::WayPoint::LANE;
    struct Case {
        Lane lane;
        engine::Vec2 side;
        const char* name;
    } cases[] = {
        {Lane::MID, {0, 0}, "middle lane"},
        {Lane::RIGHT, {0, MagneticGolemTower::SPIKE_SIDE_OFFSET}, "right lane"},
        {Lane::LEFT, {0, -MagneticGolemTower::SPIKE_SIDE_OFFSET}, "left lane"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        auto* t = dynamic_cast<MagneticGolemTower*>(Line(3, 0, 3, 1));
        ASSERT_TRUE(t);
        BuySkill(t, 0);  // the slow on every spike hit
        const engine::Vec3 at = t->Position() + engine::Vec3{1.2f, -0.6f, 0};
        BaseEnemy* e = Dummy(at);
        ASSERT_TRUE(e);
        Map::WayPoint lane(c.lane);
        lane.AddPoint(at);
        lane.AddPoint(at + engine::Vec3{5, 0, 0});
        e->SetPath(&lane, 0);
        e->SetDirection({1, 0, 0});
        // Two more enemies wait well away from the target (out of the tower's range), and one
        // stands just clear of the spike.
        BaseEnemy* early = Dummy(t->Position() + engine::Vec3{-20, 0, 0});
        BaseEnemy* late = Dummy(t->Position() + engine::Vec3{-22, 0, 0});
        BaseEnemy* clear = Dummy(at + engine::Vec3{0, c.lane == Lane::LEFT ? 1.8f : -1.8f, 0});
        ASSERT_TRUE(early && late && clear);
        ASSERT_TRUE(Until([&] { return t->spikesRaised > 0; }, 5));
        std::vector<RockSpike*> spikes = h->Runtime()->FindObjectsOfType<RockSpike>();
        ASSERT_EQ(spikes.size(), 1u);
        RockSpike* spike = spikes.front();
        const engine::Vec3 expected = e->Position() + engine::Vec3{c.side.x, c.side.y, c.side.y / 10};
        EXPECT_NEAR(spike->Position().x, expected.x, 1e-4);
        EXPECT_NEAR(spike->Position().y, expected.y, 1e-4);
        EXPECT_NEAR(spike->Position().z, expected.z, 1e-4);
        Seconds(0.2f);
        EXPECT_LT(e->health, e->maxHealth) << "the target stands on the spike";
        EXPECT_LT(e->moveSpeed, e->maxMoveSpeed) << "a spike hit is the tower's own: it slows";
        const float afterFirst = e->health;
        early->gameObject()->SetPosition(spike->Position());
        Seconds(0.1f);
        EXPECT_LT(early->health, early->maxHealth) << "walked into the standing spike";
        EXPECT_LT(early->moveSpeed, early->maxMoveSpeed);
        EXPECT_FLOAT_EQ(e->health, afterFirst) << "one hit for each enemy it touches";
        Seconds(0.4f);  // the spike has sunk
        late->gameObject()->SetPosition(spike->Position());
        Seconds(0.2f);
        EXPECT_FLOAT_EQ(late->health, late->maxHealth) << "came after the spike sank";
        EXPECT_FLOAT_EQ(clear->health, clear->maxHealth) << "no splash beyond the spike";
        Seconds(1.0f);
        EXPECT_TRUE(spike->IsPushToPool());
        EXPECT_EQ(t->rocksThrown, 0) << "the magnetic golem throws no rock";
    }
}

class DragoonFlight : public ShotFlight {
protected:
    BarrackTower* Dragoons() {
        auto* b = dynamic_cast<BarrackTower*>(Line(1, 2, 3, 0));
        EXPECT_TRUE(b);
        if (!b) return nullptr;
        EXPECT_TRUE(b->SetRallyPoint({-6.5f, 3.2f, 0}));
        Seconds(4);
        // Shots that hurt, whatever the record gives.
        for (DragoonSoldier* d : Of(b)) d->minRangedDamage = d->maxRangedDamage = 20;
        return b;
    }
    static std::vector<DragoonSoldier*> Of(BarrackTower* b) {
        std::vector<DragoonSoldier*> out;
        for (Soldier* s : b->Soldiers())
            if (auto* d = dynamic_cast<DragoonSoldier*>(s)) out.push_back(d);
        return out;
    }
    static int Arrows(BarrackTower* b) {
        int n = 0;
        for (DragoonSoldier* d : Of(b)) n += d->arrowsShot;
        return n;
    }
    // A flier beside the first dragoon, in its shooting circle (no soldier blocks a flier).
    BaseEnemy* FlierBeside(DragoonSoldier* d) {
        BaseEnemy* e = Dummy(d->Position() + engine::Vec3{0, 0.8f * d->attackRange, 0});
        if (e) e->myType.push_back(UnitType::FLY);
        return e;
    }
};

TEST_F(DragoonFlight, ArrowsReachTheTargetAfterTheirFlight) {
    BarrackTower* b = Dragoons();
    ASSERT_TRUE(b);
    ASSERT_EQ(Of(b).size(), b->Soldiers().size());
    BaseEnemy* e = FlierBeside(Of(b).front());
    ASSERT_TRUE(e);
    ASSERT_TRUE(Until([&] { return Arrows(b) > 0; }, 5));
    EXPECT_FLOAT_EQ(e->health, e->maxHealth) << "shot, not yet arrived";
    // An arrow is harmless for the first half of its flight.
    Seconds(DragoonSoldier::RANGED_BULLET_FLY_DURATION / 2 - 0.1f);
    EXPECT_FLOAT_EQ(e->health, e->maxHealth) << "still in the air";
    Seconds(DragoonSoldier::RANGED_BULLET_FLY_DURATION / 2 + 0.2f);
    EXPECT_LT(e->health, e->maxHealth) << "arrived";
    EXPECT_EQ(e->Blocker(), nullptr) << "shot from where they stand";
    EXPECT_GE(BulletSpawner::Instance()->PooledCount(BulletIdConstants::DRAGOON_SOLDIER_ARROW_BULLET), 1u);
    EXPECT_EQ(BulletSpawner::Instance()->PooledCount(BulletIdConstants::DRAGOON_SOUL_ARROW_BULLET), 0u);
}

// The purple barrack's record makes the dragoon the ranged soldier it is: its shooting circle
// reaches past its melee circle and its arrows hurt. A ground enemy standing between the two is
// shot from the rally point, never walked to.
TEST_F(DragoonFlight, ShootsAGroundEnemyBeyondItsMeleeCircleWithItsRecordsDamage) {
    auto* b = dynamic_cast<BarrackTower*>(Line(1, 2, 3, 0));
    ASSERT_TRUE(b);
    const engine::Vec3 rally{-6.5f, 3.2f, 0};
    ASSERT_TRUE(b->SetRallyPoint(rally));
    Seconds(4);
    ASSERT_FALSE(Of(b).empty());
    DragoonSoldier* d = Of(b).front();
    ASSERT_GT(d->attackRange, d->detectRange + 1) << "the shooting circle reaches well past the melee one";
    ASSERT_GT(d->minRangedDamage, 0);
    ASSERT_GE(d->maxRangedDamage, d->minRangedDamage);
    // Beyond every dragoon's melee circle (they stand around the rally point), within their shot.
    BaseEnemy* e = Dummy(rally + engine::Vec3{0, d->detectRange + 0.8f, 0});
    ASSERT_TRUE(e);
    e->armor = e->maxArmor = 0;
    ASSERT_TRUE(Until([&] { return Arrows(b) > 0; }, 5));
    Seconds(1);
    EXPECT_LT(e->health, e->maxHealth) << "the arrows hurt";
    EXPECT_EQ(e->Blocker(), nullptr) << "nobody walked out to it";
    for (DragoonSoldier* s : Of(b))
        EXPECT_LT(engine::Vec2::Distance(s->Position().xy(), rally.xy()), 1.0f) << "shot from the rally point";
}

// A soul shoots its own arrow, stays at full health with no bar, and re-times its attack to its
// faster interval.
TEST_F(DragoonFlight, ASoulShootsItsOwnArrowWithoutAHealthBar) {
    BarrackTower* b = Dragoons();
    ASSERT_TRUE(b);
    BuySkill(b, 0);  // avenge
    DragoonSoldier* d = Of(b).front();
    d->EventTakeDamage(BaseUnit::DAMAGE_KO, DamageType::KO, AttackType::MELEE, nullptr, d);
    ASSERT_TRUE(d->IsSoul());
    EXPECT_EQ(d->BulletId(), BulletIdConstants::DRAGOON_SOUL_ARROW_BULLET);
    ASSERT_TRUE(Until([&] { return !d->Rising(); }, 3));
    // Whatever lowered its health, a soul is shown whole and without its bar.
    d->health = d->maxHealth * 0.5f;
    d->EventTakeDamage(10, DamageType::PHYSICS, AttackType::MELEE, nullptr, d);
    EXPECT_FLOAT_EQ(d->health, d->maxHealth);
    ASSERT_TRUE(d->healthBarModule.Get() && d->healthBarModule->healthBarFrame);
    EXPECT_FALSE(d->healthBarModule->healthBarFrame->activeSelf());
    BaseEnemy* e = FlierBeside(d);
    ASSERT_TRUE(e);
    ASSERT_TRUE(Until([&] { return d->arrowsShot > 0; }, 5));
    Seconds(1);
    EXPECT_GE(BulletSpawner::Instance()->PooledCount(BulletIdConstants::DRAGOON_SOUL_ARROW_BULLET), 1u);
}

// A dragoon shooting a flier drops the shot as soon as a ground enemy walks into its melee
// circle: the walker becomes its melee target and is met where it walks.
TEST_F(DragoonFlight, AGroundEnemyInTheMeleeCircleTakesOverFromTheShot) {
    BarrackTower* b = Dragoons();
    ASSERT_TRUE(b);
    DragoonSoldier* d = Of(b).front();
    BaseEnemy* flier = FlierBeside(d);
    ASSERT_TRUE(flier);
    ASSERT_TRUE(Until([&] { return d->rangeTarget.Get() == flier; }, 3)) << "the flier is shot at";
    EXPECT_EQ(d->target.Get(), nullptr);
    BaseEnemy* walker = Dummy(d->Position() + engine::Vec3{0.4f, 0, 0});
    ASSERT_TRUE(walker);
    ASSERT_TRUE(Until([&] { return d->target.Get() != nullptr; }, 2)) << "the walker is taken";
    EXPECT_EQ(d->rangeTarget.Get(), nullptr) << "the shot is dropped";
    ASSERT_TRUE(Until([&] { return walker->Blocker() != nullptr; }, 3));
    bool held = false;
    for (DragoonSoldier* s : Of(b)) held = held || walker->Blocker() == s;
    EXPECT_TRUE(held) << "a dragoon holds the walker";
}

// Moved by its flag while it shoots, a dragoon picks its shot again at the new post.
TEST_F(DragoonFlight, ADragoonMovedWhileShootingShootsAgainAtItsNewPost) {
    BarrackTower* b = Dragoons();
    ASSERT_TRUE(b);
    DragoonSoldier* d = Of(b).front();
    BaseEnemy* flier = FlierBeside(d);
    ASSERT_TRUE(flier);
    ASSERT_TRUE(Until([&] { return d->arrowsShot > 0; }, 3));
    ASSERT_TRUE(b->SetRallyPoint({-6.5f, 3.5f, 0}));
    ASSERT_TRUE(Until([&] { return d->myState() == Soldier::AI_STATE::RALLY; }, 1));
    ASSERT_TRUE(Until([&] { return d->myState() != Soldier::AI_STATE::RALLY; }, 4)) << "it reaches its post";
    const int before = d->arrowsShot;
    ASSERT_TRUE(Until([&] { return d->arrowsShot > before; }, 4)) << "and shoots again";
    EXPECT_EQ(d->rangeTarget.Get(), flier);
}

// The crit counts two notifications per attack: with "no" N the N-th attack decision is the crit,
// and the count starts again after it ("no" 1 and 2 both make every second attack one).
TEST_F(DragoonFlight, TheCritComesEveryNoThAttack) {
    BarrackTower* b = Dragoons();
    ASSERT_TRUE(b);
    BuySkill(b, 1);
    DragoonSoldier* d = Of(b).front();
    CritSkill* crit = d->skill1();
    auto* data = dynamic_cast<CritSkilllData*>(b->mySkills[1].skill.Get());
    ASSERT_TRUE(crit && data);
    ASSERT_EQ(d->OwnSkill(1).level, 0) << "the tower's purchase reached the dragoon";
    const std::vector<float> kept = data->noes;
    struct Case {
        float no;
        std::vector<int> crits;  // the attack decisions (1-8) that are crits
    } cases[] = {{1, {2, 4, 6, 8}}, {2, {2, 4, 6, 8}}, {3, {3, 6}}, {4, {4, 8}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.no);
        data->noes.assign(3, c.no);
        d->UpgradeSkill(1, 0);
        crit->ResetSkill();
        std::vector<int> seen;
        for (int attack = 1; attack <= 8; ++attack) {
            if (d->CritReady()) {
                seen.push_back(attack);
                crit->ResetSkill();  // what the cast does
            } else {
                d->CallbackAttackEvents();
                d->CallbackAttackEvents();
            }
        }
        EXPECT_EQ(seen, c.crits);
    }
    data->noes = kept;
}

// The crit's heavy shot, at its clip's hit frame: a roll of the dragoon's damage plus the share of the target's maximum
// health (none on a boss); a crit that kills readies the next one at once.
TEST_F(DragoonFlight, TheCritAddsAShareOfMaximumHealthAndAKillReadiesTheNext) {
    BarrackTower* b = Dragoons();
    ASSERT_TRUE(b);
    BuySkill(b, 1);
    DragoonSoldier* d = Of(b).front();
    auto* data = dynamic_cast<CritSkilllData*>(b->mySkills[1].skill.Get());
    ASSERT_TRUE(data);
    const std::vector<float> keptShare = data->dameBonusBaseOnEnemyHp;
    const std::vector<float> keptType = data->damageTypes;
    data->dameBonusBaseOnEnemyHp.assign(3, 0.1f);
    data->damageTypes.assign(3, float(int(DamageType::DIRECT)));
    d->minDamage = d->maxDamage = 5;
    // The crit's own hit alone: the barrack's other troops stand aside while its clip plays.
    for (DragoonSoldier* other : Of(b))
        if (other != d) other->gameObject()->SetActive(false);
    struct Case {
        bool boss;
        float health;
        float lost;
        bool readyAfter;
    } cases[] = {{false, 1000, 105, false}, {true, 1000, 5, false}, {false, 50, 50, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.boss ? "boss" : "enemy");
        BaseEnemy* e = Dummy(d->Position() + engine::Vec3{0, 0.8f * d->attackRange, 0});
        ASSERT_TRUE(e);
        e->maxHealth = 1000;
        e->health = c.health;
        if (c.boss) e->myType.push_back(UnitType::BOSS);
        d->rangeTarget = e;
        d->target.Reset();
        d->skill1()->ReadySkill();
        d->skill1()->PlaySkill();
        // The heavy shot lands at the crit clip's hit frame, not with the cast.
        EXPECT_FLOAT_EQ(e->health, c.health) << "cast, not yet struck";
        Seconds(CritSkilllData::ANIMATION_TIME * 0.75f);
        EXPECT_NEAR(c.health - std::max(0.0f, e->health), c.lost, 1e-3f);
        EXPECT_EQ(d->CritReady(), c.readyAfter);
        if (c.boss) std::erase(e->myType, UnitType::BOSS);
        d->rangeTarget.Reset();
        if (!e->IsDeath()) EnemySpawner::Instance()->PushEnemy(e);
    }
    data->dameBonusBaseOnEnemyHp = keptShare;
    data->damageTypes = keptType;
}

// The attack animation keeps pace with an interval below its own length, through the stat effect
// that changes it and back at its expiry.
TEST_F(DragoonFlight, AttackAnimationFollowsTheInterval) {
    BarrackTower* b = Dragoons();
    ASSERT_TRUE(b);
    DragoonSoldier* d = Of(b).front();
    struct Case {
        float interval, expected;
    } cases[] = {{0.2f, 2.0f}, {0.1f, 4.0f}, {0.4f, 1.0f}, {1.5f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interval);
        d->AttackAnimationSpeed = 1;
        d->attackSpeed = c.interval;
        d->UpdateAttackAnimationSpeed();
        EXPECT_FLOAT_EQ(d->AttackAnimationSpeed, c.expected);
    }
    // A stat effect that quarters a 1 s interval re-times the attack; its expiry takes the
    // interval back.
    d->AttackAnimationSpeed = 1;
    d->attackSpeed = 1;
    TowerFx::Stat(d, nullptr, StatType::ATTACK_SPEED, DynamicEffect::EFFECT_TYPE::BUFF, 3, true, true, 1);
    EXPECT_NEAR(d->attackSpeed, 0.25f, 1e-4);
    EXPECT_NEAR(d->AttackAnimationSpeed, 1.6f, 1e-4);
    Seconds(1.5f);
    EXPECT_NEAR(d->attackSpeed, 1, 1e-4);
}

} // namespace

// What the window draws, not only what the pools hold: in a battle of mages on the first map, no
// picture of the battle's shots and effects (everything under the bullet and effect spawners)
// stands drawn on one spot for longer than a pop-up lives. The gold of each kill once rose as a
// pop-up without an end and stayed drawn where the enemy fell until the battle was over. (The
// chosen hero's marker is the one picture meant to stand: it stays under the hero.)
TEST(MageBattleTest, NothingTheShotsLeaveStaysDrawnWhereTheEnemiesFell) {
    BattleOptions o;
    o.mapId = 0;
    o.seed = 1;
    BattleHarness h(o);
    h.Start();
    ASSERT_TRUE(h.StepUntil([&] { return h.MapReady(); }, 600));
    ScriptedPlayer p = battletest::PlanFor(h, battletest::RuleOf(battletest::PlainPlayer::MAGES));
    struct Seen {
        engine::Vec3 at;
        int64_t since;
        std::string what;
    };
    std::map<const engine::SpriteRenderer*, Seen> still;
    int64_t longest = 0;
    std::string longestWhat;
    size_t drawnAtAll = 0;
    constexpr int64_t kStep = 15;
    for (int64_t f = 1; h.Step(&p); ++f) {
        if (f % kStep != 0) continue;
        std::map<const engine::SpriteRenderer*, Seen> now;
        for (engine::Object* root : {BulletSpawner::Instance() ? BulletSpawner::Instance()->gameObject() : nullptr,
                                     EffectSpawner::Instance() ? EffectSpawner::Instance()->gameObject() : nullptr}) {
            if (!root) continue;
            for (auto* r : root->GetComponentsInChildren<engine::SpriteRenderer>(false)) {
                if (!r->isVisible()) continue;
                // The chosen hero's marker stands under the hero for as long as it stands.
                if (auto* fx = r->gameObject()->GetComponent<BaseEffect>(); fx && fx->id == EffectIdConstants::SELECT_HERO) continue;
                ++drawnAtAll;
                const engine::Vec3 at = r->gameObject()->position();
                auto it = still.find(r);
                const bool same = it != still.end() && engine::Vec2::Distance(it->second.at.xy(), at.xy()) < 0.01f;
                Seen s{at, same ? it->second.since : f, r->gameObject()->name() + " " + r->sprite()};
                if (f - s.since > longest) longest = f - s.since, longestWhat = s.what;
                now[r] = s;
            }
        }
        still.swap(now);
    }
    ASSERT_TRUE(h.Result().ended);
    EXPECT_GT(drawnAtAll, 0u) << "the battle's shots and pop-ups were drawn";
    EXPECT_LE(longest, 3 * 60) << longestWhat << " stood drawn on one spot for " << longest / 60 << " s";
}
