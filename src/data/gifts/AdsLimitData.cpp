/*
 * Fills a limit record from its table row, reading the placement as an int before casting it.
 */
#include "data/gifts/AdsLimitData.h"

#include "data/table/CSVReader.h"

void AdsLimitData::ParseData(const DataRow& row) {
    ShopItemData::ParseData(row);
    int placement = 0;
    CSVReader::ParseIntField(row, "placement_id", placement);
    _placement = static_cast<AdsPlacementType>(placement);
    CSVReader::ParseIntField(row, "limit", _limit);
}
