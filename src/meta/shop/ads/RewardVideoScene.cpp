/*
 * Shows a three-step ladder of rewarded videos and grants each step's gifts once its required
 * number of videos is watched. LoadUI prepares the progress and fills the cells; a tap goes
 * through HandleOnClick to the ads manager, and HandleRewardVideo counts the video. A completed
 * step is first saved as a pending claim and then paid out by UpdateReceivedData, so a claim left
 * over from an interruption is picked up by the next tap. The cells share the daily progress map
 * and refresh their own buttons in Update.
 */
#include "meta/shop/ads/RewardVideoScene.h"

#include "data/hub/BaseData.h"
#include "data/shop/SaleBundleItemData.h"
#include "engine/core/Object.h"
#include "engine/platform/RewardedVideo.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/Log.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/scenes/NxMotion.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/scenes/SceneUtils.h"
#include "foundation/time/TimeManager.h"
#include "foundation/widgets/BaseButtonUI.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "meta/shop/ads/AdsManager.h"
#include "meta/shop/store/ShopService.h"
#include "meta/quests/features/RatingService.h"
#include "meta/shop/rewards/RewardScenes.h"
#include "meta/shop/rewards/RewardUtils.h"
#include "server/analytics/ZQAnalytics.h"
#include "state/daily/Daily.h"
#include "state/shop/ShopData.h"
#include "state/user/BaseUser.h"

using engine::Object;

namespace {
DailyAds& Ads() { return BaseUser::Instance().Daily().Ads(); }
// An index outside the three steps gives 1, which keeps the division in SetStateProgress away from
// zero.
int Requirement(int i) { return i >= 0 && i < 3 ? RewardVideoScene::NUMBER_VIDEO_REQ[i] : 1; }
int Progress(int i) {
    auto& m = Ads().ListRewardVideoProgress();
    // Uses find rather than the index operator, which would insert an entry: CheckRewardVideo
    // takes a missing entry to mean that the step has not been set up yet.
    auto it = m.find(i);
    return it == m.end() ? 0 : it->second;
}
LocalData::GiftList ToGifts(const std::vector<RewardItemData>& list) {
    LocalData::GiftList out;
    for (const auto& r : list) out.emplace_back(r.Id(), r.Quantity(), r.Type());
    return out;
}
std::shared_ptr<RewardVideoData> Row(int type) {
    const BaseData& data = BaseData::Instance();
    if (!data.HasLocalData(LocalDataType::AdsRewardVideo)) return nullptr;
    auto rows = data.GetAllLocalData<RewardVideoData>(LocalDataType::AdsRewardVideo);
    // The reward type is used as the row's position in the table. UpdateReceivedData compares the
    // row's own rewardId with the type before paying out.
    if (!rows || type < 0 || type >= static_cast<int>(rows->size())) return nullptr;
    return (*rows)[static_cast<size_t>(type)];
}
} // namespace

// ---- one step ----

RewardVideoItemUI* RewardVideoItemUI::Create(Object* parent, const std::string& name, engine::Vec2 position) {
    Object* panel = ScreenWidgets::Panel(parent, name, {340, 420}, position, {0.18f, 0.2f, 0.28f, 1});
    auto* ui = panel->AddComponent<RewardVideoItemUI>();
    ui->detailsLb = ScreenWidgets::Label(panel, "Details", "", {320, 50}, {0, 170}, 28);
    for (int g = 0; g < GIFT_CELLS; ++g)
        ui->giftsUI.emplace_back(RewardItemUI::Create(panel, "Gift" + std::to_string(g), {-100.0f + 100 * g, 60}, false));
    auto* bar = ScreenWidgets::Image(panel, "ProgressBack", {280, 30}, {0, -50}, {0.08f, 0.08f, 0.1f, 1});
    auto* fill = ScreenWidgets::Image(bar->gameObject(), "Progress", {280, 30}, {0, 0}, {0.95f, 0.75f, 0.2f, 1});
    fill->SetType(engine::ui::ImageType::Filled);
    fill->SetFillMethod(engine::FillMethod::Horizontal);
    fill->SetFillOrigin(0);
    ui->progress = fill;
    ui->lbCount = ScreenWidgets::Label(bar->gameObject(), "Count", "", {200, 30}, {0, 0}, 22);
    auto* glow = ScreenWidgets::Image(panel, "EffectCanWatch", {250, 90}, {0, -140}, {1.0f, 0.85f, 0.3f, 0.6f});
    // The glow lies at the same place as the button and is larger, so it must not catch the taps.
    glow->SetRaycastTarget(false);
    ui->effectCanWatch = glow->gameObject();
    auto* btn = ScreenWidgets::Button(panel, "RewardBtn", LocalizeUtils::GetText("button/btnclaim"), {220, 70}, {0, -140},
                                      kClaimColor);
    ui->rewardBtn = btn;
    ui->watchText = ScreenWidgets::LabelOf(btn->gameObject());
    ui->Bind(btn);
    auto* done = ScreenWidgets::Label(panel, "WaitGo", LocalizeUtils::GetText("button/received"), {220, 70}, {0, -140}, 28);
    // The label shares the button's place; SetStateBtn shows one of the two at a time.
    ui->waitGo = done->gameObject();
    return ui;
}

