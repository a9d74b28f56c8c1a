/*
 * Runs a taught battle as a chain of popups, with `count` as the stage that decides what follows
 * when one of them closes. A closed story dialog leads to a HUD hint or straight to a pointer
 * script, and the end of a pointer script moves `count` on by one. Up to stage 5 the steps lead on
 * to each other; after that the new waves open the dialogs, until the last script starts the
 * closing routine. Skipping and destruction share one shutdown, which unbinds the event handlers
 * and stops the routines.
 */
#include "meta/quests/tutorial/MapEvent0.h"

#include <algorithm>

#include "battle/core/GameData.h"
#include "battle/core/StartGameData.h"
#include "battle/core/map/MapController.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/game/GameController.h"
#include "battle/heroes/BaseHero.h"
#include "battle/heroes/HeroSpawner.h"
#include "battle/interface/controls/InventoryButton.h"
#include "battle/interface/controls/StartButtonManager.h"
#include "battle/interface/environments/Combat.h"
#include "battle/interface/hud/CameraController.h"
#include "battle/interface/hud/UIManager.h"
#include "battle/towers/BaseTower.h"
#include "battle/towers/barrack/Soldier.h"
#include "engine/anim/Animator.h"
#include "data/hub/BaseData.h"
#include "data/towers/TowerData.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "foundation/core/Log.h"
#include "foundation/events/AddOnce.h"
#include "foundation/events/EventManager.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/util/StatsUtils.h"
#include "meta/quests/tutorial/TutorialOverlay.h"
#include "meta/quests/tutorial/TutorialScene.h"
#include "server/analytics/AnalyticsConstants.h"
#include "server/analytics/ZQAnalytics.h"
#include "state/progress/Info.h"
#include "state/user/BaseUser.h"
#include "state/user/TutorialData.h"

