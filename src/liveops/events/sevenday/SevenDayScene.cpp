#include "liveops/events/sevenday/SevenDayScene.h"

#include <algorithm>

#include "data/gifts/GiftData.h"
#include "data/hub/BaseData.h"
#include "data/shop/SaleBundleItemData.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/Constants.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/scenes/NxApplication.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/time/TimeManager.h"
#include "foundation/util/PrefabPathUtils.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "foundation/widgets/TimeRemainUI.h"
#include "liveops/events/hub/EventHubWidgets.h"
#include "liveops/events/sevenday/SevenDayBundleControllers.h"
#include "liveops/events/sevenday/SevenDayViews.h"
#include "meta/heroroom/runes/screens/RuneItemUI.h"
#include "meta/quests/quest/BaseQuest.h"
#include "meta/shop/rewards/RewardScenes.h"
#include "meta/shop/rewards/RewardUtils.h"
#include "state/framework/StateServices.h"
#include "state/shop/DataUtils.h"

using engine::Object;
using EventWindowText::T;

namespace {

constexpr int kDays = EventConstants::SEVEN_DAY_EVENT_DAY_OPEN;

std::string DayTitle(int number) { return LocalizeUtils::GetFormattedText("gameplay/format_day", T("default/day_name"), number); }

void InfoButton(Object* parent, const std::string& key) {
    auto* info = ScreenWidgets::Button(parent, "BtnInfo", "?", {48, 48}, {415, 250}, {0.25f, 0.4f, 0.7f, 1});
    info->onClick().AddListener([key] { EventWindowText::ShowInfo(key); });
}


} // namespace

// ---- day cell ----

CheckInItemUI* CheckInItemUI::Create(Object* parent, const std::string& name, engine::Vec2 position, bool withGift) {
    Object* cell = ScreenWidgets::Panel(parent, name, {112, withGift ? 176.0f : 110.0f}, position, {0.18f, 0.15f, 0.12f, 1});
    auto* ui = cell->AddComponent<CheckInItemUI>();
    const float top = withGift ? 68.0f : 32.0f;
    ui->effectGo = ScreenWidgets::Image(cell, "Effect", {112, withGift ? 176.0f : 110.0f}, {0, 0}, {1, 0.85f, 0.2f, 0.25f})->gameObject();
    ui->effectGo.Get()->GetComponent<engine::ui::Image>()->SetRaycastTarget(false);
    ui->dayLb = ScreenWidgets::Label(cell, "Day", "", {108, 28}, {0, top}, 18);
    if (withGift) {
        RewardItemUI* gift = RewardItemUI::Create(cell, "Gift", {0, 10}, false);
        gift->gameObject()->SetLocalScale({0.5f, 0.5f});
        ui->giftUI = gift;
    }
    engine::Ref<CheckInItemUI> self(ui);
    auto* b = ScreenWidgets::Button(cell, "BtnClaim", T("button/btnclaim"), {100, 40}, {0, -top + 8}, {0.25f, 0.6f, 0.25f, 1});
    if (auto* l = ScreenWidgets::LabelOf(b->gameObject())) l->SetFontSize(18);
    b->onClick().AddListener([self] {
        if (auto* s = self.Get(); s && s->onClick) s->onClick(s);
    });
    ui->claimBtn = b;
    ui->claimedGo = ScreenWidgets::Label(cell, "Claimed", T("event/claimed"), {100, 30}, {0, -top + 8}, 18)->gameObject();
    return ui;
}

void CheckInItemUI::SetData(const LocalData::GiftList& gifts, int dayNumber, const std::string& dayText, bool isActiveCheck,
                            bool showEffect, std::function<void(CheckInItemUI*)> click) {
    gameObject()->SetActive(true);
    dayIndex = dayNumber;
    onClick = std::move(click);
    if (auto* l = dayLb.Get()) l->SetText(dayText);
    if (auto* g = giftUI.Get()) {
        g->gameObject()->SetActive(!gifts.empty());
        if (!gifts.empty()) g->SetData(gifts.front());
    }
    if (auto* c = claimedGo.Get()) c->SetActive(isActiveCheck);
    if (auto* e = effectGo.Get()) e->SetActive(showEffect);
    if (auto* b = claimBtn.Get()) {
        b->gameObject()->SetActive(!isActiveCheck);
        EventHubText::SetClaimState(b, showEffect);
    }
}

