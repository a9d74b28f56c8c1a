/*
 * Shows, sorts, likes and posts the comments of one map. OnSet keeps the map and loads the like
 * record, and OnShow resets the lists and asks for the first page. Each answer passes SortList, is
 * added to savecomments and becomes rows in comments, from which the recycling list draws its
 * cells. A new sort rebuilds the rows from savecomments without asking the server. Server answers
 * reach the screen through a Ref that is checked first, because it may be gone by then.
 */
#include "meta/quests/features/CommentLikeScene.h"

#include <algorithm>
#include <exception>

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/Log.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/scenes/NxMotion.h"
#include "foundation/scenes/SceneUtils.h"
#include "foundation/time/TimeManager.h"
#include "foundation/widgets/BaseButtonUI.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "state/user/BaseUser.h"
#include "state/user/UserInfo.h"

using engine::Object;

namespace {
constexpr engine::Vec2 kListSize{1000, 400};
std::string T(const std::string& key) { return LocalizeUtils::GetText(key); }
// Fetched anew at each use, because Reset in the service destroys the record and a kept reference
// would dangle.
CommentLikeData& Likes() { return CommentLikeService::Instance().Data(); }
std::optional<int64_t> ReadTime(const std::string& s) {
    try {
        size_t used = 0;
        const long long v = std::stoll(s, &used);
        // stoll stops at the first character that is not a digit: "12abc" reads as 12 with 2 of 5
        // characters used, so it is refused. Text with no number, or one out of range, makes it
        // throw and ends in the same empty result.
        if (used != s.size()) return std::nullopt;
        return static_cast<int64_t>(v);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
engine::ui::Text* PlainLabel(Object* parent, const std::string& name, engine::Vec2 size, engine::Vec2 at, int font) {
    auto* t = ScreenWidgets::Label(parent, name, "", size, at, font);
    t->SetSupportRichText(false); // what players write is shown as they wrote it
    return t;
}
} // namespace

// ---- a row ----

Object* CommentItemUI::Build(Object* parent, float width, float height) {
    // The panel is 6 lower than the row, so a row of 100 shows 94 and leaves a gap to the next
    // one.
    Object* cell = ScreenWidgets::Panel(parent, "Cell", {width, height - 6}, {0, 0}, {0.18f, 0.2f, 0.28f, 1});
    auto* ui = cell->AddComponent<CommentItemUI>();
    // One cell carries both faces, the comment body and the show-more button. The two SetData
    // overloads switch between them, so a reused cell can serve either kind of row.
    Object* body = ScreenWidgets::Stretch(cell, "CommentGo");
    ui->CommentGo = body;
    ui->NameLb = PlainLabel(body, "NameLb", {300, 30}, {-width / 2 + 170, 28}, 22);
    ui->TimeLb = PlainLabel(body, "TimeLb", {200, 30}, {-width / 2 + 430, 28}, 20);
    ui->CommentLb = PlainLabel(body, "CommentLb", {width - 260, 50}, {-90, -14}, 20);
    ui->LikeLb = PlainLabel(body, "LikeLb", {80, 30}, {width / 2 - 170, 0}, 22);
    auto* like = ScreenWidgets::Button(body, "LikeBtn", T("button/like"), {110, 50}, {width / 2 - 70, 0});
    ui->LikeBtn = like;
    ui->Bind(like);
    auto* more = ScreenWidgets::Button(cell, "ShowMoreGo", T("button/show_more"), {260, 60}, {0, 0});
    // The callback is looked up at click time, so this single listener serves whatever row the
    // cell holds now. The Ref covers a cell that has been destroyed.
    more->onClick().AddListener([ref = engine::Ref<CommentItemUI>(ui)] {
        if (auto* s = ref.Get())
            if (s->callback) s->callback();
    });
    ui->ShowMoreGo = more->gameObject();
    return cell;
}

// The base class handles the click first; the like goes ahead only if isNotClick is false after
// that.
void CommentItemUI::OnClickBtn() {
    BaseButtonUI::OnClickBtn();
    if (!isNotClick) OnClickLikeBtn();
}

// Leaves onLiked untouched, so OnClickLikeBtn can redraw the cell through this method and keep its
// link to the screen. Whoever gives the cell another comment must set onLiked again, as
// GetCellView does.
void CommentItemUI::SetData(const CommentItem& comment) {
    if (auto* g = ShowMoreGo.Get()) g->SetActive(false);
    if (auto* g = CommentGo.Get()) g->SetActive(true);
    // Must come before CheckCanLike below, which reads data and not the argument.
    data = comment;
    callback = nullptr;
    if (auto* t = TimeLb.Get()) {
        auto secs = ReadTime(comment.time);
        if (!secs) Log::Exception("[Comment] Time is not a number: " + comment.time);
        t->SetText(secs ? TimeManager::FormatSecondsToYYYYMMDD(*secs) : std::string());
    }
    if (auto* t = NameLb.Get()) t->SetText(comment.player_name);
    if (auto* t = CommentLb.Get()) t->SetText(comment.message);
    // The larger count wins: if the cache holds 8 after a like and the fetched comment still says
    // 7, the label shows 8. An id that is not in the cache counts as 0 there, so the fetched
    // number is used.
    if (auto* t = LikeLb.Get())
        t->SetText(std::to_string(std::max(Likes().GetLikeComment(comment.id), comment.number_likes)));
    if (auto* b = LikeBtn.Get()) b->SetInteractable(CheckCanLike());
}

// Clears data and onLiked as well, so nothing of the comment shown before in a reused cell stays
// behind the button.
void CommentItemUI::SetData(std::function<void()> showMore) {
    data.reset();
    onLiked = nullptr;
    callback = std::move(showMore);
    if (auto* g = CommentGo.Get()) g->SetActive(false);
    if (auto* g = ShowMoreGo.Get()) g->SetActive(true);
}

bool CommentItemUI::CheckCanLike() const {
    if (!data) {
        Log::Error("[Comment] comment like null data");
        return false;
    }
    if (data->id.empty()) {
        Log::Error("[Comment] comment like null id");
        return false;
    }
    return !Likes().CheckLikedFromId(data->id);
}

void CommentItemUI::OnClickLikeBtn() {
    if (!CheckCanLike()) {
        PopUpUtils::ShowNotifyPopup(T("social/liked_comment"));
        return;
    }
    const std::string id = data->id;
    // The like is recorded before the server answers, so a second click already fails
    // CheckCanLike. With 7 likes the count becomes 8, and that same 8 goes to the screen's lists,
    // the label and, after a 200, the cache.
    Likes().AddCommentLikeId(id);
    data->number_likes += 1;
    if (onLiked) onLiked(id, data->number_likes);
    const int64_t likes = data->number_likes;
    // Redraws the cell from its own data to show the new count and disable the button, since the
    // id is now in the record.
    SetData(*data);
    // The answer captures the id and the number but not the cell, which may show another comment
    // by the time it arrives.
    CommentLikeService::Instance().LikeComment(id, false, [id, likes](int code) {
        if (code != 200) return;
        Likes().SetCacheLike(id, likes);
        Likes().AddStackSaveData();
    });
}

// ---- the screen ----

size_t CommentLikeScene::TextLength(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xc0) != 0x80) ++n;
    return n;
}