namespace Tutorial {

namespace {
using Cam = CameraController::CameraState;

// The texts of the pointer scripts, step by step.
const std::vector<std::vector<const char*>> kScriptTexts = {
    {"tutorial/hero_use_skill"},
    {"tutorial/hero_move"},
    {"tutorial/tower_build_barrack", "tutorial/tower_select_barrack", "tutorial/tower_tabagain"},
    {"tutorial/barrack_select", "tutorial/barrack_select_flag", "tutorial/barrack_move"},
    {"tutorial/tower_build_mage", "tutorial/tower_select_mage", "tutorial/tower_tabagain"},
    {"tutorial/tower_see_enemy", "tutorial/tower_tabagain_startway"},
    {"tutorial/tower_build_archer", "tutorial/tower_select_archer", "tutorial/tower_tabagain"},
    {"tutorial/tower_build_golem", "tutorial/tower_select_golem", "tutorial/tower_tabagain"},
    {"tutorial/item_summon_guardian"},
};

void SetCamera(Cam state) {
    if (auto* cam = CameraController::Instance()) cam->cameraState = state;
}

// The cost of a level-0 tower of a table; none when the row is missing.
std::optional<int> LevelZeroCost(LocalDataType table) {
    // The table is checked before its row is read. An empty result lets the callers leave the
    // battle gold as it is instead of setting it from a cost of 0.
    auto& data = BaseData::Instance();
    if (!data.HasLocalData(table)) return std::nullopt;
    auto row = data.GetLocalData<BaseTowerData>(table, 0);
    if (!row) return std::nullopt;
    return row->cost;
}

// Takes an array of two or more numbers and fills a missing z with 0, so [1, 2] gives (1, 2, 0).
// An absent key, a value that is no array or an array of one gives the fallback. The elements
// themselves must be numbers, as get<float> throws on other types.
engine::Vec3 ReadVec3(const nlohmann::json& f, const char* key, engine::Vec3 fallback) {
    auto it = f.find(key);
    if (it == f.end() || !it->is_array() || it->size() < 2) return fallback;
    return {it->at(0).get<float>(), it->at(1).get<float>(), it->size() > 2 ? it->at(2).get<float>() : 0.0f};
}

ZQAnalytics* Analytics() { return ZQAnalytics::Instance; }
} // namespace

void MapEvent0::ReadFields(const nlohmann::json& f) {
    // The current value is passed as the fallback, so a template without the key keeps the default
    // from the header.
    startPoint = ReadVec3(f, "startPoint", startPoint);
    endPoint = ReadVec3(f, "endPoint", endPoint);
    std::vector<std::string> characters;
    if (auto c = f.find("characters"); c != f.end() && c->is_array())
        for (const auto& s : *c)
            if (s.is_string()) characters.push_back(s.get<std::string>());
    d_data.clear();
    // The dialogs differ in dialogID alone, which equals the index in d_data; OpenDialog(i) relies
    // on that.
    for (int i = 0; i < DIALOG_COUNT; ++i) {
        DialogPopupData d;
        d.mapID = 0;
        d.dialogID = i;
        d.characters = characters;
        d.SetFromGamePlay(true);
        d_data.push_back(d);
    }
    t_data.clear();
    if (auto t = f.find("t_data"); t != f.end() && t->is_array())
        for (const auto& s : *t) t_data.push_back(TutorialData::FromJson(s));
    if (int(t_data.size()) != SCRIPT_COUNT)
        Log::Error("[Tutorial] The first map has " + std::to_string(t_data.size()) + " pointer scripts, not " +
                   std::to_string(SCRIPT_COUNT));
    // After the resize the indexes 0 to 8 always exist: a template with 7 scripts gets empty ones
    // at 7 and 8, and one with 11 loses its last two. The count is logged before this, while it
    // still shows what was read.
    t_data.resize(SCRIPT_COUNT);
    royalGuardSpecs = ReadGuards(f, "royalGuards", "first map");
    if (auto t = f.find("tutorial"); t != f.end() && t->is_string()) tutorialName = t->get<std::string>();
}

// Sends each guard to its spawn place plus the offset: one standing at (1, 3, 0) rallies at (3.17,
// 0.69, -0.231). Empty references are passed over.
void MapEvent0::InitRoyalGuards() {
    royalGuards = SpawnGuards(royalGuardSpecs);
    for (auto& g : royalGuards)
        if (Soldier* s = g.Get()) s->Init(nullptr, s->Position() + ROYAL_GUARD_RALLY_OFFSET, ROYAL_GUARD_SLOT);
}

// Pairs scripts and steps with kScriptTexts by index, and stops at the shorter of the two. A step
// beyond the table keeps the description it was read with, so a new step in the template needs a
// new key at the same place in the table.
void MapEvent0::FillTexts() {
    for (size_t i = 0; i < t_data.size() && i < kScriptTexts.size(); ++i)
        for (size_t s = 0; s < t_data[i].data.size() && s < kScriptTexts[i].size(); ++s)
            t_data[i].data[s].description = LocalizeUtils::GetText(kScriptTexts[i][s]);
}

// Lays a hint over each of the four HUD controls. A control for which no overlay can be made
// leaves an empty reference, which TurnOn later treats as a hint already tapped, so a changed HUD
// path costs a hint but does not block the script.
void MapEvent0::BuildOverlays() {
    auto* ui = UIManager::Instance();
    engine::Object* hud = ui ? ui->gameObject() : nullptr;
    if (!hud) return;
    auto make = [&](const std::string& path, const char* name, bool pressUnder) {
        engine::Object* target = hud->FindChild(path);
        TutorialOverlay* o = TutorialOverlay::Create(target, name);
        if (!o) {
            Log::Error("[Tutorial] No HUD control \"" + path + "\" for a hint");
            return engine::Ref<TutorialOverlay>();
        }
        if (pressUnder) {
            engine::Ref<engine::Object> under(target);
            // A tap on the hint also presses the button it covers, so the player's tap has its
            // usual effect. The callback holds a reference that is checked on use, as the control
            // may be gone by then.
            o->onTap = [under] {
                if (auto* t = under.Get())
                    if (auto* b = t->GetComponent<engine::ui::Button>()) b->Press();
            };
        }
        return engine::Ref<TutorialOverlay>(o);
    };
    selectZiriSkillTutorial = make(skillButtonPath, "SelectSkillTutorial", true);
    selectZiriIconTutorial = make(heroIconPath, "SelectHeroTutorial", true);
    selectInventoryIconTutorial = make(inventoryPath, "SelectInventoryTutorial", true);
    selectRorozIconTutorial = make(guardianPath, "SelectGuardianTutorial", true);
}

// Prepares the visit in an order that matters: the guards come before the check for a finished
// tutorial because every visit has them, while the analytics, hints, handlers and opening are for
// an unfinished one.
void MapEvent0::Init() {
    InitRoyalGuards();
    tutorial = gameObject()->FindChild(tutorialName);
    combat.clear();
    if (engine::Object* t = tutorial.Get())
        for (Combat* c : t->GetComponentsInChildren<Combat>(true)) combat.emplace_back(c);
    // A player who has done the tutorial gets a plain battle. The staged scenery goes, and since
    // `listening` is still false, OnDestroy will later leave the time scale alone.
    if (BaseUser::Instance().TutorialData().IsCompletFirstTutorial()) {
        engine::Time::SetTimeScale(1);
        if (engine::Object* t = tutorial.Get()) engine::Object::Destroy(t);
        SetEnabled(false);
        return;
    }
    if (auto* cam = CameraController::Instance()) cam->SetCanZoomCamera(false);
    if (auto* a = Analytics()) {
        a->LogEvent(AnalyticsConstants::ANALYTICS_EVENT_START_TUTORIAL);
        a->LogStartTutoralEvent("first_map");
        a->LogFirstTutorialStartEvent();
    }
    if (auto* ui = UIManager::Instance())
        if (engine::Object* speed = ui->gameObject()->FindChild("BtnSpeed")) speed->SetActive(false);
    goldKillEnemy = 0;
    // Skip pays back this amount plus the gold collected in goldKillEnemy, so both are set before
    // the script begins to change the battle gold.
    gold = Gameplay::GameData::Instance().StartGold;
    FillTexts();
    count = 0;
    if (auto* ui = UIManager::Instance())
        if (auto* gr = ui->gameObject()->GetComponent<engine::ui::GraphicRaycaster>())
            TutorialScene::mainGraphicRaycaster = engine::Ref<engine::ui::GraphicRaycaster>(gr);
    BuildOverlays();
    // The tutorial's covers leave the battle in full view.
    if (auto* scenes = NxSceneManager::Instance())
        for (const char* name : {TutorialScene::SCENE_NAME, BlockPanelScene::SCENE_NAME})
            if (std::find(scenes->m_ListNoColorShield.begin(), scenes->m_ListNoColorShield.end(), name) ==
                scenes->m_ListNoColorShield.end())
                scenes->m_ListNoColorShield.push_back(name);
    StartRoutine(IOpening());
    listening = true;
    auto kill = EventManager::CombatEvent::Handler::Bind(this, &MapEvent0::HandleKill);
    AddOnce(EventManager::UnitKillAnEnemy, kill);
    auto built = EventManager::TowerEvent::Handler::Bind(this, &MapEvent0::HandleTowerBuilt);
    AddOnce(EventManager::NewTowerBuilt, built);
    // The block panel covers the opening walk; IOpening closes the topmost popup before it shows
    // the first dialog.
    if (auto* scenes = NxSceneManager::Instance()) scenes->PopUp(BlockPanelScene::SCENE_NAME);
    if (auto* bag = InventoryButton::Instance()) bag->HideButton();
}

// Sets the gold to the price of the two towers taught first, barrack and mage: costs of 70 and 100
// give 170. If either cost is missing, the gold is left alone. The hero is put at startPoint and
// sent to endPoint, and the dialog waits 3 seconds for the walk.
engine::Routine MapEvent0::IOpening() {
    if (auto* buttons = StartButtonManager::Instance()) buttons->HideAllBtn();
    auto barrack = LevelZeroCost(LocalDataType::Barrack), mage = LevelZeroCost(LocalDataType::Mage);
    if (barrack && mage) Gameplay::GameData::Instance().Gold(*barrack + *mage);
    SetCamera(Cam::LOCK);
    if (auto* heroes = HeroSpawner::Instance())
        if (BaseHero* hero = heroes->GetHeroActive(0)) {
            hero->gameObject()->SetPosition(startPoint);
            hero->HandleOnSelectPosition(endPoint);
        }
    co_await engine::WaitForSeconds(3);
    CloseTopmostPopup();
    OpenDialog(0);
}

// Adds the enemy's drop to goldKillEnemy for a later Skip, then puts the battle gold back to 0, so
// that the player has no more than each stage hands out.
void MapEvent0::HandleKill(BaseEnemy* enemy, BaseUnit*) {
    if (enemy) goldKillEnemy += enemy->goldDrop;
    Gameplay::GameData::Instance().Gold(0);
}

// Applies to every tower built while the handler is bound. The gold is measured out per stage, and
// selling a tower would upset that.
void MapEvent0::HandleTowerBuilt(BaseTower* tower) {
    if (tower) tower->unsellable = true;
}

// Each wave gets a routine of its own; IWave itself drops the waves that teach nothing.
void MapEvent0::HandleNewWave(int wave) { StartRoutine(IWave(wave)); }

// Without a scene manager, or with an index outside d_data, nothing opens and no close callback
// follows, so the script stays at its stage. The callback goes through a checked reference because
// the popup may outlive this map event.
void MapEvent0::OpenDialog(int i) {
    auto* scenes = NxSceneManager::Instance();
    if (!scenes || i < 0 || i >= int(d_data.size())) return;
    engine::Ref<MapEvent0> self(this);
    scenes->PopUp("DialogPopupScene", d_data[size_t(i)], {}, NxCallBackDelegate([self](NxController*) {
                      if (auto* s = self.Get()) s->OnDialogClosed();
                  }));
}

// Follows the same pattern as OpenDialog, but reports to OnPointerScriptClosed, the one place
// where the stage moves on.
void MapEvent0::OpenPointerScript(int i) {
    auto* scenes = NxSceneManager::Instance();
    if (!scenes || i < 0 || i >= int(t_data.size())) return;
    engine::Ref<MapEvent0> self(this);
    scenes->PopUp(TutorialScene::SCENE_NAME, t_data[size_t(i)], {}, NxCallBackDelegate([self](NxController*) {
                      if (auto* s = self.Get()) s->OnPointerScriptClosed();
                  }),
                  false, 1);
}

void MapEvent0::TurnOn(TutorialOverlay* overlay, const std::string& key, int direction) {
    if (!overlay) {
        // Without its hint the stage goes on as if the hint had been tapped.
        OnGuideClosed();
        return;
    }
    engine::Ref<MapEvent0> self(this);
    // The tap callback is the normal way to OnGuideClosed; the branch above calls it at once,
    // within TurnOn itself.
    overlay->TurnOn(LocalizeUtils::GetText(key), TutorialComponent::DIRECTION(direction), [self] {
        if (auto* s = self.Get()) s->OnGuideClosed();
    });
}

// An empty popup stack is left alone. The routines call this before they open a dialog, so that
// the new one does not lie on top of an old popup.
void MapEvent0::CloseTopmostPopup() {
    auto* scenes = NxSceneManager::Instance();
    if (scenes && !scenes->PopUpStack().empty()) scenes->Close();
}

// Chooses the next step from `count`. Stages 0, 1 and 8 first point at a HUD control, while stages
// 2 to 7 go straight to the pointer script with the same number.
void MapEvent0::OnDialogClosed() {
    if (auto* ui = UIManager::Instance()) ui->CloseCurrentUI(true);
    // The flag was unset when Init started the script, so finding it set here means the tutorial
    // was ended in the meantime, as by a skip. Skip stops the handlers and routines before
    // UpdateUI is called for the end of the battle.
    if (BaseUser::Instance().TutorialData().IsCompletFirstTutorial()) {
        Skip();
        // Stage 9 makes the switch below take the closing branch, which frees the camera. Its
        // second LevelUpHero0 changes nothing, as the hero is already at level 2.
        count = 9;
        if (auto* gc = GameController::Instance()) gc->UpdateUI(true);
        LevelUpHero0();
        if (auto* bag = InventoryButton::Instance()) bag->ShowButton();
    }
    switch (count) {
    case 0: TurnOn(selectZiriSkillTutorial.Get(), "tutorial/hero_select_skill", 0); break;
    case 1: TurnOn(selectZiriIconTutorial.Get(), "tutorial/hero_select_icon", 1); break;
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7: OpenPointerScript(count); break;
    case 8: TurnOn(selectInventoryIconTutorial.Get(), "tutorial/item_open", 2); break;
    case 9:
        engine::Time::SetTimeScale(1);
        SetCamera(Cam::FREE);
        LevelUpHero0();
        break;
    default: break;
    }
}

// Stages 0 and 1 have one hint each. Stage 8 has two, so this runs twice there: after the bag hint
// it shows the guardian hint, and after that one it opens script 8.
void MapEvent0::OnGuideClosed() {
    switch (count) {
    case 0: OpenPointerScript(0); break;
    case 1: OpenPointerScript(1); break;
    case 8:
        if (auto* bag = InventoryButton::Instance()) bag->ShowButtonTutorial();
        if (!isSelectInventoryIconTutorial) {
            // The flag has to be set before TurnOn. If the guardian hint is missing, TurnOn calls
            // back into this method at once, and with the flag still false the two would call each
            // other without end.
            isSelectInventoryIconTutorial = true;
            TurnOn(selectRorozIconTutorial.Get(), "tutorial/item_select_guardian", 2);
        } else {
            OpenPointerScript(8);
        }
        break;
    default: break;
    }
}

// Ends the stage in `count`. Stages 1 to 4 open the next dialog directly, stages 5 to 7 hand the
// battle back to the player until IWave opens one, and stages 0 and 8 go on in a routine.
void MapEvent0::OnPointerScriptClosed() {
    switch (count) {
    case 0: StartRoutine(IAfterSkill()); break;
    case 1: OpenDialog(2); break;
    case 2: OpenDialog(3); break;
    case 3: OpenDialog(4); break;
    case 4: OpenDialog(5); break;
    case 5:
        SetCamera(Cam::FREE);
        // Waves are listened to from here on, when the barrack and mage lessons are over. The flag
        // keeps the handler from being bound twice and tells OnDestroy that there is something to
        // unbind.
        if (!waveListening_) {
            waveListening_ = true;
            auto wave = EventManager::WaveEvent::Handler::Bind(this, &MapEvent0::HandleNewWave);
            AddOnce(EventManager::NewWaveStarted, wave);
        }
        break;
    case 6: SetCamera(Cam::FREE); break;
    case 7: {
        SetCamera(Cam::FREE);
        // Kills pay gold again.
        EventManager::UnitKillAnEnemy.Remove(EventManager::CombatEvent::Handler::Bind(this, &MapEvent0::HandleKill));
        break;
    }
    case 8:
        SetCamera(Cam::FREE);
        StartRoutine(IAfterSummon());
        CompletionAnalytics();
        break;
    default: break;
    }
    // Moves on after the switch, so the cases see the stage just ended. The dialog they open then
    // closes under the new number: dialog 2, opened at stage 1, finds `count` at 2.
    count += 1;
}

// Waits before it acts, so `count` is already 1 when dialog 1 closes and the hint for moving the
// hero follows.
engine::Routine MapEvent0::IAfterSkill() {
    co_await engine::WaitForSeconds(1.4f);
    // The hero's skill ends the staged fights: the enemies fall, the soldiers stand.
    for (auto& ref : combat)
        if (Combat* c = ref.Get()) {
            if (auto* a = c->enemyAnim.Get()) a->SetTrigger("die");
            if (auto* a = c->soldierAnim.Get()) a->SetTrigger("idle");
            // Drops the calls still scheduled for this staged fight, which could otherwise go on
            // animating it after its end.
            Invoke::InvokeProxy::Iinvoke().CancelInvoke(Invoke::Caller(c));
        }
    co_await engine::WaitForSeconds(2);
    for (auto& ref : combat)
        if (Combat* c = ref.Get())
            if (auto* a = c->soldierAnim.Get()) a->SetTrigger("die");
    if (auto* map = Map::MapController::Instance()) map->ShowStartWaveButton(0);
    CloseTopmostPopup();
    OpenDialog(1);
    co_await engine::WaitForSeconds(2);
    // The scenery goes 2 seconds after dialog 1 is opened. The entries in `combat` point into it,
    // which is why they are references checked on each use.
    if (engine::Object* t = tutorial.Get()) engine::Object::Destroy(t);
}

// Teaches one thing in each of waves 1 to 3: the archer tower, the golem tower and the battle
// item. Any other number, such as 0, ends the routine after the wait without touching the battle.
engine::Routine MapEvent0::IWave(int wave) {
    co_await engine::WaitForSeconds(5);
    if (wave < 1 || wave > 3) co_return;
    if (wave == 3)
        if (auto* bag = InventoryButton::Instance()) bag->ShowButtonTutorial();
    // The battle stops for the lesson only after the 5 second wait. That wait runs first because
    // the wave needs time to come on.
    engine::Time::SetTimeScale(0);
    if (auto* cam = CameraController::Instance()) {
        cam->SetToDefaultPosition();
        cam->cameraState = Cam::LOCK;
    }
    if (wave == 1) {
        // Sets just the price of one archer tower, since the kills so far have left the gold at 0.
        // The golem branch does the same.
        if (auto c = LevelZeroCost(LocalDataType::Archer)) Gameplay::GameData::Instance().Gold(*c);
    } else if (wave == 2) {
        if (auto c = LevelZeroCost(LocalDataType::Golem)) Gameplay::GameData::Instance().Gold(*c);
    } else {
        // The guardian taught next, in memory only.
        auto& items = BaseUser::Instance().InfoData().Items;
        while (items.size() <= 3) items.emplace_back(int(items.size()), 0);  // the list is indexed by item id
        // The loop above has made index 3 valid: a list of one item gets the ids 1, 2 and 3 with
        // quantity 0. The quantity is overwritten, not added to.
        items[3].Quantity = 3;
    }
    CloseTopmostPopup();
    // The dialog is the wave number plus 5, so waves 1, 2 and 3 open 6, 7 and 8, in step with the
    // stage reached by then.
    OpenDialog(wave == 1 ? 6 : wave == 2 ? 7 : 8);
}

// Lets the battle run for 2 seconds after the item script, then stops it for the last dialog. By
// then `count` is 9, so closing that dialog starts time again and frees the camera.
engine::Routine MapEvent0::IAfterSummon() {
    co_await engine::WaitForSeconds(2);
    engine::Time::SetTimeScale(0);
    if (auto* cam = CameraController::Instance()) {
        cam->SetToDefaultPosition();
        cam->cameraState = Cam::LOCK;
    }
    CloseTopmostPopup();
    OpenDialog(9);
}

// Reports the end of the tutorial at most once per enabling, as OnEnable clears the flag. Nothing
// is sent for another map or when map 0 already has stars.
void MapEvent0::CompletionAnalytics() {
    if (isCompleteTutorial) return;
    isCompleteTutorial = true;
    auto& info = BaseUser::Instance().InfoData();
    if (Gameplay::StartGameData::selectedMapId != 0 || (!info.Maps.empty() && info.Maps[0].Star > 0)) return;
    if (auto* a = Analytics()) {
        a->LogFirstTutorialEndEvent();
        a->LogCompleteTutorialEvent("first_map");
    }
    Log::Info("[Tutorial] First map tutorial complete");
}

void MapEvent0::LevelUpHero0() {
    auto& info = BaseUser::Instance().InfoData();
    Data::HeroItem* hero = info.GetHeroItem(0);
    // Makes repeated calls harmless: a locked hero, or one already at level 2 or above, is left as
    // it is, so nothing earned is lowered.
    if (!hero || hero->Unlock <= 0 || hero->Level > 1) return;
    hero->Level = 2;
    hero->Exp = StatsUtils::GetExpHeroUpLevel(1);
    info.AddStackSaveData();
}

// Binds the same object and method again to name the handler to remove, so these pairs must match
// the ones used when adding. Handlers that were already removed or not yet added are included, as
// the method does not track them singly.
void MapEvent0::StopListening() {
    EventManager::UnitKillAnEnemy.Remove(EventManager::CombatEvent::Handler::Bind(this, &MapEvent0::HandleKill));
    EventManager::NewTowerBuilt.Remove(EventManager::TowerEvent::Handler::Bind(this, &MapEvent0::HandleTowerBuilt));
    EventManager::NewWaveStarted.Remove(EventManager::WaveEvent::Handler::Bind(this, &MapEvent0::HandleNewWave));
    waveListening_ = false;
    listening = false;
    StopAllRoutines();
}

void MapEvent0::Skip() {
    // Gives back what the script withheld: with a start gold of 300 and 40 dropped by kills, the
    // player gets 340. It has to come from the two saved values, as the gold on hand is only a
    // stage's allowance.
    Gameplay::GameData::Instance().Gold(goldKillEnemy + gold);
    StopListening();
    engine::Time::SetTimeScale(1);
    if (auto* a = Analytics()) {
        a->LogEvent(AnalyticsConstants::ANALYTICS_EVENT_TUTORIAL_SKIP_MAP);
        a->LogSkiptutorialEvent("first_map");
    }
}

// Does nothing if the script never started or was already shut down by Skip. Otherwise the time
// scale is restored, as the map may go while a lesson has the battle stopped.
void MapEvent0::OnDestroy() {
    if (!listening && !waveListening_) return;
    StopListening();
    engine::Time::SetTimeScale(1);
}

} // namespace Tutorial
