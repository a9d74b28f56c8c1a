/*
 * Runs one battle from start-up to result screen. PlayGame starts the IPlayGame routine, which
 * wires the battle events, builds the map and spawns the heroes over several frames; after that
 * the work is done by event handlers. These change gold, lives and gems in the shared GameData and
 * count the enemies on the field in activeEnemy. When lives run out, or the field is empty after
 * the last enemy, they call UpdateUI, which lets one result through and starts IEEndGame and then
 * IEShowRewardScene. The selected mode, map, difficulty and heroes are read from StartGameData
 * throughout, so they must be set before PlayGame. OnDestroy stops the routines before it unhooks
 * the handlers.
 */
#include "battle/game/GameController.h"

#include <algorithm>

#include "battle/core/ListenOnce.h"
#include "battle/core/GameData.h"
#include "battle/heroes/HeroSpawner.h"
#include "battle/core/ReadMapData.h"
#include "battle/core/StartGameData.h"
#include "battle/game/WaveController.h"
#include "battle/core/bullets/BaseBullet.h"
#include "battle/core/bullets/BulletSpawner.h"
#include "battle/core/effects/BaseEffect.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/map/MapController.h"
#include "battle/core/map/MapEvent.h"
#include "battle/core/units/BaseUnit.h"
#include "battle/core/units/UnitBody.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/enemies/EnemySpawner.h"
#include "battle/heroes/BaseHero.h"
#include "battle/game/AnalyticsGamePlay.h"
#include "battle/core/effects/visual/GemEffect.h"
#include "battle/core/map/SetPositionEnvironmentMap.h"
#include "battle/core/map/SetupCameraMap.h"
#include "battle/game/CheckConditionService.h"
#include "battle/game/HeroLevelUpData.h"
#include "battle/towers/BaseSkill.h"
#include "battle/towers/BaseTower.h"
#include "data/hub/BaseData.h"
#include "data/quests/ChallengeData.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "foundation/core/Constants.h"
#include "foundation/core/Log.h"
#include "foundation/core/LockScene.h"
#include "foundation/core/SoundManager.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/events/EventManager.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/time/UpdateManager.h"
#include "foundation/util/PrefabPathUtils.h"
#include "foundation/util/RandomUtils.h"
#include "foundation/scenes/LoadingBar.h"
#include "state/progress/Info.h"
#include "state/user/BaseUser.h"
#include "state/user/Setting.h"
#include "state/user/TutorialData.h"

using Gameplay::GameData;
using Gameplay::StartGameData;
using ModuleUpdateManager::UpdateManager;

engine::Ref<GameController> GameController::instance_;

GameController* GameController::Instance() { return instance_.Get(); }

IBattleWaves* GameController::Waves() const { return waveController; }

namespace {
const engine::EndOfFrame kEndOfFrame;

// Modes in which a kill may drop gems; in any other mode, PvP among them, a kill gives gold alone.
bool RollsGems(Data::GameMode mode) {
    return mode == Data::GameMode::CAMPAIGN || mode == Data::GameMode::TOURNAMENT ||
           mode == Data::GameMode::HERO_TRIAL || mode == Data::GameMode::CHALLENGE;
}
} // namespace

// The object's instance id as text, so that controllers on different objects have different
// routine tags; "0" when there is no object.
std::string GameController::InstanceTag() const {
    return std::to_string(gameObject() ? gameObject()->instanceId() : 0);
}

void GameController::Awake() {
    instance_ = this;
    current_ = this;
    isEndGame = false;
    mapUnitCache.clear();
    // A tower's name key is its slot in basicTower, slot 0 asking for "0_". An empty slot is
    // skipped but still counts, so reordering the list changes the names.
    for (size_t i = 0; i < basicTower.size(); ++i)
        if (basicTower[i]) basicTower[i]->SetMyName(LocalizeUtils::GetTowerName(std::to_string(i) + "_", 0));
}

// The tournament controller is updated after the update manager, and just while the tournament is
// the selected mode, even if the object exists.
void GameController::Update() {
    UpdateManager::Instance().Update();
    if (StartGameData::selectedMode == Data::GameMode::TOURNAMENT && tournamentModeController)
        tournamentModeController->Update();
}

void GameController::OnDestroy() {
    UpdateManager::Instance().OnDestroy();
    // Routines are stopped first, so that none resumes while the tournament controller, the
    // delegates and the battle state below are being taken down.
    engine::Routines::Kill(InstanceTag());
    engine::Routines::Kill(WaveController::COROUTINE_WAIT_TAG);
    StopAllRoutines();
    if (tournamentModeController) tournamentModeController->Clear();
    ResetDelegate();
    // The static references are dropped only if they still point here: when the next battle's
    // controller has already run Awake, they are its own and must survive this one's destruction.
    if (instance_.Get() == this) instance_.Reset();
    if (current_.Get() == this) current_.Reset();
}

