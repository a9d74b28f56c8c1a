// The skin of the shared widgets: which panels are painted and framed, buttons that keep the
// colours screens give them, switch marks, the fallback to plain colours where the pictures are
// only placeholders, and the currency bar that follows the player's amounts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIModule.h"
#include "foundation/events/NotificationCenter.h"
#include "foundation/widgets/CurrencyBar.h"
#include "foundation/widgets/GameData.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "foundation/widgets/UiSkin.h"

namespace {
// Builds widgets through ScreenWidgets on a fresh canvas and checks which style, colour and sprite
// they come out with. Styles are compared by address, since widgets of one look share one style
// object. The last test replaces the static currency source and posts a notification to see the
// bar's texts change. No screen is drawn here; StyleDrawn reports whether an image would use its
// face or fall back to its plain colour.
class SkinTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ui::RegisterComponents();
        rt = std::make_unique<engine::Runtime>();
        canvas = ScreenWidgets::Canvas(engine::Object::Create("Screen"));
    }
    void TearDown() override { rt.reset(); }
    std::unique_ptr<engine::Runtime> rt;
    engine::Object* canvas = nullptr;
};
} // namespace

TEST_F(SkinTest, PanelsArePaintedOrFramedByColourAndSize) {
    enum Look { NONE, MAIN, CARD };
    // One row per decision: the colour and size go in, and the style, alpha and sprite are
    // expected back. The rows come in near pairs that differ in the deciding value. Black at alpha
    // 0.35 gets no card while a brown panel at 0.97 does; a green box of 30 x 30 becomes the tick
    // while a green bar of 300 x 26 stays a bar; and a blue box as small as the tick gets no
    // sprite, so size alone does not make a mark.
    struct Case {
        const char* what;
        engine::Color color;
        engine::Vec2 size;
        Look look;
        float alpha;
        std::string sprite;
    } cases[] = {
        {"a screen's plain panel: painted, opaque", UiSkin::kPanel, {900, 640}, MAIN, 1, ""},
        {"a small plain panel: a card, opaque", UiSkin::kPanel, {180, 52}, CARD, 1, ""},
        {"a coloured card", {0.22f, 0.18f, 0.14f, 0.97f}, {360, 220}, CARD, 0.97f, ""},
        {"a clear hit area stays clear", {0, 0, 0, 0}, {400, 400}, NONE, 0, ""},
        {"a dim overlay is no card", {0, 0, 0, 0.35f}, {400, 400}, NONE, 0.35f, ""},
        {"a small red box is the notice badge", {0.95f, 0.2f, 0.2f, 1}, {22, 22}, NONE, 1, UiSkin::BadgeIcon()},
        {"a small green box is the tick", {0.3f, 0.85f, 0.3f, 1}, {30, 30}, NONE, 1, UiSkin::SelectedIcon()},
        {"a green bar is no mark", {0.35f, 0.75f, 0.3f, 1}, {300, 26}, NONE, 1, ""},
        {"a small blue box is no mark", {0.2f, 0.3f, 0.9f, 1}, {30, 30}, NONE, 1, ""},
    };
    for (const Case& c : cases) {
        auto* img = ScreenWidgets::Panel(canvas, "P", c.size, {0, 0}, c.color)->GetComponent<engine::ui::Image>();
        const engine::ui::SkinStyle* s = img->style();
        // NONE expects a null style, not an empty one.
        const engine::ui::SkinStyle* want = c.look == MAIN ? UiSkin::PanelStyle().get() : c.look == CARD ? UiSkin::CardStyle().get() : nullptr;
        EXPECT_EQ(s, want) << c.what;
        EXPECT_FLOAT_EQ(img->color().a, c.alpha) << c.what;
        EXPECT_EQ(img->sprite(), c.sprite) << c.what;
    }
    // A plain image is never styled: it is a picture or a colour box.
    EXPECT_EQ(ScreenWidgets::Image(canvas, "I", {400, 400}, {0, 0}, UiSkin::kPanel)->style(), nullptr);
}

