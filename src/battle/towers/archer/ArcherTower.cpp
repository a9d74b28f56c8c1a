/*
 * Decides what each archer tower's shot turns into and sends it, either as a pooled arrow or ball
 * or as an immediate hit. Fire and FireShot first try the line's skill shot and drop back to
 * ShootNormal when it cannot fly; ShootNormal in turn may swap the arrow for the purple bonus
 * shot. Shared state such as currentArcher, the volley timers and the pending aura level is
 * advanced by the frame methods and cleared on cancel. The elf barracks stand apart: they keep
 * their own list of seen enemies, begin a shot in UpdateManually and send it in ReleaseFrom.
 * Callbacks that run after a delay hold weak references or nothing at all, because the tower or
 * enemy may be gone by then.
 */
#include "battle/towers/archer/ArcherTower.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "battle/core/BattleState.h"
#include "battle/core/TemplateReads.h"
#include "battle/core/bullets/BulletSpawner.h"
#include "battle/core/bullets/areas/DamageCircle.h"
#include "battle/core/bullets/projectiles/Arrow.h"
#include "battle/core/bullets/projectiles/ThrownBullets.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/towers/TowerSpawner.h"
#include "battle/towers/archer/ArcherSkills.h"
#include "battle/towers/barrack/Soldier.h"
#include "battle/towers/common/TowerFx.h"
#include "data/towers/TowerData.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"
#include "foundation/core/BulletIdConstants.h"
#include "foundation/core/EffectIdConstants.h"
#include "foundation/core/Log.h"
#include "foundation/core/SoundManager.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/time/TimeManager.h"
#include "foundation/util/RandomUtils.h"
#include "foundation/core/Constants.h"
#include "state/user/BaseUser.h"
#include "state/progress/Info.h"

using ModuleUpdateManager::UpdateManager;

// ---- archer: the purple bonus shot ----

void ArcherTower::InitTower(TowerPointController* point) {
    ShooterTower::InitTower(point);
    currentArcher = 0;
    RegisterEventUpgradePurple();
}

// With two figures the index goes 0, 1, 0, 1; with one it stays at 0. The bounds check covers an
// index left at 1 when only one figure remains. Returns null when the tower has no figures.
ShotFigure* ArcherTower::NextFigure() {
    if (figures_.empty()) return nullptr;
    if (currentArcher >= int(figures_.size())) currentArcher = 0;
    ShotFigure* f = Figure(currentArcher);
    currentArcher = figures_.size() > 1 ? 1 - currentArcher : 0;
    return f;
}

void ArcherTower::FireShot(ShotFigure* by, BaseEnemy* enemy, ShotFigure::Shot kind) {
    (void)by, (void)kind;
    // The lines' skill arrows are their own; what reaches here is the normal arrow.
    ShootNormal(enemy, GetRangedDamageRandom());
}

// The zeros come first so that every early return leaves the bonus shot switched off:
// CheckCanAffectAttack refuses at a rate of 0. A tower set up again therefore keeps nothing from
// an earlier set-up.
void ArcherTower::RegisterEventUpgradePurple() {
    upgradePurpleAttackRatePercent = upgradePurpleBonusDamageByArmorPercent = 0;
    upgradePurpleBonusDamageByResistancePercent = upgradePurpleBonusAttackSpeedPercent = 0;
    upgradePurpleBonusAttackSpeedTime = 0;
    purpleShots = 0;
    if (UpgradeStarPurpleLevel() < UPGRADE_PURPLE_LEVEL_5) return;
    auto record = std::dynamic_pointer_cast<ArcherTowerData>(OwnRecord());
    const UpgradeArcherPurpleData* p = record ? record->UpgradeArcherPurpleData.get() : nullptr;
    if (!p) return;
    upgradePurpleAttackRatePercent = p->bonus_damage_rate;
    upgradePurpleBonusDamageByArmorPercent = p->bonus_damage_by_armor_percent;
    upgradePurpleBonusDamageByResistancePercent = p->bonus_damage_by_resistance_percent;
    upgradePurpleBonusAttackSpeedPercent = p->bonus_attack_speed_percent;
    upgradePurpleBonusAttackSpeedTime = p->bonus_attack_speed_time;
}

// The rate is a fraction compared with a draw between 0 and 1, so 0.25 turns about one shot in
// four into the bonus shot. Each call draws anew, so ask once per shot.
bool ArcherTower::CheckCanAffectAttack(AttackType attackType, float damage, BaseUnit* enemy) const {
    if (attackType != AttackType::RANGED || upgradePurpleAttackRatePercent <= 0) return false;
    if (RandomUtils::Range(0.0f, 1.0f) >= upgradePurpleAttackRatePercent) return false;
    return TowerFx::Alive(enemy) && damage > 0;
}

// The bonus is added, not multiplied: 20 damage against 10 armour and 4 resistance, with factors
// 0.5 and 0.25, gives 20 + 5 + 1 = 26. Without an enemy the damage comes back unchanged.
float ArcherTower::GetDamageModify(float damage, const BaseUnit* enemy) const {
    if (!enemy) return damage;
    return damage + upgradePurpleBonusDamageByArmorPercent * enemy->armor +
           upgradePurpleBonusDamageByResistancePercent * enemy->resistance;
}

