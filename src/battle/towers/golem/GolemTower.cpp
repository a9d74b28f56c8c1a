/*
 * Runs the golem towers in battle, together with the fire golems and walking trees they send out.
 * A plain shot takes a bullet from the pool and leaves the hit to it, with a direct hit as the
 * fallback. Skills enter through CastSkills; a slam or meteor volley then lives on in a flag or
 * clock that animation events or later frames finish. Summoned units keep a pointer to their tower
 * and hand themselves back to its list when they die or burst. CancelActions cuts that pointer
 * first, so a unit called back does not reach into the list being emptied.
 */
#include "battle/towers/golem/GolemTower.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "battle/core/BattleState.h"
#include "battle/core/TemplateReads.h"
#include "battle/core/bullets/BulletSpawner.h"
#include "battle/core/bullets/areas/AreaBullets.h"
#include "battle/core/bullets/areas/DamageCircle.h"
#include "battle/core/bullets/projectiles/MagicBall.h"
#include "battle/core/bullets/status/LavaEffect.h"
#include "battle/core/map/WayPoint.h"
#include "battle/core/bullets/projectiles/ThrownBullets.h"
#include "battle/towers/common/TowerFigure.h"
#include "engine/physics/Collider2D.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/towers/TowerPointController.h"
#include "battle/towers/common/TowerFx.h"
#include "data/hub/BaseData.h"
#include "data/towers/TowerData.h"
#include "data/units/MinionData.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "foundation/core/Constants.h"
#include "foundation/core/EffectIdConstants.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/time/TimeManager.h"
#include "foundation/util/MathUtils.h"
#include "foundation/util/Parabola.h"
#include "foundation/util/RandomUtils.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/effects/stats/UnitSkillEffects.h"
#include "battle/core/effects/stats/StatEffects.h"
#include "battle/core/effects/control/StunEffect.h"
#include "battle/core/ui/BattleCamera.h"
#include "engine/anim/Animator.h"
#include "foundation/core/BulletIdConstants.h"
#include "foundation/core/Log.h"
#include "foundation/core/SoundManager.h"

using ModuleUpdateManager::UpdateManager;

namespace {
// Builds an object from a template and returns its T component, or null when either is missing. An
// object without the component is destroyed again, so a failed call leaves nothing behind in the
// scene.
template <class T>
T* Make(const std::string& path, engine::Object* parent) {
    engine::Object* obj = engine::Resources::Instantiate(path);
    if (!obj) return nullptr;
    auto* unit = obj->GetComponent<T>();
    if (!unit) {
        engine::Object::Destroy(obj);
        return nullptr;
    }
    if (parent) obj->SetParent(parent);
    return unit;
}
} // namespace

// ---- purple stars ----

void GolemPurpleBonus::Read(const UpgradeGolemPurpleData* data, int level) {
    *this = GolemPurpleBonus{};
    // The fields were reset above, so a null record or a level below both gates leaves each bonus
    // off. The gates are tested separately, and a level that passes both gets both bonuses.
    if (!data) return;
    if (level >= GolemTower::LEVEL_UPGRADE_PURPLE_5) {
        increaseAttackSpeedPercent = data->increase_attack_speed_percent;
        increaseAttackSpeedTime = data->increase_attack_speed_time;
        limitAttackSpeedStack = int(data->attack_speed_stack);
    }
    if (level >= GolemTower::UPGRADE_PURPLE_LEVEL_4) ignoreArmorTargetPercent = data->ignore_armor_target_pervent;
}

float GolemPurpleBonus::ModifyDealDamage(float damage, DamageType type, const BaseUnit* target) const {
    // Damage that is not physical, not above zero or without a target comes back as it was given.
    if (type != DamageType::PHYSICS || damage <= 0 || ignoreArmorTargetPercent <= 0 || !target) return damage;
    return MathUtils::GetDamageIgnoreArmor(damage, target->armor, ignoreArmorTargetPercent);
}

void GolemPurpleBonus::ApplyIncreaseAttackSpeed(BaseUnit* unit) const {
    if (increaseAttackSpeedPercent <= 0 || !TowerFx::Alive(unit)) return;
    auto* pool = EffectSpawner::Instance();
    auto* fx = pool ? pool->GetEffect<GolemIncreaseStackAttackSpeedEffect>(EffectIdConstants::GOLEM_INCREASE_ATTACK_SPEED)
                    : nullptr;
    if (!fx) return;
    int stack = 1;
    for (DynamicEffect* e : unit->GetEffects(EffectIdConstants::GOLEM_INCREASE_ATTACK_SPEED))
        if (auto* present = dynamic_cast<GolemIncreaseStackAttackSpeedEffect*>(e); present && present->IsAttached()) {
            // The new stack is one above the attached one, up to the limit. With a limit of 3,
            // stacks 1, 2 and 3 lead to 2, 3 and 3; a limit of 0 or 1 keeps it at 1.
            stack = std::min(present->stack, std::max(limitAttackSpeedStack, 1) - 1) + 1;
            break;
        }
    fx->stack = stack;
    // The fresh effect carries the bonus of the whole stack, not one share of it: 10 percent at
    // stack 3 gives 30, for the full time again.
    fx->attackSpeedPercent = increaseAttackSpeedPercent * float(stack);
    fx->SetData(increaseAttackSpeedTime, unit->Position(), unit, 1, false);
    fx->Init();
}

// ---- plain golem ----

void GolemTower::InitTower(TowerPointController* point) {
    ShooterTower::InitTower(point);
    RegisterEventUpgradePurple();
}

void GolemTower::RegisterEventUpgradePurple() {
    // A record of another class casts to null, and Read then clears the bonus instead of keeping
    // the previous one.
    auto record = std::dynamic_pointer_cast<GolemTowerData>(OwnRecord());
    purple.Read(record ? record->UpgradeGolemPurpleData.get() : nullptr, UpgradeStarPurpleLevel());
}

