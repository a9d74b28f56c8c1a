#include "battle/interface/scenes/GamePlayUtils.h"

#include <algorithm>
#include <algorithm>
#include <cmath>

#include "battle/core/StartGameData.h"
#include "battle/interface/hud/UIManager.h"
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

int GemWithVipBonus(int gem) {
    float g = float(gem);
    if (auto& bonus = RootScene::Services().vipValueBonus) g = bonus(g, kVipBonusCampaignGem);
    return int(std::lround(g));
}
} // namespace

bool GamePlayUtils::CheckCanAutoSave(GameMode mode) { return mode == GameMode::CAMPAIGN || mode == GameMode::HERO_TRIAL; }

void GamePlayUtils::SetData(RewardGamePlayData* data) {
    if (!data) return;
    const GameMode mode = StartGameData::selectedMode;
    auto& user = BaseUser::Instance();
    Money& money = user.MoneyData();
    Info& info = user.InfoData();
    const int mapId = StartGameData::selectedMapId;
    if (data->isVictory && (mode == GameMode::CAMPAIGN || mode == GameMode::CHALLENGE) &&
        info.CheckFirstUnlockMap(mapId, StartGameData::selectedDifficulty)) {
        const int n = mapId + 1;
        const auto& cfg = BaseData::Instance().configMap;
        auto in = [n](const std::vector<int>& l) { return std::find(l.begin(), l.end(), n) != l.end(); };
        if (StartGameData::selectedDifficulty == Data::DifficultyType::NORMAL && in(cfg.listMapNormalTracking))
            Log::Info("Tracking First Unlock: Pass_map_" + std::to_string(n) + "_normal");
        else if (StartGameData::selectedDifficulty == Data::DifficultyType::HELL && in(cfg.listMapHellTracking))
            Log::Info("Tracking First Unlock: Pass_map_" + std::to_string(n) + "_hell");
    }
    if (mode == GameMode::CAMPAIGN || mode == GameMode::CHALLENGE || mode == GameMode::HERO_TRIAL) {
        data->gem = GemWithVipBonus(data->gem);
        if (data->gem != 0) {
            money.SetGem(money.Gem() + float(data->gem));
            if (auto& granted = StateServices::Hooks().itemGranted) granted(Data::BaseItem(0, data->gem, 0), "campaign", "");
        }
    }
    if (mode == GameMode::CAMPAIGN || mode == GameMode::CHALLENGE) {
        if (mapId >= 0 && mapId < int(info.Maps.size())) {
            Data::MapItem& map = info.Maps[size_t(mapId)];
            if (data->isVictory && map.Star < data->numberStar) {
                int gain = data->numberStar - map.Star;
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
                map.Star = data->numberStar;
            }
        } else {
            Log::Error("[GamePlay] Map outside the progress record: " + std::to_string(mapId));
        }
    }
    info.AddStackSaveData();
    money.AddStackSaveData();
    user.AnalyticData().AddStackSaveData();
    if (mapId < 1 || !CheckCanAutoSave(mode)) return;
    if (auto& backup = StateServices::Hooks().autoSaveToCloud)
        backup("[Campaign] Auto save when complete map " + std::to_string(mapId));
}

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

void GamePlayUtils::SaveDataEndGame(PopupCallbackType type, const RewardGamePlayData* data, bool) {
    auto* scenes = NxSceneManager::Instance();
    if (!scenes) return;
    switch (type) {
    case PopupCallbackType::Quit: scenes->GoHome(); break;
    case PopupCallbackType::Replay: {
        const GameMode mode = StartGameData::selectedMode;
        if (mode == GameMode::PvP || mode == GameMode::HERO_DEFENSE) break;
        bool tutorialDone = BaseUser::Instance().TutorialData().IsCompletFirstTutorial();
        if ((mode == GameMode::CAMPAIGN || mode == GameMode::CHALLENGE) && tutorialDone && selectMapData) {
            std::any back = selectMapData(StartGameData::selectedMapId, mode, StartGameData::selectedDifficulty);
            scenes->Close(false, {});
            scenes->Screen("WorldMap", back);
            break;
        }
        if (auto* bar = LoadingBar::Instance()) bar->ShowLoadingGamePlay(3.0f, 10.0f, {});
        RestartBattle();
        break;
    }
    case PopupCallbackType::Continue: {
        if (!data) break;
        auto& tutorial = BaseUser::Instance().TutorialData();
        if (data->isVictory && tutorial.CanAutoShowDialogMap39(StartGameData::selectedMapId)) {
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
    case PopupCallbackType::RewardTrialHero:
        scenes->Close(false, {});
        scenes->GoHome();
        break;
    default: break;
    }
}

namespace {
engine::Vec2 NearestOnTheWay(engine::Vec2 from, engine::Vec2 to, int tries, bool inRange) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return to;
    for (int k = 0; k < tries; ++k) {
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

float GamePlayUtils::GetGoldSpentBuyBack(int level, int numberBuyBack, float cooldownRemain) {
    return cooldownRemain * 100 + float(level * numberBuyBack * 50);
}

void GamePlayUtils::AddForceBullet(engine::Object* transform, engine::Rigidbody2D* body, engine::Vec3 startPos,
                                   engine::Vec3 endPos, float t) {
    if (!body || t <= 0) return;
    float dx = endPos.x - startPos.x, dy = endPos.y - startPos.y;
    if (dx == 0) dx = 0.01f;
    float g = engine::Physics2D::gravity().y * body->gravityScale();
    float theta = float(std::atan(double((dy - 0.5f * g * t * t) / dx)));
    float c = MathUtils::FastCos(theta);
    engine::Vec2 u{std::cos(theta), std::sin(theta)};
    if (transform) transform->SetRotation(theta * 57.29578f);
    float k = dx / c / t;
    body->AddForce({u.x * k, u.y * k}, engine::ForceMode2D::Impulse);
}

void GamePlayUtils::UpdateAnimationAttackSpeed(float attackSpeed, float duration, float floatInit, engine::Animator* anim) {
    if (!anim || !(attackSpeed > 0 && attackSpeed < duration)) return;
    float m = floatInit > 0 ? floatInit : 1;
    anim->SetFloat("attack_speed", duration / attackSpeed * m);
}

LocalDataType GamePlayUtils::GetEnemyDataType(Data::DifficultyType d) {
    switch (d) {
    case Data::DifficultyType::NIGHTMARE: return LocalDataType::EnemyHard;
    case Data::DifficultyType::HELL: return LocalDataType::EnemyChallenge;
    default: return LocalDataType::EnemyNormal;
    }
}
