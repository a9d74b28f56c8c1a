#include "liveops/seasonal/christmas/ChristmasEventController.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/Constants.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "foundation/widgets/TimeRemainUI.h"
#include "liveops/seasonal/SeasonalCommon.h"
#include "liveops/seasonal/SeasonalViews.h"
#include "liveops/seasonal/christmas/ChristmasEventData.h"
#include "liveops/seasonal/christmas/SnowFlakesUI.h"
#include "meta/quests/quest/QuestManager.h"
#include "meta/shop/rewards/RewardScenes.h"

using engine::Object;
using Seasonal::Text;

namespace {
constexpr int kPlayVictory = 21;
const engine::Color kRow{0.14f, 0.2f, 0.28f, 1};
const engine::Color kCount{0.12f, 0.17f, 0.25f, 1};

ChristmasEventQuest* Set() {
    return QuestManager::HasInstance() ? EventQuestSets::Get<ChristmasEventQuest>(EventType::NEW_CHRISTMAS) : nullptr;
}

std::string Description(const BaseQuest& q) {
    const std::string& d = q.description;
    return LocalizeUtils::HasText(d) ? LocalizeUtils::GetText(d) : d;
}
} // namespace

ChristmasEventController::QuestRowUI ChristmasEventController::MakeRow(Object* parent, const std::string& name,
                                                                       engine::Vec2 position, float width, bool isCount) {
    QuestRowUI r;
    Object* row = ScreenWidgets::Panel(parent, name, {width, 82}, position, isCount ? kCount : kRow);
    r.go = row;
    const float left = -width / 2;
    r.descriptionLb = ScreenWidgets::Label(row, "Description", "", {width - 210, 34}, {left + (width - 210) / 2 + 12, 18}, 18);
    r.descriptionLb->SetAlignment(engine::ui::TextAnchor::MiddleLeft);
    r.processImg = SeasonalViews::Bar(row, "Process", {width - 290, 18}, {left + (width - 290) / 2 + 12, -18});
    r.processLb = ScreenWidgets::Label(row, "ProcessLb", "", {76, 26}, {left + width - 262, -18}, 17);
    for (int g = 0; g < GIFTS; ++g)
        r.gifts.emplace_back(SeasonalViews::Cell(row, "Gift" + std::to_string(g), {width / 2 - 176 + 52.0f * float(g), 0}, 0.34f));
    return r;
}

ChristmasEventController* ChristmasEventController::Create(Object* content) {
    auto* c = content->AddComponent<ChristmasEventController>();
    engine::Ref<ChristmasEventController> self(c);
    // The day's quests.
    Object* daily = ScreenWidgets::Stretch(content, "Daily");
    ScreenWidgets::Label(daily, "Title", Text("event/tab_battle_order_daily"), {460, 34}, {-95, 214}, 22);
    for (int i = 0; i < DAILY_ROWS; ++i) {
        QuestRowUI row = MakeRow(daily, "Item" + std::to_string(i), {-95, 160.0f - 90.0f * float(i)}, 460, false);
        row.button = SeasonalViews::StateButton(row.go.Get(), "Btn", {100, 46}, {175, 0}, [self, i] {
            if (auto* s = self.Get(); s && size_t(i) < s->_itemsUI.size()) s->Claim(s->_itemsUI[size_t(i)].questId, false);
        });
        c->_itemsUI.push_back(row);
    }
    Object* only = ScreenWidgets::Panel(content, "ExchangeOnly", {460, 300}, {-95, 40}, {0.1f, 0.14f, 0.22f, 1});
    ScreenWidgets::Label(only, "Text", Text("event/christmas_exchange_only"), {420, 200}, {0, 0}, 22);
    c->exchangeOnlyGo = only;
    // The count quest and its milestones.
    Object* count = ScreenWidgets::Panel(content, "Count", {440, 270}, {368, 110}, {0.09f, 0.13f, 0.2f, 1});
    ScreenWidgets::Label(count, "Title", Text("event/christmas_milestones"), {420, 30}, {0, 116}, 20);
    c->barWidth_ = 380;
    c->countProcessImg = SeasonalViews::Bar(count, "CountProcess", {c->barWidth_, 22}, {0, 48});
    c->countCurrentLb = ScreenWidgets::Label(count, "CountCurrent", "", {200, 26}, {0, 20}, 18);
    c->countQuestUI = MakeRow(count, "CountQuest", {0, -42}, 420, true);
    c->countQuestUI.processImg->gameObject()->SetActive(false);
    c->countQuestUI.processLb->gameObject()->SetActive(false);
    if (Object* back = c->countQuestUI.go->FindChild("ProcessBack")) back->SetActive(false);
    c->stateReceiveButtonUI = SeasonalViews::StateButton(c->countQuestUI.go.Get(), "Btn", {100, 46}, {160, 0}, [self] {
        if (auto* s = self.Get()) s->Claim(s->countQuestUI.questId, true);
    });
    c->countQuestUI.button = c->stateReceiveButtonUI;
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
    c->badgeExchange = ScreenWidgets::Image(ex->gameObject(), "Badge", {24, 24}, {140, 28}, {0.95f, 0.2f, 0.2f, 1})->gameObject();
    return c;
}

std::string ChristmasEventController::GetDescriptionInfo() const { return Text("event/event_christmas_rules"); }

void ChristmasEventController::OnClickBtnExchange() {
    if (NxSceneManager* m = NxSceneManager::Instance()) m->PopUp("ChristmasEventExchangeScene");
}