float GolemTower::GetModifyDealDamage(float damage, DamageType type, AttackType attackType, BaseUnit* attacker,
                                      BaseUnit* target) {
    // The shared tower changes come first, and the armour bonus is worked out on their result.
    float d = ShooterTower::GetModifyDealDamage(damage, type, attackType, attacker, target);
    return purple.ModifyDealDamage(d, type, target);
}

// Flying enemies are no targets, in line with the rock's splash, which leaves them out as well.
bool GolemTower::CanTarget(const BaseEnemy* enemy) const { return enemy && !enemy->IsType(UnitType::FLY); }

void GolemTower::Fire(BaseEnemy*) { ThrowRock(); }

void GolemTower::ReadFields(const nlohmann::json& fields) {
    ShooterTower::ReadFields(fields);
    TemplateReads::Read(fields, "myRock", myRock, "poisonBomb", poisonBomb, "firePoint", firePoint);
}

// Throws one rock at the current target, poisoned when poisonDps is above zero. If the target is
// gone, dead or no enemy, it returns before the shot is counted or the attack speed raised.
void GolemTower::ThrowRock(float poisonDps, float poisonTime) {
    auto* enemy = dynamic_cast<BaseEnemy*>(target.Get());
    if (!TowerFx::Alive(enemy)) return;
    // A negative roll would heal the target, so it is raised to zero.
    float damage = std::max(0.0f, GetRangedDamageRandom());
    ++shots;
    const bool poisoned = poisonDps > 0;
    // The rock meets the bodies it lands on; an enemy without one is hit where it stands.
    const bool hasBody = enemy->gameObject() && enemy->gameObject()->GetComponentInChildren<engine::Collider2D>();
    auto* pool = BulletSpawner::Instance();
    RockThrow* rock = nullptr;
    // When the enemy has no body, or the pool lacks the bullet, rock stays null and the hit is
    // dealt by LandAtOnce below.
    if (pool && hasBody) {
        if (poisoned) {
            if (auto* p = pool->GetBullet<PoisonRockThrow>(poisonBomb)) {
                // A pooled rock may still hold the poison of an earlier throw, so both values are
                // written before Init sends it off.
                p->poisonTime = poisonTime;
                p->poisonDamage = poisonDps;
                rock = p;
            }
        } else {
            rock = pool->GetBullet<RockThrow>(myRock);
        }
    }
    if (rock) {
        rock->SetPosition(RockStart());
        rock->Init(damage, splashRange, ROCK_FLY_TIME, this, enemy);
        ++rocksThrown;
    } else {
        LandAtOnce(enemy, damage, poisonDps, poisonTime);
    }
    // A poisoned rock adds no attack speed stack; a plain one does, whether it flew or landed at
    // once.
    if (!poisoned) purple.ApplyIncreaseAttackSpeed(this);
}

// Deals the rock's hits within this call, around the place the target is expected to reach in
// ROCK_FLY_TIME.
void GolemTower::LandAtOnce(BaseEnemy* enemy, float damage, float poisonDps, float poisonTime) {
    engine::Vec3 at = enemy->GetFuturePosition(ROCK_FLY_TIME);
    TowerFigure::ShowShot(this, enemy);
    std::vector<BaseEnemy*> hit = TowerFx::EnemiesAround(at, splashRange, false);
    // The splash is centred on a predicted place, which can lie further than splashRange from
    // where the target stands now, so the target is added when the search missed it.
    if (std::find(hit.begin(), hit.end(), enemy) == hit.end()) hit.push_back(enemy);
    for (BaseEnemy* e : hit) {
        // The list was made before the first hit, and an earlier hit in this loop may have ended a
        // later enemy.
        if (!TowerFx::Alive(e)) continue;
        // The target takes the whole rock as the tower's own attack; the rest a share.
        if (poisonDps > 0) e->EventGetAttacked(e == enemy ? damage : damage * SPLASH_SHARE, DamageType::PHYSICS,
                                               AttackType::AOE, this, e);
        else if (e == enemy) EventAttack(damage, DamageType::PHYSICS, AttackType::AOE, this, e);
        else e->EventGetAttacked(damage * SPLASH_SHARE, DamageType::PHYSICS, AttackType::AOE, this, e);
        // Asked again because the hit just dealt may have killed it; the poison is for survivors.
        if (poisonDps > 0 && TowerFx::Alive(e)) TowerFx::Poison(e, poisonDps, poisonTime, this, EffectIdConstants::POISON);
    }
}

// ---- ancient of fire ----

void AncientOfFireGolemTower::ReadFields(const nlohmann::json& fields) {
    GolemTower::ReadFields(fields);
    TemplateReads::Read(fields, "minionTemplate", minionTemplate, "fireLeftPoint", fireLeftPoint);
}

void AncientOfFireGolemTower::UpdateDirection(engine::Vec3 point) {
    engine::Vec2 d = point.xy() - Position().xy();
    // Flipped for a point to the right; a point to the left, straight above or below, or on the
    // tower itself leaves it unflipped.
    SetFlip(d.SqrLength() > 0 && d.x > 0);
}

void AncientOfFireGolemTower::SetFlip(bool flip) {
    mirrored_ = flip;
    GolemTower::SetFlip(flip);
}

void AncientOfFireGolemTower::Fire(BaseEnemy* enemy) {
    // The tower turns to where the enemy will be when the rock lands, which may be on the other
    // side from where it is now.
    if (TowerFx::Alive(enemy)) UpdateDirection(enemy->GetFuturePosition(ROCK_FLY_TIME));
    GolemTower::Fire(enemy);
}

void AncientOfFireGolemTower::SubInitTower() {
    GolemTower::SubInitTower();
    SetFlip(false);
    minionRallyModule.Rally(myPoint ? myPoint->defaultPos : Position());
    // A negative clock means that no volley is running; zero already counts as running.
    meteorLevel_ = -1;
    meteorClock_ = -1;
    count_ = 0;
}

int AncientOfFireGolemTower::ActiveMinions() const { return int(Minions().size()); }

std::vector<GolemMinion*> AncientOfFireGolemTower::Minions() const { return minions_.Active(); }

