#pragma once
// Sale bundles: the shop's bundle tab (each bundle in the cell of its own position, cells of
// bundles not on offer hidden), the plain bundle cell with its hero portraits and gift rows, the
// hero-deal cell with its conditions and gift summary, the hero portrait of offers with its
// colour set, and the popups that offer one bundle outside the shop and the special bundle whose
// heroes the player picks.
#include <optional>
#include <vector>

#include "data/shop/SaleBundleItemData.h"
#include "meta/shop/store/ShopScene.h"

class VipBonusUI;
class HeroItemUI;
namespace Data {
class HeroItem;
}

// Four colours of a hero's name on an offer (the shipped colour sets, by index).
namespace Shop {
struct SaleBundleColor {
    engine::Color GradientColor, GradientColor1, OulineColor, ShadowColor;
};
} // namespace Shop

class SaleBundleHeroItemUI : public engine::Component {
public:
    engine::Ref<engine::ui::Text> UnlockLb, HeroNameLb;
    engine::Ref<engine::ui::Image> HeroBorderImg, HeroImg, HeroNameAuraImg;

    static SaleBundleHeroItemUI* Create(engine::Object* parent, const std::string& name, engine::Vec2 position, float size);
    void SetData(int saleId, int heroId);
    virtual void UpdateHeroIcon(int heroId);
    virtual void UpdateHeroBorder(int heroId);
    virtual std::optional<Shop::SaleBundleColor> GetHeroColor(int heroId);
    virtual void SetColorData(const std::optional<Shop::SaleBundleColor>& color);
    // The colour-set index of a hero; none (logged) for a hero without one.
    static std::optional<int> ColorIndex(int heroId);
};

class SaleBundleGiftItemUI : public ShopItemUI {
public:
    engine::Ref<engine::ui::Text> lbQuantity, lbName;
    engine::Ref<engine::ui::Image> img;
    void SetData(ShopRow row) override;
    void SetSalebundleData(const ShopItemData& row);
};

class SaleBundleItemUI : public ShopItemUI {
public:
    engine::Ref<engine::ui::Button> BuyBtn;
    engine::Ref<engine::ui::Text> PriceLb, NumberGemLb;
    std::vector<engine::Ref<SaleBundleGiftItemUI>> GiftsUI;
    std::vector<engine::Ref<SaleBundleHeroItemUI>> HeroUI;
    engine::Ref<VipBonusUI> vipBonusUI;

    static SaleBundleItemUI* Create(engine::Object* parent, const std::string& name, engine::Vec2 size);
    void SetData(ShopRow row) override;
    void ReloadData() override { SetData(data); }
    void UpdateStateBtn(const std::string& productId);
    void OnClickBtnBuy();
    void UpdateReceiveUI(const LocalData::GiftList& gifts, const std::string& productId);
};

class SaleBundleConditionUI : public engine::Component {
public:
    struct Row {
        engine::Ref<engine::Object> checkGo;
        engine::Ref<engine::ui::Text> detailsLb;
    };
    std::vector<Row> conditionsUI;
    bool SetData(const std::vector<std::shared_ptr<SaleBundleConditionData>>* conditions);
};

class SalebundleGiftUI : public engine::Component {
public:
    engine::Ref<engine::ui::Text> gemAmount, crystalAmount;
    engine::Ref<engine::ui::Image> rune;
    void SetData(const std::vector<std::shared_ptr<ShopItemData>>* shopItems, int saleBundleId);
};

class SaleBundleDealUI : public ShopItemUI {
public:
    engine::Ref<SaleBundleConditionUI> conditionUI;
    engine::Ref<SalebundleGiftUI> giftUI;
    engine::Ref<SaleBundleHeroItemUI> heroUI;
    engine::Ref<VipBonusUI> vipBonusUI;
    engine::Ref<engine::ui::Text> priceLb, titleLb;
    engine::Ref<engine::ui::Button> buyBtn;

    static SaleBundleDealUI* Create(engine::Object* parent, const std::string& name, engine::Vec2 size);
    void SetData(ShopRow row) override;
    void ReloadData() override;
    void OnClickBtn();
    void UpdateReceiveUI(const LocalData::GiftList& gifts, const std::string& productId);
    // The hero of a hero-deal bundle, or -1.
    static int DealHero(int bundleId);
};

class ContentSale : public ContentShopTab {
public:
    std::vector<engine::Ref<ShopItemUI>> ListUI;
    int _contents = 0;
    int _currBundle = 0;

    static ContentSale* Create(engine::Object* parent);
    void OnShown() override;
    void SetData(const ShopRows* list) override;
    void ReloadData() override;
    bool CheckSaleBundleExist(const ShopRows* list) const;
};

class ShopSalebundleScene : public NxController {
public:
    static constexpr int BUNDLE_ID_BEGIN_HAVE_CONDITION = 6;
    engine::Ref<engine::ui::Text> TitleLb;
    engine::Ref<SaleBundleItemUI> ItemSaleNotCondition;
    engine::Ref<SaleBundleDealUI> ItemSaleHeroUnimited;
    std::shared_ptr<const SaleBundleItemData> data;
    std::function<void()> buyClickCallback;

    void Awake() override;
    void OnSet(const std::any& d) override;
    void LoadUI();
    void BuyClick();
};

class ShopSalebundleSpecialScene : public NxController {
public:
    static constexpr int NUMBER_SCROLL = 5;
    static constexpr float TIME_SCROLL = 0.2f;
    engine::Ref<engine::ui::Text> TitleLb, descriptionLb, priceLb;
    engine::Ref<engine::ui::Button> btnBuy;
    engine::Ref<engine::Object> layout;
    std::vector<engine::Ref<HeroItemUI>> listHeroSelected, listHeroesUI;
    std::vector<int> listHeroNotUnlock;
    std::vector<int> slots;  // hero id per selection slot, -1 empty
    int scrollIndex = 0;
    std::shared_ptr<const SaleBundleItemData> data;

    void Awake() override;
    void OnShow() override;
    void LoadData();
    void HandleOnSelect(int heroId);
    void HandleDeselect(int heroId);
    std::vector<int> GetHeroesIdSelected() const;
    void OnClickBtnBuy();
    void OnClickScroll(bool isNext);
    void UpdateBuyUI(const LocalData::GiftList& gifts);

private:
    void PlaceList();
};

namespace SaleBundleUI {
void Register();
}
