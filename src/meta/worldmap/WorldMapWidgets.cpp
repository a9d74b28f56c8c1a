/*
 * Builds the world map's buttons, badges, theme pictures, player panel and drifting tile out of UI
 * objects, and keeps what they show up to date. A static Create makes the object tree, adds the
 * component and stores refs to the parts that change later; SetData, Refresh or the update methods
 * then write state into those parts, skipping one that is gone. Clicks come back through callbacks
 * stored on the component. Timed tiles share one path through EventTile, which lays a countdown
 * strip over the plain FeatureTile. The drifting tile also moves itself from Update, between
 * points it picks in ChooseTarget.
 */
#include "meta/worldmap/WorldMapWidgets.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <unordered_map>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/ArtResolver.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/events/AddOnce.h"
#include "foundation/events/EventManager.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/time/TimeManager.h"
#include "foundation/util/RandomUtils.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "foundation/widgets/TimeRemainUI.h"
#include "server/account/ZQLogin.h"
#include "state/daily/Daily.h"
#include "state/shop/ShopData.h"
#include "state/user/BaseUser.h"
#include "state/user/UserInfo.h"

using engine::Object;

namespace {
constexpr engine::Color kBadgeRed{0.95f, 0.2f, 0.2f, 1};
constexpr float kLabelHeight = 24, kCountdownHeight = 17;

// A feature tile whose countdown runs in a dark strip along its top, over the picture's head.
engine::ui::Button* TimedTile(Object* parent, const std::string& name, const std::string& key, TimeRemainUI** time) {
    return WorldMapTiles::EventTile(parent, name, key, time);
}

// The part of a picture that is not clear, in its pixels (top-left origin), and the picture's size.
struct Shown {
    // All zeros means there is nothing to fit: the picture was not found, or each of its pixels is
    // almost clear.
    int x = 0, y = 0, w = 0, h = 0;
    int frameW = 0, frameH = 0;
};
Shown ShownPart(const std::string& sprite) {
    // One scan per picture name for the whole run, since the loop below reads each pixel. Failed
    // lookups are remembered too, so a name first asked for before its picture can be found keeps
    // its empty result.
    static std::unordered_map<std::string, Shown> known;
    if (auto it = known.find(sprite); it != known.end()) return it->second;
    Shown out;
    if (std::shared_ptr<engine::Texture> t = engine::ArtResolver::Picture(sprite)) {
        // The box starts inside out, so the first visible pixel sets all four sides. If none is
        // visible, x1 stays below x0 and the test after the loop leaves the result empty.
        int x0 = t->width(), y0 = t->height(), x1 = -1, y1 = -1;
        for (int y = 0; y < t->height(); ++y)
            for (int x = 0; x < t->width(); ++x)
                if (t->PixelAt(x, y).a > 0.08f) {
                    x0 = std::min(x0, x);
                    y0 = std::min(y0, y);
                    x1 = std::max(x1, x);
                    y1 = std::max(y1, y);
                }
        // Both ends are inclusive, hence the + 1: visible columns 3 to 7 give a width of 5.
        if (x1 >= x0 && y1 >= y0) out = {x0, y0, x1 - x0 + 1, y1 - y0 + 1, t->width(), t->height()};
    }
    known[sprite] = out;
    return out;
}
} // namespace

