/*
 * Runs the mage tower and its three specialised forms: how each throws its shot, casts its skills
 * and reacts to damage dealt. The base tower throws one magic ball and, with the purple upgrade,
 * stacks a mark on the victims of its own shots until the mark bursts. The ice priestess passes
 * range, level, hit and stop events on to two skill components, while the fire master casts a
 * skill in place of a due shot. The druid temple throws paired light balls and drives its dragon
 * and space hole from clocks that TowerFrame counts down. Overrides call their base version too,
 * and the stop paths end their own work before the base does its part.
 */
#include "battle/towers/mage/MageTower.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "battle/core/TemplateReads.h"
#include "battle/core/bullets/BulletSpawner.h"
#include "battle/core/bullets/projectiles/FireBall.h"
#include "battle/core/bullets/projectiles/MagicBall.h"
#include "battle/core/bullets/projectiles/Meteor.h"
#include "battle/core/bullets/areas/AreaBullets.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/effects/dot/DotEffects.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/heroes/BaseHero.h"
#include "battle/towers/TowerPointController.h"
#include "battle/towers/SoldierSpawner.h"
#include "battle/towers/TowerSpawner.h"
#include "battle/towers/barrack/BarrackTower.h"
#include "battle/towers/barrack/Soldier.h"
#include "battle/towers/common/TowerFigure.h"
#include "battle/towers/common/TowerFx.h"
#include "battle/towers/mage/Mage.h"
#include "battle/towers/mage/MageDragon.h"
#include "data/towers/TowerData.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/core/EffectIdConstants.h"
#include "foundation/core/Log.h"
#include "foundation/core/SoundManager.h"

// ---- mage: the bolt ----

bool MageTower::LaunchShot(BaseEnemy* enemy, float damage, DamageType) {
    // Returns false when the pool has no ball, so nothing counts as thrown. The enemy is used
    // unchecked and must not be null.
    auto* pool = BulletSpawner::Instance();
    auto* ball = pool ? pool->GetBullet<MagicBall>(bulletId) : nullptr;
    if (!ball) return false;
    ball->SetPosition(ShotStart());
    if (auto* look = ball->gameObject()->GetComponent<engine::SpriteRenderer>())
        look->SetSprite(TowerFigure::ShotSprite(this));
    // The ball is told at launch whether its target already carries a purple mark; a mark added
    // during the flight does not change it.
    const bool marked = !enemy->GetEffects(EffectIdConstants::MAGE_STACK_MARK_EFFECT).empty();
    ball->Init(damage, Shooter(), enemy, nullptr, marked, 0);
    ++ballsThrown;
    return true;
}

// ---- mage: the purple stacking mark ----

void MageTower::InitTower(TowerPointController* point) {
    ShooterTower::InitTower(point);
    RegisterEventUpgradePurple();
}

Mage* MageTower::MyMage() const { return dynamic_cast<Mage*>(Figure(0)); }

void MageTower::UpdateRanged(float range) {
    ShooterTower::UpdateRanged(range);
    if (Mage* m = MyMage()) m->UpdateRanged(range);
}

void MageTower::RegisterEventUpgradePurple() {
    // Everything is cleared before the level check, so a tower set up again without the upgrade,
    // or without its data record, keeps no numbers from an earlier setup.
    purpleMark_ = false;
    maxStack = 0;
    damage = region = slowPercent = slowTime = 0;
    purpleBursts = 0;
    if (UpgradeStarPurpleLevel() < LEVEL_UPGRADE_PURPLE_5) return;
    auto record = std::dynamic_pointer_cast<MageTowerData>(OwnRecord());
    const UpgradeMagePurpleData* p = record ? record->UpgradeMagePurpleData.get() : nullptr;
    if (!p) return;
    purpleMark_ = true;
    maxStack = int(p->attack_stack);
    damage = p->attack_damage_aoe;
    region = p->damage_region;
    slowTime = p->slow_time;
    slowPercent = p->slow_percent;
}

