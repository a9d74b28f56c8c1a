#pragma once
// TowerFigure: the look of the figure that stands on a tower's building (the tower's own
// picture, "Towers/tower_<kind>_<level>_<branch>"). It turns toward the tower's target, plays
// its attack frames each time the tower begins a shot (the shot leaves at the release event of
// the attack clip of the ShotFigure standing on the tower, or at ShooterTower::releaseTime on a
// tower without one) and its idle frames otherwise, and holds still
// while the tower is stunned or frozen. A mage or golem shot whose hit lands as it is fired (no
// bullet could fly) still sends the picture of the shot ("Shots/tower_<kind>_<level>_<branch>")
// from the figure to the enemy; the mages' balls, the golems' rocks and the magnetic golem's
// spikes are bullets of their own. Nothing here takes part in a battle rule.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class SpriteRenderer;
}

class BaseTower;

class TowerFigure : public engine::Component {
public:
    static constexpr float ATTACK_TIME = 0.4f;  // the attack frames' length
    static constexpr float IDLE_FRAME_TIME = 0.25f;
    static constexpr float SHOT_TIME = 0.25f, ROCK_TIME = 0.4f, ROCK_ARC = 0.9f;

    // Puts the figure's look on a tower that has none.
    static TowerFigure* Attach(BaseTower* tower);
    // A shot from the figure at the tower's target, when its line draws one.
    static void ShowShot(BaseTower* tower, class BaseUnit* target);
    // The picture of the tower's shot in flight.
    static std::string ShotSprite(const BaseTower* tower);

    void Update() override;
    // The figure's still picture: the tower template's own.
    const std::string& Still() const { return still_; }
    const std::string& ShownSprite() const { return shown_; }
    bool Attacking() const { return attackLeft_ > 0; }
    bool FacesRight() const;

private:
    void Show(const std::string& sprite);
    // The tower and the renderer of this object, found once and kept while they stay on it (a
    // component added later goes after them, so the first of each kind is still the one kept).
    BaseTower* Tower();
    engine::SpriteRenderer* Renderer();
    // Brings the two below up to Tower() and Renderer(), looking again only when the object's
    // components changed since the last look.
    void LookUp();
    engine::Ref<BaseTower> tower_;
    engine::Ref<engine::SpriteRenderer> renderer_;
    BaseTower* towerNow_ = nullptr;
    engine::SpriteRenderer* rendererNow_ = nullptr;
    uint32_t lookedAt_ = 0;  // the object's components version at the last look (0: none yet)
    int lastShots_ = -1, lastAttacks_ = -1;
    int attackFrames_ = -1, idleFrames_ = -1;
    float attackLeft_ = 0, clock_ = 0;
    std::string shown_, still_;
    std::vector<std::string> attackNames_, idleNames_;
    const std::string* shownName_ = nullptr;  // which of the kept names is shown
    const BaseTower* castFor_ = nullptr;
    bool isShooter_ = false;
};
