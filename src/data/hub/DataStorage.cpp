/*
 * Runs the start-up load as numbered steps: the first indexes call LoadData on one loader each,
 * and the last five run the post steps of DataStorage. The two halves meet in the BaseData
 * singleton: loaders put their rows there, and the product and count steps read them back, so the
 * loaders have to run first. LoadData simply passes each index to RunStep, so a whole run and a
 * stepwise run behave alike, failures included. The class owns its loaders and hands out plain
 * pointers to them.
 */
#include "data/hub/DataStorage.h"

#include <any>
#include <exception>
#include <optional>
#include <typeinfo>

#include "data/events/EventDataLoader.h"
#include "data/gifts/GiftData.h"
#include "data/gifts/RewardDataLoaders.h"
#include "data/heroes/HeroDataLoader.h"
#include "data/heroes/UnlockHeroSkinItemData.h"
#include "data/hub/BaseData.h"
#include "data/hub/LanguageDataLoader.h"
#include "data/quests/QuestDataLoaders.h"
#include "data/runes/RuneDataLoader.h"
#include "data/shop/BlackMarketDataLoader.h"
#include "data/shop/BlackMarketItemData.h"
#include "data/shop/IAPManager.h"
#include "data/shop/SaleBundleItemData.h"
#include "data/shop/ShopDataLoader.h"
#include "data/shop/ShopItemData.h"
#include "data/shop/VipDataLoader.h"
#include "data/table/CSVReader.h"
#include "data/table/DataTypes.h"
#include "data/tournament/TournamentDataLoader.h"
#include "data/towers/TowerDataLoader.h"
#include "data/units/UnitTableLoaders.h"
#include "data/upgrades/UpgradeDataLoader.h"
#include "engine/core/Console.h"
#include "engine/core/Resources.h"
#include "foundation/core/Log.h"
#include "foundation/localize/ServerMessage.h"

std::vector<std::unique_ptr<DataLoader>> DataStorage::DefaultLoaders() {
    std::vector<std::unique_ptr<DataLoader>> list;
    list.push_back(std::make_unique<LanguageDataLoader>());
    // The server's result texts: both tables go to the hub's message provider.
    list.push_back(std::make_unique<servermessage::ServerMessageLoader>([](servermessage::MessageKind kind,
                                                                           servermessage::MessageTable messages) {
        // The hub is looked up when the callback runs, so the loader keeps no reference to it.
        BaseData& hub = BaseData::Instance();
        if (kind == servermessage::MessageKind::General)
            hub.SetServerMessage<servermessage::ServerMessageModel>(std::move(messages));
        else
            hub.SetServerMessage<servermessage::GiftCodeServerMessageModel>(std::move(messages));
    }));
    list.push_back(std::make_unique<PowerUpDataLoader>());  // before the upgrades, which adjust its records
    list.push_back(std::make_unique<HeroDataLoader>());
    list.push_back(std::make_unique<TowerDataLoader>());
    list.push_back(std::make_unique<EnemyDataLoader>());
    list.push_back(std::make_unique<UnitDataLoader>());
    list.push_back(std::make_unique<HeroSkinDataLoader>());
    list.push_back(std::make_unique<UpgradeDataLoader>());  // reads the hero and tower records
    list.push_back(std::make_unique<ShopDataLoader>());
    list.push_back(std::make_unique<RuneDataLoader>());
    list.push_back(std::make_unique<BlackMarketDataLoader>());
    list.push_back(std::make_unique<EventDataLoader>());
    list.push_back(std::make_unique<VipDataLoader>());
    list.push_back(std::make_unique<TournamentDataLoader>());
    list.push_back(std::make_unique<EnvironmentDataLoader>());
    list.push_back(std::make_unique<DailyGiftDataLoader>());
    list.push_back(std::make_unique<InvestBundleDataLoader>());
    list.push_back(std::make_unique<GiftCodeEventDataLoader>());
    list.push_back(std::make_unique<QuestDataLoader>());
    list.push_back(std::make_unique<TrialHeroDataLoader>());
    list.push_back(std::make_unique<FirstIAPDataLoader>());
    list.push_back(std::make_unique<ChallengeDataLoader>());
    list.push_back(std::make_unique<SocialDataLoader>());
    list.push_back(std::make_unique<MapDataLoader>());
    list.push_back(std::make_unique<ItemDropAdsDataLoader>());
    list.push_back(std::make_unique<DailyAdsLimitDataLoader>());
    list.push_back(std::make_unique<CrystalMineDataLoader>());
    return list;
}

