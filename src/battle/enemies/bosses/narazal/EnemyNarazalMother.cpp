/*
 * Runs one boss from spawn to death scene. Init either opens her skills at once or starts an
 * entrance chain, in which each stage starts the next: the walk, the camera zoom, the spoken
 * lines, the camera's return and EndEntrance, which opens the skills. In battle, a walking
 * direction becomes an animation trigger and a flip, and a ranged attack queues timed shots that
 * share a counter and an end flag. HandleOnGetKilled shuts combat down and leads into the death
 * scene. Both scenes share one speech bubble and one scene hold, so a path that cuts a scene short
 * has to go through EndScenesCleanly.
 */
#include "battle/enemies/bosses/narazal/EnemyNarazalMother.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "battle/core/ListenOnce.h"
#include "battle/core/StartGameData.h"
#include "battle/core/TemplateReads.h"
#include "battle/core/effects/stats/StatEffects.h"
#include "battle/core/effects/visual/VisualEffects.h"
#include "battle/enemies/EnemySpawner.h"
#include "battle/enemies/bosses/BossCamera.h"
#include "battle/enemies/bosses/BossKit.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/events/EventManager.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/time/TimeManager.h"
#include "foundation/util/RandomUtils.h"

using Boss::BossCamera;

namespace {
// Gives null for a missing root, child or sprite, so users of the result check it before drawing.
engine::SpriteRenderer* ChildSprite(engine::Object* root, const char* name) {
    engine::Object* o = root ? root->FindDescendant(name) : nullptr;
    return o ? o->GetComponent<engine::SpriteRenderer>() : nullptr;
}
}  // namespace

void EnemyNarazalMother::ReadFields(const nlohmann::json& fields) {
    BaseRangedEnemy::ReadFields(fields);
    if (auto it = fields.find("textColor"); it != fields.end() && it->is_array() && it->size() >= 3) {
        // A missing or non-numeric component falls back to 1: [0.2, 0.4, 0.6] gives that colour at
        // full alpha. An array of fewer than three entries leaves textColor as it was.
        auto c = [&](size_t i, float d) { return i < it->size() && (*it)[i].is_number() ? (*it)[i].get<float>() : d; };
        textColor = {c(0, 1), c(1, 1), c(2, 1), c(3, 1)};
    }
    TemplateReads::Read(fields, "deadDisableSound", DeadDisableSound, "laserDealDamageSound", LaserDealDamageSound);
}

void EnemyNarazalMother::Awake() {
    BaseRangedEnemy::Awake();
    backRenderer = ChildSprite(gameObject(), "back");
    footRenderer = ChildSprite(gameObject(), "foot");
    OnMessage("Attack", [this] { Attack(); });
    OnMessage("AttackRange", [this] { AttackRange(); });
    OnMessage("EventReadyAttackRange", [this] { EventReadyAttackRange(); });
    OnMessage("EventShowDeadDialog", [this] { EventShowDeadDialog(); });
}

void EnemyNarazalMother::OnDisable() {
    // Scene cleanup comes before the base teardown, so the routines, the bubble and the scene hold
    // are settled first.
    EndScenesCleanly();
    BaseRangedEnemy::OnDisable();
}

void EnemyNarazalMother::OnDestroy() {
    EndScenesCleanly();
    BaseRangedEnemy::OnDestroy();
}

bool EnemyNarazalMother::CheckCanShowDialog() const {
    using Data::GameMode;
    GameMode m = Gameplay::StartGameData::selectedMode;
    return m == GameMode::CAMPAIGN || m == GameMode::CHALLENGE || m == GameMode::HERO_TRIAL;
}

void EnemyNarazalMother::Init(const Map::WayPoint* wp) {
    // Init can run again on the same object, so what the last life left in these flags is cleared
    // before the base sets her up.
    SkillIsReady = false;
    entrance_ = deathScene_ = false;
    BaseRangedEnemy::Init(wp);
    ListenOnce(OnNewEffectAdded, this, &EnemyNarazalMother::HandleOnNeweffectAdded);
    Boss::SetHealthBarVisible(this, true);
    ShowHealthBar();
    // With dialog, SkillIsReady stays false until EndEntrance sets it; without, nothing else would
    // open the skills, so it is set here.
    if (CheckCanShowDialog()) initDialog_ = StartRoutine(IEInitDialog(float(DISTANCE_POINT)));
    else SkillIsReady = true;
}

