// The root record: load and refresh orders, registration of later records, the cloud body and
// the restore, including restores that must be refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "state/user/DataVersion.h"
#include "state/user/Guide.h"
#include "state/progress/Info.h"
#include "state/progress/Money.h"
#include "state/user/Setting.h"
#include "state/framework/StateJson.h"
#include "state/user/TutorialData.h"
#include "state/user/UserInfo.h"
#include "tests/state/StateTestUtil.h"

using state_test::StateTest;

namespace {

// Points at a list owned by the running test, or is null when no test is watching. LaterRecord
// checks it before each use, and TearDown clears it so that it never outlives the list.
std::vector<std::string>* g_order = nullptr;

// Stands in for a record a later issue adds (the quest record's slot).
class LaterRecord : public DataRecord<LaterRecord> {
public:
    // The key has to be the one the slot table gives for RecordSlot::Quest, since the saved text
    // is looked up under it.
    LaterRecord() : DataRecord("quest") {}
    int count = 0;
    void InitData() override {
        count = 0;
        if (g_order) g_order->push_back("init");
    }
    void InsertData(const IChildrenData* d) override {
        // The cast gives null for a null pointer or for another record type, and count then keeps
        // its value.
        if (auto* l = dynamic_cast<const LaterRecord*>(d)) count = l->count;
    }
    void RefreshData() override {
        // Logged only to show that it is not called: the refresh works through a fixed set of
        // steps, and the quest slot is not among them.
        if (g_order) g_order->push_back("refresh");
    }
    void ToJson(nlohmann::json& out) const override { out["c"] = count; }
    void FromJson(const nlohmann::json& in) override { StateJson::Read(in, "c", count); }
};

// Stands in for the daily record and answers the badge count through the interface it also
// implements. The root creates the object itself, so the values are static and a test can set them
// without holding the object. They also outlast a test, so each row has to set them all.
struct FakeDaily : DataRecord<FakeDaily>, IFacebookDailyCounts {
    FakeDaily() : DataRecord("daily_data") {}
    static inline int share = 0, invite = 0;
    static inline bool shareTaken = false, inviteTaken = false;
    int ShareCount() const override { return share; }
    bool ShareRewardReceived() const override { return shareTaken; }
    int InviteCount() const override { return invite; }
    bool InviteRewardReceived() const override { return inviteTaken; }
};
struct FakeSocial : DataRecord<FakeSocial>, IFacebookSocialCounts {
    FakeSocial() : DataRecord("social_data") {}
    static inline bool like = false, join = false;
    // The argument is ignored: the fake gives the same answer for every value asked about.
    bool CanClaimLike(int) const override { return like; }
    bool CanClaimJoin(int) const override { return join; }
};

// Holds the player and the snapshot shared by the root tests, and takes back the records that
// single tests register.
class RootRecordTest : public StateTest {
protected:
    void TearDown() override {
        // Registrations are made on the class and not on an instance, so resetting the root would
        // not remove them. A null factory empties the slot again for the next test.
        BaseUser::RegisterRecord(RecordSlot::Quest, nullptr);
        BaseUser::RegisterRecord(RecordSlot::Daily, nullptr);
        BaseUser::RegisterRecord(RecordSlot::SocialData, nullptr);
        g_order = nullptr;
        StateTest::TearDown();
    }

    // A player with some progress, saved.
    void MakePlayer() {
        BaseUser& user = BaseUser::Instance();
        user.LoadData();
        user.InfoData().Maps[0].Star = 3;
        user.InfoData().Heroes[2].SetUnlock(true);
        user.MoneyData().SetGem(321);
        user.UserInfoData().name = "Ayla";
        user.GuideData().Enemies()[3].Unlock = 1;
        // Music off and a chosen hero differ from the defaults, so the restore test can see that
        // the settings were reset.
        user.SettingData().SetOnMusic(0);
        user.SettingData().SetSlotHeroId(Data::GameMode::CAMPAIGN, Data::SlotType::SLOT0, 0);
        user.TutorialData().skipMap0 = 1;
        user.DataVersion().SetVersion(1, "maps.csv", 7);
        // Saves just the records changed above, directly and without the queue. A value added to
        // this player needs its slot in this list too.
        for (RecordSlot s : {RecordSlot::Info, RecordSlot::Money, RecordSlot::UserInfo, RecordSlot::Guide,
                             RecordSlot::Setting, RecordSlot::TutorialData, RecordSlot::DataVersion})
            user.GetRecord(s)->SaveData();
        AutoSaveData::ClearStack();
    }

