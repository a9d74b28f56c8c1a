/*
 * Runs a bind as a chain of animation messages and one timer. Awake routes three named messages to
 * methods; CastSkill picks the victims from the units listed by the range child, shows the effects
 * and schedules StopSkill, which leads to CloseSkill and the killing blow. soulBindVictim is the
 * state these steps share, and each victim in it carries a subscription to its OnGetKilled, so one
 * that dies early drops off the list. Stopping the owner empties the list and removes those
 * subscriptions.
 */
#include "battle/enemies/skills/SoulBindSkill.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/effects/control/StunEffect.h"
#include "battle/core/units/UnitRanges.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/enemies/TemplateFields.h"
#include "battle/enemies/skills/EnemyEffects.h"
#include "battle/heroes/BaseHero.h"
#include "engine/core/Object.h"
#include "foundation/core/Constants.h"
#include "foundation/core/SoundManager.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/util/RandomUtils.h"

namespace {
void PlayOne(const std::vector<std::string>& clips) {
    // An empty list means silence. The upper bound passed to Range is the list size, so three
    // clips give the indices 0 to 2.
    if (clips.empty()) return;
    if (auto* s = SoundManager::Instance()) s->PlaySound(clips[size_t(RandomUtils::Range(0, int(clips.size())))]);
}
}  // namespace

void SoulBindSkill::ReadFields(const nlohmann::json& fields) {
    BaseSkillEnemy::ReadFields(fields);
    startSound = enemyfields::Strings(fields, "startSound");
    loopSound = enemyfields::Strings(fields, "loopSound");
    endSound = enemyfields::Strings(fields, "endSound");
}

// The child is searched for by name and then kept in soulBindRange, so later calls skip the
// search. The result is null when no child has that name, and callers must check for it.
RangeUnit* SoulBindSkill::Range() {
    if (!soulBindRange && gameObject())
        for (auto* r : gameObject()->GetComponentsInChildren<RangeUnit>(true))
            if (r->gameObject()->name() == "soul_bind_range") {
                soulBindRange = r;
                break;
            }
    return soulBindRange.Get();
}

void SoulBindSkill::OnRecord() {
    if (RangeUnit* r = Range()) {
        r->SetRange(Skill::SkillValues::Range(data));
        r->gameObject()->SetLayer(LayerConstants::ALLY_ONLY);
    }
}

// Needs both a finished cooldown and at least one living unit in the circle, so the skill isn't
// spent on nobody.
bool SoulBindSkill::CheckCondition() {
    if (!isReady) return false;
    RangeUnit* r = Range();
    if (!r) return false;
    return std::any_of(r->list.begin(), r->list.end(),
                       [](const engine::Ref<BaseUnit>& u) { return IsLiveUnit(u.Get()) && !u->IsDeath(); });
}

void SoulBindSkill::PlayStartSound() { PlayOne(startSound); }
void SoulBindSkill::PlayLoopSound() { PlayOne(loopSound); }

