// The campaign's balance, played headless by the plain players of the battle harness
// (tests/battle/harness/PlainPlayers.h) over several seeds; the authoring check of the campaign
// and, with --prove, its proof (run by ctest from an optimised build).
//
//   balance_run [--maps 0-39] [--seeds 1-3] [--jobs 8]
//               [--players generic,nothing,...] [--difficulty normal|nightmare|hell|all] [--top]
//               [--heroes 7,8] [--mode campaign|tutorial|trial|tournament]
//               one line a battle, at the progress of the player who meets the map (--top: at
//               top progress; --heroes: with these heroes instead of the player's own)
//   balance_run --kinds [--maps 0-39] [--seeds 1-3] [--difficulty normal|nightmare|hell|all]
//               the single-kind players on those difficulties and on hell (with the stronger
//               plan there), and the per-kind table: what one tower kind alone does per map
//   balance_run --prove [--maps 0-39] [--seeds 1-3] [--fresh N] [--table FILE] [--open FILE]
//               plays what the proof needs (on the seeds given and, with --fresh, N more drawn
//               anew for this run and printed first, so that a failure on them can be replayed
//               with --seeds), prints the table per map and every property that
//               does not hold; exits 1 when one does not, unless the --open file lists it (one
//               property a line as the proof names it, without its seeds: the campaign's known
//               gaps, each to be closed by its content)
//
// Battles run in worker processes (forked after the tables are loaded), `--jobs` at a time; a
// battle's result does not depend on the worker that plays it.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Console.h"
#include "tests/battle/harness/CampaignProof.h"

namespace {

using namespace battletest;
using Data::DifficultyType;

std::vector<int> Range(const std::string& text) {
    std::vector<int> out;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) {
        if (part.empty()) continue;
        auto dash = part.find('-');
        int a = std::atoi(part.c_str());
        int b = dash == std::string::npos ? a : std::atoi(part.c_str() + dash + 1);
        for (int i = a; i <= b; ++i) out.push_back(i);
    }
    return out;
}

// The battles a worker died in (each fails the proof).
int g_died = 0;

// Plays every job, `workers` processes at a time; results in job order. A worker that dies in a
// battle (a crash, a failed check) is reported with the battle it was playing, which stays
// unplayed (and so lost), and a new worker plays on from the next battle of its share.
std::vector<ProofRun> PlayAll(const std::vector<ProofJob>& jobs, int workers) {
    BattleHarness::LoadStaticData();
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("gw_balance_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    workers = std::max(1, std::min<int>(workers, int(jobs.size())));
    std::vector<ProofRun> runs(jobs.size());
    for (size_t i = 0; i < jobs.size(); ++i) runs[i].job = jobs[i];
    // Each worker's share, as job indices; a worker writes one line per battle played.
    std::vector<std::vector<size_t>> shares(static_cast<size_t>(workers));
    for (size_t i = 0; i < jobs.size(); ++i) shares[i % size_t(workers)].push_back(i);
    int attempt = 0;
    while (true) {
        std::vector<std::pair<pid_t, size_t>> pids;  // worker, its share
        for (size_t w = 0; w < shares.size(); ++w) {
            if (shares[w].empty()) continue;
            const fs::path file = dir / (std::to_string(attempt) + "_" + std::to_string(w));
            pid_t pid = ::fork();
            if (pid == 0) {
                // The battles' own log lines are not the tool's output.
                engine::Console::AddSink([](engine::LogLevel, std::string_view) {});
                engine::Console::SetEchoToStderr(false);
                std::FILE* out = std::fopen(file.c_str(), "w");
                for (size_t i : shares[w]) {
                    ProofRun r = PlayJob(jobs[i]);
                    std::fprintf(out, "%zu %s\n", i, FormatOutcome(r).c_str());
                    std::fflush(out);
                }
                std::fclose(out);
                std::_Exit(0);
            }
            if (pid > 0) pids.push_back({pid, w});
        }
        if (pids.empty()) break;
        bool again = false;
        for (auto [pid, w] : pids) {
            int status = 0;
            ::waitpid(pid, &status, 0);
            std::set<size_t> done;
            std::ifstream in(dir / (std::to_string(attempt) + "_" + std::to_string(w)));
            std::string line;
            while (std::getline(in, line)) {
                std::istringstream s(line);
                size_t i = 0;
                s >> i;
                std::string rest;
                std::getline(s, rest);
                if (i < runs.size()) ParseOutcome(rest, runs[i]), done.insert(i);
            }
            std::vector<size_t> left;
            for (size_t i : shares[w])
                if (!done.count(i)) left.push_back(i);
            const bool clean = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            if (!clean && !left.empty()) {
                std::printf("WORKER DIED (%s %d) in the battle %s\n", WIFSIGNALED(status) ? "signal" : "exit",
                            WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status), DescribeRun(runs[left.front()]).c_str());
                std::fflush(stdout);
                left.erase(left.begin());
                ++g_died;
            }
            shares[w] = clean ? std::vector<size_t>{} : left;
            again = again || !shares[w].empty();
        }
        if (!again) break;
        ++attempt;
    }
    fs::remove_all(dir);
    return runs;
}