// ---- screen ----

std::vector<std::string> SevenDayEventScene::TabKeys() const {
    return {"event/tab_seven_day_sign_in", "event/tab_seven_day_quest", "event/tab_seven_day_mini", "event/tab_seven_day_winning",
            "event/tab_seven_day_endia"};
}

bool SevenDayEventScene::TabShown(int i) const {
    SevenDayMiniBundleEventData& b = SevenDay::Bundles();
    switch (i) {
    case TAB_SIGN_IN: return SevenDay::SignIn().IsOpenEvent();
    case TAB_QUEST: return SevenDay::Quests().IsOpenEvent();
    case TAB_MINI: return b.IsOpenEvent();
    case TAB_WINNING: return b.IsOpenEvent() && b.CheckConditionWinningBundle(SevenDay::LargeBundle(0));
    case TAB_ENDIA: return b.IsOpenEvent() && b.CheckConditionEndiaBundle(SevenDay::LargeBundle(1));
    }
    return false;
}

bool SevenDayEventScene::TabBadge(int i) const {
    switch (i) {
    case TAB_SIGN_IN: return SevenDay::SignIn().GetNumberCanReceive() > 0;
    case TAB_QUEST: return SevenDay::Quests().GetNumberCanReceive() + SevenDay::Quests().GetNumberNotify() > 0;
    case TAB_MINI: return SevenDay::Bundles().GetNumberNotifyMiniBundle() > 0;
    case TAB_WINNING: return SevenDay::Bundles().GetNumberNotifyWinningBundle() > 0;
    case TAB_ENDIA: return SevenDay::Bundles().GetNumberNotifyEndiaBundle() > 0;
    }
    return false;
}

void SevenDayEventScene::OnDisable() {
    EventWindowFrame::OnDisable();
    // The world map refreshes its programme button whenever the screen closes.
    if (EventDispatcher* d = EventDispatcher::Instance) d->PostEvent(EventDispatcher::Sender(this), EventID::RELOAD_BADGE_EVENT_SEVEN_DAY_WORLMAP);
}

void SevenDayEventScene::BuildContent(int i, Object* parent) {
    engine::Ref<SevenDayEventScene> self(this);
    switch (i) {
    case TAB_SIGN_IN: {
        InfoButton(parent, "event/seven_day_sign_in_info");
        ScreenWidgets::Label(parent, "Header", T("event/seven_day_sign_in_header"), {600, 40}, {-120, 250}, 22);
        auto* time = ScreenWidgets::Label(parent, "TimeRemain", "", {420, 30}, {-200, 212}, 18);
        auto* remain = time->gameObject()->AddComponent<TimeRemainUI>();
        remain->TimeLb = time;
        signInTime = remain;
        for (int d = 0; d < kDays; ++d)
            listSignInUI.emplace_back(CheckInItemUI::Create(parent, "Day" + std::to_string(d), {-372.0f + 124.0f * float(d), 95}, true));
        progressLb = ScreenWidgets::Label(parent, "Progress", "", {700, 30}, {0, -40}, 20);
        const size_t bonus = SevenDay::BonusRows().size();
        for (size_t k = 0; k < bonus; ++k)
            listBonusSignInUI.emplace_back(
                CheckInItemUI::Create(parent, "Bonus" + std::to_string(k), {(float(k) - float(bonus - 1) / 2) * 150.0f, -150}, true));
        return;
    }
    case TAB_QUEST: {
        InfoButton(parent, "event/seven_day_quest_info");
        auto* time = ScreenWidgets::Label(parent, "TimeRemain", "", {420, 30}, {-200, 250}, 18);
        auto* remain = time->gameObject()->AddComponent<TimeRemainUI>();
        remain->TimeLb = time;
        questTime = remain;
        for (int d = 0; d < kDays; ++d)
            dayButtons.emplace_back(
                LimitedTimeQuestItemInfoUI::Create(parent, "DayBtn" + std::to_string(d), {-372.0f + 124.0f * float(d), 190}, {112, 52}));
        for (int k = 0; k < QUEST_ROWS; ++k)
            questRows.emplace_back(LimitedTimeQuestItemUI::Create(parent, "Quest" + std::to_string(k), {0, 80.0f - 104.0f * float(k)}));
        return;
    }
    case TAB_MINI: {
        miniGift = SevenDayMiniGiftController::Create(parent, TAB_MINI);
        miniGift->onChanged = [self] {
            if (auto* s = self.Get()) s->UpdateTabs();
        };
        return;
    }
    case TAB_WINNING: {
        winningStart = SevenDayWinningStartController::Create(parent, TAB_WINNING);
        winningStart->onChanged = [self] {
            if (auto* s = self.Get()) s->UpdateTabs();
        };
        return;
    }
    case TAB_ENDIA: {
        endiaSword = SevenDayEndiaSwordController::Create(parent, TAB_ENDIA);
        endiaSword->onChanged = [self] {
            if (auto* s = self.Get()) s->UpdateTabs();
        };
        return;
    }
    }
}