// ---- a sort choice ----

SelectSortItemUI* SelectSortItemUI::Create(Object* parent, engine::ui::ToggleGroup* group, const std::string& name,
                                           const std::string& text, enum SortType type, engine::Vec2 position) {
    auto* back = ScreenWidgets::Image(parent, name, {220, 56}, position, {0.22f, 0.25f, 0.34f, 1});
    Object* go = back->gameObject();
    // The mark of the sort in force: a bright frame behind the text.
    auto* mark = ScreenWidgets::Image(go, "Checkmark", {220, 56}, {0, 0}, {0.85f, 0.62f, 0.2f, 1});
    // The mark and the label let the pointer through, so clicks land on the back image that
    // carries the toggle.
    mark->SetRaycastTarget(false);
    ScreenWidgets::Label(go, "Label", text, {210, 50}, {0, 0}, 22)->SetRaycastTarget(false);
    auto* toggle = go->AddComponent<engine::ui::Toggle>();
    toggle->SetGraphic(mark);
    toggle->SetGroup(group);
    toggle->SetIsOnWithoutNotify(false);
    auto* ui = go->AddComponent<SelectSortItemUI>();
    ui->SortType = type;
    return ui;
}

void SelectSortItemUI::OnValueChanged(bool value) {
    BaseToggleUI::OnValueChanged(value);
    // Changing the sort switches one toggle off and another on; only the one going on reports, so
    // the screen hears of a change once.
    if (value && OnToggleChange) OnToggleChange(SortType);
}

