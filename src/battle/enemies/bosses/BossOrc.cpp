#include "battle/enemies/bosses/BossOrc.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "battle/core/TemplateReads.h"
#include "battle/core/bullets/projectiles/MagicBall.h"
#include "battle/core/map/MapController.h"
#include "battle/core/units/UnitRanges.h"
#include "battle/enemies/EnemySpawner.h"
#include "battle/enemies/bosses/BossKit.h"
#include "battle/enemies/ordinary/EnemyOrc.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "foundation/events/EventManager.h"
#include "foundation/time/TimeManager.h"
#include "foundation/util/RandomUtils.h"

// ---------------------------------------------------------------- the boss

void BossOrc::Awake() {
    BaseRangedEnemy::Awake();
    rangeAttack = Boss::FindRange(this, "rangeAttack");
    OnMessage("Attack", [this] { Attack(); });
    OnMessage("AttackRange", [this] { AttackRange(); });
    OnMessage("ShowEffectAttackRange", [this] { ShowEffectAttackRange(); });
}

void BossOrc::Init(const Map::WayPoint* wp) {
    BaseRangedEnemy::Init(wp);
    Boss::SetHealthBarVisible(this, true);
    ShowHealthBar();
}

void BossOrc::ShowHealthBar() { Boss::ShowBossBar(this); }

void BossOrc::AttackRange() {
    BaseUnit* t = tempRangeTarget.Get();
    if (!IsLiveUnit(t) || IsDeath()) return;
    targetBow = t;
    auto* ball = Boss::Bullet<MagicBossOrc>(myMagic);
    if (!ball) return;
    float damage = RandomUtils::Range(minRangedDamage, maxRangedDamage);
    engine::Vec3 at = Position() + firePointOffset;
    at.x += SideShift(0.5f);
    if (ball->gameObject()) ball->gameObject()->SetPosition(at);
    ball->damageType = DamageType::MAGIC;
    ball->Init(damage, this, t, nullptr, false, 0);
}

void BossOrc::ShowEffectAttackRange() {
    if (efAttackRange < 0) return;
    engine::Vec3 at = Position() + firePointOffset;
    at.x += SideShift(0.453f);
    Boss::ShowEffect(efAttackRange, at);
}

void BossOrc::Attack() {
    if (IsDeath()) return;
    float damage = std::max(0.0f, RandomUtils::Range(minDamage, maxDamage));
    // The smash strikes what its circle holds, and the circle rests until the next swing.
    for (BaseUnit* u : Boss::LiveUnits(rangeAttack.Get())) EventAttack(damage, damageType, AttackType::MELEE, this, u);
    SetSmashCircle(false);
    if (efAttack >= 0) {
        engine::Vec3 at = Position();
        at.x += SideShift(0.5f);
        Boss::ShowEffect(efAttack, at);
    }
}

void BossOrc::SetSmashCircle(bool on) {
    if (RangeUnit* r = rangeAttack.Get())
        if (auto* c = r->myCircle.Get()) c->SetEnabled(on);
}

void BossOrc::UpdateManually() {
    if (AIState == AI_STATE::ATTACK) {
        // A blocker that fell or left before it came close (or without letting go) would hold the
        // boss waiting for good, out of every tower's reach at its gate: it walks on at once.
        if (!IsDeath() && !isAnim) {
            BaseUnit* held = target.Get();
            const bool heldGone = held ? (!Blocker() || !held->gameObject()->activeInHierarchy()) : (isChallenged || !canAttack);
            if (heldGone) {
                OnCancelCombat();
                return;
            }
        }
        if (!canAttack || !readyToAttack || isStun() || isAnim || IsDeath()) return;
        Skill::BaseSkillEnemy* skill = GetSkillActiveReady();
        if (skill && !isSilent()) {
            SetReadyAttack(attackSpeed);
            skill->PlaySkill();
            return;
        }
        if (isChallenged) {
            if (!SwingAtBlocker()) return;
            SetSmashCircle(true);
            Boss::ClipEvent(this, this, TIME_BLOW, [this] { Attack(); });
        } else {
            if (!AimRangeShotAtLive()) return;
            if (!Anim()) {
                ShowEffectAttackRange();
                AttackRange();
            }
        }
        SetReadyAttack(attackSpeed);
        return;
    }
    if (AIState == AI_STATE::MOVE && !isStun()) {
        // Any ready skill makes it stop to cast (unless it reaches its next point this frame).
        if (GetSkillActiveReady() && ValidIndex(nextPoint)) {
            float step = moveSpeed * TimeManager::Instance().GetDeltaTime();
            engine::Vec2 d = P(nextPoint).xy() - Position().xy();
            if (d.x * d.x + d.y * d.y >= step * step) {
                ResetTrigger("move");
                canAttack = true;
                AIState = AI_STATE::ATTACK;
                return;
            }
        }
        BaseEnemy::UpdateManually();
    }
}

void BossOrc::StopLife() {
    BaseRangedEnemy::StopLife();
    CancelInvoke();
    targetBow.Reset();
}

// ---------------------------------------------------------------- healing

void BossOrcSkill0::Awake() {
    range = Boss::FindRange(this, rangeName);
    OnMessage("ReadySkill0", [this] { ReadySkill0(); });
}

void BossOrcSkill0::OnRecord() {
    if (range) range->SetRange(Skill::SkillValues::Region(data));
    ratio = Skill::SkillValues::Get(data, "ratio") / 100.0f;
    checkSkill = false;
    // The check lives with this life of the boss (cancelled at its end).
    CancelInvoke();
    CheckReady();
    InvokeRepeating([this] { CheckReady(); }, TIME_CHECK, TIME_CHECK);
}

