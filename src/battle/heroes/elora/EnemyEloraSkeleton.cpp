/*
 * Ties a skeleton hero to a captured unit and keeps the two together until the capture ends.
 * SetHeroData must come before InitHero, which uses the stat row, lifetime and owner stored there.
 * Orders flow from the owner to the skeleton through the owner's events, while UpdateManually
 * carries the skeleton's position back to the owner. The timer, either death and a switched-off
 * owner all end in Expire, which the expired flag lets run once per InitHero.
 */
#include "battle/heroes/core/HeroCalls.h"
#include "battle/heroes/elora/EnemyEloraSkeleton.h"

#include <nlohmann/json.hpp>

#include "battle/core/ListenOnce.h"
#include "battle/towers/barrack/Soldier.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "foundation/time/InvokeCallbackUtils.h"

using namespace HeroCalls;

void EnemyEloraSkeleton::ReadFields(const nlohmann::json& f) {
    BaseHero::ReadFields(f);
    if (auto it = f.find("selectedColorDefault"); it != f.end() && it->is_array() && it->size() >= 3) {
        auto& c = *it;
        // All three colours must be numbers or the default stays. A missing alpha counts as
        // opaque: [1, 0.5, 0] gives alpha 1.
        if (c[0].is_number() && c[1].is_number() && c[2].is_number())
            selectedColorDefault = {c[0].get<float>(), c[1].get<float>(), c[2].get<float>(),
                                    c.size() > 3 && c[3].is_number() ? c[3].get<float>() : 1.0f};
    }
}

void EnemyEloraSkeleton::SetHeroData(std::shared_ptr<BaseHeroData> data, float lifeTime, BaseUnit* captured,
                                     DisableCallback callback) {
    // Only stores the values; nothing starts until InitHero. A lifetime of zero or less means no
    // timer is set.
    heroData = std::move(data);
    cooldown = lifeTime;
    owner = captured;
    onDisable = std::move(callback);
}

void EnemyEloraSkeleton::InitHero(bool isFirst) {
    // The stat row, event hookup and selection controls are needed once; later calls only start
    // the life again.
    if (isFirst) {
        dataModule.LoadBaseData(heroData, this);
        UpdateEvent();
        SetControlUI();
    }
    Init();
    OnHeroInit.Raise();
    BaseUnit* captured = owner.Get();
    if (captured) {
        gameObject()->SetPosition(captured->Position());
        ListenOnce(captured->OnGetKilled, this, &EnemyEloraSkeleton::HandleOnOwnerGetKilled);
        if (auto* soldier = dynamic_cast<Soldier*>(captured)) {
            // The skeleton follows the soldier's walks to the places its barrack gives it.
            engine::Ref<EnemyEloraSkeleton> self(this);
            // The callback holds a reference rather than a bare pointer, so a soldier that
            // outlives the skeleton calls nothing. Each of these is a single slot, and assigning
            // it replaces what was there.
            soldier->OnPositionChanged = [self](engine::Vec3 p) {
                if (self) self->HandleOnPositionSoldierChanged(p);
            };
            soldier->OnMoveDone = [self](engine::Vec3 p) {
                if (self) self->HandleOnSoldierMoveDone(p);
            };
            SetAuraSelection(nullptr, selectedColorDefault);
        } else if (auto* hero = dynamic_cast<BaseHero*>(captured)) {
            std::shared_ptr<const engine::AnimatorController> aura;
            if (engine::Object* a = hero->gameObject()->FindChild("aura"))
                if (auto* anim = a->GetComponent<engine::Animator>()) aura = anim->runtimeAnimatorController();
            // The aura is null when the hero has no aura child or animator, and the skeleton's own
            // is then hidden.
            SetAuraSelection(aura, hero->selectedColor);
            ListenOnce(hero->OnHeroMove, this, &EnemyEloraSkeleton::HandleOnHeroMove);
            // The captured hero's buttons let go of a selection or a target choice under way.
            if (auto* button = hero->HeroButtonUI()) button->TryDeselect();
            if (auto* button = hero->SkillButtonUI()) button->TryDeselect();
        } else {
            SetAuraSelection(nullptr, selectedColorDefault);
        }
    } else {
        SetAuraSelection(nullptr, selectedColorDefault);
    }
    // The skeleton never strikes.
    attackModule.ReadyToAttack = false;
    attackModule.CanListenAttack = false;
    attackModule.canAttack = false;
    movementModule.SetCanControl(true);
    // Both points are set to where it stands now, so it does not walk off towards an older goal.
    movementModule.SetRallyPoint(Position());
    movementModule.SetNextPoint(Position());
    expired = false;
    gameObject()->SetActive(true);
    if (cooldown > 0) Scheduler().Invoke(this, &EnemyEloraSkeleton::Expire, cooldown);
}

