/*
 * Turns the battle's events and the player's taps into what the HUD shows. Awake hooks the
 * handlers onto GameData and EventManager, and OnDestroy takes the same ones off. A tap or camera
 * move is judged by state_, which decides whether a panel closes, a unit is deselected or a chosen
 * point is announced; the markers on the map then come from this class's own handlers for those
 * announcements. Selecting a unit hooks further handlers onto that unit, which raise a flag that
 * LateUpdate turns into one rewrite of the stat panel. LateUpdate also refits the unit panel and
 * the item bar each frame.
 */
#include "battle/interface/hud/UIManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "battle/core/ListenOnce.h"
#include "battle/game/GameController.h"
#include "battle/core/GameData.h"
#include "battle/core/StartGameData.h"
#include "battle/core/map/MapController.h"
#include "battle/core/effects/BaseEffect.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/units/BaseUnit.h"
#include "battle/heroes/BaseHero.h"
#include "battle/towers/BaseTower.h"
#include "battle/towers/barrack/BarrackTower.h"
#include "foundation/core/LockScene.h"
#include "foundation/util/DescriptionUtils.h"
#include "battle/interface/controls/HeroButton.h"
#include "battle/interface/controls/WaveInfoManager.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "battle/game/CheckConditionService.h"
#include "battle/interface/features/ChallengeRuleItem.h"
#include "battle/interface/hud/CameraController.h"
#include "data/hub/BaseData.h"
#include "data/quests/ChallengeData.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "foundation/core/Log.h"
#include "foundation/events/EventManager.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/time/InvokeCallbackUtils.h"

using Gameplay::GameData;
using Gameplay::StartGameData;

engine::Ref<UIManager> UIManager::instance_;

// Null before Awake has run and again after OnDestroy, so callers test the result.
UIManager* UIManager::Instance() { return instance_.Get(); }

namespace {
// Distance from p to the nearest point of the segment, not of the endless line: t is p's
// projection along ab, held to 0..1. With a = (0,0), b = (4,0) and p = (6,0), t is 24/16 = 1.5,
// held to 1, so the distance is 2, measured from b. Two equal end points give t = 0, which avoids
// a division by zero and measures from a.
float SegmentDistance(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b) {
    engine::Vec2 ab = b - a;
    float len2 = ab.x * ab.x + ab.y * ab.y;
    float t = len2 > 0 ? ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2 : 0;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    engine::Vec2 q{a.x + ab.x * t, a.y + ab.y * t};
    return engine::Vec2::Distance(p, q);
}
} // namespace

void UIManager::Awake() {
    instance_ = this;
    state_ = UI_STATE::FREE;
    Subscribe(true);
    CheckShowChallengeButton();
}

// The change events tell of later changes alone, so the read-outs are written once here with the
// starting figures.
void UIManager::Start() {
    CheckActiveStatTest();
    HandleOnGoldChange();
    HandleOnHealthChange();
    HandleOnWaveChange();
}

void UIManager::OnDestroy() {
    Subscribe(false);
    // The selected unit can outlive the HUD, and its events would go on calling handlers of a
    // destroyed object.
    if (BaseUnit* u = currentUnit.Get()) WatchUnit(u, false);
    // An Unlock may still be pending from a tap made less than LOCK_TIME ago.
    Invoke::InvokeProxy::Iinvoke().CancelInvoke(Invoke::Caller(this));
    // Cleared only while it still names this object, so a newer HUD that has already registered
    // itself in Awake stays reachable.
    if (instance_.Get() == this) instance_.Reset();
    listBtnHero.clear();
    currentUI = nullptr;
}

