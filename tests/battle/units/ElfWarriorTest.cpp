// The elf sentinels' troops in a battle on a map that presets their barracks: their strikes, the
// bleed the tower's skill gives them, and their shots.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "battle/core/bullets/BulletSpawner.h"
#include "battle/core/effects/dot/DotEffects.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/enemies/EnemySpawner.h"
#include "battle/towers/TowerPointController.h"
#include "battle/towers/archer/ArcherTower.h"
#include "battle/towers/barrack/SoldierKinds.h"
#include "foundation/core/BulletIdConstants.h"
#include "tests/battle/harness/BattleHarness.h"

namespace {

using battletest::BattleHarness;
using battletest::BattleOptions;
using battletest::ScriptedPlayer;

std::vector<ElfWarrior*> Elves(ElfBarrackTower* t) {
    std::vector<ElfWarrior*> out;
    for (Soldier* s : t->Soldiers())
        if (auto* e = dynamic_cast<ElfWarrior*>(s)) out.push_back(e);
    return out;
}

// What one elf raised: its normal strikes (half a roll of 10-20) and its bleeding strikes (a whole
// roll) on the enemies of the waves.
TEST(ElfWarriors, StrikeByHalfARollAndBleedOnceTheTowerBuysIt) {
    BattleOptions o;
    o.mapId = 4;
    o.seed = 5;
    BattleHarness h(o);
    h.Start();
    ASSERT_TRUE(h.StepUntil([&] { return h.MapReady(); }, 600));
    ElfBarrackTower* tower = nullptr;
    for (TowerPointController* s : h.Spots())
        if (auto* t = dynamic_cast<ElfBarrackTower*>(s->myTower)) tower = t;
    ASSERT_TRUE(tower) << "map 4 presets the elf sentinels";
    ASSERT_TRUE(h.StepUntil([&] { return !Elves(tower).empty(); }, 600));
    ASSERT_EQ(tower->mySkills.size(), 2u);
    ScriptedPlayer p;
    p.CallWavesEarly();
    std::set<ElfWarrior*> watched;
    std::vector<float> strikes;
    CombatEvent::Handler melee([&](float damage, DamageType, AttackType attack, BaseUnit* a, BaseUnit*) {
        if (attack == AttackType::MELEE && dynamic_cast<ElfWarrior*>(a)) strikes.push_back(damage);
    });
    auto watch = [&] {
        for (ElfWarrior* e : Elves(tower))
            if (watched.insert(e).second) {
                e->minDamage = 10;
                e->maxDamage = 20;
                e->OnAttack.Add(melee);
            }
    };
    // Before the bleed: every strike is half a roll.
    for (int s = 0; s < 480 && strikes.size() < 5; ++s) {
        watch();
        h.StepFrames(30, &p);
    }
    ASSERT_GE(strikes.size(), 5u) << "the elves fight";
    for (float d : strikes) {
        EXPECT_GE(d, 5.0f);
        EXPECT_LE(d, 10.0f) << "a normal strike is half a roll";
    }
    // Their shots are arrows out of the pool, not hits at once (the tower's archer shoots once an
    // enemy's feet are in its sight, which on a winding road may come after the first strikes).
    for (int s = 0; s < 240 && BulletSpawner::Instance()->PooledCount(BulletIdConstants::ARROW) == 0; ++s) {
        watch();
        h.StepFrames(30, &p);
    }
    EXPECT_GT(BulletSpawner::Instance()->PooledCount(BulletIdConstants::ARROW), 0u);

    // The bleed reaches every living elf, and the elf trained after one falls.
    tower->OnUpgradeSkill(1);
    ASSERT_EQ(tower->mySkills[1].level, 0);
    for (ElfWarrior* e : Elves(tower)) EXPECT_EQ(e->BleedLevel(), 0);
    ElfWarrior* fallen = Elves(tower).front();
    fallen->EventTakeDamage(BaseUnit::DAMAGE_KO, DamageType::KO, AttackType::MELEE, nullptr, fallen);
    h.StepFrames(4 * 60, &p);  // the fallen elf leaves the field
    ASSERT_TRUE(h.StepUntil([&] {
        auto now = Elves(tower);
        return now.size() == size_t(tower->numberSoldier) &&
               std::none_of(now.begin(), now.end(), [](ElfWarrior* e) { return e->IsDeath(); });
    }, 60 * 60)) << "a replacement is trained";
    for (ElfWarrior* e : Elves(tower)) EXPECT_EQ(e->BleedLevel(), 0) << "the replacement has the bleed too";
    // Buying the exploding arrow leaves the troops' bleed alone.
    tower->OnUpgradeSkill(0);
    for (ElfWarrior* e : Elves(tower)) EXPECT_EQ(e->BleedLevel(), 0);

    bool bled = false;
    for (int s = 0; s < 480 && !bled; ++s) {
        watch();
        h.StepFrames(15, &p);
        for (BaseEnemy* e : EnemySpawner::Instance()->ActiveEnemies())
            for (auto& fx : e->myEffects)
                if (dynamic_cast<BleedEffect*>(fx.Get())) bled = true;
    }
    EXPECT_TRUE(bled) << "an enemy bleeds from an elf's strike";
    int bleeds = 0;
    for (ElfWarrior* e : Elves(tower)) bleeds += e->bleeds;
    EXPECT_GT(bleeds, 0);
    for (ElfWarrior* e : watched)
        if (IsLiveUnit(e)) e->OnAttack.Remove(melee);
}

} // namespace
