/*
 * Builds the trial screen, keeps it in step with the day of the cycle and starts the day's battle.
 * LoadUI maps the seven cells to records by the current day index, moves today's record into the
 * large item and lets SetStateBtn choose between the start button and a countdown that Update
 * redraws. A tap on start goes through the synced clock, refreshes the screen and hands the record
 * to PlayGame. The day index is read afresh from the user's trial state on each of these paths.
 */
#include "meta/quests/features/TrialHeroScene.h"

#include "battle/core/StartGameData.h"
#include "battle/interface/scenes/TrialHeroConditionService.h"
#include "data/hub/BaseData.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/Log.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/scenes/LoadingBar.h"
#include "foundation/scenes/NxMotion.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/time/TimeManager.h"
#include "foundation/util/DeviceUtils.h"
#include "foundation/util/PrefabPathUtils.h"
#include "foundation/widgets/BaseButtonUI.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "meta/quests/features/CommentLikeService.h"
#include "meta/shop/rewards/RewardScenes.h"
#include "server/account/SocialUtils.h"
#include "server/analytics/ZQAnalytics.h"
#include "state/daily/Daily.h"
#include "state/progress/Info.h"
#include "state/user/BaseUser.h"

using engine::Object;

namespace {
std::string T(const std::string& key) { return LocalizeUtils::GetText(key); }
DailyTrialHero& Trial() { return BaseUser::Instance().Daily().TrialHero(); }
LocalData::GiftList InfoGift(const TrialHeroData& r) {
    LocalData::GiftList out;
    for (const auto& g : r.ListRewards())
        if (g) out.emplace_back(g->Id(), g->Quantity(), g->Type());
    return out;
}
} // namespace

// The position in the list is the day of the cycle, counted from zero. Null entries are kept to
// preserve that, so callers test the pointer before use.
std::vector<std::shared_ptr<TrialHeroData>> TrialHeroScene::Records() {
    std::vector<std::shared_ptr<TrialHeroData>> out;
    const BaseData& d = BaseData::Instance();
    if (!d.HasLocalData(LocalDataType::TrialHero)) return out;
    if (auto rows = d.GetAllLocalData<TrialHeroData>(LocalDataType::TrialHero))
        for (auto& r : *rows) out.push_back(r);
    return out;
}

// Cell c stands for records c and c + 7 and shows whichever comes next. On day 3 cells 3 to 6 show
// records 3 to 6, while cells 0 to 2 have passed and show 7 to 9. On day 7 the cells show 7 to 13.
// On day 10 cells 3 to 6 show 10 to 13, and cells 0 to 2 show records 0 to 2 of the next cycle.
int TrialHeroScene::RecordForCell(int c, int day) {
    if (c >= day) return c;
    if (day <= 7) return c + 7;
    return c < day - 7 ? c : c + 7;
}

// Only the minutes rule uses `value`. A type without a case gives an empty text, which clears the
// label.
std::string TrialHeroScene::GetConditionDetails(TrialHeroConditionType type, float value) {
    switch (type) {
    case TrialHeroConditionType::NOT_BARRACK: return T("quest/trialhero_bonus_without_build_barrack");
    case TrialHeroConditionType::FULL_LIFE: return T("quest/trialhero_bonus_without_losing_single_life");
    case TrialHeroConditionType::NOT_ARCHER: return T("quest/trialhero_bonus_without_build_archer");
    case TrialHeroConditionType::NOT_POWERITEM: return T("quest/trialhero_bonus_without_using_powerup");
    case TrialHeroConditionType::NOT_GOLEM: return T("quest/trialhero_bonus_without_build_golem");
    case TrialHeroConditionType::WITHIN_MINUTE:
        return LocalizeUtils::GetFormattedText("quest/trialhero_bonus_within_minutes", value);
    case TrialHeroConditionType::NOT_MAGE: return T("quest/trialhero_bonus_without_build_mage");
    default: return {};
    }
}

// ---- a day ----