// Returns true when a meteor volley starts, as that takes the place of the shot. A summon does
// not, so the tower can still throw in the same frame.
bool AncientOfFireGolemTower::CastSkills(BaseEnemy* enemy) {
    // The summons need no target but stop under silence; the meteors need one and do not.
    if (!isSilent()) CastSkill(0, nullptr);
    // CastSkill stands last because it acts: it is tried once there is an enemy, the former volley
    // has ended and a shot is due.
    if (enemy && meteorClock_ < 0 && ShotDue() && CastSkill(1, enemy)) {
        DelayNextShot(SKILL_ANIMATION_TIME);
        return true;
    }
    return false;
}

// Brings out one fire golem. The skill level is the row of the minion table, counted from 0, and a
// level outside the table summons nobody.
void AncientOfFireGolemTower::SummonMinion(int level) {
    auto& data = BaseData::Instance();
    if (!data.HasLocalData(LocalDataType::GOLEM_MINION) || level < 0 ||
        level >= data.GetNumberFromMap(LocalDataType::GOLEM_MINION))
        return;
    auto record = data.GetLocalData<MinionData>(LocalDataType::GOLEM_MINION, level);
    if (!record) return;
    // The plain row is the fallback when the tower's own row is missing or is not a golem record.
    auto raised = record;
    std::shared_ptr<BaseTowerData> own;
    if (data.HasLocalData(LocalDataType::Golem) && GetTowerId() < data.GetNumberFromMap(LocalDataType::Golem))
        own = data.GetLocalData<BaseTowerData>(LocalDataType::Golem, GetTowerId());
    if (auto* g = dynamic_cast<GolemTowerData*>(own.get()))
        raised = record->ApplyUpgradeData(g->UpgradeData(), g->UpgradeGolemPurpleData, UpgradeLevel(),
                                          UpgradeStarPurpleLevel());
    // The lambda makes a new golem under the tower's parent, so it stands beside the tower in the
    // scene and not below it.
    GolemMinion* m = minions_.Take(
        [&] { return Make<GolemMinion>(minionTemplate, gameObject() ? gameObject()->parent() : nullptr); });
    if (!m) return;
    // Written on each summon, because CancelActions clears it and a golem without an owner cannot
    // hand itself back in PushSoldier.
    m->owner = this;
    // The tower tree's golem stun reaches its minions' hits too.
    m->upgradeHooks.stunChance = upgradeHooks.stunChance;
    m->upgradeHooks.stunDuration = upgradeHooks.stunDuration;
    minions_.Add(m);
    const auto& out = minions_.Out();
    // The golem is already in the list, so a size above 1 means another is out. It then takes the
    // place opposite the first one's: index 0 gives 1 and 1 gives 0. Alone, it swaps its own last
    // place.
    int slot = (out.size() > 1 ? (out.front()->index + 1) : (m->index + 1)) % 2;
    engine::Vec3 at = minionRallyModule.rallyPoint + DEFAULT_SPAWN_POINT[slot];
    m->gameObject()->SetActive(true);
    m->gameObject()->SetPosition(at);
    m->Summon(raised ? raised.get() : record.get(), at, slot);
}

void AncientOfFireGolemTower::OnMinionDeath(GolemMinion* m) { minions_.PutBack(m); }

void AncientOfFireGolemTower::HandleOnRallyDone(engine::Vec3 point, bool isSuccess) {
    if (!isSuccess) return;
    minionRallyModule.Rally(point);
    // Each golem keeps its side by its index, so two with different indexes do not end on one
    // spot. A dead one gets no new place.
    for (GolemMinion* m : Minions())
        if (!m->IsDeath())
            m->SetNewRallyPoint(minionRallyModule.rallyPoint + DEFAULT_SPAWN_POINT[m->index % 2], false);
}

// Begins a volley by setting the clock to the wait before the first meteor; TowerFrame counts it
// down and SpawnMeteor sets it again for the next.
void AncientOfFireGolemTower::StartMeteors(int level) {
    meteorLevel_ = level;
    count_ = 0;
    // Remembered now, so that the first meteor has a place to fall even if the enemies are gone
    // when the wait ends.
    if (BaseUnit* t = target.Get()) lastTarget_ = t->Position();
    auto* s = SkillAt<AncientOfFireSkill1Data>(*this, 1, nullptr);
    meteorClock_ = s ? BaseSkill::At(s->delayStartSpawn, level) : 0;
}

void AncientOfFireGolemTower::SpawnMeteor() {
    auto* s = SkillAt<AncientOfFireSkill1Data>(*this, 1, nullptr);
    if (!s) {
        meteorClock_ = -1;
        return;
    }
    int L = meteorLevel_;
    BaseUnit* enemy = FindEnemyDectected(count_);
    engine::Vec3 at;
    if (TowerFx::Alive(enemy)) {
        // The aim leads the enemy by the skill's delay, the same time that separates two meteors.
        at = enemy->GetFuturePosition(BaseSkill::At(s->delay, L));
        lastTarget_ = at;
    } else {
        // With no living enemy the meteors scatter round the last aim, taking four offsets in
        // turn: number 5 uses offset 1.
        at = lastTarget_ + RandomDeltaPos[count_ % 4];
    }
    // The meteor falls from the sky onto the point; it bursts and leaves its lava where it lands.
    auto* pool = BulletSpawner::Instance();
    auto* meteor = pool ? pool->GetBullet<AncientOfFireMeteor>(BulletIdConstants::ACIENT_OF_FIRE_SKILL_BULLET) : nullptr;
    if (meteor) {
        meteor->SetPosition(s->GetStartPoint(at));
        engine::Ref<AncientOfFireGolemTower> self(this);
        // The meteor itself carries no damage; the burst is dealt on landing by OnExplosive. The
        // tower may be sold while it falls, so the reference and its service are checked then, and
        // the level is copied so a later cast cannot change it.
        meteor->Init(0, at, this, TowerFx::Alive(enemy) ? enemy : nullptr, [self, L](engine::Vec3 pos) {
            if (AncientOfFireGolemTower* tower = self.Get(); tower && tower->IsInService()) tower->OnExplosive(pos, L);
        });
    } else {
        Log::Error("[Tower] no meteor in the bullet pool");
    }
    // Counted even when the pool had no meteor, since otherwise the volley would not end.
    ++count_;
    // With maxLava 4 the clock is set again after meteors 1, 2 and 3, and the fourth ends the
    // volley. One meteor is tried even when the limit is below 1.
    if (float(count_) < BaseSkill::At(s->maxLava, L)) {
        meteorClock_ = BaseSkill::At(s->delay, L);
    } else {
        count_ = 0;
        meteorClock_ = -1;
    }
}

