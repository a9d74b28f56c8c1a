/*
 * Pairs component types with string keys in the engine's registry, all in one call. Zelos, Zerovor
 * and Elowyn hand their hero type and four skill types to a shared helper, Roroz's types are
 * registered one by one, and Duvozev's come from that hero's own function.
 */
#include "battle/heroes/HeroComponents.h"

#include "battle/heroes/core/StackBar.h"
#include "battle/heroes/core/UpdateDirectObjectsFollowUnit.h"
#include "battle/heroes/duvozev/Duvozev.h"
#include "battle/heroes/elowyn/Elowyn.h"
#include "battle/heroes/roroz/Roroz.h"
#include "battle/heroes/zelos/Zelos.h"
#include "battle/heroes/zerovor/Zerovor.h"
#include "engine/core/Resources.h"

void RegisterHeroComponents() {
    using engine::ComponentRegistry;
    // The key is independent of the C++ name: StackBar is registered without its namespace. A
    // string must stay in step with the templates that use it.
    ComponentRegistry::Register<Unit::UI::StackBar>("StackBar");
    ComponentRegistry::Register<Unit::UpdateDirectObjectsFollowUnit>("UpdateDirectObjectsFollowUnit");
    ComponentRegistry::Register<Roroz>("Roroz");
    ComponentRegistry::Register<Skill::RorozSkill0>("RorozSkill0");
    ComponentRegistry::Register<Skill::RorozReadySkill0>("RorozReadySkill0");
    Unit::RegisterHeroWithSkills<Zelos, Skill::ZelosSkill0, Skill::ZelosSkill1, Skill::ZelosSkill2, Skill::ZelosSkill3>(
        "Zelos");
    ComponentRegistry::Register<Skill::ZelosReadySkill0>("ZelosReadySkill0");
    ComponentRegistry::Register<Skill::ZelosReadySkill1>("ZelosReadySkill1");
    Unit::RegisterHeroWithSkills<Zerovor, Skill::ZerovorSkill0, Skill::ZerovorSkill1, Skill::ZerovorSkill2,
                                 Skill::ZerovorSkill3>("Zerovor");
    Unit::RegisterHeroWithSkills<Elowyn, Skill::ElowynSkill0, Skill::ElowynSkill1, Skill::ElowynSkill2,
                                 Skill::ElowynSkill3>("Elowyn");
    RegisterDuvozevComponents();
}