bool RewardVideoItemUI::CheckIsReceived(int i) { return Progress(i) >= Requirement(i); }

// The steps open in order: with step 0 complete and step 1 unfinished, step 1 qualifies, step 0
// does not because it is done, and step 2 does not because step 1 is still open.
bool RewardVideoItemUI::CheckIsCanReward(int i) { return (i == 0 || CheckIsReceived(i - 1)) && !CheckIsReceived(i); }

void RewardVideoItemUI::SetData(int indexItem, int numberRewardRemain, const std::vector<RewardItemData>& gifts,
                                std::function<void(int)> click) {
    onClick = std::move(click);
    giftsData = gifts;
    highlighted = false;
    itemIndex = indexItem;
    // Leaves the cell's look as it was when there are no gifts. The centring below relies on this
    // too, since size() - 1 would wrap around for an empty list.
    if (gifts.empty()) return;
    if (auto* t = detailsLb.Get()) t->SetText(LocalizeUtils::GetText("social/share_" + std::to_string(indexItem + 1)));
    for (size_t g = 0; g < giftsUI.size(); ++g)
        if (auto* cell = giftsUI[g].Get()) {
            cell->gameObject()->SetActive(g < gifts.size());
            if (g < gifts.size()) {
                cell->DisplayReward(LocalData::GiftItem(gifts[g].Id(), gifts[g].Quantity(), gifts[g].Type()));
                // The gifts side by side about the cell's middle.
                const float x = (static_cast<float>(g) - static_cast<float>(gifts.size() - 1) / 2.0f) * 160.0f;
                engine::ui::RectTransform::Of(cell->gameObject())->SetAnchoredPosition({x, 60});
            }
        }
    // With no rewards remaining, the step is drawn as received and full, whatever its stored
    // progress says.
    if (numberRewardRemain < 1) {
        SetStateBtn(false, true);
        SetFullProgress(indexItem);
    } else {
        SetStateBtn(CheckIsCanReward(indexItem), CheckIsReceived(indexItem));
        SetStateProgress(indexItem);
    }
}

void RewardVideoItemUI::SetStateBtn(bool isCanReward, bool isReceived) {
    Log::Info("isCanReward=" + std::string(isCanReward ? "True" : "False") + "|isReceived=" + (isReceived ? "True" : "False"));
    if (auto* b = rewardBtn.Get()) b->gameObject()->SetActive(!isReceived);
    if (auto* w = waitGo.Get()) w->SetActive(isReceived);
    if (auto* t = watchText.Get()) t->SetText(LocalizeUtils::GetText("button/btnclaim"));
    if (auto* e = effectCanWatch.Get()) e->SetActive(false);
    // Nothing here clears isCanUpdate, so Update goes on for a step received later; its tests for
    // an active button keep the glow off there.
    if (isCanReward) isCanUpdate = true;
    if (auto* b = rewardBtn.Get()) b->SetInteractable(isCanReward);
    // Must come after the claim text is set, because it replaces that text when no video is
    // available.
    ShowVideoReady(VideoReady());
}

bool RewardVideoItemUI::VideoReady() {
    // The network's own answer, apart from the wait between two videos.
    return engine::platform::RewardedVideo::Network().IsVideoAvailable();
}

