/*
 * Casts four skills that share one pattern: PlaySkill starts the cooldown and sets the trigger,
 * then a clip event, or a timer without clips, calls the matching ReadySkill method that does the
 * work. The form gates them, the capture and the heal being refused in FORM1 and the ropes and the
 * rings in FORM0. The heal and the ropes can also start from a range callback while she walks.
 * Between cast and effect units may die or leave, so they are held as references and checked again
 * at each use. The capture is the longest path: ball, mark, skeleton, and finally the unit given
 * back.
 */
#include "battle/enemies/bosses/elora/EloraSkills.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "battle/core/TemplateReads.h"
#include "battle/heroes/HeroSpawner.h"
#include "battle/core/bullets/areas/AreaBullets.h"
#include "battle/core/bullets/projectiles/MagicBall.h"
#include "battle/core/bullets/projectiles/ThrownBullets.h"
#include "battle/core/bullets/status/HealingEffect.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/effects/control/StunEffect.h"
#include "battle/core/effects/stats/StatEffects.h"
#include "battle/core/ui/HealthBarModule.h"
#include "battle/core/units/UnitRanges.h"
#include "battle/enemies/bosses/BossKit.h"
#include "battle/enemies/bosses/elora/EnemyElora.h"
#include "battle/heroes/BaseHero.h"
#include "battle/heroes/elora/EnemyEloraSkeleton.h"
#include "battle/towers/barrack/Soldier.h"
#include "data/heroes/HeroData.h"
#include "data/table/CSVReader.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/core/Constants.h"
#include "foundation/core/EffectIdConstants.h"
#include "foundation/core/Log.h"
#include "foundation/time/TimeManager.h"
#include "foundation/util/RandomUtils.h"

