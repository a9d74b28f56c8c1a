#pragma once
// The headless battle harness: starts a battle by mode, map, difficulty and seed in a runtime of
// its own, lets a scripted player act on it, steps fixed 1/60 s frames to the end and reports
// what happened. The same seed and script give the same battle frame for frame (`trace` holds
// one fingerprint of the battle per frame). Test and benchmark code only.
//
//   battletest::BattleHarness h({.mapId = 0, .seed = 7});
//   battletest::ScriptedPlayer p;
//   p.CallWave().Build(0, 2).Build(0, 3).Upgrade(2);
//   battletest::BattleResult r = h.Run(p);
#include <algorithm>
#include <any>
#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "meta/quests/tutorial/MapEvent0.h"
#include "meta/quests/tutorial/NewTowerScene.h"
#include "meta/quests/tutorial/TutorialOverlay.h"
#include "meta/quests/tutorial/TutorialScene.h"
#include "meta/quests/tutorial/TutorialTargets.h"
#include "meta/quests/tutorial/TutorialWiring.h"
#include "meta/shop/ShopWiring.h"
#include "battle/game/CheckConditionService.h"
#include "battle/game/GameController.h"
#include "battle/core/GameData.h"
#include "battle/core/StartGameData.h"
#include "battle/core/map/MapController.h"
#include "battle/core/map/MapEvent.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/enemies/EnemySpawner.h"
#include "battle/heroes/BaseHero.h"
#include "battle/heroes/HeroSpawner.h"
#include "battle/interface/controls/HeroButton.h"
#include "battle/interface/controls/InventoryButton.h"
#include "battle/interface/features/BattleItems.h"
#include "battle/interface/controls/SkillButton.h"
#include "battle/interface/controls/StartButtonManager.h"
#include "battle/interface/controls/StartWaveButton.h"
#include "battle/towers/TowerPointController.h"
#include "battle/interface/BattleWiring.h"
#include "battle/interface/hud/UIManager.h"
#include "battle/interface/scenes/BattleScene.h"
#include "battle/interface/scenes/GamePlayScene.h"
#include "battle/towers/BaseTower.h"
#include "battle/towers/TowerSpawner.h"
#include "data/hub/BaseData.h"
#include "data/hub/DataStorage.h"
#include "data/towers/TowerData.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Selectable.h"
#include "foundation/scenes/NxApplication.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/scenes/RootSceneBuilder.h"
#include "foundation/widgets/BlockDoubleClickLoading.h"
#include "foundation/events/EventManager.h"
#include "foundation/util/RandomUtils.h"
#include "state/framework/AutoSaveData.h"
#include "state/framework/StateServices.h"
#include "state/progress/Info.h"
#include "state/shop/ShopData.h"
#include "state/user/BaseUser.h"
#include "state/user/TutorialData.h"

#ifndef GW_ASSETS_DIR
#define GW_ASSETS_DIR "assets"
#endif

namespace battletest {

// What a player has earned outside the battle, as a progressed player meets a later difficulty:
// every hero's level (its skills learned as far as the level allows) and the levels of the
// star trees. The defaults are a new player's.
struct Progress {
    int heroLevel = 1;
    int starTree = 0;  // every silver-star tree (the four towers and the heroes), 0-5
    int purple = 0;    // every purple tree, 0-5
    bool purpleTowers = false;  // the purple top towers (each kind's third branch) bought in the shop
    bool operator==(const Progress&) const = default;
};

struct BattleOptions {
    Data::GameMode mode = Data::GameMode::CAMPAIGN;
    int mapId = 0;
    int mapDataId = -1;  // -1: the map's own file
    Data::DifficultyType difficulty = Data::DifficultyType::NORMAL;
    uint64_t seed = 1;
    std::vector<int> heroes{};
    int64_t maxFrames = 60LL * 60 * 30;  // 30 minutes of battle
    // A map file to play instead of the shipped one of `mapId` (campaign), as table text.
    std::optional<std::string> mapFile{};
    Progress progress{};
    // The item uses the battle allows, as the screen that starts it sets them (the world map and
    // the hero trial: 1000, no limit).
    int itemUses = 1000;
    // Runs on the fresh player records before the battle is built (a test's loadout: runes worn,
    // hero levels).
    std::function<void()> preparePlayer{};
    // Run() ends as the game's battle screen does: the result popup of a campaign, challenge or
    // hero-trial battle shows after the end's delay and plays until its gem count has finished
    // (BattleHarness::PlayResultPopup); the result is read before it opens.
    bool resultPopup = true;
    // The first map's tutorial is behind the player, as on every battle but a new player's very
    // first: map 0 then runs its script as a replay does (the royal guards stand, the staged
    // fights are gone). With false the battle is opened the game's way (the root scene, its
    // scene manager, the screen "GamePlay"), so that the scripts' popups open (map 0's lessons,
    // the new towers of maps 1-4), and the harness answers them with a player's taps
    // (BattleHarness::AnswerScreens) before the player's own orders go on.
    bool tutorialDone = true;
};

struct BattleResult {
    bool ended = false;  // the result record was built before maxFrames
    bool victory = false;
    int stars = 0;
    int lives = 0;
    int totalLives = 0;  // the lives the battle started with
    int threeStarLives = 0;  // the lives kept that earn a campaign battle its three stars
    int gold = 0;
    int gems = 0;
    int kills = 0;
    int escapes = 0;
    int wavesStarted = 0;
    int64_t frames = 0;
    std::vector<uint64_t> trace;
    int skillCasts = 0, itemUses = 0;  // by the player's quick hands (ScriptedPlayer)
    bool resultShown = false;  // the result popup played to the end of its gem count
};

class BattleHarness;

// Orders done one after another, each as soon as it can be done (a build waits for its gold, a
// wave call for a shown start-wave button); an order that can never be done is dropped.
class ScriptedPlayer {
public:
    enum class Kind { Build, Upgrade, Sell, CallWave, UseItem, WaitFrames, Skill, MoveHero };
    struct Order {
        Kind kind;
        int a = 0, b = 0;
        engine::Vec3 at;
    };
    enum class Outcome { Done, Wait, Drop };