namespace WorldMapTiles {

std::string IconOf(const std::string& key) {
    // Only the part after the last slash counts: "a/b/gift" and "gift" both give
    // "Worldmap/icon_gift". A key ending in a slash leaves nothing after the prefix.
    const size_t slash = key.rfind('/');
    return "Worldmap/icon_" + (slash == std::string::npos ? key : key.substr(slash + 1));
}

std::string ShortNameOf(const std::string& key) {
    const size_t slash = key.rfind('/');
    // This is a text key, not text to show: FeatureTile passes it to LocalizeUtils::GetText.
    return "worldmap/tile_" + (slash == std::string::npos ? key : key.substr(slash + 1));
}

engine::Vec2 BadgeCorner(bool countsDown) {
    // Measured from the tile's centre, 10 in from its right and top edges. With a countdown the
    // dot drops by 20 more, the strip's 17 and its gap of 3, so it does not cover the time.
    const float x = SIDE.x / 2 - 10, top = SIDE.y / 2 - 10;
    return {x, countsDown ? top - kCountdownHeight - 3 : top};
}

// Scales and moves a picture so that its visible part, not its full frame, fills the box. Clear
// borders in the art then don't make one icon look smaller than another.
void FitPicture(engine::ui::Image* image, engine::Vec2 box, engine::Vec2 centre) {
    if (!image) return;
    auto* rt = engine::ui::RectTransform::Of(image->gameObject());
    // Set first as the fallback: if the visible part is unknown, the image simply takes the box as
    // it is.
    rt->SetSizeDelta(box);
    rt->SetAnchoredPosition(centre);
    const Shown part = ShownPart(image->sprite());
    if (part.w <= 0 || part.h <= 0 || part.frameW <= 0 || part.frameH <= 0) return;
    // The smaller ratio wins, so the visible part fits both ways. A 40x60 part in a 60x60 box
    // gives min(1.5, 1) = 1.
    const float scale = std::min(box.x / float(part.w), box.y / float(part.h));
    // The whole picture drawn at that scale, moved so that the shown part's middle is the box's.
    const float partX = float(part.x) + float(part.w) / 2 - float(part.frameW) / 2;
    // Offset of the visible part's middle from the frame's middle, in pixels with y going down. In
    // a 100x100 frame, a 40x60 part at (20, 10) gives (-10, -10): left of and above the middle.
    const float partY = float(part.y) + float(part.h) / 2 - float(part.frameH) / 2;
    // The size set next already has the frame's own proportions, so the image must not fit itself
    // a second time.
    image->SetPreserveAspect(false);
    rt->SetSizeDelta({float(part.frameW) * scale, float(part.frameH) * scale});
    // x is subtracted but y is added, because picture rows count downwards while UI positions go
    // up. For the offset (-10, -10) at scale 1 the image moves 10 right and 10 down.
    rt->SetAnchoredPosition({centre.x - partX * scale, centre.y + partY * scale});
}

engine::ui::Button* EventTile(Object* parent, const std::string& name, const std::string& key, TimeRemainUI** time) {
    auto* b = FeatureTile(parent, name, ShortNameOf(key), IconOf(key), SIDE, {0, 0});
    // Without a place to return the countdown, the tile stays plain and its picture keeps the
    // larger box from FeatureTile.
    if (!time) return b;
    // The countdown's strip along the top; the picture keeps to the space between it and the name.
    auto* strip = ScreenWidgets::Image(b->gameObject(), "TimeBack", {SIDE.x - 6, kCountdownHeight},
                                       {0, SIDE.y / 2 - kCountdownHeight / 2 - 3}, {0.05f, 0.05f, 0.08f, 0.8f});
    strip->SetRaycastTarget(false);
    auto* lb = ScreenWidgets::Label(strip->gameObject(), "Time", "", {SIDE.x - 10, kCountdownHeight}, {0, 0}, 13);
    lb->SetRaycastTarget(false);
    auto* remain = lb->gameObject()->AddComponent<TimeRemainUI>();
    remain->TimeLb = lb;
    *time = remain;
    if (Object* p = b->gameObject()->FindChild("Picture")) {
        // The strip covers 3 to 20 below the tile's top edge and the name 3 to 27 above its bottom
        // edge. These limits leave 1 unit clear of each, and the picture gets a square of that
        // height.
        const float top = SIDE.y / 2 - kCountdownHeight - 4, bottom = -SIDE.y / 2 + kLabelHeight + 4;
        WorldMapTiles::FitPicture(p->GetComponent<engine::ui::Image>(), {top - bottom, top - bottom}, {0, (top + bottom) / 2});
    }
    return b;
}

} // namespace WorldMapTiles

// Makes a button with its translated name along the foot and, if an icon is given, a square
// picture above it. EventTile finds that picture again by the child name "Picture", so the two
// must keep the same name.
engine::ui::Button* FeatureTile(Object* parent, const std::string& name, const std::string& key, const std::string& icon,
                                engine::Vec2 size, engine::Vec2 at) {
    auto* b = ScreenWidgets::Button(parent, name, LocalizeUtils::GetText(key), size, at);
    if (auto* label = ScreenWidgets::LabelOf(b->gameObject())) {
        // Anchored to the full width of the bottom edge: 3 up from it, 24 high and 6 narrower than
        // the tile, so it follows the tile's width.
        engine::ui::RectTransform::Of(label->gameObject())->Set({0, 0}, {1, 0}, {0.5f, 0}, {0, 3}, {-6, kLabelHeight});
        label->SetFontSize(18);
        ScreenWidgets::FitToBox(label);
    }
    if (!icon.empty()) {
        // The name takes the lowest 27 units. With the centre raised by 13, this box starts 3
        // above the name and ends 4 below the tile's top.
        const float side = size.y - kLabelHeight - 10;
        auto* picture = ScreenWidgets::Image(b->gameObject(), "Picture", {side, side}, {0, kLabelHeight / 2 + 1}, {1, 1, 1, 1});
        picture->SetSprite(icon);
        picture->SetRaycastTarget(false);
        // Drawn under the name: a picture shown whole may reach past its box.
        picture->gameObject()->SetSiblingIndex(0);
        WorldMapTiles::FitPicture(picture, {side, side}, {0, kLabelHeight / 2 + 1});
    }
    return b;
}