void ArcherTower::ApplyAffectAttackUpgradePurple() {
    TowerFx::Stat(this, nullptr, StatType::ATTACK_SPEED, DynamicEffect::EFFECT_TYPE::ATTACK_SPEED,
                  upgradePurpleBonusAttackSpeedPercent, true, true, upgradePurpleBonusAttackSpeedTime);
}

// Draws the bonus chance once and then takes one of three ways: the ordinary Shoot, a purple
// arrow, or an immediate purple hit when no arrow can fly.
void ArcherTower::ShootNormal(BaseEnemy* enemy, float damage) {
    if (!enemy) return;
    if (!CheckCanAffectAttack(AttackType::RANGED, damage, enemy)) {
        Shoot(enemy, damage);
        return;
    }
    float bonus = GetDamageModify(damage, enemy);
    // The speed effect is granted at the shot and not at the hit, so an arrow that misses or a
    // shot that becomes an immediate hit grants it too.
    ApplyAffectAttackUpgradePurple();
    ++purpleShots;
    // This way does not go through Shoot, so it adds to the shot count itself.
    ++shots;
    auto* pool = BulletSpawner::Instance();
    Arrow* arrow = pool ? pool->GetBullet<Arrow>(BulletIdConstants::ARCHER_UPGRADE_ARROW_BULLET) : nullptr;
    bool hasBody = enemy->gameObject() && enemy->gameObject()->GetComponentInChildren<engine::Collider2D>();
    // The arrow may already be out of the pool when the body turns out to be missing; it is then
    // pushed back, since it will never be started.
    if (!arrow || !hasBody) {
        // Without the arrow, or at an enemy that has no body to meet, the hit is immediate.
        if (arrow) arrow->PushBullet();
        Shooter()->EventAttack(bonus, damageRangeType, AttackType::RANGED, Shooter(), enemy);
        TowerFx::Picture(EffectIdConstants::EXPLODE_PURPLE, enemy->EffectPoint(), 0.5f);
        return;
    }
    arrow->SetPosition(ShotStart());
    // The hit callback captures nothing, so it stays valid even if the tower is gone before the
    // arrow lands. It checks the unit again because the hit itself may have ended it.
    arrow->Init(bonus, 0.5f, Shooter(), enemy,
                [](BaseUnit* hit) {
                    if (hit && IsLiveUnit(hit)) TowerFx::Picture(EffectIdConstants::EXPLODE_PURPLE, hit->EffectPoint(), 0.5f);
                },
                0);
    // The Init call above carries no damage type, so it is set on the arrow separately, before the
    // arrow can land.
    arrow->_damageType = damageRangeType;
}

// The body is checked before the pool is asked, so no arrow is taken out in vain. A null result
// leaves the shot count untouched, which lets the caller fire a normal arrow in its place without
// counting twice.
template <class A>
A* ArcherTower::LaunchSkillArrow(int bulletId, BaseEnemy* enemy, float damage, float flight) {
    if (!enemy) return nullptr;
    const bool hasBody = enemy->gameObject() && enemy->gameObject()->GetComponentInChildren<engine::Collider2D>();
    auto* pool = BulletSpawner::Instance();
    A* arrow = pool && hasBody ? pool->GetBullet<A>(bulletId) : nullptr;
    if (!arrow) return nullptr;
    ++shots;
    arrow->SetPosition(ShotStart());
    arrow->Init(damage, flight, Shooter(), enemy, nullptr, MISSED_ARROW_STAYS);
    return arrow;
}

// ---- high elf: the dead shot and the volley ----

void HighElfTower::Fire(BaseEnemy* enemy) {
    // The chain stops at the first failure: no enemy, no skill, a lost roll or an arrow that could
    // not fly all end in the normal shot. DeadShot is tried only after the roll is won.
    int level = -1;
    auto* dead = SkillAt<DamageIgnoreAmor>(*this, 0, &level);
    if (!enemy || !dead || !dead->RollDeadShot(level) || !DeadShot(enemy)) ArcherTower::Fire(enemy);
}

// Makes no roll of its own. Fire rolls before calling it, and FireShot comes here with a release
// already marked DEAD, so a roll here would thin out the chance a second time.
bool HighElfTower::DeadShot(BaseEnemy* enemy) {
    int level = -1;
    auto* dead = SkillAt<DamageIgnoreAmor>(*this, 0, &level);
    if (!enemy || !dead || level < 0) return false;
    // The armour-ignoring arrow: its damage is the share of the target's resistance alone; a
    // glow shows on the target a moment after the shot.
    const Archer* archer = dynamic_cast<const Archer*>(Shooter());
    // The flight time comes from the archer if the shooter is one, else from the tower's own
    // timeFly when positive, else from the 0.4 second default.
    const float flight = archer ? archer->timeFly : timeFly > 0 ? timeFly : SKILL_ARROW_FLIGHT;
    if (!LaunchSkillArrow<IgnoreAmorArrow>(BulletIdConstants::ARROW_IGNORE_ARMOR, enemy, dead->DeadShotDamage(level, enemy),
                                           flight))
        return false;
    ++deadShots;
    // The mark appears 0.4 seconds later, when the enemy may have died or been pooled, so the
    // callback keeps a reference it can test instead of a bare pointer.
    engine::Ref<BaseEnemy> victim(enemy);
    Invoke::InvokeProxy::Iinvoke().Invoke(Invoke::Caller(this), Invoke::InvokeCallback([victim] {
        if (BaseEnemy* e = victim.Get(); e && IsLiveUnit(e)) TowerFx::Picture(EffectIdConstants::FATAL_SHOT, e->EffectPoint(), 0.5f);
    }), FATAL_SHOT_DELAY);
    return true;
}

