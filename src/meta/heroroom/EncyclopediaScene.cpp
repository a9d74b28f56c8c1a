/*
 * Builds the encyclopedia screen in code and steers it between a four-entry menu and an
 * information view with three pages. A tap on a menu entry goes through SetData to the tab bar,
 * whose change message brings the tab number to OnTabbarChanged and from there to ShowContent,
 * which reads rows from the BaseData hub and hands them to the matching page. The tab number is
 * the link between all these steps: menu entries, tabs and ContentType have to use the same
 * numbering. `index` holds the open tab, with -1 for none, and the row lists are kept on the scene
 * between openings. The Build functions have to run before a page is shown, since they create the
 * widgets and the item templates that pages fill.
 */
#include "meta/heroroom/EncyclopediaScene.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>

#include "data/hub/BaseData.h"
#include "data/runes/RuneItemData.h"
#include "data/towers/TowerData.h"
#include "data/units/BaseUnitData.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/Constants.h"
#include "foundation/core/Log.h"
#include "foundation/core/SoundManager.h"
#include "foundation/events/AddOnce.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/events/EventManager.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/util/DescriptionUtils.h"
#include "foundation/util/FormatUtils.h"
#include "foundation/util/PrefabPathUtils.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "foundation/widgets/ShopTabbarWidget.h"
#include "meta/heroroom/HeroRoomText.h"
#include "meta/heroroom/HeroRoomWallet.h"
#include "meta/heroroom/runes/RuneUtils.h"
#include "state/user/BaseUser.h"
#include "state/user/Guide.h"

#include "meta/heroroom/EncyclopediaWidgets.h"

using engine::Object;
using namespace EncyclopediaWidgets;

// ---- the screen ----

void EncyclopediaScene::Awake() {
    NxController::Awake();
    Object* canvas = ScreenWidgets::Canvas(gameObject());
    Object* panel = ScreenWidgets::Panel(canvas, "Panel", {1260, 700});
    auto* voices = gameObject()->AddComponent<GuideTowerVoices>();
    // Gives each tower kind two clips, in ascending order: k = 0 adds "voices/tower_archer_0" and
    // k = 1 adds "voices/tower_archer_1". The position in the list is what a voice lookup indexes,
    // so the order matters.
    for (int k = 0; k < 2; ++k) {
        const std::string n = std::to_string(k);
        voices->archerTower.push_back("voices/tower_archer_" + n);
        voices->barrackTower.push_back("voices/tower_barrack_" + n);
        voices->mageTower.push_back("voices/tower_mage_" + n);
        voices->golemTower.push_back("voices/tower_golem_" + n);
    }
    BuildMenu(panel);
    BuildInfo(panel);
    // The close button hangs on the panel, beside the menu and the information view and not inside
    // either, so it stays available when one is swapped for the other.
    auto* close = ScreenWidgets::Button(panel, "BtnClose", LocalizeUtils::GetText("button/btnclose"), {160, 56}, {540, -310});
    close->gameObject()->AddComponent<ButtonExit>();
}

