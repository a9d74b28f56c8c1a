#include "battle/heroes/BaseHero.h"

#include <nlohmann/json.hpp>

void BaseHero::ReadFields(const nlohmann::json& fields) {
    if (auto it = fields.find("id"); it != fields.end() && it->is_number_integer()) id = it->get<int>();
    if (auto it = fields.find("level"); it != fields.end() && it->is_number_integer()) level = it->get<int>();
    myType = {UnitType::HERO};
}

void BaseHero::InitHero(bool) { Init(); }