void SevenDayEventScene::FillContent(int i) {
    switch (i) {
    case TAB_SIGN_IN: FillSignIn(); return;
    case TAB_QUEST: SelectDay(daySelected); return;
    case TAB_MINI:
    case TAB_WINNING:
    case TAB_ENDIA:
        // The tab bar's choice goes to every bundle content; the one of that index fills itself.
        if (auto* c = miniGift.Get()) c->OnTabbarChanged(i);
        if (auto* c = winningStart.Get()) c->OnTabbarChanged(i);
        if (auto* c = endiaSword.Get()) c->OnTabbarChanged(i);
        return;
    }
}

void SevenDayEventScene::FillSignIn() {
    SevenDaySignInEventData& r = SevenDay::SignIn();
    engine::Ref<SevenDayEventScene> self(this);
    const auto rows = SevenDay::SignInRows();
    if (listSignInUI.size() == rows.size())
        for (size_t k = 0; k < rows.size(); ++k) {
            const int id = rows[k]->Id();
            if (auto* c = listSignInUI[k].Get())
                c->SetData(rows[k]->GetRawItemsData(), int(k), DayTitle(id + 1), r.CheckReceived(id), r.CanReceive(id),
                           [self](CheckInItemUI* cell) {
                               if (SevenDay::ClaimSignIn(cell->dayIndex))
                                   if (auto* s = self.Get()) s->Refresh();
                           });
        }
    const auto bonus = SevenDay::BonusRows();
    if (listBonusSignInUI.size() == bonus.size())
        for (size_t k = 0; k < bonus.size(); ++k) {
            const int id = bonus[k]->Id();
            if (auto* c = listBonusSignInUI[k].Get())
                c->SetData(bonus[k]->GetRawItemsData(), int(k), LocalizeUtils::GetFormattedText("event/seven_day_bonus_days", id + 1),
                           r.CheckReceivedBonus(id), r.CanReceiveBonus(id), [self](CheckInItemUI* cell) {
                               if (SevenDay::ClaimBonus(cell->dayIndex))
                                   if (auto* s = self.Get()) s->Refresh();
                           });
        }
    if (auto* t = signInTime.Get()) t->SetTimeRemain(r.GetTimeReceiveRemain(), T("event/next_reward_in"), "", TimeRemainFormatType::HHMMSS, "");
    if (auto* p = progressLb.Get())
        p->SetText(LocalizeUtils::GetFormattedText("event/seven_day_progress", r.GetNumberReceived(), kDays));
}

