#pragma once
// The hero screen "HeroScene": one hero at a time (name, level, large portrait in the chosen
// skin, the experience bar of the level with the level-up button and its gem price, or the
// unlock panel of a locked hero), the hero list beside it, and the information, skills and skins
// tabs below the header. Selecting a hero plays one of its voice lines. A bought level that
// reaches the level limit opens the level-up popup.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "foundation/scenes/NxController.h"
#include "foundation/widgets/UiForward.h"

namespace Data {
class HeroItem;
}
class HeroItemUI;
class ShopTabbarWidget;
class ShopUnlockHeroItemData;
class VipBonusUI;
class ContentInfoHero;
class ContentSkillHero;
class ContentSkinHero;
namespace Rune {
class RuneSceneContent;
class RuneListHero;
}

// The voice lines of every hero, by hero id (layout data): the clip paths of its lines.
class HeroVoices {
public:
    static constexpr int VOICES_PER_HERO = 2;
    // The lines of the hero; entry 0 for an id outside the table.
    static const std::vector<std::string>& GetVoices(int heroId);
    // One of the hero's lines, drawn uniformly.
    static std::string GetRandomVoice(int heroId);
};

// The level-up button: its price text and currency icon.
struct LevelUpButtonUI {
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::Text> priceLb;
    engine::Ref<engine::ui::Image> iconImg;
    // Shown only for an owned hero below the level limit; with a price row, the price and the
    // icon of its currency (without one both keep what they showed).
    void SetData(const Data::HeroItem* hero, const class ShopItemData* row, int price);
};

// The max-level button: stands where the level-up button stood once the hero has the highest
// level (the level-up button is hidden then); a tap says that the hero can rise no further.
class MaxLevelUpButtonUI : public engine::Component {
public:
    static MaxLevelUpButtonUI* Create(engine::Object* parent, const std::string& name, engine::Vec2 position);
    // Shown exactly when the hero's level is at or above the level limit.
    void SetData(const Data::HeroItem* hero);
};

// The unlock panel of a locked hero: both prices, the money price only or the resource price
// only, and the map condition that covers the resource option until the map is beaten.
class UnlockButtonUI {
public:
    engine::Ref<engine::Object> root, buyGo, onlyPurchaseGo, onlyBuyGo;
    std::vector<engine::Ref<engine::Object>> unlockOnlyBuyGo;
    engine::Ref<engine::ui::Text> purchasePriceLb, priceLb, priceOnlyBuyLb, onlyPurchasePriceLb;
    engine::Ref<engine::ui::Image> spentImg, spentOnlyBuyImg;
    std::vector<engine::Ref<engine::ui::Text>> conditionUnlockOnlyBuyLb;
    std::vector<engine::Ref<VipBonusUI>> vipBonusItemUI;
    const ShopUnlockHeroItemData* spentItem = nullptr;

    void SetData(Data::HeroItem* hero, const ShopUnlockHeroItemData* row);
    // The money price of an unlock: the store's text of the product, else "$" and the row's
    // purchase price (never its resource price).
    static std::string MoneyText(const ShopUnlockHeroItemData& row);
    bool CheckUnlockOnlyBuy(const Data::HeroItem* hero, const ShopUnlockHeroItemData* row) const;
    void OnClickConditionUnlock();
    bool Visible() const;
};

class HeroScene : public NxController {
public:
    static constexpr const char* SCENE_NAME = "HeroScene";
    static constexpr const char* SOURCE_UP_LEVEL = "hero_up_level";
    static constexpr const char* SOURCE_UNLOCK = "hero_unlock";
    // The tabs: information, skills, skins, runes.
    static constexpr int RUNE_TAB = 3;

    int heroId = 0;
    std::vector<Data::HeroItem*> datas;
    int levelUpPrice = 0;
    bool isRefreshData = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnSet(const std::any& data) override;
    void OnShow() override;

    void Select(int id);
    void OnSelect(int id);
    void UpdateUI();
    void OnClickBtnUpLevel();
    void OnBtnUnlockHero();
    void OnClickPurchaseUnlockHero();
    void RefreshHeroItem(int id);
    void HandleOnRestoreData() { isRefreshData = true; }

    // The experience element and the level-up price (the step that runs just after UpdateUI).
    void RefreshExpElement();

    // What the screen shows, for tests and tools.
    engine::ui::Text* lbLevelHero() const { return lbLevelHero_.Get(); }
    engine::ui::Text* lbNameHero() const { return lbNameHero_.Get(); }
    engine::ui::Text* lbExpHero() const { return lbExpHero_.Get(); }
    engine::ui::Image* imgHero() const { return imgHero_.Get(); }
    engine::ui::Image* imgExpHero() const { return imgExpHero_.Get(); }
    engine::Object* header() const { return header_.Get(); }
    engine::Object* expElement() const { return expElement_.Get(); }
    engine::Object* maxLevelElement() const { return maxLevelElement_.Get(); }
    const LevelUpButtonUI& levelUp() const { return levelUp_; }
    MaxLevelUpButtonUI* maxLevelUp() const { return maxLevelUp_.Get(); }
    const UnlockButtonUI& unlock() const { return unlock_; }
    ShopTabbarWidget* tabbar() const { return tabbar_.Get(); }
    ContentInfoHero* contentInfoHero() const { return contentInfoHero_.Get(); }
    ContentSkillHero* contentSkillHero() const { return contentSkillHero_.Get(); }
    ContentSkinHero* contentSkinHero() const { return contentSkinHero_.Get(); }
    Rune::RuneSceneContent* runeSceneContent() const { return runeSceneContent_.Get(); }
    // The live row of the hero list that shows the hero, or null.
    HeroItemUI* HeroCell(int id) const;
    Rune::RuneListHero* heroList() const { return _heroList.Get(); }
    // The hero list's arrows: below 0 scrolls to the list's end, above 0 to its start (0.2 s).
    void OnClickScrollBtn(int direction);
    const std::string& lastVoice() const { return lastVoice_; }
    // The hero list: marks the shown hero, or has every cell redraw its hero.
    void UpdateActiveSelect();
    void RefreshHeroList();

private:
    void BuildHeader(engine::Object* panel);
    void BuildList(engine::Object* panel);
    void BuildTabs(engine::Object* panel);
    void ShowFloatingText(const std::string& text);
    void UnlockDisplayStep();
    // Opens the level-up celebration when it is due; true when it opened.
    bool CheckShowRate(const Data::HeroItem& hero);

    engine::Ref<engine::ui::Text> lbLevelHero_, lbNameHero_, lbExpHero_;
    engine::Ref<engine::ui::Image> imgHero_, imgExpHero_;
    engine::Ref<engine::Object> expElement_, maxLevelElement_;
    LevelUpButtonUI levelUp_;
    engine::Ref<MaxLevelUpButtonUI> maxLevelUp_;
    UnlockButtonUI unlock_;
    engine::Ref<ShopTabbarWidget> tabbar_;
    engine::Ref<ContentInfoHero> contentInfoHero_;
    engine::Ref<ContentSkillHero> contentSkillHero_;
    engine::Ref<ContentSkinHero> contentSkinHero_;
    engine::Ref<Rune::RuneSceneContent> runeSceneContent_;
    engine::Ref<Rune::RuneListHero> _heroList;
    engine::Ref<engine::Object> header_;
    std::string lastVoice_;
    bool subscribed_ = false;
};