TrialHeroItemUI* TrialHeroItemUI::Create(Object* parent, const std::string& name, engine::Vec2 position, engine::Vec2 size) {
    auto* b = ScreenWidgets::Button(parent, name, "", size, position, {0.22f, 0.25f, 0.34f, 1});
    if (auto* l = ScreenWidgets::LabelOf(b->gameObject())) l->gameObject()->SetActive(false);
    auto* ui = b->gameObject()->AddComponent<TrialHeroItemUI>();
    ui->dayLb = ScreenWidgets::Label(b->gameObject(), "DayLb", "", {size.x - 10, 34}, {0, size.y / 2 - 22}, 22);
    // Leaves 110 of the height for the day name and the reward: a 160 by 230 cell gets min(140,
    // 120) = 120, the 300 by 300 one min(280, 190) = 190.
    const float portrait = std::min(size.x - 20, size.y - 110);
    auto* img = ScreenWidgets::Image(b->gameObject(), "HeroImg", {portrait, portrait}, {0, 10}, {1, 1, 1, 1});
    img->SetRaycastTarget(false);
    ui->heroImg = img;
    // The reward cell is made for the gift popup; a day cell shows it at a third of its size.
    const float scale = size.x < 200 ? 0.4f : 0.55f;
    // The offsets shrink with the scale to keep the reward in the bottom right corner: a 160 by
    // 230 cell at 0.4 puts it at (52, -87).
    ui->rewardUI = RewardItemUI::Create(b->gameObject(), "RewardUI", {size.x / 2 - 40 * scale - 12, -size.y / 2 + 50 * scale + 8}, false);
    ui->rewardUI->gameObject()->SetLocalScale({scale, scale});
    return ui;
}

void TrialHeroItemUI::OnClickBtn() {
    BaseButtonUI::OnClickBtn();
    if (!isNotClick) OnClick();
}

void TrialHeroItemUI::SetData(const std::shared_ptr<TrialHeroData>& record, int c) {
    // Stored even when null, so a tap on a cell without a record opens nothing. The early return
    // leaves old texts and pictures in place, which is not seen on a day cell because LoadUI hides
    // it.
    data = record;
    if (!record) return;
    if (auto* t = dayLb.Get()) t->SetText(LocalizeUtils::GetFormattedText("gameplay/format_day", T("default/day_name"), c + 1));
    const int hero = record->HeroId();
    if (auto* i = heroImg.Get()) i->SetSprite(PathUtils::HeroIcon(hero, BaseUser::Instance().InfoData().GetHeroSkinSelectedId(hero)));
    const LocalData::GiftList gifts = InfoGift(*record);
    if (auto* r = rewardUI.Get()) {
        // A record without rewards hides the reward cell, since front() must not be called on an
        // empty list.
        r->gameObject()->SetActive(!gifts.empty());
        if (gifts.empty()) Log::Error("[TrialHero] Load gift empty");
        else r->DisplayReward(gifts.front());
    }
}

void TrialHeroItemUI::SetDataCurrent(const std::shared_ptr<TrialHeroData>& record, int c) {
    // Has to come first: it sets the small hero icon, which the large one below then replaces.
    SetData(record, c);
    if (!record) return;
    const int hero = record->HeroId();
    if (auto* i = heroImg.Get())
        i->SetSprite(PathUtils::HeroLargeIcon(hero, BaseUser::Instance().InfoData().GetHeroSkinSelectedId(hero)));
}

void TrialHeroItemUI::OnClick() {
    if (data) PopUpUtils::ShowGiftPopup(InfoGift(*data));
}

// ---- the screen ----

void TrialHeroScene::Awake() {
    NxController::Awake();
    TrialHeroConditionService::Instance().Init();
    Object* panel = ScreenWidgets::PopupPanel(gameObject(), {1220, 660});
    ScreenWidgets::Label(panel, "Title", T("worldmap/trial_hero"), {700, 56}, {0, 295}, 34);
    for (int c = 0; c < CELLS; ++c)
        listUI.emplace_back(TrialHeroItemUI::Create(panel, "Day" + std::to_string(c), {-510.0f + 170 * c, 150}, {160, 230}));
    currentItemUI = TrialHeroItemUI::Create(panel, "Current", {-380, -150}, {300, 300});
    auto* cond = ScreenWidgets::Label(panel, "ConditionLb", "", {600, 80}, {200, -90}, 26);
    conditionLb = cond;
    auto* start = ScreenWidgets::Button(panel, "StartBtn", T("button/play"), {240, 80}, {200, -200}, {0.2f, 0.65f, 0.3f, 1});
    ScreenWidgets::OnClick(start, this, &TrialHeroScene::OnClickBtn);
    startBtn = start;
    // Shares its place with the start button; SetStateBtn shows one and hides the other.
    timeRemainUI = ScreenWidgets::Label(panel, "TimeRemain", "", {400, 50}, {200, -200}, 30);
    auto* comment = ScreenWidgets::Button(panel, "BtnComment", T("button/comment"), {200, 60}, {480, -270});
    ScreenWidgets::OnClick(comment, this, &TrialHeroScene::OnClickBtnComment);
    ScreenWidgets::Button(panel, "BtnClose", "X", {70, 70}, {570, 295})->gameObject()->AddComponent<ButtonExit>();
}

