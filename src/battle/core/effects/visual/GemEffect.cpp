/*
 * Fills in a gain pop-up and starts it. Awake binds the text and icon children unless they are
 * already set; Init then picks the icon by kind, writes the amount and hands over to the base
 * Init, so the content is ready before the effect runs.
 */
#include "battle/core/effects/visual/GemEffect.h"

#include <nlohmann/json.hpp>

#include "battle/core/TemplateReads.h"
#include "battle/core/map/EnvironmentUtils.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "foundation/core/SoundManager.h"

void GemEffect::Awake() {
    BaseEffect::Awake();
    if (!textUI)
        if (engine::Object* t = object().FindDescendant("text")) textUI = t->GetComponent<engine::ui::Text>();
    if (!unit)
        if (engine::Object* u = object().FindDescendant("unit")) unit = u->GetComponent<engine::ui::Image>();
}

void GemEffect::Init(int value, TYPE kind) {
    amount = value;
    type = kind;
    shownIcon = kind == TYPE::GOLD ? goldImage : gemImage;
    if (auto* i = unit.Get()) i->SetSprite(shownIcon);
    // A pop-up drawn by its own sprite shows the icon of what was gained: gold is never drawn as a gem.
    if (auto* sr = object().GetComponent<engine::SpriteRenderer>()) sr->SetSprite(shownIcon);
    // Gold stays silent. The counter rises even when no sound manager exists.
    if (kind == TYPE::GEM) {
        ++pickSounds;
        if (auto* s = SoundManager::Instance()) s->PlayUISound(UI_SOUND::GEM_PICK);
    }
    // A value of 5 reads "+ 5"; the plus sign is fixed text.
    shownText = "+ " + std::to_string(value);
    if (auto* t = textUI.Get()) t->SetText(shownText);
    BaseEffect::Init();
}
