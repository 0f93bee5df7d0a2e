#pragma once
// What the renderer draws, as state: cameras, the sun, shapes with their materials and the
// scene-wide sky, ambient light and fog. Game code changes these; the window only reads them.

#include <glm/glm.hpp>
#include <map>
#include <string>
#include <vector>

#include "platform/component.hpp"
#include "platform/scene_object.hpp"

namespace hw {

// Named float properties ("_Rotation", "_Exposure") read from a JSON object of numbers.
using FloatProperties = std::map<std::string, float, std::less<>>;

template <>
struct Codec<FloatProperties> {
    static void read(const Json& j, FloatProperties& v, ReadContext& ctx);
    static std::string write(const FloatProperties& v);
    static bool parse(std::string_view, FloatProperties&) { return false; }
};

// A texture as the scene data names it: a procedural pattern drawn in code.
//   patterns: "" (plain), checker, stripes, grid, bricks, noise, road, grass, camo, dots, windows
class Texture : public Component {
public:
    std::string pattern;
    void describe(Schema& s) override;
};

// Shared by every renderer that names it, so a change shows on all of them at once.
class Material : public Component {
public:
    std::string mainTexture;  // a pattern name, see Texture
    glm::vec4 color{1};       // alpha below 1 makes it see-through
    // The pattern's other colour, and a sky's horizon colour. Left at -1 it follows `color`:
    // a darker shade for patterns, a paler one for the horizon.
    glm::vec4 secondColor{-1};
    float tiling = 1;        // pattern repeats per metre (per unit of a sky's turn)
    FloatProperties floats;  // "_Rotation", "_Exposure" of a sky; "_Emission" 0..1 of a lamp

    glm::vec4 patternColor() const;
    glm::vec4 horizonColor() const;
    bool hasFloat(std::string_view name) const { return floats.find(name) != floats.end(); }
    float getFloat(std::string_view name, float fallback = 0) const;
    void setFloat(std::string_view name, float value);
    void setMainTexture(const Texture& t) { mainTexture = t.pattern; }
    void setMainTexture(std::string pattern) { mainTexture = std::move(pattern); }
    void describe(Schema& s) override;
};

// The primitive shapes generated in code.
enum class Primitive { Box, Cylinder, Sphere, Plane, Wedge };
// False for an unknown name.
bool primitiveFromName(std::string_view name, Primitive& out);
const char* primitiveName(Primitive p);

// Draws one primitive, centred on its object, `size` metres across before the object's scale.
// A wedge is a ramp rising from -z (height 0) to +z (full height); a plane faces +y.
class MeshRenderer : public Component {
public:
    std::string shape = "box";
    glm::vec3 size{1};
    glm::vec3 offset{0};      // centre in the object's local space
    glm::vec4 color{1};       // used when no material is set
    Ref<Material> material;   // shared; optional
    float emission = 0;       // 0 lit by sun and ambient .. 1 glows at its own colour (lamps)
    bool castShadows = true;  // false for shapes that should not darken the ground (water, lamps)
    bool mapOnly = false;     // seen only by map cameras (a minimap's markers and route line)

    Primitive primitive() const;  // Box for an unknown name (afterLoad reports it)
    // The colour this renderer shows: the material's when set, else its own.
    glm::vec4 effectiveColor() const;
    std::vector<Material*> sharedMaterials() const;
    void setMaterial(Material* m) { material.reset(m); }
    void describe(Schema& s) override;
    void afterLoad() override;
};

// A view of the scene. Every enabled, active camera draws, lowest depth first, into its
// viewport rectangle; the highest-depth one is on top (a minimap over the follow view).
class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    std::string clearFlags = "skybox";  // skybox, color, depth, nothing
    glm::vec4 backgroundColor{0.19f, 0.3f, 0.47f, 1};
    float depth = 0;
    bool orthographic = false;
    float orthographicSize = 5;  // half the view's height, metres
    glm::vec4 rect{0, 0, 1, 1};  // viewport: x, y (from the bottom left), width, height, in 0..1
    bool showShapes = true;      // false for a UI camera: it clears, and the canvases show on top
    // A map camera (a minimap): it also draws the map-only shapes, lights everything as on a
    // clear day whatever the weather or the hour, and draws the shapes tagged "Road" in
    // `mapRoadColor`, so the map reads the same at night and in snow.
    bool map = false;
    glm::vec4 mapRoadColor{0.22f, 0.23f, 0.26f, 1};

    // The main camera: the highest-depth enabled and active one (nullptr when there is none).
    static Camera* main(const Scene& scene);
    // Every enabled and active camera, lowest depth first (ties in hierarchy order).
    static std::vector<Camera*> drawOrder(const Scene& scene);
    void describe(Schema& s) override;
    void afterLoad() override;
};

// A directional light shines along its object's forward axis; a spot light shines a cone
// along it from its object's place, fading out by `range` (the renderer draws a few spot
// lights nearest the camera; point lights are not drawn).
class Light : public Component {
public:
    std::string type = "directional";  // directional, point, spot
    float intensity = 1;
    glm::vec4 color{1, 0.96f, 0.9f, 1};
    float range = 10;      // m, spot
    float spotAngle = 30;  // degrees across the cone, spot
    // The sun: the brightest enabled and active directional light.
    static Light* sun(const Scene& scene);
    void describe(Schema& s) override;
    void afterLoad() override;
};

// Scene-wide lighting: one per scene (the first active one counts).
class RenderSettings : public Component {
public:
    Ref<Material> skybox;              // optional; its colour is the zenith, secondColor the horizon
    std::string ambientMode = "flat";  // flat: ambientLight; skybox: taken from the sky's colours
    glm::vec4 ambientLight{0.4f, 0.42f, 0.46f, 1};
    float ambientIntensity = 1;
    bool fog = false;
    glm::vec4 fogColor{0.7f, 0.75f, 0.8f, 1};
    float fogStartDistance = 50;
    float fogEndDistance = 400;

    static RenderSettings* current(const Scene& scene);
    // The ambient colour as the renderer uses it, after the mode.
    glm::vec3 ambient() const;
    void describe(Schema& s) override;
    void afterLoad() override;
};

}  // namespace hw
