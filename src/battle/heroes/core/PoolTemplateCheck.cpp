/*
 * Walks the skills on a hero's object, turns each template they name into a path by its kind and
 * tries to load it, logging and returning the failures. The load and the log line build the path
 * with the same function, so the message shows the path that was tried.
 */
#include "battle/heroes/core/PoolTemplateCheck.h"


#include "battle/heroes/BaseHero.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "foundation/core/Log.h"
#include "foundation/util/PrefabPathUtils.h"

namespace Unit {

namespace {
const char* KindName(PoolTemplate::Kind k) {
    switch (k) {
    case PoolTemplate::Kind::BULLET: return "bullet";
    case PoolTemplate::Kind::EFFECT: return "effect";
    case PoolTemplate::Kind::SKILL_OBJECT: return "skill object";
    }
    return "template";
}
}  // namespace

std::string PoolTemplatePath(const PoolTemplate& t) {
    switch (t.kind) {
    case PoolTemplate::Kind::BULLET: return PrefabPathUtils::Bullet(t.id);
    case PoolTemplate::Kind::EFFECT: return PrefabPathUtils::Effect(t.id);
    case PoolTemplate::Kind::SKILL_OBJECT: return PrefabPathUtils::SkillHero(t.id);
    }
    return {};
}

std::vector<PoolTemplate> CheckPoolTemplates(BaseHero& hero) {
    std::vector<PoolTemplate> missing;
    // A hero without an object gives the same empty list as a hero with nothing missing.
    if (!hero.gameObject()) return missing;
    int index = 0;
    for (BaseSkillHero* skill : hero.gameObject()->GetComponents<BaseSkillHero>()) {
        for (const PoolTemplate& t : skill->PoolTemplates()) {
            // A negative id is passed over before any path is built, so it never counts as
            // missing.
            if (t.id < 0 || engine::Resources::LoadTemplate(PoolTemplatePath(t))) continue;
            missing.push_back(t);
            Log::Error("[Hero] " + hero.gameObject()->name() + ": skill " + std::to_string(index) + " takes " +
                       KindName(t.kind) + " " + std::to_string(t.id) + ", which has no template (" +
                       PoolTemplatePath(t) + "); that step of the skill will do nothing");
        }
        // Counts skills with nothing missing too, so the logged number is the skill's place among
        // the hero's skill components, from 0.
        ++index;
    }
    return missing;
}

} // namespace Unit
