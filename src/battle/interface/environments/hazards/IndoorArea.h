#pragma once
// A building that hides the units walking into it: inside, a unit's object is out of play
// (layer 2: no range detects it) and a ranged enemy's shooting range is switched off; walking
// out puts it back on the enemies' layer 8 with its range on. The area's own trigger must meet
// layers 2 and 8 (its template puts it on the "Indoor" layer).
#include "engine/core/Component.h"
#include "engine/physics/Collider2D.h"

class IndoorArea : public engine::Component, public engine::TriggerHandler2D {
public:
    static constexpr int HIDDEN_LAYER = 2;
    static constexpr int ENEMY_LAYER = 8;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
};
