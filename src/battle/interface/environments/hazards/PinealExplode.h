#pragma once
// The pineal pod: a map hazard the player taps (tag "pineal_explode"). Asleep until the first
// wave starts; then a tap makes it explode (area damage to enemies around it, flying ones too,
// and a stun when the pineal-explosion record has a stun time) and it recharges for the record's
// cooldown, during which taps do nothing.
#include <memory>
#include <string>

#include "battle/core/units/UnitTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "foundation/events/MulticastEvent.h"

class PinealExplodeData;
namespace engine {
class Animator;
class ParticleEmitter;
} // namespace engine

class PinealExplode : public engine::Component {
public:
    static constexpr const char* TAG = "pineal_explode";
    static constexpr int DAMAGE_CIRCLE = 37;
    static constexpr int STUN_CIRCLE = 42;
    static constexpr int BLAST_EFFECT = 87;
    static constexpr int HIT_LAYER = 11;

    std::string sound;
    engine::Ref<engine::Animator> myAnim;
    engine::Ref<engine::ParticleEmitter> particle;
    std::shared_ptr<PinealExplodeData> data;
    bool isReady = false;

    // Template fields: "sound", "particle" (the name of the child holding the burst).
    void ReadFields(const nlohmann::json& fields) override;
    void Start() override;
    void OnDestroy() override;
    void HandleNewWaveStarted(int wave);
    void OnClickBtn();
    void Init(float damage, float region, DamageType damageType, float stunTime, engine::Vec3 position);
    // The pineal-explosion record: the first row of its table.
    static std::shared_ptr<PinealExplodeData> LoadRecord();

private:
    engine::Routine Recharge();
    engine::Routine ShowBurst();
    std::string particleName_;
    MulticastEvent<int>::Handler waveHandler_;
    engine::RoutineHandle recharge_;
};
