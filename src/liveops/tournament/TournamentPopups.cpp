/*
 * Runs three tournament popups: the result of a battle, the reward table, and the hero buffs with
 * their paid re-rolls and upgrade. Each popup builds its widgets in Awake and fills them when
 * shown. The result popup credits the gems, stores the best score and uploads the run, keeping a
 * pending copy in the service until the server accepts it. The buff popup sends its purchases
 * through PayThen, which checks the money, applies the change, records the spending and then tells
 * listeners to reload. Prices come from local tables, and a missing price counts as "not for
 * sale", never as free.
 */
#include "liveops/tournament/TournamentPopups.h"

#include <cmath>

#include "battle/heroes/core/HeroTournamentBuff.h"
#include "data/hub/BaseData.h"
#include "data/items/BaseItemData.h"
#include "data/items/ItemType.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/Log.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/scenes/NxMotion.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/scenes/SceneUtils.h"
#include "foundation/util/PrefabPathUtils.h"
#include "foundation/util/StatsUtils.h"
#include "foundation/widgets/BaseButtonUI.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "liveops/seasonal/newyear/NewYearEventService.h"
#include "liveops/tournament/TournamentRewardItemUI.h"
#include "liveops/tournament/TournamentScreens.h"
#include "liveops/tournament/TournamentService.h"
#include "meta/heroroom/runes/RuneUtils.h"
#include "meta/shop/rewards/RewardUtils.h"
#include "state/framework/PlayerRecords.h"
#include "state/progress/Money.h"
#include "state/records/EventData.h"
#include "state/user/BaseUser.h"

using engine::Object;

