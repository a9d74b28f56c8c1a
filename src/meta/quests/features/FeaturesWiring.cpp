#include "meta/quests/features/FeaturesWiring.h"

#include "battle/game/GameController.h"
#include "foundation/scenes/NxApplication.h"
#include "meta/quests/features/ChallengeRuleScene.h"
#include "meta/quests/features/CommentLikeScene.h"
#include "meta/quests/features/CrystalMineScene.h"
#include "meta/quests/features/GiftCodeScene.h"
#include "meta/quests/features/RatingService.h"
#include "meta/quests/features/RollupScene.h"
#include "meta/quests/features/TrialHeroScene.h"

void FeaturesWiring::RegisterScenes() {
    NxApplication::RegisterController<RollupScene>(RollupScene::SCENE_NAME);
    NxApplication::RegisterController<CrystalMineScene>(CrystalMineScene::SCENE_NAME);
    NxApplication::RegisterController<GiftCodeScene>(GiftCodeScene::SCENE_NAME);
    NxApplication::RegisterController<ChallengeRuleScene>(ChallengeRuleScene::SCENE_NAME);
    NxApplication::RegisterController<RateGameScene>(RateGameScene::SCENE_NAME);
    NxApplication::RegisterController<CommentLikeScene>(CommentLikeScene::SCENE_NAME);
    NxApplication::RegisterController<TrialHeroScene>(TrialHeroScene::SCENE_NAME);
}

void FeaturesWiring::Install() {
    RegisterScenes();
    GameController::disableShowRating = [] { return RatingService::DisableShowRating(); };
}
