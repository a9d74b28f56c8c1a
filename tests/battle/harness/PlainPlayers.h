#pragma once
// Plain players for whole battles: instead of an order kept per map, each reads the map it meets
// (its build spots, the lanes of its gates, its towers allowed) and builds by one rule.
//
//   rule: rank the build spots by how much lane lies within a tower's reach of them; build the
//   kinds of `kinds` in turn on the spots in that order (a kind the map forbids gives way to the
//   next), the first two before the first wave is called; with `upgrades`, every few towers the
//   towers standing are raised one level each, best spot first, up to the top level.
//
//   the stronger plan (`stronger`): as many towers as the start gold pays before the first wave,
//   the heroes sent to the front of the lanes (where the most of those towers reach the lane),
//   about half the spots filled, then each tower raised to the top of its line, shooters before
//   barracks, and both of its skills bought to their top as soon as it stands there; then the
//   remaining spots the same way, one tower at a time. Its quick hands cast the heroes' skills on
//   the crowds and use the items the player owns on the densest ones.
//
//   every player that raises a tower to the top takes the three top towers of a kind in turn
//   (ScriptedPlayer::kChooseBranch), so each is played, and buys their skills: a depth-first
//   player as each tower reaches the top (before the next is built), a spread one once all its
//   towers stand there. A top tower the map sets on a spot itself gets its skills once the first
//   wave is called.
//
//   battletest::PlainRule rule;              // the generic player: mixed kinds, upgrades, heroes
//   battletest::BattleResult r = battletest::PlayPlain({.mapId = 12, .seed = 2}, rule);
//
// The players of the balance proof are named rules (PlainPlayer); a progressed player (hero levels,
// star-tree levels) is a matter of the battle's options (BattleOptions::progress).
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "tests/battle/harness/BattleHarness.h"
#include "tests/battle/harness/PlayerScript.h"