    ScriptedPlayer& Build(int kind, int spot) { return Add({Kind::Build, kind, spot, {}}); }
    // At level 2 the next level is a top tower on `branch` (0, 1 or 2); kChooseBranch lets the
    // harness choose as a player who tries every top tower would (BattleHarness::Upgrade).
    static constexpr int kChooseBranch = -1;
    ScriptedPlayer& Upgrade(int spot, int branch = 1) { return Add({Kind::Upgrade, spot, branch, {}}); }
    ScriptedPlayer& Sell(int spot) { return Add({Kind::Sell, spot, 0, {}}); }
    // One level of skill slot `slot` of the top-level tower on `spot` (waits for its gold).
    ScriptedPlayer& Skill(int spot, int slot) { return Add({Kind::Skill, spot, slot, {}}); }
    ScriptedPlayer& CallWave() { return Add({Kind::CallWave, 0, 0, {}}); }
    // Hero `heroId` sent to `at` as a tap on the ground sends the selected hero (a hero that is
    // dead or cannot be commanded just then is not moved).
    ScriptedPlayer& MoveHero(int heroId, engine::Vec3 at) { return Add({Kind::MoveHero, heroId, 0, at}); }
    ScriptedPlayer& UseItem(int id, engine::Vec3 at) { return Add({Kind::UseItem, id, 0, at}); }
    ScriptedPlayer& Wait(int frames) { return Add({Kind::WaitFrames, frames, 0, {}}); }
    // Quick hands, beside the orders: every half second each ready hero skill is cast where it
    // finds a crowd (`castHeroSkills`) and one owned item is used on the densest crowd
    // (`useItems`), through the skill buttons and the item bar as a player's taps use them.
    bool castHeroSkills = false;
    bool useItems = false;
    int skillCasts = 0, itemUses = 0;
    int64_t frame = 0;
    // Calls every later wave as soon as its button shows, after the orders ran out.
    ScriptedPlayer& CallWavesEarly(bool on = true) {
        callWavesEarly = on;
        return *this;
    }

    // One frame of the player: at most one order is done.
    inline void Act(BattleHarness& h);
    size_t Pending() const { return orders.size() - next; }

    std::vector<Order> orders;
    size_t next = 0;
    bool callWavesEarly = false;
    int waited = 0;
    std::vector<std::string> dropped;

private:
    ScriptedPlayer& Add(Order o) {
        orders.push_back(o);
        return *this;
    }
};

class BattleHarness {
public:
    using Outcome = ScriptedPlayer::Outcome;

    explicit BattleHarness(BattleOptions options = {}) : options_(std::move(options)) {}
    ~BattleHarness() { Stop(); }
    BattleHarness(const BattleHarness&) = delete;
    BattleHarness& operator=(const BattleHarness&) = delete;

    // Loads the shipped tables once per process.
    static void LoadStaticData() {
        static bool loaded = false;
        engine::Resources::SetRoot(GW_ASSETS_DIR);
        // The player's records read the game's tables and clock as in the game: without this a
        // hero's level, skills and the star trees never reach the battle, which then plays the
        // heroes and towers of a player with no progress whatever the options ask.
        StateServices::UseGameServices();
        // A battle grants and spends through the shop's road, as in the game.
        ShopWiring::InstallRewardRoad();
        // A battle's end writes its result and routes the result screen's choice as in the game.
        BattleWiring::InstallResultRoad();
        // Every map plays with the script the game runs on it (map 0's royal guards, the elf
        // guards of maps 3 and 4, the scenes of maps 7 and 9, ...).
        TutorialWiring::RegisterComponents();
        if (loaded && BaseData::Instance().HasLocalData(LocalDataType::EnemyNormal)) return;
        DataStorage().LoadData();
        loaded = true;
    }