void AncientOfFireGolemTower::OnExplosive(engine::Vec3 pos, int L) {
    auto* s = SkillAt<AncientOfFireSkill1Data>(*this, 1, nullptr);
    if (!s) return;
    ++meteorsFallen;
    lastMeteorLanding = pos;
    if (auto* sound = SoundManager::Instance()) sound->PlayItemMeteor();
    // One radius serves both the burst and the lava, so the ground that burns is the ground that
    // was hit.
    const float region = BaseSkill::At(s->region, L);
    if (auto* pool = BulletSpawner::Instance())
        if (auto* circle = pool->GetBullet<DamageCircle>(BulletIdConstants::DAMAGE_CIRCLE))
            circle->Init(BaseSkill::At(s->explosiveDamage, L), region, DamageType(int(BaseSkill::At(s->damageType, L))),
                         AttackType::AOE, pos, this, nullptr, nullptr, 0, false, nullptr, LayerConstants::ENEMY_ONLY, false);
    // The lava burns and slows the ground units on it, and those that walk in, while it lasts.
    if (auto* effects = EffectSpawner::Instance())
        if (auto* lava = effects->GetEffect<LavaEffect>(EffectIdConstants::LAVA_EFFECT))
            lava->Init(BaseSkill::At(s->ignitePercent, L), BaseSkill::At(s->slowPercent, L), BaseSkill::At(s->igniteTime, L),
                       BaseSkill::At(s->lavaLifeTime, L), region, pos);
}

void AncientOfFireGolemTower::TowerFrame(float dt, BaseEnemy*) {
    if (meteorClock_ < 0) return;
    // A single meteor is started per frame, even after a long one: SpawnMeteor sets the clock
    // afresh and the time overshot is dropped.
    meteorClock_ -= dt;
    if (meteorClock_ < 0) SpawnMeteor();
}

void AncientOfFireGolemTower::CancelActions() {
    meteorClock_ = -1;
    count_ = 0;
    minions_.PutAllBack([](GolemMinion* m) {
        // The owner is cleared before OnSell, so a PushSoldier reached from there would not call
        // back into the list while it is being emptied.
        m->owner = nullptr;
        m->OnSell();
        if (m->gameObject()) m->gameObject()->SetActive(false);
    });
    GolemTower::CancelActions();
}

// ---- magnetic golem ----

void MagneticGolemTower::ReadFields(const nlohmann::json& fields) {
    GolemTower::ReadFields(fields);
    TemplateReads::Read(fields, "mySpike", mySpike, "mySlowEffect", mySlowEffect, "myBigHand", myBigHand,
                        "myShockWave", myShockWave, "myWeakenEffect", myWeakenEffect);
}

// Binds the steps of a slam to the messages its animation sends. StartSlam calls the same steps
// itself when there is no animation to send them.
void MagneticGolemTower::Awake() {
    GolemTower::Awake();
    // The slam animation's events.
    OnMessage("LeaveHand", [this] { LeaveHand(); });
    OnMessage("GroundSlam", [this] { GroundSlam(); });
    OnMessage("ReadyToAttack", [this] { ReadyToAttack(); });
}

void MagneticGolemTower::InitTower(TowerPointController* point) {
    GolemTower::InitTower(point);
    // A slam broken off before ReadyToAttack would leave this flag set, and CastSkills refuses a
    // new slam while it is.
    slamming_ = false;
    slamLevel_ = -1;
    isNormalAttack = true;
}

engine::Vec3 MagneticGolemTower::SpikePoint(const BaseEnemy* enemy) {
    engine::Vec3 at = enemy->Position();
    const Map::WayPoint* path = enemy->Path();
    // On the middle lane, or without a path, the spike rises right at the enemy's position.
    if (!path || path->myLane == Map::WayPoint::LANE::MID) return at;
    engine::Vec3 d = enemy->Direction();
    float len = std::sqrt(d.x * d.x + d.y * d.y);
    // An enemy that stands still has no direction to turn, and dividing by its length would fail.
    if (len <= 1e-6f) return at;
    // A quarter turn of the walking direction: clockwise on the left lane, anticlockwise on the right.
    float sx = d.x / len, sy = d.y / len;
    // An enemy walking straight down, (0, -1), gets (-1, 0) on the left lane and (1, 0) on the
    // right.
    engine::Vec3 side = path->myLane == Map::WayPoint::LANE::LEFT ? engine::Vec3{sy, -sx, 0} : engine::Vec3{-sy, sx, 0};
    side.x *= SPIKE_SIDE_OFFSET;
    side.y *= SPIKE_SIDE_OFFSET;
    // The depth moves by a tenth of the height change, the same ratio the trees use when they
    // walk.
    return at + engine::Vec3{side.x, side.y, side.y / 10};
}

void MagneticGolemTower::Fire(BaseEnemy* enemy) {
    // Set before the damage is dealt, because HandleOnDealDamage reads it to choose between the
    // slow and the weaken.
    isNormalAttack = true;
    if (!TowerFx::Alive(enemy)) return;
    float damage = std::max(0.0f, GetRangedDamageRandom());
    ++shots;
    // The spike meets the bodies around it; an enemy without one is hit where it stands.
    const bool hasBody = enemy->gameObject() && enemy->gameObject()->GetComponentInChildren<engine::Collider2D>();
    auto* pool = hasBody ? BulletSpawner::Instance() : nullptr;
    if (RockSpike* spike = pool ? pool->GetBullet<RockSpike>(mySpike) : nullptr) {
        spike->SetPosition(SpikePoint(enemy));
        spike->Init(damage, this, enemy);
        ++spikesRaised;
    } else {
        // Without the spike (or a body for it to meet) the target alone takes its hit.
        EventAttack(damage, DamageType::PHYSICS, AttackType::DAMAGE_OVER_TIME, this, enemy);
    }
    purple.ApplyIncreaseAttackSpeed(this);
}

