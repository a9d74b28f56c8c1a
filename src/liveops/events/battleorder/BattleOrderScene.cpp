#include "liveops/events/battleorder/BattleOrderScene.h"

#include <algorithm>

#include "data/shop/SaleBundleItemData.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/scenes/NxApplication.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/scenes/SceneNameConstants.h"
#include "foundation/time/TimeManager.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "foundation/widgets/TimeRemainUI.h"
#include "liveops/events/hub/EventHubWidgets.h"
#include "meta/quests/quest/BaseQuest.h"

using engine::Object;
using EventWindowText::T;

namespace {

// The elite order's event type, whose tab the upgrade button selects.
constexpr int kEliteOrderType = 17;

std::string Progress(int have, int need) {
    return std::to_string(std::clamp(have, 0, std::max(need, 0))) + "/" + std::to_string(need);
}

LocalData::GiftList OneGift(const SaleBundleItemData* row) {
    if (auto g = row->GetRawOneGiftItemData()) return {*g};
    return {};
}

void InfoButton(Object* parent) {
    auto* info = ScreenWidgets::Button(parent, "BtnInfo", "?", {48, 48}, {415, 250}, {0.25f, 0.4f, 0.7f, 1});
    info->onClick().AddListener([] { EventWindowText::ShowInfo("event/battle_order_info"); });
}

// The elite order's texts and buy button (the tab and the popup show the same).
void FillElite(engine::ui::Text* title, engine::ui::Text* description, engine::ui::Text* gifts, engine::ui::Button* buy) {
    if (title) title->SetText(T("event/battle_order_elite_title"));
    if (description) description->SetText(T("event/battle_order_elite_description"));
    if (gifts) gifts->SetText(BattleOrderScenes::EliteGiftText());
    if (buy) {
        const BattleOrderEliteBundleData& elite = BattleOrder::Elite();
        const SaleBundleItemData* row = BattleOrder::EliteBundleRow();
        EventHubText::SetClaimState(buy, elite.CanBuyEliteBundle() && row);
        EventWindowText::SetButtonText(buy, elite.IsReceivedEliteBundle() ? T("button/reward_video_received")
                                            : row                        ? row->GetLocalPrice()
                                                                         : "");
    }
}

void BuyEliteThenRefresh() {
    BattleOrder::BuyElite([](bool, const LocalData::GiftList&) {});
}

} // namespace

namespace BattleOrderScenes {

void Register() {
    NxApplication::RegisterController<BattleOrderEventScene>(BattleOrderEventScene::SCENE_NAME);
    NxApplication::RegisterController<BattleOrderEliteBundleScene>(BattleOrderEliteBundleScene::SCENE_NAME);
}

void Install() {
    BattleOrder::Install();
    Register();
    EventMapButtons::Add("BtnBattleOrder", "worldmap/battle_order", {-515, 220}, [] { return BattleOrder::IsAnyOpen(); },
                         [] { return BattleOrder::GetNumberCanReceiveBattleOrder(); },
                         20);
    EventMapButtons::AddRefreshStep([] { BattleOrder::UpdateAtWorldMap(); });
}

std::string EliteGiftText() {
    const SaleBundleItemData* row = BattleOrder::EliteBundleRow();
    if (!row) return "";
    return "- " + EventWindowText::GiftLines(row->GetRawGiftsItemsData(), "\n- ");
}

} // namespace BattleOrderScenes

std::vector<std::string> BattleOrderEventScene::TabKeys() const {
    return {"event/tab_battle_order_reward", "event/tab_battle_order_daily", "event/tab_battle_order_advance",
            "event/tab_battle_order_elite"};
}

bool BattleOrderEventScene::TabShown(int i) const {
    switch (i) {
    case TAB_REWARD: return BattleOrder::Exchange().IsOpenEvent();
    case TAB_DAILY: return BattleOrder::Daily().IsOpenEvent();
    case TAB_ADVANCE: return BattleOrder::Advance().IsOpenEvent();
    case TAB_ELITE: return BattleOrder::Elite().IsOpenEvent();
    }
    return false;
}

