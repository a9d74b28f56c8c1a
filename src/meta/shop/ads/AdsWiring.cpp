#include "meta/shop/ads/AdsWiring.h"

#include "engine/core/Object.h"
#include "foundation/scenes/NxApplication.h"
#include "foundation/scenes/RootSceneBuilder.h"
#include "meta/shop/ads/AdsManager.h"
#include "meta/shop/ads/RewardVideoScene.h"
#include "state/user/BaseUser.h"

void AdsWiring::RegisterRecord() {
    BaseUser::RegisterRecord(RecordSlot::AdsData, [] { return std::make_unique<AdsData>(); });
}

void AdsWiring::Install() {
    RegisterRecord();
    RootSceneBuilder::ExtraObjects().push_back(
        [](engine::Object* root) { engine::Object::Create("AdsManager", root)->AddComponent<AdsManager>(); });
    NxApplication::RegisterController<RewardVideoScene>(RewardVideoScene::SCENE_NAME);
}