namespace {
// The order must match the switch in RunStep, and the length of this array decides how many post
// steps there are. A name appended here without its own case would fall into the default branch
// and run ConfigData a second time.
constexpr const char* kPostSteps[] = {"tower skills", "purchase products", "sprites", "sale-bundle colours", "counts"};
constexpr int kPostStepCount = sizeof kPostSteps / sizeof kPostSteps[0];
} // namespace

namespace {
// A plain pointer that owns nothing: RunStep sets it and the destructor of the same storage clears
// it.
DataStorage* g_current = nullptr;
} // namespace

DataStorage* DataStorage::Current() { return g_current; }

DataStorage::~DataStorage() {
    // The test matters when two storages exist: if A ran a step and B ran one later, destroying A
    // must leave B as the current one.
    if (g_current == this) g_current = nullptr;
}

DataStorage::DataStorage() : dataLoaders_(DefaultLoaders()) {}
// Takes over the loaders. Null entries are allowed, since DataLoaders() leaves them out.
DataStorage::DataStorage(std::vector<std::unique_ptr<DataLoader>> loaders, std::unique_ptr<DataLoader> rewardPremiumDataLoader)
    : dataLoaders_(std::move(loaders)), rewardPremiumDataLoader_(std::move(rewardPremiumDataLoader)) {}

// Builds the pointer list on first use and reuses it afterwards. Step indexes count positions in
// this list, so a null entry takes up no index, and the premium-reward loader, when set, holds the
// last loader index.
const std::vector<DataLoader*>& DataStorage::DataLoaders() {
    if (dataCaches_.empty()) {
        for (auto& l : dataLoaders_)
            if (l) dataCaches_.push_back(l.get());
        if (rewardPremiumDataLoader_) dataCaches_.push_back(rewardPremiumDataLoader_.get());
    }
    return dataCaches_;
}

// The default list has 28 loaders and no premium-reward loader, which makes 33 steps: 0 to 27 are
// loaders, 28 is the tower skills and 32 the counts.
int DataStorage::StepCount() { return static_cast<int>(DataLoaders().size()) + kPostStepCount; }

std::string DataStorage::StepName(int index) {
    const int loaders = static_cast<int>(DataLoaders().size());
    if (index < 0 || index >= StepCount()) return {};
    if (index < loaders) {
        // typeid on the dereferenced pointer gives the loader's real class, not the base. With GCC
        // or Clang a name such as "18LanguageDataLoader" loses its leading length here, while a
        // class inside a namespace starts with the letter N and is kept whole.
        std::string name = typeid(*DataLoaders()[static_cast<size_t>(index)]).name();
        // The mangled name ends with the class name; keep the letters.
        size_t start = name.find_first_not_of("0123456789");
        return start == std::string::npos ? name : name.substr(start);
    }
    return kPostSteps[index - loaders];
}

void DataStorage::RunStep(int index) {
    // Set before the step runs, so that code called by a loader can already reach this storage
    // through Current(). An index out of range also makes this storage current, but does nothing
    // else.
    g_current = this;
    const int loaders = static_cast<int>(DataLoaders().size());
    if (index < 0 || index >= StepCount()) return;
    try {
        if (index < loaders) {
            DataLoaders()[static_cast<size_t>(index)]->LoadData();
            return;
        }
        switch (index - loaders) {
        case 0: ReadSkillData(); break;
        case 1: ReadIAPData(); break;
        case 2: ReadSpriteData(); break;
        case 3: ReadColorData(); break;
        // After the range check only the last post step, the counts, can arrive here.
        default: ConfigData(); break;
        }
    } catch (const std::exception& e) {
        Log::Error("[Data] Data step \"" + StepName(index) + "\" failed: " + e.what() + "; the start-up goes on");
    } catch (...) {
        Log::Error("[Data] Data step \"" + StepName(index) + "\" failed; the start-up goes on");
    }
}

void DataStorage::LoadData() {
    // The count is taken once, before the first loader runs.
    for (int i = 0, n = StepCount(); i < n; ++i) RunStep(i);
}

