#pragma once
// The world map "WorldMap": the home hub. One button per campaign map on a scrolling painted map
// of two pages (themes), with the player's stars; picking a map fills the battle selection and
// opens the hero selection, whose Play launches "GamePlay". Around that road it keeps the hub
// current on every activation (the day-bound records, the badges, the online-time count), runs
// its arrival chain of at most one automatic popup per showing, and scrolls to where the player
// stands on a controller's first frame.
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <optional>
#include <functional>
#include <utility>
#include <vector>

#include "battle/game/RewardGamePlayData.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "foundation/scenes/NxController.h"
#include "foundation/widgets/UiForward.h"
#include "meta/worldmap/WorldMapWidgets.h"
#include "meta/worldmap/WorldmapSelectMapData.h"
#include "state/framework/StateTypes.h"

class ButtonMapUI;
class SideMapBtnUI;
class SalebundleButtonUI;
class WorldMapChampionPackageButtonUI;
class WorldmapInvestItemUI;
class WorldmapOtherItemUI;
class UserInfoUI;
class AdsButtonUI;
class SaleBundleItemData;
class ShopItemData;
enum class BadgeType : int32_t;

// The theme bar: two pages of the map; the choice is kept under "worldmap_select_index" and the
// second page opens by itself once map 19 has its first star. Buttons beyond the first two stand
// for themes not open yet: grey and not tappable.
class WorldmapThemeController {
public:
    static constexpr const char* PREF_KEY = "worldmap_select_index";
    static constexpr int OPEN_THEMES = 2;
    std::vector<engine::Ref<WorldmapSelectThemeUI>> btns;   // the theme buttons, in order
    std::vector<engine::Ref<engine::Object>> badges;        // one badge per theme button
    std::vector<std::string> sprites;                       // a picture per theme button
    WorldmapType current = WorldmapType::Worldmap0;

    void SetData();
    void RefreshData();
    void UpdateBadge();
    void UpdateAutoSelectWorldmap();
    void SelectWorldmap(WorldmapType type) { OpenWorldmap(type); }
    void HandleOnClick(WorldmapType type) { OpenWorldmap(type); }
    void OpenWorldmap(WorldmapType type);
};

class WorldMapController : public NxController {
public:
    static constexpr float TIME_OUT_ANIMATION_SIDE_MAP = 2.5f;
    static constexpr const char* LASTEST_MAP_STARTED = "lastest_map_started";
    static constexpr const char* TOURNAMENT_FIRSTOPEN_DATA = "tournament_firstopen_data";
    static constexpr float TIME_UPDATE_CRYSTAL_BADGE = 1.0f;
    // The strip of the screen above the map's buttons where the menu's side groups stand (the
    // design's units, from the middle of the screen): from under the top bar down to just above
    // the highest a map button reaches where the map stands at a map (CalculatePosition).
    static constexpr float kMenuTop = 266, kMenuFloor = 52;
    // Where the lowest button of the shown row stands, from the middle of the screen: its stars
    // just clear of the bottom bar.
    static constexpr float ROW_LOWEST_ON_SCREEN = -185;
    static constexpr int64_t CHAMPION_WINDOW_SECONDS = 172800;
    // The sale-bundle rows the hub's offer buttons open.
    static constexpr int BUNDLE_BEGINNER = 0, BUNDLE_EXPERT = 1, BUNDLE_SPECIAL = 13, BUNDLE_FOUR_TOWER = 15;

    std::vector<engine::Ref<ButtonMapUI>> listBtnMap;
    std::vector<engine::Ref<SideMapBtnUI>> sideMapBtn;
    engine::Ref<engine::Object> btnMapContents0, btnMapContents1, startHereGo, contentUI;
    engine::Ref<engine::ui::ScrollRect> scroll;
    engine::Ref<engine::ui::Image> shieldImg;
    WorldmapThemeController worldmapThemeController;
    // The offer buttons of the shop (shown while their offer is open) and the player card.
    engine::Ref<SalebundleButtonUI> beginnerPack, specialBundleUI, fourTowerPurpleUI, expertPack;
    engine::Ref<WorldMapChampionPackageButtonUI> championBundle;
    engine::Ref<SalebundleButtonUI> _firstIAPBundleUI;
    engine::Ref<WorldmapInvestItemUI> investItem;
    engine::Ref<AdsButtonUI> adsItem;
    engine::Ref<engine::Object> btnOfferwall;
    // The fold-out group of extra buttons: its whole area, the grid it shows and its toggle icon.
    engine::Ref<engine::Object> groupItemExtra, gridItemExtra, iconExtra;
    engine::Ref<WorldmapOtherItemUI> otherItem;
    engine::Ref<UserInfoUI> userInfo;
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
    void Update() override;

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
    // The arrival chain as the map runs it: at most one popup per visit (a visit starts when the
    // player comes back from a battle or from a screen of their own choice, and on the map's
    // first showing).
    void RunArrivalChain();
    bool arrivalOfferedThisVisit = false;
    // One candidate of the arrival chain (WorldMapArrival): acts and answers true when its gate holds.
    bool TryArrivalStep(int step);
    void ShowAnimationSideMap();
    void PlayAnimCompleteMap(const RewardGamePlayData& result);
    void PlayAnimNewMap(PopupCallbackType type);

