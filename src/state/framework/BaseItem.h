#pragma once
// The player-side value of one item: id, quantity and item kind. Every reward, price, owned hero,
// map entry, upgrade level and quest entry the player state keeps is one of these or a subclass.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "data/items/BaseItemData.h"

namespace Data {

// One row of a shipped table: column name to cell text.
using TableRow = std::map<std::string, std::string>;

class BaseItem {
public:
    BaseItem() = default;
    BaseItem(int32_t id, int32_t quantity, int32_t type) : Id(id), Quantity(quantity), Type(type) {}
    // From a static-table item or reward item (their id, quantity and kind).
    explicit BaseItem(const BaseItemData& item) : Id(item.Id()), Quantity(item.Quantity()), Type(item.Type()) {}
    BaseItem(const BaseItem&) = default;
    BaseItem& operator=(const BaseItem&) = default;
    virtual ~BaseItem() = default;

    int32_t Id = 0;
    int32_t Quantity = 0;
    int32_t Type = 0;     // an ItemType value

    int32_t ItemType() const { return Type; }

    // Copies id, quantity and kind from a static-table item.
    virtual void ParseFromData(const BaseItemData& item);
    // Reads "id", "quantity" and "type" from a table row.
    virtual void ParseData(const TableRow& data);
    // Takes over the three values of a loaded copy; a null copy changes nothing.
    virtual void InsertData(const BaseItem* data);
    // Not supported by the plain item: logs "[BaseItem] Not implement".
    virtual void AddData(const BaseItem* data);
    virtual void AddData(const TableRow& data);
    // A plain item with the same three values.
    virtual std::unique_ptr<BaseItem> Clone() const;
    // Same id and kind (the quantity is not compared).
    virtual bool CheckSame(const BaseItem& item) const;
    // "<Id>_<Type>": the identity under which equal items are merged.
    virtual std::string GetKeyCheckSame() const;

    void SetId(int32_t id) { Id = id; }
    void SetQuantity(int32_t quantity) { Quantity = quantity; }
    void SetType(int32_t type) { Type = type; }
    // Copies the three values of a static item; a null item changes nothing.
    void SetData(const BaseItemData* data) {
        if (data) ParseFromData(*data);
    }

    // Saved form: {"i", "q", "t"} plus the members of subclasses.
    virtual void ToJson(nlohmann::json& out) const;
    virtual void FromJson(const nlohmann::json& in);
};

// Parses a whole 32-bit integer from a cell (surrounding blanks allowed); false when it is not one.
bool ParseInt32(const std::string& text, int32_t& out);

} // namespace Data
