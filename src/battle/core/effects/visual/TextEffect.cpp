/*
 * Shows one combat word: picks a sprite for the kind, tilts it, restarts the animation and
 * schedules its end. This Init does not go through the base Init, so it sets up its own end timer.
 */
#include "battle/core/effects/visual/TextEffect.h"

#include <nlohmann/json.hpp>

#include "battle/core/TemplateReads.h"
#include "battle/core/effects/EffectTimer.h"
#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/util/RandomUtils.h"

void TextEffect::Init(TEXT_TYPE type) {
    lastType_ = type;
    const std::vector<std::string>* set = nullptr;
    switch (type) {
    case TEXT_TYPE::EXPLODE: set = &explodeText; break;
    case TEXT_TYPE::MAGIC: set = &magicText; break;
    case TEXT_TYPE::BOW: set = &bowText; break;
    case TEXT_TYPE::MELEE: set = &meleeText; break;
    case TEXT_TYPE::CRIT: set = &critText; break;
    case TEXT_TYPE::HEADSHOT: set = &headshotText; break;
    // This kind has a single sprite, so no set is chosen and the random pick is skipped.
    case TEXT_TYPE::ATK_SPEED:
        if (auto* r = myRenderer.Get(); r && !atkSpeedText.empty()) r->SetSprite(atkSpeedText);
        break;
    }
    // An empty list leaves the renderer's current sprite in place.
    if (set && !set->empty())
        if (auto* r = myRenderer.Get()) r->SetSprite((*set)[size_t(RandomUtils::Range(0, int(set->size())))]);
    SetRotation(float(RandomUtils::Range(-20, 21)));
    if (auto* a = myAnim.Get()) a->SetTrigger("idle");
    // A timer left from an earlier Init would end the new word too soon.
    BattleTimer::Stop(endCall_);
    if (liveTime > 0) endCall_ = BattleTimer::After(this, liveTime, [this] { PushEffect(); });
    else PushEffect();
}
