#pragma once
// The Valentines window "Valentines": the Dark Love and Demon Angel bundles, the login calendar
// and the heart shop, each tab's page its own content.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "liveops/seasonal/SeasonalViews.h"

class ItemViewUI;
class ValentinesDailyLoginItemView;

// The two bundle tabs: one bundle each, row 0 of its table, bought once.
class ValentinesDarkLoveContent : public SeasonalBundleUI {
public:
    static ValentinesDarkLoveContent* Create(engine::Object* content);
};
class ValentinesDemonAngelContent : public SeasonalBundleUI {
public:
    static ValentinesDemonAngelContent* Create(engine::Object* content);
};

// The login calendar: one cell a day of the table, four to a line.
class ValentinesDailyLonginContent : public engine::Component {
public:
    static constexpr int VIEWS = 8;
    std::vector<engine::Ref<ValentinesDailyLoginItemView>> listItemUI;

    static ValentinesDailyLonginContent* Create(engine::Object* content);
    void LoadData();
    void ClaimDay(int index);
};

// The heart shop: one row view a row, four to a line.
class ValentinesShopContent : public engine::Component {
public:
    static constexpr int VIEWS = 8;
    std::vector<engine::Ref<ItemViewUI>> listItemUI;

    static ValentinesShopContent* Create(engine::Object* content);
    void LoadData();
    void TapShopRow(int id);
};

namespace ValentinesScreens {
void Register();
} // namespace ValentinesScreens
