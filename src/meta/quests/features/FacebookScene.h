#pragma once
// The social screen "FacebookScene": one row per social action (like the maker's page, invite
// friends, share the game, join the maker's group) with its count against the reward table's
// limit and its reward. Like and join are counted when pressed and paid the next time the screen
// is shown; a share inside today's limit pays at once. This desktop has no Facebook SDK: like,
// join and share open their pages in the browser, and the invite row (which needs the SDK's
// friend picker) is not shown.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "foundation/scenes/NxController.h"
#include "foundation/widgets/UiForward.h"
#include "server/account/FacebookService.h"
#include "state/framework/BaseItem.h"

class FacebookData;
class DailyFacebook;

namespace SocialZQ2 {

// One step of the invite and share rows: its amount and name, grey once paid.
class FBGiftItemUI : public engine::Component {
public:
    engine::Ref<engine::ui::Text> lbQuantity, lbName, lb;
    engine::Ref<engine::ui::Image> image;
    engine::Color colorText{1, 1, 1, 1};

    static FBGiftItemUI* Create(engine::Object* parent, const std::string& name, engine::Vec2 position);
    void SetData(int quantity, const std::string& keyName, bool isReceived);
};

// One action's row: the count against the limit, the next reward and the done mark.
class FBItemUI : public engine::Component {
public:
    engine::Ref<engine::ui::Text> lbCount, lbQuantity;
    engine::Ref<engine::Object> receiveGo;
    std::vector<engine::Ref<FBGiftItemUI>> Gifts;
    FacebookData* facebook = nullptr;
    DailyFacebook* facebookDaily = nullptr;

    void SetData(FBType type);
    void OnClickBtn() {}
};

class FacebookScene : public NxController {
public:
    static constexpr const char* SCENE_NAME = "FacebookScene";
    static constexpr const char* SOURCE = "facebook_receive";

    std::vector<engine::Ref<FBItemUI>> Items;  // in FBType order: LIKE, INVITE, SHARE, JOIN
    FacebookData* data = nullptr;
    DailyFacebook* daily = nullptr;
    std::vector<FBType> types;
    std::vector<Data::BaseItem> gifts;
    bool isRefreshData = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnShow() override;

    void OnClickLikeButton();
    void OnClickJoinGroupButton();
    void OnClickShareButton();
    void OnClickInviteButton();
    void OnClickLoginFacebook();
    void HandleOnRestoreData() { isRefreshData = true; }

    void CheckReceive();
    bool CheckCanReceive(FBType type) const;
    bool CheckLimitCount(FBType type) const;
    void SetDataCanReceive(FBType type, int count);
    void SetDataReceived(FBType type);
    void SetDataReceived(const std::vector<FBType>& list);
    void UpdateReward(const std::vector<FBType>& list, const std::vector<Data::BaseItem>& rewards);
    void UpdateReward(FBType type, const Data::BaseItem& gift);
    void SaveDataSocial();
    void SaveDataDaily();

    // The limit of an action in the reward table (0 without its row).
    static int Limit(FBType type);
    // The action's count.
    int Count(FBType type) const;

private:
    void Init();
    void Refresh(FBType type);
    bool started_ = false;
};

} // namespace SocialZQ2
