// The purple stars 4 and 5 of the four tower kinds in a battle: the archers' bonus shot with its
// speed-up, the mages' stacking mark and its slowing burst, the golems' armour ignore and their
// attack-speed stacks, the barracks' stun on soldier hits. Each is compared with the level below.
#include <gtest/gtest.h>

#include <memory>

#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/effects/stats/UnitSkillEffects.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/enemies/EnemySpawner.h"
#include "battle/core/GameData.h"
#include "battle/towers/TowerPointController.h"
#include "battle/towers/archer/ArcherTower.h"
#include "battle/towers/barrack/BarrackTower.h"
#include "battle/towers/barrack/Soldier.h"
#include "battle/towers/golem/GolemTower.h"
#include "battle/towers/mage/MageTower.h"
#include "engine/core/Object.h"
#include "foundation/core/EffectIdConstants.h"
#include "state/progress/Info.h"
#include "state/user/BaseUser.h"
#include "tests/battle/harness/BattleHarness.h"

using battletest::BattleHarness;
using battletest::BattleOptions;
using battletest::ScriptedPlayer;

namespace {

// Upgrade kinds in the player's records: archer 0, barrack 1, mage 2, golem 3.
class PurpleBattle {
public:
    // Starts a battle on map 0 and writes the star levels before any tower exists. `ready` ends up
    // false if the map is not up within 600 frames or if `kind` has no entry in the player's
    // records, so tests check it before they call Build().
    PurpleBattle(int kind, int purple) {
        BattleOptions o;
        o.mapId = 0;
        o.seed = 11;
        h = std::make_unique<BattleHarness>(o);
        h->Start();
        ready = h->StepUntil([&] { return h->MapReady(); }, 600);
        // The stars count from the placing of a tower on.
        auto& info = BaseUser::Instance().InfoData();
        // All kinds go back to 0 first, so only the kind under test carries purple stars.
        for (auto& u : info.TowerUpgradesStarPurple) u.Level = 0;
        ready = ready && size_t(kind) < info.TowerUpgradesStarPurple.size();
        if (ready) info.TowerUpgradesStarPurple[size_t(kind)].Level = purple;
        // Enough gold that the price of a tower does not decide whether Build() succeeds.
        Gameplay::GameData::Instance().Gold(100000);
    }
    // The battle goes first, while the levels it ran with still stand. Then the levels are
    // cleared, because BaseUser is one shared instance and would carry them into the next test.
    ~PurpleBattle() {
        h.reset();
        for (auto& u : BaseUser::Instance().InfoData().TowerUpgradesStarPurple) u.Level = 0;
    }
    // Anything but a finished build gives nullptr. The callers' dynamic_cast passes a null on as
    // null, so their check of the cast tower covers a failed build as well as a wrong tower class.
    BaseTower* Build(int kind, int spot = 0) {
        if (h->Build(kind, spot) != ScriptedPlayer::Outcome::Done) return nullptr;
        return h->Spot(spot)->myTower;
    }
    // A sturdy enemy that stands where it is put and hits nobody.
    BaseEnemy* EnemyAt(engine::Vec3 p, float armor = 0, float resistance = 0) {
        BaseEnemy* e = EnemySpawner::Instance()->GetEnemy(0, nullptr);
        // The values below are written after Init(), so that nothing it sets can replace them.
        e->Init();
        // The z passed in is ignored and taken from y instead: {20, 20, 0} places the enemy at z =
        // 2.
        e->gameObject()->SetPosition({p.x, p.y, p.y / 10});
        // Enough health to outlast a long fight. A float just under 1e6 moves in steps of 0.0625,
        // so damage read as a difference of health is no finer than that.
        e->maxHealth = e->health = 1e6f;
        e->maxArmor = e->armor = armor;
        e->maxResistance = e->resistance = resistance;
        e->minDamage = e->maxDamage = 0;
        return e;
    }
    // Counts 60 frames to the second and drops a part of a frame: 0.25 gives 15 frames, 0.1 gives
    // 6.
    void Seconds(float s) { h->StepFrames(int64_t(s * 60)); }
    std::unique_ptr<BattleHarness> h;
    bool ready = false;
};

engine::Vec3 Beside(const BaseTower* t) { return t->Position() + engine::Vec3{0.6f, 0.3f, 0}; }

} // namespace

