/*
 * Copies the bonuses unlocked by the player's tree levels onto a tower or soldier and applies them
 * around its hits. The creation calls clear the hooks, pick the tree by the object's class and
 * fill the fields whose level gate is reached, so a field left at zero later means that its effect
 * is off. ModifyDealDamage works on the damage before the hit, while AfterHit needs the health
 * really removed and starts the follow-up effects. Neither reads the tree again, so a level gained
 * later does not reach an object made earlier.
 */
#include "battle/towers/common/TowerUpgradeHooks.h"

#include <algorithm>

#include "battle/core/bullets/status/StatusMarks.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/towers/BaseTower.h"
#include "battle/towers/archer/ArcherTower.h"
#include "battle/towers/barrack/Soldier.h"
#include "battle/towers/common/TowerFx.h"
#include "battle/towers/golem/GolemTower.h"
#include "battle/towers/mage/MageTower.h"
#include "data/hub/BaseData.h"
#include "data/towers/TowerData.h"
#include "data/units/EnvironmentData.h"
#include "foundation/core/EffectIdConstants.h"
#include "foundation/util/MathUtils.h"
#include "foundation/util/RandomUtils.h"
#include "state/progress/Info.h"
#include "state/user/BaseUser.h"

namespace {
int Level(Data::UpgradeType kind) { return BaseUser::Instance().InfoData().GetTowerUpgradeLevel(kind); }

// The kind's tree record (row 0 of its tower table carries it).
template <class Record, class Tree>
std::shared_ptr<Tree> TreeOf(LocalDataType key) {
    // The count is checked before row 0 is read, and a row of another record type gives null, so a
    // caller sees a missing table and an unfit one alike and leaves its hooks at zero.
    auto& data = BaseData::Instance();
    if (!data.HasLocalData(key) || data.GetNumberFromMap(key) < 1) return nullptr;
    auto row = data.GetLocalData<BaseTowerData>(key, 0);
    auto* r = dynamic_cast<Record*>(row.get());
    return r ? r->UpgradeData() : nullptr;
}

// The comparison is strict: a chance of 30 wins on draws 0 to 29, 0 wins on none and 100 wins on
// each.
bool Roll(float chance) { return chance > float(RandomUtils::Range(0, 100)); }
} // namespace

void TowerUpgradeHooks::OnTowerObjectCreated(BaseTower* tower) {
    if (!tower) return;
    TowerUpgradeHooks& h = tower->upgradeHooks;
    // Cleared before the class is looked at, so a kind without hooks or a level below the gates
    // ends with zeros and not with older values.
    h = {};
    // A WatchTower is ruled out even where the ArcherTower cast accepts it, while the elf barrack
    // below shares the archers' level and tree.
    bool archer = dynamic_cast<ArcherTower*>(tower) && !dynamic_cast<WatchTower*>(tower);
    bool elf = dynamic_cast<ElfBarrackTower*>(tower) != nullptr;
    if (archer || elf) {
        int lv = Level(Data::UpgradeType::Archer);
        if (auto tree = TreeOf<ArcherTowerData, UpgradeArcherTowerData>(LocalDataType::Archer)) {
            // Penetration is kept as a share, so 25 in the table becomes 0.25; the chances below
            // stay in percent because Roll compares them with whole draws.
            if (lv >= 3) h.armorPenetrate = tree->armorIgnore / 100;
            if (lv >= 5) {
                h.poisonChance = tree->poisonChance;
                h.poisonDamage = tree->poisonDamage;
                h.poisonTime = tree->poisonTime;
            }
        }
    } else if (dynamic_cast<MageTower*>(tower)) {
        int lv = Level(Data::UpgradeType::Mage);
        if (auto tree = TreeOf<MageTowerData, UpgradeMageTowerData>(LocalDataType::Mage)) {
            if (lv >= 3) h.resistPenetrate = tree->resistIgnore / 100;
            if (lv >= 5) {
                h.armorReduce = tree->armorReduce;
                h.armorReduceStack = tree->stack;
            }
        }
    } else if (dynamic_cast<GolemTower*>(tower)) {
        int lv = Level(Data::UpgradeType::Golem);
        if (auto tree = TreeOf<GolemTowerData, UpgradeGolemTowerData>(LocalDataType::Golem)) {
            if (lv >= 4) {
                h.stunChance = tree->stunChance;
                h.stunDuration = tree->stunDuration;
            }
            if (lv >= 5) h.magicDamagePercent = tree->magicDamagePercent;
        }
    }
}