void BossOrcSkill0::CheckReady() {
    if (isReady && checkSkill) return;
    BaseEnemy* boss = enemy.Get();
    if (!boss || boss->IsDeath()) {
        checkSkill = false;
        return;
    }
    bool need = boss->health < boss->maxHealth * ratio;
    for (BaseUnit* u : Boss::LiveUnits(range.Get()))
        if (u->health < u->maxHealth * ratio) need = true;
    checkSkill = need;
}

bool BossOrcSkill0::CheckCondition() { return isReady && checkSkill; }

void BossOrcSkill0::PlaySkill() {
    StartCooldown();
    BaseEnemy* boss = enemy.Get();
    if (!boss) return;
    boss->SetTrigger("skill0");
    list.clear();
    if (boss->health < boss->maxHealth * ratio) list.emplace_back(boss);
    std::vector<BaseUnit*> around = Boss::LiveUnits(range.Get());
    float region = Skill::SkillValues::Region(data);
    for (auto it = around.rbegin(); it != around.rend() && float(list.size()) <= region; ++it)
        if ((*it)->health < (*it)->maxHealth && *it != boss) list.emplace_back(*it);
    checkSkill = false;
    Boss::ClipEvent(boss, this, TIME_EVENT, [this] { ReadySkill0(); });
}

void BossOrcSkill0::ReadySkill0() {
    BaseEnemy* boss = enemy.Get();
    if (!boss || boss->IsDeath()) return;
    boss->PlaySkillSound(0);
    float value = Skill::SkillValues::Value(data);
    for (auto& ref : list) {
        BaseUnit* u = ref.Get();
        if (!IsLiveUnit(u) || u->IsDeath()) return;  // the heal stops at the first one gone
        u->EventTakeDamage(-value, DamageType::DIRECT, AttackType::DAMAGE_OVER_TIME, nullptr, u);
        if (efHealth >= 0)
            if (BaseEffect* fx = Boss::ShowEffect(efHealth, u->Position()))
                if (auto* a = fx->gameObject() ? fx->gameObject()->GetComponent<engine::Animator>() : nullptr)
                    a->SetBool("isBoss", u->IsType(UnitType::BOSS));
    }
    boss->isAnim = false;
}

void BossOrcSkill0::OnOwnerStop() {
    BaseSkillEnemy::OnOwnerStop();
    CancelInvoke();
    list.clear();
    checkSkill = false;
}

// ---------------------------------------------------------------- call orcs

void BossOrcSkill1::Awake() {
    OnMessage("ReadySkill1_0", [this] { ReadySkill1_0(); });
    OnMessage("ReadySkill1", [this] { ReadySkill1(); });
}

void BossOrcSkill1::OnRecord() {
    // Held back for the first seconds of each life.
    StartCooldown(TIME_FIRST_READY);
}

void BossOrcSkill1::PlaySkill() {
    StartCooldown();
    BaseEnemy* boss = enemy.Get();
    if (!boss) return;
    boss->SetTrigger("skill1");
    Boss::ClipEvent(boss, this, TIME_EVENT, [this] {
        ReadySkill1_0();
        ReadySkill1();
    });
}

void BossOrcSkill1::ReadySkill1_0() {
    if (BaseEnemy* boss = enemy.Get(); boss && effectBoss >= 0) Boss::ShowEffect(effectBoss, boss->Position());
}

void BossOrcSkill1::ReadySkill1() {
    BaseEnemy* boss = enemy.Get();
    if (!boss || boss->IsDeath()) return;
    boss->PlaySkillSound(RandomUtils::Range(1, 3));
    auto* pool = EnemySpawner::Instance();
    auto* map = Map::MapController::Instance();
    float value = Skill::SkillValues::Value(data);
    const auto& lane = boss->Lane();
    int cp = std::clamp(boss->currentPoint, 0, std::max(0, int(lane.size()) - 1));
    int np = std::min(cp + 1, int(lane.size()) - 1);
    float progress = 0;
    if (!lane.empty() && np != cp) {
        float seg = (lane[size_t(np)].xy() - lane[size_t(cp)].xy()).Length();
        float along = (boss->Position().xy() - lane[size_t(cp)].xy()).Length();
        progress = seg > 1e-6f ? along / seg : 0;
    }
    for (int i = 0; float(i) < value && pool; ++i) {
        BaseEnemy* orc = pool->GetEnemy(target, boss->HealthIncrease(), boss->DamageIncrease(), boss->ArmorIncrease(),
                                        boss->ResistanceIncrease(), boss->MoveSpeedIncrease());
        if (!orc) break;
        const Map::WayPoint* wp = map ? map->GetWayPoint(boss->gate, true) : boss->Path();
        if (!wp) wp = boss->Path();
        orc->Init(wp);
        orc->gate = boss->gate;
        EventManager::OnNewEnemySpawned(orc);
        orc->FindPoint(cp, progress, 0.3f);
        if (auto* o = dynamic_cast<EnemyOrc*>(orc)) o->DeplayMove(1);
        if (effectOrc >= 0) Boss::ShowEffect(effectOrc, orc->Position());
    }
    boss->isAnim = false;
}

void BossOrcSkill1::OnOwnerStop() {
    BaseSkillEnemy::OnOwnerStop();
    CancelInvoke();
}