// One list serves both directions, so whatever is hooked up in Awake comes off in OnDestroy. A new
// event belongs here rather than in either of those.
void UIManager::Subscribe(bool on) {
    ListenWhile(on, GameData::OnGoldChange, this, &UIManager::HandleOnGoldChange);
    ListenWhile(on, GameData::OnHealthChange, this, &UIManager::HandleOnHealthChange);
    ListenWhile(on, GameData::OnWaveChange, this, &UIManager::HandleOnWaveChange);
    ListenWhile(on, EventManager::SelectUnit, this, &UIManager::HandleSelectUnit);
    ListenWhile(on, EventManager::DeselectUnit, this, &UIManager::HandleDeselectUnit);
    ListenWhile(on, EventManager::RallyDone, this, &UIManager::EventManager_RallyDone);
    ListenWhile(on, EventManager::Rally2Done, this, &UIManager::EventManager_Rally2Done);
    ListenWhile(on, EventManager::TargetDone, this, &UIManager::EventManager_TargetDone);
    subscribed_ = on;
}

// Without a spawner, or when it has no effect for the id, nothing is shown and the tap's outcome
// stands all the same.
void UIManager::SetEffectOnMap(engine::Vec3 pos, int id) {
    auto* pool = EffectSpawner::Instance();
    BaseEffect* e = pool ? pool->GetEffect(id) : nullptr;
    if (!e) return;
    // Depth is taken from the height on the map and the given z is dropped: a point at y = 5 gets
    // z = 0.5.
    e->SetPosition({pos.x, pos.y, pos.y / 10});
    e->gameObject()->SetActive(true);
    e->Init();
}

void UIManager::EventManager_RallyDone(engine::Vec3 pos, bool isSuccess) { SetEffectOnMap(pos, isSuccess ? flagID : invalidID); }

void UIManager::EventManager_Rally2Done(engine::Vec3 pos, bool isSuccess) {
    SetEffectOnMap(pos, isSuccess ? flagID2 : invalidID);
}

void UIManager::EventManager_TargetDone(engine::Vec3 pos, bool isSuccess) {
    SetEffectOnMap(pos, isSuccess ? validID : invalidID);
}

void UIManager::myUIState(UI_STATE s) {
    // Stored before the announcement, so that listeners asking for the state get the new one.
    state_ = s;
    EventManager::OnUIStateChanged();
}

// Refused while the lock that follows a rally or target tap holds. The old panel is closed with
// isFree false, so listeners hear one change, straight to the new panel's state, with no FREE in
// between. currentUI and the state are both in place before Open runs, so the panel can rely on
// them.
void UIManager::TryOpenUI(UIGameplay* ui) {
    if (isLock || !ui) return;
    CloseCurrentUI(false);
    currentUI = ui;
    myUIState(ui->GetUIType());
    ui->Open();
}

// With isFree false the state is left as it was, and the caller has to set the next one, as
// TryOpenUI does. currentUI still names the panel while its Close runs.
void UIManager::CloseCurrentUI(bool isFree) {
    UIGameplay* ui = currentUI;
    if (ui) ui->Close();
    if (isFree) myUIState(UI_STATE::FREE);
    currentUI = nullptr;
}

// A replacement test decides alone, even without a map. Otherwise the limits are half sizes about
// the origin: a limitWidth of 10 accepts x from -10 to 10 and refuses 10.5. A limit of zero or
// less leaves that axis unbounded, and without a map no point is ground.
bool UIManager::IsTerrain(engine::Vec2 p) const {
    if (terrainTest) return terrainTest(p);
    auto* map = Map::MapController::Instance();
    if (!map) return false;
    if (map->limitWidth > 0 && std::fabs(p.x) > map->limitWidth) return false;
    if (map->limitHeight > 0 && std::fabs(p.y) > map->limitHeight) return false;
    return true;
}

bool UIManager::IsRallyRange(engine::Vec2 p) const {
    if (rallyRangeTest) return rallyRangeTest(p);
    auto* map = Map::MapController::Instance();
    if (!map) return false;
    // Each pair of neighbouring way points is one stretch of lane, and the first stretch within
    // RALLY_LANE_DISTANCE settles it. A way with fewer than two points has no stretch and accepts
    // nothing.
    for (const Map::Path& path : map->path)
        for (const auto& way : path.wayPoint)
            for (size_t i = 1; i < way.points.size(); ++i)
                if (SegmentDistance(p, way.points[i - 1].xy(), way.points[i].xy()) <= RALLY_LANE_DISTANCE) return true;
    return false;
}

