/*
 * Turns a watched campaign video into one granted power item and holds the battle back until that
 * item is claimed. Play asks the ads manager for the video, draws from the drop table, and sets
 * g_pending and locks the back keys; the claim callback undoes both and starts the battle.
 */
#include "meta/shop/ads/CampaignVideo.h"

#include "data/gifts/RewardTableData.h"
#include "data/hub/BaseData.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/scenes/NxController.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/util/RandomUtils.h"
#include "meta/shop/ads/AdsManager.h"
#include "meta/shop/rewards/ClaimPowerUpPopup.h"
#include "meta/shop/rewards/RewardUtils.h"

namespace {
const ItemDropAdsData* DrawItem() {
    const BaseData& d = BaseData::Instance();
    if (!d.HasLocalData(LocalDataType::ITEM_DROP_ADS)) return nullptr;
    auto rows = d.GetAllLocalData<ItemDropAdsData>(LocalDataType::ITEM_DROP_ADS);
    if (!rows) return nullptr;
    // The chances are laid end to end and the first row whose running sum reaches r wins. With 50,
    // 30 and 20, r = 60 passes 50 and stops at 80, the second row. If the chances add up to less
    // than r, nothing is drawn.
    const float r = RandomUtils::Range(0.0f, 100.0f);
    float sum = 0;
    for (const auto& row : *rows) {
        if (!row) continue;
        sum += row->percentDrop();
        if (r <= sum) return row.get();
    }
    return nullptr;
}
} // namespace

std::string CampaignVideo::Counter() {
    AdsData& data = AdsManager::Data();
    const int limit = data.GetLimitAdsInDay(AdsPlacementType::CAMPAIGN);
    const int left = limit - data.GetCurrAdsInDay(AdsPlacementType::CAMPAIGN);
    return left >= 1 ? std::to_string(left) + "/" + std::to_string(limit) : std::string();
}

bool CampaignVideo::CanPlay() { return !Counter().empty(); }

namespace {
bool g_pending = false;

// The back key of the scene manager and of the hero selection, off while an item waits.
void BackKeys(bool on) {
    NxSceneManager* m = NxSceneManager::Instance();
    if (!m) return;
    m->SetCanKeyBack(on);
    if (NxController* c = m->GetController("SelectHeroScene")) c->SetDisableBackKey(!on);
}
} // namespace

bool CampaignVideo::CanPlayAds() {
    AdsData& data = AdsManager::Data();
    // Equality counts as allowed, unlike in CanPlay: Play tests this after the video has been
    // counted, so the tenth video of ten must still earn its item.
    return data.GetLimitAdsInDay(AdsPlacementType::CAMPAIGN) >= data.GetCurrAdsInDay(AdsPlacementType::CAMPAIGN);
}

bool CampaignVideo::Pending() { return g_pending; }

void CampaignVideo::Reset() { g_pending = false; }

void CampaignVideo::Play(std::function<void()> startBattle, std::function<void()> watched) {
    if (!AdsManager::Instance) return;
    AdsManager::Instance->ShowAds(AdsPlacementType::CAMPAIGN, [startBattle, watched](bool ok) {
        if (!ok) return;
        if (watched) watched();
        // One item at a time: a second video before the claim draws nothing.
        if (!CanPlayAds() || g_pending) return;
        const ItemDropAdsData* item = DrawItem();
        if (!item) return;
        const LocalData::GiftItem gift(item->id, item->numberDrop, ItemType::Power);
        g_pending = true;
        BackKeys(false);
        // The item is granted before the claim, so the claim just releases the waiting state and
        // starts the battle.
        RewardUtils::AddData(gift, true, "video_claim_campaign", "", false);
        auto claimed = [startBattle] {
            // The waiting state ends before the battle starts, so the back keys work again by
            // then.
            g_pending = false;
            BackKeys(true);
            if (startBattle) startBattle();
        };
        // The hero selection shows the item won in its claim panel; the battle starts on claim.
        NxSceneManager* m = NxSceneManager::Instance();
        if (ClaimPowerUpPopup* panel = m ? ClaimPowerUpPopup::Of(m->GetRoot("SelectHeroScene")) : nullptr) {
            panel->ShowPopup(item->id, claimed);
            return;
        }
        // Without the claim panel the general gift popup takes over with the same claim callback.
        PopUpUtils::ShowGiftPopup(gift, {}, claimed);
    });
}
