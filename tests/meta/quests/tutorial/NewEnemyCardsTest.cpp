// The new-enemy cards on a running battle: what the first meeting of a kind shows, the queue of
// three cards, the kinds that never get one, the card's own timer and its popup, which stops the
// battle and gives it back the speed it had.
#include "tests/meta/quests/tutorial/TutorialFixture.h"

#include "battle/enemies/BaseEnemy.h"
#include "battle/enemies/EnemySpawner.h"
#include "engine/ui/Text.h"
#include "foundation/localize/LocalizeUtils.h"
#include "meta/quests/tutorial/NewEnemyController.h"
#include "state/user/Guide.h"

namespace tutorialtest {
namespace {

using Tutorial::NewEnemyController;
using Tutorial::NewEnemyItemUI;
using Tutorial::NewEnemyScene;

// The fixture's helpers look only at cards that are up: Shown and Card skip an inactive slot
// whatever enemyId it still holds. Spawn raises the new-enemy event by hand, so a test decides
// which kinds are met and in which order without waiting for waves.
class NewEnemyCardsTest : public TutorialTest {
public:
    NewEnemyController* Cards() { return NewEnemyController::Instance(); }
    // The ids come in slot order, not in order of arrival, so a test can tell which slot a waiting
    // kind moved into.
    std::vector<int> Shown() {
        std::vector<int> ids;
        for (auto& c : Cards()->listEnemyUI)
            if (c && c->gameObject()->activeSelf()) ids.push_back(c->enemyId);
        return ids;
    }
    BaseEnemy* Spawn(int id) {
        BaseEnemy* e = EnemySpawner::Instance()->GetEnemy(id);
        EXPECT_TRUE(e) << "enemy " << id;
        // A kind the spawner cannot give fails the expectation, raises no event and returns null;
        // the test itself goes on, so callers that use the pointer check it first.
        if (e) EventManager::OnNewEnemySpawned(e);
        return e;
    }
    NewEnemyItemUI* Card(int id) {
        for (auto& c : Cards()->listEnemyUI)
            if (c && c->gameObject()->activeSelf() && c->enemyId == id) return c.Get();
        return nullptr;
    }
};

TEST_F(NewEnemyCardsTest, TheFirstEnemyOfAKindInTheBattleBringsItsCard) {
    Open(true);
    ASSERT_TRUE(Cards()) << "every battle's HUD has the cards";
    ASSERT_EQ(Cards()->listEnemyUI.size(), size_t(NewEnemyController::MAX_CARDS));
    EXPECT_TRUE(Shown().empty());
    auto* buttons = StartButtonManager::Instance();
    ASSERT_TRUE(RunUntil([&] { return !buttons->ShownButtons().empty(); }, 30));
    buttons->ShownButtons().front()->OnPressed();
    rt->Step();
    // The list is read again after the step, since the first press may have taken the button away;
    // a button still shown and marked isPressed gets a second press.
    if (buttons->ShownButtons().size() && buttons->ShownButtons().front()->isPressed) buttons->ShownButtons().front()->OnPressed();
    ASSERT_TRUE(RunUntil([&] { return !Shown().empty(); }, 40)) << "the first wave's kind is new to this player";
    // The kind is read from the card rather than written here, so the test does not depend on what
    // the wave table sends first.
    const int first = Shown().front();
    rt->RunFrames(60 * 5);
    const std::vector<int> shown = Shown();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), first), 1) << "one card per kind, however many come";
}

