/*
 * Carries the battle items from stock to use: purchase, selection, target tap and cooldown.
 * InventoryButton::Start gives the items their data rows and then runs Init on the buttons; a
 * press on a button goes through the bag's Instance() to OnItemSelected, which listens on
 * EventManager::TargetDone, and the tap's handler starts the item and calls UseItem. Stock lives
 * in the user's Info record, so the buttons read counts back through Owned(), while NumberItem is
 * a separate allowance for this battle. Ending a selection also removes the TargetDone listener,
 * or later taps would still reach the bag.
 */
#include "battle/interface/controls/InventoryButton.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "battle/core/StartGameData.h"
#include "battle/interface/features/BattleItems.h"
#include "battle/interface/scenes/GamePlayUtils.h"
#include "data/hub/BaseData.h"
#include "data/items/PowerUpItemData.h"
#include "data/shop/ShopItemData.h"
#include "data/shop/VipData.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/LockScene.h"
#include "foundation/core/Log.h"
#include "state/framework/StateServices.h"
#include "foundation/core/SoundManager.h"
#include "foundation/events/EventManager.h"
#include "foundation/scenes/RootScene.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "state/framework/BaseItem.h"
#include "state/framework/SaveAtOnce.h"
#include "state/progress/Info.h"
#include "state/progress/Money.h"
#include "state/user/BaseUser.h"

using Gameplay::StartGameData;

// ---- item button ----

namespace {
// The player's balance of a price's currency; none for a currency an item cannot be paid in.
std::optional<float> Balance(ItemType currency) {
    Money& money = BaseUser::Instance().MoneyData();
    switch (currency) {
    case ItemType::Crystal: return money.Crystal();
    case ItemType::Gem: return money.Gem();
    // Empty is not the same as a balance of 0: IsLocked treats empty as locked, while 0 can still
    // pay a price of 0.
    default: return std::nullopt;
    }
}

// Gives null both when the shop table is not loaded and when no row has the id; IsLocked turns
// either case into a locked item.
std::shared_ptr<ShopItemData> ShopRow(int itemId) {
    auto& data = BaseData::Instance();
    if (!data.HasLocalData(LocalDataType::ShopItem)) return nullptr;
    const int n = data.GetNumberFromMap(LocalDataType::ShopItem);
    for (int i = 0; i < n; ++i)
        if (auto row = data.GetLocalData<ShopItemData>(LocalDataType::ShopItem, i); row && row->Id() == itemId) return row;
    return nullptr;
}
} // namespace

int ItemButton::PriceWithVip(float price) {
    float p = price;
    // The VIP hook may be unset, and the price then passes unchanged.
    if (auto& bonus = RootScene::Services().vipValueBonus)
        p = bonus(price, static_cast<int>(VipBuffType::RedurePriceBuyPowerItem));
    // A result of 12.5 becomes 13, since lround takes halves away from zero. A negative one
    // becomes 0; otherwise the negated price in OnClickBtnBuy would pay the player.
    return int(std::lround(std::max(0.0f, p)));
}

// The item id is the index into Info::Items. A button without an item, or with an id outside that
// list, counts as owning 0.
int ItemButton::Owned() const {
    if (!myItem) return 0;
    const auto& items = BaseUser::Instance().InfoData().Items;
    return myItem->id >= 0 && myItem->id < int(items.size()) ? items[size_t(myItem->id)].Quantity : 0;
}

void ItemButton::Init() {
    // The row and price are set before RefreshQuantity at the end, which reaches IsLocked and
    // prints priceCrystal.
    itemShop = myItem ? ShopRow(myItem->id) : nullptr;
    priceCrystal = itemShop ? PriceWithVip(itemShop->price()) : 0;
    // Built once: a buyBtn that is already set, by the HUD or by an earlier Init, is kept. Without
    // a RectTransform there is no view, which is why later uses of these pointers test for null.
    if (!buyBtn && engine::ui::RectTransform::Of(gameObject())) {
        // The purchase view over the button: the price with a crystal, or the lock.
        buyBtn = ScreenWidgets::Button(gameObject(), "Buy", "", {76, 30}, {0, -44}, {0.2f, 0.45f, 0.25f, 0.95f});
        auto* crystal = ScreenWidgets::Image(buyBtn->gameObject(), "Crystal", {22, 22}, {-22, 0}, {1, 1, 1, 1});
        crystal->SetSprite("UI/Hud/crystal");
        // The picture must not take the tap, which is meant for the button beneath it.
        crystal->SetRaycastTarget(false);
        imgCrystal = crystal->gameObject();
        // The price is a child of the crystal picture, so hiding imgCrystal hides the price with
        // it.
        labelPrice = ScreenWidgets::Label(imgCrystal, "Price", "", {52, 26}, {36, 0}, 18);
        auto* lock = ScreenWidgets::Image(buyBtn->gameObject(), "Lock", {24, 24}, {0, 0}, {1, 1, 1, 1});
        lock->SetSprite("UI/Buttons/lock");
        lock->SetRaycastTarget(false);
        imgLock = lock->gameObject();
        // The listener holds a Ref instead of a bare pointer, so a click after the component is
        // gone does nothing.
        engine::Ref<ItemButton> self(this);
        buyBtn->onClick().AddListener([self] {
            if (auto* b = self.Get()) b->OnClickBtnBuy();
        });
    }
    isAvailable = true;
    // cooldownEnd_ may keep an old value here: it is read only while isAvailable is false, and
    // UseItem sets it anew.
    cooldownLeft = 0;
    if (myImage && myItem) myImage->SetSprite(myItem->myIcon);
    if (selectedImage) selectedImage->SetActive(false);
    RefreshQuantity();
}

