#pragma once
// BaseHero: a hero on the battlefield, with its level and experience of this battle and the
// HUD buttons bound to it. Summoned heroes (the item giant, hero 1) are not real heroes.
#include "battle/core/units/BaseUnit.h"

class HeroButton;

class BaseHero : public BaseUnit {
public:
    struct MovementModule {
        HeroButton* btnHeroUI = nullptr;
    };
    struct SkillModule {
        engine::Object* btnSkillUI = nullptr;
    };

    int level = 1;
    float exp = 0;
    bool rendererOn = true;
    MovementModule movementModule;
    SkillModule skillModule;

    void ReadFields(const nlohmann::json& fields) override;
    // Starts the hero in the battle (isFirst: it takes the field for the first time).
    virtual void InitHero(bool isFirst);
    virtual bool IsRealHero() const { return id != 1; }
};
