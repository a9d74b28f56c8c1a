/*
 * Runs the popup where the player empties the crystal mine, upgrades it and shortens a running
 * upgrade. Awake builds the widgets in code and wires the buttons; Refresh then redraws them every
 * frame from the mine's record, so the screen keeps no copy of the mine's state. Collect and
 * upgrade clicks pass the time manager's synced-time gate, then a check of the mine, and the
 * doubled collection also waits for a video. CollectAmount and CollectAndSave are static and touch
 * no widget, so sums and saving do not need an open popup. Callbacks that need the screen hold a
 * Ref and test it before use.
 */
#include "meta/quests/features/CrystalMineScene.h"

#include <algorithm>
#include <cmath>

#include "data/hub/BaseData.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/Log.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/scenes/NxMotion.h"
#include "foundation/scenes/SceneUtils.h"
#include "foundation/time/TimeManager.h"
#include "foundation/widgets/BaseButtonUI.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "meta/shop/ads/AdsManager.h"
#include "meta/shop/rewards/RewardUtils.h"
#include "meta/shop/vip/VipService.h"
#include "server/analytics/ZQAnalytics.h"
#include "state/progress/Money.h"
#include "state/records/MineData.h"
#include "state/records/NotificationConfig.h"
#include "state/user/BaseUser.h"

using engine::Object;

namespace {
MineData& Mine() { return BaseUser::Instance().CrystalMine(); }
std::string T(const std::string& key) { return LocalizeUtils::GetText(key); }
void LogEvent(const std::string& name) {
    if (ZQAnalytics::Instance) ZQAnalytics::Instance->LogEvent(name);
}
// lround takes halves away from zero, so a rate of 12.5 is shown as "13/ 1 " and the word for
// hour. Only the text is rounded.
std::string Rate(float rate) {
    return std::to_string(static_cast<int>(std::lround(rate))) + "/ 1 " + T("default/format_hour");
}
// The current level itself is the index, which gives the next level because level 1 sits at index
// 0: at level 3 this reads rows[3], the fourth row. A missing table, a level outside it or an
// empty slot yields a default row, so callers get a value and never a null.
CrystalMineData NextRow() {
    const BaseData& d = BaseData::Instance();
    const int lvl = Mine().level;
    if (!d.HasLocalData(LocalDataType::CrystalMine)) return {};
    auto rows = d.GetAllLocalData<CrystalMineData>(LocalDataType::CrystalMine);
    if (!rows || lvl < 0 || lvl >= static_cast<int>(rows->size()) || !(*rows)[static_cast<size_t>(lvl)]) return {};
    return *(*rows)[static_cast<size_t>(lvl)];
}
// Places the caption to the left of `at` and the value to its right. Only the value label is
// returned, since the caption does not change after Awake.
engine::ui::Text* Row(Object* panel, const std::string& name, const std::string& caption, engine::Vec2 at) {
    ScreenWidgets::Label(panel, name + "Caption", caption, {240, 40}, {at.x - 130, at.y}, 24);
    return ScreenWidgets::Label(panel, name, "", {220, 40}, {at.x + 120, at.y}, 24);
}
} // namespace

// VIP level 1 reads index 0, so level 3 reads rows[2]. A level beyond the end of the table gives
// 0, not the last row's share.
float CrystalMineScene::VipBonusPercent() {
    const int vip = static_cast<int>(BaseUser::Instance().MoneyData().VipCurrent());
    if (vip <= 0) return 0;
    const BaseData& d = BaseData::Instance();
    if (!d.HasLocalData(LocalDataType::VipCrystalMine)) return 0;
    auto rows = d.GetAllLocalData<float>(LocalDataType::VipCrystalMine);
    if (!rows || vip - 1 >= static_cast<int>(rows->size())) return 0;
    // A negative row counts as 0, so the share can never make a collection smaller than what was
    // ready.
    return std::max(0.0f, (*rows)[static_cast<size_t>(vip - 1)]);
}

