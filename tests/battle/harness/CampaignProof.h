#pragma once
// The campaign's balance proof: which battles it plays (plain players, difficulties, seeds, the
// player who meets each map), the table it prints per map and per chapter, and the properties it
// asks of the campaign, every battle at the progress of the player who meets the map
// (PlayerMeeting) unless it says "top progress":
//   - a player who builds nothing loses normal; the generic player wins normal on every seed;
//   - the lives the generic player keeps fall across the chapters (a chapter keeps on average no
//     more than the one before, plus one life of slack; the last fewer than the first), a
//     chapter's boss map keeping the fewest;
//   - on nightmare the generic player's lives kept fall across the chapters the same way and stay
//     below normal's in every chapter;
//   - hell is won by the stronger plan (heroes, upgrades, tower skills) and by no single-kind plan
//     (one kind, spread or depth-first);
//   - on the maps of the last two chapters no single-kind plan wins normal with three stars, and
//     a mixed plan (the better of the generic player and the stronger plan) keeps more lives than
//     the best single-kind one;
//   - at top progress no single-kind plan three-stars hell on the last three chapters (three stars:
//     won keeping the lives that earn a campaign battle its three stars, as on every difficulty).
#include <algorithm>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "data/quests/SmallQuestData.h"
#include "tests/battle/harness/PlainPlayers.h"

