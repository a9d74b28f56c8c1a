#pragma once
// The in-battle buy-back of a dead hero (tournament battles): beside every hero portrait an item
// shows, while its hero is dead, the price of bringing him back at once; a press pays it in
// battle gold and revives him. The price grows with the revive time left and with the buy-backs
// already made in the battle. In every other mode the items are hidden.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class BaseHero;
class HeroButton;

class BuyBackHeroService {
public:
    static BuyBackHeroService& Instance() {
        static BuyBackHeroService s;
        return s;
    }
    int BuyBackNumber = 0;
    void ResetBuyBackNumber() { BuyBackNumber = 0; }
    void SetBuyBackNumber(int n) { BuyBackNumber = n; }
};

class BuyBackHeroController : public engine::Component {
public:
    static constexpr float TIME_UPDATE_REFRESH = 0.1f;
    std::vector<HeroButton*> buttons;  // the portraits whose heroes can be bought back

    void OnEnable() override;
    // The price of bringing the hero of `button` back now.
    static float Price(const HeroButton* button);
    // Pays and revives when the hero is dead, has revive time left and the price is below the
    // battle gold. True when it did.
    bool HandleOnClick(HeroButton* button);
    bool Active() const { return active_; }

private:
    bool active_ = false;
};
