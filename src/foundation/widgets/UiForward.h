#pragma once
// Forward declarations of the engine's widget classes that screen headers keep references to,
// so that a header names them without pulling in the widget headers.
namespace engine::ui {
class Button;
class Image;
class RecyclingListView;
class Text;
} // namespace engine::ui
