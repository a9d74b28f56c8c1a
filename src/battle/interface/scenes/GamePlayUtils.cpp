/*
 * Settles a finished battle and decides where the player goes next, with a few helpers for
 * positions, prices, shots and animation. SetData grants gems and trial gifts, raises the map's
 * stars and queues the records for saving. SaveDataEndGame routes the player's choice to home, a
 * replay, the world map or a popup, and shows the trial gifts that SetData left in
 * TrialHeroConditionService. Both read mode, map and difficulty from StartGameData, so the
 * selection must still be that of the battle just played. Analytics, shop, cloud and tournament
 * steps go through installed callbacks, tested before use.
 */
#include "battle/interface/scenes/GamePlayUtils.h"

#include <algorithm>
#include <cmath>

#include "battle/core/GameData.h"
#include "battle/core/StartGameData.h"
#include "battle/game/GameController.h"
#include "data/heroes/HeroData.h"
#include "battle/interface/hud/UIManager.h"
#include "battle/interface/scenes/TrialHeroConditionService.h"
#include "data/items/ItemType.h"
#include "foundation/popups/PopUpUtils.h"
#include "state/quests/Quest.h"
#include "state/records/EventData.h"
#include "state/shop/DataUtils.h"
#include "state/user/Guide.h"
#include "state/daily/Daily.h"
#include "data/hub/BaseData.h"
#include "data/hub/LocalDataType.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "foundation/core/Constants.h"
#include "foundation/util/MathUtils.h"
#include "foundation/core/Log.h"
#include "foundation/scenes/LoadingBar.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/scenes/RootScene.h"
#include "state/framework/StateServices.h"
#include "state/progress/Info.h"
#include "state/progress/Money.h"
#include "state/records/AnalyticsData.h"
#include "state/framework/BaseItem.h"
#include "state/user/BaseUser.h"
#include "state/user/TutorialData.h"

using Data::GameMode;
using Gameplay::StartGameData;

namespace {
constexpr int kVipBonusCampaignGem = 2;

// Without an installed hook the amount comes back unchanged. The hook works in floats, and the
// result is rounded to the nearest whole gem, halves away from zero: 10.5 becomes 11.
int GemWithVipBonus(int gem) {
    float g = float(gem);
    if (auto& bonus = RootScene::Services().vipValueBonus) g = bonus(g, kVipBonusCampaignGem);
    return int(std::lround(g));
}
} // namespace

// One shared set of callbacks, built on first use, so start-up code can fill it whatever the order
// of static initialisation. Each callback may be empty and has to be tested before it is called.
GamePlayUtils::EndGameAnalytics& GamePlayUtils::Analytics() {
    static EndGameAnalytics a;
    return a;
}

bool GamePlayUtils::CheckCanAutoSave(GameMode mode) { return mode == GameMode::CAMPAIGN || mode == GameMode::HERO_TRIAL; }

void GamePlayUtils::GrantItem(const Data::BaseItem& item, const std::string& source) {
    // Through the shop's one road of granting (installed at start-up); saved by the caller.
    auto& road = StateServices::Hooks().addData;
    // With no road the item is logged and dropped, and the caller carries on.
    if (!road) {
        Log::Error("[GamePlay] No reward road installed; " + std::to_string(item.Type) + " not granted");
        return;
    }
    road(item, true, source, std::to_string(item.Id), false);
}

