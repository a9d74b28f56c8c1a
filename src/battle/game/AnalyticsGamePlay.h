#pragma once
// The battle analysis recorder: a developer aid for balancing. The battle calls StartStage when
// it starts, EndStage when it ends and AddTakeDamageAttack on every hit a unit takes; the
// recorder keeps one record per unit identity (its name and concrete class) of the damage it
// dealt, the healing it did and the damage it took, and hands them to the analysis popup.
//
// What it writes: a hit adds the health it took away to the attacker's TotalDamage and to the
// victim's TakeHealth (a hit without an attacker counts for the victim only). StartStage begins a
// new battle's analysis (the records of the last battle are dropped); EndStage keeps them for the
// popup. GetListData reads them back, in the order the units were first met.
#include <map>
#include <string>
#include <vector>

#include "battle/core/units/UnitTypes.h"
#include "data/items/ItemType.h"
#include "foundation/core/Singleton.h"

class BaseUnit;

namespace Gameplay {

class AnalyticsUnitData {
public:
    float TotalDamage = 0;
    float DealHealth = 0;
    float TakeHealth = 0;
    std::string Sprite;
    int Id = 0;
    std::string Name;
    ItemType itemType = ItemType::None;

    void SetSprite(const std::string& sprite) { Sprite = sprite; }
    void SetName(const std::string& name) { Name = name; }
    void SetItemType(ItemType type) { itemType = type; }
    void SetId(int id) { Id = id; }
    void AddTotalDamage(float v) { TotalDamage += v; }
    void AddDealHealth(float v) { DealHealth += v; }
    void AddTakeHealth(float v) { TakeHealth += v; }
};

class AnalyticsGamePlay : public Singleton<AnalyticsGamePlay> {
public:
    // The battle's hooks (static: they act on the one instance).
    static void StartStage();
    static void EndStage();
    static void AddTakeDamageAttack(float healthTaken, float damage, DamageType damageType, AttackType attackType,
                                    BaseUnit* unit, BaseUnit* target);
    // Stages begun and ended in this run.
    static inline int stagesStarted = 0;
    static inline int stagesEnded = 0;

    // The unit's record, made on first use.
    AnalyticsUnitData& GetOrCreateData(BaseUnit* unit);
    static std::string GetSprite(const BaseUnit* unit);
    // "<name>_<concrete class>".
    static std::string KeyOf(const BaseUnit* unit);
    static ItemType ItemTypeOf(const BaseUnit* unit);
    // A copy of every record, in the order the units were first met.
    std::vector<AnalyticsUnitData> GetListData() const;
    size_t Count() const { return analyticsUnit.size(); }
    bool IsRecording() const { return recording_; }

    std::map<std::string, AnalyticsUnitData> analyticsUnit;

private:
    friend class Singleton<AnalyticsGamePlay>;
    AnalyticsGamePlay() = default;
    std::vector<std::string> order_;
    bool recording_ = false;
};

} // namespace Gameplay

using Gameplay::AnalyticsGamePlay;
