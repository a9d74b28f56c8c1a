// The small health bars over the units that fight on the road: ordinary enemies, barrack
// soldiers and the mage dragon show theirs while hurt (the fill is the health share) and hide it
// at full health and at death; the spider miniboss keeps its boss-style bar.
#include <gtest/gtest.h>

#include <memory>

#include "battle/core/GameData.h"
#include "battle/core/ui/HealthBarModule.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/enemies/EnemySpawner.h"
#include "battle/towers/TowerPointController.h"
#include "battle/towers/barrack/BarrackTower.h"
#include "battle/towers/barrack/Soldier.h"
#include "engine/core/Object.h"
#include "engine/render/LineRenderer.h"
#include "tests/battle/harness/BattleHarness.h"

using battletest::BattleHarness;
using battletest::BattleOptions;

namespace {

class HealthBars : public ::testing::Test {
protected:
    void SetUp() override {
        BattleOptions o;
        o.mapId = 0;
        o.seed = 7;
        h = std::make_unique<BattleHarness>(o);
        h->Start();
        ASSERT_TRUE(h->StepUntil([&] { return h->MapReady(); }, 600));
        Gameplay::GameData::Instance().Gold(10000);
    }
    static bool Shown(HealthBarModule* bar) { return bar && bar->healthBarFrame && bar->healthBarFrame->activeSelf(); }
    static float Fill(HealthBarModule* bar) { return bar && bar->healthBar ? bar->healthBar->localScale().x : -1; }
    // Full health hides the bar, a wound shows its share, a heal back to full hides it again,
    // death hides it.
    static void Walk(BaseUnit* u, HealthBarModule* bar) {
        ASSERT_TRUE(bar);
        EXPECT_FALSE(Shown(bar)) << "hidden at full health";
        u->EventGetAttacked(u->maxHealth * 0.5f, DamageType::DIRECT, AttackType::MELEE, nullptr, u);
        EXPECT_TRUE(Shown(bar));
        EXPECT_NEAR(Fill(bar), u->health / u->maxHealth, 1e-4f);
        u->EventGetAttacked(-u->maxHealth, DamageType::DIRECT, AttackType::DAMAGE_OVER_TIME, nullptr, u);
        EXPECT_FALSE(Shown(bar)) << "healed to full";
        u->EventGetAttacked(u->maxHealth * 0.25f, DamageType::DIRECT, AttackType::MELEE, nullptr, u);
        EXPECT_TRUE(Shown(bar));
        u->EventGetAttacked(BaseUnit::DAMAGE_KO, DamageType::KO, AttackType::MELEE, nullptr, u);
        EXPECT_FALSE(Shown(bar)) << "gone with its unit";
    }
    std::unique_ptr<BattleHarness> h;
};

TEST_F(HealthBars, OrdinaryEnemiesShowTheirsWhileHurt) {
    for (int id : {0, 1, 2}) {
        SCOPED_TRACE("enemy " + std::to_string(id));
        BaseEnemy* e = EnemySpawner::Instance()->GetEnemy(id, nullptr);
        ASSERT_TRUE(e);
        e->Init();
        HealthBarModule* bar = e->healthBarModule.Get();
        ASSERT_TRUE(bar);
        // A template without a bar of its own gets the plain drawn one above the unit.
        EXPECT_TRUE(bar->healthBarFrame->GetComponent<engine::LineRenderer>());
        EXPECT_GT(bar->gameObject()->localPosition().y, 0);
        Walk(e, bar);
    }
}

TEST_F(HealthBars, SoldiersShowTheirsWhileHurtAndANewOneStartsHidden) {
    ASSERT_EQ(h->Build(1, 0), battletest::ScriptedPlayer::Outcome::Done);
    auto* b = dynamic_cast<BarrackTower*>(h->Spot(0)->myTower);
    ASSERT_TRUE(b);
    ASSERT_FALSE(b->Soldiers().empty());
    Soldier* s = b->Soldiers().front();
    HealthBarModule* bar = s->healthBarModule.Get();
    ASSERT_TRUE(bar);
    s->EventGetAttacked(s->maxHealth * 0.5f, DamageType::DIRECT, AttackType::MELEE, nullptr, s);
    EXPECT_TRUE(Shown(bar));
    s->Init(b, b->towerRallyModule.rallyPoint, 0);
    EXPECT_FALSE(Shown(bar)) << "a soldier's new life starts with its bar hidden";
    Walk(s, bar);
}

} // namespace
