/*
 * Drives a boss who fights whoever blocks him, can cast a teleport when nobody does, and can be
 * moved onto another lane. UpdateManually handles the ATTACK state itself and leaves every other
 * state to BaseEnemy. Teleport targets are stored as shares of a lane's length and turned into a
 * point index when needed. A landing is passed on through OnTeleport, which Init clears, so
 * listeners have to join after Init.
 */
#include "battle/enemies/bosses/julius/EnemyKingJulius.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "battle/core/ListenOnce.h"
#include "battle/core/TemplateReads.h"
#include "battle/core/effects/stats/StatEffects.h"
#include "battle/core/map/MapController.h"
#include "battle/core/map/WayPoint.h"
#include "battle/enemies/BaseSkillEnemy.h"
#include "battle/enemies/bosses/BossKit.h"
#include "battle/enemies/bosses/julius/KingJuliusSkills.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/util/RandomUtils.h"

namespace {
// Adds the straight xy distances between neighbouring points. (0,0), (3,4), (3,6) give 5 + 2 = 7;
// a lane of one point or none gives 0.
float LaneLength(const std::vector<engine::Vec3>& pts) {
    float len = 0;
    for (size_t i = 1; i < pts.size(); ++i) len += (pts[i].xy() - pts[i - 1].xy()).Length();
    return len;
}
}  // namespace

void EnemyKingJulius::ReadFields(const nlohmann::json& fields) {
    BaseEnemy::ReadFields(fields);
    if (auto it = fields.find("teleportPoint"); it != fields.end() && it->is_array()) {
        teleportPoint.clear();
        for (const auto& p : *it) {
            if (!p.is_object()) continue;
            EnemyJuliusTeleportPoint tp;
            tp.process = p.value("process", 0.0f);
            tp.gate = p.value("gate", 0);
            teleportPoint.push_back(tp);
        }
    }
    if (auto it = fields.find("effectTf"); it != fields.end() && it->is_array() && it->size() >= 2)
        effectTf = {(*it)[0].get<float>(), (*it)[1].get<float>(), 0};
    TemplateReads::Read(fields, "lightning", Lightning, "skill0", Skill0, "skill1", Skill1, "skill2", Skill2,
                        "skill3", Skill3, "skill4", Skill4, "deadScream", DeadScream);
}

void EnemyKingJulius::Awake() {
    BaseEnemy::Awake();
    OnMessage("Attack", [this] { Attack(); });
    OnMessage("ShowEffectDead", [this] { ShowEffectDead(); });
}

void EnemyKingJulius::OnEnable() {
    BaseEnemy::OnEnable();
    isSummonGrandoReady = true;
}

void EnemyKingJulius::SetData(const BaseUnitData* data) {
    if (gameObject()) {
        skills.clear();
        for (auto* s : gameObject()->GetComponents<Skill::BaseSkillEnemy>()) skills.emplace_back(s);
    }
    BaseEnemy::SetData(data);
}

void EnemyKingJulius::Init(const Map::WayPoint* wp) {
    BaseEnemy::Init(wp);
    SortSkill();
    SetShow(true);
    OnTeleport.Clear();
    ListenOnce(OnNewEffectAdded, this, &EnemyKingJulius::HandleOnNeweffectAdded);
    ShowHealthBar();
}

void EnemyKingJulius::HandleOnNeweffectAdded(DynamicEffect* effect) {
    // Stat effects pass whatever their direction, so a slow can still reach him; anything else
    // must count as a buff or is marked unacceptable.
    if (!effect || dynamic_cast<AffectStatEffect*>(effect)) return;
    if (!CheckIsEffectBuff(effect)) effect->isAcceptable = false;
}

void EnemyKingJulius::UpdateManually() {
    if (AIState != AI_STATE::ATTACK) {
        BaseEnemy::UpdateManually();
        return;
    }
    if (IsDeath()) return;
    if (!Blocker()) {
        // Nobody blocks him: the attack step was asked for his teleport (a hit took him below
        // its threshold), which he casts from the walk; otherwise his blocker fell or left and he
        // walks on.
        Skill::EnemyKingJuliusSkill4* teleport = GetTeleportSkill();
        if (!teleport || teleport->IsTeleporting() || !teleport->CheckCondition()) {
            OnCancelCombat();
            return;
        }
        // While he waits for the cooldown, a stun or an animation he stays in ATTACK, so the next
        // step tries the teleport again. Silence, below, makes him give it up and walk.
        if (!readyToAttack || isStun() || isAnim) return;
        if (!CheckCanSkill() || isSilent()) {
            OnCancelCombat();
            return;
        }
        SetReadyAttack(attackSpeed);
        teleport->PlaySkill();
        return;
    }
    if (!canAttack || !readyToAttack || isStun() || isAnim) return;
    Skill::BaseSkillEnemy* skill = GetSkillActiveReady();
    SetReadyAttack(attackSpeed);
    UpdateDirection();
    if (skill && CheckCanSkill() && !isSilent()) {
        skill->PlaySkill();
    } else {
        JuliusAttack();
    }
}

void EnemyKingJulius::JuliusAttack() {
    static const char* kStrikes[] = {"attack0", "attack1", "attack2"};
    SetTrigger(kStrikes[RandomUtils::Range(0, 3)]);
    // The hit comes from the "Attack" message bound in Awake; without an animator no clip can send
    // it, so the hit is made at once.
    if (!Anim()) Attack();
}