// Call it once per result: the bonus is written back into `data`, so a second call would raise the
// gems again and grant them again.
void GamePlayUtils::SetData(RewardGamePlayData* data) {
    if (!data) return;
    const GameMode mode = StartGameData::selectedMode;
    const Data::DifficultyType difficulty = StartGameData::selectedDifficulty;
    auto& user = BaseUser::Instance();
    Money& money = user.MoneyData();
    Info& info = user.InfoData();
    const EndGameAnalytics& analytics = Analytics();
    const int mapId = StartGameData::selectedMapId;
    // First clears of some maps are tracked; before the stars below change.
    if (data->isVictory && (mode == GameMode::CAMPAIGN || mode == GameMode::CHALLENGE) &&
        info.CheckFirstUnlockMap(mapId, difficulty)) {
        // Map ids count from 0, the tracking lists and the reported names from 1: mapId 4 is
        // looked up and logged as 5.
        const int n = mapId + 1;
        const auto& cfg = BaseData::Instance().configMap;
        auto in = [n](const std::vector<int>& l) { return std::find(l.begin(), l.end(), n) != l.end(); };
        if (difficulty == Data::DifficultyType::NORMAL && in(cfg.listMapNormalTracking)) {
            Log::Info("Tracking First Unlock: Pass_map_" + std::to_string(n) + "_normal");
            if (analytics.LogPassMapNormal) analytics.LogPassMapNormal(n);
        } else if (difficulty == Data::DifficultyType::HELL && in(cfg.listMapHellTracking)) {
            Log::Info("Tracking First Unlock: Pass_map_" + std::to_string(n) + "_hell");
            if (analytics.LogPassMapHell) analytics.LogPassMapHell(n);
        }
    }
    if (mode == GameMode::CAMPAIGN || mode == GameMode::CHALLENGE || mode == GameMode::HERO_TRIAL) {
        // Depends on the mode and the amount, not on victory, so a lost battle with gems in its
        // record is paid too. Later readers of the record see the total with the bonus.
        data->gem = GemWithVipBonus(data->gem);
        if (data->gem != 0) GrantItem(Data::BaseItem(0, data->gem, int(ItemType::Gem)), "campaign");
    }
    if (mode == GameMode::HERO_TRIAL) {
        // The day's gifts of a won trial, once: the daily record moves on to the next day.
        auto& trial = TrialHeroConditionService::Instance();
        std::vector<Data::BaseItem> gifts = trial.GetGifts();
        if (!gifts.empty()) {
            for (const Data::BaseItem& g : gifts) GrantItem(g, "trial_hero");
            user.Daily().TrialHero().SetIncrementDay();
            // Kept for the RewardTrialHero choice in SaveDataEndGame, which shows this list and
            // then clears it.
            trial.SetGiftsReceived(gifts);
        }
    }
    if (mode == GameMode::CAMPAIGN || mode == GameMode::CHALLENGE) {
        if (mapId >= 0 && mapId < int(info.Maps.size())) {
            Data::MapItem& map = info.Maps[size_t(mapId)];
            // Only a win that beats the stored count pays, and only the difference: going from 1
            // star to 3 adds 2, and a later win with 2 adds nothing.
            if (data->isVictory && map.Star < data->numberStar) {
                const int before = map.Star;
                int gain = data->numberStar - map.Star;
                // The count also tells the currency: up to 3 is normal, 4 to 6 nightmare, 7 to 9
                // hell. Going from 3 to 5 adds 2 nightmare stars. Each total has an upgrade
                // balance that grows by the same gain.
                if (data->numberStar <= 3) {
                    money.SetStar(money.Star() + gain);
                    money.SetStarUpgrade(money.StarUpgrade() + gain);
                } else if (data->numberStar <= 6) {
                    money.SetNightmareStar(money.NightmareStar() + gain);
                    money.SetNightmareStarUpgrade(money.NightmareStarUpgrade() + gain);
                } else if (data->numberStar <= 9) {
                    money.SetHellStar(money.HellStar() + gain);
                    money.SetHellStarUpgrade(money.HellStarUpgrade() + gain);
                }
                if (mode == GameMode::CAMPAIGN && analytics.CheckLogUnlockStage)
                    analytics.CheckLogUnlockStage(data->mapId, before, data->numberStar);
                // Stored last, because the gain and the unlock report above need the old count.
                map.Star = data->numberStar;
            }
        } else {
            Log::Error("[GamePlay] Map outside the progress record: " + std::to_string(mapId));
        }
        if (analytics.LogStageEnd) analytics.LogStageEnd(data->mapId, difficulty, data->isVictory, data->numberStar);
    }
    // Reached in every mode, and placed after all the changes above so that the queued records
    // include them.
    info.AddStackSaveData();
    money.AddStackSaveData();
    user.AnalyticData().AddStackSaveData();
    user.QuestData().AddStackSaveData();
    user.GuideData().AddStackSaveData();
    user.EventData().AddStackSaveData();
    // The cloud backup is limited to the modes of CheckCanAutoSave and to map ids from 1 up; map 0
    // is saved without one.
    if (mapId < 1 || !CheckCanAutoSave(mode)) return;
    if (auto& backup = StateServices::Hooks().autoSaveToCloud)
        backup("[Campaign] Auto save when complete map " + std::to_string(mapId));
}

// A battle screen already in a stack is reused through Close and then Reset; otherwise it is
// opened anew.
void GamePlayUtils::RestartBattle() {
    auto* scenes = NxSceneManager::Instance();
    if (!scenes) return;
    if (scenes->IsSceneInAnyStack("GamePlay")) {
        scenes->Close(false, {});
        scenes->Reset();
    } else {
        scenes->Screen("GamePlay");
    }
}

namespace {
// The order of the tests matters: the hero table must be there before its size is asked for, and
// the id must lie within that size before the record is fetched. An id of -1 is skipped.
void LogHeroes() {
    const auto& a = GamePlayUtils::Analytics();
    if (!a.SelectHero) return;
    auto& hub = BaseData::Instance();
    for (int id : StartGameData::selectedHeroes)
        if (hub.HasLocalData(LocalDataType::Hero) && id >= 0 && id < hub.GetNumberFromMap(LocalDataType::Hero) &&
            hub.GetLocalData<BaseHeroData>(LocalDataType::Hero, id))
            a.SelectHero(id, StartGameData::selectedMode, StartGameData::selectedDifficulty);
}
} // namespace

