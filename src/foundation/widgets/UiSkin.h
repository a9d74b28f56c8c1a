#pragma once
// The one look of every screen built from the shared widgets: the painted faces of buttons and
// panels, the selected state of tabs, the on and off marks of toggles, and the star, lock,
// selection and currency icons. Screens keep their colours: a styled button draws its face as
// painted in the button colour and washes the face with any other (a selected tab, a buy button,
// a disabled one); a styled panel is opaque and framed. The pictures are sprite paths
// ("UI/Skin/...") that the art tables map to the art package; without the package the plain
// colours stand in.
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Object;
}
namespace engine::ui {
class Image;
struct SkinStyle;
} // namespace engine::ui

namespace UiSkin {

// The colours that screens pass for a plain button and a plain panel.
inline constexpr engine::Color kButton{0.2f, 0.45f, 0.8f, 1};
inline constexpr engine::Color kPanel{0.12f, 0.14f, 0.2f, 0.96f};
// The colour of a selected tab and of a tab that is not.
inline constexpr engine::Color kTabSelected{0.95f, 0.7f, 0.2f, 1};

std::shared_ptr<const engine::ui::SkinStyle> ButtonStyle();
// A screen's main panel (a large one): the painted background in a broad frame.
std::shared_ptr<const engine::ui::SkinStyle> PanelStyle();
// A smaller panel or card in any colour: its colour in a thin frame.
std::shared_ptr<const engine::ui::SkinStyle> CardStyle();

// Gives a button's image the button face.
void StyleButton(engine::ui::Image* image);
// Gives a panel's image the look its colour and size call for: the plain panel colour becomes the
// painted, opaque panel; any other colour that is opaque enough gets the thin frame.
void StylePanel(engine::ui::Image* image, engine::Vec2 size);

// Gives a small plain colour box the picture of the mark it stands for: a green box (a tick:
// done, chosen, on) the selection tick, a red one (a notice) the red badge. Other images are left
// as they are; the colour stays (it tints the picture), and a picture set later replaces the mark's.
void StyleMark(engine::ui::Image* image, engine::Vec2 size);

// Marks a tab as selected or not (its colour, which the face washes).
void SetTabSelected(engine::ui::Image* image, bool selected);

// The on and off mark of a switch under `parent`: a ticked box "OnGo" under an empty box
// "OffGo", both of `size` at `position`. Returns "OffGo", which the caller shows while the switch
// is off (SetOnOffMark).
engine::Object* OnOffMark(engine::Object* parent, engine::Vec2 size, engine::Vec2 position);
void SetOnOffMark(engine::Object* offGo, bool on);

// Icon sprite paths.
std::string ToggleIcon(bool on);
std::string StarIcon(bool earned);
std::string LockIcon();
std::string SelectedIcon();
std::string BadgeIcon();
// "gem", "crystal", "gold", "ancient_coin", "vip": the icon shown beside a price in it.
std::string CurrencyIcon(const std::string& currency);

} // namespace UiSkin
