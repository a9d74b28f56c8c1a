/*
 * Keeps the score of a tournament battle and packs the run into a GamePlayData. Init loads the
 * points per enemy id, ListenerEvent hooks the controller to the combat events, and the handlers
 * then add up kills, early wave calls and play time. HandleStartGame resets the run's counters and
 * asks the server to open the run, and HandleFinishGame closes the counting. Result reads the
 * totals without changing them, so Init must have filled the per-enemy lists before kills can
 * count.
 */
#include "liveops/tournament/TournamentModeController.h"

#include <cmath>

#include "battle/core/GameData.h"
#include "battle/core/StartGameData.h"
#include "battle/core/units/BaseUnit.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/interface/hud/UIManager.h"
#include "data/hub/BaseData.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/core/Log.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "liveops/tournament/TournamentService.h"
#include "state/progress/Info.h"
#include "state/user/BaseUser.h"

namespace Tournament {

namespace {
using Kill = EventManager::CombatEvent::Handler;
using Wave = EventManager::IntEvent::Handler;
using Finish = EventManager::GameEvent::Handler;
using Start = EventManager::NoParamEvent::Handler;
} // namespace

// The events hold handlers bound to this object, so they must be gone before it is; otherwise the
// next kill would call into a destroyed controller.
TournamentModeController::~TournamentModeController() { RemoveEvent(); }

void TournamentModeController::RemoveEvent() {
    // The handlers are bound anew here and no token is kept from Add, so removal depends on a
    // handler being matched by its object and method. Each pair must therefore mirror the one in
    // ListenerEvent. This also runs when nothing was added, for instance on the first
    // ListenerEvent call.
    EventManager::UnitKillAnEnemy.Remove(Kill::Bind(this, &TournamentModeController::HandleUnitKillAnEnemy));
    EventManager::IsNextWaveCalledEarly.Remove(Wave::Bind(this, &TournamentModeController::HandleIsNextWaveCalledEarly));
    EventManager::FinishGame.Remove(Finish::Bind(this, &TournamentModeController::HandleFinishGame));
    EventManager::StartGame.Remove(Start::Bind(this, &TournamentModeController::HandleStartGame));
}

void TournamentModeController::ListenerEvent(bool isActive) {
    // Removing first keeps a single registration however often this is called with true. With two,
    // each kill would score twice.
    RemoveEvent();
    if (!isActive) return;
    EventManager::UnitKillAnEnemy.Add(Kill::Bind(this, &TournamentModeController::HandleUnitKillAnEnemy));
    EventManager::IsNextWaveCalledEarly.Add(Wave::Bind(this, &TournamentModeController::HandleIsNextWaveCalledEarly));
    EventManager::FinishGame.Add(Finish::Bind(this, &TournamentModeController::HandleFinishGame));
    EventManager::StartGame.Add(Start::Bind(this, &TournamentModeController::HandleStartGame));
}

void TournamentModeController::ShowScore() {
    UIManager* ui = UIManager::Instance();
    if (!ui || !ui->scoreLb) return;
    // The label is built on the first call and found again on later ones, so the layout below runs
    // once per score object.
    auto* text = ui->scoreLb->GetComponent<engine::ui::Text>();
    if (!text) {
        // A framed box at the top of the field, under the HUD's top bar: "Score 1234".
        if (engine::Object* panel = ui->scoreLb->parent()) {
            engine::ui::RectTransform::Of(panel)->Set({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -12}, {300, 52});
            if (!panel->GetComponent<engine::ui::Image>()) {
                auto* back = panel->AddComponent<engine::ui::Image>();
                back->SetColor({0.08f, 0.09f, 0.14f, 0.8f});
                // The box and its text take no raycasts, so touches on them go through to whatever
                // lies beneath.
                back->SetRaycastTarget(false);
            }
        }
        engine::ui::RectTransform::Of(ui->scoreLb)->Stretch();
        text = ui->scoreLb->AddComponent<engine::ui::Text>();
        text->SetFontSize(30);
        text->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
        text->SetRaycastTarget(false);
        ScreenWidgets::FitToBox(text);
    }
    // The battle's score box names what it counts in a caption of its own: the number alone then.
    const std::string number = std::to_string(static_cast<int64_t>(score));
    engine::Object* box = ui->scoreLb->parent();
    const bool captioned = box && box->FindChild("Caption");
    text->SetText(captioned ? number : LocalizeUtils::GetText("tournament/score") + "  " + number);
}

void TournamentModeController::SetScore(float value) {
    score = value;
    ShowScore();
}

void TournamentModeController::Init(bool isActive) {
    if (UIManager* ui = UIManager::Instance(); ui && ui->scoreLb) {
        // The score box is switched in both cases, so a battle that isn't a tournament hides it.
        // The rest of the setup runs only for an active one.
        if (engine::Object* panel = ui->scoreLb->parent()) panel->SetActive(isActive);
    }
    if (!isActive) return;
    scoreCallWaveEarly = float(TournamentService::Instance().Config().score.score_per_second_call_wave_early);
    listScore.clear();
    listEnemyKill.clear();
    SetScore(0);
    const auto& enemyScore = TournamentService::Instance().Config().score.enemy_score;
    // Both lists get one entry per id and are indexed by the enemy id itself, so they must stay
    // the same length: CountKill checks the id against one and then reads both. An id that the
    // configuration doesn't name scores 0. With enemy_score holding just {3: 15}, listScore[3] is
    // 15 and the other entries are 0.
    for (int id = 0; id < BaseData::Instance().configGuide.MaxNumberEnemy; ++id) {
        auto it = enemyScore.find(id);
        listScore.push_back(it == enemyScore.end() ? 0 : it->second);
        listEnemyKill.push_back(0);
    }
}

void TournamentModeController::Update() { playTime += engine::Time::deltaTime(); }

void TournamentModeController::HandleStartGame() {
    Log::Info("[TOURNAMENT] Start game tournament");
    SetScore(0);
    timeNextWaveCalledEarly = 0;
    playTime = 0;
    wave = 0;
    // Arms the finish report, which HandleFinishGame lets through once per start.
    canUpdateData = true;
    listHero = Gameplay::StartGameData::selectedHeroes;
    isEndGame = false;
    auto* scenes = NxSceneManager::Instance();
    if (scenes) scenes->ShowLoading();
    Log::Info("[Analytics] tournament_play");
    // The callback captures nothing and fetches the scene manager again, so a late answer doesn't
    // depend on this controller still existing. Code 200 lets the battle go on; any other code
    // sends the player home with a message.
    TournamentService::Instance().StartGame([](int code) {
        auto* m = NxSceneManager::Instance();
        if (m) m->HideLoading(true);
        if (code == 200) return;
        Log::Error("[TOURNAMENT] The start of the run was refused: " + std::to_string(code));
        if (m) m->GoHome();
        const int server = TournamentService::Instance().lastServerCode;
        const std::string key = "server_message/" + std::to_string(server);
        const std::string text = LocalizeUtils::GetText(key);
        // GetText giving back the key itself is taken to mean that there is no such text. For
        // server code 7 the key is "server_message/7"; if that comes back unchanged, or the code
        // isn't positive, the general error text is shown.
        PopUpUtils::ShowNotifyPopup(server > 0 && text != key ? text : LocalizeUtils::GetText("social/error"));
    }, false);
}

void TournamentModeController::CountKill(int id) {
    if (isEndGame) return;
    // An id outside the table is left out, so the lists stay whole.
    if (id < 0 || id >= int(listEnemyKill.size())) return;
    ++listEnemyKill[size_t(id)];
    // Going through SetScore redraws the label as well. With 100 points and an enemy worth 15, the
    // box moves to 115.
    SetScore(score + float(listScore[size_t(id)]));
}

void TournamentModeController::HandleUnitKillAnEnemy(BaseEnemy* enemy, BaseUnit* /*killer*/) {
    if (!enemy) return;
    // The cast makes sure that id is looked up in BaseUnit, even if the enemy class has a member
    // of the same name.
    CountKill(static_cast<BaseUnit*>(enemy)->id);
}

void TournamentModeController::HandleIsNextWaveCalledEarly(int seconds) {
    if (isEndGame) return;
    // At 2 points per second, a wave called 5 seconds early adds 10 points. Zero seconds adds no
    // points but still counts the wave.
    timeNextWaveCalledEarly += seconds;
    wave += 1;
    score += scoreCallWaveEarly * float(seconds);
}

void TournamentModeController::HandleFinishGame(bool /*victory*/) {
    // This flag is set ahead of the early return, so kills and wave calls stop counting even on a
    // repeated finish event. The log lines below it run once per started game, and a win and a
    // loss are treated alike.
    isEndGame = true;
    if (!canUpdateData) return;
    canUpdateData = false;
    Log::Info("[TOURNAMENT] End game tournament time: " + std::to_string(playTime));
    Log::Info("[Analytics] tournament_score_map " + std::to_string(static_cast<int64_t>(score)) + " " +
              std::to_string(wave) + " " + std::to_string(playTime));
}

GamePlayData TournamentModeController::Result() const {
    GamePlayData d;
    d.SetWave(wave);
    d.SetCallWaveEarlyTime(timeNextWaveCalledEarly);
    d.SetPlayTime(static_cast<int>(playTime));
    d.used_heroes = listHero;
    // The score must be set before the best score, since the next line reads d.Score. With a
    // stored best of 900 and a score of 950.7, both fields become 950. The stored record isn't
    // touched here; TournamentResultScene raises it.
    d.SetScore(std::trunc(score));
    d.SetBestScore(std::trunc(std::max(TournamentService::Instance().Data().BestScore(), d.Score)));
    d.EnemyKill = 0;
    for (size_t id = 0; id < listEnemyKill.size(); ++id) {
        // monster_killed lists just the ids with at least one kill, while EnemyKill is the sum
        // over all ids.
        if (listEnemyKill[id] >= 1) d.monster_killed[int(id)] = listEnemyKill[id];
        d.EnemyKill += listEnemyKill[id];
    }
    d.SetGem(Gameplay::GameData::Instance().gem());
    Info& info = BaseUser::Instance().InfoData();
    // A hero with no item in the player's data gets no skin entry, though it stays in used_heroes.
    for (int hero : listHero)
        if (Data::HeroItem* h = info.GetHeroItem(hero)) d.used_skin_heroes[hero] = h->GetSkinSelectedId();
    d.ticket = TournamentService::Instance().ticket;
    return d;
}

// The any must hold exactly a GamePlayData, because TournamentResultScene::OnSet casts to that
// type and treats anything else as no result.
std::any TournamentModeController::GetResultEndGameData() { return Result(); }

} // namespace Tournament