// The share is added and rounded first, and the whole number is doubled after that. With 33 ready
// and a share of 10 percent, 3.3 + 33 = 36.3 becomes 36, and 72 when doubled; doubling before
// rounding would give 73.
int CrystalMineScene::CollectAmount(int ready, bool isDouble) {
    int a = ready;
    const float v = VipBonusPercent();
    if (v > 0) a = VipService::RoundHalfEven(v * static_cast<float>(a) / 100.0f + static_cast<float>(a));
    return isDouble ? 2 * a : a;
}

void CrystalMineScene::Awake() {
    NxController::Awake();
    Object* panel = ScreenWidgets::PopupPanel(gameObject(), {1100, 640});
    engine::Ref<CrystalMineScene> self(this);
    ScreenWidgets::Label(panel, "Title", T("worldmap/crystal_mine"), {600, 60}, {0, 270}, 34);
    level = ScreenWidgets::Label(panel, "Level", "", {300, 44}, {-350, 200}, 28);
    vipBonus = ScreenWidgets::Label(panel, "VipBonus", "", {300, 40}, {350, 200}, 24);
    auto* bar = ScreenWidgets::Image(panel, "StorageBack", {700, 44}, {0, 130}, {0.08f, 0.08f, 0.1f, 1});
    auto* fill = ScreenWidgets::Image(bar->gameObject(), "StorageProgress", {700, 44}, {0, 0}, {0.45f, 0.7f, 1.0f, 1});
    // The fill amount that Refresh sets, from 0 to 1, drives the bar horizontally; the image keeps
    // its size.
    fill->SetType(engine::ui::ImageType::Filled);
    fill->SetFillMethod(engine::FillMethod::Horizontal);
    fill->SetFillOrigin(0);
    currentStorageProgress = fill;
    currentStorage = ScreenWidgets::Label(bar->gameObject(), "CurrentStorage", "", {600, 40}, {0, 0}, 26);
    Object* now = ScreenWidgets::Panel(panel, "CurrentPanel", {480, 200}, {-260, -20}, {0.18f, 0.2f, 0.28f, 1});
    ScreenWidgets::Label(now, "Head", T("gameplay/current_level"), {440, 40}, {0, 70}, 26);
    currentProductionRate = Row(now, "Rate", T("default/production_rate"), {0, 15});
    currentMaxStorage = Row(now, "MaxStorage", T("default/storage"), {0, -35});
    timeToFullMineStorage = Row(now, "TimeToFull", T("default/time_to_full"), {0, -80});
    Object* next = ScreenWidgets::Panel(panel, "NextMineStatPanel", {480, 200}, {260, -20}, {0.18f, 0.2f, 0.28f, 1});
    nextMineStatPanel = next;
    ScreenWidgets::Label(next, "Head", T("gameplay/next_level"), {440, 40}, {0, 70}, 26);
    nextProductionRate = Row(next, "Rate", T("default/production_rate"), {0, 15});
    nextMaxStorage = Row(next, "MaxStorage", T("default/storage"), {0, -35});
    upgradePrice = Row(next, "Price", T("default/gem_cost"), {0, -80});
    remainingUpgradeTime = ScreenWidgets::Label(panel, "RemainingUpgradeTime", "", {500, 40}, {0, -150}, 26);
    // Ties each button to the member that stores it and the method it calls. UpgradeButton and
    // DecreaseTimeButton share one position, which works because Refresh never shows both at once.
    struct B {
        const char* name;
        const char* key;
        engine::Vec2 at;
        engine::Ref<engine::ui::Button> CrystalMineScene::*field;
        void (CrystalMineScene::*fn)();
    } buttons[] = {
        {"CollectButton", "button/collect", {-330, -230}, &CrystalMineScene::collectButton, &CrystalMineScene::OnClickCollectButton},
        {"CollectDoubleButton", "button/collect_x2", {-80, -230}, &CrystalMineScene::collectDoubleButton,
         &CrystalMineScene::OnClickCollectDoubleButton},
        {"UpgradeButton", "button/upgrade", {200, -230}, &CrystalMineScene::upgradeButton, &CrystalMineScene::OnClickUpgradeButton},
        {"DecreaseTimeButton", "button/speed_up", {200, -230}, &CrystalMineScene::decreaseTimeButton,
         &CrystalMineScene::OnClickUpgradeDecreaseTimeButton},
    };
    for (const B& b : buttons) {
        auto* btn = ScreenWidgets::Button(panel, b.name, T(b.key), {230, 70}, b.at, {0.2f, 0.6f, 0.35f, 1});
        this->*(b.field) = btn;
        // Copied out of the table because `buttons` is a local array that is gone when Awake
        // returns, while the click comes later.
        auto fn = b.fn;
        btn->onClick().AddListener([self, fn] {
            if (auto* s = self.Get()) (s->*fn)();
        });
    }
    // The checkbox is an ordinary button with an empty caption; Refresh writes the mark into that
    // caption.
    auto* box = ScreenWidgets::Button(panel, "CheckboxShowNotice", "", {44, 44}, {-500, -150}, {0.9f, 0.9f, 0.9f, 1});
    checkboxShowNotice = box;
    ScreenWidgets::OnClick(box, this, &CrystalMineScene::UpdateStateCheckBox);
    noticeLb = ScreenWidgets::Label(panel, "NoticeLabel", T("setting/notify_crystal_mine"), {300, 40}, {-320, -150}, 22);
    ScreenWidgets::Button(panel, "BtnClose", "X", {70, 70}, {510, 280})->gameObject()->AddComponent<ButtonExit>();
}

