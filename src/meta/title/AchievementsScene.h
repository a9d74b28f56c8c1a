#pragma once
// The achievements screen of the desktop's game account ("AchievementsScene"): every row of the
// achievement table with its name and progress, as the account's achievements and their quests
// stand now: completed, a count towards the target, or not started.
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "foundation/scenes/NxController.h"
#include "foundation/widgets/UiForward.h"

struct AchievementRow {
    std::string id;
    std::string name;
    int current = 0;
    int target = 1;
    bool completed = false;
};

class AchievementsScene : public NxController {
public:
    static constexpr const char* SCENE_NAME = "AchievementsScene";
    // The rows as the screen shows them (the table's order).
    static std::vector<AchievementRow> Rows();

    void Awake() override;
    void OnSet(const std::any& data) override;

private:
    void Fill();
    engine::Ref<engine::Object> list_;
};
