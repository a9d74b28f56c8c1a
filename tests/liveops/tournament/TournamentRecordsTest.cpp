// The tournament's server records and saved records read and written member by member: the
// configuration with its nested records, the ranking rows, and the two saved records' texts.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "liveops/tournament/TournamentRecords.h"

using namespace Tournament;

namespace {

// Reads a configuration in which every nested record is filled and checks each by its place. Keys
// are numbers in text form, and the same number means something different in each record, so a
// mixed-up place shows as a wrong value here.
TEST(TournamentRecordsTest, ConfigurationReadsEveryNestedRecordByPlace) {
    const std::string text = R"({"0":7,
        "1":{"0":600,"1":60,"2":4,"3":{"1":[{"0":5,"1":2,"2":30}],"2":null},"4":1000},
        "2":{"0":3,"1":2,"2":5,"3":1},
        "3":{"0":10,"1":2,"2":50,"3":3600},
        "6":1234,
        "7":{"0":9,"1":{"4":20}},
        "8":{"0":[50,30],"1":{"0":[{"0":1,"1":1,"2":100}]}},
        "9":{"0":4,"1":6},
        "99":"kept"})";
    std::string error;
    auto c = TournamentConfig::Parse(text, &error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->version, 7);
    ASSERT_TRUE(c->season);
    EXPECT_EQ(c->season->duration, 600);
    EXPECT_EQ(c->season->maintenance_duration, 60);
    EXPECT_EQ(c->season->number_per_grand_season, 4);
    EXPECT_EQ(c->season->tournament_start, 1000);
    ASSERT_EQ(c->season->rewards.size(), 2u);
    ASSERT_EQ(c->season->rewards.at(1).size(), 1u);
    EXPECT_EQ(c->season->rewards.at(1)[0].id, 5);
    EXPECT_EQ(c->season->rewards.at(1)[0].type, 2);
    EXPECT_EQ(c->season->rewards.at(1)[0].quantity, 30);
    // A null list keeps its key, which is why the map has two entries although only one of them
    // holds rewards.
    EXPECT_TRUE(c->season->rewards.at(2).empty()) << "a null band is an empty list";
    ASSERT_TRUE(c->player);
    // The two map numbers sit at places 0 and 3 of their record; the two between them are not
    // checked here.
    EXPECT_EQ(c->player->required_map, 3);
    EXPECT_EQ(c->player->map_to_play, 1);
    EXPECT_EQ(c->energy.max, 10);
    EXPECT_EQ(c->energy.reset_duration, 3600);
    EXPECT_EQ(c->current_time, 1234);
    EXPECT_EQ(c->score.score_per_second_call_wave_early, 9);
    EXPECT_EQ(c->score.enemy_score, (std::map<int, int>{{4, 20}}));
    EXPECT_EQ(c->grandReward.rate, (std::vector<int>{50, 30}));
    EXPECT_EQ(c->grandReward.rewards.at(0)[0].quantity, 100);
    ASSERT_TRUE(c->hero);
    EXPECT_EQ(c->hero->IdHeroBannedCurrent, 4);
    EXPECT_EQ(c->hero->IdHeroBannedNext, 6);
    // A member the parser does not know is no error; it stays readable through raw.
    EXPECT_EQ(c->raw.at("99"), "kept");

    // Absent nested records stay absent (or at their defaults).
    auto bare = TournamentConfig::Parse(R"({"0":1})", &error);
    ASSERT_TRUE(bare);
    EXPECT_FALSE(bare->season);
    EXPECT_FALSE(bare->player);
    EXPECT_FALSE(bare->hero);
    EXPECT_EQ(bare->energy.max, 0);
    EXPECT_EQ(TournamentConfig::Parse("null", &error), std::nullopt);
}

