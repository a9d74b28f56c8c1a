#pragma once
// BaseData: the one place where the static game data lives after loading. Every table a loader
// builds is registered here as a list under a LocalDataType key and looked up by key and index;
// lookups fail soft (null, or 0 for counts and numbers, with a tagged log line).
//
// Registering a new record kind:
//   1. Write the record (a class deriving from IParseData, usually BaseItemData or BaseUnitData)
//      with ParseData(row), and put its table under assets/tables/ with its path in TablePaths.h.
//   2. Register it from a loader's LoadData() in one line, e.g.
//        BaseData::Instance().SetLocalData(CSVReader::ReadAndParseData<MyData>(TablePaths::MY_TABLE),
//                                          LocalDataType::MyKey);
//      (grouped tables: CSVReader::ReadItemLocalData / ReadGroupedData instead of ReadAndParseData).
//   3. A new loader class (deriving from DataLoader) is added with one line to the run list in
//      DataStorage::DefaultLoaders() (DataStorage.cpp), after the loaders whose keys it reads.
// Readers then use GetAllLocalData<MyData>(key) or GetLocalData<MyData>(key, index).
#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "data/table/DataTypes.h"
#include "data/table/IParseData.h"
#include "data/hub/LocalDataType.h"
#include "data/hub/PlayerUpgradeLevels.h"
#include "foundation/core/Constants.h"
#include "foundation/core/Log.h"
#include "foundation/localize/ServerMessage.h"
#include "foundation/core/Singleton.h"

namespace engine {
struct ObjectTemplate;
struct SpriteAsset;
} // namespace engine

class TowerUpgradeData;
class IUpgradeStarPurpleData;
class PowerUpUpgradeData;

struct ConfigHero {
    int MaxNumberHero = 0;
};
struct ConfigItem {
    int MaxNumberItem = 0;
};
struct ConfigMap {
    int MaxNumberMap = 0;
    int MaxNumberStarNormal = 3;
    int MaxNumberStarNightmare = 6;
    int MaxNumberStarChallenge = 9;
    std::vector<int> listMapNormalTracking{3, 10, 12, 14, 15, 19, 20, 34, 35};
    std::vector<int> listMapHellTracking{5, 20, 35};
    std::vector<int> listBossId{8, 9, 13, 16, 21, 25, 30, 33};
};
struct ConfigGuide {
    int MaxNumberEnemy = 0;
    int MaxNumberTower = 0;
    int MaxNumberArcherTower = 0;
    int MaxNumberBarrackTower = 0;
    int MaxNumberMageTower = 0;
    int MaxNumberGolemTower = 0;
};
struct ConfigQuest {
    int MaxNumberQuest = 0;
    int MaxNumberTripleEventQuest = 0;
    int MaxNumberChallengeSevenQuest = 0;
    int maxNumberOnlineQuest = 0;
    int MaxNumberActivityGiftQuest = 0;
    int MaxNumberLimitedTimeQuest = 0;
    int MaxNumberRefundQuest = 0;
    int MaxNumberRefundCountQuest = 0;
    int MaxNumberDailyQuest = 0;
    int MaxNumberWeeklyQuest = 0;
    int MaxNumberBattleOrderDailyQuest = 0;
    int MaxNumberBattleOrderAdvanceQuest = 0;
    int MaxNumberEnhanceSupportDailyQuest = 0;
    int MaxNumberEnhanceSupportAdvanceQuest = 0;
};
struct ConfigReward {
    int id = 0, quantity = 0, type = 0;
};
struct ConfigData {
    int TournamentMaxNumberMap = 0;
    int MaxNumberRune = 0;
    bool enableCompensation = false;
    std::string platformCompensation;
    std::string versionCompensation;
    std::optional<std::vector<ConfigReward>> listReward;  // created on first use
};

// One registered list: records, or plain numbers or texts.
struct LocalDataList {
    using Records = std::vector<std::shared_ptr<IParseData>>;
    std::variant<Records, std::vector<int>, std::vector<float>, std::vector<std::string>> items;
    size_t Size() const;
};

// What a lookup of element type T gives: the number itself for int and float, the text for
// std::string, a shared record pointer otherwise.
template <class T>
using LocalDataElement =
    std::conditional_t<std::is_arithmetic_v<T> || std::is_same_v<T, std::string>, T, std::shared_ptr<T>>;

class BaseData : public Singleton<BaseData> {
public:
    BaseData();

    ConfigHero configHero;
    ConfigMap configMap;
    ConfigItem configItem;
    ConfigGuide configGuide;
    ConfigQuest configQuest;
    ConfigStatics config;
    ConfigData configData;
    // Map files (resource paths) of the campaign, tournament, hero-trial and challenge modes.
    std::vector<std::string> map_data, tournament_map_data, trialhero_map_data, chanllenge_map_data;

