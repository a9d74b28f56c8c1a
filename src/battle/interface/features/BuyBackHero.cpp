#include "battle/interface/features/BuyBackHero.h"

#include <cmath>

#include "battle/core/GameData.h"
#include "battle/core/StartGameData.h"
#include "battle/heroes/BaseHero.h"
#include "battle/interface/controls/HeroButton.h"
#include "battle/interface/scenes/GamePlayUtils.h"

void BuyBackHeroController::OnEnable() {
    BuyBackHeroService::Instance().ResetBuyBackNumber();
    active_ = Gameplay::StartGameData::selectedMode == Data::GameMode::TOURNAMENT;
}

float BuyBackHeroController::Price(const HeroButton* button) {
    BaseHero* hero = button ? button->myHero() : nullptr;
    if (!hero) return 0;
    return GamePlayUtils::GetGoldSpentBuyBack(hero->level, BuyBackHeroService::Instance().BuyBackNumber,
                                              button->GetCooldownDeadRemain());
}

bool BuyBackHeroController::HandleOnClick(HeroButton* button) {
    BaseHero* hero = button ? button->myHero() : nullptr;
    if (!active_ || !hero || !hero->isDead) return false;
    float remain = button->GetCooldownDeadRemain();
    float price = Price(button);
    auto& data = Gameplay::GameData::Instance();
    if (remain <= 0 || !(price < float(data.Gold()))) return false;
    hero->Revive();
    data.Gold(data.Gold() - int(price));
    BuyBackHeroService::Instance().BuyBackNumber += 1;
    return true;
}
