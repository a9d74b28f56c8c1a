/*
 * Builds the battle item records from table rows and then raises them by upgrade steps. Parsing
 * runs from base to derived: the shared triple, then the cooldown, then the columns of the item's
 * own kind. ApplyUpgrade matches the runtime class of a step with that of the item and sends the
 * new values through the item's setters, nearly all of which end in Guard. Parse the record before
 * applying steps, because a step works on the current values and a later parse would overwrite the
 * columns it finds. GetDescription uses the same step classes to fill the step's text.
 */
#include "data/items/PowerUpItemData.h"

#include "data/table/CSVReader.h"
#include "data/table/Columns.h"
#include "data/table/DataText.h"
#include "data/items/PowerUpUpgradeData.h"
#include "foundation/localize/LocalizeFormat.h"
#include "foundation/core/Log.h"

void PowerUpItemData::ParseData(const DataRow& row) {
    BaseItemData::ParseData(row);
    CSVReader::ParseFloatField(row, "cooldown", Cooldown);
}

// Refuses rather than clamps: with a cooldown of 5 and a step of 6 the result is -1, so the field
// stays at 5 and not 0. Exactly 0 is accepted. It can be const because the field arrives by
// reference from the setter, and only the id and type for the log line are read from the object.
bool PowerUpItemData::Guard(float& field, float v, const char* kind, const char* name) const {
    if (v < 0) {
        Log::Error(std::string(kind) + " id=" + std::to_string(id_) + ", type=" + std::to_string(type_) + ", " + name +
                   "=" + DataText::ShortFloatText(v));
        return false;
    }
    field = v;
    return true;
}

void PowerUpItemData::SetCooldown(float v) { Guard(Cooldown, v, "PowerUpItemData", "Cooldown"); }

void MeteorItemData::ParseData(const DataRow& row) {
    PowerUpItemData::ParseData(row);
    // Static, so the column table is built on the first call and shared by later records of this
    // kind. Hundredths turns a table percentage into a fraction, for example 25 into 0.25; Column
    // stores the number as it stands.
    static const auto kColumns = Columns::Table(
        Columns::Column("num_of_meteor", &MeteorItemData::NumOfMeteor),
        Columns::Column("damage", &MeteorItemData::Damage),
        Columns::Column("area_of_effect", &MeteorItemData::AreaOfEffect),
        Columns::Column("explode_radius", &MeteorItemData::Radius),
        Columns::Column("ignore_resistance", &MeteorItemData::IgnoreResistance),
        Columns::Hundredths("damage_percent", &MeteorItemData::DamagePercent),
        Columns::Column("damage_percent_time", &MeteorItemData::DamagePercentTime));
    Columns::Read(row, kColumns, *this);
}

void FrozenItemData::ParseData(const DataRow& row) {
    PowerUpItemData::ParseData(row);
    static const auto kColumns = Columns::Table(
        Columns::Column("duration", &FrozenItemData::SlowTime),
        Columns::Column("area_of_effect", &FrozenItemData::AreaOfEffect),
        Columns::Column("reduce_armor", &FrozenItemData::ReduceArmor),
        Columns::Column("reduce_resistance", &FrozenItemData::ReduceResistance),
        Columns::Column("damage_per_sec", &FrozenItemData::DamagePerSec));
    Columns::Read(row, kColumns, *this);
}

void HealingWardItemData::ParseData(const DataRow& row) {
    PowerUpItemData::ParseData(row);
    static const auto kColumns = Columns::Table(
        Columns::Column("area_of_effect", &HealingWardItemData::AreaOfEffect),
        Columns::Column("duration", &HealingWardItemData::Duration),
        Columns::Column("heal_per_sec", &HealingWardItemData::HealPerSecond),
        Columns::Column("imortal_time", &HealingWardItemData::ImmortalTime));
    Columns::Read(row, kColumns, *this);
}

