// The tournament on the client: the season clock and the configuration reply, the records of the
// calls, battle scoring, the hero-buff rolls, the ranking panels' own rows and the reward bands;
// and one run against the game server (configuration, start with its ticket, the result, the
// ranking it lands in, a replayed result refused).
#include <gtest/gtest.h>

#include <set>

#include "data/hub/BaseData.h"
#include "data/heroes/HeroData.h"
#include "engine/prefs/PlayerPrefs.h"
#include "data/items/ItemType.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/time/TimeManager.h"
#include "foundation/util/PrefabPathUtils.h"
#include "meta/shop/rewards/RewardScenes.h"
#include "foundation/util/RandomUtils.h"
#include "liveops/tournament/TournamentModeController.h"
#include "liveops/tournament/TournamentPopups.h"
#include "liveops/tournament/TournamentRanking.h"
#include "liveops/tournament/TournamentRewardItemUI.h"
#include "liveops/tournament/TournamentScene.h"
#include "liveops/tournament/TournamentService.h"
#include "liveops/tournament/TournamentWiring.h"
#include "battle/interface/scenes/GamePlayUtils.h"
#include "battle/heroes/core/HeroTournamentBuff.h"
#include "meta/heroroom/SelectHeroScene.h"
#include "state/framework/PlayerRecords.h"
#include "state/progress/Money.h"
#include "state/user/BaseUser.h"
#include "server/http/endpoints/PlayerHttpClient.h"
#include "server/http/endpoints/TournamentHttpClient.h"
#include "tests/server/http/OnlineTestUtil.h"
#include "tests/state/StateTestUtil.h"

using namespace Tournament;
using nlohmann::json;