void EncyclopediaScene::BuildMenu(Object* panel) {
    Object* menu = ScreenWidgets::Stretch(panel, "ContentMenu");
    contentMenuGo_ = menu;
    ScreenWidgets::Label(menu, "Title", LocalizeUtils::GetText("worldmap/encyclopedia"), {600, 60}, {0, 250}, 40);
    // The order follows ContentType (0 tips, 1 enemies, 2 towers, 3 runes), because the loop index
    // is passed to SetData as the content type. `pictures` below has to keep the same order, and
    // so does the second key list in BuildInfo.
    const char* keys[4] = {"default/guide_name_gameplaytips", "default/guide_name_enemys", "default/guide_name_towers",
                           "default/guide_name_runes"};
    const std::string pictures[4] = {PathUtils::EncyclopediaTips(0), PathUtils::GuideEnemyIcon(8), PathUtils::GuideTowerIcon(0, 3),
                                     PathUtils::GuideRuneIcon(0)};
    // The click listeners capture this Ref and test Get() before each use, so a click that finds
    // no scene behind it does nothing.
    engine::Ref<EncyclopediaScene> self(this);
    for (int i = 0; i < 4; ++i) {
        // The x positions come out as -435, -145, 145 and 435, a row centred on the panel; entries
        // 260 wide at a step of 290 leave gaps of 30.
        auto* b = ScreenWidgets::Button(menu, "Entry" + std::to_string(i), LocalizeUtils::GetText(keys[i]), {260, 320},
                                        {-435.0f + 290.0f * float(i), -20}, {0.2f, 0.3f, 0.45f, 1});
        ScreenWidgets::LabelOf(b->gameObject())->rectTransform()->SetAnchoredPosition({0, -120});
        auto* img = ScreenWidgets::Image(b->gameObject(), "Picture", {220, 220}, {0, 30}, {1, 1, 1, 1});
        img->SetSprite(pictures[i]);
        img->SetPreserveAspect(true);
        // The picture covers much of the button, so it must not take the raycast; the tap has to
        // reach the button below.
        img->SetRaycastTarget(false);
        b->onClick().AddListener([self, i] {
            if (auto* s = self.Get()) s->SetData(i);
        });
    }
}

void EncyclopediaScene::BuildInfo(Object* panel) {
    Object* info = ScreenWidgets::Stretch(panel, "ContentInfo");
    contentInfoGo_ = info;
    titleLb_ = ScreenWidgets::Label(info, "TitleLb", "", {360, 50}, {-420, 310}, 32);
    Object* tabs = ScreenWidgets::Stretch(info, "Tabs");
    auto* bar = tabs->AddComponent<ShopTabbarWidget>();
    tabbarWidget_ = bar;
    bar->colorActive = {0.95f, 0.7f, 0.2f, 1};
    bar->colorInactive = {0.2f, 0.45f, 0.8f, 1};
    // -1 matches none of the tab ids 0 to 3 added below, which leaves the first choice of tab to
    // SetData.
    bar->initialIndex = -1;
    Object* pages = ScreenWidgets::Stretch(info, "Pages");
    pagesGo_ = pages;
    BuildUnits(ScreenWidgets::Stretch(pages, "Units"));
    BuildRunes(ScreenWidgets::Stretch(pages, "Runes"));
    BuildTips(ScreenWidgets::Stretch(pages, "Tips"));
    const char* keys[4] = {"default/guide_name_gameplaytips", "default/guide_name_enemys", "default/guide_name_towers",
                           "default/guide_name_runes"};
    for (int i = 0; i < 4; ++i) {
        // Tabs stand at x = -120, 75, 270 and 465; a width of 185 at a step of 195 leaves 10
        // between them.
        auto* b = ScreenWidgets::Button(tabs, "Tab" + std::to_string(i), LocalizeUtils::GetText(keys[i]), {185, 50},
                                        {-120.0f + 195.0f * float(i), 310});
        ScreenWidgets::LabelOf(b->gameObject())->SetFontSize(22);
        // The id given here is the number OnTabbarChanged receives, so it has to equal the
        // ContentType value of that tab.
        bar->AddTab(b, i);
    }
    // The bar sends its change message to the objects in this list; this entry and the OnMessage
    // handler below belong together, and without either a tab tap would not change the page.
    bar->OnTabClickedListeners.emplace_back(gameObject());
    // The pointer form of any_cast gives null for a payload that is not an int, so such a message
    // is ignored instead of throwing.
    OnMessage(ShopTabbarWidget::ON_TABBAR_CHANGED, [this](const std::any& a) {
        if (const int* i = std::any_cast<int>(&a)) OnTabbarChanged(*i);
    });
}

