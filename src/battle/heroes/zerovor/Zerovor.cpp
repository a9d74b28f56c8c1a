/*
 * Drives a hero with melee and thrown-spear attacks, and the rage skill that builds up as he
 * attacks. Each attack begun adds a stack with attack speed and life steal; at full stacks the
 * skill may be cast, which turns on dodging, a second set of attack clips and summoned souls for a
 * limited time. The hero asks the skill whether he is raging when he picks a clip or takes damage,
 * and the skill changes the hero's stats directly. Whatever it adds it records, so that the end of
 * the rage, death or leaving the field can take it back.
 */
#include "battle/heroes/core/HeroCalls.h"
#include "battle/heroes/zerovor/Zerovor.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "battle/core/ListenOnce.h"
#include "battle/core/bullets/BulletSpawner.h"
#include "battle/core/bullets/projectiles/ThrownBullets.h"
#include "battle/core/effects/BaseEffect.h"
#include "battle/core/effects/DynamicEffect.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/enemies/EnemySpawner.h"
#include "battle/heroes/core/StackBar.h"
#include "battle/towers/SoldierSpawner.h"
#include "battle/towers/barrack/Soldier.h"
#include "battle/towers/barrack/SoldierKinds.h"
#include "data/hub/BaseData.h"
#include "data/shop/ShopItemData.h"
#include "data/towers/TowerData.h"
#include "state/progress/Info.h"
#include "state/shop/ShopData.h"
#include "state/user/BaseUser.h"
#include "data/skills/ZerovorSkillData.h"
#include "engine/core/Object.h"
#include "foundation/core/Log.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/util/RandomUtils.h"

using namespace HeroCalls;

// ---- Zerovor

void Zerovor::ReadFields(const nlohmann::json& f) {
    BaseHero::ReadFields(f);
    Unit::ReadTemplateFields(f, {{"spear", &spearBullet}});
    if (auto it = f.find("firePoint"); it != f.end() && it->is_array() && it->size() >= 2)
        if ((*it)[0].is_number() && (*it)[1].is_number()) _firePoint = {(*it)[0].get<float>(), (*it)[1].get<float>(), 0};
}

// Looked up on first use and kept. It may be null when the object has no such component, so
// callers test it.
Skill::ZerovorSkill1* Zerovor::skill1() {
    if (!skill1_) skill1_ = gameObject()->GetComponent<Skill::ZerovorSkill1>();
    return skill1_.Get();
}

void Zerovor::InitHero(bool isFirst) {
    BaseHero::InitHero(isFirst);
    InitSkill();
}

// Initialize can run again on later calls, so each skill has to reset its state there and must not
// subscribe twice.
void Zerovor::InitSkill() {
    BaseHero::InitSkill();
    for (auto& r : skillModule.listActive)
        if (auto* s = dynamic_cast<Unit::IInitializable*>(r.Get())) s->Initialize();
}

engine::Vec3 Zerovor::GetFirePoint() const {
    // Only the size of the x offset counts; the facing sets its sign. An x of 0.4 or -0.4 gives
    // +0.4 when flipped and -0.4 otherwise.
    float s = movementModule.IsFlip() ? 1.0f : -1.0f;
    return Position() + engine::Vec3{s * std::abs(_firePoint.x), _firePoint.y, _firePoint.z};
}

void Zerovor::StartMeleAttack() {
    if (BaseUnit* t = target.Get()) movementModule.UpdateDirection(t->Position());
    Skill::ZerovorSkill1* rage = skill1();
    // Clips 0 to 2 are the normal attacks and 3 to 5 the raging ones, so a roll of 1 plays attack4
    // during rage.
    _attackAnimIndex = RandomUtils::Range(0, 3) + (rage && rage->IsRage() ? 3 : 0);
    SetTriggerAnim("attack" + std::to_string(_attackAnimIndex));
    // Without an animator no clip can trigger the blow, so it is struck at once.
    if (!myAnim.Get()) Attack();
}