// Per tower kind, beside the proof's table (which names one best kind a map, the first of equals):
// the lives each kind keeps alone on each map (the better of its spread and depth-first players),
// the maps where it keeps the most (shared when kinds come within half a life of each other, so
// that the maps every kind wins outright are nobody's), the maps it has to itself (a life and more
// ahead of every other kind), and its wins per difficulty.
std::string KindTable(const std::vector<ProofRun>& runs, const std::vector<int>& maps) {
    using D = Data::DifficultyType;
    constexpr double kTie = 0.5, kAhead = 1.0;
    const char* names[] = {"archers", "barracks", "mages", "golems"};
    const PlainPlayer spread[] = {PlainPlayer::ARCHERS, PlainPlayer::BARRACKS, PlainPlayer::MAGES, PlainPlayer::GOLEMS};
    const PlainPlayer deep[] = {PlainPlayer::ARCHERS_DEEP, PlainPlayer::BARRACKS_DEEP, PlainPlayer::MAGES_DEEP,
                                PlainPlayer::GOLEMS_DEEP};
    std::ostringstream s;
    s << "\n## Per tower kind, ties shared\n\nLives a kind keeps alone on normal (the better of spread and "
         "depth-first, mean over the seeds); best: within " << kTie << " of the map's best single kind (maps every "
         "kind keeps whole left out); alone: " << kAhead << " life and more ahead of every other kind.\n\n";
    std::vector<std::string> best(4), alone(4);
    std::string rows;
    for (int m : maps) {
        double kept[4];
        bool any = false;
        for (int k = 0; k < 4; ++k) {
            kept[k] = std::max(MeanKept(RunsOf(runs, m, spread[k], D::NORMAL)), MeanKept(RunsOf(runs, m, deep[k], D::NORMAL)));
            any = any || kept[k] >= 0;
        }
        if (!any) continue;
        const double top = *std::max_element(kept, kept + 4);
        const double low = *std::min_element(kept, kept + 4);
        rows += "| " + std::to_string(m);
        for (int k = 0; k < 4; ++k) rows += " | " + Fixed(kept[k]);
        rows += " |\n";
        if (low >= top - kTie) continue;  // every kind as good: nobody's map
        for (int k = 0; k < 4; ++k) {
            if (kept[k] < top - kTie) continue;
            best[size_t(k)] += (best[size_t(k)].empty() ? "" : ", ") + std::to_string(m);
            bool ahead = true;
            for (int o = 0; o < 4; ++o) ahead = ahead && (o == k || kept[o] <= kept[k] - kAhead);
            if (ahead) alone[size_t(k)] += (alone[size_t(k)].empty() ? "" : ", ") + std::to_string(m);
        }
    }
    s << "| kind | best on | alone on | won N | won NM | won H | won H top |\n|---|---|---|---|---|---|---|\n";
    for (int k = 0; k < 4; ++k) {
        auto won = [&](D d, bool top) {
            int w = 0, n = 0;
            for (int m : maps)
                for (PlainPlayer p : {spread[k], deep[k]})
                    for (const ProofRun* r : RunsOf(runs, m, p, d, top)) ++n, w += r->victory;
            return n ? std::to_string(w) + "/" + std::to_string(n) : std::string("-");
        };
        s << "| " << names[k] << " | " << (best[size_t(k)].empty() ? "-" : best[size_t(k)]) << " | "
          << (alone[size_t(k)].empty() ? "-" : alone[size_t(k)]) << " | " << won(D::NORMAL, false) << " | "
          << won(D::NIGHTMARE, false) << " | " << won(D::HELL, false) << " | " << won(D::HELL, true) << " |\n";
    }
    s << "\n| map | archers | barracks | mages | golems |\n|---|---|---|---|---|\n" << rows;
    return s.str();
}

} // namespace

