#pragma once
// The world map "WorldMap": the home hub. One button per campaign map on a scrolling painted map
// of two pages (themes), with the player's stars; picking a map fills the battle selection and
// opens the hero selection, whose Play launches "GamePlay". Around that road it keeps the hub
// current on every activation (the day-bound records, the badges, the online-time count), runs
// its arrival chain of at most one automatic popup per showing, and scrolls to where the player
// stands on a controller's first frame.
#include <any>
#include <optional>
#include <functional>
#include <utility>
#include <vector>

#include "battle/game/RewardGamePlayData.h"
#include "engine/core/Handle.h"
#include "foundation/scenes/NxController.h"
#include "meta/title/WorldmapSelectMapData.h"
#include "state/framework/StateTypes.h"

namespace engine::ui {
class Button;
class Image;
class ScrollRect;
} // namespace engine::ui
class ButtonMapUI;
class SideMapBtnUI;

enum class WorldmapType : int { Worldmap0 = 0, Worldmap1 = 1, None = 2 };

// The theme bar: two pages of the map; the choice is kept under "worldmap_select_index" and the
// second page opens by itself once map 19 has its first star.
class WorldmapThemeController {
public:
    static constexpr const char* PREF_KEY = "worldmap_select_index";
    std::vector<engine::Ref<engine::Object>> pages;       // the scenery and buttons of each theme
    std::vector<engine::Ref<engine::ui::Button>> buttons; // the theme buttons
    WorldmapType current = WorldmapType::Worldmap0;

    void SetData();
    void UpdateAutoSelectWorldmap();
    void SelectWorldmap(WorldmapType type) { OpenWorldmap(type); }
    void OpenWorldmap(WorldmapType type);
};

class WorldMapController : public NxController {
public:
    static constexpr float TIME_OUT_ANIMATION_SIDE_MAP = 2.5f;
    static constexpr const char* LASTEST_MAP_STARTED = "lastest_map_started";

    std::vector<engine::Ref<ButtonMapUI>> listBtnMap;
    std::vector<engine::Ref<SideMapBtnUI>> sideMapBtn;
    engine::Ref<engine::Object> btnMapContents0, btnMapContents1, startHereGo, contentUI;
    engine::Ref<engine::ui::ScrollRect> scroll;
    engine::Ref<engine::ui::Image> shieldImg;
    WorldmapThemeController worldmapThemeController;
    engine::Ref<ButtonMapUI> newMap, currentMap;
    std::optional<RewardGamePlayData> data;
    std::optional<WorldmapSelectMapData> dataSelectMap;
    bool canReloadMapUI = true;
    float timeGame = 0;
    int idMapCurrent = 0;
    bool isUpdateAllEvent = false;
    // How many arrival chains ran and what the last one did ("" when it offered nothing).
    int popupChainRuns = 0;
    std::string lastPopup;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;
    void OnSet(const std::any& data) override;
    void OnShow() override;
    void OnBackKeyPressed() override;

    void OnClickBtnMap(ButtonMapUI* btn);
    void SelectMap(int id, Data::GameMode mode, Data::DifficultyType difficultyType);
    void PlayGame(PopupCallbackType type);
    void SetMapUI();
    void ReloadMapUI(int idMapCurrent);
    void ReloadWorldMap();
    void HandleReloadWorldmap(PopupCallbackType type);
    void HandleSelectMapWorldmap(engine::Component* sender, const std::any& payload);
    void HandleNewDay();
    void HandleOnRestoreData();
    void CheckAndShowRewardPopup();
    void ShowAnimationSideMap();
    void PlayAnimCompleteMap(const RewardGamePlayData& result);
    void PlayAnimNewMap(PopupCallbackType type);

    void ScrollToMapId(int idMap);
    void CalculatePosition(int mapId);
    void UpdateSideMap();
    void OnClickOpen(const std::string& sceneName, bool asPopup);

    // The last map with at least one star, -1 when none.
    static int LastStarredMap();

private:
    void BuildPages(engine::Object* content);
    void BuildMenu(engine::Object* canvas);
    void UpdateBadge();
    void StackLeftButtons();
    void UpdateAllEvent();
    engine::Routine IEScrollToMapId(int idMap);
    engine::Routine IReloadMapUI();
    engine::Routine IEScrollSideMap(NoParamCallback callback);
    bool firstFrameDone_ = false;
    engine::Ref<engine::Object> badgeUpgrade_;
    // Menu buttons shown only while their check holds (refreshed with the badges).
    std::vector<std::pair<engine::Ref<engine::Object>, std::function<bool()>>> shownWhen_;
};