// ---- start-up ----

void GameController::PlayGame() {
    // The time scale is global engine state, so it is put back to normal here, whatever speed was
    // left set before the battle.
    engine::Time::SetTimeScale(1);
    isEndGame = false;
    StartRoutine(IPlayGame());
    AnalyticsGamePlay::StartStage();
}

// The order of the steps matters. Events are wired before ReadData, so that OnFinishReadingMapData
// is already listening; AwakeHero comes before PreLoadPowerItem, which raises the event that
// places the heroes; the list of enemy kinds is fetched after the map step. Each co_await gives a
// frame back to the engine, so anything looked up before it may have changed afterwards.
engine::Routine GameController::IPlayGame() {
    // 1. Tournament scoring, the heroes as they were, battle events.
    if (StartGameData::selectedMode == Data::GameMode::TOURNAMENT) {
        // A tournament controller left from an earlier start lets go of its events before it is
        // replaced. Without a Factory the pointer becomes null, which is why each later use checks
        // it.
        if (tournamentModeController) tournamentModeController->RemoveEvent();
        tournamentModeController = ITournamentModeController::Factory ? ITournamentModeController::Factory() : nullptr;
    }
    if (tournamentModeController)
        tournamentModeController->ListenerEvent(StartGameData::selectedMode == Data::GameMode::TOURNAMENT);
    // Taken before the battle can change anything: at the end SaveHeroData overwrites the saved
    // levels, and this copy is then what tells which heroes levelled up.
    SetHeroPrevious();
    EventManager::OnStartGame();
    if (hud) hud->SetCanZoomCamera(false);
    RegisterEvent();
    co_await kEndOfFrame;
    // 2. Heroes' events and the selection effect.
    AwakeHero();
    co_await kEndOfFrame;
    // 3. The map and its file.
    ReadData();
    co_await kEndOfFrame;
    // 4. Heroes, then enemy kinds, one per frame.
    std::vector<int> enemies = GameData::Instance().GetListEnemyMap();
    // Loops over a copy, because the routine suspends inside the loop and a change to the static
    // list between two frames would invalidate the iterators. The spawner is fetched again on each
    // pass for the same reason.
    for (int id : std::vector<int>(StartGameData::selectedHeroes)) {
        if (auto* heroes = HeroSpawner::Instance()) heroes->PreloadHero(id);
        co_await kEndOfFrame;
    }
    if (auto* spawner = EnemySpawner::Instance()) {
        // Called once, ahead of the first PreLoadEnemy.
        spawner->SetEnemyType();
        for (int id : enemies) {
            if (auto* s = EnemySpawner::Instance()) s->PreLoadEnemy(id);
            co_await kEndOfFrame;
        }
    }
    // 5. Battle items' pools.
    PreLoadPowerItem();
    isEndGame = false;
    co_await kEndOfFrame;
    // 6.
    if (hud) hud->FreeCamera();
    co_await kEndOfFrame;
    // 7.
    if (auto* bar = LoadingBar::Instance()) {
        bar->progress = 100;
        bar->UpdateTimeRemain(1);
    }
    if (auto* scenes = NxSceneManager::Instance()) scenes->HideLoading(true);
    co_await kEndOfFrame;
    // 8. The map's scripted events; the first wave waits for the player.
    if (hud) hud->SetCanZoomCamera(true);
    // A map object without a MapEvent component is allowed; it has no scripted events to start.
    if (auto* map = Map::MapController::Instance())
        if (auto* events = map->gameObject()->GetComponent<MapEvent>()) events->Init();
    if (waveController) waveController->ClearEnemyLog();
    startUpDone = true;
}

// The two hero events are wired apart from these, in AwakeHero one frame later. A handler added
// here for an event that EventManager::ResetDelegate does not clear needs its own Remove in
// ResetDelegate below.
void GameController::RegisterEvent() {
    ListenOnce(EventManager::FinishReadingMapData, this, &GameController::OnFinishReadingMapData);
    ListenOnce(EventManager::EnemyPassGate, this, &GameController::HandleEnemyPassGate);
    ListenOnce(EventManager::NewEnemySpawned, this, &GameController::HandleNewEnemySpawned);
    ListenOnce(EventManager::UnitKillAnEnemy, this, &GameController::HandleUnitKillAnEnemy);
    ListenOnce(EventManager::NewTowerBuilt, this, &GameController::HandleNewTowerBuilt);
    ListenOnce(EventManager::SellTower, this, &GameController::HandleSellTower);
    ListenOnce(EventManager::UpgradeSkill, this, &GameController::HandleTowerUpgradeSkill);
    ListenOnce(StartWaveEvents::Pressed, this, &GameController::HandleWhenButtonPressed);
    ListenOnce(StartWaveEvents::Confirmed, this, &GameController::HandleWhenStartButtonConfirmed);
    ListenOnce(StartWaveEvents::Unconfirmed, this, &GameController::HandleWhenStartButtonUnconfirmed);
}

