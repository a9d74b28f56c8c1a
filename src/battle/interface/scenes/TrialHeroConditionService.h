#pragma once
// The hero trial's watch over the battles: the result of the last finished battle, and the day's
// gifts that the end-of-battle bookkeeping grants after a won trial (once a game day: the daily
// trial record moves on to the next day when they are granted). The gifts granted are kept until
// the gift popup has shown them. Per battle it also counts what the day's rule speaks of: the
// towers built of each kind, the enemies through the gate, the power items used and the battle's
// length; the rule is shown to the player, and these counters are what a check of it reads.
#include <functional>
#include <string>
#include <vector>

#include "state/framework/BaseItem.h"

class BaseEnemy;
class BaseTower;

class TrialHeroConditionService {
public:
    // The analytics event of a battle's start ("trialhero_play_day_" and the day, from 1);
    // installed by the feature's wiring.
    static inline std::function<void(const std::string&)> logEvent;

    static TrialHeroConditionService& Instance();

    float timePlayGame = 0;  // battle clock at the start; at the end, the battle's length
    bool isVictory = false;  // the result of the last finished battle
    int numberBuildBarrack = 0, numberBuildArcher = 0, numberBuildMage = 0, numberBuildGolem = 0;
    int enemyPassGate = 0;
    int numberItemUse = 0;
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

    // The day's rule is shown, not enforced: both answer true.
    bool CheckCompleteCondition() const { return true; }
    bool CheckCompleteCondition(int conditionType, int conditionValue) const;

    void EventManager_StartGame();
    void EventManager_FinishGame(bool victory);
    void EventManager_NewTowerBuilt(BaseTower* tower);
    void EventManager_EnemyPassGate(BaseEnemy* enemy);
    void EventManager_UseItem(int id, int quantity);
};
