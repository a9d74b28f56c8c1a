/*
 * Builds a whole battle scene in code: it registers component types, creates the pools, camera,
 * field and wave objects under one root, and lays out the HUD. BuildUnder sets the order:
 * registration first, then the spawners and views, then the UIManager with its hero buttons, and
 * BuildHud last, which fills in those buttons and the remaining controls. What BuildHud creates is
 * stored in fields of UIManager and of the button components, so later code reaches the controls
 * through them. Controls are placed in 1280x720 units measured from the centre, and many are then
 * re-anchored to a screen corner.
 */
#include "battle/interface/scenes/BattleScene.h"

#include "battle/game/GameController.h"
#include "battle/heroes/HeroSpawner.h"
#include "battle/game/WaveController.h"
#include "battle/core/bullets/BaseBullet.h"
#include "battle/core/bullets/BulletRegistry.h"
#include "battle/core/bullets/BulletSpawner.h"
#include "battle/core/effects/BaseEffect.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/map/LineController.h"
#include "battle/core/map/MapController.h"
#include "battle/core/units/UnitBody.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/enemies/EnemySpawner.h"
#include "battle/enemies/EnemyComponents.h"
#include "battle/heroes/BaseHero.h"
#include "battle/heroes/core/BaseSkillHero.h"
#include "battle/heroes/elora/EnemyEloraSkeleton.h"
#include "battle/heroes/HeroComponents.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavAgent2D.h"
#include "battle/interface/controls/HeroButton.h"
#include "battle/interface/controls/InventoryButton.h"
#include "battle/interface/controls/SkillButton.h"
#include "battle/interface/controls/TowerOption.h"
#include "battle/interface/controls/WaveInfoManager.h"
#include "battle/towers/common/Aura.h"
#include "battle/interface/features/BattleItems.h"
#include "battle/interface/features/BuyBackHero.h"
#include "battle/interface/features/Twinkling.h"
#include "battle/interface/hud/BattleFieldView.h"
#include "battle/interface/hud/BattleHud.h"
#include "battle/core/map/SetupCameraMap.h"
#include "battle/interface/hud/Instruction.h"
#include "battle/interface/hud/MotionHelpers.h"
#include "battle/interface/hud/RangeIndicator.h"
#include "battle/interface/scenes/GamePlayScene.h"
#include "engine/ui/Canvas.h"
#include "foundation/util/PrefabPathUtils.h"

#include <iterator>
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "foundation/widgets/UiSkin.h"
#include "data/hub/BaseData.h"
#include "battle/interface/controls/StartButtonManager.h"
#include "battle/interface/devtools/AnalyticsGameScene.h"
#include "battle/core/map/EnvironmentUtils.h"
#include "battle/interface/environments/EnvironmentComponents.h"
#include "battle/core/effects/visual/GemEffect.h"
#include "battle/interface/effects/DamageNumbers.h"
#include "battle/interface/hud/CameraController.h"
#include "battle/towers/TowerPointController.h"
#include "battle/interface/hud/UIManager.h"
#include "battle/towers/BasicShooterTower.h"
#include "battle/towers/SoldierSpawner.h"
#include "battle/towers/TowerSpawner.h"
#include "battle/core/effects/EffectRegistry.h"
#include "battle/towers/common/TowerComponents.h"
#include "engine/core/Resources.h"
#include "battle/heroes/doda/Doda.h"
#include "battle/heroes/thraldin/Thraldin.h"
#include "battle/heroes/zevire/Zevire.h"
#include "battle/heroes/dorov/Dorov.h"
#include "battle/heroes/ruve/Ruve.h"
#include "battle/heroes/zedad/Dado.h"
#include "battle/heroes/ziri/Rorudi.h"
#include "battle/heroes/vuravodo/Vuravodo.h"
#include "engine/render/Sorting.h"
#include "foundation/core/Constants.h"
#include "foundation/time/InvokeCallbackUtils.h"

// Ties each component type to a string name; the feature groups do the same through their own
// Register functions. BuildUnder calls this before it creates any object, and calls it again on
// every build, so whatever is added here has to tolerate being registered repeatedly.
void BattleScene::RegisterComponents() {
    using engine::ComponentRegistry;
    // The renderer's layers and materials, before any template names them.
    SortingLayerConstants::Register();
    engine::Materials::LoadTable();
    RegisterBulletComponents();
    ComponentRegistry::Register<Map::MapController>("MapController");
    ComponentRegistry::Register<Map::LineController>("LineController");
    ComponentRegistry::Register<SetupCameraMap>("SetupCameraMap");
    ComponentRegistry::Register<TowerPointController>("TowerPointController");
    RegisterMotionHelperComponents();
    ComponentRegistry::Register<BaseEffect>("BaseEffect");
    ComponentRegistry::Register<GemEffect>("GemEffect");
    ComponentRegistry::Register<BaseAura>("BaseAura");
    ComponentRegistry::Register<TrueshotAura>("TrueshotAura");
    ComponentRegistry::Register<Map::Twinkling>("Twinkling");
    ComponentRegistry::Register<SelectUnitEffect>("SelectUnitEffect");
    ComponentRegistry::Register<Gameplay::FBX_Effect>("FBX_Effect");
    ComponentRegistry::Register<BaseBullet>("BaseBullet");
    ComponentRegistry::Register<BaseHero>("BaseHero");
    RegisterHeroComponents();
    ComponentRegistry::Register<BaseEnemy>("BaseEnemy");
    RegisterEnemyComponents();
    ComponentRegistry::Register<BasicShooterTower>("BasicShooterTower");
    ComponentRegistry::Register<UnitBody>("UnitBody");
    ComponentRegistry::Register<Unit::BaseSkillHero>("BaseSkillHero");
    ComponentRegistry::Register<EnemyEloraSkeleton>("EnemyEloraSkeleton");
    RegisterDodaComponents();
    RegisterThraldinComponents();
    RegisterZevireComponents();
    RegisterDorovComponents();
    RegisterRuveComponents();
    RegisterDadoComponents();
    RegisterRorudiComponents();
    RegisterVuravodoComponents();
    engine::RegisterAnimComponents();
    engine::RegisterNavComponents();
    RegisterBattleEffectComponents();
    TowerComponents::Register();
    RegisterEnvironmentComponents();
}