void UIManager::CameraController_Instance_OnTap(engine::Vec3 world) {
    engine::Vec2 p = world.xy();
    switch (state_) {
    case UI_STATE::SOFT:
    case UI_STATE::NORMAL:
        // This path does not reset currentUI itself, so CloseCurrentUI may call Close on the same
        // panel again later; a panel's Close has to bear that.
        if (currentUI) currentUI->Close();
        break;
    // Goes over the event bus rather than straight to HandleDeselectUnit, so that other listeners,
    // such as the selection marker, hear of it too.
    case UI_STATE::SELECT: EventManager::OnDeselectUnit(currentUnit.Get()); break;
    case UI_STATE::RALLY:
    case UI_STATE::RALLY2: {
        // Judged before the event goes out. A refused point is announced as well, with false,
        // which brings up the invalidID marker and still ends the rally.
        bool ok = IsTerrain(p) && IsRallyRange(p);
        if (state_ == UI_STATE::RALLY) EventManager::OnRallyDone(world, ok);
        else EventManager::OnRally2Done(world, ok);
        // For LOCK_TIME TryOpenUI does nothing, so a panel asked for right after the point was
        // chosen stays shut. Unlock lifts this by itself.
        isLock = true;
        Invoke::InvokeProxy::Iinvoke().Invoke(this, &UIManager::Unlock, LOCK_TIME);
        break;
    }
    case UI_STATE::TARGET:
        // A target needs ground but no lane nearby, unlike a rally point.
        EventManager::OnTargetDone(world, IsTerrain(p));
        isLock = true;
        Invoke::InvokeProxy::Iinvoke().Invoke(this, &UIManager::Unlock, LOCK_TIME);
        break;
    default: break;
    }
    // Reached from each case, the default one included, so a tap made while already FREE announces
    // FREE once more.
    myUIState(UI_STATE::FREE);
}

// Only a SOFT panel gives way to a moving camera; a NORMAL one stays open until a tap or another
// panel closes it.
void UIManager::CameraController_Instance_OnCameraMove() {
    if (state_ == UI_STATE::SOFT && currentUI) currentUI->Close();
}

// Speed 1 takes picture 0 and any other speed picture 1. At speed 2 the text reads "x2", the
// second arrow shows and the first moves to -9 to make room for it; back at speed 1 the first
// returns to the centre.
void UIManager::UpdateUISpeedUp(int speed) {
    speedPicture_ = speed == 1 ? 0 : 1;
    // A picture list shorter than two entries leaves the old sprite in place instead of reading
    // past its end.
    if (ImgSpeedUp && size_t(speedPicture_) < ListSpriteSpeedUp.size())
        ImgSpeedUp->SetSprite(ListSpriteSpeedUp[size_t(speedPicture_)]);
    if (speedText) speedText->SetText("x" + std::to_string(speed));
    const bool fast = speedPicture_ == 1;
    if (ImgSpeedUp2) ImgSpeedUp2->gameObject()->SetActive(fast);
    if (ImgSpeedUp)
        if (auto* rt = engine::ui::RectTransform::Of(ImgSpeedUp->gameObject()))
            rt->SetAnchoredPosition({fast ? -SPEED_ICON_SHIFT : 0, 0});
}

// Appends to listBtnHero without emptying it, so it is meant to run once per HUD. The skill button
// is made beside the portrait rather than under it, which is why FitHud measures the two
// separately.
void UIManager::CreateHeroButtons(int count) {
    for (int i = 0; i < count; ++i) {
        engine::Object* o = engine::Object::Create("hero_button_" + std::to_string(i), gameObject());
        auto* b = o->AddComponent<HeroButton>();
        b->mySkill = engine::Object::Create("skill_button_" + std::to_string(i), gameObject());
        listBtnHero.push_back(b);
    }
}

// The flag and the gates are kept even when there is no waveInfo to draw them, so IsWaveInfoShown
// and WaveInfoGates also answer in a HUD without views.
void UIManager::ShowWaveInfo(engine::Vec2 position, const std::vector<int>& gates) {
    waveInfoShown_ = true;
    waveInfoGates_ = gates;
    if (waveInfo) waveInfo->ShowAt(position, gates);
}

