#include "liveops/seasonal/christmas/ChristmasScreens.h"

#include "data/gifts/GiftData.h"
#include "data/shop/SaleBundleItemData.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/scenes/NxSceneManager.h"
#include "liveops/seasonal/SeasonalCommon.h"
#include "liveops/seasonal/SeasonalScene.h"
#include "liveops/seasonal/christmas/ChristmasEventData.h"
#include "meta/quests/quest/QuestManager.h"
#include "meta/shop/store/ShopService.h"

using Seasonal::Text;

namespace ChristmasScreens {

namespace {

constexpr int kPlayVictory = 21;

ChristmasEventQuest* Set() {
    return QuestManager::HasInstance() ? EventQuestSets::Get<ChristmasEventQuest>(EventType::NEW_CHRISTMAS) : nullptr;
}

// The quest's own text (its kind sets it in the current language); a key where a row names one.
std::string Description(const BaseQuest& q) {
    const std::string& d = q.description;
    return LocalizeUtils::HasText(d) ? LocalizeUtils::GetText(d) : d;
}

SeasonalRow QuestRow(BaseQuest& q, bool isCount) {
    SeasonalRow row;
    row.title = Description(q);
    row.gifts = q.RawGifts();
    const int target = q.Count();
    row.status = std::to_string(std::min(q.currentCount(), target)) + "/" + std::to_string(target);
    const bool received = q.IsReceived();
    SetClaimRow(row, received, q.GetData() && q.CanReceive(), nullptr);
    BaseQuest* quest = &q;
    row.onClick = [quest, isCount] { Christmas::ClaimQuest(*quest, isCount); };
    return row;
}

std::vector<SeasonalRow> QuestRows() {
    std::vector<SeasonalRow> rows;
    ChristmasEventData& r = Christmas::Record();
    ChristmasEventQuest* set = Set();
    if (!set) return rows;
    if (auto quests = set->GetQuests(-1))
        for (const auto& q : *quests)
            if (q && static_cast<int>(q->questType) != kPlayVictory && r.DailyQuest().Get(q->id)) rows.push_back(QuestRow(*q, false));
    // The count quest: the claimable one, else the first open one, else the last.
    BaseQuest* shown = nullptr;
    for (const auto& q : set->GetCountQuest())
        if (q && q->GetData() && q->CanReceive()) {
            shown = q.get();
            break;
        }
    if (!shown)
        for (const auto& q : set->GetCountQuest())
            if (q && q->GetData()) {
                shown = q.get();
                if (!q->IsReceived()) break;
            }
    if (shown) rows.push_back(QuestRow(*shown, true));
    SeasonalRow exchange;
    exchange.title = Text("event/christmas_exchange");
    exchange.gifts = {LocalData::GiftItem(0, r.Snowflakes(), ItemType::SnowFlakes)};
    exchange.status = r.CheckCanExchangeRewards() ? Text("event/christmas_exchange_ready") : "";
    exchange.button = Text("event/christmas_exchange_open");
    exchange.enabled = true;
    exchange.onClick = [] {
        if (NxSceneManager* m = NxSceneManager::Instance()) m->PopUp("ChristmasEventExchangeScene");
    };
    rows.push_back(exchange);
    return rows;
}

std::string QuestHeader() {
    ChristmasEventData& r = Christmas::Record();
    std::string h = LocalizeUtils::GetFormattedText("event/christmas_balance", r.Snowflakes());
    if (!r.CheckLastDayEvent() && r.nextTimeResetSeconds > 0) {
        h += "   " + LocalizeUtils::GetFormattedText("event/bm_refresh_in", Seasonal::Clock(r.GetTimeRemainEndDay()));
    }
    return h;
}

std::vector<SeasonalRow> BundleRows(int position) {
    std::vector<SeasonalRow> rows;
    auto bundle = Seasonal::Row<SaleBundleItemData>(LocalDataType::EVENT_CHRISTMAS_HOHOHO_BUNDLE, position);
    if (!bundle) return rows;
    ChristmasEventData& r = Christmas::Record();
    SeasonalRow row;
    row.title = LocalizeUtils::GetFormattedText("event/sale_off", bundle->GetSaleOffPercentDisplay());
    row.gifts = bundle->GetRawGiftsItemsData(true);
    row.status = bundle->GetPreviousLocalPrice();
    const bool bought = r.IsPurchasedBundle(*bundle);
    row.done = bought;
    row.button = bought ? Text("button/reward_video_received") : bundle->GetLocalPrice();
    row.enabled = !bought && r.CanPurchaseBundle(*bundle);
    row.onClick = [position] {
        auto b = Seasonal::Row<SaleBundleItemData>(LocalDataType::EVENT_CHRISTMAS_HOHOHO_BUNDLE, position);
        if (!b) return;
        ShopService::Instance().BuyChristmasBundle(b.get(), Seasonal::ShowWhenBought());
    };
    rows.push_back(row);
    return rows;
}

std::vector<SeasonalRow> ExchangeRows() {
    ChristmasEventData& r = Christmas::Record();
    auto fill = [&r](const EventChristmasExchangeData& data, int position, SeasonalRow& row) {
        // A row whose gifts can no longer all be granted is not shown.
        if (!Seasonal::CanGrantAll(data.GetGiftItems())) return false;
        const int count = r.GetLimiteValueExchange(data.Id());
        const bool available = count < data.LimiteExchange;
        row.title = Text("quest/available") + ": " + std::to_string(count) + "/" + std::to_string(data.LimiteExchange);
        row.gifts = data.GetGiftItems();
        row.status = available ? LocalizeUtils::GetFormattedText("event/christmas_price", data.Price) : Text("event/sold_out");
        row.done = !available;
        row.button = Text("event/christmas_exchange_button");
        row.enabled = r.CheckCanExchangeRewards(&data);
        row.onClick = [position] {
            auto d = Seasonal::Row<EventChristmasExchangeData>(LocalDataType::EVENT_CHRISTMAS_EXCHANGE_REWARDS, position);
            if (!d || !Christmas::Record().CheckCanExchangeRewards(d.get())) return;
            PopUpUtils::ShowRequirePopup(Text("popup/require_buy_item"), [position](bool yes) {
                if (!yes) return;
                auto again = Seasonal::Row<EventChristmasExchangeData>(LocalDataType::EVENT_CHRISTMAS_EXCHANGE_REWARDS, position);
                LocalData::GiftList gifts;
                if (again && Christmas::Exchange(*again, &gifts)) {
                    Seasonal::ShowGifts(gifts);
                    Seasonal::Post(3);
                }
            });
        };
        return true;
    };
    return TableRows<EventChristmasExchangeData>(LocalDataType::EVENT_CHRISTMAS_EXCHANGE_REWARDS, fill);
}

bool Open() { return Christmas::Record().IsOpenEvent(); }
int64_t Remain() { return Christmas::Record().TimeRemain(); }

} // namespace

void Register() {
    SeasonalWindowDef w{"MerryChristmasEventScene", "event/christmas_title", {}};
    w.tabs.push_back(MakeTab(35, "event/tab_christmas", QuestHeader, QuestRows, Open, Remain, [] {
        return Christmas::Record().GetNumberCanReceive() > 0 || Christmas::Record().CheckCanExchangeRewards();
    }));
    for (int position = 0; position < 2; ++position) {
        w.tabs.push_back(MakeTab(36 + position, position == 0 ? "event/tab_christmas_hohoho" : "event/tab_christmas_kissmas",
                                 Seasonal::TextOf("event/christmas_bundle_header"),
                                 [position] { return BundleRows(position); }, Open, Remain));
    }
    SeasonalScene::Register(std::move(w));

    SeasonalWindowDef ex{"ChristmasEventExchangeScene", "event/christmas_exchange", {}};
    ex.tabs.push_back(MakeTab(
        35, "event/tab_christmas_exchange",
        [] { return LocalizeUtils::GetFormattedText("event/christmas_balance", Christmas::Record().Snowflakes()); }, ExchangeRows,
        Open, nullptr, [] { return Christmas::Record().CheckCanExchangeRewards(); }));
    SeasonalScene::Register(std::move(ex));
}

} // namespace ChristmasScreens
