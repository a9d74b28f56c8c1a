#pragma once
// The click guard: an invisible full-screen image that swallows touches for a short real time
// after every button press. It is one restartable timer: a press while it blocks moves the end
// out to cover the newer press too, so an older press never lifts the guard early.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "foundation/widgets/UiForward.h"

class BlockDoubleClickLoading : public engine::Component {
public:
    static engine::Ref<BlockDoubleClickLoading> instance;
    engine::Ref<engine::ui::Image> loadingImg;

    void Awake() override;
    void OnDestroy() override;

    // Blocks for `delayTime` seconds of real time (or longer when a block is running already).
    void ShowLoading(float delayTime);
    void SetWaitSecondClick(float time) { ShowLoading(time); }
    // Shows and hides the blocking image at once.
    void ShowLoading();
    void HideLoading();
    bool IsBlocking() const;

private:
    engine::Routine IBlock();
    engine::RoutineHandle timer_;
    double until_ = 0;
};