void EnemyNarazalMother::ShowHealthBar() { Boss::ShowBossBar(this); }

void EnemyNarazalMother::HandleOnNeweffectAdded(DynamicEffect* effect) {
    // Stat changes pass even when they harm her. For other effects that are not buffs only the
    // acceptance flag is cleared; the effect is not removed here.
    if (!effect || dynamic_cast<AffectStatEffect*>(effect)) return;
    if (!CheckIsEffectBuff(effect)) effect->isAcceptable = false;
}

// ---------------------------------------------------------------- entrance

engine::Routine EnemyNarazalMother::IEInitDialog(float point) {
    // Set before anything else, because OnCancelCombat reads it: while it is true, a cancelled
    // fight turns neither attacks nor detection back on.
    entrance_ = true;
    // Only a unit that targets her in return is released; one busy with another enemy keeps its
    // fight.
    if (BaseUnit* t = target.Get(); IsLiveUnit(t) && t->target.Get() == this) t->OnCancelCombat();
    detectRangeCoroutine.Stop();
    canAttack = false;
    SetUnitDetectAttack(false);
    DisableDetectRange();
    // Polls once a frame until currentPoint reaches the wanted index; with DISTANCE_POINT 2 it
    // waits through 0 and 1. Death is checked after each wait, so a boss killed on the way never
    // starts the scene.
    while (float(currentPoint) < point) {
        co_await engine::NextFrame{};
        if (IsDeath()) co_return;
    }
    // NONE keeps her standing: OnCancelCombat puts her back to MOVE only from another state.
    AIState = AI_STATE::NONE;
    SetTrigger("idle");
    scene_.Take();
    BossCamera::ZoomCamera(this, ZOOM_SIZE, Position(), TIME_ZOOM_CAMERA,
                           [this] { dialogInit_ = StartRoutine(IEDialogInitTime(), engine::Segment::SlowUpdate); });
}

// Waits in real time, so a stopped time scale cannot stall the lines. They appear at 0, 2, 4 and 6
// seconds and the bubble goes at 8, when the camera starts back.
engine::Routine EnemyNarazalMother::IEDialogInitTime() {
    Say(narazalInitDialog[0], true);
    for (size_t i = 1; i < narazalInitDialog.size(); ++i) {
        co_await engine::WaitForSecondsRealtime(TIME_CONTINUE_DIALOG);
        Say(narazalInitDialog[i], true);
    }
    co_await engine::WaitForSecondsRealtime(TIME_CONTINUE_DIALOG);
    HideBubble();
    BossCamera::RevertZoomCamera(this, TIME_ZOOM_CAMERA, [this] { EndEntrance(); });
}

void EnemyNarazalMother::EndEntrance() {
    // The hold is released and the flag cleared before the death check, so the battle gets its
    // time back even if she has died meanwhile.
    scene_.Release();
    entrance_ = false;
    if (IsDeath()) return;
    canAttack = true;
    EnableDetectRange();
    SetUnitDetectAttack(true);
    if (BaseUnit* t = target.Get(); IsLiveUnit(t) && t->target.Get() == this) t->OnCancelCombat();
    // MOVE has to be set before OnCancelCombat, which aims her at the next path point only when
    // the state is not NONE. The entrance flag must also be false by then.
    AIState = AI_STATE::MOVE;
    OnCancelCombat();
    SkillIsReady = true;
}