// Stores no battle result; that is SetData's work. `data` may be null: Quit and RewardTrialHero
// ignore it, Replay reports it as no victory, Continue and Feedback then do nothing.
void GamePlayUtils::SaveDataEndGame(PopupCallbackType type, const RewardGamePlayData* data, bool isFinishGame) {
    auto* scenes = NxSceneManager::Instance();
    if (!scenes) return;
    const EndGameAnalytics& analytics = Analytics();
    const GameMode mode = StartGameData::selectedMode;
    const Data::DifficultyType difficulty = StartGameData::selectedDifficulty;
    const int mapId = StartGameData::selectedMapId;
    switch (type) {
    case PopupCallbackType::Quit: scenes->GoHome(); break;
    case PopupCallbackType::Replay: {
        if (mode == GameMode::PvP || mode == GameMode::HERO_DEFENSE) break;
        // A trial restarts at once and leaves here, so it never reaches the world map road below.
        // With no hero selected, -1 is reported.
        if (mode == GameMode::HERO_TRIAL) {
            if (auto* bar = LoadingBar::Instance()) bar->ShowLoadingGamePlay(3.0f, 10.0f, {});
            if (analytics.ReplayTrialHero)
                analytics.ReplayTrialHero(mapId, StartGameData::selectedHeroes.empty() ? -1 : StartGameData::selectedHeroes[0],
                                          DataUtils::GetStateAnalytics(true, false));
            RestartBattle();
            if (analytics.ReplayMap) analytics.ReplayMap(mode, difficulty, mapId);
            break;
        }
        // Only reports; there is no break, so the routing further down still decides how the
        // replay starts.
        if (mode == GameMode::CAMPAIGN || mode == GameMode::CHALLENGE) {
            if (analytics.ReplayMap) analytics.ReplayMap(mode, difficulty, mapId);
            if (analytics.ReplayCampaign)
                analytics.ReplayCampaign(mode, difficulty, mapId,
                                         DataUtils::GetStateAnalytics(data && data->isVictory, isFinishGame));
        }
        // The answer may arrive after this function has returned, so the callback captures nothing
        // and fetches each singleton again. Without the hook a tournament takes the plain restart
        // at the end of this case.
        if (mode == GameMode::TOURNAMENT && checkPlayTournament) {
            checkPlayTournament([](PopupCallbackType answer) {
                if (answer != PopupCallbackType::Play) {
                    if (auto* m = NxSceneManager::Instance()) m->GoHome();
                    return;
                }
                if (auto* bar = LoadingBar::Instance()) bar->ShowLoadingGamePlay(3.0f, 10.0f, {});
                auto& a = Analytics();
                if (a.ReplayMap) a.ReplayMap(GameMode::TOURNAMENT, StartGameData::selectedDifficulty, StartGameData::selectedMapId);
                // Comes before RestartBattle, so that the wave reported is that of the battle just
                // played.
                if (a.ReplayTournament && GameController::Instance() && GameController::Instance()->tournamentModeController)
                    a.ReplayTournament(Gameplay::GameData::Instance().CurrentWave(), 2);
                RestartBattle();
                LogHeroes();
            });
            break;
        }
        bool tutorialDone = BaseUser::Instance().TutorialData().IsCompletFirstTutorial();
        // Once the first tutorial is done, a campaign or challenge replay goes back to the world
        // map with this map selected; before that, the battle restarts directly.
        if ((mode == GameMode::CAMPAIGN || mode == GameMode::CHALLENGE) && tutorialDone && selectMapData) {
            std::any back = selectMapData(mapId, mode, difficulty);
            scenes->Close(false, {});
            scenes->Screen("WorldMap", back);
            break;
        }
        if (auto* bar = LoadingBar::Instance()) bar->ShowLoadingGamePlay(3.0f, 10.0f, {});
        RestartBattle();
        LogHeroes();
        break;
    }
    case PopupCallbackType::Continue: {
        if (!data) break;
        auto& tutorial = BaseUser::Instance().TutorialData();
        if (data->isVictory && tutorial.CanAutoShowDialogMap39(mapId)) {
            // Copied by value, because the cutscene's callback can run after the caller's record
            // is gone. The shown flag is set in that callback, not when the cutscene starts.
            RewardGamePlayData record = *data;
            ShowCutScene([record] {
                BaseUser::Instance().TutorialData().SetHadShowDialogMap39(true);
                BaseUser::Instance().TutorialData().AddStackSaveData();
                if (auto* s = NxSceneManager::Instance()) s->Screen("WorldMap", record);
            }, true);
            break;
        }
        scenes->Screen("WorldMap", *data);
        break;
    }
    case PopupCallbackType::Feedback:
        if (data) scenes->PopUp("FeedbackBetaScene", *data);
        break;
    case PopupCallbackType::RewardTrialHero: {
        scenes->Close(false, {});
        auto& trial = TrialHeroConditionService::Instance();
        if (trial.GetGiftsReceived().empty()) {
            scenes->GoHome();
            break;
        }
        // The list is cleared when the popup closes, so the same gifts are not shown for a later
        // trial.
        PopUpUtils::ShowGiftPopup(trial.GetGiftsReceived(), {}, [] {
            TrialHeroConditionService::Instance().giftsReceived.clear();
            if (auto* s = NxSceneManager::Instance()) s->GoHome();
        });
        break;
    }
    default: break;
    }
}

