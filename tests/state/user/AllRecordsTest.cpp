// Every record of the player state: a change saved under its key comes back after a restart, and
// goes to the cloud body and back through a restore; a restore of a bad body changes nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "state/daily/Daily.h"
#include "state/progress/Info.h"
#include "state/progress/Money.h"
#include "state/quests/Quest.h"
#include "state/records/AnalyticsData.h"
#include "state/records/EventData.h"
#include "state/records/MineData.h"
#include "state/records/Compensation.h"
#include "state/records/NotificationConfig.h"
#include "state/records/SocialData.h"
#include "state/runes/Accessory.h"
#include "state/shop/ShopData.h"
#include "tests/state/StateClockUtil.h"
#include "tests/state/StateTestUtil.h"

using state_test::StateTest;

namespace {

// One row per record: change writes a value through the record's getter, and changed looks for
// that same value later, often on a new BaseUser. The value must differ from what a fresh player
// has, because the restore test first expects every changed to be false after a wipe.
struct Change {
    const char* name;
    RecordSlot slot;
    std::function<void(BaseUser&)> change;
    std::function<bool(BaseUser&)> changed;
};

// One change per record this subsystem adds; each leaves a mark the check can find.
std::vector<Change> Changes() {
    // The two event rows have an empty change: their marks are raw texts that MakePlayer stores
    // before loading. A new row whose mark cannot be set through a getter needs the same treatment
    // there.
    return {
        {"quest", RecordSlot::Quest, [](BaseUser& u) { u.QuestData().GetOrCreateQuest(1).Count = 6; },
         [](BaseUser& u) { return u.QuestData().GetQuest(1) && u.QuestData().GetQuest(1)->Count == 6; }},
        {"daily quests", RecordSlot::DailyQuestUserData, [](BaseUser& u) { u.DailyQuestUserData().GetOrCreateQuest(2).Level = 3; },
         [](BaseUser& u) { auto* q = u.DailyQuestUserData().GetQuest(2); return q && q->Level == 3; }},
        {"weekly quests", RecordSlot::WeeklyQuestUserData, [](BaseUser& u) { u.WeeklyQuestUserData().SetTimeResetQuest(77); },
         [](BaseUser& u) { return u.WeeklyQuestUserData().timeResetQuest == 77; }},
        {"shop", RecordSlot::ShopData, [](BaseUser& u) { u.ShopData().AddItemPurchase("gem_2"); },
         [](BaseUser& u) { return u.ShopData().CheckItemPurchased("gem_2"); }},
        {"social", RecordSlot::SocialData, [](BaseUser& u) { u.SocialData().Facebook().join = 2; },
         [](BaseUser& u) { return u.SocialData().Facebook().join == 2; }},
        {"daily", RecordSlot::Daily, [](BaseUser& u) { u.Daily().TrialHero().day = 5; },
         [](BaseUser& u) { return u.Daily().TrialHero().day == 5; }},
        {"accessories", RecordSlot::Accessory,
         [](BaseUser& u) {
             // This record gets two marks, a skin and a rune, and its check needs both. A save
             // that kept the skins but lost the rune bag would therefore still fail.
             u.Accessories().AddHeroSkin(2, 3);
             u.Accessories().RuneData().AddRune(Data::RuneItem(4, 1, 2, 1));
         },
         [](BaseUser& u) {
             return u.Accessories().CheckSkinOwner(2, 3) && u.Accessories().RuneData().NumberBagCurrent() == 1;
         }},
        {"crystal mine", RecordSlot::CrystalMine, [](BaseUser& u) { u.CrystalMine().currentStorage = 40; },
         [](BaseUser& u) { return u.CrystalMine().currentStorage == 40; }},
        {"events", RecordSlot::EventData, [](BaseUser&) {},
         // "3" is the rating prompt's time, a member of the root itself.
         [](BaseUser& u) { return u.EventData().timeCanRating == 1; }},
        {"offline events", RecordSlot::OfflineEventData, [](BaseUser&) {},
         [](BaseUser& u) { return u.OfflineEventData().CarriedMembers().contains("1"); }},
        {"compensation", RecordSlot::Compensation, [](BaseUser& u) { u.CompensationData().SetReceivedGift(); },
         [](BaseUser& u) { return u.CompensationData().UserReceivedCompensation(); }},
        {"notifications", RecordSlot::NotificationConfig,
         [](BaseUser& u) { u.NotificationConfigData().SetEnableNotifiCrystalMine(false); },
         [](BaseUser& u) { return !u.NotificationConfigData().EnableNotifiCrystalMine(); }},
    };
}

// Builds one player that carries every mark from Changes(), so each test only has to move that
// player through a restart, a restore or a refused restore.
class AllRecordsTest : public StateTest {
protected:
    void SetUp() override {
        StateTest::SetUp();
        // A fixed moment keeps records that depend on the time, such as daily ones, from giving
        // other results on another day.
        clock.Install();
        clock.Set(2026, 8, 1, 12, 0, 0);
        StateServices::Content().MaxNumberQuest = 4;
    }
    // A player with one change in every record, saved.
    void MakePlayer() {
        // These two texts must be in the store before LoadData, since nothing in Changes() sets
        // them afterwards.
        Store("game_event_data", R"({"3": 1})");
        Store("game_event_offline_data", R"({"1": {"x": 2}})");
        BaseUser& user = BaseUser::Instance();
        user.LoadData();
        user.RefreshData();
        for (const Change& c : Changes()) {
            c.change(user);
            // Each record is written at once instead of waiting in the save queue. ClearStack then
            // drops whatever the changes queued, so later checks rest on these direct writes.
            user.GetRecord(c.slot)->SaveData();
        }
        AutoSaveData::ClearStack();
    }
    state_test::TestClock clock;
};

} // namespace

