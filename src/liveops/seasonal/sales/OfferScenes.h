#pragma once
// The special offer's and the crystal sale's popups (each with its "not again today" switch and a
// way to the shop's crystal tab), and the four purple towers offer: one sale bundle, sold while
// the player owns none of the four towers, with the countdown the shop record keeps.
#include <memory>

#include "data/shop/SaleBundleItemData.h"
#include "engine/core/Handle.h"
#include "foundation/scenes/NxController.h"
#include "foundation/widgets/UiForward.h"
#include "liveops/seasonal/sales/SaleEventRecords.h"

namespace engine::ui {
class Toggle;
} // namespace engine::ui
class TimeRemainUI;
class VipBonusUI;
class ShopData;

class SkipTodayPopupScene : public NxController {
public:
    engine::Ref<engine::ui::Toggle> checkboxDontShow;
    SkipTodayEventData* record = nullptr;

    void OnShow() override;
    virtual void Fill();
    void UpdateStateCheckBox();
    void OnClickExit();
    void TurnOffShowPopup();
    void GoToShopClick();

protected:
    // Builds the panel with its title and text; the subclass adds its own widgets.
    engine::Object* Build(const std::string& titleKey, const std::string& textKey);
    virtual SkipTodayEventData* Record() const = 0;
};

class SpecialOfferScene : public SkipTodayPopupScene {
public:
    static constexpr const char* SCENE_NAME = "SpecialOffer";
    engine::Ref<engine::ui::Text> titleRatio;
    engine::Ref<engine::Object> effect;
    SpecialOfferData* specialOfferData = nullptr;
    void Awake() override;
    void OnShow() override;
    void Fill() override;

protected:
    SkipTodayEventData* Record() const override;
};

class CrystalSaleScene : public SkipTodayPopupScene {
public:
    static constexpr const char* SCENE_NAME = "CrystalSaleScene";
    CrystalSaleEventData* crystalSaleEventData = nullptr;
    void Awake() override;
    void OnShow() override;

protected:
    SkipTodayEventData* Record() const override;
};

class BuyFourTowerPurpleScene : public NxController {
public:
    static constexpr const char* SCENE_NAME = "BuyFourTowerPurpleScene";
    static constexpr int BUNDLE_ID = 15;
    engine::Ref<engine::ui::Button> stateReceiveButtonUI;
    engine::Ref<engine::ui::Text> previoursPriceLb;
    engine::Ref<TimeRemainUI> timeRemainUI;
    engine::Ref<VipBonusUI> vipBonusUI;
    std::shared_ptr<const SaleBundleItemData> localData;
    ShopData* shopData = nullptr;

    void Awake() override;
    void OnSet(const std::any& data) override;
    void OnShow() override;
    void Fill();
    void OnClickBuy();
    void HandleUnlockTower(bool success);
    void OnClickDescription(int id);
};

namespace OfferScenes {
void Register();
}

SpecialOfferData* SpecialOfferRecord();
CrystalSaleEventData* CrystalSaleRecord();
