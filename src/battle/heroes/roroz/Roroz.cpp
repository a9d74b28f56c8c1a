/*
 * Runs a summoned fighter from arrival to removal, together with the area strike he lands with.
 * Show prepares him hidden and starts ArrivalStep, which reschedules itself through reveal, strike
 * and readiness to fight; Hide ends the summon with a KO hit, and Dead switches the object off
 * after a delay. The object is reused between summons, so the item's bonuses are kept in applied_
 * and taken off before new ones go on. For the strike, RorozSkill0 fetches a RorozReadySkill0 area
 * from a pool, and that area hits and stuns from its own Update.
 */
#include "battle/heroes/core/HeroCalls.h"
#include "battle/heroes/roroz/Roroz.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "battle/core/ListenOnce.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/ui/BattleCamera.h"
#include "battle/core/effects/control/StunEffect.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/enemies/EnemySpawner.h"
#include "data/heroes/HeroData.h"
#include "data/items/PowerUpItemData.h"
#include "data/skills/RorudiSkillData.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "foundation/events/EventManager.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/time/TimeManager.h"
#include "foundation/util/RandomUtils.h"

using namespace HeroCalls;

namespace {
// Callers pass the field's current value as the fallback, so a key that is absent or not an
// integer changes nothing.
int ReadInt(const nlohmann::json& f, const char* key, int fallback) {
    auto it = f.find(key);
    return it != f.end() && it->is_number_integer() ? it->get<int>() : fallback;
}
} // namespace

// ---- Roroz

void Roroz::ReadFields(const nlohmann::json& f) {
    BaseHero::ReadFields(f);
    stunEffectId = ReadInt(f, "stunEffect", stunEffectId);
    if (auto it = f.find("cooldown"); it != f.end() && it->is_number()) cooldown = it->get<float>();
}

void Roroz::Start() {
    BaseHero::Start();
    ListenOnce(HeroSelected, this, &Roroz::Roroz_HeroSelected);
}

// A pending arrival step or timed Hide must not fire into the object's next summon. The last call
// drops the listeners of an unfinished move order.
void Roroz::OnDisable() {
    BaseHero::OnDisable();
    Scheduler().CancelInvoke(this, &Roroz::Hide);
    Scheduler().CancelInvoke(this, &Roroz::ArrivalStep);
    arrivalStep_ = 0;
    EventManager_UIStateChanged();
}

void Roroz::Show(engine::Vec3 point, std::shared_ptr<RorozItemData> itemData) {
    movementModule.SetDirection({1, 0, 0});
    myState = StateUnit::NONE;
    InitHero(isFirstSetData);
    isFirstSetData = false;
    // Only stores the landing point; ArrivalStep moves him there when he is revealed.
    movementModule.SetNextPoint(point);
    // The arrival: hidden for 0.5 s, lands and strikes 0.2 s later, fights 0.7 s after that.
    arrivalStep_ = 1;
    SetActiveHealthBar(false);
    PlaySoundRecall();
    SetDetectRange(false);
    SetLayerHero(false);
    rendererOn = false;
    Scheduler().Invoke(this, &Roroz::ArrivalStep, 0.5f);
    myState = StateUnit::NONE;
    // Has to come after InitHero, so that current health, armor and resistance end up at maxima
    // that include the item's bonuses.
    ApplyUpgrade(std::move(itemData));
}

