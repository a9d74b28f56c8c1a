/*
 * Builds the ranking rows and panels, requests a panel's list when its tab opens, and turns the
 * reply into cells. A reply passes through HandleReply, which first updates the player's own
 * stored row, then shows or hides the pinned row, then copies the list into the panel and calls
 * LoadUI. The list widget then pulls rows back through the data source methods. All panels share
 * IndexCurrent and the player data behind Mine(), and the season and grand-season fallbacks read
 * the group row stored there, so what the group tab stored affects what the others pin.
 */
#include "liveops/tournament/TournamentRanking.h"

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/core/Log.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/util/PrefabPathUtils.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "liveops/tournament/TournamentService.h"
#include "state/user/BaseUser.h"
#include "state/user/UserInfo.h"

using engine::Object;

namespace Tournament {

namespace {
// Icons created per row; SetHeroes ignores heroes beyond this number.
constexpr int kHeroSlots = 3;
constexpr engine::Vec2 kListSize{748, 480};

// A reference into the service's data, so rows written through it outlive the panel and are seen
// by the other tabs.
TournamentPlayerData& Mine() { return TournamentService::Instance().Data().PlayerData(); }
} // namespace

// ---- a row ----

TournamentItemUI* TournamentItemUI::Create(Object* parent, const std::string& name, float width, float height) {
    // Child offsets count from the row's centre, so x0 is its left edge: at width 748, x0 is -374,
    // the rank label sits at -319 and the hero icons at 264, 304 and 344.
    Object* o = Object::Create(name, parent);
    engine::ui::RectTransform::Of(o)->Set({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {width, height});
    auto* bg = o->AddComponent<engine::ui::Image>();
    bg->SetColor({0.18f, 0.2f, 0.28f, 0.95f});
    auto* ui = o->AddComponent<TournamentItemUI>();
    const float x0 = -width / 2;
    ui->rankLb = ScreenWidgets::Label(o, "rankLb", "", {90, 50}, {x0 + 55, 0}, 30);
    ui->RankImg = ScreenWidgets::Image(o, "RankImg", {56, 56}, {x0 + 130, 0}, {1, 1, 1, 1});
    ui->countryImg = ScreenWidgets::Image(o, "countryImg", {40, 28}, {x0 + 190, 0}, {1, 1, 1, 1});
    ui->nameLb = ScreenWidgets::Label(o, "nameLb", "", {220, 50}, {x0 + 330, 0}, 26);
    // The season and grand-season labels share the same stretch of the row; each SetData shows one
    // group and hides the other.
    Object* season = ScreenWidgets::Stretch(o, "seasonGo");
    ui->waveLb = ScreenWidgets::Label(season, "waveLb", "", {80, 50}, {x0 + 480, 0}, 24);
    ui->scoreLb = ScreenWidgets::Label(season, "scoreLb", "", {110, 50}, {x0 + 565, 0}, 26);
    ui->seasonGo = season;
    Object* grand = ScreenWidgets::Stretch(o, "grandSeasonGo");
    ui->eloLb = ScreenWidgets::Label(grand, "eloLb", "", {140, 50}, {x0 + 540, 0}, 26);
    ui->grandSeasonGo = grand;
    for (int i = 0; i < kHeroSlots; ++i)
        ui->heroImgs.emplace_back(ScreenWidgets::Image(o, "Hero" + std::to_string(i), {38, 38},
                                                       {width / 2 - 110 + 40.0f * i, 0}, {1, 1, 1, 1}));
    return ui;
}

std::string TournamentItemUI::OrderText(int64_t order) { return order >= 0 && order <= 9999 ? std::to_string(order) : "N/A"; }

// Fills the icons from the left and hides the slots left over. Every slot is switched on or off
// explicitly because a reused row may still carry another player's icons. The skin lookup is
// passed in so that both row types can share this.
void TournamentItemUI::SetHeroes(const std::vector<int>& heroes, const std::function<int(int)>& skinOf) {
    for (size_t i = 0; i < heroImgs.size(); ++i) {
        auto* im = heroImgs[i].Get();
        if (!im) continue;
        const bool shown = i < heroes.size();
        im->gameObject()->SetActive(shown);
        if (shown) im->SetSprite(PathUtils::HeroIcon(heroes[i], skinOf(heroes[i])));
    }
}

void TournamentItemUI::SetData(const TournamentItem& row, int64_t order, RankType type) {
    // Both groups are set each time, since the row may last have shown the other kind.
    if (auto* o = seasonGo.Get()) o->SetActive(true);
    if (auto* o = grandSeasonGo.Get()) o->SetActive(false);
    if (auto* t = rankLb.Get()) t->SetText(OrderText(order));
    if (auto* t = nameLb.Get()) t->SetText(row.player_name);
    // Rows of other groups come without their wave (the server sends only name, score and rank).
    if (auto* t = waveLb.Get()) t->SetText(row.wave > 0 ? std::to_string(row.wave) : "-");
    if (auto* t = scoreLb.Get()) t->SetText(std::to_string(row.score));
    if (auto* im = countryImg.Get()) {
        // The flag is hidden when no country is known, rather than leaving the picture of the
        // row's previous player.
        im->gameObject()->SetActive(!row.country.empty());
        if (!row.country.empty()) im->SetSprite(PathUtils::CountryImagePath(row.country));
    }
    SetHeroes(row.used_heroes, [&row](int h) { return row.GetSkinId(h); });
    // None means that the row brings its own rank; any other type overrides it for the icon.
    const int rank = type == RankType::None ? row.rank : static_cast<int>(type);
    if (auto* im = RankImg.Get()) {
        im->gameObject()->SetActive(true);
        im->SetSprite(PathUtils::TournamentRankIcon(rank));
    }
}

void TournamentItemUI::SetData(const TournamentGrandItem& row, int64_t order) {
    if (auto* o = seasonGo.Get()) o->SetActive(false);
    if (auto* o = grandSeasonGo.Get()) o->SetActive(true);
    if (auto* t = rankLb.Get()) t->SetText(OrderText(order));
    if (auto* t = nameLb.Get()) t->SetText(row.player_name);
    if (auto* t = eloLb.Get()) t->SetText(std::to_string(row.elo));
    if (auto* im = countryImg.Get()) {
        im->gameObject()->SetActive(!row.country.empty());
        if (!row.country.empty()) im->SetSprite(PathUtils::CountryImagePath(row.country));
    }
    // A grand-season row has its own skin lookup, hence the separate lambda over this row type.
    SetHeroes(row.used_heroes, [&row](int h) { return row.GetSkinId(h); });
    if (auto* im = RankImg.Get()) {
        im->gameObject()->SetActive(true);
        im->SetSprite(PathUtils::TournamentRankIcon(row.rank));
    }
}

// ---- a panel ----

TournamentContentUI* TournamentContentUI::Create(Object* parent, int index) {
    Object* o = ScreenWidgets::Stretch(parent, "Content" + std::to_string(index));
    auto* ui = o->AddComponent<TournamentContentUI>();
    ui->index = index;
    Object* listObject = Object::Create("List", o);
    // The list hangs from its top edge at y 240, so LoadUI can shorten it from below without
    // moving the first row.
    engine::ui::RectTransform::Of(listObject)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}, {0, kListSize.y / 2}, kListSize);
    listObject->AddComponent<engine::ui::Image>()->SetColor({0, 0, 0, 0.25f});
    listObject->AddComponent<engine::ui::RectMask2D>();
    auto* list = listObject->AddComponent<engine::ui::RecyclingListView>();
    list->scrollRect()->SetHorizontal(false);
    list->SetSpacing(6);
    ui->scroller = list;
    Object* owner = Object::Create("Owner", o);
    // With height 80 centred at y -200, the pinned row covers y -240 to -160, which is the bottom
    // 80 units of the full-size list.
    engine::ui::RectTransform::Of(owner)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -kListSize.y / 2 + 40}, {kListSize.x, 80});
    ui->ownerContainer = owner;
    TournamentItemUI* pinned = TournamentItemUI::Create(owner, "OwnerItem", kListSize.x, 76);
    if (auto* im = pinned->gameObject()->GetComponent<engine::ui::Image>()) im->SetColor({0.3f, 0.26f, 0.12f, 0.95f});
    engine::ui::RectTransform::Of(pinned->gameObject())->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kListSize.x, 76});
    ui->OwnerItem = pinned;
    // Stays hidden until a reply yields a row worth pinning.
    owner->SetActive(false);
    auto* empty = ScreenWidgets::Label(o, "Empty", LocalizeUtils::GetText("tournament/no_results"), {kListSize.x - 40, 60},
                                       {0, 0}, 26);
    empty->SetColor({0.8f, 0.82f, 0.88f, 1});
    ui->emptyGo = empty->gameObject();
    empty->gameObject()->SetActive(false);
    // Held as a function so that each lookup reads the current account name instead of one
    // captured at creation.
    ui->playerName = [] { return BaseUser::Instance().UserInfoData().name; };
    return ui;
}

