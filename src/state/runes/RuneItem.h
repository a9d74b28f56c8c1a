#pragma once
// One rune as the player owns it: kind (Id), star, enhancement level, the enhancement chance
// earned by failed attempts, the unique id the rune bag gave it and its new mark. Saved inside
// the rune bag, and travels as an item in rewards and gift lists.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/items/GiftItem.h"
#include "state/framework/BaseItem.h"

namespace Data {

class RuneItem : public BaseItem {
public:
    static constexpr int32_t RUNE_ITEM_TYPE = 12;
    static constexpr float RATIO_BONUS_FAIL = 0.5f;

    RuneItem() = default;
    explicit RuneItem(int32_t type) : BaseItem(0, 0, type) {}
    // A gift entry (its id, quantity, type, star and level).
    explicit RuneItem(const LocalData::GiftItem& gift);
    // Kind, quantity, star and level of another rune (no unique id, bonus or flags).
    static RuneItem CopyOf(const RuneItem& other);
    RuneItem(int32_t id, int32_t quantity, int32_t star, int32_t level);

    int32_t Star = 0;              // "0"
    int32_t Level = 0;             // "1"
    float EnhanceRatioBonus = 0;   // "4"
    int64_t uId = 0;               // "5"
    int32_t showNewRune = 0;       // "6"
    bool hasEquip = false;         // not saved: worn on some set page (kept by the rune bag)

    int64_t UId() const { return uId; }
    void SetUId(int64_t v) { uId = v; }
    int32_t RuneType() const { return Id; }
    bool HasEquip() const { return hasEquip; }
    void SetHasEquip(bool v) { hasEquip = v; }
    bool IsShowNewRune() const { return showNewRune > 0; }
    void SetShowNewRune(bool isNew) { showNewRune = isNew ? 1 : 0; }
    void SetLevel(int32_t v) { Level = v; }

    void Enhance(bool isSuccess);
    void EnhanceNotAddRatioBonus(bool isSuccess);
    // Star and level clamped to the build's limits, enhancement bonus 0.
    void Reset();
    static std::vector<RuneItem> CloneListRune(const std::vector<RuneItem>& runes);

    void ParseData(const TableRow& data) override;
    std::unique_ptr<BaseItem> Clone() const override;
    bool CheckSame(const BaseItem& item) const override;
    std::string GetKeyCheckSame() const override;
    void ToJson(nlohmann::json& out) const override;
    void FromJson(const nlohmann::json& in) override;
};

} // namespace Data
