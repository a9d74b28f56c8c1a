/*
 * Registers the Great War window with four tabs, one for each of three star tracks and one for the
 * shop. Each tab is a bundle of callbacks that read GreatWar::Record() when they are called, so
 * texts, remaining time and claim checks follow the current state. A tab's build callback puts a
 * controller on the content object, and refresh looks it up there and calls SetData, so refresh
 * does nothing until build has run.
 */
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
#include "liveops/seasonal/greatwar/GreatWarQuestUI.h"
#include "liveops/seasonal/greatwar/GreatWarShopItemUI.h"
#include "liveops/seasonal/greatwar/OfflineEventScene.h"
#include "engine/core/Object.h"
#include "meta/shop/store/ShopService.h"
#include "meta/worldmap/WorldmapSelectMapData.h"
#include "state/framework/StateServices.h"
#include "state/progress/Info.h"
#include "state/user/BaseUser.h"

using Seasonal::Text;

namespace GreatWarScreens {

namespace {

std::string TrackText(int starType) { return Text("reward/greatwar_star_" + std::to_string(starType)); }

bool Open() { return GreatWar::Record().IsOpenEvent(); }

// A track's rules: what the track counts and what starring every map on it pays.
std::string TrackInfo(int starType) {
    // Indexed by starType without a check, so callers must pass 0 to 2. Register does so, and a
    // new track needs an entry here as well.
    static const char* modes[] = {"map/map_mode_normal", "map/map_mode_hard", "map/map_mode_challenge"};
    const std::string track = TrackText(starType);
    std::string bonus;
    for (const auto& row : Seasonal::Rows<SaleBundleItemData>(LocalDataType::GREAT_WAR_CAMPAIGN_BONUS)) {
        // Only the first row with the track's id is used. Its gifts are joined with commas, and
        // with no such row the bonus text stays empty.
        if (!row || row->Id() != starType) continue;
        for (const auto& g : row->GetRawGiftsItemsData(false)) {
            if (!bonus.empty()) bonus += ", ";
            bonus += LocalizeUtils::GetItemName(LocalizeItem{g.Type, g.Id, g.Quantity}, true);
        }
        break;
    }
    // The total is the stars one map can give times the number of maps: 3 stars on 100 maps would
    // make 300. The same total is used for every track.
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
        // Row 0 needs only its buy limit. Rows 1 to 3 take their line from their first PassMap
        // condition, so without one they add no text, and neither does any other id.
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
    // The callbacks capture t by value because they run long after the loop has ended. The first
    // argument runs through 25, 26 and 27 and the shop takes 28, so a fourth track would repeat
    // the shop's number.
    for (int t = 0; t < 3; ++t) {
        SeasonalTab tab = MakeTab(
            25 + t, names[t],
            [t] { return LocalizeUtils::GetFormattedText("reward/greatwar_progress", GreatWar::Record().GetProgress(t)); },
            Open, [] { return GreatWar::Record().TimeRemain(); },
            [t] { return GreatWar::Record().CanReceiveCampaignMap(t) || GreatWar::Record().CanReceiveBonus(t); });
        tab.info = [t] { return TrackInfo(t); };
        // The same t serves as tab index and star type, so the order of names must follow the star
        // types.
        tab.build = [t](engine::Object* content) { GreatWarController::Create(content, t, t); };
        tab.refresh = [](engine::Object* content) {
            // The lookup finds nothing if this content has no controller yet, and the refresh is
            // then skipped.
            if (auto* c = content->GetComponent<GreatWarController>()) c->SetData();
        };
        w.tabs.push_back(tab);
    }
    SeasonalTab shop = MakeTab(28, "event/tab_great_war_shop", Seasonal::TextOf("event/great_war_shop_header"), Open,
                               [] { return GreatWar::Record().TimeRemain(); }, [] { return GreatWar::Record().CanReceiveShop(); });
    shop.info = ShopInfo;
    shop.build = [](engine::Object* content) { GreatWarShopController::Create(content, 3); };
    shop.refresh = [](engine::Object* content) {
        if (auto* c = content->GetComponent<GreatWarShopController>()) c->SetData();
    };
    w.tabs.push_back(shop);
    // The window definition is moved away here, so all tabs must have been added before this call.
    SeasonalScene::Register(std::move(w), [](engine::Object* root) { return root->AddComponent<OfflineEventScene>(); });
}

} // namespace GreatWarScreens
