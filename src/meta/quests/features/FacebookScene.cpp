/*
 * Shows the Facebook actions with their progress and pays the rewards for them. A click goes to
 * the FacebookService, whose callback raises a count: like and join live in the social record,
 * invite and share in the daily one. Share and invite are paid inside their callback, whereas like
 * and join are only counted there and paid by CheckReceive on a later OnShow. Rows and step cells
 * hold no progress of their own and are redrawn from the records through Refresh. Init has to set
 * `data` and `daily` first; until then the counting methods answer 0 or false, or do nothing.
 */
#include "meta/quests/features/FacebookScene.h"

#include <memory>

#include "data/gifts/RewardTableData.h"
#include "data/hub/BaseData.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/Log.h"
#include "foundation/events/AddOnce.h"
#include "foundation/events/EventManager.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/scenes/SceneUtils.h"
#include "foundation/time/TimeManager.h"
#include "foundation/widgets/BaseButtonUI.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "foundation/widgets/UiSkin.h"
#include "meta/shop/rewards/RewardUtils.h"
#include "server/account/SocialManager.h"
#include "state/daily/Daily.h"
#include "state/progress/Money.h"
#include "state/records/SocialData.h"
#include "state/user/BaseUser.h"

using engine::Object;

namespace SocialZQ2 {

namespace {

// Used for log lines and for the names of the row objects, such as "RowLIKE".
const char* Name(FBType t) {
    switch (t) {
    case FBType::LIKE: return "LIKE";
    case FBType::INVITE: return "INVITE";
    case FBType::SHARE: return "SHARE";
    case FBType::JOIN: return "JOIN";
    case FBType::LOGIN: return "LOGIN";
    case FBType::LOGOUT: return "LOGOUT";
    default: return "NONE";
    }
}

// Searches the table by id, so its order does not matter. Null means that the table or the row is
// absent, and callers have to test for it.
std::shared_ptr<FBItemData> Row(FBType type) {
    auto& hub = BaseData::Instance();
    if (!hub.HasLocalData(LocalDataType::Facebook)) return nullptr;
    if (auto all = hub.GetAllLocalData<FBItemData>(LocalDataType::Facebook))
        for (const auto& r : *all)
            if (r && r->Id() == int(type)) return r;
    return nullptr;
}

// The account's service; before the account layer stands (a screen opened without it), one of
// the screen's own, which answers the same on this desktop.
FacebookService* Service() {
    if (SocialManager::Instance) return &SocialManager::Instance->Facebooks();
    // One static object serves all calls, so a callback stored on it is still there at the next
    // call.
    static FacebookService standIn;
    return &standIn;
}

void HideLoading() {
    if (auto* m = NxSceneManager::Instance()) m->HideLoading();
}

// The rows as this desktop serves them (invitations need the SDK's friend picker).
struct RowLook {
    FBType type;
    const char* title;
    const char* button;
    // Bound to the row's button in Awake, for shown rows only.
    void (FacebookScene::*press)();
    // False hides the row but keeps its place in Items.
    bool shown;
};
// The order is a rule: Init turns an index in Items into an FBType, and Refresh turns an FBType
// back into an index. The entries must therefore follow the numeric values of FBType, starting at
// 0, and a row that is not wanted is hidden rather than removed.
const RowLook kRows[] = {
    {FBType::LIKE, "social/fb_like", "button/fb_like", &FacebookScene::OnClickLikeButton, true},
    {FBType::INVITE, "social/invite_dialog_title", "button/fb_invite", &FacebookScene::OnClickInviteButton, false},
    {FBType::SHARE, "social/fb_share", "button/fb_share", &FacebookScene::OnClickShareButton, true},
    {FBType::JOIN, "social/fb_join", "button/fb_join", &FacebookScene::OnClickJoinGroupButton, true},
};

} // namespace

// ---- step cell ----

FBGiftItemUI* FBGiftItemUI::Create(Object* parent, const std::string& name, engine::Vec2 position) {
    // Builds the cell and its component together. The "+" stays as it is, while quantity and name
    // are empty until SetData fills them.
    Object* o = ScreenWidgets::Panel(parent, name, {120, 84}, position, {0.14f, 0.16f, 0.22f, 1});
    auto* c = o->AddComponent<FBGiftItemUI>();
    c->image = ScreenWidgets::Image(o, "Image", {30, 30}, {-30, 12}, {1, 1, 1, 1});
    c->image->SetSprite("UI/Hud/gem");
    c->image->SetPreserveAspect(true);
    c->lbQuantity = ScreenWidgets::Label(o, "LbQuantity", "", {60, 34}, {22, 12}, 22);
    c->lb = ScreenWidgets::Label(o, "Lb", "+", {24, 34}, {-52, 12}, 20);
    c->lbName = ScreenWidgets::Label(o, "LbName", "", {112, 30}, {0, -24}, 16);
    ScreenWidgets::FitToBox(c->lbName.Get());
    return c;
}

void FBGiftItemUI::SetData(int quantity, const std::string& keyName, bool isReceived) {
    if (auto* t = lbQuantity.Get()) t->SetText(std::to_string(quantity));
    if (auto* t = lbName.Get()) t->SetText(LocalizeUtils::GetText(keyName));
    const engine::Color grey{0.5f, 0.5f, 0.5f, 1};
    // Both colours are written on every call, so a cell that was greyed out becomes bright again
    // once its step is open.
    if (auto* i = image.Get()) i->SetColor(isReceived ? grey : engine::Color{1, 1, 1, 1});
    for (auto* t : {lb.Get(), lbName.Get(), lbQuantity.Get()})
        if (t) t->SetColor(isReceived ? grey : colorText);
}

// ---- row ----

void FBItemUI::SetData(FBType type) {
    BaseUser& user = BaseUser::Instance();
    // Both records are looked up again on each call, so a redraw does not depend on pointers from
    // an earlier one.
    facebook = &user.SocialData().Facebook();
    facebookDaily = &user.Daily().Facebook();
    auto row = Row(type);
    const int limit = row ? row->Quantity() : 0;
    int count = 0;
    // Like and join are read from the social record, invite and share from the daily one.
    switch (type) {
    case FBType::LIKE: count = facebook->like; break;
    case FBType::INVITE: count = facebookDaily->invite; break;
    case FBType::SHARE: count = facebookDaily->share; break;
    case FBType::JOIN: count = facebook->join; break;
    default: break;
    }
    const int steps = row && row->Gifts() ? int(row->Gifts()->size()) : 0;
    if (row && type == FBType::INVITE) {
        // Bounded by the table's steps and by the cells that exist. Awake makes cells for the
        // share row alone, so for a row without cells the loop does nothing.
        for (int i = 0; i < steps && i < int(Gifts.size()); ++i)
            if (auto* g = Gifts[size_t(i)].Get()) g->SetData(row->GetQuantityGift(i, false), "social/friend", false);
    } else if (row && type == FBType::SHARE) {
        // Capped one below the number of steps, so the last cell never turns grey: with 3 steps
        // and 5 shares, cells 0 and 1 are grey and cell 2 stays bright. Without steps the value is
        // negative and the loop below does not run.
        const int paid = std::min(count, steps - 1);
        for (int i = 0; i < steps && i < int(Gifts.size()); ++i)
            if (auto* g = Gifts[size_t(i)].Get())
                g->SetData(row->GetQuantityGift(i, false), "social/share_" + std::to_string(i + 1), i < paid);
    }
    if (auto* t = lbCount.Get()) t->SetText(std::to_string(count) + " / " + std::to_string(limit));
    // The count doubles as the zero-based index of the coming step: after 2 shares the label shows
    // the amount at index 2, the third.
    if (auto* t = lbQuantity.Get()) t->SetText(row ? "+" + std::to_string(row->GetQuantityGift(count, true)) : std::string());
    // The mark appears as soon as the limit is reached: with a limit of 3, at the third action.
    if (auto* o = receiveGo.Get()) o->SetActive(count >= limit);
}

// ---- screen ----

void FacebookScene::Awake() {
    NxController::Awake();
    Object* panel = ScreenWidgets::PopupPanel(gameObject(), {900, 560});
    ScreenWidgets::Label(panel, "Title", LocalizeUtils::GetText("social/fb_title"), {760, 60}, {0, 235}, 36);
    ScreenWidgets::Button(panel, "BtnClose", "X", {70, 70}, {410, 240})->gameObject()->AddComponent<ButtonExit>();
    Object* rows = ScreenWidgets::Stretch(panel, "Rows");
    // Centre of the next row, moved down only after a shown row. Like sits at 130 and leaves 10;
    // the hidden invite row takes no space; share is placed at 10 - 25 = -15 and leaves 10 - 175 =
    // -165 for join.
    float y = 130;
    for (const RowLook& look : kRows) {
        Object* o = ScreenWidgets::Panel(rows, std::string("Row") + Name(look.type), {840, look.type == FBType::SHARE ? 150.0f : 100.0f},
                                         {0, look.type == FBType::SHARE ? y - 25 : y}, {0.1f, 0.11f, 0.16f, 1});
        auto* item = o->AddComponent<FBItemUI>();
        // Added before the test for hidden rows, because the index in Items has to match the
        // FBType value.
        Items.emplace_back(item);
        if (!look.shown) {
            o->SetActive(false);
            continue;
        }
        // The share row is taller, so its title line moves up by 25 to leave room for the step
        // cells beneath.
        const float top = look.type == FBType::SHARE ? 25.0f : 0.0f;
        auto* title = ScreenWidgets::Label(o, "LbTitle", LocalizeUtils::GetText(look.title), {330, 50}, {-230, top}, 26);
        ScreenWidgets::FitToBox(title);
        item->lbCount = ScreenWidgets::Label(o, "LbCount", "", {110, 50}, {0, top}, 26);
        auto* gem = ScreenWidgets::Image(o, "Gem", {34, 34}, {95, top}, {1, 1, 1, 1});
        gem->SetSprite("UI/Hud/gem");
        gem->SetPreserveAspect(true);
        item->lbQuantity = ScreenWidgets::Label(o, "LbQuantity", "", {90, 50}, {150, top}, 26);
        auto* done = ScreenWidgets::Image(o, "ReceiveGo", {44, 44}, {210, top}, {1, 1, 1, 1});
        done->SetSprite(UiSkin::SelectedIcon());
        done->SetPreserveAspect(true);
        item->receiveGo = done->gameObject();
        auto* b = ScreenWidgets::Button(o, "Btn", LocalizeUtils::GetText(look.button), {170, 64}, {330, top},
                                        {0.23f, 0.35f, 0.6f, 1});
        ScreenWidgets::OnClick(b, this, look.press);
        // Three step cells at x -300, -170 and -40.
        if (look.type == FBType::SHARE)
            for (int i = 0; i < 3; ++i)
                item->Gifts.emplace_back(FBGiftItemUI::Create(o, "Gift" + std::to_string(i), {-300.0f + 130 * float(i), -38}));
        y -= look.type == FBType::SHARE ? 175 : 120;
    }
}

void FacebookScene::Start() {
    // Start and OnShow share this flag, so the first Init runs once, whichever of the two comes
    // first.
    if (started_) return;
    started_ = true;
    Init();
}

void FacebookScene::Init() {
    auto h = EventManager::NoParamEvent::Handler::Bind(this, &FacebookScene::HandleOnRestoreData);
    // Init can run again from OnShow, hence AddOnce and not a plain add.
    AddOnce(EventManager::OnRestoreData, h);
    BaseUser& user = BaseUser::Instance();
    // Taken anew on each Init, together with `daily`, so a repeated run also replaces the pointers
    // the counting methods use.
    data = &user.SocialData().Facebook();
    daily = &user.Daily().Facebook();
    if (FacebookService* fb = Service()) fb->InitFB();
    for (size_t i = 0; i < Items.size(); ++i)
        if (auto* row = Items[i].Get()) row->SetData(FBType(i));
}

void FacebookScene::OnDestroy() {
    // Binds the same object and method again to name the handler that Init added. If it stayed
    // registered, the event would call into a destroyed screen.
    EventManager::OnRestoreData.Remove(EventManager::NoParamEvent::Handler::Bind(this, &FacebookScene::HandleOnRestoreData));
}

void FacebookScene::OnShow() {
    // Shown before Start has run: Init has to come first, since CheckReceive at the end reads the
    // records through `data` and `daily`.
    if (!started_) {
        started_ = true;
        Init();
    }
    if (isRefreshData) {
        isRefreshData = false;
        Init();
    }
    CheckReceive();
}

// The row's Quantity is the number of actions that count; without a row the limit is 0.
int FacebookScene::Limit(FBType type) {
    auto row = Row(type);
    return row ? row->Quantity() : 0;
}

int FacebookScene::Count(FBType type) const {
    if (!data || !daily) return 0;
    switch (type) {
    case FBType::LIKE: return data->like;
    case FBType::JOIN: return data->join;
    case FBType::INVITE: return daily->invite;
    case FBType::SHARE: return daily->share;
    default: return 0;
    }
}

// The records decide, given the limit from the table; an answer above 0 means that a reward is
// open.
bool FacebookScene::CheckCanReceive(FBType type) const {
    if (!data || !daily) return false;
    const int limit = Limit(type);
    switch (type) {
    case FBType::LIKE: return data->CheckCanReceiveLike(limit) > 0;
    case FBType::JOIN: return data->CheckCanReceiveJoin(limit) > 0;
    case FBType::INVITE: return daily->CheckCanReceiveInvite(limit) > 0;
    case FBType::SHARE: return daily->CheckCanReceiveShare(limit) > 0;
    default: return false;
    }
}

bool FacebookScene::CheckLimitCount(FBType type) const {
    if (!Row(type)) return false;
    switch (type) {
    case FBType::LIKE:
    case FBType::JOIN:
    case FBType::INVITE:
    // Strictly above the limit: with a limit of 3 the third action still gives false and the
    // fourth gives true. SetDataCanReceive stores this as the received flag, so the action that
    // reaches the limit can still be paid.
    case FBType::SHARE: return Count(type) > Limit(type);
    default: return false;
    }
}

// In each case the count rises first, because CheckLimitCount reads it back through Count. The
// received flag is overwritten, not just raised: after a paid first share, the second sets it to
// false again while the limit is not exceeded, which opens the next payment.
void FacebookScene::SetDataCanReceive(FBType type, int count) {
    if (!data || !daily) return;
    Log::Info(std::string("Set Count Data: ") + Name(type));
    switch (type) {
    case FBType::LIKE: data->like += count; data->received_like = CheckLimitCount(type); SaveDataSocial(); break;
    case FBType::JOIN: data->join += count; data->received_join = CheckLimitCount(type); SaveDataSocial(); break;
    case FBType::INVITE: daily->invite += count; daily->received_invite = CheckLimitCount(type); SaveDataDaily(); break;
    case FBType::SHARE: daily->share += count; daily->received_share = CheckLimitCount(type); SaveDataDaily(); break;
    default: break;
    }
}

// Closes the open reward without touching the count, so the shown progress stays.
void FacebookScene::SetDataReceived(FBType type) {
    if (!data || !daily) return;
    Log::Info(std::string("Set Receive Data: ") + Name(type));
    switch (type) {
    case FBType::LIKE: data->received_like = true; SaveDataSocial(); break;
    case FBType::JOIN: data->received_join = true; SaveDataSocial(); break;
    case FBType::INVITE: daily->received_invite = true; SaveDataDaily(); break;
    case FBType::SHARE: daily->received_share = true; SaveDataDaily(); break;
    default: break;
    }
}

void FacebookScene::SetDataReceived(const std::vector<FBType>& list) {
    for (FBType t : list) SetDataReceived(t);
}

void FacebookScene::SaveDataSocial() {
    if (data) data->AddStackSaveData();
}
void FacebookScene::SaveDataDaily() {
    if (daily) daily->AddStackSaveData();
}

// Collects the rewards that were earned but not yet paid and grants them in one gift popup. This
// is where likes and joins are paid, as their callbacks only count.
void FacebookScene::CheckReceive() {
    Log::Info("[Tournament] Check receive");
    gifts.clear();
    types.clear();
    for (FBType type : {FBType::LIKE, FBType::JOIN, FBType::INVITE, FBType::SHARE}) {
        auto row = Row(type);
        if (!row || !CheckCanReceive(type)) continue;
        const bool canMin = type == FBType::INVITE || type == FBType::SHARE;
        // The count already includes the finished action, so its step is one lower: a count of 1
        // pays index 0. The share and invite callbacks read the count before raising it and need
        // no such correction.
        const int amount = row->GetQuantityGift(Count(type) - 1, canMin);
        // A type without an amount is left out of both lists, so it is not marked as received
        // either. The lists stay parallel, entry by entry.
        if (amount < 1) continue;
        gifts.emplace_back(0, amount, row->Type());
        types.push_back(type);
    }
    // Called with empty lists too, since it also hides the loading screen. Granting and marking
    // happen in the same pass, without waiting for the popup to close.
    UpdateReward(types, gifts);
    SetDataReceived(types);
}

void FacebookScene::Refresh(FBType type) {
    const size_t i = size_t(type);
    // A type without a row of its own falls outside the range and is ignored.
    if (i < Items.size())
        if (auto* row = Items[i].Get()) row->SetData(type);
}

void FacebookScene::UpdateReward(const std::vector<FBType>& list, const std::vector<Data::BaseItem>& rewards) {
    HideLoading();
    if (rewards.empty()) return;
    RewardUtils::AddData(rewards, false, SOURCE, "", false);
    BaseUser::Instance().MoneyData().AddStackSaveData();
    engine::Ref<FacebookScene> self(this);
    // The popup's callback runs later and needs its own copy: CheckReceive passes the member
    // `types`, which its next run clears.
    const std::vector<FBType> granted = list;
    PopUpUtils::ShowGiftPopup(rewards, {}, [self, granted] {
        if (auto* s = self.Get())
            for (FBType t : granted) s->Refresh(t);
        // Sent even if this screen is gone by then; only the redraw of the rows depends on it.
        SceneUtils::PostNotificationUpdateData(nullptr);
    });
}

void FacebookScene::UpdateReward(FBType type, const Data::BaseItem& gift) {
    HideLoading();
    // An amount below 1 grants nothing and opens no popup, but the loading screen has already been
    // hidden.
    if (gift.Quantity < 1) return;
    Log::Info(std::string("reward finish: ") + Name(type) + " gift: " + std::to_string(gift.Quantity));
    RewardUtils::AddData(gift, true, SOURCE, "", false);
    engine::Ref<FacebookScene> self(this);
    PopUpUtils::ShowGiftPopup(std::vector<Data::BaseItem>{gift}, {}, [self, type] {
        if (auto* s = self.Get()) s->Refresh(type);
        SceneUtils::PostNotificationUpdateData(nullptr);
    });
}

void FacebookScene::OnClickLikeButton() {
    FacebookService* fb = Service();
    if (!fb) return;
    engine::Ref<FacebookScene> self(this);
    fb->LikeFB([self](FBType type, FacebookResultCode result) {
        // Any result other than Success shows the error here, and so it does for joining. Share
        // and invite show it for Error alone and end silently on other results.
        if (result != FacebookResultCode::Success) {
            PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetText("social/error"));
            return;
        }
        if (auto* s = self.Get(); s && type == FBType::LIKE) {
            // Counts the like and pays nothing yet; the reward comes from CheckReceive when the
            // screen is next shown.
            s->SetDataCanReceive(FBType::LIKE, 1);
            s->Refresh(FBType::LIKE);
        }
    });
}

