#pragma once
// A start-wave button for a lane entrance. It stands on the edge of the screen nearest the
// entrance, slid along that edge toward it, with a pointer that turns toward the entrance and the
// icon of the kind of enemies the next wave brings through it. A first tap shows the wave
// preview, a second tap starts the wave; a tap elsewhere withdraws the preview. The three moments
// are the static events of StartWaveEvents (battle/game/IBattleHud.h) that the battle controller
// listens to. Buttons whose entrances nearly
// coincide are merged, so one button may stand for several gates. A confirmation closes and
// hides every button first.
#include <string>
#include <vector>

#include "battle/core/GameData.h"
#include "battle/game/IBattleHud.h"
#include "battle/interface/hud/UIManager.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "foundation/events/MulticastEvent.h"

using StartWaveButtonEvent = StartWaveEvents::Event;

class StartWaveButton : public engine::Component, public UIGameplay, public IStartWaveButtonUI {
public:
    enum class LOCATION : int { TOP = 0, BOTTOM = 1, LEFT = 2, RIGHT = 3 };
    // The stretches of an edge a button may slide along, on a 1280 x 720 screen: y for the
    // sides, x for the top and bottom.
    static constexpr engine::Vec2 RANGE_RIGHT{168, 606.5f}, RANGE_LEFT{160, 585};
    static constexpr engine::Vec2 RANGE_TOP{295, 1099}, RANGE_BOTTOM{342, 792};

    static inline StartWaveButtonEvent& WhenStartButtonPressed = StartWaveEvents::Pressed;
    static inline StartWaveButtonEvent& WhenStartButtonConfirmed = StartWaveEvents::Confirmed;
    static inline StartWaveButtonEvent& WhenStartButtonUnconfirmed = StartWaveEvents::Unconfirmed;

    int id = 0;
    std::vector<int> Gates;
    bool isPressed = false;
    float duration = 0;  // the timer ring's length; 0: no timer
    float timeLeft = 0;
    // The icons of the enemy kinds, by Gameplay::EnemyIconType.
    std::vector<std::string> sprites{"UI/Hud/wave_normal", "UI/Hud/wave_fly", "UI/Hud/wave_boss"};
    Gameplay::EnemyIconType EnemyIcon = Gameplay::EnemyIconType::Normal;
    LOCATION myLocation = LOCATION::RIGHT;
    engine::Vec3 target;       // the lane entrance
    engine::Vec2 rangePos;     // screen pixels along the edge

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    // Places the button for the lane whose entrance is at `position`.
    void Init(engine::Vec3 position, int id);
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
    engine::Vec3 ButtonPosition() const override;
    const std::vector<int>& ButtonGates() const override { return Gates; }
    // A tap: the first shows the preview, the second starts the wave.
    void OnClick();
    // Withdraws the preview (a tap elsewhere).
    void Unconfirm();
    // Takes the other button's gates and hides it.
    void MergeGates(StartWaveButton* other);
    void SetIconWave(int gate);
    // The icon of a kind (empty outside the list); remembers the kind.
    std::string GetSprite(int type);
    engine::Vec3 TargetPosition() const { return target; }
    // Turns the pointer toward the entrance.
    void UpdateManually();
    // The pointer's rotation, degrees.
    float PointerAngle() const;
    // True when a button standing at `at` would cover a build spot of the map.
    static bool OverBuildSpot(engine::Vec3 at);

private:
    // A child found by name once and kept while it stays this object's child of that name (the
    // button looks at its pointer, ring and icon every frame).
    engine::Object* Child(const char* name, engine::Ref<engine::Object>& kept) const;
    mutable engine::Ref<engine::Object> pointer_, timer_, icon_;
    // What the pointer was last posed from: the button's and the target's places, the pointer
    // (only compared, never followed) and the pose it was given.
    engine::Vec3 pointerFrom_{NAN, NAN, 0}, pointerTo_{NAN, NAN, 0};
    const engine::Object* pointerPosed_ = nullptr;
    engine::Vec3 pointerPose_;
    float pointerDeg_ = 0;
};
