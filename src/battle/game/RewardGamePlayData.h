#pragma once
// The result of a battle as the result screens and the world map receive it.
#include <functional>
#include <vector>

#include "state/progress/ProgressItems.h"

enum class PopupCallbackType : int {
    Exit = 0, Quit = 1, Replay = 2, Continue = 3, Animation = 4, Play = 5, Error = 6, Feedback = 7,
    GoToMainMenu = 8, ReloadWorldMap = 9, RewardTrialHero = 10, None = 11
};

class RewardGamePlayData {
public:
    bool isVictory = false;
    int numberStar = 0;  // 1-3 normal, 4-6 nightmare, 7-9 hell
    int mapId = 0;
    int gem = 0;
    std::vector<Data::HeroItem> listHero;
    std::function<void(PopupCallbackType)> callback;
};
