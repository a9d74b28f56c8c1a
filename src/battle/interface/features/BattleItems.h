#pragma once
// The five battle items the player carries into a battle: a meteor strike, a freeze, a healing
// ward, a summoned giant and a land mine. Each knows its tuning record and, when fired, puts the
// matching pooled objects of the battle core at the tapped point; owning, counting, selecting and
// the cooldown belong to the item bag.
#include <memory>
#include <string>

#include "data/items/PowerUpItemData.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace Item {

class BaseItem : public engine::Component {
public:
    int id = 0;
    std::string myName;
    float cooldown = 0;
    std::string myIcon;

    // Fires the item at a world point (z = y / 10).
    virtual void Init(engine::Vec3 position) { (void)position; }
    // The item's record (cooldown and name); kinds keep their typed record.
    virtual void SetData(std::shared_ptr<PowerUpItemData> data);
    virtual bool HasData() const { return false; }
};

// An item that keeps its typed record in `data` (none when the record is of another kind).
template <class Record>
class TypedItem : public BaseItem {
public:
    std::shared_ptr<Record> data;
    void SetData(std::shared_ptr<PowerUpItemData> d) override {
        BaseItem::SetData(d);
        data = std::dynamic_pointer_cast<Record>(d);
    }
    bool HasData() const override { return data != nullptr; }
};

class MeteorItem : public TypedItem<MeteorItemData> {
public:
    static inline const engine::Vec3 METEOR_POS{0, 10, 0};
    void Init(engine::Vec3 position) override;

private:
    engine::Routine IMeteor(engine::Vec3 position);
};

class FrozenItem : public TypedItem<FrozenItemData> {
public:
    void Init(engine::Vec3 position) override;
};

class HealingWardItem : public TypedItem<HealingWardItemData> {
public:
    void Init(engine::Vec3 position) override;
};

// The summoned giant: hero 1 of the hero pool drops in at the point with the item's record and
// stays for the item's cooldown; each attack he begins takes the record's ReduceCooldown off the
// item's remaining cooldown in the bag.
class RorozItem : public BaseItem {
public:
    std::shared_ptr<RorozItemData> rorozItemData;
    void SetData(std::shared_ptr<PowerUpItemData> d) override;
    bool HasData() const override { return rorozItemData != nullptr; }
    void Init(engine::Vec3 position) override;
    void HandleOnHeroBeginAttack();
    // How much larger the summoned giant is drawn than a hero.
    static constexpr float GIANT_DRAW_SCALE = 1.8f;
};

class LandMineItem : public TypedItem<LandMineItemData> {
public:
    void Init(engine::Vec3 position) override;
};

} // namespace Item
