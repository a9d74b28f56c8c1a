/*
 * Builds three settings popups in code: credits, news and feedback. Their objects are created in
 * Awake, and the later scene calls fill and show them. The credits and the news are made
 * transparent in OnEnable, moved back to their top and faded in by OnShow, and faded out by
 * OnHide, all through the Fade helper. The feedback popup takes an optional battle payload in
 * OnSet and reports back through its callback in OnDisable.
 */
#include "meta/title/SettingInfoScenes.h"

#include "engine/core/Object.h"
#include "engine/tween/TweenAdapters.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/scenes/NxMotion.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/widgets/BaseButtonUI.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "meta/title/BackupRestorePopupScene.h"
#include "server/account/SocialUtils.h"

using engine::Object;
namespace ui = engine::ui;

namespace {
// A scroll view of `size` under `panel` whose content (named "Content") is `height` tall and
// starts at its top.
ui::ScrollRect* ScrollView(Object* panel, engine::Vec2 size, engine::Vec2 position, float height, Object** content) {
    Object* viewport = Object::Create("Scroll", panel);
    ui::RectTransform::Of(viewport)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    viewport->AddComponent<ui::Image>()->SetColor({0, 0, 0, 0.01f});
    viewport->AddComponent<ui::RectMask2D>();
    auto* sr = viewport->AddComponent<ui::ScrollRect>();
    sr->SetHorizontal(false);
    sr->SetMovementType(ui::MovementType::Clamped);
    *content = Object::Create("Content", viewport);
    // Anchor and pivot both lie on the top edge, so an anchored position of {0, 0} means scrolled
    // to the top. The OnShow methods rely on this when they rewind the list.
    ui::RectTransform::Of(*content)->Set({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {size.x, height});
    sr->SetContent(ui::RectTransform::Of(*content));
    sr->SetViewport(ui::RectTransform::Of(viewport));
    return sr;
}

// Ends the tween still running on the graphic before starting a new one, so a quick close and
// reopen doesn't leave two fades pulling the alpha in different directions. A null graphic is
// ignored, which lets callers pass a handle's Get() unchecked.
void Fade(ui::Graphic* g, float alpha, float seconds) {
    if (!g) return;
    engine::Tweens::Kill(static_cast<const engine::Tracked*>(g));
    engine::TweenFor::Fade(g, alpha, seconds).SetUpdate(true);
}
} // namespace

// ---- credits ----

void CreditScene::Awake() {
    NxController::Awake();
    Object* panel = ScreenWidgets::PopupPanel(gameObject(), {900, 600});
    ScreenWidgets::Label(panel, "Title", LocalizeUtils::GetText("setting/credit"), {800, 60}, {0, 250}, 32);
    // Headings and their lines, in order.
    const char* const rows[][2] = {
        {"credit/heading_game", "credit/game"},
        {"credit/heading_art", "credit/art"},
        {"credit/heading_code", "credit/code"},
        {"credit/heading_thanks", "credit/thanks"},
    };
    // Height of one heading with its line below. Four rows give 4 * 130 + 20 = 540 units of
    // content in a view of 440, so 100 units are left to scroll.
    constexpr float ROW = 130;
    Object* content = nullptr;
    _scrollView = ScrollView(panel, {820, 440}, {0, -30}, ROW * float(std::size(rows)) + 20, &content);
    for (size_t i = 0; i < std::size(rows); ++i) {
        // Top of the row, counted down from the content's top: -20 for row 0 and -410 for row 3.
        // The heading fills y to y - 40 and the line y - 40 to y - 120, which leaves a gap of 10
        // before the next row.
        const float y = -20 - ROW * float(i);
        auto* h = ScreenWidgets::Label(content, "Heading" + std::to_string(i), LocalizeUtils::GetText(rows[i][0]), {780, 40},
                                       {0, y - 20}, 28);
        // Anchored to the content's top edge, because y counts down from there and not from the
        // middle.
        ui::RectTransform::Of(h->gameObject())->Set({0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, y - 20}, {780, 40});
        h->SetColor({1, 0.85f, 0.45f, 1});
        auto* t = ScreenWidgets::Label(content, "Line" + std::to_string(i), LocalizeUtils::GetText(rows[i][1]), {780, 80},
                                       {0, y - 80}, 22);
        ui::RectTransform::Of(t->gameObject())->Set({0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, y - 80}, {780, 80});
    }
    ScreenWidgets::Button(panel, "BtnClose", "X", {70, 70}, {410, 260})->gameObject()->AddComponent<ButtonExit>();
}

// Gathers the graphics once and then returns the same list. The flag is set before the scroll view
// is looked up, so the first call has to come after Awake has built the rows. The content object's
// own graphic is left out.
const std::vector<engine::Ref<ui::Graphic>>& CreditScene::Contents() {
    if (!collected_) {
        collected_ = true;
        if (auto* sr = _scrollView.Get(); sr && sr->content())
            for (ui::Graphic* g : sr->content()->gameObject()->GetComponentsInChildren<ui::Graphic>(true))
                if (g->gameObject() != sr->content()->gameObject()) _contents.emplace_back(g);
    }
    return _contents;
}

// Makes the list invisible before OnShow runs, so its fade starts from zero even if an earlier
// fade was cut short.
void CreditScene::OnEnable() {
    for (const auto& ref : Contents())
        if (ui::Graphic* g = ref.Get()) {
            engine::Tweens::Kill(static_cast<const engine::Tracked*>(g));
            g->SetAlpha(0);
        }
}

void CreditScene::OnShow() {
    if (auto* sr = _scrollView.Get(); sr && sr->content()) {
        // Movement left from the last drag is stopped first; otherwise it could carry the list
        // away from the top again.
        sr->StopMovement();
        sr->content()->SetAnchoredPosition({0, 0});
    }
    FadeAll(1);
}

void CreditScene::OnHide() { FadeAll(0); }

void CreditScene::FadeAll(float alpha) {
    for (const auto& ref : Contents()) Fade(ref.Get(), alpha, FADE_SECONDS);
}

// ---- news ----

void NewsFeedScene::Awake() {
    NxController::Awake();
    Object* panel = ScreenWidgets::PopupPanel(gameObject(), {900, 600});
    ScreenWidgets::Label(panel, "Title", LocalizeUtils::GetText("setting/news"), {800, 60}, {0, 250}, 32);
    Object* content = nullptr;
    // The content is as tall as the view (440), so there is nothing to scroll. The label takes 420
    // of it, with 10 free above and below.
    ScrollView(panel, {820, 440}, {0, -30}, 440, &content);
    lb = ScreenWidgets::Label(content, "lb", "", {780, 420}, {0, 0}, 24);
    ui::RectTransform::Of(lb->gameObject())->Set({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -10}, {780, 420});
    lb->SetAlignment(ui::TextAnchor::UpperLeft);
    ScreenWidgets::Button(panel, "BtnClose", "X", {70, 70}, {410, 260})->gameObject()->AddComponent<ButtonExit>();
}

void NewsFeedScene::OnEnable() {
    if (auto* t = lb.Get()) {
        engine::Tweens::Kill(static_cast<const engine::Tracked*>(t));
        t->SetAlpha(0);
    }
}

// The text is looked up again at each opening and not in Awake, so it follows the localisation in
// use at that moment. The payload is ignored.
void NewsFeedScene::OnSet(const std::any&) {
    if (auto* t = lb.Get()) t->SetText(LocalizeUtils::GetText("news_feed/news_feed") + "\n");
}

void NewsFeedScene::OnShow() {
    if (auto* t = lb.Get()) {
        // The label's parent is the scrolled content; placing it at zero returns the news to its
        // first line.
        if (Object* parent = t->gameObject()->parent()) ui::RectTransform::Of(parent)->SetAnchoredPosition({0, 0});
        Fade(t, 1, CreditScene::FADE_SECONDS);
    }
}

void NewsFeedScene::OnHide() { Fade(lb.Get(), 0, CreditScene::FADE_SECONDS); }

// ---- feedback ----

void FeedbackBetaScene::Awake() {
    NxController::Awake();
    Object* panel = ScreenWidgets::PopupPanel(gameObject(), {820, 520});
    ScreenWidgets::Label(panel, "Title", LocalizeUtils::GetText("setting/feedback"), {700, 60}, {0, 210}, 32);
    ScreenWidgets::Label(panel, "Text", LocalizeUtils::GetText("feedback/feedback_text"), {740, 140}, {0, 100}, 24);
    // Both labels stay empty until OnSet fills in the version and the account id.
    versionLabel = ScreenWidgets::Label(panel, "versionLabel", "", {740, 36}, {0, 0}, 22);
    userIdLabel = ScreenWidgets::Label(panel, "userIdLabel", "", {740, 36}, {0, -40}, 22);
    auto* page = ScreenWidgets::Button(panel, "BtnFanpage", LocalizeUtils::GetText("setting/community"), {300, 70}, {-170, -150});
    ScreenWidgets::OnClick(page, this, &FeedbackBetaScene::OnClickFbFanpage);
    auto* quit = ScreenWidgets::Button(panel, "BtnQuit", LocalizeUtils::GetText("button/btnclose"), {300, 70}, {170, -150});
    ScreenWidgets::OnClick(quit, this, &FeedbackBetaScene::OnClickQuit);
    ScreenWidgets::Button(panel, "BtnClose", "X", {70, 70}, {370, 220})->gameObject()->AddComponent<ButtonExit>();
}

void FeedbackBetaScene::OnSet(const std::any& d) {
    // Cleared first, so a popup opened from the settings doesn't keep the battle payload of an
    // earlier opening. The pointer form of any_cast gives null for another type, and then
    // OnDisable has nobody to call.
    data.reset();
    if (const auto* r = std::any_cast<RewardGamePlayData>(&d)) data = *r;
    if (auto* t = versionLabel.Get()) t->SetText(AccountCard::VersionText());
    if (auto* t = userIdLabel.Get()) t->SetText(AccountCard::UserIdText());
}

// Tied to the disabling of the popup and not to a button, so the battle flow gets its Continue
// whichever way the popup was closed.
void FeedbackBetaScene::OnDisable() {
    if (data && data->callback) data->callback(PopupCallbackType::Continue);
}

void FeedbackBetaScene::OnClickFbFanpage() {
    // When the page can't be opened the player gets a notice instead of a button that seems dead.
    if (!SocialUtils::OpenFacebookFanpage()) PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetText("setting/link_unavailable"));
}

// Hides the menu layer and, as a player expects of its button, closes the popup.
void FeedbackBetaScene::OnClickQuit() {
    if (auto* m = NxSceneManager::Instance()) {
        m->HideMenu();
        m->Close(false, {});
    }
}
