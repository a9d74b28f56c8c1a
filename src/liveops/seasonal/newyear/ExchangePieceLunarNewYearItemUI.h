#pragma once
// The Lunar New Year hero-piece exchange tab: one view an exchange row, with a slot a hero it asks a
// piece of (the hero's portrait and the pieces held), the chest it pays with its details on a tap,
// and its exchange button.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "foundation/widgets/UiForward.h"
#include "state/framework/BaseItem.h"

class ExchangePieceHeroGiftData;
class RewardItemUI;

class ExchangePieceLunarNewYearItemUI : public engine::Component {
public:
    static constexpr int SLOTS = 3;
    std::vector<engine::Ref<RewardItemUI>> exchangeItemsUI;
    engine::Ref<engine::ui::Image> rewardImg;
    engine::Ref<engine::ui::Button> btn;
    std::vector<Data::BaseItem> Items;
    int Index = 0;
    std::function<void(ExchangePieceLunarNewYearItemUI&)> onClickRewardInfo, onClickClaim;

    static ExchangePieceLunarNewYearItemUI* Create(engine::Object* parent, const std::string& name, engine::Vec2 position);
    void SetData(std::vector<Data::BaseItem> items, int index, bool canExchange,
                 std::function<void(ExchangePieceLunarNewYearItemUI&)> rewardInfo,
                 std::function<void(ExchangePieceLunarNewYearItemUI&)> claim);
    void OnClickBtn();
    void OnClickRewardInfo();
};

class ExchangePieceLunarNewYearController : public engine::Component {
public:
    static constexpr int REQUIRE_NUMBER_RATE_RUNE_5_STAR = 5;
    std::vector<engine::Ref<ExchangePieceLunarNewYearItemUI>> itemsUI;

    static ExchangePieceLunarNewYearController* Create(engine::Object* content);
    void LoadData();
    void OnClickBtnInfo();
    static std::vector<Data::BaseItem> GetHeroPieceItems(const ExchangePieceHeroGiftData& data);
    // The special item whose details tell what a row's chest holds.
    static int RewardInfoId(int index) { return index >= 1 && index <= 3 ? index + 9 : 9; }
    void HandleOnClickRewardInfo(ExchangePieceLunarNewYearItemUI& obj);
    void HandleOnClickClaim(ExchangePieceLunarNewYearItemUI& obj);
};
