#pragma once
// The controller of the loading overlay "LoadingScene": a full-screen touch blocker with a
// loading image that is shown or not as the caller of ShowLoading asked.
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "foundation/scenes/NxController.h"

class LoadingScene : public NxController {
public:
    engine::Ref<engine::Object> img;
    bool isShowImage = true;
    static constexpr const char* HOURGLASS = "UI/Frames/loading_hourglass";

    void Awake() override;
    void OnEnable() override;
    // Builds the overlay's scene under its root.
    static void Build(engine::Object* root);
};
