/*
 * Stores the Facebook counters as a child object inside the social record and reads reward
 * quantities out of table rows. The counters' copy and JSON steps share one member list, so a
 * field missing from that list would be neither copied nor saved. SocialData only passes calls on
 * to them.
 */
#include "state/records/SocialData.h"

#include <nlohmann/json.hpp>

#include "foundation/core/Log.h"
#include "state/framework/RecordJson.h"
#include "state/framework/SavedMembers.h"

namespace {
using namespace SavedMembers;
const auto kFacebook = List(Member("l", &FacebookData::like), Member("lr", &FacebookData::received_like),
                            Member("j", &FacebookData::join), Member("jr", &FacebookData::received_join));
} // namespace

void FacebookData::InitData() {
    like = join = 0;
    received_like = received_join = false;
}
void FacebookData::InsertData(const IChildrenData* data) { SavedMembers::CopyFrom(data, kFacebook, *this); }
GW_SAVED_MEMBERS_JSON(FacebookData, kFacebook)

void SocialData::InsertData(const IChildrenData* data) {
    if (auto* l = dynamic_cast<const SocialData*>(data)) facebook.InsertData(&l->facebook);
}
void SocialData::ToJson(nlohmann::json& out) const { out["f"] = RecordJson::WriteObject(facebook); }
void SocialData::FromJson(const nlohmann::json& in) { RecordJson::ReadObject(in, "f", facebook); }

namespace Data {

int FBItem::GetQuantityGift(int index, bool canMin) const {
    // The sign is tested before the cast, because a negative int would become a huge size_t.
    if (index >= 0 && static_cast<size_t>(index) < Gifts.size()) return Gifts[static_cast<size_t>(index)];
    if (canMin && !Gifts.empty()) return Gifts.back();
    return 0;
}

void FBItem::ParseData(const TableRow& data) {
    BaseItem::ParseData(data);
    auto it = data.find("gift");
    if (it == data.end()) return;
    hasGifts = true;
    // Parsing a second row into the same item replaces the quantities instead of adding to them.
    Gifts.clear();
    std::string part;
    auto flush = [&] {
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
    // Stores the text after the last separator: for "3@8" this adds the 8.
    flush();
}

} // namespace Data
