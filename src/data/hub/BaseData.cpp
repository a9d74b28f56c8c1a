/*
 * Stores and looks up the static game data in maps: record lists by data key, templates, sprites
 * and colours by type, and resources by path. The Set calls replace the whole list under a key,
 * and lookups then index into it. Resource lookups go through two path caches, one for sprites and
 * one for templates and texts, which share a single generation marker and are emptied together
 * when it moves. Upgrade lookups turn an enum value into a key or an index and go through the
 * record registry.
 */
#include "data/hub/BaseData.h"

#include "data/items/BaseItemData.h"
#include "data/items/PowerUpUpgradeData.h"
#include "data/upgrades/TowerUpgradeData.h"
#include "data/upgrades/UpgradeStarPurpleData.h"
#include "engine/core/ResourceGeneration.h"
#include "engine/core/Resources.h"
#include "foundation/core/Constants.h"
#include "foundation/util/PrefabPathUtils.h"

size_t LocalDataList::Size() const {
    return std::visit([](const auto& v) { return v.size(); }, items);
}

// Both providers exist from the start because the accessors dereference them without a null check.
BaseData::BaseData()
    : playerUpgradeLevels_(std::make_shared<IPlayerUpgradeLevels>()),
      messageProvider_(std::make_unique<servermessage::LocalizeMessageProvider>()) {}

int BaseData::GetNumberFromMap(LocalDataType dataType) const {
    auto it = localDatas_.find(dataType);
    if (it == localDatas_.end()) {
        Log::Exception("[LocalData] Key not registered: " + LocalDataTypeName(dataType));
        return 0;
    }
    return static_cast<int>(it->second.Size());
}

// Works from the last record's id, not the list size: a last id of 41 gives 42 even when ids have
// gaps. The list must therefore end with its highest id. Unlike GetNumberFromMap, a key that is
// not registered gives 0 without a log line.
int BaseData::GetNumberQuest() const {
    auto it = localDatas_.find(LocalDataType::QuestNormal);
    if (it == localDatas_.end()) return 0;
    auto* v = std::get_if<LocalDataList::Records>(&it->second.items);
    if (!v || v->empty()) return 0;
    auto last = std::dynamic_pointer_cast<BaseItemData>(v->back());
    return last ? last->Id() + 1 : 0;
}

void BaseData::SetData(std::vector<TemplateRef> templates, PrefabDataType type) { mapsUnit_[type] = std::move(templates); }

std::optional<std::vector<BaseData::TemplateRef>> BaseData::GetAllPrefabData(PrefabDataType type) const {
    auto it = mapsUnit_.find(type);
    if (it == mapsUnit_.end()) {
        Log::Error(std::string("[Data] Local data null: ") + PrefabDataTypeName(type));
        return std::nullopt;
    }
    return it->second;
}

BaseData::TemplateRef BaseData::GetPrefabData(PrefabDataType type, int index) const {
    auto it = mapsUnit_.find(type);
    // The map check comes first since the iterator may not be read at the end, and negative
    // indexes are refused before the cast to an unsigned type.
    if (it == mapsUnit_.end() || index < 0 || static_cast<size_t>(index) >= it->second.size()) {
        Log::Error(std::string("[Data] Local data null: ") + PrefabDataTypeName(type));
        return nullptr;
    }
    return it->second[index];
}

void BaseData::SetImage(std::vector<SpriteRef> sprites, ImageType type) { mapImage_[type] = std::move(sprites); }
// Stores a list of one, so only id 0 finds the sprite.
void BaseData::SetImage(SpriteRef sprite, ImageType type) { mapImage_[type] = {std::move(sprite)}; }

// A missing type or id gives null silently, unlike the template lookup.
BaseData::SpriteRef BaseData::GetImage(ImageType type, int id) const {
    auto it = mapImage_.find(type);
    if (it == mapImage_.end() || id < 0 || static_cast<size_t>(id) >= it->second.size()) return nullptr;
    return it->second[id];
}

void BaseData::ClearImage() {
    // A reload reads the sprites afresh: one looked up by path before (perhaps the unknown
    // picture, under another sprite locator) is looked up again.
    mapImage_.clear();
    mapSprite_.clear();
}

void BaseData::SetColor(std::vector<std::any> list, ColorType type) { mapColor_[type] = std::move(list); }

namespace {

// The engine's resource generation the picture and object caches were filled in. A new root or
// sprite locator makes what they hold stale (an "unknown" picture cached before the locator came
// would hide the real one), so they are emptied when it moves on.
uint64_t g_cacheGeneration = 0;

// Answers true once per generation change, because it records the new value as it reports it. The
// caller that gets true must empty both caches, or the other one would keep its stale entries.
bool CachesStale() {
    const uint64_t now = engine::ResourceGeneration();
    if (now == g_cacheGeneration) return false;
    g_cacheGeneration = now;
    return true;
}

} // namespace