void SevenDayEventScene::SelectDay(int dayIndex) {
    daySelected = std::clamp(dayIndex, 0, kDays - 1);
    SevenDayQuestEventData& r = SevenDay::Quests();
    const int day = r.GetDaySignInCurrent();
    engine::Ref<SevenDayEventScene> self(this);
    for (int d = 0; d < int(dayButtons.size()); ++d)
        if (LimitedTimeQuestItemInfoUI* b = dayButtons[size_t(d)].Get()) {
            b->SetData(d, DayTitle(d + 1), r.CheckReceivedDay(d), r.GetNumberCanReceive(d) > 0, day >= d, [self](int i) {
                if (auto* s = self.Get()) s->SelectDay(i);
            });
            d == daySelected ? b->Select() : b->Deselect();
        }
    if (auto* t = questTime.Get()) t->SetTimeRemain(r.GetTimeRemainNextDay(), T("event/next_day_in"), "", TimeRemainFormatType::HHMMSS, "");
    r.AddShowNotice(day);
    if (EventDispatcher* d = EventDispatcher::Instance) d->PostEvent(EventDispatcher::Sender(d), EventID::ReloadBadgeEventSevenDayNewUser);
    UpdateTabs();

    QuestList quests;
    if (QuestManager::HasInstance()) quests = QuestManager::Instance().GetEventQuests(EventType::SEVEN_DAY_QUEST, daySelected);
    std::stable_sort(quests.begin(), quests.end(), [](const auto& a, const auto& b) { return !a->IsReceived() && b->IsReceived(); });
    std::stable_sort(quests.begin(), quests.end(), [&r, day](const auto& a, const auto& b) {
        return r.CanReceive(a->id, day) && !r.CanReceive(b->id, day);
    });
    for (size_t k = 0; k < questRows.size(); ++k) {
        LimitedTimeQuestItemUI* row = questRows[k].Get();
        if (!row) continue;
        row->gameObject()->SetActive(k < quests.size());
        if (k >= quests.size()) continue;
        BaseQuest& q = *quests[k];
        q.RefreshLocalize();
        row->SetData(&r.GetOrCreateQuest(q.id), r.CanReceive(q.id, day), q.RawGifts(), 0, q.Count(), q.description, q.id,
                     [self](int id, const LocalData::GiftList& gifts) {
                         if (auto* s = self.Get()) s->HandleOnReceive(id, gifts);
                     },
                     "seven_day_quest", std::to_string(daySelected) + "_");
    }
}

void SevenDayEventScene::HandleOnReceive(int questId, const LocalData::GiftList&) {
    // The row has marked the quest received, granted and committed its gifts and shown them.
    if (QuestManager::HasInstance())
        for (const auto& q : QuestManager::Instance().GetEventQuests(EventType::SEVEN_DAY_QUEST, daySelected))
            if (q && q->id == questId) q->ReloadData();
    if (EventDispatcher* d = EventDispatcher::Instance) d->PostEvent(EventDispatcher::Sender(d), EventID::ReloadBadgeEventSevenDayNewUser);
    if (auto& backup = StateServices::Hooks().autoSaveToCloud) backup("[Event] Seven day event quest: " + std::to_string(questId));
    Refresh();
}

// ---- choice popup ----

