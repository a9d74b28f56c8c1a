/*
 * Fills the VIP records from table rows and turns a level's stored buff ids into buff records.
 * Parsing a level keeps only the ids; the buffs are looked up in BaseData at each query, so the
 * buff table must be registered there by then.
 */
#include "data/shop/VipData.h"

#include "data/hub/BaseData.h"
#include "data/table/CSVReader.h"
#include "data/table/Columns.h"

void VipBuffItemData::ParseData(const DataRow& row) {
    BaseItemData::ParseData(row);
    // "is_redure" is spelled so in the table.
    static const auto kColumns = Columns::Table(
        Columns::Column("is_ratio", &VipBuffItemData::isRatio), Columns::Column("buff_type", &VipBuffItemData::buffType),
        Columns::Column("value", &VipBuffItemData::value), Columns::Column("is_redure", &VipBuffItemData::isReduce));
    Columns::Read(row, kColumns, *this);
}

void VipItemData::ParseData(const DataRow& row) {
    BaseItemData::ParseData(row);
    // AddData appends, so the list is emptied first; parsing the same record again would otherwise
    // keep its old ids.
    buffsId.clear();
    AddData(row);
}

void VipItemData::AddData(const DataRow& row) {
    int buffId = 0;
    if (row.Has("item_buff_id") && CSVReader::ParseIntField(row, "item_buff_id", buffId)) buffsId.push_back(buffId);
}

std::vector<std::shared_ptr<VipBuffItemData>> VipItemData::GetBuffsItem() const {
    std::vector<std::shared_ptr<VipBuffItemData>> out;
    for (int id : buffsId) {
        // Ids {4, -1, 4} give buff 4 twice if it is registered; an id without a registered buff
        // drops out, so the result can be shorter than buffsId.
        if (id < 0) continue;
        if (auto buff = BaseData::Instance().GetLocalData<VipBuffItemData>(LocalDataType::VipBuffItem, id))
            out.push_back(std::move(buff));
    }
    return out;
}

std::vector<std::shared_ptr<VipBuffItemData>> VipItemData::GetAllBuffsItem() {
    auto all = BaseData::Instance().GetAllLocalData<VipBuffItemData>(LocalDataType::VipBuffItem);
    return all ? *all : std::vector<std::shared_ptr<VipBuffItemData>>{};
}

std::shared_ptr<VipBuffItemData> VipItemData::GetBuff(VipBuffType type) const {
    // When a level holds two buffs of one kind, the first in id order wins.
    for (auto& buff : GetBuffsItem())
        if (buff && buff->BuffType() == type) return buff;
    return nullptr;
}
