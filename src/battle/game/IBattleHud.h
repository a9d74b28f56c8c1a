#pragma once
// What the battle controller asks of the battle's HUD, which stands a floor above it. The battle
// interface installs one on the controller when it builds the battle scene; a controller without
// one (a battle without a HUD) places no heroes and shows nothing.
//
// The start-wave buttons are seen the same way: a button is an IStartWaveButtonUI, and its three
// moments (pressed once: the wave preview; pressed again: the wave is called; a tap elsewhere:
// the preview is withdrawn) are the static events of StartWaveEvents, which the button raises and
// the controller listens to.
#include <vector>

#include "engine/core/Math.h"
#include "foundation/events/MulticastEvent.h"

class BaseHero;

class IStartWaveButtonUI {
public:
    virtual ~IStartWaveButtonUI() = default;
    // Where the button stands in the world, and the gates whose wave it calls.
    virtual engine::Vec3 ButtonPosition() const = 0;
    virtual const std::vector<int>& ButtonGates() const = 0;
};

struct StartWaveEvents {
    using Event = MulticastEvent<IStartWaveButtonUI*>;
    static inline Event Pressed;
    static inline Event Confirmed;
    static inline Event Unconfirmed;
};

class IBattleHud {
public:
    virtual ~IBattleHud() = default;
    // The player's zoom of the battle camera, off while the battle starts and once it is over.
    virtual void SetCanZoomCamera(bool canZoom) = 0;
    // The camera handed to the player once the battle is set up.
    virtual void FreeCamera() = 0;
    // The tournament's score panel, hidden in the other modes.
    virtual void HideScore() = 0;
    // The heroes' buttons: a hero spawned takes the first free button (its portrait and its skill
    // button); once the heroes are placed the buttons left free are hidden; the heroes bound, in
    // the order of their buttons.
    virtual void BindHero(BaseHero* hero) = 0;
    virtual void HideFreeHeroButtons() = 0;
    virtual std::vector<BaseHero*> BoundHeroes() const = 0;
    // The preview of the next wave beside a start-wave button standing at `world`.
    virtual void ShowWaveInfo(engine::Vec3 world, const std::vector<int>& gates) = 0;
    virtual void HideWaveInfo() = 0;
    // The bag of battle items, offered once a wave is called.
    virtual void ShowBag() = 0;
};
