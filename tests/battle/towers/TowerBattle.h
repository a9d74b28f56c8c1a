#pragma once
// The towers' test fixture, shared by the tower test files: a battle and the player's steps on it
// (build, the ring menu's upgrade, a bought skill, time passing).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "battle/core/GameData.h"
#include "battle/enemies/EnemySpawner.h"
#include "battle/towers/TowerSpawner.h"
#include "battle/towers/archer/ArcherTower.h"
#include "battle/towers/common/ShooterTower.h"
#include "foundation/events/EventManager.h"
#include "tests/battle/harness/BattleHarness.h"

// A battle on map 0 with plenty of gold, ready for building.
class TowerBattle : public ::testing::Test {
protected:
    void SetUp() override {
        battletest::BattleOptions o;
        o.mapId = 0;
        o.seed = 11;
        h = std::make_unique<battletest::BattleHarness>(o);
        h->Start();
        ASSERT_TRUE(h->StepUntil([&] { return h->MapReady(); }, 600));
        SetGold(100000);
    }
    void TearDown() override { h.reset(); }

    static int Gold() { return Gameplay::GameData::Instance().Gold(); }
    static void SetGold(int g) { Gameplay::GameData::Instance().Gold(g); }

    BaseTower* Build(int kind, int spot) {
        EXPECT_EQ(h->Build(kind, spot), battletest::ScriptedPlayer::Outcome::Done);
        return h->Spot(spot)->myTower;
    }
    // What the ring menu does on an upgrade button: the battle charges the next variant, then the
    // tower replaces itself.
    BaseTower* RingUpgrade(BaseTower* cur, int branch) {
        int level = std::min(cur->level + 1, 3);
        int b = cur->level >= 2 ? branch : 0;
        BaseTower* next = TowerSpawner::Instance()->Peek(cur->id, level, b);
        EventManager::OnUpgradeTower(cur);
        EventManager::OnNewTowerBuilt(next);
        return cur->OnUpgrade(branch);
    }
    void BuySkill(BaseTower* t, int slot) {
        t->OnUpgradeSkill(slot);
        EventManager::OnUpgradeSkill(t->mySkills[size_t(slot)].skill.Get(), t->mySkills[size_t(slot)].level);
    }
    void StartWaves() {
        p.CallWavesEarly();
        h->StepFrames(1, &p);
    }
    void Seconds(float s) { h->StepFrames(int64_t(s * 60), &p); }
    BaseTower* ToTop(BaseTower* t, int branch) {
        while (t && t->level < 3) t = RingUpgrade(t, branch);
        return t;
    }
    // A tower of `kind` on `spot`, taken up through the ring menu to `level` (`branch` at the top).
    BaseTower* BuildTo(int kind, int spot, int level, int branch) {
        BaseTower* t = Build(kind, spot);
        while (t && t->level < level) t = RingUpgrade(t, branch);
        return t;
    }
    // A tough enemy that hits nobody, standing at `at` (it has no path to walk).
    static BaseEnemy* ToughEnemy(engine::Vec3 at) {
        BaseEnemy* e = EnemySpawner::Instance()->GetEnemy(0, nullptr);
        EXPECT_TRUE(e);
        if (!e) return nullptr;
        e->Init();
        e->maxHealth = e->health = 1e7f;
        e->minDamage = e->maxDamage = 0;
        e->gameObject()->SetPosition({at.x, at.y, at.y / 10});
        return e;
    }

    // A tower's hits are raised by whoever fired them: the tower, or the figures standing on it.
    static bool ByTower(const BaseTower* t, const BaseUnit* attacker) {
        auto* s = dynamic_cast<const ShooterTower*>(t);
        return attacker && (attacker == t || (s && s->IsOwnFigure(attacker)));
    }
    static void ListenAttacks(BaseTower* t, CombatEvent::Handler& seen, bool on = true) {
        std::vector<BaseUnit*> by{t};
        if (auto* s = dynamic_cast<ShooterTower*>(t))
            for (auto& f : s->Figures()) by.push_back(f.Get());
        if (auto* elf = dynamic_cast<ElfBarrackTower*>(t)) by.push_back(elf->MyArcher());
        for (BaseUnit* u : by)
            if (u) on ? u->OnAttack.Add(seen) : u->OnAttack.Remove(seen);
    }

    std::unique_ptr<battletest::BattleHarness> h;
    battletest::ScriptedPlayer p;
};
