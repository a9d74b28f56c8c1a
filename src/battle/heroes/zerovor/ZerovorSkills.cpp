// Zerovor's slam, avenge aura and lightning spear (his rage lives in Zerovor.cpp).
#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "battle/heroes/HeroSpawner.h"
#include "battle/core/ListenOnce.h"
#include "battle/core/bullets/BulletSpawner.h"
#include "battle/core/bullets/skills/HeroSkillBullets.h"
#include "battle/core/effects/BaseEffect.h"
#include "battle/core/effects/DynamicEffect.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/effects/control/StunEffect.h"
#include "battle/core/effects/stats/StatEffects.h"
#include "battle/core/effects/stats/UnitSkillEffects.h"
#include "battle/heroes/core/HeroCalls.h"
#include "battle/heroes/core/SkillAreaUtils.h"
#include "battle/heroes/zerovor/Zerovor.h"
#include "battle/towers/barrack/Soldier.h"
#include "battle/towers/barrack/SoldierKinds.h"
#include "data/skills/ZerovorSkillData.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "foundation/core/Log.h"
#include "foundation/core/SoundManager.h"
#include "foundation/events/EventManager.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/time/TimeManager.h"
#include "foundation/util/RandomUtils.h"

namespace Skill {

using namespace HeroCalls;

namespace {
// Does nothing without a spawner or when no effect has this id, so a missing effect costs only the
// visual. The position is set before Init starts the effect.
void ShowEffect(int id, engine::Vec3 at) {
    if (auto* pool = EffectSpawner::Instance())
        if (BaseEffect* e = pool->GetEffect(id)) {
            e->SetPosition(at);
            e->Init();
        }
}
constexpr int SLOW = 19;

// Dragoon troops and dragoon souls (his rage's souls included).
bool IsDragoon(const BaseUnit* u) { return dynamic_cast<const DragoonSoldier*>(u) != nullptr; }
bool IsSoul(const BaseUnit* u) { return dynamic_cast<const DragoonSoul*>(u) != nullptr; }
} // namespace

// ---- skill 0: the slam

void ZerovorSkill0::Awake() {
    // The slam clip's cue releases the area; the delay is the fallback when no clip plays.
    OnMessage("ReadySkill0", [this] {
        // A cue that comes with no slam under way, for example after OnDisable cleared the flag,
        // is dropped here.
        if (slamming_) ReadySkill0();
    });
}

std::vector<Unit::TemplateField> ZerovorSkill0::Fields() {
    return {{"delaySkill", &_delaySkill}, {"skillPfb", &_skillPfb}, {"animationClip", &_animationClip}};
}

// Copies the cast range out of the level's record. With no record or a level below 0 the old range
// stays.
void ZerovorSkill0::OnLevel(int /*level*/) {
    if (mySkill && Level >= 0) range = mySkill->Range();
}

bool ZerovorSkill0::CheckCondition() { return IsReady && myHero && myHero->CheckCanUseSkill(); }

// Takes him out of what he was doing before the slam. While the animator is still in a move clip
// it just marks the skill as waiting and blocks attacks, leaving his state as it was; otherwise it
// cancels combat and enters the SKILL state. PlaySkill carries on after either path and sets the
// trigger and the timers itself.
void ZerovorSkill0::StopToSkill() {
    auto& skills = myHero->skillModule;
    skills.NextPoint = myHero->movementModule.NextPoint;
    if (myHero->animationModule.InfoIsTag("move") || myHero->animationModule.InfoIsTag("init_move")) {
        skills.skillActiveReady = true;
        myHero->canAttack = false;
        return;
    }
    if (!myHero->animationModule.InfoIsTag("skill0")) {
        myHero->SetTriggerAnim("skill0");
        myHero->OnCancelCombat();
    }
    myHero->canAttack = false;
    myHero->SetState(Unit::StateUnit::SKILL);
}

// Starts the cast and arms its release, which either the clip's cue or the delayed call will
// perform. The damage and the area are worked out in ReadySkill0, so changes to his stats before
// then still count.
void ZerovorSkill0::PlaySkill(engine::Vec3 position, const std::vector<BaseUnit*>& targets) {
    BaseSkillHero::PlaySkill(position, targets);
    if (!myHero || !mySkill) return;
    StopToSkill();
    myHero->SetTriggerAnim("skill0");
    myHero->PlaySkillSound(0);
    StartEndSkillCoroutine(_animationClip);
    StartCooldown(mySkill->Cooldown());
    // A local copy of the running cooldown. ReduceCooldown needs the time left, and Update counts
    // it down beside the real timer, so both have to be set together.
    cooldownLeft_ = mySkill->Cooldown();
    myHero->ImmuneToSkill();
    // Set together with the immunity above: while the flag is up an immunity is owed back, and
    // ReadySkill0 or OnDisable returns it.
    slamming_ = true;
    // A release left pending by an earlier cast goes (the cooldown's own call stays).
    Scheduler().CancelInvoke(this, &ZerovorSkill0::ReadySkill0);
    Scheduler().Invoke(this, &ZerovorSkill0::ReadySkill0, _delaySkill);
}

// Releases the slam once, whichever trigger comes first. The flag and the delayed call are cleared
// before the checks below, so the other trigger finds nothing to do even when this one leaves
// early.
void ZerovorSkill0::ReadySkill0() {
    if (!slamming_) return;  // released already (by the clip's cue or the delay)
    slamming_ = false;
    Scheduler().CancelInvoke(this, &ZerovorSkill0::ReadySkill0);
    if (!myHero || !mySkill) return;
    myHero->skillModule.skillActiveReady = false;
    // A hero who has been ordered away in the meantime keeps his move; in the other states his
    // combat is reset.
    if (myHero->myState != Unit::StateUnit::MOVE) myHero->OnCancelCombat();
    // Comes before the death check, so a hero who died during the cast does not keep the immunity.
    myHero->RemoveImmuneToSkill();
    if (myHero->isDead) return;
    // The better of his melee and ranged maximum is scaled, then the flat part is added. With
    // maxima 40 and 60, a bonus of 1.5 and a base of 30 this is 60 * 1.5 + 30 = 120.
    const float damage =
        std::max(myHero->maxDamage, myHero->maxRangedDamage) * mySkill->DamageBonusFromAtk() + mySkill->BaseDamage();
    // The slam's area: at its cue it strikes once around him; survivors are slowed, each kill
    // shortens the cooldown.
    auto* pool = BulletSpawner::Instance();
    auto* area = pool ? pool->GetBullet<ZerovorSkill0Bullet>(_skillPfb) : nullptr;
    if (area) {
        // Kills are reported later, when the area strikes, so the callback goes through a handle
        // and tests it instead of relying on this skill still being there.
        engine::Ref<ZerovorSkill0> self(this);
        area->Init(damage, mySkill->Region(), mySkill->DamageType(), mySkill->SlowPecent(), mySkill->SlowTime(),
                   myHero->Position(), myHero, [self] {
                       if (ZerovorSkill0* s = self.Get()) s->ReduceCooldown();
                   });
    } else {
        Log::Error("[Zerovor] no slam area " + std::to_string(_skillPfb));
    }
    StartEndSkillCoroutine(2);
}

// Runs once for each kill the area reports. With a full cooldown of 10, 6 left and a cut of 1.5,
// it leaves 4.5 and the button shows 0.45; with 1 left the same cut stops at MIN_COOLDOWN, 0.2.
void ZerovorSkill0::ReduceCooldown() {
    if (!myHero || !mySkill) return;
    const float full = mySkill->Cooldown();
    const float remaining = CooldownRemaining();
    // At or under the minimum the timer is left to run out. Restarting it here would stretch a
    // remainder of 0.1 back to 0.2.
    if (remaining <= MIN_COOLDOWN || IsReady || myHero->isDead) return;
    const float next = std::max(remaining - mySkill->CoolDownReduceEachKilledEnemy(), MIN_COOLDOWN);
    cooldownLeft_ = next;
    if (auto* sb = myHero->SkillButtonUI()) sb->UpdateTimeCooldownRemain(next, full > 0 ? next / full : 0);
    // The real timer is restarted with the shortened time; changing cooldownLeft_ alone would
    // alter the display but not when the skill is ready.
    StartCooldown(next);
}

void ZerovorSkill0::Update() {
    // Counts down the copy alone, stopping at 0. Readiness is not decided here.
    if (!IsReady && cooldownLeft_ > 0) cooldownLeft_ = std::max(cooldownLeft_ - Dt(), 0.0f);
}

void ZerovorSkill0::OnDisable() {
    // Leaving the field mid-cast: no pending release, no immunity left behind.
    if (slamming_ && myHero) myHero->RemoveImmuneToSkill();
    // Cleared after the test above, which needs the flag to know whether an immunity is still
    // owed.
    slamming_ = false;
    Scheduler().CancelInvoke(this, &ZerovorSkill0::ReadySkill0);
}

// ---- skill 2: the avenge aura

std::vector<Unit::TemplateField> ZerovorSkill2::Fields() {
    return {{"immuneEffect", &_immuneEffectPfb}, {"extendExitsEffect", &_extendExitsEffectPfb},
            {"damageBonusEffect", &_damageBonusEffectPfb},
            {"damageBaseOnTargetHpEachAttacksEffect", &_damageBaseOnTargetHpEachAttacksEffectPfb},
            {"damageBonusEachAttacksEffect", &_damageBonusEachAttacksEffectPfb}, {"buffEffect", &_buffEffectPfb},
            {"auraEffect", &_auraEffectPfb}, {"animationClip", &_animationClip}};
}

// Initialize may run before or after this. Before Start it leaves the listening to this method;
// afterwards started_ lets it subscribe by itself when the skill is learned during the battle.
void ZerovorSkill2::Start() {
    started_ = true;
    if (IsReady) ListenOnHeroDeath();
}

// Binds the same object and methods again to make handlers that match the ones added earlier.
// Heroes that no longer exist are skipped, and listening_ goes down so that Initialize may
// subscribe anew.
void ZerovorSkill2::StopListening() {
    auto killed = CombatEvent::Handler::Bind(this, &ZerovorSkill2::OnGetKilled);
    auto revive = MulticastEvent<BaseHero*>::Handler::Bind(this, &ZerovorSkill2::OnHeroRevive);
    for (auto& r : listened_)
        if (BaseHero* h = r.Get()) {
            h->OnGetKilled.Remove(killed);
            h->OnHeroRevive.Remove(revive);
        }
    listened_.clear();
    listening_ = false;
}

// Takes a snapshot of the other real heroes alive now and starts the death count from 0. A hero
// who is dead at this moment is not subscribed to, so this call does not arrange for his revival
// to be noticed. Without a spawner or an owner listening_ stays false and a later Initialize tries
// again.
void ZerovorSkill2::ListenOnHeroDeath() {
    StopListening();
    _deathHeroes = 0;
    auto* pool = HeroSpawner::Instance();
    if (!pool || !myHero) return;
    listening_ = true;
    auto killed = CombatEvent::Handler::Bind(this, &ZerovorSkill2::OnGetKilled);
    auto revive = MulticastEvent<BaseHero*>::Handler::Bind(this, &ZerovorSkill2::OnHeroRevive);
    for (BaseHero* h : pool->GetOtherHeroes(myHero)) {
        if (!Alive(h) || !h->IsRealHero()) continue;
        // Removing first leaves one subscription per hero; with two, a single death would count as
        // two and earn two bonus pairs.
        h->OnGetKilled.Remove(killed);
        h->OnGetKilled.Add(killed);
        h->OnHeroRevive.Remove(revive);
        h->OnHeroRevive.Add(revive);
        listened_.emplace_back(h);
    }
}

// Switches the circle on and connects it to the buff methods. TakeBackEverything turns it off on
// death, so this has to run again before the aura works in the next life.
void ZerovorSkill2::Initialize() {
    _detectRange.SetActive(IsReady && mySkill);
    if (!IsReady || !mySkill || !myHero) return;
    // Learned after the battle began: the allies are listened to from now on.
    if (started_ && !listening_) ListenOnHeroDeath();
    // His attack range; a melee Zerovor (range 0) keeps it as wide as his melee detect circle.
    _detectRange.SetRange(std::max(myHero->attackRange, myHero->attackModule.myDetectAttack.radius));
    _detectRange.EnemyInRange = [this](BaseUnit* u) { AddBuffEffect(u); };
    _detectRange.EnemyOutRange = [this](BaseUnit* u) { RemoveBuffEffect(u); };
    ListenOnce(myHero->OnGetKilled, this, &ZerovorSkill2::OnDeath);
    ListenOnce(myHero->OnEffectRemoved, this, &ZerovorSkill2::OnEffectRemoved);
    ListenOnce(myHero->OnNewEffectAdded, this, &ZerovorSkill2::OnEffectAdded);
}

// Builds the candidates for one scan: the other living, active heroes, then living dragoons among
// the soldiers. He is left out himself, or he would earn the bonus for standing near himself.
std::vector<BaseUnit*> ZerovorSkill2::Allies() const {
    std::vector<BaseUnit*> out;
    if (auto* heroes = HeroSpawner::Instance())
        for (BaseHero* h : heroes->GetListHeroActive())
            if (h != myHero && Alive(h) && h->gameObject()->activeInHierarchy()) out.push_back(h);
    if (auto* rt = engine::Runtime::Current())
        for (Soldier* s : rt->FindObjectsOfType<Soldier>())
            if (IsDragoon(s) && Alive(s)) out.push_back(s);
    return out;
}

void ZerovorSkill2::Update() {
    if (!myHero) return;
    if (_detectRange.enabled && (scanIn_ -= Dt()) <= 0) {
        // Searching through the soldiers is costly, so scans are at least 0.1 seconds apart. The
        // timer restarts from the full interval, and a long frame does not lead to several scans.
        scanIn_ = SCAN_INTERVAL;
        _detectRange.Scan(myHero->Position(), Allies());
    }
    // The avenge cast: every counted death becomes a bonus pair, then one cast.
    if (!CanCastSkill()) return;
    for (int i = 0; i < _deathHeroes; ++i) AddEffectBonusDamageEachAttacks();
    // From here on a revival finds no waiting death and takes back a finished pair instead.
    _deathHeroes = 0;
    PlaySkill();
}

// Deaths that happen while he walks or plays another skill stay in the count until this holds. It
// changes nothing and rolls no dice, so the lightning spear can also ask it through
// CheckCondition.
bool ZerovorSkill2::CanCastSkill() const {
    return _deathHeroes > 0 && Level >= 0 && mySkill && myHero && !myHero->isDead && !myHero->movementModule.IsMove &&
           myHero->skillModule.IsPlaySkillFinish;
}

bool ZerovorSkill2::CheckCondition() { return CanCastSkill(); }

// Adds one pair to himself: magic damage based on the target's health and a flat magic part. Both
// effects belong together, because AvengePairs counts just the flat one and a revival removes one
// of either kind.
void ZerovorSkill2::AddEffectBonusDamageEachAttacks() {
    auto* pool = EffectSpawner::Instance();
    if (!pool) return;
    if (auto* e = pool->GetEffect<DamageBonusPerMaxHpEachAttacksEffect>(_damageBaseOnTargetHpEachAttacksEffectPfb)) {
        e->SetData(0, myHero->Position(), myHero, 1, false);
        e->SetBonusDamage(mySkill->DamageBonusByHpPerDeathHero(), DamageType::MAGIC);
        e->Init();
    }
    if (auto* e = pool->GetEffect<DamageBonusEachAttacksEffect>(_damageBonusEachAttacksEffectPfb)) {
        e->SetData(0, myHero->Position(), myHero, 1, false);
        e->SetBonusDamage(mySkill->DamageBase(), DamageType::MAGIC);
        e->Init();
    }
}

void ZerovorSkill2::PlaySkill() {
    if (!myHero || !mySkill) return;
    myHero->SetTriggerAnim("skill2");
    myHero->PlaySkillSound(2);
    ShowEffect(_buffEffectPfb, myHero->Position());
    // The aura is a single marker however many pairs he holds, so later casts do not stack it; it
    // goes when OnHeroRevive removes the last pair.
    if (!myHero->HasEffect(_auraEffectPfb))
        if (auto* pool = EffectSpawner::Instance())
            if (auto* aura = pool->GetEffect<DynamicEffect>(_auraEffectPfb)) {
                aura->SetData(0, myHero->Position(), myHero, 1, false);
                aura->Init();
            }
    StartEndSkillCoroutine(_animationClip);
}

int ZerovorSkill2::AvengePairs() const {
    return myHero ? int(myHero->GetEffects(_damageBonusEachAttacksEffectPfb).size()) : 0;
}

// Called when a unit enters the circle. Dragoons receive their effects themselves, but a hero's
// entry puts a bonus on Zerovor, so three heroes nearby mean three bonus effects on him.
void ZerovorSkill2::AddBuffEffect(BaseUnit* unit) {
    if (!unit || !myHero || !mySkill) return;
    auto* pool = EffectSpawner::Instance();
    if (!pool) return;
    if (IsDragoon(unit)) {
        if (auto* e = pool->GetEffect<DynamicEffect>(_immuneEffectPfb)) {
            e->SetData(0, unit->GetEffectPosition(), unit, 1, false);
            e->Init();
        }
        // Souls get the shield but not the extension, which is meant for the troops.
        if (!IsSoul(unit))
            if (auto* e = pool->GetEffect<ExtendExitsTimeEffect>(_extendExitsEffectPfb)) {
                e->SetData(0, unit->Position(), unit, 1, false);
                e->extraTime = mySkill->BonusDragoonSoulExitsTime();
                e->Init();
            }
        return;
    }
    if (auto* hero = dynamic_cast<BaseHero*>(unit); hero && hero->IsRealHero()) AddHeroBuffEffect();
}

// The bonus does not record which ally it came from. That is enough because the bonuses are alike,
// and RemoveBuffEffect can take off one when some hero leaves.
void ZerovorSkill2::AddHeroBuffEffect() {
    if (!myHero || myHero->isDead) return;
    if (auto* pool = EffectSpawner::Instance())
        if (auto* e = pool->GetEffect<AffectStatEffect>(_damageBonusEffectPfb)) {
            e->SetAffectData(mySkill->AttackBonusPerNearHero(), true, myHero, myHero,
                             DynamicEffect::EFFECT_TYPE::ATTACK_DAMAGE, StatType::DAMAGE, true, 0);
            e->Init();
        }
}

// The counterpart of AddBuffEffect, called when a unit leaves the circle or the circle is cleared.
// A dragoon loses its effects entirely; for a hero, one bonus comes off Zerovor.
void ZerovorSkill2::RemoveBuffEffect(BaseUnit* unit) {
    if (!unit || !myHero) return;
    if (IsDragoon(unit)) {
        unit->RemoveAllEffect(_immuneEffectPfb);
        unit->RemoveAllEffect(_extendExitsEffectPfb);
        return;
    }
    if (auto* hero = dynamic_cast<BaseHero*>(unit); hero && hero->IsRealHero()) {
        myHero->RemoveEffect(_damageBonusEffectPfb);
        // Called directly because OnEffectRemoved ignores the removal of the bonus itself.
        RefreshHeroBuffEffect();
    }
}

// Replaces each hero bonus with a newly applied one after his other effects have changed. The
// number stays the same: two bonuses are expired and two are added.
void ZerovorSkill2::RefreshHeroBuffEffect() {
    // Never while his effects are being cleared (death, revival, leaving the field).
    if (!myHero || !mySkill || refreshing_ || myHero->isDead || !myHero->gameObject()->activeInHierarchy()) return;
    refreshing_ = true;  // the re-added bonuses raise effect events of their own
    for (DynamicEffect* e : myHero->GetEffects(_damageBonusEffectPfb)) {
        e->Expire();
        AddHeroBuffEffect();
    }
    refreshing_ = false;
}

void ZerovorSkill2::OnEffectAdded(DynamicEffect* effect) {
    // The bonus's own events are ignored. Otherwise adding one would ask for a refresh, which adds
    // bonuses again.
    if (effect && effect->id != _damageBonusEffectPfb) RefreshHeroBuffEffect();
}

void ZerovorSkill2::OnEffectRemoved(BaseUnit*, DynamicEffect* effect) {
    if (effect && effect->id != _damageBonusEffectPfb) RefreshHeroBuffEffect();
}

// Just counts. Update turns the count into bonuses once he can cast, so a death while he is on the
// move is not lost.
void ZerovorSkill2::OnGetKilled(float, DamageType, AttackType, BaseUnit*, BaseUnit*) { ++_deathHeroes; }

// Undoes one death. If two deaths have already become two pairs, the first revival leaves one pair
// and the aura, and the second removes both.
void ZerovorSkill2::OnHeroRevive(BaseHero*) {
    if (_deathHeroes >= 1) {
        --_deathHeroes;  // a death not yet turned into a bonus
        return;
    }
    if (!myHero) return;
    myHero->RemoveEffect(_damageBonusEachAttacksEffectPfb);
    myHero->RemoveEffect(_damageBaseOnTargetHpEachAttacksEffectPfb);
    if (!myHero->HasEffect(_damageBonusEachAttacksEffectPfb)) myHero->RemoveAllEffect(_auraEffectPfb);
}

// Ends what depends on units being near. The avenge pairs and their aura are left alone here, so a
// death does not take them through this path; OnDisable removes them.
void ZerovorSkill2::TakeBackEverything() {
    // Every unit in the circle loses what the aura gave it (the list empties with leave events).
    _detectRange.Clear(true);
    _detectRange.SetActive(false);
    if (!myHero) return;
    // The leave events take one bonus per hero; this sweep removes whatever is left on him.
    myHero->RemoveAllEffect(_damageBonusEffectPfb);
}

void ZerovorSkill2::OnDeath(float, DamageType, AttackType, BaseUnit*, BaseUnit*) { TakeBackEverything(); }

void ZerovorSkill2::OnDisable() {
    // Leaving the field: the aura's gifts, the avenge pairs and the aura go, no death stays counted.
    TakeBackEverything();
    // This lowers listening_ while started_ stays set, so the next Initialize with the skill ready
    // subscribes again.
    StopListening();
    _deathHeroes = 0;
    if (!myHero) return;
    myHero->RemoveAllEffect(_damageBonusEachAttacksEffectPfb);
    myHero->RemoveAllEffect(_damageBaseOnTargetHpEachAttacksEffectPfb);
    myHero->RemoveAllEffect(_auraEffectPfb);
}

// ---- skill 3: the lightning spear

void ZerovorSkill3::Awake() {
    // The throw clip's cue throws; the throw moment is the fallback when no clip plays.
    OnMessage("ReadySkill3", [this] { ThrowSpear(); });
}

void ZerovorSkill3::ReadFields(const nlohmann::json& f) {
    BaseSkillHero::ReadFields(f);
    Unit::ReadTemplateFields(f, {{"skillBullet", &_skillBulletPfb}, {"shootEffect", &_shootEffect},
        {"skillAnimation", &_skillAnimationSkill}, {"throwAt", &_throwAt},
        {"lightingSpearSpeed", &_lightingSpearSpeed}});
    // The point is taken when the array begins with two numbers; otherwise the default offset
    // stays. Further elements are ignored and z is 0.
    if (auto it = f.find("skilPoint"); it != f.end() && it->is_array() && it->size() >= 2 && (*it)[0].is_number() &&
                                       (*it)[1].is_number())
        _skilPoint = {(*it)[0].get<float>(), (*it)[1].get<float>(), 0};
    if (auto it = f.find("impactAudioClip"); it != f.end() && it->is_string()) _impactAudioClip = it->get<std::string>();
}

void ZerovorSkill3::Initialize() {
    if (IsReady) _skillTarget = nullptr;
}

// The chance grows with how many times AttackBlock fits into his maximum range. With a base of
// 0.1, a bonus of 0.05, a block of 2 and a range of 6 it is 0.1 + 0.05 * 3 = 0.25. A block of 0
// leaves the base rate and avoids the division.
float ZerovorSkill3::Chance() const {
    if (!mySkill || !myHero) return 0;
    const float block = mySkill->AttackBlock();
    return mySkill->BaseRate() + (block > 0 ? mySkill->BonusRate() * (myHero->maxAttackRange / block) : 0);
}

// A guaranteed spear needs no roll. The guarantee is not used up here but in PlaySkill, once a
// target has been found.
bool ZerovorSkill3::CanSkill() { return _canSkill || RandomUtils::GetBool(Chance()); }

// The rage and the avenge cast go first when they are due. The roll comes last because it is
// random: each call that gets that far is a new chance, so asking twice in one attack moment would
// raise the odds.
bool ZerovorSkill3::CheckCondition() {
    if (!IsReady || Level < 0 || !mySkill || !myHero) return false;
    if (auto* rage = myHero->skillModule.GetSkill(1); rage && rage != this && rage->CheckCondition()) return false;
    if (auto* avenge = myHero->skillModule.GetSkill(2); avenge && avenge != this && avenge->CheckCondition())
        return false;
    return CanSkill();
}

// Keeps his current target unless he has none or IsCloseToAttack holds; then a random other enemy
// that is targeting him is preferred. With no such enemy it falls back to the current target, and
// it returns null if that is missing or dead.
BaseUnit* ZerovorSkill3::FindTarget() {
    BaseUnit* current = myHero->target.Get();
    BaseUnit* found = nullptr;
    if (!current || myHero->IsCloseToAttack()) {
        std::vector<BaseUnit*> attackers;
        for (BaseUnit* u : myHero->GetEnemiesInSights())
            if (Alive(u) && u != current && u->IsTarget(myHero)) attackers.push_back(u);
        if (!attackers.empty()) found = attackers[size_t(RandomUtils::Range(0, int(attackers.size())))];
    }
    if (!found) found = current;
    return Alive(found) ? found : nullptr;
}

// The offset is mirrored with his facing: an x of 0.3 becomes -0.3 when he is flipped.
engine::Vec3 ZerovorSkill3::GetFirePoint() const {
    engine::Vec3 at = myHero ? myHero->Position() : engine::Vec3{};
    float s = myHero && myHero->movementModule.IsFlip() ? -1.0f : 1.0f;
    return at + engine::Vec3{_skilPoint.x * s, _skilPoint.y, _skilPoint.z};
}

void ZerovorSkill3::PlaySkill() {
    if (!myHero || !mySkill) return;
    BaseUnit* t = FindTarget();
    // Leaves before anything has changed, so a guaranteed spear is kept for the next attempt.
    if (!t) return;
    _skillTarget = t;
    _canSkill = false;
    engine::Vec3 p = GetFirePoint(), q = t->Position();
    float d = std::hypot(q.x - p.x, q.y - p.y);
    // A distance of 6 at speed 12 gives 0.5 seconds. The aim below uses this to lead a moving
    // target; a speed of 0 gives no lead instead of a division by zero.
    _flyTime = _lightingSpearSpeed > 0 ? d / _lightingSpearSpeed : 0;
    _targetPoint = t->GetEffectPointFuturePosition(_flyTime);
    myHero->movementModule.UpdateDirection(q);
    myHero->SetTriggerAnim("skill3");
    // The spear counts as a begun attack for the rage.
    myHero->OnHeroBeginAttack.Raise();
    StartEndSkillCoroutine(_skillAnimationSkill);
    // Must be up before either trigger can come, since ThrowSpear ignores calls without it.
    throwPending_ = true;
    Scheduler().CancelInvoke(this, &ZerovorSkill3::ThrowSpear);
    Scheduler().Invoke(this, &ZerovorSkill3::ThrowSpear, _throwAt);
}

void ZerovorSkill3::ThrowSpear() {
    if (!throwPending_) return;  // one spear per cast
    throwPending_ = false;
    Scheduler().CancelInvoke(this, &ZerovorSkill3::ThrowSpear);
    // The cast is already used up at this point, so a hero who dies before the throw loses the
    // spear, and a late cue cannot bring it back.
    if (!myHero || myHero->isDead || !mySkill) return;
    myHero->PlaySkillSound(3);
    engine::Vec3 p = GetFirePoint();
    ShowEffect(_shootEffect, p);
    auto* pool = BulletSpawner::Instance();
    auto* spear = pool ? pool->GetBullet<ZerovorSpearSkillBullet>(_skillBulletPfb) : nullptr;
    if (!spear) {
        Log::Error("[Zerovor] The lightning spear template is missing");
        return;
    }
    spear->gameObject()->SetPosition(p);
    // Taken at the moment of the throw, so a damage bonus gained during the wind-up counts. A
    // factor of 1.5 with 80 ranged damage gives 120.
    const float damage = mySkill->DamageBaseOnAttack() * myHero->maxRangedDamage;
    spear->Init(damage, mySkill->DamageType(), _targetPoint, _flyTime, _lightingSpearSpeed, myHero, _skillTarget.Get(),
                [this] { OnDealDamage(); });
}

void ZerovorSkill3::OnDealDamage() {
    ++spearsHit;
    if (auto* sound = SoundManager::Instance()) sound->PlayEnvironmentSound(_impactAudioClip);
    // If the hit left the target dead, the next spear needs no roll. A target that no longer
    // exists gives no guarantee.
    if (BaseUnit* t = _skillTarget.Get(); t && t->IsDeath()) _canSkill = true;
}

void ZerovorSkill3::OnDisable() {
    Scheduler().CancelInvoke(this);
    throwPending_ = false;
    _skillTarget = nullptr;
    // A guarantee earned by the last kill does not outlast his stay on the field.
    _canSkill = false;
}

} // namespace Skill
