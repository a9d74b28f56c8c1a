#pragma once
// How a hero moves: in a straight line at constant speed (engagement approaches, returns to the
// rally point), or along the path-finding agent of the map's walkable area (the player's orders).
// A point the agent cannot reach falls back to a straight walk. The module also keeps the
// hero's facing, rally and next points, the order flags and the map limits. Every point it
// stores through its own operations is normalised to (x, y, y / 10).
#include <functional>

#include "battle/heroes/core/HeroTypes.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

class BaseHero;
namespace engine {
class Component;
class NavAgent2D;
}

namespace Unit {

class BaseHeroMovementModule {
public:
    using MoveComplete_t = std::function<void(engine::Vec3)>;

    engine::Ref<engine::NavAgent2D> agent;
    BaseHero* myHero = nullptr;
    engine::Component* btnHeroUI = nullptr;  // the hero's button on the HUD (its IHeroButtonUI)
    MoveType moveType = MoveType::NORMAL;
    HeroMoveType heroMoveType = HeroMoveType::NOT_AI;
    MoveComplete_t onMoveComplete;
    engine::Vec3 direction{1, 0, 0};
    engine::Vec3 NextPoint, RallyPoint;
    float MoveSpeed = 0;
    bool CanControl = true;
    float timeRallyCurrent = 0;
    bool CheckMoveBack = false;
    bool MoveReady = false;
    bool IsMove = false;
    float timeMove = 0;
    float LimitMoveFast = 0;
    bool canMove = true;
    float LimitWidth = 0, LimitHeight = 0;

    // Wires the agent's events (once, when the hero object is created).
    void Setup(BaseHero* hero, engine::NavAgent2D* navAgent);
    // One engine frame of a straight move (a kind with its own way of moving steps its own).
    virtual void Step(float dt);

    BaseHeroMovementModule() = default;
    BaseHeroMovementModule(const BaseHeroMovementModule&) = delete;
    BaseHeroMovementModule& operator=(const BaseHeroMovementModule&) = delete;
    virtual ~BaseHeroMovementModule() = default;
    virtual void Move(engine::Vec3 position, float moveSpeed, HeroMoveType type, MoveComplete_t onComplete);
    virtual void MoveComplete(engine::Vec3 position);
    void MoveNotAI(engine::Vec3 position);
    void MoveAI(engine::Vec3 position);
    void StopMove();
    void StopMoveIgnoreCallback();
    void UpdateDirection(engine::Vec3 position);
    void SetDirection(engine::Vec3 dir);
    bool IsFlip() const { return direction.x >= 0; }
    bool CheckCanMove() const;
    bool CheckCanMoveBack() const;
    // True when the point lies outside the limits (never with a limit of 0).
    bool CheckLimitPositionMap(engine::Vec3 position) const;

    void SetRallyPoint(engine::Vec3 p);
    void SetNextPoint(engine::Vec3 p);
    void SetLimitMap(float width, float height) { LimitWidth = width, LimitHeight = height; }
    void SetLimitMoveFast(float v) { LimitMoveFast = v; }
    void SetCanMove(bool v) { canMove = v; }
    void SetMoveType(MoveType t) { moveType = t; }
    void SetTimeRallyCurrent(float t) { timeRallyCurrent = t; }
    void SetCheckMoveBack(bool v) { CheckMoveBack = v; }
    void SetCanControl(bool v) { CanControl = v; }
    void SetMoveReady(bool v) { MoveReady = v; }

    static engine::Vec3 Normalise(engine::Vec3 p) { return {p.x, p.y, p.y / 10.0f}; }
    // The hero's sprite on a sorting layer: "unit" among the units, "bullet" above them in a flight.
    void SetSortingLayer(const char* layer);

protected:
    void StopAgent();
    // A point the agent cannot reach: the move goes on straight (a walk; a flight stays one).
    virtual void MoveStraightInstead() { MoveNotAI(NextPoint); }
    // How long a straight move from the hero to `position` takes at `MoveSpeed` (0 without a speed).
    float TimeTo(engine::Vec3 position) const;

private:
    bool wired_ = false;
};

} // namespace Unit