void MageTower::HandleOnDealDamage(float dealt, DamageType type, AttackType attackType, BaseUnit* attacker,
                                   BaseUnit* victim) {
    ShooterTower::HandleOnDealDamage(dealt, type, attackType, attacker, victim);
    if (purpleMark_ && IsInService()) HandleOnDealDamageUpgradePurple(dealt, attackType, attacker, victim);
}

// Keeps one growing mark per victim: a hit first looks for a mark that still accepts stacks and
// feeds it, and takes a new one from the pool only if none is found. The mark reports its stacks
// to HandleOnIncreaseStackUpgradePurple, which does the burst.
void MageTower::HandleOnDealDamageUpgradePurple(float dealt, AttackType attackType, BaseUnit* attacker,
                                                BaseUnit* victim) {
    // Only the tower's own shots that took health count; area hits and summons add nothing.
    if (dealt <= 0 || attackType != AttackType::RANGED || (attacker != this && !IsOwnFigure(attacker)) ||
        !TowerFx::Alive(victim))
        return;
    for (DynamicEffect* e : victim->GetEffects(EffectIdConstants::MAGE_STACK_MARK_EFFECT)) {
        auto* mark = dynamic_cast<StackMarkEffect*>(e);
        if (!mark || !mark->isAcceptable || !mark->IsAttached()) continue;
        mark->SetIncreaseStack();
        // Adding the stack can fill the mark, and the burst then removes it, so attachment is
        // tested again before its time is extended. The return that follows also avoids walking on
        // through a list of effects that may have just changed.
        if (mark->IsAttached()) mark->SetIncreaseTimeExpire(slowTime);
        return;
    }
    auto* pool = EffectSpawner::Instance();
    auto* mark = pool ? pool->GetEffect<StackMarkEffect>(EffectIdConstants::MAGE_STACK_MARK_EFFECT) : nullptr;
    if (!mark) return;
    // The mark lives on the victim and may outlast the tower, so the callback tests this reference
    // before it uses the tower.
    engine::Ref<MageTower> self(this);
    mark->SetStackMarkData(0, maxStack, [this, self](StackMarkEffect* m) {
        if (self) HandleOnIncreaseStackUpgradePurple(m);
    });
    mark->SetData(slowTime, victim->Position(), victim, 1, false);
    // The mark starts invisible; the stack callback fades it in.
    mark->SetAlpha(0);
    mark->Init();
}

void MageTower::HandleOnIncreaseStackUpgradePurple(StackMarkEffect* mark) {
    if (!mark) return;
    // Each stack adds a quarter of the opacity: 1 stack gives 0.25, 3 give 0.75, and from 4 on it
    // stays at 1.
    mark->SetAlpha(std::clamp(float(mark->StackCurrent()) * 0.25f, 0.0f, 1.0f));
    if (!mark->IsMaxStack()) return;
    BaseUnit* victim = mark->target.Get();
    if (TowerFx::Alive(victim)) {
        ++purpleBursts;
        engine::Vec3 at = victim->Position();
        // The burst deals its damage as AOE, which the RANGED test in
        // HandleOnDealDamageUpgradePurple rejects, so a burst cannot stack further marks. Only
        // survivors are slowed; slowPercent is a fraction here and Slow is given a percentage, so
        // 0.3 becomes 30.
        for (BaseEnemy* e : TowerFx::HitAround(this, at, region, damage, DamageType::MAGIC, AttackType::AOE))
            if (TowerFx::Alive(e)) TowerFx::Slow(e, slowPercent * 100, slowTime);
        TowerFx::Picture(EffectIdConstants::MAGE_STACK_MARK_EXPLODE_EFFECT, victim->EffectPoint(), 0.5f, 1.5f);
    }
    // A full mark is removed even if its victim is already dead and no burst took place.
    mark->OnGetRemove();
}

