// Each seasonal tab that has rules shows an info button over its content; the button opens the
// rules in the large notice. Tabs without rules show none.
#include <algorithm>

#include "data/shop/SaleBundleItemData.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/StandardPopups.h"
#include "state/framework/StateServices.h"
#include "engine/ui/Text.h"
#include "tests/liveops/seasonal/SeasonalFixture.h"

namespace seasonaltest {
namespace {

std::string T(const char* key) { return LocalizeUtils::GetText(key); }

struct TabInfo {
    int type;           // the schedule that opens the event (-1: always open)
    const char* button; // its world-map button
    const char* scene;
    int tab;
    const char* infoKey; // a text the rules show, nullptr for a tab without an info button
};
const TabInfo kTabs[] = {
    {43, "BtnValentines", "Valentines", 0, "event/valentine_event_dark_love_info"},
    {43, "BtnValentines", "Valentines", 1, "event/valentine_event_demon_angle_info"},
    {43, "BtnValentines", "Valentines", 2, nullptr},
    {43, "BtnValentines", "Valentines", 3, "event/valentine_event_shop_info"},
    {21, "BtnAutumn", "AutumnFestivalScene", 0, "event/autumn_festival_rule"},
    {21, "BtnAutumn", "AutumnFestivalScene", 1, "event/autumn_festival_rule"},
    {21, "BtnAutumn", "AutumnFestivalScene", 2, "event/autumn_festival_rule"},
    {21, "BtnAutumn", "AutumnFestivalScene", 3, "event/autumn_festival_mid_rule"},
    {29, "BtnHalloween", "HalloweenEventScene", 0, nullptr},
    // The Great War's rules are filled in: a track's name its mode, the shop's its bundles.
    {-1, "BtnGreatWar", "GreatWarEventScene", 0, "map/map_mode_normal"},
    {-1, "BtnGreatWar", "GreatWarEventScene", 2, "map/map_mode_challenge"},
    {-1, "BtnGreatWar", "GreatWarEventScene", 3, "shop/shop_ancient_4"},
};

class InfoButtonTest : public SeasonalTest {
public:
    // The window opened from the world map with the tab chosen.
    SeasonalScene* OpenTab(const TabInfo& c) {
        if (!Press("WorldMap", std::string("Canvas/Menu/") + c.button)) return nullptr;
        if (!RunUntil([&] { return mgr->IsSceneActive(c.scene) && !mgr->IsBusy(); })) return nullptr;
        // The festival's rules open by themselves the first time; they are read first.
        for (int k = 0; k < 3 && !mgr->PopUpStack().empty(); ++k) {
            mgr->Close();
            Settle();
        }
        if (!Press(c.scene, "Canvas/Panel/Tabs/Tab" + std::to_string(c.tab))) return nullptr;
        for (int k = 0; k < 3 && !mgr->PopUpStack().empty(); ++k) {
            mgr->Close();
            Settle();
        }
        return Ctrl<SeasonalScene>(c.scene);
    }
};

TEST_F(InfoButtonTest, EachTabWithRulesOpensThemInTheLargeNotice) {
    for (const TabInfo& c : kTabs) {
        SCOPED_TRACE(std::string(c.scene) + " tab " + std::to_string(c.tab));
        EventService::Instance().IsUpdateEvent = false;
        StartSeasonal(c.type < 0 ? std::vector<Entry>{} : Schedule(c.type, kT0));
        SeasonalScene* scene = OpenTab(c);
        ASSERT_NE(scene, nullptr);
        ASSERT_EQ(scene->tabIndex, c.tab);
        engine::Object* info = Widget(c.scene, "Canvas/Panel/BtnInfo");
        ASSERT_NE(info, nullptr);
        if (!c.infoKey) {
            EXPECT_FALSE(info->activeSelf()) << "a tab without rules has no info button";
        } else {
            ASSERT_TRUE(info->activeSelf());
            ASSERT_TRUE(Press(c.scene, "Canvas/Panel/BtnInfo"));
            ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("NotifyRequireLargePopupScene") && !mgr->IsBusy(); }));
            auto* popup = Ctrl<NotifyRequireLargePopupScene>("NotifyRequireLargePopupScene");
            ASSERT_NE(popup, nullptr);
            ASSERT_TRUE(popup->titleLb.Get() && popup->lbText.Get());
            EXPECT_EQ(popup->titleLb->text(), T("popup/title_require"));
            const std::string rules = T(c.infoKey);
            ASSERT_FALSE(rules.empty());
            EXPECT_NE(popup->lbText->text().find(rules), std::string::npos) << popup->lbText->text();
            mgr->Close();
            Settle();
            EXPECT_TRUE(mgr->IsSceneActive(c.scene)) << "the window stays under the notice";
        }
        mgr->GoHome();
        Settle();
        rt.reset();
        NxApplication::Clear();
    }
}

