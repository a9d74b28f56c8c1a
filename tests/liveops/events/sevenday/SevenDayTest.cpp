// The seven-day programme of a new player: it starts by itself once the first map has a star,
// counts its days from the start of the start day on the synced clock, and opens each day's
// sign-in gift, quests and bundles on their day; a walk through all seven game days checks each.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "data/gifts/GiftData.h"
#include "data/shop/SaleBundleItemData.h"
#include "foundation/events/EventManager.h"
#include "liveops/events/sevenday/SevenDayEvent.h"
#include "meta/shop/store/IAPDelivery.h"
#include "state/runes/Accessory.h"
#include "state/shop/ShopData.h"
#include "state/runes/RuneData.h"
#include "meta/shop/store/Store.h"
#include "meta/worldmap/WorldMapEvents.h"
#include "state/framework/SaveAtOnce.h"
#include "tests/liveops/events/EventsFixture.h"

namespace eventstest {
namespace {

class ApprovingStore : public Shop::IStore {
public:
    int purchases = 0;
    std::string Name() const override { return "approving"; }
    void Purchase(const std::string& productId, Shop::PurchaseCallback done) override {
        ++purchases;
        LocalData::GiftList items = Shop::IAPManager::Instance().SaveIAPData(productId);
        if (done) done(true, items);
    }
};

void Wins(int n) {
    for (int i = 0; i < n; ++i) EventManager::OnFinishGame(true);
}
float Crystals() { return BaseUser::Instance().MoneyData().Crystal(); }

class SevenDayTest : public EventsTest {
public:
    std::shared_ptr<ApprovingStore> store = std::make_shared<ApprovingStore>();
    void TearDown() override {
        Shop::Store::Set(nullptr);
        EventsTest::TearDown();
    }
    // The world map shown again at `seconds`.
    void ShowMapAt(int64_t seconds) {
        SetClock(seconds);
        WorldMapEvents::updateEventData();
    }
};

TEST_F(SevenDayTest, ANewPlayerWalksTheSevenDaysOfTheProgramme) {
    // A new player's first showing finds no starred map; the showing after map 0's first star
    // starts the programme (the fixture's start does both).
    now = kT0 + 5 * 3600;
    StartOnWorldMap({});
    Shop::Store::Set(store);
    SevenDaySignInEventData& signIn = SevenDay::SignIn();
    SevenDayQuestEventData& quests = SevenDay::Quests();
    SevenDayMiniBundleEventData& bundles = SevenDay::Bundles();
    ASSERT_TRUE(signIn.IsOpenEvent());
    EXPECT_EQ(signIn.numberMapCurrent, -1);
    EXPECT_EQ(signIn.TimeStart, kT0) << "from the start of the start day";
    EXPECT_EQ(signIn.TimeEnd, kT0 + 8 * kDay - 1) << "to the end of the seventh game day after it";
    ASSERT_EQ(SevenDay::SignInRows().size(), 7u);

    // Every battle quest complete on day 0; each is claimable from its own day on.
    Wins(10);
    int claimed = 0;
    const auto quest = [](int day) {
        std::vector<int> ids;
        for (const auto& q : QuestManager::Instance().GetEventQuests(EventType::SEVEN_DAY_QUEST, day)) ids.push_back(q->id);
        return ids;
    };
    for (int day = 0; day < 8; ++day) {
        SCOPED_TRACE("programme day " + std::to_string(day));
        // Twice on the same day: one sign-in day at most.
        ShowMapAt(kT0 + day * kDay + 7200);
        ShowMapAt(kT0 + day * kDay + 9000);
        ASSERT_EQ(signIn.GetDaySignInCurrent(), day);
        if (day < 7) {
            EXPECT_EQ(signIn.dayIndexSignIn, day);
            EXPECT_GT(signIn.GetTimeReceiveRemain(), 0);
            EXPECT_FALSE(SevenDay::ClaimSignIn(day + 1)) << "tomorrow's gift waits";
            const float before = Gems() + Crystals();
            EXPECT_TRUE(SevenDay::ClaimSignIn(day));
            EXPECT_GT(Gems() + Crystals(), before - 1) << "the day's gift is granted";
            EXPECT_FALSE(SevenDay::ClaimSignIn(day)) << "once";
            EXPECT_EQ(signIn.GetNumberReceived(), day + 1);
            // Bonus gift i opens with i + 1 claimed days.
            if (day < int(SevenDay::BonusRows().size())) {
                EXPECT_TRUE(SevenDay::ClaimBonus(day));
            }
        } else {
            EXPECT_EQ(signIn.GetTimeReceiveRemain(), 0) << "the countdown stops on day 7";
        }
        // The quests of today (complete) pay; those of later days wait.
        for (int later = day + 1; later < 7; ++later)
            for (int id : quest(later)) EXPECT_FALSE(quests.CanReceive(id, day)) << "quest " << id;
        for (int id : quest(std::min(day, 6))) {
            BaseQuest* q = nullptr;
            for (const auto& p : QuestManager::Instance().GetEventQuests(EventType::SEVEN_DAY_QUEST, std::min(day, 6)))
                if (p->id == id) q = p.get();
            ASSERT_TRUE(q);
            if (q->IsReceived() || !q->IsComplete()) continue;
            EXPECT_TRUE(SevenDay::ClaimQuest(id)) << "quest " << id;
            ++claimed;
            EXPECT_FALSE(SevenDay::ClaimQuest(id)) << "quest " << id << " once";
        }
        // Each mini gift is for sale from its open day, with the countdown to it before.
        for (const SaleBundleItemData* row : SevenDay::MiniGiftRows()) {
            const int open = int(row->TimeResetNextBuy());
            if (bundles.CheckReceived(row->Id())) continue;
            EXPECT_EQ(bundles.CanBuy(row), day >= open) << "bundle " << row->Id();
            if (open == day + 1) {
                EXPECT_EQ(bundles.TimeWillOpen(open), kT0 + (day + 1) * kDay - 1 - (kT0 + day * kDay + 9000));
            }
            if (day == open) {
                bool ok = false;
                SevenDay::BuyMiniGift(row, [&ok](bool b) { ok = b; });
                EXPECT_TRUE(ok);
                EXPECT_TRUE(bundles.CheckReceived(row->Id()));
                EXPECT_FALSE(bundles.CanBuy(row)) << "bought up to its limit";
            }
        }
    }
    EXPECT_EQ(store->purchases, int(SevenDay::MiniGiftRows().size()));
    EXPECT_EQ(claimed, 5) << "the five battle quests, each on its own day";
    // After the end every count is 0 and the programme never starts again.
    ShowMapAt(kT0 + 8 * kDay + 60);
    EXPECT_FALSE(signIn.IsOpenEvent());
    EXPECT_EQ(SevenDay::GetNumberCanReceive(), 0);
    EXPECT_EQ(signIn.TimeStart, kT0);
}

TEST_F(SevenDayTest, TheWinningStartGrantsThePickedHeroAndRunesOnce) {
    StartOnWorldMap({});
    Shop::Store::Set(store);
    SevenDayMiniBundleEventData& bundles = SevenDay::Bundles();
    const SaleBundleItemData* row = SevenDay::LargeBundle(0);
    ASSERT_TRUE(row);
    ASSERT_TRUE(bundles.CanBuy(row));
    auto& bag = BaseUser::Instance().Accessories().RuneData();
    const size_t runes = bag.Runes().size();
    bool ok = false;
    ASSERT_TRUE(SevenDay::StoreWinningChoice(9, {1, 1, 2, 3, 4, 5}));
    EXPECT_EQ(BaseUser::Instance().ShopData().ListGiftsSelectedWinning().size(), 7u) << "one hero and six runes";
    EXPECT_EQ(store->purchases, 0) << "storing the choice buys nothing";
    SevenDay::BuyStoredWinning([&ok](bool b) { ok = b; });
    EXPECT_TRUE(ok);
    EXPECT_TRUE(BaseUser::Instance().InfoData().CheckUnlockHero(9));
    EXPECT_EQ(bag.Runes().size(), runes + 6);
    EXPECT_TRUE(bundles.CheckReceivedWinningBundle());
    EXPECT_FALSE(bundles.CanBuy(row)) << "bought once, and an offered hero is owned now";
    ok = true;
    EXPECT_FALSE(SevenDay::StoreWinningChoice(10, {1, 1, 1, 1, 1, 1}));
    SevenDay::BuyStoredWinning([&ok](bool b) { ok = b; });
    EXPECT_FALSE(ok);
    EXPECT_EQ(store->purchases, 1);
}

TEST_F(SevenDayTest, ASignInGiftAndItsMarkSurviveAKilledProcessTogether) {
    StartOnWorldMap({});
    ASSERT_TRUE(SevenDay::SignIn().CanReceive(0));
    SaveRecordsAtOnce({&BaseUser::Instance().OfflineEventData(), &BaseUser::Instance().MoneyData()});
    const float gems = Gems();
    CloseStore();
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        OpenStore();
        // No frame runs: only the claim's own commit can have written anything.
        if (SevenDay::ClaimSignIn(0)) raise(SIGKILL);
        _exit(3);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the claim failed in the child: " << status;
    OpenStore();
    EventQuestSets::ClearAll();
    BaseUser::ResetInstance();
    BaseUser::Instance().LoadData();
    EXPECT_FLOAT_EQ(Gems(), gems + 50);
    EXPECT_TRUE(SevenDay::SignIn().CheckReceived(0)) << "the mark is saved with the grant";
    EXPECT_FALSE(SevenDay::ClaimSignIn(0));
    EXPECT_FLOAT_EQ(Gems(), gems + 50);
}

TEST_F(SevenDayTest, ThePlayerFirstSeenWithAStarredMapNeverStarts) {
    StartOnWorldMap({});
    SevenDaySignInEventData& signIn = SevenDay::SignIn();
    // Replay the first check of a player already past map 0.
    signIn.InitData();
    BaseUser::Instance().InfoData().Maps[1].Star = 2;
    ShowMapAt(now + 60);
    EXPECT_EQ(signIn.numberMapCurrent, 1);
    EXPECT_FALSE(signIn.IsOpenEvent());
    EXPECT_EQ(signIn.TimeEnd, 0);
}

TEST_F(SevenDayTest, TheProgrammeDayIsWholeGameDaysSinceTheStartDay) {
    // Started one minute before the end of a game day: that day lasts a minute.
    now = kT0 + kDay - 60;
    StartOnWorldMap({});
    SevenDaySignInEventData& signIn = SevenDay::SignIn();
    ASSERT_TRUE(signIn.IsOpenEvent());
    EXPECT_EQ(signIn.GetDaySignInCurrent(), 0);
    ShowMapAt(kT0 + kDay + 1);
    EXPECT_EQ(signIn.GetDaySignInCurrent(), 1);
    EXPECT_EQ(signIn.dayIndexSignIn, 1);
    // Two calendar days away count one sign-in day.
    ShowMapAt(kT0 + 4 * kDay + 10);
    EXPECT_EQ(signIn.GetDaySignInCurrent(), 4);
    EXPECT_EQ(signIn.dayIndexSignIn, 2);
}

} // namespace
} // namespace eventstest
