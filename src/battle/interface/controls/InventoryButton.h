#pragma once
// The battle-item bag of the HUD and its item buttons. Pressing the bag opens the bar of items;
// pressing an owned item selects it and puts the HUD into its target state; the next tap on the
// battlefield fires it there. Each use spends one owned item (saved), starts the item's cooldown
// on its button and counts against the item uses allowed in this battle. An item the player has
// run out of can be bought on the spot from its shop row, at the row's price lowered by the
// player's VIP level.
#include <memory>
#include <vector>

#include "battle/interface/hud/UIManager.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace Item {
class BaseItem;
}
namespace engine::ui {
class Button;
class Image;
class Text;
} // namespace engine::ui
class ShopItemData;

class ItemButton : public engine::Component {
public:
    Item::BaseItem* myItem = nullptr;
    engine::ui::Image* myImage = nullptr;
    engine::ui::Image* mask = nullptr;
    engine::ui::Text* quantity = nullptr;
    engine::Object* selectedImage = nullptr;
    // Test builds: the seconds left while cooling down, the full cooldown at its end.
    engine::ui::Text* cooldownLb = nullptr;
    bool isAvailable = true;
    float cooldownLeft = 0;
    // Purchase view: shown while the player owns none; the price when it can be bought, else the
    // lock. Made on the button by Init when the HUD has not set it.
    engine::ui::Button* buyBtn = nullptr;
    engine::Object* imgCrystal = nullptr;
    engine::Object* imgLock = nullptr;
    engine::ui::Text* labelPrice = nullptr;
    // The first row of the power-item shop with this item's id (none: not for sale in battle).
    std::shared_ptr<ShopItemData> itemShop;
    int priceCrystal = 0;

    static constexpr int LAND_MINE_ID = 4;
    static constexpr const char* BUY_SOURCE = "shop_power_item";

    int Owned() const;
    void Init();
    void OnPressed();
    // Shows the purchase view for the current count, crystals and unlocks.
    void CheckLockItem();
    // Whether the item cannot be bought now (no shop row, too little of the row's currency, or
    // the land mine not yet unlocked).
    bool IsLocked() const;
    // Buys one of the item for `priceCrystal` of the row's currency; ignored while locked.
    void OnClickBtnBuy();
    // A shop price with the VIP reduction for power items applied, rounded to the nearest integer.
    static int PriceWithVip(float price);
    void UseItem();
    void CanUseAgain();
    // The test-build read-out: the item's full cooldown; ResetCooldown empties it.
    void SetCooldown();
    void ResetCooldown();
    void UpdateTimeRemainCooldown(float increment);
    void Update() override;
    void RefreshQuantity();

private:
    // The battle time at which the running cooldown ends: it runs on while the bag is closed
    // (the button steps only while shown).
    double cooldownEnd_ = 0;
};

class InventoryButton : public engine::Component, public UIGameplay {
public:
    static InventoryButton* Instance() { return instance_.Get(); }
    std::vector<ItemButton*> myItemButton;
    engine::Object* itemBar = nullptr;
    engine::ui::Image* myImage = nullptr;
    // The bag's own picture; while an item is selected the bag shows that item's icon.
    std::string bagSprite = "UI/Hud/bag";
    // The uses left in this battle, inside a parent that is shown only where uses are limited.
    engine::ui::Text* ItemLb = nullptr;
    bool isSelected = false;
    int selectID = -1;
    int NumberItem = 1000;
    bool startGame = true;
    bool shown = false;
    bool interactable = true;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Open() override;
    void Close() override {}
    UI_STATE GetUIType() const override { return UI_STATE::NORMAL; }
    void OnPressed();
    void OnItemSelected(int id);
    void EventManager_TargetDone(engine::Vec3 point, bool isSuccess);
    void HideButton() { interactable = false; }
    void ShowButtonTutorial() { interactable = true; }
    void ShowButton();
    void RestoreState();
    // Campaign, hero-trial and challenge battles do not count uses: the label is hidden there.
    void ShowNumberItem();
    ItemButton* Button(int id) const;

private:
    static inline engine::Ref<InventoryButton> instance_;
};
