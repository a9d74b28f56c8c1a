#pragma once
// The script of map 9: Rezovur watches the battle from her perch (the BossRezovur scenery, which
// talks and calls meteors) and comes down herself when the last wave is cleared, or 120 s after
// it began. A cut-scene stops the battle, zooms in, lets her speak and jump down, and puts the
// walking Rezovur on the lane of her gate; when she falls a second cut-scene shows her farewell
// and her vanishing, and the battle then ends as a victory. The battle holds one enemy more than
// it has spawned until she comes, so it cannot end before her.
//
// Both cut-scenes run on real time (time is stopped while they play) and die with the script.
#include <string>

#include "battle/core/map/MapEvent.h"
#include "battle/core/units/BaseUnit.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

class BaseEnemy;
class BossRezovur;
class DialogEffect;

namespace Tutorial {

class MapEvent9 : public MapEvent {
public:
    static constexpr float PECENT_ROOM_SIZE = 0.7f;
    static constexpr int REZOVUR_ID = 16;
    static constexpr int SPEECH_BUBBLE = 78;
    static constexpr float FORCED_APPEARANCE_TIME = 120;
    // How many active enemies the battle keeps while she lives (nothing but this script ends it).
    static constexpr int BOSS_HOLD = 255;

    // The scenery boss: a template made under the map at `bossPosition`.
    std::string bossPrefab = "Environments/boss_rezovur";
    engine::Vec3 bossPosition{-2.9f, -2.5f, -0.25f};
    // The gate and lane she walks once she is down, from which of its points, and how much
    // stronger or weaker than her table row she comes (fractions, as a spawn's increases).
    int gate = 2;
    int lane = 0;
    int fromPoint = 2;
    float healthIncrease = 0, damageIncrease = 0;
    engine::Color textColor{0.95f, 0.55f, 0.2f, 1};

    engine::Ref<BossRezovur> boss;
    engine::Ref<BaseEnemy> rezovur;
    bool isLastWave = false;
    float sizeCamera = 0;

    // What the script has done, for those who watch it: "boss_ready", "last_wave", "appear",
    // "jump", "rezovur", "fight", "killed", "farewell", "vanish", "done".
    std::vector<std::string> steps;

    void ReadFields(const nlohmann::json& f) override;
    void Init() override;
    void Update() override;
    void OnDestroy() override;

    void HandleNewWave(int wave);
    void HandleRezovurKilled(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                             BaseUnit* target);
    // She reached the exit: the battle is over, won when lives remain.
    void HandleRezovurPassGate(BaseEnemy* enemy);
    void SetLastWave();
    void ForcedAppearance();
    bool CutSceneRunning() const { return cutScene_; }

private:
    engine::Routine IAppearance();
    engine::Routine IVanish(engine::Ref<BaseEnemy> unit);
    void StartAppearance();
    void HudTouch(bool on);
    DialogEffect* Bubble(engine::Vec3 at, const std::string& text, int side);
    bool listening_ = false;
    bool cutScene_ = false;
    bool appeared_ = false;
    CombatEvent::Handler killed_;
    bool passListening_ = false;
};

} // namespace Tutorial
