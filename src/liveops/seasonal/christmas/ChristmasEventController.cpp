/*
 * Builds the widgets of the Christmas tab and fills them from the saved event record and the quest
 * set. Create lays the widgets out but puts no data in them, so LoadData has to run before the tab
 * shows any progress. A claim goes from a row to its callback, which posts event numbers and calls
 * LoadData again, so the screen is redrawn from the record and not patched in place. LoadData
 * tests the engine::Ref handles before it uses them and fetches the quests anew on each run.
 */
#include "liveops/seasonal/christmas/ChristmasEventController.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "liveops/events/limitedtime/QuestRowLayout.h"
#include "foundation/events/NotificationCenter.h"
#include "foundation/core/Constants.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "foundation/widgets/TimeRemainUI.h"
#include "liveops/events/hub/EventHubWidgets.h"
#include "liveops/seasonal/SeasonalCommon.h"
#include "liveops/seasonal/SeasonalEventParts.h"
#include "liveops/seasonal/christmas/ChristmasEventData.h"
#include "liveops/seasonal/christmas/SnowFlakesUI.h"
#include "liveops/events/limitedtime/LimitedTimeQuestItemUI.h"
#include "state/quests/Quest.h"
#include "meta/quests/quest/QuestManager.h"
#include "meta/shop/rewards/RewardScenes.h"

using engine::Object;
using Seasonal::Text;

namespace {
constexpr int kPlayVictory = 21;
const engine::Color kRow{0.14f, 0.2f, 0.28f, 1};
const engine::Color kCount{0.12f, 0.17f, 0.25f, 1};

// Gives null when there is no quest manager; LoadData then works with empty quest lists and still
// fills the balance, the badge and the timer.
ChristmasEventQuest* Set() {
    return QuestManager::HasInstance() ? EventQuestSets::Get<ChristmasEventQuest>(EventType::NEW_CHRISTMAS) : nullptr;
}

} // namespace

ChristmasEventController* ChristmasEventController::Create(Object* content) {
    auto* c = content->AddComponent<ChristmasEventController>();
    // The callbacks capture this handle instead of the raw pointer and test it when they run, so a
    // click that comes after the controller is gone does nothing.
    engine::Ref<ChristmasEventController> self(c);
    // The day's quests.
    Object* daily = ScreenWidgets::Stretch(content, "Daily");
    ScreenWidgets::Label(daily, "Title", Text("event/tab_battle_order_daily"), {460, 34}, {-95, 224}, 22);
    // The rows step down by 100 from y 152, so the five stand at 152, 52, -48, -148 and -248.
    // LoadData decides which of them are visible.
    for (int i = 0; i < DAILY_ROWS; ++i)
        c->_itemsUI.emplace_back(LimitedTimeQuestItemUI::Create(daily, "Item" + std::to_string(i), {-95, 152.0f - 100.0f * float(i)}, 470));
    Object* only = ScreenWidgets::Panel(content, "ExchangeOnly", {460, 300}, {-95, 40}, {0.1f, 0.14f, 0.22f, 1});
    ScreenWidgets::Label(only, "Text", Text("event/christmas_exchange_only"), {420, 200}, {0, 0}, 22);
    c->exchangeOnlyGo = only;
    // The count quest and its milestones.
    Object* count = ScreenWidgets::Panel(content, "Count", {440, 270}, {368, 110}, {0.09f, 0.13f, 0.2f, 1});
    ScreenWidgets::Label(count, "Title", Text("event/christmas_milestones"), {420, 30}, {0, 116}, 20);
    // LoadData places the milestones from this width, so the bar is sized from the same field; a
    // separate number would put the marks off its scale.
    c->barWidth_ = 380;
    c->countProcessImg = SeasonalParts::Bar(count, "CountProcess", {c->barWidth_, 22}, {0, 48});
    c->countCurrentLb = ScreenWidgets::Label(count, "CountCurrent", "", {200, 26}, {0, 20}, 18);
    c->countQuestUI = LimitedTimeQuestItemUI::Create(count, "CountQuest", {0, -42}, 420);
    // The count row's claim is the state button in its place.
    if (auto* b = c->countQuestUI->claimBtn.Get()) b->gameObject()->SetActive(false);
    // The button takes the claim slot of a row 420 wide, the width countQuestUI is built with, so
    // the three 420s must change together. Its click is handed to the row's OnClickBtn.
    c->stateReceiveButtonUI = EventButtons::StateButton(c->countQuestUI->gameObject(), "Btn", {QuestRowLayout::ClaimWidth(420), 56},
                                                        {QuestRowLayout::ClaimX(420), 0}, [self] {
        if (auto* s = self.Get())
            if (auto* row = s->countQuestUI.Get()) row->OnClickBtn();
    });
    c->countQuestDetailsLb = ScreenWidgets::Label(count, "Details", "", {420, 26}, {0, -110}, 16);
    // The day's timer, the balance and the exchange.
    auto* time = ScreenWidgets::Label(content, "TimeRemain", "", {440, 30}, {368, -50}, 20);
    time->SetSupportRichText(true);
    c->timeRemainLb = time->gameObject()->AddComponent<TimeRemainUI>();
    c->timeRemainLb->TimeLb = time;
    c->snowFlakesUI = SnowFlakesUI::Create(content, "SnowFlakes", {368, -112});
    engine::ui::Button* ex = ScreenWidgets::Button(content, "BtnExchange", Text("event/christmas_exchange"), {300, 70},
                                                   {368, -200}, {0.25f, 0.5f, 0.8f, 1});
    ScreenWidgets::OnClick(ex, c, &ChristmasEventController::OnClickBtnExchange);
    // The exchange badge follows the snowflake-exchange badge posts as well as each fill. Its
    // holder wakes once the kind is set, so it listens for that kind.
    engine::Object* mark = ScreenWidgets::Image(ex->gameObject(), "Badge", {24, 24}, {140, 28}, {0.95f, 0.2f, 0.2f, 1})->gameObject();
    engine::Object* holder = ScreenWidgets::Stretch(ex->gameObject(), "BadgeUI");
    holder->SetActive(false);
    auto* badge = holder->AddComponent<BadgeUI>();
    badge->Type = BadgeType::EventExChangeSnowFlakes;
    badge->Go = mark;
    holder->SetActive(true);
    c->badgeExchange = badge;
    return c;
}

