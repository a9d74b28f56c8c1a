#pragma once
// The offers around the VIP levels: the one-time first-purchase bundle "FirstIAPScene" and the
// invest offer that pays a gift on each of 30 days: its purchase screen "RequireBuyInvestScene"
// and its list of days "InvestScene".
#include <vector>

#include "data/items/GiftItem.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "foundation/scenes/NxController.h"
#include "engine/ui/RecyclingListView.h"
#include "foundation/widgets/UiForward.h"

class SaleBundleHeroItemUI;
class VipBonusUI;
class RewardItemUI;
class SaleBundleItemData;
class InvestItemData;
class RollupItemUI;
class StateReceiveButtonUI;

class FirstIAPPopupScene : public NxController {
public:
    static constexpr const char* SCENE_NAME = "FirstIAPScene";
    engine::Ref<SaleBundleHeroItemUI> saleBundleHeroItemUI;
    engine::Ref<engine::ui::Text> rewardGemsText, rewardCrystalsText, rewardRunesQuantityText;
    engine::Ref<VipBonusUI> vipBonusUI;
    // The buy button, with its bought state.
    engine::Ref<StateReceiveButtonUI> stateReceiveButtonUI;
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
    engine::Ref<engine::Object> layout;
    engine::Ref<engine::ui::Text> dayLb;
    engine::Ref<engine::Object> checkGo;
    // One reward cell per gift (cells are cloned from the first while there are too few).
    void SetData(const LocalData::GiftList& gifts, int index, bool isCheck);
};

// The 30 days of the invest offer in a recycling list, the days paid marked, and the next day to
// be paid in a calendar cell above it.
class InvestScene : public NxController, public engine::ui::IListDataSource {
public:
    static constexpr const char* SCENE_NAME = "InvestScene";
    static constexpr int DAYS = 30;
    static constexpr float CELL_HEIGHT = 100;
    engine::Ref<engine::ui::Text> DetailsLb, DetailsNextDayLb;
    engine::Ref<engine::ui::RecyclingListView> scroller;
    engine::Ref<RollupItemUI> rollupItem;
    std::vector<std::shared_ptr<InvestItemData>> list;
    int indexCurrent = 0;
    bool isReload = false;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnShow() override;
    void LoadUI();
    void HandleRestoreData() { isReload = true; }
    // The first day not yet paid: 30 minus the days left, when that is 0..29, else 0.
    static int IndexCurrent(int remain);

    int GetNumberOfCells(engine::ui::RecyclingListView& list) override;
    float GetCellViewSize(engine::ui::RecyclingListView& list, int dataIndex) override;
    engine::Object* GetCellView(engine::ui::RecyclingListView& list, int dataIndex, int cellIndex) override;

private:
    bool sourceSet_ = false;
    void Subscribe();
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
// The invest payout, for the world map's button and the VIP screen's alike: pays today's gift of
// the invest offer (the day's gifts, one day fewer to go and today's payout taken, in one commit;
// source "shop_invest") and answers what was paid; empty when none is due.
LocalData::GiftList ReceiveInvestToday();
// The gifts of the invest day paid while `remain` days are left (day 30 - remain, within 0..29).
LocalData::GiftList InvestGiftsOfDay(int remain);
void Register();
} // namespace Offers
