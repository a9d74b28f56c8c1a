#pragma once
// The challenge rules popup ("ChallengeRuleScene"): one line per rule of the map, a mark on each
// rule already broken (never on the lives rule). The battle stands still while it is open; the
// speed it found comes back when it closes.
#include <vector>

#include "battle/interface/features/ChallengeRuleItem.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "foundation/scenes/NxController.h"
#include "foundation/widgets/UiForward.h"

class ChallengeRuleItemUI : public engine::Component {
public:
    engine::Ref<engine::ui::Text> detailsLb;
    engine::Ref<engine::Object> isPassGo;
    void SetData(const std::string& details, bool isPass, ChallengeConditionType type);
};

class ChallengeRuleScene : public NxController {
public:
    static constexpr const char* SCENE_NAME = "ChallengeRuleScene";
    static constexpr int LINES = 5;
    std::vector<engine::Ref<ChallengeRuleItemUI>> conditionsUI;
    float timeScale = 1;

    void Awake() override;
    void OnSet(const std::any& data) override;
    void SetData(const std::vector<ChallengeRuleItem>* conditions);
    void OnShow() override;
    void OnHide() override;
};
