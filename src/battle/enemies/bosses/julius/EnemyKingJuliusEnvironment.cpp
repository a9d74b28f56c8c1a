/*
 * Stages the throne king's scenes as chains of coroutines: a wave or enemy event starts a chain,
 * and each step starts the next directly or from a camera callback. Most steps run under a tag
 * made from the unit's own id, so killing that tag halts them wherever they stand. phase_ records
 * how far the scene has come, isSpawnEnemy lets the hand-over begin only once, and scene_ holds
 * what the battle must get back. SetData subscribes to the events, so it has to run before the
 * first wave.
 */
#include "battle/enemies/bosses/julius/EnemyKingJuliusEnvironment.h"

#include <nlohmann/json.hpp>

#include "battle/core/ListenOnce.h"
#include "battle/core/BattleState.h"
#include "battle/core/GameData.h"
#include "battle/core/StartGameData.h"
#include "battle/core/TemplateReads.h"
#include "battle/core/bullets/BulletSpawner.h"
#include "battle/core/effects/visual/VisualEffects.h"
#include "battle/enemies/EnemySpawner.h"
#include "battle/enemies/bosses/BossCamera.h"
#include "battle/enemies/bosses/BossKit.h"
#include "battle/enemies/bosses/julius/EnemyKingJulius.h"
#include "battle/enemies/bosses/julius/KingJuliusEnvironmentSkills.h"
#include "battle/enemies/bosses/julius/KingJuliusSkills.h"
#include "battle/core/ui/StartWaveButtons.h"
#include "data/hub/BaseData.h"
#include "data/units/BaseUnitData.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/events/EventManager.h"
#include "foundation/time/TimeManager.h"

using Boss::BossCamera;

namespace {
LocalDataType TableOfTheBattle() {
    if (auto* pool = EnemySpawner::Instance()) return pool->EnemyTable();
    switch (Gameplay::StartGameData::selectedDifficulty) {
    case Data::DifficultyType::NIGHTMARE: return LocalDataType::EnemyHard;
    case Data::DifficultyType::HELL: return LocalDataType::EnemyChallenge;
    default: return LocalDataType::EnemyNormal;
    }
}
}  // namespace

void EnemyKingJuliusEnvironment::Awake() { BaseEnemy::Awake(); }

std::string EnemyKingJuliusEnvironment::OwnTag() const {
    return std::to_string(gameObject() ? gameObject()->instanceId() : 0);
}

// A routine started without ownTag is out of reach of KillOwnRoutines. The hand-over's waiting
// step needs that, since it calls KillOwnRoutines itself and must live on to start the next step.
void EnemyKingJuliusEnvironment::Run(engine::Routine r, engine::Segment seg, bool ownTag) {
    engine::Routines::Run(std::move(r), seg, ownTag ? OwnTag() : std::string{}, this);
}

void EnemyKingJuliusEnvironment::KillOwnRoutines() { engine::Routines::Kill(OwnTag()); }

// ---------------------------------------------------------------- set-up

void EnemyKingJuliusEnvironment::Start() {
    SetReferentNewEnemy();
    // The guarding bolt stays passive as its template says.
    for (auto& ref : skills)
        if (auto* s = dynamic_cast<Skill::KingJuliusEnvironmentSkill*>(ref.Get())) s->skillType = s->templateType;
    auto rows = BaseData::Instance().GetAllLocalData<BaseEnemyData>(TableOfTheBattle());
    // Row 33 needs a table of at least 34 rows and may itself be null. Without it SetData is not
    // called here, so the skill records and the event subscriptions are not set up either.
    if (rows && ENEMY_BOSS_ID < int(rows->size()) && (*rows)[ENEMY_BOSS_ID])
        SetData((*rows)[ENEMY_BOSS_ID].get());
    Init(nullptr);
    ResetAnimMove();
    SetShown(false);
    SetUnitDetectAttack(false);
    canAttack = false;
    isSpawnEnemy = false;
    phase_ = Phase::HIDDEN;
    setUp_ = true;
}

void EnemyKingJuliusEnvironment::SetData(const BaseUnitData* data) {
    BaseEnemy::SetData(data);
    // Id 33 is also the walking king's, so the throne takes its skills from index 6 of the record
    // onwards. This follows the base call, so that these skills are the ones that stay, and
    // precedes SortSkill, which reorders the list they are handed to.
    if (auto* record = dynamic_cast<const BaseEnemyData*>(data))
        SetSkillData(const_cast<BaseEnemyData*>(record)->GetSKillsFromIndex(BEGIN_SKILL_INDEX_ENVIRONMENT));
    SetSkillReady(false);
    SortSkill();
    // False means that the opening lightning is still due; UpdateManually sets it to true when it
    // spends that turn.
    isFirstLightningSkill = false;
    Subscribe();
}

