#include "battle/interface/controls/StartWaveButton.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"

void StartWaveButton::Awake() {
    WhenStartButtonConfirmed.Remove(StartWaveButtonEvent::Handler::Bind(this, &StartWaveButton::HandleConfirmed));
    WhenStartButtonConfirmed.Add(StartWaveButtonEvent::Handler::Bind(this, &StartWaveButton::HandleConfirmed));
}

void StartWaveButton::OnDestroy() {
    WhenStartButtonConfirmed.Remove(StartWaveButtonEvent::Handler::Bind(this, &StartWaveButton::HandleConfirmed));
}

void StartWaveButton::HandleConfirmed(StartWaveButton*) {
    isPressed = false;
    if (gameObject()) gameObject()->SetActive(false);
}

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
    isPressed = false;
    WhenStartButtonConfirmed.Raise(this);
}

void StartWaveButton::Unconfirm() {
    if (!isPressed) return;
    isPressed = false;
    WhenStartButtonUnconfirmed.Raise(this);
}
