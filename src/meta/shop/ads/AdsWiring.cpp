/*
 * Registers the ads record, has the root scene create the ads manager, and gives the battle's
 * reward popup its video hooks. The hooks look up the manager at each call, since it does not
 * exist yet when Install runs.
 */
#include "meta/shop/ads/AdsWiring.h"

#include "battle/interface/scenes/GamePlayScene.h"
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
    // Comes first because the manager's limits and counts are read from this record.
    RegisterRecord();
    RootSceneBuilder::ExtraObjects().push_back(
        [](engine::Object* root) { engine::Object::Create("AdsManager", root)->AddComponent<AdsManager>(); });
    NxApplication::RegisterController<RewardVideoScene>(RewardVideoScene::SCENE_NAME);
    // The battle's reward popup offers its video for the gems once more.
    RewardPopupScene::canShowVideo = [] {
        return AdsManager::Instance && AdsManager::Instance->IsCanShowAds(AdsPlacementType::REWARD_END_GAME);
    };
    RewardPopupScene::showVideo = [](std::function<void(bool)> done) {
        if (!AdsManager::Instance) {
            // Answered at once, so the popup is not left waiting.
            done(false);
            return;
        }
        AdsManager::Instance->ShowAds(AdsPlacementType::REWARD_END_GAME, std::move(done));
    };
}
