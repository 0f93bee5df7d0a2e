// The renderer's inputs: primitive meshes, the view's handedness, and the render components.

#include "platform/render.hpp"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "../platform/fixture.hpp"
#include "app/mesh.hpp"
#include "app/renderer.hpp"

namespace {

using hw::Primitive;

// Checks winding, normals and size together, since a triangle can have good normals and still be
// wound the wrong way round.
TEST(Mesh, EveryPrimitiveIsClosedAndFacesOutward) {
    for (Primitive p : {Primitive::Box, Primitive::Cylinder, Primitive::Sphere, Primitive::Plane, Primitive::Wedge})
        for (int segments : hw::Renderer::detailSegments) {  // every level of detail the renderer draws
            SCOPED_TRACE(std::string(hw::primitiveName(p)) + " with " + std::to_string(segments) + " segments");
            hw::MeshData m = hw::makePrimitive(p, segments);
            ASSERT_FALSE(m.indices.empty());
            ASSERT_EQ(m.indices.size() % 3, 0u);
            // The bounds start inside out, so the first vertex replaces both.
            glm::vec3 lo(1e9f), hi(-1e9f), centre(0);
            for (auto& v : m.vertices)
                lo = glm::min(lo, v.position), hi = glm::max(hi, v.position), centre += v.position;
            centre /= float(m.vertices.size());
            // Compared without tolerance: even the coarsest round shape must span exactly 1 in x
            // and z. The plane is flat, so its height is 0.
            EXPECT_EQ(hi.x - lo.x, 1.f);
            EXPECT_EQ(hi.z - lo.z, 1.f);
            EXPECT_EQ(hi.y - lo.y, p == Primitive::Plane ? 0.f : 1.f);
            for (std::size_t i = 0; i < m.indices.size(); i += 3) {
                ASSERT_LT(m.indices[i + 2], m.vertices.size());
                auto& a = m.vertices[m.indices[i]];
                auto& b = m.vertices[m.indices[i + 1]];
                auto& c = m.vertices[m.indices[i + 2]];
                // The direction of the cross product depends on the index order: (0,0,0), (1,0,0),
                // (0,1,0) gives +z, and swapping the last two gives -z. Its length is twice the
                // triangle's area, so 0 means the corners are in line or coincide.
                glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
                ASSERT_GT(glm::length(face), 0.f) << "a degenerate triangle at " << i;
                EXPECT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0.f) << "triangle " << i << " faces in";
                // The shapes are convex: every face looks away from the middle.
                if (p != Primitive::Plane) {
                    // Tests the winding against the shape itself, without relying on the stored
                    // normals. The plane is left out because its centre lies in its own surface,
                    // where this product is 0 whichever way the face looks. The small negative
                    // limit forgives rounding.
                    EXPECT_GE(glm::dot(face, (a.position + b.position + c.position) / 3.f - centre), -1e-6f) << i;
                }
            }
        }
}

TEST(Mesh, WedgeRisesTowardForward) {
    hw::MeshData m = hw::makePrimitive(Primitive::Wedge);
    for (auto& v : m.vertices)
        if (v.position.y > 0.4f) {
            EXPECT_GT(v.position.z, 0.4f);  // the high edge is at +z
        }
}

// Where a world point lands on screen for a camera at the origin turned by `yaw`.
glm::vec3 project(float yaw, glm::vec3 point) {
    hw::SceneObject cam("Cam");
    cam.setLocalEulerAngles({0, yaw, 0});
    hw::Camera c;
    // Applied from right to left: world to camera space, then to clip space.
    glm::vec4 clip = hw::projectionMatrix(c, 16.f / 9.f) * hw::viewMatrix(cam) * glm::vec4(point, 1);
    // In effect this divides by the absolute value of w, so a point behind the camera keeps its
    // side. With x = 2 and w = -4 the result is 0.5, where a plain division would mirror it to
    // -0.5.
    return glm::vec3(clip) / clip.w * (clip.w > 0 ? 1.f : -1.f);
}

TEST(View, RightIsRightAndUpIsUpWhateverTheYaw) {
    struct Case {
        float yaw;
        glm::vec3 point;
        int xSign, ySign;
    } cases[] = {
        {0, {1, 0, 5}, 1, 0},  // +x is to the right when looking along +z
        {0, {-1, 0, 5}, -1, 0},    {0, {0, 1, 5}, 0, 1},
        {90, {5, 0, -1}, 1, 0},  // facing +x, the right hand points to -z
        {-90, {-5, 0, -1}, -1, 0},
    };
    for (auto& c : cases) {
        glm::vec3 ndc = project(c.yaw, c.point);
        // Reduces the position to a sign. Anything within 0.01 of the middle counts as 0, since a
        // turn by 90 degrees leaves small rounding errors.
        EXPECT_EQ(ndc.x > 0.01f ? 1 : ndc.x < -0.01f ? -1 : 0, c.xSign) << c.yaw;
        EXPECT_EQ(ndc.y > 0.01f ? 1 : ndc.y < -0.01f ? -1 : 0, c.ySign) << c.yaw;
        // Strictly between -1 and 1 means the point lies between the near and far planes, so in
        // front of the camera.
        EXPECT_GT(ndc.z, -1.f);
        EXPECT_LT(ndc.z, 1.f);
    }
}

