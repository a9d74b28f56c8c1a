#include "battle/interface/scenes/GamePlayUtils.h"

#include "battle/core/StartGameData.h"
#include "foundation/core/Log.h"
#include "foundation/scenes/NxSceneManager.h"
#include "state/progress/Info.h"
#include "state/progress/Money.h"
#include "state/user/BaseUser.h"

using Gameplay::StartGameData;

void GamePlayUtils::SetData(const RewardGamePlayData* data) {
    if (!data) return;
    auto mode = StartGameData::selectedMode;
    bool campaignLike = mode == Data::GameMode::CAMPAIGN || mode == Data::GameMode::CHALLENGE;
    if (!campaignLike && mode != Data::GameMode::HERO_TRIAL) return;
    auto& user = BaseUser::Instance();
    Money& money = user.MoneyData();
    if (data->gem > 0) money.SetGem(money.Gem() + float(data->gem));
    if (campaignLike) {
        Info& info = user.InfoData();
        int mapId = StartGameData::selectedMapId;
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
        info.AddStackSaveData();
    }
    money.AddStackSaveData();
}

void GamePlayUtils::SaveDataEndGame(PopupCallbackType type, const RewardGamePlayData* data, bool) {
    auto* scenes = NxSceneManager::Instance();
    if (!scenes) return;
    switch (type) {
    case PopupCallbackType::Quit: scenes->GoHome(); break;
    case PopupCallbackType::Continue:
        if (data) scenes->Screen("WorldMap", *data);
        break;
    default: break;
    }
}