// ---- ice priestess ----

void IcePriestessMageTower::SubInitTower() {
    MageTower::SubInitTower();
    // The components are looked up once and kept, so setting the tower up again reuses them.
    if (!skill0_ && gameObject()) skill0_ = gameObject()->GetComponent<IcePriestessSkill0>();
    if (!skill1_ && gameObject()) skill1_ = gameObject()->GetComponent<IcePriestessSkill1>();
    // Each component with its slot of the tower and that slot's data.
    auto slot = [&](size_t i) { return i < mySkills.size() ? &mySkills[i] : nullptr; };
    auto data = [&](size_t i) { return i < mySkills.size() ? mySkills[i].skill.Get() : nullptr; };
    // A tower with fewer than two skills hands null for the missing slot and its data, so the
    // components must accept both.
    if (IcePriestessSkill0* s = skill0_.Get()) s->Init(this, slot(0), data(0));
    if (IcePriestessSkill1* s = skill1_.Get()) s->Init(this, slot(1), data(1));
    // Comes after both Init calls, so the components receive the current range; maxAttackRange
    // stands in while attackRange is not yet positive.
    UpdateRanged(attackRange > 0 ? attackRange : maxAttackRange);
}

void IcePriestessMageTower::UpdateRanged(float range) {
    MageTower::UpdateRanged(range);
    if (IcePriestessSkill0* s = skill0_.Get()) s->UpdateRanged(range);
    if (IcePriestessSkill1* s = skill1_.Get()) s->UpdateRanged(range);
}

void IcePriestessMageTower::OnSkillLevel(int slot, int level) {
    MageTower::OnSkillLevel(slot, level);
    // Slot 0 and slot 1 map to the two components; any other slot gives null and needs no refresh.
    ITowerSkill* skill = slot == 0 ? static_cast<ITowerSkill*>(skill0_.Get()) : slot == 1 ? skill1_.Get() : nullptr;
    if (skill) skill->OnUpgrade();
}

void IcePriestessMageTower::HandleOnDealDamage(float damage, DamageType type, AttackType attackType,
                                               BaseUnit* attacker, BaseUnit* victim) {
    // The base goes first and may set off a purple burst that kills the victim, which is why the
    // victim is checked for life afterwards, before onHitTarget is told.
    MageTower::HandleOnDealDamage(damage, type, attackType, attacker, victim);
    // A ball of the priestess that reached a living unit.
    if (onHitTarget && (attacker == this || IsOwnFigure(attacker)) && attackType == AttackType::RANGED &&
        TowerFx::Alive(victim))
        onHitTarget(victim);
}

void IcePriestessMageTower::CancelActions() {
    if (IcePriestessSkill0* s = skill0_.Get()) s->Stop();
    if (IcePriestessSkill1* s = skill1_.Get()) s->Stop();
    MageTower::CancelActions();
}

// ---- fire master ----

bool FireMasterTemple::CanTarget(const BaseEnemy*) const { return true; }

void FireMasterTemple::ReadFields(const nlohmann::json& fields) {
    MageTower::ReadFields(fields);
    TemplateReads::Read(fields, "myFireBall", myFireBall);
}

bool FireMasterTemple::LaunchShot(BaseEnemy* enemy, float damage, DamageType) {
    auto* pool = BulletSpawner::Instance();
    auto* ball = pool ? pool->GetBullet<FireBall>(myFireBall) : nullptr;
    // Without a fire ball the temple still shoots, using the plain magic ball.
    if (!ball) return MageTower::LaunchShot(enemy, std::max(0.0f, damage), DamageType::MAGIC);
    const engine::Vec3 from = ShotStart();
    ball->SetPosition(from);
    const float distance = (enemy->Position().xy() - from.xy()).Length();
    // Flight time follows from the flat distance: 3 units at speed 6 take 0.5 s. Very close
    // targets get at least 0.05 s, and a ball without a positive speed flies for 0.5 s, which also
    // avoids dividing by zero.
    const float flight = ball->speed > 0 ? std::max(0.05f, distance / ball->speed) : 0.5f;
    ball->Init(std::max(0.0f, damage), flight, Shooter(), enemy);
    ++ballsThrown;
    return true;
}