void EnemyKingJuliusEnvironment::Subscribe() {
    ListenOnce(EventManager::NewWaveStarted, this, &EnemyKingJuliusEnvironment::HandleNewWave);
    ListenOnce(EventManager::NewEnemySpawned, this, &EnemyKingJuliusEnvironment::HandleNewEnemySpawned);
    ListenOnce(EventManager::EnemyPassGate, this, &EnemyKingJuliusEnvironment::HandleEnemyPassGate);
}

void EnemyKingJuliusEnvironment::Unsubscribe() {
    // Some of these handlers may have removed themselves already, so removing one that is absent
    // has to be harmless.
    EventManager::NewWaveStarted.Remove(EventManager::WaveEvent::Handler::Bind(this, &EnemyKingJuliusEnvironment::HandleNewWave));
    EventManager::NewEnemySpawned.Remove(
        EventManager::EnemyEvent::Handler::Bind(this, &EnemyKingJuliusEnvironment::HandleNewEnemySpawned));
    EventManager::EnemyPassGate.Remove(
        EventManager::EnemyEvent::Handler::Bind(this, &EnemyKingJuliusEnvironment::HandleEnemyPassGate));
    EventManager::UnitKillAnEnemy.Remove(
        EventManager::CombatEvent::Handler::Bind(this, &EnemyKingJuliusEnvironment::HandleOnUnitKillEnemy));
    UnsubscribeJulius();
}

void EnemyKingJuliusEnvironment::UnsubscribeJulius() {
    if (EnemyKingJulius* j = enemyJulius.Get()) {
        j->OnTeleport.Remove(MulticastEvent<int, engine::Vec3>::Handler::Bind(this, &EnemyKingJuliusEnvironment::HandleOnTeleport));
        j->OnGetKilled.Remove(CombatEvent::Handler::Bind(this, &EnemyKingJuliusEnvironment::HandleOnJuliusGetKilled));
    }
}

void EnemyKingJuliusEnvironment::SetSkillReady(bool isReady) {
    for (auto& ref : skills)
        if (auto* s = ref.Get()) s->SetReady(isReady);
}

Skill::KingJuliusEnvironmentKill2* EnemyKingJuliusEnvironment::GetSkillLightning() const {
    Skill::KingJuliusEnvironmentKill2* last = nullptr;
    for (const auto& ref : skills)
        if (auto* s = dynamic_cast<Skill::KingJuliusEnvironmentKill2*>(ref.Get())) last = s;
    return last;
}

void EnemyKingJuliusEnvironment::SetShown(bool shown) {
    shown_ = shown;
    if (myRenderer) myRenderer->SetEnabled(shown);
    else if (gameObject())
        if (auto* r = gameObject()->GetComponent<engine::SpriteRenderer>()) r->SetEnabled(shown);
}

// ---------------------------------------------------------------- the throne fight

void EnemyKingJuliusEnvironment::UpdateManually() {
    AIState = AI_STATE::ATTACK;
    if (!canAttack || !readyToAttack || isStun() || isAnim) return;
    Skill::BaseSkillEnemy* skill = GetSkillActiveReady();
    // The first attack turn goes to the lightning, whatever GetSkillActiveReady chose. The turn is
    // spent even when CheckCanUseSkill then refuses it; the throne plays its plain attack instead,
    // as it does when it has no lightning skill.
    if (!isFirstLightningSkill) {
        isFirstLightningSkill = true;
        skill = GetSkillLightning();
    }
    bool cast = skill && CheckCanUseSkill();
    SetReadyAttack(attackSpeed);
    UpdateDirection();
    if (cast) skill->PlaySkill();
    else SetTrigger("attack");
}

// ---------------------------------------------------------------- entrance

void EnemyKingJuliusEnvironment::HandleNewWave(int) {
    // Dropped before the scene starts, so that only the first wave after SetData brings the
    // entrance.
    EventManager::NewWaveStarted.Remove(EventManager::WaveEvent::Handler::Bind(this, &EnemyKingJuliusEnvironment::HandleNewWave));
    Run(IEStartAnimationSpawn(), engine::Segment::SlowUpdate, true);
}

