/*
 * Chooses the look of plain UI images from their colour and size, and supplies the picture paths
 * that go with it. The style getters each build one constant style on first use and hand the same
 * shared object to every image. StylePanel and StyleMark read the image's current colour to
 * decide, so a screen has to set that colour before calling them.
 */
#include "foundation/widgets/UiSkin.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Skin.h"
#include "foundation/util/PrefabPathUtils.h"

using engine::ui::SkinStyle;

namespace UiSkin {
namespace {

// Slots run row by row from the top left, leaving out the centre: with prefix
// "UI/Skin/card_frame_", slot 0 is "UI/Skin/card_frame_top_left" and slot 7 ends in
// "bottom_right". Reordering the names would put pictures in other slots.
engine::ui::FrameStyle Frame(const std::string& prefix) {
    engine::ui::FrameStyle f;
    const char* parts[8] = {"top_left", "top", "top_right", "left", "right", "bottom_left", "bottom", "bottom_right"};
    for (size_t i = 0; i < 8; ++i) f.pieces[i] = prefix + parts[i];
    return f;
}

// A panel from this size on is a screen's main panel.
constexpr float kMainPanelWidth = 480, kMainPanelHeight = 300;
// A card or box from this size on, and this opaque, gets the thin frame.
constexpr float kCardMin = 60, kCardAlpha = 0.6f;
// A plain box up to this size may be a mark (StyleMark).
constexpr float kMarkMax = 48;

} // namespace

std::shared_ptr<const SkinStyle> ButtonStyle() {
    static const std::shared_ptr<const SkinStyle> style = [] {
        auto s = std::make_shared<SkinStyle>();
        s->face = "UI/Skin/button";
        s->border = {10, 10, 10, 10};
        s->plain = kButton;
        s->wash = 0.6f;
        s->washInset = 5;
        return s;
    }();
    return style;
}

std::shared_ptr<const SkinStyle> PanelStyle() {
    static const std::shared_ptr<const SkinStyle> style = [] {
        auto s = std::make_shared<SkinStyle>();
        s->face = "UI/Skin/panel";
        s->plain = {kPanel.r, kPanel.g, kPanel.b, 1};
        s->wash = 0;
        s->frame = Frame("UI/Skin/panel_frame_");
        s->frame.scale = 0.8f;
        return s;
    }();
    return style;
}

std::shared_ptr<const SkinStyle> CardStyle() {
    static const std::shared_ptr<const SkinStyle> style = [] {
        auto s = std::make_shared<SkinStyle>();
        s->frame = Frame("UI/Skin/card_frame_");
        return s;
    }();
    return style;
}

void StyleButton(engine::ui::Image* image) {
    if (image) image->SetStyle(ButtonStyle());
}

void StylePanel(engine::ui::Image* image, engine::Vec2 size) {
    if (!image) return;
    const engine::Color c = image->color();
    if (engine::ui::SameTone(c, kPanel)) {
        // The plain panel is opaque: nothing of the screen behind shows through it.
        image->SetColor({c.r, c.g, c.b, 1});
        // Both sides must reach the limit: 480 by 300 gets the panel style, 480 by 299 the card
        // style.
        image->SetStyle(size.x >= kMainPanelWidth && size.y >= kMainPanelHeight ? PanelStyle() : CardStyle());
    } else if (c.a >= kCardAlpha && size.x >= kCardMin && size.y >= kCardMin) {
        // Other colours keep their tint and transparency; small or fainter boxes are left
        // unstyled.
        image->SetStyle(CardStyle());
    }
}

// Turns a small, nearly square, nearly opaque green or red box into a picture. An image that
// already has a sprite is left alone, so a repeated call does nothing more.
void StyleMark(engine::ui::Image* image, engine::Vec2 size) {
    if (!image || !image->sprite().empty() || size.x <= 0 || size.y <= 0) return;
    const engine::Color c = image->color();
    const float longer = std::max(size.x, size.y), shorter = std::min(size.x, size.y);
    // The shorter side must be at least three quarters of the longer: 40 by 30 passes, 40 by 29
    // does not.
    if (c.a < 0.9f || longer > kMarkMax || shorter < longer * 0.75f) return;
    // The two tests cannot both hold, as green needs red at 0.45 or less and red needs it at 0.85
    // or more.
    const bool green = c.g >= 0.75f && c.r <= 0.45f && c.b <= 0.5f;
    const bool red = c.r >= 0.85f && c.g <= 0.35f && c.b <= 0.35f;
    if (!green && !red) return;
    // The colour stays: it tints the picture, and a screen that sets its own picture later keeps
    // the look it chose.
    image->SetSprite(green ? SelectedIcon() : BadgeIcon());
    // The box may be slightly oblong, and the picture must not stretch with it.
    image->SetPreserveAspect(true);
}

void SetTabSelected(engine::ui::Image* image, bool selected) {
    if (image) image->SetColor(selected ? kTabSelected : kButton);
}

// Creates both pictures at the same place and size, the off one second so that it lies over the on
// one. The returned object is the off picture, which is what SetOnOffMark expects.
engine::Object* OnOffMark(engine::Object* parent, engine::Vec2 size, engine::Vec2 position) {
    auto add = [&](const std::string& child, const std::string& sprite) {
        engine::Object* c = engine::Object::Create(child, parent);
        engine::ui::RectTransform::Of(c)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
        auto* img = c->AddComponent<engine::ui::Image>();
        img->SetSprite(sprite);
        img->SetPreserveAspect(true);
        // The mark must not take clicks meant for the control it sits on.
        img->SetRaycastTarget(false);
        return c;
    };
    add("OnGo", ToggleIcon(true));
    return add("OffGo", ToggleIcon(false));
}

// Only the off picture is switched; the on picture stays active and shows once the other is
// hidden.
void SetOnOffMark(engine::Object* offGo, bool on) {
    if (offGo) offGo->SetActive(!on);
}

std::string ToggleIcon(bool on) { return on ? "UI/Skin/toggle_on" : "UI/Skin/toggle_off"; }
std::string StarIcon(bool earned) { return earned ? "UI/Skin/star" : "UI/Skin/star_empty"; }
std::string LockIcon() { return "UI/Skin/lock"; }
std::string SelectedIcon() { return "UI/Skin/selected"; }
std::string BadgeIcon() { return "UI/Skin/badge"; }

// Matching is exact and case-sensitive; any other name, an empty one included, gets the gold icon.
std::string CurrencyIcon(const std::string& currency) {
    if (currency == "gem") return PathUtils::GemIcon();
    if (currency == "crystal") return PathUtils::CrystalIcon();
    if (currency == "ancient_coin") return PathUtils::AncientCoinIcon();
    if (currency == "vip") return PathUtils::VipPointIcon();
    return "UI/Hud/gold";
}

} // namespace UiSkin