void UIManager::HideWaveInfo() {
    waveInfoShown_ = false;
    waveInfoGates_.clear();
    if (waveInfo) waveInfo->Hide();
}

// FitHud reads this button's active flag: when shown, it takes room away from the unit panel.
void UIManager::CheckShowChallengeButton() {
    if (challengeGo) challengeGo->SetActive(StartGameData::selectedMode == Data::GameMode::CHALLENGE);
}

// Builds the rule list afresh on each click, so every pass mark reflects the battle at that
// moment. Without a record for the map, or without condition data, the popup still opens, with an
// empty list.
void UIManager::OnButtonChallengeClick() {
    std::vector<ChallengeRuleItem> items;
    auto& data = BaseData::Instance();
    std::shared_ptr<ChallengeData> record;
    if (data.HasLocalData(LocalDataType::ChallengeMode))
        if (auto all = data.GetAllLocalData<ChallengeData>(LocalDataType::ChallengeMode))
            for (auto& r : *all)
                if (r && r->mapId == StartGameData::selectedMapId) record = r;
    // Filled in by GetConditionData, and the measure each rule is checked against below.
    MapDataUse use;
    if (!CheckConditionService::GetConditionData(use)) {
        Log::Warning("[Challenge] data check condition null");
    } else if (record) {
        for (const ChallengeCondition& c : record->Conditions()) {
            // The type number is part of the text key: type 3 looks up
            // "map/challenge_condition_type_3". The texts for POWER_UP and HERO_USE have the
            // condition's value formatted into them; the others are taken as they are.
            std::string key = "map/challenge_condition_type_" + std::to_string(c.conditionType);
            std::string text = (c.ConditionType() == ChallengeConditionType::POWER_UP ||
                                c.ConditionType() == ChallengeConditionType::HERO_USE)
                                   ? LocalizeUtils::GetFormattedText(key, c.ConditionValue)
                                   : LocalizeUtils::GetText(key);
            items.push_back(ChallengeRuleItem{text, c.IsPass(use), c.ConditionType()});
        }
    }
    if (auto* scenes = NxSceneManager::Instance()) scenes->PopUp("ChallengeRuleScene", items);
}

std::string UIManager::GoldText() const { return std::to_string(GameData::Instance().Gold()); }
std::string UIManager::HealthText() const { return std::to_string(GameData::Instance().CurrentHealth()); }

void UIManager::HandleOnGoldChange() {
    if (textGold) textGold->SetText(GoldText());
}

void UIManager::HandleOnHealthChange() {
    if (textHealthStatus) textHealthStatus->SetText(HealthText());
}

// After the battle has ended the counter keeps its last text. Before the first call CurrentWave is
// 0 and the text says 1, as in "1/20" for a total of 20; a tournament shows the number without a
// total. Modes not listed leave the text untouched. waveText_ is updated even when there is no
// text object to show it.
void UIManager::HandleOnWaveChange() {
    if (GameController::isEndGame) return;
    GameData& d = GameData::Instance();
    switch (StartGameData::selectedMode) {
    case Data::GameMode::CAMPAIGN:
    case Data::GameMode::HERO_TRIAL:
    case Data::GameMode::CHALLENGE: {
        int shown = d.CurrentWave() == 0 ? 1 : d.CurrentWaveDisplay();
        waveText_ = std::to_string(shown) + "/" + std::to_string(d.TotalWaveDisplay());
        break;
    }
    case Data::GameMode::TOURNAMENT: waveText_ = std::to_string(d.CurrentWave() == 0 ? 1 : d.CurrentWave()); break;
    default: return;
    }
    if (textWaveStatus) {
        textWaveStatus->SetText(waveText_);
        // Until the first wave is called the counter names the wave to come, dimmed; it lights
        // up when that wave is on the field.
        textWaveStatus->SetColor(d.CurrentWave() == 0 ? WAVE_WAITING_COLOR : engine::Color::White());
    }
}