// Changes the text of a bubble that is still there and creates one only when there is none, so
// `bottomLeft` counts just for the first line of a bubble. shownLine_ is updated even if no bubble
// could be made.
void EnemyNarazalMother::Say(const std::string& line, bool bottomLeft) {
    shownLine_ = line;
    if (auto* bubble = dynamic_cast<DialogEffect*>(bubble_.Get())) {
        bubble->SetText(line);
        return;
    }
    auto* bubble = Boss::Effect<DialogEffect>(DIALOG_EFFECT);
    if (!bubble) return;
    bubble->Init(line, textColor, textColor,
                 bottomLeft ? DialogEffect::DIALOG_POSITION::BOTTOM_LEFT : DialogEffect::DIALOG_POSITION::BOTTOM_RIGHT,
                 Position(), 0);
    bubble_ = bubble;
}

void EnemyNarazalMother::HideBubble() {
    if (BaseEffect* b = bubble_.Get()) b->PushEffect();
    bubble_.Reset();
    shownLine_.clear();
}

// Stops the routines before hiding the bubble, so none of them can speak another line afterwards.
// Fresh handles and cleared flags leave the object ready for its next Init.
void EnemyNarazalMother::EndScenesCleanly() {
    for (auto* h : {&initDialog_, &dialogInit_, &deadDialog_, &destroyUnit_}) {
        h->Stop();
        *h = {};
    }
    HideBubble();
    scene_.GiveBack();
    entrance_ = deathScene_ = false;
}

// ---------------------------------------------------------------- walking and fighting

void EnemyNarazalMother::SetFlip(bool flip) {
    // The back and foot sprites are separate renderers and must turn with the body, or she would
    // come apart when she changes sides.
    BaseRangedEnemy::SetFlip(flip);
    if (auto* b = backRenderer.Get()) b->SetFlipX(flip);
    if (auto* f = footRenderer.Get()) f->SetFlipX(flip);
}

void EnemyNarazalMother::SetDirection(engine::Vec3 d) { SetMoveDirection(d); }

void EnemyNarazalMother::SetMoveDirection(engine::Vec3 d) {
    StoreDirection(d);
    float a = Boss::AngleDeg(d);
    // Angles above 52 up to 128 walk up, above -128 up to -52 walk down, and the rest use the side
    // clip. So 90 gives move_up and keeps the current flip, 0 gives move with flip true, and 180
    // gives move with flip false.
    const char* trigger = (a > 52 && a <= 128) ? "move_up" : (a > -128 && a <= -52) ? "move_down" : "move";
    StopUpdateMoveAnimation();
    // During an attack or skill clip the walk trigger is handed to a routine, so the clip can play
    // out before she changes to walking.
    if (IsAnimationTag("attack") || IsAnimationTag("skill")) {
        moveAnim_ = StartRoutine(IESetMoveAnimation(trigger, a));
        return;
    }
    if (a > 128 || a <= -128) SetFlip(false);
    else if (a > -52 && a <= 52) SetFlip(true);
    SetTrigger(trigger);
}

void EnemyNarazalMother::SetMoveTrigger(const std::string& trigger) {
    StopUpdateMoveAnimation();
    if (IsAnimationTag("attack") || IsAnimationTag("skill")) moveAnim_ = StartRoutine(IESetMoveAnimation(trigger, Boss::AngleDeg(Direction())));
    else SetTrigger(trigger);
}

// Takes the trigger by value, since the routine outlives the caller's string. The state is checked
// again after the wait, because she may have been blocked or killed before the idle clip came.
engine::Routine EnemyNarazalMother::IESetMoveAnimation(std::string trigger, float angle) {
    if (AIState != AI_STATE::MOVE) co_return;
    while (!IsAnimationTag("idle")) co_await engine::NextFrame{};
    if (AIState != AI_STATE::MOVE) co_return;
    if (angle > -52 && angle <= 128) SetFlip(true);
    SetTrigger(trigger);
}

// Drops a walk trigger that is still waiting. The skills call it before their own trigger, so an
// old walk cannot break into the new clip.
void EnemyNarazalMother::StopUpdateMoveAnimation() {
    moveAnim_.Stop();
    moveAnim_ = {};
}

