#pragma once
// The small pieces the encyclopedia's pages share: text setters, what the player has met, the
// grid lists and toggle cells of the unit and rune pages, and the last voice played.
#include <functional>
#include <string>

#include "meta/heroroom/EncyclopediaScene.h"
#include "meta/heroroom/HeroRoomText.h"

class BaseUnitData;
class BaseTowerData;

namespace EncyclopediaWidgets {
using HeroRoomText::Fixed2;
using HeroRoomText::Shortest;
using HeroRoomText::Show;

void SetText(engine::ui::Text* t, const std::string& s);
// A text of a key, empty when the key has none.
std::string TextOrEmpty(const std::string& key);
// The tower kind of a tower row: 0 archer, 1 barrack, 2 mage, 3 golem; -1 for others (elf sentinel).
int TowerKind(const BaseUnitData& row);
const BaseTowerData* AsTower(const BaseUnitData& row);
bool KnownTower(const BaseTowerData& t);
bool KnownEnemy(int id);

// The voice clip the unit page played last (the screen reports it).
extern std::string LastVoiceStore;

// A vertical scroll list "List" of `size` at `pos` whose content "Content" lays its items out in a
// grid of `cols` columns of `cell`, `gap` apart.
BaseScrollView* GridList(engine::Object* page, engine::Vec2 size, engine::Vec2 pos, int cols, float cell, float gap);
// A toggle cell: frame, picture, the mark shown while it is the chosen one.
engine::ui::Toggle* ToggleCell(engine::Object* parent, const std::string& name, float size, engine::ui::Image*& icon);
// Runs `select` with the toggle's own click sound and animation off, then puts them back.
void Quietly(engine::Object* o, const std::function<void()>& select);
} // namespace EncyclopediaWidgets
