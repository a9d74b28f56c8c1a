#pragma once
// The entries of the progress record: heroes with their skills, maps with their stars, upgrade
// tree levels and battle-item stock.
#include <string>
#include <vector>

#include "state/framework/BaseItem.h"
#include "state/framework/StateTypes.h"

namespace Data {

class Skill : public BaseItem {
public:
    Skill() = default;
    Skill(int32_t id, int32_t lvl) : BaseItem(id, 0, 0), level(lvl) {}
    int32_t level = 0;
    void InsertData(const BaseItem* data) override;
    void ToJson(nlohmann::json& out) const override;
    void FromJson(const nlohmann::json& in) override;
};

class HeroItem : public BaseItem {
public:
    HeroItem();
    explicit HeroItem(int32_t heroId);

    int32_t Level = 1;
    float Exp = 0;
    float Unlock = 0;           // unlocked when above 0
    std::vector<Skill> passives; // three passive skills
    std::vector<Skill> actives;  // the skill on the hero's button
    int32_t pointCurrent = -1;   // not saved: cached unspent skill points, -1 = not computed

    std::vector<Skill>& Passives() { return passives; }
    std::vector<Skill>& Actives() { return actives; }
    bool IsUnlock() const { return Unlock > 0; }
    int32_t HeroId() const { return Id; }
    int32_t GetHeroType() const { return Id; }
    void SetLevel(int32_t level) { Level = level; }
    void AddLevel(int32_t increment) { Level += increment; }
    void SetUnlock(bool unlock) { Unlock = unlock ? 1.0f : 0.0f; }
    // Index 0: the active skill; index n >= 1: passive n - 1. Null outside the lists.
    Skill* GetSkill(int index);
    int32_t GetPointSkill();
    void UpdatePointSkill();
    void ResetAllLevelSkill();
    void EnableAllSkill();

    // Skins live in the accessories record.
    int GetSkinSelectedId() const;
    void SetSkinSelect(int skinId);
    void UpdateBuySkin(int skinId);
    bool CheckSkinOwner(int skinId) const;

    void InsertData(const BaseItem* data) override;
    void ToJson(nlohmann::json& out) const override;
    void FromJson(const nlohmann::json& in) override;
};

struct MapPlayData {
    int MapId = 0;
    DifficultyType difficultyType = DifficultyType::NORMAL;
    GameMode gameMode = GameMode::CAMPAIGN;
    bool operator==(const MapPlayData&) const = default;
};

class MapItem : public BaseItem {
public:
    MapItem() = default;
    explicit MapItem(int32_t mapId) : BaseItem(mapId, 0, 0), RequireMapId(mapId - 1) {}

    int32_t Star = 0;          // cumulative stars over the difficulties
    int32_t RequireMapId = -1; // the map to pass first

    int32_t MapId() const { return Id; }
    bool IsPassMap() const { return Star > 0; }
    bool IsPassMapNightmare() const;
    bool IsPassMapChallenge() const;
    bool IsCompleteMapNormalFullStar() const;
    bool IsCompleteMapNightmareFullStar() const;
    bool IsCompleteMapChallengeFullStar() const;
    // The stars earned in the difficulty being played.
    int32_t CalculateStar() const;
    MapPlayData CalculateNextDifficulty() const;
    bool CheckUnlockDifficulty(DifficultyType difficultyType) const;

    void InsertData(const BaseItem* data) override;
    void ToJson(nlohmann::json& out) const override;
    void FromJson(const nlohmann::json& in) override;
};

class Upgrade : public BaseItem {
public:
    Upgrade() = default;
    explicit Upgrade(int32_t id) : BaseItem(id, 0, 0) {}
    int32_t Level = 0; // 0 to 5

    void InsertData(const BaseItem* data) override;
    void ToJson(nlohmann::json& out) const override;
    void FromJson(const nlohmann::json& in) override;
};

class PowerItem : public BaseItem {
public:
    PowerItem() = default;
    PowerItem(int32_t id, int32_t quantity) : BaseItem(id, quantity, 0) {}
};

class UpgradeData : public BaseItem {
public:
    int star = 0;
    std::string name;
    std::string description;
    int imgType = 0;
};

// A table-row form of an upgrade tree entry.
class UpgradeItem : public BaseItem {
public:
    std::vector<UpgradeData> list;
    UpgradeType upgradeType = UpgradeType::Archer;
    void ParseData(const TableRow& data) override;
};

} // namespace Data
