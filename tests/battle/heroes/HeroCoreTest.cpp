// What the hero core adds around the unit: the tournament buff, level-up notices, the purple-star
// revival shield, the drawn parts and the buttons' hooks, summon rows, the stack bar, and the
// skeleton that stands in for a captured soldier.
#include <gtest/gtest.h>

#include <any>

#include <nlohmann/json.hpp>
#include <memory>

#include "battle/core/effects/EffectSpawner.h"
#include "battle/heroes/core/HeroData.h"
#include "battle/heroes/core/HeroTournamentBuff.h"
#include "battle/heroes/core/StackBar.h"
#include "battle/heroes/core/UpdateDirectObjectsFollowUnit.h"
#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "battle/heroes/elora/EnemyEloraSkeleton.h"
#include "battle/interface/controls/HeroButton.h"
#include "battle/towers/barrack/Soldier.h"
#include "data/heroes/HeroData.h"
#include "data/hub/BaseData.h"
#include "data/table/CSVReader.h"
#include "engine/core/Console.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "foundation/core/EffectIdConstants.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/util/StatsUtils.h"
#include "state/progress/Info.h"
#include "state/progress/ProgressItems.h"
#include "state/user/BaseUser.h"
#include "tests/battle/heroes/HeroBattleFixture.h"

using battletest::BattleHarness;
using herotest::Dist2D;
using herotest::HeroBattle;
using Unit::StateUnit;

namespace {

constexpr int ZIRI = 0;

// The buttons of the HUD as the hero sees them, recording what it tells them.
class RecordingHeroButton : public engine::Component, public Unit::IHeroButtonUI {
public:
    // Holds each value passed to UpdateDead in call order, so a test can check both how often the
    // hero called and what it said last. Death is expected to push the revive time and revival to
    // push 0.
    std::vector<float> dead;
    int inits = 0, levels = 0, locks = 0;
    // Starts at -1, outside the 0 to 1 range of a bar's fill, so a button that was never told its
    // health cannot pass for one that was.
    float health = -1;
    void Init() override { ++inits; }
    void UpdateDead(float t) override { dead.push_back(t); }
    void UpdateExpUpLevel() override { ++levels; }
    void UpdateHealthUI(float f) override { health = f; }
    void UpdateLock() override { ++locks; }
};
// The skill button's counterpart of the recorder above. A cast is expected to raise completes, and
// a tap elsewhere on the map to raise cancels.
class RecordingSkillButton : public engine::Component, public Unit::ISkillButtonUI {
public:
    std::vector<float> dead;
    int completes = 0, cancels = 0, locks = 0;
    void CompleteSkill() override { ++completes; }
    void CancelSkill() override { ++cancels; }
    void UpdateDead(float t) override { dead.push_back(t); }
    void UpdateLock() override { ++locks; }
};

// Writes into the shared BaseUser, so the level outlives the battle and the test that set it.
// TearDown puts it back to 0.
void SetPurple(int level) {
    auto& tree = BaseUser::Instance().InfoData().TowerUpgradesStarPurple;
    size_t slot = size_t(Data::UpgradeType::Hero);
    // The tree may be shorter than the hero's slot. It is grown to just hold that slot, and the
    // entries already there are kept.
    if (tree.size() <= slot) tree.resize(slot + 1);
    tree[slot].Level = level;
}

// Builds one row of a buff table. With ratio set, value counts in percent, so 25 means a quarter
// more; without it, value is a plain amount such as 5 seconds.
std::shared_ptr<StatItemLocalData> BuffRow(StatType type, float value, bool ratio, bool applyBase) {
    auto r = std::make_shared<StatItemLocalData>();
    r->statType = int(type);
    r->value = value;
    r->isPercent = ratio;
    r->isApplyBase = applyBase;
    return r;
}

class HeroCoreTest : public herotest::HeroTablesTest {
protected:
    // Clears the process-wide state these tests touch, which would otherwise leak into the next
    // test.
    void TearDown() override {
        SetPurple(0);
        // The callback set by the level-up test captures that test's locals by reference, so it
        // must not stay installed once the test has returned.
        BaseHero::LogHeroLevelUp = nullptr;
        Unit::TournamentUserDataSource::Source = nullptr;
    }
};

} // namespace

