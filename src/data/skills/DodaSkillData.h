#pragma once
// Skill records of the hero Doda (hero type 7), all on the generic table (values unscaled).
#include "data/skills/SkillData.h"

class DodaSkillData0 : public GenericCooldownSkillRecord<DodaSkillData0> {};

class DodaSkillData1 : public GenericCooldownSkillRecord<DodaSkillData1> {};

class DodaSkillData2 : public GenericSkillRecord<DodaSkillData2> {};

class DodaSkillData3 : public GenericSkillRecord<DodaSkillData3> {};