bool MagneticGolemTower::CastSkills(BaseEnemy* enemy) {
    // The slam needs a target in sight but no ready throw, and silence does not stop it.
    if (!enemy || slamming_) return false;
    // The slot must hold a ready GroundSmashSkill; another kind of skill there is not cast from
    // here.
    if (!dynamic_cast<GroundSmashSkill*>(ReadySkill(SLAM_SLOT))) return false;
    return CastSkill(SLAM_SLOT, enemy);
}

// Marks the attack as a slam, so its hits weaken and no second slam starts, then leaves the rest
// to the animation's messages.
void MagneticGolemTower::StartSlam(int level) {
    isNormalAttack = false;
    slamming_ = true;
    slamLevel_ = level;
    ++slams;
    BaseSkill* skill = SLAM_SLOT < int(mySkills.size()) ? mySkills[size_t(SLAM_SLOT)].skill.Get() : nullptr;
    engine::Animator* anim = myAnim.Get();
    const int trigger = engine::Animator::StringToHash(skill ? skill->trigger : std::string());
    // The trigger is set only on a running animator that knows it, since otherwise no message
    // would arrive to end the slam.
    if (anim && anim->isActiveAndEnabled() && anim->HasParameter(trigger)) {
        anim->SetTrigger(trigger);
        return;
    }
    // A template without its slam animation slams at once rather than never attacking again.
    Log::Error("[MagneticGolem] no slam animation on tower " + std::to_string(id) + "_" + std::to_string(level) +
               "_" + std::to_string(branch) + ": the slam lands at once");
    // ReadyToAttack must come last: it clears slamming_, and the two steps before it do nothing
    // once that is cleared.
    LeaveHand();
    GroundSlam();
    ReadyToAttack();
}

void MagneticGolemTower::LeaveHand() {
    // A message that arrives after the slam has ended or the tower has left service is ignored.
    if (!slamming_ || !IsInService()) return;
    if (auto* pool = EffectSpawner::Instance(); pool && myBigHand >= 0)
        if (BaseEffect* hand = pool->GetEffect(myBigHand)) {
            hand->SetData(hand->liveTime, Position() + firePoint, false, 1.0f);
            hand->Init();
        }
}

void MagneticGolemTower::GroundSlam() {
    if (!slamming_ || !IsInService()) return;
    // The slot's present level is preferred to the one stored at the cast, so an upgrade made
    // during the swing already counts.
    int level = mySkills.size() > size_t(SLAM_SLOT) ? mySkills[size_t(SLAM_SLOT)].level : slamLevel_;
    auto* skill = SkillAt<GroundSmashSkill>(*this, SLAM_SLOT, nullptr);
    auto* pool = BulletSpawner::Instance();
    ShockWave* wave = pool && skill && myShockWave >= 0 ? pool->GetBullet<ShockWave>(myShockWave) : nullptr;
    if (!wave) {
        Log::Error("[MagneticGolem] no shock wave " + std::to_string(myShockWave) + " in the bullet pool");
        return;
    }
    // The wave reaches the skill's range at its level; a raised attack range widens it, a
    // lowered one leaves it at its size.
    float scale = 1;
    // The scale stretches the wave's own circle to the skill's range: range 3 over radius 1.5
    // gives 2. An attack range of 6 against a maximum of 5 then makes it 2.4. A missing circle or
    // a zero radius or range keeps 1 as the start.
    if (auto* circle = wave->gameObject()->GetComponentInChildren<engine::CircleCollider2D>(true);
        circle && circle->radius() > 0 && BaseSkill::At(skill->range, level) > 0)
        scale = BaseSkill::At(skill->range, level) / circle->radius();
    if (maxAttackRange > 0 && attackRange > maxAttackRange) scale *= attackRange / maxAttackRange;
    // Written even when it is 1, since a wave from the pool may still have the size of an earlier
    // slam.
    wave->gameObject()->SetLocalScale({scale, scale});
    wave->SetPosition(Position() + firePoint);
    wave->Init(BaseSkill::At(skill->damage, level), this);
    ++shockWaves;
    if (BattleCamera* cam = BattleCamera::Instance()) cam->Shake(SHAKE_TIME, SHAKE_VECTOR, 10, 0);
}

void MagneticGolemTower::ReadyToAttack() {
    if (!slamming_) return;
    // Opens the way for the next slam, and the call below asks for no further wait before a throw.
    slamming_ = false;
    DelayNextShot(0);
}

// Adds the after-effect of a hit to a victim that survived it: the slow after a normal attack, the
// weaken during a slam.
void MagneticGolemTower::HandleOnDealDamage(float damage, DamageType type, AttackType attackType, BaseUnit* attacker,
                                            BaseUnit* victim) {
    ShooterTower::HandleOnDealDamage(damage, type, attackType, attacker, victim);
    if (!victim || victim->IsDeath() || !IsInService()) return;
    auto* pool = EffectSpawner::Instance();
    if (!pool) return;
    const int slot = isNormalAttack ? SLOW_SLOT : SLAM_SLOT;
    // The slot is checked before an effect is taken from the pool, so a skill not yet unlocked
    // adds nothing to the hit.
    if (slot >= int(mySkills.size()) || !mySkills[size_t(slot)].CheckUnlocked()) return;
    int level = -1;
    if (isNormalAttack) {
        auto* slow = SkillAt<SlowPassiveSkill>(*this, SLOW_SLOT, &level);
        auto* fx = slow && mySlowEffect >= 0 ? pool->GetEffect<SlowEffect>(mySlowEffect) : nullptr;
        if (!fx) return;
        fx->SetSlowData(BaseSkill::At(slow->slowAmount, level), BaseSkill::At(slow->slowTime, level), victim);
        fx->SetPosition(victim->Position());
        fx->Init();
    } else {
        auto* slam = SkillAt<GroundSmashSkill>(*this, SLAM_SLOT, &level);
        auto* fx = slam && myWeakenEffect >= 0 ? pool->GetEffect<WeakenEffect>(myWeakenEffect) : nullptr;
        if (!fx) return;
        fx->SetPosition(victim->Position());
        fx->Init(victim, BaseSkill::At(slam->weakenAmount, level), BaseSkill::At(slam->weakenTime, level));
    }
}

