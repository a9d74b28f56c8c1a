#pragma once
// What a finished battle writes into the player state, and the routing of the player's choice
// on the result screen.
#include "battle/interface/scenes/RewardGamePlayData.h"

class GamePlayUtils {
public:
    // Gems won, a better star count of the map with its star currency. Nothing for no record.
    // A result never lowers the stars a map already has.
    static void SetData(const RewardGamePlayData* data);
    static void SaveDataEndGame(PopupCallbackType type, const RewardGamePlayData* data, bool isFinishGame);
};