// Selection and deselection both go through this one list, so no handler can be hooked on without
// also being taken off.
void UIManager::WatchUnit(BaseUnit* unit, bool on) {
    if (!unit) return;
    ListenWhile(on, unit->OnGetKilled, this, &UIManager::HandleOnGetKilledUnit);
    ListenWhile(on, unit->OnTakeDamage, this, &UIManager::HandleOnTakeDamage);
    ListenWhile(on, unit->OnDealDamage, this, &UIManager::HandleOnDealDamage);
    ListenWhile(on, unit->OnNewEffectAdded, this, &UIManager::HandleOnNewEffectAdd);
    ListenWhile(on, unit->OnEffectRemoved, this, &UIManager::HandleOnEffectRemove);
}

void UIManager::HandleSelectUnit(BaseUnit* unit) {
    // A selection that comes without a deselection (the ring's tower previews) leaves the earlier
    // unit's handlers in place; they only ever refresh the panel of the current unit.
    currentUnit = unit;
    if (!unit) return;
    WatchUnit(unit, true);
    if (unitInfo) unitInfo->SetActive(true);
    if (unitIcon) {
        unitIcon->SetSprite(unit->myAvatar);
        // A unit without a picture hides the icon, which would otherwise sit there without a
        // sprite of its own.
        unitIcon->gameObject()->SetActive(!unit->myAvatar.empty());
    }
    if (unitName) {
        // A name is one line ("Archer Tower" never leaves its "I" on a line of its own): a long
        // one is drawn smaller to fit.
        unitName->SetHorizontalOverflow(engine::ui::HorizontalWrapMode::Overflow);
        if (!unitName->bestFit()) unitName->SetBestFit(true);
        unitName->SetText(unit->MyName());
    }
    // Units whose kind has no tag text show none (never the raw key).
    if (unitTag) unitTag->SetText(LocalizeUtils::HasText(unit->GetUnitTagKey()) ? unit->GetUnitTag() : std::string());
    // Written at once rather than by raising statChanged_, so the panel does not show the previous
    // unit's figures until the frame's end.
    ShowStat();
    CheckActiveStatTest();
}

// Takes the handlers off the current unit and also off the named one when they differ. If A was
// selected and then B without a deselection, deselecting A frees both. The panel closes in either
// case.
void UIManager::HandleDeselectUnit(BaseUnit* unit) {
    if (BaseUnit* u = currentUnit.Get()) WatchUnit(u, false);
    if (unit && unit != currentUnit.Get()) WatchUnit(unit, false);
    currentUnit.Reset();
    if (unitInfo) unitInfo->SetActive(false);
}

// Announced on the bus instead of handled here, so the other listeners let go of the dead unit as
// well; HandleDeselectUnit then unhooks the panel.
void UIManager::HandleOnGetKilledUnit(float, DamageType, AttackType, BaseUnit*, BaseUnit* target) {
    EventManager::OnDeselectUnit(target);
}

namespace {
// Figures as the panel writes them: whole numbers truncated toward zero; test builds show the
// speed and range words as numbers with two decimals.
std::string Whole(float v) { return std::to_string(int(v)); }
// Both ends are truncated separately: 4.9 and 7.2 give "4 - 7".
std::string Span(float lo, float hi) { return Whole(lo) + " - " + Whole(hi); }
std::string TwoDecimals(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", double(v));
    return buf;
}
// Up to seven significant digits without trailing zeros: 0.5 gives "0.5", where TwoDecimals gives
// "0.50".
std::string Plain(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", double(v));
    return buf;
}
// Without a LockScene the build counts as a normal one.
bool TestBuild() { return LockScene::Instance && LockScene::Instance->IsTest; }
// Either part may be absent. A hidden row keeps its old text, so it must be given a new value when
// it is shown again.
void Row(engine::Object* row, engine::ui::Text* text, bool shown, const std::string& value) {
    if (row) row->SetActive(shown);
    if (text && shown) text->SetText(value);
}
} // namespace

