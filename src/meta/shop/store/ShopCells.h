#pragma once
// The cells of the currency, power-item and ancient-coin tabs of the shop: a gem pack exchanged
// for crystals or bought in the store, a crystal product with its VIP, special-offer and
// first-purchase bonuses, a pack of battle items for crystals (the land mine unlocked first), and
// an offer for ancient coins (a hero card or an item picture).
#include <vector>

#include "data/items/GiftItem.h"
#include "data/shop/VipData.h"
#include "meta/shop/store/ShopScene.h"

class RewardItemUI;
class VipBonusUI;
class ItemViewUI;

class GemItemUI : public ShopItemUI {
public:
    engine::Ref<engine::ui::Text> lbName, lbPrice;
    engine::Ref<RewardItemUI> rewardItem;
    engine::Ref<engine::ui::Image> imgGem, imgPrice;
    LocalData::GiftItem gift;

    static GemItemUI* Create(engine::Object* parent, int index);
    void SetData(ShopRow row) override;
    void ReloadData() override;
    void OnClickBtnBuy();
};

class CrystalItemUI : public ShopItemUI {
public:
    engine::Ref<engine::ui::Text> lbName, lbPrice, lbPriceOld, lbPriceNew, lbValueBase;
    engine::Ref<engine::ui::Image> img, imgBgr;
    engine::Ref<RewardItemUI> rewardItem;
    engine::Ref<VipBonusUI> bonusVipPoint;
    int quantityBase = 0;
    LocalData::GiftItem gift;
    std::vector<int> listBuff;

    static CrystalItemUI* Create(engine::Object* parent, int index);
    void SetData(ShopRow row) override;
    void ReloadData() override;
    void OnClickBtnBuy();
    void CaculateBonusReceive();
    void AfterPurchaseText();
    void AfterPurchaseReload();

private:
    void ShowNameAndBonus();
};

class ContentCrystal : public ContentShopTab {
public:
    void SetData(const ShopRows* list) override;
};

class PowerItemUI : public ShopItemUI {
public:
    engine::Ref<engine::ui::Text> lbName, lbDetails, lbQuantity, lbQuantityCurrent, lbPrice, unlockPrice;
    engine::Ref<engine::ui::Image> img, imgSmallItem, imgPrice;
    engine::Ref<engine::ui::Button> btnBuy, btnUnlock;
    int quantity = 0;
    int priceCrystal = 0;
    int unlockCrystal = 0;

    static PowerItemUI* Create(engine::Object* parent, int index);
    void SetData(ShopRow row) override;
    void ReloadData() override;
    void OnClickBtnBuy();
    void OnClickBtnUnlock();
    void UpdateData(bool isUpdate);

private:
    void UpdateUnlockState();
};

class ShopAncientItemUI : public ShopItemUI {
public:
    engine::Ref<ItemViewUI> spentItemViewUI, giftItemViewUI;
    engine::Ref<engine::Object> heroGo, unlockGo, itemsGo, descriptionGo, giftGo;
    engine::Ref<engine::ui::Image> heroBg, itemImg, itemBgImg;
    engine::Ref<engine::ui::Text> descriptionLb, titleLb;

    static ShopAncientItemUI* Create(engine::Object* parent, int index);
    void SetData(ShopRow row) override;
    void ReloadData() override { SetData(data); }
    void HandleOnClick();
};

class ShopAncientContentUI : public ContentShopTab {
public:
    // The tab on `o` with its description button ("BtnDescription") in a corner.
    static ShopAncientContentUI* Create(engine::Object* o);
    void OnClickDescription();
};

// The picture of a battle item.
std::string PowerItemPicture(int id);

// The gifts of an ancient-coin offer granted after its price: spend, grant, one commit; false,
// with nothing changed, when the price could not be taken.
bool BuyAncientOffer(const class SaleBundleItemData& row, const LocalData::GiftList& gifts);
