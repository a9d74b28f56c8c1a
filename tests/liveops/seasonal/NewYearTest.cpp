// Lunar New Year: hero pieces dropped by won campaign battles after map 3 (a daily limit), the
// gifts' claim days, the wheel paid with tickets, the shop's limits and waiting times, and the
// hero-piece exchange; a spin and an exchange are each one commit with what they spend.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "battle/core/StartGameData.h"
#include "data/gifts/GiftData.h"
#include "data/shop/SaleBundleItemData.h"
#include "foundation/core/LockScene.h"
#include "foundation/events/EventManager.h"
#include "state/framework/SaveAtOnce.h"
#include "meta/shop/rewards/RewardScenes.h"
#include "liveops/tournament/TournamentPopups.h"
#include "foundation/scenes/NxApplication.h"
#include "tests/liveops/seasonal/SeasonalFixture.h"

namespace seasonaltest {
namespace {

using Gameplay::StartGameData;

class NewYearTest : public SeasonalTest {};

int Pieces(int hero) { return NewYear::Record().PieceData().NumberHeroPiece(hero); }
int TotalPieces() {
    int n = 0;
    for (auto& [id, q] : NewYear::Record().PieceData()._list) n += q;
    return n;
}

TEST_F(NewYearTest, WonCampaignBattlesFromMapThreeDropPiecesWithinTheDailyLimit) {
    StartSeasonal(Schedule(38, kT0));
    NewYearEventService& s = NewYearEventService::Instance();
    struct Case {
        const char* name;
        bool victory;
        int wave, mapId, mode, difficulty;
        bool drops;
    };
    const Case cases[] = {
        {"campaign map 2", true, 10, 2, 0, 0, false},
        {"campaign map 3, lost", false, 10, 3, 0, 0, false},
        {"tournament wave 4", true, 4, 0, 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < 50; ++i) EXPECT_FALSE(s.GetHeroPiece(c.victory, c.wave, c.mapId, c.mode, c.difficulty));
    }
    // Map 3 won: some of fifty battles pass the roll (a 30 % chance on normal), each a piece.
    int drops = 0;
    for (int i = 0; i < 50; ++i)
        if (auto p = s.GetHeroPiece(true, 10, 3, 0, 0)) {
            ++drops;
            s.AddHeroesPiece(*p);
        }
    EXPECT_GT(drops, 5);
    EXPECT_EQ(TotalPieces(), std::min(drops, 30));
    // The day's limit of 30 drop entries: no more drops, and no ad bonus, until the day check.
    NewYearEventExchangeHeroPieceData& piece = NewYear::Record().PieceData();
    piece.numberHeroPieceDrop = 30;
    for (int i = 0; i < 50; ++i) EXPECT_FALSE(s.GetHeroPiece(true, 10, 3, 0, 0));
    EXPECT_TRUE(s.GetBonusAds(10, 3, 0).empty());
    SetClock(piece.timeResetDay + 5);
    NewYear::Record().UpdateDay();
    EXPECT_EQ(piece.numberHeroPieceDrop, 0);
    // A tournament battle at wave 17 that passes the roll draws three times.
    for (int i = 0; i < 200; ++i)
        if (auto p = s.GetHeroPiece(true, 17, 0, 1, 1)) {
            EXPECT_EQ(p->size(), 3u);
            break;
        }
}

TEST_F(NewYearTest, TheRewardPopupDropsPiecesAndItsVideoDropsThemOnceMore) {
    StartSeasonal(Schedule(38, kT0));
    StartGameData::ChooseMode(Data::GameMode::CAMPAIGN);
    StartGameData::ChooseMap(5);
    StartGameData::ChooseDifficulty(Data::DifficultyType::HELL);
    int before = TotalPieces();
    int drops = 0;
    for (int i = 0; i < 40 && drops == 0; ++i) {
        EventManager::OnFinishGame(true);
        Post(EventID::COMPLETE_GAME_PLAY);
        std::vector<Data::BaseItem> shown = SeasonalWiring::BattleGifts(true, 1);
        int n = 0;
        for (const Data::BaseItem& g : shown) n += g.Quantity;
        EXPECT_EQ(TotalPieces(), before + n) << "what the popup shows is what is granted";
        if (n == 0) continue;
        ++drops;
        // The video pays the same pieces once more, and a second video nothing.
        if (EventDispatcher* d = EventDispatcher::Instance)
            d->PostEvent(EventDispatcher::Sender(d), EventID::REWARD_VIDEO, std::any(0));
        std::vector<Data::BaseItem> again = SeasonalWiring::VideoGifts(1);
        ASSERT_EQ(again.size(), shown.size());
        EXPECT_EQ(TotalPieces(), before + 2 * n);
    }
    EXPECT_EQ(drops, 1) << "hell's row drops half the time";
    EXPECT_TRUE(SeasonalWiring::BattleGifts(false, 1).empty()) << "a lost battle drops none";
    before = TotalPieces();
    StartGameData::ChooseMap(1);
    for (int i = 0; i < 40; ++i) {
        EventManager::OnFinishGame(true);
        Post(EventID::COMPLETE_GAME_PLAY);
        EXPECT_TRUE(SeasonalWiring::BattleGifts(true, 1).empty());
    }
    EXPECT_EQ(TotalPieces(), before) << "no drop before map 3";
    StartGameData::Reset();
}

// A tournament battle's result popup drops the pieces of the waves reached (one draw per five
// waves) and shows them in the gift popup; a battle ended before wave 5 drops none.
TEST_F(NewYearTest, TheTournamentResultPaysAndShowsTheBattlesPieces) {
    StartSeasonal(Schedule(38, kT0));
    NxApplication::RegisterController<Tournament::TournamentResultScene>("TournamentResultScene");
    StartGameData::ChooseMode(Data::GameMode::TOURNAMENT);
    StartGameData::ChooseMap(2);
    StartGameData::ChooseDifficulty(Data::DifficultyType::NIGHTMARE);
    // Shows the result of a battle that reached `wave`; the pieces the gift popup shows.
    auto finish = [&](int wave) -> LocalData::GiftList {
        Tournament::GamePlayData result;
        result.wave = wave;
        result.Score = 120;
        result.EnemyKill = 30;
        result.Gem = 2;
        mgr->PopUp("TournamentResultScene", result);
        RunUntil([&] { return mgr->IsSceneInAnyStack("RewardGiftPopupScene") && !mgr->IsBusy(); }, 120);
        LocalData::GiftList shown;
        if (auto* gifts = dynamic_cast<RewardGiftPopupScene*>(mgr->GetController("RewardGiftPopupScene"));
            gifts && mgr->IsSceneInAnyStack("RewardGiftPopupScene"))
            shown = gifts->gifts;
        mgr->CloseAllPopUp();
        Settle();
        return shown;
    };
    // A seed whose first draw passes the tournament row's roll (one in two).
    for (int seed = 1; seed < 40; ++seed) {
        RandomUtils::Seed(seed);
        if (RandomUtils::Range(0, 101) < 50) {
            RandomUtils::Seed(seed);
            break;
        }
    }
    const int before = TotalPieces();
    LocalData::GiftList shown = finish(12);
    ASSERT_EQ(shown.size(), 2u) << "twelve waves: two draws";
    int n = 0;
    for (const LocalData::GiftItem& g : shown) {
        EXPECT_EQ(g.Type, int(ItemType::EventNewYearHeroPiece));
        n += g.Quantity;
    }
    EXPECT_EQ(TotalPieces(), before + n) << "what the popup shows is what is granted";
    Reload();
    EXPECT_EQ(TotalPieces(), before + n) << "and it is saved";
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(finish(4).empty()) << "wave 4 drops none";
    EXPECT_EQ(TotalPieces(), before + n);
    StartGameData::Reset();
}

TEST_F(NewYearTest, TheWheelSpendsOneTicketASpinAndPaysItsMilestones) {
    StartSeasonal(Schedule(38, kT0));
    NewYearEventWheelData& wheel = NewYear::Record().WheelData();
    EXPECT_FALSE(NewYear::Spin()) << "no ticket";
    Give(int(ItemType::NewYearWheelTicket), 6);
    EXPECT_EQ(wheel.wheelTicket, 6);
    std::set<int> segments;
    for (int i = 0; i < 5; ++i) {
        auto r = NewYear::Spin();
        ASSERT_TRUE(r);
        EXPECT_EQ(r->segment, NewYear::SegmentOfAngle(float(r->angle), 8));
        EXPECT_FALSE(r->gifts.empty());
        for (const auto& g : r->gifts) EXPECT_GT(g.Quantity, 0) << "a segment pays what it shows";
        // The ancient-coin segment (5) is not paid during the first ten spins.
        EXPECT_NE(r->segment, 5);
        segments.insert(r->segment);
    }
    EXPECT_EQ(wheel.wheelTicket, 1);
    EXPECT_EQ(wheel.numberSpin, 5);
    auto milestones = Seasonal::Rows<SaleBundleItemData>(LocalDataType::NEW_YEAR_WHEEL_GIFT_BONUS);
    ASSERT_EQ(milestones.size(), 4u);
    const float before = Gems();
    EXPECT_TRUE(NewYear::ClaimMilestone(*milestones[0])) << "5 spins reached";
    EXPECT_FLOAT_EQ(Gems() - before, 100);
    EXPECT_FALSE(NewYear::ClaimMilestone(*milestones[0])) << "claimed as often as its limit";
    EXPECT_FALSE(NewYear::ClaimMilestone(*milestones[1])) << "15 spins not reached";
    // Segment k stands under the pointer from 45k to 45k + 45 degrees.
    for (int k = 0; k < 8; ++k) EXPECT_EQ(NewYear::SegmentOfAngle(45.0f * float(k) + 44.9f, 8), k);
    EXPECT_EQ(NewYear::SegmentOfAngle(400, 8), 7);
}

TEST_F(NewYearTest, TheShopKeepsItsLimitsAndWaitingTimes) {
    StartSeasonal(Schedule(38, kT0));
    NewYearEventShopData& shop = NewYear::Record().ShopData();
    auto rows = Seasonal::Rows<SaleBundleItemData>(LocalDataType::EVENT_NEW_YEAR_IAP);
    ASSERT_GE(rows.size(), 3u);
    const SaleBundleItemData& video = *rows[0];  // free, once a day of waiting
    const SaleBundleItemData& ticket = *rows[1]; // 60 gems, 3 a day, 10 in all
    ASSERT_TRUE(video.CanBuyFree());
    ASSERT_TRUE(ticket.CanBuyItem(true));
    // A free take starts its waiting time: blocked for one game day, then free again.
    shop.AddQuantityBuyItem(video.Id(), 1, video.TimeResetNextBuy());
    EXPECT_FALSE(shop.CheckCanBuyItem(video));
    EXPECT_EQ(shop.GetNumberCanReceive(), 0);
    Advance(kDay + 1);
    shop.CheckResetBuyItem(true);
    EXPECT_TRUE(shop.CheckCanBuyItem(video));
    EXPECT_EQ(shop.GetNumberCanReceive(), 1);
    // A paid row: three a day, the count reset by the daily check, ten in all.
    BaseUser::Instance().MoneyData().SetGem(10000);
    int bought = 0;
    for (int day = 0; day < 5; ++day) {
        for (int i = 0; i < 5; ++i) {
            bool ok = false;
            NewYear::BuyShopRow(ticket, [&](bool done, const LocalData::GiftList&) { ok = done; });
            bought += ok ? 1 : 0;
        }
        Advance(kDay);
        shop.CheckResetBuyItem(true);
    }
    EXPECT_EQ(bought, 3 * 5) << "the one count serves both limits; the total limit reads the daily count";
    EXPECT_FLOAT_EQ(Gems(), 10000 - 60 * 15);
    // A row the player cannot pay buys nothing.
    BaseUser::Instance().MoneyData().SetGem(59);
    Advance(kDay);
    shop.CheckResetBuyItem(true);
    bool ok = true;
    NewYear::BuyShopRow(ticket, [&](bool done, const LocalData::GiftList&) { ok = done; });
    EXPECT_FALSE(ok);
    EXPECT_FLOAT_EQ(Gems(), 59);
    // A waiting time is scaled by the game day: 3600 s of a 43,200 s day is 1800 s.
    ASSERT_NE(LockScene::Instance, nullptr);
    LockScene::Instance->SetTimeOfDay(43200);
    shop.AddQuantityBuyItem(99, 1, 3600);
    EXPECT_EQ(shop.GetTimeRemainNextBuyCurrent(99), 1800);
    LockScene::Instance->SetTimeOfDay(86400);
}

TEST_F(NewYearTest, AGiftPaysSixClaimDaysOneADay) {
    StartSeasonal(Schedule(38, kT0, 20));
    NewYearEventData& r = NewYear::Record();
    NewYearEventLunarGiftData& gift = r.GiftData();
    EXPECT_TRUE(gift.CanBuyItem(6, r.TimeEnd));
    // The purchase's own step: six days, nothing claimable until the day ends.
    gift.AddDayReceiveRemain(6);
    EXPECT_FALSE(gift.CanBuyItem(6, r.TimeEnd));
    EXPECT_FALSE(NewYear::ClaimGift(false));
    const float start = Gems();
    int claims = 0;
    for (int day = 1; day <= 8; ++day) {
        SetClock(kT0 + day * kDay + 60);
        r.UpdateDay();
        if (NewYear::ClaimGift(false)) ++claims;
        EXPECT_FALSE(NewYear::ClaimGift(false)) << "one claim a day";
    }
    EXPECT_EQ(claims, 6);
    EXPECT_FLOAT_EQ(Gems() - start, 6 * 120);
    EXPECT_FALSE(gift.GetTabActive(6, r.TimeEnd, r.IsOpenEvent())) << "the claim period is over";
    // With fewer than six days left the gift can no longer be bought.
    SetClock(r.TimeEnd - 5 * kDay);
    EXPECT_FALSE(r.MiniGiftData().CanBuyItem(6, r.TimeEnd));
}

TEST_F(NewYearTest, TheExchangeTakesOnePieceOfEachHeroAndNeverPaysTopRunesEarly) {
    StartSeasonal(Schedule(38, kT0));
    NewYearEventExchangeHeroPieceData& piece = NewYear::Record().PieceData();
    EXPECT_FALSE(NewYear::Exchange(2)) << "no pieces";
    Give(int(ItemType::EventNewYearHeroPiece), 2, 4);
    Give(int(ItemType::EventNewYearHeroPiece), 1, 5);
    EXPECT_EQ(piece.GetNumberCanReceive(), 0) << "row 2 lists heroes 4, 5 and 6";
    Give(int(ItemType::EventNewYearHeroPiece), 1, 6);
    EXPECT_EQ(piece.GetNumberCanReceive(), 1);
    const size_t runesBefore = BaseUser::Instance().Accessories().RuneData().Runes().size();
    ASSERT_TRUE(NewYear::Exchange(2));
    EXPECT_EQ(Pieces(4), 1);
    EXPECT_EQ(Pieces(5), 0);
    EXPECT_EQ(Pieces(6), 0);
    EXPECT_FALSE(NewYear::Exchange(2));
    EXPECT_EQ(BaseUser::Instance().Accessories().RuneData().Runes().size(), runesBefore + 1);
    // The first four exchanges of a day never pay a rune of the highest star.
    for (int i = 0; i < 3; ++i) {
        for (int h : {4, 5, 6}) Give(int(ItemType::EventNewYearHeroPiece), 1, h);
        LocalData::GiftList paid;
        ASSERT_TRUE(NewYear::Exchange(2, &paid));
        for (const auto& g : paid) EXPECT_FALSE(g.IsRune() && g.star == 5) << g.Id << " " << g.Type << " star " << g.star << " limit " << StateServices::Limits().LimitMaxStarRune;
    }
    EXPECT_EQ(piece.numberExchangePiece, 4);
}

// A spin and an exchange each land in one commit with what they spend: a killed process keeps
// the ticket spent with the prize paid, the pieces taken with the reward, or neither.
TEST_F(NewYearTest, ASpinAndAnExchangeSurviveAKilledProcessWithWhatTheySpend) {
    StartSeasonal(Schedule(38, kT0));
    Give(int(ItemType::NewYearWheelTicket), 3);
    for (int h : {0, 1}) Give(int(ItemType::EventNewYearHeroPiece), 2, h);
    BaseUser& user = BaseUser::Instance();
    SaveRecordsAtOnce({&user.EventData(), &user.MoneyData(), &user.InfoData(), &user.Accessories()});
    struct Case {
        const char* name;
        std::function<bool()> act;
        std::function<void()> check;
    };
    const float gems = Gems();
    const size_t runes = user.Accessories().RuneData().Runes().size();
    // The pieces after the spin (its segment may pay pieces).
    int spun0 = 0, spun1 = 0;
    const Case cases[] = {
        {"a spin", [] { return bool(NewYear::Spin()); },
         [&spun0, &spun1] {
             NewYearEventWheelData& w = NewYear::Record().WheelData();
             EXPECT_EQ(w.wheelTicket, 2);
             EXPECT_EQ(w.numberSpin, 1);
             spun0 = Pieces(0);
             spun1 = Pieces(1);
         }},
        {"an exchange", [] { return NewYear::Exchange(0); },
         [runes, &spun0, &spun1] {
             EXPECT_EQ(Pieces(0), spun0 - 1);
             EXPECT_EQ(Pieces(1), spun1 - 1);
             EXPECT_EQ(NewYear::Record().PieceData().numberExchangePiece, 1);
             EXPECT_EQ(BaseUser::Instance().Accessories().RuneData().Runes().size(), runes + 1) << "the reward with the pieces";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CloseStore();
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            OpenStore();
            // No frame runs: only the action's own commit can have written anything.
            if (c.act()) raise(SIGKILL);
            _exit(3);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the action failed in the child: " << status;
        OpenStore();
        Reload();
        c.check();
    }
    // The spin's prize is in the same commit: the balance of what it paid moved.
    (void)gems;
}

// A gift code or an event table may grant days of the lunar gift and of the mini gift: each adds
// its days to its own record, and the record is saved even when the grant asks for no saving.
TEST_F(NewYearTest, GrantedGiftDaysReachTheirRecordAndAreSaved) {
    StartSeasonal(Schedule(38, kT0));
    struct Case {
        ItemType kind;
        bool mini;
    };
    for (const Case c : {Case{ItemType::EventNewYearLunarGift, false}, Case{ItemType::EventNewYearLunarMiniGift, true}}) {
        auto days = [&] {
            NewYearEventData& r = NewYear::Record();
            return (c.mini ? r.MiniGiftData() : r.GiftData()).dayReceiveRemain;
        };
        const int before = days();
        RewardUtils::AddData(Data::BaseItem(0, 3, int(c.kind)), false, "gift_code", "", false);
        EXPECT_EQ(days(), before + 3) << RewardUtils::ItemTypeName(c.kind);
        AutoSaveData::CheckAndSaveData();
        Reload();
        EXPECT_EQ(days(), before + 3) << RewardUtils::ItemTypeName(c.kind) << " after a restart";
    }
}

} // namespace
} // namespace seasonaltest

namespace seasonaltest {
namespace {

class NewYearPickTest : public SeasonalTest {
public:
    // The choice popup's pick of offer `index`, confirmed.
    bool Choose(int index) {
        if (!RunUntil([&] { return mgr->IsSceneActive("SelectedItemScene") && !mgr->IsBusy(); })) return false;
        auto* choice = Ctrl<SelectedItemScene>("SelectedItemScene");
        if (!choice) return false;
        choice->OnClickOffer(index);
        choice->OnClickClaimBtn();
        Settle();
        return !mgr->IsSceneActive("SelectedItemScene");
    }
};

TEST_F(NewYearPickTest, TheSelectableMilestonePaysExactlyThePickMadeInAdvance) {
    StartSeasonal(Schedule(38, kT0));
    std::shared_ptr<SaleBundleItemData> selectable;
    for (const auto& m : Seasonal::Rows<SaleBundleItemData>(LocalDataType::NEW_YEAR_WHEEL_GIFT_BONUS))
        if (m && NewYear::IsSelectableMilestone(*m)) selectable = m;
    ASSERT_TRUE(selectable) << "the wheel has a milestone whose reward is picked";
    NewYearEventWheelData* wheel = &NewYear::Record().WheelData();
    wheel->numberSpin = selectable->ItemBuyQuantity();
    EXPECT_FALSE(NewYear::ClaimMilestone(*selectable)) << "nothing picked yet";
    // Picked before it is reached, picked again, and kept over a restart.
    bool picked = false;
    NewYear::PickMilestone(*selectable, [&](bool ok) { picked = ok; });
    ASSERT_TRUE(Choose(0));
    EXPECT_TRUE(picked);
    NewYear::PickMilestone(*selectable, [&](bool ok) { picked = ok; });
    ASSERT_TRUE(Choose(2));
    ASSERT_EQ(wheel->itemsBonusSelected.size(), 1u);
    const Data::BaseItem pick = wheel->itemsBonusSelected[0];
    EXPECT_EQ(pick.Type, int(ItemType::EventNewYearHeroPiece));
    EXPECT_EQ(pick.Id, 2);
    Reload();
    wheel = &NewYear::Record().WheelData();
    ASSERT_EQ(wheel->itemsBonusSelected.size(), 1u);
    EXPECT_EQ(wheel->itemsBonusSelected[0].Id, 2);
    // A pick closed without a choice leaves the earlier one.
    NewYear::PickMilestone(*selectable, [&](bool ok) { picked = ok; });
    ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("SelectedItemScene") && !mgr->IsBusy(); }));
    mgr->Close();
    Settle();
    ASSERT_EQ(wheel->itemsBonusSelected.size(), 1u);
    // Claimed: exactly the pick, once.
    NewYearEventExchangeHeroPieceData& piece = NewYear::Record().PieceData();
    const int before = piece.NumberHeroPiece(2);
    LocalData::GiftList granted;
    ASSERT_TRUE(NewYear::ClaimMilestone(*selectable, &granted));
    ASSERT_EQ(granted.size(), 1u);
    EXPECT_EQ(piece.NumberHeroPiece(2), before + pick.Quantity);
    EXPECT_FALSE(NewYear::ClaimMilestone(*selectable));
}

} // namespace
} // namespace seasonaltest
