// The hero portrait on a running battle, driven by the hero himself: health, death with the
// draining revive mask and revival, level-up and experience, and the stun lock.
#include "battle/heroes/BaseHero.h"
#include "battle/interface/controls/HeroButton.h"
#include "battle/interface/controls/SkillButton.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/util/StatsUtils.h"
#include "tests/battle/interface/InterfaceFixture.h"

namespace interfacetest {
namespace {

// OpenWith fills the button and the hero, and both are null before it. They point into the running
// battle, which owns them, so a test calls OpenWith first and uses them only while that battle is
// open.
class HeroButtonTest : public InterfaceTest {
public:
    UIManager* Ui() { return UIManager::Instance(); }
    HeroButton* button = nullptr;
    BaseHero* hero = nullptr;

    // The results go into fields because the ASSERT macros need a function that returns void.
    void OpenWith(int heroId) {
        Open({.heroes = {heroId}, .ownHeroes = true});
        ASSERT_TRUE(Ui());
        button = Ui()->listBtnHero[0];
        hero = button->myHero();
        ASSERT_TRUE(hero);
        ASSERT_EQ(hero->HeroButtonUI(), static_cast<Unit::IHeroButtonUI*>(button)) << "the hero talks to his portrait";
    }
    bool Grey() const { return button->heroIcon->material() == HeroButton::INACTIVE_MATERIAL; }
    // The mask is 1 right after death, drains to 0 by the revival, and stands at 0 while the hero
    // is available.
    float Mask() const { return button->mask->fillAmount(); }
};

TEST_F(HeroButtonTest, DeathGreysThePortraitAndTheMaskCountsTheReviveTimeUntilRevival) {
    OpenWith(0);
    hero->EventGetAttacked(hero->maxHealth / 2, DamageType::DIRECT, AttackType::MELEE, nullptr, hero);
    EXPECT_NEAR(button->healthBar->fillAmount(), 0.5f, 0.02f) << "the hero reports every health change";

    // The time is read before the death, as the yardstick for the mask. At more than 4 seconds,
    // half of it is over 2, well clear of the 0.3 allowed below.
    const float revive = hero->timeRevive;
    ASSERT_GT(revive, 4.0f);
    // Twice the full health kills him whatever the first blow left.
    hero->EventGetAttacked(hero->maxHealth * 2, DamageType::DIRECT, AttackType::MELEE, nullptr, hero);
    ASSERT_TRUE(hero->isDead);
    EXPECT_FALSE(button->isAvailable);
    EXPECT_TRUE(Grey());
    EXPECT_FLOAT_EQ(button->healthBar->fillAmount(), 0);
    EXPECT_FLOAT_EQ(Mask(), 1) << "the whole revive time is still to run";
    SkillButton* skill = button->Skill();
    ASSERT_TRUE(skill);
    EXPECT_FALSE(skill->isAvailable) << "the skill button follows the death";
    button->OnPressed();
    EXPECT_EQ(Ui()->myUIState(), UI_STATE::FREE) << "a dead hero cannot be selected";

    // Halfway: the time left read from the mask is half the revive time (it prices the buy-back).
    RunUntil([] { return false; }, revive / 2);
    EXPECT_NEAR(Mask(), 0.5f, 0.03f);
    EXPECT_NEAR(button->GetCooldownDeadRemain(), revive / 2, 0.3f);
    EXPECT_TRUE(hero->isDead);

    // About half the time is still to run, so the limit of a whole revive time leaves room to
    // spare.
    ASSERT_TRUE(RunUntil([&] { return !hero->isDead; }, revive));
    // The portrait gets two frames to take over the hero's revival.
    rt->RunFrames(2);
    EXPECT_TRUE(button->isAvailable);
    EXPECT_FALSE(Grey());
    EXPECT_FLOAT_EQ(Mask(), 0);
    EXPECT_FLOAT_EQ(button->healthBar->fillAmount(), 1);
    EXPECT_FLOAT_EQ(button->GetCooldownDeadRemain(), 0);
    EXPECT_TRUE(skill->isAvailable) << "revival makes the skill usable at once";
    button->OnPressed();
    EXPECT_EQ(Ui()->myUIState(), UI_STATE::TARGET) << "the revived hero can be selected again";
}

TEST_F(HeroButtonTest, DeathWhileSelectedClosesThePanelAndReturnsToFree) {
    OpenWith(0);
    button->OnPressed();
    ASSERT_TRUE(button->isSelected);
    ASSERT_EQ(Ui()->myUIState(), UI_STATE::TARGET);
    // Killing him directly leaves the closing of the selection to the portrait's own reaction to
    // the death.
    hero->Dead();
    EXPECT_FALSE(button->isSelected);
    EXPECT_EQ(Ui()->myUIState(), UI_STATE::FREE);
    // A tap on the field afterwards sends nobody.
    engine::Vec3 at = hero->Position();
    // The tap lands two units beside him, so had the selection survived, it would have been an
    // order to move.
    TapWorld({at.x + 2, at.y, 0});
    EXPECT_TRUE(hero->isDead);
    EXPECT_LT(engine::Vec2::Distance(hero->Position().xy(), at.xy()), 0.01f);
}

TEST_F(HeroButtonTest, LevelUpShowsTheLevelAndTheExperienceOfTheNewLevel) {
    OpenWith(0);
    const int level = hero->level;
    EXPECT_EQ(button->levelText->text(), std::to_string(level));
    // Exactly the total at which the current level began: an empty bar.
    hero->exp = StatsUtils::GetExpHeroUpLevel(level - 1);
    // The experience was written straight to the field, so the event is raised by hand for the bar
    // to follow.
    hero->OnExpChange.Raise();
    EXPECT_FLOAT_EQ(button->expBar->fillAmount(), 0);
    // Enough for one level and a quarter of the next.
    const float next = StatsUtils::GetExpHeroUpLevel(level), after = StatsUtils::GetExpHeroUpLevel(level + 1);
    // If the totals were 100 and 300, this would be 150: one level gained and (150 - 100) / 200 =
    // 0.25 of the next. Staying below the second total keeps it to a single level.
    hero->exp = next + (after - next) / 4;
    // Without an enemy the call adds no experience; it only makes the hero check for a new level.
    hero->SetExpEnemyKill(nullptr, false);
    ASSERT_EQ(hero->level, level + 1);
    EXPECT_EQ(button->levelText->text(), std::to_string(level + 1));
    EXPECT_FLOAT_EQ(button->expUpLevel, after);
    EXPECT_FLOAT_EQ(button->expCurrent, next);
    EXPECT_FLOAT_EQ(button->expRequireUpLevel, after - next);
    EXPECT_NEAR(button->expBar->fillAmount(), 0.25f, 1e-3f);
}

TEST_F(HeroButtonTest, StunShowsTheLockUntilTheHeroIsFree) {
    OpenWith(0);
    hero->Stun(0.5f);
    // The portrait is checked after two frames, both here and once the stun is over, so that it
    // can catch up with the hero.
    rt->RunFrames(2);
    EXPECT_TRUE(button->LockShown());
    EXPECT_TRUE(button->lockGo->gameObject()->activeSelf());
    EXPECT_FALSE(button->btn->interactable());
    ASSERT_TRUE(RunUntil([&] { return !hero->isStun(); }, 2));
    rt->RunFrames(2);
    EXPECT_FALSE(button->LockShown());
    EXPECT_FALSE(button->lockGo->gameObject()->activeSelf());
    EXPECT_TRUE(button->btn->interactable());
}

} // namespace
} // namespace interfacetest
