// The map reader against damaged files: every shipped map file, mutated at random (a fixed seed
// and count, so a failure replays), must be read within its bounds or refused whole, and never
// crash (the sanitizer build runs this too).
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "battle/core/GameData.h"
#include "battle/core/ReadMapData.h"
#include "battle/core/StartGameData.h"
#include "data/hub/BaseData.h"
#include "engine/core/Console.h"
#include "engine/core/Resources.h"
#include "tests/battle/harness/BattleHarness.h"

using Gameplay::GameData;
using Gameplay::ReadMapData;

namespace {

// One shipped map file with its text. The flag decides which of the two readers gets it and
// whether the repeat-row change can apply.
struct MapText {
    std::string path;
    std::string text;
    bool tournament;
};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Ends every line with a newline, including the last, so a text that lacked the final one gains it
// on the way through Lines and Join.
std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

// One random change: a cell set to an extreme, a line repeated, dropped or cut, a byte changed,
// or a repeat row that names its own wave.
std::string Mutate(const std::string& text, bool tournament, std::mt19937& rng) {
    // Values at or past the limits of 32-bit numbers, floats that are not finite, a fraction where
    // a whole number may be expected, and cells that are no number at all.
    static const char* extremes[] = {"2147483647", "-2147483648", "-1", "nan", "inf", "-inf", "1e30", "", "x",
                                     "0",          "99999999",    "3",  "49", "50",  "0.5",  "4294967296"};
    // Gives an index from 0 to n - 1. It must not be called with 0, since n - 1 would wrap round
    // to the largest size; the guards on empty lines and cells below keep to this.
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    std::vector<std::string> lines = Lines(text);
    if (lines.size() < 2) return text;
    size_t row = 1 + pick(lines.size() - 1);
    switch (pick(6)) {
        case 0: {
            std::vector<std::string> cells;
            std::stringstream ss(lines[row]);
            // An empty line yields no cells, and an empty cell after a final comma is not
            // produced, so rebuilding such a row also drops that comma.
            for (std::string c; std::getline(ss, c, ',');) cells.push_back(c);
            if (cells.empty()) break;
            cells[pick(cells.size())] = extremes[pick(std::size(extremes))];
            std::string joined;
            for (size_t i = 0; i < cells.size(); ++i) joined += (i ? "," : "") + cells[i];
            lines[row] = joined;
            break;
        }
        case 1:
            // Inserts 1 to 30 copies in front of the row. Passing an element of the same vector is
            // allowed here, and lines[row] keeps the same text after each insert.
            for (size_t k = pick(30) + 1; k > 0; --k) lines.insert(lines.begin() + long(row), lines[row]);
            break;
        case 2: lines.erase(lines.begin() + long(row)); break;
        // The extra 1 lets the cut keep anything from nothing to the full line.
        case 3: lines[row] = lines[row].substr(0, pick(lines[row].size() + 1)); break;
        case 4:
            // Any byte value can appear, including a comma or a newline, so this change may also
            // split a cell or a line.
            if (!lines[row].empty()) lines[row][pick(lines[row].size())] = static_cast<char>(pick(256));
            break;
        case 5:
            if (tournament) {
                // Without a comma, find returns npos and the whole line is taken as the wave.
                std::string wave = lines[row].substr(0, lines[row].find(','));
                for (size_t k = pick(24) + 1; k > 0; --k) lines.push_back(wave + ",,,,,,,,,,,,,,,," + wave);
            }
            break;
    }
    return Join(lines);
}

class MapFileFuzzTest : public ::testing::Test {
protected:
    void SetUp() override {
        battletest::BattleHarness::LoadStaticData();
        const auto& base = BaseData::Instance();
        for (const auto* list : {&base.map_data, &base.chanllenge_map_data, &base.trialhero_map_data})
            for (const auto& p : *list)
                if (auto t = engine::Resources::LoadText(p)) maps.push_back({p, *t, false});
        for (const auto& p : base.tournament_map_data)
            if (auto t = engine::Resources::LoadText(p)) maps.push_back({p, *t, true});
    }
    void TearDown() override {
        GameData::Reset();
        Gameplay::StartGameData::Reset();
    }
    bool Read(const MapText& m, const std::string& text) {
        // Each read starts from empty game data, so what is checked afterwards comes from this
        // text alone.
        GameData::Reset();
        return m.tournament ? ReadMapData::Instance().ReadMapTournamentText(text, m.path)
                            : ReadMapData::Instance().StartReadMap(text, m.path);
    }
    std::vector<MapText> maps;
};

TEST_F(MapFileFuzzTest, MutatedShippedFilesAreReadWithinBoundsOrRefusedWhole) {
    ASSERT_GT(maps.size(), 40u);
    // The untouched files must all be accepted first; otherwise a refusal later would say nothing
    // about the damage.
    for (const auto& m : maps) EXPECT_TRUE(Read(m, m.text)) << m.path;

    // One generator serves all the runs, so a failing run is reached again only by replaying those
    // before it. The distributions may give other numbers with another standard library.
    std::mt19937 rng(41);
    int accepted = 0, refused = 0;
    engine::ConsoleCapture quiet;
    for (int run = 0; run < 2000; ++run) {
        // Takes the files in turn, so every file is damaged again after one full round.
        const MapText& m = maps[size_t(run) % maps.size()];
        std::string text = m.text;
        for (int k = std::uniform_int_distribution<int>(1, 3)(rng); k > 0; --k) text = Mutate(text, m.tournament, rng);
        // Read makes a new GameData, so the record is taken after it.
        const bool read = Read(m, text);
        GameData& d = GameData::Instance();
        if (!read) {
            ++refused;
            // A refusal must leave no waves behind, not even the rows read before the bad one.
            ASSERT_EQ(d.TotalWave, 0) << m.path << " run " << run;
            ASSERT_TRUE(d.enemyWaves.empty()) << m.path << " run " << run;
            continue;
        }
        ++accepted;
        ASSERT_LE(d.TotalWave, 200) << m.path << " run " << run;
        ASSERT_GE(d.StartGold, 0);
        ASSERT_GE(d.TotalHealth, 1);
        ASSERT_LE(d.MaxBonusGem, 1000);
        // Summed over all waves, so the limit below holds for the whole battle and not for one
        // wave.
        size_t spawns = 0;
        for (int w = 0; w < d.TotalWave; ++w) {
            auto list = d.GetListEnemyStartInfoByWave(w);
            ASSERT_TRUE(list) << m.path << " run " << run;
            spawns += list->size();
            for (const auto& s : *list) {
                ASSERT_TRUE(std::isfinite(s.time) && s.time >= 0 && s.time <= 600) << m.path << " run " << run;
                ASSERT_TRUE(s.gate >= 0 && s.gate < ReadMapData::MAX_GATES) << m.path << " run " << run;
                ASSERT_TRUE(std::isfinite(s.HealthIncrease)) << m.path << " run " << run;
            }
        }
        ASSERT_LE(spawns, 20000u) << m.path << " run " << run;
    }
    // Both roads were taken.
    EXPECT_GT(accepted, 100);
    // If nearly every text went one way, the checks on the other branch would hardly run, so each
    // side must pass 100 of the 2000.
    EXPECT_GT(refused, 100);
}

} // namespace
