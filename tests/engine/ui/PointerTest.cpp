/*
 * Checks which UI object a pointer position hits, and what a press there sets off. The tests lay
 * out boxes under the fixture's root, then either ask EventSystem for the object at a point or
 * send presses through events, directly or by stepping rt with simulated input. Box offsets count
 * from the parent's centre, and {640, 360} is the centre of the 1280x720 screen with y growing
 * upwards. Listeners count clicks in locals captured by reference, so a landed press can be told
 * apart from one that ran something.
 */
#include "UiFixture.h"

using namespace engine;
using namespace engine::ui;

TEST_F(UiTest, TopmostElementTakesThePress) {
    auto* back = Box("Back", root, {0, 0}, {400, 400});
    auto* front = Box("Front", root, {0, 0}, {100, 100});
    // Spans x 765..815, so it lies inside Back (440..840) but clear of Front (590..690) and of the
    // centre; that is why the centre gives two hits, not three.
    auto* child = Box("Child", back, {150, 0}, {50, 50}); // drawn after Back, before Front
    Vec2 centre{640, 360};
    auto hits = EventSystem::RaycastAll(centre);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].object, front);
    EXPECT_EQ(hits[1].object, back);
    EXPECT_EQ(EventSystem::TopmostAt({640 + 150, 360}), child);
    EXPECT_EQ(EventSystem::TopmostAt({10, 10}), nullptr);

    // Raycast targets off and inactive objects let the pointer through.
    front->GetComponent<Image>()->SetRaycastTarget(false);
    EXPECT_EQ(EventSystem::TopmostAt(centre), back);
    // Front already lets the pointer through, so with Back gone nothing is left at the centre.
    back->SetActive(false);
    EXPECT_EQ(EventSystem::TopmostAt(centre), nullptr);
}

TEST_F(UiTest, CanvasOrderDecidesBetweenCanvases) {
    auto* otherRoot = Object::Create("Popup");
    auto* other = otherRoot->AddComponent<Canvas>();
    auto* a = Box("A", root, {0, 0}, {100, 100});
    auto* b = Box("B", otherRoot, {0, 0}, {100, 100});
    // A and B cover the same pixels, so only the sorting orders, 5 against 1 and then 5 against
    // 10, can decide the hit.
    canvas->SetSortingOrder(5);
    other->SetSortingOrder(1);
    EXPECT_EQ(EventSystem::TopmostAt({640, 360}), a);
    other->SetSortingOrder(10);
    EXPECT_EQ(EventSystem::TopmostAt({640, 360}), b);
    // Switching the raycaster off lets touches through to the canvas below.
    otherRoot->GetComponent<GraphicRaycaster>()->SetEnabled(false);
    EXPECT_EQ(EventSystem::TopmostAt({640, 360}), a);
    // A canvas group that does not block behaves the same.
    otherRoot->GetComponent<GraphicRaycaster>()->SetEnabled(true);
    // The raycaster has to be on again by now, or A would win for the earlier reason and the group
    // would go untested.
    otherRoot->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    EXPECT_EQ(EventSystem::TopmostAt({640, 360}), a);
}

TEST_F(UiTest, MaskClipsHitTests) {
    auto* view = Box("View", root, {0, 0}, {100, 100});
    view->AddComponent<RectMask2D>();
    // Item spans y 390..490 and View 310..410, so 400 is inside both while 430 is inside Item
    // alone.
    auto* item = Box("Item", view, {0, 80}, {100, 100}); // mostly above the view
    EXPECT_EQ(EventSystem::TopmostAt({640, 400}), item);   // inside the view
    EXPECT_EQ(EventSystem::TopmostAt({640, 430}), nullptr); // outside the mask
}

TEST_F(UiTest, PressingAButtonByPathRunsItsListeners) {
    auto* panel = Object::Create("Panel", root);
    RectTransform::Of(panel)->SetSizeDelta({600, 400});
    auto* btnObj = Box("Play", panel, {0, -100}, {200, 80});
    auto* btn = btnObj->AddComponent<Button>();
    auto* label = Object::Create("Label", btnObj);
    RectTransform::Of(label)->Stretch();
    label->AddComponent<Text>()->SetText("Play");
    int clicks = 0;
    btn->onClick().AddListener([&] { ++clicks; });

    Object* found = FindByPath("Screen/Panel/Play");
    ASSERT_EQ(found, btnObj);
    EXPECT_TRUE(events->ClickObject(found));
    EXPECT_EQ(clicks, 1);
    // Pressing the label reaches the button above it.
    EXPECT_TRUE(events->ClickObject(label));
    EXPECT_EQ(clicks, 2);

    // Not interactable: the press still lands on it, but nothing runs, and its graphics take
    // the disabled tint.
    btn->SetInteractable(false);
    // The result says that the press landed, not that a listener ran; Press() below returns false
    // for the same disabled button.
    EXPECT_TRUE(events->ClickObject(found));
    EXPECT_FALSE(btn->Press());
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(label->GetComponent<Text>()->tint(), btn->colors().disabledColor);
    btn->SetInteractable(true);
    EXPECT_EQ(label->GetComponent<Text>()->tint(), Color::White());

    // A popup over the button takes the press.
    auto* cover = Box("Shield", root, {0, 0}, {1280, 720});
    EXPECT_FALSE(events->ClickObject(found));
    cover->SetActive(false);
    EXPECT_TRUE(btn->Press());
    EXPECT_EQ(clicks, 3);
}