// A DEAD release whose arrow cannot fly falls through to the normal arrow. A QUICK release never
// does: outside its volley it is dropped.
void HighElfTower::FireShot(ShotFigure* by, BaseEnemy* enemy, ShotFigure::Shot kind) {
    if (kind == ShotFigure::Shot::DEAD && DeadShot(enemy)) return;
    if (kind == ShotFigure::Shot::QUICK) {
        // One arrow of the volley clip; the clip's last loop may outlast the volley by a frame.
        if (!InVolley() || by != volleyArcher_.Get()) return;
        // Volley arrows use the damage fixed in StartVolley; no new roll is made for each arrow.
        Shoot(enemy, volleyDamage_);
        ++volleyArrowsShot;
        return;
    }
    ArcherTower::FireShot(by, enemy, kind);
}

// Sets up both ways of playing a volley and then picks one. For 8 arrows over 2 seconds the
// tower's interval is 0.25 seconds and the archer's clip pace is 4 arrows a second.
void HighElfTower::StartVolley(int arrows, float damage, float duration) {
    volleyLeft_ = std::max(0, arrows);
    volleyDamage_ = std::max(0.0f, damage);
    volleyInterval_ = volleyLeft_ > 0 ? std::max(0.0f, duration) / float(volleyLeft_) : 0;
    volleyClock_ = 0;
    // The small minimum keeps InVolley true even for a zero duration, so the volley still starts
    // and is ended by the normal countdown.
    volleyTime_ = std::max(duration, 1e-3f);
    volleyArcher_.Reset();
    // The archer whose turn it is plays the volley clip, one arrow a loop; the other stays idle
    // and the turn does not pass.
    if (Archer* archer = ArcherAt(currentArcher)) {
        const float perSecond = volleyLeft_ > 0 && duration > 0 ? float(volleyLeft_) / duration : 1.0f;
        if (archer->BeginVolley(target.Get(), perSecond)) {
            // Once the archer plays the clip, its releases send the arrows. Clearing volleyLeft_
            // keeps the tower's own timer from sending the same arrows again.
            volleyArcher_ = archer;
            volleyLeft_ = 0;
        }
    }
}

// Setting volleyTime_ to 0 makes InVolley false, which also lifts ShotsPaused so normal shots
// resume. Calling it with no volley running changes nothing that matters, so CancelActions calls
// it without asking.
void HighElfTower::StopSkill() {
    if (Archer* archer = volleyArcher_.Get()) {
        archer->StopVolley();
        archer->ClearTarget();
    }
    volleyArcher_.Reset();
    volleyLeft_ = 0;
    volleyTime_ = 0;
}

void HighElfTower::UpdateManually() {
    // A volley played by its archer ends after its duration, stunned or not: the clip's arrows
    // go on meanwhile, as a begun shot does.
    if (InVolley() && volleyArcher_ && isStun() && IsInService())
        if ((volleyTime_ -= TimeManager::Instance().GetDeltaTime()) <= 0) StopSkill();
    ArcherTower::UpdateManually();
}

// Counts the volley down and either steers the archer that plays it or, without one, releases the
// arrows on the tower's own clock.
void HighElfTower::TowerFrame(float dt, BaseEnemy* enemy) {
    if (!InVolley()) return;
    volleyTime_ -= dt;
    if (Archer* archer = volleyArcher_.Get()) {
        // The volley goes on at whoever is the target now.
        archer->Retarget(enemy);
        if (volleyTime_ <= 0) StopSkill();
        return;
    }
    // The clock starts at 0, so the first arrow leaves on the first frame. With an interval of
    // 0.25 and a frame of 0.1 it goes to -0.1, fires, and stands at 0.15. A long frame of 0.6
    // fires three arrows to catch up: -0.6, -0.35, -0.1, then 0.15.
    volleyClock_ -= dt;
    // Timed by the tower (an archer without the clip): the same arrows at even intervals.
    while (volleyLeft_ > 0 && volleyClock_ <= 0) {
        volleyClock_ += volleyInterval_ > 0 ? volleyInterval_ : 1e-3f;
        --volleyLeft_;
        // An arrow that falls due while there is no enemy is spent without being shot; it is not
        // saved for later.
        if (enemy) {
            Shoot(enemy, volleyDamage_);
            ++volleyArrowsShot;
        }
    }
}

void HighElfTower::CancelActions() {
    StopSkill();
    ArcherTower::CancelActions();
}


// ---- night elf: the trueshot aura ----

