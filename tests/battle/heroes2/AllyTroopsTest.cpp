// Hero skills that reach allies reach the barrack troops too, not only heroes: Ruve's heal, blessing
// and crit aura, Thraldin's armour circle. A soldier of the troop pool stands beside the hero.
#include "tests/battle/heroes2/HeroSkillFixture.h"

#include "battle/core/units/AlliesAround.h"
#include "battle/heroes/ruve/Ruve.h"
#include "battle/heroes/thraldin/Thraldin.h"
#include "battle/towers/SoldierSpawner.h"
#include "battle/towers/barrack/Soldier.h"

using namespace heroes2test;
using namespace Skill;

namespace {
constexpr int RUVE = 9;
constexpr int THRALDIN = 6;
class AllyTroopsTest : public HeroSkillTest {};

Soldier* SoldierAt(HeroBattle& b, engine::Vec3 at) {
    Soldier* s = SoldierSpawner::Instance() ? SoldierSpawner::Instance()->GetSoldier(0) : nullptr;
    if (!s) return nullptr;
    s->gameObject()->SetPosition({at.x, at.y, at.y / 10});
    // The troop template's stats come from its barrack; these stand in for them.
    s->maxHealth = 300;
    s->maxArmor = 5;
    s->Init(nullptr, at, 3);
    b.h.StepFrames(2);
    return s;
}
} // namespace

TEST_F(AllyTroopsTest, AlliesAroundHoldHeroesAndTroopsButNoEnemies) {
    HeroBattle b(RUVE);
    ASSERT_TRUE(b.hero);
    Soldier* s = SoldierAt(b, {0.6f, 0.2f, 0});
    ASSERT_TRUE(s);
    BaseEnemy* e = b.EnemyAt({0.3f, 0, 0});
    auto inside = Unit::AlliesAround({0, 0, 0}, 1.0f);
    EXPECT_NE(std::find(inside.begin(), inside.end(), b.hero), inside.end());
    EXPECT_NE(std::find(inside.begin(), inside.end(), s), inside.end());
    EXPECT_EQ(std::find(inside.begin(), inside.end(), e), inside.end());
    auto far = Unit::AlliesAround({5, 5, 0}, 1.0f);
    EXPECT_EQ(std::find(far.begin(), far.end(), s), far.end()) << "outside the circle";
    s->EventGetAttacked(BaseUnit::DAMAGE_KO, DamageType::KO, AttackType::MELEE, nullptr, s);
    inside = Unit::AlliesAround({0, 0, 0}, 1.0f);
    EXPECT_EQ(std::find(inside.begin(), inside.end(), s), inside.end()) << "a fallen soldier is nobody's ally";
}

TEST_F(AllyTroopsTest, RuveHealsBlessesAndLiftsTheCritOfASoldier) {
    HeroBattle b(RUVE);
    ASSERT_TRUE(b.hero);
    Soldier* s = SoldierAt(b, {0.6f, 0.2f, 0});
    ASSERT_TRUE(s);
    // The heal: a wounded soldier alone near her brings it.
    auto* s1 = b.SetSkill<RuveSkill1>(1, At::FIRST);
    ASSERT_TRUE(s1 && s1->mySkill);
    b.LockAllBut(1);
    s->health = s->maxHealth * 0.2f;
    float before = s->health;
    ASSERT_TRUE(b.h.StepUntil([&] { return !s1->IsReady; }, 120)) << "a wounded soldier calls for the heal";
    b.h.StepFrames(b.Frames(0.5f));
    float heal = s1->mySkill->HpHealAmount() + b.hero->maxHealth * s1->mySkill->BonusHpHealAmount();
    EXPECT_NEAR(s->health, std::min(before + heal, s->maxHealth), 1.0f);

    // The blessing makes it immortal.
    auto* s0 = b.SetSkill<RuveSkill0>(0, At::FIRST);
    ASSERT_TRUE(s0 && s0->mySkill);
    b.LockAllBut(0);
    b.hero->Skill(s->Position());
    b.h.StepFrames(b.Frames(1.2f));
    EXPECT_TRUE(s->isImportal) << "blessed";

    // The aura lifts its crit chance, and takes exactly that back when it walks off.
    auto* s2 = b.SetSkill<RuveSkill2>(2, At::FIRST);
    ASSERT_TRUE(s2 && s2->mySkill);
    b.LockAllBut(2);
    const int crit = s->critChance;
    b.h.StepFrames(3);
    EXPECT_EQ(s->critChance, crit + int(s2->mySkill->BonusCritChance() * 100));
    s->gameObject()->SetPosition({6, 3, 0.3f});
    s->SetNewRallyPoint({6, 3, 0.3f}, false);
    b.h.StepFrames(3);
    EXPECT_EQ(s->critChance, crit);
}

TEST_F(AllyTroopsTest, ThraldinsCircleGuardsASoldier) {
    HeroBattle b(THRALDIN);
    ASSERT_TRUE(b.hero);
    Soldier* s = SoldierAt(b, {0.4f, 0.1f, 0});
    ASSERT_TRUE(s);
    auto* s0 = b.SetSkill<ThraldinSkill0>(0, At::FIRST);
    ASSERT_TRUE(s0);
    b.LockAllBut(0);
    const float armor = s->armor;
    b.hero->Skill(b.hero->Position());
    b.h.StepFrames(b.Frames(0.5f));
    EXPECT_GT(s->armor, armor) << "the armour circle reaches the troops";
}
