#include "battle/enemies/bosses/BossMoggun.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "battle/core/TemplateReads.h"
#include "battle/core/effects/control/StunEffect.h"
#include "battle/core/effects/visual/TextEffect.h"
#include "battle/core/units/UnitRanges.h"
#include "battle/enemies/EnemySkillHooks.h"
#include "battle/enemies/bosses/BossKit.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "foundation/core/EffectIdConstants.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/util/RandomUtils.h"

namespace {
template <class T>
void Later(T* owner, void (T::*method)(), float time) {
    if (auto* inv = Invoke::InvokeCallbackUtils::Instance) inv->Invoke<T>(owner, method, time);
    else (owner->*method)();
}
template <class T>
void Cancel(T* owner, void (T::*method)()) {
    if (auto* inv = Invoke::InvokeCallbackUtils::Instance) inv->CancelInvoke<T>(owner, method);
}
}  // namespace

// ---------------------------------------------------------------- the boss

void BossMoggun::ReadFields(const nlohmann::json& fields) {
    BaseEnemy::ReadFields(fields);
    TemplateReads::Read(fields, "anims", anims, "effectDead", effectDead);
    if (auto it = fields.find("ratio"); it != fields.end() && it->is_number()) {
        float r = it->get<float>();
        ratio = r > 0 && r <= 1 ? r : 0.5f;
    }
}

void BossMoggun::Awake() {
    BaseEnemy::Awake();
    rangeAttack = Boss::FindRange(this, "rangeAttack");
    OnMessage("Attack", [this] { Attack(); });
}

void BossMoggun::OnEnable() {
    BaseEnemy::OnEnable();
    SetController(0);
    isControl = true;
}

void BossMoggun::SetController(int index) {
    if (auto* a = Anim(); a && index < int(anims.size())) a->SetController(anims[size_t(index)]);
}

void BossMoggun::Init(const Map::WayPoint* wp) {
    BaseEnemy::Init(wp);
    isControl = true;
    Boss::SetHealthBarVisible(this, true);
    state = BossState::WOLF;
    SetData(BossState::WOLF);
    ShowHealthBar();
}

void BossMoggun::SetData(BossState form) {
    float f = form == BossState::WOLF ? ratio : 1.0f / ratio;
    maxHealth *= f;
    health = maxHealth;
    maxArmor *= f;
    armor = maxArmor;
    maxResistance *= f;
    resistance = maxResistance;
    for (auto& ref : skills)
        if (auto* s = ref.Get()) s->isReady = form == BossState::ALONE;
    if (rangeAttack && rangeAttack->gameObject()) rangeAttack->gameObject()->SetActive(form == BossState::ALONE);
}

void BossMoggun::ShowHealthBar() { Boss::ShowBossBar(this); }

void BossMoggun::Attack() {
    if (IsDeath()) return;
    if (state == BossState::WOLF || !rangeAttack) {
        BaseEnemy::Attack();
        return;
    }
    for (BaseUnit* u : Boss::LiveUnits(rangeAttack.Get())) {
        float d = std::max(0.0f, RandomUtils::Range(minDamage, maxDamage));
        EventAttack(d, damageType, AttackType::MELEE, this, u);
    }
}

bool BossMoggun::GetChallenged(BaseUnit* challenger) {
    if (!challenger) return false;
    if (IsDeath()) {
        CancelChallengerCombat(challenger);
        return false;
    }
    canAttack = false;
    target = challenger;
    if (AIState != AI_STATE::ATTACK && isControl) {
        ResetAnimMove();
        SetTrigger("idle");
    }
    AIState = AI_STATE::ATTACK;
    return true;
}

void BossMoggun::OnCancelCombat() {
    target.Reset();
    if (IsDeath()) {
        AIState = AI_STATE::DIE;
        return;
    }
    AIState = AI_STATE::MOVE;
    if (isControl && !IsAnimationTag("move") && ValidIndex(nextPoint)) {
        engine::Vec3 d = P(nextPoint) - Position();
        d.z = 0;
        float len = d.xy().Length();
        if (len > 1e-6f) SetDirection(d * (1.0f / len));
    }
}