bool BattleOrderEventScene::TabBadge(int i) const {
    switch (i) {
    case TAB_REWARD: return BattleOrder::Exchange().GetNumberCanReceive() > 0;
    case TAB_DAILY: return BattleOrder::Daily().GetNumberCanReceive() > 0;
    case TAB_ADVANCE: return BattleOrder::Advance().GetNumberCanReceive() > 0;
    }
    return false;
}

void BattleOrderEventScene::OnEnable() {
    EventWindowFrame::OnEnable();
    if (EventDispatcher* d = EventDispatcher::Instance) {
        d->RegisterListener(EventID::UPDATE_ROYAL_BADGE_BATTLE_ORDER, this, &BattleOrderEventScene::HandleBadge);
        d->RegisterListener(EventID::SELECT_TAB_EVENT, this, &BattleOrderEventScene::HandleSelectTab);
    }
    // An event window shown on the world map stops the automatic opening for this run.
    if (NxSceneManager* m = NxSceneManager::Instance(); m && m->IsSceneActive("WorldMap")) BattleOrder::Exchange().SetFirstOpenWorldmap();
}

void BattleOrderEventScene::OnDisable() {
    EventWindowFrame::OnDisable();
    if (EventDispatcher* d = EventDispatcher::Instance) {
        d->RemoveListener(EventID::UPDATE_ROYAL_BADGE_BATTLE_ORDER, this, &BattleOrderEventScene::HandleBadge);
        d->RemoveListener(EventID::SELECT_TAB_EVENT, this, &BattleOrderEventScene::HandleSelectTab);
    }
}

void BattleOrderEventScene::HandleBadge(engine::Component*, const std::any&) {
    if (auto* l = badgeLb.Get()) l->SetText(LocalizeUtils::GetFormattedText("event/battle_order_badges", BattleOrder::Exchange().RoyalBadge()));
}

void BattleOrderEventScene::HandleSelectTab(engine::Component*, const std::any& payload) {
    int type = -1;
    if (const auto* t = std::any_cast<EventType>(&payload)) type = int(*t);
    else if (const auto* n = std::any_cast<int>(&payload)) type = *n;
    if (type == kEliteOrderType) SelectTab(TAB_ELITE);
}