void RewardVideoItemUI::ShowVideoReady(bool ready) {
    // A step whose video this device cannot play now is grey and says so; a tap still explains.
    auto* b = rewardBtn.Get();
    if (!b) return;
    if (auto* img = b->gameObject()->GetComponent<engine::ui::Image>())
        img->SetColor(ready ? kClaimColor : engine::Color{0.36f, 0.36f, 0.38f, 1});
    if (auto* t = watchText.Get()) {
        // Only the unavailable state sets a text. When ready, the caller chooses between the claim
        // text and the countdown, so this method restores just the colours.
        if (!ready) t->SetText(LocalizeUtils::GetText("button/no_video"));
        t->SetColor(ready ? engine::Color{1, 1, 1, 1} : engine::Color{0.8f, 0.8f, 0.8f, 1});
    }
}

void RewardVideoItemUI::SetStateProgress(int i) {
    const int req = Requirement(i), got = Progress(i);
    // A step with 1 of 4 videos watched fills a quarter of the bar and reads "1/4".
    if (auto* p = progress.Get()) p->SetFillAmount(static_cast<float>(got) / static_cast<float>(req));
    if (auto* t = lbCount.Get()) t->SetText(std::to_string(got) + "/" + std::to_string(req));
}

void RewardVideoItemUI::SetFullProgress(int i) {
    const int req = Requirement(i);
    if (auto* p = progress.Get()) p->SetFillAmount(1.0f);
    if (auto* t = lbCount.Get()) t->SetText(std::to_string(req) + "/" + std::to_string(req));
}

void RewardVideoItemUI::OnClickBtn() {
    BaseButtonUI::OnClickBtn();
    // The base handler runs first and isNotClick is read after it. The cell passes on its index
    // and leaves the decision to the screen.
    if (!isNotClick && onClick) onClick(itemIndex);
}

void RewardVideoItemUI::Update() {
    if (!isCanUpdate) return;
    AdsManager* ads = AdsManager::Instance;
    // r is the time elapsed since the last video, not a remaining time. Without a manager it stays
    // 0, so the button keeps showing the countdown.
    const double r = ads ? ads->GetRemainingTimeToViewAds() : 0;
    const bool a = ads && ads->IsCanShowAds(AdsPlacementType::DAILY_GIFT);
    auto* text = watchText.Get();
    auto* b = rewardBtn.Get();
    // Availability is checked each frame, so a video that arrives or runs out while the screen is
    // open changes the button without a reload.
    if (!VideoReady()) {
        // Nothing to count down to while the network has no video.
        ShowVideoReady(false);
        if (auto* e = effectCanWatch.Get()) e->SetActive(false);
        highlighted = false;
        return;
    }
    // One second after the last video the step is playable again. The glow and the interactable
    // state also need IsCanShowAds, which covers the placement's daily limit.
    if (r > 1) {
        if (text) text->SetText(LocalizeUtils::GetText("button/btnclaim"));
        if (a && b && b->gameObject()->activeSelf()) b->SetInteractable(true);
        if (auto* e = effectCanWatch.Get()) e->SetActive(a && b && b->gameObject()->activeSelf());
        highlighted = a;
        ShowVideoReady(true);
    } else if (text) {
        // The seconds left are 1 - r, cut to a whole number: r = -12 during a running video shows
        // 13 seconds, and r = 0.4 shows 0.
        text->SetText(TimeManager::FormatSecondsToHHMMSS(static_cast<int64_t>(1 - r)));
    }
}

// ---- the screen ----

void RewardVideoScene::Awake() {
    NxController::Awake();
    Object* panel = ScreenWidgets::PopupPanel(gameObject(), {1160, 620});
    ScreenWidgets::Label(panel, "Title", LocalizeUtils::GetText("worldmap/reward_video"), {800, 60}, {0, 260}, 34);
    // The three cells stand at x = -370, 0 and 370; their order here is the step index used by the
    // progress map and the reward types.
    for (int i = 0; i < 3; ++i)
        ItemsUI.emplace_back(RewardVideoItemUI::Create(panel, "Item" + std::to_string(i), {-370.0f + 370 * i, -30}));
    ScreenWidgets::Button(panel, "BtnClose", "X", {70, 70}, {540, 270})->gameObject()->AddComponent<ButtonExit>();
}

