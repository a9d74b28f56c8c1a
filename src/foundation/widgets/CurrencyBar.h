#pragma once
// A row of the player's currencies, each an icon beside its amount on a framed card: the
// currency bar of the world map. Its amounts are the labels of a Data::GameData on the bar, which
// writes them from the player's records and again whenever "UpdateData" is posted (every change
// of a currency posts it), so a purchase or a reward shows at once.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "foundation/widgets/GameData.h"
#include "foundation/widgets/UiForward.h"

class CurrencyBar : public engine::Component {
public:
    using Label = engine::Ref<engine::ui::Text> Data::GameData::*;
    struct Entry {
        std::string name;  // the card's object name ("Gem")
        std::string icon;  // the currency's icon sprite
        Label label;       // the bar's label the card's amount is (&Data::GameData::lbGem)
    };
    // A bar under `parent`, anchored to its top left corner at `offset` (right and down).
    static CurrencyBar* Create(engine::Object* parent, const std::string& name, std::vector<Entry> entries,
                               engine::Vec2 offset);
    // Reads every amount again and shows it.
    void Refresh();
    // The text shown for entry i ("" outside the bar).
    std::string Shown(size_t i) const;
    Data::GameData* Amounts() const { return data_.Get(); }

private:
    std::vector<engine::Ref<engine::ui::Text>> labels_;
    engine::Ref<Data::GameData> data_;
};
