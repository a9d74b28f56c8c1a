#pragma once
// A scripted player kept as text, one order a line, so that a map's build order sits beside the
// map as data (tests/battle/scripts/map_<id>.txt):
//
//   # archers at the first bend, a mage behind them
//   heroes 0 2          the heroes taken into the battle
//   build 0 3           tower kind 0 on build spot 3 (waits for its gold)
//   upgrade 3           the tower on spot 3 one level up (from level 2: the top on branch 1)
//   upgrade 3 2         ... on branch 2
//   sell 3
//   call                the next wave (waits for its button)
//   wait 600            frames
//   early               after the orders ran out, call every wave as soon as its button shows
//
// '#' starts a comment. A line that cannot be read is kept in `errors` with its number and is
// not played.
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/battle/harness/BattleHarness.h"

namespace battletest {

struct PlayerScript {
    std::vector<int> heroes;
    ScriptedPlayer player;
    std::vector<std::string> errors;
};

inline PlayerScript ParsePlayerScript(const std::string& text) {
    PlayerScript s;
    std::istringstream lines(text);
    std::string line;
    for (int no = 1; std::getline(lines, line); ++no) {
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream in(line);
        std::string word;
        if (!(in >> word)) continue;
        auto bad = [&] { s.errors.push_back("line " + std::to_string(no) + ": " + line); };
        int a = 0, b = 0;
        if (word == "heroes") {
            while (in >> a) s.heroes.push_back(a);
        } else if (word == "build") {
            if (in >> a >> b) s.player.Build(a, b);
            else bad();
        } else if (word == "upgrade") {
            if (!(in >> a)) bad();
            else if (in >> b) s.player.Upgrade(a, b);
            else s.player.Upgrade(a);
        } else if (word == "sell") {
            if (in >> a) s.player.Sell(a);
            else bad();
        } else if (word == "call") {
            s.player.CallWave();
        } else if (word == "wait") {
            if (in >> a && a >= 0) s.player.Wait(a);
            else bad();
        } else if (word == "early") {
            s.player.CallWavesEarly();
        } else {
            bad();
        }
    }
    return s;
}

inline std::optional<PlayerScript> LoadPlayerScript(const std::string& path) {
    std::ifstream f(path);
    if (!f) return std::nullopt;
    std::stringstream text;
    text << f.rdbuf();
    return ParsePlayerScript(text.str());
}

} // namespace battletest