TEST_F(InfoButtonTest, AGreatWarTrackTellsWhatItCountsAndWhatItPays) {
    StartSeasonal({});
    const SeasonalWindowDef* def = SeasonalScene::Find("GreatWarEventScene");
    ASSERT_NE(def, nullptr);
    ASSERT_GE(def->tabs.size(), 4u);
    // Each track names its mode and stars, and the stars of every map and the bonus it pays.
    static const char* modes[] = {"map/map_mode_normal", "map/map_mode_hard", "map/map_mode_challenge"};
    const int allStars = StateServices::Content().MaxNumberStarNormal * StateServices::Limits().LimitNumberMap;
    ASSERT_GT(allStars, 0);
    for (int t = 0; t < 3; ++t) {
        SCOPED_TRACE(t);
        ASSERT_TRUE(def->tabs[size_t(t)].info);
        const std::string info = def->tabs[size_t(t)].info();
        const size_t br = info.find('\n');
        ASSERT_NE(br, std::string::npos) << "two parts on two lines";
        const std::string what = info.substr(0, br), pays = info.substr(br + 1);
        const std::string track = T(("reward/greatwar_star_" + std::to_string(t)).c_str());
        EXPECT_NE(what.find(T(modes[t])), std::string::npos) << what;
        EXPECT_NE(what.find(track), std::string::npos) << what;
        EXPECT_NE(pays.find(std::to_string(allStars) + " " + track), std::string::npos) << pays;
        EXPECT_EQ(pays.find('{'), std::string::npos) << "every blank filled: " << pays;
        EXPECT_GT(pays.size(), T("reward/greatwar_campaign_reward").size() - 9) << "the bonus is named: " << pays;
    }
    // The shop keeps one line per row in table order: the first row's limit, and the limit and
    // unlocking map of each later row that waits for a map; a row without one keeps an empty line.
    ASSERT_TRUE(def->tabs[3].info);
    const std::string shop = def->tabs[3].info();
    const auto rows = Seasonal::Rows<SaleBundleItemData>(LocalDataType::GREAT_WAR_SHOP);
    ASSERT_FALSE(rows.empty());
    std::vector<std::string> lines;
    for (size_t at = 0, br; (br = shop.find('\n', at)) != std::string::npos; at = br + 1) lines.push_back(shop.substr(at, br - at));
    ASSERT_EQ(lines.size(), rows.size()) << shop;
    bool sawMapLine = false, sawEmpty = false;
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(rows[i]->Id()));
        int map = -1;
        if (rows[i]->conditions)
            for (const auto& c : *rows[i]->conditions)
                if (c && c->conditionType == SaleBundleConditionType::PassMap) map = c->ConditionValue + 1;
        const std::string limit = std::to_string(rows[i]->LimitTotalNumber());
        if (rows[i]->Id() == 0) {
            EXPECT_EQ(lines[i], LocalizeUtils::GetFormattedText("popup/greatwar_shop_info_0", rows[i]->LimitTotalNumber()));
        } else if (map > 0) {
            sawMapLine = true;
            EXPECT_NE(lines[i].find("map " + std::to_string(map) + " "), std::string::npos) << lines[i];
            EXPECT_NE(lines[i].find(T("map/map_mode_normal")), std::string::npos) << lines[i];
            EXPECT_NE(lines[i].find(limit), std::string::npos) << lines[i];
        } else {
            sawEmpty = true;
            EXPECT_EQ(lines[i], "") << "a row that waits for no map adds no rules";
        }
    }
    EXPECT_TRUE(sawMapLine && sawEmpty) << "the shipped shop has rows of both kinds";
}

} // namespace
} // namespace seasonaltest
