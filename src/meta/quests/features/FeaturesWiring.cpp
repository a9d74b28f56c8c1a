/*
 * Registers this folder's screen controllers with the application and fills two function slots
 * that battle code declares, so the battle can log events and read the rating switch through them.
 */
#include "meta/quests/features/FeaturesWiring.h"

#include "battle/game/GameController.h"
#include "battle/interface/scenes/TrialHeroConditionService.h"
#include "foundation/scenes/NxApplication.h"
#include "meta/quests/features/ChallengeRuleScene.h"
#include "meta/quests/features/CommentLikeScene.h"
#include "meta/quests/features/CrystalMineScene.h"
#include "meta/quests/features/FacebookScene.h"
#include "meta/quests/features/GiftCodeScene.h"
#include "meta/quests/features/RatingService.h"
#include "meta/quests/features/RollupScene.h"
#include "meta/quests/features/TrialHeroScene.h"
#include "server/analytics/ZQAnalytics.h"

void FeaturesWiring::RegisterScenes() {
    NxApplication::RegisterControllers<RollupScene, CrystalMineScene, GiftCodeScene, ChallengeRuleScene, RateGameScene,
                                       RatingPopupScene, CommentLikeScene, TrialHeroScene, SocialZQ2::FacebookScene>();
}

void FeaturesWiring::Install() {
    RegisterScenes();
    // The analytics instance is looked up on every call, so this can be installed before it
    // exists; events logged while it is null are dropped.
    TrialHeroConditionService::logEvent = [](const std::string& name) {
        if (ZQAnalytics* a = ZQAnalytics::Instance) a->LogEvent(name);
    };
    GameController::disableShowRating = [] { return RatingService::DisableShowRating(); };
}