TEST(PurpleStars, ArcherBonusShotAndSpeedUpComeWithStarFive) {
    struct Result {
        int bonusShots = 0;
        float damage = 0;
        bool sped = false;
    };
    // Plays one battle of 20 seconds at the given star level. Both levels use the same seed, map,
    // enemy and length, so their results can be compared. The checks inside are EXPECT with an
    // early return because gtest's ASSERT macros need a function that returns void.
    auto run = [](int purple) {
        Result r;
        PurpleBattle b(0, purple);
        EXPECT_TRUE(b.ready);
        auto* t = dynamic_cast<ArcherTower*>(b.Build(0));
        EXPECT_TRUE(t);
        if (!t) return r;
        BaseEnemy* e = b.EnemyAt(Beside(t), 40, 40);
        for (int i = 0; i < 20 * 4; ++i) {
            b.Seconds(0.25f);
            // The speed-up passes, so it is sampled every quarter of a second and remembered once
            // seen. `attackSpeed` gets smaller as the tower gets faster, and the margin of 1e-4
            // keeps float rounding from counting as a speed-up.
            r.sped = r.sped || t->attackSpeed < t->maxAttackSpeed - 1e-4f;
        }
        r.bonusShots = t->purpleShots;
        r.damage = e->maxHealth - e->health;
        return r;
    };
    Result four = run(4), five = run(5);
    EXPECT_EQ(four.bonusShots, 0);
    EXPECT_FALSE(four.sped);
    EXPECT_GT(five.bonusShots, 0);
    EXPECT_TRUE(five.sped) << "a bonus shot speeds the tower up for a while";
    EXPECT_GT(five.damage, four.damage) << "bonus arrows weigh the target's armour and resistance";
}

TEST(PurpleStars, ArcherBonusShotDamageAndChance) {
    PurpleBattle b(0, 5);
    ASSERT_TRUE(b.ready);
    auto* t = dynamic_cast<ArcherTower*>(b.Build(0));
    ASSERT_TRUE(t);
    EXPECT_FLOAT_EQ(t->upgradePurpleAttackRatePercent, 0.2f);
    BaseEnemy* e = b.EnemyAt(Beside(t), 50, 30);
    // 100 + 2 % of 50 armour + 2 % of 30 resistance (the top level of the shipped tree).
    EXPECT_FLOAT_EQ(t->GetDamageModify(100, e), 101.6f);
    // Without a target there is no armour or resistance to weigh, so the damage comes back
    // unchanged.
    EXPECT_FLOAT_EQ(t->GetDamageModify(100, nullptr), 100);
    // A rate of 1 takes chance out of it: each refusal below then comes from the attack type, the
    // amount or the target.
    t->upgradePurpleAttackRatePercent = 1;
    EXPECT_TRUE(t->CheckCanAffectAttack(AttackType::RANGED, 10, e));
    EXPECT_FALSE(t->CheckCanAffectAttack(AttackType::RANGED, 0, e)) << "a roll of 0 never becomes one";
    EXPECT_FALSE(t->CheckCanAffectAttack(AttackType::MELEE, 10, e));
    // This kills the enemy, so it has to come after the checks that need it alive.
    e->EventGetAttacked(BaseUnit::DAMAGE_KO, DamageType::KO, AttackType::MELEE, nullptr, e);
    EXPECT_FALSE(t->CheckCanAffectAttack(AttackType::RANGED, 10, e)) << "nor at a dead target";
}