void NightElfTower::Fire(BaseEnemy* enemy) {
    // Same fallback as the high elf's: whatever stops the sleeping arrow, the enemy still gets a
    // normal one.
    int level = -1;
    auto* sleep = SkillAt<SleepArrowSkill>(*this, 0, &level);
    if (!enemy || !sleep || !sleep->RollSleepShot(level) || !SleepShot(enemy)) ArcherTower::Fire(enemy);
}

bool NightElfTower::SleepShot(BaseEnemy* enemy) {
    int level = -1;
    auto* sleep = SkillAt<SleepArrowSkill>(*this, 0, &level);
    if (!enemy || !sleep || level < 0) return false;
    auto* arrow = LaunchSkillArrow<SleepArrow>(BulletIdConstants::ARROW_SLEEP, enemy, std::max(0.0f, GetRangedDamageRandom()),
                                               SKILL_ARROW_FLIGHT);
    if (!arrow) return false;
    // The sleep time is written on the arrow itself, so one already in flight keeps the duration
    // of the level it was shot at, even if the skill is raised meanwhile.
    arrow->sleepTime = BaseSkill::At(sleep->duration, level);
    ++sleepShots;
    return true;
}

void NightElfTower::FireShot(ShotFigure* by, BaseEnemy* enemy, ShotFigure::Shot kind) {
    if (kind == ShotFigure::Shot::SLEEP && SleepShot(enemy)) return;
    ArcherTower::FireShot(by, enemy, kind);
}

void NightElfTower::ReadFields(const nlohmann::json& fields) {
    ArcherTower::ReadFields(fields);
    TemplateReads::Read(fields, "myAura", myAura);
}

// Counts aura instances among the active towers' effects and compares the aura they belong to, so
// a tower affected only by another night elf's aura is not counted.
int NightElfTower::AuraTowers() const {
    TrueshotAura* aura = currentAura_.Get();
    int n = 0;
    if (auto* spawner = TowerSpawner::Instance(); spawner && aura)
        for (BaseTower* t : spawner->TowersActive())
            for (auto& r : t->myEffects)
                if (auto* inst = dynamic_cast<TrueshotAuraInstance*>(r.Get()); inst && inst->myAura == aura) ++n;
    return n;
}

void NightElfTower::DropAura() {
    if (TrueshotAura* aura = currentAura_.Get()) aura->DestroyAura();
    currentAura_.Reset();
}

// currentAura_ is set only at the very end, so every early return leaves the tower without an aura
// and HasAura false.
void NightElfTower::PlaceAura(int level) {
    auto* skill = SkillAt<TrueshotAuraSkill>(*this, 1, nullptr);
    auto* pool = AuraSpawner::Instance();
    if (!skill || !pool) return;
    auto* aura = dynamic_cast<TrueshotAura*>(pool->GetAura(myAura));
    if (!aura) {
        Log::Error("[Tower] " + MyName() + ": aura " + std::to_string(myAura) + " is no trueshot aura");
        return;
    }
    const float bonus = BaseSkill::At(skill->rangePercentBonus, level);
    // A level beyond the end of the table gives no critical bonus instead of reading past it.
    const int crit = level >= 0 && level < int(skill->critChanceBonus.size()) ? skill->critChanceBonus[size_t(level)] : 0;
    // The bonus is in whole percent: a range of 5 with a bonus of 20 gives a radius of 5 * 1.2 =
    // 6. It starts from maxAttackRange, not from the current attackRange.
    auraRadius_ = maxAttackRange * (bonus / 100 + 1);
    aura->gameObject()->SetPosition(Position());
    // Its priority is the skill level: of two night elves' auras a tower keeps the higher one.
    aura->Init(this, auraRadius_, level, crit, bonus);
    currentAura_ = aura;
}

void NightElfTower::OnSkillLevel(int slot, int level) {
    ArcherTower::OnSkillLevel(slot, level);
    if (slot != 1) return;
    // The old aura goes at once; the new one stands half a second later.
    DropAura();
    // A second upgrade within the half second overwrites the level and restarts the clock, so only
    // the newest level is ever placed.
    pendingLevel_ = level;
    pendingClock_ = 0.5f;
}

void NightElfTower::TowerFrame(float dt, BaseEnemy*) {
    // The clock runs only while a level is pending, because the first test ends the condition
    // early.
    if (pendingLevel_ < 0 || (pendingClock_ -= dt) > 0) return;
    const int level = pendingLevel_;
    // Cleared before placing, so a failed PlaceAura is reported once and not tried again on each
    // frame.
    pendingLevel_ = -1;
    PlaceAura(level);
}

void NightElfTower::CancelActions() {
    DropAura();
    // Without this an aura still waiting for its half second could appear after the tower's
    // actions were cancelled.
    pendingLevel_ = -1;
    ArcherTower::CancelActions();
}

// ---- hunter of the moon ----

int HunterOfTheMoonArcherTower::GetNumberArcherActive() const {
    int n = 0;
    if (auto* spawner = TowerSpawner::Instance())
        for (BaseTower* t : spawner->TowersActive())
            if (t != this && t->id == 0 && t->IsInService()) ++n;
    return n;
}