void CommentLikeScene::Awake() {
    NxController::Awake();
    Object* panel = ScreenWidgets::PopupPanel(gameObject(), {1100, 660});
    ScreenWidgets::Label(panel, "Title", T("social/comments"), {600, 56}, {0, 290}, 32);
    engine::Ref<CommentLikeScene> self(this);
    Object* sorts = Object::Create("SortGroup", panel);
    engine::ui::RectTransform::Of(sorts)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 230}, {740, 56});
    // This object only carries the group. The toggles are children of the panel and join the group
    // by pointer, which keeps one of them on at a time.
    auto* group = sorts->AddComponent<engine::ui::ToggleGroup>();
    LikeToggle = SelectSortItemUI::Create(panel, group, "LikeToggle", T("social/sort_like"), SortType::Like, {-300, 230});
    LanguageToggle =
        SelectSortItemUI::Create(panel, group, "LanguageToggle", T("social/sort_language"), SortType::Language, {-60, 230});
    TimeToggle = SelectSortItemUI::Create(panel, group, "TimeToggle", T("social/sort_time"), SortType::Time, {180, 230});
    Object* listObject = Object::Create("List", panel);
    engine::ui::RectTransform::Of(listObject)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, kListSize);
    listObject->AddComponent<engine::ui::Image>()->SetColor({0, 0, 0, 0.25f});
    // Clips the rows to the list area: 400 high, it shows 4 rows of 100 at once.
    listObject->AddComponent<engine::ui::RectMask2D>();
    auto* list = listObject->AddComponent<engine::ui::RecyclingListView>();
    list->scrollRect()->SetHorizontal(false);
    Scroller = list;
    auto* back = ScreenWidgets::Image(panel, "InputField", {760, 70}, {-120, -255}, {1, 1, 1, 0.95f});
    auto* text = PlainLabel(back->gameObject(), "Text", {740, 64}, {0, 0}, 22);
    text->SetColor(engine::Color::Black());
    auto* hint = ScreenWidgets::Label(back->gameObject(), "Placeholder", T("social/comment_hint"), {740, 64}, {0, 0}, 22);
    hint->SetColor({0.45f, 0.45f, 0.45f, 1});
    auto* field = back->gameObject()->AddComponent<engine::ui::InputField>();
    field->SetTextComponent(text);
    field->SetPlaceholder(hint);
    // The field takes 20 characters more than may be sent, 520 against 500, so a text that is too
    // long can reach OnClickSendBtn and get the notice there.
    field->SetCharacterLimit(static_cast<int>(COMMENT_MAX_LENGTH) + 20);
    InputField = field;
    auto* send = ScreenWidgets::Button(panel, "SendBtn", T("button/send"), {200, 70}, {400, -255}, {0.2f, 0.65f, 0.3f, 1});
    ScreenWidgets::OnClick(send, this, &CommentLikeScene::OnClickSendBtn);
    ScreenWidgets::Button(panel, "BtnClose", "X", {70, 70}, {510, 290})->gameObject()->AddComponent<ButtonExit>();
}

void CommentLikeScene::OnSet(const std::any& data) {
    // Data of another type leaves dataType empty, and then both RequestPage and OnClickSendBtn do
    // nothing for the server.
    dataType.reset();
    if (const auto* d = std::any_cast<CommentLikeMapItem>(&data)) dataType = *d;
    CommentLikeService::Instance().LoadData();
}

std::string CommentLikeScene::Language() const { return BaseUser::Instance().UserInfoData().language; }

void CommentLikeScene::OnShow() {
    // Set before the toggle is touched: a notice for Like then finds the same sort in force and
    // OnToggleChange returns at once, so the first page is asked for only by the call at the end.
    sortType = SortType::Like;
    offsetIndex = 0;
    comments.clear();
    savecomments.clear();
    if (auto* like = LikeToggle.Get()) {
        if (like->toggle) like->toggle->SetIsOnWithoutNotify(true);
        like->Select();
    }
    engine::Ref<CommentLikeScene> self(this);
    for (auto* t : {LikeToggle.Get(), LanguageToggle.Get(), TimeToggle.Get()})
        if (t) t->OnToggleChange = [self](SortType type) {
            if (auto* s = self.Get()) s->OnToggleChange(type);
        };
    RequestPage();
}

// The rows go and the list is detached before the opener's Callback runs. The next OnShow starts
// from the first page again.
void CommentLikeScene::OnHide() {
    comments.clear();
    savecomments.clear();
    if (auto* l = Scroller.Get()) l->SetDataSource(nullptr);
    if (dataType && dataType->Callback) dataType->Callback();
}

