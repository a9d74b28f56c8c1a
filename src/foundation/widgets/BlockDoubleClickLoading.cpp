/*
 * Shows a click-swallowing image until a deadline on the real-time clock has passed. The timed
 * ShowLoading only moves the deadline and starts the routine when none is waiting; the routine
 * reads the deadline again each frame, so one routine serves overlapping requests. HideLoading
 * ends both the wait and the block.
 */
#include "foundation/widgets/BlockDoubleClickLoading.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "foundation/widgets/ScreenWidgets.h"

engine::Ref<BlockDoubleClickLoading> BlockDoubleClickLoading::instance;

void BlockDoubleClickLoading::Awake() {
    instance = this;
    engine::Object* canvasObj = engine::Object::Create("Canvas", gameObject());
    engine::ui::RectTransform::Of(canvasObj);
    auto* canvas = canvasObj->AddComponent<engine::ui::Canvas>();
    canvas->SetSortingOrder(30000); // an overlay canvas, above every screen
    loadingImg = ScreenWidgets::Blocker(canvasObj, "LoadingImg");
}

void BlockDoubleClickLoading::OnDestroy() {
    // A newer instance may have taken the static over in its Awake, so only the current holder
    // clears it.
    if (instance.Get() == this) instance.Reset();
}

bool BlockDoubleClickLoading::IsBlocking() const {
    engine::ui::Image* i = loadingImg.Get();
    return i && i->gameObject()->activeInHierarchy();
}

void BlockDoubleClickLoading::ShowLoading(float delayTime) {
    if (engine::ui::Image* i = loadingImg.Get()) i->gameObject()->SetActive(true);
    // A later call never shortens the block: with the end at 10.5, a call at 10.2 for 0.2 seconds
    // gives 10.4 and the end stays 10.5.
    until_ = std::max(until_, engine::Time::realtimeSinceStartup() + double(delayTime));
    if (!timer_.IsRunning()) timer_ = StartRoutine(IBlock());
}

engine::Routine BlockDoubleClickLoading::IBlock() {
    while (engine::Time::realtimeSinceStartup() < until_) co_await engine::NextFrame{};
    if (engine::ui::Image* i = loadingImg.Get()) i->gameObject()->SetActive(false);
}

void BlockDoubleClickLoading::ShowLoading() {
    if (engine::ui::Image* i = loadingImg.Get()) i->gameObject()->SetActive(true);
}

void BlockDoubleClickLoading::HideLoading() {
    timer_.Stop();
    // Left standing, the old end would win the max in the next timed ShowLoading and stretch a
    // short block.
    until_ = 0;
    if (engine::ui::Image* i = loadingImg.Get()) i->gameObject()->SetActive(false);
}
