// The pineal pod and the frozen flower: the two hazards the player fires by tapping them.
#include <nlohmann/json.hpp>

#include "battle/core/TemplateReads.h"
#include "battle/core/bullets/BulletSpawner.h"
#include "battle/core/bullets/BulletUtils.h"
#include "battle/core/bullets/areas/DamageCircle.h"
#include "battle/core/bullets/areas/FrostNova.h"
#include "battle/core/bullets/areas/LandMineBullet.h"
#include "battle/core/effects/BaseEffect.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/map/EnvironmentUtils.h"
#include "battle/interface/environments/hazards/FrozenFlower.h"
#include "battle/interface/environments/hazards/PinealExplode.h"
#include "data/hub/TablePaths.h"
#include "data/table/CSVReader.h"
#include "data/units/EnvironmentData.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleEmitter.h"
#include "foundation/core/Log.h"
#include "foundation/core/SoundManager.h"
#include "foundation/events/EventManager.h"
#include "foundation/time/InvokeCallbackUtils.h"

namespace {
// A hazard without an animator still works; it merely shows no animation.
void Fire(const engine::Ref<engine::Animator>& anim, const char* trigger) {
    if (auto* a = anim.Get()) a->SetTrigger(trigger);
}
void Play(const std::string& clip) {
    if (clip.empty()) return;
    if (auto* s = SoundManager::Instance()) s->PlaySound(clip);
}
} // namespace

// ---- PinealExplode

std::shared_ptr<PinealExplodeData> PinealExplode::LoadRecord() {
    // The result is never null: an empty table yields a default-built record, so callers can read
    // its fields. The table is read again on each call.
    auto rows = CSVReader::ReadAsset(TablePaths::PINEAL_EXPLODE);
    if (rows.empty()) {
        Log::Error("[Environment] The pineal-explosion table has no row; the pod does nothing");
        return std::make_shared<PinealExplodeData>();
    }
    return std::make_shared<PinealExplodeData>(rows.front());
}

void PinealExplode::ReadFields(const nlohmann::json& f) {
    TemplateReads::Read(f, "sound", sound, "particle", particleName_);
}

void PinealExplode::Start() {
    myAnim = object().GetComponent<engine::Animator>();
    if (engine::Object* p = Environments::FindPart(gameObject(), particleName_); p && !particleName_.empty())
        particle = p->GetComponent<engine::ParticleEmitter>();
    data = LoadRecord();
    waveHandler_ = MulticastEvent<int>::Handler::Bind(this, &PinealExplode::HandleNewWaveStarted);
    // Removing before adding keeps the handler registered once even if Start runs again. The
    // handler is kept in a member because the later removals need the same one.
    EventManager::NewWaveStarted.Remove(waveHandler_);
    EventManager::NewWaveStarted.Add(waveHandler_);
    Environments::PlaceAtDepth(gameObject());
    isReady = false;
    if (auto* p = particle.Get()) {
        p->Stop(true);
        // The burst child stays inactive until ShowBurst turns it on.
        p->gameObject()->SetActive(false);
    }
}

void PinealExplode::OnDestroy() { EventManager::NewWaveStarted.Remove(waveHandler_); }

// Listens to one wave only. If it stayed subscribed, the next wave would set `isReady` in the
// middle of a recharge and cut the cooldown short.
void PinealExplode::HandleNewWaveStarted(int) {
    EventManager::NewWaveStarted.Remove(waveHandler_);
    Fire(myAnim, "loop");
    isReady = true;
}

void PinealExplode::OnClickBtn() {
    if (!isReady || !data) return;
    Init(data->Damage, data->Region, DamageType(data->DamageType()), data->StunTime, object().position());
}

