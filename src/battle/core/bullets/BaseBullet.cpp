#include "battle/core/bullets/BaseBullet.h"

#include <nlohmann/json.hpp>

#include "battle/core/bullets/BulletSpawner.h"
#include "engine/core/Object.h"

void BaseBullet::ReadFields(const nlohmann::json& fields) {
    if (auto it = fields.find("id"); it != fields.end() && it->is_number_integer()) id = it->get<int>();
}

void BaseBullet::PushBulletToPool() {
    if (auto* spawner = BulletSpawner::Instance()) spawner->PushBullet(this);
    else if (gameObject()) gameObject()->SetActive(false);
}