TEST_F(NewEnemyCardsTest, ThreeCardsAtOnceTheRestWaitAndSomeKindsNeverShow) {
    Open(true);
    ASSERT_TRUE(Cards());
    // No frame runs between these calls, so kinds 1, 2 and 3 fill the slots and 5 is left as the
    // single entry of listAllEnemy, the count the next two checks hold steady.
    for (int id : {1, 2, 3, 5}) Spawn(id);
    EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 3})) << "three cards; the fourth waits";
    Spawn(1);
    EXPECT_EQ(Cards()->listAllEnemy.size(), 1u) << "a second orc brings nothing";
    Spawn(31);
    EXPECT_EQ(Cards()->listAllEnemy.size(), 1u) << "kind 31 never gets a card";
    // Card 2 sat in the middle slot, so kind 5 appears there and the order becomes 1, 5, 3 instead
    // of 1, 3, 5.
    Card(2)->Hide(false);
    EXPECT_EQ(Shown(), (std::vector<int>{1, 5, 3})) << "the waiting kind takes the freed card";
    // A card of a kind whose template is not loaded goes at once and makes room for the next.
    Card(1)->Hide(false);
    BaseEnemy* odd = Spawn(6);
    Spawn(7);
    ASSERT_TRUE(odd);
    Cards()->enemies[33] = 0;
    // The event carries the enemy object, so a living enemy wears id 33 just for this call and
    // gets its own id back, as it stays in the battle.
    odd->id = 33;
    EventManager::OnNewEnemySpawned(odd);
    odd->id = 6;
    EXPECT_EQ(Card(33), nullptr);
    // The card's timer: 60 s of battle time.
    NewEnemyItemUI* card = Card(5);
    ASSERT_TRUE(card);
    // No frame has run since card 5 came up, so its whole time is still ahead: it must stand one
    // second before HIDE_TIME and be gone one second after it.
    rt->RunFrames(int(60 * (NewEnemyItemUI::HIDE_TIME - 1)));
    EXPECT_TRUE(card->gameObject()->activeSelf());
    rt->RunFrames(2 * 60);
    // Looked up by id and not through the old pointer, because the slot may already show a kind
    // that was waiting.
    EXPECT_FALSE(Card(5)) << "gone by itself after a minute";
}

TEST_F(NewEnemyCardsTest, APlayerWhoMetEveryKindGetsNoCards) {
    Open(true);
    BaseUser::Instance().GuideData().UnlockAllEnemy();
    // The battle is already open, so the start event is raised again, after the unlock, to make
    // the cards look at the changed records.
    EventManager::OnStartGame();
    ASSERT_TRUE(Cards());
    EXPECT_FALSE(Cards()->Listening()) << "nothing left to introduce: it stops listening";
    Spawn(1);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(NewEnemyCardsTest, ATappedCardStopsTheBattleUntilItsPopupClosesAndGivesBackTheSpeed) {
    Open(true);
    ASSERT_TRUE(Cards());
    struct Case {
        float speed, after;
    };
    int id = 1;
    // The speed given back is the larger of the old speed and 1: 2 stays 2, 1 stays 1, and 0.5
    // comes back as 1.
    for (Case c : {Case{2, 2}, Case{1, 1}, Case{0.5f, 1}}) {
        SCOPED_TRACE("speed " + std::to_string(c.speed));
        Spawn(id);
        NewEnemyItemUI* card = Card(id);
        ASSERT_TRUE(card);
        // Set before the tap, because the open popup holds the scale at 0 and the old speed could
        // no longer be read from it.
        engine::Time::SetTimeScale(c.speed);
        TapScreen(*Tutorial::Targets::ScreenOfUI(card->gameObject()));
        // RunUntil counts engine steps, here at most 180, so the wait ends even with battle time
        // stopped.
        ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive(NewEnemyScene::SCENE_NAME) && !mgr->IsBusy(); }, 3));
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
        auto* popup = dynamic_cast<NewEnemyScene*>(mgr->GetController(NewEnemyScene::SCENE_NAME));
        ASSERT_TRUE(popup);
        const std::string n = std::to_string(id);
        EXPECT_EQ(popup->nameLb->text(), LocalizeUtils::GetText("enemy/enemy_name" + n));
        EXPECT_EQ(popup->newdetailsLb->text(), LocalizeUtils::GetText("enemy/enemy_new_details_" + n));
        // If a missing text came back as its key, both sides of the comparisons above would be
        // equal, so the key's prefix is ruled out as well.
        EXPECT_NE(popup->newdetailsLb->text().find("enemy/"), 0u) << "a written text, not its key";
        EXPECT_FALSE(CameraController::Instance()->CanZoomCamera()) << "no zoom under the popup";
        // Another card tapped meanwhile does nothing.
        Spawn(id + 10);
        if (NewEnemyItemUI* other = Card(id + 10)) {
            other->OnClickBtn();
            EXPECT_TRUE(other->gameObject()->activeSelf());
            // Hidden by hand so that this extra card does not take a slot in the next round.
            other->Hide(false);
        }
        mgr->Close();
        ASSERT_TRUE(RunUntil([&] { return !mgr->IsSceneInAnyStack(NewEnemyScene::SCENE_NAME) && !mgr->IsBusy(); }, 3));
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.after) << "the battle's speed, at least normal";
        EXPECT_TRUE(CameraController::Instance()->CanZoomCamera());
        // Each round needs a kind not yet met, since a kind brings its card only once in a battle.
        ++id;
    }
}

} // namespace
} // namespace tutorialtest
