#pragma once
// The campaign's balance proof: which battles it plays (plain players, difficulties, seeds, the
// player's progress each difficulty assumes), the table it prints per map and the properties it
// asks of every map:
//   - a player who builds nothing loses normal;
//   - the generic player wins normal on every seed, and the lives it loses rise across the
//     campaign (a chapter loses on average no fewer than the one before, less one life of slack;
//     the last chapter more than the first), a chapter's boss map costing it the most;
//   - on the maps of the last two chapters one tower kind alone never wins with three stars;
//   - nightmare, met with the heroes and star trees a player has by then, is lost by the generic
//     player without upgrades and won with them;
//   - hell is lost by the generic player at the progress it has by then and won by the stronger
//     plan: the same player at the top of every hero and star tree.
#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/battle/harness/PlainPlayers.h"

namespace battletest {

constexpr int kMapsPerChapter = 5;
constexpr int kFirstMonoChapter = 6;  // chapters 0-7; one kind alone is judged from chapter 6 on

struct ProofJob {
    int map = 0;
    PlainPlayer player = PlainPlayer::GENERIC;
    Data::DifficultyType difficulty = Data::DifficultyType::NORMAL;
    int seed = 1;
};

struct ProofRun {
    ProofJob job;
    bool played = false, ended = false, victory = false;
    int stars = 0, lives = 0, lost = 0, kills = 0, escapes = 0;
    double seconds = 0;
};

// What a player has when it meets map `map` on a difficulty: on normal what the maps before it
// gave (a hero level every third map, a star-tree level every eighth), on nightmare and hell more,
// as those open only after a map's normal stars; the stronger plan has everything.
inline Progress ProgressFor(PlainPlayer player, Data::DifficultyType d, int map) {
    if (player == PlainPlayer::STRONG) return {30, 5, 5};
    switch (d) {
    case Data::DifficultyType::NIGHTMARE: return {12 + map / 3, std::min(5, 3 + map / 10), 0};
    case Data::DifficultyType::HELL: return {14 + map / 5, std::min(5, 3 + map / 20), 0};
    default: return {1 + map / 3, std::min(5, map / 8), 0};
    }
}

inline const char* DifficultyName(Data::DifficultyType d) {
    switch (d) {
    case Data::DifficultyType::NIGHTMARE: return "nightmare";
    case Data::DifficultyType::HELL: return "hell";
    default: return "normal";
    }
}

// Hell is played in challenge mode on the map's own hell file, as the world map starts it.
inline ProofRun PlayJob(const ProofJob& job) {
    BattleOptions o;
    o.mapId = job.map;
    o.seed = uint64_t(job.seed);
    o.difficulty = job.difficulty;
    if (job.difficulty == Data::DifficultyType::HELL) o.mode = Data::GameMode::CHALLENGE;
    o.progress = ProgressFor(job.player, job.difficulty, job.map);
    BattleResult r = PlayPlain(o, RuleOf(job.player));
    ProofRun run;
    run.job = job;
    run.played = true;
    run.ended = r.ended;
    run.victory = r.victory;
    run.stars = r.stars;
    run.lives = r.lives;
    run.lost = r.totalLives - r.lives;
    run.kills = r.kills;
    run.escapes = r.escapes;
    run.seconds = double(r.frames) / 60.0;
    return run;
}

inline std::string FormatOutcome(const ProofRun& r) {
    std::ostringstream s;
    s << r.ended << ' ' << r.victory << ' ' << r.stars << ' ' << r.lives << ' ' << r.lost << ' ' << r.kills << ' '
      << r.escapes << ' ' << r.seconds;
    return s.str();
}

inline void ParseOutcome(const std::string& text, ProofRun& r) {
    std::istringstream s(text);
    if (s >> r.ended >> r.victory >> r.stars >> r.lives >> r.lost >> r.kills >> r.escapes >> r.seconds) r.played = true;
}

inline std::string DescribeRun(const ProofRun& r) {
    std::ostringstream s;
    s << "map=" << r.job.map << " player=" << PlainPlayerName(r.job.player)
      << " difficulty=" << DifficultyName(r.job.difficulty) << " seed=" << r.job.seed << " played=" << r.played
      << " ended=" << r.ended << " victory=" << r.victory << " stars=" << r.stars << " lives=" << r.lives
      << " lost=" << r.lost << " kills=" << r.kills << " escapes=" << r.escapes << " seconds=" << int(r.seconds);
    return s.str();
}

// The battles of the proof (and of its table) on `maps` over `seeds`.
inline std::vector<ProofJob> ProofJobs(const std::vector<int>& maps, const std::vector<int>& seeds) {
    using D = Data::DifficultyType;
    std::vector<ProofJob> jobs;
    for (int map : maps) {
        for (int seed : seeds) {
            jobs.push_back({map, PlainPlayer::NOTHING, D::NORMAL, seed});
            jobs.push_back({map, PlainPlayer::GENERIC, D::NORMAL, seed});
            jobs.push_back({map, PlainPlayer::BUILDS_ONLY, D::NIGHTMARE, seed});
            jobs.push_back({map, PlainPlayer::GENERIC, D::NIGHTMARE, seed});
            jobs.push_back({map, PlainPlayer::GENERIC, D::HELL, seed});
            jobs.push_back({map, PlainPlayer::STRONG, D::HELL, seed});
            if (map / kMapsPerChapter >= kFirstMonoChapter)
                for (PlainPlayer p : {PlainPlayer::ARCHERS, PlainPlayer::BARRACKS, PlainPlayer::MAGES, PlainPlayer::GOLEMS})
                    jobs.push_back({map, p, D::NORMAL, seed});
        }
        // For the table: the other plain players, on the first seed.
        if (!seeds.empty())
            for (PlainPlayer p : {PlainPlayer::ONE_SPOT, PlainPlayer::NO_HEROES, PlainPlayer::BUILDS_ONLY})
                jobs.push_back({map, p, D::NORMAL, seeds.front()});
    }
    return jobs;
}

inline std::vector<const ProofRun*> RunsOf(const std::vector<ProofRun>& runs, int map, PlainPlayer p,
                                           Data::DifficultyType d) {
    std::vector<const ProofRun*> out;
    for (const ProofRun& r : runs)
        if (r.job.map == map && r.job.player == p && r.job.difficulty == d) out.push_back(&r);
    return out;
}

// Every property that does not hold, one line each ("map 12: ..."); empty when the proof holds.
inline std::vector<std::string> JudgeProof(const std::vector<ProofRun>& runs, const std::vector<int>& maps,
                                           const std::vector<int>& seeds) {
    using D = Data::DifficultyType;
    std::vector<std::string> out;
    auto seedList = [](const std::vector<const ProofRun*>& list, auto pred) {
        std::string s;
        for (const ProofRun* r : list)
            if (pred(*r)) s += (s.empty() ? "seed " : ", ") + std::to_string(r->job.seed);
        return s;
    };
    std::vector<double> chapterLost(8, 0), chapterCount(8, 0);
    std::vector<double> mapLost(40, -1);
    for (int map : maps) {
        const std::string at = "map " + std::to_string(map) + ": ";
        auto check = [&](PlainPlayer p, D d, bool mustWin, const std::string& what) {
            auto list = RunsOf(runs, map, p, d);
            if (list.size() < seeds.size()) {
                out.push_back(at + PlainPlayerName(p) + " on " + DifficultyName(d) + " not played");
                return;
            }
            std::string bad = seedList(list, [&](const ProofRun& r) { return !r.played || r.victory != mustWin; });
            if (!bad.empty()) out.push_back(at + what + " (" + bad + ")");
        };
        check(PlainPlayer::NOTHING, D::NORMAL, false, "nothing built wins normal");
        check(PlainPlayer::GENERIC, D::NORMAL, true, "the generic player loses normal");
        check(PlainPlayer::BUILDS_ONLY, D::NIGHTMARE, false, "nightmare is won without upgrades");
        check(PlainPlayer::GENERIC, D::NIGHTMARE, true, "the generic player with upgrades loses nightmare");
        check(PlainPlayer::GENERIC, D::HELL, false, "hell is won without the stronger plan");
        check(PlainPlayer::STRONG, D::HELL, true, "the stronger plan loses hell");
        if (map / kMapsPerChapter >= kFirstMonoChapter)
            for (PlainPlayer p : {PlainPlayer::ARCHERS, PlainPlayer::BARRACKS, PlainPlayer::MAGES, PlainPlayer::GOLEMS}) {
                std::string bad = seedList(RunsOf(runs, map, p, D::NORMAL),
                                           [](const ProofRun& r) { return r.victory && r.stars >= 3; });
                if (!bad.empty()) out.push_back(at + PlainPlayerName(p) + " alone win three stars (" + bad + ")");
            }
        auto generic = RunsOf(runs, map, PlainPlayer::GENERIC, D::NORMAL);
        if (!generic.empty() && map >= 0 && map < 40) {
            double sum = 0;
            for (const ProofRun* r : generic) sum += r->lost;
            mapLost[size_t(map)] = sum / double(generic.size());
            chapterLost[size_t(map / kMapsPerChapter)] += mapLost[size_t(map)];
            chapterCount[size_t(map / kMapsPerChapter)] += 1;
        }
    }
    // Across the campaign: whole chapters only.
    std::vector<int> whole;
    for (int c = 0; c < 8; ++c)
        if (chapterCount[size_t(c)] == kMapsPerChapter) whole.push_back(c);
    auto mean = [&](int c) { return chapterLost[size_t(c)] / chapterCount[size_t(c)]; };
    for (size_t i = 1; i < whole.size(); ++i)
        if (whole[i] == whole[i - 1] + 1 && mean(whole[i]) < mean(whole[i - 1]) - 1.0)
            out.push_back("chapter " + std::to_string(whole[i] + 1) + ": the generic player loses fewer lives than in chapter " +
                          std::to_string(whole[i - 1] + 1) + " (" + std::to_string(mean(whole[i])) + " < " +
                          std::to_string(mean(whole[i - 1])) + ")");
    if (whole.size() >= 2 && whole.front() == 0 && whole.back() == 7 && !(mean(7) > mean(0)))
        out.push_back("the last chapter costs the generic player no more lives than the first");
    for (int c : whole) {
        int boss = c * kMapsPerChapter + kMapsPerChapter - 1;
        for (int m = c * kMapsPerChapter; m < boss; ++m)
            if (mapLost[size_t(m)] > mapLost[size_t(boss)])
                out.push_back("map " + std::to_string(boss) + ": the boss map costs the generic player fewer lives than map " +
                              std::to_string(m));
    }
    return out;
}

// One cell: per seed "3/-1" (won, stars, lives lost) or "x" (lost).
inline std::string Cell(const std::vector<const ProofRun*>& list) {
    std::string s;
    for (const ProofRun* r : list) {
        if (!s.empty()) s += ' ';
        if (!r->played) s += '?';
        else if (r->victory) s += std::to_string(r->stars) + "/-" + std::to_string(r->lost);
        else s += 'x';
    }
    return s.empty() ? "-" : s;
}

// The map's shape in a few words, read from its template as the battle built it.
std::string MapShape(int map);
// The enemy kinds of the map's normal file.
std::string MapKinds(int map);

inline std::string ProofTable(const std::vector<ProofRun>& runs, const std::vector<int>& maps, const std::vector<int>&) {
    using D = Data::DifficultyType;
    struct Column { const char* title; PlainPlayer p; D d; };
    const Column columns[] = {
        {"nothing N", PlainPlayer::NOTHING, D::NORMAL},       {"generic N", PlainPlayer::GENERIC, D::NORMAL},
        {"no-heroes N", PlainPlayer::NO_HEROES, D::NORMAL},   {"builds-only N", PlainPlayer::BUILDS_ONLY, D::NORMAL},
        {"one-spot N", PlainPlayer::ONE_SPOT, D::NORMAL},     {"archers N", PlainPlayer::ARCHERS, D::NORMAL},
        {"barracks N", PlainPlayer::BARRACKS, D::NORMAL},     {"mages N", PlainPlayer::MAGES, D::NORMAL},
        {"golems N", PlainPlayer::GOLEMS, D::NORMAL},         {"builds-only NM", PlainPlayer::BUILDS_ONLY, D::NIGHTMARE},
        {"generic NM", PlainPlayer::GENERIC, D::NIGHTMARE},   {"generic H", PlainPlayer::GENERIC, D::HELL},
        {"strong H", PlainPlayer::STRONG, D::HELL},
    };
    std::ostringstream s;
    s << "| map | shape | kinds |";
    for (const Column& c : columns) s << ' ' << c.title << " |";
    s << "\n|---|---|---|";
    for (size_t i = 0; i < std::size(columns); ++i) s << "---|";
    s << '\n';
    for (int map : maps) {
        s << "| " << map << " | " << MapShape(map) << " | " << MapKinds(map) << " |";
        for (const Column& c : columns) s << ' ' << Cell(RunsOf(runs, map, c.p, c.d)) << " |";
        s << '\n';
    }
    return s.str();
}

} // namespace battletest