int main(int argc, char** argv) {
    // The battles' and the tables' own log lines are not the tool's output.
    engine::Console::AddSink([](engine::LogLevel, std::string_view) {});
    engine::Console::SetEchoToStderr(false);
    std::vector<int> maps = Range("0-39"), seeds = Range("1-3"), heroes;
    std::vector<DifficultyType> difficulties = {DifficultyType::NORMAL};
    std::vector<PlainPlayer> players = {PlainPlayer::GENERIC};
    int workers = 8;
    bool prove = false, top = false, kindsOnly = false;
    std::string mode = "campaign";
    int fresh = 0;
    std::string tableFile, openFile;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--maps") maps = Range(next());
        else if (a == "--seeds") seeds = Range(next());
        else if (a == "--jobs") workers = std::atoi(next().c_str());
        else if (a == "--prove") prove = true;
        else if (a == "--kinds") kindsOnly = true;
        else if (a == "--fresh") fresh = std::max(0, std::atoi(next().c_str()));
        else if (a == "--top") top = true;
        else if (a == "--mode") mode = next();
        else if (a == "--heroes") heroes = Range(next());
        else if (a == "--table") tableFile = next();
        else if (a == "--open") openFile = next();
        else if (a == "--players") {
            players.clear();
            std::stringstream in(next());
            std::string name;
            while (std::getline(in, name, ','))
                if (auto p = PlainPlayerByName(name)) players.push_back(*p);
                else {
                    std::fprintf(stderr, "unknown player %s\n", name.c_str());
                    return 2;
                }
        } else if (a == "--difficulty") {
            std::string d = next();
            difficulties.clear();
            if (d == "normal" || d == "all") difficulties.push_back(DifficultyType::NORMAL);
            if (d == "nightmare" || d == "all") difficulties.push_back(DifficultyType::NIGHTMARE);
            if (d == "hell" || d == "all") difficulties.push_back(DifficultyType::HELL);
        } else {
            std::fprintf(stderr, "unknown argument %s\n", a.c_str());
            return 2;
        }
    }
    if (kindsOnly) {
        // The single-kind players on the difficulties asked (and hell, with the stronger plan, to
        // see what a change does there), then the per-kind table.
        std::vector<ProofJob> jobs;
        BattleHarness::LoadStaticData();
        if (std::find(difficulties.begin(), difficulties.end(), DifficultyType::HELL) == difficulties.end())
            difficulties.push_back(DifficultyType::HELL);
        for (int map : maps)
            for (int seed : seeds)
                for (auto d : difficulties) {
                    for (PlainPlayer p : SingleKindPlayers()) jobs.push_back({map, p, d, seed});
                    if (d == DifficultyType::HELL) jobs.push_back({map, PlainPlayer::STRONG, d, seed});
                }
        std::vector<ProofRun> runs = PlayAll(jobs, workers);
        int strongWon = 0, strongPlayed = 0;
        std::string lost;
        for (const ProofRun& r : runs)
            if (r.job.player == PlainPlayer::STRONG) {
                ++strongPlayed, strongWon += r.victory;
                if (!r.victory) lost += " " + std::to_string(r.job.map) + "/" + std::to_string(r.job.seed);
            }
        std::printf("%s\nthe stronger plan wins hell %d/%d (lost, map/seed:%s)\n", KindTable(runs, maps).c_str(), strongWon,
                    strongPlayed, lost.c_str());
        return g_died == 0 ? 0 : 1;
    }
    if (!prove) {
        std::vector<ProofJob> jobs;
        BattleHarness::LoadStaticData();
        if (mode == "tutorial") {
            for (PlainPlayer p : players)
                for (int seed : seeds) jobs.push_back(TutorialJob(p, seed));
            for (const ProofRun& r : PlayAll(jobs, workers)) std::printf("%s\n", DescribeRun(r).c_str());
            return g_died == 0 ? 0 : 1;
        }
        if (mode == "trial" || mode == "tournament") {
            for (PlainPlayer p : players)
                for (int seed : seeds)
                    for (ProofJob& j : mode == "trial" ? TrialJobs(p, seed) : TournamentJobs(p, seed, top))
                        if (mode == "trial" || std::find(maps.begin(), maps.end(), j.map) != maps.end()) jobs.push_back(j);
            for (const ProofRun& r : PlayAll(jobs, workers)) std::printf("%s\n", DescribeRun(r).c_str());
            return g_died == 0 ? 0 : 1;
        }
        for (int map : maps)
            for (auto d : difficulties)
                for (PlainPlayer p : players)
                    for (int seed : seeds) jobs.push_back({map, p, d, seed, top, heroes});
        for (const ProofRun& r : PlayAll(jobs, workers)) std::printf("%s\n", DescribeRun(r).c_str());
        return g_died == 0 ? 0 : 1;
    }
    if (fresh > 0) {
        // Drawn above the range the fixed seeds of the proof and the tests use.
        std::random_device device;
        std::uniform_int_distribution<int> draw(100000, 999999);
        std::string drawn;
        for (int k = 0; k < fresh; ++k) {
            int seed = draw(device);
            while (std::find(seeds.begin(), seeds.end(), seed) != seeds.end()) seed = draw(device);
            seeds.push_back(seed);
            drawn += (k ? "," : "") + std::to_string(seed);
        }
        std::printf("fresh seeds this run: %s (replay with --seeds)\n", drawn.c_str());
        std::fflush(stdout);
    }
    // The jobs read the tables (the hero trial's records, the tournament's files).
    BattleHarness::LoadStaticData();
    std::vector<ProofRun> runs = PlayAll(ProofJobs(maps, seeds), workers);
    BattleHarness::LoadStaticData();
    std::string table = ProofTable(runs, maps, seeds) + KindTable(runs, maps);
    std::printf("%s", table.c_str());
    if (!tableFile.empty()) std::ofstream(tableFile) << table;
    std::set<std::string> open;
    if (!openFile.empty()) {
        std::ifstream in(openFile);
        std::string line;
        while (std::getline(in, line))
            if (!line.empty() && line[0] != '#') open.insert(line);
    }
    int failed = 0, known = 0;
    std::set<std::string> seen;
    for (const std::string& f : JudgeProof(runs, maps, seeds)) {
        const std::string key = f.substr(0, f.find(" ("));
        seen.insert(key);
        const bool isOpen = open.count(key) > 0;
        std::printf("%s: %s\n", isOpen ? "OPEN" : "NOT HELD", f.c_str());
        ++(isOpen ? known : failed);
    }
    for (const std::string& key : open)
        if (!seen.count(key)) std::printf("HELD NOW (off the open list): %s\n", key.c_str());
    std::printf("%zu battles; %d properties not held, %d open; %d battles died\n", runs.size(), failed, known, g_died);
    return failed == 0 && g_died == 0 ? 0 : 1;
}
