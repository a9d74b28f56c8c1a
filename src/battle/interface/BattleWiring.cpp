/*
 * Fills static callback slots on battle classes with lambdas that reach the HUD, the gameplay
 * helpers and the start data. The lambdas capture nothing and look up their targets when called,
 * so the HUD need not exist at installation.
 */
#include "battle/interface/BattleWiring.h"

#include "battle/core/StartGameData.h"
#include "battle/enemies/EnemySpawner.h"
#include "battle/game/GameController.h"
#include "battle/heroes/BaseHero.h"
#include "battle/heroes/roroz/Roroz.h"
#include "battle/interface/hud/UIManager.h"
#include "battle/interface/scenes/GamePlayUtils.h"
#include "battle/towers/barrack/BarrackTower.h"
#include "foundation/scenes/LoadingBar.h"

void BattleWiring::Install() {
    Roroz::EnterTargetState = [] {
        if (auto* ui = UIManager::Instance()) ui->myUIState(UI_STATE::TARGET);
    };
    EnemySpawner::InstallDeathFlag();
    BaseHero::InterfaceLocked = [] {
        // With no HUD present the answer is false, so the interface counts as unlocked.
        auto* ui = UIManager::Instance();
        return ui && ui->isLock;
    };
    BarrackTower::NearestRallyPoint = [](engine::Vec2 tap, engine::Vec2 tower) {
        return GamePlayUtils::HandleCheckNearestPositionInRange(tap, tower);
    };
    // The battle's loading screen shows the heroes chosen for it.
    LoadingBar::chosenHeroes = [] { return Gameplay::StartGameData::selectedHeroes; };
}

void BattleWiring::InstallResultRoad() {
    // The result is handed on as a pointer to the caller's object, which must stay alive during
    // the call.
    GameController::writeResult = [](const RewardGamePlayData& data) { GamePlayUtils::SetData(&data); };
    GameController::resultChoice = [](PopupCallbackType choice, const RewardGamePlayData& data) {
        GamePlayUtils::SaveDataEndGame(choice, &data, true);
    };
}
