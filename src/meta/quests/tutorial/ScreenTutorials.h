#pragma once
// The hints of the screens, each shown once the player has reached the point where its feature
// becomes useful. Each is a component on its screen's root, made the first time the screen is
// shown, and acts every time the screen is shown:
//   WorldmapEvent   the world map: open the hero room, or the tournament's introduction;
//   HeroRoomEvent   the hero room: a chain of four hints (choose a skill, level it up, choose a
//                   hero, unlock it);
//   SelectHeroEvent the hero selection: choose your heroes (once on this device);
//   TournamentEvent the tournament screen: play a tournament battle.
// What they remember is in the tutorial record and the preference keys "tut_hero_room" and
// "tut_hero_select".
#include <string>
#include <vector>

#include "battle/interface/scenes/DialogPopupScene.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

class NxController;

namespace Tutorial {

class TutorialOverlay;

// A hint standing on the control of a screen found by its path under the screen's root; a tap on
// the hint presses the control too. None when the screen has no such control.
TutorialOverlay* HintOn(engine::Object* screenRoot, const std::string& path, const std::string& name);

class WorldmapEvent : public engine::Component {
public:
    static constexpr const char* SCENE = "WorldMap";
    static constexpr float TOURNAMENT_DELAY = 0.5f;
    engine::Ref<TutorialOverlay> tutorialOverlay, tournamentOverlay;
    std::vector<DialogPopupData> tournamentData;

    void Awake() override;
    void OnShown();
    bool IntroductionRunning() const { return introduction_; }

private:
    engine::Routine ITournamentIntroduction();
    bool introduction_ = false;
};

class HeroRoomEvent : public engine::Component {
public:
    static constexpr const char* SCENE = "HeroScene";
    engine::Ref<TutorialOverlay> selectSkill, upgradeSkill, selectHero, unlockHero;

    void Awake() override;
    void OnShown();
    void OnCloseSelectSkillTutorial();
    void OnCloseUpgradeSkillTutorial();
    void OnCloseSelectHeroTutorial();

private:
    std::vector<engine::Ref<TutorialOverlay>> unlockHints_;
};

class SelectHeroEvent : public engine::Component {
public:
    static constexpr const char* SCENE = "SelectHeroScene";
    engine::Ref<TutorialOverlay> selectHeroTutorial;
    void OnShown(NxController* selectHeroScene);
};

class TournamentEvent : public engine::Component {
public:
    static constexpr const char* SCENE = "TournamentScene";
    engine::Ref<TutorialOverlay> tournamentOverlay;
    void Awake() override;
    void CheckTutorialTournament();
};

// Hangs the hooks on the screens as they are shown (installed at start-up).
void InstallScreenTutorials();

} // namespace Tutorial
