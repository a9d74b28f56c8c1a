#pragma once
// The world map's small widgets, whose content the map decides: the offer and event buttons with
// a countdown and a badge, the package buttons that count down to an end time, the invest item
// with its day counter, the tournament item, the player card, the drop-down panel of further
// buttons and the floating offer balloon. Each has a Create that builds it in code.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/render/SpriteMesh.h"
#include "foundation/events/NotificationCenter.h"
#include "foundation/widgets/BaseButtonUI.h"
#include "foundation/widgets/UiForward.h"

class TimeRemainUI;

enum class WorldmapType : int { Worldmap0 = 0, Worldmap1 = 1, None = 2 };

// The tiles of the world map's side features: a picture over a short name in the skin's button
// face (a BaseButtonUI: sound, punch, double-tap guard). A feature "worldmap/<id>" shows the
// picture "Worldmap/icon_<id>" and the short name "worldmap/tile_<id>".
namespace WorldMapTiles {
// The tiles at the screen's edges, and the space between two of them.
inline constexpr engine::Vec2 SIDE{88, 80};
inline constexpr float GAP = 6;
std::string IconOf(const std::string& key);
std::string ShortNameOf(const std::string& key);
// Where a tile's badge stands: its top right corner, or under the countdown's strip on a tile
// that counts down (the strip's time stays readable).
engine::Vec2 BadgeCorner(bool countsDown);
// Draws `image`'s picture so that what it shows (not the clear margin many pictures of the art
// package have) fills `box` around `centre`, keeping its shape; the image keeps its place when
// the picture is not the package's.
void FitPicture(engine::ui::Image* image, engine::Vec2 box, engine::Vec2 centre);
// The tile of an event or offer "worldmap/<id>", with a countdown strip along its top when
// `time` is given (its TimeRemainUI put there).
engine::ui::Button* EventTile(engine::Object* parent, const std::string& name, const std::string& key,
                              TimeRemainUI** time = nullptr);
} // namespace WorldMapTiles

// A feature's tile: its picture (`icon`, none when empty) over its name (the text of `key`), the
// name drawn smaller where a language's words are longer than the tile.
engine::ui::Button* FeatureTile(engine::Object* parent, const std::string& name, const std::string& key,
                                const std::string& icon, engine::Vec2 size, engine::Vec2 at);

// A theme button of the world map's theme bar: the theme's picture with its name, a selection
// mark while its theme is shown, and the grey look of a theme that cannot be chosen. Selecting
// it shows the scenery and buttons of its theme (`worldmapGo`), deselecting hides them.
class WorldmapSelectThemeUI : public BaseButtonUI {
public:
    static constexpr const char* GRAY_MATERIAL = "gray";
    WorldmapType worldmapType = WorldmapType::Worldmap0;
    engine::Ref<engine::Object> selectedGo;
    std::vector<engine::Ref<engine::Object>> worldmapGo;
    engine::Ref<engine::ui::Image> myImage;
    std::string grayMaterial = GRAY_MATERIAL;
    std::function<void(WorldmapType)> onClick;

    static WorldmapSelectThemeUI* Create(engine::Object* parent, const std::string& name, const std::string& label,
                                         const std::string& picture, engine::Vec2 size, engine::Vec2 position,
                                         WorldmapType type);
    // Keeps the handler; an open theme in its own colours and tappable, else grey and not.
    void SetData(const std::string& image, std::function<void(WorldmapType)> click, bool isOpen);
    void OnClickBtn() override;
    void Select();
    void Deselect();
    bool IsSelected() const;
    bool IsOpen() const { return isOpen_; }

private:
    bool isOpen_ = true;
    engine::Ref<engine::Object> tickGo_;
};

// A badge marker that listens to one badge kind from the moment it is made.
class WorldMapBadge : public BadgeUI {
public:
    WorldMapBadge(BadgeType type, engine::Object* marker) {
        Type = type;
        Go = marker;
    }
    // A red dot in the top right corner of `button`, shown while its kind's count is above 0.
    static WorldMapBadge* Attach(engine::Object* button, BadgeType type, engine::Vec2 corner);
};

// The red dot of a widget that the map itself shows and hides (no badge kind).
engine::Object* MakeBadgeDot(engine::Object* parent, engine::Vec2 position);

// A button with a countdown under its name and a red dot of its own, that calls `callback` when
// tapped.
class TimedBadgeButtonUI : public BaseButtonUI {
public:
    engine::Ref<engine::Object> badgeUI; // may be absent
    std::function<void()> callback;
    void OnClickBtn() override;

protected:
    // Builds a `T` whose countdown is held in `time`.
    template <class T>
    static T* Build(engine::Object* parent, const std::string& name, const std::string& key, engine::Ref<TimeRemainUI> T::*time);
};

class SalebundleButtonUI : public TimedBadgeButtonUI {
public:
    engine::Ref<TimeRemainUI> timeRemainUI;

    // The offer's tile ("worldmap/<id>" names it, see WorldMapTiles).
    static SalebundleButtonUI* Create(engine::Object* parent, const std::string& name, const std::string& key);

    void SetData(bool isActive, bool isActiveTimeRemain, int64_t timeRemain, int badgeCount, std::function<void()> cb);
    void SetData(bool isActiveTimeRemain, int64_t timeRemain, int badgeCount, std::function<void()> cb);
    void SetTimeRemain(bool isActive, int64_t time);
    void SetBadge(int count);
};

class WorldMapChampionPackageButtonUI : public TimedBadgeButtonUI {
public:
    engine::Ref<TimeRemainUI> Time;

