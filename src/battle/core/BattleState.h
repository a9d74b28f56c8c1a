#pragma once
// BattleState: the running battle as the floors under its controller see it (units, bullets,
// effects and the kinds). The battle's controller (battle/game/GameController) is the one
// battle state; it registers itself when it wakes and is gone when it is destroyed, so the
// floors below ask this and never name the controller.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class BaseUnit;
class UnitBody;
namespace engine {
class Collider2D;
}

// The wave controller's calls that a boss makes while it walks the waves itself.
class IBattleWaves {
public:
    virtual ~IBattleWaves() = default;
    virtual void StartWave(int wave) = 0;
    virtual void StopWaitAutoNextWave() = 0;
};

class BattleState : public engine::Component {
public:
    // The running battle; none between battles.
    static BattleState* Instance() { return current_.Get(); }
    static bool IsEndGame() { return isEndGame; }
    static inline bool isEndGame = false;

    int activeEnemy = 0;
    float limitWidth = 0;
    float limitHeight = 0;

    // The unit (or unit body) a physics collider belongs to.
    virtual BaseUnit* GetAndUpdateUnit(engine::Collider2D* other) = 0;
    virtual UnitBody* GetAndUpdateUnitBody(engine::Collider2D* other) = 0;
    // The battle's waves; none before the start-up made them.
    virtual IBattleWaves* Waves() const = 0;
    virtual void SetLastEnemy(bool value) = 0;
    // Ends the battle (once), won or lost.
    virtual void UpdateUI(bool isVictory) = 0;

protected:
    static inline engine::Ref<BattleState> current_;
};
