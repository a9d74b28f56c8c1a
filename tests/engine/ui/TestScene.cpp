/*
 * Builds a demonstration scene in code, with its objects hanging under one root, and registers the
 * builder by name so that a scene load can run it. World objects such as the camera, sprites, bolt
 * and sparks come first, then a canvas with its widgets, placed through two small helpers. The
 * last step hands the fill image and the bolt to a motion component on the root, which animates
 * both from its update. The list is fed by a data source that outlives the scene.
 */
#include "tests/engine/ui/TestScene.h"

#include <cmath>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine::ui {
namespace {
// Turns a radial fill round and round, and re-strikes the bolt now and then.
class TestSceneMotion : public Component {
public:
    Image* fill = nullptr;
    LineRenderer* bolt = nullptr;
    void Update() override {
        // Unscaled time, so a change of the time scale does not alter the turning speed.
        float t = static_cast<float>(Time::unscaledTime());
        // The remainder keeps the amount below 1, and a full turn takes 4 seconds: t = 5 gives
        // 1.25 and so a fill of 0.25.
        if (fill) fill->SetFillAmount(std::fmod(t * 0.25f, 1.0f));
        // The bolt is set again on every sixth frame. The frame count goes in as the last
        // argument, so each strike passes a different value.
        if (bolt && Time::frameCount() % 6 == 0)
            bolt->SetBolt({-4, 2.5f, 0}, {4, 2.5f, 0}, 14, 0.35f, static_cast<uint32_t>(Time::frameCount()));
    }
};

// Keeps no state, so one instance can serve several lists. The 40 rows of height 44 come to 1760
// before spacing, far more than the 420 high list can show at once.
class TestRows : public IListDataSource {
public:
    int GetNumberOfCells(RecyclingListView&) override { return 40; }
    float GetCellViewSize(RecyclingListView&, int) override { return 44; }
    Object* GetCellView(RecyclingListView& list, int i, int) override {
        // Building sits in the lambda and the text is set outside it, so a row object that was
        // used for another index still gets the text for this one.
        Object* v = list.GetCellView("row", [&] {
            Object* o = Object::Create("Row", list.contentRect()->gameObject());
            o->AddComponent<Image>()->SetColor({0.15f, 0.18f, 0.25f, 0.9f});
            Object* l = Object::Create("Label", o);
            auto* rt = RectTransform::Of(l);
            rt->Stretch();
            // On stretched anchors the size is relative to the parent, so -20 makes the label 20
            // units narrower than the row.
            rt->SetSizeDelta({-20, 0});
            auto* t = l->AddComponent<Text>();
            t->SetFontSize(22);
            t->SetAlignment(TextAnchor::MiddleLeft);
            return o;
        });
        // The index counts from 0 and the shown number from 1. The child name has to match the one
        // given in the lambda above, since the result is used without a null check.
        v->FindChild("Label")->GetComponent<Text>()->SetText("Row <color=#FFD040>" + std::to_string(i + 1) + "</color>");
        return v;
    }
};

// Both anchor corners get the same point and the pivot is the middle, so the rect keeps the given
// size and pos is the offset of its centre from that point of the parent.
Object* Ui(const std::string& name, Object* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
    Object* o = Object::Create(name, parent);
    RectTransform::Of(o)->Set(anchor, anchor, {0.5f, 0.5f}, pos, size);
    return o;
}

// The text fills its parent and is no raycast target, so it does not take the pointer from the
// widget it covers, such as the button.
Text* Label(Object* parent, const std::string& text, int size) {
    Object* o = Object::Create("Label", parent);
    RectTransform::Of(o)->Stretch();
    auto* t = o->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetAlignment(TextAnchor::MiddleCenter);
    t->SetRaycastTarget(false);
    return t;
}
} // namespace

void RegisterTestScene() {
    // Does nothing without a current runtime, so one has to exist before this is called.
    if (Runtime* rt = Runtime::Current()) rt->RegisterScene(kTestSceneName, BuildTestScene);
}