void GameController::ResetDelegate() {
    EventManager::ResetDelegate();
    // The events that the bus reset leaves alone.
    EventManager::UnitKillAnEnemy.Remove(
        EventManager::CombatEvent::Handler::Bind(this, &GameController::HandleUnitKillAnEnemy));
    // The StartWaveEvents are static and outlive the controller. A handler left bound to this
    // object would be called on a destroyed controller at the next button press.
    StartWaveEvents::Pressed.Remove(
        StartWaveEvents::Event::Handler::Bind(this, &GameController::HandleWhenButtonPressed));
    StartWaveEvents::Confirmed.Remove(
        StartWaveEvents::Event::Handler::Bind(this, &GameController::HandleWhenStartButtonConfirmed));
    StartWaveEvents::Unconfirmed.Remove(
        StartWaveEvents::Event::Handler::Bind(this, &GameController::HandleWhenStartButtonUnconfirmed));
    GameData::Reset();
}

// Both listeners must be in place before PreLoadPowerItem: its closing event runs
// HandleFinishLoadHeroData, which in turn raises NewHeroSpawned for each selected hero.
void GameController::AwakeHero() {
    ListenOnce(EventManager::NewHeroSpawned, this, &GameController::HandleNewHeroSpawned);
    ListenOnce(EventManager::FinishLoadHeroData, this, &GameController::HandleFinishLoadHeroData);
    LoadSelectEffect();
}

void GameController::LoadSelectEffect() {
    auto* effects = EffectSpawner::Instance();
    BaseEffect* e = effects ? effects->GetEffect(2) : nullptr;
    if (!e) return;
    engine::Vec3 p = e->gameObject()->position();
    // Only x is kept from the effect's own position; y and z are fixed at 10 and 1.
    e->SetPosition({p.x, 10, 1});
    e->Init();
}

// Makes the map object first and then reads the map's data file. If the object cannot be made, the
// player gets a notice and the step ends there, with no file read and no wave statistic created.
void GameController::ReadData() {
    int mapId = StartGameData::selectedMapId;
    Data::GameMode mode = StartGameData::selectedMode;
    mapObject = GetMap(mapId, mode);
    if (!mapObject) {
        PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetText("social/error"));
        return;
    }
    if (auto* map = mapObject->GetComponent<Map::MapController>()) {
        // A limit of zero or less on the map means not set, and the controller's present value
        // stays.
        if (map->limitWidth > 0) limitWidth = map->limitWidth;
        if (map->limitHeight > 0) limitHeight = map->limitHeight;
    }
    ReadDataMap(mapId, mode);
    GameData::Instance().CreateWaveStatistic(0);
    if (mode == Data::GameMode::TOURNAMENT) {
        if (tournamentModeController) tournamentModeController->Init(true);
    } else if (hud) {
        hud->HideScore();
    }
}

// Chooses the template path by mode, makes the object and prepares its environment and camera.
// Returns null for a mode without a case or a template that does not load, and ReadData turns that
// null into the notice.
engine::Object* GameController::GetMap(int id, Data::GameMode mode) {
    std::string path;
    switch (mode) {
    case Data::GameMode::CAMPAIGN:
    case Data::GameMode::HERO_TRIAL:
    case Data::GameMode::CHALLENGE: path = PrefabPathUtils::Map(id); break;
    case Data::GameMode::TOURNAMENT: path = PrefabPathUtils::TournamentMap(id); break;
    case Data::GameMode::PvP: path = PrefabPathUtils::PvPMap(id); break;
    default: return nullptr;
    }
    auto tpl = engine::Resources::LoadTemplate(path);
    if (!tpl) return nullptr;
    engine::Object* map = engine::Resources::Instantiate(tpl.get());
    SetPositionEnvironmentMap::PrepareMap(map);
    SetupCameraMap::Prepare(map);
    return map;
}