void SelectGiftWinningBundleScene::Awake() {
    NxController::Awake();
    SetCanProcessBackKey(true);
    Object* panel = EventWindows::Popup(*this, {1000, 600});
    titleLb = ScreenWidgets::Label(panel, "Title", "", {860, 50}, {0, 260}, 24);
    engine::Ref<SelectGiftWinningBundleScene> self(this);
    const auto& heroes = EventConstants::SEVEN_DAY_EVENT_WINNING_LIST_HEROES_SELECT;
    Object* heroCells = ScreenWidgets::Stretch(panel, "Heroes");
    for (size_t i = 0; i < heroes.size(); ++i)
        heroSelectItemsUI.emplace_back(
            SevenDaySelectHeroItemUI::Create(heroCells, "Hero" + std::to_string(i), {-330.0f + 150.0f * float(i), 150}, {130, 150}));
    Object* slots = ScreenWidgets::Stretch(panel, "Slots");
    ScreenWidgets::Label(slots, "Title", T("event/seven_day_pick_runes"), {420, 30}, {143, 215}, 18);
    for (int k = 0; k < RUNE_SLOTS; ++k) {
        auto* cell = Rune::RuneItemUI::Create(slots, "Slot" + std::to_string(k), {65.0f + 78.0f * float(k) - (k >= 3 ? 234.0f : 0), k < 3 ? 150.0f : 72.0f}, 70);
        runeSelectItemsUI.emplace_back(cell);
    }
    Object* offers = ScreenWidgets::Stretch(panel, "Offers");
    const int kinds = std::max(1, BaseData::Instance().configData.MaxNumberRune);
    for (int r = 0; r < kinds; ++r) {
        const int col = r % 10, line = r / 10;
        runeItemsUI.emplace_back(Rune::RuneItemUI::Create(offers, "Offer" + std::to_string(r),
                                                          {-405.0f + 90.0f * float(col), -20.0f - 90.0f * float(line)}, 80));
    }
    auto* buy = ScreenWidgets::Button(panel, "BtnBuy", "", {240, 70}, {0, -240}, {0.25f, 0.6f, 0.25f, 1});
    buy->onClick().AddListener([self] {
        if (auto* s = self.Get()) s->OnClickBtnBuy();
    });
    buyBtn = buy;
    auto* close = ScreenWidgets::Button(panel, "BtnClose", "X", {56, 56}, {465, 265}, {0.7f, 0.2f, 0.15f, 1});
    close->onClick().AddListener([] {
        if (NxSceneManager* m = NxSceneManager::Instance()) m->Close();
    });
}

void SelectGiftWinningBundleScene::OnSet(const std::any&) { SetData(); }
void SelectGiftWinningBundleScene::OnBackKeyPressed() {
    if (NxSceneManager* m = NxSceneManager::Instance()) m->Close();
}

int SelectGiftWinningBundleScene::GetEmptySlot() const {
    for (int k = 0; k < RUNE_SLOTS; ++k)
        if (!runeSelected.count(k)) return k;
    return -1;
}

bool SelectGiftWinningBundleScene::CheckSelectedCanReceive() const { return heroId >= 0 && int(runeSelected.size()) == RUNE_SLOTS; }

void SelectGiftWinningBundleScene::SetData() {
    if (runeItems.empty()) runeItems = RewardUtils::GetRunes(StateServices::Limits().LimitMaxStarRune, EventConstants::SEVEN_DAY_EVENT_RUNE_LEVEL_DEFAULT);
    const auto& heroes = EventConstants::SEVEN_DAY_EVENT_WINNING_LIST_HEROES_SELECT;
    if (std::none_of(heroes.begin(), heroes.end(), [this](const auto& h) { return h.id == heroId; })) heroId = heroes.front().id;
    if (auto* t = titleLb.Get()) t->SetText(LocalizeUtils::GetFormattedText("event/seven_day_selected_hero_and_rune", 1, RUNE_SLOTS));
    engine::Ref<SelectGiftWinningBundleScene> self(this);
    for (size_t i = 0; i < heroSelectItemsUI.size(); ++i)
        if (auto* c = heroSelectItemsUI[i].Get()) {
            c->gameObject()->SetActive(i < heroes.size());
            if (i < heroes.size())
                c->SetData(heroes[i].id, heroId, [self](SevenDaySelectHeroItemUI* cell) {
                    if (auto* s = self.Get()) s->HandleOnClickSelectHero(cell);
                });
        }
    for (int k = 0; k < int(runeSelectItemsUI.size()); ++k) {
        Rune::RuneItemUI* c = runeSelectItemsUI[size_t(k)].Get();
        if (!c) continue;
        auto it = runeSelected.find(k);
        Data::RuneItem* rune = nullptr;
        if (it != runeSelected.end())
            for (auto& r : runeItems)
                if (r.Id == it->second) rune = &r;
        c->SetData(rune, [self, k](Data::RuneItem*, int) {
            if (auto* s = self.Get()) s->HandleOnClickSelected(k);
        }, k);
    }
    for (int i = 0; i < int(runeItemsUI.size()); ++i) {
        Rune::RuneItemUI* c = runeItemsUI[size_t(i)].Get();
        if (!c) continue;
        c->gameObject()->SetActive(i < int(runeItems.size()));
        if (i < int(runeItems.size()))
            c->SetData(&runeItems[size_t(i)], [self, i](Data::RuneItem*, int) {
                if (auto* s = self.Get()) s->HandleOnClick(i);
            }, i);
    }
    SevenDayMiniBundleEventData& r = SevenDay::Bundles();
    const SaleBundleItemData* row = SevenDay::LargeBundle(0);
    if (auto* b = buyBtn.Get()) {
        const bool can = row && r.CanBuy(row);
        EventHubText::SetClaimState(b, can || (row && r.CanReceiveWinningBundle(row->Id())));
        EventWindowText::SetButtonText(b, r.CheckReceivedWinningBundle() ? T("button/reward_video_received") : row ? row->GetLocalPrice() : "");
    }
}

