#pragma once
// The offers around the VIP levels: the one-time first-purchase bundle "FirstIAPScene" and the
// invest offer that pays a gift on each of 30 days: its purchase screen "RequireBuyInvestScene"
// and its list of days "InvestScene".
#include <vector>

#include "data/items/GiftItem.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "foundation/scenes/NxController.h"
#include "foundation/widgets/UiForward.h"

class SaleBundleHeroItemUI;
class VipBonusUI;
class RewardItemUI;
class SaleBundleItemData;
class InvestItemData;

class FirstIAPPopupScene : public NxController {
public:
    static constexpr const char* SCENE_NAME = "FirstIAPScene";
    engine::Ref<SaleBundleHeroItemUI> saleBundleHeroItemUI;
    engine::Ref<engine::ui::Text> rewardGemsText, rewardCrystalsText, rewardRunesQuantityText;
    engine::Ref<VipBonusUI> vipBonusUI;
    engine::Ref<engine::ui::Button> buyBtn;
    std::shared_ptr<SaleBundleItemData> bundle;

    void Awake() override;
    void OnShow() override { Show(); }
    void Show();
    void Buy();
    void Claim();
};

class InvestItemUI : public engine::Component {
public:
    std::vector<engine::Ref<RewardItemUI>> ItemsUI;
    engine::Ref<engine::ui::Text> dayLb;
    engine::Ref<engine::Object> checkGo;
    void SetData(const LocalData::GiftList& gifts, int index, bool isCheck);
};

class InvestScene : public NxController {
public:
    static constexpr const char* SCENE_NAME = "InvestScene";
    static constexpr int DAYS = 30;
    static constexpr int CELLS_IN_VIEW = 6;
    engine::Ref<engine::ui::Text> DetailsLb, DetailsNextDayLb;
    std::vector<engine::Ref<InvestItemUI>> cells;
    std::vector<std::shared_ptr<InvestItemData>> list;
    int indexCurrent = 0;
    int firstCell = 0;

    void Awake() override;
    void OnShow() override { LoadUI(); }
    void LoadUI();
    void Page(int step);
    // The first day not yet paid: 30 minus the days left, when that is 0..29, else 0.
    static int IndexCurrent(int remain);
};

class RequireBuyInvestScene : public NxController {
public:
    static constexpr const char* SCENE_NAME = "RequireBuyInvestScene";
    engine::Ref<RewardItemUI> gemItemUI, crystalItemUI;
    engine::Ref<engine::ui::Text> priceLb;
    engine::Ref<engine::ui::Button> buyBtn;
    engine::Ref<VipBonusUI> vipBonusUI;

    void Awake() override;
    void OnShow() override { LoadUI(); }
    void LoadUI();
    void OnClickBuy();
    void OnClickShowFullRewardList();
};

namespace Offers {
// The world map's invest button: the purchase screen while the offer can be bought; else today's
// payout when it is still due, or the list of days.
void OpenInvest();
// Pays today's gift of the invest offer (one commit) and answers what was paid; empty when none
// is due.
LocalData::GiftList ReceiveInvestToday();
void Register();
} // namespace Offers
