/*
 * Runs an aura that pulses on a timer and a charge that fills as enemies enter, both fed by
 * RangeUnit circles found among the child objects. In both skills Init has to come before
 * OnUpgrade: it finds the parts, stores the caster and data, and resets what an earlier use left
 * behind. Level() is read afresh at every pulse, entry and hit, so a new level counts at once. It
 * gives -1 without a Skills record, and a level below zero turns pulses and entries away.
 */
#include "battle/towers/mage/IcePriestessSkills.h"

#include "battle/core/bullets/BulletSpawner.h"
#include "battle/core/bullets/areas/CircleColliderBullet.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/units/BaseUnit.h"
#include "battle/core/units/UnitRanges.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/core/visuals/ParticlesAnimation.h"
#include "battle/towers/BaseTower.h"
#include "battle/towers/common/TowerFx.h"
#include "battle/towers/mage/MageSkills.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/core/BulletIdConstants.h"
#include "foundation/core/Constants.h"
#include "foundation/core/EffectIdConstants.h"
#include "foundation/core/Log.h"
#include "foundation/core/SoundManager.h"

namespace {
engine::Object* Child(engine::Component* c, const char* name) {
    return c->gameObject() ? c->gameObject()->FindDescendant(name) : nullptr;
}
void Play(const std::string& clip) {
    if (clip.empty()) return;
    if (SoundManager* s = SoundManager::Instance()) s->PlaySound(clip);
}
bool IsEnemy(const BaseUnit* u) { return u && dynamic_cast<const BaseEnemy*>(u); }
} // namespace

// ---- the aura ----

void IcePriestessSkill0::FindParts() {
    // A part is looked up while its reference is empty, so one that was assigned or found before
    // is kept when Init runs again.
    if (!_range)
        if (engine::Object* o = Child(this, "AuraRange")) _range = o->GetComponent<RangeUnit>();
    if (!_towerAura) _towerAura = Child(this, "Aura");
    if (!_range) Log::Error("[IcePriestess] the aura has no circle (child AuraRange)");
}

void IcePriestessSkill0::Init(IcePriestessCaster* mage, Skills* skill, BaseSkill* skillData) {
    FindParts();
    _mage = mage;
    _skill = skill;
    // Data of another type becomes null here; ApplyEffect and DecreaseMovementSpeed then return
    // before reading it.
    _skillData = dynamic_cast<IcePriestessSKill0Data*>(skillData);
    // One pulse series per skill: a rebuilt tower replaces the pending one.
    CancelInvoke();
    // Pulses fall at 0.5, 1.4, 2.3 seconds and so on. The series also runs before the purchase,
    // when ApplyEffect returns without counting the pulse.
    InvokeRepeating([this] { ApplyEffect(); }, FIRST_PULSE, DELAY_REPEAT_APPLY_EFFECT);
    if (RangeUnit* r = _range.Get()) {
        // The list is emptied by hand, so units noted during an earlier use are not pulsed after
        // the circle comes back on.
        r->list.clear();
        r->gameObject()->SetActive(false);
    }
    if (engine::Object* a = _towerAura.Get()) a->SetActive(false);
    if (_mage) _mage->SetOnHitTarget(nullptr);
}

void IcePriestessSkill0::Stop() {
    CancelInvoke();
    if (RangeUnit* r = _range.Get()) {
        r->list.clear();
        r->gameObject()->SetActive(false);
    }
    if (engine::Object* a = _towerAura.Get()) a->SetActive(false);
    // The callback set in OnUpgrade holds a bare `this`, so the caster must let go of it once the
    // skill is out of play.
    if (_mage) _mage->SetOnHitTarget(nullptr);
}

void IcePriestessSkill0::UpdateRanged(float rangedAttack) {
    if (RangeUnit* r = _range.Get()) r->gameObject()->SetLocalScale({rangedAttack, rangedAttack});
}

void IcePriestessSkill0::OnUpgrade() {
    // Level 0 is the first purchase: the clip sounds then and not at higher levels.
    if (Level() == 0 && _skillData) Play(_skillData->castAudioClip);
    if (_mage) _mage->SetOnHitTarget([this](BaseUnit* unit) { DecreaseMovementSpeed(unit); });
    if (engine::Object* a = _towerAura.Get()) a->SetActive(true);
    if (RangeUnit* r = _range.Get()) r->gameObject()->SetActive(true);
}

