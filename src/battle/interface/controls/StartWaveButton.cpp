#include "battle/interface/controls/StartWaveButton.h"

#include "battle/interface/controls/StartButtonManager.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

void StartWaveButton::Update() {
    if (duration <= 0 || !IsShown()) return;
    timeLeft -= engine::Time::deltaTime();
    if (timeLeft <= 0) Hide();
}

void StartWaveButton::Show(float d) {
    duration = d;
    timeLeft = d;
    isPressed = false;
    gameObject()->SetActive(true);
}

void StartWaveButton::Hide() {
    isPressed = false;
    gameObject()->SetActive(false);
}

bool StartWaveButton::IsShown() const { return gameObject() && gameObject()->activeSelf(); }

void StartWaveButton::OnClick() {
    if (!IsShown()) return;
    if (!isPressed) {
        isPressed = true;
        WhenStartButtonPressed.Raise(this);
        return;
    }
    // Every button closes before the wave is called, so that buttons the call shows (a
    // countdown that starts at once) stay shown.
    if (auto* manager = StartButtonManager::Instance()) manager->CloseAllOnConfirm();
    isPressed = false;
    gameObject()->SetActive(false);
    WhenStartButtonConfirmed.Raise(this);
}

void StartWaveButton::Unconfirm() {
    if (!isPressed) return;
    isPressed = false;
    WhenStartButtonUnconfirmed.Raise(this);
}
