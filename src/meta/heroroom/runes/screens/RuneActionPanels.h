#pragma once
// The three action panels of the rune tab, each shown beside the hero's rune panel: enhancement
// (one attempt per tap, or one every 1.5 s until stopped), merging three runes into one of the
// next star, and selling several runes of the bag for crystals.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/items/BaseItemData.h"
#include "engine/anim/SkeletonAnimation.h"
#include "meta/heroroom/runes/screens/RuneParticlesUI.h"
#include "meta/heroroom/runes/screens/RuneContents.h"

namespace Rune {

class RuneComposeItemUI;
class RuneSellItemUI;
class RuneHeroContent;

// A panel's skeletal animation drawn in the UI: each frame the skeleton's current picture is shown
// on an image over the panel (hidden while the skeleton shows nothing).
class RuneSkeletonImage : public engine::Component {
public:
    engine::Ref<engine::SkeletonAnimation> skeleton;
    engine::Ref<engine::ui::Image> image;
    // The image and its skeleton under `parent`, reading "animators/skeletons/<skeletonPath>.json".
    static RuneSkeletonImage* Create(engine::Object* parent, const std::string& name, engine::Vec2 size, engine::Vec2 position,
                                     const std::string& skeletonPath);
    void LateUpdate() override;
};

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
    // The outcome shows through the skeleton's "enhance_success" or "enhance_failure", its
    // particles and its sound before the panel shows the result, at the clip's event
    // "set_data_enhance".
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
    engine::Ref<RuneParticlesUI> particles;
    static constexpr const char* PARTICLES_SUCCESS = "RuneFx/particles_enhance_success";
    static constexpr const char* PARTICLES_FAILURE = "RuneFx/particles_enhance_failure";
    static constexpr const char* idle_enhance = "idle_enhance";
    static constexpr const char* enhance_failure = "enhance_failure";
    static constexpr const char* enhance_success = "enhance_success";

    void SetData(Data::RuneItem* rune, RuneCallback cb, int hero) override;
    void OnEnable() override;
    void OnClickEnhanceBtn();
    void OnClickEnhanceAllBtn();
    void OnClickStopMultiEnhanceBtn();
    void OnClickExitBtn();
    void OnDisable() override;

private:
    void Fill();
    // One attempt; false when it was refused (nothing changed).
    bool Attempt(bool withLoading);
    void RepeatStep();
    void ShowOutcome(bool success);
    void ShowResult();
    void EndOutcome();
    bool lastSuccess_ = false;
    bool loadingShown_ = false;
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
    // Idle "idle_before_compose_<runes there>", the merge "compose_<star>_star" (the result cell
    // shows the new rune at its event "set_data_compose"), then "idle_after_compose_<star>_star".
    // Particles gather as the merge starts and burst when the new rune shows.
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
    engine::Ref<RuneParticlesUI> particles;
    static constexpr const char* PARTICLES_MERGE = "RuneFx/particles_compose";
    static constexpr const char* PARTICLES_RESULT = "RuneFx/particles_compose_result";

    void SetData(Data::RuneItem* rune, RuneCallback cb, int hero) override;
    void OnDisable() override;
    void SetStateBtn(int numberCompose);
    void OnClickComposeBtn();
    void OnClickExitBtn();

private:
    void PlayIdle(int materials);
    void PlayMerge();
    bool loadingShown_ = false;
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
