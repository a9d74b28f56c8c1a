#include "battle/interface/scenes/BattleScene.h"

#include "battle/core/GameController.h"
#include "battle/core/HeroSpawner.h"
#include "battle/core/WaveController.h"
#include "battle/core/bullets/BaseBullet.h"
#include "battle/core/bullets/BulletRegistry.h"
#include "battle/core/bullets/BulletSpawner.h"
#include "battle/core/effects/BaseEffect.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/map/LineController.h"
#include "battle/core/map/MapController.h"
#include "battle/core/units/UnitBody.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/enemies/EnemySpawner.h"
#include "battle/enemies/EnemyComponents.h"
#include "battle/heroes/BaseHero.h"
#include "battle/heroes/core/BaseSkillHero.h"
#include "battle/heroes/elora/EnemyEloraSkeleton.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavAgent2D.h"
#include "battle/interface/controls/InventoryButton.h"
#include "battle/interface/controls/StartButtonManager.h"
#include "battle/interface/devtools/AnalyticsGameScene.h"
#include "battle/interface/environments/EnvironmentUtils.h"
#include "battle/interface/environments/GemEffect.h"
#include "battle/interface/hud/CameraController.h"
#include "battle/interface/hud/TowerPointController.h"
#include "battle/interface/hud/UIManager.h"
#include "battle/towers/BasicShooterTower.h"
#include "battle/towers/SoldierSpawner.h"
#include "battle/towers/TowerSpawner.h"
#include "battle/core/effects/EffectRegistry.h"
#include "battle/towers/common/TowerComponents.h"
#include "engine/core/Resources.h"
#include "foundation/time/InvokeCallbackUtils.h"

void BattleScene::RegisterComponents() {
    using engine::ComponentRegistry;
    RegisterBulletComponents();
    ComponentRegistry::Register<Map::MapController>("MapController");
    ComponentRegistry::Register<Map::LineController>("LineController");
    ComponentRegistry::Register<TowerPointController>("TowerPointController");
    ComponentRegistry::Register<BaseEffect>("BaseEffect");
    ComponentRegistry::Register<GemEffect>("GemEffect");
    ComponentRegistry::Register<BaseBullet>("BaseBullet");
    ComponentRegistry::Register<BaseHero>("BaseHero");
    ComponentRegistry::Register<BaseEnemy>("BaseEnemy");
    RegisterEnemyComponents();
    ComponentRegistry::Register<BasicShooterTower>("BasicShooterTower");
    ComponentRegistry::Register<UnitBody>("UnitBody");
    ComponentRegistry::Register<Unit::BaseSkillHero>("BaseSkillHero");
    ComponentRegistry::Register<EnemyEloraSkeleton>("EnemyEloraSkeleton");
    engine::RegisterAnimComponents();
    engine::RegisterNavComponents();
    RegisterBattleEffectComponents();
    TowerComponents::Register();
    RegisterEnvironmentComponents();
}

GameController* BattleScene::Build(int heroButtons) {
    RegisterComponents();
    if (!Invoke::InvokeCallbackUtils::Instance)
        engine::Object::Create("InvokeCallbackUtils")->AddComponent<Invoke::InvokeCallbackUtils>();
    engine::Object* root = engine::Object::Create("GamePlay");
    engine::Object* pools = engine::Object::Create("Pools", root);
    pools->AddComponent<HeroSpawner>();
    engine::Object::Create("SkillHeros", pools)->AddComponent<Unit::SkillHeroSpawner>();
    engine::Object::Create("Enemies", pools)->AddComponent<EnemySpawner>();
    engine::Object::Create("Towers", pools)->AddComponent<TowerSpawner>();
    engine::Object::Create("Soldiers", pools)->AddComponent<SoldierSpawner>();
    engine::Object::Create("Bullets", pools)->AddComponent<BulletSpawner>();
    engine::Object::Create("Effects", pools)->AddComponent<EffectSpawner>();
    engine::Object::Create("Camera", root)->AddComponent<CameraController>();
    engine::Object* hud = engine::Object::Create("HUD", root);
    auto* ui = hud->AddComponent<UIManager>();
    ui->CreateHeroButtons(heroButtons);
    engine::Object* score = engine::Object::Create("ScorePanel", hud);
    ui->scoreLb = engine::Object::Create("scoreLb", score);
    engine::Object::Create("StartWaveButtons", hud)->AddComponent<StartButtonManager>();
    engine::Object::Create("InventoryButton", hud)->AddComponent<InventoryButton>();
    hud->AddComponent<Gameplay::AnalyticsPopupKey>();
    if (extendHud) extendHud(hud);
    auto* waves = engine::Object::Create("WaveController", root)->AddComponent<WaveController>();
    auto* controller = root->AddComponent<GameController>();
    controller->waveController = waves;
    controller->managerUI = ui;
    return controller;
}