void BossMoggun::UpdateManually() {
    if (AIState == AI_STATE::ATTACK) {
        if (!isControl || IsDeath()) return;
        if (!Blocker()) {  // its blocker fell or left: walk on
            OnCancelCombat();
            return;
        }
        if (!canAttack || !readyToAttack || isStun()) return;
        Skill::BaseSkillEnemy* skill = GetSkillActiveReady();
        SetReadyAttack(attackSpeed);
        if (!isSilent() && skill && !isAnim) {
            skill->PlaySkill();
        } else {
            if (target) UpdateDirection();
            StrikeBlow(*this);
        }
        return;
    }
    if (AIState == AI_STATE::MOVE && isControl && !isStun()) BaseEnemy::UpdateManually();
}

void BossMoggun::HandleOnGetKilled(float damage, DamageType type, AttackType attackType, BaseUnit* attacker,
                                   BaseUnit* tgt) {
    CallbackGetKilledEvents(damage, type, attackType, attacker, tgt);
    if (RandomUtils::Range(0, 100) <= 49 && attackType != AttackType::AOE) {
        TextEffect::TEXT_TYPE kind = TextEffect::TEXT_TYPE::MELEE;
        if (attackType == AttackType::RANGED)
            kind = type == DamageType::PHYSICS ? TextEffect::TEXT_TYPE::BOW
                   : type == DamageType::MAGIC ? TextEffect::TEXT_TYPE::MAGIC
                                               : TextEffect::TEXT_TYPE::MELEE;
        if (auto* text = Boss::Effect<TextEffect>(EffectIdConstants::DEAD_VOICE_EFFECT)) {
            text->SetPosition(EffectHeadPoint());
            text->Init(kind);
        }
    }
    ResetAnimMove();
    SetTrigger("die");
    if (state == BossState::ALONE) {
        Boss::Fall(this, attacker, TIME_PUSH_DEAD);
        return;
    }
    // The wolf falls: the boss is not dead and nothing is reported.
    isControl = false;
    CheckCancelCombat();
    target.Reset();
    SetUnitDetectAttack(false);
    Later(this, &BossMoggun::UpdateWolfDead, TIME_WOLF_FALL);
}

void BossMoggun::UpdateWolfDead() {
    SetController(1);
    distanceAttack = 0.8f;
    if (effectDead >= 0) Boss::ShowEffect(effectDead, Position());
    state = BossState::ALONE;
    isDead = false;
    SetData(BossState::ALONE);
    Boss::SetHealthBarVisible(this, true);
    ShowHealthBar();
    isControl = false;
    OnCancelCombat();
    Later(this, &BossMoggun::InitAlone, TIME_GET_UP);
    Later(this, &BossMoggun::InitSound, TIME_GET_UP_SOUND);
    SetTrigger("init_idle");
}

void BossMoggun::InitAlone() {
    isControl = true;
    SetUnitDetectAttack(true);
    if (AIState == AI_STATE::MOVE) SetDirection(Direction());
}

void BossMoggun::InitSound() { PlaySkillSound(0); }

void BossMoggun::PlayAttackSound() {
    if (!AttackSound.HasClips()) return;
    if (RandomUtils::Range(0, 100) >= int(AttackSound.ratio)) return;
    int index = state == BossState::WOLF ? RandomUtils::Range(0, 3) : RandomUtils::Range(3, 5);
    if (index < int(AttackSound.Audios.size())) Boss::PlayClip(AttackSound.Audios[size_t(index)]);
}

void BossMoggun::PlayDieSound() {
    if (!DieSound.HasClips()) return;
    if (RandomUtils::Range(0, 100) >= int(DieSound.ratio)) return;
    int index = state == BossState::WOLF ? 0 : RandomUtils::Range(1, 3);
    if (index < int(DieSound.Audios.size())) Boss::PlayClip(DieSound.Audios[size_t(index)]);
}

void BossMoggun::CancelForms() {
    Cancel(this, &BossMoggun::UpdateWolfDead);
    Cancel(this, &BossMoggun::InitAlone);
    Cancel(this, &BossMoggun::InitSound);
}

void BossMoggun::StopLife() {
    BaseEnemy::StopLife();
    CancelForms();
    CancelInvoke();
    isControl = true;
}

