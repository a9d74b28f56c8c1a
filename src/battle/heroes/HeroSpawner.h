#pragma once
// HeroSpawner: the heroes of a battle. A hero is built from its template ("Heros/hero_" + id +
// "_" + skin, with the skin the player has chosen at that moment) the first time it is needed,
// handed out, and taken back for reuse; a reused hero keeps the skin it was built with.
#include <vector>

#include "battle/towers/common/SceneInstance.h"
#include "engine/core/Handle.h"

class BaseHero;

class HeroSpawner : public SceneInstance<HeroSpawner> {
public:
    std::vector<engine::Ref<BaseHero>> listHero;        // in the pool, inactive
    std::vector<engine::Ref<BaseHero>> listActiveHero;  // handed out

    BaseHero* GetHero(int id);
    BaseHero* InstantiateHero(int id);
    void PreloadHero(int heroId);
    void PushHero(BaseHero* hero);
    BaseHero* GetHeroActive(int id) const;
    std::vector<BaseHero*> GetListHeroActive() const;
    std::vector<BaseHero*> GetOtherHeroes(const BaseHero* currHero) const;
};