void BuildTestScene(Scene&) {
    Object* root = Object::Create(kTestSceneName);
    Object::Create("EventSystem", root)->AddComponent<EventSystem>();

    Object* camObj = Object::Create("Main Camera", root);
    camObj->SetTag("MainCamera");
    camObj->SetLocalPosition({0, 0, -10});
    auto* cam = camObj->AddComponent<Camera>();
    cam->SetOrthographicSize(5.76f);
    cam->SetBackgroundColor({0.16f, 0.22f, 0.18f, 1});

    const char* sprites[] = {"towers/archer_1", "towers/barrack_1", "towers/mage_1", "towers/golem_1",
                             "enemies/goblin", "enemies/orc", "heroes/hero_1", "items/meteor"};
    // The bound has to match the number of sprite names above.
    for (int i = 0; i < 8; ++i) {
        Object* s = Object::Create(sprites[i], root);
        // Columns run from -5.25 to 5.25 and so are centred on x = 0, with odd ones set lower.
        // Below, z follows y: the lower row at z = -0.06 is nearer to the camera at z = -10 than
        // the upper one at 0.02.
        float x = -5.25f + 1.5f * i, y = (i % 2) ? -0.6f : 0.2f;
        s->SetLocalPosition({x, y, y / 10});
        s->AddComponent<SpriteRenderer>()->SetSprite(sprites[i]);
        auto* name = Object::Create("Name", s);
        name->SetLocalPosition({0, -0.75f, 0});
        auto* tm = name->AddComponent<TextMesh>();
        tm->SetText(sprites[i]);
        tm->SetFontSize(18);
        tm->SetSortingOrder(10);
    }
    Object* boltObj = Object::Create("Bolt", root);
    auto* bolt = boltObj->AddComponent<LineRenderer>();
    bolt->SetWidth(0.08f, 0.03f);
    bolt->SetColors({0.7f, 0.9f, 1, 1}, {1, 1, 1, 0.6f});
    bolt->SetMaterial("");
    Object* sparks = Object::Create("Sparks", root);
    // Switched off while the emitter is added and set up, so that activation finds the settings
    // already in place.
    sparks->SetActive(false);
    sparks->SetLocalPosition({0, -3, 0});
    auto* ps = sparks->AddComponent<ParticleEmitter>();
    ps->settings().rate = 40;
    ps->settings().speed = 2;
    ps->settings().angle = 90;
    ps->settings().spread = 60;
    ps->settings().gravity = {0, -2};
    ps->settings().startColor = {1, 0.8f, 0.2f, 1};
    // Alpha ends at 0, so a spark fades out while its colour shifts.
    ps->settings().endColor = {1, 0.2f, 0.1f, 0};
    ps->settings().size = 0.12f;
    sparks->SetActive(true);

    Object* canvasObj = Object::Create("Canvas", root);
    canvasObj->AddComponent<Canvas>()->SetSortingOrder(1);
    // Anchored to the top centre: the centre lies 50 below the edge and the rect is 70 high, which
    // leaves a gap of 15 above it.
    Object* title = Ui("Title", canvasObj, {0.5f, 1}, {0, -50}, {900, 70});
    Text* tt = Label(title, "gatewatch engine test", 44);
    tt->gameObject()->AddComponent<Outline>()->SetEffectColor({0, 0, 0, 0.9f});
    auto* grad = tt->gameObject()->AddComponent<Gradient2>();
    grad->SetColors({1, 0.95f, 0.6f, 1}, {1, 0.6f, 0.2f, 1});

    Object* btnObj = Ui("Press", canvasObj, {0, 0}, {150, 80}, {220, 70});
    btnObj->AddComponent<Image>()->SetColor({0.2f, 0.45f, 0.8f, 1});
    auto* btn = btnObj->AddComponent<Button>();
    Text* bl = Label(btnObj, "Press me", 28);
    // The click handler outlives this function, so it holds a reference that can be asked on each
    // click whether the label still exists, and a counter shared by all copies of the handler.
    Ref<Text> label(bl);
    auto presses = std::make_shared<int>(0);
    btn->onClick().AddListener([label, presses] {
        // Counts up before the text is made, so the first click reads "Pressed 1".
        if (Text* t = label.Get()) t->SetText("Pressed " + std::to_string(++*presses));
    });

    Object* togObj = Ui("Toggle", canvasObj, {0, 0}, {320, 80}, {70, 70});
    togObj->AddComponent<Image>()->SetColor({0.9f, 0.9f, 0.9f, 1});
    Object* mark = Ui("Mark", togObj, {0.5f, 0.5f}, {0, 0}, {44, 44});
    auto* markImg = mark->AddComponent<Image>();
    markImg->SetColor({0.2f, 0.7f, 0.3f, 1});
    auto* tog = togObj->AddComponent<Toggle>();
    // The mark is handed over before the toggle is turned on, so the toggle already has its
    // graphic when its state is set.
    tog->SetGraphic(markImg);
    tog->SetIsOn(true);

    Object* fillObj = Ui("Cooldown", canvasObj, {0, 0}, {440, 80}, {80, 80});
    auto* fill = fillObj->AddComponent<Image>();
    fill->SetSprite("ui/skill_icon");
    fill->SetType(ImageType::Filled);
    fill->SetFillMethod(FillMethod::Radial360);
    fill->SetFillOrigin(2);

    // The centre is 170 left of the canvas edge and half the width is 150, so 20 units stay free
    // on the right.
    Object* listObj = Ui("List", canvasObj, {1, 0.5f}, {-170, -40}, {300, 420});
    listObj->AddComponent<Image>()->SetColor({0, 0, 0, 0.45f});
    auto* list = listObj->AddComponent<RecyclingListView>();
    list->SetSpacing(4);
    // The list gets a plain pointer, so the source is static and stays valid for as long as a list
    // may ask it. Later builds of the scene share it.
    static TestRows rows;
    list->SetDataSource(&rows);

    // Added last, when both of its targets exist. It keeps plain pointers to objects under the
    // same root.
    auto* motion = root->AddComponent<TestSceneMotion>();
    motion->fill = fill;
    motion->bolt = bolt;
}

} // namespace engine::ui
