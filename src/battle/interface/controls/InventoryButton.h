#pragma once
// The battle-item bag button of the HUD.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class InventoryButton : public engine::Component {
public:
    static InventoryButton* Instance() { return instance_.Get(); }
    void Awake() override { instance_ = this; }
    void OnDestroy() override {
        if (instance_.Get() == this) instance_.Reset();
    }
    void ShowButton() { shown = true; }
    bool shown = false;

private:
    static inline engine::Ref<InventoryButton> instance_;
};
