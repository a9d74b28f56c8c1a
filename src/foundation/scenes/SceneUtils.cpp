/*
 * Opens the shop or switches the tab of one already open, and sets the look of buttons, sprites
 * and images. The shop calls go through the scene manager and do nothing while there is none.
 * Enabling or disabling a button relies on a small component kept on the button's own object,
 * which remembers the colour of each graphic under it so that a later enable can bring it back.
 */
#include "foundation/scenes/SceneUtils.h"

#include <exception>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/Log.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/scenes/SceneNameConstants.h"
#include "foundation/time/TimeManager.h"

std::function<void(engine::Object*, int)> SceneUtils::selectShopTab;

bool SceneUtils::IsSceneActive(const std::string& nameScene) {
    NxSceneManager* m = NxSceneManager::Instance();
    return m && m->IsSceneInAnyStack(nameScene);
}

void SceneUtils::GoToShop(int index, NoParamCallback Deactive) {
    NxSceneManager* m = NxSceneManager::Instance();
    if (!m) return;
    // An open shop only changes its tab, with a negative index taken as 0 (-1 selects tab 0);
    // Deactive is attached only when a new shop screen is added below.
    if (m->IsSceneInAnyStack(SceneNameConstants::SHOP)) {
        try {
            engine::Object* shop = m->GetRoot(SceneNameConstants::SHOP);
            if (shop && selectShopTab) selectShopTab(shop, index > 0 ? index : 0);
        } catch (const std::exception& e) {
            Log::Exception(e);
        }
        return;
    }
    m->Close(false, {});
    NxCallBackDelegate onActive([](NxController*) { TimeManager::Instance().SetTimeCountCurrent(); });
    NxCallBackDelegate onDeactive([Deactive](NxController*) {
        // Checked when the shop goes away, not when it opens: the object the callback is bound to
        // may have been destroyed in between.
        if (Deactive.IsAlive()) Deactive();
    });
    m->AddScreen(SceneNameConstants::SHOP, index, onActive, onDeactive);
}

namespace {
// The colours a button's pictures and words were built with, noted the first time its state is
// set: an enabled button shows each in its own colour again (a coloured plate stays coloured, its
// white label white) rather than all of them plain white.
class BuiltColours : public engine::Component {
public:
    // The first call for a graphic records the colour it has at that moment, so it must come
    // before anything recolours the graphic.
    engine::Color Of(engine::ui::Graphic* g) {
        for (auto& [kept, colour] : kept_)
            if (kept.Get() == g) return colour;
        kept_.emplace_back(g, g->color());
        return g->color();
    }

private:
    std::vector<std::pair<engine::Ref<engine::ui::Graphic>, engine::Color>> kept_;
};
} // namespace

void SceneUtils::SetStateButton(engine::ui::Button* btn, bool interactable) {
    if (!btn) return;
    btn->SetInteractable(interactable);
    engine::Object* o = btn->gameObject();
    auto* built = o->GetComponent<BuiltColours>();
    if (!built) built = o->AddComponent<BuiltColours>();
    const engine::Color disabled = btn->colors().disabledColor;
    for (auto* t : o->GetComponentsInChildren<engine::ui::Text>(true)) {
        // Read even when disabling: otherwise the first disable would overwrite the built colour
        // before it was noted, and the next enable would restore the disabled one.
        const engine::Color own = built->Of(t);
        t->SetColor(interactable ? own : disabled);
        for (auto* s : t->gameObject()->GetComponents<engine::ui::Shadow>()) s->SetEnabled(interactable);
    }
    for (auto* i : o->GetComponentsInChildren<engine::ui::Image>(true)) {
        const engine::Color own = built->Of(i);
        i->SetColor(interactable ? own : disabled);
    }
}

// Touches only the first text found and takes the active colour from the caller, so no built
// colours are kept here.
void SceneUtils::SetStateButton(engine::ui::Button* btn, bool interactable, engine::Color colorActive) {
    if (!btn) return;
    btn->SetInteractable(interactable);
    if (auto* t = btn->gameObject()->GetComponentInChildren<engine::ui::Text>(true))
        t->SetColor(interactable ? colorActive : btn->colors().disabledColor);
}

void SceneUtils::SetAlpha(engine::SpriteRenderer* renderer, float alpha) {
    if (renderer) renderer->SetAlpha(alpha);
}

void SceneUtils::SetAlpha(engine::ui::Image* image, float alpha) {
    if (image) image->SetAlpha(alpha);
}

void SceneUtils::PostNotificationUpdateData(std::shared_ptr<NotificationCenter::Hashtable> data) {
    if (!NotificationCenter::DefaultCenter()) NotificationCenter::CreateDefaultCenter();
    if (NotificationCenter* c = NotificationCenter::DefaultCenter()) c->PostNotification(nullptr, "UpdateData", std::move(data));
}
