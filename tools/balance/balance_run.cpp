// Plays shipped campaign maps headless with their kept build orders and prints what happened,
// one line a battle; the authoring check of the campaign's balance.
//
//   balance_run [--maps 0-39] [--difficulty normal|nightmare|hell|all] [--seeds 1,2]
//               [--script-dir tests/battle/scripts] [--map-file FILE] [--no-towers]
//
// --map-file plays that table text instead of the first map's shipped file (for trying waves).
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/battle/harness/BattleHarness.h"
#include "tests/battle/harness/PlayerScript.h"

namespace {

std::vector<int> Range(const std::string& text) {
    std::vector<int> out;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) {
        auto dash = part.find('-');
        int a = std::atoi(part.c_str());
        int b = dash == std::string::npos ? a : std::atoi(part.c_str() + dash + 1);
        for (int i = a; i <= b; ++i) out.push_back(i);
    }
    return out;
}

const char* Name(Data::DifficultyType d) {
    switch (d) {
    case Data::DifficultyType::NIGHTMARE: return "nightmare";
    case Data::DifficultyType::HELL: return "hell";
    default: return "normal";
    }
}

} // namespace

int main(int argc, char** argv) {
    std::vector<int> maps = Range("0-39"), seeds = {1};
    std::vector<Data::DifficultyType> difficulties = {Data::DifficultyType::NORMAL};
    std::string scriptDir = std::string(GW_SOURCE_DIR) + "/tests/battle/scripts";
    std::string mapFile;
    bool noTowers = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--maps") maps = Range(next());
        else if (a == "--seeds") seeds = Range(next());
        else if (a == "--script-dir") scriptDir = next();
        else if (a == "--map-file") mapFile = next();
        else if (a == "--no-towers") noTowers = true;
        else if (a == "--difficulty") {
            std::string d = next();
            difficulties.clear();
            if (d == "normal" || d == "all") difficulties.push_back(Data::DifficultyType::NORMAL);
            if (d == "nightmare" || d == "all") difficulties.push_back(Data::DifficultyType::NIGHTMARE);
            if (d == "hell" || d == "all") difficulties.push_back(Data::DifficultyType::HELL);
        } else {
            std::fprintf(stderr, "unknown argument %s\n", a.c_str());
            return 2;
        }
    }
    std::optional<std::string> fileText;
    if (!mapFile.empty()) {
        std::ifstream f(mapFile);
        std::stringstream t;
        t << f.rdbuf();
        fileText = t.str();
    }
    for (int map : maps)
        for (auto difficulty : difficulties)
            for (int seed : seeds) {
                auto script = battletest::LoadPlayerScript(scriptDir + "/map_" + std::to_string(map) + ".txt");
                if (!script) {
                    std::printf("map=%d no script\n", map);
                    continue;
                }
                battletest::BattleOptions o;
                o.mapId = map;
                o.seed = uint64_t(seed);
                o.difficulty = difficulty;
                o.heroes = script->heroes;
                o.mapFile = fileText;
                battletest::ScriptedPlayer none;
                none.CallWave().CallWavesEarly();
                battletest::BattleHarness h(o);
                battletest::BattleResult r = h.Run(noTowers ? none : script->player);
                std::printf("map=%d difficulty=%s seed=%d towers=%d ended=%d victory=%d stars=%d lives=%d kills=%d "
                            "escapes=%d waves=%d gold=%d seconds=%.0f dropped=%zu\n",
                            map, Name(difficulty), seed, noTowers ? 0 : 1, r.ended, r.victory, r.stars, r.lives,
                            r.kills, r.escapes, r.wavesStarted, r.gold, double(r.frames) / 60.0,
                            (noTowers ? none : script->player).dropped.size());
                std::fflush(stdout);
            }
    return 0;
}