// Picks the enemy around the tower that has walked furthest, leaving out the main target. The
// start value of -1 lets in an enemy that has walked 0. When no other qualifies the main target is
// returned, so both archers shoot at it; the result is null if there is none.
BaseEnemy* HunterOfTheMoonArcherTower::SecondTarget() const {
    BaseEnemy* main = CurrentTarget();
    BaseEnemy* best = nullptr;
    float bestProgress = -1;
    for (BaseEnemy* e : EnemiesAround(Position(), attackRange))
        if (e != main && CanTarget(e) && e->DistanceWalked() > bestProgress) {
            bestProgress = e->DistanceWalked();
            best = e;
        }
    return best ? best : main;
}

void HunterOfTheMoonArcherTower::InitTower(TowerPointController* point) {
    ArcherTower::InitTower(point);
    for (int i = 0; i < int(figures_.size()); ++i)
        if (auto* h = dynamic_cast<HunterMoonArcher*>(Figure(i))) h->SetArcherIndex(i);
}

void HunterOfTheMoonArcherTower::BeginFigures(BaseEnemy* enemy) {
    int l1 = -1;
    SkillAt<HunterDoubleArrowSkill>(*this, 1, &l1);
    // Both conditions matter: the skill must be bought and there must be a second figure to shoot,
    // otherwise the archers keep taking turns.
    if (l1 < 0 || figures_.size() < 2) {
        ArcherTower::BeginFigures(enemy);
        return;
    }
    Figure(0)->BeginAttack(enemy);
    Figure(1)->BeginAttack(SecondTarget());
    currentArcher = 1 - currentArcher;
}

void HunterOfTheMoonArcherTower::FireShot(ShotFigure* by, BaseEnemy* enemy, ShotFigure::Shot kind) {
    // A negative index counts as the first archer, so the share of damage is still looked up for a
    // valid archer.
    const int index = std::max(0, FigureIndex(by));
    if (kind == ShotFigure::Shot::EXPLODE && ThrowExplosiveBall(index, enemy)) return;
    // The explosive roll was the archer's as it began; a normal release is a normal arrow.
    ShootAs(index, enemy, false);
}

// mayExplode decides whether the explosive chance is rolled here. Fire leaves it on; FireShot
// turns it off because that choice was made when the archer began.
void HunterOfTheMoonArcherTower::ShootAs(int archerIndex, BaseEnemy* enemy, bool mayExplode) {
    if (!enemy) return;
    int l0 = -1, l1 = -1;
    auto* explode = SkillAt<HunterExplodeArrowSkill>(*this, 0, &l0);
    auto* twin = SkillAt<HunterDoubleArrowSkill>(*this, 1, &l1);
    float damage = GetRangedDamageRandom();
    if (twin && l1 >= 0) damage = twin->GetReduceDamage(l1, archerIndex, damage);
    // The damage rolled above goes only to the normal arrow. An explosive ball carries none: Burst
    // works out its own when the ball lands.
    if (mayExplode && explode && l0 >= 0 && explode->CheckCanAffect(l0, GetNumberArcherActive()) &&
        ThrowExplosiveBall(archerIndex, enemy))
        return;
    ShootNormal(enemy, damage);
}

bool HunterOfTheMoonArcherTower::ThrowExplosiveBall(int archerIndex, BaseEnemy* enemy) {
    auto* pool = BulletSpawner::Instance();
    auto* ball = pool ? pool->GetBullet<ParabolBallBullet>(BulletIdConstants::HUNTER_ARROW_EXPLOSION) : nullptr;
    if (!ball) return false;
    ++explosiveShots;
    ++shots;
    ball->target = enemy;
    // Aims at the predicted place of the feet after 0.8 seconds, raised by the present offset of
    // the effect point. Feet expected at height 2 with an effect point 0.5 above them give an end
    // height of 2.5.
    const engine::Vec3 end = enemy->GetFuturePosition(TIME_FLY) + (enemy->EffectPoint() - enemy->Position());
    engine::Ref<HunterOfTheMoonArcherTower> self(this);
    // The ball is handed over as its own callback data, so the landing place and target are read
    // from it. The tower is held by reference, and a ball that lands after the tower has left
    // service does nothing.
    ball->Init(TIME_FLY, TIME_FLY, ShotStart(), end, ball,
               [self, archerIndex](void* data) {
                   auto* b = static_cast<ParabolBallBullet*>(data);
                   HunterOfTheMoonArcherTower* tower = self.Get();
                   if (!b || !tower || !tower->IsInService()) return;
                   tower->Burst(archerIndex, b->Position(), b->target.Get());
               },
               LayerConstants::ENEMY_ONLY);
    return true;
}

