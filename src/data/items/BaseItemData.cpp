/*
 * Fills the id, quantity and type triple from a table row, a packed text cell or another record,
 * each source writing the same three fields.
 */
#include "data/items/BaseItemData.h"

#include <string_view>
#include <vector>

#include "data/table/CSVReader.h"
#include "data/table/DataParse.h"
#include "data/table/ParseDataKeyConstant.h"
#include "foundation/core/Log.h"

void BaseItemData::ParseData(const DataRow& row) {
    CSVReader::ParseIntField(row, ParseDataKeyConstant::id, id_);
    CSVReader::ParseIntField(row, ParseDataKeyConstant::quantity, quantity_);
    CSVReader::ParseIntField(row, ParseDataKeyConstant::type, type_);
}

void BaseItemData::AddData(const DataRow&) {}
void BaseItemData::AddData(const BaseItemData&) {}

std::shared_ptr<RewardItemData> BaseItemData::ParseFromStringValue(const std::string& stringValue) {
    auto item = std::make_shared<RewardItemData>();
    std::vector<std::string_view> parts;
    std::string_view rest(stringValue);
    // Cuts the cell at each separator and keeps empty parts, so even an empty cell yields one
    // part, which then fails as a number.
    while (true) {
        size_t pos = rest.find(ParseDataKeyConstant::SPLIT_LIST_CHAR);
        parts.push_back(rest.substr(0, pos));
        if (pos == std::string_view::npos) break;
        rest.remove_prefix(pos + 1);
    }
    // The order of these pointers is the order of the parts in the cell. "5@100@2" fills all
    // three; "5@100" sets id 5 and quantity 100, logs part 2 as missing and leaves type 0. Parts
    // after the third are ignored.
    int* fields[3] = {&item->id_, &item->quantity_, &item->type_};
    for (size_t i = 0; i < 3; ++i) {
        int value = 0;
        if (i >= parts.size() || !DataParse::TryInt(parts[i], value)) {
            Log::Exception("[Data] Item cell \"" + stringValue + "\": part " + std::to_string(i) +
                           (i >= parts.size() ? " is missing" : " is not an integer"));
            return item;
        }
        *fields[i] = value;
    }
    return item;
}

void RewardItemData::ParseData(const BaseItemData* data) {
    if (!data) return;
    id_ = data->Id();
    quantity_ = data->Quantity();
    type_ = data->Type();
}
