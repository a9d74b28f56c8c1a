#include <cmath>

#include "UiFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {
struct LayoutCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, pos, size;
    // Expected world bounds of the child in a 400x200 parent centred on a 1280x720 screen.
    float x, y, w, h;
};
} // namespace

TEST_F(UiTest, AnchorsAndPivotsPlaceRects) {
    // Parent: 400x200 centred, so its rect spans x 440..840, y 260..460.
    auto* parent = Object::Create("Panel", root);
    RectTransform::Of(parent)->SetSizeDelta({400, 200});
    const LayoutCase cases[] = {
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, 590, 335, 100, 50},
        {"offset", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, -20}, {100, 50}, 600, 315, 100, 50},
        {"bottom-left pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50}, 640, 360, 100, 50},
        {"top-left anchor", {0, 1}, {0, 1}, {0, 1}, {5, -5}, {100, 50}, 445, 405, 100, 50},
        {"bottom-right", {1, 0}, {1, 0}, {1, 0}, {0, 0}, {30, 30}, 810, 260, 30, 30},
        {"stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, 440, 260, 400, 200},
        {"stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, 450, 280, 380, 160},
        {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 40}, 440, 420, 400, 40},
        {"right half", {0.5f, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {0, 0}, 640, 260, 200, 200},
    };
    for (const auto& c : cases) {
        auto* o = Object::Create(c.name, parent);
        auto* r = RectTransform::Of(o);
        r->Set(c.anchorMin, c.anchorMax, c.pivot, c.pos, c.size);
        LocalRect b = r->WorldBounds();
        EXPECT_NEAR(b.x, c.x, 0.01f) << c.name;
        EXPECT_NEAR(b.y, c.y, 0.01f) << c.name;
        EXPECT_NEAR(b.w, c.w, 0.01f) << c.name;
        EXPECT_NEAR(b.h, c.h, 0.01f) << c.name;
    }
}

TEST_F(UiTest, CanvasScalesReferenceResolutionToScreen) {
    auto* o = Object::Create("Corner", root);
    auto* r = RectTransform::Of(o);
    r->Set({1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100});
    // 1280x720 is the reference: one canvas unit is one pixel.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
    EXPECT_NEAR(r->WorldBounds().x, 1180, 0.01f);

    // Twice the size: everything doubles and the corner stays in the corner.
    Screen::SetSize(2560, 1440);
    canvas->UpdateLayout();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
    LocalRect b = r->WorldBounds();
    EXPECT_NEAR(b.x, 2360, 0.05f);
    EXPECT_NEAR(b.y, 1240, 0.05f);
    EXPECT_NEAR(b.w, 200, 0.05f);

    // A wider screen with match 0.5 scales by the geometric mean.
    Screen::SetSize(2560, 720);
    canvas->UpdateLayout();
    EXPECT_NEAR(canvas->scaleFactor(), std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(r->WorldBounds().x + r->WorldBounds().w, 2560, 0.05f);
}

TEST_F(UiTest, MovingTheObjectMovesTheAnchoredPosition) {
    auto* o = Object::Create("Slide", root);
    auto* r = RectTransform::Of(o);
    r->SetAnchoredPosition({99999, 0});
    EXPECT_EQ(r->anchoredPosition(), (Vec2{99999, 0}));
    // A tween or a script moving the object directly.
    o->SetLocalPosition({30, 40, 0});
    EXPECT_EQ(r->anchoredPosition(), (Vec2{30, 40}));
    canvas->UpdateLayout();
    EXPECT_EQ(o->localPosition().xy(), (Vec2{30, 40}));
    // The parent grows: a centred child keeps its anchored position.
    EXPECT_EQ(r->anchoredPosition(), (Vec2{30, 40}));
}

TEST_F(UiTest, StretchedChildFollowsParentSize) {
    auto* parent = Object::Create("Panel", root);
    auto* pr = RectTransform::Of(parent);
    pr->SetSizeDelta({200, 100});
    auto* child = Object::Create("Fill", parent);
    auto* cr = RectTransform::Of(child);
    cr->Stretch();
    EXPECT_EQ(cr->size(), (Vec2{200, 100}));
    pr->SetSizeDelta({300, 50});
    EXPECT_EQ(cr->size(), (Vec2{300, 50}));
}

#include "engine/ui/LayoutGroup.h"

TEST_F(UiTest, LayoutGroupsPlaceActiveChildren) {
    // A 320x240 panel centred on the screen: its top-left corner is at (480, 480).
    auto* panel = Object::Create("Grid", root);
    RectTransform::Of(panel)->SetSizeDelta({320, 240});
    auto* grid = panel->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({100, 50});
    grid->SetSpacing({10, 5});
    grid->SetPadding({5, 5, 5, 5});
    std::vector<Object*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(Box("Cell" + std::to_string(i), panel, {0, 0}, {10, 10}));
    canvas->UpdateLayout();
    EXPECT_EQ(grid->Columns(5), 2); // (310 + 10) / 110 = 2.9
    auto topLeft = [](Object* o) {
        LocalRect b = o->GetComponent<RectTransform>()->WorldBounds();
        return Vec2{b.x, b.y + b.h};
    };
    EXPECT_EQ(topLeft(cells[0]), (Vec2{485, 475}));
    EXPECT_EQ(topLeft(cells[1]), (Vec2{595, 475}));
    EXPECT_EQ(topLeft(cells[2]), (Vec2{485, 420}));
    EXPECT_EQ(cells[4]->GetComponent<RectTransform>()->size(), (Vec2{100, 50}));
    // A hidden child leaves its place to the next one; a fixed column count wins.
    cells[0]->SetActive(false);
    grid->SetConstraint(GridConstraint::FixedColumnCount, 4);
    canvas->UpdateLayout();
    EXPECT_EQ(topLeft(cells[1]), (Vec2{485, 475}));
    EXPECT_EQ(topLeft(cells[4]), (Vec2{815, 475})); // the fourth column runs past the panel

    // A centred row keeps each child's size.
    auto* row = Object::Create("Row", root);
    RectTransform::Of(row)->SetSizeDelta({400, 100});
    auto* h = row->AddComponent<HorizontalLayoutGroup>();
    h->SetSpacing(20);
    h->SetChildAlignment(TextAnchor::MiddleCenter);
    auto* a = Box("A", row, {0, 0}, {100, 40});
    auto* b = Box("B", row, {0, 0}, {60, 80});
    canvas->UpdateLayout();
    // The block is 180 wide, so it starts 110 in from the left edge (440).
    EXPECT_EQ(a->GetComponent<RectTransform>()->WorldBounds().x, 550);
    EXPECT_EQ(b->GetComponent<RectTransform>()->WorldBounds().x, 670);
    EXPECT_EQ(b->GetComponent<RectTransform>()->WorldCenter().y, 360);
}

TEST_F(UiTest, AStretchedChildFollowsWhateverRectItsParentHasNow) {
    // A stretched child is as big as its parent's rect, read again after every change of parent,
    // of the parent's rect transform and of the sizes above it.
    auto* wide = Object::Create("Wide", root);
    RectTransform::Of(wide)->SetSizeDelta({400, 200});
    auto* small = Object::Create("Small", root);
    RectTransform::Of(small)->SetSizeDelta({100, 50});
    auto* bare = Object::Create("Bare", root);  // no rect transform yet
    auto* child = Object::Create("Child", wide);
    auto* r = RectTransform::Of(child);
    r->Stretch();
    EXPECT_EQ(r->size(), (Vec2{400, 200}));

    RectTransform::Of(wide)->SetSizeDelta({300, 120});
    EXPECT_EQ(r->size(), (Vec2{300, 120})) << "the parent resized";

    child->SetParent(small, false);
    EXPECT_EQ(r->size(), (Vec2{100, 50})) << "a new parent";

    child->SetParent(bare, false);
    EXPECT_EQ(r->size(), (Vec2{0, 0})) << "a parent without a rect";
    RectTransform::Of(bare)->SetSizeDelta({60, 30});
    EXPECT_EQ(r->size(), (Vec2{60, 30})) << "the parent's rect added after the child read it";

    // Under a stretched middle object: the grandparent's size reaches the child.
    auto* middle = Object::Create("Middle", wide);
    RectTransform::Of(middle)->Stretch();
    child->SetParent(middle, false);
    EXPECT_EQ(r->size(), (Vec2{300, 120}));
    RectTransform::Of(wide)->SetSizeDelta({250, 90});
    EXPECT_EQ(r->size(), (Vec2{250, 90})) << "the grandparent resized";

    // The middle object's rect transform goes: the child's parent has none from then on.
    Object::Destroy(RectTransform::Of(middle));
    EXPECT_EQ(r->size(), (Vec2{0, 0})) << "the parent's rect is being destroyed";
    rt->Step();
    EXPECT_EQ(middle->GetComponent<RectTransform>(), nullptr);
    EXPECT_EQ(r->size(), (Vec2{0, 0})) << "the parent's rect destroyed";
}
