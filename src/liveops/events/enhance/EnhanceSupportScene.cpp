#include "liveops/events/enhance/EnhanceSupportScene.h"

#include <algorithm>
#include <cstdio>

#include "data/gifts/GiftData.h"
#include "data/hub/BaseData.h"
#include "data/runes/RuneItemData.h"
#include "data/shop/SaleBundleItemData.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/scenes/NxApplication.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "foundation/widgets/TimeRemainUI.h"
#include "liveops/events/framework/EventRows.h"
#include "liveops/events/hub/EventHubWidgets.h"
#include "meta/heroroom/runes/RuneEnhanceUtils.h"
#include "meta/heroroom/runes/RuneUtils.h"
#include "liveops/events/framework/EventRecords.h"
#include "liveops/events/framework/EventService.h"
#include "meta/title/WorldMapEvents.h"
#include "meta/title/WorldMapWidgets.h"
#include "meta/quests/quest/BaseQuest.h"
#include "state/framework/StateServices.h"
#include "state/runes/Accessory.h"
#include "state/runes/RuneData.h"
#include "state/user/BaseUser.h"

using engine::Object;
using EventWindowText::T;

namespace {

std::string Progress(int have, int need) { return std::to_string(std::clamp(have, 0, std::max(need, 0))) + "/" + std::to_string(need); }

std::string RuneTitle(const Data::RuneItem& r) {
    return LocalizeUtils::GetRuneName(r.Id) + "  " + std::to_string(r.Star + 1) + "*  +" + std::to_string(r.Level);
}

std::string StatLines(const Data::RuneItem& r, int level) {
    auto& data = BaseData::Instance();
    if (!data.HasLocalData(LocalDataType::RuneItem)) return "";
    auto row = data.GetLocalData<RuneItemData>(LocalDataType::RuneItem, r.Id);
    if (!row) return "";
    std::string out;
    for (const auto& s : row->GetBonus(r.Star, level)) out += (out.empty() ? "" : "\n") + RuneUtils::GetEnhanceDetails(s, "");
    return out;
}

std::string Describe(const LocalData::GiftList& gifts) { return EventWindowText::GiftLines(gifts); }

void InfoButton(Object* parent) {
    auto* info = ScreenWidgets::Button(parent, "BtnInfo", "?", {48, 48}, {415, 250}, {0.25f, 0.4f, 0.7f, 1});
    info->onClick().AddListener([] { EventWindowText::ShowInfo("event/enhance_support_description"); });
}

engine::ui::Button* SmallButton(Object* parent, const std::string& name, const std::string& text, engine::Vec2 size, engine::Vec2 pos,
                                engine::Color c) {
    auto* b = ScreenWidgets::Button(parent, name, text, size, pos, c);
    if (auto* l = ScreenWidgets::LabelOf(b->gameObject())) l->SetFontSize(20);
    return b;
}

} // namespace

std::vector<std::string> EnhanceSupportEventScene::TabKeys() const {
    return {"event/tab_enhance_sign_in", "event/tab_enhance_daily", "event/tab_enhance_advance", "event/tab_enhance_runes",
            "event/tab_enhance_shop"};
}

bool EnhanceSupportEventScene::TabShown(int) const { return EnhanceSupport::IsOpen(); }

bool EnhanceSupportEventScene::TabBadge(int i) const {
    switch (i) {
    case TAB_LOGIN: return EnhanceSupport::Event().CheckHaveGiftSignIn();
    case TAB_DAILY_QUEST: return EnhanceSupport::Daily().GetNumberCanReceive() > 0;
    case TAB_EVENT_QUEST: return EnhanceSupport::Advance().GetNumberCanReceive() > 0;
    }
    return false;
}

