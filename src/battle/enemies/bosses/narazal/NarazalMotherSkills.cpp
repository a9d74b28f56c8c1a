/*
 * Carries out two boss skills whose casts share one pattern: a condition check, then PlaySkill,
 * which starts the cooldown, locks the boss into a clip and schedules an event. For the meteors,
 * the spots are chosen at the cast and the event starts one routine per spot, each going from
 * warning to falling bullet to damage circle to burn. For the lightning, the event starts one
 * routine that sends out waves, and each strike is a routine of its own that ends in a damage
 * circle and a slow. Since the boss can die or vanish during a wait, the code looks her up again
 * through Mother() when it resumes work on her.
 */
#include "battle/enemies/bosses/narazal/NarazalMotherSkills.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "battle/core/TemplateReads.h"
#include "battle/core/bullets/areas/DamageCircle.h"
#include "battle/core/bullets/projectiles/Meteor.h"
#include "battle/core/effects/control/StunEffect.h"
#include "battle/core/effects/dot/DotEffects.h"
#include "battle/core/units/UnitRanges.h"
#include "battle/enemies/bosses/BossKit.h"
#include "battle/enemies/bosses/narazal/EnemyNarazalMother.h"
#include "battle/heroes/BaseHero.h"
#include "foundation/core/Constants.h"
#include "foundation/core/SoundManager.h"
#include "foundation/util/RandomUtils.h"