// Meant to be called on every panel with the chosen tab: the others hide themselves and leave
// IndexCurrent alone, so the order of the panels does not matter. Choosing the current tab again
// does nothing further.
void TournamentContentUI::OnTabbarChanged(int tab) {
    gameObject()->SetActive(tab == index);
    if (tab != index || tab == IndexCurrent) return;
    // A negative IndexCurrent marks a fresh visit, so the panel opened first drops its old rows
    // and asks the server again. This test has to come before the assignment below.
    if (IndexCurrent < 0) data.clear();
    IndexCurrent = tab;
    // Rows kept from earlier in the visit are shown without a request. An empty list is not
    // treated as cached, so reopening such a tab asks again.
    if (!data.empty()) {
        rankType = RankType::None;
        LoadUI();
        return;
    }
    // The reply may come after the panel is gone, so the callback holds a handle and checks it
    // instead of using this directly.
    engine::Ref<TournamentContentUI> self(this);
    TournamentService::Instance().GetRanking(index, [self](const std::string* text) {
        if (auto* s = self.Get()) s->HandleReply(text);
    });
}

void TournamentContentUI::ShowEmpty(bool empty) {
    if (Object* e = emptyGo.Get()) e->SetActive(empty);
}

// Rebuilds the list from data. The pinned row's visibility must be settled before this call,
// because the list height depends on it.
void TournamentContentUI::LoadUI() {
    ShowEmpty(data.empty());
    engine::Vec2 size = kListSize;
    // Makes room for a visible pinned row: 480 becomes 400.
    if ((index == 1 || index == 2) && ownerContainer.Get() && ownerContainer->activeSelf()) size.y -= 80;
    if (auto* list = scroller.Get()) {
        engine::ui::RectTransform::Of(list->gameObject())->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}, {0, kListSize.y / 2}, size);
        // A list already attached to this panel needs a reload to notice changed rows; after
        // OnDisable or ClearData it has no source and must be attached again.
        if (list->dataSource() == this) list->ReloadData(true);
        else list->SetDataSource(this);
        list->SetScrollPosition(0);
    }
}