namespace {

// Moves the test clock. The TimeManager is reset first, so a test can call this repeatedly and
// jump to any second, without waiting for real time.
void SetNow(int64_t seconds) {
    TimeManager::Reset();
    TimeManager::Instance().Setup(TimeManager::ToDateTimeFromSeconds(seconds), true);
}

// A configuration: season 1 begins at `start`, `duration` seconds of play, `pause` of maintenance.
json Config(int64_t start, int duration, int pause, int64_t serverTime) {
    // Members are keyed by place, as the server sends them. Member 1 holds the season's times and
    // rewards, member 3 the energy with a maximum of 5, and member 7 the scoring: 2 points per
    // second of an early call, 40 for enemy 12 and 2 for enemy 2. Member 9 bans hero 4 now and
    // hero 6 next. The expected numbers in the tests below come from these values.
    return json{{"0", 7},
                {"1", {{"0", duration}, {"1", pause}, {"2", 4}, {"3", {{"0", {{{"0", 0}, {"1", 0}, {"2", 50}}}}}}, {"4", start}}},
                {"2", {{"0", 4}, {"1", 20}, {"2", 3}, {"3", 0}}},
                {"3", {{"0", 5}, {"1", 1}, {"2", 20}, {"3", 86400}}},
                {"6", serverTime},
                {"7", {{"0", 2}, {"1", {{"12", 40}, {"2", 2}}}}},
                {"9", {{"0", 4}, {"1", 6}}}};
}

// Fixture for the tests that need no server. The service and the clock are singletons, so both are
// reset after each test; otherwise a season or a clock difference would leak into the next one.
class TournamentClientTest : public state_test::StateTest {
protected:
    void SetUp() override {
        state_test::StateTest::SetUp();
        TournamentService::Instance().Reset();
    }
    void TearDown() override {
        TournamentService::Instance().Reset();
        TimeManager::Reset();
        state_test::StateTest::TearDown();
    }
    // Feeds a configuration through the same handler a successful reply takes, with an empty
    // callback, so tests can set up a season without any network.
    void Accept(const json& config) {
        TournamentService::Instance().HandleConfigReply(config.dump(), 200, {});
    }
};

// A season here lasts 600 + 60 = 660 seconds, with its maintenance at the end. Season 1 therefore
// plays until 1600 and pauses until 1660, and season 2 plays until 1660 + 600 = 2260. The first
// boundary differs from the later ones: at second 1000 itself the season is still 0 and counts as
// maintenance, while season 2 is open at 1660 exactly.
TEST_F(TournamentClientTest, SeasonsFollowTheServersClockWithTheirMaintenanceWindows) {
    SetNow(1000);
    Accept(Config(1000, 600, 60, 1000));
    auto& s = TournamentService::Instance();
    EXPECT_EQ(s.Delta(), 0);
    struct Case {
        int64_t now;
        int season;
        bool maintenance;
    } cases[] = {{1000, 0, true}, {1001, 1, false}, {1599, 1, false}, {1600, 1, true},
                 {1659, 1, true},  {1660, 2, false}, {2259, 2, false}, {2260, 2, true}};
    for (const Case& c : cases) {
        SetNow(c.now);
        EXPECT_EQ(s.GetCurrentSeason(), c.season) << c.now;
        EXPECT_EQ(s.CheckDuringMaintenance(), c.maintenance) << c.now;
    }
    SetNow(1100);
    // Play ends at 1000 + 600 = 1600, while the season itself ends after its maintenance, at 1660.
    EXPECT_EQ(s.GetTimeCanPlayCurrentSeason(), 1600);
    EXPECT_EQ(s.GetTimeEndCurrentSeason(), 1660);
    // The synced clock 30 s ahead of the server moves every boundary 30 s later.
    s.SetDeltaCurrentTime(1070);
    EXPECT_EQ(s.Delta(), 30);
    SetNow(1660);
    EXPECT_EQ(s.GetCurrentSeason(), 1);
    SetNow(1690);
    EXPECT_EQ(s.GetCurrentSeason(), 2);
    s.SetDeltaCurrentTime(0);
    EXPECT_EQ(s.Delta(), 30) << "a server time of 0 changes nothing";

    // The shown number runs from 1 to 4 and starts over: season 5 shows as 1, and a multiple of
    // four, 0 included, shows as 4 and not as 0.
    for (auto [season, shown] : std::vector<std::pair<int, int>>{{8, 4}, {5, 1}, {0, 4}, {3, 3}})
        EXPECT_EQ(TournamentService::ShownSeason(season), shown) << season;
}

// The replies build on each other, so their order matters: the first one fills the cache that the
// bare server time later falls back on.
TEST_F(TournamentClientTest, TheConfigurationReplyIsAcceptedOnlyForARunningSeason) {
    auto& s = TournamentService::Instance();
    SetNow(5000);
    struct Result {
        int code = -1;
        bool running = false;
    };
    // The callback writes into a local by reference, so this helper relies on HandleConfigReply
    // answering before it returns. The starting code of -1 would show that no answer came.
    auto reply = [&](const std::string& text, int code) {
        Result r;
        s.HandleConfigReply(text, code, [&](int c, bool ok) {
            r.code = c;
            r.running = ok;
        });
        return r;
    };
    // Second 5000 lies between the start at 1000 and the end of play at 1000 + 6000 = 7000, so the
    // season is running. The stored end time leaves out the 600 seconds of maintenance.
    Result ok = reply(Config(1000, 6000, 600, 5000).dump(), 200);
    EXPECT_TRUE(ok.running);
    EXPECT_EQ(s.Data().DataVersion(), 7);
    EXPECT_EQ(s.Data().SeasonEndTime(), 7000);
    EXPECT_EQ(s.GetHeroIdBanned(), 4);
    EXPECT_EQ(engine::PlayerPrefs::GetString(TOURNAMENT_CONFIG_DATA, ""), Config(1000, 6000, 600, 5000).dump()) << "cached";

    // A failed call passes its status on and clears the record in memory, so the version falls
    // back to 0. The cached text is kept, as the next reply shows.
    Result refused = reply("", 503);
    EXPECT_EQ(refused.code, 503);
    EXPECT_FALSE(refused.running);
    EXPECT_EQ(s.Data().DataVersion(), 0);

    // A bare server time: the difference is taken from it and the cached record serves again,
    // but no season counts as open without a full configuration.
    Result bare = reply("4990 ", 200);
    EXPECT_EQ(s.Delta(), 10);
    EXPECT_EQ(bare.code, 200);
    EXPECT_TRUE(bare.running) << "the cached configuration is accepted again";
    Result broken = reply("{\"1\": 5}", 200);
    EXPECT_FALSE(broken.running) << "a member of the wrong kind refuses the whole record";

    // In maintenance the reply is accepted but the season's play has ended.
    SetNow(7100);
    // Play ended at 7000 and maintenance lasts until 7600, so 7100 falls in the pause: the
    // callback gets false although the reply itself was good.
    Result late = reply(Config(1000, 6000, 600, 7100).dump(), 200);
    EXPECT_FALSE(late.running);
    EXPECT_TRUE(s.CheckDuringMaintenance());
}

// Setters bring out-of-range values to the nearest allowed one: season 0 becomes 1, wave -3
// becomes 0, and a score of 0.5 is cut to 0.
TEST_F(TournamentClientTest, ResultsClampAndSendOnlyWhatTheServerReads) {
    GamePlayData d;
    d.SetSeason(0);
    d.SetWave(-3);
    d.SetPlayTime(0);
    d.SetScore(0.5f);
    EXPECT_EQ(d.season, 1);
    EXPECT_EQ(d.wave, 0);
    EXPECT_EQ(d.Score, 0);
    json j = d.ToJson();
    EXPECT_EQ(j["4"], json::object()) << "no kills: an empty object";
    EXPECT_FALSE(j.contains("8")) << "no ticket before a start";
    // Enemy 4 has a count of zero and is left out of the sent map, so only enemy 3 remains. The
    // ticket appears under key 8 once it is set.
    d.monster_killed = {{3, 2}, {4, 0}};
    d.ticket = "abc";
    j = d.ToJson();
    EXPECT_EQ(j["4"], json({{"3", 2}}));
    EXPECT_EQ(j["8"], "abc");

    // A player without a score gets a very large place instead of an estimate, and OrderText turns
    // that same number into N/A below. The two must keep agreeing on it.
    EXPECT_EQ(TournamentPlayerData::GetFakeOrder(0, 1000, 50), 9999999999LL);
    // The estimate has a random part, so it is checked as a range over twenty seeds rather than as
    // one value. The arguments are the player's score, the last listed score and the length of the
    // list.
    for (int seed = 0; seed < 20; ++seed) {
        RandomUtils::Seed(uint64_t(seed));
        int64_t place = TournamentPlayerData::GetFakeOrder(900, 1000, 50);
        EXPECT_GE(place, 175);
        EXPECT_LE(place, 180);
    }
    EXPECT_EQ(TournamentItemUI::OrderText(9999999999LL), "N/A");
    EXPECT_EQ(TournamentItemUI::OrderText(3), "3");

    // Replies: a row list, a group reply, and texts that are not such records.
    std::string error;
    // Skins are looked up by hero id: hero 0 has an entry with skin 1, while hero 2 was used but
    // has none and gets the default 0.
    auto rows = ParseItems(R"([{"0":1,"1":"Ann","3":[0,2],"4":90,"5":3,"6":2,"7":{"0":1}}])", &error);
    ASSERT_TRUE(rows);
    EXPECT_EQ((*rows)[0].GetSkinId(0), 1);
    EXPECT_EQ((*rows)[0].GetSkinId(2), 0);
    EXPECT_FALSE(ParseItems(R"({"1":[]})", &error));
    // One member of the wrong kind in a single row refuses the whole reply; no partial list comes
    // back.
    EXPECT_FALSE(ParseGroupContent(R"({"1":[{"4":"many"}]})", &error));
    EXPECT_TRUE(ParseGroupContent(R"({"1":[],"2":4})", &error));
}

TEST_F(TournamentClientTest, TheSavedStandingKeepsItsClaimFlagForThisRunsQuery) {
    // The saved text has the claim flag set, yet CanReceive is false after loading: a reward can
    // be claimed only once this run has asked for it. The end time, rank and best score are taken
    // over.
    engine::ProtectedPrefs::Set<std::string>(PlayerPrefsConstants::TOURNAMENT_LOCAL_DATA, R"({"s":99,"g":true,"r":3,"b":120.5})");
    auto& s = TournamentService::Instance();
    s.LoadData();
    EXPECT_EQ(s.Data().SeasonEndTime(), 99);
    EXPECT_EQ(s.Data().RankCurrent(), 3);
    EXPECT_FLOAT_EQ(s.Data().BestScore(), 120.5f);
    EXPECT_FALSE(s.Data().CanReceive());
    // The service still holds the end time 99 from the load above, so the 0 expected next also
    // proves that a failed load replaces old values instead of keeping them.
    engine::ProtectedPrefs::Set<std::string>(PlayerPrefsConstants::TOURNAMENT_LOCAL_DATA, "{not json");
    s.LoadData();
    EXPECT_EQ(s.Data().SeasonEndTime(), 0) << "an unreadable text starts from the defaults";
}

TEST_F(TournamentClientTest, ABattleScoresKillsAndEarlyCallsUntilItsEnd) {
    SetNow(1100);
    Accept(Config(1000, 600, 60, 1100));
    // Init sizes the score table from this number, so it has to be set first. With 20 entries the
    // valid enemy ids are 0 to 19, which is why a kill of enemy 99 adds nothing.
    BaseData::Instance().configGuide.MaxNumberEnemy = 20;
    TournamentModeController c;
    c.Init(true);
    ASSERT_EQ(c.listScore.size(), 20u);
    c.isEndGame = false;
    c.CountKill(12);
    c.CountKill(12);
    c.HandleIsNextWaveCalledEarly(5);
    c.HandleIsNextWaveCalledEarly(0);
    c.CountKill(99); // outside the table: left out
    // Two kills of enemy 12 give 2 * 40 = 80 and the call 5 seconds early gives 5 * 2 = 10,
    // together 90. The call with 0 seconds adds no points.
    EXPECT_FLOAT_EQ(c.Score(), 90);
    EXPECT_EQ(c.Wave(), 2);
    // Once the battle is finished its result is frozen: the kill and the 9 early seconds that
    // follow show up neither in the score nor in the counts read below.
    c.HandleFinishGame(true);
    c.CountKill(12);
    c.HandleIsNextWaveCalledEarly(9);
    GamePlayData r = c.Result();
    EXPECT_EQ(r.Score, 90);
    EXPECT_EQ(r.time_call_wave_early, 5);
    EXPECT_EQ(r.monster_killed, (std::map<int, int>{{12, 2}}));
    EXPECT_EQ(r.EnemyKill, 2);
    // The fraction is cut off rather than rounded, so 89.9 is sent as 89.
    c.SetScore(89.9f);
    EXPECT_EQ(c.Result().Score, 89);
    // The guide configuration is shared by the whole process and the fixture does not reset it, so
    // the test takes its own value out again.
    BaseData::Instance().configGuide.MaxNumberEnemy = 0;
}

// Rolls are random, so each rule is checked over forty seeds, every time from a new record. The
// first roll covers the exclusions, the second what may repeat from the roll before.
TEST_F(TournamentClientTest, BuffRollsLeaveOutTheBannedHeroAndRepeatNoPreviousFirstHero) {
    SetNow(1100);
    constexpr int kBanned = 4, kNone = int(HeroType::None), kRoroz = int(HeroType::Roroz);
    for (int seed = 0; seed < 40; ++seed) {
        RandomUtils::Seed(uint64_t(seed));
        TournamentUserData u;
        ASSERT_TRUE(u.CanRandomHeroBuff(kBanned)) << "a fresh record rolls";
        u.RandomHeroBuff(kBanned);
        u.RandomStatBuff();
        auto heroes = u.GetHeroesIdBuff();
        ASSERT_EQ(heroes.size(), 2u);
        for (int h : heroes) {
            EXPECT_NE(h, kBanned);
            EXPECT_NE(h, kNone);
            EXPECT_NE(h, kRoroz);
        }
        EXPECT_NE(u.GetStatBuffType(), 0) << "never HEALTH from a fresh record";
        EXPECT_EQ(u.GetStatBuffLevel(), 1);
        // The reset time of 5000 lies after the clock's 1100, so the buffs still belong to the
        // running season. A new roll is then allowed only if one of the buffed heroes has become
        // the banned one.
        u.timeResetHeroBuff = 5000;
        EXPECT_FALSE(u.CanRandomHeroBuff(kBanned)) << "complete and within its season";
        EXPECT_TRUE(u.CanRandomHeroBuff(heroes[0])) << "a buffed hero banned next season rolls again";
        const std::set<int> before(heroes.begin(), heroes.end());
        const int stat = u.GetStatBuffType();
        // The level is raised to 3 so that the reroll has something to lose: the new stat must
        // differ from the old one and start again at level 1.
        u.statsBuff[stat] = 3;
        u.RandomHeroBuff(kBanned);
        u.RandomStatBuff();
        // The map is ordered by id, so the first new hero is found by being absent from before.
        auto after = u.GetHeroesIdBuff();
        // Only one of the two heroes is sure to be new; the other may come from the roll before.
        // Since the ids come back sorted and not in the order rolled, the check asks that at least
        // one is absent from the earlier pair.
        EXPECT_TRUE(!before.count(after[0]) || !before.count(after[1])) << "the first new hero is never a previous one";
        EXPECT_NE(u.GetStatBuffType(), stat);
        EXPECT_EQ(u.GetStatBuffLevel(), 1);
    }
}

TEST_F(TournamentClientTest, GrandRewardBandsFollowTheirKeysAndNamesTooShortOrLongAreRefused) {
    TournamentConfig::GrandReward g;
    g.rate = {1, 5, 10, 20, 50, 100};
    // Each reward's quantity equals its key, so a list can be recognised by its content after the
    // rows have been built.
    for (int k : {0, 100, 101}) g.rewards[k] = {RewardEntry{0, 0, k}};
    std::vector<std::vector<RewardEntry>> lists;
    std::vector<int> limits;
    TournamentRewardsScene::GrandRows(g, lists, limits);
    ASSERT_EQ(lists.size(), 3u);
    EXPECT_EQ(lists[1][0].quantity, 100) << "without key 1 the bands move up a row";
    // Every band starts one past the limit before it, so neighbouring bands never overlap. The
    // percentages come from the rates: the first rate is 1, so the next band runs from 2 to 5.
    EXPECT_EQ(TournamentRewardsScene::BandText(limits[0] + 1, limits[1]), "1st");
    EXPECT_EQ(TournamentRewardsScene::BandText(limits[1] + 1, limits[2]), "2nd-10th");
    EXPECT_EQ(TournamentRewardsScene::BandText(limits[2] + 1, limits[3]), "0-1%");
    EXPECT_EQ(TournamentRewardsScene::BandText(limits[3] + 1, limits[4]), "2-5%");

    // The limits are four and twenty characters, both inclusive: three and twenty-one letters are
    // refused, four and twenty fit. The last name has four characters in six bytes.
    struct Name {
        const char* text;
        bool fits;
    } names[] = {{"abc", false}, {"abcd", true}, {"  abcd  ", true}, {"abcdefghijklmnopqrstu", false},
                 {"abcdefghijklmnopqrst", true}, {"\xC3\xA9t\xC3\xA9s", true}};
    for (const Name& n : names) EXPECT_EQ(TournamentSetNameScene::NameFits(n.text), n.fits) << n.text;
}

// A row of the reward table: a season row names its rank with its icon, a grand-season row its
// band of places without one; each shows its rewards in its cells and hides the cells left over.
TEST_F(TournamentClientTest, ARewardRowShowsItsRankOrItsBandAndItsRewards) {
    // The row and its cells are engine objects, so a Runtime has to exist before they are created.
    engine::Runtime rt(engine::RuntimeOptions{});
    auto* row = TournamentRewardItemUI::Create(engine::Object::Create("Root"), "Row0", {0, 0});
    ASSERT_EQ(row->listGift.size(), 3u);
    const std::vector<RewardEntry> two{{0, int(ItemType::Gem), 300}, {0, int(ItemType::Crystal), 5000}};
    struct Case {
        const char* what;
        std::vector<RewardEntry> list;
        int start, end, rank;  // start -3: a season row of `rank`
        std::string name;
        bool icon;
    } cases[] = {{"season king", two, -3, 0, 7, LocalizeUtils::GetText("social/tournament_rank_7"), true},
                 {"first place", {two[0]}, -2, 1, 0, "1st", false},
                 {"places 2 to 10", two, -1, 1, 1, "2nd-10th", false},
                 {"a band", two, 2, 5, 3, "2-5%", false}};
    // One row serves all the cases, so SetData must also undo what the last call left. First place
    // has one reward and hides the second cell; places 2 to 10 have two and need that cell shown
    // again.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // A season row and a grand-season row go through different overloads. Negative starts are
        // markers rather than percentages: -2 stands for first place and -1 for places 2 to 10.
        if (k.start == -3) row->SetData(k.list, k.rank);
        else row->SetData(k.list, k.start, k.end, k.rank);
        EXPECT_EQ(row->RankNameLb->text(), k.name);
        EXPECT_EQ(row->RankImg->gameObject()->activeSelf(), k.icon);
        if (k.icon) {
            EXPECT_EQ(row->RankImg->sprite(), PathUtils::TournamentRankIcon(k.rank));
        }
        for (size_t g = 0; g < row->listGift.size(); ++g) {
            RewardItemUI* cell = row->listGift[g].Get();
            ASSERT_EQ(cell->gameObject()->activeSelf(), g < k.list.size()) << g;
            if (g < k.list.size()) {
                EXPECT_EQ(cell->lbQuantity->text(), "x" + std::to_string(k.list[g].quantity));
                EXPECT_FALSE(cell->image->sprite().empty());
            }
        }
    }
}