TEST(PurpleStars, MageMarkBurstsAndSlowsWithStarFive) {
    for (int purple : {4, 5}) {
        SCOPED_TRACE("purple " + std::to_string(purple));
        PurpleBattle b(2, purple);
        ASSERT_TRUE(b.ready);
        auto* t = dynamic_cast<MageTower*>(b.Build(2));
        ASSERT_TRUE(t);
        BaseEnemy* e = b.EnemyAt(Beside(t));
        // A second enemy 0.3 to the side of the first. The checks accept a mark or a slow on
        // either, so it does not matter which one the mage picks.
        BaseEnemy* near = b.EnemyAt(Beside(t) + engine::Vec3{0.3f, 0, 0});
        bool marked = false, slowed = false;
        for (int i = 0; i < 15 * 10; ++i) {
            b.Seconds(0.1f);
            // The mark is gone once it bursts and a slow wears off, so both are looked for every
            // 0.1 seconds over 15 seconds and latched, not read once at the end.
            marked = marked || e->HasEffect(EffectIdConstants::MAGE_STACK_MARK_EFFECT) ||
                     near->HasEffect(EffectIdConstants::MAGE_STACK_MARK_EFFECT);
            slowed = slowed || e->HasEffect(EffectIdConstants::SLOW) || near->HasEffect(EffectIdConstants::SLOW);
        }
        if (purple < 5) {
            EXPECT_FALSE(marked);
            EXPECT_EQ(t->purpleBursts, 0);
            EXPECT_FALSE(slowed);
        } else {
            EXPECT_EQ(t->maxStack, 3);
            EXPECT_TRUE(marked);
            EXPECT_GT(t->purpleBursts, 0);
            EXPECT_TRUE(slowed) << "the burst slows what it meets";
        }
    }
}

TEST(PurpleStars, MageMarkCountsOnlyTheTowersOwnHitsThatTookHealth) {
    PurpleBattle b(2, 5);
    ASSERT_TRUE(b.ready);
    auto* t = dynamic_cast<MageTower*>(b.Build(2, 1));
    ASSERT_TRUE(t);
    t->canAttack = false;  // the test deals the hits
    BaseEnemy* e = b.EnemyAt({20, 20, 0});
    // The rows run on one enemy and the order matters: the row that marks comes last, because a
    // mark it left behind would make a later row that expects none fail.
    struct Hit {
        float damage;
        AttackType type;
        bool fromTower;
        bool marks;
    } hits[] = {
        {10, AttackType::AOE, true, false},
        {0, AttackType::RANGED, true, false},
        {10, AttackType::RANGED, false, false},
        {10, AttackType::RANGED, true, true},
    };
    for (const Hit& h : hits) {
        BaseUnit* by = h.fromTower ? static_cast<BaseUnit*>(t) : static_cast<BaseUnit*>(e);
        // The tower's hits go through its own EventAttack(). The foreign hit goes straight to the
        // enemy with the enemy itself as the source, so it takes health without being the tower's.
        if (h.fromTower) t->EventAttack(h.damage, DamageType::MAGIC, h.type, t, e);
        else e->EventGetAttacked(h.damage, DamageType::MAGIC, h.type, by, e);
        EXPECT_EQ(e->HasEffect(EffectIdConstants::MAGE_STACK_MARK_EFFECT), h.marks) << int(h.type) << " " << h.damage;
    }
    // Two more hits fill the mark of three: one burst, and the mark is gone.
    t->EventAttack(10, DamageType::MAGIC, AttackType::RANGED, t, e);
    // The last row of the table was the first hit that counted, so this is the second of three and
    // must not burst yet.
    EXPECT_EQ(t->purpleBursts, 0);
    t->EventAttack(10, DamageType::MAGIC, AttackType::RANGED, t, e);
    EXPECT_EQ(t->purpleBursts, 1);
    EXPECT_FALSE(e->HasEffect(EffectIdConstants::MAGE_STACK_MARK_EFFECT));
    EXPECT_TRUE(e->HasEffect(EffectIdConstants::SLOW));
    t->EventAttack(10, DamageType::MAGIC, AttackType::RANGED, t, e);
    EXPECT_TRUE(e->HasEffect(EffectIdConstants::MAGE_STACK_MARK_EFFECT)) << "a new mark starts";
}