void EnemyEloraSkeleton::UpdateManually() {
    BaseHero::UpdateManually();
    BaseUnit* captured = owner.Get();
    if (!captured) return;
    // Copied after the base update, so the captured unit gets this frame's position and not the
    // last one.
    captured->gameObject()->SetPosition(Position());
    // Checked last, because Expire lets go of the owner.
    if (!captured->gameObject()->activeSelf()) Expire();
}

void EnemyEloraSkeleton::SetAuraSelection(std::shared_ptr<const engine::AnimatorController> auraController,
                                          engine::Color color) {
    // The colour and the flag are kept even when there is no aura child to show them.
    selectedColor = color;
    const bool shown = auraController != nullptr;
    auraShown = shown;
    engine::Object* aura = gameObject()->FindChild("aura");
    if (!aura) return;
    if (auto* anim = aura->GetComponent<engine::Animator>()) anim->SetController(auraController);
    aura->SetActive(shown);
}

void EnemyEloraSkeleton::HandleOnPositionSoldierChanged(engine::Vec3 position) {
    position = Unit::BaseHeroMovementModule::Normalise(position);
    // The soldier does the walking, so the skeleton's own movement is stopped and it is placed
    // directly. Both points move along, leaving it no distance of its own to cover.
    movementModule.SetRallyPoint(position);
    movementModule.SetNextPoint(position);
    movementModule.StopMoveIgnoreCallback();
    // Triggered only when no move clip is playing; otherwise each position change would start the
    // walk again.
    if (!animationModule.InfoIsTag("move")) animationModule.SetTriggerAnimation("move0");
    gameObject()->SetPosition(position);
    myState = StateUnit::MOVE;
    movementModule.timeRallyCurrent = 0;
}

void EnemyEloraSkeleton::HandleOnSoldierMoveDone(engine::Vec3 position) {
    position = Unit::BaseHeroMovementModule::Normalise(position);
    movementModule.SetRallyPoint(position);
    movementModule.SetNextPoint(position);
    movementModule.StopMoveIgnoreCallback();
    gameObject()->SetPosition(position);
    myState = StateUnit::IDLE;
    SetTriggerAnim("idle0");
}

void EnemyEloraSkeleton::SelectUnit() {
    // While a unit is captured, selecting the skeleton selects that unit instead.
    if (BaseUnit* captured = owner.Get())
        captured->SelectUnit();
    else
        BaseHero::SelectUnit();
}

void EnemyEloraSkeleton::SetData(const BaseUnitData*) {
    // The data passed in is ignored; the row given to SetHeroData is the one in force.
    dataModule.LoadBaseData(heroData, this);
    UpdateEvent();
}

void EnemyEloraSkeleton::HandleOnGetKilled(float damage, DamageType type, AttackType attackType, BaseUnit* attacker,
                                           BaseUnit* tgt) {
    BaseHero::HandleOnGetKilled(damage, type, attackType, attacker, tgt);
    Expire();
}

void EnemyEloraSkeleton::HandleOnHeroMove(engine::Vec3 position) {
    movementModule.SetRallyPoint(position);
    movementModule.SetNextPoint(position);
    // Unlike with a soldier, the skeleton walks there itself, and the captured hero is drawn along
    // by UpdateManually.
    Move(position, true);
}

void EnemyEloraSkeleton::RemoveEventListener(BaseUnit* captured) {
    // An owner that is no longer live is left alone, with nothing unhooked from it.
    if (!IsLiveUnit(captured)) return;
    captured->OnGetKilled.Remove(CombatEvent::Handler::Bind(this, &EnemyEloraSkeleton::HandleOnOwnerGetKilled));
    if (auto* hero = dynamic_cast<BaseHero*>(captured))
        hero->OnHeroMove.Remove(gw::Callback<engine::Vec3>::Bind(this, &EnemyEloraSkeleton::HandleOnHeroMove));
    if (auto* soldier = dynamic_cast<Soldier*>(captured)) {
        soldier->OnPositionChanged = nullptr;
        soldier->OnMoveDone = nullptr;
    }
}

void EnemyEloraSkeleton::Expire() {
    if (expired) return;
    // Set before anything else, because the callback may kill the captured unit, whose OnGetKilled
    // event leads back here.
    expired = true;
    Scheduler().CancelInvoke(this, &EnemyEloraSkeleton::Expire);
    BaseUnit* captured = owner.Get();
    if (onDisable) {
        // Moved into a local first, so the member is already empty while the callback runs. It
        // runs before the owner is released because it needs both units.
        DisableCallback cb = std::move(onDisable);
        onDisable = nullptr;
        cb(captured, this);
    }
    RemoveEventListener(captured);
    owner = nullptr;
    RemoveAllEffect();
    gameObject()->SetActive(false);
    // Destruction waits a second with the object switched off, so code still running in this call
    // does not lose it.
    Scheduler().Invoke(this, &EnemyEloraSkeleton::IEDestroy, 1.0f);
}

void EnemyEloraSkeleton::IEDestroy() { engine::Object::Destroy(gameObject()); }