    // Every stored text and the queue, to show that a refused restore changes nothing.
    std::vector<std::string> Snapshot() {
        std::vector<std::string> out;
        for (int i = 0; i < static_cast<int>(RecordSlot::COUNT); ++i) {
            const std::string key(BaseUser::SlotInfo(static_cast<RecordSlot>(i)).key);
            // The stored text is taken for each slot, even one without a record class, so a
            // refused restore cannot alter a text that no record watches.
            out.push_back(key + "=" + Stored(key));
            // The text of the record in memory is added as well, since memory and store can differ
            // while a change is queued.
            if (IData* r = BaseUser::Instance().GetRecord(static_cast<RecordSlot>(i))) out.push_back(r->ToJsonText());
        }
        // Only the number of queued records is kept, not their keys, so a test that cares about
        // one record must ask for it by name.
        out.push_back("queued " + std::to_string(AutoSaveData::QueuedCount()));
        return out;
    }
};

} // namespace

// A getter creates its record on first use, with the key set but no content: Heroes stays empty
// until LoadData. Later calls give the same object, so references to it stay good until the root
// is reset.
TEST_F(RootRecordTest, GettersCreateRecordsOnFirstUseWithKeysOnly) {
    BaseUser& user = BaseUser::Instance();
    EXPECT_EQ(user.GetRecord(RecordSlot::Quest), nullptr) << "a slot without a record class";
    EXPECT_EQ(user.InfoData().key(), "info");
    EXPECT_TRUE(user.InfoData().Heroes.empty()) << "defaults come with loading";
    EXPECT_EQ(&user.InfoData(), &BaseUser::Instance().InfoData());
    for (int i = 0; i < static_cast<int>(RecordSlot::COUNT); ++i)
        if (IData* r = user.GetRecord(static_cast<RecordSlot>(i))) {
            // A record whose key differed from its slot's key would be saved under one name and
            // looked for under the other.
            EXPECT_EQ(r->key(), BaseUser::SlotInfo(static_cast<RecordSlot>(i)).key);
        }
}

TEST_F(RootRecordTest, ALaterRecordJoinsWithOneRegistration) {
    std::vector<std::string> order;
    g_order = &order;
    // Registered before the root is first used, so that LoadData already finds the record and
    // fills it.
    BaseUser::RegisterRecord(RecordSlot::Quest, [] { return std::make_unique<LaterRecord>(); });
    Store("quest", R"({"c": 4})");
    BaseUser& user = BaseUser::Instance();
    user.LoadData();
    user.RefreshData();
    auto* later = user.GetRecordAs<LaterRecord>(RecordSlot::Quest);
    ASSERT_NE(later, nullptr);
    // InitData sets count to 0, so finding 4 also shows that the defaults come first and the
    // stored text is read over them.
    EXPECT_EQ(later->count, 4);
    // The single "init" shows that loading sets the defaults once.
    EXPECT_EQ(order, (std::vector<std::string>{"init"})) << "the quest record has no refresh step";
    // One registration also puts the record in the cloud body, under its short member name "qe".
    EXPECT_EQ(nlohmann::json::parse(user.GetDataCloud())["qe"]["c"], 4);
}

