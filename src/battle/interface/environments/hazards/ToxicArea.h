#pragma once
// Toxic ground: every non-flying unit inside is poisoned (effect 21: damage per second, slower
// movement and attacks by the poison stat record), refreshed every TIME_CHECK seconds; a unit
// that walks out loses the poison at once (GroundArea).
#include "battle/interface/environments/hazards/GroundArea.h"

class ToxicArea : public GroundArea {
public:
    static constexpr int EFFECT_ID = 21;
    static constexpr int LAYER = 14;
    float EFFECT_TIME = 3;
    float TIME_CHECK = 2;
    float damagePerSec = 10;

    // Template fields: "damagePerSec", "effectTime", "timeCheck".
    void ReadFields(const nlohmann::json& fields) override;
    void DealDamage() override;

protected:
    float Period() const override { return TIME_CHECK; }
    int AreaLayer() const override { return LAYER; }
    int ShownEffect() const override { return EFFECT_ID; }
};
