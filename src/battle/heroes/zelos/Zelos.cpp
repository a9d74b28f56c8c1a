/*
 * Gives a melee hero his basic strike, a chance of a voice clip with each attack, and move orders
 * that can be held back. Move stores the destination and either starts walking or sets a flag,
 * which Update checks until the skill animation ends or another state takes over.
 */
#include "battle/heroes/zelos/Zelos.h"

#include <nlohmann/json.hpp>

#include "foundation/util/RandomUtils.h"

void Zelos::ReadFields(const nlohmann::json& f) {
    BaseHero::ReadFields(f);
    if (auto it = f.find("voiceSound"); it != f.end() && it->is_object()) VoiceSound = Unit::HeroSound::FromJson(*it);
}

void Zelos::Attack() {
    BaseUnit* t = target.Get();
    if (isDead || !IsLiveUnit(t) || t->IsDeath()) return;
    float damage = RandomUtils::Range(minDamage, maxDamage);
    // A roll of zero or less deals no hit, yet the sound and the attack event still follow.
    if (damage > 0) EventAttack(damage, damageType, AttackType::MELEE, this, t);
    soundModule.PlaySound(Unit::SoundType::ATTACK);
    OnHeroDealDamageAttack.Raise();
}

void Zelos::HeroAttack() {
    BaseHero::HeroAttack();
    if (float(RandomUtils::Range(0, 100)) < VoiceSound.ratio) {
        // The chance was already rolled above, so the copy carries a ratio of 100.
        Unit::HeroSound always = VoiceSound;
        always.ratio = 100;
        soundModule.PlayClip(always, -1, true);
    }
}

void Zelos::Move(engine::Vec3 position, bool isAI) {
    heroMoveType = isAI ? HeroMoveType::AI : HeroMoveType::NOT_AI;
    // The replaced move must not report itself as completed.
    movementModule.StopMoveIgnoreCallback();
    movementModule.timeRallyCurrent = 0;
    position_ = position;
    if (animationModule.InfoIsTag("skill"))
        movePending_ = true;  // the walk starts when the skill animation is over
    else
        StartMove();
    // Set for a held order too, since Update drops the order in any other state.
    myState = StateUnit::MOVE;
}

void Zelos::StartMove() {
    movePending_ = false;
    animationModule.SetTriggerAnimation("move0");
    engine::Ref<BaseHero> self(this);
    movementModule.Move(position_, moveSpeed, heroMoveType, [this, self](engine::Vec3 p) {
        if (self) HandleOnMoveComplete(p);
    });
}

void Zelos::Update() {
    BaseHero::Update();
    if (!movePending_) return;
    if (isDead || myState != StateUnit::MOVE) {
        movePending_ = false;  // the order was overtaken (death, stun, a new state)
        return;
    }
    if (!animationModule.InfoIsTag("skill")) StartMove();
}