// Checks the bonus formula on its own first, then the same buff applied to a live hero and taken
// off again, and last the lookup that says which hero is buffed.
TEST_F(HeroCoreTest, TheTournamentBuffChangesOnlyItsStatAndKeepsItsLimits) {
    // The shipped tables are loaded before the two buff tables are replaced. In the other order
    // the load would overwrite the rows made here.
    BattleHarness::LoadStaticData();
    auto& data = BaseData::Instance();
    // Row 0 of each table: attack speed +25 % of attacks per second, revive time -5 s.
    data.SetLocalData(std::vector{BuffRow(StatType::ATTACK_SPEED, 25, true, true)},
                      LocalDataType::TOURNAMENT_ATTACKSPEED_BUFF_STAT);
    data.SetLocalData(std::vector{BuffRow(StatType::TIME_RESPAWN, 5, false, false)},
                      LocalDataType::TOURNAMENT_TIME_SPAWN_BUFF_STAT);
    struct Case {
        StatType stat, buffed;
        float current, expected;
    };
    // Attack speed is kept as an interval in seconds, while the buff raises attacks per second. An
    // interval of 1.0 is one attack per second, 1.25 with the buff, hence 0.8 s. From 0.13 the
    // result would be 0.104, so the floor of 0.125 holds. A revive time of 6 less 5 would be 1, so
    // the floor of 3 holds.
    const Case cases[] = {
        {StatType::ATTACK_SPEED, StatType::ATTACK_SPEED, 1.0f, 0.8f},
        {StatType::ATTACK_SPEED, StatType::ATTACK_SPEED, 0.13f, 0.125f},  // never faster than 0.125 s
        {StatType::TIME_RESPAWN, StatType::TIME_RESPAWN, 20, 15},
        {StatType::TIME_RESPAWN, StatType::TIME_RESPAWN, 6, 3},  // never below 3 s
        {StatType::HEALTH, StatType::ATTACK_SPEED, 300, 300},    // another stat: untouched
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.stat) * 1000 + c.current);
        EXPECT_NEAR(Unit::BaseHeroDataModule::GetStatTournamentBonusValue(c.stat, c.buffed, 0, c.current), c.expected,
                    1e-4f);
    }
    {
        engine::ConsoleCapture log;
        // The table set above has only row 0, so level 9 finds none and the value passed in comes
        // back unchanged.
        EXPECT_FLOAT_EQ(Unit::BaseHeroDataModule::GetStatTournamentBonusValue(StatType::ATTACK_SPEED,
                                                                              StatType::ATTACK_SPEED, 9, 1.0f),
                        1.0f)
            << "a missing level buffs nothing";
    }

    // A buffed hero's attack interval in a tournament battle.
    HeroBattle b(ZIRI);
    ASSERT_TRUE(b.hero);
    BaseHero& hero = *b.hero;
    auto record = hero.dataModule._baseHeroData;
    ASSERT_TRUE(record);
    float plain = hero.maxAttackSpeed;
    hero.dataModule.LoadHeroBonusStatTournament(*record, &hero, StatType::ATTACK_SPEED, 0);
    // The interval is turned into a rate, raised by a quarter and turned back, which equals plain
    // / 1.25.
    EXPECT_NEAR(hero.maxAttackSpeed, 1.0f / (1.25f / plain), 1e-4f);
    // Loading the same record again brings the plain interval back, which shows that the buff
    // changed the hero and not the shared record.
    hero.dataModule.LoadHero(*record, &hero);
    EXPECT_FLOAT_EQ(hero.maxAttackSpeed, plain);
    // Source is a function that supplies the current buff: the hero ids it covers, the stat and
    // the level. Only the lookup is checked here; the hero above had its bonus applied by a direct
    // call.
    Unit::TournamentUserDataSource::Source = [] {
        return std::optional<Unit::TournamentHeroBuff>({{ZIRI}, StatType::ATTACK_SPEED, 0});
    };
    ASSERT_TRUE(Unit::TournamentUserDataSource::Get()->IsBuffed(ZIRI));
    // BaseData is a single shared instance, so the one-row tables would otherwise remain for later
    // tests.
    BattleHarness::LoadStaticData();  // the shipped buff tables again
}