void ItemButton::RefreshQuantity() {
    if (quantity) quantity->SetText(std::to_string(Owned()));
    CheckLockItem();
}

bool ItemButton::IsLocked() const {
    if (!itemShop) return true;
    const std::optional<float> balance = Balance(itemShop->ItemBuyType());
    // A balance equal to the price is enough: with a price of 30, a player with 30 can buy and one
    // with 29 cannot.
    if (!balance || *balance < float(priceCrystal)) return true;
    return itemShop->Id() == LAND_MINE_ID && !BaseUser::Instance().InfoData().isUnlockLandMine;
}

// Owning one hides the whole purchase view. Otherwise exactly one of lock and price is shown, and
// the price text is rewritten only when it is visible.
void ItemButton::CheckLockItem() {
    const bool owned = Owned() >= 1;
    if (buyBtn) buyBtn->gameObject()->SetActive(!owned);
    if (owned) {
        if (imgLock) imgLock->SetActive(false);
        if (imgCrystal) imgCrystal->SetActive(false);
        return;
    }
    const bool locked = IsLocked();
    if (imgLock) imgLock->SetActive(locked);
    if (imgCrystal) imgCrystal->SetActive(!locked);
    if (labelPrice && !locked) labelPrice->SetText(std::to_string(priceCrystal));
}

void ItemButton::OnClickBtnBuy() {
    // Checked again here: the crystals may have changed since the view was drawn.
    if (!myItem || Owned() >= 1 || IsLocked()) return;
    auto& user = BaseUser::Instance();
    Info& info = user.InfoData();
    // Tested before any payment: without an entry in Items the player would pay for something
    // Owned() still counts as 0.
    if (myItem->id < 0 || myItem->id >= int(info.Items.size())) {
        Log::Error("[Item] No stock entry for item " + std::to_string(myItem->id));
        return;
    }
    // The shop's leave to buy, then the price taken and one item granted through the shop's one
    // road; both land in one commit: a killed process keeps both or neither.
    auto& buy = StateServices::Hooks().buyPower;
    if (!buy) {
        Log::Error("[Item] No shop installed to buy item " + std::to_string(myItem->id));
        return;
    }
    engine::Ref<ItemButton> self(this);
    buy(itemShop->Id(), float(priceCrystal), [self](bool ok) {
        ItemButton* b = self.Get();
        // The answer may come after the button has gone or the balance has changed, so the button,
        // its row and the lock are checked again before anything is taken.
        if (!ok || !b || !b->itemShop || b->IsLocked()) return;
        auto& u = BaseUser::Instance();
        // The payment is a grant of a negative amount: a price of 30 is granted as -30 of the
        // row's currency. Both grants come before SaveRecordsAtOnce so that one save covers the
        // payment and the item.
        GamePlayUtils::GrantItem(Data::BaseItem(0, -b->priceCrystal, int(b->itemShop->ItemBuyType())), BUY_SOURCE);
        GamePlayUtils::GrantItem(Data::BaseItem(b->itemShop->Id(), 1, int(b->itemShop->Type())), BUY_SOURCE);
        SaveRecordsAtOnce({&u.InfoData(), &u.MoneyData()});
        if (auto* sound = SoundManager::Instance()) sound->PlayUISound(UI_SOUND::PURCHASE);
        if (b->quantity) b->quantity->SetText(std::to_string(b->Owned()));
        b->CheckLockItem();
    });
}

// Only hands the id to the bag; the item is spent later, in UseItem, once a target has been
// tapped.
void ItemButton::OnPressed() {
    if (!isAvailable || Owned() < 1 || !myItem) return;
    if (auto* bag = InventoryButton::Instance()) bag->OnItemSelected(myItem->id);
}

