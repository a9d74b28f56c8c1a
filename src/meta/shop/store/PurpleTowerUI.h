#pragma once
// The purple-tower tab: one card per basic tower kind; an available tower is unlocked for free
// once the player's hell stars reach its requirement, or bought in the store. A popup describes a
// purple tower and its two skills.
#include <vector>

#include "battle/towers/BaseSkill.h"
#include "data/shop/ShopItemData.h"
#include "meta/shop/store/ShopScene.h"

class BaseTowerData;
namespace engine {
struct ObjectTemplate;
}
class VipBonusUI;
class UnlockTowerPurpleUI;

class UnlockTowerPurpleData : public BaseItemData {
public:
    UnlockTowerPurpleType unlockTowerPurpleType = UnlockTowerPurpleType::Archer;
    std::shared_ptr<const ShopUnlockHeroItemData> Data;
    std::function<void(UnlockTowerPurpleUI*)> OnClickDescription, OnClickBuyPurchase, OnClickUnlockFree;
    std::string ActiveSprite, ComingSoonSprite;
};

class UnlockTowerPurpleUI : public engine::Component {
public:
    engine::Ref<engine::ui::Text> TitleLb, stateLb, priceLb, pricePurchaseLb;
    engine::Ref<engine::ui::Image> towerImg, stateBg;
    engine::Ref<VipBonusUI> vipBonusUI;
    engine::Ref<engine::Object> buyFreeGo, purchaseGo, descriptionGo, effectGo;
    UnlockTowerPurpleData Data;

    static UnlockTowerPurpleUI* Create(engine::Object* parent, int index);
    void SetData(const UnlockTowerPurpleData& data);
    void ReloadData() { SetData(Data); }
    std::string GetTitleName() const;
    void OnClickBtnDescription();
    void OnClickBtnPurchase();
    void OnClickBtnUnlockForFree();
};

class ContentUnlockTower : public ContentShopTab {
public:
    std::vector<engine::Ref<UnlockTowerPurpleUI>> itemUI;
    ShopRows data;

    static ContentUnlockTower* Create(engine::Object* parent);
    void SetData(const ShopRows* list) override;
    void ReloadData() override;
    static std::vector<int> GetListShort(const std::vector<UnlockTowerPurpleData>& list);
    static std::string GetActiveSprite(UnlockTowerPurpleType type);
    static std::string GetInactiveSprite(UnlockTowerPurpleType type);
    void HandleOnClickDescription(UnlockTowerPurpleUI* card);
    void HandleOnClickBuyPurchase(UnlockTowerPurpleUI* card);
    void HandleOnClickBuyFree(UnlockTowerPurpleUI* card);
    void UpdateUnlockTowerPurpleUI(UnlockTowerPurpleUI* card);
    void ShowInfo();
};

class NotifyUnlockTowerPurpleScene : public NxController {
public:
    static constexpr const char* SCENE_NAME = "NotifyUnlockTowerPurpleScene";
    engine::Ref<engine::ui::Text> towerNameLb, towerDescriptionLb;
    engine::Ref<engine::ui::Image> towerImg;
    UnlockTowerPurpleType type = UnlockTowerPurpleType::Archer;
    void Awake() override;
    void OnSet(const std::any& data) override;
    // The record of the kind's purple tower (row 5 of its table), or none.
    static std::shared_ptr<BaseTowerData> GetTowerData(UnlockTowerPurpleType type);
    // The template of that tower, or none.
    static std::shared_ptr<const engine::ObjectTemplate> GetTowerPrefabData(UnlockTowerPurpleType type);
    // The all-level values of the template's skills, in the template's order.
    static std::vector<SkillUnlockDetailsData> GetSkillUnlockDetails(const engine::ObjectTemplate& tower);
};