engine::Object* MakeBadgeDot(Object* parent, engine::Vec2 position) {
    auto* dot = ScreenWidgets::Image(parent, "Badge", {22, 22}, position, kBadgeRed);
    // The dot lies over a button, so it must let presses through to it.
    dot->SetRaycastTarget(false);
    // Hidden until an owner finds something to report.
    dot->gameObject()->SetActive(false);
    return dot->gameObject();
}

// The dot is made first because the component takes it on creation. A null button gives no dot and
// no component, so callers have to allow for a null result.
WorldMapBadge* WorldMapBadge::Attach(Object* button, BadgeType type, engine::Vec2 corner) {
    if (!button) return nullptr;
    Object* dot = MakeBadgeDot(button, corner);
    return button->AddComponent<WorldMapBadge>(type, dot);
}

// ---- AdsButtonUI ----

void AdsButtonUI::Awake() {
    // Both flags are set before the base Awake, so that they are already in place when it runs.
    IsSound = true;
    IsAnimation = true;
    BaseButtonUI::Awake();
}

// ---- WorldmapSelectThemeUI ----

WorldmapSelectThemeUI* WorldmapSelectThemeUI::Create(Object* parent, const std::string& name, const std::string& label,
                                                     const std::string& picture, engine::Vec2 size, engine::Vec2 position,
                                                     WorldmapType type) {
    // The selection mark: a gold frame behind the picture (drawn before it) with a tick on its
    // corner.
    auto* mark = ScreenWidgets::Image(parent, name + "Selected", {size.x + 10, size.y + 10}, position, {1.0f, 0.8f, 0.25f, 1});
    mark->SetRaycastTarget(false);
    // The frame made above is a sibling of this button, not its child. Moving or hiding the button
    // alone therefore leaves the frame as it was.
    auto* b = ScreenWidgets::Button(parent, name, "", size, position, {1, 1, 1, 1});
    auto* ui = b->gameObject()->AddComponent<WorldmapSelectThemeUI>();
    ui->worldmapType = type;
    ui->myImage = b->gameObject()->GetComponent<engine::ui::Image>();
    if (auto* i = ui->myImage.Get()) i->SetSprite(picture);
    // The theme's name on a dark strip along the picture's foot.
    auto* strip = ScreenWidgets::Image(b->gameObject(), "NameBack", {size.x, 24}, {0, -size.y / 2 + 12},
                                       {0.05f, 0.05f, 0.08f, 0.75f});
    strip->SetRaycastTarget(false);
    if (auto* l = ScreenWidgets::LabelOf(b->gameObject())) {
        l->SetText(label);
        l->SetFontSize(14);
        l->gameObject()->SetLocalPosition({0, -size.y / 2 + 12});
        // The strip was added after the button's own label and would be drawn over it, so the
        // label goes to the end of the children.
        l->gameObject()->SetSiblingIndex(int(l->gameObject()->parent()->childCount()) - 1);
    }
    auto* tick = ScreenWidgets::Image(b->gameObject(), "Tick", {24, 24}, {size.x / 2 - 10, size.y / 2 - 10},
                                      {0.2f, 0.75f, 0.3f, 1});
    tick->SetRaycastTarget(false);
    ui->selectedGo = mark->gameObject();
    ui->tickGo_ = tick->gameObject();
    mark->gameObject()->SetActive(false);
    tick->gameObject()->SetActive(false);
    return ui;
}

// The first argument is not used. A closed theme is drawn with the gray material and cannot be
// pressed; whether it is selected is left alone.
void WorldmapSelectThemeUI::SetData(const std::string&, std::function<void(WorldmapType)> click, bool isOpen) {
    onClick = std::move(click);
    isOpen_ = isOpen;
    if (auto* i = myImage.Get()) i->SetMaterial(isOpen ? "" : grayMaterial);
    if (auto* b = btn.Get()) b->SetInteractable(isOpen);
}