void BattleOrderEventScene::BuildContent(int i, Object* parent) {
    engine::Ref<BattleOrderEventScene> self(this);
    InfoButton(parent);
    switch (i) {
    case TAB_REWARD: {
        badgeLb = ScreenWidgets::Label(parent, "Badges", "", {360, 40}, {-240, 252}, 24);
        ScreenWidgets::Label(parent, "NormalTitle", T("event/battle_order_normal"), {420, 30}, {-222, 215}, 22);
        ScreenWidgets::Label(parent, "EliteTitle", T("event/battle_order_elite"), {300, 30}, {162, 215}, 22);
        auto* up = ScreenWidgets::Button(parent, "BtnUpgrade", T("event/battle_order_upgrade"), {150, 36}, {330, 215},
                                         {0.8f, 0.55f, 0.15f, 1});
        if (auto* l = ScreenWidgets::LabelOf(up->gameObject())) l->SetFontSize(18);
        up->onClick().AddListener([self] {
            if (auto* s = self.Get()) s->OnClickUpgrade();
        });
        upgradeBtn = up;
        auto* prev = ScreenWidgets::Button(parent, "BtnPrevPage", "<", {44, 36}, {-30, 252}, {0.35f, 0.3f, 0.25f, 1});
        auto* next = ScreenWidgets::Button(parent, "BtnNextPage", ">", {44, 36}, {24, 252}, {0.35f, 0.3f, 0.25f, 1});
        prev->onClick().AddListener([self] {
            if (auto* s = self.Get(); s && s->trackPage > 0) {
                --s->trackPage;
                s->FillTrack();
            }
        });
        next->onClick().AddListener([self] {
            if (auto* s = self.Get()) {
                ++s->trackPage;
                s->FillTrack();
            }
        });
        prevPageBtn = prev;
        nextPageBtn = next;
        for (int k = 0; k < TRACK_ROWS; ++k) {
            const float y = 150.0f - 94.0f * float(k);
            normalRows.emplace_back(EventOfferRowUI::Create(parent, "Normal" + std::to_string(k), {-222, y}, 436, 1));
            eliteRows.emplace_back(EventOfferRowUI::Create(parent, "Elite" + std::to_string(k), {222, y}, 436, 1));
        }
        return;
    }
    case TAB_DAILY:
    case TAB_ADVANCE: {
        const bool daily = i == TAB_DAILY;
        ScreenWidgets::Label(parent, "Header", T(daily ? "event/battle_order_daily_header" : "event/battle_order_advance_header"),
                             {600, 40}, {-120, 250}, 22);
        if (daily) {
            auto* time = ScreenWidgets::Label(parent, "TimeRemain", "", {420, 30}, {-200, 210}, 18);
            auto* remain = time->gameObject()->AddComponent<TimeRemainUI>();
            remain->TimeLb = time;
            dailyTimeRemain = remain;
            Object* offline = ScreenWidgets::Panel(parent, "RequireInternet", {860, 420}, {0, -40}, {0.1f, 0.08f, 0.06f, 1});
            ScreenWidgets::Label(offline, "Text", T("social/connect_internet"), {800, 60}, {0, 0}, 26);
            offline->SetActive(false);
            requireInternetGo = offline;
        }
        for (int k = 0; k < QUEST_ROWS; ++k) {
            const float y = 140.0f - 100.0f * float(k);
            auto* row = EventOfferRowUI::Create(parent, "Quest" + std::to_string(k), {daily ? 0.0f : -70.0f, y}, daily ? 860.0f : 720.0f);
            (daily ? dailyRows : advanceRows).emplace_back(row);
            if (!daily) {
                auto* skip = ScreenWidgets::Button(parent, "BtnSkip" + std::to_string(k), T("button/btnskip"), {120, 56}, {370, y},
                                                   {0.7f, 0.45f, 0.15f, 1});
                skipBtns.emplace_back(skip);
            }
        }
        return;
    }
    case TAB_ELITE: {
        eliteTitleLb = ScreenWidgets::Label(parent, "Title", "", {760, 48}, {-20, 240}, 30);
        eliteDescriptionLb = ScreenWidgets::Label(parent, "Description", "", {800, 80}, {0, 160}, 20);
        eliteGiftLb = ScreenWidgets::Label(parent, "Gifts", "", {800, 160}, {0, 20}, 22);
        auto* buy = ScreenWidgets::Button(parent, "BtnBuy", "", {240, 72}, {0, -200}, {0.25f, 0.6f, 0.25f, 1});
        buy->onClick().AddListener([] { BuyEliteThenRefresh(); });
        eliteBuyBtn = buy;
        return;
    }
    }
}

void BattleOrderEventScene::FillContent(int i) {
    switch (i) {
    case TAB_REWARD: FillTrack(); return;
    case TAB_DAILY: FillQuests(true); return;
    case TAB_ADVANCE: FillQuests(false); return;
    case TAB_ELITE: FillElite(eliteTitleLb.Get(), eliteDescriptionLb.Get(), eliteGiftLb.Get(), eliteBuyBtn.Get()); return;
    }
}

