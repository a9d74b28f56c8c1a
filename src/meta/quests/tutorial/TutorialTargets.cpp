/*
 * Turns a target's text into a screen point and, the other way, moves a UI object onto such a
 * point. ScreenPoint splits the text, finds the object it names and ends in one of two
 * projections: World through the battle camera for things on the battlefield, ScreenOfUI through
 * the root canvas for controls. No result is kept here, so a point holds for the moment of the
 * call and has to be asked for again once the camera or the control has moved.
 */
#include "meta/quests/tutorial/TutorialTargets.h"

#include <vector>

#include "battle/core/map/MapController.h"
#include "battle/interface/controls/StartButtonManager.h"
#include "battle/interface/controls/StartWaveButton.h"
#include "battle/interface/controls/TowerOption.h"
#include "battle/interface/hud/CameraController.h"
#include "battle/towers/TowerPointController.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/scenes/NxSceneManager.h"

namespace Tutorial::Targets {

namespace {
std::optional<engine::Vec2> World(engine::Vec3 world) {
    auto* cam = CameraController::Instance();
    if (!cam) return std::nullopt;
    return cam->WorldToScreenPoint(world);
}

// Reads the leading integer, so "2:5" gives 2. Text that has no number or one too large for an int
// makes stoi throw, and the caller's fallback is returned instead.
int Number(const std::string& s, int fallback) {
    try {
        return std::stoi(s);
    } catch (...) {
        return fallback;
    }
}
} // namespace

std::optional<engine::Vec2> ScreenOfUI(engine::Object* o) {
    if (!o || !o->activeInHierarchy()) return std::nullopt;
    auto* canvas = o->GetComponentInParent<engine::ui::Canvas>();
    if (!canvas) return std::nullopt;
    auto* root = canvas->rootCanvas();
    // A canvas that reports no root stands as its own root.
    if (!root) root = canvas;
    return root->ToScreen(engine::ui::RectTransform::Of(o)->WorldCenter());
}

void PlaceAtScreen(engine::Object* o, engine::Vec2 screen) {
    if (!o) return;
    auto* rt = engine::ui::RectTransform::Of(o);
    auto* canvas = o->GetComponentInParent<engine::ui::Canvas>();
    if (!canvas) return;
    auto* root = canvas->rootCanvas();
    if (!root) root = canvas;
    // Move by the difference between where the centre is and where it should be, in the
    // parent's units (the canvas scale).
    rt->Apply();
    const engine::Vec2 now = rt->WorldCenter();
    const engine::Vec2 want = root->FromScreen(screen);
    // Canvas space is the screen's pixels; the anchored position is in the canvas's own units.
    const float scale = root->scaleFactor() > 0 ? root->scaleFactor() : 1.0f;
    // The offset is in pixels and is divided by the scale: at scale 2, a centre 100 pixels too far
    // left moves the anchored position by 50.
    rt->SetAnchoredPosition(rt->anchoredPosition() + (want - now) / scale);
    rt->Apply();
}

std::optional<engine::Vec2> ScreenPoint(const std::string& target, engine::Vec3 position) {
    if (target.empty()) return World(position);
    // Only the first colon splits, so "ring:1:2" gives kind "ring" and rest "1:2". Without a colon
    // the whole text is the kind and the rest is empty.
    const auto colon = target.find(':');
    const std::string kind = target.substr(0, colon);
    const std::string rest = colon == std::string::npos ? "" : target.substr(colon + 1);
    if (kind == "ui") {
        auto* scenes = NxSceneManager::Instance();
        engine::Object* root = scenes ? scenes->GetRoot("GamePlay") : nullptr;
        return ScreenOfUI(root ? root->FindChild(rest) : nullptr);
    }
    if (kind == "spot") {
        auto* map = Map::MapController::Instance();
        if (!map) return std::nullopt;
        auto spots = map->gameObject()->GetComponentsInChildren<TowerPointController>(true);
        int i = Number(rest, -1);
        if (i < 0 || i >= int(spots.size())) return std::nullopt;
        return World(spots[size_t(i)]->gameObject()->position());
    }
    if (kind == "wave") {
        auto* buttons = StartButtonManager::Instance();
        if (!buttons) return std::nullopt;
        auto shown = buttons->ShownButtons();
        // An unreadable index falls back to the first shown button here, whereas for "spot" it
        // falls back to -1 and yields nothing.
        int i = Number(rest, 0);
        if (i < 0 || i >= int(shown.size())) return std::nullopt;
        return World(shown[size_t(i)]->gameObject()->position());
    }
    if (kind == "ring") {
        auto* ring = TowerOption::Instance();
        if (!ring || !ring->IsOpen()) return std::nullopt;
        const auto second = rest.find(':');
        const int action = Number(rest.substr(0, second), -1);
        // "ring:1:2" asks for action 1 and kind 2; "ring:1" leaves the kind at -1, which lets the
        // first shown button of that action match.
        const int towerKind = second == std::string::npos ? -1 : Number(rest.substr(second + 1), -1);
        for (TowerButton* b : ring->myButton)
            if (b && b->Shown() && int(b->myAction) == action && (towerKind < 0 || b->kind == towerKind))
                return ScreenOfUI(b->gameObject());
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace Tutorial::Targets