// Reopening the store and dropping the instance leaves only the saved texts as a source, so a
// value that lived just in memory would fail here.
TEST_F(AllRecordsTest, EveryRecordLoadsWhatWasSaved) {
    MakePlayer();
    ReopenStore();
    BaseUser::ResetInstance();
    BaseUser& user = BaseUser::Instance();
    user.LoadData();
    user.RefreshData();
    for (const Change& c : Changes()) EXPECT_TRUE(c.changed(user)) << c.name;
}

TEST_F(AllRecordsTest, EveryCloudRecordGoesThroughARestore) {
    MakePlayer();
    BaseUser& user = BaseUser::Instance();
    const std::string cloud = user.GetDataCloud();
    const auto body = nlohmann::json::parse(cloud);
    // Twelve members for the twelve rows of Changes(). The body uses these short names, not the
    // keys the records have in the store.
    for (const char* member : {"qe", "05", "06", "sh", "so", "da", "0", "cm", "2", "03", "08", "09"})
        EXPECT_TRUE(body.contains(member)) << member;
    EXPECT_FALSE(body.contains("analytics_data"));

    // The device starts over, then restores.
    store_->DeleteAll();
    // Without this reset the old records would still be in memory and could pass the checks below
    // by themselves.
    BaseUser::ResetInstance();
    BaseUser::Instance().LoadData();
    // Shows that no mark is present by default, so the marks found after the restore can only come
    // from the cloud body.
    for (const Change& c : Changes()) EXPECT_FALSE(c.changed(BaseUser::Instance())) << c.name;
    ASSERT_TRUE(BaseUser::Instance().SetDataFromCloud(cloud));
    for (const Change& c : Changes()) EXPECT_TRUE(c.changed(BaseUser::Instance())) << c.name;

    // Nothing calls SaveData after the restore, so finding the marks again proves that
    // SetDataFromCloud itself wrote them to the store.
    ReopenStore();
    BaseUser::ResetInstance();
    BaseUser::Instance().LoadData();
    for (const Change& c : Changes()) EXPECT_TRUE(c.changed(BaseUser::Instance())) << "after a restart: " << c.name;
}

TEST_F(AllRecordsTest, ABadMemberOfANewRecordRefusesTheWholeRestore) {
    MakePlayer();
    auto body = nlohmann::json::parse(BaseUser::Instance().GetDataCloud());
    struct Case {
        const char* member;
        nlohmann::json value;
    };
    // Each value is a JSON object at its top level, as {{"r", 5}} becomes {"r": 5}. A check that
    // members are objects would let them through, so the refusal has to come from reading the
    // record's own fields.
    const Case cases[] = {
        {"sh", {{"0", {{"p", "many"}}}}},
        {"da", {{"r", 5}}},
        {"0", {{"0", {{"4", {7}}}}}},
        {"qe", {{"li", {{"x", {}}}}}},
        {"cm", {{"l", "top"}}},
        {"05", {{"00", 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        // Only one member of the copy is bad and the rest stay valid, so a restore that applied
        // members one by one would leave a trace.
        nlohmann::json bad = body;
        bad[c.member] = c.value;
        // Three stored texts are compared as one string, which covers the store. The loop over
        // Changes() below covers the records in memory. All cases share one player, so damage from
        // one case also shows in the next.
        const std::string before = Stored("shop_data") + Stored("assetsory_data") + Stored("daily_data");
        EXPECT_FALSE(BaseUser::Instance().SetDataFromCloud(bad.dump()));
        EXPECT_EQ(Stored("shop_data") + Stored("assetsory_data") + Stored("daily_data"), before);
        for (const Change& ch : Changes()) EXPECT_TRUE(ch.changed(BaseUser::Instance())) << ch.name;
    }
}
