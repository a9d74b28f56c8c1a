#pragma once
// The script of the first map, the battle every new player plays first. One stage at a time it
// leads the player through the hero's skill, moving the hero, building a barrack and moving its
// rally flag, building mage, archer and golem towers, calling waves and using a battle item, with
// story dialogs in between. While it runs it holds the battle gold (kills pay nothing until the
// golem tower is built), the camera and the start-wave and item-bag buttons. A skip in any story
// dialog ends the battle at once as a victory.
//
// Its dialogs, pointer scripts, walk-in points and royal guards are fields of the map's template;
// its scenery object (a child of the map, "tutorial") holds the staged fights that the hero's
// skill ends.
#include <string>
#include <vector>

#include "battle/core/map/MapEvent.h"
#include "battle/interface/scenes/DialogPopupScene.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "meta/quests/tutorial/MapGuards.h"
#include "meta/quests/tutorial/TutorialComponent.h"

class BaseEnemy;
class BaseUnit;
class BaseTower;
class Combat;
class NxController;
class Soldier;

namespace Tutorial {

class TutorialOverlay;

class MapEvent0 : public MapEvent {
public:
    static constexpr int DIALOG_COUNT = 10;
    static constexpr int SCRIPT_COUNT = 9;

    std::vector<DialogPopupData> d_data;
    std::vector<TutorialData> t_data;
    // Where a royal guard takes its stand: its own place moved by this much, in formation slot 3.
    static constexpr engine::Vec3 ROYAL_GUARD_RALLY_OFFSET{2.17f, -2.31f, -0.231f};
    static constexpr int ROYAL_GUARD_SLOT = 3;
    std::vector<GuardSpec> royalGuardSpecs;
    std::vector<engine::Ref<Soldier>> royalGuards;
    std::string tutorialName = "Tutorial";
    engine::Ref<engine::Object> tutorial;
    std::vector<engine::Ref<Combat>> combat;
    engine::Vec3 startPoint{-9, 3, 0}, endPoint{-1.5f, 0.6f, 0};
    // Where the guide overlays stand: HUD paths of the controls they point at.
    std::string skillButtonPath = "skill_button_0", heroIconPath = "hero_button_0",
                inventoryPath = "InventoryButton", guardianPath = "ItemBar/Item3";

    int count = 0;
    int gold = 0;
    int goldKillEnemy = 0;
    bool isSelectInventoryIconTutorial = false;
    bool isCompleteTutorial = false;
    bool listening = false;

    engine::Ref<TutorialOverlay> selectZiriSkillTutorial, selectZiriIconTutorial, selectInventoryIconTutorial,
        selectRorozIconTutorial;

    void ReadFields(const nlohmann::json& f) override;
    void OnEnable() override { isCompleteTutorial = false; }
    void OnDestroy() override;
    void Init() override;

    // The close callbacks of the three kinds of popup the script opens.
    void OnDialogClosed();
    void OnGuideClosed();
    void OnPointerScriptClosed();

    void HandleKill(BaseEnemy* enemy, BaseUnit* killer);
    void HandleTowerBuilt(BaseTower* tower);
    void HandleNewWave(int wave);

    void Skip();
    static void LevelUpHero0();
    // Puts the royal guards on the field (every visit of the map).
    void InitRoyalGuards();

private:
    void OpenDialog(int i);
    void OpenPointerScript(int i);
    void TurnOn(TutorialOverlay* overlay, const std::string& key, int direction);
    void CloseTopmostPopup();
    void StopListening();
    void CompletionAnalytics();
    void FillTexts();
    void BuildOverlays();
    engine::Routine IOpening();
    engine::Routine IAfterSkill();
    engine::Routine IWave(int wave);
    engine::Routine IAfterSummon();
    bool waveListening_ = false;
    int inventoryGuideTimes_ = 0;
};

} // namespace Tutorial