// Each stage schedules the next one, and arrivalStep_ holds the stage to run. Zero means no
// arrival is under way, and a stray call then does nothing.
void Roroz::ArrivalStep() {
    switch (arrivalStep_) {
    case 1:
        // His time on the field counts from the landing, not from Show. With a cooldown of zero or
        // less no Hide is scheduled.
        if (cooldown > 0) Scheduler().Invoke(this, &Roroz::Hide, cooldown);
        rendererOn = true;
        gameObject()->SetPosition(Unit::BaseHeroMovementModule::Normalise(movementModule.NextPoint));
        if (auto* a = myAnim.Get()) a->Play("skill0_left", 0);
        arrivalStep_ = 2;
        Scheduler().Invoke(this, &Roroz::ArrivalStep, 0.2f);
        break;
    case 2:
        PlaySkillActive(Position(), {});
        SetActiveHealthBar(true);
        if (BattleCamera* cam = BattleCamera::Instance()) cam->Shake(0.7f, ROROZ_CAMERA_SHAKE);
        arrivalStep_ = 3;
        Scheduler().Invoke(this, &Roroz::ArrivalStep, 0.7f);
        break;
    case 3:
        arrivalStep_ = 0;
        // He may have died or been switched off during the last wait; detection and layer then
        // stay off.
        if (!gameObject()->activeInHierarchy() || isDead) break;
        SetDetectRange(true);
        SetLayerHero(true);
        myState = StateUnit::IDLE;
        movementModule.timeRallyCurrent = 0;
        break;
    default: arrivalStep_ = 0; break;
    }
}

// Clearing applied_ at the end makes a repeated call subtract nothing. The attack interval is not
// handled here, since ApplyUpgrade restarts it from maxAttackSpeed.
void Roroz::UndoUpgrade() {
    // The maxima carry the last summon's bonuses; the current values follow them at Init.
    MaxLifeSteal -= applied_.lifeSteal;
    maxHealth -= applied_.health;
    maxArmor -= applied_.armor;
    maxResistance -= applied_.resistance;
    minDamage -= applied_.damage;
    maxDamage -= applied_.damage;
    applied_ = {};
}

void Roroz::ApplyUpgrade(std::shared_ptr<RorozItemData> itemData) {
    // A reused object takes back the last summon's bonuses first, and starts from its interval.
    UndoUpgrade();
    attackSpeed = maxAttackSpeed;
    data = std::move(itemData);
    auto stun = CombatEvent::Handler::Bind(this, &Roroz::RorozHandleOnDealDamage);
    // Removed before the check for an item, so a summon without one, or without a stun chance,
    // does not keep the last summon's stun.
    OnDealDamage.Remove(stun);
    auto steal = gw::Callback<>::Bind(this, &BaseHero::HandleOnHeroDealDamageAttack);
    if (!data) return;
    const RorozItemData& d = *data;
    // The amounts are noted as they are added, because UndoUpgrade needs them after data has moved
    // on to another item.
    applied_.lifeSteal = d.LifeSteal;
    applied_.health = d.Hp;
    applied_.armor = d.Armor;
    applied_.resistance = d.Resistance;
    applied_.damage = d.Damage;
    MaxLifeSteal += d.LifeSteal;
    lifeSteal = MaxLifeSteal;
    maxHealth += d.Hp;
    health = maxHealth;
    maxArmor += d.Armor;
    armor = maxArmor;
    maxResistance += d.Resistance;
    resistance = maxResistance;
    minDamage += d.Damage;
    maxDamage += d.Damage;
    // The time between attacks shrinks by the item's attack speed (percent).
    float factor = 1 + d.AttackSpeed / 100.0f;
    // An AttackSpeed of 25 gives a factor of 1.25 and turns an interval of 1.0 into 0.8. At -100
    // or below the factor is zero or negative and the division is skipped.
    if (factor > 0) {
        attackSpeed = std::clamp(attackSpeed / factor, 0.125f, 8.0f);
        applied_.attackSpeed = factor;
    }
    UpdateAttackAnimationSpeed();
    SetHealth(health, 0);
    if (d.StunRatio > 0) OnDealDamage.Add(stun);
    if (lifeSteal > 0) {
        // Removing first keeps the handler in the list once, however often the object is summoned.
        OnHeroDealDamageAttack.Remove(steal);
        OnHeroDealDamageAttack.Add(steal);
    }
}

