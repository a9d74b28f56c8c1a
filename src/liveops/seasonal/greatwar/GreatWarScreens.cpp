#include "liveops/seasonal/greatwar/GreatWarScreens.h"

#include <algorithm>

#include "data/shop/SaleBundleItemData.h"
#include "data/shop/ShopItemData.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/widgets/HudTextManager.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/scenes/NxSceneManager.h"
#include "liveops/seasonal/SeasonalCommon.h"
#include "liveops/seasonal/SeasonalScene.h"
#include "liveops/seasonal/greatwar/GreatWarEventData.h"
#include "meta/shop/store/ShopService.h"
#include "meta/title/WorldmapSelectMapData.h"
#include "state/framework/StateServices.h"
#include "state/progress/Info.h"
#include "state/user/BaseUser.h"

using Seasonal::Text;

namespace GreatWarScreens {

namespace {

std::string TrackText(int starType) { return Text("reward/greatwar_star_" + std::to_string(starType)); }

void GoToMap(int starType) {
    const Data::MapPlayData play = BaseUser::Instance().InfoData().CalculateMapIdCanPlay(static_cast<Data::StarType>(starType));
    WorldmapSelectMapData data;
    data.MapId = play.MapId;
    data.GameMode = play.gameMode;
    data.DifficultyType = play.difficultyType;
    if (NxSceneManager* m = NxSceneManager::Instance()) m->Close();
    if (EventDispatcher* d = EventDispatcher::Instance)
        d->PostEvent(EventDispatcher::Sender(d), EventID::SELECT_MAP_WORLDMAP, std::any(data));
}

std::vector<SeasonalRow> TrackRows(int starType) {
    std::vector<SeasonalRow> rows;
    GreatWarEventData& r = GreatWar::Record();
    const int stars = GreatWarEventData::StarCurrent(starType);
    // The bonus of the track.
    for (const auto& bonus : Seasonal::Rows<SaleBundleItemData>(LocalDataType::GREAT_WAR_CAMPAIGN_BONUS)) {
        if (!bonus || bonus->Id() != starType) continue;
        SeasonalRow row;
        row.title = Text("reward/greatwar_bonus");
        row.gifts = bonus->GetRawGiftsItemsData(false);
        row.status = bonus->IsPassCondition() ? "" : bonus->GetAllConditionDetails();
        const bool received = r.IsReceivedBonus(starType);
        SetClaimRow(row, received, r.CanReceiveBonus(starType, bonus.get()),
                    [starType](LocalData::GiftList* gifts) { return GreatWar::ClaimBonus(starType, gifts); });
        rows.push_back(row);
    }
    auto table = GreatWarEventData::GetLocalData(starType);
    const size_t start = size_t(std::max(0, r.GetIdStart(starType)));
    // The first row left to claim leads; the rows after it follow in order.
    size_t first = start;
    while (first < table.size() && table[first] && r.IsReceivedCampaignMap(starType, *table[first])) ++first;
    if (first >= table.size() && !table.empty()) first = std::max(start, table.size() - 1);
    for (size_t i = first; i < table.size() && rows.size() < size_t(SeasonalScene::ROWS); ++i) {
        const auto& data = table[i];
        if (!data) continue;
        SeasonalRow row;
        const int need = data->ItemBuyQuantity();
        row.title = LocalizeUtils::GetFormattedText("reward/greatwar_quest", need, TrackText(starType));
        row.gifts = data->GetGifts();
        row.status = std::to_string(std::min(stars, need)) + "/" + std::to_string(need);
        const bool received = r.IsReceivedCampaignMap(starType, *data);
        const bool complete = r.CanReceiveCampaignMap(starType, *data, stars);
        row.done = received;
        row.button = received ? Text("button/reward_video_received") : complete ? Text("button/btnclaim") : Text("reward/greatwar_btn_go");
        row.enabled = !received;
        const int position = int(i);
        row.onClick = [starType, position, complete] {
            auto t = GreatWarEventData::GetLocalData(starType);
            if (position >= int(t.size()) || !t[size_t(position)]) return;
            if (!complete) {
                GoToMap(starType);
                return;
            }
            LocalData::GiftList gifts;
            if (GreatWar::ClaimMilestone(starType, *t[size_t(position)], &gifts) && !gifts.empty())
                if (HudTextManager* hud = HudTextManager::Instance()) {
                    LocalizeItem item;
                    item.type = gifts.front().Type;
                    item.id = gifts.front().Id;
                    item.quantity = gifts.front().Quantity;
                    hud->ShowGiftText(LocalizeUtils::GetItemName(item, true), {0, 0}, 150, 1);
                }
        };
        rows.push_back(row);
    }
    return rows;
}

int Points(GreatWarEventData& r, const SaleBundleItemData& row) {
    int p = 0;
    if (r.CanBuyBundle(row)) p += 1000;
    if (row.productID().empty() && row.ItemBuyQuantity() < 1) p += 100;
    if (r.IsLimitBuyBundle(row)) p -= 1000;
    return p;
}

std::vector<SeasonalRow> ShopRows() {
    std::vector<SeasonalRow> rows;
    GreatWarEventData& r = GreatWar::Record();
    auto table = Seasonal::Rows<SaleBundleItemData>(LocalDataType::GREAT_WAR_SHOP);
    std::stable_sort(table.begin(), table.end(), [&r](const auto& a, const auto& b) {
        if (!a || !b) return bool(a);
        return Points(r, *a) > Points(r, *b);
    });
    static const char* titles[] = {"shop/shop_ancient_4", "shop/shop_ancient_5", "event/bm_mega_rune_pack",
                                   "reward/greatwar_shop_royal_pack"};
    for (const auto& data : table) {
        if (!data) continue;
        SeasonalRow row;
        row.title = data->Id() >= 0 && data->Id() < 4 ? Text(titles[data->Id()]) : "";
        row.gifts = data->GetRawGiftsItemsData(true);
        const bool canBuy = r.CanBuyBundle(*data);
        const bool unlocked = r.IsUnlockBundle(*data);
        row.status = std::to_string(r.GetOrCreateNumberBuyShop(data->Id())) + "/" + std::to_string(data->LimitTotalNumber());
        if (canBuy) row.button = data->productID().empty() ? Text("event/free_name") : data->GetLocalPrice();
        else if (unlocked) row.button = Text("reward/greatwar_soldout");
        else row.button = data->GetAllConditionDetails();
        row.done = !canBuy;
        row.enabled = canBuy;
        const int id = data->Id();
        row.onClick = [id] {
            for (const auto& b : Seasonal::Rows<SaleBundleItemData>(LocalDataType::GREAT_WAR_SHOP)) {
                if (!b || b->Id() != id) continue;
                if (b->productID().empty()) {
                    LocalData::GiftList gifts;
                    if (GreatWar::TakeFreeShopRow(*b, &gifts)) Seasonal::ShowGifts(gifts);
                } else {
                    std::shared_ptr<SaleBundleItemData> bundle = b;
                    ShopService::Instance().BuyGreatWarBundle(
                        b.get(),
                        [bundle](bool ok, const LocalData::GiftList& gifts) {
                            if (!ok) {
                                GreatWar::DropRuneChoice(*bundle);
                                return;
                            }
                            Seasonal::ShowGifts(gifts);
                            Seasonal::Post(3);
                        },
                        &GreatWar::KeepRuneChoice);
                }
                return;
            }
        };
        rows.push_back(row);
    }
    return rows;
}

bool Open() { return GreatWar::Record().IsOpenEvent(); }

// A track's rules: what the track counts and what starring every map on it pays.
std::string TrackInfo(int starType) {
    static const char* modes[] = {"map/map_mode_normal", "map/map_mode_hard", "map/map_mode_challenge"};
    const std::string track = TrackText(starType);
    std::string bonus;
    for (const auto& row : Seasonal::Rows<SaleBundleItemData>(LocalDataType::GREAT_WAR_CAMPAIGN_BONUS)) {
        if (!row || row->Id() != starType) continue;
        for (const auto& g : row->GetRawGiftsItemsData(false)) {
            if (!bonus.empty()) bonus += ", ";
            bonus += LocalizeUtils::GetItemName(LocalizeItem{g.Type, g.Id, g.Quantity}, true);
        }
        break;
    }
    const int stars = StateServices::Content().MaxNumberStarNormal * StateServices::Limits().LimitNumberMap;
    return LocalizeUtils::GetFormattedText("reward/greatwar_campaign_info", Text(modes[starType]), track) + "\n" +
           LocalizeUtils::GetFormattedText("reward/greatwar_campaign_reward", stars, track, bonus);
}

// The shop's rules: one line per row in table order, each row's buy limit and, for the paid
// rows, the map that unlocks it. A row without a line still keeps its line break.
std::string ShopInfo() {
    std::string text;
    for (const auto& row : Seasonal::Rows<SaleBundleItemData>(LocalDataType::GREAT_WAR_SHOP)) {
        if (!row) continue;
        const std::string key = "popup/greatwar_shop_info_" + std::to_string(row->Id());
        if (row->Id() == 0) {
            if (LocalizeUtils::HasText(key)) text += LocalizeUtils::GetFormattedText(key, row->LimitTotalNumber());
        } else if (row->Id() >= 1 && row->Id() <= 3 && row->conditions) {
            for (const auto& c : *row->conditions) {
                if (!c || c->conditionType != SaleBundleConditionType::PassMap) continue;
                if (LocalizeUtils::HasText(key))
                    text += LocalizeUtils::GetFormattedText(key, row->LimitTotalNumber(), c->ConditionValue + 1,
                                                            Text("map/map_mode_normal"));
                break;
            }
        }
        text += "\n";
    }
    return text;
}

} // namespace

void Register() {
    SeasonalWindowDef w{"GreatWarEventScene", "event/great_war_title", {}};
    static const char* names[] = {"event/tab_great_war_normal", "event/tab_great_war_nightmare", "event/tab_great_war_challenge"};
    for (int t = 0; t < 3; ++t) {
        SeasonalTab tab = MakeTab(
            25 + t, names[t],
            [t] {
                return LocalizeUtils::GetFormattedText("reward/greatwar_progress", GreatWar::Record().GetProgress(t)) + "   " +
                       std::to_string(GreatWarEventData::StarCurrent(t)) + "/" + std::to_string(GreatWarEventData::StarLimit(t));
            },
            [t] { return TrackRows(t); }, Open, nullptr,
            [t] { return GreatWar::Record().CanReceiveCampaignMap(t) || GreatWar::Record().CanReceiveBonus(t); });
        tab.info = [t] { return TrackInfo(t); };
        w.tabs.push_back(tab);
    }
    SeasonalTab shop = MakeTab(28, "event/tab_great_war_shop", Seasonal::TextOf("event/great_war_shop_header"), ShopRows, Open,
                               nullptr, [] { return GreatWar::Record().CanReceiveShop(); });
    shop.info = ShopInfo;
    w.tabs.push_back(shop);
    SeasonalScene::Register(std::move(w));
}

} // namespace GreatWarScreens
