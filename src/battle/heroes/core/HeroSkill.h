#pragma once
// HeroSkill<Record>: the typed base of a hero skill. It holds the skill's own record (`mySkill`)
// and does the steps every skill shares, so that a skill class says only what differs:
// - ReadFields: the base fields, then the skill's `Fields()` (name and member, in order; a field
//   missing or of another type keeps its default; ints take whole numbers only);
// - Awake: listens for the animation's `ReadyMessage()` and answers it with `OnReadyMessage()`;
// - SetDataAllLevel: the base record, then `mySkill` (by default a copy of its own, so that the
//   level a summon or clone binds never changes the level its owner reads), then `OnRecord()`;
// - SetData: the base level, then the level of the skill's own copy (a shared record's level is
//   its owner's to set), then `OnLevel(level)`.
// CooldownHeroSkill<Record> adds the button of a skill that shows only its record's cooldown, and
// AimedHeroSkill<Record> also takes the skill's range from its record.
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/core/RegisterWithSkills.h"
#include "battle/heroes/core/BaseSkillHero.h"
#include "data/skills/SkillData.h"
#include "engine/core/Resources.h"

namespace Unit {

// One field of a hero's or skill's template, read by name.
struct TemplateField {
    const char* key;
    std::variant<int*, float*, std::string*> into;
};

inline void ReadTemplateFields(const nlohmann::json& f, const std::vector<TemplateField>& fields) {
    for (const TemplateField& field : fields) {
        auto it = f.find(field.key);
        if (it == f.end()) continue;
        if (int* const* i = std::get_if<int*>(&field.into)) {
            if (it->is_number_integer()) **i = *it;
        } else if (float* const* x = std::get_if<float*>(&field.into)) {
            if (it->is_number()) **x = *it;
        } else if (std::string* const* s = std::get_if<std::string*>(&field.into)) {
            if (it->is_string()) **s = it->get<std::string>();
        }
    }
}

// How a skill holds its record: a copy of its own, or the record it was handed.
enum class SkillRecordCopy { OWN, SHARED };

template <class Record, SkillRecordCopy Copy = SkillRecordCopy::OWN>
class HeroSkill : public BaseSkillHero {
public:
    std::shared_ptr<Record> mySkill;

    void ReadFields(const nlohmann::json& f) override {
        BaseSkillHero::ReadFields(f);
        ReadTemplateFields(f, Fields());
    }

    void Awake() override {
        if (const char* message = ReadyMessage()) OnMessage(message, [this] { OnReadyMessage(); });
    }

    void SetDataAllLevel(std::shared_ptr<ISkillData> record) override {
        BaseSkillHero::SetDataAllLevel(record);
        if constexpr (Copy == SkillRecordCopy::OWN)
            mySkill = std::dynamic_pointer_cast<Record>(record ? record->Clone() : nullptr);
        else
            mySkill = std::dynamic_pointer_cast<Record>(record);
        OnRecord();
    }
    using BaseSkillHero::SetDataAllLevel;

    void SetData(int level) override {
        BaseSkillHero::SetData(level);
        if constexpr (Copy == SkillRecordCopy::OWN)
            if (mySkill) mySkill->level = level;
        OnLevel(level);
    }

protected:
    // The button of a skill that shows only its cooldown.
    static SkillButtonData CooldownButton(float cooldown) {
        SkillButtonData d;
        d.cooldown = cooldown;
        return d;
    }
    // The skill's own template fields, read after the base ones.
    virtual std::vector<TemplateField> Fields() { return {}; }
    // The animation event that readies the cast; none by default.
    virtual const char* ReadyMessage() const { return nullptr; }
    virtual void OnReadyMessage() {}
    // After the record is bound, and after the level is set.
    virtual void OnRecord() {}
    virtual void OnLevel(int /*level*/) {}
};

// A hero skill whose button shows its record's cooldown, none before a record is bound.
template <class Record, SkillRecordCopy Copy = SkillRecordCopy::OWN>
class CooldownHeroSkill : public HeroSkill<Record, Copy> {
public:
    SkillButtonData GetSkillButtonData() const override {
        const auto& record = this->mySkill;
        if constexpr (requires { record->cooldown(); })
            return this->CooldownButton(record ? record->cooldown() : 0);
        else
            return this->CooldownButton(record ? record->Cooldown() : 0);
    }
};

// A skill the player aims: its button shows the record's cooldown and it reaches as far as the
// record's range.
template <class Record, SkillRecordCopy Copy = SkillRecordCopy::OWN>
class AimedHeroSkill : public CooldownHeroSkill<Record, Copy> {
protected:
    void OnRecord() override {
        if (this->mySkill) this->range = this->mySkill->range();
    }
};

// Registers a hero's component under `name` and its skills under `name` + "Skill0" and on.
template <class Hero, class... Skills>
void RegisterHeroWithSkills(const std::string& name) {
    RegisterWithSkills<Hero, Skills...>(name);
}

} // namespace Unit
