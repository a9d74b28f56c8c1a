#pragma once
// A small scene that shows what the engine draws (placeholder sprites in sorting order, a bolt,
// particles, world text, and a canvas with text effects, a button, a toggle, a fill and a
// scrolling list), built by the engine's UI tests to check that all of it runs together.
namespace engine {
class Scene;
}

namespace engine::ui {

constexpr const char* kTestSceneName = "EngineTestScene";
// Registers the scene with the current runtime under kTestSceneName.
void RegisterTestScene();
// Builds its objects into the scene being loaded.
void BuildTestScene(Scene& scene);

} // namespace engine::ui