TEST_F(HeroCoreTest, ALevelUpIsToldOncePerLevelWithTheLevelReached) {
    HeroBattle b(ZIRI);
    ASSERT_TRUE(b.hero);
    BaseHero& hero = *b.hero;
    // Level, experience and the next threshold are set together, because the threshold belongs to
    // the level. From 30, the enemy's 170 brings the total to 200, which has to carry the hero
    // past two thresholds to level 3.
    hero.level = 1;
    hero.exp = 30;
    hero.exp_up_level = StatsUtils::GetExpHeroUpLevel(1);
    std::vector<int> logged, posted;
    BaseHero::LogHeroLevelUp = [&](int level, const std::string& name) {
        logged.push_back(level);
        EXPECT_EQ(name, "Ziri");
    };
    auto listener = EventDispatcher::Listener([&](engine::Component*, const std::any& p) {
        // The pointer form of any_cast yields null for a payload of another type, so such an event
        // is skipped instead of throwing.
        if (auto* item = std::any_cast<std::shared_ptr<Data::HeroItem>>(&p)) posted.push_back((*item)->Level);
    });
    // The player owns the hero (only then is a level-up told).
    auto& owned = BaseUser::Instance().InfoData().Heroes;
    // The hero is added to the player's list only when it is missing, and the same flag decides
    // whether it is removed at the end. The removal takes the last entry, so nothing else may be
    // appended in between.
    bool added = !BaseUser::Instance().InfoData().GetHeroItem(ZIRI);
    if (added) owned.emplace_back(ZIRI);
    if (!EventDispatcher::Instance) engine::Object::Create("dispatcher")->AddComponent<EventDispatcher>();
    EventDispatcher::Instance->RegisterListener(EventID::HERO_LEVEL_UP, listener);
    BaseEnemy* near = b.EnemyAt(hero.Position() + engine::Vec3{0, 2.5f, 0});
    near->expGain = 170;
    b.Frames(2);
    b.Kill(near);
    // The listener writes to a local vector while the dispatcher can outlive this test, so it is
    // removed before the test ends.
    EventDispatcher::Instance->RemoveListener(EventID::HERO_LEVEL_UP, listener);
    EXPECT_EQ(hero.level, 3);
    // Both notices carry 3, not 2 and then 3: the hero has already taken all its levels when the
    // first one is sent.
    EXPECT_EQ(logged, (std::vector<int>{3, 3})) << "two levels, each told with the level the hero has";
    EXPECT_EQ(posted, (std::vector<int>{3, 3}));
    if (added) owned.pop_back();
}

