/*
 * Keeps isOpen in step with the window: OnShow raises it, and OnHide or a data restore drops it,
 * with the restore handler held from Awake to OnDestroy.
 */
#include "liveops/seasonal/greatwar/OfflineEventScene.h"

#include "foundation/events/EventManager.h"
#include "foundation/scenes/NxSceneManager.h"
#include "liveops/events/battleorder/BattleOrderEvent.h"
#include "liveops/events/framework/EventService.h"

void OfflineEventScene::Awake() {
    SeasonalScene::Awake();
    EventManager::OnRestoreData.Add(EventManager::NoParamEvent::Handler::Bind(this, &OfflineEventScene::HandleOnRestoreData));
    EventService::Instance().SetNotifyOpenEventScene(false);
}

void OfflineEventScene::OnEnable() {
    SeasonalScene::OnEnable();
    // The scene manager can be null, so it is tested before being asked whether WorldMap is
    // active.
    if (NxSceneManager* m = NxSceneManager::Instance(); m && m->IsSceneActive("WorldMap")) BattleOrder::Exchange().SetFirstOpenWorldmap();
}

void OfflineEventScene::OnShow() {
    isOpen = true;
    SeasonalScene::OnShow();
}

void OfflineEventScene::OnHide() { isOpen = false; }

void OfflineEventScene::OnDestroy() {
    // Remove is given a handler bound to the same object and method as in Awake, so the two must
    // change together.
    EventManager::OnRestoreData.Remove(EventManager::NoParamEvent::Handler::Bind(this, &OfflineEventScene::HandleOnRestoreData));
}

void OfflineEventScene::HandleOnRestoreData() { isOpen = false; }