// ---- tree golem ----

void TreeGolemTower::ReadFields(const nlohmann::json& fields) {
    GolemTower::ReadFields(fields);
    TemplateReads::Read(fields, "maxMinion", maxMinion, "minionTemplate", minionTemplate);
}

void TreeGolemTower::SubInitTower() {
    GolemTower::SubInitTower();
    treeRallyModule.Rally(myPoint ? myPoint->defaultPos : Position());
}

int TreeGolemTower::ActiveTrees() const { return int(Trees().size()); }

std::vector<TreeMinion*> TreeGolemTower::Trees() const { return trees_.Active(); }

const SeedThrowSkill* TreeGolemTower::Seeds(int* level) const { return SkillAt<SeedThrowSkill>(*this, 0, level); }

// Tries the seed first and the poisoned rock second, with at most one of them cast per call.
// Silence stops the seed but not the rock, and the seed needs neither an enemy nor a due shot.
// Either one puts off the next throw.
bool TreeGolemTower::CastSkills(BaseEnemy* enemy) {
    bool cast = false;
    if (!isSilent() && CastSkill(0, nullptr)) {
        // attackSpeed serves as a wait here; one that is zero or negative is replaced by 1 so the
        // throw is still put off.
        DelayNextShot(attackSpeed > 0 ? attackSpeed : 1.0f);
        cast = true;
    }
    // The poisoned rock takes the place of the next throw.
    if (!cast && enemy && ShotDue() && CastSkill(1, enemy)) {
        DelayNextShot(attackSpeed > 0 ? attackSpeed : 1.0f);
        cast = true;
    }
    return cast;
}

void TreeGolemTower::ThrowSeed() {
    TreeMinion* t = trees_.Take(
        [&] { return Make<TreeMinion>(minionTemplate, gameObject() ? gameObject()->parent() : nullptr); });
    if (!t) return;
    trees_.Add(t);
    t->gameObject()->SetActive(true);
    // The seed must be placed before Init, which takes its position at that moment as the start of
    // the flight.
    t->gameObject()->SetPosition(Position() + firePoint);
    t->Init(this, TreeMinion::TIME_FLY);
}

void TreeGolemTower::OnTreeBurst(TreeMinion* tree) { trees_.PutBack(tree); }

void TreeGolemTower::HandleOnRallyDone(engine::Vec3 point, bool isSuccess) {
    if (!isSuccess) return;
    treeRallyModule.Rally(point);
    // A tree still in the air finishes its flight to the old flag and walks to the new one after
    // landing.
    for (TreeMinion* t : Trees()) t->SetNewRallyPoint(treeRallyModule.rallyPoint);
}

void TreeGolemTower::CancelActions() {
    trees_.PutAllBack([](TreeMinion* t) {
        // A tree laid aside keeps no pointer to this tower; ThrowSeed gives it one again through
        // Init.
        t->myMother = nullptr;
        if (t->gameObject()) t->gameObject()->SetActive(false);
    });
    GolemTower::CancelActions();
}

// ---- fire golem minion ----

const std::string& GolemMinion::MyName() const {
    // A reference is returned, so the text needs storage that outlives the call. The next call on
    // the same thread overwrites it.
    static thread_local std::string text;
    text = LocalizeUtils::GetText("tower/minion_name");
    return text;
}

// Gives the golem the stats of one minion row, fresh or reused. Effects are removed before the new
// stats are written, so none that changed the old ones runs on over the new, and a null row
// changes nothing.
void GolemMinion::UpgradeLevel(const LocalData::MinionData* data) {
    if (!data) return;
    RemoveAllEffect();
    // The id is kept aside and restored, so the golem holds on to its own whatever SetData writes
    // there.
    int kind = id;
    SetData(data);
    id = kind;
    explosionRegion = data->explosionRegion;
    explosionDamage = data->explosionDamage;
    explosionDamageType = DamageType(int(data->explosionDamageType));
    igniteDamage = data->igniteDamage;
    igniteTime = data->igniteTime;
    purple.Read(data->upgradePurple.get(), data->levelUpgradePurple);
    BaseUnit::Init();
}

float GolemMinion::GetModifyDealDamage(float damage, DamageType type, AttackType attackType, BaseUnit* attacker,
                                       BaseUnit* target) {
    float d = Soldier::GetModifyDealDamage(damage, type, attackType, attacker, target);
    return purple.ModifyDealDamage(d, type, target);
}

// Each call adds one attack speed stack to the golem itself; the unit passed in plays no part.
void GolemMinion::UpdateOffice(BaseUnit*) { purple.ApplyIncreaseAttackSpeed(this); }

void GolemMinion::Summon(const LocalData::MinionData* data, engine::Vec3 rallyPoint, int slot) {
    UpgradeLevel(data);
    index = slot;
    // The clock is zero while Init runs, so a rally order given in there is not held back. It is
    // set afterwards, and from then on orders wait for the summon to end.
    summonClock_ = 0;
    Init(nullptr, rallyPoint, 3);
    // It stands still for its summon, then walks to its place.
    summonClock_ = SUMMON_ANIMATION_TIME;
    pendingRally_ = rallyPoint;
}

