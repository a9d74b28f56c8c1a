/*
 * Sells the revival of dead heroes for battle gold. Enabling the controller resets the purchase
 * count, hooks up the items and, in a tournament, starts a refresh every tenth of a second that
 * lets each item reprice itself. A press travels from the item to the controller by hero, then by
 * portrait button, where every condition is tested again before paying. The count in the shared
 * service feeds into the next price.
 */
#include "battle/interface/features/BuyBackHero.h"

#include <cmath>

#include "battle/game/GameController.h"
#include "battle/core/GameData.h"
#include "battle/core/StartGameData.h"
#include "battle/heroes/BaseHero.h"
#include "battle/interface/controls/HeroButton.h"
#include "battle/interface/scenes/GamePlayUtils.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

// ---- the item

BaseHero* BuyBackHeroItemUI::Hero() const { return portrait ? portrait->myHero() : nullptr; }

void BuyBackHeroItemUI::OnClickBtn() {
    if (onClick) onClick(Hero());
}

bool BuyBackHeroItemUI::CheckCanBuyBack(float goldSpent) const {
    BaseHero* hero = Hero();
    return hero && hero->isDead && goldSpent < float(Gameplay::GameData::Instance().Gold());
}

void BuyBackHeroItemUI::RefreshData(float deltaTime) {
    BaseHero* hero = Hero();
    if (!hero) return;
    if (activeGo) activeGo->SetActive(hero->isDead);
    float price = BuyBackHeroController::Price(portrait);
    bool payable = CheckCanBuyBack(price);
    if (blockGo) blockGo->SetActive(!payable);
    // Five refreshes of 0.1 bring the time to about 0.5, and the next one rewrites the text.
    // Turning payable skips that wait.
    if ((payable && !canBuyBackPrevious) || time >= 0.5f) {
        time = 0;
        if (goldLb) goldLb->SetText(std::to_string(std::lround(price)));
    } else {
        time += deltaTime;
    }
    canBuyBackPrevious = payable;
}

// ---- the controller

void BuyBackHeroController::OnEnable() {
    BuyBackHeroService::Instance().ResetBuyBackNumber();
    active_ = Gameplay::StartGameData::selectedMode == Data::GameMode::TOURNAMENT;
    // The callbacks are stored in the items, so they hold a handle and do nothing once the
    // controller is gone.
    engine::Ref<BuyBackHeroController> self(this);
    for (BuyBackHeroItemUI* item : buyBacksUI) {
        if (!item) continue;
        item->SetCallback([self](BaseHero* hero) {
            if (auto* c = self.Get()) c->HandleOnClick(hero);
        });
        if (item->gameObject()) item->gameObject()->SetActive(active_);
    }
    refreshing_ = active_;
    sinceRefresh_ = 0;
    if (refreshing_) Refresh();  // the first refresh at once
}

void BuyBackHeroController::Update() {
    if (!refreshing_) return;
    if (GameController::IsEndGame()) {
        refreshing_ = false;
        return;
    }
    sinceRefresh_ += engine::Time::deltaTime();
    if (sinceRefresh_ < TIME_UPDATE_REFRESH) return;
    // Reset to zero without carrying the excess over, so a slow frame of 0.25 seconds causes one
    // refresh, not two.
    sinceRefresh_ = 0;
    Refresh();
}

void BuyBackHeroController::Refresh() {
    for (BuyBackHeroItemUI* item : buyBacksUI)
        if (item) item->RefreshData(TIME_UPDATE_REFRESH);
}

void BuyBackHeroController::HandleOnClick(BaseHero* hero) {
    if (!hero || !hero->skillModule.btnSkillUI) return;
    if (HandleOnClick(static_cast<HeroButton*>(hero->movementModule.btnHeroUI))) Refresh();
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
    // Taken before Revive and before the count goes up, because the price depends on the revive
    // time left and on that count.
    float price = Price(button);
    auto& data = Gameplay::GameData::Instance();
    // Gold equal to the price is not enough. Since the price is strictly lower, the payment below
    // always leaves some gold: 100 gold and a price of 99.5 leave 1.
    if (remain <= 0 || !(price < float(data.Gold()))) return false;
    hero->Revive();
    data.Gold(data.Gold() - int(price));
    BuyBackHeroService::Instance().BuyBackNumber += 1;
    return true;
}