void EncyclopediaScene::BuildUnits(Object* page) {
    auto* u = page->AddComponent<GuideContentUnit>();
    unitsContent = u;
    u->toggleGroup = page->AddComponent<engine::ui::ToggleGroup>();
    u->ScrollView = GridList(page, {470, 560}, {-365, -30}, 6, 68, 6);
    // The item size 68 repeats the figure passed to GridList above; change both together.
    u->itemTemplate = [](Object* content, int i) -> BaseDataUI* { return GuideUnitItemUI::Create(content, "Unit" + std::to_string(i), 68); };
    u->unitImage = ScreenWidgets::Image(page, "UnitImage", {200, 200}, {-40, 160}, {1, 1, 1, 1});
    u->unitImage->SetPreserveAspect(true);
    u->nameText = ScreenWidgets::Label(page, "Name", "", {400, 44}, {340, 250}, 30);
    u->skillText = ScreenWidgets::Label(page, "Skills", "", {420, 40}, {340, 205}, 20);
    u->descriptionText = ScreenWidgets::Label(page, "Description", "", {420, 120}, {340, 120}, 20);
    // Indexed by GuideContentUnit::Stat, as are `icons`, `statRows` and `stats`. A new stat needs
    // an entry in both arrays at its enum position: a short list would still compile, leaving a
    // null key and icon 0 for the last rows.
    const char* keys[GuideContentUnit::STAT_COUNT] = {"gameplay/namehp", "gameplay/nameatk", "gameplay/namedef",
                                                      "gameplay/nameresistance", "gameplay/namemove_speed",
                                                      "gameplay/nameatk_speed", "gameplay/name_range",
                                                      "gameplay/namecrit_rate", "gameplay/namecrit_damage"};
    // Icon numbers do not follow the enum order. Row 6, for instance, is RANGE: it takes the key
    // "gameplay/name_range" and icon 9.
    const int icons[GuideContentUnit::STAT_COUNT] = {0, 5, 3, 4, 1, 2, 9, 6, 7};
    // The stat rows in a column: a hidden row leaves no gap.
    Object* statsGo = Object::Create("Stats", page);
    // The pivot is at the top edge, so the column hangs down from y = 37. Its height is derived
    // from the row count: 9 rows of 34 make 306, which ends at y = -269.
    engine::ui::RectTransform::Of(statsGo)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}, {310, 37}, {520, 34.0f * static_cast<float>(GuideContentUnit::STAT_COUNT)});
    auto* column = statsGo->AddComponent<engine::ui::VerticalLayoutGroup>();
    column->SetChildAlignment(engine::ui::TextAnchor::UpperCenter);
    for (int s = 0; s < GuideContentUnit::STAT_COUNT; ++s) {
        Object* row = Object::Create(std::string("Row") + std::to_string(s), statsGo);
        // The position is left at zero because the layout group on the parent places the rows.
        engine::ui::RectTransform::Of(row)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {520, 34});
        u->statRows[s] = row;
        ScreenWidgets::Image(row, "Icon", {28, 28}, {-220, 0}, {1, 1, 1, 1})->SetSprite(PathUtils::StatIcon(icons[s]));
        auto* name = ScreenWidgets::Label(row, "Name", LocalizeUtils::GetText(keys[s]), {230, 32}, {-85, 0}, 20);
        name->SetAlignment(engine::ui::TextAnchor::MiddleLeft);
        u->stats[s] = ScreenWidgets::Label(row, "Value", "", {250, 32}, {160, 0}, 20);
        u->stats[s]->SetAlignment(engine::ui::TextAnchor::MiddleLeft);
    }
    // The label and both arrows share this parent, so the page can show or hide the whole
    // difficulty choice through one object.
    Object* diff = ScreenWidgets::Stretch(page, "Difficulty");
    u->difficultyPanel = diff;
    u->difficultyText = ScreenWidgets::Label(diff, "DifficultyText", "", {130, 44}, {-35, 20}, 22);
    auto* prev = ScreenWidgets::Button(diff, "BtnPrev", "<", {50, 50}, {-125, 20});
    // Both arrows are bound straight to the unit page and do not pass through the scene's own
    // methods of the same name.
    ScreenWidgets::OnClick(prev, u, &GuideContentUnit::OnClickPrevDifficulty);
    auto* next = ScreenWidgets::Button(diff, "BtnNext", ">", {50, 50}, {55, 20});
    ScreenWidgets::OnClick(next, u, &GuideContentUnit::OnClickNextDifficulty);
}