void UIManager::ShowStat() {
    BaseUnit* u = currentUnit.Get();
    if (!u) return;
    const bool test = TestBuild();
    auto moveWord = [&](float v) { return test ? TwoDecimals(v) : DescriptionUtils::GetMoveText(v); };
    auto* barrack = dynamic_cast<BarrackTower*>(u);
    // A barrack's attack is its troops' at full strength, the figure its option's panel gives; a
    // tower not yet readied (the ring's preview) has only that figure too.
    const bool tower = dynamic_cast<BaseTower*>(u) != nullptr;
    // A tower whose attackSpeed is 0 and maxAttackSpeed 1.25 shows 1.25; one already at 0.8 shows
    // 0.8. A unit that is not a tower shows its current figure, even when that is 0.
    const float attackSpeedShown = barrack || (tower && u->attackSpeed <= 0) ? u->maxAttackSpeed : u->attackSpeed;
    // Tested ahead of the general tower case, which would hide the troops' rows. The rows are
    // shared by all selections, so each branch sets these four, shown or hidden.
    if (barrack) {
        // A barrack tells of its troops at full strength: they take the tower's own figures.
        Row(health, healthText, true, Whole(barrack->maxHealth));
        Row(armor, armorText, true, Whole(barrack->maxArmor));
        Row(magicArmor, magicArmorText, true, Whole(barrack->maxResistance));
        Row(moveSpeed, moveSpeedText, true, moveWord(barrack->maxMoveSpeed));
    } else if (dynamic_cast<BaseTower*>(u)) {
        Row(health, healthText, false, "");
        Row(armor, armorText, false, "");
        Row(magicArmor, magicArmorText, false, "");
        Row(moveSpeed, moveSpeedText, false, "");
    } else {
        Row(health, healthText, true, Whole(u->health) + "/" + Whole(u->maxHealth));
        Row(armor, armorText, true, Whole(u->armor));
        Row(magicArmor, magicArmorText, true, Whole(u->resistance));
        Row(moveSpeed, moveSpeedText, true, moveWord(u->moveSpeed));
    }
    Row(damage, damageText, true, Span(u->minDamage, u->maxDamage));
    Row(magicDamage, magicDamageText, true, Span(u->minRangedDamage, u->maxRangedDamage));
    Row(range, rangeText, true, test ? TwoDecimals(u->attackRange) : DescriptionUtils::GetRangeText(u->attackRange));
    // Test builds show the time between attacks, the inverse of the speed: 2 gives "0.50". A speed
    // of zero or less gives "0.00" instead of a division by zero.
    Row(attackSpeed, attackSpeedText, true,
        test ? TwoDecimals(attackSpeedShown > 0 ? 1 / attackSpeedShown : 0.0f)
             : DescriptionUtils::GetAttackSpeedText(attackSpeedShown));
    ShowStatTest();
}

// Fitting runs every frame because a resized window, or a button that appears, sends no event to
// this class. The flag is lowered before the rewrite; if the unit was deselected meanwhile,
// ShowStat finds none and returns.
void UIManager::LateUpdate() {
    FitHud();
    if (!statChanged_) return;
    statChanged_ = false;
    ShowStat();
}

// Runs again on each selection, so a test flag that changes after Start still takes effect.
void UIManager::CheckActiveStatTest() {
    const bool test = TestBuild();
    for (engine::Object* row : {hpRegen, lifeSteal, critDamage, critRate, respawnTime})
        if (row) row->SetActive(test);
}

// Writes the texts in normal builds too; CheckActiveStatTest alone decides whether their rows are
// seen. Only a hero has a revival time, and other units show "0".
void UIManager::ShowStatTest() {
    BaseUnit* u = currentUnit.Get();
    if (!u) return;
    if (hpRegenText) hpRegenText->SetText(Plain(u->regenRate));
    if (lifeStealText) lifeStealText->SetText(Plain(u->lifeSteal));
    if (critDamageText) critDamageText->SetText(Plain(u->critDamage));
    if (critRateText) critRateText->SetText(std::to_string(u->critChance));
    if (respawnTimeText) {
        auto* hero = dynamic_cast<BaseHero*>(u);
        respawnTimeText->SetText(hero ? Plain(hero->timeRevive) : "0");
    }
}