void Zerovor::StartRangeAttack() { PlayRangeAttack("attack_range"); }

// The target is taken and cleared first, so one order throws one spear. Damage is rolled at the
// throw, not on arrival, and the callback holds a Ref because the hero may be gone before the
// spear lands.
void Zerovor::AttackRange() {
    BaseHero::AttackRange();
    BaseUnit* t = rangedTarget.Get();
    rangedTarget = nullptr;
    if (!t) return;
    float damage = std::max(0.0f, RandomUtils::Range(minRangedDamage, maxRangedDamage));
    // The pooled spear flies to where the target will be and strikes it on arrival.
    auto* pool = BulletSpawner::Instance();
    Spear* spear = pool ? pool->GetBullet<Spear>(spearBullet) : nullptr;
    if (!spear) return;
    spear->gameObject()->SetPosition(GetFirePoint());
    engine::Ref<Zerovor> self(this);
    spear->Init(damage, damageType, RANGED_BULLET_FLY_DURATION, this, t,
                [self](BaseUnit* hit) {
                    if (Zerovor* z = self.Get()) z->OnHitEnemy(hit);
                },
                2.0f);
    spear->SetFlip(movementModule.IsFlip());
}

void Zerovor::OnHitEnemy(BaseUnit* unit) {
    if (Alive(unit)) OnHeroDealDamageAttack.Raise();
}

void Zerovor::HandleOnTakeDamage(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                                 BaseUnit* tgt) {
    Skill::ZerovorSkill1* rage = skill1();
    if (rage && rage->CanDodge(damage, attackType)) return;  // dodged: nothing lands
    BaseHero::HandleOnTakeDamage(damage, damageType, attackType, attacker, tgt);
}

// ---- the rage

