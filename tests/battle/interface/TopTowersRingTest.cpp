// The towers' line as the player walks it on the ring: two plain upgrades, then the three
// branches of the top level side by side; every top tower offers its two skills, and both are
// bought by taps and then act in the battle. The tower's voices play on the voice channel.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "battle/core/GameData.h"
#include "battle/interface/controls/TowerOption.h"
#include "battle/towers/BaseSkill.h"
#include "battle/towers/BaseTower.h"
#include "battle/interface/controls/StartButtonManager.h"
#include "battle/interface/controls/StartWaveButton.h"
#include "engine/audio/Audio.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/towers/mage/MageTower.h"
#include "foundation/core/SoundManager.h"
#include "foundation/events/EventManager.h"
#include "state/shop/ShopData.h"
#include "state/user/BaseUser.h"
#include "tests/battle/interface/InterfaceFixture.h"

namespace interfacetest {
namespace {

using ACTION = TowerOption::ACTION;
using Gameplay::GameData;

class TopTowersRingTest : public InterfaceTest {
public:
    TowerButton* Btn(int i) { return TowerOption::Instance()->myButton[size_t(i)]; }
    static int BranchSlot(int branch) { return branch == 0 ? 0 : branch == 1 ? 1 : 6; }
    // Taps the spot, then the option twice (choice and confirmation). An open ring is closed
    // first: near the top of the view the ring stands below its spot, its top option over it.
    void Take(TowerPointController* spot, int slot) {
        if (TowerOption::Instance()->IsOpen()) UIManager::Instance()->CloseCurrentUI(true);
        TapWorld(spot->gameObject()->position());
        ASSERT_TRUE(Btn(slot)->Shown()) << "option " << slot << " is offered";
        Btn(slot)->PressButton();
        Btn(slot)->PressButton();
    }
};

// The four kinds, each with its three top towers on three spots of one battle.
class TopTowersOfAKind : public TopTowersRingTest, public ::testing::WithParamInterface<int> {};

TEST_P(TopTowersOfAKind, EveryBranchIsOneStepFromLevelTwoAndBothSkillsAct) {
    const int kind = GetParam();
    BattleSetup setup;
    setup.mapId = 5;
    Open(setup);
    // The purple branches bought in the shop.
    for (int k = 0; k < 4; ++k) BaseUser::Instance().ShopData().SetUnlockTowerPurple(k);
    GameData::Instance().Gold(1000000);
    std::vector<TowerPointController*> spots = Spots();
    ASSERT_GE(spots.size(), 5u);
    std::vector<BaseTower*> tops;
    std::set<BaseSkill*> bought;
    auto onSkill = EventManager::TowerSkillEvent::Handler([&](BaseSkill* s, int level) {
        if (level == 0) bought.insert(s);
    });
    EventManager::UpgradeSkill.Add(onSkill);
    for (int branch = 0; branch < 3; ++branch) {
        // Three spots beside the road where the two lanes meet.
        TowerPointController* spot = spots[size_t(branch == 0 ? 0 : branch == 1 ? 3 : 5)];
        Take(spot, kind);
        ASSERT_TRUE(spot->myTower);
        Take(spot, 4);
        Take(spot, 4);
        ASSERT_EQ(spot->myTower->level, 2);
        TapWorld(spot->gameObject()->position());
        for (int b = 0; b < 3; ++b) {
            TowerButton* option = Btn(BranchSlot(b));
            ASSERT_TRUE(option->Shown());
            EXPECT_EQ(option->myAction, ACTION::UPGRADE);
            EXPECT_EQ(option->level, 3);
            EXPECT_EQ(option->branch, b);
            EXPECT_FALSE(option->isLock) << "kind " << kind << " branch " << b;
        }
        EXPECT_FALSE(Btn(4)->Shown()) << "no plain upgrade beside the branches";
        Take(spot, BranchSlot(branch));
        BaseTower* top = spot->myTower;
        ASSERT_TRUE(top);
        ASSERT_EQ(top->level, 3);
        ASSERT_EQ(top->branch, branch);
        // A top tower: its two skills and nothing to upgrade.
        TapWorld(spot->gameObject()->position());
        EXPECT_EQ(Btn(0)->myAction, ACTION::SKILL);
        EXPECT_EQ(Btn(1)->myAction, ACTION::SKILL);
        EXPECT_FALSE(Btn(4)->Shown());
        EXPECT_FALSE(Btn(6)->Shown());
        ASSERT_EQ(top->mySkills.size(), 2u) << "kind " << kind << " branch " << branch;
        for (int slot : {0, 1}) {
            const int gold = GameData::Instance().Gold();
            const int price = top->mySkills[size_t(slot)].skill->GetPrice(0);
            Take(spot, slot);
            EXPECT_EQ(top->mySkills[size_t(slot)].level, 0) << "kind " << kind << " branch " << branch;
            EXPECT_EQ(gold - GameData::Instance().Gold(), price);
        }
        tops.push_back(top);
    }
    EventManager::UpgradeSkill.Remove(onSkill);
    for (BaseTower* t : tops)
        for (const Skills& s : t->mySkills) EXPECT_TRUE(bought.count(s.skill.Get())) << t->MyName();
    // The waves come: every skill of a shooting tower that has a cool-down is cast (its cool-down
    // starts) once the tower has had enemies in range. Barracks' skills are their soldiers'
    // (the troops' tests watch those).
    UIManager::Instance()->CloseCurrentUI(false);
    std::vector<std::vector<bool>> cast(tops.size(), std::vector<bool>(2, false));
    std::vector<bool> engaged(tops.size(), false);
    bool holeFlagSet = false;
    auto* buttons = StartButtonManager::Instance();
    ASSERT_TRUE(buttons && !buttons->ShownButtons().empty());
    for (StartWaveButton* b : buttons->ShownButtons()) b->OnPressed();
    for (int frame = 0; frame < 150 * 60; ++frame) {
        rt->Step();
        auto* bs = StartButtonManager::Instance();
        if (frame % 600 == 0 && bs) {
            for (StartWaveButton* b : bs->ShownButtons()) b->OnPressed();
        }
        for (size_t t = 0; t < tops.size(); ++t)
            for (size_t s = 0; s < 2; ++s)
                if (!tops[t]->mySkills[s].isReady) cast[t][s] = true;
        for (size_t t = 0; t < tops.size(); ++t)
            if (tops[t]->target.Get()) engaged[t] = true;
        // The druid temple's second flag, set by the ring where the first enemy it sees will walk:
        // the space hole opens there.
        for (BaseTower* t : tops)
            if (auto* druid = dynamic_cast<DruidTemple*>(t); druid && !holeFlagSet)
                if (auto* e = dynamic_cast<BaseEnemy*>(druid->target.Get()); e && !e->IsType(UnitType::FLY)) {
                    TapWorld(druid->Position());
                    ASSERT_EQ(Btn(2)->myAction, ACTION::RALLY) << "the dragon's flag";
                    ASSERT_EQ(Btn(3)->myAction, ACTION::RALLY2) << "the space hole's flag";
                    Btn(3)->PressButton();
                    rt->Step();
                    const engine::Vec3 ahead = e->GetFuturePosition(1.5f);
                    TapWorld(ahead);
                    EXPECT_LT((druid->spaceHoleRally.rallyPoint.xy() - ahead.xy()).Length(), 0.3f);
                    holeFlagSet = true;
                }
    }
    if (kind == 1) return;
    EXPECT_GE(std::count(engaged.begin(), engaged.end(), true), 2) << "the spots lie by the road";
    for (size_t t = 0; t < tops.size(); ++t)
        for (size_t s = 0; s < 2 && engaged[t]; ++s) {
            const BaseSkill* skill = tops[t]->mySkills[s].skill.Get();
            if (skill->GetCooldown(0) > 0) {
                EXPECT_TRUE(cast[t][s]) << tops[t]->MyName() << " skill " << s << " never cast";
            }
        }
    // The mages' skill objects bought by the taps are the ones that acted.
    for (size_t i = 0; i < tops.size(); ++i) {
        BaseTower* t = tops[i];
        if (auto* ice = dynamic_cast<IcePriestessMageTower*>(t); ice && engaged[i]) {
            ASSERT_TRUE(ice->Skill0() && ice->Skill1());
            EXPECT_GT(ice->Skill0()->pulses, 0) << "the aura pulses";
            EXPECT_TRUE(ice->Skill1()->bursts > 0 || ice->Charge() > 0) << "entering enemies charge it";
        }
        if (auto* druid = dynamic_cast<DruidTemple*>(t); druid && engaged[i]) {
            EXPECT_GT(druid->holesOpened, 0) << "a space hole opened at the flag";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, TopTowersOfAKind, ::testing::Values(0, 1, 2, 3));

TEST_F(TopTowersRingTest, BuildAndFirstSkillVoicesPlayOnTheVoiceChannel) {
    Open();
    GameData::Instance().Gold(1000000);
    SoundManager* sound = SoundManager::Instance();
    ASSERT_TRUE(sound && sound->Voice);
    TowerPointController* spot = Spots()[2];
    Take(spot, 0);
    BaseTower* t = spot->myTower;
    ASSERT_TRUE(t);
    EXPECT_EQ(sound->Voice->clip(), t->BuildTowerVoices.Audios.at(0)) << "the build voice";
    Take(spot, 4);
    Take(spot, 4);
    Take(spot, 1);
    t = spot->myTower;
    ASSERT_EQ(t->level, 3);
    ASSERT_TRUE(RunUntil([&] { return !sound->Voice->isPlaying(); }, 10));
    Take(spot, 0);
    EXPECT_EQ(sound->Voice->clip(), t->UpgradeSkill0.Audios.at(0)) << "the first purchase's voice";
    ASSERT_TRUE(RunUntil([&] { return !sound->Voice->isPlaying(); }, 10));
    Take(spot, 0);
    EXPECT_FALSE(sound->Voice->isPlaying()) << "raising a bought skill says nothing";
}

} // namespace
} // namespace interfacetest
