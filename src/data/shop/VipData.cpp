#include "data/shop/VipData.h"

#include "data/hub/BaseData.h"
#include "data/table/CSVReader.h"

void VipBuffItemData::ParseData(const DataRow& row) {
    BaseItemData::ParseData(row);
    CSVReader::ParseIntField(row, "is_ratio", isRatio);
    CSVReader::ParseIntField(row, "buff_type", buffType);
    CSVReader::ParseFloatField(row, "value", value);
    // The column is spelled so in the table.
    CSVReader::ParseIntField(row, "is_redure", isReduce);
}

void VipItemData::ParseData(const DataRow& row) {
    BaseItemData::ParseData(row);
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
    for (auto& buff : GetBuffsItem())
        if (buff && buff->BuffType() == type) return buff;
    return nullptr;
}