void WorldmapSelectThemeUI::OnClickBtn() {
    BaseButtonUI::OnClickBtn();
    // A press does not select anything here. The callback gets the type and has to call Select and
    // Deselect on the right entries.
    if (onClick) onClick(worldmapType);
}

void WorldmapSelectThemeUI::Select() {
    if (auto* s = selectedGo.Get()) s->SetActive(true);
    if (auto* t = tickGo_.Get()) t->SetActive(true);
    for (auto& g : worldmapGo)
        if (auto* o = g.Get()) o->SetActive(true);
}

void WorldmapSelectThemeUI::Deselect() {
    if (auto* s = selectedGo.Get()) s->SetActive(false);
    if (auto* t = tickGo_.Get()) t->SetActive(false);
    for (auto& g : worldmapGo)
        if (auto* o = g.Get()) o->SetActive(false);
}

// The gold frame's own active flag is the only record of the selection, so anything that toggles
// that object also changes this answer.
bool WorldmapSelectThemeUI::IsSelected() const {
    const Object* s = selectedGo.Get();
    return s && s->activeSelf();
}

// ---- TimedBadgeButtonUI ----

template <class T>
T* TimedBadgeButtonUI::Build(Object* parent, const std::string& name, const std::string& key, engine::Ref<TimeRemainUI> T::*time) {
    // The pointer to member says which field of T receives the countdown, so each subclass can
    // keep it under its own name. The badge goes to the lower corner because these tiles have a
    // strip.
    TimeRemainUI* remain = nullptr;
    auto* b = TimedTile(parent, name, key, &remain);
    auto* ui = b->gameObject()->AddComponent<T>();
    ui->*time = remain;
    ui->badgeUI = MakeBadgeDot(b->gameObject(), WorldMapTiles::BadgeCorner(true));
    return ui;
}

void TimedBadgeButtonUI::OnClickBtn() {
    BaseButtonUI::OnClickBtn();
    if (callback) callback();
}

// ---- SalebundleButtonUI ----

SalebundleButtonUI* SalebundleButtonUI::Create(Object* parent, const std::string& name, const std::string& key) {
    return Build(parent, name, key, &SalebundleButtonUI::timeRemainUI);
}

void SalebundleButtonUI::SetData(bool isActive, bool isActiveTimeRemain, int64_t timeRemain, int badgeCount,
                                 std::function<void()> cb) {
    gameObject()->SetActive(isActive);
    // Goes on to the overload without the first flag, so the countdown, badge and callback are
    // updated even when the button has just been hidden.
    SetData(isActiveTimeRemain, timeRemain, badgeCount, std::move(cb));
}

void SalebundleButtonUI::SetData(bool isActiveTimeRemain, int64_t timeRemain, int badgeCount, std::function<void()> cb) {
    SetTimeRemain(isActiveTimeRemain, timeRemain);
    if (badgeUI.Get()) SetBadge(badgeCount);
    callback = std::move(cb);
}

void SalebundleButtonUI::SetTimeRemain(bool isActive, int64_t time) {
    TimeRemainUI* t = timeRemainUI.Get();
    if (!t) return;
    t->SetActiveText(isActive);
    // Hiding the text is not enough on its own: the running countdown has to be stopped too.
    if (isActive) t->SetTimeRemain(time, TimeRemainFormatType::HHMMSS);
    else t->StopUpdateTimeRemain();
}

void SalebundleButtonUI::SetBadge(int count) {
    if (auto* b = badgeUI.Get()) b->SetActive(count > 0);
}

// ---- WorldMapChampionPackageButtonUI ----

WorldMapChampionPackageButtonUI* WorldMapChampionPackageButtonUI::Create(Object* parent, const std::string& name,
                                                                         const std::string& key) {
    return Build(parent, name, key, &WorldMapChampionPackageButtonUI::Time);
}

void WorldMapChampionPackageButtonUI::UpdateTimeRemainUI(int64_t timeEndSeconds) {
    // Takes the moment of the end, not a duration: an end at 5000 with the clock at 1400 shows
    // 3600 seconds.
    if (auto* t = Time.Get()) t->SetTimeRemain(timeEndSeconds - TimeManager::Instance().NowInSeconds(), TimeRemainFormatType::HHMMSS);
}

void WorldMapChampionPackageButtonUI::UpdateBadge(bool v) {
    if (auto* b = badgeUI.Get()) b->SetActive(v);
}