// Level 4 is the control, one step below the level that grants the shield; the same checks run for
// both, with the expected answer switched.
TEST_F(HeroCoreTest, ThePurpleTopUpgradeShieldsARevivedHeroForAWhileAndLeavesNothingBehind) {
    for (int purple : {4, 5}) {
        SCOPED_TRACE(purple);
        // Set before the battle is built, so the hero sees this level both when it is set up and
        // when it revives.
        SetPurple(purple);
        HeroBattle b(ZIRI);
        ASSERT_TRUE(b.hero);
        BaseHero& hero = *b.hero;
        auto reduce = hero.dataModule.BonusReduceTakenDamageWhenRespawn;
        ASSERT_TRUE(reduce);
        b.Kill(&hero);
        hero.Revive();
        // The duration comes from the hero's data. A duration of zero means no shield even at
        // level 5, and the test then expects none.
        const bool shielded = purple >= 5 && reduce->Time > 0;
        EXPECT_EQ(hero.HasEffect(EffectIdConstants::REDUCE_TAKE_DAMAGE_ATTACK), shielded);
        EXPECT_EQ(hero.HasEffect(EffectIdConstants::EFFECT_ANTI_DEBUFF_UPGRADE_PURPLE_HERO), shielded);
        if (shielded) {
            EXPECT_NEAR(hero.changeDamagePhysic.Percent, -reduce->Percent, 1e-5f);
            // Seconds become frames at 60 per second, with 10 spare frames so the effect has
            // surely run out. A duration of 3 s would give 190 frames.
            b.Frames(int(reduce->Time * 60) + 10);
        }
        EXPECT_FALSE(hero.HasEffect(EffectIdConstants::REDUCE_TAKE_DAMAGE_ATTACK));
        EXPECT_FLOAT_EQ(hero.changeDamagePhysic.Percent, 0) << "no change is left when it ends";
    }
}

TEST_F(HeroCoreTest, TheHealthBarAuraGraveAndButtonsFollowTheHerosLife) {
    HeroBattle b(ZIRI);
    ASSERT_TRUE(b.hero);
    BaseHero& hero = *b.hero;
    ASSERT_TRUE(hero.movementModule.btnHeroUI) << "the battle bound the hero to a button";
    // The recorder stands in for the HUD's own portrait (the first listener on the portrait's
    // object is the one the hero calls).
    engine::Object* portrait = engine::Object::Create("recording portrait");
    auto* heroButton = portrait->AddComponent<RecordingHeroButton>();
    // The hero's field takes a HeroButton, not the recorder, so one is put on the same object. It
    // is added second to keep the recorder the first listener found there.
    hero.movementModule.btnHeroUI = portrait->AddComponent<HeroButton>();
    ASSERT_TRUE(hero.skillModule.btnSkillUI);
    // The recorder replaces the HUD's own skill button, so the hero's calls reach it.
    for (auto* old : hero.skillModule.btnSkillUI->GetComponents<Unit::ISkillButtonUI>())
        if (auto* c = dynamic_cast<engine::Component*>(old)) hero.skillModule.btnSkillUI->RemoveComponent(c);
    auto* skillButton = hero.skillModule.btnSkillUI->AddComponent<RecordingSkillButton>();
    // Confirms that the hero reaches both recorders. If it did not, the counts checked below would
    // say nothing about the hero.
    EXPECT_EQ(hero.HeroButtonUI(), heroButton);
    EXPECT_EQ(hero.SkillButtonUI(), skillButton);

    EXPECT_TRUE(hero.HealthBarShown());
    EXPECT_FLOAT_EQ(hero.HealthBarFill(), 1);
    // A quarter of the maximum is taken as direct damage: with 300 health, 75 is lost and 225
    // remain, a fill of 0.75 on both the hero's own bar and the button.
    hero.EventGetAttacked(hero.maxHealth / 4, DamageType::DIRECT, AttackType::MELEE, nullptr, &hero);
    EXPECT_NEAR(hero.HealthBarFill(), 0.75f, 1e-3f);
    EXPECT_NEAR(heroButton->health, 0.75f, 1e-3f);
    EXPECT_TRUE(hero.AuraShown());

    b.Kill(&hero);
    EXPECT_FALSE(hero.HealthBarShown());
    EXPECT_FALSE(hero.AuraShown());
    // Comparing the whole list checks the count as well: one call on death, carrying the full
    // revive time.
    EXPECT_EQ(heroButton->dead, (std::vector<float>{hero.timeRevive}));
    EXPECT_EQ(skillButton->dead, (std::vector<float>{hero.timeRevive}));
    // The grave is looked for 185 frames after death, a little over 3 seconds, and before the hero
    // is revived by hand below.
    b.Frames(3 * 60 + 5);
    EXPECT_TRUE(hero.GraveShown());
    // The drawn grave is optional. Without such a child only the hero's own flag is checked.
    if (engine::Object* grave = hero.gameObject()->FindChild("grave")) {
        EXPECT_TRUE(grave->activeSelf());
    }
    hero.Revive();
    EXPECT_FALSE(hero.GraveShown());
    EXPECT_TRUE(hero.AuraShown());
    EXPECT_TRUE(hero.HealthBarShown());
    EXPECT_FLOAT_EQ(hero.HealthBarFill(), 1);
    EXPECT_EQ(heroButton->dead.back(), 0) << "unlocked";
    EXPECT_EQ(skillButton->dead.back(), 0);

    // A cast is booked on the skill button; a tap elsewhere closes its selection.
    hero.skillModule.listActive.clear();  // no leap of Ziri's own: the booking alone is tested
    // With no active skill left in the list the call still has to reach CompleteSkill, once.
    hero.PlaySkillActive(hero.Position(), {});
    EXPECT_EQ(skillButton->completes, 1);
    hero.HandleOnSelectPosition(hero.Position() + engine::Vec3{1, 0, 0});
    EXPECT_EQ(skillButton->cancels, 1);
}

