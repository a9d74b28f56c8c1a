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

    // The portrait under `parent`; T is the portrait's class (the first-purchase variant).
    template <class T = SaleBundleHeroItemUI>
    static T* Create(engine::Object* parent, const std::string& name, engine::Vec2 position, float size) {
        engine::Object* o = Build(parent, name, position, size);
        auto* ui = o->AddComponent<T>();
        ui->Wire(size);
        return ui;
    }
    void SetData(int saleId, int heroId);
    virtual void UpdateHeroIcon(int heroId);
    virtual void UpdateHeroBorder(int heroId);
    virtual std::optional<Shop::SaleBundleColor> GetHeroColor(int heroId);
    virtual void SetColorData(const std::optional<Shop::SaleBundleColor>& color);
    // The name colouring: the gradient, the outlines and the shadow of a text, in this order.
    virtual void UpdateColor(const std::optional<Shop::SaleBundleColor>& color, engine::ui::Text* text);
    virtual void UpdateGadientColor(const Shop::SaleBundleColor& color, engine::ui::Text* text);
    virtual void UpdateNiceColor(const Shop::SaleBundleColor& color, engine::ui::Text* text);
    virtual void UpdateShadow(const Shop::SaleBundleColor& color, engine::ui::Text* text);
    static void UpdateColor(engine::Color color, engine::ui::Image* img);
    // The colour-set index of a hero; none (logged) for a hero without one.
    static std::optional<int> ColorIndex(int heroId);

    // Takes the parts Build made (the variant adds its own effects).
    virtual void Wire(float size);

protected:
    static engine::Object* Build(engine::Object* parent, const std::string& name, engine::Vec2 position, float size);
};

// The first-purchase offer's portrait: no frame, the name in a gradient of keys, and a colour set
// mixed from its own top colour and the hero's colours.
class HeroItemUIFirstIAP : public SaleBundleHeroItemUI {
public:
    Shop::SaleBundleColor _color{{1.0f, 0.93f, 0.55f, 1}, {1, 1, 1, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}};
    std::vector<std::pair<float, engine::Color>> _effectGradient{{0.0f, {0, 0, 0, 1}}, {1.0f, {1, 1, 1, 1}}};

    void UpdateHeroBorder(int heroId) override;
    std::optional<Shop::SaleBundleColor> GetHeroColor(int heroId) override;
    void SetColorData(const std::optional<Shop::SaleBundleColor>& color) override;
    void UpdateGadientColor(const Shop::SaleBundleColor& color, engine::ui::Text* text) override;
    void Wire(float size) override;
};

// A hero's gift badge on a bundle; it shows nothing of the hero.
class SaleBundleHeroGiftUI : public engine::Component {
public:
    void SetData(int heroId);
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
    // The text's colouring by a colour set, as the hero portrait colours its name.
    void UpdateColor(const std::optional<Shop::SaleBundleColor>& color, engine::ui::Text* text);
};

// A bundle of two heroes: the second hero's picture, frame, name and unlock line beside the first.
class SaleBundleMultiHeroItemUI : public SaleBundleItemUI {
public:
    engine::Ref<engine::ui::Image> HeroImg1, HeroBorderImg1;
    engine::Ref<engine::ui::Text> UnlockLb1, HeroNameLb1;

    static SaleBundleMultiHeroItemUI* Create(engine::Object* parent, const std::string& name, engine::Vec2 size);
    void SetData(ShopRow row) override;
    void SetColorData1(const std::optional<Shop::SaleBundleColor>& color);
};

// One condition of a hero deal: its text and a tick when it is met.
class SaleBundleConditionItemUI : public engine::Component {
public:
    engine::Ref<engine::Object> checkGo;
    engine::Ref<engine::ui::Text> detailsLb;
    void SetData(const std::string& details, bool isPassed);
};

class SaleBundleConditionUI : public engine::Component {
public:
    std::vector<engine::Ref<SaleBundleConditionItemUI>> conditionsUI;
    // Fills a row per shown condition (a hero condition is not shown); true when every shown
    // condition is met.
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
    engine::Ref<SaleBundleHeroGiftUI> heroGiftUI;  // the hero's gift badge on the portrait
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
