// Duvozev's wolf cubs: the cub unit and the skill that keeps the pack beside him.
#include <algorithm>
#include <cfloat>

#include <nlohmann/json.hpp>

#include "battle/core/BattleState.h"
#include "battle/core/ListenOnce.h"
#include "battle/heroes/HeroSpawner.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/effects/dot/DotEffects.h"
#include "battle/heroes/core/HeroCalls.h"
#include "battle/heroes/duvozev/Duvozev.h"
#include "data/hub/BaseData.h"
#include "data/skills/DuvozevSkillData.h"
#include "data/units/EnvironmentData.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "foundation/core/Log.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/util/RandomUtils.h"

using namespace HeroCalls;

// ---- the cub

void WolfcubHero::ReadFields(const nlohmann::json& f) {
    BaseHero::ReadFields(f);
    // Read only when the field is an integer; otherwise poisonEffect keeps the value it already
    // has.
    if (auto it = f.find("poisonEffect"); it != f.end() && it->is_number_integer()) poisonEffect = *it;
}

// The two calls still waiting on the scheduler are dropped here, so a cub switched off early
// cannot be rallied or pushed in its next life.
void WolfcubHero::OnDisable() {
    BaseHero::OnDisable();
    // Out of the field: no rally or return to the pool is left to come.
    Scheduler().CancelInvoke(this, &WolfcubHero::Rally);
    Scheduler().CancelInvoke(this, &WolfcubHero::PushHero);
}

const std::string& WolfcubHero::MyName() const {
    // One string per thread is shared by all cubs, so the returned reference holds only until the
    // next call on that thread; copy it to keep it.
    static thread_local std::string name;
    name = LocalizeUtils::GetText("hero/wolfcub_name");
    return name.empty() ? myName : name;
}

void WolfcubHero::Init(const Unit::HeroData& data, float poisonDamagePerSecon, float poisonRatio, float poisonTime,
                       engine::Vec3 rallyPoint, int index) {
    // The plain Init runs first because it clears rallied_ and takes the cub off the hero layer;
    // DelayRally then plans the call that turns both back on.
    Init(data);
    _poisonDamagePerSecon = poisonDamagePerSecon;
    _poisonRatio = poisonRatio;
    _poisonTime = poisonTime;
    DelayRally(rallyPoint);
    _index = index;
}

void WolfcubHero::Init(const Unit::HeroData& data) {
    skillModule.LoadSkill();
    _data = data;
    // A cub from the pool starts clean: nothing of its last life stays on it.
    RemoveAllEffect();
    maxHealth = data.health;
    maxMoveSpeed = data.move_speed;
    maxAttackSpeed = data.attack_speed;
    maxArmor = data.armor;
    maxResistance = data.resistance;
    minDamage = data.min_damage;
    maxDamage = data.max_damage;
    minRangedDamage = data.min_ranged_damage;
    maxRangedDamage = data.max_ranged_damage;
    maxAttackRange = attackRange = data.attack_range;
    // The cast drops the fraction: a crit chance of 12.7 in the row becomes 12.
    maxCritChance = int(data.crit_chance);
    maxCritDamage = data.crit_damage;
    maxRegenRate = data.regent_rate;
    SetMyName(data.name);
    damageType = data.dame_type;
    damageRangeType = data.dame_ranged_type;
    // A row with a range of zero or less leaves the detector at the range it already has.
    if (data.detect_range > 0) attackModule.myDetectAttack.SetRange(data.detect_range);
    // Set here as well as in Dead, so the revive time is out of reach from the first frame of a
    // life.
    timeRevive = FLT_MAX;
    rallied_ = false;
    BaseHero::Init();
    // Summons earn no experience and take no level.
    expRange.SetActive(false);
    if (auto* gc = BattleState::Instance()) movementModule.SetLimitMap(gc->limitWidth, gc->limitHeight);
    ResetReadyAttack();
    SetHealth(maxHealth, 0);
    // Not a target until it has taken its slot.
    SetLayerHero(false);
}

void WolfcubHero::DelayRally(engine::Vec3 rallyPoint) {
    _rallyPoint = rallyPoint;
    // Cancelling first leaves one pending Rally at most; a second call replaces the point and
    // starts the wait again.
    Scheduler().CancelInvoke(this, &WolfcubHero::Rally);
    Scheduler().Invoke(this, &WolfcubHero::Rally, SUMMON_ANIMATION_TIME);
}

