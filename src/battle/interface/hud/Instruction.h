#pragma once
// The panel that explains a ring-menu option while the player decides: on a build or upgrade
// option the tower's name, description and stats; on a skill the skill's name and its level's
// details; on a locked upgrade the tower's name and a hint to unlock it in the shop. It sits
// left or right of the ring by the pressed slot, flipping near a screen edge, and hides when the
// ring closes.
#include "battle/interface/controls/TowerOption.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class Text;
}

class Instruction : public engine::Component {
public:
    static Instruction* Instance() { return instance_.Get(); }
    engine::ui::Text* title = nullptr;
    engine::ui::Text* body = nullptr;
    engine::ui::Text* stats = nullptr;
    float leftLimit = 202, rightLimit = 1078, distance = 317;

    void Awake() override;
    void OnDestroy() override;
    void HandleOnPress(TowerButton* t, TowerOption::ACTION action);
    void HandleOnPressedNotUnlock(TowerButton* t, TowerOption::ACTION action);
    void HandleOnHide();
    // The panel's x beside a ring at `ringX` for a button of slot `id` (reference pixels).
    float PanelX(float ringX, int id) const;
    void SetStat(BaseTower* tower);

private:
    void Place(TowerButton* t);
    static inline engine::Ref<Instruction> instance_;
};
