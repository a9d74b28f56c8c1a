// Every tower with troops is rallied from its ring: the player presses the tower's flag, taps a
// point on the road, and the troops (the barracks' soldiers, the druid temple's dragon and space
// hole, the fire golem's minions, the tree golem's trees) go there. Played through the ring and
// the battle camera, on a battle opened as the game opens it.
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "battle/interface/hud/RangeIndicator.h"
#include "battle/towers/HasUnitTower.h"
#include "battle/towers/barrack/BarrackTower.h"
#include "battle/towers/barrack/Soldier.h"
#include "battle/towers/golem/GolemTower.h"
#include "battle/towers/mage/MageDragon.h"
#include "battle/towers/mage/MageTower.h"
#include "engine/ui/Graphic.h"
#include "tests/battle/interface/InterfaceFixture.h"

namespace interfacetest {
namespace {

using ACTION = TowerOption::ACTION;
using Gameplay::GameData;

class TroopRallyTest : public InterfaceTest {
public:
    TowerButton* Btn(int slot) { return TowerOption::Instance()->myButton[size_t(slot)]; }

    // A point on a lane near `from`, within `reach` of it and not on it.
    engine::Vec3 RoadPointNear(engine::Vec3 from, float reach) {
        auto* map = Map::MapController::Instance();
        engine::Vec3 best = from;
        float bestScore = std::numeric_limits<float>::max();
        for (const Map::Path& path : map->path)
            for (const auto& way : path.wayPoint)
                for (size_t i = 1; i < way.points.size(); ++i)
                    for (float t = 0; t <= 1.0f; t += 0.1f) {
                        engine::Vec3 p = way.points[i - 1] + (way.points[i] - way.points[i - 1]) * t;
                        float d = (p.xy() - from.xy()).Length();
                        // Far enough from the tower's own flag to tell a move, well inside the circle.
                        float score = std::fabs(d - reach * 0.6f);
                        if (d < reach * 0.8f && d > 0.6f && score < bestScore) bestScore = score, best = p;
                    }
        return {best.x, best.y, best.y / 10};
    }
};

struct RallyCase {
    const char* name;
    int buildSlot;                   // the basic tower offered on the empty spot
    std::vector<int> upgradeSlots;   // the ring options up to the tower (level 2, then its branch)
    std::vector<int> skillSlots;     // skills bought at the top (the dragon's egg)
    int flagSlot;                    // the flag's option on the tower's ring
    ACTION action;
    UI_STATE state;
    // Where the tower now sends its troops, and the troops themselves with their own points.
    std::function<engine::Vec3(BaseTower*)> flag;
    std::function<std::vector<std::pair<BaseUnit*, engine::Vec3>>(BaseTower*)> troops;
};

std::vector<RallyCase> Cases() {
    return {
        {"barracks", 1, {}, {}, 3, ACTION::RALLY, UI_STATE::RALLY,
         [](BaseTower* t) { return dynamic_cast<BarrackTower*>(t)->towerRallyModule.rallyPoint; },
         [](BaseTower* t) {
             std::vector<std::pair<BaseUnit*, engine::Vec3>> out;
             for (Soldier* s : dynamic_cast<BarrackTower*>(t)->Soldiers())
                 out.push_back({s, s->soldierRallyModule.rallyPoint});
             return out;
         }},
        {"druid temple's dragon", 2, {4, 4, 6}, {0}, 2, ACTION::RALLY, UI_STATE::RALLY,
         [](BaseTower* t) { return dynamic_cast<DruidTemple*>(t)->druidRallyModule.rallyPoint; },
         [](BaseTower* t) {
             std::vector<std::pair<BaseUnit*, engine::Vec3>> out;
             if (MageDragon* d = dynamic_cast<DruidTemple*>(t)->Dragon()) out.push_back({d, d->dragonRallyModule.rallyPoint});
             return out;
         }},
        {"druid temple's space hole", 2, {4, 4, 6}, {}, 3, ACTION::RALLY2, UI_STATE::RALLY2,
         [](BaseTower* t) { return dynamic_cast<DruidTemple*>(t)->spaceHoleRally.rallyPoint; },
         [](BaseTower*) { return std::vector<std::pair<BaseUnit*, engine::Vec3>>{}; }},
        {"fire golem's minions", 3, {4, 4, 1}, {0}, 3, ACTION::RALLY, UI_STATE::RALLY,
         [](BaseTower* t) { return dynamic_cast<AncientOfFireGolemTower*>(t)->minionRallyModule.rallyPoint; },
         [](BaseTower* t) {
             std::vector<std::pair<BaseUnit*, engine::Vec3>> out;
             for (GolemMinion* m : dynamic_cast<AncientOfFireGolemTower*>(t)->Minions())
                 out.push_back({m, m->soldierRallyModule.rallyPoint});
             return out;
         }},
        {"tree golem's trees", 3, {4, 4, 6}, {0}, 3, ACTION::RALLY, UI_STATE::RALLY,
         [](BaseTower* t) { return dynamic_cast<TreeGolemTower*>(t)->treeRallyModule.rallyPoint; },
         [](BaseTower* t) {
             std::vector<std::pair<BaseUnit*, engine::Vec3>> out;
             for (TreeMinion* m : dynamic_cast<TreeGolemTower*>(t)->Trees()) out.push_back({m, m->minionRallyModule.rallyPoint});
             return out;
         }},
    };
}

TEST_F(TroopRallyTest, EveryTroopTowerIsRalliedFromItsFlag) {
    for (const RallyCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        Open({.heroes = {}});
        auto& data = GameData::Instance();
        data.Gold(1000000);
        TowerPointController* spot = Spots()[2];
        // Every tower is open while the player builds (as in a hero trial): the purple branches
        // (the druid temple, the tree golem) are bought in the shop in a campaign.
        using Gameplay::StartGameData;
        StartGameData::selectedMode = Data::GameMode::HERO_TRIAL;
        ConfirmOnRing(spot, c.buildSlot);
        for (int slot : c.upgradeSlots) ConfirmOnRing(spot, slot);
        for (int slot : c.skillSlots) ConfirmOnRing(spot, slot);
        StartGameData::selectedMode = Data::GameMode::CAMPAIGN;
        BaseTower* tower = spot->myTower;
        ASSERT_TRUE(tower && dynamic_cast<HasUnitTower*>(tower)) << "a troop tower stands on the spot";
        // Its troops appear (a dragon from its egg, the golems from their summons).
        RunUntil([&] { return !c.troops(tower).empty(); }, 8);
        auto before = c.troops(tower);
        if (c.action == ACTION::RALLY) {
            ASSERT_FALSE(before.empty()) << "the tower has troops to send";
        }

        TapWorld(spot->gameObject()->position());
        TowerButton* flag = Btn(c.flagSlot);
        ASSERT_TRUE(flag->Shown());
        ASSERT_EQ(flag->myAction, c.action);
        EXPECT_EQ(flag->icon->sprite(), c.action == ACTION::RALLY ? flag->flagImage : flag->flagImage2);
        flag->PressButton();
        rt->RunFrames(1);
        EXPECT_EQ(UIManager::Instance()->myUIState(), c.state) << "the HUD waits for the point";
        EXPECT_FALSE(TowerOption::Instance()->IsOpen()) << "the ring closes at once";
        // The rally circle shows the flag's own reach.
        const float reach = c.action == ACTION::RALLY ? tower->rallyRange : tower->rallyRange2;
        EXPECT_GT(reach, 0);
        RangeIndicator* circle = Widget("RangeSecondary")->GetComponent<RangeIndicator>();
        EXPECT_TRUE(circle->Shown());
        EXPECT_FLOAT_EQ(circle->radius, reach) << "the rally circle shows the flag's own reach";
        EXPECT_FALSE(Widget("Range")->GetComponent<RangeIndicator>()->Shown()) << "the attack circle gives way";

        engine::Vec3 point = RoadPointNear(spot->gameObject()->position(), reach);
        TapWorld(point);
        EXPECT_EQ(UIManager::Instance()->myUIState(), UI_STATE::FREE);
        EXPECT_FALSE(circle->Shown() || circle->Waiting()) << "the tap ends the circle's wait";
        auto* troops = dynamic_cast<HasUnitTower*>(tower);
        EXPECT_FALSE(troops->IsListeningRally() || troops->IsListeningRally2()) << "the tap ends the wait";
        EXPECT_LT((c.flag(tower).xy() - point.xy()).Length(), 0.05f) << "the flag stands where the player tapped";
        auto after = c.troops(tower);
        EXPECT_EQ(after.size(), before.size());
        for (auto& [unit, own] : after) EXPECT_LT((own.xy() - point.xy()).Length(), 1.2f) << "each troop is sent there";
        // And they walk (or fly) there.
        rt->RunFrames(60 * 6);
        for (auto& [unit, own] : c.troops(tower))
            EXPECT_LT((unit->Position().xy() - own.xy()).Length(), 0.6f) << "a troop reached its place at the flag";
        Close();
    }
}

// A second tap on another troop tower's flag moves that tower only: the first tower's handlers
// left the events when its wait ended.
TEST_F(TroopRallyTest, AFinishedRallyLeavesNoHandlerBehind) {
    Open({.heroes = {}});
    GameData::Instance().Gold(1000000);
    auto spots = Spots();
    ConfirmOnRing(spots[2], 1);
    ConfirmOnRing(spots[3], 1);
    auto* first = dynamic_cast<BarrackTower*>(spots[2]->myTower);
    auto* second = dynamic_cast<BarrackTower*>(spots[3]->myTower);
    ASSERT_TRUE(first && second);
    TapWorld(spots[2]->gameObject()->position());
    Btn(3)->PressButton();
    rt->RunFrames(1);
    // The player changes their mind: another panel's state cancels the wait.
    UIManager::Instance()->myUIState(UI_STATE::FREE);
    EXPECT_FALSE(first->IsListeningRally());
    const engine::Vec3 firstFlag = first->towerRallyModule.rallyPoint;
    TapWorld(spots[3]->gameObject()->position());
    Btn(3)->PressButton();
    rt->RunFrames(1);
    engine::Vec3 point = RoadPointNear(spots[3]->gameObject()->position(), second->rallyRange);
    TapWorld(point);
    EXPECT_LT((second->towerRallyModule.rallyPoint.xy() - point.xy()).Length(), 0.05f);
    EXPECT_LT((first->towerRallyModule.rallyPoint.xy() - firstFlag.xy()).Length(), 1e-4f) << "the first flag stays";
}

} // namespace
} // namespace interfacetest