void BattleOrderEventScene::FillTrack() {
    HandleBadge(nullptr, {});
    const BattleOrderExchangeRewardData& record = BattleOrder::Exchange();
    if (auto* up = upgradeBtn.Get()) up->gameObject()->SetActive(BattleOrder::Elite().CanBuyEliteBundle());
    engine::Ref<BattleOrderEventScene> self(this);
    const int levels = int(std::max(BattleOrder::TrackRows(BattleOrderExchangeType::Normal).size(),
                                    BattleOrder::TrackRows(BattleOrderExchangeType::Elite).size()));
    const int pages = std::max(1, (levels + TRACK_ROWS - 1) / TRACK_ROWS);
    trackPage = std::clamp(trackPage, 0, pages - 1);
    if (auto* b = prevPageBtn.Get()) b->gameObject()->SetActive(pages > 1 && trackPage > 0);
    if (auto* b = nextPageBtn.Get()) b->gameObject()->SetActive(pages > 1 && trackPage < pages - 1);
    for (BattleOrderExchangeType type : {BattleOrderExchangeType::Normal, BattleOrderExchangeType::Elite}) {
        const auto rows = BattleOrder::TrackRows(type);
        auto& views = type == BattleOrderExchangeType::Normal ? normalRows : eliteRows;
        for (int slot = 0; slot < int(views.size()); ++slot) {
            const int k = trackPage * TRACK_ROWS + slot;
            EventOfferRowUI* v = views[size_t(slot)].Get();
            if (!v) continue;
            if (k >= int(rows.size())) {
                v->gameObject()->SetActive(false);
                continue;
            }
            const SaleBundleItemData* row = rows[size_t(k)];
            const LocalData::GiftItem spent = row->GetSpentItem();
            const bool received = record.IsReceived(type, row->Id());
            const bool can = record.CanReceive(type, spent, row->Id()) &&
                             (type == BattleOrderExchangeType::Normal || BattleOrder::Elite().IsReceivedEliteBundle());
            const std::string label = received         ? T("button/reward_video_received")
                                      : spent.Quantity == 0 ? T("event/free_name")
                                                            : Progress(record.RoyalBadge(), spent.Quantity);
            const std::string title = LocalizeUtils::GetFormattedText("event/battle_order_row", spent.Quantity);
            const bool locked = type == BattleOrderExchangeType::Elite && !BattleOrder::Elite().IsReceivedEliteBundle();
            // An elite row stays clickable before the order is bought: the click offers the order.
            const bool clickable = can || (type == BattleOrderExchangeType::Elite && BattleOrder::Elite().CanBuyEliteBundle());
            v->Set(title, locked ? T("event/battle_order_elite_locked") : label, OneGift(row),
                   can ? T("button/btnclaim") : locked ? T("event/battle_order_upgrade") : label, clickable, received, [self, type, k] {
                if (auto* s = self.Get()) s->OnClickTrack(type, k);
            });
        }
    }
}

void BattleOrderEventScene::OnClickTrack(BattleOrderExchangeType type, int index) {
    const BattleOrder::ClaimResult r = BattleOrder::ClaimTrack(type, index);
    if (r == BattleOrder::ClaimResult::NeedsEliteOrder) {
        engine::Ref<BattleOrderEventScene> self(this);
        if (NxSceneManager* m = NxSceneManager::Instance())
            m->PopUp(BattleOrderEliteBundleScene::SCENE_NAME, {}, {}, [self](NxController*) {
                if (auto* s = self.Get(); s && BattleOrder::Elite().IsReceivedEliteBundle()) s->FillTrack();
            });
        return;
    }
    if (r == BattleOrder::ClaimResult::Granted) FillTrack();
}

void BattleOrderEventScene::OnClickUpgrade() {
    if (EventDispatcher* d = EventDispatcher::Instance)
        d->PostEvent(EventDispatcher::Sender(d), EventID::SELECT_TAB_EVENT, static_cast<EventType>(kEliteOrderType));
}