void EnhanceSupportEventScene::BuildContent(int i, Object* parent) {
    engine::Ref<EnhanceSupportEventScene> self(this);
    InfoButton(parent);
    auto timeLabel = [parent](engine::Ref<TimeRemainUI>& out) {
        auto* time = ScreenWidgets::Label(parent, "TimeRemain", "", {460, 30}, {-180, 250}, 18);
        auto* remain = time->gameObject()->AddComponent<TimeRemainUI>();
        remain->TimeLb = time;
        out = remain;
    };
    switch (i) {
    case TAB_LOGIN:
        timeLabel(signInTime);
        for (int k = 0; k < DAY_VIEWS; ++k)
            dayRows.emplace_back(EventOfferRowUI::Create(parent, "Day" + std::to_string(k),
                                                         {k < 4 ? -222.0f : 222.0f, 170.0f - 100.0f * float(k % 4)}, 436, 1));
        return;
    case TAB_DAILY_QUEST:
    case TAB_EVENT_QUEST: {
        const bool daily = i == TAB_DAILY_QUEST;
        if (daily) timeLabel(dailyTime);
        else ScreenWidgets::Label(parent, "Header", T("event/enhance_advance_header"), {600, 40}, {-120, 250}, 22);
        for (int k = 0; k < QUEST_ROWS; ++k)
            (daily ? dailyRows : advanceRows)
                .emplace_back(EventOfferRowUI::Create(parent, "Quest" + std::to_string(k), {0, 160.0f - 104.0f * float(k)}, 860));
        return;
    }
    case TAB_SHOP:
        ScreenWidgets::Label(parent, "Header", T("event/enhance_shop_header"), {600, 40}, {-120, 250}, 22);
        for (int k = 0; k < QUEST_ROWS; ++k)
            shopRows.emplace_back(EventOfferRowUI::Create(parent, "Bundle" + std::to_string(k), {0, 160.0f - 104.0f * float(k)}, 860));
        return;
    case TAB_ENHANCE_RUNES: {
        // The chosen rune and its two levels on the left.
        Object* info = ScreenWidgets::Panel(parent, "PanelInfoRune", {400, 470}, {-230, -25}, {0.16f, 0.14f, 0.12f, 1});
        auto* add = SmallButton(info, "BtnAddRune", T("event/enhance_choose_rune"), {260, 60}, {0, 180}, {0.35f, 0.3f, 0.5f, 1});
        add->onClick().AddListener([self] {
            if (auto* s = self.Get()) s->ShowPicker();
        });
        runeLb = ScreenWidgets::Label(info, "Rune", "", {380, 34}, {0, 120}, 22);
        ScreenWidgets::Label(info, "CurrTitle", T("event/enhance_current_level"), {380, 28}, {0, 80}, 18);
        currInfo = ScreenWidgets::Label(info, "CurrInfo", "", {380, 100}, {0, 20}, 17);
        ScreenWidgets::Label(info, "NextTitle", T("event/enhance_next_level"), {380, 28}, {0, -50}, 18);
        nextInfo = ScreenWidgets::Label(info, "NextInfo", "", {380, 100}, {0, -115}, 17);
        // The chance, the cost, the dust and the attempt on the right.
        Object* up = ScreenWidgets::Panel(parent, "PanelUpgrade", {440, 470}, {205, -25}, {0.16f, 0.14f, 0.12f, 1});
        rateSuccess = ScreenWidgets::Label(up, "Rate", "", {420, 34}, {0, 195}, 20);
        ScreenWidgets::Image(up, "ProgressBack", {380, 20}, {0, 160}, {0.05f, 0.05f, 0.05f, 1});
        auto* fill = ScreenWidgets::Image(up, "Progress", {380, 20}, {0, 160}, {0.35f, 0.75f, 0.3f, 1});
        fill->SetType(engine::ui::ImageType::Filled);
        fill->SetFillMethod(engine::FillMethod::Horizontal);
        fill->SetFillAmount(0);
        progress = fill;
        spentLbs.emplace_back(ScreenWidgets::Label(up, "Cost", "", {420, 30}, {0, 115}, 20));
        auto dustRow = [&](bool silver, float y) {
            ScreenWidgets::Label(up, silver ? "SilverName" : "GoldName", T(silver ? "event/enhance_silver_dust" : "event/enhance_gold_dust"),
                                 {150, 30}, {-130, y}, 20);
            auto* count = ScreenWidgets::Label(up, silver ? "SilverDust" : "GoldenDust", "", {90, 30}, {-20, y}, 20);
            auto* minus = SmallButton(up, silver ? "BtnMinusSilver" : "BtnMinusGolden", "-", {56, 48}, {70, y}, {0.5f, 0.3f, 0.2f, 1});
            auto* plus = SmallButton(up, silver ? "BtnSilver" : "BtnGolden", "+", {56, 48}, {140, y}, {0.3f, 0.5f, 0.25f, 1});
            minus->onClick().AddListener([self, silver] {
                if (auto* s = self.Get()) silver ? s->MinusSilverDustClick() : s->MinusGoldenDustClick();
            });
            plus->onClick().AddListener([self, silver] {
                if (auto* s = self.Get()) silver ? s->SilverDustClick() : s->GoldenDustClick();
            });
            (silver ? silverDust : goldenDust) = count;
            (silver ? minusSilverBtn : minusGoldenBtn) = minus;
            (silver ? silverDustBtn : goldenDustBtn) = plus;
        };
        dustRow(true, 50);
        dustRow(false, -10);
        auto* go = SmallButton(up, "BtnEnhance", T("event/enhance_button"), {220, 64}, {0, -100}, {0.25f, 0.6f, 0.25f, 1});
        go->onClick().AddListener([self] {
            if (auto* s = self.Get()) s->EnhanceClick();
        });
        enhanceBtn = go;
        resultLb = ScreenWidgets::Label(up, "Result", "", {420, 40}, {0, -180}, 24);
        // The picker over the whole tab.
        Object* picker = ScreenWidgets::Panel(parent, "PanelSelectRune", {860, 520}, {0, -15}, {0.1f, 0.08f, 0.06f, 0.98f});
        ScreenWidgets::Label(picker, "Title", T("event/enhance_choose_rune"), {600, 40}, {0, 225}, 24);
        for (int k = 0; k < PICKER_CELLS; ++k) {
            auto* cell = SmallButton(picker, "Rune" + std::to_string(k), "", {260, 70},
                                     {-280.0f + 280.0f * float(k % 3), 150.0f - 85.0f * float(k / 3)}, {0.3f, 0.26f, 0.4f, 1});
            pickerCells.emplace_back(cell);
        }
        auto* close = SmallButton(picker, "BtnClose", "X", {56, 56}, {395, 225}, {0.7f, 0.2f, 0.15f, 1});
        engine::Ref<Object> pickerRef(picker);
        close->onClick().AddListener([pickerRef] {
            if (auto* p = pickerRef.Get()) p->SetActive(false);
        });
        picker->SetActive(false);
        pickerGo = picker;
        return;
    }
    }
}