// The VIP text is set here and not in Refresh, so a VIP level gained while the popup is open
// appears at the next OnShow. It stays empty unless both the level and its share are above 0.
void CrystalMineScene::OnShow() {
    const int vip = static_cast<int>(BaseUser::Instance().MoneyData().VipCurrent());
    const float v = VipBonusPercent();
    if (auto* t = vipBonus.Get())
        t->SetText(vip > 0 && v > 0 ? LocalizeUtils::GetFormattedText("shop/bonus_name", v) : std::string());
    Refresh();
}

// Redrawing each frame keeps the countdown and the growing store current without a timer of its
// own.
void CrystalMineScene::Update() { Refresh(); }

void CrystalMineScene::Refresh() {
    MineData& mine = Mine();
    // Must come before the reads below: an upgrade that has just run out is settled first, so the
    // row, the level and the buttons of this frame agree with each other.
    mine.CheckUpgradeDone();
    const CrystalMineData row = mine.GetDataByLevel();
    const int c = mine.GetCrystalToCollect();
    if (auto* t = currentStorage.Get()) t->SetText(std::to_string(c) + "/" + std::to_string(row.storage));
    // A storage of 0 would divide by zero and so gives an empty bar. Otherwise 150 of 200 fills
    // 0.75, and anything above the storage stays at 1. The VIP share is not part of this count.
    if (auto* p = currentStorageProgress.Get())
        p->SetFillAmount(row.storage > 0 ? std::clamp(static_cast<float>(c) / static_cast<float>(row.storage), 0.0f, 1.0f) : 0.0f);
    if (auto* t = currentProductionRate.Get()) t->SetText(Rate(row.productionRate));
    if (auto* t = currentMaxStorage.Get()) t->SetText(std::to_string(row.storage));
    if (auto* t = timeToFullMineStorage.Get()) t->SetText(TimeManager::FormatSecondsToHHMMSS(mine.GetSecondsToFullMineStorage()));
    const bool top = mine.IsMaxLevel();
    if (auto* n = nextMineStatPanel.Get()) n->SetActive(!top);
    // At the top level there is no next row to read; the hidden panel's labels simply keep their
    // last text.
    if (!top) {
        const CrystalMineData next = NextRow();
        if (auto* t = nextProductionRate.Get()) t->SetText(Rate(next.productionRate));
        if (auto* t = nextMaxStorage.Get()) t->SetText(std::to_string(next.storage));
        if (auto* t = upgradePrice.Get()) t->SetText(std::to_string(next.gemCost));
    }
    if (auto* t = level.Get()) t->SetText(T("gameplay/level") + " " + std::to_string(mine.level));
    // May be null. The doubling button is then hidden and the speed-up button shown but not
    // clickable.
    AdsManager* ads = AdsManager::Instance;
    const auto show = [](const engine::Ref<engine::ui::Button>& b, bool on) {
        if (auto* x = b.Get()) x->gameObject()->SetActive(on);
    };
    // Collecting is closed during an upgrade. TryCollectCrystal refuses it as well, so the rule
    // holds even when a click arrives after the state has changed.
    if (mine.IsUpgrading()) {
        if (auto* t = remainingUpgradeTime.Get())
            t->SetText(T("default/upgrading") + " " + TimeManager::FormatSecondsToHHMMSS(mine.GetRemainingUpgradeTime()));
        show(collectButton, false);
        show(collectDoubleButton, false);
        show(upgradeButton, false);
        show(decreaseTimeButton, true);
        if (auto* b = decreaseTimeButton.Get())
            b->SetInteractable(ads && ads->IsCanShowAds(AdsPlacementType::SPEED_UP_UPGRADE_MINE) &&
                                              ads->GetRemainingTimeToViewAds() > 1.0);
    } else {
        if (auto* t = remainingUpgradeTime.Get()) t->SetText("");
        show(collectButton, true);
        show(decreaseTimeButton, false);
        show(upgradeButton, !top);
        // Doubling needs something to double, so it disappears at 0 ready. The plain collect
        // button stays, and a click at 0 is answered with a notice.
        show(collectDoubleButton, ads && ads->IsCanShowAds(AdsPlacementType::DOUBLE_REWARD_MINE) && c > 0);
    }
    if (auto* b = checkboxShowNotice.Get())
        if (auto* l = ScreenWidgets::LabelOf(b->gameObject()))
            l->SetText(BaseUser::Instance().NotificationConfigData().EnableNotifiCrystalMine() ? "\xE2\x9C\x93" : "");
}

