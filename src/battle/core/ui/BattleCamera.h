#pragma once
// BattleCamera: the battle's camera as the floors under the HUD see it (a boss's zoom moves its
// object, the waves ask where it looks). The HUD's CameraController is the one battle camera;
// it registers itself when it wakes.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

class BattleCamera : public engine::Component {
public:
    static BattleCamera* Instance() { return current_.Get(); }
    virtual engine::Vec3 Position() const = 0;

protected:
    static inline engine::Ref<BattleCamera> current_;
};
