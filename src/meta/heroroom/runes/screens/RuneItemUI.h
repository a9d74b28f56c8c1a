#pragma once
// The rune cell of every rune screen: the rune's icon with its star bar and enhance level, the
// marks (check, multi-select, new, worn, lock), or an empty cell that invites the player to get
// more runes. A tap reports the rune (or none) and the cell's index. The merge and sell panels
// use the two subclasses: a cell that shows a template rune greyed while empty, and a sell slot.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Math.h"
#include "foundation/widgets/UiForward.h"
#include "state/runes/RuneItem.h"

namespace Rune {

class RuneItemUI : public engine::Component {
public:
    using ClickCallback = std::function<void(Data::RuneItem*, int)>;

    // Builds a cell of `size` under `parent` with every mark; T is the cell's class.
    template <class T = RuneItemUI>
    static T* Create(engine::Object* parent, const std::string& name, engine::Vec2 position, float size) {
        engine::Object* o = Build(parent, name, position, size);
        auto* cell = o->AddComponent<T>();
        cell->Wire(size);
        return cell;
    }

    engine::Ref<engine::ui::Image> img, imgStar;
    engine::Ref<engine::ui::Text> enhanceLb;
    engine::Ref<engine::Object> checkGo, multiSelectGo, newRuneGo, runeEquipGo, _lockObject, _addMoreElement;
    engine::Ref<engine::ui::Button> button;
    int dataIndex = -1;
    ClickCallback OnClick;
    Data::RuneItem* data = nullptr;
    bool isMulti = false;

    virtual void SetData(Data::RuneItem* runeItem, ClickCallback onClick, int index);
    virtual void OnClickBtn();
    void SetActiveCheck(bool isActive);
    void SetMultiSelect(bool isMultiSelect);
    void Lock(bool isLock);
    bool IsLock() const;
    bool IsCheck() const;
    void UpdateEquip();
    void ReloadData() { SetData(data, OnClick, dataIndex); }
    Data::RuneItem* GetData() const { return data; }
    void SetDataIndex(int i) { dataIndex = i; }
    int GetDataIndex() const { return dataIndex; }

protected:
    // Icon, star bar and level of a rune; with none, the icon hidden and the bar empty.
    void ShowRune(const Data::RuneItem* rune, bool grey);

private:
    static engine::Object* Build(engine::Object* parent, const std::string& name, engine::Vec2 position, float size);
    void Wire(float size);
};

// A cell that shows a template rune greyed while it holds none.
class RuneComposeItemUI : public RuneItemUI {
public:
    Data::RuneItem _data;
    bool hasTemplate = false;
    void SetData(Data::RuneItem* rune, ClickCallback onClick, int index) override;
    void SetTempData(const Data::RuneItem* templ);
};

// A sell slot: its tap reports its rune and slot index; an empty slot shows the rune background.
class RuneSellItemUI : public RuneItemUI {
public:
    void OnClickBtn() override;
    void ResetData();
};

} // namespace Rune