TEST(PurpleStars, GolemIgnoresArmourFromStarFourAndStacksSpeedFromStarFive) {
    struct Case {
        int purple;
        bool ignores, stacks;
    } cases[] = {{3, false, false}, {4, true, false}, {5, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("purple " + std::to_string(c.purple));
        PurpleBattle b(3, c.purple);
        ASSERT_TRUE(b.ready);
        auto* t = dynamic_cast<GolemTower*>(b.Build(3));
        ASSERT_TRUE(t);
        BaseEnemy* e = b.EnemyAt(Beside(t), 60);
        // The full damage path is held against the upgrade hooks alone. What differs between the
        // two is the purple bonus, which needs the enemy's 60 armour to show.
        float physical = t->GetModifyDealDamage(100, DamageType::PHYSICS, AttackType::AOE, t, e);
        float plain = t->upgradeHooks.ModifyDealDamage(100, false, e);
        if (c.ignores) EXPECT_GT(physical, plain);
        else EXPECT_FLOAT_EQ(physical, plain);
        EXPECT_FLOAT_EQ(t->GetModifyDealDamage(100, DamageType::MAGIC, AttackType::AOE, t, e),
                        t->upgradeHooks.ModifyDealDamage(100, true, e))
            << "magic keeps its damage";
        EXPECT_FLOAT_EQ(t->GetModifyDealDamage(0, DamageType::PHYSICS, AttackType::AOE, t, e), 0);
        // After the first throw the rise outlives the pause before the next one.
        ASSERT_TRUE(b.h->StepUntil([&] { return t->shots > 0; }, 60 * 10));
        b.Seconds(0.5f);
        // Comparing with the expected flag checks both directions: star 5 must have the effect and
        // the faster attack, stars 3 and 4 must have neither.
        EXPECT_EQ(t->HasEffect(EffectIdConstants::GOLEM_INCREASE_ATTACK_SPEED), c.stacks);
        EXPECT_EQ(t->attackSpeed < t->maxAttackSpeed - 1e-4f, c.stacks);
        if (!c.stacks) continue;
        ASSERT_TRUE(b.h->StepUntil([&] { return t->shots > 1; }, 60 * 10));
        // Stacking raises the count inside a single effect. A second effect beside the first would
        // fail the size check.
        auto list = t->GetEffects<GolemIncreaseStackAttackSpeedEffect>();
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list.front()->stack, 2) << "the second throw within the buff stacks";
    }
}

TEST(PurpleStars, GolemSpeedStacksStopAtTheLimit) {
    PurpleBattle b(3, 5);
    ASSERT_TRUE(b.ready);
    auto* t = dynamic_cast<GolemTower*>(b.Build(3));
    ASSERT_TRUE(t);
    // The tower must not throw by itself, or its own throws would add to the stacks counted here.
    t->canAttack = false;
    ASSERT_EQ(t->purple.limitAttackSpeedStack, 3);
    // No effect reads as 0 stacks, which is also how the end of the buff is recognised further
    // down.
    auto stack = [&] {
        auto list = t->GetEffects<GolemIncreaseStackAttackSpeedEffect>();
        return list.empty() ? 0 : list.front()->stack;
    };
    // The fourth call meets the limit of 3 and leaves the count there, still with one effect on
    // the tower.
    for (int expected : {1, 2, 3, 3}) {
        t->purple.ApplyIncreaseAttackSpeed(t);
        EXPECT_EQ(stack(), expected);
        EXPECT_EQ(t->GetEffects<GolemIncreaseStackAttackSpeedEffect>().size(), 1u) << "the newcomer takes the place";
    }
    float fast = t->attackSpeed;
    EXPECT_LT(fast, t->maxAttackSpeed);
    b.Seconds(t->purple.increaseAttackSpeedTime + 0.2f);
    EXPECT_EQ(stack(), 0);
    EXPECT_FLOAT_EQ(t->attackSpeed, t->maxAttackSpeed) << "the rise ends with its buff";
    // A copy with a limit of 1, so the tower's own bonus keeps its limit while the effect still
    // lands on the tower. The earlier buff has run out by now, so the count starts from 0.
    GolemPurpleBonus one = t->purple;
    one.limitAttackSpeedStack = 1;
    one.ApplyIncreaseAttackSpeed(t);
    one.ApplyIncreaseAttackSpeed(t);
    EXPECT_EQ(stack(), 1);
}

