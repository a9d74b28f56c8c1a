#include "battle/interface/hud/UIManager.h"

#include "battle/interface/controls/HeroButton.h"
#include "engine/core/Object.h"

engine::Ref<UIManager> UIManager::instance_;

UIManager* UIManager::Instance() { return instance_.Get(); }

void UIManager::Awake() { instance_ = this; }

void UIManager::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
    listBtnHero.clear();
}

void UIManager::CreateHeroButtons(int count) {
    for (int i = 0; i < count; ++i) {
        engine::Object* o = engine::Object::Create("hero_button_" + std::to_string(i), gameObject());
        auto* b = o->AddComponent<HeroButton>();
        b->mySkill = engine::Object::Create("skill_button_" + std::to_string(i), gameObject());
        listBtnHero.push_back(b);
    }
}

void UIManager::ShowWaveInfo(engine::Vec2, const std::vector<int>& gates) {
    waveInfoShown_ = true;
    waveInfoGates_ = gates;
}

void UIManager::HideWaveInfo() {
    waveInfoShown_ = false;
    waveInfoGates_.clear();
}