namespace {
// Walks from `from` towards `to` in steps of 5 percent and returns the first point that passes, so
// the one closest to `from`. From (0,0) to (10,0) with terrain starting at x = 2.2, k = 4 fails at
// 2.0 and k = 5 returns 2.5. If none passes, `to` comes back untested.
engine::Vec2 NearestOnTheWay(engine::Vec2 from, engine::Vec2 to, int tries, bool inRange) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return to;
    for (int k = 0; k < tries; ++k) {
        // Reaches 1 at k = 20; the clamp keeps further tries from going past `to`.
        float t = std::min(1.0f, 0.05f * float(k));
        engine::Vec2 p{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
        if (ui->IsTerrain(p) && (!inRange || ui->IsRallyRange(p))) return p;
    }
    return to;
}
} // namespace

engine::Vec2 GamePlayUtils::HandleCheckNearestPosition(engine::Vec2 c, engine::Vec2 t) { return NearestOnTheWay(c, t, 25, false); }

engine::Vec2 GamePlayUtils::HandleCheckNearestPositionInRange(engine::Vec2 c, engine::Vec2 t) {
    return NearestOnTheWay(c, t, 30, true);
}

// Level 3, second buy-back and 10 left on the cooldown cost 1000 + 300 = 1300.
float GamePlayUtils::GetGoldSpentBuyBack(int level, int numberBuyBack, float cooldownRemain) {
    return cooldownRemain * 100 + float(level * numberBuyBack * 50);
}

// Finds the launch that covers dx and dy in time t under the body's gravity. With dx = 4, dy = 0,
// gravity -10 and t = 1, the slope is 5 / 4 and the impulse about (4, 5). An impulse equals the
// velocity only for a body of mass 1 starting at rest.
void GamePlayUtils::AddForceBullet(engine::Object* transform, engine::Rigidbody2D* body, engine::Vec3 startPos,
                                   engine::Vec3 endPos, float t) {
    if (!body || t <= 0) return;
    float dx = endPos.x - startPos.x, dy = endPos.y - startPos.y;
    // Keeps the division below finite for a straight vertical shot.
    if (dx == 0) dx = 0.01f;
    float g = engine::Physics2D::gravity().y * body->gravityScale();
    float theta = float(std::atan(double((dy - 0.5f * g * t * t) / dx)));
    float c = MathUtils::FastCos(theta);
    engine::Vec2 u{std::cos(theta), std::sin(theta)};
    if (transform) transform->SetRotation(theta * 57.29578f);
    // The speed along theta. atan only gives angles that point right, so for a target on the left
    // dx makes this negative and turns the vector round.
    float k = dx / c / t;
    body->AddForce({u.x * k, u.y * k}, engine::ForceMode2D::Impulse);
}

void GamePlayUtils::UpdateAnimationAttackSpeed(float attackSpeed, float duration, float floatInit, engine::Animator* anim) {
    // Here attackSpeed is a time per attack: the clip is only sped up when it lasts longer than
    // that. A clip of 1 with attackSpeed 0.5 plays at 2 times floatInit; otherwise the parameter
    // keeps its last value.
    if (!anim || !(attackSpeed > 0 && attackSpeed < duration)) return;
    float m = floatInit > 0 ? floatInit : 1;
    anim->SetFloat("attack_speed", duration / attackSpeed * m);
}

// The table names differ from the difficulty names: hell reads EnemyChallenge, and any value not
// listed falls back to the normal table.
LocalDataType GamePlayUtils::GetEnemyDataType(Data::DifficultyType d) {
    switch (d) {
    case Data::DifficultyType::NIGHTMARE: return LocalDataType::EnemyHard;
    case Data::DifficultyType::HELL: return LocalDataType::EnemyChallenge;
    default: return LocalDataType::EnemyNormal;
    }
}
