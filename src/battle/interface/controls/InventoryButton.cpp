#include "battle/interface/controls/InventoryButton.h"

#include <algorithm>

#include "battle/core/StartGameData.h"
#include "battle/interface/features/BattleItems.h"
#include "data/hub/BaseData.h"
#include "data/items/PowerUpItemData.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "foundation/events/EventManager.h"
#include "state/progress/Info.h"
#include "state/user/BaseUser.h"

using Gameplay::StartGameData;

// ---- item button ----

int ItemButton::Owned() const {
    if (!myItem) return 0;
    const auto& items = BaseUser::Instance().InfoData().Items;
    return myItem->id >= 0 && myItem->id < int(items.size()) ? items[size_t(myItem->id)].Quantity : 0;
}

void ItemButton::Init() {
    isAvailable = true;
    cooldownLeft = 0;
    if (myImage && myItem) myImage->SetSprite(myItem->myIcon);
    if (selectedImage) selectedImage->SetActive(false);
    RefreshQuantity();
}

void ItemButton::RefreshQuantity() {
    if (quantity) quantity->SetText(std::to_string(Owned()));
}

void ItemButton::OnPressed() {
    if (!isAvailable || Owned() < 1 || !myItem) return;
    if (auto* bag = InventoryButton::Instance()) bag->OnItemSelected(myItem->id);
}

void ItemButton::UseItem() {
    isAvailable = false;
    cooldownLeft = myItem ? myItem->cooldown : 0;
    if (cooldownLeft <= 0) isAvailable = true;
    auto& info = BaseUser::Instance().InfoData();
    if (myItem && myItem->id >= 0 && myItem->id < int(info.Items.size())) {
        auto& q = info.Items[size_t(myItem->id)].Quantity;
        q = std::max(0, q - 1);
        info.AddStackSaveData();
    }
    RefreshQuantity();
    if (myItem) EventManager::OnUseItem(myItem->id, 1);
}

void ItemButton::UpdateTimeRemainCooldown(float increment) {
    if (increment <= 0 || isAvailable) return;
    cooldownLeft -= increment;
    if (cooldownLeft <= 0) {
        cooldownLeft = 0;
        isAvailable = true;
    }
}

void ItemButton::Update() {
    if (!isAvailable) {
        cooldownLeft -= engine::Time::deltaTime();
        if (cooldownLeft <= 0) {
            cooldownLeft = 0;
            CanUseAgain();
        }
    }
    float full = myItem && myItem->cooldown > 0 ? myItem->cooldown : 1;
    if (mask) mask->SetFillAmount(isAvailable ? 0 : std::clamp(cooldownLeft / full, 0.0f, 1.0f));
    if (myImage) myImage->SetMaterial(Owned() < 1 ? "gray" : "");
}

// ---- the bag ----

void InventoryButton::Awake() { instance_ = this; }

void InventoryButton::Start() {
    auto& data = BaseData::Instance();
    for (ItemButton* b : myItemButton) {
        if (!b || !b->myItem) continue;
        if (data.HasLocalData(LocalDataType::Item) && b->myItem->id < data.GetNumberFromMap(LocalDataType::Item))
            b->myItem->SetData(data.GetLocalData<PowerUpItemData>(LocalDataType::Item, b->myItem->id));
    }
    isSelected = false;
    if (itemBar) itemBar->SetActive(false);
    NumberItem = StartGameData::numberItem;
    for (ItemButton* b : myItemButton)
        if (b) b->Init();
}

void InventoryButton::OnDestroy() {
    EventManager::TargetDone.Remove(
        EventManager::ControlEvent1::Handler::Bind(this, &InventoryButton::EventManager_TargetDone));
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
    for (ItemButton* b : myItemButton)
        if (b) b->RefreshQuantity();
}

void InventoryButton::RestoreState() {
    isSelected = false;
    selectID = -1;
    if (itemBar) itemBar->SetActive(false);
    for (ItemButton* b : myItemButton)
        if (b && b->selectedImage) b->selectedImage->SetActive(false);
    EventManager::TargetDone.Remove(
        EventManager::ControlEvent1::Handler::Bind(this, &InventoryButton::EventManager_TargetDone));
}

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
    if (b->selectedImage && b->selectedImage->activeSelf()) {
        b->selectedImage->SetActive(false);
        selectID = -1;
        EventManager::TargetDone.Remove(handler);
        return;
    }
    selectID = id;
    for (ItemButton* o : myItemButton)
        if (o && o->selectedImage) o->selectedImage->SetActive(o == b);
    if (auto* ui = UIManager::Instance()) ui->myUIState(UI_STATE::TARGET);
    EventManager::TargetDone.Remove(handler);
    EventManager::TargetDone.Add(handler);
}

void InventoryButton::EventManager_TargetDone(engine::Vec3 point, bool isSuccess) {
    if (!isSuccess || NumberItem <= 0) return;
    ItemButton* b = Button(selectID);
    if (!b || !b->myItem || !b->isAvailable || b->Owned() < 1) return;
    b->myItem->Init({point.x, point.y, point.y / 10});
    b->UseItem();
    if (b->selectedImage) b->selectedImage->SetActive(false);
    NumberItem -= 1;
    selectID = -1;
    EventManager::TargetDone.Remove(
        EventManager::ControlEvent1::Handler::Bind(this, &InventoryButton::EventManager_TargetDone));
}

void InventoryButton::ShowButton() {
    shown = true;
    interactable = true;
    if (startGame) {
        startGame = false;
        if (auto* ui = UIManager::Instance()) ui->TryOpenUI(this);
        else Open();
    }
}