void ItemButton::UseItem() {
    isAvailable = false;
    cooldownLeft = myItem ? myItem->cooldown : 0;
    // The end is kept as a point in time, not as a countdown, so Update finds the right remainder
    // even after frames in which it did not run.
    cooldownEnd_ = engine::Time::time() + double(cooldownLeft);
    // An item without a cooldown is ready again at once and does not wait for the next Update.
    if (cooldownLeft <= 0) isAvailable = true;
    auto& info = BaseUser::Instance().InfoData();
    if (myItem && myItem->id >= 0 && myItem->id < int(info.Items.size())) {
        auto& q = info.Items[size_t(myItem->id)].Quantity;
        // Lowered in the user's record itself and queued for saving; the floor of 0 keeps the
        // count from going negative.
        q = std::max(0, q - 1);
        info.AddStackSaveData();
    }
    // Runs after the count has dropped, so using the last one brings up the purchase view straight
    // away.
    RefreshQuantity();
    if (myItem) EventManager::OnUseItem(myItem->id, 1);
}

namespace {
bool TestBuild() { return LockScene::Instance && LockScene::Instance->IsTest; }
std::string Seconds(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", double(v));
    return buf;
}
} // namespace

void ItemButton::CanUseAgain() {
    isAvailable = true;
    SetCooldown();
}

void ItemButton::SetCooldown() {
    if (cooldownLb && TestBuild()) cooldownLb->SetText(Seconds(myItem ? myItem->cooldown : 0));
}

void ItemButton::ResetCooldown() {
    if (cooldownLb) cooldownLb->SetText(std::string());
}

// Shortens a running cooldown by `increment` seconds; zero, negative or already finished changes
// nothing. The end time has to move too, because Update recomputes cooldownLeft from it: an end at
// 110 cut by 3 becomes 107, and at time 102 Update then reads 5 seconds left.
void ItemButton::UpdateTimeRemainCooldown(float increment) {
    if (increment <= 0 || isAvailable) return;
    cooldownLeft -= increment;
    cooldownEnd_ -= double(increment);
    if (cooldownLeft <= 0) {
        cooldownLeft = 0;
        CanUseAgain();
    }
}

void ItemButton::Update() {
    if (!isAvailable) {
        cooldownLeft = float(std::max(0.0, cooldownEnd_ - engine::Time::time()));
        if (cooldownLeft <= 0) {
            cooldownLeft = 0;
            CanUseAgain();
        }
    }
    // The fallback of 1 avoids dividing by zero for a missing item or a zero cooldown. With a
    // cooldown of 8 and 2 seconds left the mask fills to 0.25, and the read-out turns that back
    // into 2.00.
    float full = myItem && myItem->cooldown > 0 ? myItem->cooldown : 1;
    const float fill = isAvailable ? 0 : std::clamp(cooldownLeft / full, 0.0f, 1.0f);
    if (mask) mask->SetFillAmount(fill);
    if (!isAvailable && cooldownLb && TestBuild()) cooldownLb->SetText(Seconds(fill * full));
    if (myImage) myImage->SetMaterial(Owned() < 1 ? "gray" : "");
}

// ---- the bag ----

void InventoryButton::Awake() { instance_ = this; }

void InventoryButton::Start() {
    auto& data = BaseData::Instance();
    for (ItemButton* b : myItemButton) {
        if (!b || !b->myItem) continue;
        // An item whose id lies past the end of the table, or any item when the table is not
        // loaded, keeps the data it already has.
        if (data.HasLocalData(LocalDataType::Item) && b->myItem->id < data.GetNumberFromMap(LocalDataType::Item))
            b->myItem->SetData(data.GetLocalData<PowerUpItemData>(LocalDataType::Item, b->myItem->id));
    }
    isSelected = false;
    if (itemBar) itemBar->SetActive(false);
    NumberItem = StartGameData::numberItem;
    ShowNumberItem();
    // Kept apart from the loop above so that the items have their rows before Init reads the icon
    // and the shop row.
    for (ItemButton* b : myItemButton)
        if (b) b->Init();
}

void InventoryButton::ShowNumberItem() {
    if (!ItemLb) return;
    using Data::GameMode;
    const GameMode mode = StartGameData::selectedMode;
    // Only the label depends on the mode: OnPressed and EventManager_TargetDone test NumberItem in
    // every mode.
    const bool counted = mode != GameMode::CAMPAIGN && mode != GameMode::HERO_TRIAL && mode != GameMode::CHALLENGE;
    engine::Object* holder = ItemLb->gameObject()->parent();
    if (holder) holder->SetActive(counted);
    ItemLb->SetText(counted ? std::to_string(NumberItem) : std::string());
}

