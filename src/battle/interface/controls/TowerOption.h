#pragma once
// The tower ring menu: the only way the player spends battle gold on towers. A tap on a build
// spot or on a tower opens a ring of buttons around the spot: the four basic towers on an empty
// spot; on a tower its upgrades, its two skills (at the top level), selling and rallying. Every
// priced option works by press-then-confirm: the first press previews (range circle, information
// panel; on an empty spot a see-through ghost of the tower) and turns the button into a confirm
// button, the second press carries the action out.
// The menu moves no gold itself: it raises the battle events and calls the tower's own
// operations, and the battle controller charges or refunds the gold on those events.
//
// Slots: 0-3 the basic towers on an empty spot; on a tower below the last level but one slot 4
// upgrades; from the last level but one the three branches of the top level are slots 0
// (branch 0), 1 (branch 1) and 6 (branch 2); slot 5 sells, slot 3 rallies a tower with troops
// (a tower with two flags: slot 2 the first, slot 3 the second); on a top-level tower slots 0
// and 1 buy its two skills.
#include <string>
#include <utility>
#include <vector>

#include "battle/interface/hud/UIManager.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "foundation/events/MulticastEvent.h"

class BaseTower;
class TowerPointController;
class TowerButton;
namespace engine::ui {
class Button;
class Image;
class Text;
} // namespace engine::ui

class TowerOption : public engine::Component, public UIGameplay {
public:
    enum class ACTION : int { BUILD = 0, UPGRADE = 1, SELL = 2, RALLY = 3, SKILL = 4, RALLY2 = 5 };
    static constexpr int SLOT_COUNT = 7;
    static constexpr int BASIC_TOWER_COUNT = 4;
    // Canvas units from the spot to the centre of each option, and from that centre to the far
    // edge of an option with its price or pips: the ring is kept that far inside the HUD's bars.
    static constexpr float RING_RADIUS = 92, OPTION_EXTENT = 52;
    // Where the HUD's bars begin, in canvas units from the screen's centre (the HUD is laid out
    // from there): the read-outs and the selected unit's panel above, the hero portraits, skills
    // and item bag below.
    static constexpr float HUD_TOP_EDGE = 262, HUD_BOTTOM_EDGE = 250;
    static TowerOption* Instance();

    TowerPointController* tpc = nullptr;
    std::vector<TowerButton*> myButton;
    MulticastEvent<> HideEvent;

    void Awake() override;
    void OnDestroy() override;

    void Open() override;
    void Close() override;
    UI_STATE GetUIType() const override { return UI_STATE::SOFT; }
    bool IsOpen() const;

    void CallOptionAtPoint(TowerPointController* point);
    // The towers a tower can become, as (level, branch): level + 1 branch 0 below the last level
    // but one, the three branches of the top level from there; empty at the top.
    static std::vector<std::pair<int, int>> NextLevels(const BaseTower* tower);
    void HandleOnPressed(TowerButton* t, ACTION a);
    void HandleOnConfirmed(TowerButton* t, ACTION a);
    // A tower just taken from the pool goes up on `spot`: the spot's marker hides, the tower stands
    // there and the battle hears of a new tower.
    static void PlaceNewTower(TowerPointController* spot, BaseTower* tower);
    // The ghost tower shown on the ring's spot by a first BUILD press: taken from the tower
    // pool, placed but never readied, so it neither attacks nor counts as the spot's tower
    // (`tpc->myTower` stays empty). It goes back to the pool on the confirmation, on another
    // BUILD press and when the ring closes.
    BaseTower* PreviewTower() const { return preview_.Get(); }
    static constexpr float GHOST_ALPHA = 0.5f;

private:
    void PlaceAt(engine::Vec3 world);
    void ShowPreview(int kind);
    void RemovePreview();
    static engine::Ref<TowerOption> instance_;
    engine::Ref<BaseTower> preview_;
    std::vector<std::pair<engine::Ref<engine::Renderer>, float>> ghostAlphas_;
};

class TowerButton : public engine::Component {
public:
    using TowerButtonEvent = MulticastEvent<TowerButton*, TowerOption::ACTION>;
    static inline TowerButtonEvent OnPressed, OnPressedNotUnlock, OnConfirmed, OnNotEnoughGold;

    int id = 0;
    TowerOption::ACTION myAction = TowerOption::ACTION::BUILD;
    bool isLock = false, isConfirm = false, notEnough = false;
    int iCost = 0;
    // For BUILD and UPGRADE: the tower offered (kind, level, branch); for SKILL the skill slot.
    int kind = 0, level = 0, branch = 0;
    int nextIndex = 0;  // UPGRADE: the index in NextLevels of the tower offered (-1 none)
    engine::ui::Image* icon = nullptr;
    engine::ui::Text* cost = nullptr;
    engine::ui::Button* button = nullptr;
    std::string OriginImage;
    std::string lockImage = "UI/RingMenu/locked", confirmImage = "UI/RingMenu/confirm", flagImage = "UI/RingMenu/flag",
                flagImage2 = "UI/RingMenu/flag2",
                sellImage = "UI/RingMenu/sell";
    // A skill's level frame (shown on skill buttons only) and its pips, earned up to the level.
    static constexpr int SKILL_PIPS = 3;
    engine::Object* skillFrame = nullptr;
    engine::ui::Image* skillLevel[SKILL_PIPS] = {};

    void Awake() override;
    void OnDestroy() override;
    // Sets the button up for an action on a tower (the ring's tower; BUILD: none).
    void Init(BaseTower* tower, TowerOption::ACTION action);
    void PressButton();
    // The press and the confirmation without a touch, for the developer auto-build: OnPressed
    // with this button's own action (the argument is not used), OnConfirmed with `action`.
    void FakeOnPressed(TowerOption::ACTION action);
    void FakeOnConfirmed(TowerOption::ACTION action);
    void HandleOnPressedOther(TowerButton* t, TowerOption::ACTION a);
    void HandleOnGoldChange();
    int GetNextTowerIndex() const { return id == 0 || id == 4 ? 0 : (id == 6 ? 2 : 1); }
    std::string CostText() const;
    bool Shown() const;

private:
    void SetAffordable(bool affordable);
};
