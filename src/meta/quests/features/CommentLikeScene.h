#pragma once
// The comments of one map of one game mode ("CommentLikeScene"): pages of 20, sorted by likes or
// time or filtered to the player's language; posting (10 to 500 characters, one per 300 s) and
// liking (once each). Comments are shown as plain text.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingListView.h"
#include "foundation/scenes/NxController.h"
#include "foundation/widgets/BaseButtonUI.h"
#include "foundation/widgets/UiForward.h"
#include "meta/quests/features/CommentLikeService.h"

enum class SortType : int { Like = 0, Language = 1, Time = 2, None = 3 };

// A comment row; it answers the clicks of its like button.
class CommentItemUI : public BaseButtonUI {
public:
    engine::Ref<engine::ui::Text> TimeLb, NameLb, CommentLb, LikeLb;
    engine::Ref<engine::ui::Button> LikeBtn;
    engine::Ref<engine::Object> CommentGo, ShowMoreGo;
    std::optional<CommentItem> data;
    std::function<void()> callback;

    static engine::Object* Build(engine::Object* parent, float width, float height);
    void SetData(const CommentItem& comment);
    void SetData(std::function<void()> showMore);
    bool CheckCanLike() const;
    void OnClickBtn() override;
    void OnClickLikeBtn();
    // Tells the screen's row of a like, so the count stays when the row is drawn again.
    std::function<void(const std::string& id, int64_t likes)> onLiked;
};

// One sort choice of the comment list: a toggle of the sort group that, switched on, tells the
// screen its sort.
class SelectSortItemUI : public BaseToggleUI {
public:
    enum SortType SortType = SortType::None;
    std::function<void(enum SortType)> OnToggleChange;

    // A toggle of `group` named `name` with the text of `key`, the mark of the sort in force.
    static SelectSortItemUI* Create(engine::Object* parent, engine::ui::ToggleGroup* group, const std::string& name,
                                    const std::string& text, enum SortType type, engine::Vec2 position);
    void OnValueChanged(bool value) override;
};

class CommentLikeScene : public NxController, public engine::ui::IListDataSource {
public:
    static constexpr const char* SCENE_NAME = "CommentLikeScene";
    static constexpr int offset = 20;
    static constexpr size_t COMMENT_MIN_LENGTH = 10, COMMENT_MAX_LENGTH = 500;
    static constexpr int COMMENT_INTERVAL = 5; // minutes
    static constexpr float CellViewSize = 100;

    engine::Ref<engine::ui::InputField> InputField;
    engine::Ref<engine::ui::RecyclingListView> Scroller;
    engine::Ref<SelectSortItemUI> LikeToggle, LanguageToggle, TimeToggle;
    // The rows: comments, then the show-more row (an empty id and `showMore`).
    struct Row {
        CommentItem comment;
        bool showMore = false;
    };
    std::vector<Row> comments;
    std::vector<CommentItem> savecomments;
    std::optional<CommentLikeMapItem> dataType;
    int offsetIndex = 0;
    SortType sortType = SortType::None;

    void Awake() override;
    void OnSet(const std::any& data) override;
    void OnShow() override;
    void OnHide() override;

    int GetNumberOfCells(engine::ui::RecyclingListView& list) override;
    float GetCellViewSize(engine::ui::RecyclingListView& list, int dataIndex) override;
    engine::Object* GetCellView(engine::ui::RecyclingListView& list, int dataIndex, int cellIndex) override;

    void RequestPage();
    void LoadList(const std::vector<CommentItem>& list);
    // Sorts or filters by `type`; the language filter keeps the player's language only.
    static void SortList(std::vector<CommentItem>& list, SortType type, const std::string& language);
    void OnToggleChange(SortType type);
    void OnClickShowMore();
    void OnClickSendBtn();
    // The number of characters of a text as the input counts them.
    static size_t TextLength(const std::string& s);

private:
    std::string Language() const;
    void Reload(bool toStart);
};
