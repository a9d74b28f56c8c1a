#include "battle/interface/BattleWiring.h"

#include "battle/enemies/EnemySpawner.h"
#include "battle/heroes/roroz/Roroz.h"
#include "battle/interface/hud/UIManager.h"

void BattleWiring::Install() {
    Roroz::EnterTargetState = [] {
        if (auto* ui = UIManager::Instance()) ui->myUIState(UI_STATE::TARGET);
    };
    EnemySpawner::InstallDeathFlag();
}
