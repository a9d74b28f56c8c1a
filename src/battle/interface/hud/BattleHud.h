#pragma once
// The battle HUD as the battle controller sees it (IBattleHud): the camera's zoom lock, the hero
// buttons, the wave preview, the score panel and the bag, on the HUD's own widgets. The battle
// scene puts one on the HUD's canvas and installs it on the controller.
#include <vector>

#include "battle/game/IBattleHud.h"
#include "engine/core/Component.h"

class UIManager;

class BattleHud : public engine::Component, public IBattleHud {
public:
    UIManager* ui = nullptr;

    void SetCanZoomCamera(bool canZoom) override;
    void FreeCamera() override;
    void HideScore() override;
    void BindHero(BaseHero* hero) override;
    void HideFreeHeroButtons() override;
    std::vector<BaseHero*> BoundHeroes() const override;
    void ShowWaveInfo(engine::Vec3 world, const std::vector<int>& gates) override;
    void HideWaveInfo() override;
    void ShowBag() override;
};