    void ScrollToMapId(int idMap);
    void CalculatePosition(int mapId);
    void UpdateSideMap();
    void OnClickOpen(const std::string& sceneName, bool asPopup);

    // The last map with at least one star, -1 when none.
    static int LastStarredMap();

    // Badges and offer buttons.
    void UpdateBadge();
    // The badge refresh events (RELOAD_BADGE_WORLDMAP, RELOAD_BADGE_EVENT_SEVEN_DAY_WORLMAP) are
    // listened to from each activation to the next deactivation.
    void RegisterBadgeReloadWorldmap();
    void RemoveReloadBadgeWorldmap();
    void HandleReloadBadgeWorldmap(engine::Component* sender, const std::any& payload);
    void HandleReloadEventSevenDay(engine::Component* sender, const std::any& payload);
    void UpdateBadgeCrystalMine();
    // Two seconds after the first frame: the offerwall's credits, when the ad network has an offerwall.
    void GetOfferwall();
    // The count each badge kind was last posted with (-1 before its first post).
    int BadgeCount(BadgeType type) const;
    static int GetCountNotifyQuestNormal();
    static bool CheckCanReceiveInvest();
    void UpdateBadgeSalebundle();
    void OnClickBtnInvest();
    void UpdateInvestReceiveData(int investIndex);
    void UpdateInvestReceiveUI(int investIndex);
    void OnClickBtnSalebundle(int id);
    static int GetOpenSaleBundlLimited();
    static bool CheckOpenSaleBundleLimited(int saleId);
    static bool CheckExistsHero(const std::vector<std::shared_ptr<ShopItemData>>& items);
    static bool CheckResetTimeSalebundleChampion(int type);
    void UpdateHomeShieldOrder();
    static void SetTimeRemainSalebundleChampion(int type);
    void HandleClickBtnSpecialBundle();
    void HandleOnClickBeginPack() { OnClickBtnSalebundle(BUNDLE_BEGINNER); }
    void HandleOnClickBundleFourTower() { OnClickBtnSalebundle(BUNDLE_FOUR_TOWER); }
    void OnFirstIAPBunddleButtonClick();
    void OnClickBtnTournament();
    // The live-event hub's button reports its tap ("click_event_btn").
    static void LogEventButton();
    // Opens the fold-out group (its icon turned to a cross) or closes it.
    void OnClickExtraBtn();
    void CheckRequestAds();

    // A place of the edge groups' tiles, in the menu's units (the design's 1280x720, from its
    // middle), and whose group it is.
    struct EdgeSlot {
        engine::Vec2 at;
        enum Group { EVENTS, OFFERS } group;
    };
    // The places of `events` event tiles and then `offers` offer tiles, in order.
    static std::vector<EdgeSlot> EdgeSlots(int events, int offers);
    // Puts the shown event and offer tiles in their places (the balloons among them bob there).
    void StackEdgeTiles();

    // What the floating balloons keep clear of, in `space`'s local units: every shown map
    // button (with its stars and marks) where it stands on the screen now, and every shown
    // button of the menu along the edges.
    std::vector<engine::LocalRect> FloatingKeepClear(engine::Object* space) const;
    // The balloons over the map (their drift moved to an open strip when the map scrolled).
    std::vector<engine::Ref<SwingController>> balloons;
    void KeepBalloonsClear();

    // The edge groups' slide-in (not part of the hub's own flow).
    std::vector<engine::Ref<engine::Object>> listMoveLeft, listMoveRight, listMoveTop, listMoveBot;
    void InitUIPosition();
    void TweenUI();
    void ReSetUI();
    void SetContentUIPivot(engine::Object* topLeft, engine::Object* bottomRight);

private:
    void BuildPages(engine::Object* content);
    void BuildMenu(engine::Object* canvas);
    void BuildOffers(engine::Object* bar);
    void StackLeftButtons();
    void StackOfferButtons();
    // The shown tiles of the bottom row, side by side and centred.
    void StackBottomRow();
    void PostBadge(BadgeType type, int count);
    std::vector<std::pair<int, int>> badgeCounts_;
    std::vector<engine::Ref<engine::Object>> offerButtons_;
    std::vector<engine::Ref<engine::Object>> pages_;  // the scenery and buttons of each theme
    std::vector<engine::Vec3> leftPos_, rightPos_, topPos_, botPos_;
    bool initUIPos_ = false;
    void UpdateAllEvent();
    engine::Routine IEScrollToMapId(int idMap);
    engine::Routine IReloadMapUI();
    engine::Routine IEScrollSideMap(NoParamCallback callback);
    bool firstFrameDone_ = false;
    // Menu buttons shown only while their check holds (refreshed with the badges).
    std::vector<std::pair<engine::Ref<engine::Object>, std::function<bool()>>> shownWhen_;
    std::vector<engine::Ref<engine::Object>> bottomRow_;
};
