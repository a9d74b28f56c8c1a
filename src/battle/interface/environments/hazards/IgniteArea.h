#pragma once
// Burning ground: every non-flying unit inside burns (effect 30) for damageIgnitePercent % of its
// maximum health per second, refreshed every LoopTime seconds (GroundArea).
#include "battle/interface/environments/hazards/GroundArea.h"

class IgniteArea : public GroundArea {
public:
    static constexpr int BURN_EFFECT = 30;
    float LoopTime = 1;
    float damageIgnitePercent = 1;
    float EffectTime = 2;
    float EffectId = 30;
    int Layer = 14;

    // Template fields: "LoopTime", "damageIgnitePercent", "EffectTime", "EffectId", "Layer".
    void ReadFields(const nlohmann::json& fields) override;
    void DealDamage() override;

protected:
    float Period() const override { return LoopTime; }
    int AreaLayer() const override { return Layer; }
    int ShownEffect() const override { return int(EffectId); }
};