void EnemyKingJulius::ShowHealthBar() { Boss::ShowBossBar(this); }

bool EnemyKingJulius::GetChallenged(BaseUnit* challenger) {
    if (!challenger) return false;
    if (IsDeath()) return BaseEnemy::GetChallenged(challenger);
    canAttack = false;
    target = challenger;
    if (!IsAnimationTag("attack") && !IsAnimationTag("skill")) {
        ResetAnimMove();
        SetTrigger("idle");
    }
    AIState = AI_STATE::ATTACK;
    return true;
}

engine::Vec3 EnemyKingJulius::BladeEffectPosition() const {
    // The x offset mirrors with his facing: at x = 2 the blade is at 2.03 when flipped, else at
    // 1.97. The z offset is a tenth of the y offset, as in GetTeleportPosition.
    return Position() + (IsFlip() ? engine::Vec3{0.03f, 0.365f, 0.0365f} : engine::Vec3{-0.03f, 0.365f, 0.0365f});
}

void EnemyKingJulius::ShowEffectDead() {
    Boss::ShowEffect(JULIUS_DEAD_EFFECT, BladeEffectPosition(), 0, IsFlip(), 1);
    Boss::PlayClip(DeadScream.GetClip(-1));
}

void EnemyKingJulius::SetShow(bool isShow) {
    shown_ = isShow;
    if (myRenderer) myRenderer->SetEnabled(isShow);
    else if (gameObject())
        if (auto* r = gameObject()->GetComponent<engine::SpriteRenderer>()) r->SetEnabled(isShow);
    Boss::SetHealthBarVisible(this, isShow);
}

void EnemyKingJulius::SetInitTeleportPosition(engine::Vec3 position) {
    PlaceAt(position);
    AIState = AI_STATE::NONE;
}

// Teleports are numbered from 1. With three points, 3 gives the last, while 0 or 4 falls back to
// the first; only an empty list gives null. The pointer is void once ReadFields refills the list.
const EnemyJuliusTeleportPoint* EnemyKingJulius::GetTeleportPoint(int n) const {
    if (teleportPoint.empty()) return nullptr;
    int i = n - 1;
    if (i < 0 || i >= int(teleportPoint.size())) i = 0;
    return &teleportPoint[size_t(i)];
}

float EnemyKingJulius::CurrentLaneLength() const { return LaneLength(Lane()); }

engine::Vec3 EnemyKingJulius::GetTeleportPosition(int n) const {
    engine::Vec3 p = Position();
    const EnemyJuliusTeleportPoint* tp = GetTeleportPoint(n);
    auto* map = Map::MapController::Instance();
    if (tp && map) {
        if (const Map::WayPoint* w = map->GetWayPoint(tp->Gate(), false)) {
            // The share of his present lane's length, rounded, is the index into the target lane's
            // points: 40 units at 25 percent gives point 10. An index outside the list leaves p at
            // his own position, as a missing map or lane does.
            int i = int(std::nearbyint(CurrentLaneLength() * tp->Process()));
            if (i >= 0 && i < int(w->points.size())) p = w->points[size_t(i)];
        }
    }
    return {p.x, p.y, p.y / 10.0f};
}

int EnemyKingJulius::CalculateCurrentPointTeleport(int n) const {
    const EnemyJuliusTeleportPoint* tp = GetTeleportPoint(n);
    auto* map = Map::MapController::Instance();
    if (!tp || !map) return 0;
    const Map::WayPoint* w = map->GetWayPoint(tp->Gate(), false);
    if (!w) return 0;
    float a = std::nearbyint(CurrentLaneLength() * tp->Process());
    // Keeps the index two short of the target lane's length, since TeleportToPoint also uses the
    // point after it: with both lanes 40 long, 100 percent gives 38 and nextPoint 39. The max
    // keeps the upper bound from going below 0, which std::clamp requires.
    float hi = std::max(0.0f, LaneLength(w->points) - 2);
    return int(std::nearbyint(std::clamp(a, 0.0f, hi)));
}

void EnemyKingJulius::TeleportToPoint(int n, engine::Vec3 position) {
    auto* map = Map::MapController::Instance();
    const EnemyJuliusTeleportPoint* tp = GetTeleportPoint(n);
    if (!map || !tp) return;
    const Map::WayPoint* w = map->GetWayPoint(tp->Gate(), false);
    if (!w) return;
    // The path is set before the indices that refer to it. With no map, teleport point or lane,
    // the returns above leave him on his old path.
    SetPath(w, tp->Gate());
    currentPoint = CalculateCurrentPointTeleport(n);
    nextPoint = currentPoint + 1;
    FindPoint(currentPoint, position);
    SetPoistion(position);
}

Skill::EnemyKingJuliusSkill4* EnemyKingJulius::GetTeleportSkill() const {
    for (const auto& ref : skills)
        if (auto* s = dynamic_cast<Skill::EnemyKingJuliusSkill4*>(ref.Get())) return s;
    // A skill without a record is still his (an unsorted list may not hold it yet).
    return gameObject() ? gameObject()->GetComponent<Skill::EnemyKingJuliusSkill4>() : nullptr;
}

// Moves nobody; it only tells the listeners, among them the throne scene once it holds him.
void EnemyKingJulius::InvokeTeleport(int n, engine::Vec3 position) { OnTeleport.Raise(n, position); }
