// A battle whose mode has no map file for the chosen map is never started: the world map's map
// selection and the hero selection's play button refuse it with a tagged line and a notice,
// where an empty battle would otherwise run with nothing to fight.
#include "tests/meta/MetaFixture.h"

#include "data/hub/BaseData.h"
#include "engine/core/Console.h"
#include "meta/heroroom/SelectHeroScene.h"
#include "state/progress/Info.h"

namespace metatest {
namespace {

using Gameplay::StartGameData;

constexpr const char* kMaps = "Canvas/Scroll/Content/Page0/Maps/";

class MapFileRefusalTest : public MetaTest {
public:
    WorldMapController* Hub() { return Ctrl<WorldMapController>("WorldMap"); }
    void ArriveAsReturningPlayer() {
        Boot();
        ToWorldMap();
        ASSERT_EQ(GamePlayStandIn::opened, 1);
        FinishFirstTutorial();
        mgr->GoHome();
        Settle();
        ASSERT_TRUE(mgr->IsSceneActive("WorldMap"));
        Hub()->SetMapUI();
    }
    // The hell files with map 0's taken away, put back when the test ends.
    struct WithoutHellFile {
        std::vector<std::string> kept = BaseData::Instance().chanllenge_map_data;
        WithoutHellFile() { BaseData::Instance().chanllenge_map_data.clear(); }
        ~WithoutHellFile() { BaseData::Instance().chanllenge_map_data = kept; }
    };
};

TEST_F(MapFileRefusalTest, HellOnAMapWithoutItsFileIsRefusedByTheMapAndTheHeroSelection) {
    ArriveAsReturningPlayer();
    // Six stars on map 0: its next battle is hell, played in challenge mode on its hell file.
    BaseUser::Instance().InfoData().Maps[0].Star = 6;
    Hub()->SetMapUI();
    {
        WithoutHellFile none;
        engine::ConsoleCapture log;
        ASSERT_TRUE(Press("WorldMap", std::string(kMaps) + "Map0"));
        EXPECT_FALSE(mgr->IsSceneInAnyStack("SelectHeroScene")) << "the map selection opens no battle";
        EXPECT_TRUE(mgr->IsSceneInAnyStack("NotifyRequirePopupScene"));
        EXPECT_EQ(log.Count("[WorldMap] Map 0 has no map file for CHALLENGE"), 1);
        mgr->CloseAllPopUp();
        Settle();
    }
    // With its file the map opens the hero selection on hell; the file gone by the time the
    // player presses play, the selection refuses the battle and stays open.
    ASSERT_TRUE(Press("WorldMap", std::string(kMaps) + "Map0"));
    ASSERT_TRUE(mgr->IsSceneActive("SelectHeroScene"));
    EXPECT_EQ(StartGameData::selectedDifficulty, Data::DifficultyType::HELL);
    {
        WithoutHellFile none;
        engine::ConsoleCapture log;
        Press("SelectHeroScene", "Canvas/Panel/BtnPlay");
        RunUntil([&] { return GamePlayStandIn::opened > 1; }, 2);
        EXPECT_EQ(GamePlayStandIn::opened, 1) << "no empty battle is started";
        EXPECT_TRUE(mgr->IsSceneInAnyStack("SelectHeroScene"));
        EXPECT_EQ(log.Count("[SelectHero] Map 0 has no map file for CHALLENGE"), 1);
        mgr->CloseAllPopUp();
        Settle();
    }
    // Nightmare on the same map has its file (the campaign's): it starts.
    BaseUser::Instance().InfoData().Maps[0].Star = 4;
    Hub()->SetMapUI();
    ASSERT_TRUE(Press("WorldMap", std::string(kMaps) + "Map0"));
    ASSERT_TRUE(mgr->IsSceneActive("SelectHeroScene"));
    ASSERT_TRUE(Press("SelectHeroScene", "Canvas/Panel/BtnPlay"));
    EXPECT_TRUE(RunUntil([&] { return GamePlayStandIn::opened == 2; }, 5));
}

} // namespace
} // namespace metatest