void BattleOrderEventScene::FillQuests(bool daily) {
    if (daily) {
        const bool synced = TimeManager::Instance().IsSyncedTimeWithServer();
        if (auto* g = requireInternetGo.Get()) g->SetActive(!synced);
        if (!synced) {
            for (auto& r : dailyRows)
                if (auto* v = r.Get()) v->gameObject()->SetActive(false);
            return;
        }
        if (auto* t = dailyTimeRemain.Get())
            t->SetTimeRemain(std::max<int64_t>(0, BattleOrder::Daily().GetTimeRemainReset()), T("event/reset_left_format"), "",
                             TimeRemainFormatType::HHMMSS, "");
    }
    const EventType type = daily ? EventType::BATTLE_ORDER_DAILY_QUEST : EventType::BATTLE_ORDER_ADVANCE_QUEST;
    QuestList quests = QuestManager::HasInstance() ? QuestManager::Instance().GetEventQuests(type, -1) : QuestList{};
    quests.erase(std::remove_if(quests.begin(), quests.end(), [](const auto& q) { return !q || !q->GetData(); }), quests.end());
    // Claimable first, then in progress, then received; each group in id order.
    std::stable_sort(quests.begin(), quests.end(), [](const auto& a, const auto& b) {
        auto rank = [](const BaseQuest& q) { return q.CanReceive() ? 0 : q.IsReceived() ? 2 : 1; };
        return rank(*a) < rank(*b);
    });
    auto& views = daily ? dailyRows : advanceRows;
    engine::Ref<BattleOrderEventScene> self(this);
    for (int k = 0; k < int(views.size()); ++k) {
        EventOfferRowUI* v = views[size_t(k)].Get();
        engine::ui::Button* skip = daily || k >= int(skipBtns.size()) ? nullptr : skipBtns[size_t(k)].Get();
        if (!v) continue;
        if (k >= int(quests.size())) {
            v->gameObject()->SetActive(false);
            if (skip) skip->gameObject()->SetActive(false);
            continue;
        }
        BaseQuest& q = *quests[size_t(k)];
        const int id = q.id;
        v->Set(EventHubText::Description(q.description), Progress(q.currentCount(), q.Count()), q.RawGifts(), T("button/btnclaim"),
               q.CanReceive(), q.IsReceived(), [self, daily, id] {
                   const bool ok = daily ? BattleOrder::ClaimDailyQuest(id) : BattleOrder::ClaimAdvanceQuest(id);
                   if (auto* s = self.Get(); s && ok) s->FillQuests(daily);
               });
        if (skip) {
            skip->gameObject()->SetActive(true);
            EventHubText::SetClaimState(skip, BattleOrder::CanSkip(id));
            skip->onClick().RemoveAllListeners();
            skip->onClick().AddListener([self, id] {
                const SaleBundleItemData* row = BattleOrder::SkipBundleRow();
                PopUpUtils::ShowRequirePopup(T("event/battle_order_ask_complete_now"), [self, id](bool yes) {
                    if (!yes) return;
                    BattleOrder::BuySkip(id, [self](bool ok) {
                        if (auto* s = self.Get(); s && ok) s->FillQuests(false);
                    });
                }, "", "", row ? row->GetLocalPrice() : "");
            });
        }
    }
}

// ---- elite order popup ----

void BattleOrderEliteBundleScene::Awake() {
    NxController::Awake();
    SetCanProcessBackKey(true);
    Object* panel = EventWindows::Popup(*this, {760, 520});
    ScreenWidgets::Label(panel, "Title", T("event/battle_order_elite_title"), {600, 50}, {0, 215}, 30);
    ScreenWidgets::Label(panel, "Description", T("event/battle_order_elite_description"), {680, 80}, {0, 140}, 20);
    giftLb = ScreenWidgets::Label(panel, "Gifts", "", {680, 160}, {0, 10}, 22);
    engine::Ref<BattleOrderEliteBundleScene> self(this);
    auto* buy = ScreenWidgets::Button(panel, "BtnBuy", "", {240, 72}, {0, -185}, {0.25f, 0.6f, 0.25f, 1});
    buy->onClick().AddListener([self] {
        BattleOrder::BuyElite([self](bool ok, const LocalData::GiftList&) {
            if (auto* s = self.Get(); s && ok) s->SetData();
        });
    });
    buyBtn = buy;
    auto* close = ScreenWidgets::Button(panel, "BtnClose", "X", {56, 56}, {345, 225}, {0.7f, 0.2f, 0.15f, 1});
    close->onClick().AddListener([] {
        if (NxSceneManager* m = NxSceneManager::Instance()) m->Close();
    });
}

void BattleOrderEliteBundleScene::OnSet(const std::any&) { SetData(); }
void BattleOrderEliteBundleScene::OnBackKeyPressed() {
    if (NxSceneManager* m = NxSceneManager::Instance()) m->Close();
}
void BattleOrderEliteBundleScene::SetData() { FillElite(nullptr, nullptr, giftLb.Get(), buyBtn.Get()); }