// Finds the map's text file and hands it to the reader. A campaign map is indexed by its own id,
// while HERO_TRIAL and CHALLENGE use selectedMapDataId, so there the file can differ from the map
// shown. TOURNAMENT has its own reading call, and a mode without a case reads nothing.
void GameController::ReadDataMap(int id, Data::GameMode mode) {
    auto& data = BaseData::Instance();
    const std::vector<std::string>* list = nullptr;
    int index = id;
    switch (mode) {
    case Data::GameMode::CAMPAIGN: list = &data.map_data; break;
    case Data::GameMode::TOURNAMENT:
        Gameplay::ReadMapData::Instance().ReadMapTournament(id);
        return;
    case Data::GameMode::HERO_TRIAL:
        list = &data.trialhero_map_data;
        index = StartGameData::selectedMapDataId;
        break;
    case Data::GameMode::CHALLENGE:
        list = &data.chanllenge_map_data;
        index = StartGameData::selectedMapDataId;
        break;
    default: return;
    }
    // Covers negative indexes as well: with a list of 10 files, both -1 and 10 are logged and
    // leave the battle state unread. The check must stay ahead of the cast to size_t below, which
    // would turn -1 into a huge index.
    if (index < 0 || index >= int(list->size())) {
        Log::Error("[GamePlay] No map file " + std::to_string(index) + " for this mode");
        return;
    }
    const std::string& path = (*list)[size_t(index)];
    auto text = engine::Resources::LoadText(path);
    if (!text) {
        Log::Error("[GamePlay] Map file missing: " + path);
        return;
    }
    Gameplay::ReadMapData::Instance().StartReadMap(*text, path);
}

// Tied to the reader's finish event instead of being called from ReadData, so the state is set up
// from data that has been read.
void GameController::OnFinishReadingMapData() { GameData::Instance().Init(); }

// Takes one of each object and pushes it straight back to its spawner, so that it has been created
// before its first use in battle. A spawner or object that is missing is skipped.
void GameController::PreLoadPowerItem() {
    if (auto* heroes = HeroSpawner::Instance())
        if (BaseHero* giant = heroes->GetHero(1)) heroes->PushHero(giant);
    if (auto* bullets = BulletSpawner::Instance())
        for (int id : {3, 4, 5})
            if (BaseBullet* b = bullets->GetBullet(id)) bullets->PushBullet(b);
    if (auto* effects = EffectSpawner::Instance())
        if (BaseEffect* e = effects->GetEffect(60)) effects->PushEffect(e);
    // Runs HandleFinishLoadHeroData, which puts the heroes on the map. It therefore has to come
    // after the hero preloading in IPlayGame and after AwakeHero has added the listener.
    EventManager::OnFinishLoadHeroData();
}

void GameController::HandleFinishLoadHeroData() {
    std::vector<engine::Object*> spots;
    if (auto* rt = engine::Runtime::Current()) spots = rt->FindObjectsWithTag(TagConstants::HERO_POINT);
    // Without a HUD no hero is placed, since heroes are reached through its buttons here and again
    // when the result is built.
    if (!hud) return;
    auto* heroes = HeroSpawner::Instance();
    const std::vector<int> selected = StartGameData::selectedHeroes;
    for (size_t i = 0; i < selected.size(); ++i) {
        BaseHero* hero = heroes ? heroes->GetHero(selected[i]) : nullptr;
        // Raised even when the hero is null; HandleNewHeroSpawned ignores that, because a
        // dynamic_cast of null gives null. For a real hero the HUD button is bound before the hero
        // is activated and initialised.
        EventManager::OnNewHeroSpawned(hero);
        if (!hero) continue;
        if (!spots.empty()) {
            // Hero i stands on spot i, and heroes beyond the number of spots share spot 0: with
            // two spots, the third hero goes to the first. The random shift of up to 0.3 keeps
            // sharers from standing on exactly the same point.
            engine::Vec3 p = spots[i < spots.size() ? i : 0]->position();
            float x = p.x + RandomUtils::Range(0.0f, 0.3f);
            float y = p.y + RandomUtils::Range(0.0f, 0.3f);
            // Depth follows height, so heroes lower on the map get a smaller z: y = 2.5 gives z =
            // 0.25.
            hero->gameObject()->SetPosition({x, y, y / 10.0f});
        }
        hero->gameObject()->SetActive(true);
        hero->InitHero(true);
    }
    hud->HideFreeHeroButtons();
}

void GameController::HandleNewHeroSpawned(BaseUnit* unit) {
    auto* hero = dynamic_cast<BaseHero*>(unit);
    if (hero && hud) hud->BindHero(hero);
}

