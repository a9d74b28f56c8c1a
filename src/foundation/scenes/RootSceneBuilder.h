#pragma once
// The first scene of the game: the long-lived objects that everything reaches through their
// single instances (delayed-call scheduler, input event system, sound, click guard, loading bar,
// native helper) and, made last, the scene manager, which loads the loading overlay
// "LoadingScene" and opens the title screen "MainMenu". Every scene the manager opens by name is
// registered here, before the manager is made.
#include <functional>
#include <vector>

namespace engine {
class Object;
class Scene;
}

namespace RootSceneBuilder {
constexpr const char* SCENE_NAME = "RootScene";
void Build(engine::Scene& scene);
// Registers the foundation's scenes by name: the loading overlay (unless the runtime already has
// one), the standard popups and the language and country pickers, and installs the notice popup.
// Idempotent; a test that makes a scene manager of its own calls it first.
void RegisterScenes();
// Long-lived objects of later layers (the save queue, the game client, ...), added to the root
// before the scene manager is made. Later layers cannot be named here, so they add themselves.
std::vector<std::function<void(engine::Object*)>>& ExtraObjects();
} // namespace RootSceneBuilder
