/*
 * Builds the window's two tabs and hooks the event into the world map. Both tabs show only while
 * EnhanceSupport::IsOpen() holds, and FillContent reaches each tab's content through its Ref,
 * skipping one that gives null. Install wraps the world map's two function hooks around what they
 * held before and adds a refresh step that brings the sign-in day and the quests up to date. The
 * balloon made by the first hook is shared with the second, which reads the event's record anew at
 * each update.
 */
#include "liveops/events/enhance/EnhanceSupportScene.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/scenes/NxApplication.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "liveops/events/enhance/EnhanceShopContent.h"
#include "liveops/events/enhance/EnhanceSupportContent.h"
#include "liveops/events/framework/EventRecords.h"
#include "liveops/events/framework/EventService.h"
#include "meta/worldmap/WorldMapEvents.h"
#include "meta/worldmap/WorldMapWidgets.h"

using engine::Object;

std::vector<std::string> EnhanceSupportEventScene::TabKeys() const { return {"event/tab_enhance_event", "event/tab_enhance_shop"}; }

bool EnhanceSupportEventScene::TabShown(int) const { return EnhanceSupport::IsOpen(); }

bool EnhanceSupportEventScene::TabBadge(int i) const { return i == TAB_EVENT && EnhanceSupport::GetNumberCanReceiveEnhanceSupport() > 0; }

void EnhanceSupportEventScene::BuildContent(int i, Object* parent) {
    if (i == TAB_EVENT) eventContent = EnhanceSupportContent::Create(parent);
    else shopContent = EnhanceShopContent::Create(parent, SHOP_VIEWS);
}

void EnhanceSupportEventScene::FillContent(int i) {
    if (i == TAB_EVENT) {
        if (auto* c = eventContent.Get()) c->Show();
    } else if (auto* c = shopContent.Get()) {
        c->SetData();
    }
}

namespace EnhanceSupportScenes {

void Install() {
    EnhanceSupport::Install();
    NxApplication::RegisterController<EnhanceSupportEventScene>(EnhanceSupportEventScene::SCENE_NAME);
    // While the event runs, its balloon bobs among the events' tiles with its countdown and its
    // waiting rewards; a tap marks the event seen this run and opens it.
    static engine::Ref<SwingController> balloon;
    static constexpr int kEnhanceSupport = 50;
    // The earlier hook is copied into the new one and called first; assigning without it would
    // drop every tile installed before. Each call of Install wraps once more, so it has to run
    // only once.
    auto build = WorldMapEvents::buildButtons;
    WorldMapEvents::buildButtons = [build](engine::Object* bar) {
        if (build) build(bar);
        if (!bar) return;
        // Its tile bobs in its place among the events' tiles at the map's edge.
        SwingController* b = SwingController::Create(bar, "BtnEnhanceSupport", "worldmap/enhance_support", {});
        WorldMapEvents::leftButtons.emplace_back(b->gameObject());
        // The tile starts hidden, and updateBadges alone decides when it shows.
        b->gameObject()->SetActive(false);
        balloon = b;
    };
    auto update = WorldMapEvents::updateBadges;
    WorldMapEvents::updateBadges = [update] {
        if (update) update();
        SwingController* b = balloon.Get();
        // There is nothing to update until a bar has been built.
        if (!b) return;
        BaseEventItemData* record = EventRecords::Get(kEnhanceSupport);
        const bool open = record && EnhanceSupport::IsOpen();
        if (open)
            b->SetData(record->TimeRemain(), [] {
                // The record is looked up again at the tap, so the callback does not depend on the
                // pointer of this update.
                if (BaseEventItemData* r = EventRecords::Get(kEnhanceSupport)) r->FirstOpened = true;
                EventService::Instance().OpentEvent(static_cast<EventType>(kEnhanceSupport));
            }, EnhanceSupport::GetNumberCanReceiveEnhanceSupport());
        b->gameObject()->SetActive(open);
    };
    EventMapButtons::AddRefreshStep([] { EnhanceSupport::UpdateAtWorldMap(); });
}

} // namespace EnhanceSupportScenes