void EncyclopediaScene::BuildRunes(Object* page) {
    auto* r = page->AddComponent<GuideContentRune>();
    runesContent = r;
    r->toggleGroup = page->AddComponent<engine::ui::ToggleGroup>();
    r->ScrollView = GridList(page, {420, 560}, {-390, -30}, 4, 90, 10);
    r->itemTemplate = [](Object* content, int i) -> BaseDataUI* { return GuideRuneItem::Create(content, "Rune" + std::to_string(i), 90); };
    // Shared by the star buttons and all four arrows below; each listener copies it and checks
    // that the rune page still exists.
    engine::Ref<GuideContentRune> self(r);
    // The preview: the rune's picture, its star bar and "+level".
    auto* previewButton = ScreenWidgets::Button(page, "TargetRune", "", {170, 190}, {40, 150}, {0.16f, 0.15f, 0.2f, 1});
    Object* po = previewButton->gameObject();
    // The button comes with a label of its own. The preview has a separate level text, so the
    // spare label is removed.
    if (auto* l = ScreenWidgets::LabelOf(po)) Object::Destroy(l->gameObject());
    auto* preview = po->AddComponent<UI::Guide::Rune::RuneItem>();
    preview->iconImage = ScreenWidgets::Image(po, "Icon", {150, 150}, {0, 12}, {1, 1, 1, 1});
    preview->iconImage->SetPreserveAspect(true);
    preview->iconImage->SetRaycastTarget(false);
    // Same place and size as the star bar and created just before it, so it lies underneath and
    // shows through wherever the bar is not filled.
    ScreenWidgets::Image(po, "StarBack", {150, 14}, {0, -80}, {0.1f, 0.1f, 0.12f, 1})->SetRaycastTarget(false);
    preview->starImage = ScreenWidgets::Image(po, "StarBar", {150, 14}, {0, -80}, {0.95f, 0.8f, 0.2f, 1});
    // A filled image draws only a share of its width, which lets one stretched picture stand for
    // any number of stars.
    preview->starImage->SetType(engine::ui::ImageType::Filled);
    preview->starImage->SetFillMethod(engine::FillMethod::Horizontal);
    preview->starImage->SetRaycastTarget(false);
    preview->levelText = ScreenWidgets::Label(po, "LevelText", "", {80, 36}, {50, 75}, 24);
    r->targetRune = preview;
    r->runeNameText = ScreenWidgets::Label(page, "RuneName", "", {380, 44}, {360, 230}, 30);
    r->bonusValueText = ScreenWidgets::Label(page, "Bonus1", "", {380, 34}, {360, 170}, 22);
    r->bonusValueText2 = ScreenWidgets::Label(page, "Bonus2", "", {380, 34}, {360, 135}, 22);
    r->bonusSetTitleText = ScreenWidgets::Label(page, "SetTitle", "", {380, 34}, {360, 80}, 22);
    r->bonusSetValueText = ScreenWidgets::Label(page, "SetBonus1", "", {380, 34}, {360, 45}, 20);
    r->bonusSetValueText2 = ScreenWidgets::Label(page, "SetBonus2", "", {380, 34}, {360, 10}, 20);
    Object* stars = ScreenWidgets::Stretch(page, "Stars");
    r->starsRoot = stars;
    const int maxStar = HeroRoomLimits::MaxStarRune();
    // The bound is inclusive because star 0 is a valid choice: a maximum of 6 gives seven buttons,
    // Star0 to Star6, at x = -20 up to 292. Each passes its own number as the new star.
    for (int i = 0; i <= maxStar; ++i) {
        auto* b = ScreenWidgets::Button(stars, "Star" + std::to_string(i), "", {44, 44}, {-20.0f + 52.0f * float(i), -80},
                                        {0.95f, 0.8f, 0.2f, 1});
        // This is the button's own background image, turned into the star. White replaces the tint
        // passed to Button, so the sprite keeps its own colours.
        auto* starImg = b->gameObject()->GetComponent<engine::ui::Image>();
        starImg->SetColor({1, 1, 1, 1});
        starImg->SetSprite("UI/Hud/star");
        starImg->SetPreserveAspect(true);
        b->onClick().AddListener([self, i] {
            if (auto* s = self.Get()) s->OnChangeRuneStarButtonClick(i);
        });
    }
    // Makes one arrow that steps either the star or the level by `offset`. The helper captures by
    // reference and is used only inside this method, but the click listener outlives it and
    // therefore copies `self`, `starArrow` and `offset`.
    auto arrow = [&](const std::string& name, const std::string& label, engine::Vec2 pos, bool starArrow, int offset) {
        auto* b = ScreenWidgets::Button(page, name, label, {56, 50}, pos);
        b->onClick().AddListener([self, starArrow, offset] {
            if (auto* s = self.Get()) {
                if (starArrow) s->OnAddRuneStarButtonClick(offset);
                else s->OnAddRuneLevelButtonClick(offset);
            }
        });
    };
    arrow("BtnStarPrev", "<", {-90, -80}, true, -1);
    // One step past the last star button plus 10, so the arrow moves with the star limit: with a
    // maximum of 6 it stands at -20 + 52 * 7 + 10 = 354.
    arrow("BtnStarNext", ">", {-20.0f + 52.0f * float(maxStar + 1) + 10, -80}, true, 1);
    r->runeLevelText = ScreenWidgets::Label(page, "LevelText", "", {200, 40}, {100, -160}, 24);
    arrow("BtnLevelPrev", "<", {-30, -160}, false, -1);
    arrow("BtnLevelNext", ">", {230, -160}, false, 1);
}