void ChristmasEventController::FillRow(QuestRowUI& row, BaseQuest& quest, int target) {
    row.questId = quest.id;
    if (auto* l = row.descriptionLb.Get()) l->SetText(Description(quest));
    const int current = std::min(quest.currentCount(), target);
    if (auto* l = row.processLb.Get()) l->SetText(std::to_string(current) + "/" + std::to_string(target));
    if (auto* i = row.processImg.Get()) i->SetFillAmount(target > 0 ? float(current) / float(target) : 0.0f);
    const LocalData::GiftList gifts = quest.RawGifts();
    for (size_t g = 0; g < row.gifts.size(); ++g) SeasonalViews::Show(row.gifts[g].Get(), g < gifts.size() ? &gifts[g] : nullptr);
    const bool received = quest.IsReceived();
    if (auto* b = row.button.Get()) b->SetData(quest.GetData() && quest.CanReceive(), received, "", "", received);
    if (auto* go = row.go.Get()) go->SetActive(true);
}

void ChristmasEventController::LoadData() {
    ChristmasEventData& r = Christmas::Record();
    ChristmasEventQuest* set = Set();
    // The count quest: the claimable entry, else the first open one, else the last.
    QuestList counts = set ? set->GetCountQuest() : QuestList{};
    BaseQuest* canReceive = nullptr;
    BaseQuest* open = nullptr;
    for (const auto& q : counts)
        if (q && q->GetData() && q->CanReceive()) {
            canReceive = q.get();
            break;
        }
    for (const auto& q : counts)
        if (q && q->GetData()) {
            open = q.get();
            if (!q->IsReceived()) break;
        }
    BaseQuest* shown = canReceive ? canReceive : open;
    int maximum = 0;
    for (const auto& q : counts)
        if (q) maximum = q->Count();
    if (shown) FillRow(countQuestUI, *shown, shown->Count());
    else if (auto* go = countQuestUI.go.Get()) go->SetActive(false);
    if (auto* b = stateReceiveButtonUI.Get()) b->SetData(canReceive != nullptr, shown && shown->IsReceived(), "", "", true);
    // The milestones: a label and a mark at each count quest's target, lit once it is reached.
    for (size_t i = 0; i < listProcessLb.size(); ++i) {
        if (auto* l = listProcessLb[i].Get()) l->gameObject()->SetActive(false);
        if (auto* m = listProcessMark[i].Get()) m->SetActive(false);
    }
    Object* bar = countProcessImg.Get() ? countProcessImg->gameObject()->parent() : nullptr;
    for (size_t i = 0; i < counts.size(); ++i) {
        const auto& q = counts[i];
        if (!q || !bar) continue;
        if (i >= listProcessLb.size()) {
            listProcessLb.emplace_back(ScreenWidgets::Label(bar, "Milestone" + std::to_string(i), "", {70, 26}, {0, 80}, 18));
            listProcessMark.emplace_back(ScreenWidgets::Image(bar, "Mark" + std::to_string(i), {14, 30}, {0, 48},
                                                              {0.95f, 0.95f, 0.95f, 1})->gameObject());
        }
        const float x = -barWidth_ / 2 + barWidth_ * (maximum > 0 ? float(q->Count()) / float(maximum) : 0.0f);
        const bool reached = q->IsComplete() || q->IsReceived();
        if (auto* l = listProcessLb[i].Get()) {
            l->gameObject()->SetActive(true);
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
    const int current = open ? open->currentCount() : 0;
    if (auto* i = countProcessImg.Get()) i->SetFillAmount(maximum > 0 ? std::min(1.0f, float(current) / float(maximum)) : 0.0f);
    if (auto* l = countCurrentLb.Get()) l->SetText(std::to_string(current) + "/" + std::to_string(maximum));
    if (auto* l = countQuestDetailsLb.Get())
        l->SetText(LocalizeUtils::GetFormattedText("quest/event_refund_description_point", ConfigStatics::EVENT_CHRISTMAS_POINT_INCREASE));
    // The day's quests (the victory quest pays the battle bonus and has no row).
    std::vector<BaseQuest*> daily;
    if (set)
        if (auto quests = set->GetQuests(-1))
            for (const auto& q : *quests)
                if (q && static_cast<int>(q->questType) != kPlayVictory) daily.push_back(q.get());
    const bool any = set && !daily.empty();
    if (auto* go = exchangeOnlyGo.Get()) go->SetActive(!any);
    for (size_t i = 0; i < _itemsUI.size(); ++i) {
        QuestRowUI& row = _itemsUI[i];
        Object* go = row.go.Get();
        if (!go) continue;
        BaseQuest* q = any && i < daily.size() ? daily[i] : nullptr;
        // A quest without its saved progress entry (before the first roll-over) has no row.
        if (!q || !r.DailyQuest().Get(q->id)) {
            go->SetActive(false);
            continue;
        }
        FillRow(row, *q, q->Count());
    }
    if (TimeRemainUI* t = timeRemainLb.Get()) {
        const bool last = r.CheckLastDayEvent();
        t->SetActiveText(!last);
        if (!last)
            t->SetTimeRemain(r.GetTimeRemainEndDay(), Text("event/bm_refresh_in"), "", TimeRemainFormatType::HHMMSS, "#FF0000");
    }
    if (auto* b = badgeExchange.Get()) b->SetActive(r.CheckCanExchangeRewards());
    if (auto* s = snowFlakesUI.Get()) s->Show();
}

void ChristmasEventController::Claim(int questId, bool isCount) {
    ChristmasEventQuest* set = Set();
    if (!set || questId < 0) return;
    QuestList quests = isCount ? set->GetCountQuest() : set->GetQuests(-1).value_or(QuestList{});
    for (const auto& q : quests)
        if (q && q->id == questId) {
            Christmas::ClaimQuest(*q, isCount);
            break;
        }
    LoadData();
}
