/*
 * Turns gift table rows into the items a gift pays, either a fixed list or a draw by weight. A
 * group record reads its own columns through ParseData and gathers its entries through AddData;
 * the getters then walk those entries, some expanding special items and some leaving them as they
 * are. A random gift is a tree whose shares must be set before any draw, as CalculateRatePercent
 * does, because GetRandomItem looks only at the stored shares. GetRandomGift walks down that tree,
 * and Gifts and Convert make the items where the walk stops.
 */
#include "data/gifts/GiftData.h"

#include <tuple>

#include "data/hub/BaseData.h"
#include "data/table/CSVReader.h"
#include "data/table/Columns.h"
#include "data/gifts/GiftServices.h"
#include "data/gifts/SpecialItem.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/core/Log.h"
#include "foundation/util/RandomUtils.h"

using LocalData::GiftItem;
using LocalData::GiftList;

namespace {
bool IsSpecial(const BaseItemData& e) { return e.Type() == static_cast<int>(ItemType::SpecialItem); }

// An item that is not a T is skipped without a message. The copy is shallow: it gets its own
// ItemsData vector, but the pointers in it still lead to the same nested entries as the source.
template <class T>
void AddCopy(std::vector<std::shared_ptr<T>>& list, const BaseItemData& item) {
    if (auto* t = dynamic_cast<const T*>(&item)) list.push_back(std::make_shared<T>(*t));
}

using Entries = std::vector<std::shared_ptr<GiftItemData>>;

// A new entry parsed from the row.
void AddEntry(Entries& list, const DataRow& row) {
    auto entry = std::make_shared<GiftItemData>();
    entry->ParseData(row);
    list.push_back(std::move(entry));
}
} // namespace

// ---------------- GiftItemData ----------------

GiftList GiftEntries::Gifts() const {
    GiftList out;
    for (const auto& e : ItemsData) {
        if (!e) continue;
        // One special entry may add several gifts or none, so the result need not line up with
        // ItemsData by index. GetGiftItems keeps one gift per non-null entry.
        if (IsSpecial(*e)) LocalData::Append(out, SpecialItem::GetGifts(e->Id(), e->Quantity(), nullptr));
        else out.push_back(e->ToGiftItem());
    }
    return out;
}

GiftList GiftEntries::GetGiftItems() const {
    GiftList out;
    for (const auto& e : ItemsData)
        if (e) out.push_back(e->ToGiftItem());
    return out;
}

void GiftItemData::ParseData(const DataRow& row) {
    BaseItemData::ParseData(row);
    float percent = 0;
    // The cell is read into a local first, so the stored share changes only when the parse
    // succeeds, and the division is applied once: a cell of 15 is stored as 0.15.
    if (CSVReader::ParseFloatField(row, "vip_bonus_percent", percent)) vip_bonus_percent = percent / 100.0f;
    CSVReader::ParseIntField(row, "star", star);
    CSVReader::ParseIntField(row, "level", level);
}

void GiftItemData::AddData(const DataRow& row) { AddEntry(ItemsData, row); }

void GiftItemData::AddData(const BaseItemData& item) { AddCopy(ItemsData, item); }

GiftItem GiftItemData::ToGiftItem() const {
    GiftItem g(id_, quantity_, type_);
    g.vip_bonus_percent = vip_bonus_percent;
    g.star = star;
    g.level = level;
    // Calls itself for each entry, so entries nested at any depth end up in the value's Items.
    for (const auto& e : ItemsData)
        if (e) g.Items.push_back(e->ToGiftItem());
    return g;
}


// Carries only id, quantity and type; star, level, VIP share and nested entries are dropped. Use
// GetGiftItems where those matter.
GiftList GiftItemData::GetItemsData() const {
    GiftList out;
    for (const auto& e : ItemsData)
        if (e) out.emplace_back(e->Id(), e->Quantity(), e->Type());
    return out;
}


