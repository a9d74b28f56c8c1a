#pragma once
// The rune-enhancing sub-tab of the enhance-support event: the chosen rune's two levels (each
// stat text scrolls by itself after a few idle seconds), the chance with the dust added, the
// cost, the two dust counters and the attempt, whose result plays as an animation with its
// sound before the view shows the rune again. The rune is picked from the bag in a picker of
// rune rows; a tap on a level's rune cell opens its preview, whose replace button picks again.
#include <vector>

#include "data/items/GiftItem.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "liveops/events/enhance/EnhanceSupportEvent.h"
#include "liveops/events/hub/EventHubWidgets.h"
#include "state/runes/RuneItem.h"

class RewardItemUI;
class RuneItemData;
namespace engine {
class SkeletonAnimation;
}
namespace Rune {
class PanelSelectRuneController;
class RuneItemUI;
class RunePreviewInfo;
} // namespace Rune

class PanelInfoRune : public engine::Component {
public:
    static constexpr float IDLE_BEFORE_SCROLL = 3;
    engine::Ref<engine::Object> goAddRuneBtn, goCurrRuneInfo, goNextRuneInfo;
    engine::Ref<Rune::RuneItemUI> currRuneUI, nextRuneUI;
    engine::Ref<engine::ui::Text> currInfo, nextInfo;
    engine::Ref<Rune::PanelSelectRuneController> panelSelectRune;
    engine::Ref<engine::ui::ScrollRect> detailsScroller1, detailsScroller2;
    engine::Ref<Rune::RunePreviewInfo> previewInfo;
    Data::RuneItem nextRune;

    static PanelInfoRune* Create(engine::Object* parent);
    void ResetUI();
    void AddRuneClick();
    void ReplaceClickCallback();
    void ShowInfoRune(Data::RuneItem* rune);
    void ShowInfoCurrLevel(Data::RuneItem* rune);
    void ShowInfoNextLevel(Data::RuneItem* rune);
    void RuneClick(Data::RuneItem* rune, int index);
    // Waits until nobody has touched for IDLE_BEFORE_SCROLL seconds, then scrolls the area down
    // one text height a second to its bottom.
    static engine::Routine IEAutoScroll(engine::Ref<engine::ui::ScrollRect> area);

private:
    // The stat lines of a rune at its level, one a line; `color` colours the values.
    static std::string StatLines(const Data::RuneItem& rune, const std::string& color);
    void SetText(engine::ui::Text* text, engine::ui::ScrollRect* area, const std::string& lines);
    engine::RoutineHandle scroll1_, scroll2_;
};

class EnhanceRuneContent : public IEventController {
public:
    static constexpr float RATIO_BONUS_SILVER_DUST = EnhanceSupport::RATIO_BONUS_SILVER_DUST;
    static constexpr float RATIO_BONUS_GOLDEN_DUST = EnhanceSupport::RATIO_BONUS_GOLDEN_DUST;
    static constexpr const char* enhance_success = "enhance_success";
    static constexpr const char* enhance_failure = "enhance_failure";
    static constexpr const char* s_enhance_success = "ui/rune_enhance_success";
    static constexpr const char* s_enhance_fail = "ui/rune_enhance_fail";
    static constexpr int COST_CELLS = 2;

    engine::Ref<PanelInfoRune> panelInfoRune;
    engine::Ref<Rune::PanelSelectRuneController> paneSelectRune;
    engine::Ref<engine::ui::Text> rateSuccess, silverDust, goldenDust;
    engine::Ref<engine::ui::Image> progress;
    std::vector<engine::Ref<RewardItemUI>> spentItemsUI;
    engine::Ref<engine::Object> minusBtnSilverDust, minusBtnGoldenDust;
    engine::Ref<engine::ui::Button> silverDustBtn, goldenDustBtn, enhanceBtn;
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;

    Data::RuneItem* runeSelect = nullptr;
    const RuneItemData* runeEnhance = nullptr;
    int numbSilverDustUsed = 0, numbGoldenDustUsed = 0;
    float chance = 0, enhanceRatioBonus = 0;
    LocalData::GiftList spentItem;
    bool isProcess = false;

    static EnhanceRuneContent* Create(engine::Object* parent);
    void LoadData() override;
    std::string GetDescriptionInfo() override { return ""; }
    void InitUI(bool resetPanel);
    void HandleSelectedRuneOnClick(Data::RuneItem* rune);
    void ShowInfoUpgrade();
    void UpdateInfoUpgrade();
    void SilverDustClick();
    void MinusSilverDustClick();
    void GoldenDustClick();
    void MinusGoldenDustClick();
    void EnhanceClick();

private:
    // The chance, the bonus, the rate text, the fill and the costs of the next level.
    void ComputeUpgrade();
    void PlayResult(bool success);
    void OnSetDataEnhance();
    void OnResultComplete();
    bool loadingShown_ = false;
};