// Two panels are fed by hand, the season one (1) and the group one (0). Each looks for the
// player's own row and stores it in the service's player data.
TEST_F(TournamentClientTest, APanelFindsThePlayersRowOrEstimatesItsPlace) {
    engine::Runtime rt(engine::RuntimeOptions{});
    TournamentContentUI* season = TournamentContentUI::Create(engine::Object::Create("Root"), 1);
    TournamentContentUI* group = TournamentContentUI::Create(engine::Object::Create("Root2"), 0);
    // The panels recognise the player by name through this hook, so the test needs no signed-in
    // user.
    season->playerName = group->playerName = [] { return std::string("Cid"); };
    json rows = json::array();
    for (int i = 0; i < 5; ++i)
        rows.push_back({{"0", i + 1}, {"1", i == 2 ? "Cid" : "P" + std::to_string(i)}, {"4", 1000 - i}, {"5", 3}});
    std::string text = rows.dump();
    season->HandleReply(&text);
    // The group reply wraps its rows in an object under key 1, while the season reply is the bare
    // list.
    std::string groupText = json{{"1", rows}}.dump();
    group->HandleReply(&groupText);
    auto& mine = TournamentService::Instance().Data().PlayerData();
    ASSERT_TRUE(mine.seasonData && mine.groupData);
    // The player's row is the third one. The season panel stores place 3, while the group panel
    // stores 2, the position counted from zero.
    EXPECT_EQ(mine.seasonData->order, 3);
    EXPECT_EQ(mine.groupData->order, 2);
    EXPECT_EQ(season->GetNumberOfCells(*season->scroller.Get()), 5);

    // Absent from a list of 50 whose last row has 1000, with a group score of 900.
    mine.seasonData.reset();
    mine.groupData->score = 900;
    json other = json::array();
    for (int i = 0; i < 50; ++i) other.push_back({{"1", "Q" + std::to_string(i)}, {"4", 1100 - i * 2}, {"5", 1}});
    // The formula would give the last row 1100 - 98 = 1002; it is set to 1000 so that the estimate
    // has the same inputs as in the GetFakeOrder check and falls in the same range.
    other.back()["4"] = 1000;
    text = other.dump();
    season->HandleReply(&text);
    ASSERT_TRUE(mine.seasonData);
    EXPECT_GE(mine.seasonData->order, 175);
    EXPECT_LE(mine.seasonData->order, 180);
    const int64_t kept = mine.seasonData->order;
    // The estimate is partly random, so making it again on each reply would let the shown place
    // jump about between refreshes.
    season->HandleReply(&text);
    EXPECT_EQ(mine.seasonData->order, kept) << "an estimate, once made, stays";
}