// Prices are cached after the table is parsed because the cache copies what the parse has just
// filled in. An exception from one skill ends the whole step, so the skills after it stay unread.
void DataStorage::ReadSkillData() {
    for (auto& skill : skillData) {
        if (!skill) continue;
        skill->ReadSkillData();
        skill->ReadPriceCached();
    }
}

namespace {
// Gives the rows of one key as a new vector that shares its records with the hub. A key without
// data gives an empty vector, so callers can pass on the result without testing it.
template <class T>
std::vector<std::shared_ptr<T>> Rows(LocalDataType key) {
    auto& hub = BaseData::Instance();
    if (!hub.HasLocalData(key)) return {};
    auto all = hub.GetAllLocalData<T>(key);
    return all ? *all : std::vector<std::shared_ptr<T>>{};
}
// "#RRGGBB" or "#RRGGBBAA".
std::optional<engine::Color> ParseHexColor(const std::string& text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    // Alpha starts at 1, so the six-digit form is opaque. "#FF8000" becomes 255, 128 and 0, which
    // is 1, about 0.502 and 0, with alpha left at 1.
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 1, k = 0; i < text.size(); i += 2, ++k) {
        int v = 0;
        for (size_t j = i; j < i + 2; ++j) {
            const char ch = text[j];
            // Digits of either letter case give 0 to 15; any other character gives -1, which
            // rejects the whole text.
            int d = ch >= '0' && ch <= '9' ? ch - '0' : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10 : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10 : -1;
            if (d < 0) return std::nullopt;
            v = v * 16 + d;
        }
        c[k] = static_cast<float>(v) / 255.0f;
    }
    return engine::Color{c[0], c[1], c[2], c[3]};
}
} // namespace

void DataStorage::ReadIAPData() {
    using K = LocalDataType;
    auto& iap = IAPManager::Instance();
    // The products are cleared first because the step can run more than once, for example after a
    // table was reloaded, and it adds each group anew.
    iap.ClearProducts();
    // The second argument differs between the groups: true here and for the last key, false for
    // the sale-bundle group, and the default elsewhere. A new key belongs in the loop whose flag
    // it needs.
    for (K key : {K::ShopGem, K::ShopCrystal, K::SHOP_CRYSTAL_SALE, K::ShopInvest}) iap.AddProducts(Rows<ShopItemData>(key), true);
    for (K key : {K::EVENT_NEW_YEAR_IAP, K::EVENT_NEW_YEAR_SALE_BUNDLE, K::EVENT_SEVEN_DAY_MINI_GIFT, K::EVENT_SEVEN_DAY_BUNDLE})
        iap.AddProducts(Rows<ShopItemData>(key));
    iap.AddProducts(Rows<ShopItemData>(K::BLACK_MARKET));
    iap.AddProducts(Rows<ShopItemData>(K::BATTLE_ORDER_ELITE_BUNDLE));
    iap.AddProducts(Rows<ShopItemData>(K::BATTLE_ORDER_SKIP_BUNDLE));
    for (K key : {K::ShopSaleBundle, K::ShopUnlockHero, K::ShopUnlockPurpleTower}) iap.AddProducts(Rows<ShopItemData>(key), false);
    for (K key : {K::AUTUMN_FESTIVAL_RABBIT_BUNDLE, K::AUTUMN_FESTIVAL_MOON_BUNDLE, K::AUTUMN_FESTIVAL_SHOP_DATA, K::UNLOCK_HERO_SKIN,
                  K::GREAT_WAR_SHOP, K::HALLOWEEN_SHOP, K::BLACK_FRIDAY_BUNDLE, K::ZEROVOR_PRE_LAUNCH, K::ZEROVOR_LAUNCH,
                  K::EVENT_CHRISTMAS_HOHOHO_BUNDLE, K::VALENTINES_DARK_LOVE_BUNDLE, K::VALENTINES_DEMON_ANGEL_BUNDLE,
                  K::VALENTINES_SHOP, K::FLASH_SALE_BUNDLE})
        iap.AddProducts(Rows<ShopItemData>(key));
    iap.AddProducts(Rows<ShopItemData>(K::EVENT_ENHANCE_SUPPORT_BUNDLE), true);
}

