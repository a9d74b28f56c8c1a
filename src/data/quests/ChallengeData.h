#pragma once
// The rules of a challenge map (at most two mage towers, no hero, golems only, at least ten hearts
// left...): one rule per table row, grouped by "map_id", and the snapshot of what a battle used
// against which a rule is tested.
#include <memory>
#include <vector>

#include "data/items/BaseItemData.h"
#include "data/table/DataRow.h"

enum class ChallengeConditionType : int {
    BARRACK = 0, ARCHER = 1, GOLEM = 2, MAGE = 3, POWER_UP = 4, HERO_USE = 5, HEART = 6, ONLY_BARRACK = 7,
    ONLY_ARCHER = 8, ONLY_GOLEM = 9, ONLY_MAGE = 10, NONE = 11
};

// What a battle used, as the battle's condition counter hands it over.
class MapDataUse {
public:
    MapDataUse() = default;
    MapDataUse(int barrack, int archer, int golem, int mage, int powerUp, int heroUse, int heart)
        : Barrack(barrack), Archer(archer), Golem(golem), Mage(mage), PowerUp(powerUp), HeroUse(heroUse), Heart(heart) {}
    int Barrack = 0, Archer = 0, Golem = 0, Mage = 0, PowerUp = 0, HeroUse = 0, Heart = 0;
};

class ChallengeCondition {
public:
    ChallengeCondition() = default;
    // "condition_type" and "condition_value", each 0 when the row lacks it.
    explicit ChallengeCondition(const DataRow& condition);

    int ConditionValue = 0;
    int conditionType = 0;
    ChallengeConditionType ConditionType() const { return static_cast<ChallengeConditionType>(conditionType); }
    bool IsPass(const MapDataUse& useData) const;
};

class ChallengeData : public BaseItemData {
public:
    int mapId = 0;

    int MapId() const { return mapId; }
    std::vector<ChallengeCondition>& Conditions() { return _conditions; }
    const std::vector<ChallengeCondition>& Conditions() const { return _conditions; }

    // Base columns, "map_id", then the row's rule.
    void ParseData(const DataRow& condition) override;
    // One more rule from the row; a record instead of a row adds nothing.
    void AddData(const DataRow& data) override;
    using BaseItemData::AddData;

    // The table grouped by map: one record per "map_id" (0 when absent), rules in table order.
    static std::vector<std::shared_ptr<ChallengeData>> ReadChallengeData(const std::vector<DataRow>& rows);

private:
    std::vector<ChallengeCondition> _conditions;
};

class MapItemData : public BaseItemData {};
