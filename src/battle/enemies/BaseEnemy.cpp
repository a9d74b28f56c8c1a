/*
 * Runs an enemy through one pooled life: set-up, the walk along a lane of points, the fight with a
 * blocker, and the end by death or at the last point. UpdateManually drives it each frame by
 * AIState: MOVE steps toward the next point, ATTACK strikes the held target or goes back to
 * walking. SetReferentNewEnemy has to come before SetData, because it clears the rewards and
 * gathers the skills that SetData fills; Init with a lane then starts the life. Cooldowns, stun
 * ends and the return to the pool are timed calls, and StopLife cancels those that belong to the
 * running life.
 */
#include "battle/enemies/BaseEnemy.h"

#include <algorithm>
#include <any>
#include <cmath>

#include <nlohmann/json.hpp>

#include "battle/core/effects/BaseEffect.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/map/WayPoint.h"
#include "battle/enemies/BaseSkillEnemy.h"
#include "battle/enemies/EnemySpawner.h"
#include "data/units/BaseUnitData.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/core/Constants.h"
#include "foundation/core/SoundManager.h"
#include "foundation/events/EventManager.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/time/TimeManager.h"
#include "foundation/util/RandomUtils.h"

using ModuleUpdateManager::UpdateManager;

namespace {
constexpr int kTeleportEffectId = 37;

// Points closer than 1e-6 give a zero vector instead of a division by zero. From (0, 0) to (3, 4)
// it gives (0.6, 0.8, 0); z is left out because it only holds drawing depth.
engine::Vec3 Unit2D(engine::Vec3 from, engine::Vec3 to) {
    engine::Vec2 d = to.xy() - from.xy();
    float len = d.Length();
    if (len <= 1e-6f) return {};
    return {d.x / len, d.y / len, 0};
}

float Sqr2D(engine::Vec3 a, engine::Vec3 b) {
    float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

void PlayClip(const std::string& clip) {
    if (clip.empty()) return;
    if (auto* s = SoundManager::Instance()) s->PlaySound(clip);
}
}  // namespace

// ---------------------------------------------------------------- set-up

void BaseEnemy::Awake() {
    BaseUnit::Awake();
    healthBarModule = HealthBarModule::Ensure(gameObject());
    // What the clips' events call.
    OnMessage("Attack", [this] { Attack(); });
    OnMessage("SetIsAnim", [this](const std::any& arg) {
        // The pointer form of any_cast gives null for another type, so a message without an
        // animation event is ignored.
        if (const auto* ev = std::any_cast<engine::AnimationEvent>(&arg)) SetIsAnim(ev->intParameter);
    });
}

void BaseEnemy::SubscribeSounds() {
    // A unit drops the handlers of its last life when it comes out of the pool, so each spawn
    // subscribes again.
    auto attack = CombatEvent::Handler::Bind(this, &BaseEnemy::HandleAttackSound);
    auto hurt = CombatEvent::Handler::Bind(this, &BaseEnemy::HandleTakeDamageSound);
    auto die = CombatEvent::Handler::Bind(this, &BaseEnemy::HandleDieSound);
    // Removing before adding keeps a second call in the same life from playing each sound twice.
    OnAttack.Remove(attack);
    OnTakeDamage.Remove(hurt);
    OnGetKilled.Remove(die);
    if (AttackSound.HasClips() && playAttackSoundOnAttack_) OnAttack.Add(attack);
    if (TakeDamageSound.HasClips()) OnTakeDamage.Add(hurt);
    if (DieSound.HasClips()) OnGetKilled.Add(die);
}

void BaseEnemy::HandleAttackSound(float, DamageType, AttackType, BaseUnit*, BaseUnit*) { PlayAttackSound(); }
void BaseEnemy::HandleTakeDamageSound(float, DamageType, AttackType, BaseUnit*, BaseUnit*) { PlayTakeDamageSound(); }
void BaseEnemy::HandleDieSound(float, DamageType, AttackType, BaseUnit*, BaseUnit*) { PlayDieSound(); }

void BaseEnemy::OnEnable() {
    if (auto* a = Anim()) {
        a->SetFloat("attack_speed", 1);
        a->SetFloat("move_speed", 1);
    }
    UpdateManager::Instance().Register(this);
}

void BaseEnemy::OnDisable() { UpdateManager::Instance().Unregister(this); }

void BaseEnemy::OnDestroy() {
    // Unregistering comes before the base teardown, so the update manager is not left holding a
    // destroyed enemy.
    UpdateManager::Instance().Unregister(this);
    BaseUnit::OnDestroy();
}

void BaseEnemy::ReadFields(const nlohmann::json& fields) {
    // A missing key leaves the sounds as they were.
    auto sounds = [&](const char* key, EnemySounds& s) {
        if (auto it = fields.find(key); it != fields.end()) s.Read(*it);
    };
    sounds("attackSound", AttackSound);
    sounds("takeDamageSound", TakeDamageSound);
    sounds("dieSound", DieSound);
    sounds("skillSound", SkillSound);
    sounds("spawnSound", SpawnSound);
    if (auto it = fields.find("timeDelayPushEnemy"); it != fields.end() && it->is_number())
        timeDelayPushEnemy = std::max(0.0f, it->get<float>());
    // An array replaces the whole list, and entries that are not integers are dropped. An empty
    // array therefore leaves the enemy with no types.
    if (auto it = fields.find("types"); it != fields.end() && it->is_array()) {
        myType.clear();
        for (const auto& t : *it)
            if (t.is_number_integer()) myType.push_back(static_cast<UnitType>(t.get<int>()));
    }
    // Out-of-range sizes are pulled to the nearest end: 9 becomes 3 and -1 becomes 0.
    if (auto it = fields.find("size"); it != fields.end() && it->is_number_integer())
        mySize = static_cast<UnitSize>(std::clamp(it->get<int>(), 0, 3));
}

void BaseEnemy::SetData(const BaseUnitData* data) {
    if (!data) return;
    BaseUnit::SetData(data);
    // The base stats are taken from whatever record comes in; rewards, life cost and skills need
    // an enemy record, and without one they keep their values.
    auto* record = dynamic_cast<const BaseEnemyData*>(data);
    if (!record) return;
    goldDrop = record->goldDrop;
    cost = record->life;
    gemDrop = record->gemDrop;
    chanceDropGem = record->chanceDropGem;
    expGain = record->expGain;
    if (auto list = const_cast<BaseEnemyData*>(record)->GetSkills()) SetSkillData(*list);
}

// Skills and records are paired by position, so this has to run before SortSkill reorders the
// list. With three skills and two records, the third skill is marked not ready.
void BaseEnemy::SetSkillData(const std::vector<SkillData>& list) {
    for (size_t i = 0; i < skills.size(); ++i) {
        Skill::BaseSkillEnemy* s = skills[i].Get();
        if (!s) continue;
        if (i < list.size()) s->SetData(list[i]);
        else s->isReady = false;
    }
}

// Wipes what the last life left and rebuilds the skill list from the object's components, in
// component order. Skills stay not ready here; their data comes later through SetData.
void BaseEnemy::SetReferentNewEnemy() {
    target.Reset();
    effectPoint = {0, 0.3f, -0.01f};
    effectHeadPoint = {0, 0.6f, -0.01f};
    goldDrop = gemDrop = chanceDropGem = expGain = 0;
    isDead = false;
    canAttack = false;
    skills.clear();
    if (gameObject()) {
        for (auto* s : gameObject()->GetComponents<Skill::BaseSkillEnemy>()) {
            s->enemy = this;
            s->isReady = false;
            s->skillType = Skill::SKILL_TYPE::ACTIVE;
            skills.emplace_back(s);
        }
    }
    gate = currentPoint = nextPoint = 0;
    isAnim = false;
    AIState = AI_STATE::NONE;
    readyToAttack = false;
    prepared_ = true;
}

// Swaps the lane without moving the enemy or touching its point indices, so the caller has to
// bring those in line with the new points, for example through FindPoint.
void BaseEnemy::SetPath(const Map::WayPoint* wp, int g) {
    path_ = wp;
    lane_.clear();
    if (wp) lane_ = wp->points;
    // No point has index -1, so a goal kept from the old lane cannot pass for one of the new lane.
    goalIndex_ = -1;
    gate = g;
}

void BaseEnemy::Init(const Map::WayPoint* wp) {
    Init();
    lifeRunning_ = true;
    // The base version is called on purpose: this class's RemoveStun would also fire a "move"
    // trigger before the lane is set.
    if (isStun()) BaseUnit::RemoveStun();
    SetIsSilent(false);
    SubscribeSounds();
    readyToAttack = true;
    canAttack = true;
    SetUnitDetectAttack(true);
    ShowHealthBar();
    path_ = wp;
    lane_.clear();
    if (wp) lane_ = wp->points;
    goalIndex_ = -1;
    currentPoint = 0;
    nextPoint = 1;
    walked_ = 0;
    ResetTrigger("idle");
    if (auto* a = Anim()) {
        a->SetFloat("move_speed", 1);
        a->SetFloat("attack_speed", 1);
    }
    ResetAnimMove();
    if (lane_.size() >= 2) {
        PlaceAt(lane_[0]);
        SetDirection(Unit2D(lane_[0], lane_[1]));
    } else if (lane_.size() == 1) {
        PlaceAt(lane_[0]);
        // On a one-point lane the goal is the point it stands on, which is also the last, so the
        // first real step counts as reaching the end.
        nextPoint = 0;
    }
    isAnim = false;
    AIState = lane_.empty() ? AI_STATE::NONE : AI_STATE::MOVE;
    target.Reset();
    isReverseMove = false;
    PlaySpawnSound();
    // Listeners are told last, when the enemy is placed, facing its lane and in its starting
    // state.
    if (gameObject())
        for (auto* l : gameObject()->GetComponents<IEnemySpawnListener>()) l->OnEnemySpawn(*this);
}

// The arguments are fractions, so 0.5 turns 100 health into 150. The maxima are multiplied in
// place: a second call without fresh stats compounds, giving 225.
void BaseEnemy::SetUpgradeData(float hp, float dmg, float arm, float res, float speed) {
    healthIncrease = hp;
    damageIncrease = dmg;
    armorIncrease = arm;
    resistanceIncrease = res;
    moveSpeedIncrease = speed;
    maxHealth *= 1 + hp;
    minDamage *= 1 + dmg;
    maxDamage *= 1 + dmg;
    minRangedDamage *= 1 + dmg;
    maxRangedDamage *= 1 + dmg;
    maxArmor *= 1 + arm;
    maxResistance *= 1 + res;
    maxMoveSpeed *= 1 + speed;
}

// ---------------------------------------------------------------- engagement

void BaseEnemy::CancelChallengerCombat(BaseUnit* challenger) {
    if (!IsLiveUnit(challenger)) return;
    challenger->OnCancelCombat();
}

// Stops the enemy for a challenger that is still on its way. canAttack stays false until
// OnTargetComeClose, so the enemy waits in idle and does not strike at a distance.
bool BaseEnemy::GetChallenged(BaseUnit* challenger) {
    if (!challenger) return false;
    if (IsDeath()) {
        CancelChallengerCombat(challenger);
        auto& seen = challenger->enemyInSight;
        // A dead enemy also takes itself out of the challenger's sight list, so that it is not
        // picked again from there.
        seen.erase(std::remove(seen.begin(), seen.end(), static_cast<BaseUnit*>(this)), seen.end());
        return false;
    }
    canAttack = false;
    target = challenger;
    ResetAnimMove();
    SetTrigger("idle");
    AIState = AI_STATE::ATTACK;
    return true;
}

// A null answer while in ATTACK is what UpdateManually takes as the sign to walk on.
BaseUnit* BaseEnemy::Blocker() const {
    if (AIState != AI_STATE::ATTACK) return nullptr;
    BaseUnit* t = target.Get();
    return IsLiveUnit(t) && !t->IsDeath() ? t : nullptr;
}

void BaseEnemy::OnTargetComeClose(BaseUnit* t) {
    if (!t) return;
    target = t;
    canAttack = true;
}

// A living enemy turns back to its lane, and SetDirection fires the move trigger along with it. A
// dead one keeps its state and just drops the target.
void BaseEnemy::OnCancelCombat() {
    if (!IsDeath()) {
        AIState = lane_.empty() ? AI_STATE::NONE : AI_STATE::MOVE;
        if (ValidIndex(nextPoint)) SetDirection(Unit2D(Position(), P(nextPoint)));
    }
    target.Reset();
}

void BaseEnemy::CheckCancelCombat() {
    BaseUnit* t = target.Get();
    // The target is released only if it is fighting this enemy; one that has moved on to another
    // opponent is not disturbed.
    if (t && t->target.Get() == this) CancelChallengerCombat(t);
}

void BaseEnemy::UpdateAIState() {
    // This reads the target that OnCancelCombat clears, so the order cannot be swapped.
    CheckCancelCombat();
    OnCancelCombat();
}

// ---------------------------------------------------------------- combat

void BaseEnemy::Attack() {
    // The clip's event comes some time after the swing began, so the target is checked again at
    // the moment of the hit.
    BaseUnit* t = target.Get();
    // A stun during the swing spares its target.
    if (!IsLiveUnit(t) || IsDeath() || isStun() || t->IsDeath()) return;
    EventAttack(GetDamageRandom(), damageType, AttackType::MELEE, this, t);
}

void BaseEnemy::TakeDamage(float damage, DamageType type, AttackType attackType, BaseUnit* attacker, BaseUnit* tgt) {
    BaseUnit::TakeDamage(damage, type, attackType, attacker, tgt);
    // Redrawn after the base call, so that the bar shows the health left by this hit.
    ShowHealthBar();
}

void BaseEnemy::ShowHealthBar() {
    if (HealthBarModule* bar = healthBarModule.Get()) bar->SetMinionHp(health, maxHealth);
}

std::string BaseEnemy::GetUnitTagKey() const { return "enemy/enemy_tag_" + std::to_string(id); }

void BaseEnemy::SetUnitDetectAttack(bool value) {
    // The layer doubles as the "can be targeted" flag, and IsHeldBeforeEntering reads it back.
    if (gameObject()) gameObject()->SetLayer(value ? LayerConstants::ENEMY : LayerConstants::DEFAULT);
}

// A resistance break stops an enemy's walk on the spot; one that walked, or has nothing to
// fight, walks on once it ends.
void BaseEnemy::HoldByResistanceBreak(float) {
    ResetAnimMove();
    if (auto* a = myAnim.Get()) a->SetTrigger("idle");
    SetIsStun(true);
}

void BaseEnemy::ReleaseFromResistanceBreak() {
    SetIsStun(false);
    if (!IsDeath() && (IsMove() || !target))
        if (auto* a = myAnim.Get()) a->SetTrigger("move");
}

void BaseEnemy::Stun(float time) {
    if (IsDeath()) return;
    BaseUnit::Stun(time);
    OnStunned();
    ResetAnimMove();
    SetTrigger("idle");
    if (auto* inv = Invoke::InvokeCallbackUtils::Instance) {
        // A time of zero or less schedules no end: such a stun lasts until something calls
        // RemoveStun.
        if (time > 0) inv->Invoke<BaseEnemy>(this, &BaseEnemy::OnStunEnd, time);
    }
}

void BaseEnemy::OnStunEnd() { RemoveStun(); }

void BaseEnemy::RemoveStun() {
    BaseUnit::RemoveStun();
    // A stun lifted early must drop its timer, or the old timer would cut short a later stun.
    Unschedule(&BaseEnemy::OnStunEnd);
    if (IsDeath()) return;
    // An enemy held in a fight stays in idle; a walker, or one without a target, goes back to its
    // walk clip.
    if (target && AIState != AI_STATE::MOVE) return;
    SetTrigger("move");
}

void BaseEnemy::ReadyToAttack() {
    isAnim = false;
    readyToAttack = true;
}

// The flag is shut at once and opened again by ReadyToAttack, which also clears isAnim.
void BaseEnemy::SetReadyAttack(float time) {
    readyToAttack = false;
    Schedule(&BaseEnemy::ReadyToAttack, time);
}

void BaseEnemy::SetReadyAnim(float time) {
    isAnim = true;
    Schedule(&BaseEnemy::ReadyToAnim, time);
}

void BaseEnemy::Schedule(void (BaseEnemy::*method)(), float time) {
    auto* inv = Invoke::InvokeCallbackUtils::Instance;
    // Without the timer service the method runs at once, so a cooldown ends immediately and does
    // not lock the enemy for good. Callers therefore set their flag before scheduling, as the call
    // may already undo it.
    if (!inv) {
        (this->*method)();
        return;
    }
    inv->Invoke<BaseEnemy>(this, method, std::max(0.0f, time));
}

void BaseEnemy::Unschedule(void (BaseEnemy::*method)()) {
    if (auto* inv = Invoke::InvokeCallbackUtils::Instance) inv->CancelInvoke<BaseEnemy>(this, method);
}

// ---------------------------------------------------------------- animation

namespace {
// The look-up itself, out of the way of the kept answer's short path (which the walk inlines).
[[gnu::noinline]] engine::Animator* FindAnimator(const engine::Object* o) {
    return o->GetComponent<engine::Animator>();
}
} // namespace

engine::Animator* BaseEnemy::Anim() const {
    const engine::Object* o = WalkObject();
    if (!o) return nullptr;
    // The kept animator is renewed when the object's component version changes. A null result is
    // kept too, so an object without an animator is not searched again each frame.
    if (animLookup_ != o->componentsVersion()) [[unlikely]] {
        anim_ = FindAnimator(o);
        animLookup_ = o->componentsVersion();
        KeepStepLines();
    }
    return anim_;
}

// Has to follow each renewal of anim_, because the last address comes from that animator. With no
// object the kept addresses are cleared.
void BaseEnemy::KeepStepLines() const {
    const char* o = reinterpret_cast<const char*>(walkObject_);
    if (!o) return SetStepLines(nullptr);
    SetStepLines(o, o + 64, o + 128, anim_ ? anim_->TagLine() : nullptr);
}

void BaseEnemy::SetTrigger(const std::string& key) {
    if (auto* a = Anim()) a->SetTrigger(key);
}

void BaseEnemy::ResetTrigger(const std::string& key) {
    if (auto* a = Anim()) a->ResetTrigger(key);
}

void BaseEnemy::SetBool(const std::string& key, bool value) {
    if (auto* a = Anim()) a->SetBool(key, value);
}

// A walk trigger left pending could pull the animator out of the idle or die clip requested next,
// so callers clear all three first.
void BaseEnemy::ResetAnimMove() {
    ResetTrigger("move");
    ResetTrigger("move_up");
    ResetTrigger("move_down");
}

namespace {
// Hashed once at start-up: the walkers ask for it every frame.
const int g_moveTagHash = engine::Animator::StringToHash("move");
int MoveTagHash() { return g_moveTagHash; }

// The animator that plays the enemy's moves: one whose controller has the "move" parameter.
const engine::Animator* MoveAnimator(const engine::Animator* a) {
    return a && a->HasParameter(MoveTagHash()) ? a : nullptr;
}
} // namespace

bool BaseEnemy::IsAnimationTag(std::string_view tag) const {
    const engine::Animator* a = MoveAnimator(Anim());
    if (!a) {
        // Without a move animator the state answers instead: "move" holds for an unstunned walker,
        // "idle" holds at all times, and other tags never do.
        if (tag == "move") return AIState == AI_STATE::MOVE && !isStun();
        return tag == "idle";
    }
    // The walkers ask for "move" every frame: its hash is kept.
    return a->currentTagHash() == (tag == "move" ? MoveTagHash() : engine::Animator::StringToHash(std::string(tag)));
}

bool BaseEnemy::IsMoveTag() const {
    // IsAnimationTag("move") without hashing the name each frame.
    const engine::Animator* a = MoveAnimator(Anim());
    // Has to give the same answer as IsAnimationTag("move"), so a change to one belongs in both.
    if (!a) return AIState == AI_STATE::MOVE && !isStun();
    return a->currentTagHash() == MoveTagHash();
}

void BaseEnemy::SetFlip(bool flip) {
    flip_ = flip;
    if (myRenderer) BaseUnit::SetFlip(flip);
    else if (gameObject())
        if (auto* r = gameObject()->GetComponent<engine::SpriteRenderer>()) r->SetFlipX(flip);
}

void BaseEnemy::UpdateDirection() {
    if (!target) return;
    direction_ = Unit2D(Position(), target->Position());
    // A flip of true means facing right, here as in SetDirection and UpdateFlip.
    SetFlip(direction_.x > 0);
}

void BaseEnemy::UpdateFlip(engine::Vec3 position) { SetFlip(position.x > Position().x); }

// ---------------------------------------------------------------- skills

Skill::BaseSkillEnemy* BaseEnemy::GetSkill(int index) const {
    if (index < 0 || index >= int(skills.size())) return nullptr;
    return skills[size_t(index)].Get();
}

// The first skill that passes wins, so the list order is the priority that SortSkill sets.
Skill::BaseSkillEnemy* BaseEnemy::GetSkillActiveReady() const {
    for (const auto& ref : skills) {
        Skill::BaseSkillEnemy* s = ref.Get();
        if (s && s->skillType == Skill::SKILL_TYPE::ACTIVE && s->CheckCondition()) return s;
    }
    return nullptr;
}

// Higher orders come first, and the stable sort keeps equal ones in their former sequence: orders
// 1, 3, 3 become 3, 3, 1. An empty reference counts as 0.
void BaseEnemy::SortSkill() {
    std::stable_sort(skills.begin(), skills.end(), [](const auto& a, const auto& b) {
        int oa = a ? a->Order() : 0, ob = b ? b->Order() : 0;
        return oa > ob;
    });
}

// ---------------------------------------------------------------- the frame step

void BaseEnemy::UpdateManually() {
    float dt = TimeManager::Instance().GetDeltaTime();
    switch (AIState) {
    case AI_STATE::MOVE:
        if (!isStun()) WalkStep(dt);
        break;
    case AI_STATE::ATTACK: {
        if (!IsDeath() && !Blocker()) {  // its blocker fell or left: walk on at once
            OnCancelCombat();
            // The step is taken in the same frame, so losing a blocker costs no time standing
            // still.
            if (AIState == AI_STATE::MOVE && !isStun()) WalkStep(dt);
            break;
        }
        // A strike needs the challenger close, the cooldown over, no stun and no running
        // animation; if one of these fails, the enemy waits for a later frame.
        if (!canAttack || !readyToAttack || isStun() || isAnim || IsDeath()) break;
        StrikeBlocker();
        break;
    }
    default: break;
    }
}

void BaseEnemy::StrikeBlocker() {
    Skill::BaseSkillEnemy* skill = GetSkillActiveReady();
    // The cooldown starts for a skill and a plain strike alike, and attackSpeed is passed as its
    // length, so a larger value means slower strikes. A silenced enemy falls back to the plain
    // strike even with a skill ready.
    SetReadyAttack(attackSpeed);
    UpdateDirection();
    if (skill && !isSilent()) {
        skill->PlaySkill();
    } else {
        SetTrigger("attack");
        if (!Anim()) Attack();  // no clip to call the hit frame: strike at once
    }
}

bool BaseEnemy::ArriveStep(float dt) {
    const engine::Vec3* goal = Goal();
    if (!goal) return false;
    return ArriveAt(moveSpeed * dt, Position(), *goal);
}

bool BaseEnemy::ArriveAt(float step, engine::Vec3 pos, engine::Vec3 goal) {
    const float sq = Sqr2D(pos, goal);
    // At speed 2 and a frame of 0.05 the step is 0.1: a goal 0.08 away is reached (0.0064 < 0.01),
    // while one exactly 0.1 away is not yet.
    if (sq >= step * step) return false;
    Arrive(goal, sq);
    return true;
}

void BaseEnemy::Arrive(engine::Vec3 goal, float sqrDistance) {
    // Only the distance really left is counted, not the full step, and walking backwards takes it
    // off again.
    walked_ += (isReverseMove ? -1.0f : 1.0f) * std::sqrt(sqrDistance);
    PlaceAt(goal);
    if (nextPoint == LastIndex()) OnGetLastPoint();
    else if (isReverseMove) OnReverseStepComplete();
    else OnStepComplete();
}

bool BaseEnemy::WalkStep(float dt, bool keepTurning) {
    const engine::Vec3* next = Goal();
    if (!next) return false;
    // The place and the goal are read once for both halves: nothing moves in between.
    float step = moveSpeed * dt;
    engine::Object* o = WalkObject();
    engine::Vec3 pos = o ? o->position() : engine::Vec3{};  // Position(), inlined
    engine::Vec3 goal = *next;
    // The arrival test on the difference the step below takes as well: the two differences only
    // change sign, so the squared distance is the same, bit for bit, and is worked out once.
    const engine::Vec2 d = goal.xy() - pos.xy();
    const float sq = d.x * d.x + d.y * d.y;
    // Written as a negation so that it decides exactly as ArriveAt does, even for a distance that
    // is not a number.
    if (!(sq >= step * step)) {
        Arrive(goal, sq);
        return true;
    }
    // The enemy moves only while the move clip plays, so it does not slide during an idle or
    // attack clip.
    if (IsMoveTag()) {
        engine::Vec2 p = engine::Vec2::MoveTowards(pos.xy(), goal.xy(), step);
        // The goal is at least one step away here, so the whole step is really walked.
        walked_ += isReverseMove ? -step : step;
        if (o) o->SetPosition({p.x, p.y, p.y / 10.0f});  // PlaceAt, with the object at hand
        return false;
    }
    if (!keepTurning) return false;
    timeWaitMoveCurrent += dt;
    // An enemy that has waited too long for its move clip fires the direction trigger again;
    // SetDirection also restarts the wait.
    if (timeWaitMoveCurrent > float(TIME_TO_UPDATE_DIRECTION)) SetDirection(direction_);
    return false;
}

// Moves the goal one point on, so 2 and 3 become 3 and 4. Past the last point, or when dead, the
// indices still change but the enemy does not turn.
void BaseEnemy::OnStepComplete() {
    ++currentPoint;
    ++nextPoint;
    if (IsDeath() || nextPoint > LastIndex()) return;
    if (nextPoint < 1) nextPoint = 1;
    SetDirection(Unit2D(Position(), P(nextPoint)));
}

void BaseEnemy::OnReverseStepComplete() {
    currentPoint = std::max(currentPoint - 1, 0);
    nextPoint = std::max(nextPoint - 1, 0);
    if (IsDeath() || currentPoint > LastIndex() || nextPoint > LastIndex()) return;
    if (nextPoint < 1) {
        currentPoint = 0;
        nextPoint = 1;
        SetDirection(Unit2D(Position(), P(0)));
        return;
    }
    SetDirection(Unit2D(Position(), P(nextPoint)));
}

void BaseEnemy::OnGetLastPoint() {
    // The enemy is marked dead and its life stopped before the gate event, so listeners meet one
    // that is already finished. No die clip plays on this path.
    isDead = true;
    AIState = AI_STATE::NONE;
    StopLife();
    EventManager::OnEnemyPassGate(this);
    SetUnitDetectAttack(false);
    Schedule(&BaseEnemy::PushEnemy, 0.1f);
}

// ---------------------------------------------------------------- lane geometry

void BaseEnemy::PlaceAt(engine::Vec3 p) {
    // Depth follows height, so y 5 gives z 0.5. WalkStep writes the same formula inline, and the
    // two have to stay alike.
    if (engine::Object* o = WalkObject()) o->SetPosition({p.x, p.y, p.y / 10.0f});
}

void BaseEnemy::SetDirection(engine::Vec3 d) {
    direction_ = d;
    // The angle is in degrees: (1, 1) gives 45 and walks right, (0, 1) gives 90 and walks up, (-1,
    // 0) gives 180 and walks left. A zero direction gives 0 and so faces right. Up and down leave
    // the flip as it was.
    float a = std::atan2(d.y, d.x) * 57.29578f;
    if (a > 52 && a <= 128) {
        SetTrigger("move_up");
    } else if (a > -128 && a <= -52) {
        SetTrigger("move_down");
    } else if (a > -52 && a <= 52) {
        SetFlip(true);
        SetTrigger("move");
    } else {
        SetFlip(false);
        SetTrigger("move");
    }
    timeWaitMoveCurrent = 0;
}

// Predicts the place by spending the distance walked in the given time along the points ahead.
// With 5 to walk and the next point 3 away, the result lies 2 into the following segment. An enemy
// that is not walking is expected to stay where it is.
engine::Vec3 BaseEnemy::GetFuturePosition(float time) {
    if (AIState != AI_STATE::MOVE || isStun()) return Position();
    float remaining = moveSpeed * time;
    engine::Vec3 p = Position();
    int i = nextPoint;
    while (ValidIndex(i)) {
        engine::Vec3 q = P(i);
        if (Sqr2D(p, q) >= remaining * remaining) {
            engine::Vec3 u = Unit2D(p, q);
            engine::Vec3 r = p + u * remaining;
            return {r.x, r.y, r.y / 10.0f};
        }
        remaining -= std::sqrt(Sqr2D(p, q));
        p = q;
        ++i;
    }
    // The time reaches beyond the lane, so the answer stops at its last point.
    if (lane_.empty()) return Position();
    engine::Vec3 last = lane_.back();
    return {last.x, last.y, last.y / 10.0f};
}

void BaseEnemy::SetPoistion(engine::Vec3 position) {
    PlaceAt(position);
    // Ending the fight comes after the move, so that the new direction is worked out from the new
    // place.
    UpdateAIState();
}

void BaseEnemy::SetReverseMove(bool isReverse) {
    isReverseMove = isReverse;
    ResetAnimMove();
    if (lane_.size() < 2) return;
    // Shifting the indices by one turns the goal around: between points 2 and 3, the goal 3
    // becomes 2, and turning forward again makes it 3. Each call shifts them, even when the flag
    // did not change.
    if (isReverse) OnReverseStepComplete();
    else OnStepComplete();
}

void BaseEnemy::FindPoint(int cp, float progress, float progressRate) {
    if (lane_.size() < 2) return;
    currentPoint = std::clamp(cp, 0, LastIndex());
    nextPoint = std::min(currentPoint + 1, LastIndex());
    engine::Vec3 facing = nextPoint < 2 ? P(1) : lane_.back();
    if (ValidIndex(currentPoint) && ValidIndex(nextPoint)) {
        // The enemy is put on the segment that starts at the clamped point, near the asked
        // progress.
        PlaceAt(GetRandomPoint(currentPoint, progress, progressRate));
        facing = P(nextPoint);
    }
    SetDirection(Unit2D(Position(), facing));
}

engine::Vec3 BaseEnemy::GetRandomPoint(int cp, float progress, float progressRate) const {
    if (lane_.empty()) return Position();
    int c = std::clamp(cp, 0, LastIndex());
    int n = std::min(c + 1, LastIndex());
    engine::Vec3 seg = P(n) - P(c);
    float f = progress + RandomUtils::Range(-progressRate, progressRate);
    engine::Vec3 offset = seg * f;
    float segLen = seg.xy().Length(), offLen = offset.xy().Length();
    // On a segment of length 10, progress 0.5 with a rate of 0.2 lands 3 to 7 from its start. A
    // spread that would reach the segment's end is dropped for the plain progress.
    if (offLen >= segLen) offset = seg * progress;
    return P(c) + offset;
}

// Takes the place as given and only picks the goal after it, with no check that the place lies on
// that segment.
void BaseEnemy::UpdateRandomPoint(int cp, engine::Vec3 position) {
    if (lane_.empty()) return;
    currentPoint = std::clamp(cp, 0, LastIndex());
    nextPoint = std::min(currentPoint + 1, LastIndex());
    PlaceAt(position);
    SetDirection(Unit2D(Position(), P(nextPoint)));
}

void BaseEnemy::FindPoint(int cp, engine::Vec3 position) {
    if (lane_.empty()) return;
    if (cp < 0 || cp >= LastIndex()) {
        // a lane too short for the given point: face its end
        nextPoint = LastIndex();
        currentPoint = std::max(0, nextPoint - 1);
        PlaceAt(position);
        SetDirection(Unit2D(Position(), lane_.back()));
        return;
    }
    currentPoint = cp;
    nextPoint = std::min(cp + 1, LastIndex());
    engine::Vec3 facing = lane_.back();
    for (int i = nextPoint; i <= LastIndex(); ++i) {
        if (i < 1) continue;
        engine::Vec2 seg = P(i).xy() - P(i - 1).xy();
        engine::Vec2 to = P(i).xy() - position.xy();
        // A positive product means the point still lies ahead along its segment. For points at x
        // 0, 10 and 20 and a place at 12, point 1 fails (10 x -2) and point 2 passes (10 x 8), so
        // the walk resumes between 1 and 2.
        if (engine::Vec2::Dot(seg, to) > 0) {
            currentPoint = i - 1;
            nextPoint = i;
            facing = P(i);
            break;
        }
    }
    PlaceAt(position);
    SetDirection(Unit2D(Position(), facing));
}

bool BaseEnemy::IsHeldBeforeEntering() const {
    const auto& bosses = ConfigStatics::listBossEnemyId;
    if (std::find(bosses.begin(), bosses.end(), id) == bosses.end()) return false;
    const bool untargetable = gameObject() && gameObject()->layer() != LayerConstants::ENEMY;
    // Init puts the enemy on the ENEMY layer, so a listed boss counts as held only after
    // SetUnitDetectAttack has been turned off and before it has walked.
    return untargetable && currentPoint <= 0 && walked_ <= 0;
}

void BaseEnemy::TelePort() {
    // The enemy lands on point 1 and heads for point 2, so the lane needs at least three points.
    if (IsDeath() || lane_.size() < 3) return;
    // The effect is placed before the move, so it shows where the enemy vanished.
    if (auto* fx = EffectSpawner::Instance() ? EffectSpawner::Instance()->GetEffect(kTeleportEffectId) : nullptr)
        fx->Init(Position() + effectPoint);
    if (BaseUnit* t = target.Get()) CancelChallengerCombat(t);
    target.Reset();
    RemoveAllEffect();  // it walks on from the start free of stuns, slows and marks
    PlaceAt(P(1));
    currentPoint = 1;
    nextPoint = 2;
    TelePortChangeAI();
}

void BaseEnemy::TelePortChangeAI() {
    // Old walk triggers are cleared first, because SetDirection sets the one for the new heading.
    ResetAnimMove();
    if (ValidIndex(nextPoint)) SetDirection(Unit2D(Position(), P(nextPoint)));
    AIState = AI_STATE::MOVE;
}

// ---------------------------------------------------------------- sounds

void BaseEnemy::PlayAttackSound() { PlayClip(AttackSound.GetRandomClipByRatio()); }
void BaseEnemy::PlaySkillSound(int index) { PlayClip(SkillSound.GetClip(index)); }
void BaseEnemy::PlayDieSound() { PlayClip(DieSound.GetClip(-1)); }
void BaseEnemy::PlayTakeDamageSound() { PlayClip(TakeDamageSound.GetClip(-1)); }
void BaseEnemy::PlaySpawnSound() { PlayClip(SpawnSound.GetClip(-1)); }

// ---------------------------------------------------------------- end of a life

void BaseEnemy::HandleOnGetKilled(float damage, DamageType type, AttackType attackType, BaseUnit* attacker,
                                  BaseUnit* tgt) {
    BaseUnit::HandleOnGetKilled(damage, type, attackType, attacker, tgt);
    AIState = AI_STATE::DIE;
    StopLife();
    // The blocker is released while the target is still known; the reset below would lose it.
    CheckCancelCombat();
    target.Reset();
    ResetAnimMove();
    SetTrigger("die");
    SetUnitDetectAttack(false);
    EventManager::OnUnitKillAnEnemy(this, attacker);
    // The body stays for timeDelayPushEnemy seconds before it goes back to the pool.
    Schedule(&BaseEnemy::PushEnemy, timeDelayPushEnemy);
}

void BaseEnemy::StopLife() {
    // The base call again avoids the "move" trigger that this class's RemoveStun can fire.
    if (isStun()) BaseUnit::RemoveStun();
    SetIsSilent(false);
    // Pooled enemies are used again, so a timer left running would act on the next life. The
    // PushEnemy timer is not cancelled here; PushEnemy drops it itself.
    Unschedule(&BaseEnemy::ReadyToAttack);
    Unschedule(&BaseEnemy::ReadyToAnim);
    Unschedule(&BaseEnemy::OnStunEnd);
    for (auto& ref : skills)
        if (Skill::BaseSkillEnemy* s = ref.Get()) s->OnOwnerStop();
    lifeRunning_ = false;
}

void BaseEnemy::PushEnemy() {
    // If this is called ahead of its timer, the timer must go, or it would return the enemy a
    // second time, possibly in its next life.
    Unschedule(&BaseEnemy::PushEnemy);
    ReturnToPool();
}

void BaseEnemy::ReturnToPool() {
    // Death and the gate have already stopped the life; this covers an enemy taken away while
    // still walking or fighting.
    if (lifeRunning_ || (AIState != AI_STATE::DIE && AIState != AI_STATE::NONE)) StopLife();
    AIState = AI_STATE::NONE;
    if (auto* spawner = EnemySpawner::Instance()) spawner->PushEnemy(this);
    else if (gameObject()) gameObject()->SetActive(false);
}
