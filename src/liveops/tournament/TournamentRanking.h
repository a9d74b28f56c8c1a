#pragma once
// The ranking panels of the tournament screen: the player's group (tab 0), the season (tab 1)
// and the two grand-season lists (tabs 2 and 3). Each panel asks the server for its list the
// first time its tab is shown in a visit, shows one row per player in a recycling list and pins
// the player's own row below it; a player missing from a list gets an estimated place.
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingListView.h"
#include "foundation/widgets/UiForward.h"
#include "liveops/tournament/TournamentRecords.h"

namespace Tournament {

struct RankUserData {
    RankType Rank = RankType::Bronze;
};

// One row (also the pinned row of the player).
class TournamentItemUI : public engine::ui::ListCellView {
public:
    static TournamentItemUI* Create(engine::Object* parent, const std::string& name, float width, float height);
    engine::Ref<engine::ui::Text> rankLb, nameLb, waveLb, scoreLb, eloLb;
    engine::Ref<engine::ui::Image> countryImg, RankImg;
    std::vector<engine::Ref<engine::ui::Image>> heroImgs;
    engine::Ref<engine::Object> seasonGo, grandSeasonGo;

    // A group or season row at `order`; the rank icon of `rankType`, or the row's own with None.
    void SetData(const TournamentItem& row, int64_t order, RankType rankType = RankType::None);
    // The pinned season row: its own order and rank.
    void SetData(const TournamentItem& row) { SetData(row, row.order, RankType::None); }
    void SetData(const TournamentGrandItem& row, int64_t order);
    // The place as shown: the number from 0 to 9999, otherwise "N/A".
    static std::string OrderText(int64_t order);

private:
    void SetHeroes(const std::vector<int>& heroes, const std::function<int(int)>& skinOf);
};

class TournamentContentUI : public engine::Component, public engine::ui::IListDataSource {
public:
    using Row = std::variant<TournamentItem, TournamentGrandItem>;
    static constexpr float heightItem = 200;
    static inline int IndexCurrent = -1;

    int index = 0;
    std::function<void(RankUserData)> RankingCallback;
    engine::Ref<engine::ui::RecyclingListView> scroller;
    engine::Ref<TournamentItemUI> OwnerItem;
    engine::Ref<engine::Object> ownerContainer;
    // "No results yet", over the list while a loaded ranking holds no row.
    engine::Ref<engine::Object> emptyGo;
    void ShowEmpty(bool empty);
    std::vector<Row> data;
    RankType rankType = RankType::None;
    int groupIndex = 0, seasonIndex = 0, grandseasonIndex = 0;
    // The player's name as the account record holds it (the rows are matched by it).
    std::function<std::string()> playerName;

    static TournamentContentUI* Create(engine::Object* parent, int index);
    void OnTabbarChanged(int tab);
    void LoadUI();
    void ReloadUI();
    void ClearData();
    static void ResetCacheIndex() { IndexCurrent = -1; }
    // The server's reply for this panel (null: no reply text).
    void HandleReply(const std::string* text);

    int GetNumberOfCells(engine::ui::RecyclingListView& list) override;
    float GetCellViewSize(engine::ui::RecyclingListView& list, int dataIndex) override;
    engine::Object* GetCellView(engine::ui::RecyclingListView& list, int dataIndex, int cellIndex) override;
    void OnDisable() override;

private:
    void UpdateGroupRow(const std::vector<TournamentItem>& list);
    void UpdateSeasonRow(const std::vector<TournamentItem>& list);
    void UpdateGrandRow(const std::vector<TournamentGrandItem>& list);
    void ShowOwnerSeasonItem();
    void ShowOwnerGrandSeasonItem();
    template <class T>
    int Find(const std::vector<T>& list, int& last) const;
};

} // namespace Tournament
