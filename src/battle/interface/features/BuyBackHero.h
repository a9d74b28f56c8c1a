#pragma once
// The in-battle buy-back of a dead hero (tournament battles): beside every hero portrait an item
// shows, while its hero is dead, the price of bringing him back at once; a press pays it in
// battle gold and revives him. The price grows with the revive time left and with the buy-backs
// already made in the battle. In every other mode the items are hidden.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class BaseHero;
class HeroButton;
namespace engine {
class Object;
}
namespace engine::ui {
class Text;
}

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

// The buy-back item beside one hero portrait: while the hero is dead it shows the price and
// whether the battle gold covers it. The price text changes at most every half second, except at
// once when the buy-back becomes payable.
class BuyBackHeroItemUI : public engine::Component {
public:
    HeroButton* portrait = nullptr;     // the portrait whose hero the item buys back
    engine::Object* activeGo = nullptr;  // shown while the hero is dead
    engine::Object* blockGo = nullptr;   // shown while the price cannot be paid
    engine::ui::Text* goldLb = nullptr;
    std::function<void(BaseHero*)> onClick;
    float time = 0;
    bool canBuyBackPrevious = false;

    BaseHero* Hero() const;
    void SetCallback(std::function<void(BaseHero*)> cb) { onClick = std::move(cb); }
    void OnClickBtn();
    void RefreshData(float deltaTime);
    // Payable: the hero is dead and the price is strictly below the battle gold.
    bool CheckCanBuyBack(float goldSpent) const;
};

class BuyBackHeroController : public engine::Component {
public:
    static constexpr float TIME_UPDATE_REFRESH = 0.1f;
    std::vector<HeroButton*> buttons;  // the portraits whose heroes can be bought back
    std::vector<BuyBackHeroItemUI*> buyBacksUI;

    void OnEnable() override;
    void OnDisable() override { refreshing_ = false; }
    void Update() override;
    void Refresh();
    // The item's press: the hero's portrait pays and revives him.
    void HandleOnClick(BaseHero* hero);
    bool Refreshing() const { return refreshing_; }
    // The price of bringing the hero of `button` back now.
    static float Price(const HeroButton* button);
    // Pays and revives when the hero is dead, has revive time left and the price is below the
    // battle gold. True when it did.
    bool HandleOnClick(HeroButton* button);
    bool Active() const { return active_; }

private:
    bool active_ = false;
    bool refreshing_ = false;
    float sinceRefresh_ = 0;
};