// Loads the sprite lists in path order, because a picture is later asked for by its position:
// entry 3 of powerUpSprites is the picture of battle item 3.
void DataStorage::ReadSpriteData() {
    auto& hub = BaseData::Instance();
    hub.ClearImage();
    auto load = [](const std::vector<std::string>& paths) {
        std::vector<BaseData::SpriteRef> sprites;
        // One entry is added for every path, whatever the load returned, so a picture that fails
        // to load does not shift those behind it.
        for (const auto& p : paths) sprites.push_back(engine::Resources::LoadSprite(p));
        return sprites;
    };
    hub.SetImage(load(gemSprites), ImageType::GemShop);
    hub.SetImage(load(powerUpSprites), ImageType::PowerItem);
    hub.SetImage(load(gemSpriteNames), ImageType::Gem);
    hub.SetImage(load(questSprites), ImageType::QuestIcon);
    // A single path is wrapped in a list, so its picture has index 0.
    hub.SetImage(load({eloSprite}), ImageType::TournamentElo);
    hub.SetImage(load({rewardVideoSprite}), ImageType::RewardVideo);
}

void DataStorage::ReadColorData() {
    std::vector<std::any> colors;
    for (const auto& row : CSVReader::ReadAsset(saleBundleColorTable)) {
        // Both colours start white. A cell that cannot be read is logged and leaves its colour
        // white, and the row is still added, so the position of a look in the list stays equal to
        // its table row.
        SaleBundleColor c;
        std::string bg, fg;
        CSVReader::ParseStringField(row, "background", bg);
        CSVReader::ParseStringField(row, "text", fg);
        if (auto v = ParseHexColor(bg)) c.background = *v;
        else CSVReader::LogBadCell(row, "background", "not a colour #RRGGBB[AA]");
        if (auto v = ParseHexColor(fg)) c.text = *v;
        else CSVReader::LogBadCell(row, "text", "not a colour #RRGGBB[AA]");
        // Stored as std::any, so a reader has to cast back to exactly SaleBundleColor.
        colors.emplace_back(c);
    }
    BaseData::Instance().SetColor(std::move(colors), ColorType::Salebundle);
}

void DataStorage::ConfigData() {
    auto& data = BaseData::Instance();
    // A key that was not loaded, perhaps because its loader failed, counts as 0 instead of being
    // asked for.
    auto count = [&](LocalDataType key) { return data.HasLocalData(key) ? data.GetNumberFromMap(key) : 0; };
    data.configHero.MaxNumberHero = count(LocalDataType::Hero);
    data.configItem.MaxNumberItem = count(LocalDataType::Item);
    data.configMap.MaxNumberMap = count(LocalDataType::Map);
    data.configGuide.MaxNumberEnemy = count(LocalDataType::EnemyNormal);
    data.configGuide.MaxNumberArcherTower = count(LocalDataType::Archer);
    data.configGuide.MaxNumberBarrackTower = count(LocalDataType::Barrack);
    data.configGuide.MaxNumberMageTower = count(LocalDataType::Mage);
    data.configGuide.MaxNumberGolemTower = count(LocalDataType::Golem);
    // The sum reads the four tower counts set just above, so it has to follow them.
    data.configGuide.MaxNumberTower = data.configGuide.MaxNumberArcherTower + data.configGuide.MaxNumberBarrackTower +
                                      data.configGuide.MaxNumberMageTower + data.configGuide.MaxNumberGolemTower;
    // This count comes from the loader object, not the registry; a storage built without that
    // loader gets 0.
    auto* maps = GetDataLoader<MapDataLoader>();
    data.configData.TournamentMaxNumberMap = maps ? static_cast<int>(maps->tournamentMaps.size()) : 0;
}

void DataStorage::LogGraphic() {
    // Every frame is drawn by the software back end into 32-bit surfaces.
    engine::Console::Error("Graphics device type: software");
    // Both format lists are fixed text and no device is queried, so they must be edited by hand
    // when the supported formats change.
    for (const char* format : {"RGBA32", "ARGB32", "RGB24"}) engine::Console::Error(std::string("Support texture format: ") + format);
    for (const char* format : {"DXT1", "DXT5", "ETC2_RGBA8", "ASTC_4x4", "PVRTC_RGBA4"})
        engine::Console::Error(std::string("Not support texture format: ") + format);
}
