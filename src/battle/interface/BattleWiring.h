#pragma once
// What the battle's floors ask of the floors above them inside the battle, installed once at
// start-up by the battle interface (the top floor): the giant's target selection on the HUD and
// the enemies' death-reported flag of the event bus (Install); the end of a battle, the result
// written into the player's records and the result screen's choice routed (InstallResultRoad,
// which registering the battle screen installs: GamePlayScene::Register). The HUD itself is
// installed on the controller with each battle scene (BattleScene).
class BattleWiring {
public:
    static void Install();
    static void InstallResultRoad();
};