// Skill levels are read at landing and not at launch, so an upgrade bought while the ball flies
// already counts.
void HunterOfTheMoonArcherTower::Burst(int archerIndex, engine::Vec3 at, BaseUnit* aimedAt) {
    int l0 = -1, l1 = -1;
    auto* explode = SkillAt<HunterExplodeArrowSkill>(*this, 0, &l0);
    auto* twin = SkillAt<HunterDoubleArrowSkill>(*this, 1, &l1);
    if (!explode || l0 < 0) return;
    // A flier is hit where it is; a ball aimed at the ground bursts where it fell.
    if (aimedAt && aimedAt->IsType(UnitType::FLY)) {
        at = aimedAt->Position();
        TowerFx::Picture(EffectIdConstants::HUNTER_EXPLODE_PURPLE_FLY, aimedAt->EffectPoint(), 0.6f, 1.3f);
    } else {
        TowerFx::Picture(EffectIdConstants::HUNTER_EXPLODE_PURPLE_GROUND, at, 0.6f, 1.3f);
    }
    // The share of the current target's own melee damage (read now), plus the archer's roll.
    const BaseUnit* current = target.Get();
    // With a share of 0.5, a current target whose maxDamage is 40 and a roll of 10, the result is
    // 0.5 * 40 + 10 = 30. The current target may differ from the one the ball was aimed at; with
    // none, only the roll remains.
    float damage = explode->GetDamagePercent(l0) * (current ? current->maxDamage : 0) + GetRangedDamageRandom();
    if (twin && l1 >= 0) damage = twin->GetReduceDamage(l1, archerIndex, damage);
    auto* pool = BulletSpawner::Instance();
    auto* circle = pool ? pool->GetBullet<DamageCircle>(BulletIdConstants::DAMAGE_CIRCLE) : nullptr;
    // When the pool gives no circle, the same damage and region are applied directly, so the burst
    // is not lost.
    if (!circle) {
        TowerFx::HitAround(this, at, explode->GetRegion(l0), std::max(0.0f, damage), DamageType::PHYSICS, AttackType::AOE);
        return;
    }
    circle->Init(std::max(0.0f, damage), explode->GetRegion(l0), DamageType::PHYSICS, AttackType::AOE, at, this, nullptr,
                 nullptr, 0, false, nullptr, LayerConstants::ENEMY_ONLY, false);
}

void HunterOfTheMoonArcherTower::Fire(BaseEnemy* enemy) {
    int l1 = -1;
    SkillAt<HunterDoubleArrowSkill>(*this, 1, &l1);
    // Each of the two shots makes its own explosive roll, so one may be a ball while the other is
    // an arrow.
    ShootAs(0, enemy);
    if (l1 >= 0) ShootAs(1, SecondTarget());
}

// ---- watch tower ----

void WatchTower::ReadFields(const nlohmann::json& fields) {
    // "firePoint" is the pair of side points here, not the shooters' single point.
    nlohmann::json rest = fields;
    // The pair is removed only from the copy, so the base class does not take it for a single
    // point; the original is still read below.
    if (rest.is_object()) rest.erase("firePoint");
    ArcherTower::ReadFields(rest);
    TemplateReads::Read(fields, "minRangedDamage", minRangedDamage, "maxRangedDamage", maxRangedDamage, "attackSpeed",
                        maxAttackSpeed, "attackRange", maxAttackRange, "critDamage", maxCritDamage, "critChance",
                        maxCritChance);
    timeFly = ARROW_FLIGHT;
    auto it = fields.is_object() ? fields.find("firePoint") : fields.end();
    if (it == fields.end()) return;
    bool ok = it->is_array() && it->size() == 2;
    // Reading stops at the first malformed point. A third coordinate is optional and counts as 0,
    // so [0.2, 0.6] becomes (0.2, 0.6, 0). When the key is absent, the built-in points stay.
    for (size_t i = 0; ok && i < 2; ++i) {
        const auto& p = (*it)[i];
        ok = p.is_array() && p.size() >= 2 && p[0].is_number() && p[1].is_number();
        if (ok) firePoints[i] = {p[0].get<float>(), p[1].get<float>(), p.size() > 2 && p[2].is_number() ? p[2].get<float>() : 0.0f};
    }
    if (!ok) {
        Log::Error("[Tower] watch tower: \"firePoint\" is not two points; both sides shoot from the tower's top");
        // Both sides are overwritten, including a first point that was read correctly, so the two
        // never come from different sources.
        firePoints[0] = firePoints[1] = firePoint;
    }
}

void WatchTower::Fire(BaseEnemy* enemy) {
    if (!enemy) return;
    // The side is judged by where the enemy will be after the 0.2 second flight: one at x 1.9
    // about to reach 2.1 counts as right of a tower at x 2. Equal positions count as right.
    dir = enemy->GetFuturePosition(ARROW_FLIGHT).x >= Position().x ? 1 : 0;
    // The arrow leaves from the side the target will be on.
    firePoint = firePoints[size_t(dir)];
    Shoot(enemy, std::max(0.0f, GetRangedDamageRandom()));
}

// ---- elf sentinel barracks ----

