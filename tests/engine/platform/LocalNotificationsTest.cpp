/*
 * Drives the notification service with hand-made time points, so no test has to sleep: Schedule
 * queues a notification and Update is told which moment counts as now. A fake sink writes the ids
 * it is asked to show or close into vectors held by the test, and these are compared with the
 * expected order. Initialize has to run first, since scheduling before it is refused.
 */
#include <gtest/gtest.h>

#include "engine/platform/LocalNotifications.h"

using namespace engine::platform;
using namespace std::chrono_literals;

namespace {
// The service takes ownership of the sink, so results go to vectors outside it. Declare those
// before the service, so that they outlive the pointers held here.
struct FakeSink : INotificationSink {
    std::vector<int>* shown;
    std::vector<int>* closed;
    bool fail = false;
    FakeSink(std::vector<int>* s, std::vector<int>* c) : shown(s), closed(c) {}
    bool Show(const LocalNotification& n) override {
        if (fail) return false;
        shown->push_back(n.id);
        return true;
    }
    void Close(int id) override { closed->push_back(id); }
    std::string Name() const override { return "fake"; }
};

LocalNotification At(int id, LocalNotification::Clock::time_point t) {
    LocalNotification n;
    n.id = id;
    n.title = "t";
    n.deliveryTime = t;
    return n;
}
} // namespace

TEST(LocalNotificationsTest, ScheduleReplaceDeliverAndDismiss) {
    std::vector<int> shown, closed;
    NotificationService s(std::make_unique<FakeSink>(&shown, &closed));
    // Nothing is made or scheduled before the channels are set up.
    EXPECT_FALSE(s.CreateNotification());
    EXPECT_EQ(s.Schedule(At(1, {})), nullptr);
    ASSERT_TRUE(s.Initialize({{"game_channel", "Default Game Channel", "Generic notifications"}}));

    const auto t0 = LocalNotification::Clock::now();
    int delivered = 0, expired = 0;
    s.AddDeliveredHandler([&](const PendingNotification&) { ++delivered; });
    s.AddExpiredHandler([&](const PendingNotification&) { ++expired; });
    s.Schedule(At(1, t0 + 10s));
    s.Schedule(At(1, t0 + 20s)); // same id: replaces
    s.Schedule(At(2, t0 + 5s));
    s.Schedule(At(3, t0 - 1h)); // the machine slept through it
    EXPECT_EQ(s.scheduled().size(), 3u);

    // At 6 s id 2 (due at 5 s) is shown, while id 3, an hour late, counts as expired and does not
    // reach the sink.
    s.Update(t0 + 6s);
    EXPECT_EQ(shown, std::vector<int>({2}));
    EXPECT_EQ(expired, 1);
    s.Update(t0 + 15s); // id 1 now waits for 20 s
    EXPECT_EQ(shown, std::vector<int>({2}));
    s.Update(t0 + 21s);
    EXPECT_EQ(shown, std::vector<int>({2, 1}));
    EXPECT_EQ(delivered, 2);
    EXPECT_TRUE(s.scheduled().empty());

    s.DismissAll();
    EXPECT_EQ(closed, std::vector<int>({2, 1}));
    EXPECT_TRUE(s.shown().empty());

    s.Schedule(At(4, t0 + 30s));
    s.Cancel(4);
    s.Schedule(At(5, t0 + 30s));
    s.CancelAll();
    // Both 30 s entries would be due by now, so an unchanged size of 2 shows that Cancel and
    // CancelAll removed them.
    s.Update(t0 + 1min);
    EXPECT_EQ(shown.size(), 2u);
}

TEST(LocalNotificationsTest, SinkThatCannotShowReportsExpired) {
    std::vector<int> shown, closed;
    auto sink = std::make_unique<FakeSink>(&shown, &closed);
    // Must be set before the move, which gives the sink away.
    sink->fail = true;
    NotificationService s(std::move(sink));
    s.Initialize({});
    int expired = 0;
    // Adding up ids checks identity and count at once: 7 means id 7 once, 14 would mean twice.
    s.AddExpiredHandler([&](const PendingNotification& p) { expired += p.notification.id; });
    const auto t0 = LocalNotification::Clock::now();
    s.Schedule(At(7, t0));
    s.Update(t0 + 1s);
    EXPECT_EQ(expired, 7);
    EXPECT_TRUE(s.shown().empty());
}

TEST(LocalNotificationsTest, WithoutSessionBusTheLogSinkStandsIn) {
    // The test environment has no session bus unless one was given; either way a sink exists.
    NotificationService s;
    EXPECT_TRUE(s.sinkName() == "log" || s.sinkName() == "desktop");
    auto log = MakeLogNotificationSink();
    EXPECT_TRUE(log->Show(At(1, {})));
}
