/*
 * Heals the units inside a circle and, for those caught right at the start, also strips debuffs
 * and grants immortality. Entering gives a healing effect that is tracked in given_; leaving,
 * fading, disabling and returning each take healing off again. Fade comes from the live timer or
 * from the end of the battle, whichever is first, and the return follows half a second later.
 */
#include "battle/core/bullets/areas/HealingWard.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "battle/core/BattleState.h"
#include "battle/core/TemplateReads.h"
#include "battle/core/bullets/BulletUtils.h"
#include "battle/core/bullets/status/HealingEffect.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/units/BaseUnit.h"
#include "engine/core/Object.h"
#include "foundation/core/Constants.h"
#include "foundation/core/SoundManager.h"

void HealingWard::PoolReset() {
    BaseBullet::PoolReset();
    CancelInvoke();
    fading_ = false;
    isCanImmortal = true;
}

void HealingWard::Init(float range, float liveTime, float immortalTime_) {
    isCanImmortal = true;
    fading_ = false;
    if (auto* sound = SoundManager::Instance()) sound->PlayItemHealing();
    if (auto* c = gameObject()->GetComponent<engine::CircleCollider2D>()) c->SetRadius(range);
    SetLayer(LayerConstants::ALLY_ONLY);
    // Has to precede both timers below, as it would cancel them too.
    CancelInvoke();
    Invoke([this] { Fade(); }, liveTime);
    immortalTime = immortalTime_;
    // Units arriving after this moment are healed only, which keeps immortality from being handed
    // out for the ward's whole life.
    Invoke([this] { isCanImmortal = false; }, 0.2f);
}

void HealingWard::Update() {
    // Battle objects stop acting once the battle is over: the ward ends and lets go of its units.
    if (!isPooled && !fading_ && BattleState::IsEndGame() && BattleState::Instance()) Fade();
}

void HealingWard::Fade() {
    if (isPooled || fading_) return;
    // Raised before the layer change and the removal, so an entry reported meanwhile gives no new
    // healing. It also stops Update, which asks again while the battle is over, from starting
    // further return timers.
    fading_ = true;
    SetLayer(LayerConstants::DEFAULT);
    RemoveAllHealing();
    Invoke([this] { PushBullet(); }, 0.5f);
}

void HealingWard::PushBullet() {
    isCanImmortal = true;
    RemoveAllHealing();
    BaseBullet::PushBullet();
}

// Covers a deactivation that bypasses PushBullet; after a normal return the list is already empty
// and nothing happens.
void HealingWard::OnDisable() { RemoveAllHealing(); }

void HealingWard::OnTriggerEnter2D(engine::Collider2D& other) {
    if (isPooled || fading_) return;
    BaseUnit* unit = ResolveUnit(other);
    if (!unit) return;
    auto* spawner = EffectSpawner::Instance();
    if (!spawner) return;
    if (auto* heal = spawner->GetEffect<HealingEffect>(myEffect)) {
        heal->SetHealingData(unit, healPerSec, 0, this);
        heal->Init();
        // Whether the effect accepted the unit is read after Init, and refused ones are not
        // tracked.
        if (heal->isAcceptable) given_.push_back(heal);
    }
    if (isCanImmortal && immortalTime > 0) {
        unit->RemoveAllEffectDebuff();
        if (auto* imm = spawner->GetEffect<ImmortalEffect>(immortalEffectPrefab)) {
            imm->SetData(immortalTime, unit->Position(), unit, UnitSizeConstants::GetUnitSize(unit->mySize), false);
            imm->Init();
        }
    }
}

void HealingWard::OnTriggerExit2D(engine::Collider2D& other) {
    BaseUnit* unit = other.gameObject() ? other.gameObject()->GetComponent<BaseUnit>() : nullptr;
    if (unit) RemoveHealing(unit);
}

void HealingWard::RemoveHealing(BaseUnit* unit) {
    // Every effect of the ward's template on the unit goes, whichever ward gave it.
    for (DynamicEffect* e : unit->GetEffects(myEffect))
        if (e && e->IsAttached()) e->OnGetRemove();
    std::erase_if(given_, [](const engine::Ref<HealingEffect>& r) { return !r || !r->IsAttached(); });
}

void HealingWard::RemoveAllHealing() {
    // The list is moved out first, so a removal that reaches back into the ward cannot alter what
    // the loop walks over. Effects that now name another ward are left in place.
    auto list = std::move(given_);
    given_.clear();
    for (auto& r : list)
        if (HealingEffect* e = r.Get(); e && e->IsAttached() && e->myWard.Get() == this) e->OnGetRemove();
}

int HealingWard::HealedCount() const {
    int n = 0;
    for (auto& r : given_)
        if (r && r->IsAttached()) ++n;
    return n;
}
