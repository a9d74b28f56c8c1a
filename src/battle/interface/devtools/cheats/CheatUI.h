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
    engine::Ref<engine::Object> cheatPanel, btnCheat;
    engine::Ref<engine::ui::InputField> towerIdInput, branchIdInput, healthInput;
    float speedCurrent = 0;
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
    // Ring button `button` of the ring open on `spot`, given `action`, pressed and confirmed
    // without a touch: the ring builds, upgrades or buys as for a player, and the battle is paid.
    static void PressRing(TowerPointController* spot, int button, int action);
};
