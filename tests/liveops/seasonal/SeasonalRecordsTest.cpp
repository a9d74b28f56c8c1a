// The seasonal records read and written from their member lists: the saved text comes back as it
// was read, a loaded copy takes every member over, members of the wrong kind read as nothing
// instead of making the text unreadable, and a new run clears what the event clears.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "liveops/seasonal/autumn/AutumnFestivalData.h"
#include "liveops/seasonal/christmas/ChristmasEventData.h"
#include "liveops/seasonal/greatwar/GreatWarEventData.h"
#include "liveops/seasonal/halloween/HalloweenEventData.h"
#include "liveops/seasonal/newyear/NewYearEventData.h"
#include "liveops/seasonal/sales/BlackMarketData.h"
#include "liveops/seasonal/sales/SaleEventRecords.h"
#include "tests/support/EventRecordCases.h"

namespace {

using json = nlohmann::json;

using recordtest::Case;
using recordtest::WithBase;

const Case kCases[] = {
    {"autumn", [] { return std::make_unique<AutumnFestivalData>(); },
     {{"00", 3}, {"01", 40}, {"02", 1}, {"03", 2}, {"04", 5}, {"05", {1, 4}}, {"06", {{"7", 2}}}, {"07", 9000000000},
      {"08", 6}, {"09", 8000}, {"010", 11}, {"011", 1}}},
    {"christmas", [] { return std::make_unique<ChristmasEventData>(); },
     {{"12", {{"0", json::object()}}}, {"14", 25}, {"15", {{"3", 1}}}, {"16", {{"0", json::object()}}}, {"17", 5000},
      {"18", 7}, {"19", {{"00", {{"4", 2}}}}}}},
    {"halloween", [] { return std::make_unique<HalloweenEventData>(); }, {{"10", 2}, {"11", 7000}, {"12", {3, 5}}}},
    {"great war", [] { return std::make_unique<GreatWarEventData>(); },
     {{"5", 25}, {"10", {1, 2}}, {"11", {{"9", 1}}}, {"12", 4}, {"13", 5}, {"14", 6}, {"15", {{"1", 1}}},
      {"16", {{"2", 1}}}, {"17", {{"3", 1}}}, {"18", 1}, {"19", json::array()}}},
    {"new year", [] { return std::make_unique<NewYearEventData>(); },
     {{"10", {{"10", 2}, {"11", 500}, {"12", 1}, {"13", 900}}},
      {"11", {{"10", 1}, {"11", 600}, {"12", 0}, {"13", 800}}},
      {"12", {{"10", {{"3", 2}}}, {"11", 4}, {"13", 700}, {"14", 1}}},
      {"13", {{"00", 3}, {"01", 2}, {"02", {{"00", {{"1", 1}}}}}, {"03", {{{"i", 5}, {"q", 1}, {"t", 2}}}}}},
      {"14", {{"10", {{"6", {{"i", 6}, {"q", 2}, {"t", 1}, {"10", 400}}}}}, {"11", 300}}}}},
    {"black market", [] { return std::make_unique<BlackMarketData>(); },
     {{"10", 50}, {"11", {{"00", {{"3", 1}}}}}, {"12", {{"00", 20}, {"01", json::object()}, {"02", json::object()}}},
      {"13", {{"4", 2}}}, {"14", 3}, {"15", 1}}},
};

TEST(SeasonalRecordsTest, SavedTextComesBackAndCopiesTakeEveryMember) {
    for (const Case& c : kCases) recordtest::ExpectRoundTripAndCopy(c);
}

TEST(SeasonalRecordsTest, MembersReadTolerantly) {
    AutumnFestivalData r;
    r.FromJson(WithBase({{"00", 3}, {"01", 40}, {"02", 1}, {"05", {1, 4}}, {"06", {{"7", 2}}}}));
    // Over a record that holds values: a missing member reads as 0, a text as 0 (logged), a flag
    // as 1; a list and a map keep only their whole numbers.
    EXPECT_NO_THROW(r.FromJson(WithBase({{"00", "five"}, {"02", true}, {"05", {1, "x", 3}},
                                         {"06", {{"4", 2}, {"y", 1}, {"5", "z"}}}})));
    EXPECT_EQ(r.lantern, 0);
    EXPECT_EQ(r.mooncacke, 0);
    EXPECT_EQ(r.numberBuyRabbitBundle, 1);
    EXPECT_EQ(r.receivedBonus, (std::vector<int>{1, 3}));
    EXPECT_EQ(r.numberBuyInShop, (std::map<int, int>{{4, 2}}));

    HalloweenEventData h;
    EXPECT_NO_THROW(h.FromJson(WithBase({{"10", json::object()}, {"12", 4}})));
    EXPECT_EQ(h.numberSignIn, 0);
    EXPECT_TRUE(h.claimedIds.empty());
}

TEST(SeasonalRecordsTest, ANewRunClearsWhatTheEventClears) {
    for (const Case& c : kCases) {
        // The new year's parts clear themselves by their own rules (its exchange count stays); the
        // black market draws a new stock for a new run.
        if (std::string(c.name) == "new year" || std::string(c.name) == "black market") continue;
        auto record = c.make();
        record->FromJson(WithBase(c.own));
        record->ResetEvent(nullptr);
        json out;
        record->ToJson(out);
        // The Great War keeps its progress from run to run; the others start afresh.
        const bool keeps = std::string(c.name) == "great war";
        auto fresh = c.make();
        fresh->InitData();
        json empty;
        fresh->ToJson(empty);
        for (const auto& [key, value] : c.own.items()) {
            if (key == "5") continue;
            EXPECT_EQ(out.value(key, json()), keeps ? value : empty.value(key, json())) << c.name << " " << key;
        }
    }
}

TEST(SeasonalRecordsTest, AFreshBlackMarketKeepsTheUsedPopup) {
    BlackMarketData r;
    r.FromJson(WithBase({{"10", 50}, {"14", 3}, {"15", 1}}));
    r.InitData();
    json out;
    r.ToJson(out);
    EXPECT_EQ(out["10"], 0);
    EXPECT_EQ(out["14"], 0);
    EXPECT_EQ(out["15"], 1);
}

TEST(SeasonalRecordsTest, TheLaunchSaleKeepsItsChosenHeroesAsAListOfObjects) {
    ZerovorLaunchEventData r;
    r.AddHeroSelected(7);
    json out;
    r.ToJson(out);
    ASSERT_TRUE(out["10"].is_array());
    ASSERT_EQ(out["10"].size(), 1u);
    EXPECT_TRUE(out["10"][0].is_object());
    ZerovorLaunchEventData loaded;
    loaded.FromJson(out);
    json again;
    loaded.ToJson(again);
    EXPECT_EQ(again, out);
    EXPECT_ANY_THROW(loaded.FromJson(WithBase({{"10", 3}})));
    loaded.ResetEvent(nullptr);
    EXPECT_TRUE(loaded.HeroesIdSelected().empty());
}

} // namespace
