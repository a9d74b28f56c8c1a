// The enemy mix the late maps ask for (assets/tables/enemies/README.md): on hell the armoured kinds
// shrug off physical shots and the warded kinds magic, so every hell file opens with plain walkers
// and then brings about a third of its health in each of the two and some fliers; the campaign's
// last chapters bring a quarter to a third of each on normal and nightmare.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/core/GameData.h"
#include "battle/core/ReadMapData.h"
#include "battle/core/StartGameData.h"
#include "data/hub/BaseData.h"
#include "data/units/BaseUnitData.h"
#include "engine/core/Resources.h"
#include "foundation/core/Constants.h"
#include "foundation/util/PrefabPathUtils.h"
#include "tests/battle/harness/BattleHarness.h"

namespace {

using Data::DifficultyType;

enum class Role { PLAIN, ARMOURED, WARDED, FLIER, BOSS };

constexpr float kHeavy = 300;  // armour or resistance from which a hit does at most a quarter
constexpr float kLight = 60;   // the other defence of a heavy kind stays low

const char* RoleName(Role r) {
    switch (r) {
    case Role::ARMOURED: return "armoured";
    case Role::WARDED: return "warded";
    case Role::FLIER: return "flier";
    case Role::BOSS: return "boss";
    default: return "plain";
    }
}

// Whether the enemy template of kind `id` flies (its unit types name FLY).
bool Flies(int id) {
    auto tpl = engine::Resources::LoadTemplate(PrefabPathUtils::Enemy(id));
    if (!tpl) return false;
    for (const auto& c : tpl->components)
        if (auto it = c.fields.find("types"); it != c.fields.end() && it->is_array())
            for (const auto& t : *it)
                if (t.is_number_integer() && t.get<int>() == 1) return true;
    return false;
}

struct Mix {
    int waves = 0, opening = 0;
    std::vector<std::string> openingKinds;  // "wave 1: kind 14 (flier)" for a heavy or flier in the opening
    std::map<Role, double> health;           // after the opening, bosses left out
    double total = 0;
    double Share(Role r) const { return total > 0 && health.count(r) ? health.at(r) / total : 0; }
};

class WaveCompositionTest : public ::testing::Test {
public:
    void SetUp() override {
        battletest::BattleHarness::LoadStaticData();
        hell = BaseData::Instance().GetAllLocalData<BaseEnemyData>(LocalDataType::EnemyChallenge);
        ASSERT_TRUE(hell);
        for (size_t id = 0; id < hell->size(); ++id) {
            const auto& e = (*hell)[id];
            ASSERT_TRUE(e) << "hell enemy " << id;
            Role r = Role::PLAIN;
            const auto& bosses = ConfigStatics::listBossEnemyId;
            if (std::find(bosses.begin(), bosses.end(), int(id)) != bosses.end()) r = Role::BOSS;
            else if (Flies(int(id))) r = Role::FLIER;
            else if (e->armor >= kHeavy) r = Role::ARMOURED;
            else if (e->resistance >= kHeavy) r = Role::WARDED;
            roles.push_back(r);
        }
    }
    void TearDown() override {
        Gameplay::StartGameData::ChooseDifficulty(DifficultyType::NORMAL);
        Gameplay::GameData::Reset();
    }

    // The mix of a map file read on difficulty `d`, weighed by the hell table's health; the
    // opening is the first `openingShare` of the waves.
    Mix MixOf(const std::string& file, DifficultyType d, double openingShare) {
        Mix m;
        Gameplay::StartGameData::ChooseDifficulty(d);
        Gameplay::GameData::Reset();
        auto text = engine::Resources::LoadText(file);
        EXPECT_TRUE(text) << file;
        if (!text || !Gameplay::ReadMapData::Instance().StartReadMap(*text, file)) return m;
        auto& data = Gameplay::GameData::Instance();
        m.waves = data.TotalWave;
        m.opening = std::max(1, int(std::lround(openingShare * m.waves)));
        if (openingShare <= 0) m.opening = 0;
        for (int w = 0; w < m.waves; ++w) {
            auto spawns = data.GetListEnemyStartInfoByWave(w);
            if (!spawns) continue;
            for (const auto& s : *spawns) {
                if (s.id < 0 || s.id >= int(roles.size())) {
                    ADD_FAILURE() << file << ": unknown enemy " << s.id;
                    continue;
                }
                Role r = roles[size_t(s.id)];
                if (w < m.opening) {
                    if (r == Role::ARMOURED || r == Role::WARDED || r == Role::FLIER)
                        m.openingKinds.push_back("wave " + std::to_string(w) + ": kind " + std::to_string(s.id) + " (" +
                                                 RoleName(r) + ")");
                    continue;
                }
                if (r == Role::BOSS) continue;
                m.health[r] += (*hell)[size_t(s.id)]->health;
                m.total += (*hell)[size_t(s.id)]->health;
            }
        }
        return m;
    }

