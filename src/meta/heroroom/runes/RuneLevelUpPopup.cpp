/*
 * Celebrates a rune at the highest enhancement level, but only while the rating prompt for rune
 * enhancing is due, and hands the popup a step that leads on to that prompt.
 */
#include "meta/heroroom/runes/RuneLevelUpPopup.h"

#include "foundation/scenes/NxSceneManager.h"
#include "meta/heroroom/LevelUpScene.h"
#include "meta/quests/features/RatingService.h"
#include "state/framework/StateServices.h"
#include "state/runes/RuneItem.h"

namespace RuneLevelUpPopup {

bool IsDue(const Data::RuneItem& rune) {
    // Only a level equal to the limit counts, not one above it.
    if (rune.Level != StateServices::Limits().LimitMaxEnhanceRune) return false;
    return RatingService::IsCanRate() && RatingService::Instance().CheckShowPopup(RatingType::RUNE_ENHANCE);
}

bool CheckShow(const Data::RuneItem& rune) {
    if (!IsDue(rune)) return false;
    NxSceneManager* m = NxSceneManager::Instance();
    if (!m) return false;
    m->PopUp("HeroLevelUpScene", RuneLevelUpData{{rune}, [] { RatingPopupScene::ShowIfDue(RatingType::RUNE_ENHANCE); }});
    return true;
}

} // namespace RuneLevelUpPopup