// The gate decides whether and when the action runs, so the screen is held through a Ref and
// tested inside the callback.
void CrystalMineScene::OnClickCollectButton() {
    engine::Ref<CrystalMineScene> self(this);
    TimeManager::Instance().ExecuteIfSyncedTime([self] {
        if (auto* s = self.Get()) s->CollectCrystal();
    });
}
void CrystalMineScene::OnClickCollectDoubleButton() {
    engine::Ref<CrystalMineScene> self(this);
    TimeManager::Instance().ExecuteIfSyncedTime([self] {
        if (auto* s = self.Get()) s->CollectDoubleCrystal();
    });
}
void CrystalMineScene::OnClickUpgradeButton() {
    engine::Ref<CrystalMineScene> self(this);
    TimeManager::Instance().ExecuteIfSyncedTime([self] {
        if (auto* s = self.Get()) s->UpgradeCrystalMine();
    });
}

// More than a query: each refusal opens its own notice, so call it only in answer to a click.
bool CrystalMineScene::TryCollectCrystal() {
    if (Mine().IsUpgrading()) {
        PopUpUtils::ShowNotifyPopup(T("popup/crystal_mine_upgrading"));
        return false;
    }
    if (Mine().GetCrystalToCollect() > 0) return true;
    PopUpUtils::ShowNotifyPopup(T("social/not_reward"));
    return false;
}

void CrystalMineScene::CollectCrystal() {
    if (!TryCollectCrystal()) return;
    LogEvent("crystal_mine_collect");
    ShowPopUpAndSaveReward(false);
}

void CrystalMineScene::CollectDoubleCrystal() {
    if (!TryCollectCrystal()) return;
    LogEvent("crystal_mine_collect_double");
    // Without an ads manager the click ends here and the crystals stay in the mine.
    if (!AdsManager::Instance) return;
    engine::Ref<CrystalMineScene> self(this);
    // Nothing is taken from the mine until the video reports success. The amount is read only
    // then, so crystals that became ready during the video are doubled too.
    AdsManager::Instance->ShowAds(AdsPlacementType::DOUBLE_REWARD_MINE, [self](bool ok) {
        if (ok)
            if (auto* s = self.Get()) s->ShowPopUpAndSaveReward(true);
        LogEvent("reward_video_6");
    });
}