TEST_F(RootRecordTest, CloudBodyHoldsTheCloudRecordsOnly) {
    MakePlayer();
    Store("daily_data", R"({"d": 12})"); // a record this build does not hold yet
    const auto body = nlohmann::json::parse(BaseUser::Instance().GetDataCloud());
    EXPECT_EQ(body["i"]["ma"][0]["s"], 3);
    EXPECT_EQ(body["mo"]["g"], 321);
    EXPECT_EQ(body["ui"]["n"], "Ayla");
    EXPECT_EQ(body["1"]["en"][3]["u"], 1);
    EXPECT_EQ(body["da"], nlohmann::json::parse(R"({"d": 12})")) << "stored texts of other records are carried";
    // The settings are looked for under two names, so neither form may get into the body.
    for (const char* deviceOnly : {"se", "setting", "analytics_data", "tutorial_data", "version_update_data"})
        EXPECT_FALSE(body.contains(deviceOnly)) << deviceOnly;
    // A restore refuses a member that is not an object, so a body that broke this rule could not
    // be read back.
    for (const auto& [member, value] : body.items()) EXPECT_TRUE(value.is_object()) << member;
}

TEST_F(RootRecordTest, RestoreReplacesTheStateAndKeepsTheDevicesOwnRecords) {
    MakePlayer();
    // Taken before the changes below, so the body holds gem 321 and no star on map 1.
    const std::string cloud = BaseUser::Instance().GetDataCloud();

    // The device moves on: more progress, and unsaved changes in the queue.
    BaseUser& user = BaseUser::Instance();
    // Changes two records the body will replace and two that belong to the device, and queues all
    // four. The restore must drop the queued changes of the first two and keep those of the
    // others.
    user.MoneyData().SetGem(5);
    user.MoneyData().AddStackSaveData();
    user.InfoData().Maps[1].Star = 2;
    user.InfoData().AddStackSaveData();
    user.TutorialData().completeSelectWorldmapTheme2 = 1;
    user.TutorialData().AddStackSaveData();
    user.DataVersion().SetVersion(2, "x", 1);
    user.DataVersion().AddStackSaveData();

    ASSERT_TRUE(user.SetDataFromCloud(cloud));
    EXPECT_EQ(user.MoneyData().Gem(), 321);
    // Back to 0 although the device had passed the map: the restore replaces a record as a whole
    // and does not merge progress.
    EXPECT_EQ(user.InfoData().Maps[1].Star, 0);
    EXPECT_EQ(user.UserInfoData().name, "Ayla");
    EXPECT_TRUE(user.GuideData().CheckUnlockEnemy(3));
    EXPECT_EQ(user.SettingData().music, 1) << "settings are reset to their defaults";
    EXPECT_EQ(user.SettingData().GetSlotHeroId(Data::GameMode::CAMPAIGN, Data::SlotType::SLOT0), -1);
    EXPECT_EQ(user.TutorialData().skipMap0, 1) << "the tutorial flags are the device's own";
    EXPECT_EQ(user.TutorialData().completeSelectWorldmapTheme2, 1) << "and keep their queued change";
    EXPECT_EQ(user.DataVersion().GetVersion(2, "x"), 1);

    // What a restart finds.
    ReopenStore();
    // From here only the stored texts count. A gem count of 5 would mean that the old queued
    // change was written after the restore.
    BaseUser::ResetInstance();
    BaseUser::Instance().LoadVersionData();
    BaseUser::Instance().LoadData();
    EXPECT_EQ(BaseUser::Instance().MoneyData().Gem(), 321);
    EXPECT_EQ(BaseUser::Instance().InfoData().Maps[1].Star, 0);
    // This value was only queued before the restore and no save was asked for since, so the
    // restore must see to it that the device's own changes are stored.
    EXPECT_EQ(BaseUser::Instance().TutorialData().completeSelectWorldmapTheme2, 1);
    EXPECT_EQ(BaseUser::Instance().DataVersion().GetVersion(2, "x"), 1);
    EXPECT_EQ(BaseUser::Instance().SettingData().music, 1);
}

