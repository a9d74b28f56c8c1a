#pragma once
// The panel that explains a ring-menu option while the player decides: on a build or upgrade
// option the tower's name, description and stats; on a skill the skill's name and its level's
// details; on a locked upgrade the tower's name and a hint to unlock it in the shop. It sits
// left or right of the ring by the pressed slot, flipping near a screen edge, and hides when the
// ring closes.
#include <string>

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
    // The stats block and its rows; a barrack's rows tell of its soldiers.
    enum StatRow { HEALTH = 0, ARMOR, RESIST, DAMAGE, SPEED, RANGE, STAT_ROWS };
    engine::Object* stats = nullptr;
    engine::Object* rows[STAT_ROWS] = {};
    engine::ui::Text* rowTexts[STAT_ROWS] = {};
    // The body's height with the stats block shown, and without it.
    float _contentSize = 60, _maxConentSize = 130;
    float leftLimit = 202, rightLimit = 1078, distance = 317;

    void Awake() override;
    void OnDestroy() override;
    void HandleOnPress(TowerButton* t, TowerOption::ACTION action);
    void HandleOnPressedNotUnlock(TowerButton* t, TowerOption::ACTION action);
    void HandleOnHide();
    // The panel's x beside a ring at `ringX` for a button of slot `id` (reference pixels).
    float PanelX(float ringX, int id) const;
    void SetStat(BaseTower* tower);
    // Hides the stats block and every row.
    void Reset();
    void OnDisable() override { Reset(); }
    bool RowShown(StatRow row) const;
    std::string RowText(StatRow row) const;

private:
    void Place(TowerButton* t);
    void AutoReszie();
    void SetConentHeight(float height);
    static inline engine::Ref<Instruction> instance_;
};
