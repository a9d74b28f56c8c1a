#pragma once
// Rezovur as scenery, before she jumps into the battle: she stands on the map, talks every 30 to
// 39 s, and once armed (Init, when wave 0 starts) casts a spell at a fixed cooldown that drops
// meteors on the player's units inside her reach: for each pick a warning marker at the unit's
// feet, then after warningTime a meteor that falls there and burns everyone its circle catches.
// The map's scene calls StartJumpDown when the walking boss takes her place; about a second
// later it destroys this object. Tuning: the per-difficulty table "cooldown", "num_of_meteor",
// "frequency", "damage", "radius", "warning_time".
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider2D.h"
#include "foundation/events/MulticastEvent.h"
#include "battle/interface/environments/SteppedWhileEnabled.h"

class BaseUnit;
namespace engine {
class Animator;
}

class BossRezovur : public SteppedWhileEnabled<engine::Component>, public engine::TriggerHandler2D {
public:
    static constexpr engine::Vec3 METEOR_DIRECTION{-5, 10, 0};
    static constexpr int SPEECH_BUBBLE = 78;
    static constexpr int IDLE_LAYER = 0;
    static constexpr int CAST_LAYER = 13;

    int myMeteor = 3;     // bullet template id of the meteor
    int myWarning = 128;  // effect template id of the warning marker
    engine::Ref<engine::Animator> myAnim;
    engine::Ref<engine::Animator> dialog;
    std::string text;
    std::vector<std::string> quotes;
    engine::Color textColor = engine::Color::White();
    std::string callMeteor, prepareMeteor, smoke;
    float cooldown = 20;
    int numOfMeteors = 3;
    float frequency = 0.5f;
    float damage = 50;
    float radius = 1;
    float warningTime = 1;
    bool isReady = false;
    std::vector<engine::Ref<BaseUnit>> targets;
    // Arms itself when the first wave starts (for maps whose scene does not call Init).
    bool armOnFirstWave = false;
    int meteorsCalled = 0, speeches = 0;

    // Template fields: the names above ("myMeteor", "myWarning", "text", "quotes", "textColor",
    // "callMeteor", "prepareMeteor", "smoke", "armOnFirstWave") and "dialog" (a child's name).
    void ReadFields(const nlohmann::json& fields) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Init();
    void Ready();
    void UpdateManually() override;
    void OpenDialog();
    engine::Routine CastSpell();
    engine::Routine CallMeteor(engine::Vec3 pos);
    // Which of the `range` units the `count` meteors go to; none when range < 1.
    static std::optional<std::vector<int>> GetTargets(int count, int range);
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    void StartSpeaking();
    void Speaking();
    void StartJumpDown();
    // The scenery boss of the running map, or none.
    static BossRezovur* FindOnMap();

private:
    void Play(const std::string& clip);
    void HandleNewWaveStarted(int wave);
    std::string dialogName_;
    engine::RoutineHandle routine_;
    MulticastEvent<int>::Handler wave_;
};
