#pragma once
// The summon screen "SummonScene": a screen controller with nothing of its own beyond the base
// controller's life cycle; the game opens it by name only. Its layout is a bare panel with a way
// back.
#include "foundation/scenes/NxController.h"

class SummonScene : public NxController {
public:
    static constexpr const char* SCENE_NAME = "SummonScene";
    void Awake() override;
};
