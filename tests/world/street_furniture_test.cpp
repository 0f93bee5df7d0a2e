// The maps' street furniture (each map's "Street" group, written by scripts/street-furniture):
// every piece stands on the ground, off the road surface and its kerbs, outside every trigger of
// the map and of every level, and is solid, so a truck never drives through a lamp post. The same
// check finds each kind of fault in pieces moved where they must not stand.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../play/play_fixture.hpp"
#include "ground_probe.hpp"
#include "platform/model.hpp"
#include "platform/physics.hpp"

namespace {

using hw::SceneObject;

template <class F>
void walk(SceneObject& o, F&& visit) {
    visit(o);
    for (std::size_t i = 0; i < o.childCount(); ++i) walk(*o.child(i), visit);
}

// A surface of the road: a road strip, a junction or a bridge under the map's `Roads`, or a kerb.
bool onRoad(const hw::Collider& c) {
    for (const SceneObject* o = &c.object(); o; o = o->parent())
        if (o->name() == "Roads" || o->name() == "Kerbs") return true;
    return false;
}

struct Trigger {
    const SceneObject* object;
    const hw::BoxCollider* box;
    glm::mat4 w = object->worldMatrix(), inverse = glm::inverse(w);
    // Whether (x, z) lies within `margin` metres of the box's footprint.
    bool near(glm::vec2 p, float margin) const {
        glm::vec3 centre(w * glm::vec4(box->center, 1));
        glm::vec3 local = glm::vec3(inverse * glm::vec4(p.x, centre.y, p.y, 1)) - box->center;
        glm::vec3 out = glm::max(glm::abs(local) - box->size / 2.f, glm::vec3(0));
        return glm::length(glm::vec2(out.x * glm::length(glm::vec3(w[0])), out.z * glm::length(glm::vec3(w[2])))) <=
               margin;
    }
};

struct Fault {
    std::string piece, what;
};

// The faults of every piece of `street`: a piece is an object that draws a node of a model.
std::vector<Fault> streetFaults(hwtest::PlayScene& m, SceneObject& world, SceneObject& street) {
    std::vector<Trigger> triggers;
    auto collect = [&](SceneObject& o) {
        if (&o == &street) return;
        for (auto* box : o.getComponents<hw::BoxCollider>())
            if (box->isTrigger) triggers.push_back({&o, box});
    };
    walk(m.at("/Levels"), collect);
    walk(world, [&](SceneObject& o) {
        for (const SceneObject* p = &o; p; p = p->parent())
            if (p == &street) return;
        collect(o);
    });
    struct Piece {
        SceneObject* object;
        glm::mat4 world;
        hw::BoxCollider* box;
    };
    std::vector<Piece> pieces;
    walk(street, [&](SceneObject& o) {
        if (o.getComponent<hw::Model>()) pieces.push_back({&o, o.worldMatrix(), o.getComponent<hw::BoxCollider>()});
    });
    std::vector<Fault> faults;
    if (pieces.empty()) faults.push_back({street.name(), "holds no pieces"});
    // The ground under the pieces, without the pieces.
    street.setActive(false);
    m.engine->frame(1.0 / 60);
    const hw::PhysicsWorld& physics = *hw::PhysicsWorld::of(*m.engine);
    for (const Piece& p : pieces) {
        const std::string& name = p.object->name();
        if (!p.box || p.box->isTrigger || !p.box->enabled()) {
            faults.push_back({name, "is not solid"});
            continue;
        }
        glm::vec3 at(p.world[3]);
        hw::RayHit hit;
        if (!hwtest::groundBelow(physics, at.x, at.z, hit) || std::abs(hit.point.y - at.y) > 0.05f)
            faults.push_back({name, "does not stand on the ground"});
        // The corners and the middle of its collider's footprint.
        glm::vec3 h = p.box->size / 2.f;
        bool road = false, inTrigger = false;
        for (glm::vec2 c : {glm::vec2(0, 0), glm::vec2(-h.x, -h.z), glm::vec2(h.x, -h.z), glm::vec2(-h.x, h.z),
                            glm::vec2(h.x, h.z)}) {
            glm::vec3 w = p.world * glm::vec4(p.box->center + glm::vec3(c.x, 0, c.y), 1);
            if (hwtest::groundBelow(physics, w.x, w.z, hit) && onRoad(*hit.collider)) road = true;
            for (const Trigger& t : triggers)
                if (t.near({w.x, w.z}, 1.0f)) inTrigger = true;
        }
        if (road) faults.push_back({name, "stands on the road"});
        if (inTrigger) faults.push_back({name, "stands in a trigger"});
    }
    street.setActive(true);
    return faults;
}

struct MapCase {
    const char* mode;
    int level;
    const char* world;
    std::size_t atLeast;  // pieces
};

class StreetFurniture : public ::testing::TestWithParam<MapCase> {};

TEST_P(StreetFurniture, StandsOnTheGroundOffTheRoadOutsideEveryTriggerAndIsSolid) {
    const MapCase& c = GetParam();
    hwtest::PlayScene m(c.mode, c.level);
    SceneObject& world = m.at(c.world);
    ASSERT_GT(world.childCount(), 0u);
    SceneObject& street = *world.child(world.childCount() - 1);
    ASSERT_EQ(street.name(), "Street") << "the furniture is the map root's last child";
    std::size_t count = 0;
    walk(street, [&](SceneObject& o) { count += o.getComponent<hw::Model>() != nullptr; });
    EXPECT_GE(count, c.atLeast);
    for (const Fault& f : streetFaults(m, world, street)) ADD_FAILURE() << f.piece << " " << f.what;
}

// Pieces moved where they must not be: each is found for what it does wrong, and nothing else is.
TEST_P(StreetFurniture, FindsPiecesOnTheRoadInATriggerOffTheGroundOrNotSolid) {
    const MapCase& c = GetParam();
    hwtest::PlayScene m(c.mode, c.level);
    SceneObject& world = m.at(c.world);
    SceneObject& street = *world.find("Street");
    std::vector<SceneObject*> pieces;
    walk(street, [&](SceneObject& o) {
        if (o.getComponent<hw::Model>()) pieces.push_back(&o);
    });
    ASSERT_GE(pieces.size(), 4u);
    // The middle of the map's first road, a trigger of the played level, a metre up, no collider.
    SceneObject& road = *world.find("Roads")->child(0);
    glm::vec3 onRoad = road.position();
    onRoad.y = pieces[0]->position().y;
    pieces[0]->setPosition(onRoad);
    SceneObject* trigger = nullptr;
    walk(m.at("/Levels"), [&](SceneObject& o) {
        for (auto* box : o.getComponents<hw::BoxCollider>())
            if (box->isTrigger && o.tag() == "SavePoint" && !trigger) trigger = &o;
    });
    ASSERT_NE(trigger, nullptr);
    auto* box = trigger->getComponent<hw::BoxCollider>();
    glm::vec3 inTrigger(trigger->worldMatrix() * glm::vec4(box->center, 1));
    inTrigger.y = 0;
    pieces[1]->setPosition(inTrigger);
    pieces[2]->translate({0, 1, 0});
    pieces[3]->getComponent<hw::BoxCollider>()->setEnabled(false);
    std::vector<Fault> faults = streetFaults(m, world, street);
    auto has = [&](SceneObject* p, const std::string& what) {
        for (const Fault& f : faults)
            if (f.piece == p->name() && f.what == what) return true;
        return false;
    };
    EXPECT_TRUE(has(pieces[0], "stands on the road"));
    EXPECT_TRUE(has(pieces[1], "stands in a trigger"));
    EXPECT_TRUE(has(pieces[2], "does not stand on the ground"));
    EXPECT_TRUE(has(pieces[3], "is not solid"));
    for (const Fault& f : faults) {
        bool moved = false;
        for (int i = 0; i < 4; ++i) moved |= f.piece == pieces[i]->name();
        EXPECT_TRUE(moved) << f.piece << " " << f.what;
    }
}

INSTANTIATE_TEST_SUITE_P(BothMaps, StreetFurniture,
                         ::testing::Values(MapCase{"Forklift", 6, "/FirstModeWorld", 100},
                                           MapCase{"Excavator", 0, "/SecondModeWorld", 300}),
                         [](const auto& info) { return std::string(info.param.mode); });

}  // namespace
