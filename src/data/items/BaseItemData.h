#pragma once
// The item triple (id, quantity, item type) at the heart of most static records, and the plain
// reward triple used wherever a table names a reward, a price or a gift.
#include <memory>
#include <string>

#include "data/table/IParseData.h"
#include "data/items/ItemType.h"

class DataRow;

class RewardItemData;

class BaseItemData : public IParseData {
public:
    BaseItemData() = default;
    ~BaseItemData() override = default;

    std::string MyName;

    int Id() const { return id_; }
    void Id(int v) { id_ = v; }
    int Quantity() const { return quantity_; }
    void Quantity(int v) { quantity_ = v; }
    int Type() const { return type_; }
    void Type(int v) { type_ = v; }
    virtual ItemType GetItemType() const { return static_cast<ItemType>(type_); }

    void SetId(int v) { id_ = v; }
    void SetQuantity(int v) { quantity_ = v; }
    void SetType(int v) { type_ = v; }
    void SetItemType(ItemType t) { type_ = static_cast<int>(t); }
    void SetData(int id, int quantity, ItemType type) {
        id_ = id;
        quantity_ = quantity;
        type_ = static_cast<int>(type);
    }

    // "id" and "quantity" into Id and Quantity, "type" into the type, each when present; a bad
    // cell is logged and leaves its field.
    void ParseData(const DataRow& row) override;
    // Records spread over several rows take each row in here; nothing in the base.
    virtual void AddData(const DataRow& row);
    virtual void AddData(const BaseItemData& data);

    // One cell holding id, quantity and item type separated by "@". A missing part or bad
    // number stops the reading with a logged line; the record is returned as far as filled.
    static std::shared_ptr<RewardItemData> ParseFromStringValue(const std::string& stringValue);

protected:
    int id_ = 0;
    int quantity_ = 0;
    int type_ = 0;
};

class RewardItemData : public BaseItemData {
public:
    RewardItemData() = default;
    RewardItemData(int id, int quantity, int type) {
        id_ = id;
        quantity_ = quantity;
        type_ = type;
    }
    // Copies id, quantity and type of another record; null leaves this one unchanged.
    void ParseData(const BaseItemData* data);
    using BaseItemData::ParseData;
};
