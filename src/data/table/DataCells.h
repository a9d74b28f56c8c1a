#pragma once
// Cells that hold more than one value: a list of numbers separated by "@", an item written as
// id@quantity@type, and a reward list of items id_quantity_type separated by "@". A bad element
// is logged with the table, the row and the column and is skipped; the rest of the cell and of
// the row stand.
#include <optional>
#include <string>
#include <vector>

#include "data/items/BaseItemData.h"
#include "data/table/DataRow.h"
#include "data/items/GiftItem.h"

namespace DataCells {

// Present, non-empty cell: each element appended as a decimal number. Returns whether the cell was there.
bool ParseFloatList(const DataRow& row, const std::string& key, std::vector<float>& list, char separator = '@');

// An item cell of three integers id@quantity@type. Nothing (no log) for a missing or empty cell;
// nothing with a logged line for a cell that is not exactly three integers.
std::optional<RewardItemData> ParseItemCell(const DataRow& row, const std::string& key);

// A reward cell: items separated by "@", each id, quantity and type separated by "_" (empty
// fields skipped). An item with a bad field, or with fewer than three fields, is logged and skipped.
LocalData::GiftList ParseRewardList(const DataRow& row, const std::string& key);

} // namespace DataCells