void SelectGiftWinningBundleScene::HandleOnClickSelectHero(SevenDaySelectHeroItemUI* cell) {
    if (!cell) return;
    heroId = cell->HeroId;
    for (auto& c : heroSelectItemsUI)
        if (auto* h = c.Get()) h->ReloadData(heroId);
}

void SelectGiftWinningBundleScene::HandleOnClick(int offerIndex) {
    if (offerIndex < 0 || offerIndex >= int(runeItems.size())) return;
    const int slot = GetEmptySlot();
    if (slot < 0) return;
    runeSelected[slot] = runeItems[size_t(offerIndex)].Id;
    SetData();
}

void SelectGiftWinningBundleScene::HandleOnClickSelected(int slot) {
    if (!runeSelected.erase(slot)) return;
    SetData();
}

void SelectGiftWinningBundleScene::OnClickBtnBuy() {
    if (buying_.IsRunning()) return;  // a purchase under way
    const SaleBundleItemData* row = SevenDay::LargeBundle(0);
    if (!row || !SevenDay::Bundles().CanBuy(row)) {
        PopUpUtils::ShowNotifyError();
        SetData();
        return;
    }
    if (!CheckSelectedCanReceive()) {
        PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetFormattedText("event/seven_day_selected_hero_and_rune", 1, RUNE_SLOTS));
        return;
    }
    std::vector<int> kinds;
    for (const auto& [slot, kind] : runeSelected) kinds.push_back(kind);
    buying_ = StartRoutine(IEBuy(heroId, std::move(kinds)));
}

engine::Routine SelectGiftWinningBundleScene::IEBuy(int hero, std::vector<int> kinds) {
    if (!SevenDay::StoreWinningChoice(hero, kinds)) {
        SetData();
        co_return;
    }
    // The choice is on disk before the store is asked.
    co_await engine::NextFrame{};
    engine::Ref<SelectGiftWinningBundleScene> self(this);
    SevenDay::BuyStoredWinning([self](bool ok) {
        if (auto* s = self.Get(); s && ok) s->SetData();
    });
}

namespace SevenDayScenes {

void Install() {
    SevenDay::Install();
    NxApplication::RegisterController<SevenDayEventScene>(SevenDayEventScene::SCENE_NAME);
    NxApplication::RegisterController<SelectGiftWinningBundleScene>(SelectGiftWinningBundleScene::SCENE_NAME);
    EventMapButtons::Add("BtnSevenDay", "worldmap/seven_day", {-515, 140}, [] { return SevenDay::IsOpen(); },
                         [] { return SevenDay::GetNumberCanReceive(); }, int(EventType::SEVEN_DAY_QUEST));
    EventMapButtons::AddRefreshStep([] { SevenDay::UpdateAtWorldMap(); });
}

} // namespace SevenDayScenes
