#pragma once
// The play scene at a first-mode level with one cut-scene director made for the test. Every
// reference field of the director is wired, as scene data would wire it, to an object of the
// test's rig named after the field (an animation controller where the field takes one), each at
// a pose of its own, so a check can tell one pose from another.

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <map>
#include <string>

#include "../missions/mission_fixture.hpp"
#include "platform/animation.hpp"
#include "platform/engine.hpp"
#include "platform/factory.hpp"
#include "play/LevelRoot.hpp"

namespace hwtest {

struct DirectorScene : MissionScene {
    hw::SceneObject* rig = nullptr;
    hw::Component* director = nullptr;
    int made = 0;
    std::map<std::string, hw::Ref<hw::SceneObject>> objects;

    DirectorScene(const std::string& className, int level) : MissionScene("Forklift", level) {
        rig = &engine->scene().createObject("CutsceneRig");
        // A director the level's own data may bring steps aside for this one.
        engine->scene().forEach([&](hw::SceneObject& o) {
            for (auto& c : o.components())
                if (c->className() == className) c->setEnabled(false);
        });
        hw::SceneObject& holder = engine->scene().createObject(className, rig);
        holder.setActive(false);  // its fields are set before it is created, as the loader does
        auto component = engine->factory().make(className);
        if (!component) throw std::runtime_error("no class " + className);
        director = component.get();
        holder.attach(std::move(component));
        wire();
        // The played level reaches it through its root, as the level's scene file would say.
        auto* link = gps->Level->getComponent<hw::LevelRoot>();
        if (!link) link = &gps->Level->addComponent<hw::LevelRoot>();
        link->Director.reset(dynamic_cast<hw::LevelDirector*>(director));
        holder.setActive(true);
        // The pick-up stage has stopped and frozen the truck.
        truckBody().isKinematic = true;
        truckBody().drag = 20;
        engine->frame(1.0 / 60);  // the director's first frame
    }

    // The rig's object of that name; made on first use, with an animation controller that is
    // switched off, at its own place near the truck; found by name wherever the scene has moved it since.
    hw::SceneObject& obj(const std::string& name) {
        if (auto it = objects.find(name); it != objects.end()) return *it->second;
        hw::SceneObject& o = engine->scene().createObject(name, rig);
        objects[name].reset(&o);
        ++made;
        o.setPosition(truck().position() + glm::vec3(3.f * made - 20, 0.25f * made, 6.f + made));
        o.setEulerAngles({2.f * made, 17.f * made, 0});
        o.addComponent<hw::Animator>().setEnabled(false);
        return o;
    }
    hw::Animator& anim(const std::string& name) { return *obj(name).getComponent<hw::Animator>(); }

    void call(const std::string& op) { engine->callOp(*director, op); }
    bool offers(const std::string& op) { return engine->factory().opsOf(*director).findOp(op) != nullptr; }

    // The lines of the log that start with "fault:".
    int faults() {
        int n = 0;
        for (auto& l : engine->log().lines()) n += l.rfind("fault:", 0) == 0;
        return n;
    }

private:
    struct Binder : hw::ReadContext {
        DirectorScene& s;
        explicit Binder(DirectorScene& scene) : s(scene) {}
        void deferReference(const std::string& name, std::function<std::string(hw::SceneObject&)> bind) override {
            std::string error = bind(s.obj(name));
            if (!error.empty()) throw hw::FieldError(error);
        }
    };
    void wire() {
        hw::Schema schema;
        director->describe(schema);
        hw::Json fields = hw::Json::object();
        for (auto& f : schema.fields())
            if (f->required()) fields[f->name()] = f->name();
        Binder binder(*this);
        hw::readDescribed(schema, fields, binder);
    }
};

inline void expectAtPose(const hw::SceneObject& o, const hw::SceneObject& pose, const std::string& what) {
    EXPECT_NEAR(glm::distance(o.position(), pose.position()), 0, 1e-3) << what << " at " << pose.name();
    EXPECT_NEAR(std::abs(glm::dot(o.rotation(), pose.rotation())), 1, 1e-5) << what << " turned as " << pose.name();
}

}  // namespace hwtest
