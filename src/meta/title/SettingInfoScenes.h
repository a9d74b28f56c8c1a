#pragma once
// Three small popups of the settings: the credits ("CreditScene"), a scrolling list that fades
// in when shown and out when closed; the news ("NewsFeedScene"), the localised news text; and
// the feedback note ("FeedbackBetaScene") with the version and account id to quote in a report
// and a link to the community page. A feedback popup opened from a battle result lets the
// battle flow go on when it closes.
#include <optional>
#include <string>
#include <vector>

#include "battle/game/RewardGamePlayData.h"
#include "engine/core/Handle.h"
#include "foundation/scenes/NxController.h"
#include "foundation/widgets/UiForward.h"

class CreditScene : public NxController {
public:
    static constexpr const char* SCENE_NAME = "CreditScene";
    static constexpr float FADE_SECONDS = 1.0f;
    void Awake() override;
    void OnEnable() override;
    void OnShow() override;
    void OnHide() override;

    engine::Ref<engine::ui::ScrollRect> _scrollView;
    // Every text and image of the list, collected on first use.
    const std::vector<engine::Ref<engine::ui::Graphic>>& Contents();

private:
    void FadeAll(float alpha);
    std::vector<engine::Ref<engine::ui::Graphic>> _contents;
    bool collected_ = false;
};

class NewsFeedScene : public NxController {
public:
    static constexpr const char* SCENE_NAME = "NewsFeedScene";
    void Awake() override;
    void OnEnable() override;
    void OnSet(const std::any& data) override;
    void OnShow() override;
    void OnHide() override;

    engine::Ref<engine::ui::Text> lb;
};

class FeedbackBetaScene : public NxController {
public:
    static constexpr const char* SCENE_NAME = "FeedbackBetaScene";
    void Awake() override;
    void OnSet(const std::any& data) override;
    void OnDisable() override;
    void OnClickFbFanpage();
    void OnClickQuit();

    engine::Ref<engine::ui::Text> versionLabel, userIdLabel;
    std::optional<RewardGamePlayData> data;
};