namespace battletest {

struct PlainRule {
    std::vector<int> kinds = {0, 2, 1, 0, 3, 2};  // archer, mage, barrack, archer, golem, mage ...
    int spots = -1;                              // how many of the best spots it builds on (-1: all)
    bool upgrades = true;
    // Each tower raised to the top of its line before the next is built (else: half the spots
    // first, then rounds of one level on every tower standing).
    bool depthFirst = false;
    // The stronger plan (see above); `kinds`, `spots` and `heroes` as for every rule.
    bool stronger = false;
    std::vector<int> heroes = {0, 2};
    bool buildNothing = false;  // calls every wave at once and builds nothing
};

// The named players of the balance proof. The single-kind players build one of the four kinds the
// ring menu offers (archers, barracks, mages, golems), spread (rounds of upgrades) or depth-first;
// STRONG is the stronger plan: archer, mage, barracks, archer, mage, archer in turn (both kinds of
// damage and a block), the generic player's heroes sent to the front, the towers topped with both
// skills.
enum class PlainPlayer {
    NOTHING, GENERIC, BUILDS_ONLY, NO_HEROES, ONE_SPOT, ARCHERS, BARRACKS, MAGES, GOLEMS, STRONG,
    ARCHERS_DEEP, BARRACKS_DEEP, MAGES_DEEP, GOLEMS_DEEP,
};
constexpr PlainPlayer kLastPlainPlayer = PlainPlayer::GOLEMS_DEEP;

// The single-kind players, spread and depth-first.
inline const std::vector<PlainPlayer>& SingleKindPlayers() {
    static const std::vector<PlainPlayer> all = {PlainPlayer::ARCHERS,      PlainPlayer::BARRACKS,      PlainPlayer::MAGES,
                                                 PlainPlayer::GOLEMS,       PlainPlayer::ARCHERS_DEEP,  PlainPlayer::BARRACKS_DEEP,
                                                 PlainPlayer::MAGES_DEEP,   PlainPlayer::GOLEMS_DEEP};
    return all;
}

inline const char* PlainPlayerName(PlainPlayer p) {
    switch (p) {
    case PlainPlayer::NOTHING: return "nothing";
    case PlainPlayer::GENERIC: return "generic";
    case PlainPlayer::BUILDS_ONLY: return "builds-only";
    case PlainPlayer::NO_HEROES: return "no-heroes";
    case PlainPlayer::ONE_SPOT: return "one-spot";
    case PlainPlayer::ARCHERS: return "archers";
    case PlainPlayer::BARRACKS: return "barracks";
    case PlainPlayer::MAGES: return "mages";
    case PlainPlayer::GOLEMS: return "golems";
    case PlainPlayer::STRONG: return "strong";
    case PlainPlayer::ARCHERS_DEEP: return "archers-deep";
    case PlainPlayer::BARRACKS_DEEP: return "barracks-deep";
    case PlainPlayer::MAGES_DEEP: return "mages-deep";
    case PlainPlayer::GOLEMS_DEEP: return "golems-deep";
    }
    return "?";
}

inline std::optional<PlainPlayer> PlainPlayerByName(const std::string& name) {
    for (int i = 0; i <= int(kLastPlainPlayer); ++i)
        if (name == PlainPlayerName(PlainPlayer(i))) return PlainPlayer(i);
    return std::nullopt;
}

inline PlainRule RuleOf(PlainPlayer p) {
    PlainRule r;
    switch (p) {
    case PlainPlayer::NOTHING: r.buildNothing = true; r.heroes.clear(); break;
    case PlainPlayer::GENERIC: break;
    case PlainPlayer::STRONG: r.kinds = {0, 2, 1, 0, 2, 0}; r.stronger = true; break;
    case PlainPlayer::BUILDS_ONLY: r.upgrades = false; break;
    case PlainPlayer::NO_HEROES: r.heroes.clear(); break;
    case PlainPlayer::ONE_SPOT: r.kinds = {0}; r.spots = 1; r.heroes.clear(); break;
    case PlainPlayer::ARCHERS: r.kinds = {0}; break;
    case PlainPlayer::BARRACKS: r.kinds = {1}; break;
    case PlainPlayer::MAGES: r.kinds = {2}; break;
    case PlainPlayer::GOLEMS: r.kinds = {3}; break;
    case PlainPlayer::ARCHERS_DEEP: r.kinds = {0}; r.depthFirst = true; break;
    case PlainPlayer::BARRACKS_DEEP: r.kinds = {1}; r.depthFirst = true; break;
    case PlainPlayer::MAGES_DEEP: r.kinds = {2}; r.depthFirst = true; break;
    case PlainPlayer::GOLEMS_DEEP: r.kinds = {3}; r.depthFirst = true; break;
    }
    return r;
}

// How much of the map's lanes (the middle lane of every gate, sampled every 0.2) lies within
// `reach` of a point.
inline float LaneCover(engine::Vec2 at, float reach = 3.0f) {
    auto* map = Map::MapController::Instance();
    if (!map) return 0;
    float cover = 0;
    for (const Map::Path& path : map->path) {
        const auto& pts = path.wayPoint[0].points;
        for (size_t k = 1; k < pts.size(); ++k) {
            engine::Vec2 a = pts[k - 1].xy(), b = pts[k].xy();
            float len = engine::Vec2::Distance(a, b);
            int steps = std::max(1, int(len / 0.2f));
            for (int s = 0; s < steps; ++s) {
                float t = (float(s) + 0.5f) / float(steps);
                engine::Vec2 p{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
                if (engine::Vec2::Distance(p, at) <= reach) cover += len / float(steps);
            }
        }
    }
    return cover;
}

// The map's build spots, best covering first (ties: the lower index).
inline std::vector<int> RankedSpots(const BattleHarness& h) {
    auto spots = h.Spots();
    std::vector<std::pair<float, int>> scored;
    for (size_t i = 0; i < spots.size(); ++i)
        scored.push_back({LaneCover(spots[i]->gameObject()->position().xy()), int(i)});
    std::stable_sort(scored.begin(), scored.end(), [](auto& a, auto& b) { return a.first > b.first; });
    std::vector<int> out;
    for (auto& s : scored) out.push_back(s.second);
    return out;
}

// The front of each lane's defence: walking from its gate, the first point where the most of
// `spots` reach it (within `reach`), one point a path; a lane none of them reaches gives its point
// nearest the first spot.
inline std::vector<engine::Vec3> LaneFronts(const BattleHarness& h, const std::vector<int>& spots, float reach = 3.0f) {
    std::vector<engine::Vec3> out;
    auto* map = Map::MapController::Instance();
    if (!map || spots.empty()) return out;
    std::vector<engine::Vec2> at;
    for (int s : spots)
        if (auto* spot = h.Spot(s)) at.push_back(spot->gameObject()->position().xy());
    if (at.empty()) return out;
    for (const Map::Path& path : map->path) {
        const auto& pts = path.wayPoint[0].points;
        if (pts.empty()) continue;
        engine::Vec2 front = pts[0].xy(), nearest = front;
        int most = 0;
        float best = engine::Vec2::Distance(nearest, at[0]);
        for (size_t k = 1; k < pts.size(); ++k) {
            engine::Vec2 a = pts[k - 1].xy(), b = pts[k].xy();
            int steps = std::max(1, int(engine::Vec2::Distance(a, b) / 0.2f));
            for (int i = 0; i <= steps; ++i) {
                float t = float(i) / float(steps);
                engine::Vec2 q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
                int n = 0;
                for (engine::Vec2 s : at) n += engine::Vec2::Distance(q, s) <= reach;
                if (n > most) most = n, front = q;
                if (float d = engine::Vec2::Distance(q, at[0]); d < best) best = d, nearest = q;
            }
        }
        engine::Vec2 q = most > 0 ? front : nearest;
        out.push_back({q.x, q.y, q.y / 10.0f});
    }
    return out;
}

// The skills of the top towers a map sets on its spots before the battle (the elf sentinels'
// barracks), bought once the first wave is called: the strongest towers on the field at the start,
// three levels of both skills, spot by spot.
inline void BuyPresetSkills(const BattleHarness& h, ScriptedPlayer& p) {
    const auto& spots = h.Spots();
    for (size_t i = 0; i < spots.size(); ++i)
        if (const BaseTower* t = spots[i]->myTower; t && t->level >= 3)
            for (int level = 0; level < BaseSkill::MAX_LEVEL; ++level) p.Skill(int(i), 0).Skill(int(i), 1);
}

// The stronger plan's orders (PlainRule::stronger).
inline ScriptedPlayer StrongerPlanFor(const BattleHarness& h, const PlainRule& rule) {
    ScriptedPlayer p;
    std::vector<int> ranked = RankedSpots(h);
    if (rule.spots >= 0 && int(ranked.size()) > rule.spots) ranked.resize(size_t(rule.spots));
    auto& data = Gameplay::GameData::Instance();
    // Every spot's kind, in the rule's turn (a kind the map forbids gives way to the next).
    struct Tower { int spot, kind; };
    std::vector<Tower> plan;
    size_t turn = 0;
    for (int spot : ranked)
        for (size_t tries = 0; tries < rule.kinds.size(); ++tries) {
            int kind = rule.kinds[(turn + tries) % rule.kinds.size()];
            if (data.CheckTowerUnlock(kind, 0, 0)) {
                turn += tries + 1;
                plan.push_back({spot, kind});
                break;
            }
        }
    if (plan.empty()) {
        p.CallWave().CallWavesEarly();
        return p;
    }
    p.castHeroSkills = p.useItems = true;
    const int top = 3;  // two levels, then the top level on its branch
    auto raise = [&](const Tower& t) {
        for (int k = 0; k < top; ++k) p.Upgrade(t.spot, ScriptedPlayer::kChooseBranch);
        for (int level = 0; level < BaseSkill::MAX_LEVEL; ++level) p.Skill(t.spot, 0).Skill(t.spot, 1);
    };
    // The opening: what the start gold pays, at least one tower.
    size_t next = 0;
    int gold = data.Gold();
    std::vector<int> opening;
    while (next < plan.size()) {
        int cost = BattleHarness::TowerCost(plan[next].kind, 0, 0).value_or(0);
        if (next > 0 && cost > gold) break;
        gold -= cost;
        p.Build(plan[next].kind, plan[next].spot);
        opening.push_back(plan[next].spot);
        ++next;
    }
    std::vector<engine::Vec3> fronts = LaneFronts(h, opening);
    for (size_t i = 0; i < rule.heroes.size() && !fronts.empty(); ++i)
        p.MoveHero(rule.heroes[i], fronts[i % fronts.size()]);
    p.CallWave();
    BuyPresetSkills(h, p);
    // About half the spots, then each of them to the top, shooters first (best spot first).
    const size_t half = std::max(next, (plan.size() + 1) / 2);
    for (; next < half; ++next) p.Build(plan[next].kind, plan[next].spot);
    for (bool barracks : {false, true})
        for (size_t i = 0; i < half; ++i)
            if ((plan[i].kind == 1) == barracks) raise(plan[i]);
    for (; next < plan.size(); ++next) {
        p.Build(plan[next].kind, plan[next].spot);
        raise(plan[next]);
    }
    return p;
}

// The rule's orders for the running battle's map (the map must be ready).
inline ScriptedPlayer PlanFor(const BattleHarness& h, const PlainRule& rule) {
    ScriptedPlayer p;
    if (rule.buildNothing || rule.kinds.empty()) {
        p.CallWave().CallWavesEarly();
        return p;
    }
    if (rule.stronger) return StrongerPlanFor(h, rule);
    std::vector<int> ranked = RankedSpots(h);
    if (rule.spots >= 0 && int(ranked.size()) > rule.spots) ranked.resize(size_t(rule.spots));
    auto& data = Gameplay::GameData::Instance();
    size_t turn = 0;
    auto kindFor = [&]() {
        for (size_t tries = 0; tries < rule.kinds.size(); ++tries) {
            int kind = rule.kinds[(turn + tries) % rule.kinds.size()];
            if (data.CheckTowerUnlock(kind, 0, 0)) {
                turn += tries + 1;
                return kind;
            }
        }
        ++turn;
        return -1;
    };
    std::vector<int> built;
    std::vector<int> levels;  // upgrades ordered per built tower (3: the top)
    const int top = 3;
    auto raise = [&](size_t i) {
        p.Upgrade(built[i], ScriptedPlayer::kChooseBranch);
        ++levels[i];
    };
    size_t nextSpot = 0;
    auto buildNext = [&]() {
        while (nextSpot < ranked.size()) {
            int spot = ranked[nextSpot++];
            int kind = kindFor();
            if (kind < 0) continue;
            p.Build(kind, spot);
            built.push_back(spot);
            levels.push_back(0);
            return true;
        }
        return false;
    };
    buildNext();
    buildNext();
    p.CallWave();
    if (rule.upgrades) BuyPresetSkills(h, p);
    if (!rule.upgrades) {
        while (buildNext()) {
        }
        return p;
    }
    auto skills = [&](int spot) {
        for (int level = 0; level < BaseSkill::MAX_LEVEL; ++level) p.Skill(spot, 0).Skill(spot, 1);
    };
    if (rule.depthFirst) {
        // After the first two: each tower to the very top (its branch, then both its skills)
        // before the next is built.
        for (size_t i = 0; i < built.size(); ++i) {
            while (levels[i] < top) raise(i);
            skills(built[i]);
        }
        while (buildNext()) {
            while (levels.back() < top) raise(built.size() - 1);
            skills(built.back());
        }
        return p;
    }
    // Half the spots first; then a round of upgrades (one level on every tower standing) after
    // every two more towers, until every tower is at the top.
    size_t half = (ranked.size() + 1) / 2;
    while (built.size() < half && buildNext()) {
    }
    for (bool more = true; more;) {
        more = false;
        for (size_t i = 0; i < built.size(); ++i)
            if (levels[i] < top) {
                raise(i);
                more = true;
            }
        for (int k = 0; k < 2; ++k)
            if (buildNext()) more = true;
    }
    // Every tower standing at the top, the gold that comes after buys their skills, a level at a
    // time on each tower in turn (best spot first, both skills of a tower), as the ring sells them.
    for (int level = 0; level < BaseSkill::MAX_LEVEL; ++level)
        for (int spot : built) p.Skill(spot, 0).Skill(spot, 1);
    return p;
}

// One battle of the rule: the rule's heroes unless the options name some.
inline BattleResult PlayPlain(BattleOptions o, const PlainRule& rule, ScriptedPlayer* played = nullptr) {
    if (o.heroes.empty()) o.heroes = rule.heroes;
    BattleHarness h(o);
    h.Start();
    h.StepUntil([&] { return h.MapReady(); }, 600);
    ScriptedPlayer p = PlanFor(h, rule);
    BattleResult r = h.Run(p);
    if (played) *played = p;
    return r;
}

// The rule's plan for map `mapId` as a script (heroes and orders), made on a battle of the map that
// is set up for it and dropped: the plan depends on the map alone, so it plays any battle of it.
inline std::optional<PlayerScript> PlainScriptFor(int mapId, const PlainRule& rule) {
    BattleOptions o;
    o.mapId = mapId;
    BattleHarness h(o);
    h.Start();
    if (!h.StepUntil([&] { return h.MapReady(); }, 600)) return std::nullopt;
    PlayerScript s;
    s.heroes = rule.heroes;
    s.player = PlanFor(h, rule);
    return s;
}

} // namespace battletest
