/*
 * Gives the throne king four attacks: a blade thrown at a spot, a buff for one half of the field,
 * a lightning on several targets and a knock-out bolt. The first three go through PlaySkill, which
 * starts the cooldown, sets the trigger and leaves the effect to a landing, a clip message or a
 * delayed routine. The bolt works from its range callback instead. Because time passes between
 * cast and effect, units are gathered or checked again when the effect comes. Each skill waits for
 * its wave, though the lightning may be cast once before it.
 */
#include "battle/enemies/bosses/julius/KingJuliusEnvironmentSkills.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "battle/core/ListenOnce.h"
#include "battle/core/GameData.h"
#include "battle/core/TemplateReads.h"
#include "battle/heroes/HeroSpawner.h"
#include "battle/core/bullets/areas/DamageCircle.h"
#include "battle/core/bullets/projectiles/MagicBall.h"
#include "battle/core/bullets/projectiles/ThrownBullets.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/effects/protect/ProtectEffects.h"
#include "battle/core/effects/stats/StatEffects.h"
#include "battle/core/units/UnitRanges.h"
#include "battle/enemies/bosses/BossKit.h"
#include "battle/enemies/bosses/julius/EnemyKingJuliusEnvironment.h"
#include "battle/heroes/BaseHero.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "foundation/core/Constants.h"
#include "foundation/events/EventManager.h"
#include "foundation/util/RandomUtils.h"