void EnhanceSupportEventScene::FillContent(int i) {
    switch (i) {
    case TAB_LOGIN: FillSignIn(); return;
    case TAB_DAILY_QUEST: FillQuests(true); return;
    case TAB_EVENT_QUEST: FillQuests(false); return;
    case TAB_SHOP: FillShop(); return;
    case TAB_ENHANCE_RUNES:
        runeSelect = nullptr;
        numbSilverDustUsed = numbGoldenDustUsed = 0;
        if (auto* p = pickerGo.Get()) p->SetActive(false);
        if (auto* r = resultLb.Get()) r->SetText("");
        InitUI();
        return;
    }
}

void EnhanceSupportEventScene::FillSignIn() {
    EnhanceSupportEventData& e = EnhanceSupport::Event();
    if (auto* t = signInTime.Get())
        t->SetTimeRemain(std::max<int64_t>(0, e.GetTimeSignInRemain()), T("event/next_reward_in"), "", TimeRemainFormatType::HHMMSS, "");
    const auto rows = EnhanceSupport::SignInDisplayOrder();
    engine::Ref<EnhanceSupportEventScene> self(this);
    EventRows::Fill(dayRows, rows.size(), [&](EventOfferRowUI* v, int k) {
        const GiftItemLocalData* row = rows[size_t(k)];
        const int id = row->Id();
        const LocalData::GiftList gifts = row->GetRawItemsData();
        v->Set(T("default/day_name") + " " + std::to_string(id + 1), Describe(gifts), gifts, T("button/btnclaim"), e.CanClaimSignIn(*row),
               e.IsClaimedSignIn(*row), [self, id] {
                   if (EnhanceSupport::ClaimSignIn(id))
                       if (auto* s = self.Get()) s->FillSignIn();
               });
    });
}

