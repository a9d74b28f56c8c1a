#pragma once
// What the player owns beside heroes and currencies: the rune bag and each hero's skins with the
// skin selected for battle. Stored under "assetsory_data".
#include <map>
#include <memory>
#include <vector>

#include "state/framework/IData.h"
#include "state/framework/PlayerPrefsConstants.h"
#include "state/runes/RuneData.h"

namespace Data {

class HeroSkin {
public:
    HeroSkin() = default;
    std::vector<int32_t> list;  // "00": owned skins, no repeats, in the order gained
    int32_t _skinSelected = 0;  // "01"

    std::vector<int32_t>& List() { return list; }
    int32_t SkinSelected() const { return _skinSelected; }
    void AddSkin(int32_t skinId);
    bool SetSkinSelected(int32_t skinId);
    bool CheckOwnerSkin(int32_t skinId) const;
    // Takes over the loaded list (skin 0 added when it is empty); the selection is not copied.
    void InsertData(const HeroSkin* loaded);

    void ToJson(nlohmann::json& out) const;
    void FromJson(const nlohmann::json& in);
};

} // namespace Data

class Accessory : public DataRecord<Accessory> {
public:
    static constexpr int DEFAULT_SKIN_ID = 0;
    // The hero-skin item kinds.
    static constexpr int SKIN_TYPE_FIRST = 57;
    static constexpr int SKIN_TYPE_LAST = 70;

    Accessory() : DataRecord(std::string(PlayerPrefsConstants::ACCESSORIES_DATA)) {}
    Accessory(const Accessory& other);

    ::RuneData& RuneData();
    const ::RuneData& RuneData() const;
    std::map<int, Data::HeroSkin>& HeroSkin() { return heroSkin; }

    Data::HeroSkin& GetOrCreateHeroSkin(int heroId);
    void AddHeroSkin(int heroId, int skinId);
    int GetSkinIdCurrent(int heroId);
    bool SetSkinIdCurrent(int heroId, int skinId);
    bool CheckSkinOwner(int heroId, int skinId);
    // For an item kind: the hero of a hero-skin kind; false for any other kind.
    bool CheckSkinOwnerOfType(int skinType, int skinId);
    static bool IsTypeHeroSkin(int type) { return type >= SKIN_TYPE_FIRST && type <= SKIN_TYPE_LAST; }
    // The hero of a hero-skin kind (57 -> 0, 58..67 -> 2..11); 13 (no hero) otherwise.
    static int GetHeroType(int skinType);

    GW_SAVE_STEPS_WITH_REFRESH;

private:
    std::unique_ptr<::RuneData> rune;      // "0"
    std::map<int, Data::HeroSkin> heroSkin; // "01"
};