void ElfBarrackTower::InitBaseTowerData(BaseTowerData* data, int lu, int lp) {
    // The troops with the barrack trees: their numbers, training time, rally and regeneration.
    const auto& info = BaseUser::Instance().InfoData();
    BarrackTower::InitBaseTowerData(data, info.GetTowerUpgradeLevel(Data::UpgradeType::Barrack),
                                    info.GetTowerUpgradeStarPurpleLevel(Data::UpgradeType::Barrack));
    // With any other kind of record only the barrack part is set, and the archer's values, cost
    // and sell value are left as they were.
    auto* elf = dynamic_cast<ElfSentinelTowerData*>(data);
    if (!elf) return;
    // The archer, the price and the sell value with the archer trees.
    if (elf->RangedAttackSpeed() > 0) maxRangedAttackSpeed = elf->RangedAttackSpeed();
    maxRangedDamage = elf->GetTotalMaxRangeDamage(0, lu, lp);
    minRangedDamage = elf->GetTotalMinRangeDamage(0, lu, lp);
    maxAttackRange = elf->GetTotalAttackRange(0, lu, lp);
    attackRange = maxAttackRange;
    sellValue = elf->GetTotalSellCost(0, lu, lp);
    cost = elf->GetTotalCost(0, lu, lp);
    // The skills' prices: the table's, lowered by the archer tree's discount.
    const float discount = elf->GetCostReducedPercent(lu, 0);
    if (gameObject())
        for (BaseSkill* skill : gameObject()->GetComponents<BaseSkill>()) {
            // The price is restored before the discount is taken, so running this again does not
            // lower it twice. The discount is cut to a whole number: 125 at 0.1 loses 12 and
            // becomes 113.
            skill->SetPriceFromCached();
            for (int& price : skill->price) price -= int(discount * float(price));
        }
}

void ElfBarrackTower::Awake() {
    BarrackTower::Awake();
    if (!gameObject()) return;
    // The search includes inactive objects and goes deep, so only a range directly under the tower
    // is accepted; one further down, such as a troop's own, is passed over.
    for (Unit::range* r : gameObject()->GetComponentsInChildren<Unit::range>(true))
        if (r->gameObject() != gameObject() && r->gameObject()->parent() == gameObject()) {
            myRange = r;
            r->SetHost(this);
            break;
        }
    if (!myRange) Log::Error("[Tower] " + gameObject()->name() + " has no \"range\" child: its archer sees nothing");
}

void ElfBarrackTower::InitTower(TowerPointController* point) {
    BarrackTower::InitTower(point);
    explodingArrows = shots = 0;
    readyToAttack = true;
    readyIn_ = 0;
    AIState = AI_STATE::NONE;
    rangedAttackSpeed = maxRangedAttackSpeed;
    target.Reset();
    enemyInSight.clear();
    // CancelActions moves the circle off the enemy layer, so a tower set up again has to put it
    // back here or it would detect nobody.
    if (Unit::range* r = myRange.Get()) r->gameObject()->SetLayer(LayerConstants::ENEMY_ONLY);
    UpdateRanged(maxAttackRange);
    myArcher.Reset();
    if (auto* o = gameObject())
        for (Archer* a : o->GetComponentsInChildren<Archer>(true)) {
            myArcher = a;
            break;
        }
    if (Archer* a = myArcher.Get()) a->InitFromTower(this);
    else Log::Error("[Tower] " + MyName() + ": the elf barracks carry no archer; nothing shoots from the tower");
}

void ElfBarrackTower::UpdateRanged(float range) {
    BarrackTower::UpdateRanged(range);
    if (Unit::range* r = myRange.Get())
        if (auto* c = r->gameObject()->GetComponent<engine::CircleCollider2D>()) c->SetRadius(range);
}

void ElfBarrackTower::CancelActions() {
    target.Reset();
    enemyInSight.clear();
    AIState = AI_STATE::NONE;
    if (Unit::range* r = myRange.Get()) r->gameObject()->SetLayer(LayerConstants::DEFAULT);
    if (Archer* a = myArcher.Get()) a->ClearTarget();
    BarrackTower::CancelActions();
}

void ElfBarrackTower::OnEnable() { UpdateManager::Instance().Register(this); }

void ElfBarrackTower::OnDisable() { UpdateManager::Instance().Unregister(this); }

bool ElfBarrackTower::CheckSkillCondition() const {
    return !mySkills.empty() && mySkills[0].level >= 0 && mySkills[0].isReady;
}

namespace {
// Turns a unit into an enemy only if it is live, not dying and active in the scene. Null goes in
// and comes out as null, so emptied references can be passed directly.
BaseEnemy* InField(BaseUnit* u) {
    BaseEnemy* e = u && IsLiveUnit(u) ? u->AsEnemy() : nullptr;
    return e && !e->IsDeath() && e->gameObject() && e->gameObject()->activeInHierarchy() ? e : nullptr;
}
} // namespace

BaseEnemy* ElfBarrackTower::InReach(BaseUnit* u) const {
    // The circle meets the enemy's body; the enemy is in reach once its feet are within range.
    BaseEnemy* e = InField(u);
    // Compares squared lengths and ignores depth: with range 3, an offset of (2, 2) gives 8
    // against 9 and is in reach. A current range of 0 or less falls back to maxAttackRange.
    const float range = attackRange > 0 ? attackRange : maxAttackRange;
    return e && (e->Position().xy() - Position().xy()).SqrLength() <= range * range ? e : nullptr;
}

// The list holds each enemy once, in order of detection, and FindTarget relies on that order. An
// enemy seen but not yet in reach is kept, and UpdateManually may pick it later. A target still in
// reach is never replaced by a newcomer.
void ElfBarrackTower::OnDetectEnemyInRange(BaseUnit* enemy) {
    if (!InField(enemy)) return;
    if (std::find(enemyInSight.begin(), enemyInSight.end(), enemy) == enemyInSight.end()) enemyInSight.emplace_back(enemy);
    if (!InReach(target.Get()) && InReach(enemy)) {
        target = enemy;
        if (Archer* a = myArcher.Get()) a->target = enemy;
        AIState = AI_STATE::ATTACK;
    }
}

