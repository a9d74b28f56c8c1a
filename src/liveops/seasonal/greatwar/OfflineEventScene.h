#pragma once
// The Great War window "GreatWarEventScene": the three star-track tabs and the shop tab, the lock
// shown while none is open.
#include "liveops/seasonal/SeasonalScene.h"

class OfflineEventScene : public SeasonalScene {
public:
    bool isOpen = false;

    void Awake() override;
    void OnEnable() override;
    void OnShow() override;
    void OnHide() override;
    void OnDestroy() override;
    void HandleOnRestoreData();
};