// ---- WorldmapInvestItemUI ----

WorldmapInvestItemUI* WorldmapInvestItemUI::Create(Object* parent, const std::string& name, const std::string& key) {
    TimeRemainUI* time = nullptr;
    auto* b = TimedTile(parent, name, key, &time);
    auto* ui = b->gameObject()->AddComponent<WorldmapInvestItemUI>();
    ui->timeRemain = time;
    // The day counter sits in a group of its own in the countdown's strip, hidden once the plan
    // is used up.
    Object* group = ScreenWidgets::Stretch(b->gameObject(), "Days");
    const engine::Vec2 strip{WorldMapTiles::SIDE.x - 10, kCountdownHeight};
    // Laid exactly over the countdown's place in the strip. SetData shows at most one of the two,
    // so they don't overlap.
    ui->numberDayLb = ScreenWidgets::Label(group, "NumberDay", "", strip, {0, WorldMapTiles::SIDE.y / 2 - kCountdownHeight / 2 - 3}, 13);
    ui->numberDayLb->SetRaycastTarget(false);
    return ui;
}

// Picks one of three states: no days left shows neither text, a reward ready to collect shows the
// day counter, and otherwise the countdown to the end of the day runs. Each branch sets both
// texts, because the tile may come from either other state.
void WorldmapInvestItemUI::SetData() {
    ShopData& shop = BaseUser::Instance().ShopData();
    engine::ui::Text* days = numberDayLb.Get();
    // The group is found as the label's parent, so the label must stay its direct child.
    Object* group = days ? days->gameObject()->parent() : nullptr;
    TimeRemainUI* time = timeRemain.Get();
    if (shop.NumberInvestRemain() < 1) {
        if (time) {
            time->StopUpdateTimeRemain();
            time->SetActiveText(false);
        }
        if (group) group->SetActive(false);
    } else if (shop.CheckCanReceiveInvest()) {
        if (time) {
            time->StopUpdateTimeRemain();
            time->SetActiveText(false);
        }
        if (group) group->SetActive(true);
        if (days) days->SetText(std::to_string(shop.NumberInvestRemain()) + "/" + std::to_string(DAYS));
    } else {
        if (group) group->SetActive(false);
        if (time) {
            time->SetActiveText(true);
            const TimeManager& clock = TimeManager::Instance();
            // The clock's values are in milliseconds, while the countdown is given seconds.
            time->SetTimeRemain((clock.EndTimeOfDay() - clock.Now()) / 1000, TimeRemainFormatType::HHMMSS);
        }
    }
}

// ---- UserInfoUI ----

UserInfoUI* UserInfoUI::Create(Object* parent, const std::string& name, engine::Vec2 position) {
    Object* panel = ScreenWidgets::Panel(parent, name, {230, 58}, position);
    panel->AddComponent<engine::ui::Button>();
    panel->AddComponent<BaseButtonUI>();
    // The art has no flags: the country is a chip with its code, in capitals.
    auto* flag = ScreenWidgets::Image(panel, "Country", {40, 28}, {-88, 0}, {0.85f, 0.62f, 0.2f, 1});
    flag->SetRaycastTarget(false);
    auto* code = ScreenWidgets::Label(flag->gameObject(), "Code", "", {38, 26}, {0, 0}, 16);
    code->SetColor({0.1f, 0.08f, 0.05f, 1});
    code->SetRaycastTarget(false);
    auto* nameLb = ScreenWidgets::Label(panel, "Name", "", {160, 40}, {24, 0}, 19);
    nameLb->SetRaycastTarget(false);
    auto* ui = panel->AddComponent<UserInfoUI>();
    ui->nameLb = nameLb;
    ui->countryImg = flag;
    ui->countryLb = code;
    // The listener holds a ref rather than a bare pointer, so a press after the component is gone
    // does nothing.
    engine::Ref<UserInfoUI> self(ui);
    if (auto* b = panel->GetComponent<engine::ui::Button>()) b->onClick().AddListener([self] {
            if (auto* s = self.Get()) s->OnClickBtnBackupRestore();
        });
    // Run again now that the fields are set: a Refresh before these assignments has no labels to
    // write to.
    ui->Refresh();
    return ui;
}

// The first name that is not empty wins: the user's own, then the Google name, then the device's.
std::string UserInfoUI::ShownName() {
    const UserInfo& info = BaseUser::Instance().UserInfoData();
    if (!info.name.empty()) return info.name;
    if (!info.google_name.empty()) return info.google_name;
    return DeviceName();
}