TEST_F(TournamentClientTest, AReplaySpendsOneEnergyThroughTheGate) {
    // Install fills the static hooks that the battle and hero screens call. The test goes through
    // those hooks and not through the service, so the wiring itself is covered too.
    TournamentWiring::Install();
    auto& s = TournamentService::Instance();
    s.Data().Energy = 1;
    std::vector<PopupCallbackType> answers;
    GamePlayUtils::checkPlayTournament([&](PopupCallbackType t) { answers.push_back(t); });
    ASSERT_EQ(answers, std::vector<PopupCallbackType>{PopupCallbackType::Play});
    EXPECT_EQ(s.Data().Energy, 0) << "the replay's battle is paid";
    // With no energy left the callback is not called at all, so the list still holds the single
    // answer from the first call.
    GamePlayUtils::checkPlayTournament([&](PopupCallbackType t) { answers.push_back(t); });
    EXPECT_EQ(answers.size(), 1u) << "without energy the gate asks for gems first (its popup), nothing starts";
    EXPECT_EQ(s.Data().Energy, 0);
    // The battle's hero buffs come from the saved buff record.
    auto& buffs = PlayerRecords::Get<TournamentUserData>(RecordSlot::TournamentUserData);
    // Both maps are keyed by id: heroes 2 and 5 are buffed, and the damage stat is at level 3. The
    // source must read this record when asked, as it is filled only after the wiring was
    // installed.
    buffs.heroesBuff = {{2, 1}, {5, 1}};
    buffs.statsBuff = {{int(StatType::DAMAGE), 3}};
    auto seen = Unit::TournamentUserDataSource::Get();
    ASSERT_TRUE(seen);
    EXPECT_TRUE(seen->IsBuffed(5));
    EXPECT_FALSE(seen->IsBuffed(0));
    EXPECT_EQ(seen->statBuffType, StatType::DAMAGE);
    EXPECT_EQ(seen->statBuffLevel, 3);
    // The hooks are statics which the fixture does not clear, so each one is put back to null for
    // the tests that follow.
    SelectHeroScene::tournamentBannedHero = nullptr;
    GamePlayUtils::checkPlayTournament = nullptr;
    ITournamentModeController::Factory = nullptr;
    Unit::TournamentUserDataSource::Source = nullptr;
    TournamentHttpClient::currentSeason = nullptr;
}