// Values are matched to fields by the names in the header line, so a table may leave columns out;
// those fields keep their defaults.
TEST_F(HeroCoreTest, ASummonRowTakesTheColumnsItHasAndAMissingRowChangesNothing) {
    Unit::HeroData row;
    ASSERT_TRUE(row.ParseData("id,health,move_speed,attack_speed,min_damage,max_damage,dame_type,detect_range\n"
                              "7,150,1.2,0.9,6,9,1,1.5\n"));
    EXPECT_EQ(row.id, 7);
    EXPECT_FLOAT_EQ(row.health, 150);
    EXPECT_FLOAT_EQ(row.attack_speed, 0.9f);
    EXPECT_FLOAT_EQ(row.max_damage, 9);
    EXPECT_EQ(row.dame_type, DamageType::MAGIC);
    EXPECT_FLOAT_EQ(row.armor, 0) << "absent column";
    EXPECT_FLOAT_EQ(row.detect_range, 1.5f);
    engine::ConsoleCapture log;
    // A header with no row under it counts as missing data, just as a null text does. Both must
    // return false and leave the values read earlier in place.
    EXPECT_FALSE(row.ParseData("id,health\n"));
    EXPECT_FALSE(row.ParseData(nullptr));
    EXPECT_FLOAT_EQ(row.health, 150);
    // One matching line is enough, so this shows that a failed read is reported but not which of
    // the two calls reported it.
    bool told = false;
    for (auto& line : log.Lines()) told = told || line.text.find("data hero null") != std::string::npos;
    EXPECT_TRUE(told);
}

TEST_F(HeroCoreTest, TheStackBarFillsTowardsItsMaximumOnlyWhileItMayStack) {
    HeroBattle b(ZIRI);
    engine::Object* o = engine::Object::Create("stack bar");
    // The test never hands this image to the bar. The bar has to find it among its children, so
    // the image is made before the bar is added.
    auto* img = engine::Object::Create("fill", o)->AddComponent<engine::ui::Image>();
    auto* bar = o->AddComponent<Unit::UI::StackBar>();
    // A fill lasts 0.2 s, or 12 frames at 60 per second, so the waits of 20 frames below see it
    // finished.
    bar->_fillTime = 0.2f;
    bar->SetMaxStack(4);
    // A negative stack is raised to 0 and not stored as given.
    bar->SetStack(-1);
    EXPECT_FLOAT_EQ(bar->_stack, 0);
    EXPECT_FLOAT_EQ(img->fillAmount(), 0) << "an empty bar";
    bar->IncrementStack(1);
    b.Frames(20);
    EXPECT_FLOAT_EQ(img->fillAmount(), 0) << "not while stacking is off";
    bar->SetCanStack(true);
    bar->IncrementStack(1);
    bar->IncrementStack(1);
    b.Frames(20);
    // Two of four stacks give 0.5. The increment made while stacking was off is lost, not saved
    // up: had it counted, the fill would be 0.75.
    EXPECT_NEAR(img->fillAmount(), 0.5f, 1e-3f);
    EXPECT_FALSE(bar->IsFullStack());
    bar->SetStack(4);
    EXPECT_TRUE(bar->IsFullStack());
    engine::Object::Destroy(o);
}