// Rolls for each hit dealt to a target that is still alive. StunRatio is a fraction, so 0.2 stuns
// on about one hit in five.
void Roroz::RorozHandleOnDealDamage(float, DamageType, AttackType, BaseUnit*, BaseUnit* tgt) {
    if (!data || !Alive(tgt)) return;
    if (!(RandomUtils::Range(0.0f, 1.0f) < data->StunRatio)) return;
    auto* pool = EffectSpawner::Instance();
    if (!pool) return;
    if (auto* e = pool->GetEffect<DynamicEffect>(stunEffectId)) {
        e->SetData(data->StunTime, tgt->Position(), tgt, 1, false);
        e->Init();
    }
}

// Leaves through a KO hit on himself, not by switching the object off directly. A hero already
// dying is left to finish.
void Roroz::Hide() {
    if (isDead) return;
    SetImportal(false);
    EventGetAttacked(DAMAGE_KO, DamageType::KO, AttackType::DAMAGE_OVER_TIME, nullptr, this);
}

void Roroz::Dead() {
    OnCancelCombat();
    isDead = true;
    SetDetectRange(false);
    SetLayerHero(false);
    EndRoutines();
    movementModule.CanControl = false;
    timeReviveCurrent = timeRevive;
    myState = StateUnit::DIE;
    SetHealth(0, 0);
    SetTriggerAnim("die0");
    arrivalStep_ = 0;
    // If he dies while arriving or before his time is up, these calls would otherwise still be
    // pending when the object is summoned again.
    Scheduler().CancelInvoke(this, &Roroz::ArrivalStep);
    Scheduler().CancelInvoke(this, &Roroz::Hide);
    // The object stays active for a while so that the die0 animation can be seen.
    Scheduler().Invoke(this, &Roroz::Inactive, TIME_ROROZ_DIE);
}

void Roroz::Inactive() { gameObject()->SetActive(false); }

void Roroz::Update() { BaseHero::Update(); }

// The two listeners added here serve a single move order: whichever event comes first removes
// both.
void Roroz::Roroz_HeroSelected() {
    if (isDead || IsArriving()) return;
    if (EnterTargetState) EnterTargetState();
    auto done = gw::Callback<engine::Vec3, bool>::Bind(this, &Roroz::EventManager_TargetDone);
    // Selecting him twice before choosing a point would otherwise send the order twice.
    EventManager::TargetDone.Remove(done);
    EventManager::TargetDone.Add(done);
    ListenOnce(EventManager::UIStateChanged, this, &Roroz::EventManager_UIStateChanged);
}

void Roroz::EventManager_TargetDone(engine::Vec3 point, bool isSuccess) {
    // Listeners go first, so nothing set off by the move or the deselection can come back here.
    EventManager_UIStateChanged();
    // Depth is derived from y: a point at (3, 5) gets a z of 0.5.
    if (isSuccess) HandleOnSelectPosition({point.x, point.y, point.y / 10.0f});
    EventManager::OnSelectUnit(nullptr);
}

void Roroz::EventManager_UIStateChanged() {
    EventManager::TargetDone.Remove(gw::Callback<engine::Vec3, bool>::Bind(this, &Roroz::EventManager_TargetDone));
    EventManager::UIStateChanged.Remove(gw::Callback<>::Bind(this, &Roroz::EventManager_UIStateChanged));
}

// ---- his landing strike