namespace {
std::string EntryDescription(ItemType type, int id, int quantity) {
    switch (type) {
    case ItemType::Gem:
        return LocalizeUtils::GetFormattedText("quest/get_gift_number", quantity, LocalizeUtils::GetText("quest/gems_name"));
    case ItemType::Crystal:
        return LocalizeUtils::GetFormattedText("quest/get_gift_number", quantity,
                                               LocalizeUtils::GetText("worldmap/crystal_name"));
    case ItemType::SpecialItem:
        // Stars count from 0 in the data and from 1 in the text, so a stored star of 2 is shown as
        // 3.
        return LocalizeUtils::GetFormattedText("quest/get_random_rune_star", quantity,
                                               SpecialItem::GetStarRune(SpecialItem::GetType(id)) + 1);
    default: return {};
    }
}

// entries: (type, id, quantity) of each entry in order.
std::string Description(int tripleEventType, const std::vector<std::tuple<ItemType, int, int>>& entries) {
    switch (static_cast<TripleEventType>(tripleEventType)) {
    case TripleEventType::EQUIP_6_RUNE_3_STAR_ANY_HERO:
    case TripleEventType::EQUIP_6_RUNE_5_STAR_ANY_HERO: {
        // The text shows the number of entries, not the sum of their quantities, and takes the
        // star from the first entry's id alone. Six entries whose first has star 2 read as 6 runes
        // of 3 stars. With no entries the star falls back to 0, which avoids reading entries[0].
        int star = entries.empty() ? 0 : SpecialItem::GetStarRune(SpecialItem::GetType(std::get<1>(entries[0])));
        return LocalizeUtils::GetFormattedText("quest/get_random_rune_star", static_cast<int>(entries.size()), star + 1);
    }
    case TripleEventType::COMPLETE_MAP_5_3_STAR: {
        std::string out;
        for (size_t i = 0; i < entries.size(); ++i) {
            if (i) out += ",";
            out += EntryDescription(std::get<0>(entries[i]), std::get<1>(entries[i]), std::get<2>(entries[i]));
        }
        return out;
    }
    default: return {};
    }
}
} // namespace

std::string GiftItemData::GetTripleEventDescription(const BaseItemData& entry) {
    return EntryDescription(entry.GetItemType(), entry.Id(), entry.Quantity());
}

std::string GiftItemData::GetDescription(int tripleEventType) const {
    // Records and gift values are both reduced to the same tuples, so Description builds the text
    // for either form and the two cannot drift apart.
    std::vector<std::tuple<ItemType, int, int>> entries;
    for (const auto& e : ItemsData)
        if (e) entries.emplace_back(e->GetItemType(), e->Id(), e->Quantity());
    return Description(tripleEventType, entries);
}

GiftItem LocalData::GiftItemFromRow(const DataRow& row) {
    // Only ParseData runs on this temporary record, never AddData, so the returned value has no
    // nested Items.
    GiftItemData record;
    record.ParseData(row);
    return record.ToGiftItem();
}

std::string LocalData::GetDescription(const GiftItem& gift, int tripleEventType) {
    std::vector<std::tuple<ItemType, int, int>> entries;
    for (const auto& e : gift.Items) entries.emplace_back(e.GetItemType(), e.Id, e.Quantity);
    return Description(tripleEventType, entries);
}

std::string LocalData::GetTripleEventDescription(const GiftItem& entry) {
    return EntryDescription(entry.GetItemType(), entry.Id, entry.Quantity);
}

// ---------------- GiftItemLocalData and kin ----------------

void GiftItemLocalData::AddData(const DataRow& row) {
    auto entry = std::make_shared<GiftItemLocalData>();
    // The qualified call bypasses virtual dispatch and reads just the base item columns.
    // Subclasses inherit this AddData, so their extra columns, such as game_mode, are read for the
    // group record and not for its entries.
    entry->BaseItemData::ParseData(row);
    ItemsData.push_back(std::move(entry));
}

void GiftItemLocalData::AddData(const BaseItemData& item) { AddCopy(ItemsData, item); }

GiftList GiftItemLocalData::GetGifts() const {
    GiftList out;
    for (const auto& e : ItemsData) {
        if (!e) continue;
        if (IsSpecial(*e)) LocalData::Append(out, SpecialItem::GetGifts(e->Id(), e->Quantity(), nullptr));
        else out.emplace_back(e->Id(), e->Quantity(), e->Type());
    }
    return out;
}

void GiftItemLocalData::GetGifts(const std::function<void(bool, const GiftList&)>& callback) const {
    // Special items are expanded before the services see the list. The default service calls back
    // before this call returns; an installed one decides its own timing, so callers should not
    // count on either order.
    GiftServices::Get().CheckGifts(GetGifts(), callback);
}

GiftList GiftItemLocalData::GetRawItemsData() const {
    GiftList out;
    for (const auto& e : ItemsData)
        if (e) out.emplace_back(e->Id(), e->Quantity(), e->Type());
    return out;
}

