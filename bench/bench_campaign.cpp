// A late campaign map played headless by the generic plain player of the battle harness
// (tests/battle/harness/PlainPlayers.h), everything read from the shipped files at run time:
//  - the whole battle: simulated seconds per wall second, as shipped and with lives enough that
//    every wave of the file comes (the same battle frame for frame when the generic player wins);
//  - the frames around the busiest moment of the every-wave battle (most enemies, towers,
//    soldiers, heroes, bullets and effects alive at once, found by stepping the battle and
//    counting them), with the counts;
//  - the whole campaign on normal, every map as the balance proof plays it with the generic
//    player (seed 1, the progress a player has by then): the campaign's rate and its slowest map's;
//  - a baseline beside it: the same enemies walking the same lanes (read from the map
//    template's points) and the same towers and soldiers finding their targets, as plain arrays
//    with no engine objects, and the ratio of the real frame to that baseline frame.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "battle/heroes/HeroSpawner.h"
#include "battle/core/bullets/BulletSpawner.h"
#include "battle/core/effects/BaseEffect.h"
#include "battle/towers/barrack/BarrackTower.h"
#include "battle/towers/barrack/Soldier.h"
#include "foundation/util/PrefabPathUtils.h"
#include "tests/battle/harness/BattleHarness.h"
#include "tests/battle/harness/CampaignProof.h"
#include "tests/battle/harness/PlainPlayers.h"