namespace Skill {

using V = SkillValues;

namespace {
constexpr int WARNING_EFFECT = 182, KILL1_CAST_EFFECT = 183, ANTI_DEBUFF = 184, SPARK = 179, STRIKE = 180,
              AFFECT_STAT = 113, BLADE_BULLET = 86, DAMAGE_CIRCLE = 37;

void Stat(BaseUnit* unit, BaseUnit* shooter, float fraction, DynamicEffect::EFFECT_TYPE type, StatType stat,
          bool increase, float time) {
    if (auto* fx = Boss::Effect<AffectStatEffect>(AFFECT_STAT)) {
        fx->SetAffectData(fraction, true, shooter, unit, type, stat, increase, time);
        fx->Init();
    }
}
}  // namespace

// ---------------------------------------------------------------- shared

void KingJuliusEnvironmentSkill::ReadFields(const nlohmann::json& fields) {
    BossSkill::ReadFields(fields);
    // Keeps the type as the template gave it, so that the throne's Start can put it back into
    // skillType.
    templateType = skillType;
    TemplateReads::Read(fields, "waveToReady", waveToReady);
}

EnemyKingJuliusEnvironment* KingJuliusEnvironmentSkill::Throne() const {
    return dynamic_cast<EnemyKingJuliusEnvironment*>(enemy.Get());
}

bool KingJuliusEnvironmentSkill::WaveReady() const { return Gameplay::GameData::Instance().CurrentWave() >= waveToReady; }

size_t KingJuliusEnvironmentSkill::UnitsInRange() const { return Boss::LiveUnits(rangeUnit.Get()).size(); }

// ---------------------------------------------------------------- Kill0: the thrown blade

std::vector<Skill::RecordField> KingJuliusEnvironmentKill0::RecordFields() {
    return {{"damage_type", &damageType}, {"value", &value}, {"time", &time}, {"region", &region},
            {"ratio", &ratio, true}, {"ratio1", &ratio1, true}, {"ratio2", &ratio2, true}};
}

bool KingJuliusEnvironmentKill0::CheckCondition() {
    return BaseSkillEnemy::CheckCondition() && UnitsInRange() >= 1 && WaveReady();
}

engine::Vec3 KingJuliusEnvironmentKill0::SkillPosition() const {
    BaseEnemy* t = enemy.Get();
    if (!t) return {};
    return t->Position() + engine::Vec3{t->IsFlip() ? -0.25f : 0.25f, 2.15f, 0.215f};
}

float KingJuliusEnvironmentKill0::GetTimeFly(engine::Vec3 start, engine::Vec3 target, float speed) {
    // A distance of 10 at speed 5 takes 2 seconds on top of TIME_DELAY_FLY. The floor of 0.01
    // keeps a speed of zero out of the division.
    return TIME_DELAY_FLY + (target.xy() - start.xy()).Length() / std::max(speed, 0.01f);
}

engine::Vec3 KingJuliusEnvironmentKill0::GetTargetPosition() const {
    if (auto* heroes = HeroSpawner::Instance()) {
        // A random active hero comes first, even one outside the range, then the first unit in
        // range. With neither, the target is the origin.
        auto list = heroes->GetListHeroActive();
        if (!list.empty()) return list[size_t(RandomUtils::Range(0, int(list.size())))]->Position();
    }
    auto units = Boss::LiveUnits(rangeUnit.Get());
    if (!units.empty()) return units.front()->Position();
    return {};
}

void KingJuliusEnvironmentKill0::PlaySkill() {
    StartCooldown();
    BaseEnemy* t = enemy.Get();
    if (!t) return;
    t->SetTrigger("skill0");
    StartEndSkillCoroutine(3);
    // Both ends are fixed at the cast: the blade flies to where the target stood and does not
    // follow it.
    engine::Vec3 start = SkillPosition(), goal = GetTargetPosition();
    float speed = FLY_SPEED;
    if (auto* blade = Boss::Bullet<FlyToPoistionBullet>(BLADE_BULLET)) {
        speed = blade->speed;
        // The blade lands for the life that threw it only: a throne killed, pooled or switched
        // off meanwhile hits nothing.
        engine::Ref<KingJuliusEnvironmentKill0> self(this);
        unsigned life = t->Life();
        blade->Init(start, goal, [self, life](engine::Vec3 p) {
            KingJuliusEnvironmentKill0* skill = self.Get();
            BaseEnemy* owner = skill ? skill->enemy.Get() : nullptr;
            if (owner && owner->StillInLife(life) && owner->gameObject()->activeInHierarchy())
                skill->HandleOnFinish(p);
        }, false, TIME_DELAY_FLY);
    } else {
        // No blade template: it lands when it would have (the skill's calls end with the throne).
        Boss::LogFallback("King Julius's throne: no blade bullet " + std::to_string(BLADE_BULLET) +
                          "; the blade lands on a timer");
        float distance = (goal.xy() - start.xy()).Length();
        Invoke([this, goal] { HandleOnFinish(goal); }, TIME_DELAY_FLY + distance / FLY_SPEED);
    }
    // The flight time uses the blade's own speed when there is a blade, so the mark stays until
    // the landing and TIME_WARNING longer.
    Boss::ShowEffect(WARNING_EFFECT, goal, GetTimeFly(start, goal, speed) + TIME_WARNING, false, region);
    if (auto* throne = Throne()) Boss::PlaySounds(throne->Skill0, 0);
}

void KingJuliusEnvironmentKill0::HandleOnFinish(engine::Vec3 position) {
    BaseEnemy* t = enemy.Get();
    if (!t) return;
    if (auto* circle = Boss::Bullet<DamageCircle>(DAMAGE_CIRCLE))
        circle->Init(value, region, damageType, AttackType::AOE, position, t, nullptr,
                     [this](BaseUnit* u) { HandleDealDamage(u); }, 0, false, nullptr, LayerConstants::ALLY_ONLY, false);
    if (auto* throne = Throne()) Boss::PlaySounds(throne->Skill0, 2);
}

void KingJuliusEnvironmentKill0::HandleDealDamage(BaseUnit* unit) {
    if (!IsLiveUnit(unit) || unit->IsDeath()) return;
    BaseEnemy* t = enemy.Get();
    Stat(unit, t, ratio, DynamicEffect::EFFECT_TYPE::REDUCE_DAMAGE, StatType::DAMAGE, false, time);
    Stat(unit, t, ratio, DynamicEffect::EFFECT_TYPE::ARMOR, StatType::ARMOR, false, time);
    Stat(unit, t, ratio, DynamicEffect::EFFECT_TYPE::RESISTANCE, StatType::RESISTANCE, false, time);
}

// ---------------------------------------------------------------- Kill1: the rallying buff

void KingJuliusEnvironmentKill1::Awake() {
    KingJuliusEnvironmentSkill::Awake();
    OnMessage("ReadySkill1", [this] { ReadySkill1(); });
}

std::vector<Skill::RecordField> KingJuliusEnvironmentKill1::RecordFields() {
    return {{"ratio", &atkPercent, true}, {"ratio1", &atkSpeedPercent, true}, {"time", &time}};
}

bool KingJuliusEnvironmentKill1::CheckCondition() {
    return BaseSkillEnemy::CheckCondition() && UnitsInRange() >= 1 && WaveReady();
}

engine::Vec3 KingJuliusEnvironmentKill1::SkillPosition() const {
    BaseEnemy* t = enemy.Get();
    if (!t) return {};
    return t->Position() + engine::Vec3{isLeft ? -0.45f : 0.45f, 1.541f, 0.4623f};
}

void KingJuliusEnvironmentKill1::PlaySkill() {
    StartCooldown();
    BaseEnemy* t = enemy.Get();
    if (!t) return;
    auto units = Boss::LiveUnits(rangeUnit.Get());
    int right = int(std::count_if(units.begin(), units.end(), [](BaseUnit* u) { return u->Position().x > 0; }));
    // Ties go left. Of 4 units with 2 on the right, 2 >= 2 gives left; of 5 with 3 on the right,
    // the halved count is 2 and 2 >= 3 fails, so right. With no units left in range, 0 >= 0 gives
    // left.
    isLeft = int(units.size()) / 2 >= right;
    t->SetBool("flip", isLeft);
    t->SetTrigger("skill1");
    StartEndSkillCoroutine(TIME_SKILL);
    Boss::ShowEffect(KILL1_CAST_EFFECT, SkillPosition());
    if (auto* throne = Throne()) Boss::PlaySounds(throne->Skill1, -1);
    Boss::ClipEvent(t, this, 1.0f, [this] { ReadySkill1(); });
}

std::vector<BaseUnit*> KingJuliusEnvironmentKill1::GetUnit(bool left) const {
    std::vector<BaseUnit*> out;
    for (BaseUnit* u : Boss::LiveUnits(rangeUnit.Get()))
        if ((u->Position().x < 0) == left) out.push_back(u);
    return out;
}

void KingJuliusEnvironmentKill1::ReadySkill1() {
    BaseEnemy* t = enemy.Get();
    // The side was fixed at the cast, but its units are gathered now, so one that came into range
    // since then is buffed and one that left or died is not.
    for (BaseUnit* u : GetUnit(isLeft)) {
        Stat(u, t, atkPercent, DynamicEffect::EFFECT_TYPE::ATTACK_DAMAGE, StatType::DAMAGE, true, time);
        Stat(u, t, atkSpeedPercent, DynamicEffect::EFFECT_TYPE::ATTACK_SPEED, StatType::ATTACK_SPEED, true, time);
        if (auto* fx = Boss::Effect<AntiDebuffEffect>(ANTI_DEBUFF)) {
            fx->SetData(time, u->Position(), u, UnitSizeConstants::GetUnitSize(u->mySize), false);
            fx->Init();
        }
    }
}

// ---------------------------------------------------------------- Kill2: the lightning storm

void KingJuliusEnvironmentKill2::ReadFields(const nlohmann::json& fields) {
    KingJuliusEnvironmentSkill::ReadFields(fields);
    if (auto it = fields.find("skillTf"); it != fields.end() && it->is_array() && it->size() >= 2)
        skillTf = {(*it)[0].get<float>(), (*it)[1].get<float>(), 0};
}

void KingJuliusEnvironmentKill2::Awake() {
    KingJuliusEnvironmentSkill::Awake();
    OnMessage("ReadyLightning", [this] { ReadyLightning(); });
}

std::vector<Skill::RecordField> KingJuliusEnvironmentKill2::RecordFields() {
    return {{"stack", &stack}, {"value", &damage}, {"damage_type", &damageType}, {"ratio", &ratio, true},
            {"ratio1", &ratio1, true}};
}

void KingJuliusEnvironmentKill2::OnRecord() {
    isSecondsLightning = false;
    // Lets CheckCondition pass before waveToReady is reached, until PlaySkill takes the allowance
    // away; a new record grants it again.
    canUseSkillIgnoreWave = true;
}

bool KingJuliusEnvironmentKill2::CheckCondition() {
    return BaseSkillEnemy::CheckCondition() && UnitsInRange() >= 1 && (WaveReady() || canUseSkillIgnoreWave);
}

std::vector<BaseUnit*> KingJuliusEnvironmentKill2::GetTargets() {
    std::vector<BaseUnit*> candidates = Boss::LiveUnits(rangeUnit.Get());
    std::vector<BaseUnit*> out;
    if (auto* heroes = HeroSpawner::Instance()) {
        auto list = heroes->GetListHeroActive();
        if (!list.empty()) {
            BaseUnit* hero = list[size_t(RandomUtils::Range(0, int(list.size())))];
            out.push_back(hero);
            // The hero is already in the list; left among the candidates, he could be struck
            // twice.
            candidates.erase(std::remove(candidates.begin(), candidates.end(), hero), candidates.end());
        }
    }
    // The hero counts towards stack: with stack 4, one hero and 2 other candidates, min(3, 2) adds
    // 2 and three units are struck. The max keeps the number from going negative; at stack 0 the
    // hero is still struck.
    int more = std::min(std::max(stack - int(out.size()), 0), int(candidates.size()));
    std::vector<int> order = RandomUtils::GetRandomIndexList(int(candidates.size()));
    for (int i = 0; i < more && i < int(order.size()); ++i) out.push_back(candidates[size_t(order[size_t(i)])]);
    return out;
}

void KingJuliusEnvironmentKill2::PlaySkill() {
    StartCooldown();
    BaseEnemy* t = enemy.Get();
    if (!t) return;
    isSecondsLightning = false;
    canUseSkillIgnoreWave = false;
    t->SetTrigger("skill2");
    StartEndSkillCoroutine(3);
    targets.clear();
    for (BaseUnit* u : GetTargets()) {
        targets.emplace_back(u);
        // Each strike gets its own delay, up to half a second beyond TIME_DELAY_LIGHTNING, so they
        // do not all fall together. The Ref lets the routine find out that its unit has gone in
        // the meantime.
        StartRoutine(IEStrike(engine::Ref<BaseUnit>(u), TIME_DELAY_LIGHTNING + RandomUtils::Range(0.0f, 0.5f)));
    }
    if (auto* throne = Throne()) Boss::PlaySounds(throne->Skill2, -1);
    Boss::ClipEvent(t, this, 0.5f, [this] { ReadyLightning(); });
}

engine::Routine KingJuliusEnvironmentKill2::IEStrike(engine::Ref<BaseUnit> unit, float delay) {
    co_await engine::WaitForSeconds(delay);
    BaseUnit* u = unit.Get();
    BaseEnemy* t = enemy.Get();
    if (!IsLiveUnit(u) || u->IsDeath() || !t) co_return;
    Boss::ShowEffect(STRIKE, u->Position());
    if (auto* throne = Throne()) Boss::PlaySounds(throne->Lightning, -1);
    u->EventGetAttacked(damage, damageType, AttackType::RANGED, t, u);
    // The hit may have killed the unit, so it is checked once more before the slowing effects.
    if (!IsLiveUnit(u) || u->IsDeath()) co_return;
    Stat(u, t, ratio, DynamicEffect::EFFECT_TYPE::MOVE_SPEED, StatType::MOVE_SPEED, false, delay);
    Stat(u, t, ratio1, DynamicEffect::EFFECT_TYPE::ATTACK_SPEED, StatType::ATTACK_SPEED, false, delay);
}

void KingJuliusEnvironmentKill2::ReadyLightning() {
    BaseEnemy* t = enemy.Get();
    if (!t) return;
    // This is only the picture; the damage comes from IEStrike. The first call after a cast shows
    // the spark for TIME_FIRST_HIDE_LIGHTNING, later ones for TIME_SECONDS_HIDE_LIGHTNING, until
    // PlaySkill resets the flag.
    Boss::ShowEffect(SPARK, t->Position() + skillTf, isSecondsLightning ? TIME_SECONDS_HIDE_LIGHTNING : TIME_FIRST_HIDE_LIGHTNING,
                     false, 1);
    isSecondsLightning = true;
}

// ---------------------------------------------------------------- Kill3: the guarding bolt

double KingJuliusEnvironmentKill3::Now() const { return engine::Time::time(); }

std::vector<Skill::RecordField> KingJuliusEnvironmentKill3::RecordFields() {
    return {{"time_stack", &timeSecondsDealDamageToTarget}};
}

void KingJuliusEnvironmentKill3::OnRecord() {
    if (rangeUnit) {
        rangeUnit->SetRange(V::Range(data));
        rangeUnit->EnemyInRange = [this](BaseUnit* u) { HandleEnemyInRange(u); };
    }
    mapIgnoreDealDamage.clear();
    // The old loop is stopped before a new one starts; two loops would switch the range on and off
    // against each other.
    reload_.Stop();
    reload_ = StartRoutine(IEReloadRange());
    ListenOnce(EventManager::NewHeroSpawned, this, &KingJuliusEnvironmentKill3::HandleNewHeroSpawned);
}

engine::Routine KingJuliusEnvironmentKill3::IEReloadRange() {
    while (true) {
        // The range goes off for a second and on again so that units still standing in it can be
        // reported anew. With timeSecondsDealDamageToTarget at 9 it stays on for 3 seconds of
        // every 4; the floor of 0.1 keeps some time on even when the value is zero.
        co_await engine::WaitForSeconds(std::max(timeSecondsDealDamageToTarget / 3, 0.1f));
        if (rangeUnit) rangeUnit->SetActive(false);
        co_await engine::WaitForSeconds(1.0f);
        if (rangeUnit) rangeUnit->SetActive(true);
    }
}

bool KingJuliusEnvironmentKill3::CheckCondition() {
    // No unit count is asked for here: IEStrike already has its unit and calls this just before
    // the hit, so a throne that may no longer cast lets the unit go.
    return BaseSkillEnemy::CheckCondition() && enemy && enemy->CheckCanSkill() && WaveReady();
}

void KingJuliusEnvironmentKill3::HandleEnemyInRange(BaseUnit* unit) {
    if (!IsLiveUnit(unit)) return;
    StartRoutine(IEStrike(engine::Ref<BaseUnit>(unit)));
}

engine::Routine KingJuliusEnvironmentKill3::IEStrike(engine::Ref<BaseUnit> unit) {
    co_await engine::WaitForSeconds(0.5f);
    BaseUnit* u = unit.Get();
    BaseEnemy* t = enemy.Get();
    // Two reports for one unit may both be waiting here. The check for a mark comes after the wait
    // and the marking follows without a pause, so the first strike marks the unit and the second
    // finds the mark and ends.
    if (!IsLiveUnit(u) || u->IsDeath() || !t || CheckIgnoreDealDamage(u) || !CheckCondition()) co_return;
    AddIgnoreDealDamage(u);
    if (auto* throne = Throne()) Boss::PlaySounds(throne->Lightning, -1);
    if (auto* bolt = Boss::Bullet<LightningBoltBullet>(BOLT_BULLET)) {
        bolt->Init(BaseUnit::DAMAGE_KO, DamageType::KO, t, u, t->Position() + BOLT_START, TIME_PUSH_SKILL);
        co_return;
    }
    // No bolt template: the strike's picture and the same hit at once.
    Boss::LogFallback("King Julius's throne: no bolt bullet " + std::to_string(BOLT_BULLET) + "; a strike stands in");
    Boss::ShowEffect(STRIKE, u->Position());
    u->EventGetAttacked(BaseUnit::DAMAGE_KO, DamageType::KO, AttackType::RANGED, t, u);
}

void KingJuliusEnvironmentKill3::AddIgnoreDealDamage(const BaseUnit* unit) {
    // Stores the time at which the unit can be hit again: marked at 100 with 10 seconds, it is
    // spared until 110 and can be hit at exactly 110. Marking it again moves the end. The pointer
    // is only a key and is not followed.
    mapIgnoreDealDamage[unit] = Now() + timeSecondsDealDamageToTarget;
}

bool KingJuliusEnvironmentKill3::CheckIgnoreDealDamage(const BaseUnit* unit) const {
    auto it = mapIgnoreDealDamage.find(unit);
    return it != mapIgnoreDealDamage.end() && Now() < it->second;
}

void KingJuliusEnvironmentKill3::HandleNewHeroSpawned(BaseUnit* unit) {
    auto* hero = dynamic_cast<BaseHero*>(unit);
    if (!hero) return;
    auto h = MulticastEvent<BaseHero*>::Handler::Bind(this, &KingJuliusEnvironmentKill3::HandleOnRevive);
    // Removing before adding keeps one handler per hero, however often he is announced.
    hero->OnHeroRevive.Remove(h);
    hero->OnHeroRevive.Add(h);
}

// A revived hero is spared for as long as one just struck, so the bolt does not knock him out
// again at once.
void KingJuliusEnvironmentKill3::HandleOnRevive(BaseHero* hero) { AddIgnoreDealDamage(hero); }

void KingJuliusEnvironmentKill3::OnOwnerStop() {
    KingJuliusEnvironmentSkill::OnOwnerStop();
    reload_ = {};
}

void KingJuliusEnvironmentKill3::OnDestroy() {
    // The event belongs to EventManager and can outlive the skill, so this handler has to go when
    // the skill does.
    EventManager::NewHeroSpawned.Remove(EventManager::UnitEvent::Handler::Bind(this, &KingJuliusEnvironmentKill3::HandleNewHeroSpawned));
}

}  // namespace Skill