void LandMineItemData::ParseData(const DataRow& row) {
    PowerUpItemData::ParseData(row);
    static const auto kColumns = Columns::Table(
        Columns::Column("land_mine_region", &LandMineItemData::Region),
        Columns::Column("land_mine_range", &LandMineItemData::Range),
        Columns::Column("land_mine_damage", &LandMineItemData::Damage),
        Columns::Column("land_mine_damage_type", &LandMineItemData::DamageType),
        Columns::Column("land_mine_time", &LandMineItemData::StunTime),
        Columns::Hundredths("land_mine_bonus_taken_hp", &LandMineItemData::BonusDamageHp),
        Columns::Hundredths("land_mine_percent_dead", &LandMineItemData::HPPercentInstantDead));
    Columns::Read(row, kColumns, *this);
}

void RorozItemData::ParseData(const DataRow& row) {
    PowerUpItemData::ParseData(row);
    // No column feeds Hp, Armor, Resistance, Damage or AttackSpeed, so after parsing a new record
    // they are still 0 and later hold just the sum of the applied steps.
    static const auto kColumns = Columns::Table(
        Columns::Hundredths("stun_ratio", &RorozItemData::StunRatio),
        Columns::Column("time_stun", &RorozItemData::StunTime),
        Columns::Column("reduce_time", &RorozItemData::ReduceCooldown),
        Columns::Hundredths("life_steal", &RorozItemData::LifeSteal));
    Columns::Read(row, kColumns, *this);
}