void GameController::SetHeroPrevious() {
    heroesPrevious.clear();
    Info& info = BaseUser::Instance().InfoData();
    for (int id : StartGameData::selectedHeroes) {
        // A hero without a saved entry still gets an item, with the level and experience that
        // HeroItem's constructor gives, so the list has one item per selected hero.
        Data::HeroItem item(id);
        if (const Data::HeroItem* saved = info.GetHeroItem(id)) {
            item.Level = saved->Level;
            item.Exp = saved->Exp;
        }
        heroesPrevious.push_back(item);
    }
}

// ---- economy and lives ----

void GameController::HandleNewTowerBuilt(BaseTower* tower) {
    if (!tower) return;
    GameData& data = GameData::Instance();
    // The cost is taken without comparing it with the balance, so whoever builds the tower has to
    // make sure beforehand that it can be paid.
    data.Gold(data.Gold() - tower->cost);
    if (auto* sound = SoundManager::Instance()) sound->PlayTowerBuild();
}

void GameController::HandleSellTower(BaseTower* tower) {
    if (!tower) return;
    GameData& data = GameData::Instance();
    // CurrentWave is 0 until the first wave is called, so a tower sold during the preparation is
    // refunded at the initial rate, and from wave 1 on at the normal one.
    data.Gold(data.Gold() + (data.CurrentWave() < 1 ? tower->GetSellCostInit() : tower->GetSellCost()));
    if (auto* sound = SoundManager::Instance()) sound->PlayTowerSell();
}

void GameController::HandleTowerUpgradeSkill(BaseSkill* skill, int level) {
    if (!skill) return;
    GameData& data = GameData::Instance();
    data.Gold(data.Gold() - skill->GetPrice(level));
}

void GameController::HandleNewEnemySpawned(BaseEnemy* enemy) {
    if (!enemy) return;
    // Counted up here and down in HandleEnemyPassGate or HandleUnitKillAnEnemy. Each enemy must
    // end in exactly one of those two events: a second would end the battle too early, and a
    // missing one would keep it from being won.
    activeEnemy += 1;
    if (waveController) waveController->mapCheckEnemy[enemy->id] += 1;
}

void GameController::HandleEnemyPassGate(BaseEnemy* enemy) {
    if (!enemy) return;
    activeEnemy -= 1;
    if (vibrate && BaseUser::Instance().SettingData().shake != 0) vibrate();
    GameData& data = GameData::Instance();
    data.CurrentHealth(data.CurrentHealth() - enemy->cost);
    // Loss is tested before victory. With 1 life left, a last enemy of cost 1 that escapes brings
    // the lives to 0 and loses the battle, although the field is now empty as well.
    if (data.CurrentHealth() < 1) UpdateUI(false);
    else if (activeEnemy < 1 && lastEnemy) UpdateUI(true);
    if (waveController) waveController->mapCheckEnemy[enemy->id] -= 1;
}

// Pays out a kill: gold in every mode, gems by chance in the modes of RollsGems. The victory test
// comes after the payout, so the last kill's gold and gems are in the state when the result is
// built.
void GameController::HandleUnitKillAnEnemy(BaseEnemy* enemy, BaseUnit*) {
    if (!enemy) return;
    activeEnemy -= 1;
    GameData& data = GameData::Instance();
    data.Gold(data.Gold() + enemy->goldDrop);
    // The gold of the kill rises where the enemy fell.
    if (enemy->goldDrop > 0)
        if (auto* effects = EffectSpawner::Instance())
            if (auto* pop = effects->GetEffect<GemEffect>(18)) {
                // Raised a little above the enemy, because a gem popup from the same kill appears
                // at the effect point itself and the two would overlap.
                pop->SetPosition(enemy->EffectPoint() + engine::Vec3{0, 0.35f, 0});
                pop->Init(enemy->goldDrop, GemEffect::TYPE::GOLD);
            }
    if (RollsGems(StartGameData::selectedMode) && RandomUtils::Range(0, 100) < enemy->chanceDropGem) {
        // The roll spreads around the enemy's drop; a roll below one gem drops nothing (a kill
        // never takes gems, and a lost battle's count never ends below zero).
        const int amount = RandomUtils::Range(enemy->gemDrop - 2, enemy->gemDrop + 2);
        if (amount > 0) {
            data.gem(data._gem + amount);
            if (auto* effects = EffectSpawner::Instance())
                if (auto* pop = dynamic_cast<GemEffect*>(effects->GetEffect(18))) {
                    pop->SetPosition(enemy->EffectPoint());
                    pop->Init(amount, GemEffect::TYPE::GEM);
                }
        }
    }
    if (activeEnemy < 1 && lastEnemy) UpdateUI(true);
    if (IsLiveUnit(enemy))
        if (auto* effects = EffectSpawner::Instance())
            if (BaseEffect* burst = effects->GetEffect(69)) burst->Init(enemy->Position());
    if (waveController) waveController->mapCheckEnemy[enemy->id] -= 1;
}

