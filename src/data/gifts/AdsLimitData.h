#pragma once
// The daily limit of one rewarded-ad placement (table daily_ads_limit).
#include "data/shop/ShopItemData.h"

enum class AdsPlacementType : int {
    REWARD_END_GAME = 0,
    DAILY_GIFT = 1,
    BUY_TOURNAMENT_ENERGY = 2,
    SPEED_UP_UPGRADE_MINE = 3,
    DOUBLE_REWARD_MINE = 4,
    IAP_PROMO = 5,
    OPEN_ONE_RUNE = 6,
    RETRY_RUNE_SUMMON_1 = 7,
    RETRY_RUNE_SUMMON_10 = 8,
    EVENT_NEW_YEAR = 9,
    CHECK_IN = 10,
    CAMPAIGN = 11,
};

class AdsLimitData : public ShopItemData {
public:
    // The shop columns, "placement_id" (0 when absent or empty) and "limit" (kept when absent).
    void ParseData(const DataRow& row) override;
    AdsPlacementType Placment() const { return _placement; }
    int Limit() const { return _limit; }

private:
    AdsPlacementType _placement = AdsPlacementType::REWARD_END_GAME;
    int _limit = 0;
};