void RewardVideoScene::LoadUI() {
    // The rows are read from the table once and kept for later reloads. If none are found, the
    // next call tries again.
    if (gifts.empty()) {
        for (int t = static_cast<int>(RewardVideoType::WorldMapReward0); t <= static_cast<int>(RewardVideoType::WorldMapReward2); ++t)
            if (auto row = Row(t)) gifts.push_back(row);
        if (gifts.empty()) return;
    }
    // The click handler holds a reference that is tested at the time of the tap, instead of a bare
    // pointer to the scene.
    engine::Ref<RewardVideoScene> self(this);
    for (size_t i = 0; i < ItemsUI.size() && i < gifts.size(); ++i) {
        // The progress entry is set up before SetData reads it. Going upwards matters as well,
        // since a cell's state depends on the step before it.
        CheckRewardVideo(static_cast<int>(i));
        if (auto* cell = ItemsUI[i].Get())
            cell->SetData(static_cast<int>(i), Ads().NumberRewardVideo(), gifts[i]->GetGifts(), [self](int index) {
                if (auto* s = self.Get()) s->HandleOnClick(index);
            });
    }
}

void RewardVideoScene::CheckRewardVideo(int i) {
    DailyAds& ads = Ads();
    auto& progress = ads.ListRewardVideoProgress();
    Log::Info("listProgressCount= " + std::to_string(progress.size()));
    Log::Info("NumberRewardVideo= " + std::to_string(ads.numberRewardVideo));
    // An existing entry is left alone, so the conversion below runs once per step until the
    // progress map is emptied.
    if (progress.count(i)) return;
    AdsRewardVideoData& pending = AdsManager::Data().RewardVideo();
    Log::Info("NumberRewardVideo= " + std::to_string(ads.numberRewardVideo) + "|ReveceiIndex= " +
              std::to_string(pending.GetReveceiIndex()));
    const int n = ads.numberRewardVideo;
    const int cells = static_cast<int>(ItemsUI.size());
    // A count outside 0 to 2, or a claim still waiting, gives no basis for deriving completed
    // steps, so this step starts at 0.
    if (n < 0 || n > 2 || pending.GetReveceiIndex() >= 0) {
        progress[i] = 0;
        // The counter changes after the last missing cell has been filled, because each cell's
        // call reads it afresh and an earlier change would alter the steps that follow.
        if (static_cast<int>(progress.size()) == cells && n <= 3) ads.numberRewardVideo = DailyAds::REWARD_VIDEO_MAX_VIEW;
    } else {
        // Derives completed steps from the counter: n = 2 marks step 0 as full, n = 1 marks steps
        // 0 and 1, and n = 0 marks all three.
        progress[i] = i <= 2 - n ? Requirement(i) : 0;
        if (static_cast<int>(progress.size()) == cells) ++ads.numberRewardVideo;
    }
}

void RewardVideoScene::HandleOnClick(int index) {
    // Kept in the scene because the video's answer arrives later and carries no index.
    currIndexItem = index;
    // A claim left from an earlier completed step is paid out first, and this tap starts no video.
    if (AdsManager::Data().RewardVideo().GetReveceiIndex() != -1) {
        UpdateReceivedData();
        return;
    }
    if (Ads().NumberRewardVideo() == 0) return;
    engine::Ref<RewardVideoScene> self(this);
    TimeManager::Instance().ExecuteIfSyncedTime([self] {
        AdsManager* ads = AdsManager::Instance;
        // The same one-second rule that the button uses. The button may stay tappable during the
        // countdown, so the wait is enforced here as well.
        if (ads && ads->GetRemainingTimeToViewAds() > 1.0) {
            ads->ShowAds(AdsPlacementType::DAILY_GIFT, [self](bool ok) {
                if (auto* s = self.Get()) s->HandleRewardVideo(ok);
            });
        } else {
            RewardVideoScene* s = self.Get();
            // The promotion is tried first; the notice appears when it was not shown or when the
            // scene is gone.
            if (!s || !s->ShowChallengerPromotion()) PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetText("popup/no_video"));
        }
    });
}

