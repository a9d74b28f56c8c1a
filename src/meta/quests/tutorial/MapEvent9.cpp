/*
 * Stages a boss who watches the battle as scenery and joins it as a real enemy near the end. The
 * last wave arms two ways in, an almost empty field seen by Update and a time limit, and both lead
 * to one appearance routine. That routine swaps the scenery for the enemy; her death or her
 * passing the gate then decides how the battle ends. The controller's activeEnemy count ties it
 * together: it is kept above zero so that the battle cannot finish before her part is over. The
 * cut-scenes stop game time and so wait in real time.
 */
#include "meta/quests/tutorial/MapEvent9.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "battle/core/GameData.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/effects/visual/VisualEffects.h"
#include "battle/core/map/EnvironmentUtils.h"
#include "battle/core/map/MapController.h"
#include "battle/core/map/WayPoint.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/enemies/EnemySpawner.h"
#include "battle/game/GameController.h"
#include "battle/interface/environments/BossRezovur.h"
#include "battle/interface/hud/CameraController.h"
#include "battle/interface/hud/UIManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "foundation/core/Log.h"
#include "foundation/events/AddOnce.h"
#include "foundation/events/EventManager.h"
#include "foundation/time/InvokeCallbackUtils.h"

namespace Tutorial {

namespace {
using Wave = EventManager::WaveEvent::Handler;
using Cam = CameraController::CameraState;
using Side = DialogEffect::DIALOG_POSITION;
Invoke::IInvoke& Calls() { return Invoke::InvokeProxy::Iinvoke(); }

// The two camera views have z at -10, the same depth IVanish gives its view; kLanding is a place
// on the field for the enemy.
constexpr engine::Vec3 kAppearanceView{-3.1f, 0, -10};
constexpr engine::Vec3 kLanding{-8.353f, -0.14f, -0.014f};
constexpr engine::Vec3 kHome{0, 0, -10};

void SetCamera(Cam state) {
    if (auto* cam = CameraController::Instance()) cam->cameraState = state;
}

float CameraSize() {
    auto* cam = CameraController::Instance();
    return cam && cam->myCamera ? cam->myCamera->orthographicSize() : 0.0f;
}

void MoveCamera(engine::Vec3 to, float size, float seconds) {
    if (auto* cam = CameraController::Instance()) cam->ZoomCamera(size, to, seconds, {});
}

void SetActiveEnemy(int n) {
    if (auto* gc = GameController::Instance()) gc->activeEnemy = n;
}

// Animators on normal time stand still while the time scale is 0, so the cut-scenes switch hers to
// unscaled time and back afterwards.
void Unscaled(engine::Animator* a, bool on) {
    if (a) a->SetUpdateMode(on ? engine::AnimatorUpdateMode::UnscaledTime : engine::AnimatorUpdateMode::Normal);
}

// Her resting states: standing or talking, not casting and not jumping.
bool Resting(const BossRezovur* b) {
    // A missing boss or animator counts as resting, as Update would otherwise hold the appearance
    // back until the time limit.
    const engine::Animator* a = b ? b->myAnim.Get() : nullptr;
    if (!a) return true;
    auto info = a->GetCurrentAnimatorStateInfo(0);
    return info.IsTag("idle") || info.IsTag("stand");
}
} // namespace

// Keys that are absent or of the wrong type leave the defaults. Negative start points become 0,
// which means the start of the lane, and the two increases are held at -0.9 or above, so -2 is
// read as -0.9.
void MapEvent9::ReadFields(const nlohmann::json& f) {
    Environments::Read(f, "boss", bossPrefab);
    Environments::Read(f, "bossPosition", bossPosition);
    Environments::Read(f, "textColor", textColor);
    if (auto g = f.find("gate"); g != f.end() && g->is_number_integer()) gate = g->get<int>();
    if (auto l = f.find("lane"); l != f.end() && l->is_number_integer()) lane = l->get<int>();
    if (auto p = f.find("fromPoint"); p != f.end() && p->is_number_integer()) fromPoint = std::max(0, p->get<int>());
    if (auto h = f.find("healthIncrease"); h != f.end() && h->is_number()) healthIncrease = std::max(-0.9f, h->get<float>());
    if (auto d = f.find("damageIncrease"); d != f.end() && d->is_number()) damageIncrease = std::max(-0.9f, d->get<float>());
}

void MapEvent9::Init() {
    if (!boss && !bossPrefab.empty()) {
        if (engine::Object* o = engine::Resources::Instantiate(bossPrefab, gameObject())) {
            o->SetLocalPosition(bossPosition);
            boss = engine::Ref<BossRezovur>(o->GetComponent<BossRezovur>());
        }
        if (!boss) Log::Error("[Tutorial] Map 9 has no scenery boss \"" + bossPrefab + "\"");
    }
    Wave h = Wave::Bind(this, &MapEvent9::HandleNewWave);
    AddOnce(EventManager::NewWaveStarted, h);
    listening_ = true;
    // Her share: the battle cannot end before she has come and fallen.
    if (auto* gc = GameController::Instance()) gc->activeEnemy += 1;
}

// Waves count from 0: with a TotalWave of 15 the last one is 14. Wave 0 sets the scenery boss
// going, and the waves between are ignored.
void MapEvent9::HandleNewWave(int wave) {
    if (wave == 0) {
        if (auto* b = boss.Get()) b->Init();
        steps.push_back("boss_ready");
        return;
    }
    if (wave + 1 != Gameplay::GameData::Instance().TotalWave) return;
    // Update looks at the enemy count only once this call has come, so a count of 1 at the very
    // start of the last wave does not bring her in too soon.
    Calls().Invoke(this, &MapEvent9::SetLastWave, 3);
    // Cancelling first leaves a single time limit pending.
    Calls().CancelInvoke(this, &MapEvent9::ForcedAppearance);
    Calls().Invoke(this, &MapEvent9::ForcedAppearance, FORCED_APPEARANCE_TIME);
    EventManager::NewWaveStarted.Remove(Wave::Bind(this, &MapEvent9::HandleNewWave));
    listening_ = false;
}

void MapEvent9::SetLastWave() {
    isLastWave = true;
    steps.push_back("last_wave");
}

// Waits for the moment when her own share is the only one left in activeEnemy and she is between
// actions. The flag is cleared at once so that this happens a single time.
void MapEvent9::Update() {
    if (!isLastWave) return;
    auto* gc = GameController::Instance();
    if (!gc || gc->activeEnemy != 1 || !Resting(boss.Get())) return;
    isLastWave = false;
    // Drops the calls the scenery boss still has scheduled, so none of them breaks into the jump.
    if (auto* b = boss.Get()) Calls().CancelInvoke(Invoke::Caller(b));
    Calls().CancelInvoke(this, &MapEvent9::ForcedAppearance);
    StartAppearance();
}

// The time limit does not look at the field, so she may arrive while other enemies are still
// alive.
void MapEvent9::ForcedAppearance() {
    isLastWave = false;
    StartAppearance();
}

// Both ways in end here, and appeared_ lets just the first one through; a second routine would
// bring a second enemy.
void MapEvent9::StartAppearance() {
    if (appeared_) return;
    appeared_ = true;
    StartRoutine(IAppearance(), engine::Segment::SlowUpdate);
}

// Switches the HUD's raycaster, so its controls get no touches during a cut-scene. Each call with
// false needs one with true later.
void MapEvent9::HudTouch(bool on) {
    if (auto* ui = UIManager::Instance())
        if (auto* gr = ui->gameObject()->GetComponent<engine::ui::GraphicRaycaster>()) gr->SetEnabled(on);
}

// Gives null when there is no spawner or no bubble to be had; the cut-scenes check for that and go
// on without the words.
DialogEffect* MapEvent9::Bubble(engine::Vec3 at, const std::string& text, int side) {
    auto* effects = EffectSpawner::Instance();
    DialogEffect* bubble = effects ? effects->GetEffect<DialogEffect>(SPEECH_BUBBLE) : nullptr;
    if (!bubble) return nullptr;
    bubble->SetTime(0);
    bubble->Init(text, textColor, textColor, Side(side), at, 3);
    return bubble;
}

// Plays in three parts: the scenery boss speaks and jumps, the enemy takes her place while time
// stands still, and then control goes back to the player and she starts along her lane.
engine::Routine MapEvent9::IAppearance() {
    cutScene_ = true;
    steps.push_back("appear");
    co_await engine::WaitForSecondsRealtime(3);
    if (auto* ui = UIManager::Instance()) ui->CloseCurrentUI(false);
    SetCamera(Cam::LOCK);
    HudTouch(false);
    // The size is read before zooming in, as the way back to kHome needs the original value.
    sizeCamera = CameraSize();
    MoveCamera(kAppearanceView, sizeCamera * PECENT_ROOM_SIZE, 1);
    engine::Time::SetTimeScale(0);
    engine::Vec3 perch = bossPosition;
    if (auto* b = boss.Get()) {
        Unscaled(b->myAnim.Get(), true);
        // The bubble needs her place in the world, and bossPosition is relative to the map, so it
        // serves only when there is no boss.
        perch = b->gameObject()->position();
    }
    engine::Ref<DialogEffect> bubble(Bubble(perch, "I will kill you all myself!", int(Side::BOTTOM_RIGHT)));
    co_await engine::WaitForSecondsRealtime(2);
    if (auto* e = bubble.Get()) e->PushEffect();
    if (auto* b = boss.Get()) b->StartJumpDown();
    steps.push_back("jump");
    co_await engine::WaitForSecondsRealtime(1);
    if (auto* b = boss.Get()) engine::Object::Destroy(b->gameObject());
    boss.Reset();
    auto* spawner = EnemySpawner::Instance();
    BaseEnemy* enemy = spawner ? spawner->GetEnemy(REZOVUR_ID, healthIncrease, damageIncrease, 0, 0, 0) : nullptr;
    if (enemy) {
        rezovur = engine::Ref<BaseEnemy>(enemy);
        EventManager::OnNewEnemySpawned(enemy);
        // Replaces the count instead of adding to it. The high hold keeps the battle open until
        // her death or escape sets the count anew.
        SetActiveEnemy(BOSS_HOLD);
        // The binding is kept in a member because three other methods need it to unbind from the
        // enemy.
        killed_ = CombatEvent::Handler::Bind(this, &MapEvent9::HandleRezovurKilled);
        AddOnce(enemy->OnGetKilled, killed_);
        auto pass = EventManager::EnemyEvent::Handler::Bind(this, &MapEvent9::HandleRezovurPassGate);
        AddOnce(EventManager::EnemyPassGate, pass);
        passListening_ = true;
        enemy->SetPoistion(kLanding);
        enemy->SetFlip(!enemy->IsFlip());
        Unscaled(enemy->Anim(), true);
        steps.push_back("rezovur");
    } else {
        // Without her the battle is let go: it ends when the field is clear.
        Log::Error("[Tutorial] Map 9 could not bring Rezovur (enemy " + std::to_string(REZOVUR_ID) + ")");
        // Takes away just her share from Init: a count of 4 becomes 3, and the other enemies still
        // have to fall.
        SetActiveEnemy(std::max(0, (GameController::Instance() ? GameController::Instance()->activeEnemy : 1) - 1));
    }
    co_await engine::WaitForSecondsRealtime(1);
    MoveCamera(kHome, sizeCamera, 1);
    co_await engine::WaitForSecondsRealtime(1);
    HudTouch(true);
    SetCamera(Cam::FREE);
    engine::Time::SetTimeScale(1);
    if (BaseEnemy* e = rezovur.Get()) {
        Unscaled(e->Anim(), false);
        auto* map = Map::MapController::Instance();
        const Map::WayPoint* wp = map ? map->GetWayPoint(gate, lane) : nullptr;
        // She enters her lane only after time runs again. Init comes before the lane is read, and
        // the place set below replaces the one she has after it.
        e->Init(wp);
        e->gate = gate;
        const auto& points = e->Lane();
        const size_t from = size_t(fromPoint);
        // Two points are needed, the one she stands on and the next: a fromPoint of 3 asks for at
        // least 5 points, 0 to 4. With fewer, or with 0, she keeps the start that Init gave her.
        if (from > 0 && points.size() >= from + 2) {
            e->currentPoint = fromPoint;
            e->nextPoint = fromPoint + 1;
            e->SetPoistion(points[from]);
            engine::Vec3 d = points[from + 1] - points[from];
            const float l = d.Length();
            // Dividing by the length gives a unit direction; two points in the same place would
            // mean dividing by 0, so the direction is then left alone.
            if (l > 0) e->SetDirection({d.x / l, d.y / l, d.z / l});
        }
        steps.push_back("fight");
    }
    cutScene_ = false;
}

// Hears of every enemy that passes a gate and acts on her alone. Both her handlers are removed, so
// a kill reported later cannot start the farewell.
void MapEvent9::HandleRezovurPassGate(BaseEnemy* enemy) {
    if (!enemy || enemy != rezovur.Get()) return;
    EventManager::EnemyPassGate.Remove(EventManager::EnemyEvent::Handler::Bind(this, &MapEvent9::HandleRezovurPassGate));
    passListening_ = false;
    if (BaseEnemy* e = rezovur.Get()) e->OnGetKilled.Remove(killed_);
    steps.push_back("escaped");
    // The battle's own handling has taken her lives; her hold on the battle ends with her, so the
    // battle ends now, as any battle whose last enemy got through.
    auto* gc = GameController::Instance();
    if (!gc || GameController::isEndGame) return;
    gc->activeEnemy = 0;
    // UpdateUI is called only while at least 1 health is left; below that this method does not end
    // the battle.
    if (Gameplay::GameData::Instance().CurrentHealth() >= 1) gc->UpdateUI(true);
}

// The target can be null or a unit that is no enemy, so the stored reference stands in. The gate
// handler goes too, leaving death as her only ending.
void MapEvent9::HandleRezovurKilled(float, DamageType, AttackType, BaseUnit*, BaseUnit* target) {
    BaseEnemy* enemy = target ? target->AsEnemy() : rezovur.Get();
    if (!enemy) enemy = rezovur.Get();
    if (!enemy) return;
    enemy->OnGetKilled.Remove(killed_);
    if (passListening_) {
        EventManager::EnemyPassGate.Remove(EventManager::EnemyEvent::Handler::Bind(this, &MapEvent9::HandleRezovurPassGate));
        passListening_ = false;
    }
    steps.push_back("killed");
    StartRoutine(IVanish(engine::Ref<BaseEnemy>(enemy)), engine::Segment::SlowUpdate);
}

// Her first death was counted against the high hold and could not end the battle. This routine
// sets the count to 1, reports the kill once more and then plays the farewell.
engine::Routine MapEvent9::IVanish(engine::Ref<BaseEnemy> unit) {
    cutScene_ = true;
    // One frame passes first, so the kill event that started this routine has finished before the
    // same kill is raised again.
    co_await engine::NextFrame{};
    BaseEnemy* e = unit.Get();
    if (e) {
        // Cleared so that her death can be reported a second time.
        e->HadCallEventDead = false;
        SetActiveEnemy(1);
        // Her kill, counted again as the last one: the battle's own handling ends it as a victory.
        EventManager::OnUnitKillAnEnemy(e, nullptr);
    }
    if (auto* ui = UIManager::Instance()) ui->CloseCurrentUI(false);
    SetCamera(Cam::LOCK);
    HudTouch(false);
    sizeCamera = CameraSize();
    engine::Vec3 at = e ? e->Position() : kHome;
    engine::Vec3 view{at.x, at.y, -10};
    // Keeps the view within the camera's limits when she falls near the edge of the map; z is set
    // again afterwards, so the depth does not depend on the clamping.
    if (auto* cam = CameraController::Instance()) view = cam->ClampCameraPosition(view);
    view.z = -10;
    MoveCamera(view, sizeCamera * PECENT_ROOM_SIZE, 1);
    if (e) {
        Unscaled(e->Anim(), true);
        if (auto* a = e->Anim()) a->Play("die_left");
    }
    co_await engine::WaitForSecondsRealtime(2);
    // Time runs on for 2 seconds after her death before it stops; her animator is already on
    // unscaled time and plays on.
    engine::Time::SetTimeScale(0);
    steps.push_back("farewell");
    engine::Vec3 mouth = e ? e->EffectPoint() : at;
    engine::Ref<DialogEffect> bubble(Bubble(mouth, "Fools... This is not the end.", int(Side::UP_LEFT)));
    co_await engine::WaitForSecondsRealtime(2);
    for (const char* line : {"We will be back and destroy you all!", "MWAHAHAHAHAHA!"}) {
        // The same bubble is filled again for each line, if it still exists, and each line stands
        // for 2 real seconds.
        if (auto* b = bubble.Get()) b->Init(line, textColor, textColor, Side::UP_LEFT, mouth, 3);
        co_await engine::WaitForSecondsRealtime(2);
    }
    if (auto* b = bubble.Get()) b->PushEffect();
    if (BaseEnemy* v = unit.Get())
        if (auto* a = v->Anim()) a->Play("varnish");
    steps.push_back("vanish");
    co_await engine::WaitForSecondsRealtime(1.5f);
    MoveCamera(kHome, sizeCamera, 0.5f);
    co_await engine::WaitForSecondsRealtime(1);
    HudTouch(true);
    SetCamera(Cam::FREE);
    engine::Time::SetTimeScale(1);
    if (BaseEnemy* v = unit.Get()) Unscaled(v->Anim(), false);
    steps.push_back("done");
    cutScene_ = false;
}

void MapEvent9::OnDestroy() {
    if (listening_) EventManager::NewWaveStarted.Remove(Wave::Bind(this, &MapEvent9::HandleNewWave));
    // The enemy may outlive this component, so the handler is taken off her if she is still there.
    if (BaseEnemy* e = rezovur.Get()) e->OnGetKilled.Remove(killed_);
    if (passListening_)
        EventManager::EnemyPassGate.Remove(EventManager::EnemyEvent::Handler::Bind(this, &MapEvent9::HandleRezovurPassGate));
    // Stops the pending last-wave and time-limit calls, which would otherwise reach a destroyed
    // object.
    Calls().CancelInvoke(Invoke::Caller(this));
    StopAllRoutines();
    // A cut-scene cut short never leaves the battle stopped.
    if (cutScene_) engine::Time::SetTimeScale(1);
}

} // namespace Tutorial
