#pragma once
// The rune tables into their records: one record per rune kind (key RuneItem 30), all sharing
// the price and enhancement lists, the summon rows (RuneSummon 31) and the kind chances
// (RUNE_RATE_TYPE_DATA 62). Sets the hub's configData.MaxNumberRune to the number of kind tables.
#include <memory>
#include <string>
#include <vector>

#include "data/hub/DataLoader.h"
#include "data/table/DataRow.h"
#include "data/hub/TablePaths.h"

class RuneItemData;

class RuneDataLoader : public DataLoader {
public:
    std::string runeCompose = TablePaths::RUNE_PRICE;
    std::string runeSummon = TablePaths::RUNE_SUMMON;
    std::string runeEnhance = TablePaths::RUNE_ENHANCE;
    std::string runeRateTypeText = TablePaths::RUNE_RATE_TYPE;
    // One table per rune kind, index = RuneType; only the first row of each is read.
    std::vector<std::string> runesData{TablePaths::RUNE_KINDS.begin(), TablePaths::RUNE_KINDS.end()};

    // Also makes the random rune kind of reward draws follow the registered kind chances.
    void LoadData() override;
    // The record of a rune kind built from a row; null (logged) for a value that names no kind.
    static std::shared_ptr<RuneItemData> InitRuneData(int runeType, const DataRow& row);
};