std::string ChristmasEventController::GetDescriptionInfo() const { return Text("event/event_christmas_rules"); }

void ChristmasEventController::OnClickBtnExchange() {
    if (NxSceneManager* m = NxSceneManager::Instance()) m->PopUp("ChristmasEventExchangeScene");
}

// LoadData comes last so that the rows and the count bar show what the posts changed.
// HandleOnReceiveCount differs in posting 17 instead of 16 and in making no commit of its own.
void ChristmasEventController::HandleOnReceive(int, const LocalData::GiftList&) {
    Seasonal::Post(3);
    Seasonal::Post(16);
    // What the count quests counted is written too.
    Seasonal::Commit();
    LoadData();
}

void ChristmasEventController::HandleOnReceiveCount(int, const LocalData::GiftList&) {
    Seasonal::Post(3);
    Seasonal::Post(17);
    LoadData();
}

// The quests may be absent (no manager, daily quests closed); each part then falls back to hidden
// or zero instead of stopping the load.
void ChristmasEventController::LoadData() {
    ChristmasEventData& r = Christmas::Record();
    ChristmasEventQuest* set = Set();
    // The count quest: the claimable entry, else the first open one, else the last.
    QuestList counts = set ? set->GetCountQuest() : QuestList{};
    // The raw pointers refer to quests that counts keeps alive until the method returns, so they
    // must not be stored beyond it.
    BaseQuest* canReceive = nullptr;
    BaseQuest* open = nullptr;
    for (const auto& q : counts)
        if (q && q->GetData() && q->CanReceive()) {
            canReceive = q.get();
            break;
        }
    // open moves along with each quest and stops at the first one not yet received, so it stays on
    // the last quest when all are received. With received, received, unreceived it ends on the
    // third.
    for (const auto& q : counts)
        if (q && q->GetData()) {
            open = q.get();
            if (!q->IsReceived()) break;
        }
    BaseQuest* shown = canReceive ? canReceive : open;
    int maximum = 0;
    // The last quest's target becomes the full length of the bar, without a search for the
    // largest, so the scale relies on the list ending with its highest target. Targets of 10, 20
    // and 40 give 40.
    for (const auto& q : counts)
        if (q) maximum = q->Count();
    engine::Ref<ChristmasEventController> self(this);
    auto onCount = [self](int id, const LocalData::GiftList& gifts) {
        if (auto* s = self.Get()) s->HandleOnReceiveCount(id, gifts);
    };
    if (LimitedTimeQuestItemUI* row = countQuestUI.Get()) {
        row->gameObject()->SetActive(shown != nullptr);
        if (shown) {
            row->SetData(shown->GetData(), canReceive != nullptr, shown->RawGifts(), 0, shown->Count(), shown->description,
                         shown->id, onCount, "event_christmas", "");
            // SetData has just filled the row, so its own button and received mark are hidden
            // after that call; the state button shows both states in their place.
            if (auto* b = row->claimBtn.Get()) b->gameObject()->SetActive(false);
            if (auto* r = row->receivedGo.Get()) r->SetActive(false);
        }
    }
    if (auto* b = stateReceiveButtonUI.Get()) b->SetData(canReceive != nullptr, shown && shown->IsReceived(), "", "", true);
    // The milestones: a label and a mark at each count quest's target, lit once it is reached.
    for (size_t i = 0; i < listProcessLb.size(); ++i) {
        // Everything from the previous load is hidden first and shown again below where a quest
        // needs it, so a list that became shorter leaves no old milestone on screen.
        if (auto* l = listProcessLb[i].Get()) l->gameObject()->SetActive(false);
        if (auto* m = listProcessMark[i].Get()) m->SetActive(false);
    }
    // Milestones are made under the parent of the fill image; without that image bar is null and
    // the loop below skips each quest.
    Object* bar = countProcessImg.Get() ? countProcessImg->gameObject()->parent() : nullptr;
    for (size_t i = 0; i < counts.size(); ++i) {
        const auto& q = counts[i];
        if (!q || !bar) continue;
        if (i >= listProcessLb.size()) {
            listProcessLb.emplace_back(ScreenWidgets::Label(bar, "Milestone" + std::to_string(i), "", {70, 26}, {0, 80}, 18));
            listProcessMark.emplace_back(ScreenWidgets::Image(bar, "Mark" + std::to_string(i), {14, 30}, {0, 48},
                                                              {0.95f, 0.95f, 0.95f, 1})->gameObject());
        }
        // Maps a target to a place along the bar, whose middle is x 0. At width 380 a target of 10
        // out of 40 gives -190 + 380 * 0.25 = -95. A maximum of 0 gives the left end and avoids a
        // division by zero.
        const float x = -barWidth_ / 2 + barWidth_ * (maximum > 0 ? float(q->Count()) / float(maximum) : 0.0f);
        const bool reached = q->IsComplete() || q->IsReceived();
        if (auto* l = listProcessLb[i].Get()) {
            l->gameObject()->SetActive(true);
            // The last milestone would sit on the right end at 190; the label is held back to 170
            // and the mark, 14 wide, to 183.
            l->gameObject()->SetLocalPosition({std::min(x, barWidth_ / 2 - 20), 80});
            l->SetText(std::to_string(q->Count()));
            l->SetColor(reached ? colorTextComplete : colorTextNotComplete);
        }
        if (auto* m = listProcessMark[i].Get()) {
            m->SetActive(true);
            m->SetLocalPosition({std::min(x, barWidth_ / 2 - 7), 48});
            if (auto* img = m->GetComponent<engine::ui::Image>()) img->SetColor(reached ? colorTextComplete : colorTextNotComplete);
        }
    }
    // Progress is measured against the last target, so the row, the bar and the text agree: 12 of
    // 40 fills 0.3. SetProcess comes after SetData, which was given the shown quest's own target.
    const int current = open ? open->currentCount() : 0;
    if (LimitedTimeQuestItemUI* row = countQuestUI.Get(); row && open) row->SetProcess(current, maximum);
    if (auto* i = countProcessImg.Get()) i->SetFillAmount(maximum > 0 ? std::min(1.0f, float(current) / float(maximum)) : 0.0f);
    if (auto* l = countCurrentLb.Get()) l->SetText(std::to_string(current) + "/" + std::to_string(maximum));
    if (auto* l = countQuestDetailsLb.Get())
        l->SetText(LocalizeUtils::GetFormattedText("quest/event_refund_description_point", ConfigStatics::EVENT_CHRISTMAS_POINT_INCREASE));
    // The day's quests (the victory quest pays the battle bonus and has no row).
    std::vector<BaseQuest*> daily;
    // The list from GetQuests ends with this block; the pointers collected here stay valid because
    // the set's map holds the same quests.
    if (set)
        if (auto quests = set->GetQuests(-1))
            for (const auto& q : *quests)
                if (q && static_cast<int>(q->questType) != kPlayVictory) daily.push_back(q.get());
    // False without a set, on the last day, or when victory quests are all there is; the
    // exchange-only panel is shown then.
    const bool any = set && !daily.empty();
    if (auto* go = exchangeOnlyGo.Get()) go->SetActive(!any);
    auto onDaily = [self](int id, const LocalData::GiftList& gifts) {
        if (auto* s = self.Get()) s->HandleOnReceive(id, gifts);
    };
    for (size_t i = 0; i < _itemsUI.size(); ++i) {
        LimitedTimeQuestItemUI* row = _itemsUI[i].Get();
        if (!row) continue;
        // Rows past the end of the list get null and are hidden; quests past the last row are not
        // shown.
        BaseQuest* q = any && i < daily.size() ? daily[i] : nullptr;
        // A quest without its saved progress entry (before the first roll-over) has no row.
        Data::QuestItem* entry = q ? r.DailyQuest().Get(q->id) : nullptr;
        row->gameObject()->SetActive(entry != nullptr);
        if (entry)
            row->SetData(entry, entry->CanReceive(), q->RawGifts(), 0, q->Count(), q->description, q->id, onDaily, "event_christmas",
                         "");
    }
    if (TimeRemainUI* t = timeRemainLb.Get()) {
        const bool last = r.CheckLastDayEvent();
        // On the last day there is no next set of quests to count down to, so the text is switched
        // off and its time is left alone.
        t->SetActiveText(!last);
        if (!last)
            t->SetTimeRemain(r.GetTimeRemainEndDay(), Text("event/bm_refresh_in"), "", TimeRemainFormatType::HHMMSS, "#FF0000");
    }
    // The badge gets true when at least one exchange row can be paid for, is under its limit and
    // has gifts that can be granted.
    if (auto* b = badgeExchange.Get()) b->UpdateBadge(r.CheckCanExchangeRewards());
    if (auto* s = snowFlakesUI.Get()) s->Show();
}