bool FireMasterTemple::CastSkills(BaseEnemy* enemy) {
    // The skills go at the figure's target: the doctor chose it, bosses and casters first.
    if (!enemy || !ShotDue()) return false;
    // Slots are tried in order and the first that casts wins, so a lower slot has priority and at
    // most one skill goes off per due shot.
    for (int i = 0; i < int(mySkills.size()); ++i)
        if (CastSkill(i, enemy)) {
            // The cast uses up the shot: the next one waits a full attackSpeed, taken as seconds,
            // or 1 s if that is not positive.
            DelayNextShot(attackSpeed > 0 ? attackSpeed : 1.0f);
            return true;
        }
    Aim(enemy);
    return false;
}

// ---- druid temple ----

void DruidTemple::ReadFields(const nlohmann::json& fields) {
    MageTower::ReadFields(fields);
    TemplateReads::Read(fields, "dragonTemplate", dragonTemplate, "myLightBall", myLightBall, "mySpaceHole",
                        mySpaceHole);
}

bool DruidTemple::LaunchShot(BaseEnemy* enemy, float damage, DamageType type) {
    auto* pool = BulletSpawner::Instance();
    if (!pool || !enemy) return false;
    const bool marked = !enemy->GetEffects(EffectIdConstants::MAGE_STACK_MARK_EFFECT).empty();
    const engine::Vec3 from = ShotStart();
    int thrown = 0;
    for (int side : {-1, 1}) {
        auto* ball = pool->GetBullet<LightBall>(myLightBall);
        if (!ball) break;
        ball->SetPosition(from);
        // The two balls leave on opposite sides, but only the one on side 1 carries the damage. A
        // shot of 40 sends 0 and 40, so the pair does not hit twice as hard.
        ball->Init(side < 0 ? 0.0f : damage, side, Shooter(), enemy, marked);
        ++thrown;
    }
    if (thrown == 0) {
        Log::Error("[Tower] no light ball " + std::to_string(myLightBall) + " in the pool");
        return MageTower::LaunchShot(enemy, damage, type);
    }
    // A pair counts as one shot.
    ++ballsThrown;
    return true;
}

SpaceHole* DruidTemple::Hole() const {
    SpaceHole* h = hole_.Get();
    // The hole is pooled, so the reference can still point at it after it has closed; one already
    // handed back is reported as no hole.
    return h && !h->IsPushToPool() ? h : nullptr;
}

void DruidTemple::SetSpaceHole() {
    if (SoundManager* s = SoundManager::Instance()) s->PlayMageCast();
    int level = mySkills.size() > 1 ? mySkills[1].level : -1;
    auto* skill = SkillAt<SpaceHoleSkill>(*this, 1, nullptr);
    auto* pool = BulletSpawner::Instance();
    auto* hole = pool ? pool->GetBullet<SpaceHole>(mySpaceHole) : nullptr;
    if (!hole || !skill) {
        Log::Error("[Tower] no space hole " + std::to_string(mySpaceHole) + " in the pool");
        return;
    }
    hole->SetShooter(this);
    // The flag is read when the gate delay ends, not when the skill was cast, so the hole opens at
    // the rally point as it stands now.
    hole->SetPosition(spaceHoleRally.rallyPoint);
    hole->Init(BaseSkill::At(skill->duration, level));
    hole_ = hole;
    ++holesOpened;
}

void DruidTemple::SubInitTower() {
    MageTower::SubInitTower();
    engine::Vec3 flag = myPoint ? myPoint->defaultPos : Position();
    druidRallyModule.Rally(flag);
    spaceHoleRally.Rally(flag);
    // The clocks rest at different values because TowerFrame tests them differently: the cool-down
    // runs only above 0, while the other three run from 0 upwards and need a negative value to be
    // off.
    summonCooldown_ = 0;
    resummonClock_ = summonDelay_ = holeDelay_ = -1;
}

