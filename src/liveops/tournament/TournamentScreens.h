#pragma once
// What the tournament's screens and popups reach for: the service, the hero buffs record, a
// one-line notice and a popup's frame.
#include <string>
#include <vector>

#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/scenes/NxMotion.h"
#include "foundation/util/PrefabPathUtils.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "liveops/tournament/TournamentService.h"
#include "state/framework/PlayerRecords.h"

namespace Tournament::Screens {

inline TournamentService& Service() { return TournamentService::Instance(); }
inline TournamentUserData& Buffs() { return PlayerRecords::Get<TournamentUserData>(RecordSlot::TournamentUserData); }
inline void Notice(const std::string& key) { PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetText(key)); }

// A popup's frame on its own canvas: a panel of `size` that scales in, titled with the text of
// `titleKey` in a label of `titleSize` at `titleAt`. The panel is returned.
inline engine::Object* PopupPanel(engine::Object* root, engine::Vec2 size, const std::string& titleKey, engine::Vec2 titleSize,
                                  engine::Vec2 titleAt, int fontSize) {
    engine::Object* panel = ScreenWidgets::Panel(ScreenWidgets::Canvas(root), "Panel", size);
    panel->AddComponent<NxuGUIScaleAnimation>();
    ScreenWidgets::Label(panel, "Title", LocalizeUtils::GetText(titleKey), titleSize, titleAt, fontSize);
    return panel;
}

// The icons of the buffed heroes: one a hero, the icons beyond them hidden.
template <class Icons>
void ShowBuffHeroes(const Icons& icons) {
    std::vector<int> heroes = Buffs().GetHeroesIdBuff();
    for (size_t i = 0; i < icons.size(); ++i)
        if (auto* im = icons[i].Get()) {
            im->gameObject()->SetActive(i < heroes.size());
            if (i < heroes.size()) im->SetSprite(PathUtils::HeroIcon(heroes[i], 0));
        }
}

} // namespace Tournament::Screens
