/*
 * Keeps each record's state as plain integers and flags, and answers yes-or-no questions from them
 * through small inline methods. The two DataRecord classes for compensation and notifications hold
 * their values directly, while SocialData wraps a FacebookData child and names itself as that
 * child's save owner. Reward claims are asked through SocialData, which forwards to the counters
 * and turns their integer answer into a bool.
 */
#pragma once
// Three small stored records: the one-time compensation gift ("compensation"), the switches of
// the two local notifications ("notification_config") and the lifetime Facebook counters
// ("social_data"); and the item form of a Facebook reward row.
#include <cstdint>
#include <vector>

#include "state/framework/BaseItem.h"
#include "state/framework/IData.h"
#include "state/framework/PlayerPrefsConstants.h"
#include "state/user/BaseUser.h"

class Compensation : public DataRecord<Compensation> {
public:
    Compensation() : DataRecord(std::string(PlayerPrefsConstants::COMPENSATION)) {}
    int32_t userReceivedCompensation = 0; // "0"

    bool UserReceivedCompensation() const { return userReceivedCompensation > 0; }
    // Changes the field only; AddStackSaveData is not called here.
    void SetReceivedGift() { userReceivedCompensation = 1; }

    void InitData() override { userReceivedCompensation = 0; }
    void InsertData(const IChildrenData* data) override;
    void ToJson(nlohmann::json& out) const override;
    void FromJson(const nlohmann::json& in) override;
};

class NotificationConfig : public DataRecord<NotificationConfig> {
public:
    NotificationConfig() : DataRecord(std::string(PlayerPrefsConstants::NOTIFICATION_CONFIG)) {}
    // Both switches start on, here and in InitData. A value above 0 reads as on, and the setters
    // write just 0 or 1.
    int32_t enableNotifiCrystalMine = 1; // "0"
    int32_t enableNotifiRuneChest = 1;   // "1"

    bool EnableNotifiCrystalMine() const { return enableNotifiCrystalMine > 0; }
    void SetEnableNotifiCrystalMine(bool on) { enableNotifiCrystalMine = on ? 1 : 0; }
    bool EnableNotifiRuneChest() const { return enableNotifiRuneChest > 0; }
    void SetEnableNotifiRuneChest(bool on) { enableNotifiRuneChest = on ? 1 : 0; }

    void InitData() override { enableNotifiCrystalMine = enableNotifiRuneChest = 1; }
    void InsertData(const IChildrenData* data) override;
    void ToJson(nlohmann::json& out) const override;
    void FromJson(const nlohmann::json& in) override;
};

class FacebookData : public IChildrenData {
public:
    int32_t like = 0;           // "l"
    bool received_like = false; // "lr"
    int32_t join = 0;           // "j"
    bool received_join = false; // "jr"

    // The answer is 1 or 0. With maxLike 3, an unclaimed count of 2 gives 1, while counts of 0 and
    // 4 give 0, as does a count already claimed.
    int CheckCanReceiveLike(int maxLike) const { return like >= 1 && like <= maxLike && !received_like; }
    int CheckCanReceiveJoin(int maxJoin) const { return join >= 1 && join <= maxJoin && !received_join; }
    // Clears the received flags along with the counts, so a reward can be claimed again once its
    // count is back in range.
    void ClearData() { InitData(); }
    void InitData() override;
    void InsertData(const IChildrenData* data) override;
    void ToJson(nlohmann::json& out) const override;
    void FromJson(const nlohmann::json& in) override;
};

class SocialData : public DataRecord<SocialData>, public IFacebookSocialCounts {
public:
    SocialData() : DataRecord(std::string(PlayerPrefsConstants::SOCIAL_DATA)) { facebook.SetDataSave(this); }
    SocialData(const SocialData& o) : DataRecord(o), IFacebookSocialCounts(o), facebook(o.facebook) {
        // The copied counters must name this record as their save owner, not the record they were
        // copied from.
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
    // True once a row with a "gift" column was parsed, so it can be true while Gifts is empty.
    bool hasGifts = false;

    // The index is zero-based; canMin lets an index outside the list take the last quantity
    // instead of 0.
    int GetQuantityGift(int index, bool canMin) const;
    int GetTypeGift() const { return Type; }
    void ParseData(const TableRow& data) override;
};

} // namespace Data