// Does not test `isReady` itself; that gate is in OnClickBtn, so a direct call fires at once. The
// damage circle comes from the pool in any case, the stun circle just for a stun time above 0. A
// missing pool skips its own part, and the recharge starts regardless.
void PinealExplode::Init(float damage, float region, DamageType damageType, float stunTime, engine::Vec3 position) {
    Fire(myAnim, "attack");
    if (auto* pool = BulletSpawner::Instance()) {
        if (auto* circle = pool->GetBullet<DamageCircle>(DAMAGE_CIRCLE))
            circle->Init(damage, region, damageType, AttackType::AOE, position, nullptr, nullptr, nullptr, 0, false,
                         nullptr, HIT_LAYER, false);
        if (stunTime > 0)
            if (auto* stun = pool->GetBullet<StunCircle>(STUN_CIRCLE))
                stun->Init(region, stunTime, position, nullptr, nullptr, 0.1f);
    }
    if (auto* effects = EffectSpawner::Instance())
        if (BaseEffect* blast = effects->GetEffect(BLAST_EFFECT)) {
            blast->SetPosition(object().position());
            // The blast is sized by the record when there is one, and by the `region` argument
            // otherwise.
            blast->SetSize(data ? data->Region : region);
            blast->gameObject()->SetActive(true);
            blast->Init();
        }
    // Stops a recharge still running, so that the older timer cannot arm the pod early. With a
    // cooldown of 20 s and calls at 0 and 15 s, the pod is ready at 35 s, not at 20 s.
    recharge_.Stop();
    recharge_ = StartRoutine(Recharge());
    StartRoutine(ShowBurst());
    Play(sound);
}

// Closes the tap gate first and opens it again after the wait, together with the "loop" animation
// that shows the pod is ready.
engine::Routine PinealExplode::Recharge() {
    isReady = false;
    co_await Invoke::WaitUtils::Wait(data ? data->Cooldown : 0.0f);
    Fire(myAnim, "loop");
    isReady = true;
}

engine::Routine PinealExplode::ShowBurst() {
    // The emitter is looked up again after the 2 s wait, as it may have been destroyed meanwhile.
    // This time is independent of the cooldown.
    engine::Ref<engine::ParticleEmitter> burst = particle;
    if (auto* p = burst.Get()) {
        p->gameObject()->SetActive(true);
        p->Play();
    }
    co_await Invoke::WaitUtils::Wait(2.0f);
    if (auto* p = burst.Get()) {
        p->Stop(true);
        p->gameObject()->SetActive(false);
    }
}

// ---- FrozenFlower

void FrozenFlower::ReadFields(const nlohmann::json& f) {
    TemplateReads::Read(f, "cooldown", cooldown, "timeFreeze", timeFreeze);
}

void FrozenFlower::Awake() {
    myAnim = object().GetComponent<engine::Animator>();
    // Lets the bloom animation reach Ready by message name, so the string must match the one the
    // animation sends.
    OnMessage("Ready", [this] { Ready(); });
}

void FrozenFlower::Start() {
    waveHandler_ = MulticastEvent<int>::Handler::Bind(this, &FrozenFlower::HandleNewWaveStarted);
    EventManager::NewWaveStarted.Remove(waveHandler_);
    EventManager::NewWaveStarted.Add(waveHandler_);
    Environments::PlaceAtDepth(gameObject());
}

void FrozenFlower::OnDestroy() {
    EventManager::NewWaveStarted.Remove(waveHandler_);
    // A Bloom may still be pending after a tap and must not run on a destroyed flower.
    Invoke::InvokeProxy::Iinvoke().CancelInvoke(Invoke::Caller(this));
}

// Starts the bloom but leaves `isReady` false, unlike the pod: taps count once the animation has
// sent Ready. It unsubscribes because later blooms are timed by OnTap.
void FrozenFlower::HandleNewWaveStarted(int) {
    EventManager::NewWaveStarted.Remove(waveHandler_);
    Fire(myAnim, "idle");
}

void FrozenFlower::OnTap() {
    if (!isReady) return;
    // Cleared before anything else, so a second tap during the cooldown releases no second nova.
    isReady = false;
    Fire(myAnim, "attack");
    engine::Vec3 at = object().position();
    if (auto* effects = EffectSpawner::Instance())
        if (BaseEffect* burst = effects->GetEffect(FROST_BURST)) {
            burst->SetPosition(at);
            burst->Init();
        }
    if (auto* pool = BulletSpawner::Instance())
        if (auto* nova = pool->GetBullet<FrostNova>(FROST_NOVA)) {
            nova->gameObject()->SetLocalScale(FROST_NOVA_SCALE);
            nova->SetPosition(at);
            // The freeze time must be set before Init launches the nova.
            nova->slowTime = timeFreeze;
            nova->Init();
        }
    // The cooldown ends with the start of the bloom, not with readiness: 25 s plus a bloom of,
    // say, 1.5 s makes 26.5 s between taps.
    Invoke::InvokeProxy::Iinvoke().Invoke(this, &FrozenFlower::Bloom, cooldown);
}

void FrozenFlower::Bloom() { Fire(myAnim, "idle"); }

void FrozenFlower::Ready() { isReady = true; }
