/*
 * Keeps each sale's own state on top of the common event record: purchase counts, picked heroes, a
 * "not today" flag and the special offer's ratio. The save and reset overrides run the base step
 * first and then treat their own field, so a new field has to be considered in each of them. The
 * launch sale instead names its field in a member list and leaves those steps to its base. The
 * ratio comes from the server's event data and is not written to the save.
 */
#include "liveops/seasonal/sales/SaleEventRecords.h"

#include <typeinfo>

#include "foundation/core/Log.h"
#include "state/framework/RecordJson.h"
#include "state/framework/StateJson.h"
#include "state/shop/DataUtils.h"

// ---- Black Friday and the flash sale ----

bool BlackFridayEventData::CanPurchaseBundle(const SaleBundleItemData& item) const {
    // With a limit of 3, counts 0 to 2 pass and a count of 3 is refused, whatever CanBuyBundle
    // says.
    return DataUtils::CanBuyBundle(item) && bundleData_.TryGetValue(item.Id()) < item.LimitTotalNumber();
}

bool BlackFridayEventData::IsPurchasedBundle(const SaleBundleItemData& item) const {
    return bundleData_.IsPurchased(item.Id(), item.LimitTotalNumber());
}

int BlackFridayEventData::NumberPurchasedBundle(const SaleBundleItemData& item) const { return bundleData_.TryGetValue(item.Id()); }

void BlackFridayEventData::AddPurchasedBundle(const SaleBundleItemData& item) { bundleData_.AddPurchased(item.Id()); }

void BlackFridayEventData::InitData() {
    BaseEventItemData::InitData();
    bundleData_.Clear();
}

void BlackFridayEventData::ResetEvent(const EventDataParse* entry) {
    BaseEventItemData::ResetEvent(entry);
    bundleData_.Clear();
}

void BlackFridayEventData::InsertData(const IChildrenData* data) {
    BaseEventItemData::InsertData(data);
    // A flash sale record passes this cast too, being derived from this class; a record of another
    // kind leaves the counts as they are.
    if (auto* l = dynamic_cast<const BlackFridayEventData*>(data)) bundleData_ = l->bundleData_;
}

void BlackFridayEventData::ToJson(nlohmann::json& out) const {
    BaseEventItemData::ToJson(out);
    // Starts as an empty object rather than null, the shape that FromJson tests for.
    nlohmann::json o = nlohmann::json::object();
    bundleData_.ToJson(o);
    out["10"] = std::move(o);
}

void BlackFridayEventData::FromJson(const nlohmann::json& in) {
    BaseEventItemData::FromJson(in);
    // A missing or non-object "10" leaves the present counts untouched instead of clearing them.
    if (auto it = in.find("10"); it != in.end() && it->is_object()) bundleData_.FromJson(*it);
}

// ---- hero launch ----

bool ZerovorPreLaunchEventData::CanPurchaseBundle(const SaleBundleItemData& bundle) { return DataUtils::CanBuyBundle(bundle); }
bool ZerovorLaunchEventData::CanPurchaseBundle(const SaleBundleItemData& bundle) { return DataUtils::CanBuyBundle(bundle); }

// A hero already in the list is not added again, so the list's size is the number of different
// heroes picked here.
void ZerovorLaunchEventData::AddHeroSelected(int heroId) {
    for (const Data::BaseItem& h : heroesSelected)
        if (h.Id == heroId) return;
    heroesSelected.emplace_back(heroId, 1, static_cast<int>(ItemType::Hero));
}

const EventMembers::List& ZerovorLaunchEventData::Members() const {
    static const EventMembers::List list{{"10", &ZerovorLaunchEventData::heroesSelected}};
    return list;
}

// ---- special offer and crystal sale ----

void SkipTodayEventData::OnNewDay() {
    FirstOpened = false;
    skipShowToDay = false;
}

void SkipTodayEventData::InitData() {
    BaseEventItemData::InitData();
    skipShowToDay = false;
}

void SkipTodayEventData::InsertData(const IChildrenData* data) {
    BaseEventItemData::InsertData(data);
    // Both offers derive from this class, so the cast alone would let a crystal sale's flag into
    // the special offer's record.
    auto* l = dynamic_cast<const SkipTodayEventData*>(data);
    // Only a copy of the same record's class carries its flag.
    if (l && typeid(*l) == typeid(*this)) skipShowToDay = l->skipShowToDay;
}

void SkipTodayEventData::ToJson(nlohmann::json& out) const {
    BaseEventItemData::ToJson(out);
    out["10"] = skipShowToDay;
}

void SkipTodayEventData::FromJson(const nlohmann::json& in) {
    BaseEventItemData::FromJson(in);
    StateJson::Read(in, "10", skipShowToDay);
}

std::optional<DataSpecialOffer> SpecialOfferData::ParsePayload(const std::string& eventData) {
    // With exceptions turned off, malformed text gives a discarded value, which fails the object
    // test below and ends in the logged path.
    auto j = nlohmann::json::parse(eventData, nullptr, false);
    if (j.is_object()) {
        auto it = j.find("ratio");
        // Only a whole number counts: {"ratio": 50} gives 50, while "50" in quotes or 50.5 gives
        // nothing.
        if (it != j.end() && it->is_number_integer()) return DataSpecialOffer{it->get<int>()};
    }
    Log::Error("[Event] The special offer's event data has no ratio: " + eventData.substr(0, 80));
    return std::nullopt;
}

void SpecialOfferData::SetData(const EventDataParse* entry) {
    BaseEventItemData::SetData(entry);
    // Without an entry the last payload stays; an entry with unreadable data empties it, so
    // readers must test the optional.
    if (entry) dataSpecialOffer = ParsePayload(entry->event_data);
}

// The payload is deliberately left out of the copy, since SetData fills it from the server's
// entry.
void SpecialOfferData::InsertData(const IChildrenData* data) { SkipTodayEventData::InsertData(data); }
