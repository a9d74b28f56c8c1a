// The template names of the environment, small-effect and recorder component types.
#include "battle/interface/environments/BossRezovur.h"
#include "battle/interface/environments/Catapult.h"
#include "battle/interface/environments/Combat.h"
#include "battle/core/map/EnvironmentUtils.h"
#include "battle/interface/environments/EnvironmentComponents.h"
#include "battle/interface/environments/Griffin.h"
#include "battle/core/map/SetPositionEnvironmentMap.h"
#include "battle/interface/environments/hazards/FrozenFlower.h"
#include "battle/interface/environments/hazards/IgniteArea.h"
#include "battle/interface/environments/hazards/IndoorArea.h"
#include "battle/interface/environments/hazards/PinealExplode.h"
#include "battle/interface/environments/hazards/ToxicArea.h"
#include "battle/interface/environments/scenery/BabySpiderEnvironment.h"
#include "battle/interface/environments/scenery/Hawk.h"
#include "battle/interface/environments/scenery/IgniteEnvironment.h"
#include "battle/interface/environments/scenery/SetEnemySkinFromEvent.h"
#include "battle/interface/environments/scenery/Sheep.h"
#include "battle/interface/devtools/AnalyticsGameScene.h"
#include "battle/interface/effects/PlayEffectByFrame.h"
#include "battle/interface/effects/SmallEffects.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "foundation/scenes/SceneNameConstants.h"

// Ties a string to a C++ type, entry by entry. The string is a separate literal and is not derived
// from the type, so a class can be renamed freely as long as its literal stays put. Changing the
// literal instead cuts off templates that still use the old name. No order is needed between the
// component entries, as none reads the result of another.
void RegisterEnvironmentComponents() {
    using engine::ComponentRegistry;
    // The scene is registered when a runtime exists and does not have it yet, so a second call
    // with the scene in place skips this step. Without a current runtime the test stops at the
    // null pointer, the scene is left out, and the component entries below still run.
    if (auto* rt = engine::Runtime::Current(); rt && !rt->HasScene(SceneNameConstants::AnalyticsGameScene))
        Gameplay::AnalyticsGameScene::RegisterScene();
    ComponentRegistry::Register<SetPositionEnvironmentMap>("SetPositionEnvironmentMap");
    // GroundArea, the base that this type shares with IgniteArea, has no entry: its pure virtual
    // methods mean that no object of it can be created. IndoorArea derives straight from the
    // engine component and handles its own triggers.
    ComponentRegistry::Register<ToxicArea>("ToxicArea");
    ComponentRegistry::Register<IgniteArea>("IgniteArea");
    ComponentRegistry::Register<IndoorArea>("IndoorArea");
    ComponentRegistry::Register<PinealExplode>("PinealExplode");
    ComponentRegistry::Register<FrozenFlower>("FrozenFlower");
    ComponentRegistry::Register<Catapult>("Catapult");
    ComponentRegistry::Register<Combat>("Combat");
    ComponentRegistry::Register<Combatant>("Combatant");
    ComponentRegistry::Register<BossRezovur>("BossRezovur");
    ComponentRegistry::Register<Griffin>("Griffin");
    ComponentRegistry::Register<Hawk>("Hawk");
    ComponentRegistry::Register<Sheep>("Sheep");
    ComponentRegistry::Register<BabySpiderEnvironment>("BabySpiderEnvironment");
    ComponentRegistry::Register<IgniteEnvironment>("IgniteEnvironment");
    ComponentRegistry::Register<SetEnemySkinFromEvent>("SetEnemySkinFromEvent");
    // Types inside a namespace are entered under their full path with dots in place of the C++
    // colons; the global types around them use the bare class name.
    ComponentRegistry::Register<Kv::Battle::BattleEffect>("Kv.Battle.BattleEffect");
    ComponentRegistry::Register<Kv::Battle::PlayEffectByFrame>("Kv.Battle.PlayEffectByFrame");
    ComponentRegistry::Register<Effect_AutoDestructShuriken>("Effect_AutoDestructShuriken");
    ComponentRegistry::Register<RandomEffect>("RandomEffect");
    ComponentRegistry::Register<BumerangAnimation>("BumerangAnimation");
    ComponentRegistry::Register<AutoRotate>("AutoRotate");
    ComponentRegistry::Register<FadeAnimation>("FadeAnimation");
    ComponentRegistry::Register<TextFadeOutAnimation>("TextFadeOutAnimation");
    ComponentRegistry::Register<ParticlesAnimation>("ParticlesAnimation");
    ComponentRegistry::Register<ResetTrail>("ResetTrail");
}