void EncyclopediaScene::BuildTips(Object* page) {
    auto* t = page->AddComponent<GameplayTipsContent>();
    tipsContent = t;
    // Counts the tips by probing the names from 0 upwards and stopping at the first one that has
    // no text. Numbers have to be consecutive: with names 0, 1 and 3 the count is 2 and tip 3 is
    // never listed.
    int tips = 0;
    while (LocalizeUtils::HasText("tips/tip_name_" + std::to_string(tips))) ++tips;
    t->NumberTips = tips;
    t->Scroller = ScreenWidgets::ScrollList(page, "List", {400, 560}, {-400, -30}, {0, 0, 0, 0.2f});
    t->cellTemplate = [](Object* content) {
        Object* o = Object::Create("Tip", content);
        // The cell stretches to the content's width and is CELL_SIZE (65) high, the same height
        // GetCellViewSize reports to the list. The button inside is 56 high, which leaves 9
        // between neighbours.
        engine::ui::RectTransform::Of(o)->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, GameplayTipsContent::CELL_SIZE});
        auto* b = ScreenWidgets::Button(o, "Btn", "", {380, 56}, {0, 0}, {0.22f, 0.24f, 0.32f, 1});
        auto* cell = o->AddComponent<Encyclopedia::GameplayTipItemUI>();
        cell->NameLb = ScreenWidgets::LabelOf(b->gameObject());
        cell->NameLb->SetFontSize(20);
        b->gameObject()->AddComponent<BaseButtonUI>();
        // The listener captures the cell and not a tip number, because a recycling list can reuse
        // one cell for different tips; the tap then reports the index the cell holds at that
        // moment.
        engine::Ref<Encyclopedia::GameplayTipItemUI> self(cell);
        b->onClick().AddListener([self] {
            if (auto* s = self.Get()) s->OnClickBtn();
        });
        return o;
    };
    // The picture and both texts are created before OnTip(0) is called at the end, so that the
    // first tip has widgets to appear in.
    t->TipImg = ScreenWidgets::Image(page, "TipImg", {300, 300}, {200, 110}, {1, 1, 1, 1});
    t->TipImg->SetPreserveAspect(true);
    t->TipNameLb = ScreenWidgets::Label(page, "TipNameLb", "", {560, 44}, {200, -80}, 28);
    t->TipLb = ScreenWidgets::Label(page, "TipLb", "", {600, 140}, {200, -180}, 22);
    // Before a tap the page shows the first tip.
    if (tips > 0) t->OnTip(0);
}