void EnhanceSupportEventScene::FillQuests(bool daily) {
    if (daily)
        if (auto* t = dailyTime.Get())
            t->SetTimeRemain(std::max<int64_t>(0, EnhanceSupport::Daily().GetTimeRemainReset()), T("event/reset_left_format"), "",
                             TimeRemainFormatType::HHMMSS, "");
    const EventType type = static_cast<EventType>(daily ? 52 : 53);
    QuestList quests = QuestManager::HasInstance() ? QuestManager::Instance().GetEventQuests(type, -1) : QuestList{};
    std::stable_sort(quests.begin(), quests.end(), [](const auto& a, const auto& b) {
        auto rank = [](const BaseQuest& q) { return q.GetData()->CanReceive() ? 0 : q.IsReceived() ? 2 : 1; };
        return rank(*a) < rank(*b);
    });
    auto& views = daily ? dailyRows : advanceRows;
    engine::Ref<EnhanceSupportEventScene> self(this);
    EventRows::Fill(views, quests.size(), [&](EventOfferRowUI* v, int k) {
        BaseQuest& q = *quests[size_t(k)];
        const Data::QuestItem& item = *q.GetData();
        const int id = q.id;
        std::string info = Progress(daily ? q.currentCount() : item.Count, q.Count());
        if (!daily && q.limitReceive > 0) info += "   " + LocalizeUtils::GetFormattedText("event/enhance_times", item.NumberReceive, q.limitReceive);
        const bool done = daily ? q.IsReceived() : (q.limitReceive > 0 && item.NumberReceive >= q.limitReceive);
        v->Set(EventHubText::Description(q.description), info, q.RawGifts(), T("button/btnclaim"), item.CanReceive(), done, [self, id, daily] {
            const bool ok = daily ? EnhanceSupport::ClaimDailyQuest(id) : EnhanceSupport::ClaimAdvanceQuest(id);
            if (auto* s = self.Get(); s && ok) s->FillQuests(daily);
        });
    });
}

void EnhanceSupportEventScene::FillShop() {
    const auto rows = EnhanceSupport::ShopRows();
    EventRows::Fill(shopRows, rows.size(), [&](EventOfferRowUI* v, int k) {
        const SaleBundleItemData* row = rows[size_t(k)];
        const LocalData::GiftList gifts = row->GetRawGiftsItemsData();
        v->Set(Describe(gifts), T("event/enhance_shop_again"), gifts, row->GetLocalPrice(), row->CanBuyIAP(), false,
               [row] { EnhanceSupport::BuyBundle(row, {}); });
    });
}

// ---- rune enhancing ----

Data::RuneItem* EnhanceSupportEventScene::ChosenInBag() const {
    if (!runeSelect) return nullptr;
    for (auto& r : BaseUser::Instance().Accessories().RuneData().Runes())
        if (r.get() == runeSelect) return r.get();
    return nullptr;
}

void EnhanceSupportEventScene::InitUI() {
    const EnhanceSupportEventData& e = EnhanceSupport::Event();
    if (auto* l = runeLb.Get()) l->SetText(T("event/enhance_no_rune"));
    if (auto* l = currInfo.Get()) l->SetText("");
    if (auto* l = nextInfo.Get()) l->SetText("");
    if (auto* l = rateSuccess.Get()) l->SetText("");
    if (auto* p = progress.Get()) p->SetFillAmount(0);
    if (auto* l = silverDust.Get()) l->SetText("0/" + std::to_string(e.SilverDust()));
    if (auto* l = goldenDust.Get()) l->SetText("0/" + std::to_string(e.GoldDust()));
    for (auto& s : spentLbs)
        if (auto* l = s.Get()) l->SetText(LocalizeUtils::GetFormattedText("event/enhance_cost", "0"));
    for (auto* b : {minusSilverBtn.Get(), minusGoldenBtn.Get()})
        if (b) b->gameObject()->SetActive(false);
    for (auto* b : {silverDustBtn.Get(), goldenDustBtn.Get(), enhanceBtn.Get()}) EventHubText::SetClaimState(b, false);
}