namespace {
using engine::Object;
using engine::Vec2;
// Solid: no enemy nor damage number of the field shows through a panel of the HUD.
const engine::Color kPanel{0.12f, 0.1f, 0.08f, 1};
const engine::Color kButton{0.35f, 0.27f, 0.17f, 0.95f};
// The first hero portrait's centre: the row starts clear of the left edge, where lanes enter.
constexpr float kHeroRowX = -430;

// Pins a control laid out on the reference screen (1280x720, positions from its centre) to the
// screen's corner `corner` ({0, 0} bottom left .. {1, 1} top right): on any other screen it keeps
// its distance to that corner, so the HUD's controls stay on screen in every window.
void Corner(Object* o, Vec2 corner) {
    // Reads the position as an offset from the centre, so call it once per control, after its
    // final position is set; a second call would subtract the corner's offset again. Example: the
    // pause button at {596, 318} with corner {1, 1} becomes {596 - 640, 318 - 360} = {-44, -42},
    // which is 44 left of and 42 below the top right corner. Pivot and size are kept.
    auto* rt = engine::ui::RectTransform::Of(o);
    const Vec2 ref{1280, 720};
    const Vec2 at = rt->anchoredPosition();
    rt->Set(corner, corner, rt->pivot(), {at.x - (corner.x - 0.5f) * ref.x, at.y - (corner.y - 0.5f) * ref.y}, rt->sizeDelta());
}
constexpr Vec2 kTopLeft{0, 1}, kTopRight{1, 1}, kBottomLeft{0, 0}, kBottomRight{1, 0};

// An image with a picture, white-tinted.
engine::ui::Image* Picture(Object* parent, const std::string& name, const std::string& sprite, Vec2 size, Vec2 pos) {
    auto* img = ScreenWidgets::Image(parent, name, size, pos, {1, 1, 1, 1});
    img->SetSprite(sprite);
    img->SetPreserveAspect(true);
    // Pictures take no touches, so the control beneath gets them. This matters most where a
    // picture is larger than its button: an item's picture is 134.4 wide on faces 104 apart, so it
    // reaches over its neighbours' faces.
    img->SetRaycastTarget(false);
    return img;
}

engine::ui::Image* Fill(Object* parent, const std::string& name, Vec2 size, Vec2 pos, engine::Color c,
                        engine::FillMethod method) {
    // Returns an image whose visible part is driven by its fill amount. The amount is left at its
    // default here, so a caller that wants an empty start sets 0 itself, as the masks and
    // cooldowns do; the health and experience bars leave it alone.
    auto* img = ScreenWidgets::Image(parent, name, size, pos, c);
    img->SetType(engine::ui::ImageType::Filled);
    img->SetFillMethod(method);
    img->SetFillOrigin(0);
    img->SetRaycastTarget(false);
    return img;
}

engine::ui::Button* IconButton(Object* parent, const std::string& name, const std::string& sprite, Vec2 size, Vec2 pos) {
    auto* b = ScreenWidgets::Button(parent, name, "", size, pos, kButton);
    // The picture takes 80% of the button, so a 64 unit button gets a 51.2 unit icon. The child's
    // name "Icon" is relied on: BuildHud finds the speed button's picture by it.
    Picture(b->gameObject(), "Icon", sprite, {size.x * 0.8f, size.y * 0.8f}, {0, 0});
    return b;
}

// A click on `button` calls `method` of `target` for as long as the target exists.
template <class T>
void OnClickCall(engine::ui::Button* button, T* target, void (T::*method)()) {
    // The listener holds a Ref rather than the raw pointer, because the button may outlive its
    // target. Get() is asked at each click, and a click after the target is gone does nothing.
    engine::Ref<T> ref(target);
    button->onClick().AddListener([ref, method] {
        if (T* t = ref.Get()) (t->*method)();
    });
}

// The skin's tick in a corner of a control: shown while the control is the chosen one.
Object* SelectedTick(Object* parent, Vec2 size, Vec2 corner) {
    // Here `corner` is an offset from the parent's centre in units, such as {34, 34}, not the 0 to
    // 1 anchor that Corner() takes. The tick starts hidden, and the caller must keep the returned
    // object to be able to show it.
    engine::ui::Image* tick = Picture(parent, "Selected", UiSkin::SelectedIcon(), size, corner);
    tick->gameObject()->SetActive(false);
    return tick->gameObject();
}

// A battle item's picture: the shop's, so that the bag shows what the shop sells.
std::string PowerItemIcon(int id) {
    // Falls back to a path made from the id when the data has no sprite for the item or its path
    // is empty; id 3 then gives "UI/PowerItems/power_item_3".
    const auto sprite = BaseData::Instance().GetImage(ImageType::PowerItem, id);
    return sprite && !sprite->path.empty() ? sprite->path : "UI/PowerItems/power_item_" + std::to_string(id);
}

// Needs ui->listBtnHero to be filled already, with mySkill set on each entry, since it decorates
// those objects instead of creating them. HUD controls go under the UIManager's own object; only
// the item logic objects are put under `root`.
void BuildHud(Object* root, UIManager* ui, GameController* controller) {
    Object* hud = ui->gameObject();
    engine::Ref<UIManager> uiRef(ui);
    (void)controller;
    // Read-outs.
    Object* top = ScreenWidgets::Panel(hud, "TopBar", {420, 56}, {-420, 322}, kPanel);
    Picture(top, "LivesIcon", "UI/Hud/lives", {40, 40}, {-180, 0});
    ui->textHealthStatus = ScreenWidgets::Label(top, "Lives", "0", {80, 44}, {-125, 0}, 28);
    Picture(top, "GoldIcon", "UI/Hud/gold", {40, 40}, {-60, 0});
    ui->textGold = ScreenWidgets::Label(top, "Gold", "0", {90, 44}, {0, 0}, 28);
    Picture(top, "WaveIcon", "UI/Hud/wave", {40, 40}, {70, 0});
    ui->textWaveStatus = ScreenWidgets::Label(top, "Wave", "1/1", {110, 44}, {140, 0}, 28);
    // Pause and speed.
    auto* pause = IconButton(hud, "BtnPause", "UI/Hud/pause", {64, 64}, {596, 318});
    // The scene is looked up at click time and not captured, so the button works whenever a
    // GamePlayScene exists by then. Without one, pause does nothing, while the speed button below
    // falls back to the static SpeedUpButton().
    pause->onClick().AddListener([] {
        if (auto* s = GamePlayScene::Instance()) s->OnClickPause();
    });
    auto* speed = IconButton(hud, "BtnSpeed", "UI/Hud/speed_1", {64, 64}, {520, 318});
    // Depends on the child name given by IconButton; with another name there, the chained call
    // would have no object to work on. The second arrow's 51 units match the first icon's 0.8 *
    // 64.
    ui->ImgSpeedUp = speed->gameObject()->FindChild("Icon")->GetComponent<engine::ui::Image>();
    // At a faster speed a second arrow joins the first: the fast-forward mark.
    ui->ImgSpeedUp2 = Picture(speed->gameObject(), "Icon2", "UI/Hud/speed_2", {51, 51}, {UIManager::SPEED_ICON_SHIFT, 0});
    ui->ImgSpeedUp2->gameObject()->SetActive(false);
    ui->speedText = ScreenWidgets::Label(speed->gameObject(), "Speed", "x1", {40, 24}, {14, -20}, 18);
    speed->onClick().AddListener([] {
        if (auto* s = GamePlayScene::Instance()) s->OnClickBtnSpeed();
        else GamePlayScene::SpeedUpButton();
    });
    // The challenge rules.
    auto* rules = ScreenWidgets::Button(hud, "BtnChallenge", "?", {64, 64}, {444, 318}, kButton);
    ui->challengeGo = rules->gameObject();
    rules->onClick().AddListener([uiRef] {
        if (auto* u = uiRef.Get()) u->OnButtonChallengeClick();
    });
    // Runs after challengeGo is assigned, so that the check has the button to work with.
    ui->CheckShowChallengeButton();
    ui->frameControls.insert(ui->frameControls.end(), {top, pause->gameObject(), speed->gameObject(), rules->gameObject()});
    ui->topBar = top;
    ui->speedGo = speed->gameObject();
    Corner(top, kTopLeft);
    // These three are direct children of the HUD, so anchoring them to {1, 1} pins them to the
    // screen. The labels and icons inside the bar and buttons stay relative to their parents and
    // need no corner of their own.
    for (Object* o : {pause->gameObject(), speed->gameObject(), rules->gameObject()}) Corner(o, kTopRight);
    // The selected unit: its picture, name and tag, then its figures, each after the icon of what
    // it counts (two lines of four; the test builds' five more below).
    Object* info = ScreenWidgets::Panel(hud, "UnitInfo", {610, 84}, {100, 306}, kPanel);
    ui->unitInfo = info;
    ui->unitIcon = Picture(info, "Icon", "", {52, 52}, {-272, 0});
    ui->unitName = ScreenWidgets::Label(info, "Name", "", {124, 44}, {-185, 8}, 20);
    ui->unitTag = ScreenWidgets::Label(info, "Tag", "", {124, 20}, {-185, -26}, 14);
    ui->unitTag->SetColor({0.85f, 0.78f, 0.6f, 1});
    // A table row pairs a stat's name and icon with the addresses of two UIManager fields. The
    // loop below writes the created row and label through those pointers, so adding a stat takes
    // only a new entry here and its two fields.
    struct Stat {
        const char* name;
        int icon;  // PathUtils::StatIcon
        Object** row;
        engine::ui::Text** text;
    };
    // The attack on the first line, the defence on the second, so that a tower (which has no
    // defence rows) shows one full line.
    const Stat stats[] = {{"Damage", 5, &ui->damage, &ui->damageText},
                          {"MagicDamage", 5, &ui->magicDamage, &ui->magicDamageText},
                          {"AttackSpeed", 2, &ui->attackSpeed, &ui->attackSpeedText},
                          {"Range", 9, &ui->range, &ui->rangeText},
                          {"Health", 0, &ui->health, &ui->healthText},
                          {"Armor", 3, &ui->armor, &ui->armorText},
                          {"Resist", 4, &ui->magicArmor, &ui->magicArmorText},
                          {"MoveSpeed", 1, &ui->moveSpeed, &ui->moveSpeedText},
                          {"HpRegen", 10, &ui->hpRegen, &ui->hpRegenText},
                          {"LifeSteal", 8, &ui->lifeSteal, &ui->lifeStealText},
                          {"CritDamage", 7, &ui->critDamage, &ui->critDamageText},
                          {"CritRate", 6, &ui->critRate, &ui->critRateText},
                          {"RespawnTime", 11, &ui->respawnTime, &ui->respawnTimeText}};
    for (size_t i = 0; i < std::size(stats); ++i) {
        const Stat& s = stats[i];
        const Vec2 at{-62 + 104 * float(i % 4), 18 - 36 * float(i / 4)};
        // The cell is a fully transparent image that only holds the icon and the value together,
        // so one SetActive on the row shows or hides both.
        auto* cell = ScreenWidgets::Image(info, s.name, {104, 30}, at, {0, 0, 0, 0});
        cell->SetRaycastTarget(false);
        *s.row = cell->gameObject();
        auto* icon = Picture(*s.row, "Icon", PathUtils::StatIcon(s.icon), {24, 24}, {-38, 0});
        // The ranged attack shares the attack's icon, in a cooler tint.
        if (s.row == &ui->magicDamage) icon->SetColor({0.6f, 0.8f, 1, 1});
        *s.text = ScreenWidgets::Label(*s.row, "Value", "", {78, 30}, {13, 0}, 17);
    }
    info->SetActive(false);
    // Placed and scaled to the room between the read-outs and the buttons (UIManager::FitHud).
    Corner(info, kTopLeft);
    ui->framePanels.push_back(info);
    // The wave preview.
    Object* waves = ScreenWidgets::Panel(hud, "WaveInfo", {220, 64}, {0, 0}, kPanel);
    ui->waveInfo = waves->AddComponent<WaveInfoManager>();
    waves->SetActive(false);
    // Hero portraits with their skill buttons.
    for (size_t i = 0; i < ui->listBtnHero.size(); ++i) {
        HeroButton* hb = ui->listBtnHero[i];
        Object* o = hb->gameObject();
        // Portraits stand 170 apart: -430, -260, -90 and so on. Each one's skill button is centred
        // 84 further right and 18 lower; at 60 units against 96 that lines up their bottom edges
        // at -348 and leaves a gap of 6 between the two and 8 before the next portrait.
        engine::ui::RectTransform::Of(o)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {kHeroRowX + 170 * float(i), -300},
                                              {96, 96});
        // The hero object comes without an image, so one is added here before the Button, which
        // needs it as its target graphic.
        hb->frame = o->AddComponent<engine::ui::Image>();
        hb->frame->SetColor(HeroButton::FRAME_COLOR);
        UiSkin::StylePanel(hb->frame, {96, 96});
        auto* btn = o->AddComponent<engine::ui::Button>();
        btn->SetTargetGraphic(hb->frame);
        OnClickCall(btn, hb, &HeroButton::OnPressed);
        hb->heroIcon = Picture(o, "Icon", "UI/HeroButtons/hero_0", {84, 84}, {0, 4});
        hb->mask = Fill(o, "Mask", {84, 84}, {0, 4}, {0, 0, 0, 0.6f}, engine::FillMethod::Vertical);
        // An empty mask leaves the portrait fully visible until something raises the fill amount.
        hb->mask->SetFillAmount(0);
        // The health bar ends exactly at the frame's lower edge (-44 - 4 = -48), and the
        // experience bar hangs just under it, from -48.5 to -53.5. Changing the frame's height
        // means moving both.
        hb->healthBar = Fill(o, "Health", {84, 8}, {0, -44}, {0.2f, 0.85f, 0.25f, 1}, engine::FillMethod::Horizontal);
        hb->expBar = Fill(o, "Exp", {84, 5}, {0, -51}, {0.3f, 0.6f, 1, 1}, engine::FillMethod::Horizontal);
        hb->levelText = ScreenWidgets::Label(o, "Level", "1", {30, 30}, {-36, 34}, 20);
        hb->btn = btn;
        hb->lockGo = Picture(o, "Lock", "UI/Hud/skill_locked", {48, 48}, {0, 4});
        hb->lockGo->gameObject()->SetActive(false);
        hb->selectedMark = SelectedTick(o, {34, 34}, {34, 34});
        // The skill button is a separate object, not a child of the portrait. That is why it gets
        // its own position, its own corner and its own entry in frameControls, and why both are
        // hidden separately below.
        Object* so = hb->mySkill;
        engine::ui::RectTransform::Of(so)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {kHeroRowX + 84 + 170 * float(i), -318},
                                               {60, 60});
        auto* sk = so->AddComponent<SkillButton>();
        auto* skImg = so->AddComponent<engine::ui::Image>();
        skImg->SetColor(kButton);
        auto* skBtn = so->AddComponent<engine::ui::Button>();
        skBtn->SetTargetGraphic(skImg);
        OnClickCall(skBtn, sk, &SkillButton::OnPressed);
        sk->myImage = Picture(so, "Icon", "UI/Hud/skill", {52, 52}, {0, 0});
        auto* cdImg = Fill(so, "Cooldown", SkillCooldown::cooldownSize, {0, 0}, {0, 0, 0, 0.4f}, engine::FillMethod::Radial360);
        cdImg->SetFillAmount(0);
        cdImg->SetRaycastTarget(false);
        sk->skillCooldown = cdImg->gameObject()->AddComponent<SkillCooldown>();
        sk->skillCooldown->img = cdImg;
        sk->lockGo = Picture(so, "Lock", "UI/Hud/skill_locked", {40, 40}, {0, 0});
        sk->lockGo->SetRaycastTarget(false);
        sk->lockGo->gameObject()->SetActive(false);
        Object* stack = ScreenWidgets::Image(so, "Stack", {24, 24}, {22, -22}, {0.1f, 0.1f, 0.1f, 0.85f})->gameObject();
        sk->stackLb = ScreenWidgets::Label(stack, "Count", "1", {24, 24}, {0, 0}, 16);
        stack->SetActive(false);
        sk->selectedGo = SelectedTick(so, {28, 28}, {22, 22})->GetComponent<engine::ui::Image>();
        // Test builds read the cooldown's seconds over the icon; empty elsewhere.
        sk->cooldownLb = ScreenWidgets::Label(so, "Cooldown", "", {58, 24}, {0, 0}, 16);
        sk->cooldownLb->SetRaycastTarget(false);
        // SkillButton and SkillCooldown point at the same label, so text written through either
        // one shows in the same place.
        sk->skillCooldown->cooldownLb = sk->cooldownLb;
        o->SetActive(false);
        so->SetActive(false);
        // Has to follow the Set calls above, which place both objects from the screen's centre.
        // The first portrait's {-430, -300} becomes {210, 60} from the bottom left corner.
        Corner(o, kBottomLeft);
        Corner(so, kBottomLeft);
        ui->frameControls.insert(ui->frameControls.end(), {o, so});
    }
    // The buy-back items above the portraits (tournament battles only).
    Object* buyBackRoot = ScreenWidgets::Panel(hud, "BuyBack", {1, 1}, {0, 0}, {0, 0, 0, 0});
    buyBackRoot->GetComponent<engine::ui::Image>()->SetRaycastTarget(false);
    // Kept inactive while the controller and its items are put together, and switched on again
    // only after every item's fields are set and buyBacksUI is complete. A component that acts on
    // activation would otherwise meet half-filled fields.
    buyBackRoot->SetActive(false);
    auto* buyBack = buyBackRoot->AddComponent<BuyBackHeroController>();
    for (size_t i = 0; i < ui->listBtnHero.size(); ++i) {
        // The x formula repeats that of the portraits, so item i sits over portrait i; change one
        // and the other must follow. The y of -232 is 68 above the portrait's centre, which leaves
        // 2 units between the item's lower edge at -250 and the portrait's top at -252.
        Object* io = ScreenWidgets::Panel(buyBackRoot, "Item" + std::to_string(i), {96, 36}, {kHeroRowX + 170 * float(i), -232},
                                          {0, 0, 0, 0});
        io->GetComponent<engine::ui::Image>()->SetRaycastTarget(false);
        auto* item = io->AddComponent<BuyBackHeroItemUI>();
        item->portrait = ui->listBtnHero[i];
        auto* buy = ScreenWidgets::Button(io, "Buy", "", {96, 36}, {0, 0}, kButton);
        Picture(buy->gameObject(), "Icon", "UI/Hud/gold", {28, 28}, {-30, 0});
        item->goldLb = ScreenWidgets::Label(buy->gameObject(), "Gold", "0", {60, 36}, {14, 0}, 20);
        auto* block = ScreenWidgets::Image(buy->gameObject(), "Block", {96, 36}, {0, 0}, {0, 0, 0, 0.55f});
        block->SetRaycastTarget(false);
        item->blockGo = block->gameObject();
        item->activeGo = buy->gameObject();
        // Only the Buy button inside the item is hidden; the item object stays active with its
        // component.
        item->activeGo->SetActive(false);
        OnClickCall(buy, item, &BuyBackHeroItemUI::OnClickBtn);
        buyBack->buyBacksUI.push_back(item);
    }
    // One corner on the root serves all the items. The root at {0, 0} becomes {640, 360} from the
    // bottom left, so the first item, at {-430, -232} inside it, ends up at {210, 128}, straight
    // above the portrait at {210, 60} on any screen size.
    Corner(buyBackRoot, kBottomLeft);
    buyBackRoot->SetActive(true);
    // The item bag.
    Object* bagObj = ScreenWidgets::Panel(hud, "InventoryButton", {84, 84}, {586, -300}, kButton);
    auto* bag = bagObj->AddComponent<InventoryButton>();
    Corner(bagObj, kBottomRight);
    ui->frameControls.push_back(bagObj);
    ui->bagGo = bagObj;
    auto* bagBtn = bagObj->AddComponent<engine::ui::Button>();
    // A panel already carries an Image, so the bag reuses it as the button's graphic, unlike the
    // hero buttons, which had to add one.
    bagBtn->SetTargetGraphic(bagObj->GetComponent<engine::ui::Image>());
    OnClickCall(bagBtn, bag, &InventoryButton::OnPressed);
    bag->myImage = Picture(bagObj, "Icon", "UI/Hud/bag", {70, 70}, {0, 0});
    Object* usesLeft = ScreenWidgets::Panel(bagObj, "UsesLeft", {44, 30}, {30, 34}, {0.55f, 0.12f, 0.1f, 0.95f});
    bag->ItemLb = ScreenWidgets::Label(usesLeft, "ItemLb", "", {44, 30}, {0, 0}, 20);
    // The items in a row left of the bag, each picture filling its face so that it reads at a glance.
    constexpr float kItemFace = 96, kItemStep = 104;
    // The bar's right edge lies 8 units left of the bag: the bag's centre 586 less its half width
    // 42 and the gap 8 gives 536, and half the bar's width is taken off to get its centre. With 5
    // items the bar is 528 wide and centred at 272.
    constexpr float kBarWidth = kItemStep * BattleScene::ITEM_COUNT + 8;
    Object* bar = ScreenWidgets::Panel(hud, "ItemBar", {kBarWidth, kItemFace + 12}, {586 - 42 - 8 - kBarWidth / 2, -300}, kPanel);
    bag->itemBar = bar;
    // Placed and scaled to the room between the portraits and the bag (UIManager::FitHud).
    Corner(bar, kBottomRight);
    ui->itemBar = bar;
    // The items themselves live under the battle's root, apart from their HUD buttons. Hiding the
    // bar therefore leaves them active, and each button reaches its item through myItem.
    Object* items = Object::Create("Items", root);
    for (int i = 0; i < BattleScene::ITEM_COUNT; ++i) {
        Object* io = Object::Create("item_" + std::to_string(i), items);
        Item::BaseItem* item = nullptr;
        // The index chooses the item's class and also serves as its id and as the key of its
        // picture, so reordering the cases would pair a class with another item's icon. Every
        // index past 3 becomes a LandMineItem, so a larger ITEM_COUNT needs a new case.
        switch (i) {
        case 0: item = io->AddComponent<Item::MeteorItem>(); break;
        case 1: item = io->AddComponent<Item::FrozenItem>(); break;
        case 2: item = io->AddComponent<Item::HealingWardItem>(); break;
        case 3: item = io->AddComponent<Item::RorozItem>(); break;
        default: item = io->AddComponent<Item::LandMineItem>(); break;
        }
        item->id = i;
        item->myIcon = PowerItemIcon(i);
        // Centres the row on the bar. With 5 items the middle index is 2, so they sit at -208,
        // -104, 0, 104 and 208; the outer faces end at 256, 8 units inside the bar's half width of
        // 264. The casts keep the half step when the count is even.
        const float x = kItemStep * (float(i) - float(BattleScene::ITEM_COUNT - 1) / 2);
        auto* b = ScreenWidgets::Button(bar, "Item" + std::to_string(i), "", {kItemFace, kItemFace}, {x, 0}, kButton);
        auto* ib = b->gameObject()->AddComponent<ItemButton>();
        ib->myItem = item;
        // The items' pictures are drawn with a wide clear margin round them: drawn past the face,
        // what they show fills it (the picture takes no touches).
        ib->myImage = Picture(b->gameObject(), "Icon", item->myIcon, {kItemFace * 1.4f, kItemFace * 1.4f}, {0, 0});
        ib->mask = Fill(b->gameObject(), "Mask", {kItemFace - 8, kItemFace - 8}, {0, 0}, {0, 0, 0, 0.6f}, engine::FillMethod::Radial360);
        ib->mask->SetFillAmount(0);
        ib->quantity = ScreenWidgets::Label(b->gameObject(), "Quantity", "0", {40, 26}, {30, -34}, 22);
        ib->selectedImage = SelectedTick(b->gameObject(), {28, 28}, {34, 34});
        // Test builds read the cooldown's seconds over the icon; empty elsewhere.
        ib->cooldownLb = ScreenWidgets::Label(b->gameObject(), "Cooldown", "", {70, 26}, {0, 0}, 18);
        ib->cooldownLb->SetRaycastTarget(false);
        OnClickCall(b, ib, &ItemButton::OnPressed);
        // Buttons are appended in id order, so an index into myItemButton equals the item's id.
        bag->myItemButton.push_back(ib);
    }
    bar->SetActive(false);
    // The tower ring menu.
    Object* ringObj = Object::Create("TowerOption", hud);
    // Anchored to the bottom left with a centred pivot, so the ring's anchored position is its
    // middle measured from the HUD's lower left corner, not from the centre as for most controls
    // here.
    engine::ui::RectTransform::Of(ringObj)->Set({0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    auto* ring = ringObj->AddComponent<TowerOption>();
    Picture(ringObj, "Ring", "UI/RingMenu/ring", {2 * TowerOption::RING_RADIUS + 20, 2 * TowerOption::RING_RADIUS + 20}, {0, 0});
    // The slots on a circle round the spot: the upgrades and skills above, rally and sell below.
    // Slots 4 and 6 never show together (one next level, three next levels) and share the top.
    const float r = TowerOption::RING_RADIUS, rx = r * 0.87f, ry = r * 0.5f;
    // The factors 0.87 and 0.5 approximate the cosine and sine of 30 degrees, which keeps the four
    // side slots on the same circle as the top and bottom ones. The position in this list is the
    // slot's id. A SLOT_COUNT above the seven entries would compile and leave the extra slots at
    // {0, 0}, in the ring's middle.
    const Vec2 offsets[TowerOption::SLOT_COUNT] = {{-rx, ry}, {rx, ry}, {-rx, -ry}, {rx, -ry}, {0, r}, {0, -r}, {0, r}};
    for (int i = 0; i < TowerOption::SLOT_COUNT; ++i) {
        // A round face on the ring, the option's picture in it and its price under it.
        auto* b = ScreenWidgets::Button(ringObj, "Btn" + std::to_string(i), "", {68, 68}, offsets[i], {1, 1, 1, 1});
        if (auto* face = b->gameObject()->GetComponent<engine::ui::Image>()) {
            face->SetSprite("UI/RingMenu/button");
            face->SetPreserveAspect(true);
        }
        auto* tb = b->gameObject()->AddComponent<TowerButton>();
        // The id equals the button's index in ring->myButton, as both follow the loop.
        tb->id = i;
        tb->button = b;
        tb->icon = Picture(b->gameObject(), "Icon", "UI/RingMenu/tower_0", {44, 44}, {0, 2});
        Object* price = ScreenWidgets::Panel(b->gameObject(), "Price", {62, 22}, {0, -38}, {0.08f, 0.06f, 0.04f, 0.85f});
        price->GetComponent<engine::ui::Image>()->SetRaycastTarget(false);
        tb->cost = ScreenWidgets::Label(price, "Cost", "", {62, 22}, {0, 0}, 17);
        // A skill's three levels as pips above its picture.
        Object* pips = Object::Create("SkillFrame", b->gameObject());
        // The strip is 66 wide for three pips of 22, whose centres fall at -22, 0 and 22. All of
        // them start with the icon of StarIcon(false), and the strip stays hidden until a slot
        // needs it.
        engine::ui::RectTransform::Of(pips)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 38}, {66, 22});
        for (int p = 0; p < TowerButton::SKILL_PIPS; ++p)
            tb->skillLevel[p] = Picture(pips, "Pip" + std::to_string(p), UiSkin::StarIcon(false), {22, 22}, {-22.0f + 22 * float(p), 0});
        tb->skillFrame = pips;
        pips->SetActive(false);
        OnClickCall(b, tb, &TowerButton::PressButton);
        ring->myButton.push_back(tb);
        // Both the slots and the ring itself start inactive, so showing the menu takes two steps:
        // activating the ring and activating the slots in use.
        b->gameObject()->SetActive(false);
    }
    ringObj->SetActive(false);
    // The option's explanation beside the ring.
    Object* panel = ScreenWidgets::Panel(hud, "Instruction", {360, 230}, {0, 0}, kPanel);
    auto* instruction = panel->AddComponent<Instruction>();
    instruction->title = ScreenWidgets::Label(panel, "Title", "", {340, 36}, {0, 90}, 24);
    instruction->body = ScreenWidgets::Label(panel, "Body", "", {340, instruction->_maxConentSize}, {0, 30}, 18);
    // Six stat rows in two columns: a barrack's troops (health, armour, resistance) on the left,
    // the attack (damage, speed, range) on the right.
    Object* statBlock = Object::Create("Stats", panel);
    engine::ui::RectTransform::Of(statBlock)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -62}, {340, 96});
    // The block and its rows are hidden separately as well; a row appears only when it, the block
    // and the panel are all active.
    instruction->stats = statBlock;
    // The two arrays and the rows and rowTexts fields share one index, so a stat must hold the
    // same place in both lists. The first three go to the left column.
    const char* names[Instruction::STAT_ROWS] = {"health", "armor", "resist", "damage", "speed", "range"};
    const char* icons[Instruction::STAT_ROWS] = {"UI/Stats/icon_life", "UI/Stats/icon_armor", "UI/Stats/icon_resistance",
                                                 "UI/Stats/icon_damage", "UI/Stats/icon_atk_speed", "UI/Stats/icon_range"};
    for (int r = 0; r < Instruction::STAT_ROWS; ++r) {
        Object* row = Object::Create(names[r], statBlock);
        // Indices 0 to 2 fill the left column and 3 to 5 the right, from the top down at y = 32, 0
        // and -32. Index 4, "speed", gets {85, 0}: right column, middle row.
        const Vec2 at{r < 3 ? -85.0f : 85.0f, 32.0f - 32 * float(r % 3)};
        engine::ui::RectTransform::Of(row)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, at, {165, 30});
        Picture(row, "Icon", icons[r], {32, 32}, {-64, 0});
        instruction->rows[r] = row;
        instruction->rowTexts[r] = ScreenWidgets::Label(row, std::string(names[r]) + "Text", "", {126, 28}, {16, 0}, 18);
        row->SetActive(false);
    }
    statBlock->SetActive(false);
    panel->SetActive(false);
}
} // namespace