// Fills only the page references that are still empty, looking at the direct children of "Pages"
// and no deeper. References already set by the Build functions are kept, so repeated calls do no
// harm.
void EncyclopediaScene::FindPages() {
    Object* pages = pagesGo_.Get();
    if (!pages) return;
    for (Object* child : pages->children()) {
        if (!unitsContent)
            if (auto* u = child->GetComponent<GuideContentUnit>()) unitsContent = u;
        if (!runesContent)
            if (auto* r = child->GetComponent<GuideContentRune>()) runesContent = r;
        if (!tipsContent)
            if (auto* t = child->GetComponent<GameplayTipsContent>()) tipsContent = t;
    }
}

void EncyclopediaScene::Start() {
    FindPages();
    // Keeps a second call from registering the handlers twice; the page lookup above still runs.
    if (subscribed_) return;
    subscribed_ = true;
    auto h = EventManager::NoParamEvent::Handler::Bind(this, &EncyclopediaScene::HandleOnRestoreData);
    AddOnce(EventManager::OnRestoreData, h);
    if (auto* d = EventDispatcher::Instance)
        d->RegisterListener(EventID::OnChangeDifficulty, this, &EncyclopediaScene::HandleChangeDifficulty);
}

// Each time the screen is enabled it starts at the menu, whatever was open before. Setting `index`
// to -1 matters as much as the two Show calls: otherwise choosing the earlier tab again would be
// taken for no change and its page would not be loaded.
void EncyclopediaScene::OnEnable() {
    // A data restore only raises this flag; the lookup waits until the screen is next enabled.
    if (isRefreshData) {
        isRefreshData = false;
        FindPages();
    }
    index = -1;
    Show(contentMenuGo_.Get(), true);
    Show(contentInfoGo_.Get(), false);
}

void EncyclopediaScene::OnDisable() { index = -1; }

void EncyclopediaScene::OnDestroy() {
    // Removal works with a newly bound handler, so it has to name the same object and method as
    // the binding in Start.
    EventManager::OnRestoreData.Remove(EventManager::NoParamEvent::Handler::Bind(this, &EncyclopediaScene::HandleOnRestoreData));
    if (auto* d = EventDispatcher::Instance)
        d->RemoveListener(EventID::OnChangeDifficulty, this, &EncyclopediaScene::HandleChangeDifficulty);
}

// Opens the information view on one tab. It loads nothing itself: the content follows when the tab
// bar reports the change, so without a bar the view opens with no page chosen.
void EncyclopediaScene::SetData(int contentType) {
    Show(contentMenuGo_.Get(), false);
    Show(contentInfoGo_.Get(), true);
    if (auto* bar = tabbarWidget_.Get()) bar->SetSelected(contentType);
}

void EncyclopediaScene::OnTabbarChanged(int tab) {
    // A tap on the open tab is ignored. Refresh and HandleChangeDifficulty call ShowContent
    // directly and so reload the open tab in spite of this check.
    if (tab == index) return;
    index = tab;
    ShowContent(tab);
}

// Reads the shared store, not the `lastVoice` field that each list item has, so the caller need
// not know which item was selected.
std::string EncyclopediaScene::lastVoice() const { return LastVoiceStore; }