void CommentLikeScene::RequestPage() {
    if (!dataType) {
        comments.clear();
        return;
    }
    // Pages are asked for by their first comment: offsetIndex 0, 1, 2 gives 0, 20, 40. The index
    // moves on before the answer, so another press meanwhile asks for the following page.
    const int page = offsetIndex * offset;
    ++offsetIndex;
    engine::Ref<CommentLikeScene> self(this);
    CommentLikeService::Instance().GetComment(static_cast<int>(dataType->PlayType), dataType->MapId, "", page,
                                              [self](const std::vector<CommentItem>* list) {
                                                  auto* s = self.Get();
                                                  if (!s || !list) return;
                                                  // The list is const and belongs to the service's
                                                  // callback, valid only during this call, so sorting
                                                  // needs a copy. The page is sorted on its own and
                                                  // appended, which leaves the rows already shown in
                                                  // their places.
                                                  std::vector<CommentItem> copy = *list;
                                                  SortList(copy, s->sortType, s->Language());
                                                  s->savecomments.insert(s->savecomments.end(), copy.begin(), copy.end());
                                                  s->LoadList(copy);
                                              });
}

void CommentLikeScene::LoadList(const std::vector<CommentItem>& list) {
    if (list.empty()) return;
    // The old show-more row is taken off first so that there is only one, at the end: 20 comments
    // make 21 rows, and 20 more make 41. An empty list has returned above and leaves the rows as
    // they were.
    if (!comments.empty() && comments.back().showMore) comments.pop_back();
    for (const auto& c : list) comments.push_back(Row{c, false});
    comments.push_back(Row{CommentItem{}, true});
    Reload(false);
}

// The first rows attach the screen as the data source; later ones only reload. OnHide and
// OnToggleChange detach it, so the next load attaches again.
void CommentLikeScene::Reload(bool toStart) {
    auto* l = Scroller.Get();
    if (!l) return;
    if (l->dataSource() == this) l->ReloadData(toStart);
    else l->SetDataSource(this);
}

void CommentLikeScene::SortList(std::vector<CommentItem>& list, SortType type, const std::string& language) {
    switch (type) {
    case SortType::Like:
        // Most likes first. std::sort is not stable, so comments with equal counts have no fixed
        // order.
        std::sort(list.begin(), list.end(), [](const CommentItem& a, const CommentItem& b) { return a.number_likes > b.number_likes; });
        break;
    case SortType::Time: {
        // Newest first; a comment whose time cannot be read goes after the readable ones, in the
        // order it came. Each time is read once, so the order is consistent whatever the input.
        std::vector<std::pair<std::optional<int64_t>, CommentItem>> keyed;
        keyed.reserve(list.size());
        bool unreadable = false;
        for (CommentItem& c : list) {
            // The time is read before the comment is moved into keyed, since the move may empty
            // its string.
            auto t = ReadTime(c.time);
            unreadable = unreadable || !t;
            keyed.emplace_back(t, std::move(c));
        }
        if (unreadable) Log::Info("[Sort] Sort by time error");
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
            // A readable time goes before an unreadable one, and two unreadable ones compare as
            // equal, as a strict ordering requires. Times 5, none, 9 come out as 9, 5, none.
            if (a.first.has_value() != b.first.has_value()) return a.first.has_value();
            return a.first && *a.first > *b.first;
        });
        list.clear();
        for (auto& k : keyed) list.push_back(std::move(k.second));
        break;
    }
    case SortType::Language:
        // Unlike the other choices this one removes comments, so callers pass a copy. Those left
        // keep their order.
        list.erase(std::remove_if(list.begin(), list.end(), [&](const CommentItem& c) { return c.language != language; }),
                   list.end());
        break;
    case SortType::None: break;
    }
}

void CommentLikeScene::OnToggleChange(SortType type) {
    if (type == sortType) return;
    sortType = type;
    // The toggles show the sort in force, also when it was chosen from code.
    for (auto* t : {LikeToggle.Get(), LanguageToggle.Get(), TimeToggle.Get()})
        if (t && t->SortType == type && t->toggle) t->toggle->SetIsOnWithoutNotify(true);
    comments.clear();
    // Works on a copy because the language filter erases entries, and savecomments must keep them
    // for the next sort.
    std::vector<CommentItem> copy = savecomments;
    SortList(copy, type, Language());
    // Detached first so that LoadList attaches the list afresh. If the filter leaves nothing,
    // LoadList returns early and the list stays detached instead of reading rows that were
    // cleared.
    if (auto* l = Scroller.Get()) l->SetDataSource(nullptr);
    LoadList(copy);
    if (auto* l = Scroller.Get()) l->SetScrollPosition(0);
}