std::optional<GiftItem> GiftItemLocalData::GetOneGiftRawItemsData() const {
    auto raw = GetRawItemsData();
    if (raw.empty()) {
        Log::Error("[Gift] Gift " + std::to_string(id_) + " has no entries");
        return std::nullopt;
    }
    // Null entries were already left out, so this is the first real entry, unexpanded even if it
    // is a special item.
    return raw.front();
}

void GamePlayGiftItemLocalData::ParseData(const DataRow& row) {
    GiftItemLocalData::ParseData(row);
    if (!row.Has("game_mode")) CSVReader::LogBadCell(row, "game_mode", "missing column, 0 used");
    CSVReader::ParseIntField(row, "game_mode", gameMode);
}

void ExchangePieceHeroGiftData::ParseData(const DataRow& row) {
    GiftItemLocalData::ParseData(row);
    CSVReader::ParseIntField(row, "random_id", rewardId);
}

GiftList ExchangePieceHeroGiftData::GetRewardItem() const {
    // The starting key also serves rewardId 0 and any value without a case below. Each call draws
    // again from the chosen table, so two calls can pay different rewards.
    LocalDataType key = LocalDataType::EVENT_NEW_YEAR_EXCHANGE_REWARD_RANDOM_RUNE_0;
    switch (rewardId) {
    case 1: key = LocalDataType::EVENT_NEW_YEAR_EXCHANGE_REWARD_RANDOM_RUNE_1; break;
    case 2: key = LocalDataType::EVENT_NEW_YEAR_EXCHANGE_REWARD_RANDOM_RUNE_2; break;
    case 3: key = LocalDataType::EVENT_NEW_YEAR_EXCHANGE_REWARD_WHEEL_TICKET; break;
    default: break;
    }
    auto table = BaseData::Instance().GetLocalData<RandomItemLocalData>(key, 0);
    if (!table) return {};
    return table->GetRandomGift();
}

void EventChristmasExchangeData::ParseData(const DataRow& row) {
    BaseItemData::ParseData(row);
    CSVReader::ParseIntField(row, "price", Price);
    CSVReader::ParseIntField(row, "limit_exchange", LimiteExchange);
}

void EventChristmasExchangeData::AddData(const DataRow& row) { AddEntry(ItemsData, row); }

void EventChristmasExchangeData::AddData(const BaseItemData& item) { AddCopy(ItemsData, item); }



// ---------------- RandomItemLocalData ----------------

void RandomItemLocalData::ParseData(const DataRow& row) {
    BaseItemData::ParseData(row);
    // The static column table is built once, on the first row parsed, and reused by all later
    // records; it holds member pointers, not values of any one record.
    static const auto kColumns = Columns::Table(
        Columns::Column("rate_point", &RandomItemLocalData::ratePoint),
        Columns::Column("minimum", &RandomItemLocalData::minimum),
        Columns::Column("maximum", &RandomItemLocalData::maximum),
        Columns::Column("value", &RandomItemLocalData::value),
        Columns::Column("limit_number", &RandomItemLocalData::LimitNumber));
    Columns::Read(row, kColumns, *this);
}

void RandomItemLocalData::AddData(const DataRow& row) {
    auto entry = std::make_shared<RandomItemLocalData>();
    entry->ParseData(row);
    ItemsData.push_back(std::move(entry));
}

void RandomItemLocalData::AddData(const BaseItemData& item) { AddCopy(ItemsData, item); }

void RandomItemLocalData::CalculateRatePercent() {
    float total = 0;
    for (const auto& e : ItemsData)
        if (e) total += e->ratePoint;
    // Stopping here avoids a division by zero. Nested groups are not visited either, so their
    // shares stay as they were too.
    if (total <= 0) {
        Log::Error("sum rate point error");
        return;
    }
    float running = 0;
    for (const auto& e : ItemsData) {
        if (!e) continue;
        // The share is stored before this entry's own weight is added, so it marks where the
        // entry's interval starts. Weights 1, 3 and 6 give starts of 0, 0.1 and 0.4.
        e->ratePercent = running;
        running += e->ratePoint / total;
        if (e->ItemsData.size() >= 2) e->CalculateRatePercent();
    }
}

const RandomItemLocalData* RandomItemLocalData::GetRandomItem(
    float r, const std::vector<std::shared_ptr<RandomItemLocalData>>& items) {
    // Scanning from the back finds the last interval that starts at or below r: with starts 0, 0.1
    // and 0.4, r = 0.25 passes over the third and picks the second. This relies on starts rising
    // in list order, so sorting the entries afterwards would skew the odds. If all starts are
    // still 0, the last entry wins every draw.
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (*it && (*it)->ratePercent <= r) return it->get();
    return items.empty() ? nullptr : items.front().get();
}

