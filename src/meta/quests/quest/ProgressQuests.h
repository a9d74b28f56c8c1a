#pragma once
// Two kinds that serve many targets each: CompleteQuest counts map completions and goals of
// completing everything of a kind (every daily or weekly quest, a whole upgrade tree, the days of
// the activity event); CountQuest mirrors a number the player already has (heroes, stars, VIP,
// tournament rank) or counts event receipts and battles whose every wave was called early. Both
// re-check the player's state whenever their record is bound, so a goal reached before the quest
// existed completes at once.
#include "foundation/events/EventDispatcher.h"
#include "foundation/events/EventManager.h"
#include "meta/quests/quest/BaseQuest.h"

class CompleteQuest : public BaseQuest {
public:
    ~CompleteQuest() override { CompleteQuest::CleanEventQuest(); }
    int value = -1;
    void SetData(Data::QuestItem* record) override;
    void RefreshLocalize() override;
    void Init() override;
    void CompleteAllQuest() override;
    void CleanEventQuest() override;
    // A platform-achievement quest checks the maps already won.
    void CheckComplteQuest();

private:
    void ReachGoal() { currentCount(Count()); }
    void OnCompleteMap(int mapId, int stars);
    void OnCompleteMapCampaignAnyMap(int mapId, int stars);
    void OnEvent(engine::Component* sender, const std::any& param);
    void RemoveSubscriptions();
    bool HasListener() const;
    EventID ListenedEvent() const;
};

class CountQuest : public BaseQuest {
public:
    ~CountQuest() override { CountQuest::CleanEventQuest(); }
    bool check = true;
    int value = 0;
    void SetData(Data::QuestItem* record) override;
    void RefreshLocalize() override;
    void Init() override;
    void CleanEventQuest() override;

private:
    void CountHeroes();
    void OnCompleteMap(int mapId, int stars);
    void OnStartGame();
    void OnWaveCalled(int secondsLeft);
    void OnFinishGame(bool victory);
    void OnEvent(engine::Component* sender, const std::any& param);
    bool ListensToDispatcher(EventID& id) const;
};