// Hides all three pages first and then shows at most one, which also covers the switch between
// enemies and towers, where the same unit page is hidden and shown again with other rows. A
// missing page is skipped, but the title is still set.
void EncyclopediaScene::ShowContent(int type) {
    GuideContentUnit* units = unitsContent.Get();
    GuideContentRune* runePage = runesContent.Get();
    GameplayTipsContent* tips = tipsContent.Get();
    Show(units ? units->gameObject() : nullptr, false);
    Show(runePage ? runePage->gameObject() : nullptr, false);
    Show(tips ? tips->gameObject() : nullptr, false);
    auto& hub = BaseData::Instance();
    switch (type) {
    case int(ContentType::Tip):
        SetText(titleLb_.Get(), LocalizeUtils::GetText("default/guide_name_gameplaytips"));
        if (tips) {
            // The tips are set while the page is still hidden; the unit and rune pages are shown
            // first and filled afterwards.
            tips->SetData();
            Show(tips->gameObject(), true);
        }
        break;
    case int(ContentType::Enemy): {
        SetText(titleLb_.Get(), LocalizeUtils::GetText("default/guide_name_enemys"));
        // The difficulty lives on the unit page, not on the scene; without that page the normal
        // table is used.
        const Data::DifficultyType d = units ? units->selectedDifficulty : Data::DifficultyType::NORMAL;
        const LocalDataType table = d == Data::DifficultyType::HELL        ? LocalDataType::EnemyChallenge
                                    : d == Data::DifficultyType::NIGHTMARE ? LocalDataType::EnemyHard
                                                                           : LocalDataType::EnemyNormal;
        // The enemy rows are read again on every call because the table depends on the difficulty.
        // The old list is cleared only once new rows have arrived, so when the table is absent or
        // yields nothing, the previous enemies stay on show.
        if (hub.HasLocalData(table))
            if (auto rows = hub.GetAllLocalData<BaseUnitData>(table)) {
                listEnemy.clear();
                // Ids in this list are left out of the guide, as are null rows; the remaining rows
                // keep their table order.
                const auto& ignore = ConfigStatics::enemyIgnoreGuide;
                for (auto& r : *rows)
                    if (r && std::find(ignore.begin(), ignore.end(), r->Id) == ignore.end()) listEnemy.push_back(r);
            }
        if (units) {
            Show(units->gameObject(), true);
            units->SetUnits(listEnemy);
        }
        break;
    }
    case int(ContentType::Tower):
        SetText(titleLb_.Get(), LocalizeUtils::GetText("default/guide_name_towers"));
        // Tower rows do not depend on the difficulty, so they are read once and kept. An empty
        // result is not remembered: the next visit to the tab tries again. The order of the tables
        // sets the order in the list, and rows for which TowerKind is negative are dropped.
        if (listTower.empty())
            for (LocalDataType t : {LocalDataType::Archer, LocalDataType::Barrack, LocalDataType::Mage, LocalDataType::Golem})
                if (hub.HasLocalData(t))
                    if (auto rows = hub.GetAllLocalData<BaseUnitData>(t))
                        for (auto& r : *rows)
                            if (r && TowerKind(*r) >= 0) listTower.push_back(r);
        if (units) {
            Show(units->gameObject(), true);
            units->SetUnits(listTower);
        }
        break;
    case int(ContentType::Rune):
        SetText(titleLb_.Get(), LocalizeUtils::GetText("default/guide_name_runes"));
        // Kept after the first successful read, like the towers; an empty list is read again at
        // the next visit.
        if (runes.empty() && hub.HasLocalData(LocalDataType::RuneItem))
            if (auto rows = hub.GetAllLocalData<RuneItemData>(LocalDataType::RuneItem))
                for (auto& r : *rows)
                    if (r) runes.push_back(r);
        if (runePage) {
            Show(runePage->gameObject(), true);
            runePage->SetRunes(runes);
        }
        break;
    // Reached with -1 when a refresh or a difficulty event comes while no tab is open. All pages
    // have been hidden by then, and the title keeps its last text.
    default: Log::Warning("nothing to show");
    }
}

void EncyclopediaScene::OnSelectUnit(int i) {
    // Selects without scrolling the list, hence the duration of 0.
    if (GuideContentUnit* u = unitsContent.Get()) u->Select(i, false, 0);
}

// Only forwards to the unit page, which owns the difficulty. The rows change when the
// OnChangeDifficulty event reaches HandleChangeDifficulty and ShowContent reads the selected
// difficulty anew.
void EncyclopediaScene::OnClickNextDifficulty() {
    if (GuideContentUnit* u = unitsContent.Get()) u->OnClickNextDifficulty();
}
void EncyclopediaScene::OnClickPrevDifficulty() {
    if (GuideContentUnit* u = unitsContent.Get()) u->OnClickPrevDifficulty();
}
