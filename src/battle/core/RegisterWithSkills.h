#pragma once
// Registers a unit's component under `name` and its skills, in order, under `name` + "Skill0",
// "Skill1" and on, so that the unit's templates can name them.
#include <string>

#include "engine/core/Resources.h"

template <class Owner, class... Skills>
void RegisterWithSkills(const std::string& name) {
    engine::ComponentRegistry::Register<Owner>(name);
    int index = 0;
    (engine::ComponentRegistry::Register<Skills>(name + "Skill" + std::to_string(index++)), ...);
}
