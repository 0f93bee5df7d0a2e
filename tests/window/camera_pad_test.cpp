// The camera pad takes the drags that start on it and on nothing drawn over it.

#include "app/camera_pad.hpp"

#include <gtest/gtest.h>

#include "../platform/fixture.hpp"
#include "app/ui_layout.hpp"
#include "platform/ui.hpp"

namespace {

struct Pad {
    std::unique_ptr<hw::Engine> e = hwtest::testEngine();
    hw::SceneObject& canvas = e->scene().createObject("Canvas");
    hw::SceneObject& pad = e->scene().createObject("CameraDrag", &canvas);
    hw::SceneObject& button = e->scene().createObject("ResetBtn", &canvas);
    hw::CameraPad router;
    hw::OnScreenDriving out;
    // Twice the reference size: a screen pixel is half a reference pixel.
    glm::vec2 screen{2560, 1440};

    Pad() {
        canvas.addComponent<hw::Canvas>();
        auto& rt = pad.addComponent<hw::RectTransform>();
        rt.anchorMin = {0.3f, 0.3f};
        rt.anchorMax = {0.7f, 0.8f};
        rt.sizeDelta = {0, 0};
        pad.addComponent<hw::CameraDragArea>();
        auto& b = button.addComponent<hw::RectTransform>();
        b.sizeDelta = {100, 100};  // in the middle of the pad
        button.addComponent<hw::Button>();
    }
    std::vector<hw::UiElement> elements() const { return hw::layoutCanvases(e->scene(), screen); }
    // A pointer's drag from `from` by `by` screen pixels, and what the pad wrote then.
    bool drag(int pointer, glm::vec2 from, glm::vec2 by) {
        bool took = router.down(pointer, from, elements());
        router.move(pointer, from + by * 0.5f);
        router.move(pointer, from + by);
        router.update(out);
        return took;
    }
};

TEST(CameraPad, ADragStartingOnThePadFeedsTheOrbitOneOnAButtonDoesNot) {
    struct Case {
        const char* name;
        glm::vec2 from;
        bool takes;
    } cases[] = {
        {"pad", {1000, 600}, true},
        {"button over the pad", {1280, 720}, false},
        {"outside the pad", {200, 200}, false},
    };
    for (auto& c : cases) {
        Pad p;
        EXPECT_EQ(p.drag(-1, c.from, {80, -40}), c.takes) << c.name;
        EXPECT_EQ(p.out.cameraHeld, c.takes) << c.name;
        glm::vec2 want = c.takes ? glm::vec2(40, -20) : glm::vec2(0);  // reference pixels
        EXPECT_EQ(p.out.cameraDrag, want) << c.name;
        p.router.up(-1);
        p.router.update(p.out);
        EXPECT_FALSE(p.out.cameraHeld) << c.name;
        EXPECT_EQ(p.out.cameraDrag, glm::vec2(0)) << c.name;
    }
}

TEST(CameraPad, AHiddenOrDisabledPadTakesNothingAndLetsGoMidDrag) {
    Pad p;
    p.pad.getComponent<hw::CameraDragArea>()->setEnabled(false);
    EXPECT_FALSE(p.drag(3, {1000, 600}, {10, 0}));
    p.pad.getComponent<hw::CameraDragArea>()->setEnabled(true);
    auto all = p.elements();
    EXPECT_TRUE(p.router.down(3, {1000, 600}, all));
    EXPECT_TRUE(p.router.down(4, {1600, 600}, all));
    p.router.move(3, {1020, 600});
    p.router.move(4, {1620, 610});  // a second finger adds its own drag
    p.router.update(p.out);
    EXPECT_EQ(p.out.cameraDrag, glm::vec2(20, 5));
    p.pad.setActive(false);  // a cut-scene hides the pad under the fingers
    p.router.move(3, {1200, 600});
    p.router.update(p.out);
    EXPECT_FALSE(p.out.cameraHeld);
    EXPECT_EQ(p.out.cameraDrag, glm::vec2(0));
    EXPECT_FALSE(p.router.holding(3));
}

}  // namespace