TEST(PurpleStars, BarrackSoldierHitsStunFromStarFive) {
    for (int purple : {4, 5}) {
        SCOPED_TRACE("purple " + std::to_string(purple));
        PurpleBattle b(1, purple);
        ASSERT_TRUE(b.ready);
        auto* t = dynamic_cast<BarrackTower*>(b.Build(1));
        ASSERT_TRUE(t);
        // The rally point is where the soldiers gather, so the enemy is placed in their reach. It
        // deals no damage and so does not wear them down.
        BaseEnemy* e = b.EnemyAt(t->towerRallyModule.rallyPoint);
        bool stunned = false;
        for (int i = 0; i < 40 * 10; ++i) {
            b.Seconds(0.1f);
            stunned = stunned || e->isStun();
        }
        int hits = 0;
        for (Soldier* s : t->Soldiers()) hits += s->hits;
        // Guards the level 4 case: without enough hits, zero stuns would only show that nobody
        // fought.
        EXPECT_GT(hits, 10) << "the soldiers fought";
        if (purple < 5) {
            EXPECT_EQ(t->purpleStuns, 0);
            EXPECT_FALSE(stunned);
        } else {
            EXPECT_GT(t->purpleStuns, 0);
            EXPECT_TRUE(stunned);
        }
    }
}

TEST(PurpleStars, BarrackStunMakesItsTargetTakeMoreDamage) {
    PurpleBattle b(1, 5);
    ASSERT_TRUE(b.ready);
    auto* t = dynamic_cast<BarrackTower*>(b.Build(1));
    ASSERT_TRUE(t);
    EXPECT_FLOAT_EQ(t->attackRate, 0.1f);
    EXPECT_FLOAT_EQ(t->bonusDamageFromStunPercent, 0.2f);
    BaseEnemy* e = b.EnemyAt({20, 20, 0});
    e->EventGetAttacked(100, DamageType::PHYSICS, AttackType::MELEE, nullptr, e);
    // The damage of a hit without stun, measured on this same enemy, is the yardstick for the two
    // hits that follow.
    float plain = e->maxHealth - e->health;
    t->ApplyAffectUpgradePurple(e);
    EXPECT_TRUE(e->isStun());
    // No frame runs between this reading and the next one, so the difference is the one hit alone.
    // With the bonus of 0.2, a plain hit of 100 would become 120.
    float before = e->health;
    e->EventGetAttacked(100, DamageType::PHYSICS, AttackType::MELEE, nullptr, e);
    EXPECT_NEAR(before - e->health, plain * 1.2f, 0.01f);
    b.Seconds(t->stunTime + 0.2f);
    EXPECT_FALSE(e->isStun());
    // Read afresh, because frames have passed since the last reading.
    before = e->health;
    e->EventGetAttacked(100, DamageType::PHYSICS, AttackType::MELEE, nullptr, e);
    EXPECT_NEAR(before - e->health, plain, 0.01f) << "for the stun's time only";
    // Rates of 0 and 1 make the roll certain either way. The null target is tried at rate 1, so
    // its refusal cannot come from the roll.
    t->attackRate = 0;
    EXPECT_FALSE(t->CheckAffectUpgradePurple(e));
    t->attackRate = 1;
    EXPECT_TRUE(t->CheckAffectUpgradePurple(e));
    EXPECT_FALSE(t->CheckAffectUpgradePurple(nullptr));
}