void GolemMinion::SetNewRallyPoint(engine::Vec3 point, bool isRallyFromTower) {
    // During the summon an order is only remembered, and a later one replaces it, so the golem
    // walks once, to the newest place.
    if (summonClock_ > 0) {
        pendingRally_ = point;
        return;
    }
    Soldier::SetNewRallyPoint(point, isRallyFromTower);
}

void GolemMinion::UpdateManually() {
    if (summonClock_ > 0) {
        summonClock_ -= TimeManager::Instance().GetDeltaTime();
        // The clock has run out by now, so this call passes the waiting check in SetNewRallyPoint
        // and really starts the walk.
        if (summonClock_ <= 0) SetNewRallyPoint(pendingRally_, false);
        return;
    }
    Soldier::UpdateManually();
}

void GolemMinion::HandleOnGetKilled(float damage, DamageType type, AttackType attackType, BaseUnit* attacker,
                                    BaseUnit* tgt) {
    Soldier::HandleOnGetKilled(damage, type, attackType, attacker, tgt);
    // The burst: a damage circle around the fallen golem; the enemies that survive it burn.
    auto* pool = BulletSpawner::Instance();
    auto* circle = pool ? pool->GetBullet<DamageCircle>(BulletIdConstants::MINION_EXPLOSION_BULLET) : nullptr;
    if (!circle) {
        Log::Error("[Tower] no golem burst in the bullet pool");
        return;
    }
    // Copied before the burst, because this golem may be summoned again with another row's values
    // before the circle reports its hits.
    const float burn = igniteDamage, time = igniteTime;
    engine::Ref<GolemMinion> self(this);
    circle->Init(explosionDamage, explosionRegion, explosionDamageType, AttackType::AOE, Position(), this, nullptr,
                 [self, burn, time](BaseUnit* unit) {
                     auto* e = dynamic_cast<BaseEnemy*>(unit);
                     // The burn is a share of the enemy's full health per second: 0.05 on an enemy
                     // with 400 burns 20 each second.
                     if (e && TowerFx::Alive(e))
                         TowerFx::Poison(e, burn * e->maxHealth, time, self.Get(), EffectIdConstants::EFFECT_IGNITE_YELLOW);
                 },
                 0, false, nullptr, LayerConstants::ENEMY_ONLY, false);
    circle->InitEffect();
}

void GolemMinion::PushSoldier() {
    Soldier::PushSoldier();
    // After CancelActions there is no owner, and the golem has then already been put back by the
    // tower.
    if (owner) owner->OnMinionDeath(this);
}

void GolemMinion::ReturnToPool() {
    // The object is only switched off, not destroyed, so the tower can send it out again.
    if (gameObject()) gameObject()->SetActive(false);
}

// ---- tree minion ----

void TreeMinion::ReadFields(const nlohmann::json& fields) {
    BaseUnit::ReadFields(fields);
    TemplateReads::Read(fields, "sightRadius", sightRadius, "myExplosion", myExplosion, "explodeSound", explodeSound);
}

void TreeMinion::Awake() {
    BaseUnit::Awake();
    if (!gameObject()) return;
    // Takes the first range found on a child as the sight and reports its finds to this tree. One
    // on the tree's own object is passed over.
    for (Unit::range* r : gameObject()->GetComponentsInChildren<Unit::range>(true))
        if (r->gameObject() != gameObject()) {
            mySight = r;
            r->SetHost(this);
            break;
        }
    SetSight(false);
}

// Registered for updates only while the object is active, so a tree laid aside costs no frame
// time.
void TreeMinion::OnEnable() { UpdateManager::Instance().Register(this); }

void TreeMinion::OnDisable() { UpdateManager::Instance().Unregister(this); }

// Turns the sight on and off by moving it between layers, as only the enemy layer lets it meet
// enemies. Turning it off also empties the list, so no enemy from an earlier watch is left in it.
void TreeMinion::SetSight(bool on) {
    if (Unit::range* r = mySight.Get()) {
        r->gameObject()->SetLayer(on ? LayerConstants::ENEMY_ONLY : LayerConstants::DEFAULT);
        if (auto* c = r->gameObject()->GetComponent<engine::CircleCollider2D>()) c->SetRadius(sightRadius);
    }
    if (!on) enemyInSight.clear();
}

void TreeMinion::Init(TreeGolemTower* mother, float timeFly) {
    BaseUnit::Init();
    myMother = mother;
    SetSight(false);
    target.Reset();
    minionRallyModule.Init();
    engine::Vec3 flag = mother ? mother->treeRallyModule.rallyPoint : Position();
    minionRallyModule.Rally(flag);
    // A ballistic throw: straight across, and up at the speed that brings the seed down on the
    // flag after `timeFly` under the world's gravity.
    flyFrom_ = Position();
    flyTo_ = flag;
    // Held at a thousandth of a second or more, because the launch speed and the flight both
    // divide by it.
    flyTime_ = flyClock_ = std::max(timeFly, 1e-3f);
    const float g = Gameplay::Parabola::WorldGravityY();
    // Under a gravity of -10, a 2 second flight to a flag 4 higher needs (4 + 20) / 2 = 12
    // upwards; after 2 seconds that gives 24 - 20 = 4.
    flyUp_ = ((flyTo_.y - flyFrom_.y) - 0.5f * g * flyTime_ * flyTime_) / flyTime_;
    state_ = AIState::RALLY;
}

void TreeMinion::Landing() {
    flyClock_ = 0;
    // Put exactly on the flag, since the last frame ends the flight without a step of its own. The
    // state then leads on to the rally point, which may have moved meanwhile.
    gameObject()->SetPosition(flyTo_);
    ++landings;
    SetState(AIState::RALLY);
}

void TreeMinion::SetNewRallyPoint(engine::Vec3 point) {
    minionRallyModule.Rally(point);
    // A new flag also calls back a tree that is chasing, because this state drops its target and
    // closes its sight.
    SetState(AIState::RALLY);
}

// Changes state together with the sight: open when idle, closed with no target when rallying. A
// chase leaves the sight as it is, so enemies can still enter and leave the list.
void TreeMinion::SetState(AIState s) {
    state_ = s;
    if (s == AIState::IDLE) SetSight(true);
    else if (s == AIState::RALLY) {
        SetSight(false);
        target.Reset();
    }
}

