// Troops in a harness battle: how a soldier lives, fights and dies as the game plays it.
#include <gtest/gtest.h>

#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/effects/stats/StatEffects.h"
#include "battle/towers/barrack/BarrackSkills.h"
#include "battle/towers/barrack/SoldierKinds.h"
#include "foundation/core/EffectIdConstants.h"
#include "tests/battle/units/TroopBattle.h"

namespace {

using enemytest::kFps;
using TroopsBattle = trooptest::TroopBattle;

// A dragoon killed with its avenge ready rises as a soul before its death is told: its buffs
// stay, neither it nor its killer reports a death, and only the end of the soul is a death.
TEST_F(TroopsBattle, AKilledDragoonRisesWithItsBuffsAndOnlyItsLastDeathIsTold) {
    BarrackTower* b = TopBarrackWith<AvengeSkillData>(0);
    ASSERT_TRUE(b) << "no barrack line carries the avenge skill";
    Frames(4 * kFps);
    ASSERT_FALSE(b->Soldiers().empty());
    auto* d = dynamic_cast<DragoonSoldier*>(b->Soldiers().front());
    ASSERT_TRUE(d);
    auto* buff = EffectSpawner::Instance()->GetEffect<BerserkEffect>(EffectIdConstants::BUFF_DAMAGE);
    ASSERT_TRUE(buff);
    buff->Init(d, 0.5f, 0.2f, 0, 60);
    const float boosted = d->maxDamage;
    BaseEnemy* killer = Sturdy(0, d->Position() + engine::Vec3{15, 0, 0});
    ASSERT_TRUE(killer);
    int deaths = 0, kills = 0;
    d->OnGetKilled.Add([&](float, DamageType, AttackType, BaseUnit*, BaseUnit*) { ++deaths; });
    killer->OnKill.Add([&](float, DamageType, AttackType, BaseUnit*, BaseUnit*) { ++kills; });

    d->EventGetAttacked(BaseUnit::DAMAGE_KO, DamageType::KO, AttackType::MELEE, killer, d);
    EXPECT_FALSE(d->IsDeath());
    EXPECT_TRUE(d->IsSoul());
    EXPECT_EQ(EffectOn<BerserkEffect>(d), buff) << "the buff stays through the rise";
    EXPECT_FLOAT_EQ(d->maxDamage, boosted);
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(kills, 0);

    ASSERT_TRUE(h->StepUntil([&] { return d->IsDeath(); }, 30 * kFps)) << "the soul never ended";
    EXPECT_EQ(deaths, 1) << "the end of the soul is its one death";
}

}  // namespace
