// The selected unit's panel at the top of the battle: a tap on an enemy, a troop or a hero, or the
// ring menu of a tower, opens it with every figure of that unit written next to its icon; it
// follows the unit while it stays selected and goes when the unit dies.
#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/effects/control/StunEffect.h"
#include "battle/enemies/EnemySpawner.h"
#include "battle/heroes/BaseHero.h"
#include "battle/interface/BattleWiring.h"
#include "battle/interface/controls/HeroButton.h"
#include "battle/interface/controls/StartButtonManager.h"
#include "battle/interface/controls/StartWaveButton.h"
#include "battle/interface/hud/RangeIndicator.h"
#include "battle/towers/BaseTower.h"
#include "battle/towers/TowerSpawner.h"
#include "battle/towers/barrack/BarrackTower.h"
#include "battle/towers/barrack/Soldier.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "foundation/core/LockScene.h"
#include "foundation/events/EventManager.h"
#include "foundation/time/UpdateManager.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/util/DescriptionUtils.h"
#include "tests/battle/interface/InterfaceFixture.h"

namespace interfacetest {
namespace {

class UnitPanelTest : public InterfaceTest {
public:
    UIManager* Ui() { return UIManager::Instance(); }

    // A tower of `kind` placed on build spot `spot` without the ring menu.
    BaseTower* Place(int kind, size_t spot) {
        auto spots = Spots();
        if (spots.size() <= spot) return nullptr;
        BaseTower* t = TowerSpawner::Instance()->GetTower(kind, 0, 0);
        if (!t) return nullptr;
        t->InitTower(spots[spot]);
        spots[spot]->myTower = t;
        spots[spot]->SetMarkerVisible(false);
        return t;
    }
    // Calls the first wave and waits for an enemy on the field.
    BaseEnemy* FirstEnemy() {
        auto* buttons = StartButtonManager::Instance();
        if (!buttons || buttons->ShownButtons().empty()) return nullptr;
        buttons->ShownButtons().front()->OnPressed();
        rt->Step();
        buttons->ShownButtons().front()->OnPressed();
        if (!RunUntil([] { return EnemySpawner::Instance() && !EnemySpawner::Instance()->ActiveEnemies().empty(); }, 30))
            return nullptr;
        rt->RunFrames(60);
        for (BaseEnemy* e : EnemySpawner::Instance()->ActiveEnemies())
            if (!e->IsDeath()) return e;
        return nullptr;
    }
    static std::string Whole(float v) { return std::to_string(int(v)); }
    static std::string Span(float lo, float hi) { return Whole(lo) + " - " + Whole(hi); }
    static bool Shown(engine::Object* row) { return row && row->activeInHierarchy(); }
};

// One case per kind of unit the panel names: what the panel must read for it.
struct Kind {
    const char* name;
    std::function<BaseUnit*(UnitPanelTest&)> select;  // selects the unit as a player does; returns it
};

TEST_F(UnitPanelTest, EveryKindOfUnitShowsItsOwnFigures) {
    const Kind kinds[] = {
        {"enemy",
         [](UnitPanelTest& t) -> BaseUnit* {
             BaseEnemy* e = t.FirstEnemy();
             if (e) t.TapWorld(e->Position());
             return e;
         }},
        {"hero",
         [](UnitPanelTest& t) -> BaseUnit* {
             BaseHero* h = t.Ui()->listBtnHero[0]->myHero();
             if (h) t.TapWorld(h->Position());
             return h;
         }},
        {"troop",
         [](UnitPanelTest& t) -> BaseUnit* {
             auto* barrack = dynamic_cast<BarrackTower*>(t.Place(1, 1));
             if (!barrack) return nullptr;
             t.rt->RunFrames(240);  // the troops walk to their flag
             auto troops = barrack->Soldiers();
             if (troops.empty()) return nullptr;
             t.TapWorld(troops.front()->Position());
             return troops.front();
         }},
        {"archer tower",
         [](UnitPanelTest& t) -> BaseUnit* {
             BaseTower* tower = t.Place(0, 2);
             if (tower) t.TapWorld(t.Spots()[2]->gameObject()->position());
             return tower;
         }},
        {"barrack tower",
         [](UnitPanelTest& t) -> BaseUnit* {
             BaseTower* tower = t.Place(1, 3);
             if (tower) t.TapWorld(t.Spots()[3]->gameObject()->position());
             return tower;
         }},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        Open({.heroes = {0}});
        DescriptionUtils::Init();
        UIManager* ui = Ui();
        ASSERT_TRUE(ui && ui->unitInfo);
        EXPECT_FALSE(ui->unitInfo->activeSelf()) << "nothing is selected at the start";
        BaseUnit* u = k.select(*this);
        ASSERT_TRUE(u) << "no unit of this kind on the field";
        ASSERT_EQ(ui->currentUnit.Get(), u) << "the tap did not select it";
        ASSERT_TRUE(ui->unitInfo->activeSelf());
        EXPECT_EQ(ui->unitName->text(), u->MyName());
        // The tag where its kind has one, never a raw key.
        EXPECT_EQ(ui->unitTag->text(), LocalizeUtils::HasText(u->GetUnitTagKey()) ? u->GetUnitTag() : "");
        if (dynamic_cast<BaseHero*>(u)) {
            EXPECT_FALSE(ui->unitTag->text().empty());
        }

        auto* tower = dynamic_cast<BaseTower*>(u);
        auto* barrack = dynamic_cast<BarrackTower*>(u);
        struct Expect {
            engine::Object* row;
            engine::ui::Text* text;
            bool shown;
            std::string value;
        };
        std::vector<Expect> rows;
        if (barrack) {
            // The troops at full strength: one number, no "/".
            rows = {{ui->health, ui->healthText, true, Whole(barrack->maxHealth)},
                    {ui->armor, ui->armorText, true, Whole(barrack->maxArmor)},
                    {ui->magicArmor, ui->magicArmorText, true, Whole(barrack->maxResistance)},
                    {ui->moveSpeed, ui->moveSpeedText, true, DescriptionUtils::GetMoveText(barrack->maxMoveSpeed)}};
        } else if (tower) {
            rows = {{ui->health, ui->healthText, false, ""},
                    {ui->armor, ui->armorText, false, ""},
                    {ui->magicArmor, ui->magicArmorText, false, ""},
                    {ui->moveSpeed, ui->moveSpeedText, false, ""}};
        } else {
            EXPECT_GT(u->maxHealth, 0);
            rows = {{ui->health, ui->healthText, true, Whole(u->health) + "/" + Whole(u->maxHealth)},
                    {ui->armor, ui->armorText, true, Whole(u->armor)},
                    {ui->magicArmor, ui->magicArmorText, true, Whole(u->resistance)},
                    {ui->moveSpeed, ui->moveSpeedText, true, DescriptionUtils::GetMoveText(u->moveSpeed)}};
        }
        rows.push_back({ui->damage, ui->damageText, true, Span(u->minDamage, u->maxDamage)});
        rows.push_back({ui->magicDamage, ui->magicDamageText, true, Span(u->minRangedDamage, u->maxRangedDamage)});
        rows.push_back({ui->range, ui->rangeText, true, DescriptionUtils::GetRangeText(u->attackRange)});
        rows.push_back({ui->attackSpeed, ui->attackSpeedText, true, DescriptionUtils::GetAttackSpeedText(u->attackSpeed)});
        for (size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE("row " + std::to_string(i));
            ASSERT_TRUE(rows[i].row && rows[i].text);
            EXPECT_EQ(Shown(rows[i].row), rows[i].shown);
            if (rows[i].shown) {
                EXPECT_EQ(rows[i].text->text(), rows[i].value);
                EXPECT_FALSE(rows[i].value.empty()) << "a shown row without a value";
            }
        }
        // The test builds' rows stay hidden in a release build.
        for (engine::Object* row : {ui->hpRegen, ui->lifeSteal, ui->critDamage, ui->critRate, ui->respawnTime})
            EXPECT_FALSE(Shown(row));
        Close();
    }
}

TEST_F(UnitPanelTest, FollowsTheSelectedEnemyAndGoesWhenItDies) {
    Open({.heroes = {0}});
    DescriptionUtils::Init();
    UIManager* ui = Ui();
    BaseEnemy* e = FirstEnemy();
    ASSERT_TRUE(e);
    TapWorld(e->Position());
    ASSERT_EQ(ui->currentUnit.Get(), e);
    EXPECT_EQ(ui->myUIState(), UI_STATE::SELECT);
    e->EventGetAttacked(e->maxHealth * 0.4f, DamageType::DIRECT, AttackType::MELEE, nullptr, e);
    ASSERT_LT(e->health, e->maxHealth);
    rt->Step();
    EXPECT_EQ(ui->healthText->text(), Whole(e->health) + "/" + Whole(e->maxHealth)) << "the panel follows the wound";
    e->EventGetAttacked(e->maxHealth * 10, DamageType::DIRECT, AttackType::MELEE, nullptr, e);
    rt->Step();
    EXPECT_FALSE(ui->currentUnit.Get());
    EXPECT_FALSE(ui->unitInfo->activeSelf()) << "the panel of a dead unit goes";
}

// The panel is rewritten after the selected unit's own events (damage taken or dealt, an effect
// added or removed), within the frame and with the figures the event left (a slow's speed), not by
// polling; a unit no longer selected rewrites nothing.
TEST_F(UnitPanelTest, ThePanelIsRewrittenOnTheSelectedUnitsOwnEvents) {
    Open({.heroes = {0}});
    DescriptionUtils::Init();
    UIManager* ui = Ui();
    BaseEnemy* e = FirstEnemy();
    BaseHero* h = ui->listBtnHero[0]->myHero();
    ASSERT_TRUE(e && h);
    TapWorld(e->Position());
    ASSERT_EQ(ui->currentUnit.Get(), e);
    e->maxHealth = e->health = 1e6f;
    e->EventGetAttacked(1, DamageType::DIRECT, AttackType::MELEE, nullptr, e);
    SlowEffect* slow = nullptr;
    struct Case {
        const char* change;
        std::function<void()> act;
        std::function<std::string()> expected;  // empty: the panel keeps what it showed
        engine::ui::Text* text;
    };
    const Case cases[] = {
        {"damage taken",
         [&] { e->EventGetAttacked(1000, DamageType::DIRECT, AttackType::MELEE, nullptr, e); },
         [&] { return Whole(e->health) + "/" + Whole(e->maxHealth); }, ui->healthText},
        {"damage dealt",
         [&] {
             e->minDamage += 7;
             e->EventAttack(1, DamageType::DIRECT, AttackType::MELEE, e, h);
         },
         [&] { return Span(e->minDamage, e->maxDamage); }, ui->damageText},
        {"effect added",
         [&] {
             auto* pool = EffectSpawner::Instance();
             slow = pool ? dynamic_cast<SlowEffect*>(pool->GetEffect(19)) : nullptr;
             ASSERT_TRUE(slow);
             slow->SetSlowData(50, 0.5f, e);
             slow->Init();
         },
         [&] { return DescriptionUtils::GetMoveText(e->moveSpeed); }, ui->moveSpeedText},
        {"effect removed", [&] { RunUntil([&] { return e->GetEffects<SlowEffect>().empty(); }, 3); },
         [&] { return DescriptionUtils::GetMoveText(e->moveSpeed); }, ui->moveSpeedText},
        {"a figure changed without an event", [&] {
             e->armor += 11;
             rt->RunFrames(10);
         }, nullptr, ui->armorText},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.text) << c.change;
        const std::string before = c.text->text();
        c.act();
        rt->Step();
        if (c.expected) EXPECT_EQ(c.text->text(), c.expected()) << c.change;
        else EXPECT_EQ(c.text->text(), before) << c.change << ": the panel is not polled";
    }
    // Another unit selected: the enemy's wounds no longer reach the panel.
    TapWorld(h->Position());
    ASSERT_EQ(ui->currentUnit.Get(), h);
    const std::string heroHealth = ui->healthText->text();
    e->EventGetAttacked(1000, DamageType::DIRECT, AttackType::MELEE, nullptr, e);
    rt->Step();
    EXPECT_EQ(ui->healthText->text(), heroHealth) << "a unit no longer selected rewrites nothing";
}

// The selection marker: an enemy's, a troop's and a hero's own picture, tint and size under the
// unit, following it; a tower leaves it as it was; the deselection hides it and takes it out of
// the battle's frame loop.
TEST_F(UnitPanelTest, TheSelectionMarkerDressesForTheUnitAndFollowsIt) {
    Open({.heroes = {0}});
    UIManager* ui = Ui();
    auto* marker = rt->FindObjectOfType<SelectUnitEffect>(true);
    ASSERT_TRUE(marker);
    EXPECT_FALSE(marker->gameObject()->activeSelf()) << "hidden until something is selected";
    auto stepped = [&] {
        const bool* on = ModuleUpdateManager::UpdateManager::Instance().modules().Find(marker);
        return on && *on;
    };
    BaseEnemy* e = FirstEnemy();
    BaseHero* h = ui->listBtnHero[0]->myHero();
    ASSERT_TRUE(e && h);
    e->mySize = UnitSize::MINIBOSS;
    h->selectedColor = {0.2f, 0.4f, 0.9f, 1};
    struct Case {
        const char* unit;
        BaseUnit* u;
        std::string sprite;
        engine::Color color;
        engine::Vec2 size;
    };
    const Case cases[] = {
        {"enemy", e, marker->normalSprite, marker->enemyColor, marker->unitSize[UnitSize::MINIBOSS]},
        {"hero", h, marker->heroSprite, h->selectedColor, marker->unitSize[h->mySize]},
    };
    for (const Case& c : cases) {
        TapWorld(c.u->Position());
        ASSERT_EQ(ui->currentUnit.Get(), c.u) << c.unit;
        rt->RunFrames(20);
        auto* r = marker->myRenderer.Get();
        ASSERT_TRUE(r && marker->gameObject()->activeSelf()) << c.unit;
        EXPECT_EQ(marker->target.Get(), c.u) << c.unit;
        EXPECT_EQ(r->sprite(), c.sprite) << c.unit;
        EXPECT_EQ(r->color(), c.color) << c.unit;
        EXPECT_EQ(r->size(), c.size) << c.unit;
        // Within a frame's step of its unit (it may step before the unit moves).
        EXPECT_NEAR(marker->gameObject()->position().x, c.u->Position().x, 0.05f) << c.unit << " follows its unit";
        EXPECT_TRUE(stepped()) << c.unit << ": shown, it steps in the battle's loop";
    }
    // A tower's selection leaves the marker as it was.
    EventManager::OnSelectUnit(Place(1, 0));
    EXPECT_EQ(marker->target.Get(), h);
    EventManager::OnDeselectUnit(h);
    rt->Step();
    EXPECT_FALSE(marker->gameObject()->activeSelf());
    EXPECT_FALSE(marker->target.Get());
    EXPECT_FALSE(stepped()) << "hidden, it leaves the loop";
}

TEST_F(UnitPanelTest, TestBuildsShowNumbersAndTheExtraRows) {
    Open({.heroes = {0}});
    DescriptionUtils::Init();
    engine::Object* made = LockScene::Instance ? nullptr : engine::Object::Create("LockScene");
    if (made) made->AddComponent<LockScene>();
    LockScene* lock = LockScene::Instance;
    ASSERT_TRUE(lock);
    const bool wasTest = lock->IsTest;
    lock->IsTest = true;
    UIManager* ui = Ui();
    BaseHero* h = ui->listBtnHero[0]->myHero();
    ASSERT_TRUE(h);
    TapWorld(h->Position());
    ASSERT_EQ(ui->currentUnit.Get(), h);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", double(h->attackRange));
    EXPECT_EQ(ui->rangeText->text(), buf);
    std::snprintf(buf, sizeof buf, "%.2f", double(1 / h->attackSpeed));
    EXPECT_EQ(ui->attackSpeedText->text(), buf) << "attacks per second";
    for (engine::Object* row : {ui->hpRegen, ui->lifeSteal, ui->critDamage, ui->critRate, ui->respawnTime})
        EXPECT_TRUE(Shown(row));
    EXPECT_EQ(ui->critRateText->text(), std::to_string(h->critChance));
    std::snprintf(buf, sizeof buf, "%.7g", double(h->timeRevive));
    EXPECT_EQ(ui->respawnTimeText->text(), buf) << "a hero's revival time";
    lock->IsTest = wasTest;
    if (made) engine::Object::Destroy(made);
}

} // namespace
} // namespace interfacetest

namespace interfacetest {
namespace {

// A hero is not selected while the battle's interface is locked (the short lock after a tap on the
// field), and is once it unlocks.
TEST_F(UnitPanelTest, AHeroIsNotSelectedWhileTheInterfaceIsLocked) {
    Open({.heroes = {0}});
    BattleWiring::Install();
    UIManager* ui = Ui();
    ASSERT_FALSE(ui->listBtnHero.empty());
    BaseHero* h = ui->listBtnHero[0]->myHero();
    ASSERT_TRUE(h);
    int selected = 0;
    auto onSelect = EventManager::UnitEvent::Handler([&](BaseUnit* u) { selected += u == h; });
    EventManager::SelectUnit.Add(onSelect);
    ui->isLock = true;
    h->SelectUnit();
    EXPECT_EQ(selected, 0) << "locked";
    ui->Unlock();
    h->SelectUnit();
    EXPECT_EQ(selected, 1) << "unlocked";
    EventManager::SelectUnit.Remove(onSelect);
}

} // namespace
} // namespace interfacetest