TEST_F(RootRecordTest, RestoreOfABodyWithoutAMember) {
    MakePlayer();
    // The text goes into the body as "sh", which is then erased. The restore must remove the
    // device's copy too, not leave it beside the restored records.
    Store("shop_data", R"({"old": 1})");
    auto body = nlohmann::json::parse(BaseUser::Instance().GetDataCloud());
    body.erase("mo");
    body.erase("sh");
    ASSERT_TRUE(BaseUser::Instance().SetDataFromCloud(body.dump()));
    const Money& m = BaseUser::Instance().MoneyData();
    // The player had 321 gems. A body without "mo" does not mean "leave the money alone": it
    // resets the record, both in memory and in the store.
    EXPECT_EQ(m.Gem(), 0) << "the empty form of the record is written and loaded back";
    EXPECT_EQ(m.RuneKeyNumber(), 3) << "an empty record gets the starting keys";
    EXPECT_TRUE(m.isInitRuneKey);
    EXPECT_EQ(nlohmann::json::parse(Stored("money"))["g"], 0);
    EXPECT_FALSE(engine::ProtectedPrefs::HasKey("shop_data")) << "a record the body lacks is not kept from the device";
}

TEST_F(RootRecordTest, RestoreClearsAHeldBackRecord) {
    MakePlayer();
    // Taken while the money text is still good, since it serves as the repair further down.
    const std::string cloud = BaseUser::Instance().GetDataCloud();
    // This text cannot be parsed. Loading then marks the record as holding unreadable text, which
    // the restore has to lift.
    Store("money", "{broken");
    BaseUser::ResetInstance();
    BaseUser::Instance().LoadData();
    ASSERT_TRUE(BaseUser::Instance().MoneyData().HoldsUnreadableText());
    ASSERT_TRUE(BaseUser::Instance().SetDataFromCloud(cloud));
    EXPECT_FALSE(BaseUser::Instance().MoneyData().HoldsUnreadableText());
    EXPECT_EQ(BaseUser::Instance().MoneyData().Gem(), 321);
    // The unreadable text was set aside under its own key, and the restore leaves that copy in
    // place.
    EXPECT_EQ(Stored("money__unreadable"), "{broken");
}

// Each bad body goes to the same player, and after each one the store, the records in memory and
// the queue must be as they were.
TEST_F(RootRecordTest, BadRestoreLeavesEverythingAsItWas) {
    MakePlayer();
    BaseUser& user = BaseUser::Instance();
    // Gem 44 is now in memory and in the queue while the store still has 321, so the snapshot can
    // tell the two apart.
    user.MoneyData().SetGem(44);
    user.MoneyData().AddStackSaveData(); // a queued change that must survive a refused restore
    nlohmann::json good = nlohmann::json::parse(user.GetDataCloud());
    struct Case {
        const char* name;
        std::string text;
        const char* line;
    };
    // Copies the good body and swaps one member, so that each refusal has a single cause.
    auto with = [&](const char* member, nlohmann::json value) {
        nlohmann::json b = good;
        b[member] = std::move(value);
        return b.dump();
    };
    // The rows fail at different stages: the text is not JSON, the whole is not an object, a
    // member is not an object, or a member is an object with a field of the wrong type, such as
    // {"he": "x"}. The "09" row has valid members before the bad one, so all must be checked
    // before anything is applied.
    const Case cases[] = {
        {"empty", "", nullptr},
        {"not JSON", "H4sIAAAAAAAA/", "[CLOUD] Restore refused"},
        {"cut short", good.dump().substr(0, good.dump().size() / 2), "[CLOUD] Restore refused"},
        {"not an object", "[1, 2]", "[CLOUD] Restore refused"},
        {"a member that is not an object", with("mo", 5), "member \"mo\" is not an object"},
        {"a record that does not fit", with("i", {{"he", "x"}}), "member \"i\" does not fit its record"},
        {"a later member that does not fit", with("09", nlohmann::json::array()), "member \"09\" is not an object"},
    };
    // Taken once, before the loop, so small changes that add up over several rows are found as
    // well.
    const auto before = Snapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::ConsoleCapture capture;
        EXPECT_FALSE(user.SetDataFromCloud(c.text));
        // The empty text has no expected line; for it only the refusal and the unchanged state are
        // checked.
        if (c.line) {
            EXPECT_TRUE(capture.Contains(c.line));
        }
        EXPECT_EQ(Snapshot(), before);
        EXPECT_TRUE(AutoSaveData::IsQueued("money"));
    }
    // The queued change must still work after all the refusals: saving the queue now writes gem 44
    // to the store.
    AutoSaveData::CheckAndSaveData();
    EXPECT_EQ(nlohmann::json::parse(Stored("money"))["g"], 44);
}