void FacebookScene::OnClickJoinGroupButton() {
    FacebookService* fb = Service();
    if (!fb) return;
    engine::Ref<FacebookScene> self(this);
    fb->JoinGroupFB([self](FBType type, FacebookResultCode result) {
        if (result != FacebookResultCode::Success) {
            PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetText("social/error"));
            return;
        }
        // As with the like, the join is only counted here, and only while the screen still exists.
        if (auto* s = self.Get(); s && type == FBType::JOIN) {
            s->SetDataCanReceive(FBType::JOIN, 1);
            s->Refresh(FBType::JOIN);
        }
    });
}

void FacebookScene::OnClickShareButton() {
    engine::Ref<FacebookScene> self(this);
    TimeManager::Instance().ExecuteIfSyncedTime([self] {
        FacebookService* fb = Service();
        // Tested again inside the callback, because the synced-time gate decides when it runs.
        if (!fb || !self) return;
        fb->ShareFB([self](FBType type, FacebookResultCode result) {
            if (result == FacebookResultCode::Error) {
                PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetText("social/error"));
                return;
            }
            FacebookScene* s = self.Get();
            if (!s || result != FacebookResultCode::Success || type != FBType::SHARE) return;
            auto row = Row(FBType::SHARE);
            if (!row) return;
            // Worked out before the count rises: the first share has count 0 and takes step 0.
            // After the next line the same call would read step 1.
            const Data::BaseItem gift(0, row->GetQuantityGift(s->Count(FBType::SHARE), true), row->Type());
            s->SetDataCanReceive(FBType::SHARE, 1);
            s->Refresh(FBType::SHARE);
            // Asked after counting, since that has just rewritten the received flag. The flag is
            // then set before the grant, so this share cannot be paid again by CheckReceive.
            if (s->CheckCanReceive(FBType::SHARE)) {
                s->SetDataReceived(FBType::SHARE);
                s->UpdateReward(FBType::SHARE, gift);
            }
        });
    });
}

