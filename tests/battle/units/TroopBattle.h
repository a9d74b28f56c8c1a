#pragma once
// A quiet harness battle on map 0 with barracks bought as the ring menu buys them: the troop and
// skill-effect tests build their soldiers here.
#include <gtest/gtest.h>

#include "battle/core/effects/DynamicEffect.h"
#include "battle/towers/TowerSpawner.h"
#include "battle/towers/barrack/BarrackTower.h"
#include "foundation/core/Constants.h"
#include "foundation/events/EventManager.h"
#include "battle/core/GameData.h"
#include "tests/battle/enemies/EnemyTestKit.h"

namespace trooptest {

class TroopBattle : public enemytest::EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        Gameplay::GameData::Instance().Gold(1000000);
    }
    // The first top barrack whose tower carries skill T, with that skill's first level bought;
    // each upgrade goes as the ring menu's button does (the battle charges the next variant, then
    // the tower replaces itself), so a top tower the shop has not unlocked is reached too.
    template <class T>
    BarrackTower* TopBarrackWith(int spot) {
        for (int branch = 0; branch <= ConfigStatics::TOWER_BRANCH_INDEX_2; ++branch) {
            if (h->Spot(spot)->myTower) h->Sell(spot);
            EXPECT_EQ(h->Build(1, spot), battletest::ScriptedPlayer::Outcome::Done);
            BaseTower* t = h->Spot(spot)->myTower;
            while (t && t->level < 3) {
                const int level = t->level + 1, b = t->level >= 2 ? branch : 0;
                BaseTower* next = TowerSpawner::Instance()->Peek(t->id, level, b);
                EventManager::OnUpgradeTower(t);
                EventManager::OnNewTowerBuilt(next);
                t = t->OnUpgrade(branch);
            }
            if (!t) continue;
            for (size_t slot = 0; slot < t->mySkills.size(); ++slot)
                if (dynamic_cast<T*>(t->mySkills[slot].skill.Get())) {
                    BuySkill(t, int(slot));
                    return dynamic_cast<BarrackTower*>(t);
                }
        }
        return nullptr;
    }
    static void BuySkill(BaseTower* t, int slot) {
        t->OnUpgradeSkill(slot);
        EventManager::OnUpgradeSkill(t->mySkills[size_t(slot)].skill.Get(), t->mySkills[size_t(slot)].level);
    }
    // An enemy that takes long to kill, on a lane long enough to stay in the battle.
    BaseEnemy* Sturdy(int id, engine::Vec3 at) {
        BaseEnemy* e = Spawn(id, {at, at + engine::Vec3{40, 0, 0}});
        if (e) e->maxHealth = e->health = 1e6f;
        return e;
    }
    template <class T>
    static T* EffectOn(BaseUnit* u) {
        for (auto& r : u->myEffects)
            if (auto* e = dynamic_cast<T*>(r.Get())) return e;
        return nullptr;
    }
};

}  // namespace trooptest