void WolfcubHero::Rally() {
    // A cub killed during its summon animation must not be put back on the hero layer, where it
    // could be targeted.
    if (isDead) return;
    movementModule.SetRallyPoint(_rallyPoint);
    SetLayerHero(true);
    rallied_ = true;
}

void WolfcubHero::SetAnimation(const std::string& id) {
    if (!myAnim.Get()) return;
    // An idle or move trigger that was set but not yet used would otherwise still fire and cut
    // into the requested animation.
    animationModule.ResetTriggerAnimation("idle0");
    animationModule.ResetTriggerAnimation("move0");
    animationModule.SetTriggerAnimation(id);
}

void WolfcubHero::StartMeleAttack() {
    if (BaseUnit* t = target.Get()) movementModule.UpdateDirection(t->Position());
    SetTriggerAnim("attack0");
    // Without an animator there is no clip to time the blow, so it lands at once.
    if (!myAnim.Get()) Attack();
}

void WolfcubHero::Attack() {
    // Noted before the base attack, which may kill the target. Poison needs a living target before
    // the blow and a live one after it, so a victim of the blow itself gets none.
    const bool striking = !isDead && Alive(target.Get());
    BaseHero::Attack();
    if (striking && IsLiveUnit(target.Get())) PoisoningTarget();
}

void WolfcubHero::PoisoningTarget() {
    BaseUnit* t = target.Get();
    if (!Alive(t)) return;
    // Counts each roll on a living target, including those that fail the chance below.
    ++poisonRolls;
    if (!RandomUtils::GetBool(_poisonRatio)) return;
    auto* pool = EffectSpawner::Instance();
    auto* poison = pool ? pool->GetEffect<PoisonEffect>(poisonEffect) : nullptr;
    if (!poison) return;
    // The slows stay at zero when the table has no row, and the poison then carries its damage
    // alone.
    float slowMove = 0, slowAttack = 0;
    if (auto row = BaseData::Instance().GetLocalData<PoisonAffectStatData>(LocalDataType::POISON_AFFECT_STAT_DATA, 0)) {
        slowMove = row->ReduceMoveSpeedPercent();
        slowAttack = row->ReduceAttackSpeedPercent();
    }
    poison->shooter = this;
    poison->SetPoisonData(_poisonTime, t->Position(), t, 1, _poisonDamagePerSecon, this, slowMove, slowAttack);
    poison->Init();
}

void WolfcubHero::UpdateManually() {
    // A stunned living cub skips its whole update. A dead one goes through even if the stun is
    // still on it.
    if (isStun() && !isDead) return;
    BaseHero::UpdateManually();
}

void WolfcubHero::HandleOnKill(float damage, DamageType type, AttackType attackType, BaseUnit* attacker,
                               BaseUnit* tgt) {
    BaseHero::HandleOnKill(damage, type, attackType, attacker, tgt);
    // Passes the kill to the outside; SummonWoflcub binds the skill's ForwardKill to this event.
    onKill.Raise(damage, type, attackType, attacker, tgt);
}

void WolfcubHero::Dead() {
    // Combat is cancelled first; isDead follows at once, so a Rally or Attack that comes later
    // finds the cub dead.
    OnCancelCombat();
    isDead = true;
    SetDetectRange(false);
    SetLayerHero(false);
    movementModule.SetMoveReady(false);
    movementModule.StopMoveIgnoreCallback();
    movementModule.SetCanControl(false);
    skillModule.SetSkillActiveReady(false);
    animationModule.StopAnimation();
    myState = StateUnit::DIE;
    SetHealth(0, 0);
    SetTriggerAnim("die0");
    // A cub never revives, and its death is no hero's: no event, no button.
    timeRevive = FLT_MAX;
    timeReviveCurrent = FLT_MAX;
    SetActiveAura(false);
    Scheduler().CancelInvoke(this, &WolfcubHero::Rally);
    // The body stays for PUSH_TIME. Until PushHero runs, the cub is still in the skill's active
    // list, so it holds its slot and counts against the pack's limit.
    Scheduler().Invoke(this, &WolfcubHero::PushHero, PUSH_TIME);
}

void WolfcubHero::PushHero() {
    Scheduler().CancelInvoke(this, &WolfcubHero::PushHero);
    // An object already switched off has left by another way, such as ReleaseAll, so onDeath is
    // not raised for it.
    if (!gameObject()->activeSelf()) return;
    gameObject()->SetActive(false);
    // Raised after the switch-off, so the skill pools a cub that is already inactive.
    onDeath.Raise(this);
}

