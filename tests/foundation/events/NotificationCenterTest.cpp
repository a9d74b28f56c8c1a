/*
 * Checks that posts sent by name reach the observers of that name, and that badge markers show or
 * hide with the counts posted for their kind. A post goes from the center through its list for the
 * name to the handlers on each observer's object, and entries of destroyed objects drop out on the
 * way. Groups follow the posts of several kinds at once, and a visible badge also pulses through
 * calls pending in InvokeCallbackUtils. The default center is static, so each test clears it and
 * builds its own; queued posts and work wait for the next runtime step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/events/NotificationCenter.h"
#include "foundation/util/RandomUtils.h"

namespace {
// Registers its handler in Awake, so it can receive as soon as AddComponent has returned.
class Counter : public engine::Component {
public:
    int received = 0;
    void Awake() override {
        OnMessage("UpdateData", [this](const std::any& a) {
            // The pointer form of any_cast gives null on another type instead of throwing, so a
            // wrong payload shows up as a missing count.
            if (std::any_cast<NotificationCenter::Notification>(&a)) ++received;
        });
    }
};

class NotificationCenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Drops a reference left from an earlier runtime before a new center is made.
        NotificationCenter::defaultCenter.Reset();
        // The badge pulses put their delayed calls here, so it has to exist before any badge is
        // shown.
        engine::Object::Create("scheduler")->AddComponent<Invoke::InvokeCallbackUtils>();
        NotificationCenter::CreateDefaultCenter();
        center = NotificationCenter::DefaultCenter();
    }
    // Runs before rt is destroyed, as members go after TearDown, so the static reference is let go
    // while its object still exists.
    void TearDown() override { NotificationCenter::defaultCenter.Reset(); }

    // Builds a badge whose marker starts hidden. The object is switched off before the component
    // is added and on again at the end, so Type and Go are set by the time the badge wakes and
    // starts to observe its kind.
    BadgeUI* MakeBadge(BadgeType type) {
        auto* o = engine::Object::Create("badge");
        auto* marker = engine::Object::Create("marker", o);
        marker->SetActive(false);
        // Template-made badges name their marker; code-made ones set it before waking.
        o->SetActive(false);
        auto* b = o->AddComponent<BadgeUI>();
        b->Type = type;
        b->Go = marker;
        o->SetActive(true);
        return b;
    }
    engine::Runtime rt;
    NotificationCenter* center = nullptr;
};
} // namespace

TEST_F(NotificationCenterTest, DefaultCenterLivesOnItsNamedObject) {
    ASSERT_NE(center, nullptr);
    EXPECT_EQ(center->gameObject()->name(), "Default_Notification_Center");
    NotificationCenter::CreateDefaultCenter(); // finds the existing one
    EXPECT_EQ(NotificationCenter::DefaultCenter(), center);
    // The second CreateDefaultCenter must not have added another component anywhere in the
    // runtime.
    EXPECT_EQ(rt.FindObjectsOfType<NotificationCenter>().size(), 1u);
}

TEST_F(NotificationCenterTest, ObserversByNameDeliveryAndPruning) {
    center->PostNotification(nullptr, "UpdateBadgeQuest"); // nobody: nothing
    auto* a = engine::Object::Create("a")->AddComponent<Counter>();
    auto* b = engine::Object::Create("b")->AddComponent<Counter>();
    center->AddObserver(a, "UpdateData");
    // Adding the same observer again has no effect: the list holds a and b, two entries, and a
    // receives the post once.
    center->AddObserver(a, "UpdateData");
    center->AddObserver(b, "UpdateData");
    EXPECT_EQ(center->ObserverCount("UpdateData"), 2u);
    // A second component on the same object without a handler is passed over.
    a->gameObject()->AddComponent<engine::Component>();
    center->PostNotification(nullptr, "UpdateData");
    EXPECT_EQ(a->received, 1);
    EXPECT_EQ(b->received, 1);

    engine::Object::Destroy(a->gameObject());
    // The step lets the destruction finish; the post after it then finds the entry of a dead and
    // drops it, which brings the count from 2 to 1.
    rt.Step();
    center->PostNotification(nullptr, "UpdateData");
    EXPECT_EQ(b->received, 2);
    EXPECT_EQ(center->ObserverCount("UpdateData"), 1u);
    center->RemoveObserver(b, "UpdateData");
    // Removing the last observer removes the list itself, not only its entry.
    EXPECT_FALSE(center->HasList("UpdateData"));

    engine::ConsoleCapture cap;
    // An empty name is refused with a log line, both when observing and when posting.
    center->AddObserver(b, "");
    center->PostNotification(nullptr, "");
    EXPECT_TRUE(cap.Contains("Null name specified for notification in AddObserver."));
    EXPECT_TRUE(cap.Contains("Null name sent to PostNotification."));
}

TEST_F(NotificationCenterTest, BadgesFollowTheirKindAndGroupsFollowTheLatestPost) {
    BadgeUI* quest1 = MakeBadge(BadgeType::Quest);
    BadgeUI* quest2 = MakeBadge(BadgeType::Quest);
    BadgeUI* shop = MakeBadge(BadgeType::Shop);
    auto* groupObj = engine::Object::Create("group");
    auto* groupMarker = engine::Object::Create("marker", groupObj);
    auto* group = groupObj->AddComponent<ManagerBadgeInChildren>();
    group->go = groupMarker;
    // quest2 stays out of the list on purpose; the group follows kinds, which it takes from the
    // listed badges.
    group->listBadgeOfChildren = {quest1, shop};
    rt.Step(); // Start
    // Nothing in the test hid this marker, so it is the group's Start that did.
    EXPECT_FALSE(groupMarker->activeSelf());
    EXPECT_EQ(group->listBadgeType, (std::vector<std::string>{"Quest", "Shop"}));

    // A count above zero shows every badge of the kind, a count of zero hides them.
    center->PostNotificationBadge(BadgeType::Quest, 3);
    EXPECT_TRUE(quest1->IsActive());
    EXPECT_TRUE(quest2->IsActive());
    EXPECT_FALSE(shop->IsActive());
    EXPECT_TRUE(groupMarker->activeSelf());
    // Quest still stands at 3, yet the zero for Shop hides the group's marker: the group keeps no
    // sum over its kinds.
    center->PostNotificationBadge(BadgeType::Shop, 0);
    EXPECT_FALSE(groupMarker->activeSelf()); // the last post of any of its kinds decides
    EXPECT_TRUE(quest1->IsActive());
    quest2->gameObject()->SetActive(false); // a disabled badge still follows its posts
    center->PostNotificationBadge(BadgeType::Quest, 0);
    EXPECT_FALSE(quest1->IsActive());
    // Reads the marker's own flag, since the badge object above it is switched off at this point.
    EXPECT_FALSE(quest2->Go->activeSelf());
    quest2->gameObject()->SetActive(true);
    center->PostNotificationBadge(BadgeType::Vip, 5); // another kind: the group is left alone
    EXPECT_FALSE(groupMarker->activeSelf());
    // The record of the last badge post is shared and static. The name it carries here is the list
    // that the Quest post below empties of the destroyed group.
    EXPECT_EQ(NotificationCenter::notiBadge.name, "UpdateBadgeExtra");

    // A destroyed group marker is dropped by the next post; the others still hear it.
    engine::Object::Destroy(groupObj);
    rt.Step();
    center->PostNotificationBadge(BadgeType::Quest, 1);
    EXPECT_TRUE(quest2->IsActive());
    EXPECT_EQ(center->ObserverCount("UpdateBadgeExtra"), 0u);

    // A destroyed badge removes itself.
    engine::Object::Destroy(quest1->gameObject());
    rt.Step();
    // No post has run since the badge was destroyed, so the entry went without pruning; quest2 is
    // the one left.
    EXPECT_EQ(center->ObserverCount("UpdateBadgeQuest"), 1u);
}

TEST_F(NotificationCenterTest, BadgePulsePunchesTheMarkerAndKeepsOnePendingCall) {
    // The delays between pulses are random; a fixed seed makes each run see the same ones.
    RandomUtils::Seed(7);
    BadgeUI* b = MakeBadge(BadgeType::Quest);
    b->UpdateBadge(true);
    engine::Object* marker = b->Go.Get();
    // Over a minute the marker swells and settles again several times (a pulse every 0 - 9 s).
    int punches = 0;
    bool swelling = false;
    float largest = 1;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        rt.Step();
        const float scale = marker->localScale().x;
        largest = std::max(largest, scale);
        // Counts only the frame in which the scale leaves 1 by more than 0.01, so a swell lasting
        // many frames isn't counted once per frame.
        if (!swelling && std::fabs(scale - 1) > 0.01f) ++punches;
        swelling = std::fabs(scale - 1) > 0.01f;
        // Checked in every frame: a pulse that set up its successor twice would let the calls pile
        // up.
        EXPECT_LE(Invoke::InvokeCallbackUtils::Instance->PendingCount(), 1u);
    }
    EXPECT_GT(punches, 3);
    EXPECT_GT(largest, 1.05f) << "the punch swells by up to a fifth";
    // The small allowance is for float rounding at the peak of 1.2.
    EXPECT_LE(largest, 1.2f + 1e-3f);
    rt.RunFor(1);
    if (!swelling) {
        EXPECT_FLOAT_EQ(marker->localScale().x, 1.0f) << "back to its size after the punch";
    }
    // Switching the badge off has to take its pending call away too, or the call would later run
    // for a badge that is no longer shown. The marker must also be back at scale 1.
    b->gameObject()->SetActive(false);
    rt.Step();
    EXPECT_EQ(Invoke::InvokeCallbackUtils::Instance->PendingCount(), 0u);
    rt.RunFor(1);
    EXPECT_FLOAT_EQ(marker->localScale().x, 1.0f);

    // A hidden marker does not pulse.
    b->gameObject()->SetActive(true);
    b->UpdateBadge(false);
    // 1200 frames, about 20 seconds, are longer than the longest delay of 9, so a pulse that was
    // still set up would show within the loop.
    for (int frame = 0; frame < 60 * 20; ++frame) {
        rt.Step();
        EXPECT_FLOAT_EQ(marker->localScale().x, 1.0f);
    }
}

TEST_F(NotificationCenterTest, MainThreadQueueRunsOnTheCentreStep) {
    auto* a = engine::Object::Create("a")->AddComponent<Counter>();
    center->AddObserver(a, "UpdateData");
    // Only queues the post; the observer has received nothing until the step.
    center->PostNotificationOnMT(nullptr, "UpdateData");
    int order = 0;
    // The outer call queues the inner one while the queue is being run. order becomes 2 only if
    // the inner one runs too, and a queue that put it off to the next frame would leave 0.
    center->ExecuteInMainThread([&] { center->ExecuteInMainThread([&] { order = 2; }); });
    EXPECT_EQ(a->received, 0);
    rt.Step();
    EXPECT_EQ(a->received, 1);
    EXPECT_EQ(order, 2); // work added meanwhile runs in the same frame
}