// ---- start-wave buttons ----

void GameController::HandleWhenButtonPressed(IStartWaveButtonUI* btn) {
    // The gates go along with the position, so that the preview shows the wave of the pressed
    // button.
    if (btn && hud) hud->ShowWaveInfo(btn->ButtonPosition(), btn->ButtonGates());
}

void GameController::HandleWhenStartButtonUnconfirmed(IStartWaveButtonUI*) {
    if (hud) hud->HideWaveInfo();
}

// Calls the next wave, whether or not a countdown was running, and pays gold for the waiting time
// given up. Once all waves have been called, it just closes the preview and shows the bag.
void GameController::HandleWhenStartButtonConfirmed(IStartWaveButtonUI* btn) {
    // Killed before StartWave: the old wait must not go on beside the new wave, and a kill placed
    // later could stop a wait that StartWave begins under the same tag.
    engine::Routines::Kill(WaveController::COROUTINE_WAIT_TAG);
    if (hud) hud->HideWaveInfo();
    if (hud && BaseUser::Instance().TutorialData().IsCompletFirstTutorial()) hud->ShowBag();
    GameData& data = GameData::Instance();
    if (data.CurrentWave() >= data.TotalWave) return;
    // The seconds left on the countdown that this call cuts short (read before the new wave
    // can start a countdown of its own).
    int timeRemain = waveController ? waveController->timeRemain : 0;
    // CurrentWave counts the waves called, while StartWave takes a zero-based index. On the first
    // call w is 0, CurrentWave becomes 1 and StartWave gets 0. The count is raised first, so code
    // run by StartWave already sees the new number.
    int w = data.CurrentWave();
    data.CurrentWave(w + 1);
    if (waveController) waveController->StartWave(w);
    if (timeRemain >= 1) {
        // With 12 seconds left and the default of 3 gold per second, the bonus is 36. With nothing
        // left there is no bonus and no popup.
        int bonus = timeRemain * goldBonusPerSec;
        data.Gold(data.Gold() + bonus);
        if (auto* effects = EffectSpawner::Instance())
            if (auto* pop = dynamic_cast<GemEffect*>(effects->GetEffect(18))) {
                if (btn) pop->SetPosition(btn->ButtonPosition());
                pop->Init(bonus, GemEffect::TYPE::GOLD);
            }
    }
    // Raised for each wave called here, with 0 when no waiting time was cut short, so listeners
    // have to look at the number.
    EventManager::OnIsNextWaveCalledEarly(timeRemain);
}

// ---- end of the battle ----

void GameController::UpdateUI(bool isVictory) {
    // The first result stands. After a loss, enemies still on the field can go on escaping or
    // dying and call this again, and isEndGame turns those calls away. It is set before the
    // routine starts for the same reason.
    if (isEndGame) return;
    if (auto* scenes = NxSceneManager::Instance())
        if (scenes->IsSceneInAnyStack("RewardPopupScene")) return;
    isEndGame = true;
    StartRoutine(IEEndGame(isVictory));
    AnalyticsGamePlay::EndStage();
}

// Packs stars and difficulty into one number, three values to each difficulty. With rate3Star 18,
// rate2Star 6 and 10 lives left the base is 2, and a difficulty value of 1 makes it 2 + 3 = 5.
// Reaching a threshold exactly earns its star count.
int GameController::CalculateStar(bool isVictory) {
    if (StartGameData::selectedMode == Data::GameMode::CHALLENGE) return GetChallengeStar(isVictory);
    GameData& data = GameData::Instance();
    int lives = data.CurrentHealth();
    int star = lives >= data.rate3Star ? 3 : (lives < data.rate2Star ? 1 : 2);
    return star + 3 * int(StartGameData::selectedDifficulty);
}

// Starts from the full count for the difficulty and takes one star off for each condition the
// counters fail. With MaxNumberStarNormal 3, difficulty 0 and one failed condition the result is
// 2. The conditions come from the first local record with the selected map's id; without a record
// or counters a warning is logged and nothing is taken off.
int GameController::GetChallengeStar(bool isVictory) {
    if (!isVictory) return 0;
    int difficulty = int(StartGameData::selectedDifficulty);
    int star = BaseData::Instance().configMap.MaxNumberStarNormal * (difficulty + 1);
    std::shared_ptr<ChallengeData> record;
    auto& data = BaseData::Instance();
    if (data.HasLocalData(LocalDataType::ChallengeMode))
        if (auto all = data.GetAllLocalData<ChallengeData>(LocalDataType::ChallengeMode))
            for (auto& r : *all)
                if (r && r->mapId == StartGameData::selectedMapId) {
                    record = r;
                    break;
                }
    MapDataUse counters;
    if (record && CheckConditionService::GetConditionData(counters)) {
        for (const ChallengeCondition& c : record->Conditions())
            if (!c.IsPass(counters)) star -= 1;
    } else {
        Log::Warning("[Chalenge] Condition not found");
    }
    // Each failed rule costs a star; the count never goes below none.
    star = std::max(star, 0);
    Log::Info("[Challenge] star is: " + std::to_string(star));
    return star;
}