engine::Routine EnemyKingJuliusEnvironment::IEStartAnimationSpawn() {
    phase_ = Phase::ENTRANCE;
    canAttack = false;
    animUnscaled_ = true;
    // The scene's waits run on real time because it holds the battle's clock from Take() until
    // Release(); a game-time wait would stand still with it.
    co_await engine::WaitForSecondsRealtime(TIME_ZOOM_CAMERA);
    scene_.Take();
    BossCamera::ZoomCamera(this, ZOOM_SIZE, Position(), TIME_ZOOM_CAMERA,
                           [this] { Run(IEDialogSpawn(), engine::Segment::SlowUpdate, true); });
}

engine::Routine EnemyKingJuliusEnvironment::IEDialogSpawn() {
    Boss::ShowEffect(TELEPORT_IN_EFFECT, Position());
    Boss::PlaySounds(ThroneBegin, -1);
    co_await engine::WaitForSecondsRealtime(TIME_START_TELEPORT_SKILL);
    SetShown(true);
    SetTrigger("spawn");
    // The king appears 2.417 seconds into this step, speaks 2 seconds later, and the camera turns
    // back 1 second after that, 5.417 seconds in all. The bubble is given 2 seconds to live, so
    // HideBubble cuts it short.
    co_await engine::WaitForSecondsRealtime(2 * TIME_ZOOM_CAMERA);
    Say(dialogInitSpawn, TIME_CONTINUE_DIALOG);
    Boss::PlaySounds(ComeHereSound, -1);
    co_await engine::WaitForSecondsRealtime(TIME_ZOOM_CAMERA);
    HideBubble();
    BossCamera::RevertZoomCamera(this, TIME_ZOOM_CAMERA, [this] { HandleRevertZoomCameraInitComplete(); });
}

void EnemyKingJuliusEnvironment::HandleRevertZoomCameraInitComplete() {
    // The battle is given back before the hand-over check, since it must run again whether or not
    // the throne still fights.
    scene_.Release();
    animUnscaled_ = false;
    if (isSpawnEnemy) return;  // the hand-over began meanwhile: the throne stays out of the fight
    canAttack = true;
    SetSkillReady(true);
    phase_ = Phase::THRONE_FIGHT;
}

void EnemyKingJuliusEnvironment::Say(const std::string& line, float life) {
    shownLine_ = line;
    HideBubble();
    // HideBubble cleared the line just now, so it is stored again. ShownLine() then reports it
    // even when no bubble effect could be made.
    shownLine_ = line;
    if (auto* bubble = Boss::Effect<DialogEffect>(DIALOG_EFFECT)) {
        bubble->Init(line, engine::Color::White(), engine::Color::White(), DialogEffect::DIALOG_POSITION::BOTTOM_RIGHT,
                     Position(), life);
        bubble_ = bubble;
    }
}

void EnemyKingJuliusEnvironment::HideBubble() {
    if (BaseEffect* b = bubble_.Get()) b->PushEffect();
    bubble_.Reset();
    shownLine_.clear();
}

// ---------------------------------------------------------------- holding the walking king

void EnemyKingJuliusEnvironment::HandleNewEnemySpawned(BaseEnemy* enemy) {
    if (!enemy || enemy->id != ENEMY_JULIUS_ID) return;
    auto* j = dynamic_cast<EnemyKingJulius*>(enemy);
    if (!j) return;
    EventManager::NewEnemySpawned.Remove(
        EventManager::EnemyEvent::Handler::Bind(this, &EnemyKingJuliusEnvironment::HandleNewEnemySpawned));
    if (auto* gc = BattleState::Instance(); gc && gc->Waves()) gc->Waves()->StopWaitAutoNextWave();
    if (auto* buttons = StartWaveButtons::Instance()) {
        buttons->SetCanShowButton(false);
        buttons->HideAllBtn();
    }
    enemyJulius = j;
    auto tp = MulticastEvent<int, engine::Vec3>::Handler::Bind(this, &EnemyKingJuliusEnvironment::HandleOnTeleport);
    // Removing first keeps a single registration; with two, one landing would start two waves.
    j->OnTeleport.Remove(tp);
    j->OnTeleport.Add(tp);
    j->SetUnitDetectAttack(false);
    j->SetState(AI_STATE::NONE);
    ListenOnce(j->OnGetKilled, this, &EnemyKingJuliusEnvironment::HandleOnJuliusGetKilled);
    ListenOnce(EventManager::UnitKillAnEnemy, this, &EnemyKingJuliusEnvironment::HandleOnUnitKillEnemy);
    // He may already be alone on the field, in which case no later kill or gate pass might come to
    // trigger the check.
    CheckStartSpawnEnemy();
    engine::Routines::Kill(JULIUS_WAIT_SPAWN_TAG);
    engine::Routines::Run(IETimeOutSpawnEnemy(), engine::Segment::Update, JULIUS_WAIT_SPAWN_TAG, this);
}