void IcePriestessSkill0::DecreaseMovementSpeed(BaseUnit* unit) {
    const int l = Level();
    IcePriestessSKill0Data* data = _skillData.Get();
    if (!data || l < 0 || !TowerFx::Alive(unit)) return;
    // The slow is stored as a fraction and handed on in hundredths: 0.3 becomes 30.
    TowerFx::Slow(unit, data->GetSlowPercent(l) * 100, data->GetTime(l));
    TowerFx::IceLook(unit, data->GetTime(l));
}

void IcePriestessSkill0::ApplyEffect() {
    const int l = Level();
    RangeUnit* r = _range.Get();
    if (!r || !_skillData || l < 0) return;
    ++pulses;
    // The list may change under the pulse (a heal that ends a unit's stay): walk a copy.
    std::vector<engine::Ref<BaseUnit>> inside = r->list;
    for (const engine::Ref<BaseUnit>& ref : inside) {
        BaseUnit* u = ref.Get();
        if (!u) continue;
        if (IsEnemy(u)) {
            // Enemies are weakened, while other units that are not towers are healed and hastened;
            // a tower inside the circle gets nothing.
            DecreaseDefense(u, l);
        } else if (!dynamic_cast<BaseTower*>(u)) {
            HealthUnit(u, l);
            IncreaseAttackSpeed(u, l);
        }
    }
}

void IcePriestessSkill0::DecreaseDefense(BaseUnit* enemy, int l) {
    using K = DynamicEffect::EFFECT_TYPE;
    BaseUnit* shooter = _mage ? _mage->CasterUnit() : nullptr;
    const float armor = _skillData->GetDecreaseArmor(l);
    // One figure lowers both armour and resistance. The effect lasts 1.0 s against 0.9 s between
    // pulses, so for a unit that stays inside it overlaps the next pulse by 0.1 s.
    TowerFx::Stat(enemy, shooter, StatType::ARMOR, K::ARMOR, armor, false, false, PULSE_EFFECT_TIME);
    TowerFx::Stat(enemy, shooter, StatType::RESISTANCE, K::RESISTANCE, armor, false, false, PULSE_EFFECT_TIME);
}

void IcePriestessSkill0::HealthUnit(BaseUnit* ally, int l) {
    if (!ally || ally->IsDeath()) return;
    // Healing is damage with the sign turned. The cap below keeps it within the maximum: at 95 of
    // 100 with a regeneration of 10, the unit ends at 100, not 105.
    ally->TakeDamage(-_skillData->GetHealthRegen(l), DamageType::DIRECT, AttackType::DAMAGE_OVER_TIME, nullptr, ally);
    if (ally->health > ally->maxHealth) ally->health = ally->maxHealth;
    TowerFx::Picture(EffectIdConstants::ICE_PRIESTESS_AURA, ally->Position(), PULSE_EFFECT_TIME,
                     UnitSizeConstants::GetUnitSize(ally->mySize));
}

void IcePriestessSkill0::IncreaseAttackSpeed(BaseUnit* ally, int l) {
    if (!ally || ally->IsDeath()) return;
    using K = DynamicEffect::EFFECT_TYPE;
    TowerFx::Stat(ally, _mage ? _mage->CasterUnit() : nullptr, StatType::ATTACK_SPEED, K::ATTACK_SPEED,
                  _skillData->GetIncreaseAttackSpeedPercent(l), true, true, PULSE_EFFECT_TIME);
}

// ---- the charge and its burst ----

void IcePriestessSkill1::FindParts() {
    if (!_range)
        if (engine::Object* o = Child(this, "ChargeRange")) _range = o->GetComponent<RangeUnit>();
    if (_powerRenderes.empty())
        if (engine::Object* p = Child(this, "Power"))
            for (engine::SpriteRenderer* s : p->GetComponentsInChildren<engine::SpriteRenderer>(true))
                _powerRenderes.emplace_back(s);
    if (!_powerParticles)
        if (engine::Object* p = Child(this, "PowerParticles")) _powerParticles = p->GetComponent<ParticlesAnimation>();
    if (!_range) Log::Error("[IcePriestess] the charge has no circle (child ChargeRange)");
}

void IcePriestessSkill1::Init(IcePriestessCaster* mage, Skills* skill, BaseSkill* skillData) {
    FindParts();
    _mage = mage;
    _skill = skill;
    _skillData = dynamic_cast<IcePriestessSKill1Data*>(skillData);
    _accumulationDamage = 0;
    _power = 0;
    SetPower(0);
    if (RangeUnit* r = _range.Get()) {
        // One subscription, whatever ran before.
        r->EnemyInRange = [this](BaseUnit* u) { InRange(u); };
        // This circle is on from the start, unlike the aura's, so its list can already hold
        // enemies when the skill is bought.
        r->gameObject()->SetActive(true);
    }
}

