/*
 * Keeps a piece of scenery hidden until a new wave finds the chosen gate among the used ones, then
 * shows it for a fixed time and removes it together with this component. Init makes the scenery
 * and binds the wave handler, the handler unbinds itself at the first match, and a delayed call
 * does the clean-up.
 */
#include "meta/quests/tutorial/MapEvent7.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "battle/core/GameData.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "foundation/core/Log.h"
#include "foundation/events/AddOnce.h"
#include "foundation/events/EventManager.h"
#include "foundation/time/InvokeCallbackUtils.h"

namespace Tutorial {

namespace {
using Wave = EventManager::WaveEvent::Handler;
Invoke::IInvoke& Calls() { return Invoke::InvokeProxy::Iinvoke(); }
} // namespace

void MapEvent7::ReadFields(const nlohmann::json& f) {
    if (auto g = f.find("gate"); g != f.end() && g->is_number_integer()) gate = g->get<int>();
    if (auto a = f.find("anim"); a != f.end() && a->is_string()) animPrefab = a->get<std::string>();
    if (auto p = f.find("animPosition"); p != f.end() && p->is_array() && p->size() >= 2)
        animPosition = {p->at(0).get<float>(), p->at(1).get<float>(), p->size() > 2 ? p->at(2).get<float>() : 0.0f};
}

void MapEvent7::Init() {
    // Made only if no animator is held yet, so a second Init does not add another copy.
    if (!myAnim && !animPrefab.empty()) {
        if (engine::Object* o = engine::Resources::Instantiate(animPrefab, gameObject())) {
            o->SetLocalPosition(animPosition);
            o->SetActive(false);
            scenery = engine::Ref<engine::Object>(o);
            myAnim = engine::Ref<engine::Animator>(o->GetComponentInChildren<engine::Animator>(true));
        } else {
            Log::Error("[Tutorial] Map 7 has no scenery \"" + animPrefab + "\"");
        }
    }
    Wave h = Wave::Bind(this, &MapEvent7::HandleNewWave);
    AddOnce(EventManager::NewWaveStarted, h);
    listening_ = true;
}

void MapEvent7::HandleNewWave(int) {
    const auto& gates = Gameplay::GameData::Instance().usedGate;
    // The handler stays bound until the gate has been used, so each later wave checks again.
    if (std::find(gates.begin(), gates.end(), gate) == gates.end()) return;
    if (auto* a = myAnim.Get()) {
        if (auto* o = scenery.Get()) o->SetActive(true);
        // The animator may sit on a child that is itself inactive, so its own object is switched
        // on as well as the scenery.
        a->gameObject()->SetActive(true);
        a->SetEnabled(true);
        played = true;
        Calls().Invoke(this, &MapEvent7::RemoveAnimation, ANIMATION_TIME);
    }
    EventManager::NewWaveStarted.Remove(Wave::Bind(this, &MapEvent7::HandleNewWave));
    listening_ = false;
}

void MapEvent7::RemoveAnimation() {
    if (auto* o = scenery.Get()) engine::Object::Destroy(o);
    else if (auto* a = myAnim.Get()) engine::Object::Destroy(a->gameObject());
    myAnim.Reset();
    scenery.Reset();
    // The cast picks out this component as the thing to destroy; the map object it sits on stays.
    engine::Object::Destroy(static_cast<engine::Component*>(this));
}

void MapEvent7::OnDestroy() {
    if (listening_) EventManager::NewWaveStarted.Remove(Wave::Bind(this, &MapEvent7::HandleNewWave));
    // The map may go during the animation, and RemoveAnimation must not be called on a destroyed
    // object.
    Calls().CancelInvoke(Invoke::Caller(this));
}

} // namespace Tutorial
