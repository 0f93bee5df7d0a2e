#include <gtest/gtest.h>

#include "physics_fixture.hpp"

using hwtest::PhysicsFixture;

namespace {

TEST(Vehicle, AcceleratesUnderThrottleAndKeepsItsTopSpeed) {
    PhysicsFixture f;
    auto& truck = f.vehicle("Truck", "truck3", {0, 0.2f, 0});
    f.seconds(1);
    glm::vec3 start = truck.object().position();
    f.package().scripted.throttle = 1;
    f.seconds(3);
    float after3 = truck.speed;
    EXPECT_GT(after3, 15);
    EXPECT_GT(glm::dot(truck.object().position() - start, glm::vec3(0, 0, 1)), 10);
    truck.maxSpeed = 30;
    f.seconds(6);
    EXPECT_LE(truck.speed, 31.5f);
    EXPECT_GT(truck.speed, 25);
    EXPECT_NEAR(truck.object().position().x, start.x, 0.5f);  // straight on
    EXPECT_GE(truck.wheelsOnGround(), 6);
}

}  // namespace