    static WorldMapChampionPackageButtonUI* Create(engine::Object* parent, const std::string& name, const std::string& key);
    // Counts down to `timeEndSeconds` on the synced clock.
    void UpdateTimeRemainUI(int64_t timeEndSeconds);
    void UpdateBadge(bool v);
};

class WorldmapInvestItemUI : public BaseButtonUI {
public:
    static constexpr int DAYS = 30;
    engine::Ref<engine::ui::Text> numberDayLb;
    engine::Ref<TimeRemainUI> timeRemain;

    static WorldmapInvestItemUI* Create(engine::Object* parent, const std::string& name, const std::string& key);
    // From the shop record: no counter once the plan is used up, the days left while today's
    // reward waits, else the countdown to the end of the game day.
    void SetData();
};

// The world map's rewarded-video button: the base tap with its click sound and animation; the
// screen it opens shows the rewards, so the button takes none.
class RewardItemData;
class AdsButtonUI : public BaseButtonUI {
public:
    void Awake() override;
    void SetData(const RewardItemData*) {}
};

// The tournament's button: the base tap only; its lock and name objects are screen data.
class WorldmapTournamentItemUI : public BaseButtonUI {
public:
    engine::Ref<engine::Object> lockGo, tournamentNameGo;
};

// The player card: the name (the account's, else the linked account's, else the device's) and the
// country; a tap opens the backup screen.
class UserInfoUI : public engine::Component {
public:
    engine::Ref<engine::ui::Text> nameLb, countryLb;
    engine::Ref<engine::ui::Image> countryImg;

    static UserInfoUI* Create(engine::Object* parent, const std::string& name, engine::Vec2 position);
    static std::string ShownName();
    void Refresh();
    void OnClickBtnBackupRestore();
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

// A drop-down panel of further buttons: closes itself at the next touch (within 30 s of opening),
// on a scroll of the map, and whenever it is shown again.
class WorldmapOtherItemUI : public engine::Component {
public:
    static constexpr float WATCH_SECONDS = 30.0f;
    engine::Ref<engine::Object> otherGo, btnDownGo;
    bool isShow = false;

    void OnEnable() override;
    void OnClickShowOther();
    void OnClickHideOther();
    void OnScrollValueChanged(engine::Vec2 position);

private:
    engine::Routine Watch();
    engine::RoutineHandle watch_;
};

// The floating offer balloon: drifts between its points and counts down; red in its last day.
// Where its points would take it over something it must keep clear of (the map's buttons where
// they stand on the screen now), the whole drift moves up or down to the nearest open strip.
// Anchored in a slot of the map's edge groups, it bobs in its slot instead, over nothing else.
// It is shown on whole units only: a drift slower than a unit a frame changes the screen only
// when it crosses one.
class SwingController : public engine::Component {
public:
    static constexpr int64_t TOTAL_SECOND_ONE_DAY = 86400;
    static constexpr float CLOSE_ENOUGH = 0.002f;
    // Steps and reach of the search for an open strip, in the parent's units.
    static constexpr float CLEAR_STEP = 8, CLEAR_REACH = 480, CLEAR_MARGIN = 6;
    float lerpTime = 1.5f;
    std::vector<engine::Vec3> listPointRandom;
    engine::Ref<TimeRemainUI> timeRemainUI;
    engine::Ref<engine::Object> badgeUI; // may be absent
    engine::Vec3 oldPos{0, 0, 0}, targetPos{0, 0, 0};
    bool move = false;
    std::function<void()> onClick;
    // What the balloon keeps clear of, as rectangles in its parent's space; the world map
    // installs it (its map buttons and its edge buttons).
    std::function<std::vector<engine::LocalRect>()> keepClearOf;
    // The vertical shift of the points that keeps the drift clear (0: the points as given).
    float clearShift = 0;

    // How far an anchored balloon bobs up and down in its slot.
    static constexpr float BOB = 3;
    // A tile of the event "worldmap/<id>" (see WorldMapTiles) drifting between `points`.
    static SwingController* Create(engine::Object* parent, const std::string& name, const std::string& key,
                                   std::vector<engine::Vec3> points);
    // Bobs around `slot` from now on (the points become the slot and a step above and below it);
    // the keep-clear shift no longer applies.
    void Anchor(engine::Vec3 slot);
    bool IsAnchored() const { return anchored_; }
    void SetData(int64_t timeRemain, std::function<void()> click, int badgeCount);
    void SwingClick();
    void StopMoveAndReset();
    void Update() override;
    // The countdown's colour for `timeRemain` seconds.
    static engine::Color CountdownColor(int64_t timeRemain);
    // Finds the shift that keeps the drift clear again (after a scroll of the map) and heads
    // for the shifted target when it changed.
    void KeepClear();
    // The rectangle the balloon covers at `point` (its parent's space), and the one its whole
    // drift covers with the current shift.
    engine::LocalRect RectAt(engine::Vec3 point) const;
    engine::LocalRect DriftArea() const;

private:
    void ChooseTarget();
    // The shift closest to 0 that keeps the drift clear of `keep` and inside the parent; with
    // none within reach, the one that covers least of it.
    float FindClearShift(const std::vector<engine::LocalRect>& keep) const;
    engine::LocalRect AreaWith(float shift) const;
    engine::Vec3 exact_{0, 0, 0};  // where the drift is, between whole units
    engine::Vec3 shown_{0, 0, 0};  // where it was last put on the screen
    bool placed_ = false;
    bool anchored_ = false;
};

// Whether two rectangles overlap (touching edges do not).
bool RectsOverlap(const engine::LocalRect& a, const engine::LocalRect& b);
// The smallest rectangle holding both.
engine::LocalRect RectsUnion(const engine::LocalRect& a, const engine::LocalRect& b);
