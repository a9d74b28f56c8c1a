#pragma once
// Connects the quests to the rest of the game at start-up: the registry built by the title's data
// step and by the root scene's set-up, the daily and weekly records' re-reads after a reset, the
// platform achievements once loaded, and the quest screen by name.
namespace QuestWiring {
void Install();
// The screen "QuestScene" only (tests that open it without the whole start-up).
void RegisterScenes();
} // namespace QuestWiring
