#pragma once
// The first scene of the game: the long-lived objects that everything reaches through their
// single instances (delayed-call scheduler, input event system, sound, click guard, loading bar,
// native helper) and, made last, the scene manager, which loads the loading overlay
// "LoadingScene" and opens the title screen "MainMenu".
namespace engine {
class Scene;
}

namespace RootSceneBuilder {
constexpr const char* SCENE_NAME = "RootScene";
void Build(engine::Scene& scene);
} // namespace RootSceneBuilder
