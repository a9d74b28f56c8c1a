/*
 * Reads the shop columns first, then the lock flag and the event list.
 */
#include "data/heroes/UnlockHeroSkinItemData.h"

#include "data/table/CSVReader.h"

void UnlockHeroSkinItemData::ParseData(const DataRow& row) {
    ShopItemData::ParseData(row);
    CSVReader::ParseBoolField(row, "is_lock", _isLock);
    // Emptied so no earlier events remain.
    _exclusiveEventType.clear();
    CSVReader::ParseListIntField(row, "exclusive_event_type", _exclusiveEventType, ';');
}