void InventoryButton::OnDestroy() {
    EventManager::TargetDone.Remove(
        EventManager::ControlEvent1::Handler::Bind(this, &InventoryButton::EventManager_TargetDone));
    // Cleared only if it still points here, so a bag that woke later keeps its place as the
    // instance.
    if (instance_.Get() == this) instance_.Reset();
}

ItemButton* InventoryButton::Button(int id) const {
    for (ItemButton* b : myItemButton)
        if (b && b->myItem && b->myItem->id == id) return b;
    return nullptr;
}

void InventoryButton::Open() {
    if (auto* ui = UIManager::Instance()) EventManager::OnDeselectUnit(ui->currentUnit.Get());
    if (itemBar) itemBar->SetActive(true);
    isSelected = true;
    // Counts, balance or unlocks may have changed while the bar was closed, so each button is
    // redrawn on opening.
    for (ItemButton* b : myItemButton)
        if (b) b->RefreshQuantity();
}

// Returns the bag to its closed state from any point, including a selection still waiting for its
// target.
void InventoryButton::RestoreState() {
    isSelected = false;
    selectID = -1;
    if (myImage) myImage->SetSprite(bagSprite);
    if (itemBar) itemBar->SetActive(false);
    for (ItemButton* b : myItemButton)
        if (b && b->selectedImage) b->selectedImage->SetActive(false);
    EventManager::TargetDone.Remove(
        EventManager::ControlEvent1::Handler::Bind(this, &InventoryButton::EventManager_TargetDone));
}

// An open bag closes even when no uses are left; a closed one with NumberItem at 0 only turns
// gray.
void InventoryButton::OnPressed() {
    if (!interactable) return;
    auto* ui = UIManager::Instance();
    if (isSelected) {
        if (ui) ui->CloseCurrentUI(true);
        RestoreState();
    } else if (NumberItem > 0) {
        if (ui) ui->TryOpenUI(this);
        else Open();
    } else if (myImage) {
        myImage->SetMaterial("gray");
    }
}

void InventoryButton::OnItemSelected(int id) {
    ItemButton* b = Button(id);
    if (!b) return;
    auto handler = EventManager::ControlEvent1::Handler::Bind(this, &InventoryButton::EventManager_TargetDone);
    // A second press on the selected item takes the selection back. The highlight is the test, so
    // an item without a selectedImage is selected again instead.
    if (b->selectedImage && b->selectedImage->activeSelf()) {
        b->selectedImage->SetActive(false);
        selectID = -1;
        if (myImage) myImage->SetSprite(bagSprite);
        EventManager::TargetDone.Remove(handler);
        return;
    }
    selectID = id;
    if (myImage && b->myItem) myImage->SetSprite(b->myItem->myIcon);
    for (ItemButton* o : myItemButton)
        if (o && o->selectedImage) o->selectedImage->SetActive(o == b);
    if (auto* ui = UIManager::Instance()) ui->myUIState(UI_STATE::TARGET);
    // Removed before it is added: moving from one item straight to another would otherwise
    // register the handler twice, and one tap would be handled twice.
    EventManager::TargetDone.Remove(handler);
    EventManager::TargetDone.Add(handler);
}

void InventoryButton::EventManager_TargetDone(engine::Vec3 point, bool isSuccess) {
    // A failed tap leaves the selection and the listener in place, so the player can tap again.
    if (!isSuccess || NumberItem <= 0) return;
    ItemButton* b = Button(selectID);
    // Asked again at the tap, since the stock or cooldown may have changed since the item was
    // selected.
    if (!b || !b->myItem || !b->isAvailable || b->Owned() < 1) return;
    // The z is a tenth of y: a tap at y = 5 places the item at z = 0.5.
    b->myItem->Init({point.x, point.y, point.y / 10});
    b->UseItem();
    if (b->selectedImage) b->selectedImage->SetActive(false);
    NumberItem -= 1;
    ShowNumberItem();
    b->CheckLockItem();
    selectID = -1;
    EventManager::TargetDone.Remove(
        EventManager::ControlEvent1::Handler::Bind(this, &InventoryButton::EventManager_TargetDone));
}

void InventoryButton::ShowButton() {
    shown = true;
    interactable = true;
    // The first call in a battle also opens the bar; later calls only make the bag pressable
    // again.
    if (startGame) {
        startGame = false;
        if (auto* ui = UIManager::Instance()) ui->TryOpenUI(this);
        else Open();
    }
}