// The soldier stays the one that walks and the skeleton copies its place, so the test gives orders
// to the soldier only and compares positions.
TEST_F(HeroCoreTest, ASkeletonFollowsTheBarrackOrdersOfACapturedSoldier) {
    HeroBattle b(ZIRI);
    ASSERT_TRUE(b.hero);
    engine::Vec3 at = b.hero->Position() + engine::Vec3{2, 0, 0};
    engine::Object* so = engine::Object::Create("soldier");
    so->SetPosition(at);
    auto* soldier = so->AddComponent<Soldier>();
    soldier->maxHealth = 100;
    soldier->Init(nullptr, at, -1);
    soldier->moveSpeed = 1;
    auto row = std::make_shared<BaseHeroData>();
    row->Id = 900;
    row->health = 200;
    // Differs from the soldier's speed of 1. A skeleton walking by its own speed would draw ahead,
    // and the position check on the way would catch it.
    row->moveSpeed = 1.5f;
    row->attackSpeed = 1;
    row->detectRange = 2;
    engine::Object* o = engine::Object::Create("skeleton", HeroSpawner::Instance()->gameObject());
    // The object is off while its data and soldier are still unset. The test never switches it on
    // itself; that is left to the setup calls below.
    o->SetActive(false);
    auto* sk = o->AddComponent<EnemyEloraSkeleton>();
    int calls = 0;
    sk->SetHeroData(row, 30, soldier, [&](BaseUnit*, BaseUnit*) { ++calls; });
    sk->InitHero(true);
    EXPECT_FALSE(sk->AuraShown()) << "a soldier has no selection aura";
    EXPECT_NEAR(Dist2D(sk->Position(), at), 0, 1e-3f);

    // The barrack rallies the soldier: the skeleton is wherever the soldier's walk has come, step by
    // step, and stands when the soldier is there.
    engine::Vec3 flag = at + engine::Vec3{1, 1, 0};
    soldier->SetNewRallyPoint(flag, true);
    // At speed 1, three frames cover about 0.05, enough to pass the 0.01 check yet far short of
    // the flag, which is about 1.41 away.
    b.Frames(3);
    EXPECT_EQ(sk->myState, StateUnit::MOVE) << "on the way";
    EXPECT_GT(Dist2D(sk->Position(), at), 0.01f) << "it left with the soldier";
    EXPECT_GT(Dist2D(sk->Position(), flag), 0.1f) << "not there yet";
    EXPECT_NEAR(Dist2D(sk->Position(), soldier->Position()), 0, 1e-3f);
    ASSERT_TRUE(b.Until([&] { return soldier->myState() != Soldier::AI_STATE::RALLY; }, 60 * 5));
    // One more frame lets the skeleton notice that the soldier has arrived and change from moving
    // to standing.
    b.Frames(1);
    EXPECT_NEAR(Dist2D(sk->Position(), flag), 0, 1e-3f) << "at the new place";
    EXPECT_NE(sk->myState, StateUnit::MOVE) << "it stands there";
    EXPECT_NEAR(Dist2D(soldier->Position(), flag), 0, 1e-3f) << "the hidden soldier is dragged along";
    b.Kill(soldier);
    // The callback given to SetHeroData fires once, for the soldier's death; neither the setup nor
    // the walk has set it off.
    EXPECT_EQ(calls, 1);
    b.Frames(70);
    engine::Object::Destroy(so);
}