namespace Skill {

using V = SkillValues;

// ---------------------------------------------------------------- meteor rain

void EnemyNarazalMotherSkill0::ReadFields(const nlohmann::json& fields) {
    BossSkill::ReadFields(fields);
    TemplateReads::Read(fields, "meteorSprite", meteorSprite);
}

void EnemyNarazalMotherSkill0::Awake() {
    BossSkill::Awake();
    OnMessage("EventWarningExplode", [this] { EventWarningExplode(); });
    OnMessage("EventReadySkill0", [this] { EventReadySkill0(); });
}

EnemyNarazalMother* EnemyNarazalMotherSkill0::Mother() const { return dynamic_cast<EnemyNarazalMother*>(enemy.Get()); }

std::vector<Skill::RecordField> EnemyNarazalMotherSkill0::RecordFields() {
    return {{"stack", &numberMeteor}, {"value", &damage}, {"ratio", &damageBurnPercent, true},
            {"time", &timeBurn}, {"region", &regionBurn}, {"damage_type", &damageType}};
}

void EnemyNarazalMotherSkill0::OnRecord() {
    if (rangeUnit) rangeUnit->SetRange(V::Range(data));
}

// Needs a live unit in range as well as a finished introduction, since the meteors are aimed at
// units.
bool EnemyNarazalMotherSkill0::CheckCondition() {
    EnemyNarazalMother* m = Mother();
    return isReady && m && m->SkillIsReady && !Boss::LiveUnits(rangeUnit.Get()).empty();
}

void EnemyNarazalMotherSkill0::PlaySkill() {
    StartCooldown();
    EnemyNarazalMother* m = Mother();
    if (!m) return;
    // The spots are fixed at the cast and kept in `points` for the event 0.8 seconds later; units
    // that walk on after this are not followed.
    points = GetPoints();
    m->StopUpdateMoveAnimation();
    m->SetTrigger("skill0");
    if (!points.empty()) m->UpdateFlip(points.front());
    m->SetReadyAttack(TIME_PLAY_SKILL);
    m->PlaySkillSound(0);
    Boss::ClipEvent(m, this, TIME_EVENT, [this] { EventWarningExplode(); });
}

// Moves the point by up to 0.5 on each axis. The depth is a tenth of the new y, so y 3 gives z
// 0.3.
engine::Vec3 EnemyNarazalMotherSkill0::GetRandomPoint(engine::Vec3 p) {
    float x = p.x + RandomUtils::Range(-OFFSET_RANDOM, OFFSET_RANDOM);
    float y = p.y + RandomUtils::Range(-OFFSET_RANDOM, OFFSET_RANDOM);
    return {x, y, y / 10.0f};
}

// Shuffles the units in range, then takes heroes before the others. A used unit is erased, so it
// gives one spot; walking the list backwards keeps the erase from skipping an entry. Leftover
// meteors repeat the first spot: with 5 meteors, two heroes and one soldier, three spots are aimed
// and two are copies. Without units the list stays empty.
std::vector<engine::Vec3> EnemyNarazalMotherSkill0::GetPoints() {
    std::vector<engine::Vec3> out;
    std::vector<BaseUnit*> units = RandomUtils::GetRandomList(Boss::LiveUnits(rangeUnit.Get()));
    if (units.empty()) return out;
    auto take = [&](bool heroes) {
        for (size_t i = units.size(); i-- > 0 && float(out.size()) < numberMeteor;) {
            if (heroes != (dynamic_cast<BaseHero*>(units[i]) != nullptr)) continue;
            // Aims at where the unit is expected to be in one second, before the random offset.
            out.push_back(GetRandomPoint(units[i]->GetFuturePosition(1.0f)));
            units.erase(units.begin() + long(i));
        }
    };
    take(true);
    take(false);
    while (!out.empty() && float(out.size()) < numberMeteor) out.push_back(out.front());
    return out;
}

// All meteors of a cast fall along one shared vector, so their paths are parallel. For spots (0,
// 0) and (4, 0) the centre is (2, 0), the vector in x and y is (7, -10), and the starts are (-7,
// 10) and (-3, 10). The empty check also guards the division by the number of spots. Falls are
// staggered by 0.3 seconds.
void EnemyNarazalMotherSkill0::EventWarningExplode() {
    if (points.empty()) return;
    engine::Vec3 c{};
    for (const auto& p : points) c = c + p;
    c = c * (1.0f / float(points.size()));
    engine::Vec3 d = c - METEOR_DIRECTION;
    for (size_t k = 0; k < points.size(); ++k)
        StartRoutine(IEShowWarningExplode(float(k) * TIME_METEOR_SECONDS, points[k] - d, points[k]));
}

// The warning shows after the spot's own delay and the meteor starts 2.4 seconds later: the third
// spot warns at 0.6 and drops at 3.0. The warning is given 4 seconds, so it is still up when the
// fall begins.
engine::Routine EnemyNarazalMotherSkill0::IEShowWarningExplode(float time, engine::Vec3 start, engine::Vec3 position) {
    co_await engine::WaitForSeconds(time);
    Boss::ShowEffect(METEOR_WARNING, position, TIME_WARNING, false, 1);
    co_await engine::WaitForSeconds(TIME_READY_FREE_FALL);
    if (auto* meteor = Boss::Bullet<FallFreeBullet>(FALL_FREE_BULLET)) {
        engine::Vec3 dir = position - start;
        float len = dir.xy().Length();
        // Spots straight under their start have no length in the plane; the direction is then left
        // unscaled instead of being divided by zero.
        if (len > 1e-6f) dir = dir * (1.0f / len);
        meteor->SetAngle(dir);
        meteor->Init(start, position, meteorSprite, SPEED_METEOR, [this](BaseBullet* b) { HandleFlyComplete(b); },
                     nullptr, 0, true);
    }
    co_await engine::WaitForSeconds(TIME_METEOR_SECONDS);
}

// Damage is dealt on landing, not at launch, and only while the boss object still exists, because
// the circle needs her as its source. One radius, regionBurn, sizes both the explosion and the
// hit.
void EnemyNarazalMotherSkill0::HandleFlyComplete(BaseBullet* bullet) {
    auto* meteor = dynamic_cast<FallFreeBullet*>(bullet);
    EnemyNarazalMother* m = Mother();
    if (!meteor || !m) return;
    engine::Vec3 at = meteor->GetEndPosition();
    Boss::ShowEffect(METEOR_EXPLODE, at, 2, false, regionBurn);
    if (auto* circle = Boss::Bullet<DamageCircle>(DAMAGE_CIRCLE))
        circle->Init(damage, regionBurn, damageType, AttackType::AOE, at, m, nullptr,
                     [this](BaseUnit* u) { HandleCallbackDamageCircle(u); }, 0, false, nullptr,
                     LayerConstants::ALLY_ONLY, false);
    if (auto* s = SoundManager::Instance()) s->PlayItemMeteor();
}

void EnemyNarazalMotherSkill0::HandleCallbackDamageCircle(BaseUnit* unit) {
    // A unit that is dead by the time of the callback gets no burn.
    if (!IsLiveUnit(unit) || unit->IsDeath()) return;
    if (auto* burn = Boss::Effect<PoisonEffect>(IGNITE)) {
        // The burn scales with the victim: a share of 0.02 on a unit with 500 maximum health
        // passes 10 as the damage.
        burn->SetPoisonData(timeBurn, unit->Position(), unit, 1, damageBurnPercent * unit->maxHealth, 0, 0);
        burn->Init();
    }
}

// ---------------------------------------------------------------- lightning storm

void EnemyNarazalMotherSkill1::Awake() {
    BossSkill::Awake();
    OnMessage("EventReadySkill1", [this] { EventReadySkill1(); });
}

EnemyNarazalMother* EnemyNarazalMotherSkill1::Mother() const { return dynamic_cast<EnemyNarazalMother*>(enemy.Get()); }

std::vector<Skill::RecordField> EnemyNarazalMotherSkill1::RecordFields() {
    return {{"stack", &number}, {"value", &damage}, {"damage_type", &damageType},
            {"ratio", &slowPercent, true}, {"time1", &slowTime}, {"region", &region}, {"time", &time},
            {"range", &range}, {"time_per_time", &timePerTime}};
}

void EnemyNarazalMotherSkill1::OnRecord() {
    if (rangeUnit) rangeUnit->SetRange(range);
}

// Unlike the meteors, this needs no unit in range, as the strikes are placed around her.
bool EnemyNarazalMotherSkill1::CheckCondition() {
    EnemyNarazalMother* m = Mother();
    return isReady && m && m->SkillIsReady;
}

void EnemyNarazalMotherSkill1::PlaySkill() {
    StartCooldown();
    EnemyNarazalMother* m = Mother();
    if (!m) return;
    m->SetUnitDeteckAttack(TIME_SKILL);
    m->SetReadyAttack(TIME_SKILL);
    m->StopUpdateMoveAnimation();
    // NONE holds her in place. IEPlaySkill1 gives MOVE back after the table's `time`, not after
    // TIME_SKILL, so the two lengths should be kept in step.
    m->SetState(BaseEnemy::AI_STATE::NONE);
    m->SetTrigger("skill1");
    m->PlaySkillSound(1);
    Boss::ClipEvent(m, this, TIME_EVENT, [this] { EventReadySkill1(); });
}

void EnemyNarazalMotherSkill1::EventReadySkill1() {
    // The event can come from the clip message or the timer. Stopping the running storm first
    // keeps two from sending waves at once; strikes already started carry on.
    playSkillCoroutine.Stop();
    playSkillCoroutine = StartRoutine(IEPlaySkill1());
}

// Sends a wave, waits, and stops once the waited time reaches `time`: with time 3 and a step of 1,
// waves come at 0, 1 and 2 and she walks again at 3. If she dies the routine leaves without
// touching her state, so DIE is not overwritten by MOVE.
engine::Routine EnemyNarazalMotherSkill1::IEPlaySkill1() {
    float elapsed = 0;
    while (true) {
        EnemyNarazalMother* m = Mother();
        if (!m || m->IsDeath()) co_return;
        if (elapsed >= time) {
            m->SetState(BaseEnemy::AI_STATE::MOVE);
            m->UpdateAIState();
            co_return;
        }
        // Rounds up, so a table value of 2.4 gives three strikes a wave.
        int n = int(std::ceil(number));
        for (int i = 0; i < n; ++i) {
            engine::Vec3 off = RandomUtils::RandomPointOnUnitCircle(RandomUtils::Range(0.0f, range));
            StartRoutine(IEPlayLightning(m->Position() + off));
        }
        // A table without a pause between the waves gets one a second.
        float step = timePerTime > 0 ? timePerTime : 1.0f;
        co_await engine::WaitForSeconds(step);
        elapsed += step;
    }
}

engine::Routine EnemyNarazalMotherSkill1::IEPlayLightning(engine::Vec3 position) {
    // A random delay within the gap between waves spreads the strikes out instead of letting them
    // land together.
    co_await engine::WaitForSeconds(timePerTime > 0 ? RandomUtils::Range(0.0f, timePerTime) : 0.0f);
    EnemyNarazalMother* m = Mother();
    if (!m || m->IsDeath()) co_return;
    Boss::ShowEffect(LIGHTNING_EFFECT, position, 2, false, 1);
    m->PlaySkillSound(2);
    co_await engine::WaitForSeconds(TIME_LIGHTNING);
    // Looked up and checked again after the wait, so a strike whose flash has shown still deals
    // nothing if she died in between.
    m = Mother();
    if (!m || m->IsDeath()) co_return;
    if (auto* circle = Boss::Bullet<DamageCircle>(DAMAGE_CIRCLE))
        circle->Init(damage, region, damageType, AttackType::AOE, position, m, nullptr,
                     [this](BaseUnit* u) { HandleOnDealDamage(u); }, 0, false, nullptr, LayerConstants::ALLY_ONLY,
                     false);
}

void EnemyNarazalMotherSkill1::HandleOnDealDamage(BaseUnit* unit) {
    if (!IsLiveUnit(unit) || unit->IsDeath()) return;
    if (auto* slow = Boss::Effect<SlowEffect>(SLOW)) {
        // The table holds a fraction and the effect is given a percentage: 0.3 becomes 30.
        slow->SetSlowData(slowPercent * 100, slowTime, unit);
        slow->Init();
    }
}

void EnemyNarazalMotherSkill1::OnOwnerStop() {
    BossSkill::OnOwnerStop();
    // IsStorming reads this handle, so it is emptied once the owner has stopped.
    playSkillCoroutine = {};
}

}  // namespace Skill
