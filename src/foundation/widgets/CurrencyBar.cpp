/*
 * Lays out a centred row of currency cards and hands the text of each card to a GameData component
 * on the same object, which fills the amounts in. Create connects the labels first and refreshes
 * last, because LoadData skips a label that is not set.
 */
#include "foundation/widgets/CurrencyBar.h"

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "foundation/widgets/UiSkin.h"

namespace {
constexpr engine::Vec2 kCard{180, 52};
constexpr float kGap = 12;
} // namespace

CurrencyBar* CurrencyBar::Create(engine::Object* parent, const std::string& name, std::vector<Entry> entries, engine::Vec2 offset) {
    engine::Object* o = engine::Object::Create(name, parent);
    // n cards have n - 1 gaps: three give 3 * 180 + 2 * 12 = 564. The empty case stands apart
    // because size() - 1 would wrap round on an unsigned zero.
    const float width = entries.empty() ? 0 : kCard.x * float(entries.size()) + kGap * float(entries.size() - 1);
    engine::ui::RectTransform::Of(o)->Set({0, 1}, {0, 1}, {0, 1}, {offset.x, -offset.y}, {width, kCard.y});
    auto* bar = o->AddComponent<CurrencyBar>();
    auto* data = o->AddComponent<Data::GameData>();
    bar->data_ = data;
    for (size_t i = 0; i < entries.size(); ++i) {
        // Card centres count from the middle of the bar: with three cards x is -282 + 90 = -192,
        // then 0, then 192.
        const float x = -width / 2 + kCard.x / 2 + float(i) * (kCard.x + kGap);
        engine::Object* card = ScreenWidgets::Panel(o, entries[i].name, kCard, {x, 0}, UiSkin::kPanel);
        card->GetComponent<engine::ui::Image>()->SetRaycastTarget(false);
        auto* icon = ScreenWidgets::Image(card, "Icon", {56, 56}, {-kCard.x / 2 + 32, 0}, {1, 1, 1, 1});
        icon->SetSprite(entries[i].icon);
        icon->SetPreserveAspect(true);
        icon->SetRaycastTarget(false);
        auto* amount = ScreenWidgets::Label(card, "Amount", "", {kCard.x - 64, kCard.y}, {24, 0}, 24);
        bar->labels_.emplace_back(amount);
        // The pointer to member lets the caller pick which GameData label this card becomes; with
        // a null one LoadData never reaches the card through this entry.
        if (entries[i].label) data->*(entries[i].label) = amount;
    }
    bar->Refresh();
    return bar;
}

void CurrencyBar::Refresh() {
    if (Data::GameData* d = data_.Get()) d->LoadData();
}

std::string CurrencyBar::Shown(size_t i) const {
    if (i >= labels_.size()) return "";
    auto* t = labels_[i].Get();
    return t ? t->text() : "";
}