// A hidden panel is skipped; it runs LoadUI when its tab is opened with rows.
void TournamentContentUI::ReloadUI() {
    if (index == IndexCurrent) LoadUI();
}

// Forgets the rows and detaches the list. IndexCurrent is untouched, so a cleared current tab is
// requested again only after another tab was opened or the index was reset.
void TournamentContentUI::ClearData() {
    data.clear();
    ShowEmpty(false);
    if (auto* list = scroller.Get()) list->SetDataSource(nullptr);
}

void TournamentContentUI::OnDisable() {
    // Detaches a list that still reads from this panel, so it does not ask a disabled component
    // for cells; a different source is left in place.
    if (auto* list = scroller.Get())
        if (list->dataSource() == this) list->SetDataSource(nullptr);
}

// Finds the player by name, trying the place remembered from the previous list before scanning
// from the start. Returns the zero-based index, or -1 when absent; a miss leaves the remembered
// place unchanged. If a name occurs twice, the remembered place wins, otherwise the first match.
template <class T>
int TournamentContentUI::Find(const std::vector<T>& list, int& last) const {
    const std::string name = playerName ? playerName() : std::string();
    // Without this, an unknown account name would match a row whose name is also empty.
    if (name.empty()) return -1;
    if (last >= 0 && last < int(list.size()) && list[size_t(last)].player_name == name) return last;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].player_name == name) return last = int(i);
    return -1;
}

