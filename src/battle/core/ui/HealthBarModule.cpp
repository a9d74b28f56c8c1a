#include "battle/core/ui/HealthBarModule.h"

#include <cmath>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Text.h"

void HealthBarModule::Show() {
    if (healthBarFrame) healthBarFrame->SetActive(true);
}

void HealthBarModule::Hide() {
    if (healthBarFrame) healthBarFrame->SetActive(false);
}

void HealthBarModule::SetFill(float share) {
    if (!healthBar) return;
    engine::Vec2 s = healthBar->localScale();
    hpScale = {share, s.y};
    healthBar->SetLocalScale(hpScale);
}

void HealthBarModule::SetMinionHp(float hp, float maxHp) {
    if (maxHp > 0 && hp > 0 && hp != maxHp) {
        Show();
        SetFill(hp / maxHp);
    } else {
        Hide();
    }
}

void HealthBarModule::SetBossHp(float hp, float maxHp) {
    if (hp > 0 && maxHp > 0) {
        if (hpText) hpText->SetText(std::to_string(static_cast<long long>(std::trunc(hp))));
        SetFill(hp / maxHp);
    } else {
        Hide();
    }
}

void HealthBarModule::SetReference() {
    if (!healthBarFrame) healthBarFrame = gameObject();
    if (healthBar || !gameObject()) return;
    for (size_t i = 0; i < gameObject()->childCount(); ++i) {
        engine::Object* c = gameObject()->GetChild(i);
        if (c && c->name().find("HealthBar") != std::string::npos) {
            healthBar = c;
            return;
        }
    }
}