MageDragon* DruidTemple::Dragon() const { return dragon_.Get(); }

void DruidTemple::HandleOnRallyDone(engine::Vec3 point, bool isSuccess) {
    if (!isSuccess) return;
    // The point is stored even when no dragon is out, because SummonDragon sends the next one
    // there.
    druidRallyModule.Rally(point);
    if (MageDragon* d = Dragon(); d && d->gameObject() && d->gameObject()->activeSelf())
        d->Rally(druidRallyModule.rallyPoint);
}

void DruidTemple::HandleOnRally2Done(engine::Vec3 point, bool isSuccess) {
    if (isSuccess) spaceHoleRally.Rally(point);
}

bool DruidTemple::IsUnitInSideSpaceHoleFlag(BaseEnemy* enemy) {
    if (!enemy) return false;
    // Looks ahead by the same time the gate needs to open, so the test asks whether the enemy will
    // be at the flag when the hole appears, not whether it is there now.
    engine::Vec3 p = enemy->GetFuturePosition(TIME_GATE_ANIMATION_LENGTH);
    float r = 0.5f + SPACE_HOLE_RADIUS;
    // Compares squared lengths to spare a square root; the extra 0.5 also accepts enemies just
    // outside the hole's radius.
    return (p.xy() - spaceHoleRally.rallyPoint.xy()).SqrLength() <= r * r;
}

void DruidTemple::DragonStats(int level, MageDragon* d) const {
    auto* s = SkillAt<SummonDragonSkill>(*this, 0, nullptr);
    if (!s || !d) return;
    auto at = [&](const std::vector<float>& v) { return BaseSkill::At(v, level); };
    // A dead, dying or inactive dragon is started anew through Init; a living one takes the new
    // numbers through OnUpgrade and carries on.
    bool fresh = d->myAIState() == MageDragon::AI_STATE::DIE || !d->gameObject()->activeSelf() || d->IsDeath();
    if (fresh)
        d->Init(at(s->hp), at(s->damage), at(s->armor), at(s->resistance), at(s->moveSpeed), at(s->atkSpeed),
                at(s->burnDamage), at(s->skillDuration), at(s->skillCooldown));
    else
        d->OnUpgrade(at(s->hp), at(s->damage), at(s->armor), at(s->resistance), at(s->moveSpeed), at(s->atkSpeed),
                     at(s->burnDamage), at(s->skillDuration), at(s->skillCooldown));
}

// The cool-down runs from the summoning, not from the death. With 20 s, a dragon that dies at 8 s
// is replaced when the cool-down ends at 20 s. One that dies at 25 s finds the skill ready, so
// OnDragonKilled sets a 1 s clock and this runs again at about 26 s. The egg follows 0.1 s after
// each start.
void DruidTemple::StartSummonDragon() {
    int level = -1;
    auto* s = SkillAt<SummonDragonSkill>(*this, 0, &level);
    if (!s || level < 0) return;
    mySkills[0].isReady = false;
    summonCooldown_ = s->GetCooldown(level);
    summonDelay_ = 0.1f;
}

