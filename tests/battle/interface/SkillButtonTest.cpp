// The hero skill button on a running battle: casts through the HUD's target state, the draining
// cooldown overlay, charges with their short cooldown and refill, an outside change of the
// remaining cooldown, death and revival, and the stun lock.
#include "battle/heroes/BaseHero.h"
#include "battle/interface/controls/HeroButton.h"
#include "battle/interface/controls/InventoryButton.h"
#include "battle/interface/features/BattleItems.h"
#include "foundation/core/LockScene.h"
#include "state/user/BaseUser.h"
#include "battle/interface/controls/SkillButton.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "foundation/events/EventManager.h"
#include "tests/battle/interface/InterfaceFixture.h"

namespace interfacetest {
namespace {

class SkillButtonTest : public InterfaceTest {
public:
    UIManager* Ui() { return UIManager::Instance(); }
    BaseHero* hero = nullptr;
    SkillButton* button = nullptr;

    // Opens a battle with a single hero, which is why the first hero button is the right one. The
    // two pointers belong to that battle, so a test that opens another one must call this again.
    void OpenWith(int heroId) {
        Open({.heroes = {heroId}, .ownHeroes = true});
        ASSERT_TRUE(Ui());
        HeroButton* hb = Ui()->listBtnHero[0];
        hero = hb->myHero();
        button = hb->Skill();
        ASSERT_TRUE(hero && button);
        ASSERT_TRUE(button->IsAvailable()) << "a learned skill starts ready";
    }
    engine::Vec3 Near() const { return {hero->Position().x + 0.3f, hero->Position().y, 0}; }
    // Arms the skill by its button and taps a point beside the hero.
    void CastByTap() {
        // With charges left, targeting opens again by itself and the button arrives here already
        // selected. It is pressed only when it is not.
        if (!button->isSelected) button->OnPressed();
        ASSERT_EQ(Ui()->myUIState(), UI_STATE::TARGET) << "the button opens targeting";
        TapWorld(Near());
    }
    // Without an overlay the result is -1, outside the range of a real fill.
    float Fill() const { return button->skillCooldown ? button->skillCooldown->Fill() : -1; }
    bool Grey() const { return button->myImage && button->myImage->material() == SkillButton::INACTIVE_MATERIAL; }
    // Seconds until the button is usable again (or `limit`).
    double SecondsUntilAvailable(double limit) {
        // Measured on the engine's clock. If the button never becomes usable the result is about
        // the limit, so callers pass a limit clearly above the time they expect.
        double start = engine::Time::time();
        RunUntil([&] { return button->isAvailable; }, limit);
        return engine::Time::time() - start;
    }
};

TEST_F(SkillButtonTest, OrdinarySkillDrainsItsOverlayOverTheFullCooldown) {
    OpenWith(0);
    ASSERT_EQ(button->data.stack, 1);
    float full = button->data.cooldown;
    // Half of the cooldown has to be long compared with the tolerances of 0.2 and 0.3 s used
    // below.
    ASSERT_GT(full, 2.0f);
    EXPECT_FALSE(button->stackLb->gameObject()->parent()->activeSelf()) << "no charge counter for one charge";
    CastByTap();
    ASSERT_FALSE(button->isAvailable) << "the cast started the cooldown";
    EXPECT_EQ(Ui()->myUIState(), UI_STATE::FREE);
    EXPECT_GT(Fill(), 0.9f);
    // A condition that is never true turns RunUntil into a plain wait. With a cooldown of 10 s it
    // would run 5 s and leave the overlay half full.
    RunUntil([] { return false; }, full / 2);
    EXPECT_NEAR(Fill(), 0.5f, 0.08f) << "the overlay drains with the cooldown";
    EXPECT_NEAR(button->skillCooldown->GetCooldownCurrent(full), full / 2, 0.3f);
    button->OnPressed();
    EXPECT_EQ(Ui()->myUIState(), UI_STATE::FREE) << "a press while cooling down does nothing";
    double left = SecondsUntilAvailable(full);
    EXPECT_NEAR(left, full / 2, 0.2);
    EXPECT_FALSE(Grey());
}

// The cooldown read-outs: a test build reads the seconds left on the skill and item buttons while
// they cool down and the full cooldown at the end; a player's build reads nothing there.
TEST_F(SkillButtonTest, TestBuildsReadTheSecondsOfEachCooldown) {
    for (const bool test : {true, false}) {
        SCOPED_TRACE(test ? "test build" : "player's build");
        OpenWith(0);
        // A LockScene is created only when none exists, and only one created here is destroyed at
        // the end of the round.
        engine::Object* made = LockScene::Instance ? nullptr : engine::Object::Create("LockScene");
        if (made) made->AddComponent<LockScene>();
        ASSERT_TRUE(LockScene::Instance);
        const bool was = LockScene::Instance->IsTest;
        LockScene::Instance->IsTest = test;
        // A missing or empty label reads as -1, because std::stof throws on an empty string.
        auto secondsOf = [](engine::ui::Text* t) { return t && !t->text().empty() ? std::stof(t->text()) : -1.0f; };
        char full[32];

        ASSERT_TRUE(button->cooldownLb);
        const float cooldown = button->data.cooldown;
        CastByTap();
        ASSERT_FALSE(button->isAvailable);
        RunUntil([] { return false; }, cooldown / 2);
        if (test) EXPECT_NEAR(secondsOf(button->cooldownLb), cooldown / 2, 0.3f) << "the skill's seconds left";
        else EXPECT_EQ(button->cooldownLb->text(), "");
        SecondsUntilAvailable(cooldown);
        rt->RunFrames(2);
        // The read-out is compared as text, so the two decimals count: a cooldown of 12.5 must
        // read 12.50.
        std::snprintf(full, sizeof full, "%.2f", double(cooldown));
        EXPECT_EQ(button->cooldownLb->text(), test ? std::string(full) : "") << "the skill's read-out at the end";

        InventoryButton* bag = InventoryButton::Instance();
        ASSERT_TRUE(bag && !bag->myItemButton.empty());
        ItemButton* item = bag->myItemButton[0];
        ASSERT_TRUE(item->cooldownLb && item->myItem);
        // Stock is put in the user's data first, so that there is an item to use.
        BaseUser::Instance().InfoData().Items[size_t(item->myItem->id)].Quantity = 3;
        const float itemCooldown = item->myItem->cooldown;
        ASSERT_GT(itemCooldown, 1.0f);
        bag->ShowButton();
        // A press toggles the bag, and one on an open bag would close it. The press after the
        // first half of the cooldown relies on it being open.
        if (!bag->isSelected) bag->OnPressed();
        item->UseItem();
        RunUntil([] { return false; }, itemCooldown / 2);
        if (test) EXPECT_NEAR(secondsOf(item->cooldownLb), itemCooldown / 2, 0.3f) << "the item's seconds left";
        else EXPECT_EQ(item->cooldownLb->text(), "");
        // The bag closed, the cooldown runs on: reopened after it, the item is ready.
        bag->OnPressed();
        ASSERT_FALSE(bag->isSelected);
        // Waits out the other half with the bag closed, plus half a second so that the end is
        // surely past.
        RunUntil([] { return false; }, itemCooldown / 2 + 0.5f);
        bag->OnPressed();
        rt->Step();
        EXPECT_TRUE(item->isAvailable) << "the cooldown ran while the bag was closed";
        std::snprintf(full, sizeof full, "%.2f", double(itemCooldown));
        EXPECT_EQ(item->cooldownLb->text(), test ? std::string(full) : "") << "the item's read-out at the end";

        LockScene::Instance->IsTest = was;
        if (made) engine::Object::Destroy(made);
        Close();
    }
}

TEST_F(SkillButtonTest, ChargesGiveShortCooldownsThenWaitForTheRefill) {
    OpenWith(5);
    // This is a copy, so the expected values stay fixed while the button changes its own state
    // during the casts.
    const Unit::SkillButtonData d = button->data;
    ASSERT_GE(d.stack, 2);
    // The full cooldown must clearly exceed the short one. With two charges the final wait is the
    // difference between them, here more than 2 s.
    ASSERT_GT(d.cooldown, d.time_stack + 2);
    EXPECT_TRUE(button->stackLb->gameObject()->parent()->activeSelf()) << "the charge counter shows";
    EXPECT_EQ(button->stackLb->text(), std::to_string(d.stack));
    // Taken before the first cast, because the refill is timed from the first use and not from the
    // last.
    double first = engine::Time::time();
    int calls = 0;
    // Leaves the last charge for after the loop. With three charges it runs twice, the counter
    // reads 2 and then 1, and the cast that follows brings it to 0.
    for (int use = 1; use < d.stack; ++use) {
        CastByTap();
        ASSERT_FALSE(button->isAvailable);
        EXPECT_FLOAT_EQ(button->cooldown, d.time_stack) << "use " << use << " while charges remain";
        EXPECT_EQ(button->stackLb->text(), std::to_string(d.stack - use));
        EXPECT_FALSE(Grey());
        EXPECT_NEAR(SecondsUntilAvailable(d.time_stack + 1), d.time_stack, 0.15) << "use " << use;
        rt->RunFrames(2);
        EXPECT_TRUE(button->isSelected) << "targeting re-opens by itself after the short cooldown";
        EXPECT_EQ(Ui()->myUIState(), UI_STATE::TARGET);
        ++calls;
    }
    // The last charge: usable again when the first charge comes back, counted from the first use.
    CastByTap();
    EXPECT_EQ(button->stackLb->text(), "0");
    EXPECT_TRUE(Grey()) << "no charge left greys the icon";
    double wait = SecondsUntilAvailable(d.cooldown + 1);
    // With a cooldown of 20 s, a short one of 3 s and three charges, the waits would be 3, 3 and
    // about 14 s, making 20 in all.
    EXPECT_NEAR(engine::Time::time() - first, d.cooldown, 0.25) << "after " << calls << " short cooldowns";
    EXPECT_GT(wait, 0.5);
    rt->RunFrames(2);
    EXPECT_EQ(button->stackLb->text(), "1") << "one charge back every full cooldown";
    EXPECT_FALSE(Grey());
}

TEST_F(SkillButtonTest, OutsideChangeOfTheRemainingCooldownRestartsTheTimer) {
    OpenWith(0);
    float full = button->data.cooldown;
    CastByTap();
    ASSERT_FALSE(button->isAvailable);
    rt->RunFrames(30);
    // A skill shortened its own cooldown: one second left, shown as 10 % still to run.
    button->UpdateTimeCooldownRemain(1.0f, 0.1f);
    rt->RunFrames(2);
    EXPECT_LE(Fill(), 0.1f);
    // The limit is the whole cooldown, so a timer still running on the old time would be measured
    // as such and miss the expected second.
    EXPECT_NEAR(SecondsUntilAvailable(full), 1.0, 0.15) << "the new remaining time holds, not the full cooldown";
    // While available an outside change only replays the overlay briefly.
    button->UpdateTimeCooldownRemain(5.0f, 0.5f);
    // 40 frames are about 0.67 s, enough for the brief animation but far less than the 5 s passed
    // in.
    rt->RunFrames(40);
    EXPECT_TRUE(button->isAvailable);
    EXPECT_FLOAT_EQ(Fill(), 0) << "a short 0.2 s animation";
}

TEST_F(SkillButtonTest, DeathDuringTargetingClosesItAndLocksForTheReviveTime) {
    OpenWith(0);
    button->OnPressed();
    ASSERT_TRUE(button->isSelected);
    ASSERT_EQ(Ui()->myUIState(), UI_STATE::TARGET);
    // No frame runs before the checks that follow, so the death itself has to end targeting and
    // lock the button.
    hero->Dead();
    EXPECT_FALSE(button->isSelected);
    EXPECT_EQ(Ui()->myUIState(), UI_STATE::FREE);
    EXPECT_FALSE(button->isAvailable);
    EXPECT_TRUE(Grey());
    float revive = hero->timeRevive;
    ASSERT_GT(revive, 1.0f);
    rt->RunFrames(5);
    EXPECT_GT(Fill(), 0.9f) << "the overlay counts the revive time";
    // The five frames already run took about 0.08 s of the revive time, which the tolerance
    // covers.
    EXPECT_NEAR(SecondsUntilAvailable(revive + 2), revive, 0.2);
    // A failed tap while targeting ends it through the HUD's return to FREE; nothing is cast.
    RunUntil([&] { return !hero->isDead && button->IsAvailable(); }, 5);
    ASSERT_TRUE(button->IsAvailable());
    button->OnPressed();
    ASSERT_EQ(Ui()->myUIState(), UI_STATE::TARGET);
    // The failed result is announced by hand before the HUD is set back to FREE, so the button
    // hears of the failure while it is still targeting.
    EventManager::OnTargetDone(hero->Position(), false);
    Ui()->myUIState(UI_STATE::FREE);
    EXPECT_FALSE(button->isSelected);
    EXPECT_TRUE(button->isAvailable) << "the skill was not cast";
}

TEST_F(SkillButtonTest, StunShowsTheLockUntilTheHeroIsFree) {
    OpenWith(0);
    hero->Stun(0.5f);
    rt->RunFrames(2);
    EXPECT_TRUE(button->LockShown());
    EXPECT_TRUE(button->lockGo->gameObject()->activeSelf());
    // The 2 s limit leaves ample room for a stun of 0.5 s, and the two frames after it let the
    // button notice the change.
    RunUntil([&] { return !hero->isStun(); }, 2);
    rt->RunFrames(2);
    EXPECT_FALSE(button->LockShown());
    EXPECT_FALSE(button->lockGo->gameObject()->activeSelf());
}

} // namespace
} // namespace interfacetest