    void Start() {
        if (runtime_) return;
        LoadStaticData();
        StateServices::Content().MaxNumberMap =
            std::max<int>(StateServices::Content().MaxNumberMap, int(BaseData::Instance().map_data.size()));
        StateServices::Limits().LimitNumberMap =
            std::max<int>(StateServices::Limits().LimitNumberMap, int(BaseData::Instance().map_data.size()));
        BaseUser::ResetInstance();
        BaseUser::Instance().InitData();
        ApplyProgress(options_.progress, options_.heroes);
        if (options_.tutorialDone) BaseUser::Instance().TutorialData().skipMap0 = 1;
        AutoSaveData::ClearStack();
        if (options_.preparePlayer) options_.preparePlayer();
        if (options_.mapFile) {
            auto& files = BaseData::Instance().map_data;
            if (int(files.size()) <= options_.mapId) files.resize(size_t(options_.mapId) + 1);
            replacedFile_ = files[size_t(options_.mapId)];
            std::string path = "tests/battle_map_" + std::to_string(options_.mapId);
            engine::Resources::AddText(path, *options_.mapFile);
            files[size_t(options_.mapId)] = path;
        }
        engine::RuntimeOptions ro;
        ro.headless = true;
        ro.assetsDir = GW_ASSETS_DIR;
        runtime_ = std::make_unique<engine::Runtime>(ro);
        RandomUtils::Seed(options_.seed);
        if (ViaScreens()) {
            StartViaScreens();
        } else {
            ChooseBattle();
            runtime_->RegisterScene("GamePlay", [this](engine::Scene&) { controller_ = BattleScene::Build(); });
            runtime_->LoadScene("GamePlay");
            // As the battle's scene does when it shows: a challenge counts what its conditions ask.
            CheckConditionService::Instance().Init(options_.mode);
            controller_->PlayGame();
        }
        kill_ = EventManager::CombatEvent::Handler([this](BaseEnemy*, BaseUnit*) { ++result_.kills; });
        escape_ = EventManager::EnemyEvent::Handler([this](BaseEnemy*) { ++result_.escapes; });
        wave_ = EventManager::WaveEvent::Handler([this](int) { ++result_.wavesStarted; });
        EventManager::UnitKillAnEnemy.Add(kill_);
        EventManager::EnemyPassGate.Add(escape_);
        EventManager::NewWaveStarted.Add(wave_);
    }

    // The battle's choices, as the screen that starts it makes them.
    void ChooseBattle() {
        using Gameplay::StartGameData;
        StartGameData::ChooseMap(options_.mapId);
        if (options_.mapDataId >= 0) StartGameData::ChooseMapData(options_.mapDataId);
        StartGameData::ChooseDifficulty(options_.difficulty);
        StartGameData::ChooseMode(options_.mode);
        StartGameData::ChooseHeroes(&options_.heroes);
        StartGameData::ChooseNumberItem(options_.itemUses);
    }

    // Opened as the game opens a battle: the root scene and its scene manager, then the screen
    // "GamePlay", which starts the battle when it shows.
    bool ViaScreens() const { return !options_.tutorialDone; }
    void StartViaScreens() {
        NxApplication::Clear();
        RootSceneBuilder::ExtraObjects().clear();
        GamePlayScene::Register();
        TutorialWiring::Install();
        runtime_->RegisterScene(RootSceneBuilder::SCENE_NAME, RootSceneBuilder::Build);
        runtime_->LoadScene(RootSceneBuilder::SCENE_NAME);
        runtime_->Step();
        ChooseBattle();
        NxSceneManager* scenes = NxSceneManager::Instance();
        if (!scenes) return;
        for (int i = 0; i < 600 && scenes->IsBusy(); ++i) runtime_->Step();
        scenes->Screen("GamePlay");
        for (int i = 0; i < 60 * 20 && !(GameController::Instance() && GameController::Instance()->startUpDone); ++i)
            runtime_->Step();
        controller_ = GameController::Instance();
    }

    // Writes `p` into the player's records (before the battle reads them).
    static void ApplyProgress(const Progress& p, const std::vector<int>& heroes) {
        if (p == Progress{}) return;
        auto& info = BaseUser::Instance().InfoData();
        // The list is indexed by hero id; a battle's heroes have their entries.
        for (int id : heroes)
            while (id >= 0 && int(info.Heroes.size()) <= id) info.Heroes.emplace_back(int(info.Heroes.size()));
        const int skill = std::clamp(p.heroLevel / 6, 0, 5);
        for (auto& hero : info.Heroes) {
            hero.Level = p.heroLevel;
            for (auto& s : hero.passives) s.level = skill;
            for (auto& s : hero.actives) s.level = std::max(1, skill);
        }
        for (auto& u : info.TowerUpgrades) u.Level = p.starTree;
        for (auto& u : info.TowerUpgradesStarPurple) u.Level = p.purple;
        if (p.purpleTowers)
            for (int kind = 0; kind < 4; ++kind) BaseUser::Instance().ShopData().SetUnlockTowerPurple(kind);
    }