void IcePriestessSkill1::Stop() {
    _accumulationDamage = 0;
    _power = 0;
    SetPower(0);
}

void IcePriestessSkill1::UpdateRanged(float rangedAttack) {
    if (RangeUnit* r = _range.Get()) r->gameObject()->SetLocalScale({rangedAttack, rangedAttack});
}

void IcePriestessSkill1::OnUpgrade() {
    // Later levels keep the charge gathered so far; counting the circle again would add the same
    // enemies twice.
    if (Level() == 0) InitAccumulation();
}

void IcePriestessSkill1::InitAccumulation() {
    RangeUnit* r = _range.Get();
    if (!r) return;
    // Those inside entered while the level was still below zero and added nothing, so they are
    // counted now as if they had just come in. The copy keeps the walk valid should a burst on the
    // way change the list.
    std::vector<engine::Ref<BaseUnit>> inside = r->list;
    for (const engine::Ref<BaseUnit>& u : inside)
        if (u) InRange(u.Get());
}

void IcePriestessSkill1::SetPower(float percent) {
    for (const auto& ref : _powerRenderes)
        if (engine::SpriteRenderer* s = ref.Get()) s->SetColor({1, 1, 1, percent});
    if (ParticlesAnimation* p = _powerParticles.Get()) p->SetPercent(percent);
}

void IcePriestessSkill1::InRange(BaseUnit* unit) {
    BaseUnit* caster = _mage ? _mage->CasterUnit() : nullptr;
    IcePriestessSKill1Data* data = _skillData.Get();
    const int l = Level();
    // An entry while the caster is stunned is lost for the charge: it is not made up for when the
    // stun ends.
    if (!caster || caster->isStun() || !IsEnemy(unit) || !data || l < 0) return;
    _accumulationDamage += data->GetIncreasePoint(l);
    const float threshold = data->GetDamage(l);
    // The burst's damage is also the size of a full charge. With 100 damage and 30 points an
    // entry, the charge goes 30, 60, 90, then 120 bursts and returns to 0; the surplus 20 is
    // dropped. The shown power goes 0.3, 0.6, 0.9, 0.
    if (_accumulationDamage >= threshold) {
        Burst();
        _accumulationDamage = 0;
    }
    // A threshold of zero would divide by zero, so the power is then shown as empty.
    _power = threshold > 0 ? _accumulationDamage / threshold : 0;
    SetPower(_power);
}

void IcePriestessSkill1::Burst() {
    BaseUnit* caster = _mage ? _mage->CasterUnit() : nullptr;
    if (!caster || !_skillData) return;
    ++bursts;
    Play(_skillData->explosionAudioClip);
    const engine::Vec3 at = _range ? _range->gameObject()->position() : caster->Position();
    // The burst reaches as far as the caster's current attack range, read now and not taken from
    // the charge circle's scale.
    const float radius = caster->attackRange;
    auto* pool = BulletSpawner::Instance();
    if (auto* circle = pool ? pool->GetBullet<CircleColliderBullet>(BulletIdConstants::CIRCLE_COLLIDER) : nullptr) {
        circle->SetShooter(caster);
        // The hits come through this callback while the circle bullet lives, so DealDamage looks
        // up data, level and caster again for each unit met.
        circle->Init(radius, BURST_TIME, at, [this](BaseUnit* u) { DealDamage(u); }, nullptr,
                     LayerConstants::ENEMY_ONLY);
    } else {
        Log::Error("[IcePriestess] no circle bullet " + std::to_string(BulletIdConstants::CIRCLE_COLLIDER));
    }
    TowerFx::Picture(EffectIdConstants::ICE_PRIESTESS_SKILL1_EXPLOSION, at, PICTURE_TIME, radius);
    TowerFx::Picture(EffectIdConstants::ICE_PRIESTESS_SKILL1_EFFECT, at, PICTURE_TIME, radius);
}

void IcePriestessSkill1::DealDamage(BaseUnit* unit) {
    IcePriestessSKill1Data* data = _skillData.Get();
    const int l = Level();
    if (!data || !TowerFx::Alive(unit) || !IsEnemy(unit)) return;
    BaseUnit* caster = _mage ? _mage->CasterUnit() : nullptr;
    unit->EventGetAttacked(data->GetDamage(l), data->GetDamageType(l), AttackType::AOE, caster, unit);
    // The hit may have killed the unit, so it is checked again before the freeze.
    if (TowerFx::Alive(unit)) TowerFx::Freeze(unit, BaseSkill::At(data->freezeTime, l));
}