engine::Vec2 UIManager::FrameBands() const {
    const float h = float(engine::Screen::height());
    engine::Vec2 bands{0, 0};
    std::vector<engine::Object*> shown;
    // A control counts only when it is really visible, whereas a panel below counts whenever its
    // parent is active, whatever its own flag says.
    for (engine::Object* o : frameControls)
        if (o && o->activeInHierarchy()) shown.push_back(o);
    for (engine::Object* o : framePanels)
        if (o && (!o->parent() || o->parent()->activeInHierarchy())) shown.push_back(o);
    for (engine::Object* o : shown) {
        auto* rt = engine::ui::RectTransform::Of(o);
        if (!rt) continue;
        const engine::LocalRect r = rt->WorldBounds();
        // Skips controls that have no real size on the screen.
        if (r.w < 1 || r.h < 1) continue;
        // The control's centre decides which band it belongs to, and the deepest reach wins. On a
        // screen 1080 high, a control from 1000 to 1060 gives a top band of 80, and one from 10 to
        // 110 a bottom band of 110.
        if (r.y + r.h / 2 > h / 2) bands.x = std::max(bands.x, h - r.y);
        else bands.y = std::max(bands.y, r.y + r.h);
    }
    return bands;
}

namespace {
// A corner-pinned control's edges as distances from the canvas edges its anchor names.
struct Edges {
    float left, right, bottom, top;  // from the left, right, bottom and top edges of the canvas
};
// Holds for an object that has a RectTransform, is anchored to a single point and is placed
// relative to the canvas. On a 1000 by 500 canvas, a 200 by 50 control with anchor and pivot (1,1)
// at (-12,-12) gives left 788, right 12, bottom 438 and top 12. The object's own scale is counted
// in.
Edges EdgesOf(engine::Object* o, engine::Vec2 canvas) {
    auto* rt = engine::ui::RectTransform::Of(o);
    const engine::Vec2 a = rt->anchorMin(), p = rt->pivot(), at = rt->anchoredPosition(), size = rt->sizeDelta();
    const engine::Vec2 scale = o->localScale();
    // The pivot's place from the canvas's bottom-left corner.
    const float px = a.x * canvas.x + at.x, py = a.y * canvas.y + at.y;
    const float x0 = px - p.x * size.x * scale.x, y0 = py - p.y * size.y * scale.y;
    const float x1 = x0 + size.x * scale.x, y1 = y0 + size.y * scale.y;
    return {x0, canvas.x - x1, y0, canvas.y - y1};
}
// Compares before writing, since it runs every frame and an unmoved control should not be laid out
// again. The size is handed back unchanged; fitting works through the scale alone.
void Place(engine::Object* o, engine::Vec2 anchor, engine::Vec2 pivot, engine::Vec2 at, float scale) {
    auto* rt = engine::ui::RectTransform::Of(o);
    const engine::Vec2 size = rt->sizeDelta();
    if (!(rt->anchorMin() == anchor) || !(rt->anchorMax() == anchor) || !(rt->pivot() == pivot) || !(rt->anchoredPosition() == at))
        rt->Set(anchor, anchor, pivot, at, size);
    const engine::Vec2 s{scale, scale};
    if (!(o->localScale() == s)) o->SetLocalScale(s);
}
} // namespace

