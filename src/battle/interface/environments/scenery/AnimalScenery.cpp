// The hawk and the sheep.
#include <nlohmann/json.hpp>

#include "battle/core/TemplateReads.h"
#include "battle/core/bullets/BulletUtils.h"
#include "battle/core/map/EnvironmentUtils.h"
#include "battle/interface/environments/scenery/Hawk.h"
#include "battle/interface/environments/scenery/Sheep.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/util/Bezier.h"
#include "foundation/util/RandomUtils.h"

namespace {
// Runs two pieces of clickable or drifting scenery off delayed calls. Awake finds the parts and
// animators, Start schedules the first call, and OnDestroy cancels what is still pending. The
// hawk's repeating call only arms a flight, and UpdateManually then moves the bird one step per
// call until the flight ends. The sheep's call plants its own successor.
Invoke::IInvoke& Calls() { return Invoke::InvokeProxy::Iinvoke(); }
} // namespace

// ---- Hawk

void Hawk::ReadFields(const nlohmann::json& f) {
    TemplateReads::Read(f, "timeFly", timeFly, "minTime", minTime, "maxTime", maxTime);
    // Each default name doubles as its template key, and the value read becomes the name of the
    // part that Awake looks up.
    for (int i = 0; i < 4; ++i) Environments::Read(f, names_[i].c_str(), names_[i]);
}

void Hawk::Awake() {
    if (!startPoint) startPoint = Environments::FindPart(gameObject(), names_[0]);
    if (!tempPoint) tempPoint = Environments::FindPart(gameObject(), names_[1]);
    if (!endPoint) endPoint = Environments::FindPart(gameObject(), names_[2]);
    engine::Object* body = names_[3].empty() ? nullptr : object().FindDescendant(names_[3]);
    bird_ = body ? body : gameObject();
    if (!myAnim) myAnim = Bird()->GetComponent<engine::Animator>();
}

engine::Object* Hawk::Bird() const { return bird_ ? bird_.Get() : gameObject(); }

void Hawk::Start() {
    // Drawn once, so one hawk keeps the same interval. The upper bound is at least minTime + 1, so
    // minTime 10 with maxTime 5 still gives a valid range of 10 to 11.
    float every = float(RandomUtils::Range(minTime, std::max(minTime + 1, maxTime)));
    Calls().InvokeRepeating(this, &Hawk::Fly, 2.0f, every);
    float dt = engine::Time::deltaTime();
    // Without a usable frame time the flight assumes 60 frames a second: 3 seconds become 180
    // steps.
    numOfStep = dt > 0 ? int(timeFly / dt) : int(timeFly * 60);
}

void Hawk::OnDestroy() {
    ModuleUpdateManager::UpdateManager::Instance().Unregister(this);
    Calls().CancelInvoke(Invoke::Caller(this));
}

void Hawk::Fly() {
    count = 0;
    isFlying = true;
    ++flights;
    if (auto* a = myAnim.Get()) a->SetTrigger("idle");
}

void Hawk::FinishFlying() {
    if (startPoint) Bird()->SetPosition(startPoint->position());
    isFlying = false;
}

void Hawk::UpdateManually() {
    if (!isFlying || !startPoint || !tempPoint || !endPoint) return;
    // With no steps t is 1 at once, so the flight ends on its first call instead of dividing by
    // zero.
    float t = numOfStep > 0 ? float(count) / float(numOfStep) : 1.0f;
    Bird()->SetPosition(Bezier::GetPoint(startPoint->position(), tempPoint->position(), endPoint->position(), t));
    if (count >= numOfStep) FinishFlying();
    else ++count;
}

// ---- Sheep

void Sheep::ReadFields(const nlohmann::json& f) {
    TemplateReads::Read(f, "min", min, "max", max);
}

void Sheep::Awake() {
    if (!myAnim) myAnim = object().GetComponent<engine::Animator>();
    OnMessage("OnMouseUpAsButton", [this] { OnMouseUpAsButton(); });
}

void Sheep::Start() { Calls().Invoke(this, &Sheep::Idle, RandomUtils::Range(min, max)); }

void Sheep::OnDestroy() { Calls().CancelInvoke(Invoke::Caller(this)); }

void Sheep::Idle() {
    ++idles;
    if (auto* a = myAnim.Get()) a->SetTrigger("idle");
    // A one-shot call that renews itself, so every pause gets a fresh random length.
    Calls().Invoke(this, &Sheep::Idle, RandomUtils::Range(min, max));
}

void Sheep::OnMouseUpAsButton() {
    ++taps;
    if (auto* a = myAnim.Get()) a->SetTrigger("attack");
}