namespace Tournament {

using namespace Screens;

namespace {

std::optional<Data::BaseItem> Row(LocalDataType key, int index) {
    auto& hub = BaseData::Instance();
    // The table's presence is checked before its size is asked for, and the index before the row
    // is read. A missing table, an index out of range and a null row all end as nullopt, so
    // callers have one case to handle.
    if (!hub.HasLocalData(key) || index < 0 || index >= hub.GetNumberFromMap(key)) return std::nullopt;
    auto row = hub.GetLocalData<BaseItemData>(key, index);
    if (!row) return std::nullopt;
    return Data::BaseItem(*row);
}

std::string CostText(const std::optional<Data::BaseItem>& cost) {
    return cost ? std::to_string(cost->Quantity) : std::string("--");
}

} // namespace

std::optional<Data::BaseItem> TournamentStatTables::RollHeroCost() { return Row(LocalDataType::TOURNAMENT_ROLL_HERO_COST, 0); }
std::optional<Data::BaseItem> TournamentStatTables::RollStatCost() { return Row(LocalDataType::TOURNAMENT_ROLL_STAT_COST, 0); }
// The row is picked by the level being bought, not the current one: going from level 2 to 3 costs
// row 3. Past the end of the table there is no price, which the buff screen treats as the top
// level.
std::optional<Data::BaseItem> TournamentStatTables::UpgradeStatCost(int levelNext) {
    return Row(LocalDataType::TOURNAMENT_UPGRADE_STAT_COST, levelNext);
}

// ---- the result ----

void TournamentResultScene::Awake() {
    NxController::Awake();
    Object* panel = PopupPanel(gameObject(), {620, 520}, "tournament/result", {560, 60}, {0, 210}, 36);
    struct L {
        const char* name;
        const char* key;
        float y;
    } lines[] = {{"WaveLb", "tournament/waves", 120}, {"EnemiesKilledLb", "tournament/enemies_killed", 60},
                 {"ScoreLb", "tournament/score", 0}, {"BestScoreLb", "tournament/best_score", -60}, {"gemLb", "tournament/gems", -120}};
    // Entry i here receives the number label of entry i in lines, so both arrays must keep the
    // same order and length. Swapping two entries in one of them would show a value under the
    // wrong caption.
    engine::Ref<engine::ui::Text>* targets[] = {&WaveLb, &EnemiesKilledLb, &ScoreLb, &BestScoreLb, &gemLb};
    for (size_t i = 0; i < std::size(lines); ++i) {
        ScreenWidgets::Label(panel, std::string(lines[i].name) + "Name", LocalizeUtils::GetText(lines[i].key), {260, 50},
                             {-120, lines[i].y}, 26);
        *targets[i] = ScreenWidgets::Label(panel, lines[i].name, "0", {200, 50}, {150, lines[i].y}, 30);
    }
    ScreenWidgets::Button(panel, "BtnClose", LocalizeUtils::GetText("button/btnok"), {220, 70}, {0, -205})
        ->gameObject()->AddComponent<ButtonExit>();
}

void TournamentResultScene::OnSet(const std::any& d) {
    data.reset();
    // The pointer form of any_cast gives null for another type and doesn't throw. The popup then
    // opens with no data, and UpdateData and LoadUI both skip their work.
    if (const auto* r = std::any_cast<GamePlayData>(&d)) data = *r;
    for (auto* t : {ScoreLb.Get(), EnemiesKilledLb.Get(), WaveLb.Get()})
        if (t) t->SetText("0");
}

void TournamentResultScene::OnShow() {
    // Reopens the gem credit for this showing. It is reset here and not in UpdateData, because
    // UpdateData can run again on a retry.
    isUpdateGem = false;
    UpdateData();
    LoadUI();
}

void TournamentResultScene::UpdateData() {
    auto* m = NxSceneManager::Instance();
    // A run without points is neither uploaded nor credited. The loading cover still has to be
    // lifted here, as the upload callback that otherwise does it won't run.
    if (!data || data->Score <= 0) {
        if (m) m->HideLoading(true);
        return;
    }
    // The flag is raised before the gems are added, so when the player retries a failed upload
    // this step is skipped and the gems of one run are credited once.
    if (!isUpdateGem) {
        isUpdateGem = true;
        RewardUtils::AddData(Data::BaseItem(0, data->Gem, static_cast<int>(ItemType::Gem)), true, "tournament_play", "", false);
    }
    // The pending run lives in the service, so it outlasts this popup if the upload fails. It is
    // replaced only by a higher score: with 800 waiting, a run of 650 leaves it as it is. On a
    // retry the scores are equal and nothing changes.
    auto& pending = Service().gameplayData;
    if (!pending || pending->Score < data->Score) pending = *data;
    TournamentData& record = Service().Data();
    // The best score is raised and queued for saving before the request goes out, so it doesn't
    // depend on the server's answer. Taking the maximum makes a repeat on retry harmless.
    record.bestScore = std::max(record.bestScore, data->Score);
    record.AddStackSaveData();
    engine::Ref<TournamentResultScene> self(this);
    // The answer may come after the popup has gone. The callback therefore works through the
    // service and the scene manager, and touches the scene only through the Ref, for the retry.
    Service().UpdateRanking(*data, [self](int code) {
        auto* m2 = NxSceneManager::Instance();
        if (m2) m2->HideLoading(true);
        if (code == 200) {
            Service().gameplayData.reset();
            Notice("worldmap/update_score_complete");
            BaseUser::Instance().EventData().AddStackSaveData();
            return;
        }
        // On failure the pending run is marked as still needing its upload. The check is needed
        // because the pending slot may be empty by the time the answer arrives.
        if (auto& p = Service().gameplayData) p->IsRequestUpdate = true;
        Log::Error("[Tournament] Update player data fail");
        // During maintenance another attempt would not help, so the player gets a notice in place
        // of the retry question.
        if (Service().CheckDuringMaintenance()) return Notice("social/server_maintain");
        PopUpUtils::ShowRequirePopup(LocalizeUtils::GetText("worldmap/require_connect_update"), [self](bool yes) {
            if (auto* s = self.Get(); s && yes) s->UpdateData();
        });
    }, true);
    // An open Lunar New Year may drop hero pieces for the waves reached.
    std::vector<Data::BaseItem> pieces = NewYearEventService::Instance().TournamentGifts(data->wave);
    if (!pieces.empty()) PopUpUtils::ShowGiftPopup(pieces);
}

void TournamentResultScene::LoadUI() {
    if (!data) return;
    if (auto* t = WaveLb.Get()) t->SetText(std::to_string(data->wave));
    if (auto* t = EnemiesKilledLb.Get()) t->SetText(std::to_string(data->EnemyKill));
    if (auto* t = ScoreLb.Get()) t->SetText(std::to_string(static_cast<int64_t>(data->Score)));
    if (auto* t = BestScoreLb.Get()) t->SetText(std::to_string(static_cast<int64_t>(data->BestScore)));
    if (auto* t = gemLb.Get()) t->SetText(std::to_string(data->Gem));
    // Stops game time while the result is open. OnHide sets it running again, so the two calls
    // belong together. With no data this line isn't reached.
    engine::Time::SetTimeScale(0);
}

void TournamentResultScene::OnHide() {
    // Time must run again before the home scene opens, or anything there that follows scaled time
    // would stand still. It is restored even if LoadUI never stopped it.
    engine::Time::SetTimeScale(1);
    // Closes the gem credit, so a retry answered after the popup was hidden can't add the gems
    // again.
    isUpdateGem = true;
    if (auto* m = NxSceneManager::Instance()) m->GoHome();
}

// ---- the reward table ----

void TournamentRewardsScene::GrandRows(const TournamentConfig::GrandReward& grand, std::vector<std::vector<RewardEntry>>& lists,
                                       std::vector<int>& limits) {
    // Row i of the grand tab covers limits[i] + 1 to limits[i + 1], so there must be one more
    // limit than lists. Negative limits mark the special places at the top. Take keys 0, 1, 100,
    // 101, 102, all with rewards, and rate {10, 30}: the limits become -3, -2, -1, 10, 30, 100,
    // and the rows cover -2, -1, 0 to 10, 11 to 30 and 31 to 100.
    lists.clear();
    limits.clear();
    std::vector<int> keys{0, 1};
    // The keys are 0 and 1, then a run from 100 upwards until there is one for each of the
    // grandNumberGift row views.
    for (int k = 100; int(keys.size()) < grandNumberGift; ++k) keys.push_back(k);
    for (int key : keys) {
        auto it = grand.rewards.find(key);
        // A key without rewards adds no list, so lists can end before the keys do. Rows and limits
        // match by position, which holds as long as the keys that have rewards come first without
        // a gap.
        if (it != grand.rewards.end()) lists.push_back(it->second);
        if (key == 0) limits.push_back(-3);
        else if (key == 1) limits.push_back(-2);
        else if (!grand.rate.empty()) {
            const int k = key - 100;
            // The first rate needs two limits, the -1 that starts its band and the rate that ends
            // it. Each later rate adds just its end, because the band before it supplies the
            // start.
            if (k == 0) {
                limits.push_back(-1);
                limits.push_back(grand.rate[0]);
            } else if (k < int(grand.rate.size())) {
                limits.push_back(grand.rate[size_t(k)]);
            }
        }
    }
    // Closes the last band at 100, so the ranks beyond the final rate get a row too.
    limits.push_back(100);
}

std::string TournamentRewardsScene::BandText(int startRate, int endRate) {
    return TournamentRewardItemUI::BandText(startRate, endRate);
}

void TournamentRewardsScene::Awake() {
    NxController::Awake();
    Object* panel = PopupPanel(gameObject(), {900, 640}, "tournament/rewards", {600, 60}, {0, 280}, 34);
    engine::Ref<TournamentRewardsScene> self(this);
    const char* keys[2] = {"tournament/tab_season", "tournament/tab_grand"};
    for (int t = 0; t < 2; ++t)
        ScreenWidgets::Button(panel, "Tab" + std::to_string(t), LocalizeUtils::GetText(keys[t]), {220, 56}, {-120.0f + 240 * t, 215})
            ->onClick()
            .AddListener([self, t] {
                if (auto* s = self.Get()) s->ShowTab(t);
            });
    layout = ScreenWidgets::Stretch(panel, "layout");
    // Both tabs share this one pool of rows, which is why ShowTab sets the visibility of each row
    // every time.
    for (int i = 0; i < grandNumberGift; ++i)
        UIItems.emplace_back(TournamentRewardItemUI::Create(layout.Get(), "Row" + std::to_string(i), {0, 160.0f - 58 * i}));
    ScreenWidgets::Button(panel, "BtnClose", "X", {64, 64}, {420, 290})->gameObject()->AddComponent<ButtonExit>();
}

void TournamentRewardsScene::OnShow() { ShowTab(0); }

void TournamentRewardsScene::ShowTab(int tab) {
    const TournamentConfig& config = Service().Config();
    const int n = int(UIItems.size());
    if (tab == 0) {
        // The conditional yields a temporary map, a copy when there is a season and an empty one
        // otherwise. Binding it to a const reference keeps it alive to the end of the block, so
        // the iterators below stay valid.
        const auto& rewards = config.season ? config.season->rewards : std::map<int, std::vector<RewardEntry>>{};
        if (auto* l = layout.Get()) l->SetActive(!rewards.empty());
        for (int i = 0; i < n; ++i) {
            TournamentRewardItemUI* row = UIItems[size_t(i)].Get();
            if (!row) continue;
            // Season keys run downwards, with the highest at the top: among 5 rows, row 0 shows
            // key 4 and row 4 shows key 0. A key without rewards hides its row and leaves the
            // place empty.
            const int key = n - 1 - i;
            auto it = rewards.find(key);
            row->gameObject()->SetActive(it != rewards.end());
            if (it != rewards.end()) row->SetData(it->second, key);
        }
        return;
    }
    std::vector<std::vector<RewardEntry>> lists;
    std::vector<int> limits;
    GrandRows(config.grandReward, lists, limits);
    if (auto* l = layout.Get()) l->SetActive(true);
    for (int i = 0; i < n; ++i) {
        TournamentRewardItemUI* row = UIItems[size_t(i)].Get();
        if (!row) continue;
        // A row needs its list and both ends of its band. Testing i + 1 against the limits keeps
        // the read of the upper end inside the vector.
        const bool shown = i < int(lists.size()) && i + 1 < int(limits.size());
        row->gameObject()->SetActive(shown);
        if (shown) row->SetData(lists[size_t(i)], limits[size_t(i)] + 1, limits[size_t(i) + 1], i);
    }
}

// ---- hero buffs ----

void TournamentHeroBuffScene::Awake() {
    NxController::Awake();
    Object* panel = PopupPanel(gameObject(), {820, 560}, "social/buff_heroes", {600, 60}, {0, 235}, 34);
    for (int i = 0; i < 2; ++i)
        heroesBuffImg[size_t(i)] = ScreenWidgets::Image(panel, "HeroBuff" + std::to_string(i), {130, 130}, {-230.0f + 160 * i, 110}, {1, 1, 1, 1});
    detailsStatLb = ScreenWidgets::Label(panel, "detailsStatLb", "", {700, 50}, {0, -5}, 24);
    currentLb = ScreenWidgets::Label(panel, "CurrentLb", "", {300, 44}, {-160, -60}, 26);
    nextLb = ScreenWidgets::Label(panel, "NextLb", "", {300, 44}, {160, -60}, 26);
    nextLb->SetColor({0, 1, 0, 1});
    engine::Ref<TournamentHeroBuffScene> self(this);
    // Each entry ties a button to its handler and to the label that will show its price. The
    // labels are written through the cost pointers, so the loop fills the scene's own fields.
    struct B {
        const char* name;
        const char* key;
        float x;
        void (TournamentHeroBuffScene::*click)();
        engine::Ref<engine::ui::Text>* cost;
    } buttons[] = {{"BtnRollHero", "tournament/roll_hero", -260, &TournamentHeroBuffScene::OnClickRollHeroButton, &rollHeroCostLb},
                   {"BtnRollStat", "tournament/roll_stat", 0, &TournamentHeroBuffScene::OnClickRollStatButton, &rollStatCostLb},
                   {"BtnUpgrade", "tournament/upgrade", 260, &TournamentHeroBuffScene::OnClickUpgradeButton, &upgradeCostLb}};
    for (const B& b : buttons) {
        auto* btn = ScreenWidgets::Button(panel, b.name, LocalizeUtils::GetText(b.key), {220, 70}, {b.x, -160});
        // The handler is copied out of the table because the table is local to Awake, while the
        // listener lives as long as the button. Capturing b by reference would leave it dangling.
        auto click = b.click;
        btn->onClick().AddListener([self, click] {
            if (auto* s = self.Get()) (s->*click)();
        });
        ScreenWidgets::Image(panel, std::string(b.name) + "GemIcon", {34, 34}, {b.x - 30, -220}, {1, 1, 1, 1})
            ->SetSprite(PathUtils::GemIcon());
        *b.cost = ScreenWidgets::Label(panel, std::string(b.name) + "Cost", "", {100, 40}, {b.x + 30, -220}, 24);
        // The names are plain C strings, so one side becomes a std::string to compare text and not
        // pointers. Just the upgrade button is kept, since LoadData has to disable it and light
        // its badge.
        if (std::string(b.name) == "BtnUpgrade") {
            upgradeButton = btn;
            upgradeBadgeUI = ScreenWidgets::Image(btn->gameObject(), "Badge", {22, 22}, {100, 28}, {0.95f, 0.2f, 0.2f, 1})->gameObject();
        }
    }
    ScreenWidgets::Button(panel, "BtnClose", "X", {64, 64}, {380, 250})->gameObject()->AddComponent<ButtonExit>();
}

void TournamentHeroBuffScene::OnShow() { LoadData(); }

void TournamentHeroBuffScene::LoadData() {
    // Redraws the whole screen from the saved buffs, so it can be called after any roll, upgrade
    // or refused payment without knowing what changed.
    const TournamentUserData& buffs = Buffs();
    ShowBuffHeroes(heroesBuffImg);
    const StatType type = static_cast<StatType>(buffs.GetStatBuffType());
    const int level = buffs.GetStatBuffLevel();
    StatValueItem now = Unit::TournamentStatLocalDataService::GetStatValue(type, level);
    // Levels are shown one lower than they are stored, as is the maximum: stored level 3 reads as
    // 2. The clamp keeps a stored level of 0 from showing as -1.
    if (auto* t = detailsStatLb.Get())
        t->SetText(RuneUtils::GetStatDetails(now) + " (" + LocalizeUtils::GetText("gameplay/level") + " " +
                   std::to_string(std::max(0, level - 1)) + "/" + std::to_string(TournamentConstants::MAX_LEVEL_HEROES_BUFF - 1) + ")");
    if (auto* t = currentLb.Get()) t->SetText(RuneUtils::GetEnhanceDetails(now, ""));
    // The level counts as top either at the constant maximum or when the price table has no row
    // for the next level. In both cases the next value and the price read "--", the button is off
    // and the badge stays dark.
    const bool top = level >= TournamentConstants::MAX_LEVEL_HEROES_BUFF || !TournamentStatTables::UpgradeStatCost(level + 1);
    if (auto* t = nextLb.Get())
        t->SetText(top ? "--" : RuneUtils::GetEnhanceDetails(Unit::TournamentStatLocalDataService::GetStatValue(type, level + 1), ""));
    if (auto* t = rollHeroCostLb.Get()) t->SetText(CostText(TournamentStatTables::RollHeroCost()));
    if (auto* t = rollStatCostLb.Get()) t->SetText(CostText(TournamentStatTables::RollStatCost()));
    if (auto* t = upgradeCostLb.Get()) t->SetText(top ? "--" : CostText(TournamentStatTables::UpgradeStatCost(level + 1)));
    if (auto* b = upgradeButton.Get()) b->SetInteractable(!top);
    // The badge lights up only when there is a next level, its price is found and the player can
    // pay it.
    bool canPay = false;
    if (!top)
        if (auto cost = TournamentStatTables::UpgradeStatCost(level + 1))
            canPay = BaseUser::Instance().MoneyData().CheckCanBuyItem(&*cost, false);
    if (auto* o = upgradeBadgeUI.Get()) o->SetActive(canPay);
}

bool TournamentHeroBuffScene::Guard() {
    // The three button handlers ask this first and stop on false. The notice is shown from the
    // callback of Close, so it isn't closed along with this screen.
    if (Service().SeasonGuard()) return true;
    if (auto* m = NxSceneManager::Instance()) m->Close(false, [] { Notice("social/server_maintain"); });
    return false;
}

namespace {
// Pays `cost` when the player can (the money record offers the shop otherwise), then runs `change`.
void PayThen(const std::optional<Data::BaseItem>& cost, const std::string& sourceId, const std::function<void()>& change) {
    // No price means no purchase: the change doesn't run, so a missing table row can't give a free
    // roll.
    if (!cost) return;
    Money& money = BaseUser::Instance().MoneyData();
    if (!money.CheckCanBuyItem(&*cost, true, [](bool answer, int tab) {
            if (!answer) return;
            if (auto* m = NxSceneManager::Instance())
                m->Close(false, [tab] {
                    if (auto* m2 = NxSceneManager::Instance()) m2->Close(false, [tab] { SceneUtils::GoToShop(tab); });
                });
        }, sourceId))
        return;
    // The event goes out last, so listeners that reload on it find both the new buffs and the
    // recorded spending.
    change();
    RewardUtils::AddSpentData(*cost, true, "tournament", sourceId, false);
    EventDispatcherExtension::PostEvent(EventDispatcher::Sender(EventDispatcher::Instance), EventID::OnReloadTournament);
}

// A re-roll paid by `cost`: asked first, with the choice not to be asked again today, unless the
// player made that choice today; the screen shows the draw.
void AskThenRoll(engine::Ref<TournamentHeroBuffScene> self, bool ask, const std::optional<Data::BaseItem>& cost,
                 const std::string& sourceId, const std::string& questionKey, std::function<void()> draw,
                 void (TournamentUserData::*notAgainToday)()) {
    // Everything is captured by value, because the question popup may be answered long after this
    // function has returned. The payment doesn't need the screen; only the redraw does, and it is
    // skipped if the screen has gone.
    auto roll = [self, cost, sourceId, draw] {
        PayThen(cost, sourceId, [draw] {
            draw();
            Buffs().AddStackSaveData();
        });
        if (auto* s = self.Get()) s->LoadData();
    };
    if (!ask) return roll();
    // The popup is given the price itself, so there must be one before it is dereferenced below.
    // The path without a question leaves this check to PayThen.
    if (!cost) return;
    // The popup reports two separate things: whether to buy, and whether to stop asking today. The
    // second is saved on its own, so it doesn't rely on a roll to store it.
    PopUpUtils::ShowRequireBuyItemPopup(LocalizeUtils::GetText(questionKey), std::any(*cost),
                                        [roll](bool yes) {
                                            if (yes) roll();
                                        },
                                        [notAgainToday](bool skipToday) {
                                            if (!skipToday) return;
                                            (Buffs().*notAgainToday)();
                                            Buffs().AddStackSaveData();
                                        });
}
} // namespace

// The banned heroes are read inside the draw, when the roll is carried out, and not when the
// button is pressed.
void TournamentHeroBuffScene::OnClickRollHeroButton() {
    if (!Guard()) return;
    AskThenRoll(engine::Ref<TournamentHeroBuffScene>(this), Buffs().CanShowAskRollHero(), TournamentStatTables::RollHeroCost(),
                "roll_hero", "social/ask_roll_hero", [] { Buffs().RandomHeroBuff(Service().GetHeroIdBanned()); },
                &TournamentUserData::SetTimeCanShowAskEndDayRollHero);
}

void TournamentHeroBuffScene::OnClickRollStatButton() {
    if (!Guard()) return;
    AskThenRoll(engine::Ref<TournamentHeroBuffScene>(this), Buffs().CanShowAskRollStat(), TournamentStatTables::RollStatCost(),
                "roll_stat", "social/ask_roll_buff", [] { Buffs().RandomStatBuff(); },
                &TournamentUserData::SetTimeCanShowAskEndDayRollStat);
}

// Unlike the two rolls, an upgrade asks no question first: the tap pays at once if the player has
// the money.
void TournamentHeroBuffScene::OnClickUpgradeButton() {
    if (!Guard()) return;
    const int level = Buffs().GetStatBuffLevel();
    auto cost = TournamentStatTables::UpgradeStatCost(level + 1);
    // Repeats the top-level test of LoadData, so the handler keeps to the limit on its own and
    // doesn't lean on the button being disabled.
    if (!cost || level >= TournamentConstants::MAX_LEVEL_HEROES_BUFF) return;
    // The level is captured with the price, so the level paid for is the one that is set: from
    // level 2, row 3 is paid and the buff goes to 3. The stat type stays as it is.
    PayThen(cost, "tournament_upgrade_stat", [level] {
        Buffs().SetStat(Buffs().GetStatBuffType(), level + 1);
        Buffs().AddStackSaveData();
    });
    LoadData();
}

} // namespace Tournament
