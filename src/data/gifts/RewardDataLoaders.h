#pragma once
// The loaders of the reward-side small tables: the login calendar and video rewards, the invest
// packages, the gift-code event texts, the first-purchase bundle, the premium-build rewards, the
// Facebook rewards and country names, the items dropped for ads and the daily ad limits.
#include <optional>
#include <string>

#include "data/hub/DataLoader.h"
#include "data/hub/TablePaths.h"
#include "data/items/GiftItem.h"

class DataRow;

// "dailyGift" one record per day (key DailyGift 25); "rewardVideo" grouped by "id" into the video
// steps (AdsRewardVideo 29).
class DailyGiftDataLoader : public DataLoader {
public:
    std::string dailyGift = TablePaths::DAILY_GIFT;
    std::string rewardVideo = TablePaths::REWARD_VIDEO;
    void LoadData() override;
};

// "invest" grouped by "item_id" into packages (GiftInvest 32); "investBundle" one shop row each
// (ShopInvest 33).
class InvestBundleDataLoader : public DataLoader {
public:
    std::string invest = TablePaths::INVEST;
    std::string investBundle = TablePaths::SHOP_INVEST;
    void LoadData() override;
};

// Three text lists from the cells of the columns whose names contain "event_1", "event_2" or
// "event_3" (checked in that order), row by row, columns in table order (keys 49, 50, 51).
class GiftCodeEventDataLoader : public DataLoader {
public:
    std::string tripleEventData = "tables/triple_event";
    void LoadData() override;
};

// The rewards of a row list as player items: one per row, a rune (type 12) with its star
// ("star", else "value") and level.
LocalData::GiftList ReadRewardItems(const std::string& path);

// A loader whose load also keeps a reward list as player items.
class RewardListLoader : public DataLoader {
public:
    // The rewards of the last load; read before any load, it loads first.
    const LocalData::GiftList& rewardItems();

protected:
    std::optional<LocalData::GiftList> rewardItems_;
};

// The first-purchase bundle (FIRST_IAP_BUNDLE 147) and its rewards as player items.
class FirstIAPDataLoader : public RewardListLoader {
public:
    std::string _firstIAP = "tables/first_iap";
    void LoadData() override;
};

// The premium build's rewards (nothing registered).
class RewardPremiumDataLoader : public RewardListLoader {
public:
    std::string rewardData = "tables/reward_premium";
    void LoadData() override;
};

// "facebook" one record per row (Facebook 23); "country" code -> name into the hub's countries
// (a repeated code keeps its first name, logged).
class SocialDataLoader : public DataLoader {
public:
    std::string facebook = TablePaths::FACEBOOK;
    std::string country = "tables/country";
    void LoadData() override;
    void ReadSocialLocalData();
    void ReadCountryData();
};

// One record per row (ITEM_DROP_ADS 148).
class ItemDropAdsDataLoader : public DataLoader {
public:
    std::string itemDropAdsDataText = TablePaths::ITEM_DROP_ADS;
    void LoadData() override;
};

// One limit per ad placement (DAILY_ADS_LIMIT_DATA 117).
class DailyAdsLimitDataLoader : public DataLoader {
public:
    std::string csvData = "tables/daily_ads_limit";
    void LoadData() override;
};
