#pragma once
// The battle HUD: the hero buttons in HUD order, the tournament score label and the wave
// preview shown from a start-wave button.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

class HeroButton;

class UIManager : public engine::Component {
public:
    static UIManager* Instance();

    std::vector<HeroButton*> listBtnHero;
    engine::Object* scoreLb = nullptr;

    void Awake() override;
    void OnDestroy() override;

    // Makes `count` hero buttons (with their skill buttons) under this object.
    void CreateHeroButtons(int count);
    void ShowWaveInfo(engine::Vec2 position, const std::vector<int>& gates);
    void HideWaveInfo();
    bool IsWaveInfoShown() const { return waveInfoShown_; }
    const std::vector<int>& WaveInfoGates() const { return waveInfoGates_; }

private:
    static engine::Ref<UIManager> instance_;
    bool waveInfoShown_ = false;
    std::vector<int> waveInfoGates_;
};
