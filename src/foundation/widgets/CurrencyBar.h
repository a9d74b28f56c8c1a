#pragma once
// A row of the player's currencies, each an icon beside its amount on a framed card: the
// currency bar of the world map. The amounts come from the caller (a function per currency, so
// this widget knows no saved record) and are read again every frame, so a purchase or a reward
// shows at once.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "foundation/widgets/UiForward.h"

class CurrencyBar : public engine::Component {
public:
    struct Entry {
        std::string name;              // the card's object name ("Gem")
        std::string icon;              // the currency's icon sprite
        std::function<double()> amount;
    };
    // A bar under `parent`, anchored to its top left corner at `offset` (right and down).
    static CurrencyBar* Create(engine::Object* parent, const std::string& name, std::vector<Entry> entries,
                               engine::Vec2 offset);
    void Update() override;
    // Reads every amount again and shows it.
    void Refresh();
    // The text shown for entry i ("" outside the bar).
    std::string Shown(size_t i) const;

private:
    std::vector<Entry> entries_;
    std::vector<engine::Ref<engine::ui::Text>> labels_;
    std::vector<long long> shown_;
};