TEST_F(UiTest, ReleaseElsewhereIsNoClick) {
    auto* btnObj = Box("Ok", root, {0, 0}, {100, 100});
    int clicks = 0;
    btnObj->AddComponent<Button>()->onClick().AddListener([&] { ++clicks; });
    events->PointerDown({640, 360});
    // The button spans x 590..690 and y 310..410, so this release falls outside it.
    events->PointerUp({900, 100});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(events->Click({640, 360}), btnObj);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, FramesRouteSimulatedInput) {
    auto* btnObj = Box("Ok", root, {0, 0}, {100, 100});
    int clicks = 0;
    btnObj->AddComponent<Button>()->onClick().AddListener([&] { ++clicks; });
    rt->Step();
    // Simulated input takes effect in the next Step, so press and release get a frame each and the
    // state between them can be checked.
    Input::SimulateMouseDown({640, 360});
    rt->Step();
    EXPECT_TRUE(events->pointerOverUI());
    EXPECT_EQ(clicks, 0);
    // Moved by 5 and 2 pixels but still on the button, so it counts as a click.
    Input::SimulateMouseUp({645, 362});
    rt->Step();
    EXPECT_EQ(clicks, 1);
    // A press on empty space belongs to the world.
    Input::SimulateMouseDown({10, 10});
    rt->Step();
    EXPECT_FALSE(events->pointerOverUI());
    Input::SimulateMouseUp({10, 10});
    rt->Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, ToggleGroupKeepsOneOn) {
    auto* groupObj = Object::Create("Tabs", root);
    RectTransform::Of(groupObj)->SetSizeDelta({600, 100});
    auto* group = groupObj->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<int> changes(3, 0);
    for (int i = 0; i < 3; ++i) {
        auto* o = Box("Tab" + std::to_string(i), groupObj, {-200.0f + 200.0f * i, 0}, {150, 80});
        auto* mark = Box("Mark", o, {0, 0}, {20, 20});
        auto* t = o->AddComponent<Toggle>();
        t->SetGraphic(mark->GetComponent<Image>());
        t->SetGroup(group);
        // The index is captured by value because i changes with each pass, while changes is shared
        // by all three listeners.
        t->onValueChanged().AddListener([&changes, i](bool) { ++changes[i]; });
        toggles.push_back(t);
    }
    toggles[0]->SetIsOn(true);
    EXPECT_TRUE(events->ClickObject(toggles[2]->gameObject()));
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[2]->isOn());
    // Toggle 0 went on and was then switched off by the group (2 changes), toggle 1 was never
    // touched, and toggle 2 went on once.
    EXPECT_EQ(changes, (std::vector<int>{2, 0, 1}));
    EXPECT_FALSE(toggles[0]->graphic()->enabled());
    EXPECT_TRUE(toggles[2]->graphic()->enabled());
    // Without switch-off the chosen toggle stays on when tapped again.
    EXPECT_TRUE(events->ClickObject(toggles[2]->gameObject()));
    EXPECT_TRUE(toggles[2]->isOn());
    EXPECT_EQ(group->ActiveToggles().size(), 1u);
    group->SetAllowSwitchOff(true);
    // Press() works without a pointer position; the same toggle refused to go off until switch-off
    // was allowed.
    toggles[2]->Press();
    EXPECT_FALSE(group->AnyTogglesOn());
    // A toggle outside any group flips.
    auto* solo = Box("Solo", root, {0, 300}, {50, 50})->AddComponent<Toggle>();
    EXPECT_TRUE(events->ClickObject(solo->gameObject()));
    EXPECT_TRUE(solo->isOn());
    EXPECT_TRUE(events->ClickObject(solo->gameObject()));
    EXPECT_FALSE(solo->isOn());
}

TEST_F(UiTest, ExceptionInAListenerIsLogged) {
    auto* btnObj = Box("Bad", root, {0, 0}, {100, 100});
    btnObj->AddComponent<Button>()->onClick().AddListener([] { throw std::runtime_error("boom"); });
    // Must exist before the click, since the message is logged while the click is handled.
    ConsoleCapture cap;
    // The exception stops at the event dispatch: the caller still gets true, and the log carries
    // the handler's name and the exception's text.
    EXPECT_TRUE(events->ClickObject(btnObj));
    EXPECT_TRUE(cap.Contains("[UI] Exception in OnPointerClick: boom"));
}
