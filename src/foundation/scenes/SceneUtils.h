#pragma once
// Shortcuts to the shop and small UI helpers.
#include <any>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "foundation/core/Callback.h"
#include "foundation/events/NotificationCenter.h"

namespace engine {
class Object;
class SpriteRenderer;
namespace ui {
class Button;
class Image;
} // namespace ui
} // namespace engine

class SceneUtils {
public:
    // Selects a tab of the open shop (the shop screen installs it).
    static std::function<void(engine::Object* shop, int tab)> selectShopTab;

    static bool IsSceneActive(const std::string& nameScene);
    static void GoToShop(int index, NoParamCallback Deactive = {});
    static void SetStateButton(engine::ui::Button* btn, bool interactable);
    static void SetStateButton(engine::ui::Button* btn, bool interactable, engine::Color colorActive);
    static void SetAlpha(engine::SpriteRenderer* renderer, float alpha);
    static void SetAlpha(engine::ui::Image* image, float alpha);
    static void PostNotificationUpdateData(std::shared_ptr<NotificationCenter::Hashtable> data);
};