namespace battletest {

constexpr int kMapsPerChapter = 5;
constexpr int kChapters = 8;
constexpr int kFirstMonoChapter = 6;      // normal: one kind alone is judged on the last two chapters
constexpr int kFirstTopHellChapter = 5;   // hell at top progress: the last three chapters

struct ProofJob {
    int map = 0;
    PlainPlayer player = PlainPlayer::GENERIC;
    Data::DifficultyType difficulty = Data::DifficultyType::NORMAL;
    int seed = 1;
    bool top = false;  // at top progress instead of the progress of the player who meets the map
    std::vector<int> heroes = {};  // the heroes taken instead of the player's own (empty: its own)
    // The hero trial (`map` the campaign map it is played on, `mapData` its file) or the
    // tournament (`map` its map and file) instead of the campaign.
    Data::GameMode mode = Data::GameMode::CAMPAIGN;
    int mapData = -1;
    // A new player's first battle: map 0 with its tutorial, its lessons answered by taps.
    bool tutorial = false;
};

struct ProofRun {
    ProofJob job;
    bool played = false, ended = false, victory = false;
    int stars = 0, lives = 0, lost = 0, kills = 0, escapes = 0;
    int threeStarLives = 0;
    double seconds = 0;
};

// Won keeping the lives that earn a campaign battle its three stars. On hell the stars a battle
// earns are its challenge conditions' (a win is worth 7 to 9 whatever it cost), so the proof
// judges every difficulty by the campaign's measure of an easy win.
inline bool WonWithThreeStars(const ProofRun& r) { return r.victory && r.lives >= r.threeStarLives; }

// What a player has when a map first opens to it on a difficulty: the silver stars it has earned,
// what it has raised with them and with its battles, and the heroes it takes.
struct PlayerAtMap {
    int stars = 0;
    Progress progress;
    std::vector<int> heroes;
};

// The player who meets map `map` (0-39) on a difficulty, the one model of the campaign's player:
//   normal     the maps before it won with about two and a half stars each; a hero level every
//              third map (the battles' experience);
//   nightmare  opens once the map's normal is won, and a player comes to it with the normal
//              campaign's stars up to it and more (60 + 3 a map); hero levels 12 + one every third map;
//   hell       opens only after the map's nightmare: the nightmare player's stars and two more a
//              map, and two hero levels more, so it is never weaker than the nightmare player;
//   every star tree (the four towers and the heroes) has one level per 20 stars, at most 5;
//   the purple trees are bought with gems and are left at 0; the heroes are the two a new
//   player owns (0 and 2).
inline PlayerAtMap PlayerMeeting(Data::DifficultyType d, int map) {
    map = std::clamp(map, 0, kChapters * kMapsPerChapter - 1);
    PlayerAtMap p;
    p.heroes = {0, 2};
    switch (d) {
    case Data::DifficultyType::NIGHTMARE:
        p.stars = 60 + 3 * map;
        p.progress.heroLevel = 12 + map / 3;
        break;
    case Data::DifficultyType::HELL:
        p.stars = 60 + 5 * map;
        p.progress.heroLevel = 14 + map / 3;
        break;
    default:
        p.stars = 5 * map / 2;
        p.progress.heroLevel = 1 + map / 3;
        break;
    }
    p.progress.heroLevel = std::min(p.progress.heroLevel, 30);
    p.progress.starTree = std::min(5, p.stars / 20);
    return p;
}

// Top progress: every hero and star tree, purple ones too, at its top, and the purple top towers
// bought.
inline PlayerAtMap TopPlayer() { return {360, {30, 5, 5, true}, {0, 2}}; }

// The heroes a player at top progress takes: it owns every hero, and takes them two by two in
// turn over the maps (the pair moves with the map), so that every hero is played somewhere.
inline std::vector<int> TopHeroes(int map) {
    const int count = std::max(2, BaseData::Instance().configHero.MaxNumberHero);
    const int pairs = (count + 1) / 2;
    const int first = 2 * (((map % pairs) + pairs) % pairs);
    return {first, (first + 1) % count};
}

// The map whose player meets a battle of another mode: the hero trial opens on the world map
// from the start and is played on a campaign map (its player is the one who meets that map on
// normal); the tournament opens once map 2 is won (its player is the one who meets map 3).
constexpr int kTournamentMeetingMap = 3;
inline PlayerAtMap MeetingOf(const ProofJob& job) {
    if (job.top) return TopPlayer();
    switch (job.mode) {
    case Data::GameMode::HERO_TRIAL: return PlayerMeeting(Data::DifficultyType::NORMAL, job.map);
    case Data::GameMode::TOURNAMENT: return PlayerMeeting(Data::DifficultyType::NORMAL, kTournamentMeetingMap);
    default: return PlayerMeeting(job.difficulty, job.map);
    }
}

inline Progress ProgressFor(const ProofJob& job) { return MeetingOf(job).progress; }

inline std::vector<int> HeroesFor(const ProofJob& job) {
    return job.top ? TopHeroes(job.map) : MeetingOf(job).heroes;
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
    if (job.mode != Data::GameMode::CAMPAIGN) o.mode = job.mode;
    o.mapDataId = job.mapData;
    o.tutorialDone = !job.tutorial;
    o.progress = ProgressFor(job);
    const PlainRule rule = RuleOf(job.player);
    if (!rule.heroes.empty() || job.mode == Data::GameMode::HERO_TRIAL)
        o.heroes = !job.heroes.empty() ? job.heroes : HeroesFor(job);
    BattleResult r = PlayPlain(o, rule);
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
    run.threeStarLives = r.threeStarLives;
    run.seconds = double(r.frames) / 60.0;
    return run;
}

inline std::string FormatOutcome(const ProofRun& r) {
    std::ostringstream s;
    s << r.ended << ' ' << r.victory << ' ' << r.stars << ' ' << r.lives << ' ' << r.lost << ' ' << r.kills << ' '
      << r.escapes << ' ' << r.seconds << ' ' << r.threeStarLives;
    return s.str();
}

inline void ParseOutcome(const std::string& text, ProofRun& r) {
    std::istringstream s(text);
    if (s >> r.ended >> r.victory >> r.stars >> r.lives >> r.lost >> r.kills >> r.escapes >> r.seconds >> r.threeStarLives)
        r.played = true;
}

inline std::string DescribeRun(const ProofRun& r) {
    std::ostringstream s;
    if (r.job.mode == Data::GameMode::HERO_TRIAL) s << "trial file=" << r.job.mapData << " ";
    if (r.job.mode == Data::GameMode::TOURNAMENT) s << "tournament ";
    if (r.job.tutorial) s << "tutorial ";
    s << "map=" << r.job.map << " player=" << PlainPlayerName(r.job.player)
      << " difficulty=" << DifficultyName(r.job.difficulty) << (r.job.top ? " top" : "");
    if (const std::vector<int> heroes = !r.job.heroes.empty() ? r.job.heroes : HeroesFor(r.job);
        !heroes.empty() && (!r.job.heroes.empty() || !RuleOf(r.job.player).heroes.empty())) {
        s << " heroes=";
        for (size_t i = 0; i < heroes.size(); ++i) s << (i ? "," : "") << heroes[i];
    }
    s << " seed=" << r.job.seed << " played=" << r.played
      << " ended=" << r.ended << " victory=" << r.victory << " stars=" << r.stars << " lives=" << r.lives
      << " lost=" << r.lost << " kills=" << r.kills << " escapes=" << r.escapes << " seconds=" << int(r.seconds);
    return s.str();
}

// The hero trial's battles: one per record of its table (its hero, campaign map and file), as
// the trial screen starts them.
inline std::vector<ProofJob> TrialJobs(PlainPlayer player, int seed) {
    std::vector<ProofJob> jobs;
    const BaseData& d = BaseData::Instance();
    if (!d.HasLocalData(LocalDataType::TrialHero)) return jobs;
    if (auto rows = d.GetAllLocalData<TrialHeroData>(LocalDataType::TrialHero))
        for (auto& r : *rows) {
            if (!r) continue;
            ProofJob j{r->MapId(), player, Data::DifficultyType::NORMAL, seed};
            j.heroes = {r->HeroId()};
            j.mode = Data::GameMode::HERO_TRIAL;
            j.mapData = r->MapDataId();
            jobs.push_back(j);
        }
    return jobs;
}

// The tournament's battles: one per map of its own (played on nightmare, as the tournament
// starts them).
inline std::vector<ProofJob> TournamentJobs(PlainPlayer player, int seed, bool top = false) {
    std::vector<ProofJob> jobs;
    const int maps = int(BaseData::Instance().tournament_map_data.size());
    for (int m = 0; m < maps; ++m) {
        ProofJob j{m, player, Data::DifficultyType::NIGHTMARE, seed, top};
        j.mode = Data::GameMode::TOURNAMENT;
        jobs.push_back(j);
    }
    return jobs;
}

inline ProofJob TutorialJob(PlainPlayer player, int seed) {
    ProofJob j{0, player, Data::DifficultyType::NORMAL, seed};
    j.tutorial = true;
    return j;
}

inline std::vector<const ProofRun*> TutorialRuns(const std::vector<ProofRun>& runs) {
    std::vector<const ProofRun*> out;
    for (const ProofRun& r : runs)
        if (r.job.tutorial) out.push_back(&r);
    return out;
}

// The battles of the proof (and of its table) on `maps` over `seeds`.
inline std::vector<ProofJob> ProofJobs(const std::vector<int>& maps, const std::vector<int>& seeds) {
    using D = Data::DifficultyType;
    std::vector<ProofJob> jobs;
    for (int map : maps) {
        const int chapter = map / kMapsPerChapter;
        for (int seed : seeds) {
            jobs.push_back({map, PlainPlayer::NOTHING, D::NORMAL, seed});
            jobs.push_back({map, PlainPlayer::GENERIC, D::NORMAL, seed});
            jobs.push_back({map, PlainPlayer::GENERIC, D::NIGHTMARE, seed});
            jobs.push_back({map, PlainPlayer::GENERIC, D::HELL, seed});
            // The stronger plan and every single-kind plan on every difficulty.
            for (D d : {D::NORMAL, D::NIGHTMARE, D::HELL}) {
                jobs.push_back({map, PlainPlayer::STRONG, d, seed});
                for (PlainPlayer p : SingleKindPlayers()) jobs.push_back({map, p, d, seed});
            }
            if (chapter >= kFirstTopHellChapter)
                for (PlainPlayer p : SingleKindPlayers()) jobs.push_back({map, p, D::HELL, seed, true});
        }
        // For the table: the other plain players, on the first seed; the stronger plan on hell at
        // top progress (with the heroes of the map's turn).
        if (!seeds.empty())
            for (PlainPlayer p : {PlainPlayer::ONE_SPOT, PlainPlayer::NO_HEROES, PlainPlayer::BUILDS_ONLY})
                jobs.push_back({map, p, D::NORMAL, seeds.front()});
        for (int seed : seeds) jobs.push_back({map, PlainPlayer::STRONG, D::HELL, seed, true});
    }
    // A new player's first battle, the tutorial of map 0, played through its lessons.
    if (std::find(maps.begin(), maps.end(), 0) != maps.end())
        for (int seed : seeds) jobs.push_back(TutorialJob(PlainPlayer::GENERIC, seed));
    // The other map files the game ships: the hero trial's (the stronger plan and a player who
    // builds nothing, at the progress of the player who meets the trial's map) and the
    // tournament's (the stronger plan at top progress, and at the progress that opens it).
    for (int seed : seeds) {
        for (PlainPlayer p : {PlainPlayer::STRONG, PlainPlayer::NOTHING})
            for (const ProofJob& j : TrialJobs(p, seed)) jobs.push_back(j);
        for (bool top : {true, false})
            for (const ProofJob& j : TournamentJobs(PlainPlayer::STRONG, seed, top)) jobs.push_back(j);
    }
    return jobs;
}

inline std::vector<const ProofRun*> RunsOf(const std::vector<ProofRun>& runs, int map, PlainPlayer p,
                                           Data::DifficultyType d, bool top = false) {
    std::vector<const ProofRun*> out;
    for (const ProofRun& r : runs)
        if (r.job.mode == Data::GameMode::CAMPAIGN && !r.job.tutorial && r.job.map == map && r.job.player == p && r.job.difficulty == d &&
            r.job.top == top)
            out.push_back(&r);
    return out;
}

// The runs of one battle of another mode (a hero trial's file and hero, a tournament map).
inline std::vector<const ProofRun*> ModeRunsOf(const std::vector<ProofRun>& runs, const ProofJob& like) {
    std::vector<const ProofRun*> out;
    for (const ProofRun& r : runs)
        if (r.job.mode == like.mode && r.job.map == like.map && r.job.mapData == like.mapData &&
            r.job.heroes == like.heroes && r.job.player == like.player && r.job.top == like.top)
            out.push_back(&r);
    return out;
}

// The battles of the other modes once each (the first seed's jobs).
inline std::vector<ProofJob> ModeBattles(const std::vector<ProofRun>& runs, PlainPlayer p, Data::GameMode mode, bool top) {
    std::vector<ProofJob> out;
    for (const ProofRun& r : runs)
        if (r.job.mode == mode && r.job.player == p && r.job.top == top &&
            std::none_of(out.begin(), out.end(), [&](const ProofJob& j) {
                return j.map == r.job.map && j.mapData == r.job.mapData && j.heroes == r.job.heroes;
            }))
            out.push_back(r.job);
    return out;
}

inline std::string ModeBattleName(const ProofJob& j) {
    if (j.mode == Data::GameMode::HERO_TRIAL)
        return "hero trial file " + std::to_string(j.mapData) + " hero " + (j.heroes.empty() ? std::string("-") : std::to_string(j.heroes[0]));
    return "tournament map " + std::to_string(j.map);
}

// The mean of the lives a plan keeps over its battles (a lost battle keeps none); -1 for none.
inline double MeanKept(const std::vector<const ProofRun*>& list) {
    if (list.empty()) return -1;
    double sum = 0;
    for (const ProofRun* r : list) sum += r->victory ? r->lives : 0;
    return sum / double(list.size());
}

inline std::string Fixed(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

// The single-kind plan that keeps the most lives on a map (none when none was played).
inline std::optional<std::pair<PlainPlayer, double>> BestSingleKind(const std::vector<ProofRun>& runs, int map,
                                                                     Data::DifficultyType d) {
    std::optional<std::pair<PlainPlayer, double>> best;
    for (PlainPlayer p : SingleKindPlayers()) {
        double kept = MeanKept(RunsOf(runs, map, p, d));
        if (kept >= 0 && (!best || kept > best->second)) best = std::pair{p, kept};
    }
    return best;
}

// The lives the better of the two mixed plans (the generic player and the stronger plan) keeps on
// a map's normal.
inline double MixedKept(const std::vector<ProofRun>& runs, int map) {
    return std::max(MeanKept(RunsOf(runs, map, PlainPlayer::GENERIC, Data::DifficultyType::NORMAL)),
                    MeanKept(RunsOf(runs, map, PlainPlayer::STRONG, Data::DifficultyType::NORMAL)));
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
    const int mapCount = kChapters * kMapsPerChapter;
    // Lives kept per map and chapter, on normal and nightmare.
    std::vector<double> kept[2] = {std::vector<double>(size_t(mapCount), -1), std::vector<double>(size_t(mapCount), -1)};
    for (int map : maps) {
        if (map < 0 || map >= mapCount) continue;
        const int chapter = map / kMapsPerChapter;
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
        check(PlainPlayer::STRONG, D::HELL, true, "the stronger plan loses hell");
        for (PlainPlayer p : SingleKindPlayers())
            check(p, D::HELL, false, std::string(PlainPlayerName(p)) + " alone win hell");
        if (chapter >= kFirstMonoChapter) {
            for (PlainPlayer p : SingleKindPlayers()) {
                std::string bad = seedList(RunsOf(runs, map, p, D::NORMAL),
                                           [](const ProofRun& r) { return WonWithThreeStars(r); });
                if (!bad.empty()) out.push_back(at + PlainPlayerName(p) + " alone win three stars (" + bad + ")");
            }
            auto best = BestSingleKind(runs, map, D::NORMAL);
            double mixed = MixedKept(runs, map);
            if (best && mixed >= 0 && !(mixed > best->second))
                out.push_back(at + "the mixed plan keeps no more lives than " + PlainPlayerName(best->first) + " alone (" +
                              Fixed(mixed) + " <= " + Fixed(best->second) + ")");
        }
        if (chapter >= kFirstTopHellChapter)
            for (PlainPlayer p : SingleKindPlayers()) {
                std::string bad = seedList(RunsOf(runs, map, p, D::HELL, true),
                                           [](const ProofRun& r) { return WonWithThreeStars(r); });
                if (!bad.empty())
                    out.push_back(at + PlainPlayerName(p) + " alone win hell with three stars at top progress (" + bad + ")");
            }
        kept[0][size_t(map)] = MeanKept(RunsOf(runs, map, PlainPlayer::GENERIC, D::NORMAL));
        kept[1][size_t(map)] = MeanKept(RunsOf(runs, map, PlainPlayer::GENERIC, D::NIGHTMARE));
    }
    // The first battle: a new player who follows the tutorial's lessons wins it.
    if (std::string bad = seedList(TutorialRuns(runs), [](const ProofRun& r) { return !r.victory; }); !bad.empty())
        out.push_back("map 0: the tutorial's battle is not won (" + bad + ")");
    // The hero trial: won by the stronger plan, never by its hero alone; the tournament: the
    // stronger plan at top progress keeps lives to its end.
    for (const ProofJob& j : ModeBattles(runs, PlainPlayer::STRONG, Data::GameMode::HERO_TRIAL, false)) {
        std::string bad = seedList(ModeRunsOf(runs, j), [](const ProofRun& r) { return !r.victory; });
        if (!bad.empty()) out.push_back(ModeBattleName(j) + ": the stronger plan loses (" + bad + ")");
    }
    for (const ProofJob& j : ModeBattles(runs, PlainPlayer::NOTHING, Data::GameMode::HERO_TRIAL, false)) {
        std::string bad = seedList(ModeRunsOf(runs, j), [](const ProofRun& r) { return r.victory; });
        if (!bad.empty()) out.push_back(ModeBattleName(j) + ": nothing built wins (" + bad + ")");
    }
    for (const ProofJob& j : ModeBattles(runs, PlainPlayer::STRONG, Data::GameMode::TOURNAMENT, true)) {
        // (An endless file played well runs out the battle's frame budget with its lives kept.)
        std::string bad = seedList(ModeRunsOf(runs, j), [](const ProofRun& r) { return !r.played || r.lives <= 0; });
        if (!bad.empty()) out.push_back(ModeBattleName(j) + ": the stronger plan at top progress loses every life (" + bad + ")");
    }
    // Across the campaign: whole chapters only.
    auto chapterMean = [&](int i, int c) -> double {
        double sum = 0;
        for (int m = c * kMapsPerChapter; m < (c + 1) * kMapsPerChapter; ++m) {
            if (kept[i][size_t(m)] < 0) return -1;
            sum += kept[i][size_t(m)];
        }
        return sum / kMapsPerChapter;
    };
    const char* names[2] = {"normal", "nightmare"};
    for (int i = 0; i < 2; ++i) {
        for (int c = 1; c < kChapters; ++c) {
            double a = chapterMean(i, c - 1), b = chapterMean(i, c);
            if (a >= 0 && b >= 0 && b > a + 1.0)
                out.push_back("chapter " + std::to_string(c + 1) + ": the generic player keeps more lives on " + names[i] +
                              " than in chapter " + std::to_string(c) + " (" + Fixed(b) + " > " + Fixed(a) + ")");
        }
        double first = chapterMean(i, 0), last = chapterMean(i, kChapters - 1);
        if (first >= 0 && last >= 0 && !(last < first))
            out.push_back(std::string("the last chapter keeps the generic player no fewer lives on ") + names[i] +
                          " than the first");
    }
    for (int c = 0; c < kChapters; ++c) {
        double n = chapterMean(0, c), nm = chapterMean(1, c);
        if (n >= 0 && nm >= 0 && !(nm < n))
            out.push_back("chapter " + std::to_string(c + 1) + ": nightmare keeps the generic player no fewer lives than normal (" +
                          Fixed(nm) + " >= " + Fixed(n) + ")");
        if (chapterMean(0, c) < 0) continue;
        int boss = c * kMapsPerChapter + kMapsPerChapter - 1;
        for (int m = c * kMapsPerChapter; m < boss; ++m)
            if (kept[0][size_t(m)] < kept[0][size_t(boss)])
                out.push_back("map " + std::to_string(boss) + ": the boss map keeps the generic player more lives than map " +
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

// How many of a plan's battles were won (and with three stars): "won/played (3*: n)".
struct WinCount {
    int won = 0, three = 0, played = 0;
    void Add(const std::vector<const ProofRun*>& list) {
        for (const ProofRun* r : list) {
            ++played;
            if (r->victory) ++won;
            if (WonWithThreeStars(*r)) ++three;
        }
    }
    std::string Text() const {
        if (played == 0) return "-";
        return std::to_string(won) + "/" + std::to_string(played) + " (3*: " + std::to_string(three) + ")";
    }
};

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
        {"one-spot N", PlainPlayer::ONE_SPOT, D::NORMAL},     {"generic NM", PlainPlayer::GENERIC, D::NIGHTMARE},
        {"generic H", PlainPlayer::GENERIC, D::HELL},         {"strong H", PlainPlayer::STRONG, D::HELL},
        {"strong N", PlainPlayer::STRONG, D::NORMAL},         {"strong NM", PlainPlayer::STRONG, D::NIGHTMARE},
    };
    auto singles = [&](int map, D d, bool top) {
        WinCount w;
        for (PlainPlayer p : SingleKindPlayers()) w.Add(RunsOf(runs, map, p, d, top));
        return w;
    };
    auto bestText = [&](int map, D d) -> std::string {
        auto best = BestSingleKind(runs, map, d);
        return best ? std::string(PlainPlayerName(best->first)) + " " + Fixed(best->second) : "-";
    };
    std::ostringstream s;
    s << "## Per map\n\nCells: per seed stars/-lives lost, x lost. Single-kind: battles won/played (three stars) over the "
         "eight single-kind plans.\n\n";
    s << "| map | shape | kinds |";
    for (const Column& c : columns) s << ' ' << c.title << " |";
    s << " single H | single N | single NM | best single N (kept) | single H top |";
    s << "\n|---|---|---|";
    for (size_t i = 0; i < std::size(columns) + 5; ++i) s << "---|";
    s << '\n';
    for (int map : maps) {
        s << "| " << map << " | " << MapShape(map) << " | " << MapKinds(map) << " |";
        for (const Column& c : columns) s << ' ' << Cell(RunsOf(runs, map, c.p, c.d)) << " |";
        s << ' ' << singles(map, D::HELL, false).Text() << " | " << singles(map, D::NORMAL, false).Text() << " | "
          << singles(map, D::NIGHTMARE, false).Text() << " | " << bestText(map, D::NORMAL) << " | "
          << singles(map, D::HELL, true).Text() << " |\n";
    }
    // Per chapter.
    s << "\n## Per chapter\n\nLives kept: the generic player's mean over the chapter's battles (a lost battle keeps "
         "none).\n\n| chapter | kept N | kept NM | generic H won | strong H won | single H won | single NM won | single N 3* | "
         "mixed N kept / best single N | single H top 3* | strong H top won |\n|---|---|---|---|---|---|---|---|---|---|---|\n";
    for (int c = 0; c < kChapters; ++c) {
        std::vector<int> in;
        for (int m : maps)
            if (m / kMapsPerChapter == c) in.push_back(m);
        if (in.empty()) continue;
        WinCount gh, sh, singleH, singleNM, singleN, singleTop, shTop;
        double keptN = 0, keptNM = 0, bestN = 0, mixedN = 0;
        int bestCount = 0;
        for (int m : in) {
            gh.Add(RunsOf(runs, m, PlainPlayer::GENERIC, D::HELL));
            sh.Add(RunsOf(runs, m, PlainPlayer::STRONG, D::HELL));
            shTop.Add(RunsOf(runs, m, PlainPlayer::STRONG, D::HELL, true));
            WinCount h = singles(m, D::HELL, false), n = singles(m, D::NORMAL, false), t = singles(m, D::HELL, true);
            singleH.won += h.won, singleH.three += h.three, singleH.played += h.played;
            singleN.won += n.won, singleN.three += n.three, singleN.played += n.played;
            for (PlainPlayer p : SingleKindPlayers()) singleNM.Add(RunsOf(runs, m, p, D::NIGHTMARE));
            singleTop.won += t.won, singleTop.three += t.three, singleTop.played += t.played;
            keptN += std::max(0.0, MeanKept(RunsOf(runs, m, PlainPlayer::GENERIC, D::NORMAL)));
            keptNM += std::max(0.0, MeanKept(RunsOf(runs, m, PlainPlayer::GENERIC, D::NIGHTMARE)));
            if (auto best = BestSingleKind(runs, m, D::NORMAL)) bestN += best->second, mixedN += MixedKept(runs, m), ++bestCount;
        }
        const double n = double(in.size());
        s << "| " << c << " | " << Fixed(keptN / n) << " | " << Fixed(keptNM / n) << " | " << gh.won << "/" << gh.played
          << " | " << sh.won << "/" << sh.played << " | " << singleH.won << "/" << singleH.played << " | "
          << singleNM.won << "/" << singleNM.played << " | "
          << (singleN.played ? std::to_string(singleN.three) + "/" + std::to_string(singleN.played) : "-") << " | "
          << (bestCount ? Fixed(mixedN / bestCount) + " / " + Fixed(bestN / bestCount) : "-") << " | "
          << (singleTop.played ? std::to_string(singleTop.three) + "/" + std::to_string(singleTop.played) : "-") << " | "
          << shTop.won << "/" << shTop.played << " |\n";
    }
    // The first battle.
    s << "\n## The tutorial\n\nMap 0 as a new player first plays it, its lessons answered by taps, then the generic player's "
         "orders: " << Cell(TutorialRuns(runs)) << "\n";
    // The other modes' map files.
    s << "\n## Hero trial\n\nCells as per map; the hero is the trial's own, the towers the player's who meets the map.\n\n"
         "| file | map | hero | strong | nothing |\n|---|---|---|---|---|\n";
    for (const ProofJob& j : ModeBattles(runs, PlainPlayer::STRONG, Data::GameMode::HERO_TRIAL, false)) {
        ProofJob none = j;
        none.player = PlainPlayer::NOTHING;
        s << "| " << j.mapData << " | " << j.map << " | " << (j.heroes.empty() ? -1 : j.heroes[0]) << " | "
          << Cell(ModeRunsOf(runs, j)) << " | " << Cell(ModeRunsOf(runs, none)) << " |\n";
    }
    auto kept = [](const std::vector<const ProofRun*>& list) {
        std::string c;
        for (const ProofRun* r : list)
            c += (c.empty() ? "" : " ") + (r->played ? std::to_string(r->lives) + "/" + std::to_string(r->kills) : std::string("?"));
        return c.empty() ? std::string("-") : c;
    };
    s << "\n## Tournament\n\nCells: per seed lives kept/kills, the stronger plan on the tournament's own files (nightmare).\n\n"
         "| map | strong top | strong at map " << kTournamentMeetingMap << " |\n|---|---|---|\n";
    for (const ProofJob& j : ModeBattles(runs, PlainPlayer::STRONG, Data::GameMode::TOURNAMENT, true)) {
        ProofJob meeting = j;
        meeting.top = false;
        s << "| " << j.map << " | " << kept(ModeRunsOf(runs, j)) << " | " << kept(ModeRunsOf(runs, meeting)) << " |\n";
    }
    // Per tower kind: the maps where one kind alone (spread or depth-first) keeps the most lives of
    // the single-kind plans on normal, the kind a map asks for most.
    s << "\n## Per tower kind\n\nThe maps where the kind alone keeps the most lives of the single-kind plans on normal.\n\n"
         "| kind | maps |\n|---|---|\n";
    const char* kinds[] = {"archers", "barracks", "mages", "golems"};
    const PlainPlayer spread[] = {PlainPlayer::ARCHERS, PlainPlayer::BARRACKS, PlainPlayer::MAGES, PlainPlayer::GOLEMS};
    const PlainPlayer deep[] = {PlainPlayer::ARCHERS_DEEP, PlainPlayer::BARRACKS_DEEP, PlainPlayer::MAGES_DEEP,
                                PlainPlayer::GOLEMS_DEEP};
    for (int k = 0; k < 4; ++k) {
        std::string list;
        for (int m : maps)
            if (auto best = BestSingleKind(runs, m, D::NORMAL); best && (best->first == spread[k] || best->first == deep[k]))
                list += (list.empty() ? "" : ", ") + std::to_string(m);
        s << "| " << kinds[k] << " | " << (list.empty() ? "-" : list) << " |\n";
    }
    return s.str();
}

} // namespace battletest