void UserInfoUI::Refresh() {
    if (auto* t = nameLb.Get()) t->SetText(ShownName());
    const std::string& country = BaseUser::Instance().UserInfoData().country;
    // Without a country the whole chip is hidden, not just its text.
    if (auto* img = countryImg.Get()) img->gameObject()->SetActive(!country.empty());
    std::string code = country;
    // toupper is undefined for negative values other than EOF, and a plain char may be negative,
    // hence the cast to unsigned char first.
    for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (auto* t = countryLb.Get()) t->SetText(code);
}

void UserInfoUI::OnClickBtnBackupRestore() {
    if (NxSceneManager* m = NxSceneManager::Instance()) m->PopUp("BackupRestorePopupScene");
}

void UserInfoUI::OnEnable() {
    // Changes made while the panel was disabled sent it no event, so it catches up before
    // listening again.
    Refresh();
    auto h = EventManager::NoParamEvent::Handler::Bind(this, &UserInfoUI::Refresh);
    AddOnce(EventManager::OnUserInfoChange, h);
}

void UserInfoUI::OnDisable() {
    // Binds a new handler to the same object and method; removal relies on it comparing equal to
    // the one added in OnEnable.
    EventManager::OnUserInfoChange.Remove(EventManager::NoParamEvent::Handler::Bind(this, &UserInfoUI::Refresh));
}

// The event outlives this panel, so the handler must not stay behind with a pointer to it.
void UserInfoUI::OnDestroy() { OnDisable(); }

// ---- WorldmapOtherItemUI ----

void WorldmapOtherItemUI::OnEnable() { OnClickHideOther(); }

void WorldmapOtherItemUI::OnClickShowOther() {
    if (isShow) return;
    isShow = true;
    if (auto* o = otherGo.Get()) o->SetActive(true);
    if (auto* b = btnDownGo.Get()) b->SetActive(false);
    // Only one watcher may run at a time, since an older one would close the newly opened panel.
    StopRoutine(watch_);
    watch_ = StartRoutine(Watch());
}

void WorldmapOtherItemUI::OnClickHideOther() {
    isShow = false;
    if (auto* o = otherGo.Get()) o->SetActive(false);
    if (auto* b = btnDownGo.Get()) b->SetActive(true);
    // Also ends a watcher that is in its short wait after a press, so it cannot change isShow
    // later.
    StopRoutine(watch_);
}

void WorldmapOtherItemUI::OnScrollValueChanged(engine::Vec2) {
    if (isShow) OnClickHideOther();
}

engine::Routine WorldmapOtherItemUI::Watch() {
    float elapsed = 0;
    // The press that opened the panel is not the one that closes it.
    co_await engine::NextFrame{};
    while (elapsed < WATCH_SECONDS) {
        if (engine::Input::GetMouseButtonDown(0)) {
            // The panel closes at once but isShow stays true for another 0.1 seconds. If the same
            // press lands on the button that opens the panel, OnClickShowOther sees isShow and
            // returns instead of opening it again.
            if (auto* o = otherGo.Get()) o->SetActive(false);
            if (auto* b = btnDownGo.Get()) b->SetActive(true);
            co_await engine::WaitForSeconds{0.1f};
            isShow = false;
            co_return;
        }
        co_await engine::NextFrame{};
        elapsed += TimeManager::Instance().GetDeltaTime();
    }
}

// ---- SwingController ----

SwingController* SwingController::Create(Object* parent, const std::string& name, const std::string& key,
                                         std::vector<engine::Vec3> points) {
    TimeRemainUI* time = nullptr;
    auto* b = TimedTile(parent, name, key, &time);
    // Uses the first point before the list is moved into the component further down; after that,
    // points must not be read.
    if (!points.empty()) b->gameObject()->SetLocalPosition({points[0].x, points[0].y, 0});
    // A light strip, so that the countdown's green and red read on it.
    if (Object* strip = b->gameObject()->FindChild("TimeBack"))
        strip->GetComponent<engine::ui::Image>()->SetColor({0.95f, 0.9f, 0.75f, 0.95f});
    auto* ui = b->gameObject()->AddComponent<SwingController>();
    ui->timeRemainUI = time;
    ui->badgeUI = MakeBadgeDot(b->gameObject(), WorldMapTiles::BadgeCorner(true));
    ui->listPointRandom = std::move(points);
    engine::Ref<SwingController> self(ui);
    b->onClick().AddListener([self] {
        if (auto* s = self.Get()) s->SwingClick();
    });
    return ui;
}

