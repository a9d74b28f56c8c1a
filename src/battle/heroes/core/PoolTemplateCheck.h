#pragma once
// The start-up check of a hero's pooled templates: every bullet, effect and skill object its skills
// take by id must ship a template. A missing one is told once, by a tagged line naming the hero, the
// skill and the id, when the hero is made, not in the middle of a fight when the skill finds nothing.
#include <string>
#include <vector>

#include "battle/heroes/core/BaseSkillHero.h"

class BaseHero;

namespace Unit {

std::string PoolTemplatePath(const PoolTemplate& t);
// The templates of the hero's skills that have no file; each one logged with the tag "[Hero]".
std::vector<PoolTemplate> CheckPoolTemplates(BaseHero& hero);

} // namespace Unit