void TrialHeroScene::LoadUI() {
    const auto records = Records();
    const int day = Trial().DayIndex();
    for (int c = 0; c < CELLS && c < static_cast<int>(listUI.size()); ++c) {
        auto* cell = listUI[static_cast<size_t>(c)].Get();
        if (!cell) continue;
        const int r = RecordForCell(c, day);
        // In a short table the wanted record can lie past the end; the null then hides the cell.
        const auto record = r < static_cast<int>(records.size()) ? records[static_cast<size_t>(r)] : nullptr;
        cell->SetData(record, c);
        cell->gameObject()->SetActive(record != nullptr);
        // Days 0 to 13 match exactly one cell: day 10 matches cell 3, as 3 + 7 = 10. That cell is
        // hidden because the large item shows the day instead, with 10 % 7 = 3 as its index and so
        // labelled day 4.
        if (c == day || c + 7 == day) {
            cell->gameObject()->SetActive(false);
            if (record) {
                if (auto* t = conditionLb.Get()) t->SetText(GetConditionDetails(record->ConditionType(), float(record->ConditionValue())));
                if (auto* cur = currentItemUI.Get()) cur->SetDataCurrent(record, day % 7);
            }
            SetStateBtn();
        }
    }
}

void TrialHeroScene::SetStateBtn() {
    const bool can = Trial().CheckCanReceive();
    if (auto* b = startBtn.Get()) b->gameObject()->SetActive(can);
    if (auto* t = timeRemainUI.Get()) t->gameObject()->SetActive(!can);
    // An absolute end time, so Update can work out the rest from the clock on each frame without
    // adding up error; 0 turns Update off. The direct call below fills the label at once instead
    // of a frame later.
    countdownEnd_ = can ? 0 : TimeManager::Instance().NowInSeconds() + TimeManager::Instance().GetEndTimeOfDaySecondsRemain();
    Update();
}

void TrialHeroScene::Update() {
    if (countdownEnd_ <= 0) return;
    const int64_t left = std::max<int64_t>(0, countdownEnd_ - TimeManager::Instance().NowInSeconds());
    if (auto* t = timeRemainUI.Get()) t->SetText(TimeManager::FormatSecondsToHHMMSS(left));
}

void TrialHeroScene::OnClickBtn() {
    engine::Ref<TrialHeroScene> self(this);
    TimeManager::Instance().ExecuteIfSyncedTime([self] {
        auto* s = self.Get();
        if (!s) return;
        // The day may have changed while the screen stood open, so the screen is refilled and the
        // day index, the record and the right to play are read again. If one of the tests fails,
        // the tap has only refreshed the screen.
        s->LoadUI();
        const auto records = Records();
        const int day = Trial().DayIndex();
        if (day >= 0 && day < static_cast<int>(records.size()) && records[static_cast<size_t>(day)] && Trial().CheckCanReceive())
            s->PlayGame(*records[static_cast<size_t>(day)]);
    });
}

void TrialHeroScene::PlayGame(const TrialHeroData& record) {
    if (auto* bar = LoadingBar::Instance()) bar->ShowLoadingGamePlay(3, 10, {});
    // The choices are made before the GamePlay screen is opened, so that it finds this trial's
    // hero, map and mode already set.
    const std::vector<int> heroes{record.HeroId()};
    Gameplay::StartGameData::ChooseHeroes(&heroes);
    Gameplay::StartGameData::ChooseMap(record.MapId());
    Gameplay::StartGameData::ChooseMapData(record.MapDataId());
    Gameplay::StartGameData::ChooseDifficulty(Data::DifficultyType::NORMAL);
    Gameplay::StartGameData::ChooseMode(Data::GameMode::HERO_TRIAL);
    Gameplay::StartGameData::ChooseNumberItem(1000);
    if (auto* m = NxSceneManager::Instance()) m->Screen("GamePlay");
    if (ZQAnalytics::Instance)
        ZQAnalytics::Instance->StartMap(Data::GameMode::HERO_TRIAL, Data::DifficultyType::NORMAL, record.MapId(), 0);
}

void TrialHeroScene::OnClickBtnComment() {
    NativeHelper* native = NativeHelper::Instance();
    if (native && native->CheckFacebookIsPresent()) {
        SocialUtils::OpenFacebookGroup();
        return;
    }
    const auto records = Records();
    const int day = Trial().DayIndex();
    CommentLikeMapItem item;
    item.PlayType = Data::GameMode::HERO_TRIAL;
    // The bounds are tested before the element is read and the pointer before it is followed;
    // without a record for today the popup gets map 0.
    item.MapId = day >= 0 && day < static_cast<int>(records.size()) && records[static_cast<size_t>(day)]
                     ? records[static_cast<size_t>(day)]->MapId()
                     : 0;
    if (auto* m = NxSceneManager::Instance()) m->PopUp("CommentLikeScene", item);
}