engine::Color SwingController::CountdownColor(int64_t timeRemain) {
    // The limit itself counts as red; one second more is green.
    if (timeRemain <= TOTAL_SECOND_ONE_DAY || timeRemain < 0) return {1, 0.25f, 0.2f, 1};
    return {0, 0.5f, 0.15f, 1};
}

// Ties the drift to a fixed slot: it bobs between the slot and the points BOB above and below it.
// Once anchored, the search for clear space is off. Calling again with the same slot changes
// nothing, so a layout pass may repeat it without restarting the motion.
void SwingController::Anchor(engine::Vec3 slot) {
    const bool moved = !anchored_ || listPointRandom.empty() || !(listPointRandom[0] == slot);
    anchored_ = true;
    clearShift = 0;
    if (!moved) return;
    listPointRandom = {slot, {slot.x, slot.y + BOB, slot.z}, {slot.x, slot.y - BOB, slot.z}};
    // ChooseTarget skips the point held in oldPos, so starting with the slot makes the first move
    // go up or down.
    oldPos = slot;
    targetPos = slot;
    gameObject()->SetLocalPosition(slot);
    // Makes Update take its start from the object's new position, not from the fractions left from
    // the old place.
    placed_ = false;
    move = true;
    ChooseTarget();
}

void SwingController::SetData(int64_t timeRemain, std::function<void()> click, int badgeCount) {
    onClick = std::move(click);
    if (auto* b = badgeUI.Get()) b->SetActive(badgeCount > 0);
    if (auto* t = timeRemainUI.Get()) {
        if (auto* lb = t->TimeLb.Get()) lb->SetColor(CountdownColor(timeRemain));
        t->SetTimeRemain(timeRemain, TimeRemainFormatType::HHMMSS);
    }
    // Switched on first because ChooseTarget may switch it off again when there is nowhere to go.
    // Each call also picks a new target, even in the middle of a drift.
    move = true;
    ChooseTarget();
}

void SwingController::SwingClick() {
    if (onClick) onClick();
}

void SwingController::StopMoveAndReset() {
    // The tile then stays still until SetData, or Anchor with a new slot, starts it again.
    move = false;
    gameObject()->SetPosition({0, 0, 0});
    placed_ = false;
}

