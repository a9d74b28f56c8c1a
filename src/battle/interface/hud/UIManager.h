#pragma once
// The battle HUD's controller and the one owner of its input state. It holds one UI_STATE at a
// time and at most one open panel (UIGameplay), turns each tap that the battle camera reports
// into the outcome the state waits for (a rally point, a target point, a deselection, a closed
// panel) and announces every change of state on the event bus, so that whoever waits for a
// tap's outcome can give up when the player does something else. The outcome event always
// comes before the return to FREE.
//
// Beside the state machine it keeps the read-outs (gold, lives, wave, speed), the panel with the
// selected unit's stats, the wave preview next to a start-wave button and the hero buttons.
//
// The ground tests: a tap point is walkable ground when it lies inside the map's playable area,
// and a rally point when it also lies near a lane (troops stand on the roads).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "battle/core/units/UnitTypes.h"
#include "data/table/DataTypes.h"

class BaseUnit;
class DynamicEffect;
class HeroButton;
class WaveInfoManager;
namespace engine {
class Object;
namespace ui {
class Text;
class Image;
} // namespace ui
} // namespace engine

enum class UI_STATE : int { FREE = 0, SOFT = 1, NORMAL = 2, HARD = 3, RALLY = 4, SELECT = 5, TARGET = 6, RALLY2 = 7 };

// A HUD panel that the manager opens and closes one at a time.
class UIGameplay {
public:
    virtual ~UIGameplay() = default;
    virtual void Open() = 0;
    virtual void Close() = 0;
    virtual UI_STATE GetUIType() const = 0;
};

class UIManager : public engine::Component {
public:
    static constexpr float LOCK_TIME = 0.05f;
    // How far from a lane's centre line a rally point may lie.
    static constexpr float RALLY_LANE_DISTANCE = 1.2f;
    // The wave counter's colour while the first wave waits to be called.
    static constexpr engine::Color WAVE_WAITING_COLOR{0.62f, 0.62f, 0.62f, 1};
    static UIManager* Instance();

    // The effects shown where a rally, a second rally or a target was accepted, and where one
    // was refused.
    int flagID = 240, flagID2 = 241, validID = 242, invalidID = 243;
    std::vector<HeroButton*> listBtnHero;
    engine::Object* scoreLb = nullptr;
    // Read-outs (may be absent: a headless HUD without texts).
    engine::ui::Text* textGold = nullptr;
    engine::ui::Text* textHealthStatus = nullptr;
    engine::ui::Text* textWaveStatus = nullptr;
    engine::ui::Image* ImgSpeedUp = nullptr;
    // The second arrow of the fast-forward mark, shown at any faster speed beside the first, each
    // `SPEED_ICON_SHIFT` canvas units off the button's centre.
    engine::ui::Image* ImgSpeedUp2 = nullptr;
    static constexpr float SPEED_ICON_SHIFT = 9;
    engine::ui::Text* speedText = nullptr;  // the speed in numbers on the speed button ("x2")
    std::vector<std::string> ListSpriteSpeedUp{"UI/Hud/speed_1", "UI/Hud/speed_2"};
    // The selected unit's panel: its picture, name and tag, and one row (an object with a text) per
    // figure. `magicDamage` is the ranged attack; the last five rows show in test builds only.
    engine::Object* unitInfo = nullptr;
    engine::ui::Image* unitIcon = nullptr;
    engine::ui::Text* unitName = nullptr;
    engine::ui::Text* unitTag = nullptr;
    engine::Object* health = nullptr;
    engine::ui::Text* healthText = nullptr;
    engine::Object* damage = nullptr;
    engine::ui::Text* damageText = nullptr;
    engine::Object* magicDamage = nullptr;
    engine::ui::Text* magicDamageText = nullptr;
    engine::Object* attackSpeed = nullptr;
    engine::ui::Text* attackSpeedText = nullptr;
    engine::Object* range = nullptr;
    engine::ui::Text* rangeText = nullptr;
    engine::Object* armor = nullptr;
    engine::ui::Text* armorText = nullptr;
    engine::Object* magicArmor = nullptr;
    engine::ui::Text* magicArmorText = nullptr;
    engine::Object* moveSpeed = nullptr;
    engine::ui::Text* moveSpeedText = nullptr;
    engine::Object* hpRegen = nullptr;
    engine::ui::Text* hpRegenText = nullptr;
    engine::Object* lifeSteal = nullptr;
    engine::ui::Text* lifeStealText = nullptr;
    engine::Object* critDamage = nullptr;
    engine::ui::Text* critDamageText = nullptr;
    engine::Object* critRate = nullptr;
    engine::ui::Text* critRateText = nullptr;
    engine::Object* respawnTime = nullptr;
    engine::ui::Text* respawnTimeText = nullptr;
    engine::Object* challengeGo = nullptr;
    WaveInfoManager* waveInfo = nullptr;
    // The controls that stay round the battlefield through a battle (the read-outs, pause and
    // speed, the score, the portraits with their skills, the bag). The camera frames the field
    // so that the build spots can always be brought out from under them.
    std::vector<engine::Object*> frameControls;
    // Panels that come and go with a selection (the selected unit's panel) count as shown: the
    // view does not move each time one opens.
    std::vector<engine::Object*> framePanels;
    // How far the shown frame controls reach in from the screen's top and bottom edges (screen
    // pixels): {top band, bottom band}.
    engine::Vec2 FrameBands() const;
    // The controls pinned to the screen's corners that the two fitted ones sit between: the
    // read-outs and the speed button (the unit panel between them and the buttons at the top right),
    // the bag and its item bar (the bar between the last portrait and the bag).
    engine::Object* topBar = nullptr;
    engine::Object* speedGo = nullptr;
    engine::Object* bagGo = nullptr;
    engine::Object* itemBar = nullptr;
    // The least scale a fitted control takes in its row; with less room it moves to a row of its
    // own (the unit panel under the buttons, the item bar above the portraits' buy-back row).
    static constexpr float MIN_FIT_SCALE = 0.7f;
    // The height of the buy-back offers' row over the portraits (canvas units).
    static constexpr float BUY_BACK_ROW = 40;
    // Places and scales the unit panel and the item bar to the room the screen leaves them, so that
    // at any window size no control of the HUD covers another. Sets only what changed.
    void FitHud();