    void Stop() {
        if (!runtime_) return;
        resultPopup_.Reset();
        EventManager::UnitKillAnEnemy.Remove(kill_);
        EventManager::EnemyPassGate.Remove(escape_);
        EventManager::NewWaveStarted.Remove(wave_);
        if (ViaScreens()) engine::Input::Reset();
        runtime_.reset();
        controller_ = nullptr;
        if (ViaScreens()) {
            NxApplication::Clear();
            engine::Time::SetTimeScale(1);
        }
        AutoSaveData::ClearStack();
        if (replacedFile_) {
            BaseData::Instance().map_data[size_t(options_.mapId)] = *replacedFile_;
            replacedFile_.reset();
        }
    }

    // One frame; false once the result record is built (or the frame budget is spent).
    bool Step(ScriptedPlayer* player = nullptr) {
        Start();
        const bool held = ViaScreens() && AnswerScreens();
        if (player && !held) player->Act(*this);
        runtime_->Step();
        ++result_.frames;
        result_.trace.push_back(Fingerprint());
        return !Finished() && result_.frames < options_.maxFrames;
    }

    // Steps `frames` frames (or until the battle is over).
    void StepFrames(int64_t frames, ScriptedPlayer* player = nullptr) {
        for (int64_t i = 0; i < frames; ++i)
            if (!Step(player)) return;
    }
    // Steps until `done` holds; false when the frame budget ran out first.
    bool StepUntil(const std::function<bool()>& done, int64_t budget = 60LL * 60 * 10) {
        for (int64_t i = 0; i < budget; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    BattleResult Run(ScriptedPlayer& player) {
        Start();
        while (Step(&player)) {
        }
        BattleResult r = Result();
        r.skillCasts = player.skillCasts;
        r.itemUses = player.itemUses;
        if (options_.resultPopup && Finished()) {
            r.resultShown = PlayResultPopup() != nullptr;
            CloseResultPopup();
        }
        return r;
    }
    BattleResult Run() {
        ScriptedPlayer none;
        return Run(none);
    }

    bool Finished() const { return controller_ && controller_->resultData != nullptr; }

    // ---- the result popup, as the battle screen shows it at the end (no scene manager here) ----

    // The result popup of the ended battle, opened after the end's delay and played until its gem
    // count has finished and the battle behind it stopped (the presentation's animation sounds the
    // stars and starts the count). None for a battle not ended, a tournament (it has a result
    // screen of its own) or a count that never finished within `budget` frames. The frames it
    // plays are not the battle's (`frames` and `trace` stop at the end).
    RewardPopupScene* PlayResultPopup(int64_t budget = 60LL * 20) {
        RewardPopupScene* p = ShowResultPopup();
        for (int64_t i = 0; p && i < budget && !(p->canClickAds && engine::Time::timeScale() == 0); ++i) runtime_->Step();
        return p && p->canClickAds ? p : nullptr;
    }
    // Opens the popup after the end's delay without playing it further.
    RewardPopupScene* ShowResultPopup() {
        if (RewardPopupScene* p = resultPopup_.Get()) return p;
        if (!Finished() || Gameplay::StartGameData::selectedMode == Data::GameMode::TOURNAMENT) return nullptr;
        auto* map = Map::MapController::Instance();
        const float delay = map ? map->CalculateTimeDelayEndGame(controller_->resultData->isVictory) : 2.0f;
        for (int64_t i = 0; i < int64_t(delay * 60) + 1; ++i) runtime_->Step();
        engine::Object* root = engine::Object::Create("RewardPopupScene");
        auto* p = root->AddComponent<RewardPopupScene>();
        resultPopup_ = engine::Ref<RewardPopupScene>(p);
        p->OnSet(std::any(controller_->resultData));
        p->OnShow();
        return p;
    }
    RewardPopupScene* ResultPopup() const { return resultPopup_.Get(); }
    // Closes it as a choice does: the battle clock runs again.
    void CloseResultPopup() {
        if (RewardPopupScene* p = resultPopup_.Get()) engine::Object::Destroy(p->gameObject());
        resultPopup_.Reset();
        if (runtime_) runtime_->Step();
    }

    BattleResult Result() const {
        BattleResult r = result_;
        auto& data = Gameplay::GameData::Instance();
        r.lives = data.CurrentHealth();
        r.totalLives = data.TotalHealth;
        r.threeStarLives = data.rate3Star;
        r.gold = data.Gold();
        if (controller_ && controller_->resultData) {
            r.ended = true;
            r.victory = controller_->resultData->isVictory;
            r.stars = controller_->resultData->numberStar;
            r.gems = controller_->resultData->gem;
        }
        return r;
    }

    // ---- what a player can do (the steps of the tower ring menu and the start-wave button) ----

    // The map's build spots in the order of its children. A map makes them all when it loads,
    // so the list is looked up once per map and kept while the map and every spot live (a
    // player asks for a spot every frame).
    const std::vector<TowerPointController*>& Spots() const {
        auto* map = Map::MapController::Instance();
        bool kept = map && spotsMap_ == map && !spots_.empty();
        // Every spot is looked at only when one was freed since the last look.
        if (kept && spotsFreed_ == TowerPointController::freed) return spots_;
        for (size_t i = 0; kept && i < spots_.size(); ++i) kept = spotRefs_[i] == spots_[i];
        spotsFreed_ = TowerPointController::freed;
        if (kept) return spots_;
        spotsMap_.Reset();
        spotRefs_.clear();
        spots_.clear();
        if (!map) return spots_;
        spots_ = map->gameObject()->GetComponentsInChildren<TowerPointController>(true);
        if (spots_.empty()) return spots_;  // not loaded yet: looked up again next time
        spotsMap_ = engine::Ref<Map::MapController>(map);
        for (TowerPointController* spot : spots_) spotRefs_.emplace_back(spot);
        return spots_;
    }

    TowerPointController* Spot(int index) const {
        const auto& spots = Spots();
        return index >= 0 && index < int(spots.size()) ? spots[size_t(index)] : nullptr;
    }

    // The gold of building or upgrading to a tower variant; none when the table has no such row.
    static std::optional<int> TowerCost(int kind, int level, int branch) {
        static const LocalDataType keys[] = {LocalDataType::Archer, LocalDataType::Barrack, LocalDataType::Mage,
                                             LocalDataType::Golem, LocalDataType::ElfBarrack};
        if (kind < 0 || kind > 4) return std::nullopt;
        auto& data = BaseData::Instance();
        if (!data.HasLocalData(keys[kind]) || branch + level >= data.GetNumberFromMap(keys[kind])) return std::nullopt;
        auto row = data.GetLocalData<BaseTowerData>(keys[kind], branch + level);
        if (!row) return std::nullopt;
        return row->cost;
    }

    // The same, kept for this battle: an order that waits for its gold asks every frame, and the
    // tables do not change while a battle runs.
    std::optional<int> CostOf(int kind, int level, int branch) const {
        const std::array<int, 3> key{kind, level, branch};
        auto it = costs_.find(key);
        if (it == costs_.end()) it = costs_.emplace(key, TowerCost(kind, level, branch)).first;
        return it->second;
    }

    // Before the map has started nothing can be built yet.
    bool MapReady() const {
        auto* map = Map::MapController::Instance();
        return map && !map->path.empty() && controller_ && controller_->startUpDone &&
               Gameplay::GameData::Instance().TotalWave > 0;
    }

    Outcome Build(int kind, int spotIndex) {
        if (!MapReady()) return Outcome::Wait;
        TowerPointController* spot = Spot(spotIndex);
        auto cost = CostOf(kind, 0, 0);
        if (!spot || spot->myTower || !cost || !Gameplay::GameData::Instance().CheckTowerUnlock(kind, 0, 0))
            return Outcome::Drop;
        if (Gameplay::GameData::Instance().Gold() < *cost) return Outcome::Wait;
        BaseTower* tower = TowerSpawner::Instance() ? TowerSpawner::Instance()->GetTower(kind, 0, 0) : nullptr;
        if (!tower) return Outcome::Drop;
        spot->SetMarkerVisible(false);
        tower->InitTower(spot);
        spot->myTower = tower;
        EventManager::OnNewTowerBuilt(tower);
        return Outcome::Done;
    }

    // One level up as the ring does it: levels 0 and 1 to the next level, level 2 to the top
    // level on branch `branchAtTop` (0, 1 or 2); nothing past the top. With
    // ScriptedPlayer::kChooseBranch the top towers of a kind are taken in turn in one battle
    // (the first raised to the top on one branch, the next on the following one, among the
    // branches the player has unlocked), the turn starting on a branch that moves with the map, so
    // over a campaign every top tower stands on the best spot somewhere.
    Outcome Upgrade(int spotIndex, int branchAtTop = 1) {
        TowerPointController* spot = Spot(spotIndex);
        BaseTower* cur = spot ? spot->myTower : nullptr;
        if (!cur || cur->level >= 3) return Outcome::Drop;
        const int level = cur->level + 1;
        int branch = 0;
        if (level == 3) {
            branch = branchAtTop == ScriptedPlayer::kChooseBranch ? ChosenBranch(cur->id) : branchAtTop;
            if (branch < 0) return Outcome::Drop;
        }
        auto cost = CostOf(cur->id, level, branch);
        if (!cost || !Gameplay::GameData::Instance().CheckTowerUnlock(cur->id, level, branch)) return Outcome::Drop;
        if (Gameplay::GameData::Instance().Gold() < *cost) return Outcome::Wait;
        EventManager::OnUpgradeTower(cur);
        BaseTower* next = cur->OnUpgrade(branch);
        if (!next) return Outcome::Drop;
        spot->myTower = next;
        EventManager::OnNewTowerBuilt(next);
        if (level == 3 && branchAtTop == ScriptedPlayer::kChooseBranch) ++topsRaised_[size_t(std::clamp(cur->id, 0, 4))];
        return Outcome::Done;
    }

    // The branch the turn gives the next top tower of kind `kind`: the turn runs over the branches
    // the player has unlocked (-1: none is).
    int ChosenBranch(int kind) const {
        std::vector<int> open;
        for (int branch = 0; branch < 3; ++branch)
            if (CostOf(kind, 3, branch) && Gameplay::GameData::Instance().CheckTowerUnlock(kind, 3, branch)) open.push_back(branch);
        if (open.empty()) return -1;
        const int turn = topsRaised_[size_t(std::clamp(kind, 0, 4))] + options_.mapId;
        return open[size_t(turn) % open.size()];
    }

    Outcome Sell(int spotIndex) {
        TowerPointController* spot = Spot(spotIndex);
        BaseTower* tower = spot ? spot->myTower : nullptr;
        if (!tower) return Outcome::Drop;
        tower->OnSell();
        EventManager::OnTowerSold(tower);
        EventManager::OnDeselectUnit(tower);
        spot->myTower = nullptr;
        spot->SetMarkerVisible(true);
        TowerSpawner::Instance()->PushTower(tower);
        return Outcome::Done;
    }

    // A skill slot of a tower at the top of its line one level up, paid as the ring menu pays it.
    Outcome UpgradeSkill(int spotIndex, int slot) {
        TowerPointController* spot = Spot(spotIndex);
        BaseTower* tower = spot ? spot->myTower : nullptr;
        if (!tower || tower->level < 3) return Outcome::Drop;
        if (slot < 0 || slot >= int(tower->mySkills.size())) return Outcome::Drop;
        const Skills& s = tower->mySkills[size_t(slot)];
        BaseSkill* skill = s.skill.Get();
        if (!skill || s.level >= BaseSkill::MAX_LEVEL - 1) return Outcome::Drop;
        if (Gameplay::GameData::Instance().Gold() < skill->GetPrice(s.level + 1)) return Outcome::Wait;
        tower->OnUpgradeSkill(slot);
        EventManager::OnUpgradeSkill(skill, tower->mySkills[size_t(slot)].level);
        return Outcome::Done;
    }

    // A battle hero sent to a point, as the player's tap on the ground with the hero selected.
    Outcome MoveHero(int heroId, engine::Vec3 at) {
        if (!MapReady()) return Outcome::Wait;
        auto* spawner = HeroSpawner::Instance();
        BaseHero* hero = spawner ? spawner->GetHeroActive(heroId) : nullptr;
        if (!hero || hero->isDead || !hero->movementModule.CanControl) return Outcome::Drop;
        hero->HandleOnSelectPosition(at);
        return Outcome::Done;
    }

    // Taps a shown start-wave button twice (preview, then confirmation).
    Outcome CallNextWave() {
        if (!MapReady()) return Outcome::Wait;
        auto* buttons = StartButtonManager::Instance();
        if (!buttons) return Outcome::Wait;
        auto shown = buttons->ShownButtons();
        if (shown.empty()) return Outcome::Wait;
        shown.front()->OnClick();
        shown.front()->OnClick();
        return Outcome::Done;
    }

    // Item `id` fired at `at` as the item bar does it: the item's button pressed, then the tap on
    // the battlefield (an item the player owns none of, or cooling down, is not used). A test
    // that counts uses without the item bar installs `itemUser` instead.
    std::function<bool(int, engine::Vec3)> itemUser;
    Outcome UseItem(int id, engine::Vec3 at) {
        if (itemUser) return itemUser(id, at) ? Outcome::Done : Outcome::Wait;
        if (!MapReady()) return Outcome::Wait;
        auto* bag = InventoryButton::Instance();
        ItemButton* b = bag ? bag->Button(id) : nullptr;
        if (!b || !b->myItem || b->Owned() < 1 || bag->NumberItem <= 0) return Outcome::Drop;
        if (!b->isAvailable) return Outcome::Wait;
        const int before = b->Owned();
        b->OnPressed();
        Tap(at);
        return b->Owned() < before ? Outcome::Done : Outcome::Drop;
    }

    // What a player does while a script's popup waits (a battle opened via the screens), a frame
    // at a time: a story dialog is tapped through, a lesson's pointer is tapped where its hand
    // points, a guide hint on its control, a new-tower popup closed with its button; during the
    // lessons of waves each wave is called as its button shows. True while a popup or map 0's
    // lessons hold the battle (the player's own orders wait).
    bool AnswerScreens() {
        if (tapPhase_ == 1) {
            engine::Input::SimulateMouseUp(tapAt_);
            tapPhase_ = 2;
            return true;
        }
        if (tapPhase_ == 2) {
            tapPhase_ = 0;
            return true;
        }
        if (tapWait_ > 0) {
            --tapWait_;
            return true;
        }
        auto* map = Map::MapController::Instance();
        auto* lessons = map ? map->gameObject()->GetComponent<Tutorial::MapEvent0>() : nullptr;
        const bool inLessons = lessons && lessons->enabled() && lessons->count < 9;
        NxSceneManager* scenes = NxSceneManager::Instance();
        if (!scenes) return inLessons;
        if (BlockDoubleClickLoading* guard = BlockDoubleClickLoading::instance.Get(); guard && guard->IsBlocking()) return true;
        if (scenes->IsBusy()) return true;
        std::optional<engine::Vec2> at;
        int settle = 3;
        Tutorial::TutorialOverlay* hint = nullptr;
        if (lessons)
            for (auto* r : {&lessons->selectZiriSkillTutorial, &lessons->selectZiriIconTutorial,
                            &lessons->selectInventoryIconTutorial, &lessons->selectRorozIconTutorial})
                if (auto* o = r->Get(); o && o->gameObject()->activeInHierarchy()) hint = o;
        if (auto* pointer = Tutorial::TutorialScene::Instance; pointer && pointer->Running()) {
            at = pointer->HandScreen();
        } else if (scenes->IsSceneActive("DialogPopupScene")) {
            at = engine::Vec2{640, 420};
            settle = 40;  // the reading's closing step runs on real seconds
        } else if (hint && hint->tap) {
            at = Tutorial::Targets::ScreenOfUI(hint->tap->gameObject());
        } else if (scenes->IsSceneActive(Tutorial::NewTowerScene::SCENE_NAME)) {
            if (NxController* popup = scenes->GetController(Tutorial::NewTowerScene::SCENE_NAME))
                for (auto* b : popup->gameObject()->GetComponentsInChildren<engine::ui::Button>())
                    if (b->gameObject()->name() == "BtnClose") b->Press();
            tapWait_ = settle;
            return true;
        }
        if (at) {
            tapAt_ = *at;
            engine::Input::SimulateMouseMove(tapAt_);
            engine::Input::SimulateMouseDown(tapAt_);
            tapPhase_ = 1;
            tapWait_ = settle;
            return true;
        }
        if (inLessons && lessons->count >= 6 && scenes->PopUpStack().empty()) CallNextWave();
        return inLessons || !scenes->PopUpStack().empty();
    }

    // A tap on the battlefield at `at`, as the camera reports it to the HUD.
    void Tap(engine::Vec3 at) {
        if (auto* ui = UIManager::Instance()) ui->CameraController_Instance_OnTap(at);
    }

    // The densest crowd of enemies on the field: the enemy with the most others within `radius`
    // (itself counted; ties: the one listed first). Empty when no enemy walks.
    struct Crowd {
        engine::Vec3 at;
        int size = 0;
    };
    Crowd DensestCrowd(float radius = 1.5f, const std::function<bool(engine::Vec3)>& allowed = {}) const {
        Crowd best;
        auto* spawner = EnemySpawner::Instance();
        if (!spawner) return best;
        const auto& enemies = spawner->ActiveEnemies();
        for (BaseEnemy* e : enemies) {
            if (!e || e->IsDeath()) continue;
            const engine::Vec3 at = e->Position();
            if (allowed && !allowed(at)) continue;
            int n = 0;
            for (BaseEnemy* o : enemies)
                if (o && !o->IsDeath() && engine::Vec2::Distance(o->Position().xy(), at.xy()) <= radius) ++n;
            if (n > best.size) best = {at, n};
        }
        return best;
    }

    // Every ready hero skill cast where it finds at least `minCrowd` enemies: a skill aimed at a
    // point at the densest crowd in its reach, one cast where the hero stands when so many stand
    // about him. Returns the casts made.
    int CastReadySkills(int minCrowd = 2) {
        auto* ui = UIManager::Instance();
        if (!ui || !MapReady()) return 0;
        int casts = 0;
        for (HeroButton* hb : ui->listBtnHero) {
            SkillButton* b = hb ? hb->Skill() : nullptr;
            BaseHero* hero = b ? b->hero.Get() : nullptr;
            if (!hero || !b->IsAvailable()) continue;
            Unit::BaseSkillHero* skill = hero->skillModule.GetSkillCurrent();
            if (!skill) continue;
            if (!skill->moveToUse) {
                const engine::Vec3 me = hero->Position();
                Crowd c = DensestCrowd(2.0f, [&](engine::Vec3 p) { return engine::Vec2::Distance(p.xy(), me.xy()) <= 2.0f; });
                if (c.size < minCrowd) continue;
                b->OnPressed();
                if (b->isSelected) Tap(me);
            } else {
                Crowd c = DensestCrowd(1.5f, [&](engine::Vec3 p) { return hero->skillModule.CheckUseSkillInRange(p); });
                if (c.size < minCrowd) continue;
                b->OnPressed();
                if (!b->isSelected) continue;
                Tap(c.at);
            }
            ++casts;
        }
        return casts;
    }

    // One owned, ready item used on the densest crowd when it holds at least `minCrowd` enemies,
    // or any two once the battle has cost a life (the items in the bar's order). Returns whether
    // one was used.
    bool UseItemOnCrowd(int minCrowd = 4) {
        auto* bag = InventoryButton::Instance();
        if (!bag || itemUser || !MapReady() || bag->NumberItem <= 0) return false;
        Crowd c = DensestCrowd();
        auto& data = Gameplay::GameData::Instance();
        const bool pressed = data.CurrentHealth() < data.TotalHealth;
        if (c.size < (pressed ? std::min(2, minCrowd) : minCrowd)) return false;
        for (ItemButton* b : bag->myItemButton)
            if (b && b->myItem && b->isAvailable && b->Owned() > 0)
                return UseItem(b->myItem->id, c.at) == Outcome::Done;
        return false;
    }

    GameController* Controller() const { return controller_; }
    engine::Runtime* Runtime() const { return runtime_.get(); }
    const BattleOptions& Options() const { return options_; }

private:
    // FNV-1a over the eight bytes of each value, low byte first. A zero byte leaves the xor as it
    // was, so the zero bytes above a value's highest set byte are one multiply by a power of the
    // prime (the same number, mod 2^64, as a multiply a byte): most values here are small.
    static constexpr uint64_t kFnvPrime = 1099511628211ull;
    static constexpr std::array<uint64_t, 9> kFnvPowers = [] {
        std::array<uint64_t, 9> p{};
        p[0] = 1;
        for (size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * kFnvPrime;
        return p;
    }();

    uint64_t Fingerprint() const {
        uint64_t h = 1469598103934665603ull;
        auto mix = [&](int64_t v) {
            const uint64_t u = uint64_t(v);
            const int bytes = u == 0 ? 0 : (71 - std::countl_zero(u)) / 8;  // up to the highest set byte
            for (int i = 0; i < bytes; ++i) {
                h ^= (u >> (i * 8)) & 0xff;
                h *= kFnvPrime;
            }
            h *= kFnvPowers[size_t(8 - bytes)];
        };
        auto& data = Gameplay::GameData::Instance();
        mix(data.Gold());
        mix(data.CurrentHealth());
        mix(data.CurrentWave());
        mix(controller_ ? controller_->activeEnemy : -1);
        if (auto* spawner = EnemySpawner::Instance())
            for (BaseEnemy* e : spawner->ActiveEnemies()) {
                engine::Vec3 p = e->Position();
                mix(e->id);
                mix(int64_t(p.x * 1000));
                mix(int64_t(p.y * 1000));
                mix(int64_t(e->health * 100));
            }
        return h;
    }

    BattleOptions options_;
    std::optional<std::string> replacedFile_;
    std::unique_ptr<engine::Runtime> runtime_;
    GameController* controller_ = nullptr;
    BattleResult result_;
    mutable engine::Ref<Map::MapController> spotsMap_;
    mutable std::vector<engine::Ref<TowerPointController>> spotRefs_;
    mutable std::vector<TowerPointController*> spots_;
    mutable uint64_t spotsFreed_ = 0;  // TowerPointController::freed when the spots were last looked at
    mutable std::map<std::array<int, 3>, std::optional<int>> costs_;
    std::array<int, 5> topsRaised_{};  // top towers raised per kind on the player's choice
    engine::Ref<RewardPopupScene> resultPopup_;
    int tapPhase_ = 0, tapWait_ = 0;   // a tap in progress (1: down, 2: up) and the frames it settles
    engine::Vec2 tapAt_{};
    EventManager::CombatEvent::Handler kill_;
    EventManager::EnemyEvent::Handler escape_;
    EventManager::WaveEvent::Handler wave_;
};

inline void ScriptedPlayer::Act(BattleHarness& h) {
    if ((castHeroSkills || useItems) && ++frame % 30 == 0) {
        if (castHeroSkills) skillCasts += h.CastReadySkills();
        if (useItems && h.UseItemOnCrowd()) ++itemUses;
    }
    if (next >= orders.size()) {
        if (callWavesEarly) h.CallNextWave();
        return;
    }
    const Order& o = orders[next];
    Outcome out = Outcome::Drop;
    switch (o.kind) {
    case Kind::Build: out = h.Build(o.a, o.b); break;
    case Kind::Upgrade: out = h.Upgrade(o.a, o.b); break;
    case Kind::Sell: out = h.Sell(o.a); break;
    case Kind::CallWave: out = h.CallNextWave(); break;
    case Kind::UseItem: out = h.UseItem(o.a, o.at); break;
    case Kind::Skill: out = h.UpgradeSkill(o.a, o.b); break;
    case Kind::MoveHero: out = h.MoveHero(o.a, o.at); break;
    case Kind::WaitFrames:
        out = ++waited >= o.a ? Outcome::Done : Outcome::Wait;
        if (out == Outcome::Done) waited = 0;
        break;
    }
    if (out == Outcome::Wait) return;
    if (out == Outcome::Drop) dropped.push_back("order " + std::to_string(next));
    ++next;
}

// A map file of one wave of `enemies` tough walkers (kind 11) at the gate of the one-gate map 0,
// all out in the first frame, with health and lives enough that neither deaths nor escapes end the battle while a
// benchmark measures frames.
inline std::string CrowdMapFile(int enemies) {
    std::string text =
        "wave,no,time,enemy_id,gate,lane,gold,health,time_show_button_next,time_auto_next_wave,rate_3_star,"
        "rate_2_star,tower_lock\n";
    for (int i = 0; i < enemies; ++i) {
        text += "0," + std::to_string(i) + ",0,11,0,";
        text += i == 0 ? ",5000,100000,10,20,18,10,\n" : ",,,,,,,\n";
    }
    return text;
}

} // namespace battletest
