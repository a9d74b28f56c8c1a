#pragma once
// StartWaveButtons: the start-wave buttons at the gates as the floors under the HUD see them
// (the map registers one per gate and shows those of the next wave, a boss hides them). The
// HUD's StartButtonManager is the one set of buttons; it registers itself when it wakes.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

class StartWaveButtons : public engine::Component {
public:
    static StartWaveButtons* Instance() { return current_.Get(); }
    // A button for gate `id`, standing at the gate's first marker.
    virtual void RegisterButton(engine::Vec3 position, int id) = 0;
    virtual void ShowButton(int id, float duration) = 0;
    virtual void SortAllBtn() = 0;
    virtual void HideAllBtn() = 0;
    virtual void SetCanShowButton(bool can) = 0;

protected:
    static inline engine::Ref<StartWaveButtons> current_;
};
