// The tournament's part of the world map's tournament badge: a season reward waiting, plus a
// next stat-buff level the player can pay for.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/hub/BaseData.h"
#include "data/items/BaseItemData.h"
#include "data/items/ItemType.h"
#include "liveops/tournament/TournamentRecords.h"
#include "liveops/tournament/TournamentService.h"
#include "liveops/tournament/TournamentWiring.h"
#include "meta/worldmap/WorldMapEvents.h"
#include "state/framework/PlayerRecords.h"
#include "state/progress/Money.h"
#include "state/user/BaseUser.h"
#include "tests/state/StateTestUtil.h"

using namespace Tournament;

namespace {

// Fixture for the badge hook. It starts from a fresh TournamentService, has TournamentWiring
// install the hook, and fills the cost table that decides whether a next buff level can be bought.
class TournamentBadgeTest : public state_test::StateTest {
protected:
    void SetUp() override {
        state_test::StateTest::SetUp();
        TournamentService::Instance().Reset();
        TournamentWiring::Install();
        // The gems each buff level costs: level 1 for 20, level 2 for 40, level 3 for 80.
        std::vector<std::shared_ptr<BaseItemData>> costs;
        // The shift doubles the price at each level, so row 3 costs 10 << 3 = 80. Four rows make
        // level 3 the last one, which the final case relies on: no row 4 means nothing to buy,
        // even with 1000 gems.
        for (int level = 0; level < 4; ++level) {
            auto row = std::make_shared<BaseItemData>();
            row->SetData(level, level == 0 ? 10 : 10 << level, ItemType::Gem);
            costs.push_back(row);
        }
        BaseData::Instance().SetLocalData(costs, LocalDataType::TOURNAMENT_UPGRADE_STAT_COST);
    }
    void TearDown() override {
        // The hook is a static that outlives the test, so it is cleared here.
        WorldMapEvents::tournamentBadge = nullptr;
        TournamentService::Instance().Reset();
        state_test::StateTest::TearDown();
    }
};

TEST_F(TournamentBadgeTest, CountsAWaitingRewardAndAnAffordableBuffLevel) {
    ASSERT_TRUE(WorldMapEvents::tournamentBadge);
    auto& buffs = PlayerRecords::Get<TournamentUserData>(RecordSlot::TournamentUserData);
    struct Case {
        const char* what;
        int level; // the stat buff's level now
        int gems;
        bool reward;
        int badge;
    } cases[] = {
        {"level 1, 40 gems: level 2 is affordable", 1, 40, false, 1},
        {"level 1, 39 gems: one short", 1, 39, false, 0},
        {"level 2, 80 gems, and a season reward", 2, 80, true, 2},
        {"a season reward alone", 2, 0, true, 1},
        {"the last level of the table: nothing more to buy", 3, 1000, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The record, the balance and the service are shared by all cases, so each one sets all
        // three anew. At level 2 with 80 gems, level 3 costs exactly 80 and adds one; the reward
        // adds another, giving 2.
        buffs.statsBuff.clear();
        buffs.SetStat(0, c.level);
        BaseUser::Instance().MoneyData().gem = c.gems;
        TournamentService::Instance().Data().SetCanReceived(c.reward);
        EXPECT_EQ(WorldMapEvents::tournamentBadge(), c.badge);
    }
}

} // namespace