namespace Skill {

void RorozSkill0::PlaySkill(engine::Vec3, const std::vector<BaseUnit*>&) {
    if (!myHero) return;
    myHero->SetTriggerAnim("skill0");
    DealDamage();
}

void RorozSkill0::DealDamage() {
    if (!myHero) return;
    // Makes his current position the next point, so he does not walk off during the strike.
    myHero->movementModule.SetNextPoint(myHero->Position());
    auto* pool = Unit::SkillHeroSpawner::Instance();
    auto* area = pool ? dynamic_cast<RorozReadySkill0*>(pool->GetSkill(id)) : nullptr;
    if (!area) return;
    // Roroz is not the player's hero: without a saved skill level his strike is at its first row.
    if (!data)
        if (auto record = myHero->dataModule._baseHeroData) SetDataAllLevel(record->GetSkill(0));
    // Level can be negative when none is saved; it is raised to 0, the first row.
    area->SetDataAllLevel(data, std::max(Level, 0));
    area->gameObject()->SetPosition(myHero->Position());
    // Set before Init because the area's hits name this hero as their source.
    area->myHero = myHero;
    area->Init();
    // The strike is over once the hero stands again.
    StartEndSkillCoroutine(0.8f);
}

void RorozReadySkill0::ReadFields(const nlohmann::json& f) {
    BaseSkillHero::ReadFields(f);
    effectId = ReadInt(f, "effect", effectId);
}

// Prepares a pooled area for one strike. The region serves both as its scale and, in Update, as
// its hit radius, so the picture and the reach change together.
void RorozReadySkill0::Init() {
    float region = mySkill ? mySkill->region() : 1.0f;
    if (gameObject()->localScale().x != region) gameObject()->SetLocalScale({region, region});
    gameObject()->SetLayer(11);
    gameObject()->SetActive(true);
    if (auto* a = gameObject()->GetComponent<engine::Animator>()) a->SetTrigger("idle");
    // The area is reused, and enemies left in hit_ from an earlier strike would be skipped in this
    // one.
    hit_.clear();
    toStun_.clear();
    touching_ = true;
    Scheduler().Invoke(this, &RorozReadySkill0::StopTouching, 0.1f);
    float time = mySkill ? mySkill->time() : 1.0f;
    // Outlives the contact phase by the skill's time plus one frame: with a time of 1.5 it hides a
    // frame after 1.6 s. Stuns queued by the last contacts need that later Update.
    Scheduler().Invoke(this, &RorozReadySkill0::Hide, 0.1f + time + TimeManager::Instance().GetDeltaTime());
}

void RorozReadySkill0::Update() {
    // Comes before the touching_ check, so enemies hit in the last frame of contact still get
    // their stun.
    if (!toStun_.empty()) StunHit();
    if (!touching_) {
        gameObject()->SetLayer(0);
        return;
    }
    auto* spawner = EnemySpawner::Instance();
    if (!spawner || !mySkill) return;
    engine::Vec2 c = gameObject()->position().xy();
    float r = mySkill->region();
    // A copy: a hit can kill, and a death can put new enemies out (a warg rider's orc), which
    // grows the spawner's list under a loop over it.
    const std::vector<BaseEnemy*> enemies = spawner->ActiveEnemies();
    for (BaseEnemy* e : enemies) {
        if (!Alive(e) || (e->Position().xy() - c).SqrLength() > r * r) continue;
        // The area touches for several frames, and hit_ limits each enemy to one hit per strike.
        if (std::any_of(hit_.begin(), hit_.end(), [&](auto& h) { return h.Get() == e; })) continue;
        hit_.emplace_back(e);
        e->EventGetAttacked(mySkill->value(), DamageType::PHYSICS, AttackType::MELEE, myHero, e);
        toStun_.emplace_back(e);  // a frame later, if it still lives
    }
}

// Enemies that died from the hit are skipped, and the queue is emptied in every case, so a failed
// stun is not tried again.
void RorozReadySkill0::StunHit() {
    auto* pool = EffectSpawner::Instance();
    for (auto& ref : toStun_) {
        BaseUnit* u = ref.Get();
        if (!pool || !Alive(u)) continue;
        if (auto* e = pool->GetEffect<DynamicEffect>(effectId)) {
            e->SetData(mySkill ? mySkill->time() : 1.0f, u->Position(), u, 1, false);
            e->Init();
        }
    }
    toStun_.clear();
}

void RorozReadySkill0::Hide() {
    // Cancels everything scheduled on this area, so that hiding early leaves no old timer to end
    // its next use.
    Scheduler().CancelInvoke(this);
    touching_ = false;
    hit_.clear();
    toStun_.clear();
    BaseSkillHero::Hide();
}

} // namespace Skill
