#pragma once
// The two quest widgets of the online-time tab: a day's widget (the time played today against
// its target, its one gift) and the check-in widget (the days completed against the target, every
// gift of the VIP check-in). Both redraw their progress every frame while the quest counts, and
// show themselves again once it completes.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "foundation/widgets/UiForward.h"

class BaseQuest;
class RewardItemUI;

class OnlineQuestWidget : public engine::Component {
public:
    engine::Ref<engine::ui::Button> _claimButton;
    engine::Ref<engine::ui::Image> _claimButtonImage, _progressImage;
    engine::Ref<engine::ui::Text> _claimTitleText, _progressText, _contentText;
    std::vector<engine::Ref<RewardItemUI>> _rewardItems;
    BaseQuest* _quest = nullptr;
    std::function<void(BaseQuest*)> _onClaim;
    bool _done = false;

    void SetData(BaseQuest* quest, std::function<void(BaseQuest*)> onClaim);
    void Show();
    void Update() override;
    void Claim();

protected:
    virtual std::string ProgressText() const = 0;
    void ShowProgress();
    void ShowClaimState();
    // Builds the claim button (with its title) at `position` and wires it to Claim.
    void BuildClaim(engine::Object* o, engine::Vec2 size, engine::Vec2 position);
};

class OnlineEventItemUI : public OnlineQuestWidget {
public:
    static OnlineEventItemUI* Create(engine::Object* parent, const std::string& name, engine::Vec2 position);

protected:
    // The seconds played as minutes and seconds ("29:59").
    std::string ProgressText() const override;
};

class OnlineCheckInCountUI : public OnlineQuestWidget {
public:
    static constexpr int REWARD_CELLS = 3;
    static OnlineCheckInCountUI* Create(engine::Object* parent, const std::string& name, engine::Vec2 position);

protected:
    std::string ProgressText() const override;
};
