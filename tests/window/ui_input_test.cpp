// Widget layout on screen and what pointers do to widgets and the driving controls.

#include <gtest/gtest.h>

#include "../platform/fixture.hpp"
#include "app/driving_widgets.hpp"
#include "app/ui_layout.hpp"
#include "platform/ui.hpp"

namespace {

// An engine whose scene holds one canvas for the tests to fill with widgets. The engine must stay
// declared before the canvas, because the canvas is created from its scene.
struct Ui {
    std::unique_ptr<hw::Engine> e = hwtest::testEngine();
    hw::SceneObject& canvas = e->scene().createObject("Canvas");
    Ui() { canvas.addComponent<hw::Canvas>(); }
    // Without a parent the widget hangs on the canvas. The anchors stay at their defaults, which
    // put pos relative to the middle of the screen with y upward: {100, 50} on a 1280x720 screen
    // is centred at pixel (740, 310).
    hw::SceneObject& widget(const char* name, glm::vec2 pos, glm::vec2 size, hw::SceneObject* parent = nullptr) {
        auto& o = e->scene().createObject(name, parent ? parent : &canvas);
        auto& rt = o.addComponent<hw::RectTransform>();
        rt.anchoredPosition = pos;
        rt.sizeDelta = size;
        return o;
    }
    // Looks a widget up by identity and throws if the layout left it out. The reference points
    // into the given list, so that list must outlive it.
    const hw::UiElement& at(const std::vector<hw::UiElement>& all, const hw::SceneObject& o) {
        for (auto& x : all)
            if (x.object == &o) return x;
        throw std::runtime_error("not laid out");
    }
};

TEST(UiLayout, RectanglesFollowAnchorsAndScaleWithTheWindow) {
    Ui ui;
    auto& box = ui.widget("Box", {100, 50}, {200, 100});
    auto& full = ui.widget("Full", {0, 0}, {0, 0});
    full.getComponent<hw::RectTransform>()->anchorMin = {0, 0};
    // With the anchors at opposite corners and no size of its own, the widget takes the canvas's
    // whole area, whatever the window's shape.
    full.getComponent<hw::RectTransform>()->anchorMax = {1, 1};
    auto& corner = ui.widget("Corner", {-10, -10}, {40, 40});
    auto* rt = corner.getComponent<hw::RectTransform>();
    // Anchor and pivot both sit at the top right, so -10, -10 moves the widget's own top right
    // corner inward, to pixel (1270, 10) on a 1280-wide screen.
    rt->anchorMin = rt->anchorMax = rt->pivot = {1, 1};
    auto& grown = ui.widget("Grown", {0, 0}, {100, 100});
    grown.setLocalScale({1.5f, 1.5f, 1});
    // The parent's scale carries over to the child: 50 * 1.5 = 75 pixels wide, so it runs from 640
    // - 37.5 to 640 + 37.5.
    auto& child = ui.widget("Child", {0, 0}, {50, 50}, &grown);

    // Wanted rectangles are in window pixels with min at the top left. In the doubled window the
    // box's centre is 1280 + 2 * 100 = 1480 across and 720 - 2 * 50 = 620 down, with half sizes of
    // 200 and 100.
    struct Case {
        glm::vec2 screen;
        const hw::SceneObject* object;
        hw::ScreenRect want;
    } cases[] = {
        {{1280, 720}, &box, {{640 + 100 - 100, 360 - 50 - 50}, {640 + 100 + 100, 360 - 50 + 50}}},
        {{2560, 1440}, &box, {{1280, 520}, {1680, 720}}},  // twice the size, y grows downward
        {{1000, 300}, &full, {{0, 0}, {1000, 300}}},
        {{1280, 720}, &corner, {{1280 - 50, 10}, {1270, 50}}},
        {{1280, 720}, &grown, {{565, 285}, {715, 435}}},  // scaled about its pivot
        {{1280, 720}, &child, {{602.5f, 322.5f}, {677.5f, 397.5f}}},
    };
    for (auto& c : cases) {
        auto all = hw::layoutCanvases(ui.e->scene(), c.screen);
        auto& r = ui.at(all, *c.object).rect;
        EXPECT_NEAR(r.min.x, c.want.min.x, 0.01f) << c.object->name() << " at " << c.screen.x;
        EXPECT_NEAR(r.min.y, c.want.min.y, 0.01f) << c.object->name();
        EXPECT_NEAR(r.max.x, c.want.max.x, 0.01f) << c.object->name();
        EXPECT_NEAR(r.max.y, c.want.max.y, 0.01f) << c.object->name();
    }
    EXPECT_TRUE(hw::layoutCanvases(ui.e->scene(), {0, 0}).empty());  // a minimised window
    EXPECT_EQ(hw::canvasScale({0, 720}), 0.f);
    box.setActive(false);
    for (auto& x : hw::layoutCanvases(ui.e->scene(), {1280, 720})) EXPECT_NE(x.object, &box);
}

// The three events add different amounts to one counter: a press 10, a release 100 and a click 1.
// The total therefore tells which of them fired and how often.
TEST(UiPointer, ButtonsPressReleaseAndClickWhereThePointerCameUp) {
    Ui ui;
    auto& o = ui.widget("Btn", {0, 0}, {100, 100});
    auto& b = o.addComponent<hw::Button>();
    auto& rec = o.addComponent<hwtest::Recorder>();
    b.onClick.push_back({hw::Ref<hw::SceneObject>(&o), "Ping"});
    b.onPress.push_back({hw::Ref<hw::SceneObject>(&o), "Add", 10, true});
    b.onRelease.push_back({hw::Ref<hw::SceneObject>(&o), "Add", 100, true});
    auto all = hw::layoutCanvases(ui.e->scene(), {1280, 720});
    hw::UiPointer p;

    EXPECT_TRUE(p.down(-1, {640, 360}, all));
    EXPECT_TRUE(b.held());
    EXPECT_EQ(rec.Calls, 10);
    p.up(-1, {640, 360}, all);
    EXPECT_EQ(rec.Calls, 111);  // released, then clicked

    p.down(7, {640, 360}, all);
    // The second pointer adds a press and a release but no click: 111 + 10 + 100 = 221.
    p.up(7, {10, 10}, all);  // came up off the button: released, no click
    EXPECT_EQ(rec.Calls, 221);
    EXPECT_FALSE(b.held());

    // A button that is not interactable fires neither press, release nor click, so the total
    // stands still.
    b.interactable = false;
    p.down(-1, {640, 360}, all);
    p.up(-1, {640, 360}, all);
    EXPECT_EQ(rec.Calls, 221);
    EXPECT_FALSE(p.down(-1, {10, 10}, all));  // nothing there
}

TEST(UiPointer, AnImageOnTopBlocksTheButtonBelow) {
    Ui ui;
    auto& o = ui.widget("Btn", {0, 0}, {100, 100});
    auto& b = o.addComponent<hw::Button>();
    // The cover is created after the button, which puts it on top at the shared centre.
    ui.widget("Cover", {0, 0}, {300, 300}).addComponent<hw::Image>();
    auto all = hw::layoutCanvases(ui.e->scene(), {1280, 720});
    hw::UiPointer p;
    // The press counts as taken by the interface although no button reacts to it, so a caller can
    // tell it from a press on empty screen.
    EXPECT_TRUE(p.down(-1, {640, 360}, all));
    EXPECT_FALSE(b.held());
    EXPECT_EQ(p.defaultButton(all, {640, 360}), &b);  // Return still finds it
}

// The buttons are centred at x = 640 - 200 = 440 and x = 640 + 200 = 840. The choice goes by the
// last clicked button first, then the one under the pointer, then the topmost.
TEST(UiPointer, ReturnPressesTheLastClickedButtonElseTheOneUnderThePointer) {
    Ui ui;
    auto& left = ui.widget("Left", {-200, 0}, {100, 100}).addComponent<hw::Button>();
    auto& right = ui.widget("Right", {200, 0}, {100, 100}).addComponent<hw::Button>();
    auto all = hw::layoutCanvases(ui.e->scene(), {1280, 720});
    hw::UiPointer p;
    EXPECT_EQ(p.defaultButton(all, {0, 0}), &right);     // nothing clicked: the topmost
    EXPECT_EQ(p.defaultButton(all, {440, 360}), &left);  // under the pointer
    p.down(-1, {440, 360}, all);
    p.up(-1, {440, 360}, all);
    EXPECT_EQ(p.defaultButton(all, {840, 360}), &left);  // clicked last
    // The remembered button no longer qualifies once it is not interactable, so the one under the
    // pointer is chosen again.
    left.interactable = false;
    EXPECT_EQ(p.defaultButton(all, {840, 360}), &right);
}

TEST(UiPointer, TogglesFlipOnClickAndSlidersFollowTheDrag) {
    Ui ui;
    auto& t = ui.widget("Toggle", {-300, 0}, {50, 50}).addComponent<hw::Toggle>();
    // Centred at x = 840 and 400 wide, the slider spans 640 to 1040, so a press at 840 is half way
    // along and gives 5 out of 0 to 10.
    auto& so = ui.widget("Slider", {200, 0}, {400, 20});
    auto& s = so.addComponent<hw::Slider>();
    s.minValue = 0, s.maxValue = 10;
    auto all = hw::layoutCanvases(ui.e->scene(), {1280, 720});
    hw::UiPointer p;
    p.down(-1, {340, 360}, all);
    p.up(-1, {340, 360}, all);
    EXPECT_TRUE(t.isOn());
    p.down(-1, {640 + 200, 360}, all);  // the slider's middle
    EXPECT_FLOAT_EQ(s.value(), 5);
    // The drag goes on far above the slider's 20-pixel height too, as the pointer holds it until
    // the release.
    p.move(-1, {5000, 0}, all);  // dragged far off the end: clamped
    EXPECT_FLOAT_EQ(s.value(), 10);
    p.up(-1, {5000, 0}, all);
    // Had the slider still been held, x = 640 would be its left end and the value would drop to 0.
    p.move(-1, {640, 360}, all);  // no longer held
    EXPECT_FLOAT_EQ(s.value(), 10);
}

TEST(UiPointer, AButtonDestroyedWhileHeldIsForgotten) {
    Ui ui;
    auto& o = ui.widget("Btn", {0, 0}, {100, 100});
    o.addComponent<hw::Button>();
    auto all = hw::layoutCanvases(ui.e->scene(), {1280, 720});
    hw::UiPointer p;
    ASSERT_TRUE(p.down(-1, {640, 360}, all));
    EXPECT_TRUE(p.holding(-1));
    ui.e->destroy(o);
    ui.e->frame(0.016);
    // The list has to be laid out anew, since the elements of the old one still point at the
    // destroyed object.
    all = hw::layoutCanvases(ui.e->scene(), {1280, 720});
    p.up(-1, {640, 360}, all);  // must not touch the destroyed button
    EXPECT_FALSE(p.holding(-1)) << "the press ends with the release";
    EXPECT_EQ(p.defaultButton(all, {640, 360}), nullptr) << "the destroyed button is not remembered as clicked";
    p.cancelAll();
}

// Each touch has its own id and keeps the control it came down on, so several controls can be held
// at once. The state reaches out only through update, which is why one runs before each check.
TEST(DrivingWidgets, TouchButtonsAndTheWheelWriteTheOnScreenState) {
    hw::DrivingWidgets d;
    hw::OnScreenDriving out;
    glm::vec2 screen{1280, 720};
    auto l = hw::DrivingWidgets::layout(screen, 1);

    d.show(true, 0, l);
    EXPECT_TRUE(d.down(1, l.left.center()));
    EXPECT_TRUE(d.down(2, l.accelerate.center()));
    d.update(0.016, out);
    EXPECT_TRUE(out.left && out.accelerate);
    EXPECT_FALSE(out.right || out.brake);
    d.up(1);
    d.update(0.016, out);
    EXPECT_FALSE(out.left);
    EXPECT_TRUE(out.accelerate);

    // Finger 2 has not been lifted, so only the switch can have cleared the accelerator.
    d.show(true, 2, l);  // switching schemes lets go
    d.update(0.016, out);
    EXPECT_FALSE(out.accelerate);
    glm::vec2 c = l.wheelCentre;
    // Four fifths of the radius keeps the grab inside the wheel. Screen y grows downward, so the
    // offset (0, -r) is the top.
    float r = l.wheelRadius * 0.8f;
    EXPECT_TRUE(d.down(3, c + glm::vec2(0, -r)));  // grab the top
    d.move(3, c + glm::vec2(r, 0));                // a quarter turn clockwise
    EXPECT_TRUE(d.down(4, l.throttlePedal.center()));
    d.update(0.016, out);
    // The wheel reads as a fraction of its lock angle, with 1 at full lock and a clockwise turn
    // positive.
    EXPECT_NEAR(out.wheel, 90 / hw::DrivingWidgets::wheelLock, 1e-3);
    EXPECT_EQ(out.throttlePedal, 1.f);
    // The finger goes on in steps of at most about a quarter turn, to a little over 270 degrees
    // from where it grabbed, yet the reading must not pass 1.
    d.move(3, c + glm::vec2(0, r));  // on round past the bottom: held at the lock
    d.move(3, c + glm::vec2(-r, 0));
    d.move(3, c + glm::vec2(-r, -1));
    d.update(0.016, out);
    EXPECT_LE(out.wheel, 1.f);
    d.up(3);
    // Sixty updates of 0.016 s give the released wheel nearly a second to return, and it must end
    // at exactly 0.
    for (int i = 0; i < 60; ++i) d.update(0.016, out);
    EXPECT_EQ(out.wheel, 0.f);  // sprang back

    // Finger 4 still rests on the throttle pedal, so hiding the controls must let go of it, and a
    // hidden wheel takes no new touch.
    d.show(false, 2, l);
    d.update(0.016, out);
    EXPECT_EQ(out.throttlePedal, 0.f);
    EXPECT_FALSE(d.down(5, c));
}

TEST(DrivingWidgets, ThePartsFitTheRectanglesTheSceneGives) {
    // The steering area is 360 by 120, and the wheel must fit the shorter side: a radius of 120 /
    // 2 = 60 about its centre.
    hw::ScreenRect steer{{100, 500}, {460, 620}}, pedals{{900, 500}, {1140, 620}};
    auto l = hw::DrivingWidgets::layout({1280, 720}, 1, &steer, &pedals);
    for (auto* r : {&l.left, &l.right}) {
        EXPECT_TRUE(steer.contains(r->min) && steer.contains(r->max));
    }
    // The buttons and the pedals belong to different schemes, so both pairs may use the same
    // rectangle.
    for (auto* r : {&l.brake, &l.accelerate, &l.brakePedal, &l.throttlePedal}) {
        EXPECT_TRUE(pedals.contains(r->min) && pedals.contains(r->max));
    }
    EXPECT_LT(l.left.max.x, l.right.min.x);
    EXPECT_LT(l.brake.max.x, l.accelerate.min.x);
    EXPECT_EQ(l.wheelCentre, steer.center());
    EXPECT_FLOAT_EQ(l.wheelRadius, 60);
    hw::ScreenRect none{{10, 10}, {10, 10}};  // an empty rectangle: controls of no size
    auto z = hw::DrivingWidgets::layout({1280, 720}, 1, &none, &none);
    EXPECT_EQ(z.left.size(), glm::vec2(0));
    EXPECT_EQ(z.wheelRadius, 0.f);
}

}  // namespace