void EnhanceSupportEventScene::UpdateInfoUpgrade() {
    Data::RuneItem* rune = ChosenInBag();
    if (!rune) {
        InitUI();
        return;
    }
    const EnhanceSupportEventData& e = EnhanceSupport::Event();
    if (auto* l = runeLb.Get()) l->SetText(RuneTitle(*rune));
    if (auto* l = currInfo.Get()) l->SetText(StatLines(*rune, rune->Level));
    const bool top = rune->Level >= StateServices::Limits().LimitMaxEnhanceRune;
    if (auto* l = nextInfo.Get()) l->SetText(top ? T("event/enhance_top_level") : StatLines(*rune, rune->Level + 1));
    if (top) {
        // The rune stays chosen; there is nothing more to add.
        if (auto* l = rateSuccess.Get()) l->SetText("");
        if (auto* p = progress.Get()) p->SetFillAmount(0);
        for (auto* b : {silverDustBtn.Get(), goldenDustBtn.Get(), enhanceBtn.Get()}) EventHubText::SetClaimState(b, false);
        for (auto* b : {minusSilverBtn.Get(), minusGoldenBtn.Get()})
            if (b) b->gameObject()->SetActive(false);
        return;
    }
    const EnhanceBoost boost = EnhanceSupport::Boost(*rune, numbSilverDustUsed, numbGoldenDustUsed);
    if (auto* l = rateSuccess.Get()) l->SetText(LocalizeUtils::GetFormattedText("rune/rune_enhance_rate", boost.chance, boost.enhanceRatioBonus));
    if (auto* p = progress.Get()) p->SetFillAmount(std::clamp((boost.chance + boost.enhanceRatioBonus) / 100.0f, 0.0f, 1.0f));
    const auto price = RuneEnhanceUtils::GetPrice(*rune);
    LocalData::GiftList cost;
    if (price)
        for (const RewardItemData& p : *price)
            if (p.Quantity() != 0) cost.emplace_back(p.Id(), p.Quantity(), p.Type());
    if (!spentLbs.empty())
        if (auto* l = spentLbs[0].Get())
            l->SetText(LocalizeUtils::GetFormattedText("event/enhance_cost", cost.empty() ? "0" : Describe(cost)));
    if (auto* l = silverDust.Get()) l->SetText(std::to_string(numbSilverDustUsed) + "/" + std::to_string(e.SilverDust()));
    if (auto* l = goldenDust.Get()) l->SetText(std::to_string(numbGoldenDustUsed) + "/" + std::to_string(e.GoldDust()));
    if (auto* b = minusSilverBtn.Get()) b->gameObject()->SetActive(numbSilverDustUsed > 0);
    if (auto* b = minusGoldenBtn.Get()) b->gameObject()->SetActive(numbGoldenDustUsed > 0);
    EventHubText::SetClaimState(silverDustBtn.Get(), e.SilverDust() > numbSilverDustUsed);
    EventHubText::SetClaimState(goldenDustBtn.Get(), e.GoldDust() > numbGoldenDustUsed);
    EventHubText::SetClaimState(enhanceBtn.Get(), true);
}

void EnhanceSupportEventScene::HandleSelectedRuneOnClick(Data::RuneItem* rune) {
    runeSelect = rune;
    numbSilverDustUsed = numbGoldenDustUsed = 0;
    if (auto* p = pickerGo.Get()) p->SetActive(false);
    if (auto* r = resultLb.Get()) r->SetText("");
    UpdateInfoUpgrade();
}

void EnhanceSupportEventScene::AddDust(int& used, int held) {
    if (held <= 0 || !ChosenInBag()) return;
    used = std::min(held, used + 1);
    UpdateInfoUpgrade();
}

void EnhanceSupportEventScene::TakeBackDust(int& used) {
    used = std::max(0, used - 1);
    UpdateInfoUpgrade();
}

void EnhanceSupportEventScene::SilverDustClick() { AddDust(numbSilverDustUsed, EnhanceSupport::Event().SilverDust()); }
void EnhanceSupportEventScene::MinusSilverDustClick() { TakeBackDust(numbSilverDustUsed); }
void EnhanceSupportEventScene::GoldenDustClick() { AddDust(numbGoldenDustUsed, EnhanceSupport::Event().GoldDust()); }
void EnhanceSupportEventScene::MinusGoldenDustClick() { TakeBackDust(numbGoldenDustUsed); }