engine::Routine EnemyKingJuliusEnvironment::IETimeOutSpawnEnemy() {
    co_await engine::WaitForSeconds(TIME_OUT_LAST_WAVE_SPAWN);
    if (enemyJulius) CheckStartSpawnEnemy();
}

void EnemyKingJuliusEnvironment::HandleEnemyPassGate(BaseEnemy*) { CheckStartSpawnEnemy(); }
void EnemyKingJuliusEnvironment::HandleOnUnitKillEnemy(BaseEnemy*, BaseUnit*) { CheckStartSpawnEnemy(); }

void EnemyKingJuliusEnvironment::CheckStartSpawnEnemy() {
    auto* gc = BattleState::Instance();
    // The walking king counts as active too, so 1 means he is alone and 2 or more means that
    // others are left. Without a BattleState the count is not tested. isSpawnEnemy stops a second
    // hand-over when a kill and a gate pass both report.
    if ((gc && gc->activeEnemy > 1) || isSpawnEnemy || !enemyJulius || enemyJulius->IsDeath()) return;
    isSpawnEnemy = true;
    EventManager::UnitKillAnEnemy.Remove(
        EventManager::CombatEvent::Handler::Bind(this, &EnemyKingJuliusEnvironment::HandleOnUnitKillEnemy));
    EventManager::EnemyPassGate.Remove(
        EventManager::EnemyEvent::Handler::Bind(this, &EnemyKingJuliusEnvironment::HandleEnemyPassGate));
    Run(IEStartSpawnEnemy(TIME_OUT_SPAWN_ENEMY), engine::Segment::Update, false);
}

// ---------------------------------------------------------------- hand-over

engine::Routine EnemyKingJuliusEnvironment::IEStartSpawnEnemy(float timeOut) {
    phase_ = Phase::HANDOVER;
    float elapsed = 0;
    SetSkillReady(false);
    canAttack = false;
    if (EnemyKingJulius* j = enemyJulius.Get()) {
        j->SetUnitDetectAttack(false);
        j->SetState(AI_STATE::NONE);
    }
    // Lets the throne's last attack wait run out, but for no longer than timeOut, so a throne that
    // does not get ready cannot hold up the hand-over.
    while (!readyToAttack && elapsed < timeOut) {
        elapsed += TimeManager::Instance().GetDeltaTime();
        co_await engine::NextFrame{};
    }
    // Stops entrance steps that may still be under way before the stand-up starts under the same
    // tag; the other way round the kill would take the new step too.
    KillOwnRoutines();
    Run(IEStartAnimationStandUp(), engine::Segment::SlowUpdate, true);
}

engine::Routine EnemyKingJuliusEnvironment::IEStartAnimationStandUp() {
    co_await engine::WaitForSecondsRealtime(TIME_ZOOM_CAMERA);
    scene_.zoomed = true;
    BossCamera::ZoomCamera(this, BossCamera::FULL_VIEW_SIZE, {0, 0, 0}, TIME_ZOOM_CAMERA,
                           [this] { Run(IEDialogTeleport(), engine::Segment::SlowUpdate, true); });
}

engine::Routine EnemyKingJuliusEnvironment::IEDialogTeleport() {
    BossCamera::RevertZoomCamera(this, TIME_REVERSE_ZOOM_CAMERA_TELEPORT);
    scene_.zoomed = false;
    co_await engine::WaitForSecondsRealtime(TIME_REVERSE_ZOOM_CAMERA_TELEPORT);
    Say(dialogInitTeleport, TIME_CONTINUE_DIALOG);
    co_await engine::WaitForSecondsRealtime(TIME_CONTINUE_DIALOG);
    HideBubble();
    Boss::ShowEffect(TELEPORT_OUT_EFFECT, Position());
    canAttack = false;
    SetSkillReady(false);
    SetTrigger("skill4");
    // The scene casts this first teleport directly, without asking CheckCondition. If the king has
    // died or gone meanwhile, the throne leaves all the same.
    if (EnemyKingJulius* j = enemyJulius.Get(); j && !j->IsDeath()) {
        j->SetUnitDetectAttack(true);
        if (auto* tp = j->GetTeleportSkill()) tp->PlaySkill();
    }
    co_await engine::WaitForSecondsRealtime(TIME_START_TELEPORT_SKILL);
    SetShown(false);
    phase_ = Phase::GONE;
}

