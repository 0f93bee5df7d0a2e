// The first-mode forklift job's levers and its lamps, in the play scene at first-mode level 11.

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "../play/play_fixture.hpp"
#include "missions/FolkLifter.hpp"
#include "platform/render.hpp"
#include "platform/vehicle.hpp"

namespace {

struct ForkliftJob : hwtest::PlayScene {
    hw::FolkLifter* fl = nullptr;
    ForkliftJob() : PlayScene("Forklift", 10, 0, 2) {
        gps->Level10Forklift->object().setActive(true);
        fl = hw::FolkLifter::instance;
        if (!fl) throw std::runtime_error("no FolkLifter");
    }
    glm::vec3 fork() const { return fl->Fork->localPosition(); }
    void levers(bool up, bool down, bool right, bool left) {
        gps->CheckForkUp = up;
        gps->CheckForkDown = down;
        gps->CheckForkRight = right;
        gps->CheckForkLeft = left;
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) fl->moveForkParts(0.02f);
    }
};

// The fork's travel for each lever held, from the same start; the scene sets 2 units/s for the
// fork, 0.4 m/s for the tines, the fork between 1.611 and 6.6.
TEST(Forklift, TheLeversMoveTheForkTowardsTheirTargetsAndStopThere) {
    struct Case {
        const char* what;
        bool up, down, right, left;
        int steps;
        float forkY, rightX, leftX;
    };
    const Case cases[] = {
        {"up, one step", true, false, false, false, 1, 3.04f, 0.28f, -0.28f},
        {"up, held long: stops at the top", true, false, false, false, 300, 6.6f, 0.28f, -0.28f},
        {"down, held long: stops at the bottom", false, true, false, false, 300, 1.611f, 0.28f, -0.28f},
        {"up and down together: up, then down in the same step", true, true, false, false, 5, 3.0f, 0.28f, -0.28f},
        {"right: the tines spread", false, false, true, false, 1, 3.0f, 0.288f, -0.288f},
        {"right, held long", false, false, true, false, 300, 3.0f, 0.42f, -0.42f},
        {"left, held long: the tines close", false, false, false, true, 300, 3.0f, 0.18f, -0.18f},
    };
    ForkliftJob s;
    for (const Case& c : cases) {
        s.fl->Fork->setLocalPosition({0, 3.0f, 5.309f});
        s.fl->RightFork->setLocalPosition({0.28f, 0, 0});
        s.fl->LeftFork->setLocalPosition({-0.28f, 0, 0});
        s.levers(c.up, c.down, c.right, c.left);
        s.steps(c.steps);
        EXPECT_NEAR(s.fork().y, c.forkY, 1e-3) << c.what;
        EXPECT_NEAR(s.fork().z, 5.309f, 1e-3) << c.what;
        EXPECT_NEAR(s.fl->RightFork->localPosition().x, c.rightX, 1e-3) << c.what;
        EXPECT_NEAR(s.fl->LeftFork->localPosition().x, c.leftX, 1e-3) << c.what;
        // With nothing on the fork no lever does more than move it.
        EXPECT_FALSE(s.gps->Fork_Control->activeSelf()) << c.what;
        EXPECT_EQ(s.gps->CheckForkUp, c.up) << c.what;
        EXPECT_EQ(s.gps->CheckForkDown, c.down) << c.what;
    }
}

// The lift ends at 6.1 with the container on; the lowering ends at once after the drop while the
// fork is still at least at 4.3, and not below.
TEST(Forklift, TheLiftAndTheLoweringEndAtTheirHeights) {
    struct Case {
        const char* what;
        bool pickCheck, dropCheck, up, down;
        float fromY;
        int steps;
        bool ended;
    };
    const Case cases[] = {
        {"lift short of 6.1", true, false, true, false, 5.0f, 20, false},
        {"lift to 6.1", true, false, true, false, 5.0f, 28, true},
        {"lowering after the drop, fork high", false, true, false, true, 6.3f, 1, true},
        {"lowering after the drop, fork already low", false, true, false, true, 4.0f, 1, false},
    };
    ForkliftJob s;
    for (const Case& c : cases) {
        s.gps->Fork_Control->setActive(true);
        s.gps->Level10ForkPick->setActive(true);
        s.fl->GoodPickCheck = c.pickCheck;
        s.fl->GoodDropCheck = c.dropCheck;
        s.fl->Fork->setLocalPosition({0, c.fromY, 5.309f});
        s.levers(c.up, c.down, false, false);
        s.steps(c.steps);
        EXPECT_EQ(s.gps->Fork_Control->activeSelf(), !c.ended) << c.what;
        EXPECT_EQ(s.gps->CheckForkUp || s.gps->CheckForkDown, !c.ended) << c.what;
        EXPECT_EQ(s.fl->GoodPickCheck || s.fl->GoodDropCheck, !c.ended) << c.what;
        if (c.up) {
            EXPECT_EQ(s.gps->Level10ForkPick->activeSelf(), !c.ended) << c.what;
        }
    }
}

// The site lamps swap their texture every half second, for as long as they live.
TEST(Forklift, TheLampsBlinkEveryHalfSecond) {
    ForkliftJob s;
    auto* lamp = s.at("/Levels/FirstMode/FirstLevel11/Props/ForkLamps/ForkLampMaterial").getComponent<hw::Material>();
    ASSERT_TRUE(lamp);
    std::string seen;
    s.seconds(0.1);
    for (int i = 0; i < 8; ++i) {
        s.seconds(0.25);
        seen += lamp->mainTexture.empty() ? "L" : "D";
    }
    // Lit at the start; sampled a quarter second apart, away from the swaps.
    EXPECT_EQ(seen, "LDDLLDDL");
}

}  // namespace
