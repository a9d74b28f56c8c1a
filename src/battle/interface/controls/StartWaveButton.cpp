#include "battle/interface/controls/StartWaveButton.h"

#include "battle/interface/controls/StartButtonManager.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "battle/interface/hud/CameraController.h"
#include "foundation/core/SoundManager.h"
#include "foundation/events/EventManager.h"

namespace {
const engine::Color kOpen{1, 0.45f, 0.4f, 1}, kShut{1, 1, 1, 1};
}

void StartWaveButton::Awake() {
    auto* sr = gameObject()->AddComponent<engine::SpriteRenderer>();
    sr->SetSprite("UI/Hud/call_wave");
    sr->SetSize({0.9f, 0.9f});
    sr->SetSortingLayerName("UI"); // over the units walking out of the gate
    sr->SetSortingOrder(50);
    engine::Object* ring = engine::Object::Create("timer", gameObject());
    auto* rr = ring->AddComponent<engine::SpriteRenderer>();
    rr->SetSprite("UI/Hud/timer");
    rr->SetSortingLayerName("UI");
    rr->SetSortingOrder(49);
    rr->SetSize({0, 0});
}

void StartWaveButton::Update() {
    if (engine::Object* ring = gameObject()->FindChild("timer"))
        if (auto* rr = ring->GetComponent<engine::SpriteRenderer>()) {
            float f = TimerFill();
            rr->SetSize({1.3f * f, 1.3f * f});
        }
    if (auto* sr = gameObject()->GetComponent<engine::SpriteRenderer>()) sr->SetColor(isPressed ? kOpen : kShut);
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

void StartWaveButton::OnClick() { OnPressed(); }

void StartWaveButton::Open() {
    if (auto* ui = UIManager::Instance()) EventManager::OnDeselectUnit(ui->currentUnit.Get());
    isPressed = true;
    WhenStartButtonPressed.Raise(this);
}

void StartWaveButton::OnPressed() {
    if (!IsShown()) return;
    if (auto* sound = SoundManager::Instance()) sound->PlayUISound(UI_SOUND::CLICK);
    if (!isPressed) {
        if (auto* ui = UIManager::Instance()) ui->TryOpenUI(this);
        else Open();
        return;
    }
    // Every button closes before the wave is called, so that buttons the call shows (a
    // countdown that starts at once) stay shown.
    if (auto* manager = StartButtonManager::Instance()) manager->CloseAllOnConfirm();
    isPressed = false;
    gameObject()->SetActive(false);
    if (auto* cam = CameraController::Instance()) cam->cameraState = CameraController::CameraState::FREE;
    if (auto* ui = UIManager::Instance())
        if (ui->currentUI == this) ui->CloseCurrentUI(true);
    WhenStartButtonConfirmed.Raise(this);
}

void StartWaveButton::Unconfirm() {
    if (!isPressed) return;
    isPressed = false;
    WhenStartButtonUnconfirmed.Raise(this);
}