// ---------------------------------------------------------------- the walking king's waves and death

void EnemyKingJuliusEnvironment::HandleOnTeleport(int, engine::Vec3) {
    auto& data = Gameplay::GameData::Instance();
    auto* gc = BattleState::Instance();
    if (data.CurrentWave() < data.TotalWave && gc && gc->Waves()) {
        // StartWave gets the count as it stood before the step up: at 3 of 10 it is called with 3
        // and the counter becomes 4. At 10 of 10 no wave starts and only the buttons are hidden.
        int wave = data.CurrentWave();
        gc->Waves()->StartWave(wave);
        data.CurrentWave(wave + 1);
    }
    if (auto* buttons = StartWaveButtons::Instance()) buttons->HideAllBtn();
}

void EnemyKingJuliusEnvironment::HandleOnJuliusGetKilled(float, DamageType, AttackType, BaseUnit*, BaseUnit*) {
    if (EnemyKingJulius* j = enemyJulius.Get())
        j->OnGetKilled.Remove(CombatEvent::Handler::Bind(this, &EnemyKingJuliusEnvironment::HandleOnJuliusGetKilled));
    // A hand-over still running ends here: the throne stays out, and the scene gives back what it took.
    isSpawnEnemy = true;
    // Has to precede Run below: it kills the unit's tag, and the closing routine runs under that
    // same tag.
    EndScenesCleanly();
    SetSkillReady(false);
    canAttack = false;
    phase_ = Phase::CLOSING;
    Run(IEDestroyUnit(), engine::Segment::SlowUpdate, true);
}

engine::Routine EnemyKingJuliusEnvironment::IEDestroyUnit() {
    auto* gc = BattleState::Instance();
    if (gc && gc->Waves()) gc->Waves()->StopWaitAutoNextWave();
    if (gc) gc->SetLastEnemy(true);
    if (auto* pool = EnemySpawner::Instance()) pool->PushAllEnemyActive();
    // The controller judges the end at each kill or escape; when the walking king was the last
    // enemy his own kill came before the flag, and no later one would end the battle.
    if (gc && gc->activeEnemy < 1 && !BattleState::IsEndGame()) gc->UpdateUI(true);
    co_await engine::NextFrame{};
    if (auto* bullets = BulletSpawner::Instance()) bullets->PushAllBulletActive();
    co_await engine::NextFrame{};
    EnemyKingJulius* j = enemyJulius.Get();
    // His body may have been put away by PushAllEnemyActive or during the two frames; then there
    // is nothing to show and the camera stays as it is.
    if (!j || !j->gameObject() || !j->gameObject()->activeInHierarchy()) co_return;
    scene_.zoomed = true;
    BossCamera::ZoomCamera(this, ZOOM_SIZE, j->Position(), 2 * TIME_ZOOM_CAMERA);
    co_await engine::WaitForSecondsRealtime(TIME_ANIMATION_JULIUS_DEAD);
    BossCamera::RevertZoomCamera(this, TIME_ZOOM_CAMERA);
    scene_.zoomed = false;
}

// ---------------------------------------------------------------- end of the scene's unit

void EnemyKingJuliusEnvironment::EndScenesCleanly() {
    // Called on disabling, on destruction and at the king's death, so it can run several times or
    // with no scene under way. The tagged routines stop first, so that none of them shows a bubble
    // or moves the camera after the give-back.
    KillOwnRoutines();
    engine::Routines::Kill(JULIUS_WAIT_SPAWN_TAG);
    HideBubble();
    scene_.GiveBack();
    animUnscaled_ = false;
}

void EnemyKingJuliusEnvironment::OnDisable() {
    EndScenesCleanly();
    BaseEnemy::OnDisable();
}

void EnemyKingJuliusEnvironment::OnDestroy() {
    EndScenesCleanly();
    // The events are left here and not in OnDisable, so a unit switched off and on again still
    // hears them.
    Unsubscribe();
    BaseEnemy::OnDestroy();
}