TEST_F(SkinTest, ButtonsTakeTheFaceAndKeepTheColourScreensGiveThem) {
    engine::ui::Button* b = ScreenWidgets::Button(canvas, "B", "Play", {220, 70}, {0, 0}, {0.2f, 0.55f, 0.3f, 1});
    auto* img = b->gameObject()->GetComponent<engine::ui::Image>();
    EXPECT_EQ(img->style(), UiSkin::ButtonStyle().get());
    // The style does not replace the colour: the image carries both, and screens may go on setting
    // the colour afterwards.
    EXPECT_EQ(img->color(), (engine::Color{0.2f, 0.55f, 0.3f, 1})) << "the colour stays the screen's, as a wash";
    UiSkin::SetTabSelected(img, true);
    EXPECT_EQ(img->color(), UiSkin::kTabSelected);
    UiSkin::SetTabSelected(img, false);
    // Deselecting does not bring back the green from above. It sets the style's own plain tone, so
    // a tab's earlier colour is lost once it has been selected.
    EXPECT_TRUE(engine::ui::SameTone(img->color(), img->style()->plain)) << "an unselected tab shows the face as painted";
    // A button given a picture of its own draws that picture, not the face.
    img->SetSprite("UI/Buttons/close");
    // The style is still attached; having a sprite is enough to keep it from being drawn.
    EXPECT_FALSE(img->StyleDrawn());
    // A face that is only a generated placeholder (no art package, or no row) is not drawn: the
    // plain colour stands in, and so does a frame with a missing piece.
    auto face = std::make_shared<engine::ui::SkinStyle>();
    face->face = "No/such/face";
    auto* plain = ScreenWidgets::Image(canvas, "Plain", {200, 60}, {0, 0}, UiSkin::kButton);
    plain->SetStyle(face);
    EXPECT_FALSE(plain->StyleDrawn());
    // A copy of the card style, because changing a piece on the shared one would alter every other
    // card.
    auto frame = std::make_shared<engine::ui::SkinStyle>(*UiSkin::CardStyle());
    // One missing piece out of the set is enough to drop the whole frame, so a half-framed card is
    // not shown.
    frame->frame.pieces[3] = "No/such/piece";
    plain->SetStyle(frame);
    EXPECT_FALSE(plain->StyleDrawn());
}

TEST_F(SkinTest, SwitchMarkShowsTheEmptyBoxOnlyWhileOff) {
    engine::Object* host = ScreenWidgets::Stretch(canvas, "Switch");
    // The returned object is the "OffGo" child, and it is the handle that SetOnOffMark expects
    // later. "OnGo" sits beside it under the same host.
    engine::Object* off = UiSkin::OnOffMark(host, {40, 36}, {100, 0});
    ASSERT_TRUE(off);
    EXPECT_EQ(off, host->FindChild("OffGo"));
    ASSERT_TRUE(host->FindChild("OnGo"));
    EXPECT_EQ(host->FindChild("OnGo")->GetComponent<engine::ui::Image>()->sprite(), UiSkin::ToggleIcon(true));
    UiSkin::SetOnOffMark(off, false);
    EXPECT_TRUE(off->activeSelf());
    // On hides the empty box, so the flag is the reverse of the box's active state.
    UiSkin::SetOnOffMark(off, true);
    EXPECT_FALSE(off->activeSelf());
}

TEST_F(SkinTest, CurrencyBarShowsEachAmountAndFollowsChanges) {
    // The posts below go through the default center, so one must exist; a center that is already
    // there is reused.
    if (!NotificationCenter::DefaultCenter()) NotificationCenter::CreateDefaultCenter();
    Data::GameData::Currencies held;
    held.gem = 120;
    held.crystal = 5;
    // Reads held by reference, so the edits further down reach the bar at its next reload without
    // setting the source again.
    Data::GameData::Source() = [&]() -> std::optional<Data::GameData::Currencies> { return held; };
    // Each entry gives the child's name, its icon and a pointer to the GameData label field it
    // fills. That field decides which amount the entry shows, and the order of entries gives the
    // index for Shown.
    CurrencyBar* bar = CurrencyBar::Create(canvas, "Bar",
                                           {{"Gem", UiSkin::CurrencyIcon("gem"), &Data::GameData::lbGem},
                                            {"Crystal", UiSkin::CurrencyIcon("crystal"), &Data::GameData::crystalLb}},
                                           {176, 22});
    EXPECT_EQ(bar->Shown(0), "120");
    EXPECT_EQ(bar->Shown(1), "5");
    // An index past the last entry gives an empty text.
    EXPECT_EQ(bar->Shown(2), "");
    ASSERT_TRUE(bar->gameObject()->FindChild("Gem/Icon"));
    EXPECT_EQ(bar->gameObject()->FindChild("Gem/Icon")->GetComponent<engine::ui::Image>()->sprite(), UiSkin::CurrencyIcon("gem"));
    ASSERT_NE(bar->Amounts(), nullptr) << "the amounts are the bar's currency reader";
    held.gem = 80;
    held.crystal = 0;
    // A whole frame passes with the new amounts in place: the bar does not poll its source.
    rt->RunFrames(1);
    EXPECT_EQ(bar->Shown(0), "120") << "nothing told of a change yet";
    NotificationCenter::DefaultCenter()->PostNotification(engine::Ref<engine::Component>(), Data::GameData::UPDATE_DATA);
    EXPECT_EQ(bar->Shown(0), "80") << "a purchase posts the update and the bar follows";
    // Zero is written as "0", not left blank.
    EXPECT_EQ(bar->Shown(1), "0");
    // The source refers to the local held, so it is unset while held still exists.
    Data::GameData::Source() = nullptr;
}