void TournamentContentUI::UpdateGroupRow(const std::vector<TournamentItem>& list) {
    int at = Find(list, groupIndex);
    if (at < 0) {
        // An absent player loses the stored group row, so the season and grand-season fallbacks do
        // not build on an outdated one.
        Mine().groupData.reset();
        return;
    }
    TournamentItem row = list[size_t(at)];
    row.order = at;
    Mine().groupData = row;
}

namespace {
// Keeps the player's row of a list, with its place in the list (1 the first); false when the
// player is not listed (`at` below 0).
template <class T>
bool KeepListed(const std::vector<T>& list, int at, std::optional<T>& mine) {
    // On a miss the stored row is left as it was, which lets the callers still read its previous
    // place. On a hit at index 4 the stored place is 5.
    if (at < 0) return false;
    T row = list[size_t(at)];
    row.order = at + 1;
    mine = row;
    return true;
}
} // namespace

// Stores the listed row if there is one; otherwise starts from the group row, or from a blank one,
// and gives it a place. With an empty list there is nothing to estimate against, so the place
// stays as copied.
void TournamentContentUI::UpdateSeasonRow(const std::vector<TournamentItem>& list) {
    if (KeepListed(list, Find(list, seasonIndex), Mine().seasonData)) return;
    TournamentItem row = Mine().groupData.value_or(TournamentItem{});
    if (!list.empty()) {
        // Read before the stored row is replaced at the end. A known place above 0 is kept;
        // otherwise one is estimated from the player's score, the last listed score and the list's
        // length.
        const int64_t previous = Mine().seasonData ? Mine().seasonData->order : 0;
        row.order = previous > 0 ? previous
                                 : TournamentPlayerData::GetFakeOrder(row.score, list.back().score, int64_t(list.size()));
    }
    Mine().seasonData = row;
}

// For an unlisted player the row is assembled from two sources. The name and heroes come from the
// group row alone, the elo from the player record alone; without either of these two records the
// matching fields keep their defaults.
void TournamentContentUI::UpdateGrandRow(const std::vector<TournamentGrandItem>& list) {
    if (KeepListed(list, Find(list, grandseasonIndex), Mine().grandSeasonData)) return;
    TournamentGrandItem row;
    if (const auto& g = Mine().groupData) {
        row.order = g->order;
        row.player_name = g->player_name;
        row.country = g->country;
        row.rank = g->rank;
        row.used_heroes = g->used_heroes;
        row.used_skin_heroes = g->used_skin_heroes;
    }
    // Applied after the group row on purpose: rank and country from the player record replace
    // those copied above.
    if (const auto& p = Mine().playerData) {
        row.rank = p->rank;
        row.elo = p->elo;
        row.country = p->country;
    }
    if (!list.empty()) {
        const int64_t previous = Mine().grandSeasonData ? Mine().grandSeasonData->order : 0;
        row.order = previous > 0 ? previous : TournamentPlayerData::GetFakeOrder(row.elo, list.back().elo, int64_t(list.size()));
    }
    Mine().grandSeasonData = row;
}

void TournamentContentUI::ShowOwnerSeasonItem() {
    Object* owner = ownerContainer.Get();
    if (!owner) return;
    const auto& s = Mine().seasonData;
    // A row lacking a score, a wave or a name is not pinned, which covers a player with no run to
    // show.
    const bool shown = s && s->score != 0 && s->wave != 0 && !s->player_name.empty();
    owner->SetActive(shown);
    if (shown && OwnerItem.Get()) OwnerItem->SetData(*s);
}

void TournamentContentUI::ShowOwnerGrandSeasonItem() {
    Object* owner = ownerContainer.Get();
    if (!owner) return;
    const auto& g = Mine().grandSeasonData;
    // Grand-season rows have no score or wave to test, so a non-zero elo and a name decide.
    const bool shown = g && g->elo != 0 && !g->player_name.empty();
    owner->SetActive(shown);
    if (shown && OwnerItem.Get()) OwnerItem->SetData(*g, g->order);
}