void UIManager::FitHud() {
    auto* canvasRt = engine::ui::RectTransform::Of(gameObject());
    if (!canvasRt) return;
    const engine::Vec2 canvas = canvasRt->sizeDelta();
    // A canvas that has no size yet offers no room to measure, so the controls stay where they
    // are.
    if (canvas.x < 1 || canvas.y < 1) return;
    constexpr float kGap = 8, kEdge = 12;
    // The unit panel: on the top row between the read-outs and the leftmost shown button, or
    // under the buttons at the right, clear of the score under the read-outs.
    if (unitInfo && topBar && speedGo) {
        // The unscaled width. Measuring the scaled one would feed each frame's result into the
        // next.
        const float w = engine::ui::RectTransform::Of(unitInfo)->sizeDelta().x;
        const float left = EdgesOf(topBar, canvas).left + engine::ui::RectTransform::Of(topBar)->sizeDelta().x + kGap;
        float buttons = EdgesOf(speedGo, canvas).left;
        if (challengeGo && challengeGo->activeSelf()) buttons = std::min(buttons, EdgesOf(challengeGo, canvas).left);
        const float room = buttons - kGap - left;
        // Never enlarges. With left at 300, buttons at 700 and a width of 400, the room is 392 and
        // the scale 0.98, so the panel stays in the row. With buttons at 560 the room is 252 and
        // the scale 0.63, below MIN_FIT_SCALE, so it moves under the buttons.
        const float scale = std::min(1.0f, room / w);
        if (scale >= MIN_FIT_SCALE) {
            Place(unitInfo, {0, 1}, {0, 1}, {left, -kEdge}, scale);
        } else {
            const float under = canvas.y - EdgesOf(speedGo, canvas).bottom;  // the buttons' bottom, from the top
            float clear = kEdge;  // what the row keeps clear of at its left: the score when shown
            if (scoreLb && scoreLb->parent() && scoreLb->parent()->activeSelf())
                clear = canvas.x - EdgesOf(scoreLb->parent(), canvas).right + kGap;
            // The lower bound keeps the scale positive when a narrow window leaves no room; zero
            // or less would make the panel vanish or mirror it.
            const float s2 = std::clamp((canvas.x - kEdge - clear) / w, 0.1f, 1.0f);
            Place(unitInfo, {1, 1}, {1, 1}, {-kEdge, -(under + kGap)}, s2);
        }
    }
    // The item bar: on the bottom row between the last shown portrait (or skill) and the bag, or
    // above the portraits' buy-back row at the right.
    if (itemBar && bagGo) {
        const engine::Vec2 size = engine::ui::RectTransform::Of(itemBar)->sizeDelta();
        const float right = EdgesOf(bagGo, canvas).left;  // the bag's left edge, from the left
        float heroes = 0, above = 0;
        for (HeroButton* hb : listBtnHero) {
            if (!hb) continue;
            for (engine::Object* o : {hb->gameObject(), hb->mySkill})
                if (o && o->activeSelf()) {
                    const Edges e = EdgesOf(o, canvas);
                    // Both figures are turned round: Edges gives distances from the right and top,
                    // while the row needs the furthest right edge counted from the left and the
                    // highest top counted from the bottom.
                    heroes = std::max(heroes, canvas.x - e.right);
                    above = std::max(above, canvas.y - e.top);
                }
        }
        // With no portrait shown, the bar may reach to the plain margin at the screen's left.
        const float room = right - kGap - (heroes > 0 ? heroes + kGap : kEdge);
        const float scale = std::min(1.0f, room / size.x);
        // The bar's pivot is at half its height, so placing it here keeps it level with the bag at
        // any scale.
        const float bagMiddle = EdgesOf(bagGo, canvas).bottom + engine::ui::RectTransform::Of(bagGo)->sizeDelta().y / 2;
        if (scale >= MIN_FIT_SCALE) {
            Place(itemBar, {1, 0}, {1, 0.5f}, {-(canvas.x - right + kGap), bagMiddle}, scale);
        } else {
            // Above the portraits and the buy-back offers over them (a row as tall as a portrait).
            const float s2 = std::max(0.1f, std::min(1.0f, (canvas.x - 2 * kEdge) / size.x));
            // With portraits reaching up to 100, the bar's lower edge lies at 100 + 40 + 8 = 148.
            // Half its scaled height is added below because the pivot is in its middle: a bar 50
            // high at scale 1 is placed at 173.
            const float bottom = above + BUY_BACK_ROW + kGap;
            Place(itemBar, {1, 0}, {1, 0.5f}, {-kEdge, bottom + size.y * s2 / 2}, s2);
        }
    }
}