TEST_F(HeroCoreTest, AttachedObjectsMirrorWhenTheHeroTurnsAndOnlyThen) {
    HeroBattle b(ZIRI);
    ASSERT_TRUE(b.hero);
    BaseHero& hero = *b.hero;
    // The hero is turned to a known side before the follower is attached, so that the first turn
    // it can notice is the one made below.
    hero.movementModule.SetDirection({-1, 0, 0});
    engine::Object* holder = engine::Object::Create("banner", hero.gameObject());
    engine::Object* flag = engine::Object::Create("flag", holder);
    flag->SetLocalPosition({0.3f, 0.2f, 0});
    auto* sprite = flag->AddComponent<engine::SpriteRenderer>();
    auto* follow = holder->AddComponent<Unit::UpdateDirectObjectsFollowUnit>();
    // The same child is listed twice, as a transform whose x is to be mirrored and as a sprite
    // whose flip is to be set, so one object shows both effects.
    follow->ReadFields(nlohmann::json::parse(R"({"transforms":["flag"],"sprites":["flag"]})"));
    b.Frames(2);
    EXPECT_FLOAT_EQ(flag->localPosition().x, 0.3f) << "no turn, no change";
    hero.movementModule.SetDirection({1, 0, 0});
    b.Frames(1);
    EXPECT_FLOAT_EQ(flag->localPosition().x, -0.3f);
    EXPECT_FLOAT_EQ(flag->localPosition().y, 0.2f);
    EXPECT_TRUE(sprite->flipX());
    // An odd number of frames matters here. Mirroring on every frame would go from -0.3 to 0.3,
    // back, and end at 0.3, while an even count would land on -0.3 again and hide it.
    b.Frames(3);
    EXPECT_FLOAT_EQ(flag->localPosition().x, -0.3f) << "once per turn";
    hero.movementModule.SetDirection({-1, 0, 0});
    b.Frames(1);
    EXPECT_FLOAT_EQ(flag->localPosition().x, 0.3f);
    EXPECT_FALSE(sprite->flipX());
    engine::Object::Destroy(holder);
}

TEST_F(HeroCoreTest, EachSkinShowsItsOwnAuraUnderTheHero) {
    // The plain hero and the two that keep a controller per form.
    for (int id : {ZIRI, 10, 11}) {
        SCOPED_TRACE("hero " + std::to_string(id));
        HeroBattle b(id);
        ASSERT_TRUE(b.hero);
        engine::Object* aura = b.hero->gameObject()->FindChild("aura");
        ASSERT_TRUE(aura);
        auto* anim = aura->GetComponent<engine::Animator>();
        ASSERT_TRUE(anim) << "the aura is animated";
        ASSERT_TRUE(aura->GetComponent<engine::SpriteRenderer>()) << "and drawn";
        EXPECT_TRUE(aura->activeInHierarchy());
        // Skin 1 comes first and 0 after it, so the second pass also proves that a skin can be
        // changed back. No frame runs in between: the controllers must change within SetId.
        for (int skin : {1, 0}) {
            b.hero->heroSkinComponent.SetId(skin);
            ASSERT_TRUE(anim->runtimeAnimatorController());
            // The aura depends on the skin alone, the body on hero and skin: hero 10 in skin 1
            // shows Aura/aura_1 under Heros/hero_10_1.
            EXPECT_EQ(anim->runtimeAnimatorController()->name, "Aura/aura_" + std::to_string(skin));
            EXPECT_EQ(b.hero->animationModule.myAnim.Get()->runtimeAnimatorController()->name,
                      "Heros/hero_" + std::to_string(id) + "_" + std::to_string(skin))
                << "the body takes the skin's first controller";
        }
    }
}
