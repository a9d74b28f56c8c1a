// The saved-record framework: load into defaults, unreadable texts, the save queue on real time,
// flushes that end with a commit, and saves that survive a killed process.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "state/progress/Info.h"
#include "state/progress/Money.h"
#include "state/framework/PlayerPrefsConstants.h"
#include "state/user/Setting.h"
#include "state/user/UserInfo.h"
#include "state/framework/StateJson.h"
#include "tests/state/StateTestUtil.h"

using state_test::StateTest;

namespace {

// A record that counts how often it is written.
class CountingRecord : public DataRecord<CountingRecord> {
public:
    // The name given to the base is both the key in the store and the name in the save queue.
    CountingRecord() : DataRecord("counting_test") {}
    int value = 0;
    // Mutable because ToJson is const and still has to count.
    mutable int writes = 0;
    void InitData() override { value = 0; }
    void InsertData(const IChildrenData* data) override {
        // The cast gives null for a null pointer or another type of record, and the value then
        // stays as it is.
        if (auto* l = dynamic_cast<const CountingRecord*>(data)) value = l->value;
    }
    void ToJson(nlohmann::json& out) const override {
        ++writes;
        out["v"] = value;
    }
    void FromJson(const nlohmann::json& in) override { StateJson::Read(in, "v", value); }
};

// A record part with no key of its own: its save requests go to the owner set with SetDataSave.
class ChildRecord : public IChildrenData {};

// A headless runtime with the save queue object of the first scene.
struct QueueHost {
    // Constructed before the constructor body runs, so the runtime exists by the time the queue
    // object is created in it.
    engine::Runtime rt;
    AutoSaveData* queue = nullptr;
    QueueHost() {
        engine::Object* o = engine::Object::Create("AutoSaveData");
        queue = o->AddComponent<AutoSaveData>();
        o->DontDestroyOnLoad();
    }
};

} // namespace

TEST_F(StateTest, FreshInstallLoadsDefaultsQuietly) {
    engine::ConsoleCapture capture;
    BaseUser& user = BaseUser::Instance();
    user.LoadData();
    EXPECT_EQ(user.InfoData().Heroes.size(), 6u);
    EXPECT_EQ(user.MoneyData().Gem(), 100);
    EXPECT_EQ(user.SettingData().music, 1);
    // Any warning or error fails the test, because a store without saved texts is the normal state
    // of a new player.
    for (const auto& line : capture.Lines())
        EXPECT_TRUE(line.level == engine::LogLevel::Info) << line.text;
}

TEST_F(StateTest, UnknownAndMissingMembersStillLoad) {
    Store("money", R"({"g": 42, "unknown": [1, 2, 3], "2": true})");
    BaseUser::Instance().LoadData();
    const Money& m = BaseUser::Instance().MoneyData();
    EXPECT_EQ(m.Gem(), 42);
    // The starting 1000 applies only when there is no saved text at all.
    EXPECT_EQ(m.Crystal(), 0) << "a missing member keeps the constructor's value in the parsed copy";
    EXPECT_FALSE(BaseUser::Instance().MoneyData().HoldsUnreadableText());
}

