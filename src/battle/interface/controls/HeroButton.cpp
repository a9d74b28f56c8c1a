#include "battle/interface/controls/HeroButton.h"

#include "battle/heroes/BaseHero.h"
#include "engine/core/Object.h"

void HeroButton::myHero(BaseHero* h) { hero = h; }

void HeroButton::Show() {
    if (gameObject()) gameObject()->SetActive(true);
    if (mySkill) mySkill->SetActive(true);
}

void HeroButton::Hide() {
    if (gameObject()) gameObject()->SetActive(false);
    if (mySkill) mySkill->SetActive(false);
}

bool HeroButton::IsShown() const { return gameObject() && gameObject()->activeSelf(); }