    // ---- registry ----
    template <class T>
    void SetLocalData(std::vector<std::shared_ptr<T>> list, LocalDataType dataType) {
        static_assert(std::is_base_of_v<IParseData, T>, "records derive from IParseData");
        LocalDataList::Records records(list.begin(), list.end());
        localDatas_[dataType] = LocalDataList{std::move(records)};
    }
    void SetLocalData(std::vector<int> list, LocalDataType dataType) { localDatas_[dataType] = LocalDataList{std::move(list)}; }
    void SetLocalData(std::vector<float> list, LocalDataType dataType) { localDatas_[dataType] = LocalDataList{std::move(list)}; }
    void SetLocalData(std::vector<std::string> list, LocalDataType dataType) { localDatas_[dataType] = LocalDataList{std::move(list)}; }
    bool HasLocalData(LocalDataType dataType) const { return localDatas_.count(dataType) > 0; }

    // A new list of every element, in order (the records themselves); nothing, with an error
    // line, for a key never registered or an element that is not a T.
    template <class T>
    std::optional<std::vector<LocalDataElement<T>>> GetAllLocalData(LocalDataType dataType) const {
        auto it = localDatas_.find(dataType);
        if (it == localDatas_.end()) {
            Log::Exception("[LocalData] Key not registered: " + LocalDataTypeName(dataType));
            Log::Error("[LocalData] Local data null: " + LocalDataTypeName(dataType));
            return std::nullopt;
        }
        std::vector<LocalDataElement<T>> out;
        if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
            using Vec = std::vector<T>;
            if (auto* v = std::get_if<Vec>(&it->second.items)) return *v;
        } else {
            if (auto* v = std::get_if<LocalDataList::Records>(&it->second.items)) {
                out.reserve(v->size());
                bool ok = true;
                for (const auto& r : *v) {
                    if (!r) { out.push_back(nullptr); continue; }
                    auto t = std::dynamic_pointer_cast<T>(r);
                    if (!t) { ok = false; break; }
                    out.push_back(std::move(t));
                }
                if (ok) return out;
            }
        }
        Log::Exception("[LocalData] Element type mismatch: " + LocalDataTypeName(dataType));
        Log::Error("[LocalData] Local data null: " + LocalDataTypeName(dataType));
        return std::nullopt;
    }

    // The records registered under the key that are there, in order (null elements left out);
    // none, with no line, for a key never registered, and none, logged as above, for a list that
    // holds something other than T.
    template <class T>
    std::vector<std::shared_ptr<T>> RecordsPresent(LocalDataType dataType) const {
        if (!HasLocalData(dataType)) return {};
        auto rows = GetAllLocalData<T>(dataType);
        if (!rows) return {};
        std::vector<std::shared_ptr<T>> out;
        for (auto& r : *rows)
            if (r) out.push_back(r);
        return out;
    }

    // Element `index` of the registered list; null (0, empty text) with a log line when the key is
    // missing, the index is outside the list or the element is not a T.
    template <class T>
    LocalDataElement<T> GetLocalData(LocalDataType dataType, int index) const {
        auto it = localDatas_.find(dataType);
        if (it == localDatas_.end()) return CastFailure<T>(dataType, index);
        if (index < 0 || static_cast<size_t>(index) >= it->second.Size()) {
            Log::Error("[LocalData] Data null:" + LocalDataTypeName(dataType) + " index: " + std::to_string(index));
            return LocalDataElement<T>{};
        }
        if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
            if (auto* v = std::get_if<std::vector<T>>(&it->second.items)) return (*v)[index];
            return CastFailure<T>(dataType, index);
        } else {
            auto* v = std::get_if<LocalDataList::Records>(&it->second.items);
            if (!v) return CastFailure<T>(dataType, index);
            const auto& r = (*v)[index];
            if (!r) return nullptr;
            auto t = std::dynamic_pointer_cast<T>(r);
            if (!t) return CastFailure<T>(dataType, index);
            return t;
        }
    }

    // Number of elements under the key; 0 (logged) when never registered.
    int GetNumberFromMap(LocalDataType dataType) const;
    // Id of the last normal quest + 1; 0 when there are none.
    int GetNumberQuest() const;

    // ---- templates, images, colours ----
    using TemplateRef = std::shared_ptr<const engine::ObjectTemplate>;
    using SpriteRef = std::shared_ptr<const engine::SpriteAsset>;
    void SetData(std::vector<TemplateRef> templates, PrefabDataType type);
    std::optional<std::vector<TemplateRef>> GetAllPrefabData(PrefabDataType type) const;
    TemplateRef GetPrefabData(PrefabDataType type, int index) const;

    void SetImage(std::vector<SpriteRef> sprites, ImageType type);
    void SetImage(SpriteRef sprite, ImageType type);
    SpriteRef GetImage(ImageType type, int id) const;
    void ClearImage();

    void SetColor(std::vector<std::any> list, ColorType type);
    template <class T>
    std::optional<T> GetColor(ColorType type, int index) const {
        auto it = mapColor_.find(type);
        if (it == mapColor_.end() || index < 0 || static_cast<size_t>(index) >= it->second.size()) return std::nullopt;
        const std::any& a = it->second[index];
        if (!a.has_value()) return std::nullopt;
        if (const T* t = std::any_cast<T>(&a)) return *t;
        Log::Exception("[CastType] Colour element is of another type");
        Log::Info(std::string("[CastType] Cast type exception: ") + ColorTypeName(type) + "\nindex current: " +
                  std::to_string(index));
        return std::nullopt;
    }

    // The sprite at a resource path, or the unknown-item placeholder when nothing lies there;
    // cached under the path when isCached.
    SpriteRef GetImageFromResources(const std::string& path, bool isCached);
    // The icon of a hero skin, or of the hero's default skin when that skin has none.
    SpriteRef GetHeroImageFromResources(int heroId, int skinId);
    // An object template (T = engine::ObjectTemplate) or a text asset (T = std::string) by path.
    template <class T>
    std::shared_ptr<const T> GetDataFromResources(const std::string& path, bool isCache);

    void ClearMap();
    void SetCountries(std::map<std::string, std::string> countries) { countries_ = std::move(countries); }
    const std::map<std::string, std::string>& GetCountries() const { return countries_; }

    // ---- derived lookups ----
    // Upgrade-stat record `indexItem` of a battle item's table (keys 41..45; Meteor and every
    // value outside Frozen..LandMine read the meteor list).
    std::shared_ptr<PowerUpUpgradeData> GetPowerUpUpgradeData(PowerType powerType, int indexItem) const;
    // The purple record of a tree (element `towerType` of key 22); indexItem takes no part.
    std::shared_ptr<IUpgradeStarPurpleData> GetTowerUpgradeData(UpgradeType towerType, int indexItem) const;
    // The star-tree record of a tree (element `upgradeType` of key 21).
    std::shared_ptr<TowerUpgradeData> GetTowerUpgradeData(UpgradeType upgradeType) const;
    // Rebuilds the stat cache of one hero (heroId >= 0) or of every hero (heroId < 0); defined with
    // the hero records (HeroData.cpp, HeroStatCache::UpdateCacheHero).
    void UpdateCacheHero(int heroId);

    // ---- server-message texts (forwarded to the message provider) ----
    template <class T>
    void SetServerMessage(servermessage::MessageTable messages) {
        messageProvider_->SetServerMessage(servermessage::KindOf<T>, std::move(messages));
    }
    void SetServerMessages(servermessage::MessageTable messages) { messageProvider_->SetServerMessages(std::move(messages)); }
    template <class T>
    std::string GetServerMessageFromeServerResponse(std::string_view serverResponse) {
        return messageProvider_->GetServerMessageFromeServerResponse(servermessage::KindOf<T>, serverResponse);
    }
    template <class T>
    std::string GetServerMessage(int code) {
        return messageProvider_->GetServerMessage(servermessage::KindOf<T>, code);
    }
    std::string GetServerMessage(servermessage::ServerMessageKey key) { return messageProvider_->GetServerMessage(key); }

    // The player's upgrade levels (a do-nothing source answering 0 until the player state sets one).
    void SetPlayerUpgradeLevels(std::shared_ptr<const IPlayerUpgradeLevels> levels);
    const IPlayerUpgradeLevels& PlayerUpgradeLevels() const { return *playerUpgradeLevels_; }

private:
    template <class T>
    LocalDataElement<T> CastFailure(LocalDataType dataType, int index) const {
        Log::Warning("[LocalData] Lookup failed: " + LocalDataTypeName(dataType));
        Log::Info("[CastType] Cast type exception: " + LocalDataTypeName(dataType) + "\nindex current: " +
                  std::to_string(index));
        return LocalDataElement<T>{};
    }

    std::map<ImageType, std::vector<SpriteRef>> mapImage_;
    std::map<PrefabDataType, std::vector<TemplateRef>> mapsUnit_;
    std::map<LocalDataType, LocalDataList> localDatas_;
    std::map<ColorType, std::vector<std::any>> mapColor_;
    std::map<std::string, SpriteRef> mapSprite_;
    std::map<std::string, std::string> countries_;
    std::map<std::string, std::any> mapObject_;
    std::shared_ptr<const IPlayerUpgradeLevels> playerUpgradeLevels_;
    std::unique_ptr<servermessage::IMessageProvider> messageProvider_;
};
