#pragma once
// The VIP screen "VipScene": the player's VIP points and level, the progress to the next level
// and one card per level with its bonuses; and the small VIP widgets other screens reuse (the
// level label, the bonus badge of the offers, a plain line of text).
#include <string>
#include <vector>

#include "data/shop/VipData.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "foundation/scenes/NxController.h"
#include "foundation/widgets/UiForward.h"

class VipInfo : public engine::Component {
public:
    engine::Ref<engine::ui::Text> VipLb;
    static VipInfo* Create(engine::Object* parent, const std::string& name, engine::Vec2 position);
    void OnEnable() override { LoadUI(); }
    void LoadUI();
    void LoadUI(float vip);
};

class VipBonusUI : public engine::Component {
public:
    engine::Ref<engine::ui::Text> bonusLb, vipLb;
    engine::Ref<engine::ui::Image> bonusImg;
    // A badge of `size` centred at `position` in its parent.
    static VipBonusUI* Create(engine::Object* parent, const std::string& name, engine::Vec2 position,
                              engine::Vec2 size = {170, 44});
    // A badge in a corner of a cell of `cellSize` (corner: x -1 left, 1 right; y -1 bottom, 1 top),
    // `margin` in from its edges and sized to the cell.
    static VipBonusUI* CreateInCorner(engine::Object* cell, const std::string& name, engine::Vec2 cellSize,
                                      engine::Vec2 corner, float margin = 4);
    void SetData(const std::string& bonus);
    void SetData(float bonus);
};

class VipBuffItemUI : public engine::Component {
public:
    engine::Ref<engine::ui::Text> ContentLb;
    void SetData(const std::string& text);
};

class VipItemUI : public engine::Component {
public:
    engine::Ref<engine::ui::Text> detailsLb, buyLb;
    std::vector<engine::Ref<engine::ui::Text>> vipIndexLb;
    engine::Ref<engine::Object> achievedGo, vipCurrentGo, contentGo;
    engine::Ref<engine::Object> myTfScale;
    engine::Color normalColor{0.92f, 0.88f, 0.8f, 1};
    engine::Color currentColor{1.0f, 0.8f, 0.25f, 1};

    static VipItemUI* Create(engine::Object* parent, int index);
    void SetData(const VipItemData* data, float vipCurrent, int indexCurrent);
    static std::string GetText(const VipBuffItemData& bonus);
    // The card's bonus lines.
    static std::vector<std::string> GetTexts(const VipItemData& data, int indexCurrent);
};

class VipScene : public NxController {
public:
    static constexpr const char* SCENE_NAME = "VipScene";
    engine::Ref<engine::ui::Text> totalSpentLb, progressLb, chargeLb;
    engine::Ref<VipInfo> vipCurrInfo, vipNextInfo;
    engine::Ref<engine::ui::Image> fillAmountImg;
    engine::Ref<engine::Object> contentGo, benefitObj, _noticePremiumUserBenefit;
    std::vector<engine::Ref<VipItemUI>> listUI;
    std::vector<const VipItemData*> list;
    engine::Ref<engine::ui::ScrollRect> scroller;  // the cards side by side, scrolled horizontally
    float scrollPosition = 0;

    void Awake() override;
    void OnShow() override { LoadUI(); }
    void LoadUI();
    void UpdatePremiumUserBenefitNotice();
    void GoToShop();
    void OnPremiumUserBenefitButtonClick();
    // The arrows: the view moves by a view's width of cards.
    void Page(int step);
    // The bar's horizontal scale: current over target clamped to 0..1, or 1 for a target of 0 or less.
    static float FillOf(float current, float target);

private:
    void PlaceCards();
};

// Numbers in the VIP texts: the default short form of a float (no trailing zeros).
std::string VipNumber(float v);