namespace {

constexpr int kMapId = 38;
constexpr uint64_t kSeed = 1;        // the seed the balance proof plays
constexpr int kWindowFrames = 60;    // timed frames around the busiest one
constexpr float kDt = 1.0f / 60.0f;  // the harness's fixed frame


// The generic plain player, as the balance proof plays it on this map.
std::optional<battletest::PlayerScript> LoadScript() {
    return battletest::PlainScriptFor(kMapId, battletest::RuleOf(battletest::PlainPlayer::GENERIC));
}

// The hero levels, skills and star trees of the player who meets `map` on normal, and that
// player's heroes where the script takes heroes.
void MeetAt(battletest::BattleOptions& o, const battletest::PlayerScript& s, int map) {
    battletest::ProofJob job;
    job.map = map;
    job.seed = int(kSeed);
    o.progress = battletest::ProgressFor(job);
    o.heroes = s.heroes.empty() ? s.heroes : battletest::PlayerMeeting(Data::DifficultyType::NORMAL, map).heroes;
}

// The shipped map file with lives enough that escapes never end the battle, so that every wave
// comes whatever the balance of the day; a battle the generic player wins plays frame for frame the
// same in it. Empty when the file cannot be read.
std::string EveryWaveMapFile() {
    battletest::BattleHarness::LoadStaticData();
    const auto& files = BaseData::Instance().map_data;
    if (int(files.size()) <= kMapId) return {};
    auto text = engine::Resources::LoadText(files[size_t(kMapId)]);
    if (!text) return {};
    auto split = [](const std::string& line) {
        std::vector<std::string> cells(1);
        for (char ch : line) {
            if (ch == ',') cells.emplace_back();
            else if (ch != '\r') cells.back() += ch;
        }
        return cells;
    };
    std::vector<std::string> lines;
    for (size_t at = 0; at <= text->size();) {
        size_t end = text->find('\n', at);
        if (end == std::string::npos) end = text->size();
        lines.push_back(text->substr(at, end - at));
        at = end + 1;
    }
    if (lines.size() < 2) return {};
    std::vector<std::string> header = split(lines[0]);
    auto column = std::find(header.begin(), header.end(), "health");
    if (column == header.end()) return {};
    std::vector<std::string> first = split(lines[1]);
    size_t i = size_t(column - header.begin());
    if (first.size() <= i) return {};
    first[i] = "100000"; // the most lives a map file may give
    std::string row;
    for (size_t k = 0; k < first.size(); ++k) row += (k ? "," : "") + first[k];
    lines[1] = row;
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

battletest::BattleOptions OptionsFor(const battletest::PlayerScript& s, bool everyWave) {
    battletest::BattleOptions o;
    o.mapId = kMapId;
    o.seed = kSeed;
    MeetAt(o, s, kMapId);
    if (everyWave) {
        static const std::string file = EveryWaveMapFile();
        if (!file.empty()) o.mapFile = file;
    }
    return o;
}

struct Counts {
    int enemies = 0, towers = 0, soldiers = 0, heroes = 0, bullets = 0, effects = 0;
    int Total() const { return enemies + towers + soldiers + heroes + bullets + effects; }
};

// What is alive on the field this frame (pooled objects are switched off and not counted).
Counts CountLive(const battletest::BattleHarness& h) {
    Counts c;
    if (auto* s = EnemySpawner::Instance()) c.enemies = int(s->ActiveEnemies().size());
    if (auto* s = TowerSpawner::Instance()) c.towers = int(s->TowersActive().size());
    if (auto* s = HeroSpawner::Instance()) c.heroes = int(s->GetListHeroActive().size());
    if (auto* s = BulletSpawner::Instance()) c.bullets = s->ActiveCount();
    for (engine::Object* o : h.Runtime()->AllObjects(false)) {
        if (auto* soldier = o->GetComponent<Soldier>(); soldier && soldier->isActiveAndEnabled()) ++c.soldiers;
        for (BaseEffect* e : o->GetComponents<BaseEffect>())
            if (e->isActiveAndEnabled()) ++c.effects;
    }
    return c;
}

// One walker and one target finder of the busiest frame, as the baseline replays them.
struct WalkerSnap {
    int gate = 0, lane = 0;
    float walked = 0, speed = 0;
};
struct SeekerSnap {
    float x = 0, y = 0, range = 0;
    bool furthestAlongLane = true;  // shooters take the enemy nearest the exit, blockers the nearest one
};

struct Peak {
    bool ok = false;
    std::string error;
    int64_t frame = 0;  // 1-based: the frame after which the field was fullest
    int64_t battleFrames = 0;
    uint64_t fingerprint = 0;
    Counts counts;
    std::vector<WalkerSnap> enemies;
    std::vector<SeekerSnap> towers, soldiers;
};

void Snapshot(Peak& peak) {
    peak.enemies.clear();
    peak.towers.clear();
    peak.soldiers.clear();
    for (BaseEnemy* e : EnemySpawner::Instance()->ActiveEnemies()) {
        WalkerSnap w;
        w.gate = e->gate;
        w.lane = e->Path() ? int(e->Path()->myLane) : 0;
        w.walked = e->DistanceWalked();
        w.speed = e->moveSpeed > 0 ? e->moveSpeed : e->maxMoveSpeed;
        peak.enemies.push_back(w);
    }
    for (BaseTower* t : TowerSpawner::Instance()->TowersActive()) {
        engine::Vec3 p = t->Position();
        bool blocker = dynamic_cast<BarrackTower*>(t) != nullptr;
        peak.towers.push_back({p.x, p.y, t->attackRange > 0 ? t->attackRange : t->rallyRange, !blocker});
    }
}

void SnapshotSoldiers(Peak& peak, const battletest::BattleHarness& h) {
    for (Soldier* s : h.Runtime()->FindObjectsOfType<Soldier>())
        if (s->isActiveAndEnabled()) {
            engine::Vec3 p = s->Position();
            peak.soldiers.push_back({p.x, p.y, std::max(s->detectRange, s->attackRange), false});
        }
}

// Plays the battle once, counting what is alive after every frame; keeps the fullest frame.
const Peak& FindPeak() {
    static std::unique_ptr<Peak> cached;
    if (cached) return *cached;
    cached = std::make_unique<Peak>();
    Peak& peak = *cached;
    auto script = LoadScript();
    if (!script) {
        peak.error = "map " + std::to_string(kMapId) + " has no plan of the generic player";
        return peak;
    }
    battletest::BattleHarness h(OptionsFor(*script, true));
    int best = -1;
    int64_t frame = 0;
    bool more = true;
    while (more) {
        more = h.Step(&script->player);
        ++frame;
        Counts c = CountLive(h);
        if (c.Total() > best) {
            best = c.Total();
            peak.frame = frame;
            peak.counts = c;
            Snapshot(peak);
            SnapshotSoldiers(peak, h);
        }
    }
    battletest::BattleResult r = h.Result();
    peak.battleFrames = frame;
    if (peak.frame > 0 && size_t(peak.frame) <= r.trace.size()) peak.fingerprint = r.trace[size_t(peak.frame - 1)];
    peak.ok = r.ended && peak.frame > 0;
    if (!peak.ok) peak.error = "the battle did not end";
    return peak;
}

// The thread's own CPU time, which the shared machine's other work does not inflate.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The real frame time around the busiest frame, for the baseline's ratio.
double g_realFrameNs = 0;

// Arg 0: the map as shipped; arg 1: with lives enough to play every wave.
void BM_CampaignBattle(benchmark::State& state) {
    bool everyWave = state.range(0) != 0;
    if (everyWave && EveryWaveMapFile().empty()) {
        state.SkipWithError("cannot read the map file");
        return;
    }
    auto script = LoadScript();
    if (!script) {
        state.SkipWithError("no plan of the generic player");
        return;
    }
    int64_t frames = 0;
    double cpuSeconds = 0;
    int totalWaves = 0;
    size_t dropped = 0;
    battletest::BattleResult last;
    for (auto _ : state) {
        state.PauseTiming();
        battletest::PlayerScript s = *script;
        auto h = std::make_unique<battletest::BattleHarness>(OptionsFor(s, everyWave));
        h->Start();
        state.ResumeTiming();
        int64_t n = 0;
        const double c0 = ThreadSeconds();
        while (h->Step(&s.player)) ++n;
        ++n;
        cpuSeconds += ThreadSeconds() - c0;
        state.PauseTiming();
        frames += n;
        last = h->Result();
        totalWaves = Gameplay::GameData::Instance().TotalWave;
        dropped = s.player.dropped.size();
        h.reset();
        state.ResumeTiming();
    }
    state.counters["sim_s_per_wall_s"] = benchmark::Counter(double(frames) / 60.0, benchmark::Counter::kIsRate);
    // The same rate in the thread's CPU time: on a loaded machine the wall rate above also
    // counts the time the battle waited for a core.
    state.counters["sim_s_per_cpu_s"] = cpuSeconds > 0 ? double(frames) / 60.0 / cpuSeconds : 0;
    state.counters["battle_sim_s"] = double(last.frames) / 60.0;
    state.counters["waves"] = last.wavesStarted;
    state.counters["waves_in_file"] = totalWaves;
    state.counters["orders_dropped"] = double(dropped);
    state.counters["lives"] = last.lives;
    state.counters["kills"] = last.kills;
    state.counters["victory"] = last.victory ? 1 : 0;
    state.counters["stars"] = last.stars;
}

// Every campaign map on normal, as the balance proof plays it with the generic player on seed 1.
// Only the battles' frames are timed (the thread's CPU time), not making the plans or the maps.
void BM_WholeCampaign(benchmark::State& state) {
    constexpr int kMaps = 40;
    std::vector<std::optional<battletest::PlayerScript>> scripts;
    for (int map = 0; map < kMaps; ++map)
        scripts.push_back(battletest::PlainScriptFor(map, battletest::RuleOf(battletest::PlainPlayer::GENERIC)));
    int64_t frames = 0;
    double cpuSeconds = 0;
    double slowestRate = std::numeric_limits<double>::max();
    int slowestMap = -1, played = 0, won = 0;
    for (auto _ : state) {
        played = won = 0;
        for (int map = 0; map < kMaps; ++map) {
            state.PauseTiming();
            if (!scripts[size_t(map)]) {
                state.ResumeTiming();
                continue;
            }
            battletest::PlayerScript s = *scripts[size_t(map)];
            battletest::BattleOptions o;
            o.mapId = map;
            o.seed = kSeed;
            MeetAt(o, s, map);
            auto h = std::make_unique<battletest::BattleHarness>(o);
            h->Start();
            state.ResumeTiming();
            int64_t n = 1;
            const double c0 = ThreadSeconds();
            while (h->Step(&s.player)) ++n;
            const double spent = ThreadSeconds() - c0;
            state.PauseTiming();
            frames += n;
            cpuSeconds += spent;
            const double rate = spent > 0 ? double(n) / 60.0 / spent : 0;
            if (rate > 0 && rate < slowestRate) {
                slowestRate = rate;
                slowestMap = map;
            }
            ++played;
            if (h->Result().victory) ++won;
            h.reset();
            state.ResumeTiming();
        }
    }
    state.counters["maps"] = played;
    state.counters["won"] = won;
    state.counters["campaign_sim_s"] = double(frames) / 60.0 / double(std::max<int64_t>(1, state.iterations()));
    state.counters["sim_s_per_cpu_s"] = cpuSeconds > 0 ? double(frames) / 60.0 / cpuSeconds : 0;
    state.counters["slowest_map"] = slowestMap;
    state.counters["slowest_sim_s_per_cpu_s"] = slowestMap >= 0 ? slowestRate : 0;
}

void BM_BusiestWaveFrame(benchmark::State& state) {
    const Peak& peak = FindPeak();
    auto script = LoadScript();
    if (!peak.ok || !script) {
        state.SkipWithError(peak.ok ? "no plan of the generic player" : peak.error.c_str());
        return;
    }
    battletest::BattleHarness h(OptionsFor(*script, true));
    // The same seed and orders replay the same battle up to the window's first frame.
    int64_t first = std::max<int64_t>(1, peak.frame - kWindowFrames / 2);
    int64_t frame = 0;
    while (frame < first - 1 && h.Step(&script->player)) ++frame;
    auto t0 = std::chrono::steady_clock::now();
    int64_t timed = 0;
    for (auto _ : state) {
        h.Step(&script->player);
        ++timed;
    }
    auto ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
    g_realFrameNs = timed > 0 ? ns / double(timed) : 0;
    battletest::BattleResult r = h.Result();
    bool same = size_t(peak.frame) <= r.trace.size() && r.trace[size_t(peak.frame - 1)] == peak.fingerprint;
    state.counters["same_battle"] = same ? 1 : 0;
    state.counters["peak_frame_s"] = double(peak.frame) / 60.0;
    state.counters["enemies"] = peak.counts.enemies;
    state.counters["towers"] = peak.counts.towers;
    state.counters["soldiers"] = peak.counts.soldiers;
    state.counters["heroes"] = peak.counts.heroes;
    state.counters["bullets"] = peak.counts.bullets;
    state.counters["effects"] = peak.counts.effects;
}

// ---- the baseline: plain arrays, no engine objects ----

struct Lane {
    std::vector<float> x, y, at;  // points and the distance walked at each
    float Length() const { return at.empty() ? 0 : at.back(); }
};

// The lanes of every gate, read from the map template: Lines/line_<gate>/lane_<k>/p<i>.
std::vector<std::vector<Lane>> ReadLanes(std::string& error) {
    std::string path = std::string(GW_ASSETS_DIR) + "/prefabs/" + PrefabPathUtils::Map(kMapId) + ".json";
    std::ifstream f(path);
    nlohmann::json doc = nlohmann::json::parse(f, nullptr, false);
    std::vector<std::vector<Lane>> gates;
    if (doc.is_discarded() || !doc.is_object()) {
        error = "cannot read " + path;
        return gates;
    }
    auto children = [](const nlohmann::json& n) {
        auto it = n.find("children");
        return it != n.end() && it->is_array() ? *it : nlohmann::json::array();
    };
    for (const auto& group : children(doc)) {
        if (group.value("name", "") != "Lines") continue;
        for (const auto& line : children(group)) {
            std::vector<Lane> lanes;
            for (const auto& laneNode : children(line)) {
                Lane lane;
                for (const auto& p : children(laneNode)) {
                    auto pos = p.find("position");
                    if (pos == p.end() || !pos->is_array() || pos->size() < 2) continue;
                    float x = (*pos)[0].get<float>(), y = (*pos)[1].get<float>();
                    float at = lane.x.empty() ? 0 : lane.at.back() + std::hypot(x - lane.x.back(), y - lane.y.back());
                    lane.x.push_back(x);
                    lane.y.push_back(y);
                    lane.at.push_back(at);
                }
                if (lane.x.size() >= 2) lanes.push_back(std::move(lane));
            }
            if (!lanes.empty()) gates.push_back(std::move(lanes));
        }
    }
    if (gates.empty()) error = "no lanes in " + path;
    return gates;
}

void BM_BusiestWaveBaseline(benchmark::State& state) {
    const Peak& peak = FindPeak();
    if (!peak.ok) {
        state.SkipWithError(peak.error.c_str());
        return;
    }
    std::string error;
    std::vector<std::vector<Lane>> gates = ReadLanes(error);
    if (gates.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<const Lane*> lanes;
    for (const auto& g : gates)
        for (const auto& l : g) lanes.push_back(&l);
    // Enemies: lane, segment, distance walked, speed and position, one array each.
    size_t n = peak.enemies.size();
    std::vector<int> laneOf(n), seg(n, 0);
    std::vector<float> walked(n), speed(n), ex(n), ey(n);
    for (size_t i = 0; i < n; ++i) {
        const WalkerSnap& w = peak.enemies[i];
        const auto& g = gates[size_t(std::clamp(w.gate, 0, int(gates.size()) - 1))];
        const Lane* lane = &g[size_t(std::clamp(w.lane, 0, int(g.size()) - 1))];
        laneOf[i] = int(std::find(lanes.begin(), lanes.end(), lane) - lanes.begin());
        walked[i] = std::clamp(w.walked, 0.0f, lane->Length());
        speed[i] = w.speed;
    }
    // Target finders: towers then soldiers.
    std::vector<float> sx, sy, sr2;
    std::vector<char> furthest;
    for (const auto* group : {&peak.towers, &peak.soldiers})
        for (const SeekerSnap& s : *group) {
            sx.push_back(s.x);
            sy.push_back(s.y);
            sr2.push_back(s.range * s.range);
            furthest.push_back(s.furthestAlongLane ? 1 : 0);
        }
    std::vector<int> target(sx.size(), -1);

    auto frame = [&] {
        for (size_t i = 0; i < n; ++i) {
            const Lane& l = *lanes[size_t(laneOf[i])];
            float w = walked[i] + speed[i] * kDt;
            if (w >= l.Length()) {  // out at the exit: in again at the gate, so the count holds
                w -= l.Length();
                seg[i] = 0;
            }
            int s = seg[i];
            while (s + 2 < int(l.at.size()) && l.at[size_t(s + 1)] <= w) ++s;
            seg[i] = s;
            walked[i] = w;
            float span = l.at[size_t(s + 1)] - l.at[size_t(s)];
            float t = span > 0 ? (w - l.at[size_t(s)]) / span : 0;
            ex[i] = l.x[size_t(s)] + (l.x[size_t(s + 1)] - l.x[size_t(s)]) * t;
            ey[i] = l.y[size_t(s)] + (l.y[size_t(s + 1)] - l.y[size_t(s)]) * t;
        }
        for (size_t k = 0; k < sx.size(); ++k) {
            int best = -1;
            float key = furthest[k] ? -1.0f : std::numeric_limits<float>::max();
            for (size_t i = 0; i < n; ++i) {
                float dx = ex[i] - sx[k], dy = ey[i] - sy[k];
                float d2 = dx * dx + dy * dy;
                if (d2 > sr2[k]) continue;
                if (furthest[k] ? walked[i] > key : d2 < key) {
                    key = furthest[k] ? walked[i] : d2;
                    best = int(i);
                }
            }
            target[k] = best;
        }
        benchmark::DoNotOptimize(target.data());
        benchmark::DoNotOptimize(ex.data());
        benchmark::ClobberMemory();
    };

    auto t0 = std::chrono::steady_clock::now();
    int64_t frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
    double baselineNs = frames > 0 ? ns / double(frames) : 0;
    state.counters["enemies"] = double(n);
    state.counters["towers"] = double(peak.towers.size());
    state.counters["soldiers"] = double(peak.soldiers.size());
    if (g_realFrameNs > 0 && baselineNs > 0) state.counters["real_over_baseline"] = g_realFrameNs / baselineNs;
}

} // namespace

BENCHMARK(BM_CampaignBattle)->Arg(0)->Arg(1)->Iterations(1)->Repetitions(3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeCampaign)->Iterations(1)->Repetitions(3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BusiestWaveFrame)->Iterations(kWindowFrames)->Repetitions(3)->UseRealTime()->Unit(benchmark::kMillisecond);
// Runs after the real frame, whose time it divides by its own.
BENCHMARK(BM_BusiestWaveBaseline)->Repetitions(3)->UseRealTime()->Unit(benchmark::kMicrosecond);