void DruidTemple::SummonDragon() {
    // The dragon is created once and then reused for later summons; this branch runs again only if
    // the object is gone.
    if (!dragon_) {
        engine::Object* obj = engine::Resources::Instantiate(dragonTemplate);
        if (!obj) return;
        auto* d = obj->GetComponent<MageDragon>();
        if (!d) {
            // The template made an object without a MageDragon, so it is destroyed here instead of
            // being left in the scene with no owner.
            engine::Object::Destroy(obj);
            return;
        }
        if (gameObject() && gameObject()->parent()) obj->SetParent(gameObject()->parent());
        dragon_ = d;
    }
    MageDragon* d = dragon_.Get();
    d->gameObject()->SetActive(true);
    d->gameObject()->SetPosition(Position() + engine::Vec3{0, 0.5f, 0.05f});
    d->myTemple = this;
    int level = mySkills.empty() ? -1 : mySkills[0].level;
    // Starts from blank numbers, with an attack speed of 1; DragonStats then puts in those of the
    // current level.
    d->Init(0, 0, 0, 0, 0, 1, 0, 0, 0);
    DragonStats(level, d);
    d->Rally(druidRallyModule.rallyPoint);
}

void DruidTemple::OnDragonKilled() {
    // Ready again already: a new egg a second after the death; else when the cool-down ends.
    if (!mySkills.empty() && mySkills[0].isReady) resummonClock_ = 1.0f;
}

void DruidTemple::OnSkillLevel(int slot, int level) {
    MageTower::OnSkillLevel(slot, level);
    if (slot != 0) return;
    MageDragon* d = Dragon();
    // With no living dragon a new level starts a summoning, which covers the first purchase too;
    // otherwise the dragon on the field is upgraded in place.
    if (!d || !d->gameObject()->activeSelf() || d->IsDeath()) StartSummonDragon();
    else DragonStats(level, d);
}

// Casts only the space hole in slot 1; the dragon in slot 0 is summoned from TowerFrame and needs
// no enemy.
bool DruidTemple::CastSkills(BaseEnemy* enemy) {
    if (isSilent() || mySkills.size() < 2 || !enemy || enemy->IsType(UnitType::FLY)) return false;
    // A holeDelay_ of 0 or more means a hole is already on its way, so a second cast cannot
    // overwrite its clock.
    if (!ReadySkill(1) || holeDelay_ >= 0) return false;
    // Any walking enemy in range that is heading for the flag will do, not just the current
    // target.
    for (BaseEnemy* e : EnemiesAround(Position(), attackRange))
        if (!e->IsType(UnitType::FLY) && IsUnitInSideSpaceHoleFlag(e)) {
            StartSkillCooldown(1);
            ++skillCasts;
            // Only the clock starts here; TowerFrame calls SetSpaceHole when it runs out.
            holeDelay_ = TIME_GATE_ANIMATION_LENGTH;
            DelayNextShot(attackSpeed > 0 ? attackSpeed : 1.0f);
            return true;
        }
    return false;
}

void DruidTemple::TowerFrame(float dt, BaseEnemy*) {
    // Each clock fires once, as the step that takes it below 0 also switches it off. From 0.1 with
    // frames of 0.04 s it goes 0.06, 0.02, -0.02 and fires on the third. This test comes before
    // the ones that may call StartSummonDragon, so a delay set in this frame starts counting in
    // the next.
    if (summonDelay_ >= 0 && (summonDelay_ -= dt) < 0) SummonDragon();
    if (summonCooldown_ > 0 && (summonCooldown_ -= dt) <= 0 && !mySkills.empty()) {
        // The skill becomes ready even while the dragon lives; OnDragonKilled relies on that to
        // replace it soon after its death.
        mySkills[0].isReady = true;
        MageDragon* d = Dragon();
        if (!d || d->IsDeath() || !d->gameObject()->activeSelf()) StartSummonDragon();
    }
    if (resummonClock_ >= 0 && (resummonClock_ -= dt) < 0) StartSummonDragon();
    if (holeDelay_ >= 0 && (holeDelay_ -= dt) < 0) SetSpaceHole();
}

void DruidTemple::CancelActions() {
    if (MageDragon* d = Dragon()) d->OnInactive();
    summonCooldown_ = 0;
    // Stops a pending egg, a repeated summoning and an announced hole, so none of them appears
    // after the tower has been stopped.
    resummonClock_ = summonDelay_ = holeDelay_ = -1;
    MageTower::CancelActions();
}
