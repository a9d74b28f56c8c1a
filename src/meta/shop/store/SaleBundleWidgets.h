#pragma once
// The small pieces the bundle cells, portraits and popups share: texts, prices, the shop record
// and the colours of a bundle's names.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/util/FormatUtils.h"
#include "meta/shop/store/SaleBundleUI.h"
#include "state/shop/ShopData.h"
#include "state/user/BaseUser.h"

namespace SaleBundleWidgets {
inline std::string T(std::string_view key) { return LocalizeUtils::GetText(key); }
inline std::string Dollars(float price) { return "$" + FormatUtils::ToString(price); }
inline ShopData& Shop_() { return BaseUser::Instance().ShopData(); }

inline engine::ui::Image* ImageAt(engine::Object* o, const char* name) {
    engine::Object* c = o->FindChild(name);
    return c ? c->GetComponent<engine::ui::Image>() : nullptr;
}
inline engine::ui::Text* TextAt(engine::Object* o, const char* name) {
    engine::Object* c = o->FindChild(name);
    return c ? c->GetComponent<engine::ui::Text>() : nullptr;
}
// A name's effects: a two-colour gradient, an outline and a shadow.
inline void NameEffects(engine::ui::Text* t) {
    if (!t) return;
    t->gameObject()->AddComponent<engine::ui::Gradient2>();
    t->gameObject()->AddComponent<engine::ui::Outline>();
    t->gameObject()->AddComponent<engine::ui::Shadow>();
}
inline void ColourText(const std::optional<Shop::SaleBundleColor>& color, engine::ui::Text* text) {
    if (!color || !text) return;
    if (auto* g = text->gameObject()->GetComponent<engine::ui::Gradient2>()) g->SetColors(color->GradientColor, color->GradientColor1);
    for (auto* e : text->gameObject()->GetComponents<engine::ui::Shadow>()) {
        if (dynamic_cast<engine::ui::Outline*>(e)) e->SetEffectColor(color->OulineColor);
        else e->SetEffectColor(color->ShadowColor);
    }
}
} // namespace SaleBundleWidgets