void EnhanceSupportEventScene::EnhanceClick() {
    Data::RuneItem* rune = ChosenInBag();
    if (!rune) return;
    const EnhanceSupport::AttemptResult r = EnhanceSupport::Enhance(rune, numbSilverDustUsed, numbGoldenDustUsed);
    if (r == EnhanceSupport::AttemptResult::Refused) return;
    numbSilverDustUsed = numbGoldenDustUsed = 0;
    if (auto* l = resultLb.Get())
        l->SetText(T(r == EnhanceSupport::AttemptResult::Success ? "event/enhance_success" : "event/enhance_failure"));
    UpdateInfoUpgrade();
}

void EnhanceSupportEventScene::ShowPicker() {
    Object* picker = pickerGo.Get();
    if (!picker) return;
    auto& runes = BaseUser::Instance().Accessories().RuneData().Runes();
    std::vector<Data::RuneItem*> list;
    for (auto& r : runes)
        if (r) list.push_back(r.get());
    // The strongest first: star, then level.
    std::stable_sort(list.begin(), list.end(), [](auto* a, auto* b) { return a->Star != b->Star ? a->Star > b->Star : a->Level > b->Level; });
    engine::Ref<EnhanceSupportEventScene> self(this);
    for (int k = 0; k < int(pickerCells.size()); ++k) {
        engine::ui::Button* cell = pickerCells[size_t(k)].Get();
        if (!cell) continue;
        cell->gameObject()->SetActive(k < int(list.size()));
        if (k >= int(list.size())) continue;
        Data::RuneItem* rune = list[size_t(k)];
        EventWindowText::SetButtonText(cell, RuneTitle(*rune));
        cell->onClick().RemoveAllListeners();
        cell->onClick().AddListener([self, rune] {
            if (auto* s = self.Get()) s->HandleSelectedRuneOnClick(rune);
        });
    }
    picker->SetActive(true);
}

namespace EnhanceSupportScenes {

void Install() {
    EnhanceSupport::Install();
    NxApplication::RegisterController<EnhanceSupportEventScene>(EnhanceSupportEventScene::SCENE_NAME);
    // While the event runs, a balloon floats over the map with its countdown and its waiting
    // rewards; a tap marks the event seen this run and opens it.
    static engine::Ref<SwingController> balloon;
    static constexpr int kEnhanceSupport = 50;
    auto build = WorldMapEvents::buildButtons;
    WorldMapEvents::buildButtons = [build](engine::Object* bar) {
        if (build) build(bar);
        if (!bar) return;
        SwingController* b = SwingController::Create(bar, "BtnEnhanceSupport", EventWindowText::T("worldmap/enhance_support"),
                                                     {{-60, -110, 0}, {-10, -85, 0}, {40, -125, 0}, {-30, -150, 0}},
                                                     {0.75f, 0.88f, 1, 1});
        // The event's longer name inside the balloon's face.
        if (auto* l = ScreenWidgets::LabelOf(b->gameObject())) l->SetFontSize(15);
        b->gameObject()->SetActive(false);
        balloon = b;
    };
    auto update = WorldMapEvents::updateBadges;
    WorldMapEvents::updateBadges = [update] {
        if (update) update();
        SwingController* b = balloon.Get();
        if (!b) return;
        BaseEventItemData* record = EventRecords::Get(kEnhanceSupport);
        const bool open = record && EnhanceSupport::IsOpen();
        if (open)
            b->SetData(record->TimeRemain(), [] {
                if (BaseEventItemData* r = EventRecords::Get(kEnhanceSupport)) r->FirstOpened = true;
                EventService::Instance().OpentEvent(static_cast<EventType>(kEnhanceSupport));
            }, EnhanceSupport::GetNumberCanReceiveEnhanceSupport());
        b->gameObject()->SetActive(open);
    };
    EventMapButtons::AddRefreshStep([] { EnhanceSupport::UpdateAtWorldMap(); });
}

} // namespace EnhanceSupportScenes
