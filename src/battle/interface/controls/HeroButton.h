#pragma once
// A hero's portrait button on the battle HUD and the skill button that goes with it.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class BaseHero;

class HeroButton : public engine::Component {
public:
    engine::Ref<BaseHero> hero;
    engine::Object* mySkill = nullptr;  // the hero's skill button

    BaseHero* myHero() const { return hero.Get(); }
    // Binds the hero to the button.
    void myHero(BaseHero* h);
    void Show();
    // Hides the button and its skill button.
    void Hide();
    bool IsShown() const;
};