void CommentLikeScene::OnClickShowMore() {
    auto* l = Scroller.Get();
    // Read before the request, because an answer that arrives within the call reloads the list.
    const float at = l ? l->scrollPosition() : 0;
    RequestPage();
    if (l) l->SetScrollPosition(at);
}

void CommentLikeScene::OnClickSendBtn() {
    if (!dataType) return;
    auto* field = InputField.Get();
    const std::string text = field ? field->text() : std::string();
    const size_t n = TextLength(text);
    // Both ends are allowed: 10 and 500 characters pass, 9 and 501 get the notice.
    if (n < COMMENT_MIN_LENGTH || n > COMMENT_MAX_LENGTH) {
        PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetFormattedText("social/require_setname", int(COMMENT_MIN_LENGTH),
                                                                    int(COMMENT_MAX_LENGTH)));
        return;
    }
    if (!Likes().CheckCanComment()) {
        PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetFormattedText("default/commentlike_not_send", COMMENT_INTERVAL));
        return;
    }
    // Ten spaces pass the length check, so a text of nothing but blanks is stopped here.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return;
    engine::Ref<CommentLikeScene> self(this);
    CommentLikeService::Instance().CreateComment(
        static_cast<int>(dataType->PlayType), dataType->MapId, Language(), text, [self](const CommentItem* c, int) {
            // The interval is in minutes: at second 1000 the wait is stored as 1000 + 5 * 60 =
            // 1300. This comes before the check of the screen, so the wait holds even if it was
            // closed meanwhile.
            Likes().SetTimeCommentFuture(TimeManager::Instance().NowInSeconds() + COMMENT_INTERVAL * 60);
            Likes().AddStackSaveData();
            auto* s = self.Get();
            if (!s || !c) return;
            s->LoadList({*c});
            // With more than 5 rows the end may be out of view, so the list jumps to the last
            // index, which is the show-more row just below the new comment.
            if (s->comments.size() > 5)
                if (auto* l = s->Scroller.Get()) l->JumpToDataIndex(static_cast<int>(s->comments.size()) - 1);
        });
}

int CommentLikeScene::GetNumberOfCells(engine::ui::RecyclingListView&) { return static_cast<int>(comments.size()); }

float CommentLikeScene::GetCellViewSize(engine::ui::RecyclingListView&, int) { return CellViewSize; }

Object* CommentLikeScene::GetCellView(engine::ui::RecyclingListView& list, int dataIndex, int) {
    if (dataIndex < 0 || dataIndex >= static_cast<int>(comments.size())) return nullptr;
    // Both kinds of row share the reuse name "comment", so a cell may arrive with another row's
    // content. One of the SetData overloads must therefore run on it below.
    Object* view = list.GetCellView("comment", [&] { return CommentItemUI::Build(list.contentRect()->gameObject(), kListSize.x, CellViewSize); });
    if (!view) return nullptr;
    view->SetName("Row" + std::to_string(dataIndex));
    auto* cell = view->GetComponent<CommentItemUI>();
    if (!cell) return view;
    Row& r = comments[static_cast<size_t>(dataIndex)];
    if (r.showMore) {
        engine::Ref<CommentLikeScene> self(this);
        cell->SetData([self] {
            if (auto* s = self.Get()) s->OnClickShowMore();
        });
    } else {
        cell->SetData(r.comment);
        engine::Ref<CommentLikeScene> self(this);
        // Set after SetData, which does not touch it, and bound to this row's index, replacing the
        // hook of the row the cell showed before.
        cell->onLiked = [self, dataIndex](const std::string& id, int64_t likes) {
            auto* s = self.Get();
            if (!s || dataIndex >= static_cast<int>(s->comments.size())) return;
            CommentItem& c = s->comments[static_cast<size_t>(dataIndex)].comment;
            // The rows may have been rebuilt since the cell was drawn, so the index alone is not
            // enough and the id must match too. The saved comments are searched by id, so the new
            // count also survives a change of sort.
            if (c.id == id) c.number_likes = likes;
            for (CommentItem& saved : s->savecomments)
                if (saved.id == id) saved.number_likes = likes;
        };
    }
    return view;
}
