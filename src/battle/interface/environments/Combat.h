#pragma once
// The endless fight: scenery of a soldier and an enemy trading blows at random intervals of 0 to
// 2 s until the battle is won, when the soldier stands and the enemy falls. After a defeat the
// fight goes on.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "foundation/events/MulticastEvent.h"

namespace engine {
class Animator;
}

class Combat : public engine::Component {
public:
    engine::Ref<engine::Animator> soldierAnim;
    engine::Ref<engine::Animator> enemyAnim;
    int soldierBlows = 0, enemyBlows = 0;

    // Template fields: "soldier", "enemy" (the names of the fighters' child objects).
    void ReadFields(const nlohmann::json& fields) override;
    void Start() override;
    void OnDestroy() override;
    void SoldierAttack();
    void EnemyAttack();
    void EventManager_FinishGame(bool isVictory);

private:
    std::string soldierName_ = "soldier", enemyName_ = "enemy";
    MulticastEvent<bool>::Handler finish_;
};

// One fighter of the endless fight: its death animation plays its fall sound.
class Combatant : public engine::Component {
public:
    std::string dieSound;
    int diedSounds = 0;
    void ReadFields(const nlohmann::json& fields) override;
    void Awake() override;
    void PlayDieSound();
};
