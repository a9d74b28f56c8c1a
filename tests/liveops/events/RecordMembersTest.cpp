// The live events' records read and written from their member lists: the saved text of each
// record comes back as it was read, and a fresh record or a new run clears what it clears and
// keeps what the player holds.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "liveops/events/battleorder/BattleOrderEvent.h"
#include "liveops/events/enhance/EnhanceSupportEvent.h"
#include "liveops/events/records/QuestEventRecords.h"
#include "liveops/events/sevenday/SevenDayEvent.h"
#include "tests/support/EventRecordCases.h"

namespace {

using json = nlohmann::json;

using recordtest::Case;
using recordtest::WithBase;

// Each record type is run through one shared helper, so a type that gains a saved member needs
// that member in its row here.
TEST(RecordMembersTest, SavedTextComesBackAsItWasRead) {
    // A row holds a label, a maker for a fresh record and the members set on top of the common
    // base. Pairs such as {"1", 1}, {"4", 2} become a JSON object, while plain values such as 3, 1
    // become an array. json::object() spells out an empty map, which bare braces would leave
    // unclear.
    const Case cases[] = {
        {"battle order track", [] { return std::make_unique<BattleOrderExchangeRewardData>(); },
         {{"10", 5}, {"13", {{"1", 1}, {"4", 2}}}, {"14", {{"2", 1}}}}},
        {"elite order", [] { return std::make_unique<BattleOrderEliteBundleData>(); }, {{"10", 1}}},
        {"battle order daily quests", [] { return std::make_unique<BattleOrderDailyQuestData>(); }, {{"10", 12345}}},
        {"battle order advance quests", [] { return std::make_unique<BattleOrderAdvanceQuestData>(); }, {{"10", 7}}},
        {"enhance support", [] { return std::make_unique<EnhanceSupportEventData>(); },
         {{"10", 2}, {"11", 999}, {"12", {3, 1}}, {"13", 40}, {"14", 6}}},
        {"seven-day sign-in", [] { return std::make_unique<SevenDaySignInEventData>(); },
         {{"10", json::object()}, {"11", 3}, {"12", 777}, {"13", 12}}},
        {"seven-day quests", [] { return std::make_unique<SevenDayQuestEventData>(); },
         {{"10", json::object()}, {"11", {{"2", 1}}}}},
        {"seven-day bundles", [] { return std::make_unique<SevenDayMiniBundleEventData>(); },
         {{"10", {{"4", 2}}}, {"11", 1}, {"12", {{"4", 1}}}}},
        {"online", [] { return std::make_unique<OnlineEventData>(); }, {{"6", 3}, {"7", 2}, {"8", "ev-9"}}},
        {"activity gifts", [] { return std::make_unique<ActivityGifts>(); }, {{"7", 99}}},
        {"limited-time quests", [] { return std::make_unique<LimitedTimeQuestData>(); },
         {{"10", json::object()}, {"11", 2}}},
    };
    for (const Case& c : cases) recordtest::ExpectRoundTripAndCopy(c);
}

TEST(RecordMembersTest, MembersOfTheWrongKindMakeTheTextUnreadable) {
    // One fault per entry: text where 10 takes a number, an array where 13 takes a map, and a key
    // in 14 that is not a number.
    const json bad[] = {{{"10", "five"}}, {{"13", {1, 2}}}, {{"14", {{"x", 1}}}}};
    for (const json& own : bad) {
        // A fresh record for each text, so members read before one failure cannot affect the next.
        BattleOrderExchangeRewardData r;
        EXPECT_ANY_THROW(r.FromJson(WithBase(own))) << own.dump();
    }
    // 12 is a list even with one entry, so a bare 4 must throw.
    EnhanceSupportEventData e;
    EXPECT_ANY_THROW(e.FromJson(WithBase({{"12", 4}})));
}

TEST(RecordMembersTest, ANewRunClearsTheRunAndKeepsWhatThePlayerHolds) {
    EventDataParse next;
    next.id = "run-2";
    next.event_type = 50;

    EnhanceSupportEventData enhance;
    enhance.FromJson(WithBase({{"10", 2}, {"11", 999}, {"12", {3}}, {"13", 40}, {"14", 6}}));
    // Raised first, so that finding it false below proves the reset cleared it.
    enhance.SetFirstOpened(true);
    enhance.ResetEvent(&next);
    EXPECT_EQ(enhance.NumberSignIn(), 0);
    EXPECT_EQ(enhance.nextTimeSignInSeconds, 0);
    EXPECT_TRUE(enhance.claimedIdsSignIn.empty());
    EXPECT_FALSE(enhance.FirstOpened);
    EXPECT_EQ(enhance.SilverDust(), 40) << "the dust held survives a new run";
    EXPECT_EQ(enhance.GoldDust(), 6);
    // Runs on the same object, so the 40 read from the text has to outlast both calls.
    enhance.InitData();
    EXPECT_EQ(enhance.SilverDust(), 40) << "and a fresh start of the record";

    // The two calls differ here: ResetEvent empties maps but leaves the claim and the one notice
    // entry, and only InitData drops those too.
    SevenDayMiniBundleEventData bundles;
    bundles.FromJson(WithBase({{"10", {{"4", 2}}}, {"11", 1}, {"12", {{"4", 1}}}}));
    bundles.ResetEvent(&next);
    EXPECT_TRUE(bundles.maps.empty());
    EXPECT_EQ(bundles.receivedWinningBundle, 1) << "a new run keeps the winning bundle's claim";
    EXPECT_EQ(bundles.mapsNotice.size(), 1u);
    bundles.InitData();
    EXPECT_EQ(bundles.receivedWinningBundle, 0) << "a fresh record holds nothing";
    EXPECT_TRUE(bundles.mapsNotice.empty());

    // Unlike the dust, badges belong to the season: the 5 held go to 0 along with the claims of
    // both tracks.
    BattleOrderExchangeRewardData track;
    track.FromJson(WithBase({{"10", 5}, {"13", {{"1", 1}}}, {"14", {{"2", 1}}}}));
    track.ResetEvent(&next);
    EXPECT_EQ(track.RoyalBadge(), 0);
    EXPECT_EQ(track.GetNormalCount(), 0);
    EXPECT_TRUE(track.MapEliteRewards().empty());
    // Taking the new id matters because a schedule applied again with the same id keeps the
    // claims.
    EXPECT_EQ(track.Id, std::optional<std::string>("run-2"));
}

} // namespace