// With no video to show, the challenger bundle may be offered instead, once per game day.
bool RewardVideoScene::ShowChallengerPromotion() {
    ShopData& shop = BaseUser::Instance().ShopData();
    auto row = ShopData::GetSaleBundle(static_cast<int>(SalebundleType::Challenger));
    NxSceneManager* m = NxSceneManager::Instance();
    // CheckAndSetTimeOpenChallenger stays last in the chain because it also records the showing.
    // The earlier tests stop the evaluation, so a missing row, a missing scene manager or a shop
    // that is not ready does not use up the day's offer.
    if (!row || !m || !ShopService::Instance().IsReadyToSell() || !shop.CheckAndSetTimeOpenChallenger()) return false;
    // The next showing is kept across a restart.
    shop.AddStackSaveData();
    m->AddScreen("ShopSalebundleScene", std::shared_ptr<const SaleBundleItemData>(row));
    return true;
}

void RewardVideoScene::HandleRewardVideo(bool ok) {
    // An unwatched video changes no progress; the ads manager has its own notice for it.
    if (!ok) return;
    DailyAds& ads = Ads();
    ads.SetItemVideoRewardToList(currIndexItem, 1);
    ads.SetNumberRewardVideo(1);
    // The step index is shifted to its reward type: step 1 becomes the type one above
    // WorldMapReward0.
    const int type = currIndexItem + static_cast<int>(RewardVideoType::WorldMapReward0);
    if (ZQAnalytics::Instance) ZQAnalytics::Instance->LogEvent("reward_video_" + std::to_string(type));
    // The progress is queued after every counted video, so that a restart keeps it.
    BaseUser::Instance().Daily().AddStackSaveData();
    // Equality makes the claim arise at the video that completes the step. For a step needing two
    // videos, the first one reloads the cells and the second one sets the claim.
    if (Progress(currIndexItem) == Requirement(currIndexItem)) {
        // The claim is recorded and queued for saving before it is paid out, so that HandleOnClick
        // can find it if the payout does not happen.
        AdsManager::Data().RewardVideo().SetCanReceive(true, type);
        AdsManager::Data().AddStackSaveData();
        UpdateReceivedData();
    } else {
        LoadUI();
    }
}

void RewardVideoScene::UpdateReceivedData() {
    AdsData& data = AdsManager::Data();
    const int t = data.RewardVideo().ReceiveType();
    auto row = t != -1 ? Row(t) : nullptr;
    const bool ladder = t >= static_cast<int>(RewardVideoType::WorldMapReward0) &&
                        t <= static_cast<int>(RewardVideoType::WorldMapReward2);
    // A claim must name a ladder type whose table row carries the same rewardId. Otherwise it is
    // dropped and the change saved; if it stayed, each further tap would end here and no video
    // could start.
    if (!row || !ladder || static_cast<int>(row->rewardId) != t) {
        data.RewardVideo().SetCanReceive(false, -1);
        data.AddStackSaveData();
        Log::Error("[Ads] Receive type error: " + std::to_string(t));
        return;
    }
    // The claim is cleared before the gifts are added, so another pass through this method cannot
    // pay it twice.
    data.RewardVideo().SetCanReceive(false, -1);
    const LocalData::GiftList list = ToGifts(row->GetGifts());
    RewardUtils::AddData(list, true, "video_reward", "", false);
    data.AddStackSaveData();
    // Redrawn after the claim is gone, so the finished step shows as received and the next one
    // opens.
    LoadUI();
    RatingService::Instance().SetShowPopupRewardVideo(true);
    if (EventDispatcher::Instance) EventDispatcher::Instance->PostEvent(EventDispatcher::Sender(this), EventID::REWARD_VIDEO, t);
    // The ladder's rating prompt: once the gifts are seen, when the last step's claim allows it.
    PopUpUtils::ShowGiftPopup(list, {}, [] { RatingPopupScene::ShowIfDue(RatingType::REWARD_VIDEO); });
}

int RewardVideoScene::BadgeCount() {
    // Gives 0 to 2: one for a claim waiting to be collected and one when the daily record says a
    // reward can be earned.
    return (AdsManager::Data().RewardVideo().GetReveceiIndex() >= 0 ? 1 : 0) + (Ads().IsCanReward() ? 1 : 0);
}