engine::Routine GameController::IEEndGame(bool isVictory) {
    // The frame's wait lets the handler that called UpdateUI finish its own counts before the
    // finish events go out. The second wait gives their listeners a frame before the result is
    // gathered.
    co_await engine::NextFrame{};
    EventManager::OnFinishGame(isVictory);
    EventDispatcherExtension::PostEvent(EventDispatcher::Sender(this), EventID::COMPLETE_GAME_PLAY);
    co_await engine::NextFrame{};
    auto data = std::make_shared<RewardGamePlayData>();
    data->numberStar = CalculateStar(isVictory);
    data->isVictory = isVictory;
    // Level and experience are read from the heroes bound to the HUD. Without a HUD the list stays
    // empty, and later nothing is saved and no level-up is shown.
    if (hud)
        for (BaseHero* hero : hud->BoundHeroes()) {
            Data::HeroItem item(hero->id);
            item.Exp = hero->exp;
            item.Level = hero->level;
            data->listHero.push_back(item);
        }
    GameData& state = GameData::Instance();
    // Must run before gem() is read on the next line, or the record would miss the bonus.
    state.CalculateGemBonus(isVictory);
    data->gem = state.gem();
    data->mapId = StartGameData::selectedMapId;
    // The callback is stored inside the record it uses. Capturing the shared pointer would make
    // the record own itself, and it would never be freed.
    std::weak_ptr<RewardGamePlayData> weak = data;
    data->callback = [weak](PopupCallbackType choice) {
        if (auto d = weak.lock())
            if (resultChoice) resultChoice(choice, *d);
    };
    // Keeps the record alive after the routines have ended; the weak pointers in the callbacks can
    // be locked only while some owner remains.
    resultData = data;
    engine::Routines::Run(IEShowRewardScene(data), engine::Segment::Update, {}, this);
}

engine::Routine GameController::IEShowRewardScene(std::shared_ptr<RewardGamePlayData> data) {
    auto* scenes = NxSceneManager::Instance();
    if (scenes) scenes->Close(false, {});
    // Copied before the delay below, so that the screen opened afterwards belongs to the battle
    // that was played, even if the static selection changes meanwhile.
    Data::GameMode mode = StartGameData::selectedMode;
    // Trial heroes leave the player's saved heroes untouched.
    if (mode != Data::GameMode::HERO_TRIAL) SaveHeroData(*data);
    const auto& rating = ConfigStatics::LEVEL_MAP_REQ_RATING;
    int mapNumber = StartGameData::selectedMapId + 1;
    // The rating list holds map numbers counted from 1, so map id 4 is looked up as 5. The
    // player's records are consulted here, before writeResult below adds this battle to them.
    // Calling back() is fine because a successful find has already shown that the list is not
    // empty.
    if (data->isVictory && !(disableShowRating && disableShowRating()) &&
        StartGameData::selectedDifficulty == Data::DifficultyType::NORMAL &&
        std::find(rating.begin(), rating.end(), mapNumber) != rating.end() && mapNumber <= rating.back() &&
        BaseUser::Instance().InfoData().CheckFirstUnlockMap(StartGameData::selectedMapId,
                                                            StartGameData::selectedDifficulty))
        showRateGameScene = true;
    if (writeResult) writeResult(*data);
    auto* map = Map::MapController::Instance();
    // The map decides how long its closing scene needs; without a map the wait is 2 seconds, and
    // zero or less skips it.
    float delay = map ? map->CalculateTimeDelayEndGame(data->isVictory) : 2.0f;
    if (delay > 0) co_await engine::WaitForSeconds(delay);
    if (hud) hud->SetCanZoomCamera(false);
    // Fetched again, because the scene manager may have gone during the wait.
    scenes = NxSceneManager::Instance();
    switch (mode) {
    case Data::GameMode::CAMPAIGN: {
        EventDispatcherExtension::PostEvent(EventDispatcher::Sender(this), EventID::FINISH_CAMPAIGN, data);
        // Compared with the copy from the start of the battle, as SaveHeroData has already raised
        // the saved levels above.
        auto levelled = GetHeroMaxLevelUpInGame(&data->listHero, heroesPrevious);
        if (!scenes) break;
        if (!levelled.empty()) {
            // The level-up popup comes first and opens the reward popup through its callback. If
            // the record has been released by then, the callback does nothing.
            std::weak_ptr<RewardGamePlayData> weak = data;
            auto openReward = [weak] {
                if (auto d = weak.lock())
                    if (auto* s = NxSceneManager::Instance()) s->PopUp("RewardPopupScene", d);
            };
            scenes->PopUp("HeroLevelUpScene", std::make_shared<HeroLevelUpData>(levelled, openReward));
        } else {
            scenes->PopUp("RewardPopupScene", data);
        }
        break;
    }
    case Data::GameMode::HERO_TRIAL:
    case Data::GameMode::CHALLENGE:
        if (scenes) scenes->PopUp("RewardPopupScene", data);
        break;
    case Data::GameMode::TOURNAMENT: {
        // Without a tournament controller an empty value is sent, so receivers must test it before
        // casting.
        std::any result = tournamentModeController ? tournamentModeController->GetResultEndGameData() : std::any{};
        EventDispatcherExtension::PostEvent(EventDispatcher::Sender(this), EventID::TOURNAMENT_RESULT, result);
        if (scenes) scenes->PopUp("TournamentResultScene", result);
        break;
    }
    // Other modes open no result screen from here.
    default: break;
    }
}

