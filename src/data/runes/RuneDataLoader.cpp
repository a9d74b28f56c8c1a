/*
 * Loads the rune tables and registers the kind records, the summon rows and the kind chances with
 * the hub. The price and enhancement lists are built first and then attached to every kind record,
 * so all kinds point at the same two lists. The number of kinds must be in the hub's config before
 * the chance rows are constructed, and the random kind provider is installed last, once those rows
 * are registered.
 */
#include "data/runes/RuneDataLoader.h"

#include "data/hub/BaseData.h"
#include "data/table/CSVReader.h"
#include "data/runes/RuneItemData.h"
#include "data/runes/RuneSummonData.h"

namespace {
template <class T>
std::vector<std::shared_ptr<T>> ConstructRows(const std::string& path) {
    std::vector<std::shared_ptr<T>> list;
    for (const auto& row : CSVReader::ReadAsset(path)) list.push_back(std::make_shared<T>(row));
    return list;
}
} // namespace

std::shared_ptr<RuneItemData> RuneDataLoader::InitRuneData(int runeType, const DataRow& row) {
    return RuneItemData::InitRuneData(runeType, row);
}

void RuneDataLoader::LoadData() {
    auto& data = BaseData::Instance();
    // The lists are const behind shared pointers, so no kind record can replace or drop entries
    // that the others use.
    auto price = std::make_shared<const RunePriceList>(ConstructRows<RunePrice>(runeCompose));
    auto enhance = std::make_shared<const RuneEnhanceList>(ConstructRows<RuneEnhanceItemData>(runeEnhance));

    std::vector<std::shared_ptr<RuneItemData>> runes;
    for (size_t kind = 0; kind < runesData.size(); ++kind) {
        auto rows = CSVReader::ReadAsset(runesData[kind]);
        // A skipped kind shifts the later ones: if table 3 is empty, kind 4 lands at position 3,
        // so a record's position need not be its kind.
        if (rows.empty()) continue;  // the list is then shorter than the number of kinds
        if (auto rune = InitRuneData(static_cast<int>(kind), rows.front())) runes.push_back(std::move(rune));
    }
    // Counts the tables, including those that were empty and gave no record.
    data.configData.MaxNumberRune = static_cast<int>(runesData.size());
    for (auto& rune : runes) {
        rune->SetRuneCompose(price);
        rune->SetRuneEnhance(enhance);
    }
    data.SetLocalData(std::move(runes), LocalDataType::RuneItem);

    data.SetLocalData(ConstructRows<RuneSummomItemData>(runeSummon), LocalDataType::RuneSummon);
    // Read after MaxNumberRune is set: each row reads that many kind chances.
    data.SetLocalData(ConstructRows<RuneRateTypeItemData>(runeRateTypeText), LocalDataType::RUNE_RATE_TYPE_DATA);
    RuneRateTypeItemData::InstallRandomRuneTypeProvider();
}
