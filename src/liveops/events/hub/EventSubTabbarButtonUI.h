#pragma once
// A sub-tab button inside an event tab's content: its name on a button, a selected look and a
// badge.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "foundation/widgets/UiForward.h"

class EventSubTabbarButtonUI : public engine::Component {
public:
    engine::Ref<engine::Object> selectedGo, badgeGo;

    // A button named `name` with the text `label` under `parent`; `onClick` runs on each click.
    static EventSubTabbarButtonUI* Create(engine::Object* parent, const std::string& name, const std::string& label,
                                          engine::Vec2 size, engine::Vec2 position, std::function<void()> onClick = nullptr);

    // The selected look as `isActive`, the badge as `canReceive`.
    void SetData(bool canReceive, bool isActive);
    bool IsActive() const;
    void SetActive(bool v);
    void UpdateBadge(bool v);
};
