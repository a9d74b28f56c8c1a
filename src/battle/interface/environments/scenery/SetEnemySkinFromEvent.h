#pragma once
// An enemy template's event look: while a live event of `eventType` is open for the player, an
// enemy made from the template wears `animatorEvent` instead of `animatorDefault`. The look is
// chosen when the enemy is made and kept for its life, even when the event closes meanwhile.
// The shipped looks: art/event_skins.csv and animators/Enemies/Events/.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class BaseEnemy;

class SetEnemySkinFromEvent : public engine::Component {
public:
    std::string animatorDefault, animatorEvent;  // animator controller paths
    int eventType = -1;
    engine::Ref<BaseEnemy> baseEnemy;
    // Whether the live event of a kind is open now (the live-event service installs it; none:
    // every event counts as closed).
    static inline std::function<bool(int eventType)> isOpenEvent;

    // Template fields: "animatorDefault", "animatorEvent", "eventType".
    void ReadFields(const nlohmann::json& fields) override;
    void Awake() override;
    std::string GetAnimastor() const;
    void SetReference();

private:
    bool applied_ = false;
};