// The gem road's last step counts the energy only when the price was taken: a balance that
// dropped while the server answered buys nothing.
TEST_F(TournamentClientTest, EnergyBoughtWithGemsCountsOnlyWhenTheGemsWereTaken) {
    SetNow(1000);
    Accept(Config(1000, 600, 60, 1000));
    auto& s = TournamentService::Instance();
    // Price and maximum are read from the accepted configuration, so the cases keep standing at
    // the exact boundary if the numbers in Config change.
    const int price = s.Config().energy.price;
    const int full = s.Config().energy.max;
    ASSERT_GT(price, 0);
    Money& money = BaseUser::Instance().MoneyData();
    struct Case {
        const char* name;
        float gems;
        bool bought;
    };
    const Case cases[] = {{"exactly the price", float(price), true}, {"one gem short", float(price - 1), false}, {"none", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.Data().Energy = 0;
        money.SetGem(c.gems);
        // A purchase fills the energy to its maximum and takes the price. One gem short, it
        // returns false and leaves both the energy and the balance as they were, so gems are never
        // partly spent.
        EXPECT_EQ(s.UpdateBuyEnergy(price), c.bought);
        EXPECT_EQ(s.Data().Energy, c.bought ? full : 0);
        EXPECT_FLOAT_EQ(money.Gem(), c.bought ? c.gems - float(price) : c.gems);
    }
}

// One run against the game server: the service's calls carry the run's ticket.
class TournamentOnlineTest : public online_test::OnlineTest {
protected:
    // The service is reset before the base class takes its part down, so no ticket or ranking from
    // this run is left for the next test.
    void TearDown() override {
        TournamentService::Instance().Reset();
        online_test::OnlineTest::TearDown();
    }
};

TEST_F(TournamentOnlineTest, ARunIsStartedScoredRankedAndItsResultTakenOnce) {
    if (!server_) GTEST_SKIP();
    SignInGuest();
    // The name is set on the server and in the local record: the ranking row checked at the end
    // carries the server's copy.
    Call([&](TextCallback cb) { client_->playerClient().UpdateUserInfo("Ann", "us", "en", cb); });
    BaseUser::Instance().UserInfoData().name = "Ann";
    // The HTTP client asks for the season through this hook, so it has to be set before the calls
    // below.
    TournamentHttpClient::currentSeason = [] { return TournamentService::Instance().GetCurrentSeason(); };
    auto& s = TournamentService::Instance();
    bool done = false, running = false;
    // The answer arrives only while Pump runs, so every call here follows one pattern: clear done,
    // start the call, pump until the callback sets it. Without clearing it, Pump would return at
    // once on the previous answer.
    s.GetConfig([&](int, bool ok) {
        running = ok;
        done = true;
    });
    ASSERT_TRUE(Pump([&] { return done; }));
    ASSERT_TRUE(running);
    EXPECT_EQ(s.GetCurrentSeason(), 1);

    done = false;
    int code = 0;
    s.GetPlayerRankingData([&](int c) {
        code = c;
        done = true;
    }, false);
    ASSERT_TRUE(Pump([&] { return done; }));
    EXPECT_EQ(code, 200);
    EXPECT_EQ(s.Data().Energy, 5);

    done = false;
    s.StartGame([&](int c) {
        code = c;
        done = true;
    }, false);
    ASSERT_TRUE(Pump([&] { return done; }));
    ASSERT_EQ(code, 200);
    EXPECT_EQ(s.ticket.size(), 32u);

    // The score is left unset on purpose: the server works it out from the early seconds and the
    // kills. The ticket from StartGame ties this result to the started battle.
    GamePlayData result;
    result.wave = 3;
    result.time_call_wave_early = 4;
    result.monster_killed = {{2, 10}};
    result.used_heroes = {0, 2};
    result.ticket = s.ticket;
    // The same result is sent twice. The first is taken with 200; the second carries a ticket
    // already used and gets 409.
    for (int expected : {200, 409}) {
        done = false;
        s.UpdateRanking(result, [&](int c) {
            code = c;
            done = true;
        }, false);
        ASSERT_TRUE(Pump([&] { return done; }));
        EXPECT_EQ(code, expected) << "one result per ticket";
    }

    const std::string* reply = nullptr;
    std::string kept;
    done = false;
    s.GetRanking(0, [&](const std::string* text) {
        // The text is copied inside the callback because it is read after the call has ended. A
        // null text means the call failed and leaves reply null, which the assertion below
        // catches.
        if (text) kept = *text;
        reply = text ? &kept : nullptr;
        done = true;
    });
    ASSERT_TRUE(Pump([&] { return done; }));
    ASSERT_TRUE(reply);
    auto group = ParseGroupContent(kept, nullptr);
    ASSERT_TRUE(group);
    ASSERT_EQ(group->size(), 1u);
    EXPECT_EQ((*group)[0].player_name, "Ann");
    // Four early seconds and ten kills of enemy 2, at 2 points each, give 8 + 20 = 28.
    EXPECT_EQ((*group)[0].score, 4 * 2 + 10 * 2) << "the server's score: early seconds and kills at their enemy's score";
    TournamentHttpClient::currentSeason = nullptr;
}

} // namespace

