#pragma once
// The snowflake balance wherever a Christmas screen places it: a snowflake icon and the number,
// refreshed on each exchange and each quest claim while the label is enabled.
#include <any>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "foundation/widgets/UiForward.h"

class SnowFlakesUI : public engine::Component {
public:
    engine::Ref<engine::ui::Text> quantityLb;

    // An icon with the balance beside it, under `parent`.
    static SnowFlakesUI* Create(engine::Object* parent, const std::string& name, engine::Vec2 position);
    void OnEnable() override;
    void OnDisable() override;
    void HandleUpdate(engine::Component*, const std::any&);
    void Show();
};
