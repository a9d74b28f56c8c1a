#pragma once
// A skill that a tower or its troops can be given during a battle. The data component sits on
// the tower's template and reads its per-level values from its own table (`skillData`: a header
// row and one row per level, with at least "price" and "cooldown"). Levels run -1 (not bought),
// 0, 1, 2; every per-level array has three entries. A table the data step read
// (TowerSkillTables) is taken from there, not read from its file again.
//
// Prices: the table's prices are cached the first time the data are read (`priceCached`); a
// tower that initialises its data copies them back (`SetPriceFromCached`) and then applies its
// own discount, so a discount never compounds over battles.
#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "battle/core/units/UnitTypes.h"
#include "data/table/DataRow.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class BaseUnit;

// The per-level values that a skill's description shows.
struct SkillDetailsData {
    float param0 = 0, param1 = 0, param2 = 0, param3 = 0, param4 = 0, param5 = 0;
};

// The values of all three levels as texts ("10/20/30"), for the screens that show every level.
struct SkillUnlockDetailsData {
    std::string param0, param1, param2, param3, param4, param5;
};

class BaseSkill : public engine::Component {
public:
    static constexpr int MAX_LEVEL = 3;
    enum class SKILL_TYPE : int { PASSIVE = 0, ACTIVE_NO_TARGET = 1, ACTIVE_TARGET = 2 };

    SKILL_TYPE myType = SKILL_TYPE::PASSIVE;
    std::string trigger;
    std::vector<float> cooldown;
    std::vector<int> price;
    std::string icon;
    std::string skillData;
    std::optional<std::vector<int>> priceCached;
    SkillDetailsData info;
    SkillUnlockDetailsData unlockInfo;

    void ReadFields(const nlohmann::json& fields) override;

    virtual SkillDetailsData GetDetails(int level);
    virtual SkillUnlockDetailsData GetUnlockDetails();
    // Reads "cooldown" and "price" of each level row; kinds call this first, then read their own
    // columns from `rows`. A missing or short table leaves zeroes (logged once).
    virtual void ReadSkillData();
    // Active kinds cast here; the base does nothing.
    virtual void PlaySkill(int level, BaseUnit* caster);
    // Whether an active skill would do anything now (a heal only below full health, say).
    virtual bool CheckCondition(int level, BaseUnit* caster) { (void)level, (void)caster; return true; }
    // A passive skill's say on each shot of its tower (the damage and its type).
    virtual void OnShot(int level, BaseUnit* caster, BaseUnit* target, float& damage, DamageType& type) {
        (void)level, (void)caster, (void)target, (void)damage, (void)type;
    }
    // A bought skill's say after a hit of its tower landed on a unit that is still alive.
    virtual void OnHit(int level, BaseUnit* caster, BaseUnit* target, float dealt, DamageType type,
                       AttackType attackType) {
        (void)level, (void)caster, (void)target, (void)dealt, (void)type, (void)attackType;
    }
    // Soldier skills are cast by the tower's troops, not by the tower.
    virtual bool ForTroops() const { return false; }
    // Skills a silenced tower still casts (the meteors, the slam, the poisoned rock).
    virtual bool IgnoresSilence() const { return false; }
    // The entry of `level` of a per-level list, 0 outside it.
    static float At(const std::vector<float>& v, int level) {
        return level >= 0 && level < int(v.size()) ? v[size_t(level)] : 0;
    }

    // The price of `level`, 0 outside the list.
    int GetPrice(int level) const {
        return level >= 0 && level < int(price.size()) ? price[size_t(level)] : 0;
    }
    float GetCooldown(int level) const {
        return level >= 0 && level < int(cooldown.size()) ? cooldown[size_t(level)] : 0;
    }
    void ReadPriceCached(const std::vector<int>& prices);
    void SetPriceFromCached();
    // Read + cache in one step; the skill reads its table once per object.
    void EnsureData();

    // The three level values as one text: "" for none, the single value when the first three
    // agree, else all joined by "/". Percent values are shown x100 rounded half to even.
    static std::string GetUnlockDetails(const std::vector<float>& values, bool isPercent);
    static std::string GetUnlockDetails(const std::vector<int>& values, bool isPercent);

protected:
    // A per-level column of the table as three floats (0 where missing).
    std::vector<float> Column(const std::string& key) const;
    // The same, divided by 100 (percent columns kept as fractions).
    std::vector<float> ColumnPercent(const std::string& key) const {
        std::vector<float> v = Column(key);
        for (float& x : v) x /= 100.0f;
        return v;
    }
    // The first of `key` and `fallback` that the table has.
    std::vector<float> ColumnOr(const std::string& key, const std::string& fallback) const;

    // A kind's per-level columns declared once, for the kinds whose reads and shows are plain:
    // ReadColumns reads the base's columns, then each field's column (a percent one divided by
    // 100); Details and UnlockDetails fill the params in order from the fields listed (a null
    // entry leaves its param as it is).
    struct LevelColumn {
        std::vector<float>* field;
        const char* key;
        bool percent = false;
    };
    struct UnlockParam {
        const std::vector<float>* values = nullptr;
        bool isPercent = false;
    };
    void ReadColumns(std::initializer_list<LevelColumn> columns);
    SkillDetailsData Details(int level, std::initializer_list<const std::vector<float>*> params);
    SkillUnlockDetailsData UnlockDetails(std::initializer_list<UnlockParam> params);
    std::vector<DataRow> rows_;
    bool read_ = false;
};

// A kind's plain per-level columns declared once. `List(Col, Percent)` names each column as
// Col(field, "column") or, for a percent column kept as a fraction, Percent(field, "column");
// GW_SKILL_COLUMNS(List) declares each field (one float a level) and a ReadSkillData that reads
// the base's columns, then these in the order listed.
#define GW_SKILL_COLUMN_FIELD(field, key) std::vector<float> field;
#define GW_SKILL_COLUMN_READ(field, key) LevelColumn{&field, key, false},
#define GW_SKILL_COLUMN_READ_PERCENT(field, key) LevelColumn{&field, key, true},
#define GW_SKILL_COLUMNS(List)                                                                       \
    List(GW_SKILL_COLUMN_FIELD, GW_SKILL_COLUMN_FIELD)                                               \
    void ReadSkillData() override { ReadColumns({List(GW_SKILL_COLUMN_READ, GW_SKILL_COLUMN_READ_PERCENT)}); }

// One skill slot of a tower or troop.
struct Skills {
    engine::Ref<BaseSkill> skill;
    bool isReady = true;
    int level = -1;
    bool CheckUnlocked() const { return level >= 0; }
};
