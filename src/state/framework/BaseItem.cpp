/*
 * Fills, copies, compares and saves an item's id, quantity and kind. Copying and JSON share one
 * member list, while table cells go through a strict whole-number parser.
 */
#include "state/framework/BaseItem.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "foundation/core/Log.h"
#include "state/framework/SavedMembers.h"
#include "state/framework/StateJson.h"

namespace Data {

namespace {
using namespace SavedMembers;
// "i", "q" and "t" are the names in existing saves; after a rename, values stored under the old
// name would no longer be found.
const auto kMembers = List(Member("i", &BaseItem::Id), Member("q", &BaseItem::Quantity), Member("t", &BaseItem::Type));
} // namespace

bool ParseInt32(const std::string& text, int32_t& out) {
    size_t b = text.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return false;
    size_t e = text.find_last_not_of(" \t\r\n") + 1;
    const char* first = text.data() + b;
    const char* last = text.data() + e;
    // from_chars accepts a leading minus but not a plus.
    if (*first == '+') ++first;
    int32_t v = 0;
    auto [p, ec] = std::from_chars(first, last, v);
    // "12a" stops before the end and "3000000000" is out of range; both return false and leave
    // `out` untouched.
    if (ec != std::errc() || p != last) return false;
    out = v;
    return true;
}

void BaseItem::ParseFromData(const BaseItemData& item) {
    Id = item.Id();
    Quantity = item.Quantity();
    Type = item.Type();
}

void BaseItem::ParseData(const TableRow& data) {
    auto read = [&](const char* column, int32_t& field) {
        auto it = data.find(column);
        // A missing column is no error: the field keeps the value it had.
        if (it == data.end()) return true;
        return ParseInt32(it->second, field);
    };
    if (!read("id", Id) || !read("quantity", Quantity)) {
        Log::Exception("[BaseItem] Parse item failed: id or quantity is not a whole number");
        // Clears an id that was already read, so id "12" with quantity "x" gives 0, 0, 0 and not
        // half an item.
        Id = Quantity = Type = 0;
        return;
    }
    auto t = data.find("type");
    if (t == data.end()) return;
    int32_t type = 0;
    // A bad type costs only the type: id and quantity from the row stay, and Type keeps its
    // earlier value.
    if (ParseInt32(t->second, type)) Type = type;
    else Log::Exception("[BaseItem] Parse item type failed: \"" + t->second + "\"");
}

void BaseItem::InsertData(const BaseItem* data) {
    if (data) SavedMembers::Copy(*data, kMembers, *this);
}

void BaseItem::AddData(const BaseItem*) { Log::Error("[BaseItem] Not implement"); }

void BaseItem::AddData(const TableRow&) { Log::Error("[BaseItem] Not implement"); }

std::unique_ptr<BaseItem> BaseItem::Clone() const { return std::make_unique<BaseItem>(Id, Quantity, Type); }

bool BaseItem::CheckSame(const BaseItem& item) const { return Id == item.Id && Type == item.Type; }

// The separator keeps id 1, type 23 ("1_23") apart from id 12, type 3 ("12_3"). The key uses the
// same two fields as CheckSame, and the two must agree.
std::string BaseItem::GetKeyCheckSame() const { return std::to_string(Id) + "_" + std::to_string(Type); }

void BaseItem::ToJson(nlohmann::json& out) const { SavedMembers::Write(*this, kMembers, out); }

void BaseItem::FromJson(const nlohmann::json& in) { SavedMembers::Read(in, kMembers, *this); }

} // namespace Data
