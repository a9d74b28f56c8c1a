#pragma once
// What the battle draws under the units once the map is read: the map's ground (its background
// terrain tiled over the playable area) and the roads along its lanes.
#include "engine/core/Component.h"

class BattleFieldView : public engine::Component {
public:
    static constexpr float TILE = 1.2f;
    void Update() override;
    bool Built() const { return built_; }

private:
    void Build();
    bool built_ = false;
};