// ---- the pack

namespace Skill {

void DuvozevSkill2::ReadFields(const nlohmann::json& f) {
    BaseSkillHero::ReadFields(f);
    Unit::ReadTemplateFields(f, {{"minX", &minX}, {"maxX", &maxX}, {"minY", &minY}, {"maxY", &maxY}});
    if (auto it = f.find("wolfcubTable"); it != f.end() && it->is_string()) _wolfcubTextAsset = *it;
    if (auto it = f.find("wolfcubPfb"); it != f.end() && it->is_string()) _wolfcubPfb = *it;
    // At least two numbers are needed, and z is set to zero; any other shape leaves the summon
    // point as it was.
    if (auto it = f.find("summonPoint"); it != f.end() && it->is_array() && it->size() >= 2 && (*it)[0].is_number() &&
                                          (*it)[1].is_number())
        _summonPoint = {(*it)[0].get<float>(), (*it)[1].get<float>(), 0};
}

void DuvozevSkill2::Awake() {
    OnMessage("ReadySkill2", [this] { ReadySkill2(); });
    // Drawn here so that the slots have offsets before the first move order.
    _rallyPoints = RandomRallyPoints();
}

void DuvozevSkill2::OnEnable() {
    // The flag keeps the skill registered once however often it is enabled; OnDisable and
    // OnDestroy clear it again.
    if (registered_) return;
    registered_ = true;
    ModuleUpdateManager::UpdateManager::Instance().Register(this);
}

void DuvozevSkill2::OnDisable() {
    if (registered_) ModuleUpdateManager::UpdateManager::Instance().Unregister(this);
    registered_ = false;
    // A ReadySkill2 message that arrives after this finds no cast pending and summons nothing.
    pending_ = false;
    // Leaving the field takes the pack with him.
    ReleaseAll();
}

void DuvozevSkill2::OnDestroy() {
    if (registered_) ModuleUpdateManager::UpdateManager::Instance().Unregister(this);
    registered_ = false;
    // Both lists are emptied, since the skill owns the cubs in the field as well as those in the
    // pool. References whose cub is already gone are skipped.
    for (auto* list : {&_activeWoflcub, &_inactiveWoflCub}) {
        for (auto& r : *list)
            if (WolfcubHero* cub = r.Get()) engine::Object::Destroy(cub->gameObject());
        list->clear();
    }
    onWolfcubDeath.Clear();
    onKill.Clear();
}

void DuvozevSkill2::OnRecord() {
    _duvozev = dynamic_cast<Duvozev*>(myHero);
    // A new binding starts a new pool; the cubs of the old one are not kept in the scene.
    for (auto& r : _inactiveWoflCub)
        if (WolfcubHero* cub = r.Get()) engine::Object::Destroy(cub->gameObject());
    _inactiveWoflCub.clear();
    if (_duvozev) _rallyModule.Rally(_duvozev->Position() + _summonPoint);
    _rallyPoints = RandomRallyPoints();
}

std::vector<engine::Vec3> DuvozevSkill2::RandomRallyPoints() const {
    std::vector<engine::Vec3> out;
    // These are offsets from the rally centre, not places on the map. The position in the list is
    // the slot number a cub keeps as its index.
    for (int i = 0; i < SLOTS; ++i) {
        float x = RandomUtils::Range(minX, maxX);
        float y = RandomUtils::Range(minY, maxY);
        out.push_back({x, y, 0});
    }
    return out;
}

bool DuvozevSkill2::InitWolfcubData() {
    auto text = engine::Resources::LoadText(_wolfcubTextAsset);
    Unit::HeroData row;
    // On failure _wolfcubData is left untouched and Initialize stops before it listens for moves.
    if (!text || !row.ParseData(*text)) {
        Log::Error("[Duvozev] the wolf cub table " + _wolfcubTextAsset + " has no row: no cub is summoned");
        return false;
    }
    if (_duvozev && mySkill) {
        // The share is used as a plain factor: with 0.5, a hero of 800 maximum health gives cubs
        // of 400. Values not set below come from the table. The result is a snapshot, so later
        // changes to the hero reach new cubs only after Initialize runs again.
        const float p = mySkill->percentOfHeroBase();
        row.health = _duvozev->maxHealth * p;
        row.armor = _duvozev->maxArmor * p;
        row.resistance = _duvozev->resistance * p;
        row.min_damage = _duvozev->minDamage * p;
        row.max_damage = _duvozev->maxDamage * p;
    }
    _wolfcubData = row;
    return true;
}

void DuvozevSkill2::Initialize() {
    // Wired whenever it is learned; the summon that opens the life only when it is ready.
    if (!IsLearned() || !myHero) return;
    _duvozev = dynamic_cast<Duvozev*>(myHero);
    if (!_duvozev || !InitWolfcubData()) return;
    ListenOnce(myHero->OnHeroMove, this, &DuvozevSkill2::Rally);
    // The pack keeps its last centre: cubs that outlived him stay at their slots, and the summon
    // that opens the new life joins them there.
    if (IsReady) PlaySkill();
}

int DuvozevSkill2::MaxWolfcub() const {
    if (!mySkill) return 0;
    // The fraction is dropped, then the count is held within the slots: 2.9 gives 2, and 6 gives
    // 4.
    return std::clamp(int(mySkill->maxWolfcub()), 0, SLOTS);
}

bool DuvozevSkill2::CheckCondition() { return IsReady && CanSummonWolfcub(); }

void DuvozevSkill2::UpdateManually() {
    if (CheckCondition()) PlaySkill();
}

bool DuvozevSkill2::CanSummonWolfcub() {
    Duvozev* d = _duvozev;
    // The cheap tests on the hero come first, and the walk through his other skills comes last.
    if (!d || d->isDead || d->isStun() || d->isSilent()) return false;
    // Dying cubs are still counted, so a replacement waits until PushHero has taken the body away.
    if (int(wolfcubs().size()) >= MaxWolfcub()) return false;
    if (!d->skillModule.IsPlaySkillFinish || !d->IsReadyToAttack() || d->myState == Unit::StateUnit::MOVE) return false;
    // The summon gives way to any other passive that could be played now.
    return !CanUseAnyOtherSkill();
}

bool DuvozevSkill2::CanUseAnyOtherSkill() {
    if (!myHero) return false;
    for (auto& r : myHero->skillModule.listPassive) {
        Unit::BaseSkillHero* s = r.Get();
        // Leaving itself out is essential: CheckCondition leads back here through
        // CanSummonWolfcub, and the calls would never end.
        if (s && s != this && s->CheckCondition()) return true;
    }
    return false;
}

void DuvozevSkill2::PlaySkill() {
    if (!_duvozev || !mySkill) return;
    // Set before the trigger, because ReadySkill2 acts only on a pending cast. The animation sends
    // that message; without an animator it is called directly below.
    pending_ = true;
    _duvozev->SetTriggerAnim("skill2");
    _duvozev->soundModule.PlaySound(Unit::SoundType::SKILL2);
    StartEndSkillCoroutine(2);
    if (!_duvozev->myAnim.Get()) ReadySkill2();
}

void DuvozevSkill2::ReadySkill2() {
    if (!pending_) return;
    // Cleared before the other tests, so one cast gives one summon at most, and a cast cut short
    // by his death is spent without starting the cooldown.
    pending_ = false;
    if (!_duvozev || _duvozev->isDead || !mySkill) return;
    StartCooldown(mySkill->cooldown());
    SummonWoflcub();
}

int DuvozevSkill2::GetNewIndexPoint() const {
    std::vector<int> free;
    for (int i = 0; i < int(_rallyPoints.size()) && i < SLOTS; ++i) free.push_back(i);
    // With cubs at slots 0 and 2, the list shrinks to 1 and 3, and 1 is returned. A full pack
    // gives -1.
    for (WolfcubHero* cub : wolfcubs()) std::erase(free, cub->GetIndex());
    return free.empty() ? -1 : free.front();
}

WolfcubHero* DuvozevSkill2::GetWolfcub() {
    while (!_inactiveWoflCub.empty()) {
        WolfcubHero* cub = _inactiveWoflCub.back().Get();
        _inactiveWoflCub.pop_back();
        // A pooled cub may have been destroyed in the meantime; its empty reference is thrown away
        // and the next one tried.
        if (!cub) continue;
        cub->gameObject()->SetActive(true);
        // The cub counts as active from here on, before SummonWoflcub has given it its new slot.
        _activeWoflcub.emplace_back(cub);
        return cub;
    }
    engine::Object* parent = nullptr;
    if (auto* heroes = HeroSpawner::Instance()) parent = heroes->gameObject();
    if (!parent && myHero) parent = myHero->gameObject()->parent();
    engine::Object* o = engine::Resources::Instantiate(_wolfcubPfb, parent);
    auto* cub = o ? o->GetComponent<WolfcubHero>() : nullptr;
    if (!cub) {
        Log::Error("[Duvozev] the wolf cub template " + _wolfcubPfb + " makes no cub");
        // An object without the cub component is of no use and would otherwise stay in the scene.
        if (o) engine::Object::Destroy(o);
        return nullptr;
    }
    o->SetActive(true);
    _activeWoflcub.emplace_back(cub);
    return cub;
}

void DuvozevSkill2::SummonWoflcub() {
    // The count is the per-frame test's; here only the four slots limit the pack, so the summon that
    // opens a life may join cubs that outlived the last one.
    const int slot = GetNewIndexPoint();
    if (slot < 0 || !mySkill) return;
    // The slot is chosen before the cub is fetched, because a pooled cub joins the active list
    // with the index of its last life and would block that slot.
    WolfcubHero* cub = GetWolfcub();
    if (!cub) return;
    engine::Vec3 point = Unit::BaseHeroMovementModule::Normalise(_rallyModule.rallyPoint + _rallyPoints[size_t(slot)]);
    cub->gameObject()->SetPosition(point);
    cub->SetAnimation("summon");
    cub->Init(_wolfcubData, mySkill->poisonDamagePerSecond(), mySkill->poisonRatio(), mySkill->poisonTime(), point,
              slot);
    auto back = gw::Callback<WolfcubHero*>::Bind(this, &DuvozevSkill2::OnWolfcubDeath);
    // A pooled cub still carries the handler from its last summon. Removing it before adding keeps
    // OnWolfcubDeath to one call per death.
    cub->onDeath.Remove(back);
    cub->onDeath.Add(back);
    ListenOnce(cub->onKill, this, &DuvozevSkill2::ForwardKill);
    ++summons;
}

void DuvozevSkill2::OnWolfcubDeath(WolfcubHero* cub) {
    // Clears out references to destroyed cubs along with the one that died.
    std::erase_if(_activeWoflcub, [&](const engine::Ref<WolfcubHero>& r) { return !r.Get() || r.Get() == cub; });
    // The same cub twice in the pool would later be handed out for two slots.
    if (std::none_of(_inactiveWoflCub.begin(), _inactiveWoflCub.end(), [&](auto& r) { return r.Get() == cub; }))
        _inactiveWoflCub.emplace_back(cub);
    onWolfcubDeath.Raise();
}

void DuvozevSkill2::Rally(engine::Vec3 position) {
    _rallyPoints = RandomRallyPoints();
    // The centre is the ordered position plus the summon point. With a centre of (10, 5) and a
    // slot offset of (1, -0.5), a cub is sent to (11, 4.5) before Normalise.
    _rallyModule.Rally(_summonPoint + position);
    for (WolfcubHero* cub : wolfcubs()) {
        int i = std::clamp(cub->GetIndex(), 0, int(_rallyPoints.size()) - 1);
        engine::Vec3 point = Unit::BaseHeroMovementModule::Normalise(_rallyModule.rallyPoint + _rallyPoints[size_t(i)]);
        cub->SetNewRallyPoint(point);
        cub->UpdateRallyPoint(point);
    }
}

void DuvozevSkill2::AddEventOnKillOnWolfcub(const CombatEvent::Handler& action) {
    // Removing first means a handler added twice is still called once per kill.
    onKill.Remove(action);
    onKill.Add(action);
}

void DuvozevSkill2::RemoveEventOnKillOnWolfcub(const CombatEvent::Handler& action) { onKill.Remove(action); }

std::vector<WolfcubHero*> DuvozevSkill2::wolfcubs() const {
    // A fresh list, so callers may change _activeWoflcub while they walk through it.
    std::vector<WolfcubHero*> out;
    for (auto& r : _activeWoflcub)
        if (WolfcubHero* cub = r.Get()) out.push_back(cub);
    return out;
}

void DuvozevSkill2::ReleaseAll() {
    for (WolfcubHero* cub : wolfcubs()) {
        // The cubs go straight to the pool without dying, so onWolfcubDeath is not raised here.
        cub->gameObject()->SetActive(false);
        if (std::none_of(_inactiveWoflCub.begin(), _inactiveWoflCub.end(), [&](auto& r) { return r.Get() == cub; }))
            _inactiveWoflCub.emplace_back(cub);
    }
    _activeWoflcub.clear();
}

} // namespace Skill