namespace Skill {

void ZerovorSkill1::ReadFields(const nlohmann::json& f) {
    BaseSkillHero::ReadFields(f);
    Unit::ReadTemplateFields(f, {{"skillEffect", &_skillEffectPfb}, {"buffEffect", &_buffEffectPfb},
        {"dragoonSoul", &dragoonSoulPfb}});
}

void ZerovorSkill1::Awake() {
    if (!_rageBar) _rageBar = gameObject()->GetComponentInChildren<Unit::UI::StackBar>(true);
}

// Starts from a clean state on every call. Handlers go through ListenOnce, so repeated calls keep
// a single subscription. The scan covers the larger of the summon and attack ranges.
void ZerovorSkill1::Initialize() {
    RageExits();
    if (!IsReady || !mySkill || !myHero) {
        _range.SetActive(false);
        return;
    }
    ListenOnce(myHero->OnHeroBeginAttack, this, &ZerovorSkill1::OnBeginAttack);
    _range.SetRange(std::max(mySkill->SummonRange(), myHero->maxAttackRange));
    ListenOnce(myHero->OnGetKilled, this, &ZerovorSkill1::OnDeath);
    _range.SetActive(true);
}

void ZerovorSkill1::Update() {
    if (!myHero || !_range.enabled) return;
    std::vector<BaseUnit*> enemies;
    if (auto* s = EnemySpawner::Instance())
        for (BaseEnemy* e : s->ActiveEnemies()) enemies.push_back(e);
    _range.Scan(myHero->Position(), enemies);
}

bool ZerovorSkill1::CheckCondition() {
    if (!IsReady || Level < 0 || _isRage || !mySkill || float(_attackCount) < mySkill->AttacksToRage()) return false;
    // The avenge cast comes first when it is ready too.
    if (myHero)
        if (auto* slam = myHero->skillModule.GetSkill(2); slam && slam != this && slam->CheckCondition()) return false;
    return true;
}

// Stops counting at AttacksToRage(). The count then stays full through the rage, which keeps the
// bonuses at their peak until RageExits sets it to 0.
void ZerovorSkill1::OnBeginAttack() {
    if (!mySkill || float(_attackCount) >= mySkill->AttacksToRage()) return;
    ++_attackCount;
    _rage += 1;
    UpdateStats();
    if (auto* bar = _rageBar.Get()) {
        bar->IncrementStack(1);
        bar->_isCanStack = _rage < mySkill->AttacksToRage();
    }
}

void ZerovorSkill1::TakeBackStats() {
    if (!myHero) return;
    myHero->BonusAttackSpeed(-_spdBonus);
    myHero->BonusLifeSteall(-_lifeStealBonus);
    _spdBonus = 0;
    _lifeStealBonus = 0;
}

void ZerovorSkill1::UpdateStats() {
    TakeBackStats();
    if (!myHero || !mySkill) return;
    // Stores what the calls return, not what was asked for, so TakeBackStats undoes just that
    // amount. The old bonus is removed first; four attacks at 0.05 therefore ask for 0.2 in total,
    // not for 0.05 more.
    _spdBonus = myHero->BonusAttackSpeed(-mySkill->AttackSpeedBonusPerAttacks() * float(_attackCount));
    _lifeStealBonus = myHero->BonusLifeSteall(mySkill->LifeStealBonusPerAttacks() * float(_attackCount));
}

// Damage of zero or less is never dodged, which lets healing sent as negative damage through.
// Blows other than melee and ranged, such as damage over time, also land.
bool ZerovorSkill1::CanDodge(float damage, AttackType attackType) {
    if (Level < 0 || damage <= 0 || !_isRage || !mySkill) return false;
    if (attackType != AttackType::MELEE && attackType != AttackType::RANGED) return false;
    return RandomUtils::GetBool(mySkill->EvationRate());
}

void ZerovorSkill1::PlaySkill() {
    if (!myHero || !mySkill) return;
    _isRage = true;
    myHero->SetTriggerAnim("skill1");
    StartEndSkillCoroutine(ANIMATION_TIME);
    myHero->PlaySkillSound(1, -1);
    if (auto* pool = EffectSpawner::Instance()) {
        if (BaseEffect* e = pool->GetEffect(_skillEffectPfb)) {
            e->SetPosition(myHero->Position());
            e->Init();
        }
        if (auto* aura = _buffEffectPfb >= 0 ? pool->GetEffect<DynamicEffect>(_buffEffectPfb) : nullptr) {
            aura->SetData(mySkill->RageExitsTime(), myHero->Position(), myHero, 1, false);
            aura->Init();
        }
    }
    SummonDragoonSouls();
    myHero->ImmuneToSkill();
    // Clears calls left from an earlier cast, so an old RageExits cannot cut this rage short. It
    // has to come before the two new calls are scheduled, or it would cancel them as well.
    Scheduler().CancelInvoke(this);
    Scheduler().Invoke(this, &ZerovorSkill1::RageExits, mySkill->RageExitsTime());
    Scheduler().Invoke(this, &ZerovorSkill1::RemoveImmune, 0.5f);
}

void ZerovorSkill1::RemoveImmune() {
    if (myHero) myHero->RemoveImmuneToSkill();
}

// Picks a target for each soul separately, so with 2 enemies and 4 souls some share one. With no
// living enemy in range no soul comes, but the rage still runs.
void ZerovorSkill1::SummonDragoonSouls() {
    std::vector<BaseEnemy*> inRange;
    for (auto& r : _range.list)
        if (auto* e = dynamic_cast<BaseEnemy*>(r.Get()); e && Alive(e)) inRange.push_back(e);
    if (inRange.empty()) return;
    const int quantity = mySkill->MaxDragoonSoul();
    for (int i = 0; i < quantity; ++i) {
        BaseEnemy* enemy = inRange.size() == 1 ? inRange.front() : inRange[size_t(RandomUtils::Range(0, int(inRange.size())))];
        SummonDragoonSoul(enemy, i);
    }
}

void ZerovorSkill1::SummonDragoonSoul(BaseEnemy* enemy, int index) {
    auto* pool = SoldierSpawner::Instance();
    auto* soul = dynamic_cast<DragoonSoul*>(pool ? pool->GetSoldier(dragoonSoulPfb) : nullptr);
    if (!soul) {
        Log::Error("[Zerovor] no dragoon soul template " + std::to_string(dragoonSoulPfb));
        return;
    }
    // The point depends on whether the enemy already has a target, so it is chosen before the
    // blocker's combat is cancelled below.
    engine::Vec3 at = enemy->target.Get() ? myHero->GetRapePoint(enemy) : myHero->GetCombatPoint(enemy);
    soul->gameObject()->SetPosition({at.x, at.y, at.y / 10.0f});
    soul->lifeTime = mySkill->RageExitsTime();
    if (BaseUnit* blocker = enemy->target.Get()) blocker->OnCancelCombat();  // whoever held it lets go
    // The purple barrack's record at the player's barrack levels, none while it is locked.
    const bool unlocked = BaseUser::Instance().ShopData().CheckUnlockTowerPurple(int(UnlockTowerPurpleType::Barrack));
    const auto& info = BaseUser::Instance().InfoData();
    const int levelUpgrade = unlocked ? info.GetTowerUpgradeLevel(Data::UpgradeType::Barrack) : 0;
    const int levelPurple = unlocked ? info.GetTowerUpgradeStarPurpleLevel(Data::UpgradeType::Barrack) : 0;
    auto& data = BaseData::Instance();
    // The row count is checked first, since PURPLE_BARRACK_ROW is an index and needs at least one
    // row more than its value.
    if (data.HasLocalData(LocalDataType::Barrack) && data.GetNumberFromMap(LocalDataType::Barrack) > PURPLE_BARRACK_ROW)
        if (auto row = data.GetLocalData<BarrackTowerData>(LocalDataType::Barrack, PURPLE_BARRACK_ROW))
            soul->InitBaseTowerData(row.get(), levelUpgrade, levelPurple);
    soul->Init(nullptr, soul->Position(), index, levelPurple);
    soul->UpgradeSkill(0, Level);
    soul->UpgradeSkill(1, Level);
    if (Alive(enemy)) soul->ChallengeEnemy(enemy);
    souls_.emplace_back(soul);
}

int ZerovorSkill1::LiveSouls() const {
    int n = 0;
    for (auto& r : souls_)
        if (DragoonSoul* s = r.Get(); s && s->gameObject() && s->gameObject()->activeInHierarchy() && !s->IsDeath()) ++n;
    return n;
}

void ZerovorSkill1::StopSouls() {
    for (auto& r : souls_)
        if (DragoonSoul* s = r.Get(); s && s->gameObject() && s->gameObject()->activeInHierarchy() && !s->IsDeath())
            s->OnSell();  // lets its enemy go at once
    souls_.clear();
}

void ZerovorSkill1::RageExits() {
    // Also reached by the scheduled call after the hero has died; OnDeath has done the reset by
    // then, so nothing is left to do.
    if (!myHero || myHero->isDead) return;
    ResetRage();
    _attackCount = 0;
    // With the count at 0 this removes the old bonuses and adds zero.
    if (Level >= 0) UpdateStats();
}

void ZerovorSkill1::ResetRage() {
    _rage = 0;
    _isRage = false;
    if (auto* bar = _rageBar.Get()) {
        bar->SetStack(0);
        bar->_maxStack = Level >= 0 && mySkill ? mySkill->AttacksToRage() : 10;
        bar->_isCanStack = true;
    }
}

void ZerovorSkill1::OnDeath(float, DamageType, AttackType, BaseUnit*, BaseUnit*) {
    // The souls he raised fight on for their own time.
    _range.SetActive(false);
    _attackCount = 0;
    ResetRage();
    if (Level >= 0) UpdateStats();
}

void ZerovorSkill1::OnDisable() {
    // Leaving the field: no rage, no stack and no soul stays behind.
    Scheduler().CancelInvoke(this);
    _attackCount = 0;
    ResetRage();
    // Used here in place of UpdateStats because it needs no skill record, only the hero.
    TakeBackStats();
    StopSouls();
    _range.Clear(false);
}

} // namespace Skill
