#pragma once
// Forward declarations of the engine's widget classes that screen headers keep references to,
// so that a header names them without pulling in the widget headers.
namespace engine::ui {
class Button;
class Canvas;
class Graphic;
class GraphicRaycaster;
class GridLayoutGroup;
class Image;
class InputField;
class RecyclingListView;
class ScrollRect;
class Text;
class Toggle;
class ToggleGroup;
} // namespace engine::ui
