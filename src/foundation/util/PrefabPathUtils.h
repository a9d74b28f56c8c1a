#pragma once
// Resource paths of every object template the battle spawns (PrefabPathUtils) and of the images
// and item-view templates (PathUtils). Paths are relative to the resource store's root, use "/"
// and carry no extension; numbers are plain decimal ("rune_3_-1").
#include <string>

class PrefabPathUtils {
public:
    static std::string Enemy(int id);
    static std::string Soldier(int id);
    static std::string Tower(int id, int level, int branch);
    static std::string Bullet(int id);
    static std::string Effect(int id);
    static std::string Map(int id);
    static std::string TournamentMap(int id);
    static std::string PvPMap(int id);
    static std::string Item(int id);
    static std::string UI(int id);
    static std::string Hero(int id, int skinId);
    static std::string SkillHero(int id);
    static std::string Aura(int id);
};

class PathUtils {
public:
    static constexpr const char* COUNTRY_IMAGE = "CountryImage/";
    static constexpr int UNLOCK_PURPLE_TOWER_LEVEL = 5;

    static std::string CountryImagePath(const std::string& countryCode);
    static std::string EncyclopediaTips(int id);
    static std::string SaleBundleHeroBorder(int heroId);
    static std::string HeroIcon(int heroId, int skinId);
    static std::string HeroLargeIcon(int heroId, int skinId);
    static std::string HeroSkillIcon(int heroId, int skillIndex);
    // statType is a StatType value (HEALTH 0 .. SKILL_COOLDOWN 12); any other logs an error and
    // gives the bare folder, where no image lies.
    static std::string StatIcon(int statType);
    static std::string EnemyMiniIcon(int enemyId);
    static std::string TournamentRankIcon(int rankType);
    static std::string GuideEnemyIcon(int enemyId);
    static std::string GuideTowerIcon(int branch, int level);
    static std::string GuideRuneIcon(int id);
    static std::string RuneIcon(int id, int star);
    static std::string RuneBg(int star);
    static std::string ShopIcon(int imageId);
    static std::string ShopBg(int id);
    static std::string MapIcon(int id);
    static std::string TournamentMapIcon(int id);
    // "LanguagesIcons/" + index + "_" + the LanguageType name of index ("LanguagesIcons/0_en").
    static std::string LanguageIcon(int index);
    static std::string EventGiftIcon(int itemType, int id);
    static std::string NewYearWheelSpinIcon(int itemType, int id);
    static std::string RandomRuneStar(int star);
    static std::string FrameRandomRuneStar(int id);
    static std::string ItemViewPath(int itemViewType);
    // File name of a special item's image (id a SpecialItemType); empty, with an error, for others.
    static std::string GetSpecialItemPath(int id);

    static std::string GemIcon();
    static std::string CrystalIcon();
    static std::string CrystalKeyOpen();
    static std::string VipPointIcon();
    static std::string SnowFlakeIcon();
    static std::string AncientCoinIcon();
    static std::string RoyalBadgeIcon();
    static std::string GuideUnknown();
    static std::string PowerItemUnknown();
    static std::string AutumnMooncakeIcon();
    static std::string LanternIcon();
    static std::string ValentinesHeartIcon();
    static std::string ValentinesEventHeartIcon();
    static std::string SilverDustIcon();
    static std::string SilverDustIconItemView();
    static std::string GoldDustIcon();
    static std::string GoldDustIconItemView();
};
