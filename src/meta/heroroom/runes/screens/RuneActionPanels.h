#pragma once
// The three action panels of the rune tab, each shown beside the hero's rune panel: enhancement
// (one attempt per tap, or one every 1.5 s until stopped), merging three runes into one of the
// next star, and selling several runes of the bag for crystals.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/items/BaseItemData.h"
#include "meta/heroroom/runes/screens/RuneContents.h"

namespace Rune {

class RuneComposeItemUI;
class RuneSellItemUI;
class RuneHeroContent;

// A price line: a currency icon and a number.
struct RunePriceView {
    engine::Ref<engine::Object> root;
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::ui::Text> quantityLb;
    void SetData(const RewardItemData& item);
};

class RuneEnhanceContent : public RuneContentUI {
public:
    static constexpr float MULTI_ENHANCE_INTERVAL = 1.5f;
    static RuneEnhanceContent* Create(engine::Object* parent);

    std::optional<std::vector<RewardItemData>> spentItem;
    float chance = 0;
    bool isMultiEnhance = false;
    bool isProcess = false;
    engine::Ref<engine::ui::Text> detailsLb, detailsSetLb, bonusLb, resultLb;
    std::vector<RunePriceView> spentItemsUI;
    RuneComposeItemUI* itemUI = nullptr;
    engine::Ref<engine::Object> stopMultiEnhanceGo;
    engine::Ref<engine::ui::Button> enhanceOnceBtn, enhanceAllBtn;
    RuneHeroContent* heroContent = nullptr;
    RuneListItem* runeListItem = nullptr;
    RuneMenuContent* _runeMenuContent = nullptr;
    std::vector<RuneEnhanceDetailsItemUI> detailsItem;

    void SetData(Data::RuneItem* rune, RuneCallback cb, int hero) override;
    void OnClickEnhanceBtn();
    void OnClickEnhanceAllBtn();
    void OnClickStopMultiEnhanceBtn();
    void OnClickExitBtn();
    void OnDisable() override;

private:
    void Fill();
    void Attempt();
    void RepeatStep();
    void ShowOutcome(bool success);
};

class RuneComposeContent : public RuneContentUI {
public:
    static RuneComposeContent* Create(engine::Object* parent);

    std::vector<Data::RuneItem*> listCompose;
    Data::RuneItem resultCompose;
    std::optional<RewardItemData> spentItem;
    engine::Ref<engine::ui::Text> detailsLb, nameLb, composePriceLb;
    engine::Ref<engine::ui::Image> composeImg;
    engine::Ref<engine::ui::Button> button;
    RuneComposeItemUI* resultItem = nullptr;
    std::vector<RuneComposeItemUI*> items;

    void SetData(Data::RuneItem* rune, RuneCallback cb, int hero) override;
    void SetStateBtn(int numberCompose);
    void OnClickComposeBtn();
    void OnClickExitBtn();
};

class RuneSellRunesContent : public RuneContentUI {
public:
    static constexpr int SELL_SLOTS = 8;
    static RuneSellRunesContent* Create(engine::Object* parent, RuneListItem* list);

    std::vector<Data::RuneItem*> runes;
    int quantity = 0;
    int _maxSellSlots = SELL_SLOTS;
    RuneListItem* runeListUI = nullptr;
    engine::Ref<engine::ui::Text> quantityLb;
    std::vector<RuneSellItemUI*> ItemsUI;
    engine::Ref<engine::ui::Button> _autoSelectButton, sellButton;

    void SetData(Data::RuneItem* rune, RuneCallback cb, int hero) override;
    // A tap on a bag rune while the bag list picks several; `refresh` redraws the list's marks.
    void OnClickItem(Data::RuneItem* rune, std::function<void(bool, Data::RuneItem*)> refresh);
    void OnClickAutoSelectButtonClick();
    void OnClickBtnSell();
    void OnClickBtnExit();
    void SetCanMultiChoice(bool on);
    bool CanAutoSelect() const;
    bool CheckFullSlot() const;
    const std::vector<Data::RuneItem*>& GetRunesSelect() const { return runes; }
    void OnDisable() override;

private:
    void Deselect(Data::RuneItem* rune);
    void ShowQuantity();
    void Sell();
};

} // namespace Rune
