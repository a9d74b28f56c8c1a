#include "foundation/scenes/SceneUtils.h"

#include <exception>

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
        if (Deactive.IsAlive()) Deactive();
    });
    m->AddScreen(SceneNameConstants::SHOP, index, onActive, onDeactive);
}

void SceneUtils::SetStateButton(engine::ui::Button* btn, bool interactable) {
    if (!btn) return;
    btn->SetInteractable(interactable);
    engine::Color disabled = btn->colors().disabledColor;
    engine::Color c = interactable ? engine::Color::White() : disabled;
    for (auto* t : btn->gameObject()->GetComponentsInChildren<engine::ui::Text>(true)) {
        t->SetColor(c);
        for (auto* s : t->gameObject()->GetComponents<engine::ui::Shadow>()) s->SetEnabled(interactable);
    }
    for (auto* i : btn->gameObject()->GetComponentsInChildren<engine::ui::Image>(true)) i->SetColor(c);
}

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
