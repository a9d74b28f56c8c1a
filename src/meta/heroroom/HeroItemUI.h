#pragma once
// The hero cell of every hero list: the hero's portrait in its chosen skin, level, lock icon,
// skill-point badge and selection mark; a tap reports the hero's id. As a row of a recycling
// list it carries the row's data index.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/RectTransform.h"
#include <string>
#include "foundation/widgets/UiForward.h"
#include "state/progress/ProgressItems.h"

class HeroItemUI : public engine::ui::ListCellView {
public:
    using SelectCallback = std::function<void(int heroId)>;

    // Makes the cell's widgets under `parent` (name, size, position) and returns the cell.
    static HeroItemUI* Create(engine::Object* parent, const std::string& name, engine::Vec2 position);

    engine::Ref<engine::ui::Image> img;
    engine::Ref<engine::ui::Text> lbLevel;
    engine::Ref<engine::ui::Image> imgLock;
    engine::Ref<engine::ui::Image> ImgBadge;
    engine::Ref<engine::ui::Button> btn;
    engine::Ref<engine::ui::Image> IsSelectedGo;
    Data::HeroItem* data = nullptr;
    SelectCallback OnSelect;

    void SetData(Data::HeroItem* hero, SelectCallback onSelect);
    void SetData(Data::HeroItem* hero, const std::string& portrait, SelectCallback onSelect);
    void SetSelectData(Data::HeroItem* hero, bool isSelected, bool isLock, SelectCallback onSelect);
    void Select(bool isLock);
    void Deselect(bool isLock);
    void UpdateSelect(bool on);
    void UpdateSelectRune(int heroId);
    void RefreshData();
    void UpdateBadge(int count);
    bool CheckHeroExists(int heroId) const { return data && data->Id == heroId; }
    void SetActiveLock(bool on);
    void OnClickBtn();
    void OnDisable() override { UpdateSelect(false); }

private:
    void ShowPortrait(const std::string& path);
    void ShowLevel();
};
