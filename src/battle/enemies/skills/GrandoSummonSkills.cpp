/*
 * Turns deaths into new enemies: a subclass filters the deaths, Summon rolls the chance, and a
 * routine brings out the grando after two waits. King Julius's skill hears of deaths through his
 * kill event, the Narazal Mother's through units leaving her circle. The routine carries a
 * position and the boss's life number instead of the fallen unit, which may be gone before the
 * waits end. It checks the boss after each wait, and a stopping owner ends the routines still
 * pending.
 */
#include "battle/enemies/skills/GrandoSummonSkills.h"

#include <nlohmann/json.hpp>

#include "battle/core/BattleState.h"
#include "battle/core/TemplateReads.h"
#include "battle/core/map/MapController.h"
#include "battle/core/units/UnitRanges.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/enemies/EnemySpawner.h"
#include "battle/enemies/skills/EnemyEffects.h"
#include "battle/heroes/BaseHero.h"
#include "battle/towers/golem/GolemTower.h"
#include "engine/core/Object.h"
#include "foundation/events/EventManager.h"
#include "foundation/util/RandomUtils.h"

std::vector<Skill::RecordField> GrandoSummonSkill::RecordFields() {
    return {{"ratio", &ratio, true}};
}

bool GrandoSummonSkill::CheckCondition() {
    auto* boss = dynamic_cast<IGrandoSummoner*>(enemy.Get());
    // A boss that does not implement IGrandoSummoner fails the cast and so never summons.
    return isReady && boss && boss->IsSummonGrandoReady();
}

// The roll must leave out its upper end: of three ids the last index is 2.
int GrandoSummonSkill::GetGrandoId() { return grandoIds[size_t(RandomUtils::Range(0, int(grandoIds.size())))]; }

void GrandoSummonSkill::Summon(BaseUnit* unit) {
    BaseEnemy* boss = enemy.Get();
    if (!boss || !IsLiveUnit(unit) || !CheckCondition()) return;
    // ratio works as a fraction here: at 0.3 a roll of 0.25 summons, a roll of 0.3 does not.
    if (RandomUtils::Range(0.0f, 1.0f) >= ratio) return;
    ++started_;
    StartRoutine(IESummonGrando(unit->Position(), boss->Life()));
}

engine::Routine GrandoSummonSkill::IESummonGrando(engine::Vec3 position, unsigned life) {
    co_await engine::WaitForSeconds{TIME_DELAY_SUMMON};
    BaseEnemy* boss = enemy.Get();
    auto gone = [&] { return BattleState::IsEndGame() || !boss || !boss->StillInLife(life); };
    if (gone()) co_return;
    enemyfx::Show(SUMMON_GRANDO_EFFECT_ID, position);
    boss->PlaySkillSound(3);
    co_await engine::WaitForSeconds{TIME_DELAY_EFFECT_SUMMON};
    // Fetched again because the boss may have gone during the wait; gone holds this variable by
    // reference and so tests the new value.
    boss = enemy.Get();
    if (gone()) co_return;
    auto* spawner = EnemySpawner::Instance();
    auto* map = Map::MapController::Instance();
    if (!spawner || !map) co_return;
    BaseEnemy* grando = spawner->GetEnemy(GetGrandoId(), boss->HealthIncrease(), boss->DamageIncrease(),
                                          boss->ArmorIncrease(), boss->ResistanceIncrease(), boss->MoveSpeedIncrease());
    if (!grando) co_return;
    grando->Init(map->GetWayPoint(boss->gate, true));
    grando->gate = boss->gate;
    // Comes after Init, which gives the grando its lane, so that it can join that lane from the
    // place of death.
    grando->FindPoint(boss->currentPoint, position);
    // Announced last, when lane, gate and place are set, so listeners meet a finished unit.
    EventManager::OnNewEnemySpawned(grando);
}

void GrandoSummonSkill::OnOwnerStop() {
    BaseSkillEnemy::OnOwnerStop();
    StopAllRoutines();
}

// ---------------------------------------------------------------- King Julius

void EnemyKingJuliusSkill5::SetData(const SkillData& record) {
    GrandoSummonSkill::SetData(record);
    auto h = CombatEvent::Handler::Bind(this, &EnemyKingJuliusSkill5::HandleOnKill);
    // Taken off the earlier boss before it is added, so a repeated SetData does not make one kill
    // count twice.
    if (BaseEnemy* old = subscribed_.Get()) old->OnKill.Remove(h);
    subscribed_ = enemy;
    if (BaseEnemy* e = enemy.Get()) e->OnKill.Add(h);
}

void EnemyKingJuliusSkill5::HandleOnKill(float, DamageType, AttackType, BaseUnit* attacker, BaseUnit* target) {
    HandleUnitOutRange(target, attacker);
}

void EnemyKingJuliusSkill5::HandleUnitOutRange(BaseUnit* unit, BaseUnit* killer) {
    if (!IsLiveUnit(unit) || !unit->IsDeath() || unit->id < 0) return;
    if (killer != enemy.Get()) return;
    auto* hero = dynamic_cast<BaseHero*>(unit);
    if (hero && !hero->IsRealHero()) return;  // Roroz, the summoned hero
    if (dynamic_cast<GolemMinion*>(unit)) return;  // the fire golem of the ancient-of-fire tower
    Summon(unit);
}

// ---------------------------------------------------------------- Narazal Mother

RangeUnit* EnemyNarazalMotherSkill2::Range() {
    // Searched by child name until found, then kept; with no match the next call searches again.
    if (!rangeUnit && gameObject())
        for (auto* r : gameObject()->GetComponentsInChildren<RangeUnit>(true))
            if (r->gameObject()->name() == rangeName) {
                rangeUnit = r;
                break;
            }
    return rangeUnit.Get();
}

void EnemyNarazalMotherSkill2::SetData(const SkillData& record) {
    GrandoSummonSkill::SetData(record);
    range = Skill::SkillValues::Range(data);
    if (RangeUnit* r = Range()) {
        r->SetRange(range);
        // The circle may keep this callback longer than the skill lives, so it holds a checked Ref
        // and not a bare pointer.
        engine::Ref<EnemyNarazalMotherSkill2> self(this);
        r->EnemyOutRange = [self](BaseUnit* u) {
            if (self) self->HandleUnitOutRange(u);
        };
    }
}

void EnemyNarazalMotherSkill2::HandleUnitOutRange(BaseUnit* unit) {
    // Living units leave the circle too, simply by walking out; the death test drops them.
    if (!IsLiveUnit(unit) || !unit->IsDeath() || unit->id < 0 || !unit->CanGetSoul()) return;
    Summon(unit);
}