void TowerUpgradeHooks::OnSoldierObjectCreated(Soldier* soldier) {
    if (!soldier) return;
    TowerUpgradeHooks& h = soldier->upgradeHooks;
    h = {};
    if (Level(Data::UpgradeType::Barrack) < 5) return;
    if (auto tree = TreeOf<BarrackTowerData, UpgradeBarrackTowerData>(LocalDataType::Barrack)) h.lifeSteal = tree->lifeSteal;
}

float TowerUpgradeHooks::ModifyDealDamage(float damage, bool magic, const BaseUnit* target) const {
    // Zero and negative amounts pass unchanged; AfterHit uses a negative amount as a heal.
    if (!target || damage <= 0) return damage;
    if (!magic && armorPenetrate > 0) return MathUtils::GetDamageIgnoreArmor(damage, target->armor, armorPenetrate);
    if (magic && resistPenetrate > 0) return MathUtils::GetDamageIgnoreResistance(damage, target->resistance, resistPenetrate);
    return damage;
}

void TowerUpgradeHooks::AfterHit(BaseUnit* attacker, BaseUnit* target, float dealt, int damageType) const {
    if (lifeSteal > 0 && attacker && !attacker->IsDeath()) {
        // With lifeSteal 10 and 50 dealt this sends -5, a heal, and names no attacker. It stands
        // before the target check, so a blow that killed its target heals too.
        attacker->EventGetAttacked(-(lifeSteal * dealt / 100), DamageType::DIRECT, AttackType::MELEE, nullptr, attacker);
        TowerFx::Picture(EffectIdConstants::REGEN_1, attacker->Position() + attacker->effectPoint, 0.5f);
    }
    auto* enemy = dynamic_cast<BaseEnemy*>(target);
    if (!enemy || !TowerFx::Alive(enemy)) return;
    DamageType type = DamageType(damageType);
    if (poisonChance > 0 && poisonTime > 0 && Roll(poisonChance)) {
        float slowMove = 0, slowAttack = 0;
        auto& data = BaseData::Instance();
        if (data.HasLocalData(LocalDataType::POISON_AFFECT_STAT_DATA))
            if (auto rec = data.GetLocalData<PoisonAffectStatData>(LocalDataType::POISON_AFFECT_STAT_DATA, 0)) {
                slowMove = rec->ReduceMoveSpeedPercent();
                slowAttack = rec->ReduceAttackSpeedPercent();
            }
        // The total is spread over the time: 60 over 3 seconds gives 20 per second. The poisonTime
        // test above keeps this division from meeting zero. Without the stat table the poison
        // still runs, with no slowing.
        TowerFx::Poison(enemy, poisonDamage / poisonTime, poisonTime, nullptr, EffectIdConstants::POISON, slowMove,
                        slowAttack);
    }
    // One reduction effect per enemy: a further magic hit while it lasts adds a stack to it, up
    // to the tree's cap, and its expiry gives back what every stack took.
    if (armorReduce > 0 && type == DamageType::MAGIC)
        if (auto* pool = EffectSpawner::Instance())
            if (auto* cut = pool->GetEffect<ArmorReduceEffect>(EffectIdConstants::ARMOR_REDUCE))
                cut->Init(enemy, armorReduce, std::max(1, armorReduceStack));
    if (stunChance > 0 && Roll(stunChance)) TowerFx::Stun(enemy, stunDuration, EffectIdConstants::STUN);
    // The percent is taken from the health left after the hit: 200 left at 5 percent adds 10. The
    // bonus is itself MAGIC, so it cannot pass this PHYSICS test and feed itself.
    if (magicDamagePercent > 0 && type == DamageType::PHYSICS && TowerFx::Alive(enemy))
        enemy->EventGetAttacked(enemy->health * magicDamagePercent / 100, DamageType::MAGIC,
                                AttackType::DAMAGE_OVER_TIME, attacker, enemy);
}