void FacebookScene::OnClickInviteButton() {
    engine::Ref<FacebookScene> self(this);
    TimeManager::Instance().ExecuteIfSyncedTime([self] {
        FacebookService* fb = Service();
        if (!fb || !self) return;
        fb->InviteFB([self](FBType type, FacebookResultCode result) {
            if (result == FacebookResultCode::Error) {
                PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetText("social/error"));
                return;
            }
            FacebookScene* s = self.Get();
            // Fetched again instead of captured, as the account layer may have come or gone since
            // the click.
            FacebookService* service = Service();
            if (!s || !service || result != FacebookResultCode::Success || type != FBType::INVITE) return;
            auto row = Row(FBType::INVITE);
            if (!row) return;
            const int n = service->GetNumberInvite();
            // All friends of one round are paid at the step reached before it: 3 invitations at an
            // amount of 2 give 6, even if the round passes into a later step.
            const Data::BaseItem gift(0, n * row->GetQuantityGift(s->Count(FBType::INVITE), true), row->Type());
            // Leaves before anything is counted, so a round without friends changes neither the
            // count nor the flag.
            if (gift.Quantity < 1) return;
            s->SetDataCanReceive(FBType::INVITE, n);
            if (s->CheckCanReceive(FBType::INVITE)) {
                s->SetDataReceived(FBType::INVITE);
                s->UpdateReward(FBType::INVITE, gift);
            }
        });
    });
}

void FacebookScene::OnClickLoginFacebook() {
    FacebookService* fb = Service();
    if (!fb) return;
    // Set before AutoLogin starts, so that even an immediate answer finds it. It only logs, and
    // does so whatever the result code says.
    fb->callback = [](FBType type, FacebookResultCode) {
        if (type == FBType::LOGIN) Log::Info("login finish");
    };
    fb->AutoLogin(nullptr);
}

} // namespace SocialZQ2
