// Every shipped map template and map file of every mode: lanes inside the playable area, build
// spots off the lanes and apart, every enemy id known, every gate of a file present in its
// template, waves non-empty.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "battle/core/GameData.h"
#include "battle/core/ReadMapData.h"
#include "battle/core/StartGameData.h"
#include "battle/core/map/MapController.h"
#include "battle/towers/TowerPointController.h"
#include "battle/interface/scenes/BattleScene.h"
#include "data/hub/TablePaths.h"
#include "data/table/CSVReader.h"
#include "data/units/BaseUnitData.h"
#include "engine/core/Resources.h"
#include "foundation/util/PrefabPathUtils.h"
#include "tests/battle/harness/BattleHarness.h"

namespace {

constexpr float kSpotClearance = 0.8f;  // a tower's footprint off every lane
constexpr float kSpotSpacing = 1.4f;    // two towers side by side

// Distance from a point to a segment, not to the endless line through it. The projection of p is
// clamped to 0..1, so beyond an end the end itself is nearest: for p (5,4), a (0,0) and b (2,0),
// 10/4 = 2.5 becomes 1, the nearest point is (2,0) and the distance 5. When a equals b, t stays 0,
// which avoids a division by zero and measures to a.
float SegmentDistance(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b) {
    engine::Vec2 d = b - a;
    float l2 = d.SqrLength();
    float t = l2 > 0 ? std::clamp(engine::Vec2::Dot(p - a, d) / l2, 0.0f, 1.0f) : 0.0f;
    return engine::Vec2::Distance(p, a + d * t);
}

// One shipped template checked as a battle map; returns its number of gates (0 when it fails).
int CheckTemplate(engine::Runtime& rt, const std::string& path) {
    auto tpl = engine::Resources::LoadTemplate(path);
    EXPECT_TRUE(tpl) << path << ": no template";
    // The function returns a value, so gtest's ASSERT macros cannot be used in it; each fatal
    // check is an EXPECT followed by an early return. The 0 returned then makes every gate fail in
    // CheckWaves.
    if (!tpl) return 0;
    // The instance belongs to this function and is destroyed at the end. The one early return
    // after this point happens only when there is no instance, so none is left in the runtime that
    // the following templates share.
    engine::Object* root = engine::Resources::Instantiate(tpl.get());
    EXPECT_NE(root, nullptr);
    if (!root) return 0;
    auto* map = root->GetComponent<Map::MapController>();
    EXPECT_NE(map, nullptr) << path;
    // The battle lays the scenery out from it; every map has one, empty or not.
    EXPECT_NE(root->FindChild("Environment"), nullptr) << path << ": no \"Environment\"";
    int gates = 0;
    if (map) {
        EXPECT_GT(map->limitWidth, 0);
        EXPECT_GT(map->limitHeight, 0);
        // One path per gate, each holding the lanes of that gate. The number of paths is therefore
        // the gate count that spawns are checked against.
        std::vector<Map::Path> paths = map->BuildPaths();
        EXPECT_FALSE(paths.empty()) << path;
        gates = int(paths.size());
        for (size_t g = 0; g < paths.size(); ++g)
            for (const Map::WayPoint& lane : paths[g].wayPoint) {
                // A lane needs two points to form a segment; with fewer, the clearance loop below
                // would find nothing to measure on it.
                EXPECT_GE(lane.points.size(), 2u) << "gate " << g;
                EXPECT_GT(lane.length, 1.0f) << "gate " << g;
                for (engine::Vec3 p : lane.points) {
                    // The limits are half extents around the origin, hence the absolute values: a
                    // width limit of 10 allows x from -10 to 10.
                    EXPECT_LE(std::abs(p.x), map->limitWidth) << "gate " << g;
                    EXPECT_LE(std::abs(p.y), map->limitHeight) << "gate " << g;
                }
            }
        auto spots = root->GetComponentsInChildren<TowerPointController>(true);
        EXPECT_GE(spots.size(), 6u);
        for (size_t i = 0; i < spots.size(); ++i) {
            engine::Vec2 s = spots[i]->gameObject()->position().xy();
            EXPECT_LE(std::abs(s.x), map->limitWidth);
            EXPECT_LE(std::abs(s.y), map->limitHeight);
            // Starts far above any real distance and shrinks to the closest segment over all lanes
            // of all gates, since a tower must not stand on the lane of another gate either.
            float nearest = 1e9f;
            for (const Map::Path& p : paths)
                for (const Map::WayPoint& lane : p.wayPoint)
                    for (size_t k = 0; k + 1 < lane.points.size(); ++k)
                        nearest = std::min(nearest, SegmentDistance(s, lane.points[k].xy(), lane.points[k + 1].xy()));
            EXPECT_GE(nearest, kSpotClearance) << "spot " << i << " stands on a lane";
            // Starting at i + 1 compares each pair of spots once and never a spot with itself.
            for (size_t j = i + 1; j < spots.size(); ++j)
                EXPECT_GE(engine::Vec2::Distance(s, spots[j]->gameObject()->position().xy()), kSpotSpacing)
                    << "spots " << i << " and " << j;
        }
    }
    engine::Object::Destroy(root);
    rt.Step();
    return gates;
}

// The battle state a map file left: waves, gates the template has, enemies the tables know.
void CheckWaves(int gates, bool standard) {
    // The table is indexed by enemy id and may have empty entries, so a spawn's id is checked for
    // its range first and for a filled entry afterwards.
    const auto enemies = BaseData::Instance().GetAllLocalData<BaseEnemyData>(LocalDataType::EnemyNormal);
    ASSERT_TRUE(enemies);
    auto& data = Gameplay::GameData::Instance();
    // Without waves the loop below would pass without checking anything. A failed ASSERT leaves
    // only this helper; the calling test goes on with its next file.
    ASSERT_GT(data.TotalWave, 0);
    EXPECT_GT(data.StartGold, 0);
    EXPECT_GT(data.TotalHealth, 0);
    if (standard) {
        // Star thresholds exist in standard files only. They must not cross, and the higher one
        // must be reachable with the lives given: 10 and 18 fit a map with 20 lives, whereas 21
        // could never be earned.
        EXPECT_LE(data.rate2Star, data.rate3Star);
        EXPECT_LE(data.rate3Star, data.TotalHealth);
    }
    for (int w = 0; w < data.TotalWave; ++w) {
        auto spawns = data.GetListEnemyStartInfoByWave(w);
        ASSERT_TRUE(spawns);
        EXPECT_FALSE(spawns->empty()) << "wave " << w;
        for (const auto& s : *spawns) {
            EXPECT_GE(s.gate, 0);
            // Gates count from 0, so a template with two gates accepts 0 and 1.
            EXPECT_LT(s.gate, gates) << "wave " << w << " uses a gate the template lacks";
            ASSERT_GE(s.id, 0);
            ASSERT_LT(s.id, int(enemies->size()));
            EXPECT_TRUE((*enemies)[size_t(s.id)]) << "enemy " << s.id;
        }
    }
}

class MapValidationTest : public ::testing::Test {
public:
    // The static tables, an empty scene and the battle's component types are all set up before a
    // test instantiates its first template.
    void SetUp() override {
        battletest::BattleHarness::LoadStaticData();
        rt.RegisterScene("check", [](engine::Scene&) {});
        rt.LoadScene("check");
        BattleScene::RegisterComponents();
    }
    // Only GameData is reset here. The chosen difficulty is kept elsewhere, so a test that changes
    // it has to put it back itself.
    void TearDown() override { Gameplay::GameData::Reset(); }
    // A standard map file (campaign, challenge, hero trial) played on the template of map `mapId`.
    void CheckStandard(const std::string& file, int mapId) {
        SCOPED_TRACE(file);
        // The template goes first because its gate count is needed to judge the file. GameData is
        // then reset, so that CheckWaves sees only what this file left.
        int gates = CheckTemplate(rt, PrefabPathUtils::Map(mapId));
        Gameplay::GameData::Reset();
        auto text = engine::Resources::LoadText(file);
        ASSERT_TRUE(text);
        ASSERT_TRUE(Gameplay::ReadMapData::Instance().StartReadMap(*text, file));
        CheckWaves(gates, true);
    }
    engine::Runtime rt;
};

} // namespace

