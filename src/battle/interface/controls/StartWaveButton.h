#pragma once
// A start-wave button at a path entrance. A first tap shows the wave preview, a second tap
// starts the wave; a tap elsewhere withdraws the preview. The three moments are static events
// that the battle controller listens to. Buttons closer than one unit are merged, so one button
// may stand for several gates. A confirmation closes and hides every button first.
#include <vector>

#include "battle/interface/hud/UIManager.h"
#include "engine/core/Component.h"
#include "foundation/events/MulticastEvent.h"

class StartWaveButton;
using StartWaveButtonEvent = MulticastEvent<StartWaveButton*>;

class StartWaveButton : public engine::Component, public UIGameplay {
public:
    static inline StartWaveButtonEvent WhenStartButtonPressed;
    static inline StartWaveButtonEvent WhenStartButtonConfirmed;
    static inline StartWaveButtonEvent WhenStartButtonUnconfirmed;

    int id = 0;
    std::vector<int> Gates;
    bool isPressed = false;
    float duration = 0;  // the timer ring's length; 0: no timer
    float timeLeft = 0;

    void Awake() override;
    void Update() override;
    // The countdown's share that has run (0 without a countdown).
    float TimerFill() const { return duration > 0 ? 1 - timeLeft / duration : 0; }
    // A press: opens the button (its wave preview), or calls the wave when it is open.
    void OnPressed();
    void Open() override;
    void Close() override { Unconfirm(); }
    UI_STATE GetUIType() const override { return UI_STATE::SOFT; }
    void Show(float duration);
    void Hide();
    bool IsShown() const;
    // A tap: the first shows the preview, the second starts the wave.
    void OnClick();
    // Withdraws the preview (a tap elsewhere).
    void Unconfirm();
};
