#include "battle/core/bullets/BulletRegistry.h"

#include "battle/core/bullets/BaseBullet.h"
#include "battle/core/bullets/areas/DamageCircle.h"
#include "battle/core/bullets/projectiles/Arrow.h"
#include "engine/core/Resources.h"

void RegisterBulletComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<BaseBullet>("BaseBullet");
    ComponentRegistry::Register<Arrow>("Arrow");
    ComponentRegistry::Register<DeadArrow>("DeadArrow");
    ComponentRegistry::Register<Gad>("Gad");
    ComponentRegistry::Register<DamageCircle>("DamageCircle");
    ComponentRegistry::Register<DamageBox>("DamageBox");
}