BaseData::SpriteRef BaseData::GetImageFromResources(const std::string& path, bool isCached) {
    if (CachesStale()) {
        mapSprite_.clear();
        mapObject_.clear();
    }
    auto it = mapSprite_.find(path);
    if (it != mapSprite_.end()) return it->second;
    SpriteRef sprite = engine::Resources::LoadSprite(path);
    // A sprite without a file counts as missing. The placeholder is then cached under the
    // requested path, so later calls get it without another load until the cache is emptied.
    if (!sprite || sprite->file.empty()) sprite = engine::Resources::LoadSprite(PathUtils::GuideUnknown());
    if (isCached) mapSprite_[path] = sprite;
    return sprite;
}

BaseData::SpriteRef BaseData::GetHeroImageFromResources(int heroId, int skinId) {
    SpriteRef sprite = GetImageFromResources(PathUtils::HeroIcon(heroId, skinId), true);
    if (!sprite) return nullptr;
    const std::string& path = sprite->path;
    // Keeps the part after the last slash, or the whole path when there is none: "a/b/c" gives
    // "c". This name shows whether the lookup ended at the placeholder.
    std::string name = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
    if (name != NameConstants::SPRITE_UNKNOWN_NAME) return sprite;
    // Not cached by this call, though an entry already cached for the default skin is used.
    return GetImageFromResources(PathUtils::HeroIcon(heroId, Constants::DEFAULT_HERO_SKIN_ID), false);
}

template <class T>
std::shared_ptr<const T> BaseData::GetDataFromResources(const std::string& path, bool isCache) {
    if (path.empty()) {
        Log::Error("[Data] Get data from resources path null");
        return nullptr;
    }
    if (CachesStale()) {
        mapSprite_.clear();
        mapObject_.clear();
    }
    auto it = mapObject_.find(path);
    if (it != mapObject_.end()) {
        // The cast needs the exact type stored, so a path cached as a text and then asked for as a
        // template gives null and is not loaded again.
        if (auto* p = std::any_cast<std::shared_ptr<const T>>(&it->second)) return *p;
        return nullptr;
    }
    std::shared_ptr<const T> result;
    if constexpr (std::is_same_v<T, engine::ObjectTemplate>) {
        result = engine::Resources::LoadTemplate(path);
    } else {
        auto text = engine::Resources::LoadText(path);
        if (text) result = std::make_shared<const std::string>(std::move(*text));
    }
    // Only successful loads are kept, so a path that failed is tried again on the next call.
    if (isCache && result) mapObject_[path] = result;
    return result;
}
// The template's body is in this source file, so other files can link only to the types
// instantiated here. A further type needs its own line and its own branch above, since the else
// branch builds a string.
template std::shared_ptr<const engine::ObjectTemplate> BaseData::GetDataFromResources<engine::ObjectTemplate>(
    const std::string&, bool);
template std::shared_ptr<const std::string> BaseData::GetDataFromResources<std::string>(const std::string&, bool);

void BaseData::ClearMap() {
    map_data.clear();
    tournament_map_data.clear();
    trialhero_map_data.clear();
    chanllenge_map_data.clear();
}

std::shared_ptr<PowerUpUpgradeData> BaseData::GetPowerUpUpgradeData(PowerType powerType, int indexItem) const {
    LocalDataType key = LocalDataType::PowerUpMeteorUpgradeStat;
    switch (powerType) {
    case PowerType::Frozen: key = LocalDataType::PowerUpFrozenUpgradeStat; break;
    case PowerType::HealingWard: key = LocalDataType::PowerUpHealingUpgradeStat; break;
    case PowerType::Roroz: key = LocalDataType::PowerUpRorozUpgradeStat; break;
    case PowerType::LandMine: key = LocalDataType::PowerUpLandMineUpgradeStat; break;
    default: break;
    }
    return GetLocalData<PowerUpUpgradeData>(key, indexItem);
}

std::shared_ptr<IUpgradeStarPurpleData> BaseData::GetTowerUpgradeData(UpgradeType towerType, int) const {
    // The enum's value is the list index, so the order of the records must match the order of
    // UpgradeType.
    return GetLocalData<IUpgradeStarPurpleData>(LocalDataType::UpgradeStarPurple, static_cast<int>(towerType));
}

std::shared_ptr<TowerUpgradeData> BaseData::GetTowerUpgradeData(UpgradeType upgradeType) const {
    return GetLocalData<TowerUpgradeData>(LocalDataType::TowerUpgrade, static_cast<int>(upgradeType));
}

// Null brings back the default source, which keeps the pointer usable by PlayerUpgradeLevels(). A
// reference obtained from that accessor should not be held across this call, as the replaced
// source may be destroyed.
void BaseData::SetPlayerUpgradeLevels(std::shared_ptr<const IPlayerUpgradeLevels> levels) {
    playerUpgradeLevels_ = levels ? std::move(levels) : std::make_shared<IPlayerUpgradeLevels>();
}