namespace Skill {

using V = SkillValues;
using Form = EnemyElora::EloraFormType;

namespace {
constexpr int ELORA_DYNAMIC_DEBUFF = 134, HERO_TO_SKELETON = 123;

// Drops the victims that are gone or dead and calls `act` on each of the others, the last first.
template <class Act>
void EachLiveVictim(std::vector<engine::Ref<BaseUnit>>& victims, Act act) {
    // Walks backwards because an erase at i shifts only entries already visited. For the same
    // reason `act` may itself remove the unit it was given, as a refused rope does.
    for (size_t i = victims.size(); i-- > 0;) {
        BaseUnit* v = victims[i].Get();
        if (!IsLiveUnit(v) || v->IsDeath()) {
            victims.erase(victims.begin() + long(i));
            continue;
        }
        act(v);
    }
}

// Stops the animation and hides the picture while the object itself stays active.
void SwitchBody(BaseUnit* u, bool on) {
    if (!u || !u->gameObject()) return;
    if (auto* a = u->gameObject()->GetComponentInChildren<engine::Animator>(true)) a->SetEnabled(on);
    if (auto* r = u->gameObject()->GetComponentInChildren<engine::SpriteRenderer>(true)) r->SetEnabled(on);
}

// A hero switches his bar through his own method; for other units the bar is looked up among the
// children. A null unit falls through both tests.
void UnitHealthBar(BaseUnit* u, bool on) {
    if (auto* hero = dynamic_cast<BaseHero*>(u)) {
        hero->SetActiveHealthBar(on);
        return;
    }
    if (auto* bar = u && u->gameObject() ? u->gameObject()->GetComponentInChildren<HealthBarModule>(true) : nullptr) {
        if (on) bar->Show();
        else bar->Hide();
    }
}
}  // namespace

// ---------------------------------------------------------------- shared

EnemyElora* EloraSkillBase::Elora() const { return dynamic_cast<EnemyElora*>(enemy.Get()); }

// Also false when there is no Elora, so `!InForm(...)` alone proves nothing: the callers that
// negate it test the pointer as well.
bool EloraSkillBase::InForm(int form) const {
    EnemyElora* e = Elora();
    return e && int(e->FormType) == form;
}

// Call it before setting the skill's trigger, so the animator already knows whether she is walking
// when the trigger arrives. The cooldown starts even when null comes back.
EnemyElora* EloraSkillBase::BeginCast() {
    StartCooldown();
    EnemyElora* e = Elora();
    if (e) e->SetBool("is_move", e->IsMove());
    return e;
}

// Sets the circle's radius and replaces its EnemyInRange handler. A unit stepping in starts the
// cast only while she walks, the skill's own condition holds and no other animation keeps her
// busy.
void EloraSkillBase::PlayOnEnemyInRange(float range) {
    if (!rangeUnit) return;
    rangeUnit->SetRange(range);
    rangeUnit->EnemyInRange = [this](BaseUnit*) {
        if (enemy && enemy->IsMove() && CheckCondition() && enemy->IsReadyAnim()) PlaySkill();
    };
}

// ---------------------------------------------------------------- 0: the capture

void EnemyEloraSkill0::Awake() {
    EloraSkillBase::Awake();
    OnMessage("ReadySkill0", [this] { ReadySkill0(); });
}

// Ties the record's names to members. OnRecord uses `range`, so it relies on these having been
// filled.
std::vector<Skill::RecordField> EnemyEloraSkill0::RecordFields() {
    return {{"range", &range}, {"value", &number}, {"time", &time}};
}

void EnemyEloraSkill0::OnRecord() {
    if (rangeUnit) rangeUnit->SetRange(range);
    // The skeleton's stats are parsed once and then shared by all captures of this skill.
    if (!_skeletonData) {
        auto row = std::make_shared<BaseHeroData>();
        row->ParseData(CSVReader::ReadAsset(_skeletonText));
        row->SetTotalStats(*row);
        _skeletonData = row;
    }
    listEnemy.clear();
    if (rangeUnit) {
        rangeUnit->EnemyInRange = [this](BaseUnit* u) { HandleEnemyInRange(u); };
        rangeUnit->EnemyOutRange = [this](BaseUnit* u) { HandleEnemyOutRange(u); };
        // Units already standing in the circle are passed in by hand, since the handler was set
        // after they entered.
        for (const auto& ref : rangeUnit->list) HandleEnemyInRange(ref.Get());
    }
}

// Her own skeletons are left out, so a capture is not captured again. The search keeps a unit from
// being listed twice and so counted twice in CheckCondition.
void EnemyEloraSkill0::HandleEnemyInRange(BaseUnit* unit) {
    if (!IsLiveUnit(unit) || unit->id == -99 || dynamic_cast<EnemyEloraSkeleton*>(unit)) return;
    if (std::find(listEnemy.begin(), listEnemy.end(), unit) == listEnemy.end()) listEnemy.emplace_back(unit);
}

// References whose unit no longer exists are swept out along with the one leaving.
void EnemyEloraSkill0::HandleEnemyOutRange(BaseUnit* unit) {
    listEnemy.erase(std::remove_if(listEnemy.begin(), listEnemy.end(),
                                   [&](const engine::Ref<BaseUnit>& r) { return !r || r.Get() == unit; }),
                    listEnemy.end());
}

bool EnemyEloraSkill0::CheckCondition() {
    if (InForm(int(Form::FORM1))) return false;
    // The range handlers do not remove a unit that dies inside the circle, so the dead are dropped
    // before the count is taken.
    std::erase_if(listEnemy, [](const engine::Ref<BaseUnit>& r) { return !IsLiveUnit(r.Get()) || r->IsDeath(); });
    return BaseSkillEnemy::CheckCondition() && int(listEnemy.size()) >= REQUIRE_ENEMY_SKILL && enemy &&
           enemy->IsReadyAnim();
}

void EnemyEloraSkill0::PlaySkill() {
    EnemyElora* e = BeginCast();
    if (!e) return;
    StartCooldown();
    e->SetReadyAnim(TIME_SKILL);
    e->SetReadyAttack(TIME_SKILL);
    e->SetTrigger("skill0");
    // The victims are not fixed yet: ReadySkill0 reads listEnemy when it runs, so units that enter
    // or leave in the meantime still count.
    Boss::ClipEvent(e, this, 0.5f, [this] { ReadySkill0(); });
}

void EnemyEloraSkill0::ReadySkill0() {
    EnemyElora* e = Elora();
    if (!e || e->IsDeath()) return;
    std::vector<BaseUnit*> sorted;
    for (const auto& r : listEnemy)
        if (IsLiveUnit(r.Get())) sorted.push_back(r.Get());
    // Heroes come first and the stable sort keeps the order of arrival otherwise. With `number` 2
    // and soldier A, hero B, soldier C in the list, B and A are taken.
    std::stable_sort(sorted.begin(), sorted.end(), [](BaseUnit* a, BaseUnit* b) {
        return dynamic_cast<BaseHero*>(a) != nullptr && dynamic_cast<BaseHero*>(b) == nullptr;
    });
    // The max turns a negative number into no victims rather than a huge size.
    if (int(sorted.size()) > number) sorted.resize(size_t(std::max(number, 0)));
    engine::Ref<EnemyEloraSkill0> self(this);
    unsigned life = e->Life();
    for (BaseUnit* u : sorted) {
        engine::Ref<BaseUnit> ref(u);
        // The ball lands where the unit will be; a capture whose caster's life ended meanwhile
        // (death, gate, pool) never happens.
        auto land = [self, ref, life](void*) {
            EnemyEloraSkill0* s = self.Get();
            EnemyElora* caster = s ? s->Elora() : nullptr;
            if (caster && caster->StillInLife(life)) s->HandleOnFlyFinish(ref.Get());
        };
        if (auto* ball = Boss::Bullet<ParabolBallBullet>(BALL_BULLET)) {
            ball->Init(TIME_FLY, TIME_BALL_LIFE, e->GetFirePoint(), u->GetFuturePosition(TIME_FLY), nullptr, land,
                       LayerConstants::DEFAULT);
            continue;
        }
        Boss::LogFallback("Elora: no parabola bullet " + std::to_string(BALL_BULLET) + "; her capture lands on a timer");
        Invoke([land] { land(nullptr); }, TIME_FLY);
    }
}

// Heroes and soldiers alone can be captured. A unit of another kind still takes up one of the
// places in ReadySkill0, and its ball then changes nothing.
bool EnemyEloraSkill0::CheckCanCreateSkeleton(BaseUnit* unit) {
    return IsLiveUnit(unit) && !unit->IsDeath() && (dynamic_cast<BaseHero*>(unit) || dynamic_cast<Soldier*>(unit));
}

void EnemyEloraSkill0::HandleOnFlyFinish(BaseUnit* unit) {
    EnemyElora* e = Elora();
    if (!e || !CheckCanCreateSkeleton(unit)) return;
    auto* pool = EffectSpawner::Instance();
    if (auto* mark = dynamic_cast<DynamicEffect*>(pool ? pool->GetEffect(ELORA_DYNAMIC_DEBUFF) : nullptr)) {
        mark->SetData(2, unit->Position(), unit, 1, false);
        mark->Init();
        // The mark doubles as the test of immunity: a unit that refuses the effect is not
        // captured. Without a pool or a fitting effect the capture goes on unmarked.
        if (!mark->isAcceptable) return;
    }
    // A skeleton of its own per capture, from its template (body, animator, aura), under the heroes.
    auto* heroes = HeroSpawner::Instance();
    engine::Object* o = engine::Resources::Instantiate(_skeletonPrefab, heroes ? heroes->gameObject() : nullptr);
    auto* skeleton = o ? o->GetComponent<EnemyEloraSkeleton>() : nullptr;
    if (!skeleton) {
        Log::Error("[Elora] the skeleton template " + _skeletonPrefab + " makes no skeleton; no capture");
        // Whatever the template did make is destroyed, and the unit stays as it was, because it is
        // disabled only further down.
        if (o) engine::Object::Destroy(o);
        return;
    }
    o->SetActive(false);
    // The skeleton carries the captured unit, the time limit and the callback that gives the unit
    // back. It is filled in while its object is inactive.
    skeleton->SetHeroData(_skeletonData, time, unit, [this](BaseUnit* owner, BaseUnit* sk) { HandleOnSkeletonDisable(owner, sk); });
    skeleton->InitHero(true);
    SetDisableUnit(unit);
    ++captures_;
    e->PlaySkillSound(0);
    Boss::ShowEffect(HERO_TO_SKELETON, unit->Position(), 2, unit->myRenderer ? unit->myRenderer->flipX() : false, 1);
}

namespace {
// What a captured unit may do: a hero's attacks, skills, moves, animation and aura; another unit's
// attacks.
void SetActs(BaseUnit* u, bool on) {
    if (auto* hero = dynamic_cast<BaseHero*>(u)) {
        hero->attackModule.canAttack = on;
        hero->skillModule.canSkill = on;
        hero->movementModule.canMove = on;
        hero->animationModule.canAnimation = on;
        hero->SetActiveAura(on);
        // A captured hero's skill button shows its lock; the button lifts it once he can cast.
        if (!on)
            if (auto* button = hero->SkillButtonUI()) button->UpdateLock();
    } else {
        u->canAttack = on;
        // A captured soldier sees nothing until it is given back.
        if (auto* soldier = dynamic_cast<Soldier*>(u)) soldier->ActiveDetectRange(on);
    }
}
}  // namespace

// The unit leaves combat and loses its effects before its body is hidden. Body, detection, acts
// and health bar are then switched off; each of them is switched on again in SetEnableUnit, so a
// switch added here needs its partner there.
void EnemyEloraSkill0::SetDisableUnit(BaseUnit* u) {
    if (!IsLiveUnit(u) || u->IsDeath() || !u->gameObject()->activeInHierarchy()) return;
    u->OnCancelCombat();
    u->OnHideAllObjEffect();
    u->RemoveAllEffect();
    SwitchBody(u, false);
    u->SetUnitDetectAttack(false);
    SetActs(u, false);
    UnitHealthBar(u, false);
}

void EnemyEloraSkill0::SetEnableUnit(BaseUnit* u) {
    if (!IsLiveUnit(u)) return;
    SwitchBody(u, true);
    // A unit that died while captured gets its body back, so that its death can be seen, but not
    // its attacks, skills or health bar.
    if (u->IsDeath()) return;
    u->OnCancelCombat();
    u->SetUnitDetectAttack(true);
    SetActs(u, true);
    UnitHealthBar(u, true);
}

// Ends a capture in one of two ways. If the skeleton was killed, the captured unit is knocked out
// with it; if it went away without dying, the unit lives on.
void EnemyEloraSkill0::HandleOnSkeletonDisable(BaseUnit* unit, BaseUnit* skeleton) {
    if (IsLiveUnit(unit))
        Boss::ShowEffect(HERO_TO_SKELETON, unit->Position(), 2, unit->myRenderer ? unit->myRenderer->flipX() : false, 1);
    // Comes before the knockout below, so that the unit dies with its body showing and its
    // animator running.
    SetEnableUnit(unit);
    if (!IsLiveUnit(unit)) return;
    bool killed = skeleton && skeleton->isDead;
    if (killed && !unit->IsDeath()) {
        unit->EventGetAttacked(BaseUnit::DAMAGE_KO, DamageType::KO, AttackType::DAMAGE_OVER_TIME, enemy.Get(), unit);
        return;
    }
    // A hero who died during the capture was turned back early by SetEnableUnit with his animation
    // still locked. The lock is lifted here and the death clip started by hand.
    if (auto* hero = dynamic_cast<BaseHero*>(unit); hero && hero->IsDeath() && !hero->animationModule.CanAnimation()) {
        hero->animationModule.canAnimation = true;
        hero->SetTriggerAnim("die0");
    }
}

// ---------------------------------------------------------------- 1: the heal

void EnemyEloraSkill1::Awake() {
    EloraSkillBase::Awake();
    OnMessage("ReadySkill1", [this] { ReadySkill1(); });
    OnMessage("UpdateAIStateSkill1", [this] {
        if (enemy) enemy->UpdateAIState();
    });
}

std::vector<Skill::RecordField> EnemyEloraSkill1::RecordFields() {
    return {{"value_per_time", &health_per_seconds}, {"time", &time}, {"ratio", &damage_reduce_percent, true},
            {"range", &range}, {"value", &number}};
}

void EnemyEloraSkill1::OnRecord() { PlayOnEnemyInRange(range); }

// Only her own health counts here: wounded allies alone do not set off the heal, though GetTargets
// includes them once it is cast.
bool EnemyEloraSkill1::CheckCondition() {
    EnemyElora* e = Elora();
    if (!e || InForm(int(Form::FORM1)) || !isReady) return false;
    return !e->IsDeath() && e->health < REQUIRE_ENEMY_PERCENT * e->maxHealth;
}

std::vector<BaseUnit*> EnemyEloraSkill1::GetTargets() const {
    std::vector<BaseUnit*> out;
    EnemyElora* e = Elora();
    if (e && !e->IsDeath() && e->health < REQUIRE_ENEMY_PERCENT * e->maxHealth) out.push_back(e);
    std::vector<BaseUnit*> around = Boss::LiveUnits(rangeUnit.Get());
    std::stable_sort(around.begin(), around.end(), [](BaseUnit* a, BaseUnit* b) {
        // Shares are compared, not raw health, so a big unit at half health goes after a small one
        // at a tenth. The floor avoids a division by zero.
        return a->health / std::max(a->maxHealth, 1e-6f) < b->health / std::max(b->maxHealth, 1e-6f);
    });
    for (BaseUnit* u : around)
        if (float(out.size()) < number && u != e) out.push_back(u);
    return out;
}

void EnemyEloraSkill1::PlaySkill() {
    EnemyElora* e = BeginCast();
    if (!e) return;
    e->SetTrigger("skill1");
    targets.clear();
    // The targets are fixed at the cast; a unit that dies before ReadySkill1 is skipped there and
    // not replaced.
    for (BaseUnit* u : GetTargets()) targets.emplace_back(u);
    StartCooldown();
    e->PlaySkillSound(1);
    Boss::ClipEvent(e, this, 0.5f, [this] { ReadySkill1(); });
}

void EnemyEloraSkill1::ReadySkill1() {
    for (const auto& ref : targets) {
        BaseUnit* u = ref.Get();
        if (!IsLiveUnit(u) || u->IsDeath()) continue;
        if (auto* heal = Boss::Effect<HealingEffect>(HEALING_BUFF)) {
            heal->SetSize(UnitSizeConstants::GetUnitSize(u->mySize));
            heal->SetHealingData(u, health_per_seconds, time, nullptr);
            heal->Init();
        } else {
            Boss::LogFallback("Elora: no healing effect " + std::to_string(HEALING_BUFF) + "; her heal is left out");
        }
        if (auto* less = Boss::Effect<ReduceTakeDamageEffect>(REDUCE_TAKE_DAMAGE)) {
            // The sign is turned because the effect takes a change: a reduction of 30 goes in as
            // -30. It is given even when the healing effect is not available.
            less->SetAttackDamageChange(-damage_reduce_percent, V::Time(data), u);
            less->Init();
        }
    }
}

// ---------------------------------------------------------------- 2: the ropes

void EnemyEloraSkill2::Awake() {
    EloraSkillBase::Awake();
    OnMessage("ReadySkill2", [this] { ReadySkill2(); });
}

// Here `value` is the damage of a tick, so the number of ropes comes from `value1`.
std::vector<Skill::RecordField> EnemyEloraSkill2::RecordFields() {
    return {{"time", &time}, {"range", &range}, {"value", &value}, {"value1", &number},
            {"time_per_time", &deltaTime}, {"damage_type", &damageType}};
}

void EnemyEloraSkill2::OnRecord() { PlayOnEnemyInRange(range); }

bool EnemyEloraSkill2::CheckCondition() {
    return !InForm(int(Form::FORM0)) && Elora() && isReady && int(Boss::LiveUnits(rangeUnit.Get()).size()) >= REQUIRE_NUMBER_TARGET;
}

void EnemyEloraSkill2::PlaySkill() {
    EnemyElora* e = BeginCast();
    if (!e) return;
    e->SetTrigger("skill2");
    StartCooldown();
    victims.clear();
    // Takes everyone in the circle at the cast; the routine cuts the list down to `number` when
    // the ropes fly.
    for (BaseUnit* u : Boss::LiveUnits(rangeUnit.Get())) victims.emplace_back(u);
    e->SetReadyAttack(TIME_SKILL);
    e->SetReadyAnim(TIME_SKILL);
    e->PlaySkillSound(0);
    Boss::ClipEvent(e, this, 0.4f, [this] { ReadySkill2(); });
}

void EnemyEloraSkill2::ReadySkill2() {
    binding_ = StartRoutine(IEReadySkill0());
}

// The point the ropes leave from, mirrored with her facing: 1.2 to the right when flipped, 1.2 to
// the left otherwise.
engine::Vec3 EnemyEloraSkill2::GetPointBullet() const {
    EnemyElora* e = Elora();
    if (!e) return {};
    return e->Position() + (e->IsFlip() ? engine::Vec3{1.2f, -0.32f, -0.032f} : engine::Vec3{-1.2f, -0.32f, -0.032f});
}

// Runs in three stages: throw the ropes, wait until they have landed, then hurt the bound units at
// a steady interval until the time is up.
engine::Routine EnemyEloraSkill2::IEReadySkill0() {
    float elapsed = 0, tick = deltaTime;
    if (int(victims.size()) > number) victims.resize(size_t(std::max(number, 0)));
    countMoveToTarget = 0;
    EachLiveVictim(victims, [this](BaseUnit* v) {
        auto* rope = Boss::Bullet<FlyToTargetBullet>(ROPE_BULLET);
        // Counted before the rope is set off, because HandleOnFlyFinish takes one off again.
        // Without a rope bullet it is called right here, the count returns to 0 and the wait below
        // is skipped.
        ++countMoveToTarget;
        if (rope) {
            if (rope->gameObject()) rope->gameObject()->SetPosition(GetPointBullet());
            rope->Init(BULLET_SPEED, GetPointBullet(), v, [this](BaseUnit* u) { HandleOnFlyFinish(u); });
        } else {
            HandleOnFlyFinish(v);
        }
    });
    // A rope that does not report its landing holds the routine for at most 4 seconds.
    float wait = 4;
    while (countMoveToTarget >= 1 && wait > 0) {
        co_await engine::NextFrame{};
        wait -= TimeManager::Instance().GetDeltaTime();
    }
    float step = deltaTime > 0 ? deltaTime : 1.0f;  // a table without a tick interval ticks once a second
    // Starting with a full interval makes the first damage fall on the first frame after the wait.
    tick = step;
    // Ends early when she is gone, when her skill is cancelled or when no victim is left;
    // EachLiveVictim empties the list as they die.
    while (elapsed < time && Elora() && !Elora()->CheckCancelSkill() && !victims.empty()) {
        co_await engine::NextFrame{};
        float dt = TimeManager::Instance().GetDeltaTime();
        if (tick >= step) {
            tick = 0;
            EachLiveVictim(victims, [this](BaseUnit* v) {
                v->EventGetAttacked(value, damageType, AttackType::DAMAGE_OVER_TIME, Elora(), v);
                // The hit may have killed the unit, so it is checked again before the effect is
                // shown on it.
                if (IsLiveUnit(v) && !v->IsDeath()) Boss::ShowEffect(DEAL_DAMAGE, v->Position());
            });
        } else {
            tick += dt;
        }
        elapsed += dt;
    }
    // Hands her back to her normal behaviour, unless she died in the meantime.
    if (EnemyElora* e = Elora(); e && !e->IsDeath()) e->UpdateAIState();
}

void EnemyEloraSkill2::HandleOnFlyFinish(BaseUnit* victim) {
    // Taken off before any check, so that a rope whose victim died in flight still lets the
    // routine go on.
    --countMoveToTarget;
    EnemyElora* e = Elora();
    if (!e || !IsLiveUnit(victim)) return;
    if (auto* rope = Boss::Effect<RopeEffect>(ROPE_EFFECT)) {
        rope->SetData(time, victim->Position(), victim->myRenderer ? victim->myRenderer->flipX() : false, victim, e,
                      UnitSizeConstants::GetUnitSize(victim->mySize), [this](BaseEffect* fx) {
                          if (!fx || !gameObject()) return;
                          // The rope's end shows as the rope lay, at the skill object's scale.
                          bool flip = false;
                          if (fx->gameObject())
                              if (auto* r = fx->gameObject()->GetComponent<engine::SpriteRenderer>()) flip = r->flipX();
                          Boss::ShowEffect(ROPE_HIDE_EFFECT, gameObject()->position(), 2, flip,
                                           gameObject()->localScale().x);
                      });
        rope->Init();
        // A unit that refuses the rope also leaves the victims and so takes none of the damage
        // ticks.
        if (!rope->isAcceptable)
            std::erase_if(victims, [victim](const engine::Ref<BaseUnit>& r) { return r.Get() == victim; });
    }
}

// ---------------------------------------------------------------- 3: the tentacle rings

void EnemyEloraSkill3::Awake() {
    EloraSkillBase::Awake();
    OnMessage("ReadySkill3", [this] { ReadySkill3(); });
}

std::vector<Skill::RecordField> EnemyEloraSkill3::RecordFields() {
    return {{"region", &region}, {"value", &damage}, {"damage_type", &damageType},
            {"ratio", &reduceDamagePercent, true}, {"time", &time}};
}

void EnemyEloraSkill3::OnRecord() {
    if (rangeUnit) rangeUnit->SetRange(region);
    // The radius of the first ring.
    delta = region / float(maxCount);
}

// Needs a running fight: she must be in combat with a target and able to attack, and have a live
// unit in the circle. Unlike the heal and the ropes, it has no range callback to start it on the
// walk.
bool EnemyEloraSkill3::CheckCondition() {
    EnemyElora* e = Elora();
    return e && !InForm(int(Form::FORM0)) && isReady && e->AIState == BaseEnemy::AI_STATE::ATTACK && e->target &&
           e->canAttack && !Boss::LiveUnits(rangeUnit.Get()).empty();
}

void EnemyEloraSkill3::PlaySkill() {
    StartCooldown();
    StartCooldown();
    EnemyElora* e = Elora();
    if (!e) return;
    e->SetTrigger("skill3");
    e->SetReadyAttack(TIME_SKILL);
    e->SetReadyAnim(TIME_SKILL);
    e->PlaySkillSound(1);
    Boss::ClipEvent(e, this, 0.5f, [this] { ReadySkill3(); });
}

// Fixes the victims, strikes those practically on top of her with a radius of 0.1, then sends out
// a ring every 0.15 s, the first without delay.
void EnemyEloraSkill3::ReadySkill3() {
    targets.clear();
    for (BaseUnit* u : Boss::LiveUnits(rangeUnit.Get())) targets.emplace_back(u);
    DealDamageSkill(0.1f);
    count = 0;
    // Clears a series still running from an earlier cast, so that two do not advance `count`
    // together.
    CancelInvoke();
    InvokeRepeating([this] { Skill(); }, 0, 0.15f);
    if (enemy) enemy->PlaySkillSound(2);
}

void EnemyEloraSkill3::Skill() {
    // Each ring is 1 wider than the last: with `delta` 0.5 the radii run 0.5, 1.5, 2.5.
    float radius = delta + float(count);
    if (gameObject())
        for (engine::Vec3 p : GetPoints(gameObject()->position(), radius))
            Invoke([p] {
                if (auto* pool = BulletSpawner::Instance())
                    if (auto* t = pool->GetBullet<TentacleBossEloraBullet>(TENTACLE_BULLET)) t->Init(TIME_TENTACLE, p);
            }, RandomUtils::Range(0.0f, 0.1f));
    DealDamageSkill(radius);
    if (++count >= maxCount) CancelInvoke();
}

// Strikes the units closer than `r` and takes them off the list, so the widening rings hit each
// listed unit once. With radii 0.1, 0.5 and 1.5, a unit 1.2 away is passed over twice and struck
// by the third.
void EnemyEloraSkill3::DealDamageSkill(float r) {
    EnemyElora* e = Elora();
    if (!e) return;
    for (size_t i = targets.size(); i-- > 0;) {
        BaseUnit* u = targets[i].Get();
        if (!IsLiveUnit(u) || u->IsDeath()) {
            targets.erase(targets.begin() + long(i));
            continue;
        }
        engine::Vec2 d = u->Position().xy() - e->Position().xy();
        // Compares squares and so needs no root; a unit exactly at `r` is left for the next ring.
        if (d.x * d.x + d.y * d.y >= r * r) continue;
        u->EventGetAttacked(damage, damageType, AttackType::AOE, e, u);
        AddReduceAttack(u);
        targets.erase(targets.begin() + long(i));
    }
}

void EnemyEloraSkill3::AddReduceAttack(BaseUnit* u) {
    // Called right after the damage, which may have killed the unit.
    if (!IsLiveUnit(u) || u->IsDeath()) return;
    if (auto* fx = Boss::Effect<AffectStatEffect>(AFFECT_STAT)) {
        fx->SetAffectData(reduceDamagePercent, true, enemy.Get(), u, DynamicEffect::EFFECT_TYPE::REDUCE_DAMAGE,
                          StatType::DAMAGE, false, time);
        fx->Init();
    }
}

// The height of a circle of radius `size` at `x`: size 5 and x 3 give 4. The absolute value keeps
// a rounding error at the rim from putting a negative number under the root.
float EnemyEloraSkill3::GetY(float x, float size) { return std::sqrt(std::fabs(size * size - x * x)); }

// Each group adds six points on the circle: one at random in each quarter, plus the far right and
// far left ends. Wider rings get more groups: r 2.5 with `numberRandom` 8 gives 2 + 2 = 4 groups,
// or 24 points.
std::vector<engine::Vec3> EnemyEloraSkill3::GetPoints(engine::Vec3 c, float r) const {
    std::vector<engine::Vec3> out;
    int groups = int(r) + int(float(numberRandom) * 0.25f);
    // Depth follows height at a tenth, so a point 4 above the centre lies 0.4 deeper in z than one
    // level with it.
    auto at = [&](float x, float y) { out.push_back(c + engine::Vec3{x, y, y / 10.0f}); };
    for (int g = 0; g < groups; ++g) {
        float x = RandomUtils::Range(-r, 0.0f);
        at(x, -GetY(x, r));
        at(r, -GetY(r, r));
        x = RandomUtils::Range(0.0f, r);
        at(x, -GetY(x, r));
        x = RandomUtils::Range(0.0f, r);
        at(x, GetY(x, r));
        x = RandomUtils::Range(-r, 0.0f);
        at(x, GetY(x, r));
        at(-r, GetY(-r, r));
    }
    return out;
}

}  // namespace Skill