// Melee replaces shooting: the range target is dropped and the challenger becomes the target. The
// idle trigger is held back during an attack or skill clip so as not to cut it. A null challenger
// is refused, and a dead boss leaves the answer to the base.
bool EnemyNarazalMother::GetChallenged(BaseUnit* challenger) {
    if (!challenger) return false;
    if (IsDeath()) return BaseEnemy::GetChallenged(challenger);
    canAttack = false;
    target = challenger;
    ResetAnimMove();
    if (!IsAnimationTag("attack") && !IsAnimationTag("skill")) SetTrigger("idle");
    AIState = AI_STATE::ATTACK;
    rangeTarget.Reset();
    isChallenged = true;
    return true;
}

void EnemyNarazalMother::UpdateAIState() {
    BaseEnemy::UpdateAIState();
    if (!IsDeath() && !enemyInSight.empty()) FindEnemy();
}

void EnemyNarazalMother::OnCancelCombat() {
    if (IsDeath()) {
        target.Reset();
    } else {
        // A boss in NONE, as in the dialog or the storm, stays where she is when a fight ends.
        // Otherwise she turns to her next path point: an offset of (3, 4) has length 5 and gives
        // (0.6, 0.8). A near-zero offset is skipped to avoid dividing by it.
        if (AIState != AI_STATE::NONE) {
            AIState = AI_STATE::MOVE;
            if (ValidIndex(nextPoint)) {
                engine::Vec2 v = P(nextPoint).xy() - Position().xy();
                float len = v.Length();
                if (len > 1e-6f) SetDirection({v.x / len, v.y / len, 0});
            }
        }
        target.Reset();
        isChallenged = false;
        // During her walk-in she stays harmless and unseen until the scene gives her the field.
        if (!entrance_) EnableDetectRange();
    }
    if (!entrance_) canAttack = true;
    rangeTarget.Reset();
}

engine::Vec3 EnemyNarazalMother::EffectAttackRangePoint() const {
    // The muzzle swaps sides with the flip: standing at x 1 she fires from x 1.108 when flipped
    // and from 0.892 when not.
    return Position() + engine::Vec3{IsFlip() ? 0.108f : -0.108f, 2.012f, -0.01f};
}

void EnemyNarazalMother::AttackRange() {
    laserCount = 0;
    isEndAttackRange = false;
    SetBool("end_attack", false);
    BaseUnit* t = rangeTarget.Get();
    // The aim point is stored apart from the target, so later shots still have a place to hit if
    // the target is gone.
    tempPosition = IsLiveUnit(t) ? t->Position() + t->effectPoint : Position();
    // Queues the shots at 0.2, 0.4 and 0.6 seconds after the attack begins.
    for (int i = 1; i <= MAX_LASER_COUNT; ++i)
        Boss::ClipEvent(this, this, TIME_LASER_SHOT * float(i), [this] { EventReadyAttackRange(); });
}

void EnemyNarazalMother::EventReadyAttackRange() {
    if (IsDeath()) return;
    tempRangeTarget = rangeTarget;
    UpdateDirectionRange();
    effectAttackRangePoint = EffectAttackRangePoint();
    // After the last shot this flag blocks further beams until AttackRange clears it.
    if (!isEndAttackRange) {
        BaseUnit* t = rangeTarget.Get();
        // A live target moves the aim and takes damage; without one the beam still plays towards
        // the last aim point and hurts nobody.
        if (IsLiveUnit(t)) {
            tempPosition = t->Position() + t->effectPoint;
            if (!t->IsDeath())
                EventAttack(RandomUtils::Range(minRangedDamage, maxRangedDamage), damageRangeType, AttackType::RANGED,
                            this, t);
        }
        engine::Vec3 origin = effectAttackRangePoint;
        engine::Vec3 d = tempPosition - origin;
        if (auto* beam = Boss::Effect<BaseEffect>(LASER_BEAM_EFFECT)) {
            beam->SetPosition(origin);
            // The beam's length lies along its own y axis, hence the extra 90 degrees. A target 3
            // across and 4 up gets a beam of size (1, 5).
            beam->SetRotation(Boss::AngleDeg(d) + 90);
            beam->SetSize(engine::Vec2{1, d.xy().Length()});
            beam->Init();
        }
        Boss::ShowEffect(LASER_IMPACT_EFFECT, tempPosition);
        Boss::PlaySounds(LaserDealDamageSound, -1);
    }
    // The third shot takes the counter from 2 to 3, which ends the attack clip and resets the
    // counter.
    if (++laserCount >= MAX_LASER_COUNT) {
        SetBool("end_attack", true);
        isEndAttackRange = true;
        laserCount = 0;
    }
}

