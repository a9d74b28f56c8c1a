#pragma once
// The in-battle cheat panel of developer builds (made only with the CMake option GW_DEVTOOLS):
// skip a wave, add gold, restore or set lives, win or lose at once, a low frame rate, a
// fast-forward toggle and an auto-builder that fills every free build spot with an upgraded tower
// and its skills. The toggle button shows only when the build switch LockScene.IsTest is set.
// Nothing here touches the saved state.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class BaseTower;
class TowerPointController;
namespace engine::ui {
class InputField;
}

class CheatUI : public engine::Component {
public:
    // The ring menu's actions (BUILD 0, UPGRADE 1, SKILL 4) as the auto-builder presses them.
    enum class Action : int { BUILD = 0, UPGRADE = 1, SKILL = 4 };
    // One press and confirmation of ring button `button` with `action` on `spot`. By default the
    // tower spawner is driven directly, as the ring menu's confirmations do.
    using RingPress = std::function<void(TowerPointController* spot, int button, Action action)>;

    engine::Ref<engine::Object> cheatPanel, btnCheat;
    engine::Ref<engine::ui::InputField> towerIdInput, branchIdInput, healthInput;
    float speedCurrent = 0;
    RingPress pressRing;
    // The tournament's wave follows a skipped wave (set by the tournament; none elsewhere).
    static inline std::function<void(int)> setTournamentWave;

    // Builds the button and the panel under the object (the battle HUD).
    void Awake() override;
    void Start() override;

    void OnClickCheatBtn();
    void OnClickSkipBtn();
    void OnClickGoldBtn();
    void OnClickHpBtn();
    void OnClickHp1000Btn();
    void OnClickWinBtn();
    void OnClickLoseBtn();
    void OnClickLowFps();
    void OnClickSpeedX10();
    void OnClickAutoBuild();
    static int GetRandomTowerId();
    static int GetRandomSkillId(const BaseTower* tower);
    // A whole number, or nothing for any other text.
    static bool ParseWhole(const std::string& text, int& out);

private:
    static void DefaultPress(TowerPointController* spot, int button, Action action);
};