TEST_F(MapValidationTest, EveryCampaignMapIsPlayable) {
    const auto files = BaseData::Instance().map_data;
    // The position in the list is the map id, which selects both file and template. The count is
    // exact, so adding or removing a campaign map means changing this number too.
    ASSERT_EQ(files.size(), 40u) << "forty campaign maps ship";
    for (size_t id = 0; id < files.size(); ++id) CheckStandard(files[id], int(id));
}

TEST_F(MapValidationTest, EveryChallengeAndHeroTrialFileIsPlayableOnItsMap) {
    // A challenge is played on the campaign map of its id with the challenge file of that id.
    const auto challenges = BaseData::Instance().chanllenge_map_data;
    // A set, so a map named by several challenge rows is checked only once.
    std::set<int> named;
    // Rows without a map_id column or with an empty cell are skipped before std::stoi, which
    // throws on empty text.
    for (const auto& row : CSVReader::ReadAsset(TablePaths::CHALLENGE))
        if (const std::string* id = row.Find("map_id"); id && !id->empty()) named.insert(std::stoi(*id));
    for (int id : named) {
        // Has to stop the test rather than just note the failure, as the next line indexes the
        // list with this id.
        ASSERT_LT(id, int(challenges.size())) << "challenge " << id << " has no map file";
        CheckStandard(challenges[size_t(id)], id);
    }
    // A hero trial names its map and its file.
    const auto trials = BaseData::Instance().trialhero_map_data;
    // Counts the rows really checked. Rows lacking either id are skipped, so without the final
    // check a table with renamed columns would pass untested.
    int checked = 0;
    for (const auto& row : CSVReader::ReadAsset("tables/trial_hero")) {
        const std::string* map = row.Find("map_id");
        const std::string* file = row.Find("map_data_id");
        if (!map || !file || map->empty() || file->empty()) continue;
        int dataId = std::stoi(*file);
        ASSERT_LT(dataId, int(trials.size())) << "hero trial file " << dataId << " is missing";
        // The two ids are independent: map_data_id picks the file, map_id the template it is
        // played on.
        CheckStandard(trials[size_t(dataId)], std::stoi(*map));
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

TEST_F(MapValidationTest, EveryTournamentMapIsPlayable) {
    const auto files = BaseData::Instance().tournament_map_data;
    ASSERT_GE(files.size(), 13u) << "one file for every tournament map";
    for (int id = 0; id < int(files.size()); ++id) {
        SCOPED_TRACE("tournament map " + std::to_string(id));
        int gates = CheckTemplate(rt, PrefabPathUtils::TournamentMap(id));
        Gameplay::GameData::Reset();
        // Unlike the standard reader, this one takes the map id and finds the text itself.
        ASSERT_TRUE(Gameplay::ReadMapData::Instance().ReadMapTournament(id));
        // Tournament files have no star columns, so the threshold checks are switched off.
        CheckWaves(gates, false);
        // Repeat rows make the later waves: more waves than spawn rows name, with rising increases.
        auto& data = Gameplay::GameData::Instance();
        EXPECT_GE(data.TotalWave, 10);
        auto last = data.GetListEnemyStartInfoByWave(data.TotalWave - 1);
        // The null test must come first; the second half dereferences the result.
        ASSERT_TRUE(last && !last->empty());
        // Looks at the first spawn of the last wave: by then the increases must have risen above
        // zero.
        EXPECT_GT(last->front().HealthIncrease, 0.0f);
    }
}

TEST_F(MapValidationTest, EveryMapThatOffersHellHasItsHellFileAndItsChallengeRules) {
    // Hell opens on every campaign map at six stars and is played in challenge mode on the map's
    // own file, judged by the map's challenge rules.
    const auto& maps = BaseData::Instance().map_data;
    const auto& hell = BaseData::Instance().chanllenge_map_data;
    // Guards the indexing of hell by campaign map id in the loop below; the list may be longer,
    // but not shorter.
    ASSERT_GE(hell.size(), maps.size());
    std::set<int> ruled;
    for (const auto& row : CSVReader::ReadAsset(TablePaths::CHALLENGE))
        if (const std::string* id = row.Find("map_id"); id && !id->empty()) ruled.insert(std::stoi(*id));
    for (size_t id = 0; id < maps.size(); ++id) {
        CheckStandard(hell[id], int(id));
        EXPECT_TRUE(ruled.count(int(id))) << "map " << id << " has no challenge rules";
        // In challenge mode the third argument chooses the file. Map and file id are equal here,
        // which ties a map to its own hell file.
        EXPECT_EQ(Gameplay::StartGameData::MapFileOf(Data::GameMode::CHALLENGE, int(id), int(id)), hell[id]);
    }
}

TEST_F(MapValidationTest, AMapFileIsFoundByModeAndAMissingOneIsEmpty) {
    using Gameplay::StartGameData;
    using M = Data::GameMode;
    const auto& data = BaseData::Instance();
    // Campaign looks up by map id and ignores the file id, so 3 with file 9 gives map_data[3].
    // Challenge and hero trial do the opposite. An id equal to the list size is the first one out
    // of range and gives an empty name, as do -1 and PvP, which has no map files.
    struct Case {
        M mode;
        int map, file;
        std::string expected;
    } cases[] = {
        {M::CAMPAIGN, 3, 9, data.map_data[3]},
        {M::CAMPAIGN, int(data.map_data.size()), 0, ""},
        {M::CHALLENGE, 0, 5, data.chanllenge_map_data[5]},
        {M::CHALLENGE, 0, int(data.chanllenge_map_data.size()), ""},
        {M::HERO_TRIAL, 2, 1, data.trialhero_map_data[1]},
        {M::HERO_TRIAL, 2, -1, ""},
        {M::TOURNAMENT, 0, 0, data.tournament_map_data[0]},
        {M::PvP, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Data::GameModeName(int(c.mode))) + " " + std::to_string(c.map) + "/" + std::to_string(c.file));
        EXPECT_EQ(StartGameData::MapFileOf(c.mode, c.map, c.file), c.expected);
    }
}

TEST_F(MapValidationTest, NightmareRowsJoinOnNightmareAndHellOnly) {
    // A fixture of one wave for everyone, a second share on nightmare and a last wave on hell.
    const std::string file =
        "wave,no,time,enemy_id,gate,gold,health,time_show_button_next,time_auto_next_wave,rate_3_star,rate_2_star,"
        "tower_lock,difficulty\n"
        "0,0,0,0,0,300,20,10,20,18,10,,\n"
        "0,1,1,0,0,,,,,,,,1\n"
        "1,2,0,1,0,,,,,,,,2\n";
    struct Case {
        Data::DifficultyType d;
        int waves, spawns;
    } cases[] = {{Data::DifficultyType::NORMAL, 1, 1}, {Data::DifficultyType::NIGHTMARE, 1, 2}, {Data::DifficultyType::HELL, 2, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.d));
        // Must come before the read: rows are filtered while the text is read, so a later change
        // would not affect waves already stored.
        Gameplay::StartGameData::ChooseDifficulty(c.d);
        Gameplay::GameData::Reset();
        ASSERT_TRUE(Gameplay::ReadMapData::Instance().StartReadMap(file, "fixture"));
        auto& data = Gameplay::GameData::Instance();
        EXPECT_EQ(data.TotalWave, c.waves);
        int spawns = 0;
        for (int w = 0; w < data.TotalWave; ++w) spawns += int(data.GetListEnemyStartInfoByWave(w)->size());
        EXPECT_EQ(spawns, c.spawns);
    }
    // Every shipped campaign file reads on every difficulty, nightmare adding to normal.
    const auto files = BaseData::Instance().map_data;
    for (size_t id = 0; id < files.size(); ++id) {
        SCOPED_TRACE(files[id]);
        auto text = engine::Resources::LoadText(files[id]);
        ASSERT_TRUE(text);
        int count[2] = {0, 0};
        // Difficulty 0 is normal and 1 nightmare, so count[0] and count[1] hold the spawns of the
        // same file under each. GameData is reset in between to keep the totals apart.
        for (int d = 0; d < 2; ++d) {
            Gameplay::StartGameData::ChooseDifficulty(Data::DifficultyType(d));
            Gameplay::GameData::Reset();
            ASSERT_TRUE(Gameplay::ReadMapData::Instance().StartReadMap(*text, files[id]));
            for (int w = 0; w < Gameplay::GameData::Instance().TotalWave; ++w)
                count[d] += int(Gameplay::GameData::Instance().GetListEnemyStartInfoByWave(w)->size());
        }
        EXPECT_GT(count[1], count[0]) << "nightmare asks for more than normal";
    }
    // The fixture's TearDown does not restore the difficulty. Left on nightmare, it would add
    // spawns to the files read by tests that run later in the same process.
    Gameplay::StartGameData::ChooseDifficulty(Data::DifficultyType::NORMAL);
}
