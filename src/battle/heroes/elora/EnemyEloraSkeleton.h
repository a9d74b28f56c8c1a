#pragma once
// EnemyEloraSkeleton: what the boss Elora's capture leaves in place of a captured hero. It is a
// hero on the player's side with a stat row of its own that never attacks: it stands where the
// captured unit stood, can be fought and killed, follows the orders given to the captured hero
// and the captured soldier's walks, and drags the hidden captured unit along. After `cooldown` seconds, at its own death, or when
// the captured unit dies or is switched off, it goes: it calls `onDisable(owner, skeleton)` once
// (the capture releases the unit, or kills it when the skeleton died) and is destroyed one
// second later. Skeletons are made one per capture and not pooled.
#include <functional>
#include <memory>
#include <string>

#include "battle/heroes/BaseHero.h"

class BaseHeroData;
namespace engine {
class AnimatorController;
}

class EnemyEloraSkeleton : public BaseHero {
public:
    using DisableCallback = std::function<void(BaseUnit* owner, BaseUnit* skeleton)>;

    std::shared_ptr<BaseHeroData> heroData;
    DisableCallback onDisable;
    engine::Ref<BaseUnit> owner;
    float cooldown = 0;
    bool expired = false;
    engine::Color selectedColorDefault = engine::Color::White();

    // "selectedColorDefault" [r,g,b,a] besides the hero's fields.
    void ReadFields(const nlohmann::json& fields) override;

    void SetHeroData(std::shared_ptr<BaseHeroData> data, float lifeTime, BaseUnit* captured, DisableCallback callback);
    void InitHero(bool isFirst) override;
    void UpdateManually() override;
    void SelectUnit() override;
    void SetData(const BaseUnitData* data) override;
    void Expire();
    // The aura shows the captured hero's selection (none for a soldier), in `color`.
    void SetAuraSelection(std::shared_ptr<const engine::AnimatorController> auraController, engine::Color color);
    // A captured soldier's place changed (its barrack rallied it), and it arrived there.
    void HandleOnPositionSoldierChanged(engine::Vec3 position);
    void HandleOnSoldierMoveDone(engine::Vec3 position);

protected:
    void HandleOnGetKilled(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                           BaseUnit* target) override;

private:
    void HandleOnOwnerGetKilled(float, DamageType, AttackType, BaseUnit*, BaseUnit*) { Expire(); }
    void HandleOnHeroMove(engine::Vec3 position);
    void RemoveEventListener(BaseUnit* captured);
    void IEDestroy();
};