TEST(View, ADegenerateAspectStillGivesAFiniteProjection) {
    hw::Camera c;
    c.fieldOfView = 0;
    // A zero angle and equal clip planes would each make a plain perspective formula divide by
    // zero. NaN is among the aspects because it compares false with everything, so a check such as
    // aspect <= 0 alone would let it through.
    c.nearClipPlane = c.farClipPlane = 0;
    for (float aspect : {0.f, -1.f, std::numeric_limits<float>::quiet_NaN()}) {
        glm::mat4 m = hw::projectionMatrix(c, aspect);
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) EXPECT_TRUE(std::isfinite(m[i][j]));
    }
}

TEST(RenderComponents, SceneDataSetsMaterialsCamerasAndSky) {
    auto e = hwtest::testEngine();
    e->loadSceneNow("RenderBits");
    hw::Scene& s = e->scene();
    auto* sky = s.findPath("/Sky")->getComponent<hw::Material>();
    EXPECT_FLOAT_EQ(sky->getFloat("_Rotation"), 12.5f);
    EXPECT_FLOAT_EQ(sky->getFloat("_Exposure"), 0.85f);
    sky->setFloat("_Rotation", 40);
    sky->setFloat("_Exposure", std::numeric_limits<float>::infinity());  // ignored
    EXPECT_FLOAT_EQ(sky->getFloat("_Rotation"), 40.f);
    EXPECT_FLOAT_EQ(sky->getFloat("_Exposure"), 0.85f);
    EXPECT_FLOAT_EQ(sky->getFloat("_Missing", 7), 7.f);

    auto* box = s.findPath("/Box")->getComponent<hw::MeshRenderer>();
    EXPECT_EQ(box->primitive(), Primitive::Wedge);
    sky->color = {1, 0, 0, 0.5f};
    EXPECT_EQ(box->effectiveColor(), glm::vec4(1, 0, 0, 0.5f));  // shared: seen at once

    // The main camera is the highest-depth enabled one of an active object.
    EXPECT_EQ(hw::Camera::main(s), s.findPath("/High")->getComponent<hw::Camera>());
    // With High out of the running, Hidden wins as soon as its object is active, although its
    // camera component was not touched.
    s.findPath("/High")->getComponent<hw::Camera>()->setEnabled(false);
    s.findPath("/Hidden")->setActive(true);
    EXPECT_EQ(hw::Camera::main(s), s.findPath("/Hidden")->getComponent<hw::Camera>());
    // Low and Hidden are left, in rising order of depth, so the main camera comes last.
    auto list = hw::scanFrame(s);
    ASSERT_EQ(list.cameras.size(), 2u);
    EXPECT_EQ(list.cameras.front()->object().name(), "Low");
    ASSERT_EQ(list.shapes.size(), 1u);
    EXPECT_EQ(list.shapes[0].model, hw::shapeMatrix(*list.shapes[0].renderer));
    ASSERT_NE(list.settings, nullptr);
    // Ambient from the sky follows its exposure.
    glm::vec3 before = list.settings->ambient();
    // No new scan is needed: the settings found by the earlier one read the sky material when
    // asked, so lowering the exposure from 0.85 to 0.25 darkens the ambient at once.
    sky->setFloat("_Exposure", 0.25f);
    EXPECT_LT(list.settings->ambient().x, before.x);
}

// A misspelt name in scene data must stop the load with a SceneError instead of falling back to a
// default.
TEST(RenderComponents, UnknownNamesStopTheScene) {
    struct Case {
        const char* scene;
        const char* message;
    } cases[] = {
        {"BadShape", "unknown shape 'blob'"},
        {"BadLight", "unknown light type 'neon'"},
        {"BadAmbient", "unknown ambientMode 'glow'"},
        {"BadClear", "unknown clearFlags 'paint'"},
    };
    for (auto& c : cases) {
        // A new engine for each case, so a load that stopped halfway cannot affect the next.
        auto e = hwtest::testEngine();
        try {
            e->loadSceneNow(c.scene);
            ADD_FAILURE() << c.scene << " loaded";
        } catch (const hw::SceneError& err) {
            std::string what = err.what();
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
            // The search is case-sensitive, so the quoted shape 'blob' in the first message does
            // not satisfy it.
            EXPECT_NE(what.find("Blob"), std::string::npos) << what;
        }
    }
}

TEST(RenderComponents, PatternNamesMapToShaderNumbers) {
    EXPECT_EQ(hw::patternIndex(""), 0);
    EXPECT_EQ(hw::patternIndex("checker"), 1);
    EXPECT_EQ(hw::patternIndex("windows"), 10);
    // Unlike the names in the test above, an unknown pattern raises no error and gives the same 0
    // as an empty name.
    EXPECT_EQ(hw::patternIndex("no such pattern"), 0);
}

}  // namespace