// ---------------------------------------------------------------- war cry

void BossMoggunSkill0::Awake() {
    range = Boss::FindRange(this, rangeName);
    OnMessage("ReadySkill0", [this] { ReadySkill0(); });
}

void BossMoggunSkill0::Start() {
    if (range) range->SetRange(Skill::SkillValues::Range(data));
    isRoar = false;
}

void BossMoggunSkill0::OnRecord() {
    if (range) range->SetRange(Skill::SkillValues::Range(data));
}

bool BossMoggunSkill0::CheckCondition() {
    if (!isReady) return false;
    if (!isRoar) {
        // The first request only starts a first cooldown.
        isReady = false;
        isRoar = true;
        StartCooldown();
        return false;
    }
    return !Boss::LiveUnits(range.Get()).empty();
}

void BossMoggunSkill0::PlaySkill() {
    StartCooldown();
    BaseEnemy* boss = enemy.Get();
    if (!boss) return;
    boss->SetTrigger("skill0");
    if (range && range->gameObject()) range->gameObject()->SetActive(true);
    boss->PlaySkillSound(0);
    Boss::ClipEvent(boss, this, TIME_EVENT, [this] { ReadySkill0(); });
}

void BossMoggunSkill0::ReadySkill0() {
    BaseEnemy* boss = enemy.Get();
    if (!boss || boss->IsDeath()) return;
    if (effect >= 0) Boss::ShowEffect(effect, boss->Position());
    float value = Skill::SkillValues::Value(data), time = Skill::SkillValues::Time(data);
    for (BaseUnit* u : Boss::LiveUnits(range.Get())) {
        if (u->IsType(UnitType::FLY)) continue;
        u->EventGetAttacked(value, DamageType::PHYSICS, AttackType::MELEE, boss, u);
        if (!IsLiveUnit(u) || u->IsDeath()) continue;
        if (u->target.Get() == boss) u->OnCancelCombat();
        if (auto* stun = Boss::Effect<StunEffect>(stunEffect)) {
            stun->SetStunData(time, u->EffectHeadPoint(), false, u, 1);
            stun->Init();
        }
    }
}

void BossMoggunSkill0::OnOwnerStop() {
    BaseSkillEnemy::OnOwnerStop();
    CancelInvoke();
}

// ---------------------------------------------------------------- execution

void BossMoggunSkill1::Awake() {
    OnMessage("ReadySkill1", [this] { ReadySkill1(); });
    OnMessage("ReadySkill1_DealDamage", [this] { ReadySkill1_DealDamage(); });
}

bool BossMoggunSkill1::CheckCondition() { return isReady && enemy && enemy->target; }

void BossMoggunSkill1::PlaySkill() {
    StartCooldown();
    BaseEnemy* boss = enemy.Get();
    if (!boss) return;
    boss->SetTrigger("skill1");
    target = boss->target;
    boss->UpdateDirection();
    boss->PlaySkillSound(RandomUtils::Range(1, 3));
    Boss::ClipEvent(boss, this, TIME_EVENT, [this] {
        ReadySkill1();
        ReadySkill1_DealDamage();
    });
}

void BossMoggunSkill1::ReadySkill1() {
    BaseEnemy* boss = enemy.Get();
    if (!boss || effect < 0) return;
    if (BaseEffect* fx = Boss::ShowEffect(effect, boss->Position())) {
        if (auto* o = fx->gameObject()) {
            engine::Vec2 s = o->localScale();
            float x = std::abs(s.x);
            o->SetLocalScale({boss->IsFlip() ? -x : x, s.y});
        }
    }
}

void BossMoggunSkill1::ReadySkill1_DealDamage() {
    BaseEnemy* boss = enemy.Get();
    BaseUnit* t = target.Get();
    target.Reset();
    if (!boss || boss->IsDeath() || !IsLiveUnit(t) || t->IsDeath()) return;
    t->EventGetAttacked(BaseUnit::DAMAGE_KO, DamageType::KO, AttackType::MELEE, boss, t);
}

void BossMoggunSkill1::OnOwnerStop() {
    BaseSkillEnemy::OnOwnerStop();
    CancelInvoke();
    target.Reset();
}
