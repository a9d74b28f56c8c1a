#pragma once
// HasUnitTower: a tower whose troops the player moves with the ring menu's flag (barracks, the
// druid temple's dragon, the fire golem's minions, the tree golem's trees). The ring subscribes
// the tower's own handlers when the flag is pressed: `HandleOnRallyDone` to the rally-done event
// and `HandleOnRallyCancel` to the HUD's state change; the cancel handler takes both out again.
// A tower with a second flag (the druid temple's space hole) answers `HasSecondRally` and takes
// the second pair the same way.
#include "engine/core/Math.h"
#include "foundation/events/EventManager.h"

class HasUnitTower {
public:
    virtual void HandleOnRallyDone(engine::Vec3 point, bool isSuccess) = 0;
    virtual void HandleOnRallyCancel() = 0;
    virtual bool HasSecondRally() const { return false; }
    virtual void HandleOnRally2Done(engine::Vec3, bool) {}
    virtual void HandleOnRally2Cancel() { Unlisten2(); }

    // The subscriptions the ring makes on a flag press (each stands in its event once).
    void ListenRally() {
        Unlisten();
        EventManager::RallyDone.Add(DoneHandler());
        EventManager::UIStateChanged.Add(CancelHandler());
    }
    void ListenRally2() {
        Unlisten2();
        EventManager::Rally2Done.Add(Done2Handler());
        EventManager::UIStateChanged.Add(Cancel2Handler());
    }
    bool IsListeningRally() const { return EventManager::RallyDone.Contains(DoneHandler()); }
    bool IsListeningRally2() const { return EventManager::Rally2Done.Contains(Done2Handler()); }

protected:
    // A tower going away takes its subscriptions with it, so a battle closed while the HUD waits
    // for a flag leaves nothing behind on the static events.
    virtual ~HasUnitTower() {
        Unlisten();
        Unlisten2();
    }
    void Unlisten() {
        EventManager::RallyDone.Remove(DoneHandler());
        EventManager::UIStateChanged.Remove(CancelHandler());
    }
    void Unlisten2() {
        EventManager::Rally2Done.Remove(Done2Handler());
        EventManager::UIStateChanged.Remove(Cancel2Handler());
    }

private:
    EventManager::ControlEvent1::Handler DoneHandler() const {
        return EventManager::ControlEvent1::Handler::Bind(const_cast<HasUnitTower*>(this),
                                                          &HasUnitTower::HandleOnRallyDone);
    }
    EventManager::NoParamEvent::Handler CancelHandler() const {
        return EventManager::NoParamEvent::Handler::Bind(const_cast<HasUnitTower*>(this),
                                                         &HasUnitTower::HandleOnRallyCancel);
    }
    EventManager::ControlEvent1::Handler Done2Handler() const {
        return EventManager::ControlEvent1::Handler::Bind(const_cast<HasUnitTower*>(this),
                                                          &HasUnitTower::HandleOnRally2Done);
    }
    EventManager::NoParamEvent::Handler Cancel2Handler() const {
        return EventManager::NoParamEvent::Handler::Bind(const_cast<HasUnitTower*>(this),
                                                         &HasUnitTower::HandleOnRally2Cancel);
    }
};