// Each hook adds its name to one list, which shows the order of the steps that reach outside the
// records.
TEST_F(RootRecordTest, RefreshRunsTheOuterStepsInOrder) {
    std::vector<std::string> calls;
    StateHooks& h = StateServices::Hooks();
    h.soundUpdateData = [&] { calls.push_back("sound"); };
    h.updateCacheHero = [&](int id) { calls.push_back("heroes " + std::to_string(id)); };
    h.isAuthenticated = [] { return true; };
    h.achievementsInit = [&] { calls.push_back("achievements"); };
    h.facebookCheckLogAnalytics = [&] { calls.push_back("facebook"); };
    h.postUpdateData = [&] { calls.push_back("UpdateData"); };
    BaseUser::Instance().LoadData();
    engine::ConsoleCapture capture;
    BaseUser::Instance().RefreshData();
    EXPECT_TRUE(capture.Contains("[Data] BaseUser Refresh Data****************"));
    // The star budgets post three updates first.
    ASSERT_GE(calls.size(), 5u);
    // Only the last five calls are compared, so "UpdateData" must come after all the other steps.
    // The hero cache is updated with -1 and not with the id of a single hero.
    EXPECT_EQ(std::vector<std::string>(calls.end() - 5, calls.end()),
              (std::vector<std::string>{"sound", "heroes -1", "achievements", "facebook", "UpdateData"}));
}

// Event records come from a hook and not from a slot. The root passes on the hook's pointer and
// does not own it; here it points at a local object.
TEST_F(RootRecordTest, EventRecordsByType) {
    LaterRecord record;
    StateServices::Hooks().eventRecord = [&](int type) -> IChildrenData* { return type == 23 ? &record : nullptr; };
    EXPECT_EQ(BaseUser::Instance().GetEventData(23), &record);
    EXPECT_EQ(BaseUser::Instance().GetEventData(24), nullptr);
    EXPECT_EQ(BaseUser::Instance().GetEventData<LaterRecord>(23), &record);
    // The hook does return a record for 23, but not a Money one, so the typed getter gives null
    // instead of a wrong cast.
    EXPECT_EQ(BaseUser::Instance().GetEventData<Money>(23), nullptr);
}

TEST_F(RootRecordTest, FacebookBadgeCount) {
    EXPECT_EQ(BaseUser::Instance().GetCountNotifyFacebook(3, 3, 1, 1), 0) << "no daily or social record";
    // Registered after the root has already been used once. The same instance finds both records
    // in the counts below, so no reset is needed.
    BaseUser::RegisterRecord(RecordSlot::Daily, [] { return std::make_unique<FakeDaily>(); });
    BaseUser::RegisterRecord(RecordSlot::SocialData, [] { return std::make_unique<FakeSocial>(); });
    struct Case {
        int share, invite;
        bool shareTaken, inviteTaken, like, join;
        int expected;
    };
    // The count is called with limits of 3 shares and 3 invites. In the third row, share 3 and
    // invite 3 are within the limits and like and join are open: 1 + 1 + 1 + 1 = 4. In the fourth,
    // share 4 is over the limit and only the invite counts. In the last, both rewards are taken,
    // so only join is left.
    const Case cases[] = {
        {0, 0, false, false, false, false, 0}, // a share count of 0 counts no share reward
        {1, 0, false, false, false, false, 1},
        {3, 3, false, false, true, true, 4},
        {4, 2, false, false, false, false, 1}, // above maxShare counts none
        {2, 2, true, true, false, true, 1},
    };
    for (const Case& c : cases) {
        FakeDaily::share = c.share;
        FakeDaily::invite = c.invite;
        FakeDaily::shareTaken = c.shareTaken;
        FakeDaily::inviteTaken = c.inviteTaken;
        FakeSocial::like = c.like;
        FakeSocial::join = c.join;
        EXPECT_EQ(BaseUser::Instance().GetCountNotifyFacebook(3, 3, 1, 1), c.expected) << c.share << " " << c.invite;
    }
}
