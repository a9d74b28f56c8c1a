/*
 * Turns a move order into a timed straight walk or a path walk by the navigation agent, and
 * reports its end through one completion callback. Move stores the target and the callback, then
 * the chosen start sets timeMove, whose value above 0 tells Step that a walk is under way. Step
 * moves the hero itself on a straight walk; on a path walk the agent's events set the facing and
 * the end. Arrivals and stops meet in MoveComplete. Setup must have supplied the agent before a
 * path walk can be used.
 */
#include "battle/heroes/core/BaseHeroMovementModule.h"

#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "battle/heroes/BaseHero.h"
#include "engine/core/Object.h"
#include "engine/nav/NavAgent2D.h"

namespace Unit {

namespace {
float Length(engine::Vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
} // namespace

void BaseHeroMovementModule::Setup(BaseHero* hero, engine::NavAgent2D* navAgent) {
    myHero = hero;
    agent = navAgent;
    // A later call replaces the hero and the agent but adds no second set of handlers, which would
    // run the completion logic twice per event. A null agent leaves wired_ false, so a later call
    // can still wire one.
    if (wired_ || !navAgent) return;
    wired_ = true;
    // The handlers test this handle before they touch the module, because the agent's event can
    // outlast the hero.
    engine::Ref<BaseHero> self(hero);
    navAgent->onDestinationInvalid.Add([this, self] {
        if (self) MoveStraightInstead();
    });
    navAgent->onDestinationReached.Add([this, self] {
        if (!self) return;
        timeMove = 0;
        MoveComplete(myHero->Position());
    });
    navAgent->onPathPointReached.Add([this, self](engine::Vec2) {
        if (!self) return;
        myHero->gameObject()->SetPosition(Normalise(myHero->Position()));
        if (agent) {
            engine::Vec2 n = agent->nextPoint();
            UpdateDirection({n.x, n.y, n.y / 10.0f});
        }
    });
    navAgent->onNavigationStarted.Add([this, self] {
        if (!self) return;
        myHero->gameObject()->SetPosition(Normalise(myHero->Position()));
        UpdateDirection(NextPoint);
    });
}

bool BaseHeroMovementModule::CheckCanMove() const {
    return myHero && !myHero->isStun() && !myHero->isDead && canMove;
}

void BaseHeroMovementModule::Move(engine::Vec3 position, float moveSpeed, HeroMoveType type, MoveComplete_t onComplete) {
    // A refused order changes nothing: the earlier target and its callback stay in place. An
    // accepted one replaces the earlier callback without calling it.
    if (!CheckCanMove()) return;
    NextPoint = Normalise(position);
    onMoveComplete = std::move(onComplete);
    MoveSpeed = moveSpeed;
    if (type == HeroMoveType::AI)
        MoveAI(NextPoint);
    else
        MoveNotAI(NextPoint);
    IsMove = true;
}

float BaseHeroMovementModule::TimeTo(engine::Vec3 position) const {
    return MoveSpeed > 0 && myHero ? Length(position - myHero->Position()) / MoveSpeed : 0;
}

void BaseHeroMovementModule::StopAgent() {
    if (auto* a = agent.Get()) {
        a->Stop();
        a->SetMaxSpeed(0);
    }
}

void BaseHeroMovementModule::SetSortingLayer(const char* layer) {
    if (engine::SpriteRenderer* r = myHero ? myHero->myRenderer.Get() : nullptr)
        if (r->sortingLayerName() != layer) r->SetSortingLayerName(layer);
}

void BaseHeroMovementModule::MoveNotAI(engine::Vec3 position) {
    moveType = MoveType::NORMAL;
    heroMoveType = HeroMoveType::NOT_AI;
    StopAgent();
    SetSortingLayer("unit");
    // Step counts this time down instead of measuring the distance left: 3 units at speed 2 give
    // 1.5 seconds.
    timeMove = MoveSpeed > 0 ? Length(position - myHero->Position()) / MoveSpeed : 0;
    UpdateDirection(position);
}

void BaseHeroMovementModule::MoveAI(engine::Vec3 position) {
    moveType = MoveType::NORMAL;
    heroMoveType = HeroMoveType::AI;
    SetSortingLayer("unit");
    timeMove = MoveSpeed > 0 ? Length(position - myHero->Position()) / MoveSpeed : 0;
    UpdateDirection(position);
    auto* a = agent.Get();
    if (!a) {
        // Falling back also sets heroMoveType to NOT_AI; left at AI, Step would wait for an agent
        // that does not exist.
        MoveNotAI(position);
        return;
    }
    a->Stop();
    a->SetMaxSpeed(MoveSpeed);
    // An unreachable point raises "destination invalid", which turns this into a straight walk.
    a->SetDestination({position.x, position.y});
}

void BaseHeroMovementModule::Step(float dt) {
    if (timeMove <= 0) return;
    if (heroMoveType == HeroMoveType::AI) {
        // On a path walk this is only a marker that the walk goes on; the arrival handler or
        // StopMove sets it to 0.
        timeMove = 1;
        return;
    }
    // A hero that cannot move keeps its remaining time and direction, so the straight walk resumes
    // where it paused.
    if (!CheckCanMove()) return;
    engine::Vec3 p = myHero->Position() + direction * (dt * MoveSpeed);
    timeMove -= dt;
    if (timeMove <= 0) p = NextPoint;  // no overshoot of the last frame
    myHero->gameObject()->SetPosition(Normalise(p));
    if (timeMove <= 0) MoveComplete(myHero->Position());
}

void BaseHeroMovementModule::MoveComplete(engine::Vec3 position) {
    // A flight drawn above the units lands among them again.
    SetSortingLayer("unit");
    IsMove = false;
    if (!onMoveComplete) return;
    // The callback is taken out and the member cleared before the call, since the callback may
    // start a new move and store its own.
    MoveComplete_t cb = std::move(onMoveComplete);
    onMoveComplete = nullptr;
    cb(position);
    // A completion that started another move keeps that move's completion.
}

// Stopping counts as completing: the callback runs with the place where the hero stands, not with
// NextPoint.
void BaseHeroMovementModule::StopMove() {
    StopAgent();
    timeMove = 0;
    MoveComplete(myHero ? myHero->Position() : engine::Vec3{});
}

void BaseHeroMovementModule::StopMoveIgnoreCallback() {
    onMoveComplete = nullptr;
    StopMove();
}

void BaseHeroMovementModule::UpdateDirection(engine::Vec3 position) {
    engine::Vec3 d = position - (myHero ? myHero->Position() : engine::Vec3{});
    float len = Length(d);
    // At zero distance the direction is zero rather than a division by 0, and SetDirection treats
    // x = 0 like a positive x.
    SetDirection(len > 0 ? d * (1.0f / len) : engine::Vec3{});
}

void BaseHeroMovementModule::SetDirection(engine::Vec3 dir) {
    direction = dir;
    if (myHero) myHero->SetFlip(direction.x >= 0);
}

bool BaseHeroMovementModule::CheckCanMoveBack() const {
    return myHero && Length(RallyPoint - myHero->Position()) >= 0.3f && !MoveReady;
}

bool BaseHeroMovementModule::CheckLimitPositionMap(engine::Vec3 p) const {
    // One limit of 0 switches off both tests. With limits 8 and 4, (-9, 0) is outside while (8, 4)
    // still counts as inside.
    if (LimitWidth == 0 || LimitHeight == 0) return false;
    return std::fabs(p.x) > LimitWidth || std::fabs(p.y) > LimitHeight;
}

void BaseHeroMovementModule::SetRallyPoint(engine::Vec3 p) { RallyPoint = Normalise(p); }
void BaseHeroMovementModule::SetNextPoint(engine::Vec3 p) { NextPoint = Normalise(p); }

} // namespace Unit