// Creates a root of its own named "GamePlay"; use BuildUnder to put the battle beneath an existing
// object.
GameController* BattleScene::Build(int heroButtons) {
    return BuildUnder(engine::Object::Create("GamePlay"), heroButtons);
}

// Returns the GameController, which sits on `root` itself and is already linked to its wave
// controller and HUD. Everything made here goes under `root` except the callback helper.
GameController* BattleScene::BuildUnder(engine::Object* root, int heroButtons) {
    RegisterComponents();
    // Created only when no instance is set, and without a parent, so it does not belong to this
    // battle's root and a later build can reuse it.
    if (!Invoke::InvokeCallbackUtils::Instance)
        engine::Object::Create("InvokeCallbackUtils")->AddComponent<Invoke::InvokeCallbackUtils>();
    // The spawners come before the HUD and the controllers, and each has an object of its own
    // under "Pools", except HeroSpawner, which sits on "Pools" itself.
    engine::Object* pools = engine::Object::Create("Pools", root);
    pools->AddComponent<HeroSpawner>();
    engine::Object::Create("SkillHeros", pools)->AddComponent<Unit::SkillHeroSpawner>();
    engine::Object::Create("Enemies", pools)->AddComponent<EnemySpawner>();
    engine::Object::Create("Towers", pools)->AddComponent<TowerSpawner>();
    engine::Object::Create("Soldiers", pools)->AddComponent<SoldierSpawner>();
    engine::Object::Create("Bullets", pools)->AddComponent<BulletSpawner>();
    engine::Object::Create("Effects", pools)->AddComponent<EffectSpawner>();
    engine::Object::Create("Auras", pools)->AddComponent<AuraSpawner>();
    engine::Object::Create("Camera", root)->AddComponent<CameraController>();
    engine::Object::Create("BattleField", root)->AddComponent<BattleFieldView>();
    engine::Object::Create("Range", root)->AddComponent<RangeIndicator>();
    // The second indicator is the same component with isPrimary cleared; that flag is what tells
    // the two apart.
    engine::Object::Create("RangeSecondary", root)->AddComponent<RangeIndicator>()->isPrimary = false;
    SelectUnitEffect::Create(root);
    engine::Object* hud = ScreenWidgets::Canvas(root, "HUD");
    hud->GetComponent<engine::ui::Canvas>()->SetSortingOrder(10);
    // The floating damage numbers lie under every control of the HUD.
    ScreenWidgets::Stretch(hud, "DamageNumbers")->AddComponent<DamageNumbers>();
    auto* ui = hud->AddComponent<UIManager>();
    // Must run before BuildHud, which loops over the buttons made here; without them the HUD would
    // have no portraits, skill buttons or buy-back items.
    ui->CreateHeroButtons(heroButtons);
    // The tournament's score, under the read-outs and named as what it counts (hidden in other
    // modes).
    engine::Object* score = ScreenWidgets::Panel(hud, "ScorePanel", {260, 46}, {-500, 270}, kPanel);
    score->GetComponent<engine::ui::Image>()->SetRaycastTarget(false);
    engine::ui::Text* caption =
        ScreenWidgets::Label(score, "Caption", LocalizeUtils::GetText("tournament/score"), {110, 40}, {-68, 0}, 22);
    caption->SetColor({0.95f, 0.85f, 0.55f, 1});
    // scoreLb keeps the label's object, not its Text, so code that changes the score has to fetch
    // the component.
    ui->scoreLb = ScreenWidgets::Label(score, "scoreLb", "0", {140, 40}, {58, 0}, 28)->gameObject();
    ui->frameControls.push_back(score);
    Corner(score, kTopLeft);
    engine::Object::Create("StartWaveButtons", root)->AddComponent<StartButtonManager>();
    hud->AddComponent<Gameplay::AnalyticsPopupKey>();
    // An optional hook. It runs when the hero buttons and the score panel exist but before
    // BuildHud, so it must not expect the top bar, the bag, the ring menu or the other controls to
    // be there.
    if (extendHud) extendHud(hud);
    auto* waves = engine::Object::Create("WaveController", root)->AddComponent<WaveController>();
    auto* controller = root->AddComponent<GameController>();
    // The links between controller, waves and HUD are all set before BuildHud runs and before the
    // caller receives the controller.
    controller->waveController = waves;
    auto* battleHud = hud->AddComponent<BattleHud>();
    battleHud->ui = ui;
    controller->hud = battleHud;
    BuildHud(root, ui, controller);
    return controller;
}