    std::optional<std::vector<std::shared_ptr<BaseEnemyData>>> hell;
    std::vector<Role> roles;
};

} // namespace

TEST_F(WaveCompositionTest, HellKindsEachShrugOffOneKindOfDamage) {
    // Physical shots (archers, barracks, golems) do at most a quarter to an armoured kind, magic
    // (mages) to a warded one; the other defence stays low, so the right tower still kills it.
    int armoured = 0, warded = 0, fliers = 0;
    for (size_t id = 0; id < roles.size(); ++id) {
        SCOPED_TRACE("hell enemy " + std::to_string(id));
        const auto& e = *(*hell)[id];
        EXPECT_FALSE(e.armor >= kHeavy && e.resistance >= kHeavy) << "both defences high: nothing hurts it";
        if (roles[id] == Role::ARMOURED) {
            ++armoured;
            EXPECT_LE(e.resistance, kLight);
        }
        if (roles[id] == Role::WARDED) {
            ++warded;
            EXPECT_LE(e.armor, kLight);
        }
        if (roles[id] == Role::FLIER) ++fliers;
    }
    // Enough kinds of each for every chapter to have its own.
    EXPECT_GE(armoured, 5);
    EXPECT_GE(warded, 5);
    EXPECT_GE(fliers, 3);
    // The tournament's enemies keep the same counters.
    auto tournament = BaseData::Instance().GetAllLocalData<BaseEnemyData>(LocalDataType::EnemyTournament);
    ASSERT_TRUE(tournament);
    ASSERT_EQ(tournament->size(), hell->size());
    for (size_t id = 0; id < roles.size(); ++id) {
        SCOPED_TRACE("tournament enemy " + std::to_string(id));
        const auto& e = *(*tournament)[id];
        EXPECT_EQ(e.armor >= kHeavy, roles[id] == Role::ARMOURED);
        EXPECT_EQ(e.resistance >= kHeavy, roles[id] == Role::WARDED);
    }
}

TEST_F(WaveCompositionTest, EveryHellFileOpensWithWalkersThenAsksForEveryTower) {
    const auto& files = BaseData::Instance().chanllenge_map_data;
    ASSERT_GE(files.size(), 40u);
    for (size_t id = 0; id < 40; ++id) {
        SCOPED_TRACE(files[id]);
        Mix m = MixOf(files[id], DifficultyType::HELL, 0.3);
        ASSERT_GT(m.waves, 3);
        std::ostringstream opening;
        for (const auto& k : m.openingKinds) opening << k << "; ";
        EXPECT_TRUE(m.openingKinds.empty()) << "the first " << m.opening << " waves bring " << opening.str();
        ASSERT_GT(m.total, 0);
        EXPECT_NEAR(m.Share(Role::ARMOURED), 0.34, 0.07) << "armoured share of the health";
        EXPECT_NEAR(m.Share(Role::WARDED), 0.34, 0.07) << "warded share of the health";
        EXPECT_GE(m.Share(Role::FLIER), 0.08) << "fliers, which barracks cannot block nor golems hit";
        EXPECT_LE(m.Share(Role::FLIER), 0.26);
    }
}

TEST_F(WaveCompositionTest, TheLastChaptersAskForAMixOnNormalAndNightmare) {
    const auto& files = BaseData::Instance().map_data;
    ASSERT_GE(files.size(), 39u);
    for (int id = 30; id <= 38; ++id)
        for (DifficultyType d : {DifficultyType::NORMAL, DifficultyType::NIGHTMARE}) {
            SCOPED_TRACE(files[size_t(id)] + (d == DifficultyType::NORMAL ? " normal" : " nightmare"));
            Mix m = MixOf(files[size_t(id)], d, 0);
            ASSERT_GT(m.total, 0);
            EXPECT_GE(m.Share(Role::ARMOURED), 0.25);
            EXPECT_LE(m.Share(Role::ARMOURED), 0.35);
            EXPECT_GE(m.Share(Role::WARDED), 0.25);
            EXPECT_LE(m.Share(Role::WARDED), 0.35);
        }
}
