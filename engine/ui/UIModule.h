#pragma once
// Registers the render and UI component types under their names for object templates
// ("SpriteRenderer", "Camera", "Canvas", "Image", "Text", "Button" ...). Call once at start-up.
namespace engine::ui {
void RegisterComponents();
}