// ---------------------------------------------------------------- death

void EnemyNarazalMother::HandleOnGetKilled(float, DamageType, AttackType, BaseUnit* attacker, BaseUnit*) {
    // Must come first: it cancels pending invokes, and the delayed push below is scheduled only
    // afterwards. It also ends an entrance that is still running.
    StopLife();
    Boss::SetHealthBarVisible(this, false);
    AIState = AI_STATE::DIE;
    CheckCancelCombat();
    target.Reset();
    ResetAnimMove();
    SetTrigger("die");
    SetUnitDetectAttack(false);
    EventManager::OnUnitKillAnEnemy(this, attacker);
    // The delay leaves room for the death scene. With the event at 0.5 seconds, the zoom of 0.6
    // and waits of 2, 2, 1.5 and 1.5 end the lines at about 8.1, inside the 9 seconds. Keep this
    // sum in mind when changing any of these times.
    if (auto* inv = Invoke::InvokeCallbackUtils::Instance) inv->Invoke<BaseEnemy>(this, &BaseEnemy::PushEnemy, TIME_DIE);
    else PushEnemy();
    DisableDetectRange();
    Boss::ClipEvent(this, this, 0.5f, [this] { EventShowDeadDialog(); });
}

void EnemyNarazalMother::EventShowDeadDialog() {
    // Both the clip message and the timer in HandleOnGetKilled lead here; the flag makes a second
    // call during the scene do nothing.
    if (!CheckCanShowDialog() || deathScene_) return;
    deathScene_ = true;
    TimeManager::Instance().SetTimeScale(1);
    scene_.TakeView();
    BossCamera::ZoomCamera(this, ZOOM_SIZE, Position(), TIME_ZOOM_CAMERA_DEAD,
                           [this] { deadDialog_ = StartRoutine(IEShowDeadDialog(), engine::Segment::SlowUpdate); });
    destroyUnit_ = StartRoutine(IEDestroyUnit(), engine::Segment::SlowUpdate);
}

engine::Routine EnemyNarazalMother::IEDestroyUnit() {
    if (auto* pool = EnemySpawner::Instance()) pool->PushAllEnemyActive();
    co_await engine::NextFrame{};
    if (auto* bullets = BulletSpawner::Instance()) bullets->PushAllBulletActive();
    co_await engine::NextFrame{};
    if (auto* effects = EffectSpawner::Instance()) effects->PushAllEffectActive();
}

engine::Routine EnemyNarazalMother::IEShowDeadDialog() {
    bool left = IsFlip();
    // Forgets any older bubble without pushing it, so that Say builds a new one on the side chosen
    // here.
    bubble_.Reset();
    Say(narazalDeadDialog[0], left);
    co_await engine::WaitForSecondsRealtime(TIME_CONTINUE_DEAD_DIALOG);
    Say(narazalDeadDialog[1], left);
    co_await engine::WaitForSecondsRealtime(TIME_CONTINUE_DEAD_DIALOG);
    Say(narazalDeadDialog[2], left);
    Boss::PlaySounds(DeadDisableSound, -1);
    co_await engine::WaitForSecondsRealtime(1.5f);
    Say(narazalDeadDialog[3], left);
    co_await engine::WaitForSecondsRealtime(1.5f);
    HideBubble();
    BossCamera::RevertZoomCamera(this, TIME_ZOOM_CAMERA, [this] {
        TimeManager::Instance().SetTimeScale(1);
        scene_.GiveView();
        deathScene_ = false;
    });
}

void EnemyNarazalMother::StopLife() {
    BaseRangedEnemy::StopLife();
    StopUpdateMoveAnimation();
    CancelInvoke();
    // Only the entrance is cut here; the death scene has to go on after her life stops.
    if (entrance_) EndScenesCleanly();
}
