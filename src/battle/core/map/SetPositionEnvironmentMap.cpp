/*
 * Gives active scenery sprites their depth from their world y, through a component that stays on
 * the map just for the length of one call.
 */
#include "battle/core/map/SetPositionEnvironmentMap.h"

#include "battle/core/map/EnvironmentUtils.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/core/Log.h"

void SetPositionEnvironmentMap::Set() {
    // Inactive objects are not searched, and a disabled renderer on an active object is passed
    // over too.
    for (engine::SpriteRenderer* r : object().GetComponentsInChildren<engine::SpriteRenderer>(false))
        if (r->isActiveAndEnabled()) Environments::PlaceAtDepth(r->gameObject());
}

void SetPositionEnvironmentMap::PrepareMap(engine::Object* map) {
    if (!map) return;
    engine::Object* env = map->FindChild("Environment");
    if (!env) {
        Log::Error("Environment null");
        return;
    }
    auto* step = env->AddComponent<SetPositionEnvironmentMap>();
    step->Set();
    env->RemoveComponent(step);
}