// Merges the battle's values into the saved heroes without ever lowering them: a hero saved at
// level 5 that ends at level 4 stays at 5. Experience and level are compared separately. Heroes
// the player has no saved entry for are skipped, not added.
void GameController::SaveHeroData(const RewardGamePlayData& data) {
    Info& info = BaseUser::Instance().InfoData();
    for (const Data::HeroItem& item : data.listHero) {
        Data::HeroItem* saved = info.GetHeroItem(item.Id);
        if (!saved) continue;
        saved->Exp = std::max(saved->Exp, item.Exp);
        saved->Level = std::max(saved->Level, item.Level);
    }
}

// Returns just the heroes that reached the level cap in this battle. With a cap of 20, a hero
// going from 19 to 20 is listed, one going from 18 to 19 is not, and one that began at 20 is not.
// A hero missing from the earlier list is skipped, and a null list gives an empty result.
std::vector<Data::HeroItem> GameController::GetHeroMaxLevelUpInGame(const std::vector<Data::HeroItem>* listHero,
                                                                    const std::vector<Data::HeroItem>& previous) {
    std::vector<Data::HeroItem> out;
    if (!listHero) return out;
    int cap = LockScene::Instance ? LockScene::Instance->LimitMaxLevelHero : 0;
    for (const Data::HeroItem& item : *listHero) {
        auto it = std::find_if(previous.begin(), previous.end(), [&](const Data::HeroItem& p) { return p.Id == item.Id; });
        if (it == previous.end() || it->Level == cap || it->Level >= item.Level) continue;
        if (item.Level == cap) out.push_back(item);
    }
    return out;
}

// ---- collider look-up ----

namespace {
// The T on a collider's object, looked up again only when the cached entry's collider or T is gone
// (a cached answer is never empty).
template <class T, class Cache>
T* CachedOnCollider(Cache& cache, engine::Collider2D* other) {
    // The key is a raw address, which a new collider may reuse after an old one is destroyed.
    // Comparing the entry's own reference with the collider asked for is what keeps a stale unit
    // from being returned.
    auto it = cache.find(other);
    if (it != cache.end() && it->second.collider.Get() == other && it->second.value) return it->second.value.Get();
    T* found = other->gameObject() ? other->gameObject()->GetComponent<T>() : nullptr;
    // A failed lookup is stored as well, but its empty value fails the test above, so the
    // component is found if it is added later.
    cache[other] = {other, found};
    return found;
}
} // namespace

// Expects a collider that belongs to a unit and logs an error when it does not; callers still have
// to handle null.
BaseUnit* GameController::GetAndUpdateUnit(engine::Collider2D* other) {
    if (!other) return nullptr;
    BaseUnit* unit = CachedOnCollider<BaseUnit>(mapUnitCache, other);
    if (!unit) Log::Error("[GamePlay] Collider without a unit: " + (other->gameObject() ? other->gameObject()->name() : std::string()));
    return unit;
}

// Returns null without logging when the object has no UnitBody, so it can be used to test whether
// there is one.
UnitBody* GameController::GetAndUpdateUnitBody(engine::Collider2D* other) {
    if (!other) return nullptr;
    return CachedOnCollider<UnitBody>(mapUnitBodyCache, other);
}
