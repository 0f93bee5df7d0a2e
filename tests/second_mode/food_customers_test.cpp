// The three food customers of second-mode level 10: each stop's walk, parcel and walk back, the
// next stop opening, the win after the third; and a walk whose end event names no operation.

#include <algorithm>

#include "../missions/mission_fixture.hpp"
#include "platform/animation.hpp"
#include "platform/engine.hpp"
#include "platform/scene_object.hpp"
#include "second_mode/SMLevel10Character.hpp"

namespace {

using hwtest::MissionScene;

struct Customer {
    const char* tag;
    hw::Ref<hw::Animator> hw::SMLevel10Character::*mover;
    hw::Ref<hw::Animator> hw::SMLevel10Character::*body;
    hw::Ref<hw::SceneObject> hw::SMLevel10Character::*parcel;
    int nextGroup;  // 0: the level is won
};

const Customer customers[] = {
    {"Food1", &hw::SMLevel10Character::Man_1, &hw::SMLevel10Character::Man_1Body, &hw::SMLevel10Character::Good1, 2},
    {"Food2", &hw::SMLevel10Character::Girl_1, &hw::SMLevel10Character::Girl_1Body, &hw::SMLevel10Character::Good2, 3},
    {"Food3", &hw::SMLevel10Character::Man_77, &hw::SMLevel10Character::Man_77Body, &hw::SMLevel10Character::Good3, 0},
};

double walkSeconds(hw::Animator& mover) { return mover.states.at(0).clip.length(); }

// One visit from the truck's halt: walk, 2 s, parcel for 4 s, walk back, 2 s, next stop.
void visit(MissionScene& s, const Customer& c) {
    hw::SMLevel10Character& food = *hw::SMLevel10Character::instance;
    hw::Animator& mover = *(food.*c.mover);
    hw::Animator& body = *(food.*c.body);
    hw::SceneObject& parcel = *(food.*c.parcel);
    s.touch(c.tag);
    EXPECT_TRUE(s.frozen());
    EXPECT_TRUE(s.gps->CutSceneCamera->activeSelf());
    EXPECT_EQ(mover.getInteger("Transform"), 1);
    EXPECT_EQ(body.getInteger("State"), 1);
    s.seconds(walkSeconds(mover) - 0.2);
    EXPECT_EQ(body.getInteger("State"), 1);
    s.seconds(0.3);
    EXPECT_EQ(body.getInteger("State"), 2);
    s.seconds(1.7);
    EXPECT_FALSE(parcel.activeSelf());
    s.seconds(0.4);
    EXPECT_TRUE(parcel.activeSelf());
    s.seconds(4);
    EXPECT_FALSE(parcel.activeSelf());
    EXPECT_EQ(mover.getInteger("Transform"), 2);
    EXPECT_EQ(body.getInteger("State"), 3);
    EXPECT_FALSE(s.won());
    s.seconds(2.1);
    if (c.nextGroup) {
        EXPECT_FALSE(s.group(c.nextGroup - 1)->activeSelf());
        EXPECT_TRUE(s.group(c.nextGroup)->activeSelf());
        EXPECT_FALSE(s.gps->CutSceneCamera->activeSelf());
        EXPECT_FALSE(s.truckBody().isKinematic);
        EXPECT_FALSE(s.won());
    } else {
        EXPECT_TRUE(s.won());
    }
}

TEST(FoodCustomers, EachCustomerIsServedInTurnAndTheThirdWins) {
    MissionScene s("Excavator", 9);
    ASSERT_NE(hw::SMLevel10Character::instance, nullptr);
    for (const Customer& c : customers) {
        SCOPED_TRACE(c.tag);
        visit(s, c);
    }
}

// A walk whose end calls an operation nobody has: one fault line, and the visit goes on.
TEST(FoodCustomers, AWalkEndingInAnUnknownOperationStillHandsOver) {
    MissionScene s("Excavator", 9);
    hw::Animator& mover = *hw::SMLevel10Character::instance->Man_1;
    for (auto& e : mover.states.at(0).clip.events) e.call.op = "ActiveFoodOne";
    visit(s, customers[0]);
    const auto& lines = s.engine->log().lines();
    auto faults = std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("fault:") != std::string::npos && l.find("ActiveFoodOne") != std::string::npos;
    });
    EXPECT_EQ(faults, 1);
}

}  // namespace