int CrystalMineScene::CollectAndSave(bool isDouble) {
    // Has to be read first, because the CollectCrystal call below empties the mine.
    const int q = CollectAmount(Mine().GetCrystalToCollect(), isDouble);
    const Data::BaseItem item(0, q, static_cast<int>(ItemType::Crystal));
    RewardUtils::AddData(item, true, "crystal_mine", "", false);
    // The money is put on the save stack before the mine is emptied, so that the write made by the
    // next call includes both.
    BaseUser::Instance().MoneyData().AddStackSaveData();
    Mine().CollectCrystal(); // writes the mine and the money together
    return q;
}

void CrystalMineScene::ShowPopUpAndSaveReward(bool isDouble) {
    // The grant is complete before the gift popup opens; the popup only displays the amount.
    const int q = CollectAndSave(isDouble);
    Log::Info("Collected crystal: " + std::to_string(q));
    PopUpUtils::ShowGiftPopup(LocalData::GiftItem(0, q, ItemType::Crystal));
    Refresh();
}

// The refusals run from running upgrade to top level to price, so the player is asked to confirm
// only an upgrade that is possible at that moment.
void CrystalMineScene::UpgradeCrystalMine() {
    MineData& mine = Mine();
    if (mine.IsUpgrading()) {
        PopUpUtils::ShowNotifyPopup(T("popup/crystal_mine_upgrading"));
        return;
    }
    if (mine.IsMaxLevel()) {
        PopUpUtils::ShowNotifyPopup(T("popup/crystal_mine_max_level"));
        return;
    }
    const CrystalMineData next = NextRow();
    // A balance equal to the price is enough: 50 gems pay for an upgrade that costs 50.
    if (BaseUser::Instance().MoneyData().Gem() < static_cast<float>(next.gemCost)) {
        PopUpUtils::ShowRequirePopup(T("popup/require_buy_gem"), [](bool yes) {
            if (yes) SceneUtils::GoToShop(0);
        });
        return;
    }
    // The row is captured by value, so the price the player agreed to is the one charged. The
    // screen is not captured at all: the upgrade works without it, and an open popup shows the
    // result on its next frame.
    PopUpUtils::ShowRequirePopup(LocalizeUtils::GetFormattedText("popup/crystal_mine_upgrade_confirm", next.gemCost),
                                 [next](bool yes) {
                                     if (!yes) return;
                                     // The price is checked again: the balance may have changed
                                     // while the question was open.
                                     if (Mine().IsUpgrading() || Mine().IsMaxLevel() ||
                                         BaseUser::Instance().MoneyData().Gem() < static_cast<float>(next.gemCost))
                                         return;
                                     LogEvent("crystal_mine_upgrade");
                                     Mine().Upgrade(next);
                                     RewardUtils::AddSpentData(Data::BaseItem(0, next.gemCost, static_cast<int>(ItemType::Gem)),
                                                               true, "crystal_mine", "", false);
                                     BaseUser::Instance().MoneyData().AddStackSaveData();
                                 });
}

void CrystalMineScene::OnClickUpgradeDecreaseTimeButton() {
    // The upgrade may have finished between the last redraw and the click, which leaves nothing to
    // shorten.
    if (!Mine().IsUpgrading()) {
        PopUpUtils::ShowNotifyError();
        return;
    }
    PopUpUtils::ShowRequirePopup(LocalizeUtils::GetFormattedText("popup/crystal_mine_speed_up_confirm", 0.25), [](bool yes) {
        if (!yes || !AdsManager::Instance) return;
        LogEvent("crystal_mine_speed_up");
        // Time is cut only after the video reports success; a refused or broken-off one leaves the
        // upgrade as it was.
        AdsManager::Instance->ShowAds(AdsPlacementType::SPEED_UP_UPGRADE_MINE, [](bool ok) {
            if (!ok) return;
            Mine().DecreaseUpgradeTime();
            LogEvent("reward_video_5");
        });
    });
}

void CrystalMineScene::UpdateStateCheckBox() {
    auto& config = BaseUser::Instance().NotificationConfigData();
    // Flips the stored setting, queues it for saving and redraws, so the mark always comes from
    // the record and not from the button.
    config.SetEnableNotifiCrystalMine(!config.EnableNotifiCrystalMine());
    config.AddStackSaveData();
    Refresh();
}