bool RectsOverlap(const engine::LocalRect& a, const engine::LocalRect& b) {
    // Strict comparisons, so rects that only share an edge don't overlap: spans 0 to 10 and 10 to
    // 20 are apart.
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

engine::LocalRect RectsUnion(const engine::LocalRect& a, const engine::LocalRect& b) {
    const float x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    // For example {0, 0, 10, 10} and {20, 5, 10, 10} give {0, 0, 30, 15}, gap included.
    return {x, y, std::max(a.x + a.w, b.x + b.w) - x, std::max(a.y + a.h, b.y + b.h) - y};
}

engine::LocalRect SwingController::RectAt(engine::Vec3 point) const {
    // Used only if the object has no RectTransform. The point is taken as the middle of the rect.
    engine::Vec2 size{150, 58};
    if (auto* rt = gameObject()->GetComponent<engine::ui::RectTransform>()) size = rt->sizeDelta();
    return {point.x - size.x / 2, point.y - size.y / 2, size.x, size.y};
}

engine::LocalRect SwingController::DriftArea() const { return AreaWith(clearShift); }

engine::LocalRect SwingController::AreaWith(float shift) const {
    // Without points there is no drift, so the area is the tile where it stands and the shift has
    // no effect.
    if (listPointRandom.empty()) return RectAt(gameObject()->localPosition());
    engine::LocalRect area = RectAt({listPointRandom[0].x, listPointRandom[0].y + shift, 0});
    for (const engine::Vec3& p : listPointRandom) area = RectsUnion(area, RectAt({p.x, p.y + shift, 0}));
    return area;
}

float SwingController::FindClearShift(const std::vector<engine::LocalRect>& keep) const {
    // The drift's whole area (its points and the straight paths between them) is kept clear,
    // with a small margin, and inside the parent's rect.
    engine::LocalRect bounds{-1e6f, -1e6f, 2e6f, 2e6f};
    if (Object* parent = gameObject()->parent())
        if (auto* prt = parent->GetComponent<engine::ui::RectTransform>()) bounds = prt->rect();
    // How much of what it keeps clear of the drift covers with shift `s` (-1: off the screen).
    auto covered = [&](float s) {
        engine::LocalRect a = AreaWith(s);
        // Tested before the margin is added, so the tile may reach right up to the parent's edge.
        // Only the height matters, as the shift is vertical.
        if (a.y < bounds.y || a.y + a.h > bounds.y + bounds.h) return -1.0f;
        a = {a.x - CLEAR_MARGIN, a.y - CLEAR_MARGIN, a.w + 2 * CLEAR_MARGIN, a.h + 2 * CLEAR_MARGIN};
        float area = 0;
        for (const engine::LocalRect& k : keep)
            if (RectsOverlap(a, k))
                area += (std::min(a.x + a.w, k.x + k.w) - std::max(a.x, k.x)) * (std::min(a.y + a.h, k.y + k.h) - std::max(a.y, k.y));
        return area;
    };
    // The nearest open strip; with none in reach, the shift that covers least.
    float best = 0, bestArea = -1;
    // Tries no shift first, then one step up, one down, two up and so on, so the first free place
    // is also the nearest, with up winning a tie.
    for (float d = 0; d <= CLEAR_REACH; d += CLEAR_STEP)
        for (float s : {d, -d}) {
            const float area = covered(s);
            if (area == 0) return s;
            // Places off the screen (-1) are passed over. The strict comparison keeps the smaller
            // shift when two cover the same area; if none is on the screen, the result is 0.
            if (area > 0 && (bestArea < 0 || area < bestArea)) {
                best = s;
                bestArea = area;
            }
        }
    return best;
}

// Checks the free space again in the middle of a drift, for when the things to avoid have changed.
// The chosen point stays; only its shift changes.
void SwingController::KeepClear() {
    if (!keepClearOf || anchored_) return;
    const float shift = FindClearShift(keepClearOf());
    if (shift == clearShift) return;
    clearShift = shift;
    // oldPos is the point being drifted to, without the shift, since ChooseTarget stores its
    // choice there at once.
    targetPos = {oldPos.x, oldPos.y + clearShift, oldPos.z};
}

void SwingController::ChooseTarget() {
    // Needs two different points to drift between; with fewer it stays where it is.
    bool differs = false;
    for (const engine::Vec3& p : listPointRandom)
        if (p.x != oldPos.x || p.y != oldPos.y || p.z != oldPos.z) differs = true;
    // Without this exit the loop below would never end, as it draws until it gets a point other
    // than oldPos. An empty list stops here too.
    if (!differs) {
        move = false;
        return;
    }
    engine::Vec3 p = oldPos;
    while (p.x == oldPos.x && p.y == oldPos.y && p.z == oldPos.z)
        p = listPointRandom[size_t(RandomUtils::Range(0, int(listPointRandom.size())))];
    // Kept without the shift so that it can be compared exactly with the listed points next time.
    oldPos = p;
    if (keepClearOf && !anchored_) clearShift = FindClearShift(keepClearOf());
    targetPos = {p.x, p.y + clearShift, p.z};
}

// Moves a share of the remaining distance each frame, so the tile slows down as it gets near. The
// exact place is kept in exact_ and the rounded one is shown.
void SwingController::Update() {
    if (!move) return;
    Object* o = gameObject();
    // Moved from outside since it was last shown (or never shown): the drift goes on from there.
    const engine::Vec3 at = o->localPosition();
    if (!placed_ || !(at == shown_)) exact_ = at;
    // Capped at 1, so a long frame lands on the target and does not overshoot it.
    const float t = std::min(1.0f, lerpTime * engine::Time::deltaTime());
    exact_ = {exact_.x + (targetPos.x - exact_.x) * t, exact_.y + (targetPos.y - exact_.y) * t,
              exact_.z + (targetPos.z - exact_.z) * t};
    // Rounded to whole units for display only. Going from 10 to 14 with a share of 0.1 gives 10.4,
    // shown as 10; if the next frame started from the shown 10, the tile would never move.
    shown_ = {std::round(exact_.x), std::round(exact_.y), exact_.z};
    placed_ = true;
    if (!(shown_ == at)) o->SetLocalPosition(shown_);
    const float dx = targetPos.x - exact_.x, dy = targetPos.y - exact_.y, dz = targetPos.z - exact_.z;
    // The steps keep shrinking, so arrival means being near enough. It is measured from the exact
    // place, not the rounded one.
    if (std::sqrt(dx * dx + dy * dy + dz * dz) < CLOSE_ENOUGH) ChooseTarget();
}