std::vector<BaseEnemy*> TreeMinion::Seen() const {
    // A tree without a sight object searches by distance instead, again without flying enemies.
    if (!mySight) return TowerFx::EnemiesAround(Position(), sightRadius, false);
    std::vector<BaseEnemy*> out;
    for (auto& r : enemyInSight)
        if (auto* e = dynamic_cast<BaseEnemy*>(r.Get()); e && TowerFx::Alive(e)) out.push_back(e);
    return out;
}

void TreeMinion::OnDetectEnemyInRange(BaseUnit* unit) {
    auto* e = dynamic_cast<BaseEnemy*>(unit);
    if (!e || e->IsType(UnitType::FLY)) return;
    enemyInSight.emplace_back(unit);
    // The first enemy seen becomes the target; later ones wait in the list until it is lost.
    if (!target) {
        target = unit;
        state_ = AIState::CHASE;
    }
}

void TreeMinion::OnEnemyGetOutRange(BaseUnit* unit) {
    if (!unit || unit->IsType(UnitType::FLY)) return;
    // References whose unit no longer exists are swept out along with the one that leaves.
    std::erase_if(enemyInSight, [&](const engine::Ref<BaseUnit>& r) { return !r || r.Get() == unit; });
    if (target.Get() != unit) return;
    target.Reset();
    // With nobody left the tree walks back to its flag; otherwise it goes on chasing, now after
    // the longest-listed enemy.
    if (enemyInSight.empty()) SetState(AIState::RALLY);
    else target = enemyInSight.front();
}

void TreeMinion::Explode() {
    if (auto* sound = SoundManager::Instance(); sound && !explodeSound.empty()) sound->PlayRandomSound(explodeSound);
    if (myExplosion >= 0)
        if (auto* effects = EffectSpawner::Instance())
            if (BaseEffect* fx = effects->GetEffect(myExplosion)) fx->Init(Position());
    TreeGolemTower* mother = myMother;
    int level = -1;
    const SeedThrowSkill* seeds = mother ? mother->Seeds(&level) : nullptr;
    // Seen returns its own list, so enemies that die or leave the sight during these hits do not
    // disturb the loop. Without a mother or her skill the tree bursts with sound and picture but
    // hurts nobody.
    for (BaseEnemy* e : Seen()) {
        if (!seeds) break;
        e->EventGetAttacked(BaseSkill::At(seeds->damage, level), DamageType::PHYSICS, AttackType::DAMAGE_OVER_TIME,
                            mother, e);
        TowerFx::Slow(e, BaseSkill::At(seeds->slowPercent, level), BaseSkill::At(seeds->slowDuration, level));
    }
    // The tree gives itself back to its tower's list first, then forgets the tower and switches
    // off.
    if (mother) mother->OnTreeBurst(this);
    myMother = nullptr;
    if (gameObject()) gameObject()->SetActive(false);
}

void TreeMinion::UpdateManually() {
    if (BattleState::IsEndGame()) return;
    float dt = TimeManager::Instance().GetDeltaTime();
    // The flight comes before the states, so a tree in the air neither walks nor looks for
    // enemies.
    if (flyClock_ > 0) {
        // The seed's flight to the flag.
        flyClock_ -= dt;
        if (flyClock_ <= 0) {
            Landing();
            return;
        }
        const float t = flyTime_ - flyClock_;
        const float g = Gameplay::Parabola::WorldGravityY();
        const float x = flyFrom_.x + (flyTo_.x - flyFrom_.x) * (t / flyTime_);
        const float y = flyFrom_.y + flyUp_ * t + 0.5f * g * t * t;
        // The depth follows the ground under the seed, not its height.
        const float ground = flyFrom_.y + (flyTo_.y - flyFrom_.y) * (t / flyTime_);
        gameObject()->SetPosition({x, y, ground / 10.0f});
        return;
    }
    // The speed has a floor of 0.3, so a tree slowed to nothing still gets to its place.
    float step = std::max(0.3f, moveSpeed) * dt;
    switch (state_) {
    case AIState::RALLY: {
        engine::Vec3 p = minionRallyModule.rallyPoint;
        // Within one step the tree is set on the point itself, so it does not overshoot, and it
        // begins to watch.
        if ((p.xy() - Position().xy()).SqrLength() <= step * step) {
            gameObject()->SetPosition(p);
            SetState(AIState::IDLE);
        } else {
            engine::Vec2 me = engine::Vec2::MoveTowards(Position().xy(), p.xy(), step);
            gameObject()->SetPosition({me.x, me.y, me.y / 10.0f});
        }
        return;
    }
    case AIState::IDLE:
        // With a sight object the chase is started by OnDetectEnemyInRange; without one the tree
        // has to search here each frame.
        if (!mySight) {
            std::vector<BaseEnemy*> seen = Seen();
            if (!seen.empty()) {
                target = seen.front();
                state_ = AIState::CHASE;
            }
        }
        return;
    case AIState::CHASE: {
        BaseUnit* t = target.Get();
        // The target died or vanished: the tree takes another enemy it sees or turns back to its
        // flag, and moves again from the next frame.
        if (!TowerFx::Alive(t)) {
            target.Reset();
            std::vector<BaseEnemy*> seen = Seen();
            if (seen.empty()) SetState(AIState::RALLY);
            else target = seen.front();
            return;
        }
        // The tree bursts within 0.25 of its target, or within one step if that is longer: speed
        // 10 in a frame of 0.05 seconds makes it 0.5. Squared lengths are compared, which saves a
        // root.
        if ((t->Position().xy() - Position().xy()).SqrLength() <= std::max(step, 0.25f) * std::max(step, 0.25f)) {
            Explode();
            return;
        }
        engine::Vec2 me = engine::Vec2::MoveTowards(Position().xy(), t->Position().xy(), step);
        gameObject()->SetPosition({me.x, me.y, me.y / 10.0f});
        return;
    }
    }
}