GiftList RandomItemLocalData::GetRandomGift() const {
    const RandomItemLocalData* current = this;
    // Every level uses a fresh random number, so the chance of a leaf is the product of the shares
    // along its path. A null pick ends the loop and pays nothing.
    while (current && current->ItemsData.size() >= 2)
        current = GetRandomItem(RandomUtils::Range(0.0f, 1.0f), current->ItemsData);
    return current ? current->Gifts() : GiftList{};
}

GiftList RandomItemLocalData::Gifts() const {
    GiftList out;
    if (!ItemsData.empty()) {
        // A lone alternative that is itself a group (a wrapped table of one group) pays a draw
        // from its rows, not the group header converted under the group's index as its id.
        for (const auto& e : ItemsData)
            if (e) LocalData::Append(out, e->ItemsData.empty() ? e->Convert() : e->GetRandomGift());
        return out;
    }
    // Each round draws its own amount: quantity 3 with minimum 10 and maximum 20 gives three items
    // of 10 to 19 each, not one amount times three. Quantity 0 pays nothing.
    for (int i = 0; i < quantity_; ++i) LocalData::Append(out, Convert());
    return out;
}

GiftList RandomItemLocalData::Convert() const {
    int q = RandomUtils::Range(minimum, maximum);
    switch (GetItemType()) {
    case ItemType::Rune: return {GiftItem::MakeRune(id_, q, value, 0)};
    case ItemType::SpecialItem: return SpecialItem::GetGifts(id_, quantity_, nullptr);
    case ItemType::RandomKey:
    case ItemType::RandomGem:
    case ItemType::RandomCrystal: {
        // An empty range pays no currency at all, whereas the default case still returns an item
        // for it.
        if (minimum >= maximum) return {};
        // The random kinds exist only in the tables; the player gets the concrete currency with id
        // 0. A RandomGem record with range 10 to 20 becomes 10 to 19 of type Gem.
        ItemType kind = GetItemType() == ItemType::RandomKey   ? ItemType::RuneKeyOpen
                        : GetItemType() == ItemType::RandomGem ? ItemType::Gem
                                                               : ItemType::Crystal;
        return {GiftItem(0, q, kind)};
    }
    default: return {GiftItem(id_, q, type_)};
    }
}

int RandomItemLocalData::GetRandomGiftIndex() const {
    if (ItemsData.size() < 2) {
        Log::Error("[Gift] not implement");
        return 0;
    }
    const RandomItemLocalData* picked = GetRandomItem(RandomUtils::Range(0.0f, 1.0f), ItemsData);
    // Compares pointers to turn the pick into its position in ItemsData, null slots counted. Only
    // this level is drawn; a picked group is not opened.
    for (size_t i = 0; i < ItemsData.size(); ++i)
        if (ItemsData[i].get() == picked) return static_cast<int>(i);
    return 0;
}

// A ratePoint of 25 passes on the draws 0 to 24, and a ratePoint of 0 never passes.
bool RandomItemLocalData::CheckRatePointRandom() const { return ratePoint > static_cast<float>(RandomUtils::Range(0, 101)); }

GiftList RandomItemLocalData::GetRawItemsData() const {
    GiftList out;
    for (const auto& e : ItemsData)
        if (e) out.emplace_back(e->Id(), e->Quantity(), e->Type());
    return out;
}

std::shared_ptr<RandomItemLocalData> RandomItemLocalData::CreateRandomItemData(
    int id, const std::vector<std::shared_ptr<RandomItemLocalData>>& items, int quantity, int type) {
    auto record = std::make_shared<RandomItemLocalData>();
    record->SetId(id);
    record->SetQuantity(quantity);
    record->SetType(type);
    record->SetItemsData(items);
    // The alternatives are shared with the caller's list, not copied, so this overwrites the
    // ratePercent of the caller's own objects. Putting one alternative into two records leaves it
    // with the share computed last.
    record->CalculateRatePercent();
    return record;
}

// The value counterpart of GiftEntries::Gifts. Just the direct entries are expanded; an entry that
// is not special is passed on with its own nested Items intact.
GiftList LocalData::GiftsOf(const GiftItem& gift) {
    GiftList out;
    for (const auto& e : gift.Items) {
        if (e.GetItemType() == ItemType::SpecialItem) Append(out, SpecialItem::GetGifts(e.Id, e.Quantity, nullptr));
        else out.push_back(e);
    }
    return out;
}