    bool isLock = false;
    UIGameplay* currentUI = nullptr;
    engine::Ref<BaseUnit> currentUnit;
    // Ground tests of a world point; replaceable (tests, maps with other rules).
    std::function<bool(engine::Vec2)> terrainTest;
    std::function<bool(engine::Vec2)> rallyRangeTest;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void LateUpdate() override;

    UI_STATE myUIState() const { return state_; }
    // Stores the state and announces it, also when it does not change.
    void myUIState(UI_STATE s);
    void TryOpenUI(UIGameplay* ui);
    void CloseCurrentUI(bool isFree);
    // A tap the camera accepted, as a world point.
    void CameraController_Instance_OnTap(engine::Vec3 worldPoint);
    void CameraController_Instance_OnCameraMove();
    void Unlock() { isLock = false; }
    bool IsTerrain(engine::Vec2 p) const;
    bool IsRallyRange(engine::Vec2 p) const;

    void UpdateUISpeedUp(int speed);
    int SpeedPicture() const { return speedPicture_; }

    // Makes `count` hero buttons (with their skill buttons) under this object.
    void CreateHeroButtons(int count);
    void ShowWaveInfo(engine::Vec2 position, const std::vector<int>& gates);
    void HideWaveInfo();
    bool IsWaveInfoShown() const { return waveInfoShown_; }
    const std::vector<int>& WaveInfoGates() const { return waveInfoGates_; }
    void CheckShowChallengeButton();
    void OnButtonChallengeClick();

    // Read-outs; public for the battle-state events.
    void HandleOnGoldChange();
    void HandleOnHealthChange();
    void HandleOnWaveChange();
    void HandleSelectUnit(BaseUnit* unit);
    // The outcome markers, whoever raised the outcome.
    void EventManager_RallyDone(engine::Vec3 pos, bool isSuccess);
    void EventManager_Rally2Done(engine::Vec3 pos, bool isSuccess);
    void EventManager_TargetDone(engine::Vec3 pos, bool isSuccess);
    void SetEffectOnMap(engine::Vec3 pos, int id);
    void HandleDeselectUnit(BaseUnit* unit);
    // Rewrites every row from the selected unit's current figures; nothing without one. Runs on
    // the selection and after each of the selected unit's damage taken or dealt and effect added
    // or removed, never by polling. Those events come before their figures settle (an effect is
    // announced before it applies its change), so they mark the panel and the frame's end
    // rewrites it once.
    void ShowStat();
    void HandleOnTakeDamage(float, DamageType, AttackType, BaseUnit*, BaseUnit*) { statChanged_ = true; }
    void HandleOnDealDamage(float, DamageType, AttackType, BaseUnit*, BaseUnit*) { statChanged_ = true; }
    void HandleOnNewEffectAdd(DynamicEffect*) { statChanged_ = true; }
    void HandleOnEffectRemove(BaseUnit*, DynamicEffect*) { statChanged_ = true; }
    // The test-build rows show only in test builds.
    void CheckActiveStatTest();
    void ShowStatTest();
    std::string GoldText() const;
    std::string HealthText() const;
    std::string WaveText() const { return waveText_; }

private:
    void Subscribe(bool on);
    void HandleOnGetKilledUnit(float, DamageType, AttackType, BaseUnit*, BaseUnit* target);
    // The panel's five handlers on a unit's own events: each stands there once while on.
    void WatchUnit(BaseUnit* unit, bool on);
    static engine::Ref<UIManager> instance_;
    UI_STATE state_ = UI_STATE::FREE;
    bool waveInfoShown_ = false;
    bool statChanged_ = false;
    std::vector<int> waveInfoGates_;
    std::string waveText_;
    int speedPicture_ = 0;
    bool subscribed_ = false;
};
