/*
 * Lends heroes out and takes them back, with idle ones in listHero and lent ones in
 * listActiveHero. GetHero moves a hero from the first list to the second, building one when none
 * fits, and PushHero moves it back. The queries read the active list alone, so pooled heroes are
 * invisible to them.
 */
#include "battle/heroes/HeroSpawner.h"

#include <algorithm>

#include "battle/heroes/BaseHero.h"
#include "battle/heroes/core/HeroCalls.h"
#include "battle/heroes/core/PoolTemplateCheck.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "foundation/util/PrefabPathUtils.h"
#include "state/framework/PlayerRecords.h"
#include "state/runes/Accessory.h"

// The result is inactive whether reused or new, so the caller switches it on. Heroes already lent
// out aren't searched: asking for one id twice without a push in between gives two separate
// heroes.
BaseHero* HeroSpawner::GetHero(int id) {
    BaseHero* hero = nullptr;
    for (auto it = listHero.begin(); it != listHero.end(); ++it) {
        if (*it && (*it)->id == id) {
            hero = it->Get();
            listHero.erase(it);
            break;
        }
    }
    if (!hero) {
        hero = InstantiateHero(id);
        if (!hero) return nullptr;
        hero->gameObject()->SetActive(false);
    }
    listActiveHero.push_back(hero);
    return hero;
}

BaseHero* HeroSpawner::InstantiateHero(int id) {
    // The player's chosen skin; skin 0 where no accessories record exists (a bare battle).
    auto* accessory = dynamic_cast<Accessory*>(PlayerRecords::Record(RecordSlot::Accessory));
    int skin = accessory ? accessory->GetSkinIdCurrent(id) : 0;
    auto tpl = engine::Resources::LoadTemplate(PrefabPathUtils::Hero(id, skin));
    auto* hero = HeroCalls::InstantiateWith<BaseHero>(tpl.get(), gameObject());
    if (!hero) return nullptr;
    hero->id = id;
    // Every pooled template his skills take must ship; a missing one is told now.
    Unit::CheckPoolTemplates(*hero);
    hero->gameObject()->SetLocalScale({1, 1});
    hero->gameObject()->SetPosition({0, 0, 0});
    return hero;
}

void HeroSpawner::PreloadHero(int heroId) {
    if (BaseHero* h = GetHero(heroId)) PushHero(h);
}

// Push a hero once per loan, since listHero isn't checked for duplicates. isDead and rendererOn
// are reset here, so the next loan doesn't inherit them.
void HeroSpawner::PushHero(BaseHero* hero) {
    if (!hero) return;
    hero->gameObject()->SetActive(false);
    hero->rendererOn = true;
    hero->isDead = false;
    listHero.push_back(hero);
    std::erase_if(listActiveHero, [&](const auto& r) { return r.Get() == hero; });
}

BaseHero* HeroSpawner::GetHeroActive(int id) const {
    for (auto& r : listActiveHero)
        if (r && r->id == id) return r.Get();
    return nullptr;
}

std::vector<BaseHero*> HeroSpawner::GetListHeroActive() const {
    std::vector<BaseHero*> out;
    for (auto& r : listActiveHero)
        if (r && !r->isDead) out.push_back(r.Get());
    return out;
}

// Compares ids, not pointers, so a second hero with the same id is left out too; with null, no id
// is excluded.
std::vector<BaseHero*> HeroSpawner::GetOtherHeroes(const BaseHero* currHero) const {
    std::vector<BaseHero*> out;
    for (BaseHero* h : GetListHeroActive())
        if ((!currHero || h->id != currHero->id) && h->IsRealHero()) out.push_back(h);
    return out;
}
