#pragma once
// The tutorial's part of start-up: its popups by name and the map scripts by the component
// names the map templates use.
namespace TutorialWiring {
void RegisterScenes();
void RegisterComponents();
void Install();
} // namespace TutorialWiring
