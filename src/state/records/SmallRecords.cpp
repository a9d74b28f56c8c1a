/*
 * Copies small player records from a loaded instance, converts them to and from JSON, and parses
 * Facebook reward rows. Each InsertData casts the generic source to its own type first and changes
 * nothing when the source is null or of another type. The compensation and notification records
 * then call AddStackSaveData, while the Facebook ones only copy.
 */
#include "state/records/SmallRecords.h"

#include <nlohmann/json.hpp>

#include "foundation/core/Log.h"
#include "state/framework/RecordJson.h"

void Compensation::InsertData(const IChildrenData* data) {
    auto* l = dynamic_cast<const Compensation*>(data);
    if (!l) return;
    userReceivedCompensation = l->userReceivedCompensation;
    AddStackSaveData();
}
void Compensation::ToJson(nlohmann::json& out) const { out["0"] = userReceivedCompensation; }
void Compensation::FromJson(const nlohmann::json& in) { StateJson::Read(in, "0", userReceivedCompensation); }

void NotificationConfig::InsertData(const IChildrenData* data) {
    auto* l = dynamic_cast<const NotificationConfig*>(data);
    if (!l) return;
    enableNotifiCrystalMine = l->enableNotifiCrystalMine;
    enableNotifiRuneChest = l->enableNotifiRuneChest;
    AddStackSaveData();
}
void NotificationConfig::ToJson(nlohmann::json& out) const {
    out["0"] = enableNotifiCrystalMine;
    out["1"] = enableNotifiRuneChest;
}
void NotificationConfig::FromJson(const nlohmann::json& in) {
    StateJson::Read(in, "0", enableNotifiCrystalMine);
    StateJson::Read(in, "1", enableNotifiRuneChest);
}

void FacebookData::InitData() {
    like = join = 0;
    received_like = received_join = false;
}
void FacebookData::InsertData(const IChildrenData* data) {
    auto* l = dynamic_cast<const FacebookData*>(data);
    if (!l) return;
    like = l->like;
    received_like = l->received_like;
    join = l->join;
    received_join = l->received_join;
}
void FacebookData::ToJson(nlohmann::json& out) const {
    out["l"] = like;
    out["lr"] = received_like;
    out["j"] = join;
    out["jr"] = received_join;
}
void FacebookData::FromJson(const nlohmann::json& in) {
    StateJson::Read(in, "l", like);
    StateJson::Read(in, "lr", received_like);
    StateJson::Read(in, "j", join);
    StateJson::Read(in, "jr", received_join);
}

void SocialData::InsertData(const IChildrenData* data) {
    // The address of the inner counters is passed on, so the cast inside FacebookData succeeds;
    // only its four values change.
    if (auto* l = dynamic_cast<const SocialData*>(data)) facebook.InsertData(&l->facebook);
}
void SocialData::ToJson(nlohmann::json& out) const { out["f"] = RecordJson::WriteObject(facebook); }
void SocialData::FromJson(const nlohmann::json& in) { RecordJson::ReadObject(in, "f", facebook); }

namespace Data {

// With Gifts {5, 10}, index 1 gives 10; index 4 gives 10 when canMin is true and 0 when it is
// false. A negative index follows the same fallback.
int FBItem::GetQuantityGift(int index, bool canMin) const {
    if (index >= 0 && static_cast<size_t>(index) < Gifts.size()) return Gifts[static_cast<size_t>(index)];
    if (canMin && !Gifts.empty()) return Gifts.back();
    return 0;
}

void FBItem::ParseData(const TableRow& data) {
    BaseItem::ParseData(data);
    auto it = data.find("gift");
    if (it == data.end()) return;
    // Set as soon as the column exists, even if no quantity can be read from it.
    hasGifts = true;
    Gifts.clear();
    std::string part;
    auto flush = [&] {
        // Empty pieces add no entry: "5@@10" gives {5, 10}, so 10 sits at index 1.
        if (part.empty()) return;
        int32_t v = 0;
        if (ParseInt32(part, v)) Gifts.push_back(v);
        else Log::Error("[Data] Facebook gift is not a whole number: \"" + part + "\"");
        part.clear();
    };
    for (char c : it->second) {
        if (c == '@') flush();
        else part.push_back(c);
    }
    // The last piece has no separator behind it and would be lost without this call.
    flush();
}

} // namespace Data
