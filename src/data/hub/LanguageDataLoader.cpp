/*
 * Reads the language table once and delivers it twice, as plain copies to the language picker and
 * as shared records to BaseData.
 */
#include "data/hub/LanguageDataLoader.h"

#include "data/hub/BaseData.h"
#include "data/table/CSVReader.h"
#include "data/table/Columns.h"
#include "foundation/popups/LanguageItemUI.h"

void LanguageItemData::ParseData(const DataRow& row) {
    BaseItemData::ParseData(row);
    // Built on the first row and reused for all later ones.
    static const auto kColumns =
        Columns::Table(Columns::Column("code", &LanguageItemData::code), Columns::Column("language", &LanguageItemData::language));
    Columns::Read(row, kColumns, *this);
}

void LanguageDataLoader::LoadData() {
    auto list = CSVReader::ReadAndParseData<LanguageItemData>(languageTable);
    std::vector<Language::LanguageData> table;
    table.reserve(list.size());
    // The copies must be made before the list is moved into the hub below.
    for (const auto& r : list) table.push_back({r->Id(), r->Quantity(), r->Type(), r->code, r->language});
    Language::LanguageItemItemUI::SetLanguageTable(std::move(table));
    BaseData::Instance().SetLocalData(std::move(list), LocalDataType::Language);
}