TEST_F(StateTest, UnreadableTextIsKeptAsideAndNotOverwrittenUntilARealChange) {
    struct Case {
        const char* name;
        const char* key;
        std::string text;
    };
    // Broken syntax, a wrong outer type, wrong types further in, and numbers too large for their
    // field. The last two are valid JSON: 1e30 does not fit a 32-bit integer, and 1e300 is above a
    // float's maximum of about 3.4e38.
    const Case cases[] = {
        {"not JSON", "info", "{\"he\": [ {\"le\": 3"},
        {"not an object", "info", "[1, 2, 3]"},
        {"list of the wrong kind", "info", R"({"he": 5})"},
        {"number of the wrong kind", "money", R"({"g": "lots"})"},
        {"list entry of the wrong kind", "info", R"({"he": [7]})"},
        {"map key not a number", "guide", R"({"00": {"x": {"u": 1}}})"},
        {"whole number beyond 32 bits", "info", R"({"he": [{"le": 1e30}]})"},
        {"decimal number beyond a float", "money", R"({"g": 1e300})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BaseUser::ResetInstance();
        AutoSaveData::ClearStack();
        store_->DeleteAll();
        Store(c.key, c.text);
        // A second, readable record shows that one bad text does not stop the rest from loading.
        Store("user_info", R"({"n": "Ayla"})");
        engine::ConsoleCapture capture;
        BaseUser& user = BaseUser::Instance();
        user.LoadData();
        user.RefreshData();
        // The std::string makes this compare the characters; two plain char pointers would be
        // compared by address.
        IData* record = user.GetRecord(c.key == std::string("info")    ? RecordSlot::Info
                                       : c.key == std::string("money") ? RecordSlot::Money
                                                                       : RecordSlot::Guide);
        ASSERT_NE(record, nullptr);
        EXPECT_TRUE(record->HoldsUnreadableText());
        // Exactly one message, although the record is both loaded and refreshed.
        EXPECT_EQ(capture.Count("[SaveData] Saved text of \"" + std::string(c.key) + "\" is unreadable"), 1);
        EXPECT_EQ(Stored(std::string(c.key) + "__unreadable"), c.text);
        EXPECT_EQ(user.UserInfoData().name, "Ayla") << "the other records load normally";
        EXPECT_EQ(user.InfoData().Heroes.size(), 6u);

        // Loading and refreshing queue saves; none of them may write over the kept text.
        AutoSaveData::CheckAndSaveData();
        EXPECT_EQ(Stored(c.key), c.text);
        EXPECT_TRUE(record->HoldsUnreadableText());

        // The player's next change writes the record; the kept text stays.
        record->AddStackSaveData();
        AutoSaveData::CheckAndSaveData();
        EXPECT_NE(Stored(c.key), c.text);
        EXPECT_TRUE(nlohmann::json::parse(Stored(c.key)).is_object());
        EXPECT_EQ(Stored(std::string(c.key) + "__unreadable"), c.text);
        EXPECT_FALSE(record->HoldsUnreadableText());
    }
}

TEST_F(StateTest, DirectSaveOfAHeldBackRecordIsARealChange) {
    Store("money", "{broken");
    BaseUser::Instance().LoadData();
    Money& m = BaseUser::Instance().MoneyData();
    ASSERT_TRUE(m.HoldsUnreadableText());
    // The setter changes only the value in memory. The save below writes it at once, ends the
    // holding back and commits, with no help from the queue.
    m.SetGem(7);
    EXPECT_TRUE(m.SaveData());
    EXPECT_FALSE(store_->HasUnsavedChanges()) << "an immediate save commits";
    EXPECT_EQ(nlohmann::json::parse(Stored("money"))["g"], 7);
}

TEST_F(StateTest, SaveRequestsWithoutOwnerOrKeyAreLoggedAndDropped) {
    engine::ConsoleCapture capture;
    ChildRecord orphan;
    orphan.AddStackSaveData();
    EXPECT_EQ(capture.Count("[Data] Data save null"), 1);
    // A request without a key cannot be stored, so it is logged and the queue stays empty.
    BaseUser::Instance().AddStackSaveData(); // the root has no key of its own
    EXPECT_EQ(capture.Count("[SaveData] key null"), 1);
    EXPECT_EQ(AutoSaveData::QueuedCount(), 0u);

    ChildRecord child;
    CountingRecord owner;
    // With an owner set, the child's request queues the owner, under the owner's key.
    child.SetDataSave(&owner);
    child.AddStackSaveData();
    EXPECT_TRUE(AutoSaveData::IsQueued("counting_test"));
}

TEST_F(StateTest, ManyRequestsWithinOneIntervalCostOneWrite) {
    // Declared before the host and so destroyed after it: a flush made while the queue goes away
    // still finds a live record. The tests below use the same order.
    CountingRecord r;
    QueueHost host;
    host.rt.Step(); // the first frame flushes (nothing queued yet)
    for (int i = 0; i < 10; ++i) {
        r.value = i;
        r.AddStackSaveData();
    }
    // The queue holds a record once however often it asks. The value is read at the flush, so the
    // last one, 9, is stored and not the one from the first request.
    EXPECT_EQ(AutoSaveData::QueuedCount(), 1u);
    // Thirty frames are half a second at 60 a second, past the 0.3 s interval.
    host.rt.RunFrames(30);
    EXPECT_EQ(r.writes, 1);
    EXPECT_EQ(nlohmann::json::parse(Stored("counting_test"))["v"], 9);
    EXPECT_FALSE(store_->HasUnsavedChanges());
}

TEST_F(StateTest, QueueFlushesOnRealTimeWhateverTheTimeScale) {
    for (float scale : {0.0f, 0.25f, 1.0f, 3.0f}) {
        SCOPED_TRACE(scale);
        CountingRecord r;
        QueueHost host;
        host.rt.Step();
        // At scale 0 game time stands still, and at 0.25 the 19 frames below are only about 0.08 s
        // of it. A queue counting scaled time would not have flushed yet.
        engine::Time::SetTimeScale(scale);
        r.value = 5;
        r.AddStackSaveData();
        // 0.3 s of real time is 18 headless frames; one more for the frame boundary.
        host.rt.RunFrames(19);
        EXPECT_FALSE(AutoSaveData::IsQueued("counting_test"));
        EXPECT_EQ(nlohmann::json::parse(Stored("counting_test"))["v"], 5);
        EXPECT_FALSE(store_->HasUnsavedChanges()) << "the flush ends with the store's commit";
        // The scale is global and would otherwise carry over into the next round and other tests.
        engine::Time::SetTimeScale(1.0f);
    }
}

TEST_F(StateTest, PauseQuitAndShutdownFlushAtOnce) {
    struct Case {
        const char* name;
        std::function<void(QueueHost&)> act;
    };
    const Case cases[] = {
        {"pause", [](QueueHost& h) { h.rt.SetApplicationPause(true); }},
        {"quit", [](QueueHost& h) { h.rt.NotifyQuit(); }},
        {"queue destroyed", [](QueueHost& h) {
             // Destroy only marks the object; the call after it carries the destruction out, and
             // the queue then writes what it still holds.
             engine::Object::Destroy(h.queue->gameObject());
             h.rt.FlushDestroyed();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CountingRecord r;
        QueueHost host;
        host.rt.Step();
        r.value = 11;
        r.AddStackSaveData();
        // No frame runs between the request and this call, so the interval cannot have caused the
        // write.
        c.act(host);
        EXPECT_EQ(AutoSaveData::QueuedCount(), 0u);
        EXPECT_FALSE(store_->HasUnsavedChanges());
        EXPECT_EQ(nlohmann::json::parse(Stored("counting_test"))["v"], 11);
        // Without this, the 11 stored by one case would let the next one pass without writing
        // anything.
        engine::ProtectedPrefs::DeleteKey("counting_test");
        store_->Save();
    }
}

TEST_F(StateTest, RequestsBeforeTheQueueExistsAreWrittenByItsFirstFlush) {
    // Requests are kept statically, so they can be made before a queue object exists and wait for
    // it.
    ASSERT_EQ(AutoSaveData::Instance(), nullptr);
    CountingRecord r;
    r.value = 4;
    r.AddStackSaveData();
    QueueHost host;
    EXPECT_EQ(AutoSaveData::Instance(), host.queue);
    // The first frame flushes without waiting for the interval.
    host.rt.Step();
    EXPECT_EQ(nlohmann::json::parse(Stored("counting_test"))["v"], 4);
}

TEST_F(StateTest, DestroyedRecordLeavesTheQueue) {
    {
        // The inner block ends the record's life while it is still queued. Its destruction has to
        // take it out, or the next flush would write through a pointer to a dead object.
        CountingRecord r;
        r.AddStackSaveData();
        EXPECT_EQ(AutoSaveData::QueuedCount(), 1u);
    }
    EXPECT_EQ(AutoSaveData::QueuedCount(), 0u);
    AutoSaveData::CheckAndSaveData(); // nothing dangling to write
}

// A change saved by the queue (or directly) survives the process being killed; the file is then
// reopened by another process.
TEST_F(StateTest, SavedChangeSurvivesAKilledProcess) {
    struct Case {
        const char* name;
        std::function<void(Money&, QueueHost&)> save;
    };
    const Case cases[] = {
        {"queue flush while paused",
         [](Money& m, QueueHost& h) {
             // This runs in the child process only, so the parent's time scale is untouched.
             engine::Time::SetTimeScale(0);
             m.AddStackSaveData();
             h.rt.RunFrames(19);
         }},
        {"immediate save", [](Money& m, QueueHost&) { m.SaveData(); }},
        {"application pause", [](Money& m, QueueHost& h) {
             m.AddStackSaveData();
             h.rt.SetApplicationPause(true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store_->DeleteAll();
        store_->Save();
        // An SQLite connection must not be carried across a fork, so the parent closes the file
        // first and each process opens its own.
        CloseStore();
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            OpenStore();
            // The child inherits the parent's memory, including the record loaded in the previous
            // round.
            BaseUser::ResetInstance();
            BaseUser::Instance().LoadData();
            QueueHost host;
            // Uses up the flush of the first frame, so that the change below is saved by the way
            // under test.
            host.rt.Step();
            Money& m = BaseUser::Instance().MoneyData();
            m.SetGem(777);
            c.save(m, host);
            // SIGKILL cannot be caught: no destructor, exit handler or closing of the store runs,
            // and only what was already committed remains. The exit below is reached only if the
            // signal fails, and the parent's status check then reports it.
            raise(SIGKILL);
            _exit(3);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended otherwise: " << status;
        OpenStore();
        BaseUser::ResetInstance();
        BaseUser::Instance().LoadData();
        EXPECT_EQ(BaseUser::Instance().MoneyData().Gem(), 777);
    }
}

TEST_F(StateTest, ChangeNotYetFlushedIsLostOnlyByAKill) {
    // The counterpart: with no flush, a kill loses the change; a clean close keeps it.
    CloseStore();
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        OpenStore();
        BaseUser::Instance().LoadData();
        BaseUser::Instance().MoneyData().SetGem(555);
        // The write sits in an uncommitted transaction. The kill discards it, so the parent finds
        // no saved record and gets the starting 100 gems.
        BaseUser::Instance().MoneyData().WriteToStore(); // written, not committed
        raise(SIGKILL);
        _exit(3);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    OpenStore();
    BaseUser::ResetInstance();
    BaseUser::Instance().LoadData();
    EXPECT_EQ(BaseUser::Instance().MoneyData().Gem(), 100);

    BaseUser::Instance().MoneyData().SetGem(556);
    BaseUser::Instance().MoneyData().WriteToStore();
    // Closing the store normally commits the pending write, so 556 survives where 555 did not.
    ReopenStore();
    BaseUser::ResetInstance();
    BaseUser::Instance().LoadData();
    EXPECT_EQ(BaseUser::Instance().MoneyData().Gem(), 556);
}

// Extreme values that fit their fields load and refresh without overflow or long loops.
TEST_F(StateTest, ExtremeSavedNumbersLoadWithoutHarm) {
    // Each level has a price here, so adding up the cost of level 2147483647 step by step would
    // take billions of rounds and overflow.
    StateServices::Content().upgradeStarCost = [](int, int, int level) -> std::optional<int> { return level + 1; };
    nlohmann::json maps = nlohmann::json::array();
    // Ten maps at the largest 32-bit value: their plain sum would not fit an int either.
    for (int i = 0; i < 10; ++i) maps.push_back({{"i", i}, {"s", 2147483647}});
    // The smallest int is written as a subtraction because 2147483648 itself does not fit an int.
    nlohmann::json info = {{"ma", maps},
                           {"up", {{{"i", 0}, {"l", 2147483647}}, {{"i", 1}, {"l", -2147483647 - 1}}}},
                           {"he", {{{"i", 0}, {"le", 2147483647}, {"un", 1}, {"pa", {{{"level", -2147483647 - 1}}}}}}}};
    Store("info", info.dump());
    // 3e38 is just within a float's range, so this text is readable, unlike the 1e300 tested
    // earlier.
    Store("money", R"({"g": 3e38, "3": 1e30, "4": -1e30, "5": 3e38, "2": true})");
    BaseUser& user = BaseUser::Instance();
    user.LoadData();
    user.RefreshData();
    EXPECT_FALSE(user.InfoData().HoldsUnreadableText());
    EXPECT_FALSE(user.MoneyData().HoldsUnreadableText());
    // The saved level of 1e30 is held to the limit of 15.
    EXPECT_EQ(user.MoneyData().VipCurrent(), 15);
    EXPECT_GE(user.InfoData().Heroes[0].GetPointSkill(), 0);
    user.MoneyData().AddAncientCoin(1);
}

TEST_F(StateTest, ValueTheProtectedLayerRefusesIsLeftInPlace) {
    // Finds the name under which the protected layer keeps "money", using the fixture's secret, so
    // that a raw value can be put there past that layer.
    const std::string storedKey = engine::ProtectedStore(*store_, state_test::kSecret).StoredKey("money");
    store_->SetString(storedKey, "bm90IG91ciB2YWx1ZQ==");
    engine::ConsoleCapture capture;
    BaseUser& user = BaseUser::Instance();
    user.LoadData();
    user.RefreshData();
    EXPECT_TRUE(capture.Contains("[SaveData] Saved value of \"money\" cannot be read"));
    EXPECT_EQ(user.MoneyData().Gem(), 100);
    {
        // Save requests made while this object lives count as the system's own and do not replace
        // the value that could not be read. The same call after the block counts as a real change
        // and does.
        IData::SystemChangeScope loading;
        BaseUser::Instance().MoneyData().AddStackSaveData();
    }
    AutoSaveData::CheckAndSaveData();
    EXPECT_EQ(store_->GetString(storedKey), "bm90IG91ciB2YWx1ZQ==") << "not overwritten by loading and refreshing";
    BaseUser::Instance().MoneyData().AddStackSaveData();
    AutoSaveData::CheckAndSaveData();
    EXPECT_EQ(nlohmann::json::parse(Stored("money"))["g"], 100);
}
