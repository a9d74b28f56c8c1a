#include "battle/heroes/core/HeroCalls.h"
#include "battle/heroes/doda/DodaSkills.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "battle/core/ListenOnce.h"
#include "battle/core/bullets/BulletSpawner.h"
#include "battle/core/bullets/areas/DamageCircle.h"
#include "battle/core/bullets/skills/HeroSkillBullets.h"
#include "battle/core/effects/BaseEffect.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/effects/control/StunEffect.h"
#include "battle/core/effects/dot/DotEffects.h"
#include "battle/core/effects/stats/StatEffects.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/enemies/EnemySpawner.h"
#include "battle/heroes/doda/Doda.h"
#include "battle/heroes/core/SkillAreaUtils.h"
#include "engine/core/Object.h"
#include "foundation/core/Log.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/time/TimeManager.h"
#include "foundation/util/RandomUtils.h"
#include "foundation/util/StatsUtils.h"

namespace Skill {

using namespace HeroCalls;

namespace {
BaseEffect* TakeEffect(int id) {
    auto* pool = EffectSpawner::Instance();
    return pool && id >= 0 ? pool->GetEffect(id) : nullptr;
}
} // namespace

// ---- skill 0: burning slashes

void DodaSkill0::Awake() {
    // The cast's own timing releases the slashes; the clip's frame has nothing more to do.
    OnMessage("ReadySkill0", [] {});
}

std::vector<Unit::TemplateField> DodaSkill0::Fields() {
    return {{"poisonEffect", &poisonEffectId}, {"gethurtEffect", &gethurtEffectId},
            {"angleLeftRight", &angleLeftRight}, {"angleUpDown", &angleUpDown}, {"stack", &stack},
            {"deltaTime", &deltaTime}, {"burningBulletPrefab", &burningBulletPrefab}};
}

void DodaSkill0::OnLevel(int /*level*/) {
    if (IsReady && mySkill) damagePercent = mySkill->value_per_time() / 100.0f;
}

DirectionType DodaSkill0::GetDiretionType(engine::Vec3 d) const {
    float len = std::hypot(d.x, d.y);
    float a = len > 0 ? std::acos(std::clamp(d.x / len, -1.0f, 1.0f)) * 180.0f / 3.14159265f : 0.0f;
    if (a < angleLeftRight || a > 180 - angleLeftRight) return DirectionType::LEFTRIGHT;
    if (a < angleUpDown || a > 180 - angleUpDown) return DirectionType::OTHER;
    return DirectionType::UPDOWN;
}

void DodaSkill0::PlaySkill(engine::Vec3 p, const std::vector<BaseUnit*>& targets) {
    BaseSkillHero::PlaySkill(p, targets);
    if (!mySkill || !myHero) return;
    StartCooldown(mySkill->cooldown());
    position = p;
    direction = GetDiretionType(p - myHero->Position());
    auto* doda = dynamic_cast<Doda*>(myHero);
    isFullStack = doda && doda->isPowerUp;
    myHero->SetBoolAnim("buff", isFullStack);
    myHero->SetTriggerAnim("skill0");
    if (doda) doda->DodaPlaySkillSound();
    readyIn_ = 0.125f;
}

void DodaSkill0::ReadySkill0() {
    if (!mySkill || !myHero) return;
    damage = (isFullStack ? mySkill->value1() : mySkill->value()) / 5.0f;
    size = isFullStack ? mySkill->region1() : mySkill->region();
    time = isFullStack ? mySkill->time1() : mySkill->time();
    damage += RandomUtils::Range(myHero->minDamage, myHero->maxDamage) * mySkill->ratio() / 500.0f;
    origin_ = myHero->EffectPoint();
    toLaunch_ = stack;
    launched_ = 0;
    launchIn_ = 0;
    if (auto* doda = dynamic_cast<Doda*>(myHero)) doda->DodaPlaySkillVoice();
    myHero->PlaySkillSound(0);
}

void DodaSkill0::Launch(int index) {
    // A slash flies from his hand past the chosen point and burns every enemy it crosses.
    auto* pool = BulletSpawner::Instance();
    auto* slash = pool ? pool->GetBullet<BurningSlashBullet>(burningBulletPrefab) : nullptr;
    if (!slash || !mySkill) return;
    engine::Ref<DodaSkill0> self(this);
    slash->SetData(damage, mySkill->damage_type(), BurningSlashBullet::DirectionType(int(direction)), size,
                   mySkill->range(), isFullStack, position, origin_, index, myHero, [self](BaseEnemy* e) {
                       if (DodaSkill0* s = self.Get()) s->HandleOnDetechEnemy(e);
                   });
}

void DodaSkill0::Update() {
    float dt = Dt();
    if (readyIn_ >= 0) {
        readyIn_ -= dt;
        if (readyIn_ < 0) {
            ReadySkill0();
            StartEndSkillCoroutine(2);
        }
    }
    while (toLaunch_ > 0 && launchIn_ <= 0) {
        Launch(launched_++);
        --toLaunch_;
        launchIn_ += deltaTime;
    }
    if (toLaunch_ > 0) launchIn_ -= dt;
}

void DodaSkill0::HandleOnDetechEnemy(BaseUnit* enemy) {
    if (!IsLiveUnit(enemy)) return;
    if (BaseEffect* flash = TakeEffect(gethurtEffectId)) {
        engine::Vec3 p = enemy->EffectPoint();
        p.x += RandomUtils::Range(-0.1f, 0.1f);
        p.y += RandomUtils::Range(-0.1f, 0.1f);
        flash->gameObject()->SetLocalScale({2.5f, 2.5f});
        flash->SetPosition(p);
        flash->Init();
    }
    if (enemy->IsDeath()) return;
    auto* pool = EffectSpawner::Instance();
    auto* poison = pool ? pool->GetEffect<PoisonEffect>(poisonEffectId) : nullptr;
    if (!poison) return;
    poison->shooter = myHero;
    poison->SetPoisonData(time, enemy->Position(), enemy, 1, damagePercent * enemy->maxHealth, myHero, 0, 0);
    poison->Init();
}

void DodaSkill0::OnDisable() {
    readyIn_ = -1;
    toLaunch_ = 0;
}

// ---- skill 1: roar

std::vector<Unit::TemplateField> DodaSkill1::Fields() {
    return {{"fanDamage", &fanDamagePrefab}, {"stunEffect", &stunEffectId}, {"armorCutEffect", &armorCutEffectId},
            {"roarEffect", &roarEffectId}, {"roarAuraEffect", &roarAuraEffectId}, {"releaseDelay", &releaseDelay}};
}

void DodaSkill1::OnLevel(int /*level*/) {
    if (IsReady && mySkill)
        if (auto* doda = dynamic_cast<Doda*>(myHero)) doda->UpdateRearSkill(mySkill->region1());
}

void DodaSkill1::Awake() {
    // The roar clip's hit frame; without one the release comes after `releaseDelay`.
    OnMessage("ReadySkill1", [this] {
        if (releaseIn_ >= 0) ReadySkill1();
    });
}

void DodaSkill1::PlaySkill() {
    if (!mySkill || !myHero) return;
    StartCooldown(mySkill->cooldown());
    auto* doda = dynamic_cast<Doda*>(myHero);
    myHero->SetBoolAnim("buff", doda && doda->isPowerUp);
    myHero->SetTriggerAnim("passive0");
    releaseIn_ = releaseDelay;
    StartEndSkillCoroutine(2);
}

void DodaSkill1::ReadySkill1() {
    releaseIn_ = -1;
    auto* doda = dynamic_cast<Doda*>(myHero);
    if (!doda || !mySkill || doda->isDead) return;
    victims_.clear();
    // The roar's fan strikes what it meets during its short window and lists it; 0.1 s later its
    // victims so far are stunned and lose armour and resistance.
    auto* pool = BulletSpawner::Instance();
    auto* fan = pool ? pool->GetBullet<DamageFanShape>(fanDamagePrefab) : nullptr;
    fanDamage_ = fan;
    if (fan)
        fan->SetData(mySkill->max_value(), mySkill->region(), mySkill->damage_type(), AttackType::AOE, 60,
                     doda->movementModule.direction, doda->Position(), 0, doda);
    else
        Log::Error("[Doda] no roar area " + std::to_string(fanDamagePrefab));
    victimsIn_ = 0.1f;
    doda->PlaySkillSound(1);
}

void DodaSkill1::ApplyToVictims() {
    auto* doda = dynamic_cast<Doda*>(myHero);
    if (!doda || !mySkill) return;
    float duration = doda->isPowerUp ? mySkill->time1() : mySkill->time();
    float cut = doda->isPowerUp ? mySkill->value1() : mySkill->value();
    if (DamageFanShape* fan = fanDamage_.Get(); fan && !fan->isPooled) victims_ = fan->victims;
    fanDamage_ = nullptr;
    auto* pool = EffectSpawner::Instance();
    for (UnitHandle& h : victims_) {
        BaseUnit* v = h.GetAlive();
        if (!v || !pool) continue;
        if (auto* stun = pool->GetEffect<StunEffect>(stunEffectId)) {
            stun->SetStunData(duration, v->Position(), false, v, 1);
            stun->Init();
        }
        for (StatType st : {StatType::ARMOR, StatType::RESISTANCE})
            if (auto* e = pool->GetEffect<AffectStatEffect>(armorCutEffectId)) {
                e->SetAffectData(cut, false, doda, v, DynamicEffect::EFFECT_TYPE::ARMOR, st, false, duration);
                e->Init();
            }
    }
    if (doda->isPowerUp)
        if (BaseEffect* e = TakeEffect(roarEffectId)) {
            e->SetPosition(doda->Position() + engine::Vec3{0, 0.61f, 0});
            e->SetFlip(doda->movementModule.direction.x >= 0);
            e->SetTime(5);
            e->Init();
        }
    if (BaseEffect* e = TakeEffect(roarAuraEffectId)) {
        e->SetSize(mySkill->region());
        e->SetPosition(doda->Position());
        e->SetTime(5);
        e->Init();
    }
}

void DodaSkill1::ResetReadySkill1() {
    if (!cancelCombat) return;
    cancelCombat = false;
    if (myHero) myHero->OnCancelCombat();
}

void DodaSkill1::Update() {
    float dt = Dt();
    if (releaseIn_ >= 0) {
        releaseIn_ -= dt;
        if (releaseIn_ < 0) ReadySkill1();
    }
    if (victimsIn_ >= 0) {
        victimsIn_ -= dt;
        if (victimsIn_ < 0) ApplyToVictims();
    }
}

void DodaSkill1::OnDisable() {
    releaseIn_ = victimsIn_ = -1;
    victims_.clear();
}

// ---- skill 2: battle aura

void DodaSkill2::Awake() { myRange.enabled = false; }

void DodaSkill2::OnLevel(int /*level*/) {
    if (!IsReady || !mySkill || !myHero) {
        myRange.SetActive(false);
        running_ = false;
        return;
    }
    myRange.SetActive(true);
    myRange.SetRange(mySkill->region());
    ListenOnce(myHero->OnGetKilled, this, &DodaSkill2::HandleOnGetKilled);
    running_ = true;
    tick_ = 0;
}

void DodaSkill2::Update() {
    if (!running_ || !myHero) return;
    if (!myHero->isDead) myRange.Scan(myHero->Position(), ActiveEnemies());
    tick_ += Dt();
    if (tick_ < 0.25f) return;
    tick_ -= 0.25f;
    auto* doda = dynamic_cast<Doda*>(myHero);
    if (!doda || doda->isDead || !mySkill) return;
    float n = 0;
    for (auto& r : myRange.list)
        if (Alive(r.Get())) ++n;
    if (doda->isPowerUp)
        ApplyBonus(mySkill->ratio1() * n, mySkill->value1() * n);
    else
        ApplyBonus(mySkill->ratio() * n, mySkill->value() * n);
}

void DodaSkill2::ApplyBonus(float crit, float attack) {
    if (!myHero) return;
    myHero->critChance -= int(critChanceBonus);
    myHero->minDamage -= attackBonus;
    myHero->maxDamage -= attackBonus;
    myHero->critChance += int(crit);
    myHero->minDamage += attack;
    myHero->maxDamage += attack;
    critChanceBonus = crit;
    attackBonus = attack;
}

void DodaSkill2::HandleOnGetKilled(float, DamageType, AttackType, BaseUnit*, BaseUnit*) {
    ApplyBonus(0, 0);
    myRange.Clear(false);
}

void DodaSkill2::OnDisable() {
    // Leaving the field (or the battle's end) takes the bonus back.
    ApplyBonus(0, 0);
    myRange.Clear(false);
}

// ---- skill 3: rage power-up

Doda* DodaSkill3::doda() const { return dynamic_cast<Doda*>(myHero); }

void DodaSkill3::ReadFields(const nlohmann::json& f) {
    HeroSkill::ReadFields(f);
    auto it = f.find("skillSprites");
    if (it == f.end()) return;
    std::vector<std::string> sprites;
    if (it->is_array())
        for (auto& v : *it)
            if (v.is_string()) sprites.push_back(v.get<std::string>());
    if (sprites.size() != 2) {
        Log::Error("[DodaSkill3] \"skillSprites\" needs the normal and the powered-up icon: the button keeps its icon");
        return;
    }
    skillSprites = std::move(sprites);
}

void DodaSkill3::ShowButtonIcon(size_t index) {
    if (!myHero || index >= skillSprites.size()) return;
    if (auto* button = myHero->SkillButtonUI()) button->SetImage(skillSprites[index]);
}

void DodaSkill3::OnLevel(int /*level*/) {
    isBuff = false;
    Doda* d = doda();
    if (!d) return;
    if (IsReady && mySkill) {
        d->maxStack = mySkill->stack();
        d->SetStack(0);
        d->isCanIncreaseStack = true;
        ListenOnce(d->OnKill, this, &DodaSkill3::HandleOnKill);
        ListenOnce(d->OnGetKilled, this, &DodaSkill3::HandleOnGetKilled);
        d->SetBoolAnim("buff", false);
    } else {
        d->SetStack(0);
        d->maxStack = 0;
        d->isCanIncreaseStack = false;
    }
}

void DodaSkill3::HandleOnKill(float, DamageType, AttackType, BaseUnit*, BaseUnit*) {
    if (IsReady)
        if (Doda* d = doda()) d->IncrementStack(1);
}

bool DodaSkill3::CheckCondition() {
    Doda* d = doda();
    return BaseSkillHero::CheckCondition() && d && d->IsFullStack();
}

void DodaSkill3::PlaySkill() {
    if (!mySkill || !myHero) return;
    duration_ = mySkill->time();
    elapsed_ = 0;
    drained_ = 0;
    expiring_ = false;
    StartCooldown(duration_);
    myHero->SetBoolAnim("buff", true);
    myHero->SetTriggerAnim("switch");
    Buff();
    myHero->PlaySkillSound(3);
    if (Doda* d = doda()) d->SetFillAmound(1 - 0.1f / std::max(duration_, 0.1f));
}

void DodaSkill3::Buff() {
    if (isBuff || !myHero || !mySkill) return;
    float r = mySkill->ratio() / 100.0f + 1;
    AddAttackSpeed(-(1 - 1 / r) * myHero->attackSpeed);
    myHero->UpdateAttackAnimationSpeed();
    moveSpeedBonus = myHero->moveSpeed * (r - 1);
    myHero->moveSpeed += moveSpeedBonus;
    if (Doda* d = doda()) d->SetInceasePower();
    isBuff = true;
    ShowButtonIcon(1);
}

void DodaSkill3::AddAttackSpeed(float offset) {
    if (!myHero) return;
    myHero->attackSpeed -= attackSpeedBonus;
    offset = StatsUtils::GetClampBonusAttackSpeed(offset, myHero->attackSpeed);
    attackSpeedBonus = offset;
    myHero->attackSpeed += offset;
}

void DodaSkill3::RemoveBuff() {
    if (!isBuff || !myHero) return;
    AddAttackSpeed(0);
    myHero->UpdateAttackAnimationSpeed();
    // The step change is taken back exactly as it was given, whatever slowed him meanwhile.
    myHero->moveSpeed -= moveSpeedBonus;
    moveSpeedBonus = 0;
    if (Doda* d = doda()) d->SetRedurePower();
    isBuff = false;
    ShowButtonIcon(0);
}

void DodaSkill3::Expire() { expiring_ = true; }

void DodaSkill3::EndPower() {
    elapsed_ = -1;
    expiring_ = false;
    if (!myHero) return;
    myHero->SetBoolAnim("buff", false);
    if (Doda* d = doda()) d->SetStack(0);
    if (!myHero->isDead) myHero->SetTriggerAnim("switch");
    RemoveBuff();
}

void DodaSkill3::Update() {
    if (elapsed_ < 0 || !myHero) return;
    float dt = Dt();
    if (!expiring_) {
        elapsed_ += dt;
        // The gauge drains in 0.1 s steps over the power-up.
        while (drained_ + 0.1f <= elapsed_ && drained_ < duration_) {
            drained_ += 0.1f;
            if (Doda* d = doda()) d->SetFillAmound(1 - (drained_ + 0.1f) / std::max(duration_, 0.1f));
        }
        if (elapsed_ >= duration_) Expire();
    }
    if (expiring_ && myHero->myState != Unit::StateUnit::MOVE) EndPower();
}

void DodaSkill3::StopSkill() {
    elapsed_ = -1;
    expiring_ = false;
    if (!myHero) return;
    myHero->SetBoolAnim("buff", false);
    RemoveBuff();
    if (!myHero->isDead) myHero->SetTriggerAnim("switch");
    if (Doda* d = doda()) d->SetStack(0);
}

void DodaSkill3::HandleOnGetKilled(float, DamageType, AttackType, BaseUnit*, BaseUnit*) {
    if (!doda()) return;
    StopSkill();
    StartCooldown(0.1f);
}

void DodaSkill3::OnDisable() {
    // Leaving the field (a swap, the battle's end) ends the power-up and gives every stat back.
    if (elapsed_ >= 0 || isBuff) StopSkill();
}

} // namespace Skill