void SoulBindSkill::CastSkill() {
    BaseEnemy* caster = enemy.Get();
    RangeUnit* r = Range();
    if (!caster || caster->IsDeath() || !r) return;
    PlayLoopSound();
    // Victims of an earlier cast are unsubscribed before the list is dropped; afterwards nothing
    // here would remember which units still hold the handler.
    for (auto& v : soulBindVictim) Release(v.Get());
    soulBindVictim.clear();
    // Negative values become 0 and fractions are cut off, so 2.9 binds at most two units.
    size_t most = size_t(std::max(0.0f, Skill::SkillValues::Value(data)));
    auto bound = [&](BaseUnit* u) {
        return std::any_of(soulBindVictim.begin(), soulBindVictim.end(),
                           [u](const engine::Ref<BaseUnit>& v) { return v.Get() == u; });
    };
    std::vector<BaseUnit*> inside;
    for (auto& u : r->list)
        if (IsLiveUnit(u.Get()) && !u->IsDeath()) inside.push_back(u.Get());
    // Heroes first, from the last in the circle to the first; then the others from the first on.
    for (auto it = inside.rbegin(); it != inside.rend() && soulBindVictim.size() < most; ++it)
        if (dynamic_cast<BaseHero*>(*it)) soulBindVictim.emplace_back(*it);
    // Fills the places the heroes left free. With a limit of 3 and soldier A, hero B, soldier C,
    // hero D in the circle, the heroes give D, B and this loop adds A; C stays free.
    for (BaseUnit* u : inside) {
        if (soulBindVictim.size() >= most) break;
        if (!bound(u)) soulBindVictim.emplace_back(u);
    }
    float time = Skill::SkillValues::Time(data);
    engine::Vec3 start = caster->Position() + (caster->IsFlip() ? SOUL_BIND_OFFSET_FLIP : SOUL_BIND_OFFSET);
    auto h = CombatEvent::Handler::Bind(this, &SoulBindSkill::HandleOnVictimGetKilled);
    for (auto& v : soulBindVictim) {
        BaseUnit* u = v.Get();
        if (auto* pool = EffectSpawner::Instance())
            if (auto* fx = pool->GetEffect<SoulBindEffect>(SOUL_BIND_EFFECT_ID)) {
                fx->liveTime = time;
                fx->Init(start, u);
            }
        // Removing before adding keeps a single subscription per victim.
        u->OnGetKilled.Remove(h);
        u->OnGetKilled.Add(h);
    }
    enemyfx::Show(AURA_EFFECT_ID, caster->Position(), time);
    // Without the timer service the bind ends at once instead of never ending.
    if (auto* inv = Invoke::InvokeCallbackUtils::Instance) {
        inv->Invoke<SoulBindSkill>(this, &SoulBindSkill::StopSkill, time);
    } else {
        StopSkill();
    }
}

// A dead caster stops here, so the timer alone can't kill the victims.
void SoulBindSkill::StopSkill() {
    BaseEnemy* caster = enemy.Get();
    if (!caster || caster->IsDeath()) return;
    caster->SetTrigger("skill0_end");
    if (!caster->Anim()) CloseSkill();  // no end clip: the bind closes at once
}

void SoulBindSkill::CloseSkill() {
    BaseEnemy* caster = enemy.Get();
    PlayOne(endSound);
    // The loop walks a copy because a death can lead to code that edits soulBindVictim, as
    // HandleOnVictimGetKilled and OnOwnerStop do.
    std::vector<engine::Ref<BaseUnit>> victims = soulBindVictim;
    for (auto& v : victims) {
        BaseUnit* u = v.Get();
        if (!IsLiveUnit(u)) continue;
        // Unsubscribed before the blow, so this kill doesn't call back into
        // HandleOnVictimGetKilled.
        Release(u);
        if (!u->IsDeath()) u->EventGetAttacked(1e13f, DamageType::KO, AttackType::DAMAGE_OVER_TIME, caster, u);
    }
}

// Also sweeps out references that have gone null, not just the unit that died.
void SoulBindSkill::HandleOnVictimGetKilled(float, DamageType, AttackType, BaseUnit*, BaseUnit* target) {
    Release(target);
    soulBindVictim.erase(std::remove_if(soulBindVictim.begin(), soulBindVictim.end(),
                                        [target](const engine::Ref<BaseUnit>& v) { return !v || v.Get() == target; }),
                         soulBindVictim.end());
}

void SoulBindSkill::Release(BaseUnit* victim) {
    if (!IsLiveUnit(victim)) return;
    victim->OnGetKilled.Remove(CombatEvent::Handler::Bind(this, &SoulBindSkill::HandleOnVictimGetKilled));
}

void SoulBindSkill::OnOwnerStop() {
    // The caster's life is over: StopSkill never fires, the binds run out on their own.
    BaseSkillEnemy::OnOwnerStop();
    // With the list empty, a CloseSkill message that still arrives plays its sound but strikes
    // nobody.
    for (auto& v : soulBindVictim) Release(v.Get());
    soulBindVictim.clear();
}

void SoulBindSkill::Awake() {
    OnMessage("PlayStartSound", [this] { PlayStartSound(); });
    OnMessage("CastSkill", [this] { CastSkill(); });
    OnMessage("CloseSkill", [this] { CloseSkill(); });
}
