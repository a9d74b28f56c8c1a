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
    ComponentRegistry::Register<Unit::UI::StackBar>("StackBar");
    ComponentRegistry::Register<Unit::UpdateDirectObjectsFollowUnit>("UpdateDirectObjectsFollowUnit");
    ComponentRegistry::Register<Roroz>("Roroz");
    ComponentRegistry::Register<Skill::RorozSkill0>("RorozSkill0");
    ComponentRegistry::Register<Skill::RorozReadySkill0>("RorozReadySkill0");
    ComponentRegistry::Register<Zelos>("Zelos");
    ComponentRegistry::Register<Skill::ZelosSkill0>("ZelosSkill0");
    ComponentRegistry::Register<Skill::ZelosReadySkill0>("ZelosReadySkill0");
    ComponentRegistry::Register<Skill::ZelosSkill1>("ZelosSkill1");
    ComponentRegistry::Register<Skill::ZelosReadySkill1>("ZelosReadySkill1");
    ComponentRegistry::Register<Skill::ZelosSkill2>("ZelosSkill2");
    ComponentRegistry::Register<Skill::ZelosSkill3>("ZelosSkill3");
    ComponentRegistry::Register<Zerovor>("Zerovor");
    ComponentRegistry::Register<Skill::ZerovorSkill0>("ZerovorSkill0");
    ComponentRegistry::Register<Skill::ZerovorSkill1>("ZerovorSkill1");
    ComponentRegistry::Register<Skill::ZerovorSkill2>("ZerovorSkill2");
    ComponentRegistry::Register<Skill::ZerovorSkill3>("ZerovorSkill3");
    ComponentRegistry::Register<Skill::ZerovorSoul>("ZerovorSoul");
    ComponentRegistry::Register<Elowyn>("Elowyn");
    ComponentRegistry::Register<Skill::ElowynSkill0>("ElowynSkill0");
    ComponentRegistry::Register<Skill::ElowynSkill1>("ElowynSkill1");
    ComponentRegistry::Register<Skill::ElowynSkill2>("ElowynSkill2");
    ComponentRegistry::Register<Skill::ElowynSkill3>("ElowynSkill3");
    RegisterDuvozevComponents();
}