void TournamentContentUI::HandleReply(const std::string* text) {
    if (!text || text->empty()) {
        // The rows go first because the reload asks this panel for its cell count, which must
        // already be 0. A null and an empty reply are treated alike.
        data.clear();
        if (auto* list = scroller.Get()) list->ReloadData(true);
        ShowEmpty(true);
        PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetText("social/error"));
        return;
    }
    std::string error;
    // A season's list: the player's own row is placed (from the group row when the reply cannot
    // be read); the list is taken only from a reply that can.
    auto season = [&](auto list, const char* what, auto updateRow, auto showOwner) {
        using Items = typename decltype(list)::value_type;
        // The parse call is an argument of this lambda, so it has finished, and error is filled,
        // before this line runs.
        if (!list) Log::Warning(std::string("[Tournament] The ") + what + " ranking cannot be read: " + error);
        (this->*updateRow)(list ? *list : Items{});
        (this->*showOwner)();
        // On an unreadable reply the panel's earlier rows stay, and the false result makes the
        // caller skip LoadUI.
        if (list) data.assign(list->begin(), list->end());
        return list.has_value();
    };
    // Tabs 2 and 3 share one format and one stored grand-season row.
    if (index >= 2) {
        if (season(ParseGrandItems(*text, &error), "grand-season", &TournamentContentUI::UpdateGrandRow,
                   &TournamentContentUI::ShowOwnerGrandSeasonItem))
            LoadUI();
    } else if (index == 1) {
        if (season(ParseItems(*text, &error), "season", &TournamentContentUI::UpdateSeasonRow,
                   &TournamentContentUI::ShowOwnerSeasonItem)) {
            rankType = RankType::None;
            LoadUI();
        }
    } else {
        auto list = ParseGroupContent(*text, &error);
        if (!list) {
            Log::Warning("[Tournament] The group ranking cannot be read: " + error);
            // Leaves the rows and the stored group row as they were, and RankingCallback is not
            // called.
            return;
        }
        const auto& p = Mine().playerData;
        // The rank reported to the callback comes from the stored player record, not from the
        // reply; without a record it is the type with value 0.
        RankUserData rank{static_cast<RankType>(p ? p->rank : 0)};
        UpdateGroupRow(*list);
        data.assign(list->begin(), list->end());
        // Before the season's first run the player is in no group yet: the tab still shows the
        // player, last of the group it is to join, with no score.
        if (Find(*list, groupIndex) < 0) {
            TournamentItem own;
            own.player_name = playerName ? playerName() : std::string();
            // The name falls back from the account to the player record and then to a localized
            // word, so the added row is labelled.
            if (own.player_name.empty() && p) own.player_name = p->player_name;
            if (own.player_name.empty()) own.player_name = LocalizeUtils::GetText("tournament/you");
            if (p) {
                own.country = p->country;
                own.rank = p->rank;
            }
            // Agrees with the place GetCellView shows for the last row: after 29 others, both give
            // 30. This row goes into data alone and is not stored as the group row.
            own.order = int64_t(list->size()) + 1;
            data.push_back(own);
        }
        rankType = RankType::None;
        LoadUI();
        // Called last, when the rows are already in place, so the receiver can rely on the panel
        // being up to date.
        if (RankingCallback) RankingCallback(rank);
    }
}

int TournamentContentUI::GetNumberOfCells(engine::ui::RecyclingListView&) { return int(data.size()); }
// Must equal the height given to Create in GetCellView, or rows would overlap or leave gaps.
float TournamentContentUI::GetCellViewSize(engine::ui::RecyclingListView&, int) { return 76; }

Object* TournamentContentUI::GetCellView(engine::ui::RecyclingListView& list, int dataIndex, int) {
    // Guards against an index left over from a longer list.
    if (dataIndex < 0 || dataIndex >= int(data.size())) return nullptr;
    Object* view = list.GetCellView("TournamentItem", [&] {
        return TournamentItemUI::Create(list.contentRect()->gameObject(), "Row", kListSize.x, 76)->gameObject();
    });
    if (!view) return nullptr;
    view->SetName("Row" + std::to_string(dataIndex));
    auto* row = view->GetComponent<TournamentItemUI>();
    if (!row) return view;
    // The stored type selects the overload, so one list serves every tab. The place shown is the
    // position in the list plus one, not the row's own order; rankType applies to group and season
    // rows alone.
    if (const auto* g = std::get_if<TournamentGrandItem>(&data[size_t(dataIndex)])) row->SetData(*g, dataIndex + 1);
    else row->SetData(std::get<TournamentItem>(data[size_t(dataIndex)]), dataIndex + 1, rankType);
    return view;
}

} // namespace Tournament
