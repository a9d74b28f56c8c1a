#pragma once
// The hero trial's watch over the battles: the result of the last finished battle, and the day's
// gifts that the end-of-battle bookkeeping grants after a won trial (once a game day: the daily
// trial record moves on to the next day when they are granted). The gifts granted are kept until
// the gift popup has shown them.
#include <vector>

#include "state/framework/BaseItem.h"

class TrialHeroConditionService {
public:
    static TrialHeroConditionService& Instance();

    float timePlayGame = 0;  // battle clock at the start; at the end, the battle's length
    bool isVictory = false;  // the result of the last finished battle
    std::vector<Data::BaseItem> giftsReceived;

    // Watches every battle from now on (again: the same single watch).
    void Init();
    // Today's gifts (special items expanded) when they can still be received, else none; also
    // kept as giftsReceived. The caller grants them.
    std::vector<Data::BaseItem> GetGifts();
    // Today's trial is not rewarded yet and the last battle was won.
    bool CheckCanReceiveGift() const;
    void SetGiftsReceived(std::vector<Data::BaseItem> gifts) { giftsReceived = std::move(gifts); }
    const std::vector<Data::BaseItem>& GetGiftsReceived() const { return giftsReceived; }

    void EventManager_StartGame();
    void EventManager_FinishGame(bool victory);
};