namespace {

// The server's VIP level comes back with the player's ranking and is granted on the next
// refresh of the currency record; the plain preference an older build wrote is no way in.
TEST_F(TournamentOnlineTest, TheRankingsVipLevelIsGrantedOnRefreshAndAnEditedPlainKeyIsNot) {
    if (!server_) GTEST_SKIP();
    SignInGuest();
    TournamentHttpClient::currentSeason = [] { return TournamentService::Instance().GetCurrentSeason(); };
    auto& s = TournamentService::Instance();
    // Asks for the ranking and waits for the answer. The callback refers to locals, which is sound
    // as long as Pump sees it finish before the lambda returns.
    auto ranking = [&] {
        bool done = false;
        int code = 0;
        s.GetPlayerRankingData([&](int c) {
            code = c;
            done = true;
        }, false);
        EXPECT_TRUE(Pump([&] { return done; }));
        return code;
    };
    ASSERT_EQ(ranking(), 200);
    ASSERT_TRUE(s.Data().PlayerData().playerData);
    const int64_t id = std::stoll(s.Data().PlayerData().playerData->player_id);
    // The level is written straight into the server's storage, so the client can learn of it only
    // from the second ranking call.
    ASSERT_TRUE(server_->Storage().SetVip(id, 4));
    ASSERT_EQ(ranking(), 200);

    Money& money = BaseUser::Instance().MoneyData();
    // The ranking reply alone changes nothing in the currency record; the level moves over when
    // RefreshData runs.
    ASSERT_EQ(money.VipCurrent(), 0);
    money.RefreshData();
    EXPECT_EQ(money.VipCurrent(), 4) << "the server's level reaches the player";
    // A second refresh must neither drop the level nor add to it.
    money.RefreshData();
    EXPECT_EQ(money.VipCurrent(), 4);

    engine::PlayerPrefs::SetInt("player_vip_current", 9);
    money.RefreshData();
    EXPECT_EQ(money.VipCurrent(), 4) << "a hand-edited plain key grants nothing";
    TournamentHttpClient::currentSeason = nullptr;
}

} // namespace