namespace PowerUpUpgradeRules {

namespace {
// The pointer form of dynamic_cast gives null on a mismatch instead of throwing, so the caller can
// return before anything has changed.
template <class Item>
Item* As(PowerUpItemData& item, const char* kind) {
    auto* t = dynamic_cast<Item*>(&item);
    if (!t) Log::Error(std::string("[Upgrade] A ") + kind + " step cannot raise item " + std::to_string(item.Id()));
    return t;
}
// Raises by a percentage of the current value, so repeated steps compound: 2 raised by 10 gives
// 2.2, and by 10 again 2.42.
float Pct(float stat, float value) { return stat + stat * value / 100.0f; }
} // namespace

// Two choices are made: the class of the step picks the item kind, then its type picks the stat.
// Nothing records which steps were applied, so calling this twice with one step raises the item
// twice. Apply each bought step once, starting from a freshly parsed record.
void ApplyUpgrade(const PowerUpUpgradeData& step, PowerUpItemData& item) {
    const float v = step.value;
    const int t = step.type;
    if (auto* s = dynamic_cast<const MeteorUpgradeData*>(&step)) {
        auto* m = As<MeteorItemData>(item, "meteor");
        if (!m) return;
        switch (t) {
        case 0: m->SetIgnoreResistance(m->IgnoreResistance + v / 100.0f); break;
        // Cooldown steps hold a positive amount to take off: 20 with a step of 3 becomes 17.
        case 1: m->SetCooldown(m->Cooldown - v); break;
        case 2: m->SetRadius(Pct(m->Radius, v)); break;
        case 3: m->SetDamage(m->Damage + v); break;
        case 4:
            // Each setter checks its own value, so one of the pair can be refused while the other
            // is stored.
            m->SetBurnTime(m->DamagePercentTime + v);
            m->SetBurnPercent(m->DamagePercent + s->burn_percent / 100.0f);
            break;
        default: break;
        }
    } else if (dynamic_cast<const FrozenUpgradeData*>(&step)) {
        auto* f = As<FrozenItemData>(item, "freeze");
        if (!f) return;
        switch (t) {
        case 0: f->SetSlowTime(f->SlowTime + v); break;
        case 1: f->SetCooldown(f->Cooldown - v); break;
        case 2: f->SetAOE(Pct(f->AreaOfEffect, v)); break;
        case 3: f->SetTrueDamage(f->DamagePerSec + v); break;
        case 4:
            // One step value raises both reductions by the same amount.
            f->SetReduceArmor(f->ReduceArmor + v);
            f->SetReduceResistance(f->ReduceResistance + v);
            break;
        default: break;
        }
    } else if (dynamic_cast<const HealingUpgradeData*>(&step)) {
        auto* h = As<HealingWardItemData>(item, "healing ward");
        if (!h) return;
        switch (t) {
        case 0: h->SetDuration(h->Duration + v); break;
        case 1: h->SetCooldown(h->Cooldown - v); break;
        case 2: h->SetAOE(Pct(h->AreaOfEffect, v)); break;
        case 3: h->SetHPRegen(h->HealPerSecond + v); break;
        case 4: h->SetImmortalTime(h->ImmortalTime + v); break;
        default: break;
        }
    } else if (auto* s = dynamic_cast<const LandMineUpgradeData*>(&step)) {
        auto* l = As<LandMineItemData>(item, "land mine");
        if (!l) return;
        switch (t) {
        case 0: l->SetDamage(l->Damage + v); break;
        case 1: l->SetCooldown(l->Cooldown - v); break;
        case 2: l->SetRegion(Pct(l->Region, v)); break;
        case 3: l->SetStunTime(l->StunTime + v); break;
        case 4:
            // Both fields are kept as fractions while steps hold percentages, hence the division:
            // a step of 5 adds 0.05.
            l->SetBonusDamage(l->BonusDamageHp + v / 100.0f);
            l->SetHpPercentInstantDead(l->HPPercentInstantDead + s->instant_kill / 100.0f);
            break;
        default: break;
        }
    } else if (auto* s = dynamic_cast<const RorozUpgradeData*>(&step)) {
        auto* r = As<RorozItemData>(item, "giant hero");
        if (!r) return;
        switch (t) {
        case 0:
            r->SetHp(r->Hp + v);
            r->SetArmor(r->Armor + s->increase_armor_resistance);
            r->SetResistance(r->Resistance + s->increase_armor_resistance);
            break;
        // Unlike the other items, this step adds to ReduceCooldown and leaves the item's own
        // Cooldown alone.
        case 1: r->SetReduceCooldown(r->ReduceCooldown + v); break;
        case 2: r->SetLifeSteal(r->LifeSteal + v / 100.0f); break;
        case 3:
            r->SetDamage(r->Damage + v);
            r->SetAttackSpeed(r->AttackSpeed + s->increase_attack_speed);
            break;
        case 4:
            // The chance is scaled from a percentage to a fraction, but the stun time is added
            // unscaled.
            r->SetStunRatio(r->StunRatio + v / 100.0f);
            r->SetStunTime(r->StunTime + s->stun_duration);
            break;
        default: break;
        }
    } else {
        Log::Error("[Upgrade] Step of an unknown battle item for item " + std::to_string(item.Id()));
    }
}

// The step value is argument 0 and the extra number, where there is one, argument 1. Numbers go in
// as the table holds them, so 5 percent is shown as 5 and not 0.05.
std::string GetDescription(const PowerUpUpgradeData& step, int index, const std::string& plainText) {
    std::vector<FormatArg> args{ToFormatArg(step.value)};
    if (auto* m = dynamic_cast<const MeteorUpgradeData*>(&step)) args.push_back(ToFormatArg(m->burn_percent));
    else if (auto* l = dynamic_cast<const LandMineUpgradeData*>(&step)) args.push_back(ToFormatArg(l->instant_kill));
    else if (auto* r = dynamic_cast<const RorozUpgradeData*>(&step)) {
        // The extra follows the index passed in, not step.type. Indexes 0, 3 and 4 mirror the
        // types that use an extra in ApplyUpgrade, so the caller's index must agree with the
        // step's type.
        if (index == 0) args.push_back(ToFormatArg(r->increase_armor_resistance));
        else if (index == 3) args.push_back(ToFormatArg(r->increase_attack_speed));
        else if (index == 4) args.push_back(ToFormatArg(r->stun_duration));
    }
    // The format is localised text, so an error in one translation costs that description alone
    // and does not reach the caller as an exception.
    try {
        return FormatCompositeStrict(plainText, args);
    } catch (const std::exception& e) {
        Log::Error(std::string("[Upgrade] ") + e.what());
        return {};
    }
}

} // namespace PowerUpUpgradeRules
