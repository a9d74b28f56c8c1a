#pragma once
// The tutorial's part of start-up: its popups by name, the map scripts by the component names
// the map templates use, and the new-enemy cards on every battle's HUD.
namespace TutorialWiring {
void RegisterScenes();
void RegisterComponents();
void InstallBattleHooks();
void Install();
} // namespace TutorialWiring