void ElfBarrackTower::OnEnemyGetOutRange(BaseUnit* enemy) {
    if (!enemy) return;
    // The leaver is removed before FindTarget runs, so it cannot be chosen again while its feet
    // still measure as in range. Emptied references go at the same time.
    std::erase_if(enemyInSight, [&](const engine::Ref<BaseUnit>& r) { return !r || r.Get() == enemy; });
    if (target.Get() != enemy) return;
    BaseEnemy* next = FindTarget();
    if (next) target = next;
    else target.Reset();
    if (Archer* a = myArcher.Get()) a->target = next;
    AIState = next ? AI_STATE::ATTACK : AI_STATE::NONE;
}

BaseEnemy* ElfBarrackTower::FindTarget() const {
    for (const auto& r : enemyInSight)
        if (BaseEnemy* e = InReach(r.Get())) return e;
    return nullptr;
}

void ElfBarrackTower::UpdateManually() {
    if (!IsInService() || BattleState::IsEndGame()) return;
    // The shot delay runs in battle time, also while the tower is stunned.
    if (!readyToAttack && (readyIn_ -= TimeManager::Instance().GetDeltaTime()) <= 0) readyToAttack = true;
    // The sight forgets enemies gone from the field without leaving the circle (dead, pooled).
    std::erase_if(enemyInSight, [](const engine::Ref<BaseUnit>& r) { return !InField(r.Get()); });
    // The present target is kept as long as it is in reach; only then is the sight list searched,
    // which keeps the archer from switching between enemies.
    BaseEnemy* enemy = InReach(target.Get());
    if (!enemy) {
        enemy = FindTarget();
        if (enemy) target = enemy;
        else target.Reset();
    }
    AIState = enemy ? AI_STATE::ATTACK : AI_STATE::NONE;
    Archer* archer = myArcher.Get();
    if (AIState != AI_STATE::ATTACK || !canAttack || !readyToAttack || !archer) return;
    // Silence blocks only the exploding arrow; the archer goes on with normal shots.
    if (!isSilent() && CheckSkillCondition()) {
        if (auto* sound = SoundManager::Instance()) sound->PlayArcherCast();
        archer->BeginExplodeAttack(enemy);
        readyToAttack = false;
        readyIn_ = rangedAttackSpeed;
        // The cooldown starts as the shot begins, not when the arrow leaves, so the next shot
        // cannot pick the skill again before it is ready.
        StartSkillCooldown(0);
        return;
    }
    archer->BeginAttack(enemy);
    readyToAttack = false;
    readyIn_ = rangedAttackSpeed;
}

// Everything is checked again because time passes between the start of the clip and the release.
// If the enemy has fallen or left the field meanwhile, the shot is lost and not redirected.
void ElfBarrackTower::ReleaseFrom(ShotFigure* by, BaseUnit* at, ShotFigure::Shot kind) {
    if (!by || !canAttack || !IsInService() || BattleState::IsEndGame()) return;
    BaseEnemy* enemy = at && IsLiveUnit(at) ? at->AsEnemy() : nullptr;
    if (!enemy || enemy->IsDeath() || !enemy->gameObject() || !enemy->gameObject()->activeInHierarchy()) return;
    // Only the level is tested, not isReady: the cooldown was already started in UpdateManually,
    // so asking for readiness here would turn the exploding shot into a normal one.
    if (kind == ShotFigure::Shot::EXPLODE && !mySkills.empty() && mySkills[0].level >= 0) {
        if (auto* skill = dynamic_cast<ExplodeArrowSkill*>(mySkills[0].skill.Get())) {
            // The archer sends it: its hits are the tower's through the figure.
            engine::Ref<BaseUnit> kept = by->target;
            by->target = enemy;
            // The figure's target is swapped to the released enemy for this call and put back
            // afterwards, as the archer may have turned to another one since the shot began.
            skill->PlaySkill(mySkills[0].level, by);
            by->target = kept;
            ++explodingArrows;
            return;
        }
    }
    // The normal arrow, from the archer's fire point; at an enemy without a body it hits at once.
    const float damage = std::max(0.0f, GetRangedDamageRandom());
    ++shots;
    bool hasBody = enemy->gameObject()->GetComponentInChildren<engine::Collider2D>() != nullptr;
    auto* pool = BulletSpawner::Instance();
    // The body is checked first, so no arrow is drawn from the pool only to be returned unused.
    Arrow* arrow = pool && hasBody ? pool->GetBullet<Arrow>(BulletIdConstants::ARROW) : nullptr;
    if (!arrow) {
        by->EventAttack(damage, damageRangeType, AttackType::RANGED, by, enemy);
        return;
    }
    arrow->SetPosition(by->FirePosition());
    arrow->Init(damage, ARROW_FLIGHT, by, enemy, nullptr, arrow->timeDelayPush);
    arrow->_damageType = damageRangeType;
}
