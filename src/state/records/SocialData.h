#pragma once
// The lifetime Facebook counters (page likes and group joins) and whether their rewards were
// taken, stored under "social_data"; and the item form of a Facebook reward row. The daily
// Facebook counters (invites and shares) live in the daily record.
#include <cstdint>
#include <vector>

#include "state/framework/BaseItem.h"
#include "state/framework/IData.h"
#include "state/framework/PlayerPrefsConstants.h"
#include "state/user/BaseUser.h"

class FacebookData : public IChildrenData {
public:
    int32_t like = 0;           // "l"
    bool received_like = false; // "lr"
    int32_t join = 0;           // "j"
    bool received_join = false; // "jr"

    int CheckCanReceiveLike(int maxLike) const { return like >= 1 && like <= maxLike && !received_like; }
    int CheckCanReceiveJoin(int maxJoin) const { return join >= 1 && join <= maxJoin && !received_join; }
    void ClearData() { InitData(); }
    GW_SAVE_STEPS;
};

class SocialData : public DataRecord<SocialData>, public IFacebookSocialCounts {
public:
    SocialData() : DataRecord(std::string(PlayerPrefsConstants::SOCIAL_DATA)) { facebook.SetDataSave(this); }
    SocialData(const SocialData& o) : DataRecord(o), IFacebookSocialCounts(o), facebook(o.facebook) {
        facebook.SetDataSave(this);
    }

    FacebookData& Facebook() { return facebook; }

    bool CanClaimLike(int maxLike) const override { return facebook.CheckCanReceiveLike(maxLike) > 0; }
    bool CanClaimJoin(int maxJoin) const override { return facebook.CheckCanReceiveJoin(maxJoin) > 0; }

    void InitData() override { facebook.InitData(); }
    void InsertData(const IChildrenData* data) override;
    void ToJson(nlohmann::json& out) const override;
    void FromJson(const nlohmann::json& in) override;

private:
    FacebookData facebook; // "f"
};

namespace Data {

// A Facebook reward row: the reward quantity for each count ("gift", at-sign separated).
class FBItem : public BaseItem {
public:
    std::vector<int32_t> Gifts;
    bool hasGifts = false;

    int GetQuantityGift(int index, bool canMin) const;
    int GetTypeGift() const { return Type; }
    void ParseData(const TableRow& data) override;
};

} // namespace Data
