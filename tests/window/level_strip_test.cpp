// The level strip of the front end as the window takes the player's input: every open level can
// be brought on screen by a drag, the mouse wheel or the arrow keys, and then clicked.

#include <gtest/gtest.h>

#include "app/game.hpp"
#include "app/ui_layout.hpp"
#include "frontend/LevelSelection.hpp"
#include "platform/scene_object.hpp"

namespace {

struct LevelStrip {
    std::unique_ptr<hw::Engine> e;
    glm::vec2 screen;
    hw::UiPointer pointer;

    LevelStrip(int counter, glm::vec2 size) : screen(size) {
        hw::Engine::Options o;
        o.assets = hw::defaultAssets();
        e = hw::makeGameEngine(o);
        e->log().setEcho(false);
        e->saves().setString("ModeName", "Forklift");
        e->saves().setInt("LevelUnlockedForklift", counter);
        e->saves().setInt("Garage", 1);  // the menu opens the garage at once
        e->loadSceneNow("MainMenu");
        frames(2);
        click(at("/Canvas/VehiclePanel/Play"));  // on to the mode tiles
        frames(2);
        click(at("/Canvas/ModePanel/Mode1Btn"));  // and to the first mode's levels
        frames(2);
        if (!at("/Canvas/LevelPanel").activeInHierarchy()) throw std::runtime_error("the level strip is not shown");
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) e->frame(1.0 / 60);
    }
    hw::SceneObject& at(const std::string& path) {
        hw::SceneObject* o = e->scene().findPath(path);
        if (!o) throw std::runtime_error("no " + path);
        return *o;
    }
    std::vector<hw::UiElement> layout() { return hw::layoutCanvases(e->scene(), screen); }
    const hw::ScreenRect* rectOf(const hw::SceneObject& o) {
        static std::vector<hw::UiElement> last;
        last = layout();
        for (auto& x : last)
            if (x.object == &o) return &x.rect;
        return nullptr;
    }
    void click(hw::SceneObject& o) {
        const hw::ScreenRect* r = rectOf(o);
        if (!r) throw std::runtime_error(o.path() + " is not laid out");
        glm::vec2 c = r->center();
        pointer.down(-1, c, layout());
        pointer.up(-1, c, layout());
    }
    hw::SceneObject& button(int level) { return *hw::LevelSelection::instance->TotalLevels.at(level); }
    bool onScreen(int level) {
        const hw::ScreenRect* r = rectOf(button(level));
        return r && r->min.x >= 0 && r->max.x <= screen.x && r->min.y >= 0 && r->max.y <= screen.y;
    }
    // The mouse goes down in the middle of the screen (on a level button), drags 300 pixels
    // and lets go.
    void drag(float dx) {
        glm::vec2 from = screen * 0.5f;
        pointer.down(-1, from, layout());
        for (int step = 1; step <= 10; ++step) pointer.move(-1, from + glm::vec2(dx * float(step) / 10, 0), layout());
        pointer.up(-1, from + glm::vec2(dx, 0), layout());
    }
};

enum class Way { Drag, Wheel, Keys };

TEST(LevelStrip, EveryOpenLevelCanBeBroughtOnScreenAndClicked) {
    for (glm::vec2 size : {glm::vec2(1280, 720), glm::vec2(800, 600), glm::vec2(640, 720)})
        for (Way way : {Way::Drag, Way::Wheel, Way::Keys}) {
            SCOPED_TRACE(testing::Message() << size.x << "x" << size.y << " way " << int(way));
            LevelStrip s(14, size);
            hw::SceneObject& loading = s.at("/Canvas/LoadingPanel1");
            // Shown first where the current level's strip position puts it.
            auto& rect = *hw::LevelSelection::instance->totallevelrect;
            EXPECT_EQ(rect.anchoredPosition.x, hw::LevelSelection::instance->X_Axis[14]);
            for (int level = 0; level < hw::LevelSelection::LevelCount; ++level) {
                for (int tries = 0; tries < 40 && !s.onScreen(level); ++tries) {
                    float toward = s.rectOf(s.button(level))->center().x < size.x / 2 ? 1.f : -1.f;
                    if (way == Way::Drag) s.drag(300 * toward);
                    if (way == Way::Wheel) hw::scrollAt(s.layout(), size * 0.5f, {0, toward});
                    if (way == Way::Keys) hw::scrollByKey(s.layout(), toward > 0 ? -1 : 1);
                    EXPECT_FALSE(loading.activeSelf()) << "a drag must not pick the level it started on";
                }
                ASSERT_TRUE(s.onScreen(level)) << "level " << level + 1;
                s.click(s.button(level));
                EXPECT_EQ(s.e->saves().getInt("LevelIndexForklift"), level);
                EXPECT_TRUE(loading.activeSelf()) << "level " << level + 1;
                loading.setActive(false);
            }
        }
}

// The strip slides no further than its first and last buttons need, and a notice over it keeps
// the keys and the wheel from sliding it behind the notice.
TEST(LevelStrip, StopsAtItsEndsAndStaysUnderANotice) {
    LevelStrip s(5, {1280, 720});
    auto& rect = *hw::LevelSelection::instance->totallevelrect;
    EXPECT_EQ(rect.anchoredPosition.x, hw::LevelSelection::instance->X_Axis[5]);
    for (int i = 0; i < 30; ++i) s.drag(400);
    EXPECT_TRUE(s.onScreen(0));
    float first = s.rectOf(s.button(0))->min.x;
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 60) << "no further than the padding";
    for (int i = 0; i < 30; ++i) hw::scrollByKey(s.layout(), 1);
    EXPECT_TRUE(s.onScreen(14));
    EXPECT_GT(s.rectOf(s.button(14))->max.x, 1280 - 60);

    s.click(s.button(6));  // locked: the notice covers the strip
    ASSERT_TRUE(s.at("/Canvas/LockPanel").activeSelf());
    float x = rect.anchoredPosition.x;
    EXPECT_FALSE(hw::scrollByKey(s.layout(), -1));
    EXPECT_FALSE(hw::scrollAt(s.layout(), {640, 360}, {0, 1}));
    s.drag(300);
    EXPECT_EQ(rect.anchoredPosition.x, x);
}

// The strip says that it scrolls: a hint at each edge beyond which more cards lie, none at an end
// the strip is slid to (it opened on levels 11 to 15 with no sign of the ten before them).
TEST(LevelStrip, ShowsWhereMoreCardsLie) {
    for (glm::vec2 size : {glm::vec2(1280, 720), glm::vec2(800, 600)}) {
        SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
        LevelStrip s(14, size);
        auto& area = *s.at("/Canvas/LevelPanel").getComponent<hw::ScrollArea>();
        auto more = hw::scrollMore(area, s.layout());
        EXPECT_TRUE(more.left) << "opened on the last open levels";
        EXPECT_FALSE(more.right);
        for (int i = 0; i < 30; ++i) s.drag(400);
        more = hw::scrollMore(area, s.layout());
        EXPECT_FALSE(more.left) << "slid to the first level";
        EXPECT_TRUE(more.right);
        for (int i = 0; i < 2; ++i) hw::scrollByKey(s.layout(), 1);
        more = hw::scrollMore(area, s.layout());
        EXPECT_TRUE(more.left && more.right) << "in the middle";
    }
}

}  // namespace