// One wrong member, however deep, refuses the whole configuration, so callers never work with a
// half-read one.
TEST(TournamentRecordsTest, RepliesThatDoNotFitGiveNoRecordAndSayWhy) {
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"not JSON", "{"},
        {"a list for the configuration", "[1]"},
        {"a nested record that is not an object", R"({"1":5})"},
        {"a reward list that is not a list", R"({"1":{"3":{"1":7}}})"},
        {"a reward map that is not a map", R"({"8":{"1":[1]}})"},
        {"an enemy score map that is not a map", R"({"7":{"1":[1]}})"},
        {"a member of the wrong kind", R"({"2":{"0":"three"}})"},
    };
    for (const Case& c : cases) {
        // The message starts empty for each case; a shared string would let an earlier message
        // pass for a later one.
        std::string error;
        EXPECT_FALSE(TournamentConfig::Parse(c.text, &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
    std::string error;
    EXPECT_FALSE(PlayerRankingData::Parse(R"({"4":"first"})", &error));
    EXPECT_FALSE(ParseGrandItems(R"([{"5":"high"}])", &error));
    EXPECT_FALSE(ParseGroupContent(R"({"1":{}})", &error));
}

TEST(TournamentRecordsTest, RankingRowsReadEveryMemberByPlace) {
    std::string error;
    // The places differ between the row types: here the player's id is at 0 and the name at 1,
    // while a grand row starts with its order and has them at 1 and 2. Their parsers cannot be
    // swapped.
    auto me = PlayerRankingData::Parse(R"({"0":"p1","1":"Ann","2":"VN","3":"vi","4":3,"5":8,"6":1500,"7":true,"8":2})", &error);
    ASSERT_TRUE(me) << error;
    EXPECT_EQ(me->player_id, "p1");
    EXPECT_EQ(me->language, "vi");
    EXPECT_EQ(me->tournament_energy, 8);
    EXPECT_EQ(me->elo, 1500);
    EXPECT_TRUE(me->isUpdateName);
    EXPECT_EQ(me->vip, 2);

    auto grand = ParseGrandItems(R"([{"0":4,"1":"p2","2":"Bo","3":"FR","4":5,"5":900,"6":[1,3],"7":{"3":2}}])", &error);
    ASSERT_TRUE(grand) << error;
    ASSERT_EQ(grand->size(), 1u);
    const TournamentGrandItem& g = (*grand)[0];
    EXPECT_EQ(g.order, 4);
    EXPECT_EQ(g.player_id, "p2");
    EXPECT_EQ(g.player_name, "Bo");
    EXPECT_EQ(g.country, "FR");
    EXPECT_EQ(g.rank, 5);
    EXPECT_EQ(g.elo, 900);
    EXPECT_EQ(g.used_heroes, (std::vector<int>{1, 3}));
    EXPECT_EQ(g.GetSkinId(3), 2);
    // Hero 1 was used but has no skin entry, so its skin is the default 0.
    EXPECT_EQ(g.GetSkinId(1), 0);
}

// The two saved records follow different copy rules. The standing leaves its claim flag behind,
// both on load and on InsertData, while the buff record is copied in full.
TEST(TournamentRecordsTest, SavedRecordsKeepTheirTextAndCopyWhatTheyCopy) {
    TournamentData standing;
    standing.FromJson(nlohmann::json::parse(R"({"s":500,"g":true,"r":3,"b":12.5})"));
    EXPECT_EQ(standing.SeasonEndTime(), 500);
    EXPECT_FALSE(standing.CanReceive()) << "the claim flag is not taken over on load";
    // The flag is set by hand, since loading dropped it; only then can the written text match the
    // one that was read.
    standing.SetCanReceived(true);
    nlohmann::json out;
    standing.ToJson(out);
    EXPECT_EQ(out, nlohmann::json::parse(R"({"s":500,"g":true,"r":3,"b":12.5})"));
    // The data version is not part of the saved text, but InsertData does carry it over, as the
    // copy shows.
    standing.SetDataVersion(9);
    TournamentData copy;
    copy.InsertData(&standing);
    EXPECT_EQ(copy.RankCurrent(), 3);
    EXPECT_EQ(copy.DataVersion(), 9);
    EXPECT_FALSE(copy.CanReceive());

    // Member 00 maps hero ids and member 01 maps a stat to its level, here stat 3 at level 2. The
    // keys with a leading zero are the saved format, so the text must come back exactly the same
    // for existing saves to stay readable.
    const auto text = nlohmann::json::parse(R"({"00":{"2":1,"5":1},"01":{"3":2},"02":100,"03":200,"04":300,"05":1})");
    TournamentUserData buffs;
    buffs.FromJson(text);
    EXPECT_EQ(buffs.GetHeroesIdBuff(), (std::vector<int>{2, 5}));
    EXPECT_EQ(buffs.GetStatBuffLevel(), 2);
    nlohmann::json written;
    buffs.ToJson(written);
    EXPECT_EQ(written, text);
    // The copy is compared through its written text, which covers all the saved members at once,
    // including those without a check of their own.
    TournamentUserData loaded;
    loaded.InsertData(&buffs);
    nlohmann::json copied;
    loaded.ToJson(copied);
    EXPECT_EQ(copied, text);
}

} // namespace
