/*
 * Turns the drawing components' fields into the answers a renderer needs: which cameras draw and
 * in what order, which light is the sun, and which colours apply. The describe methods bind fields
 * to their names in the data, and the afterLoad methods reject words and ranges the later code
 * does not handle. Scene-wide lookups go through one helper that gathers enabled components on
 * active objects, and they are worked out afresh on each call, so a change in the scene shows at
 * the next one.
 */
#include "platform/render.hpp"

#include <algorithm>
#include <cmath>

#include "platform/scene.hpp"

namespace hw {

// Replaces the whole map instead of merging: names absent from the JSON object are gone
// afterwards.
void Codec<FloatProperties>::read(const Json& j, FloatProperties& v, ReadContext& ctx) {
    if (!j.is_object()) throw FieldError("expected an object of named numbers, found " + jsonTypeName(j));
    v.clear();
    for (auto& [k, x] : j.items()) {
        try {
            Codec<float>::read(x, v[k], ctx);
        } catch (const FieldError& e) {
            // Puts the property's name in front of the message, so the error tells which number in
            // the object was bad.
            throw FieldError("'" + k + "': " + e.what());
        }
    }
}

// Names are written without quotes and in the map's sorted order, so equal maps give equal text.
std::string Codec<FloatProperties>::write(const FloatProperties& v) {
    std::string s = "{";
    bool first = true;
    for (auto& [k, x] : v) {
        s += (first ? "" : ", ") + k + ": " + formatFloat(x);
        first = false;
    }
    return s + "}";
}

void Texture::describe(Schema& s) { s.field("pattern", pattern); }

// The map's transparent comparison lets find take the string_view without building a string.
float Material::getFloat(std::string_view name, float fallback) const {
    auto it = floats.find(name);
    return it == floats.end() ? fallback : it->second;
}

void Material::setFloat(std::string_view name, float value) {
    // NaN or infinity is dropped and the earlier value, if there is one, stays.
    if (!std::isfinite(value)) return;
    auto it = floats.find(name);
    if (it == floats.end())
        floats.emplace(std::string(name), value);
    else
        it->second = value;
}

// A red of 0 or more marks secondColor as set. Otherwise the colour is darkened and its alpha
// kept: (1, 0.5, 0, 0.4) gives (0.7, 0.35, 0, 0.4).
glm::vec4 Material::patternColor() const {
    if (secondColor.x >= 0) return secondColor;
    return {glm::vec3(color) * 0.7f, color.w};
}

// Unset, each channel moves 60% of the way to white: 0.5 becomes 0.5 * 0.4 + 0.6 = 0.8.
glm::vec4 Material::horizonColor() const {
    if (secondColor.x >= 0) return secondColor;
    return {glm::mix(glm::vec3(color), glm::vec3(1), 0.6f), color.w};
}

void Material::describe(Schema& s) {
    s.field("mainTexture", mainTexture);
    s.field("color", color);
    s.field("secondColor", secondColor);
    s.field("tiling", tiling);
    s.field("floats", floats);
}

namespace {
constexpr std::pair<Primitive, const char*> primitiveNames[] = {
    {Primitive::Box, "box"},     {Primitive::Cylinder, "cylinder"}, {Primitive::Sphere, "sphere"},
    {Primitive::Plane, "plane"}, {Primitive::Wedge, "wedge"},
};
}  // namespace

// An unknown name leaves `out` untouched; MeshRenderer::primitive relies on that to keep its Box
// default.
bool primitiveFromName(std::string_view name, Primitive& out) {
    for (auto& [p, n] : primitiveNames)
        if (name == n) return out = p, true;
    return false;
}

const char* primitiveName(Primitive p) {
    for (auto& [q, n] : primitiveNames)
        if (p == q) return n;
    return "box";
}

Primitive MeshRenderer::primitive() const {
    Primitive p = Primitive::Box;
    primitiveFromName(shape, p);
    return p;
}

glm::vec4 MeshRenderer::effectiveColor() const {
    // The material's colour replaces the renderer's own, with no blending. A destroyed material
    // reads as null here, so the own colour returns.
    if (Material* m = material.get()) return m->color;
    return color;
}

std::vector<Material*> MeshRenderer::sharedMaterials() const {
    if (Material* m = material.get()) return {m};
    return {};
}

void MeshRenderer::describe(Schema& s) {
    s.field("shape", shape);
    s.field("size", size);
    s.field("offset", offset);
    s.field("color", color);
    s.field("material", material, Binding::Optional);
    s.field("emission", emission);
    s.field("castShadows", castShadows);
    s.field("mapOnly", mapOnly);
}

void MeshRenderer::afterLoad() {
    Primitive p;
    if (!primitiveFromName(shape, p))
        throw FieldError("unknown shape '" + shape + "' (box, cylinder, sphere, plane, wedge)");
}

namespace {
template <class T>
std::vector<T*> liveComponents(const Scene& scene) {
    std::vector<T*> out;
    scene.forEach([&](SceneObject& o) {
        // Leaves only this object's visit; the walk goes on with the next one.
        if (!o.activeInHierarchy()) return;
        for (T* c : o.getComponents<T>())
            if (c->enabled()) out.push_back(c);
    });
    return out;
}
}  // namespace

std::vector<Camera*> Camera::drawOrder(const Scene& scene) {
    auto cams = liveComponents<Camera>(scene);
    // The sort must be stable to keep ties in scene order. With depths 1, 0, 1 the last camera
    // listed ends up at the back, and main picks it.
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return cams;
}

Camera* Camera::main(const Scene& scene) {
    auto cams = drawOrder(scene);
    return cams.empty() ? nullptr : cams.back();
}

void Camera::describe(Schema& s) {
    s.field("fieldOfView", fieldOfView);
    s.field("nearClipPlane", nearClipPlane);
    s.field("farClipPlane", farClipPlane);
    s.field("clearFlags", clearFlags);
    s.field("backgroundColor", backgroundColor);
    s.field("depth", depth);
    s.field("orthographic", orthographic);
    s.field("orthographicSize", orthographicSize);
    s.field("rect", rect);
    s.field("showShapes", showShapes);
    s.field("map", map);
    s.field("mapRoadColor", mapRoadColor);
}

void Camera::afterLoad() {
    static const char* flags[] = {"skybox", "color", "depth", "nothing"};
    if (std::find(std::begin(flags), std::end(flags), clearFlags) == std::end(flags))
        throw FieldError("unknown clearFlags '" + clearFlags + "' (skybox, color, depth, nothing)");
}

Light* Light::sun(const Scene& scene) {
    Light* best = nullptr;
    // The strict comparison keeps the first of equally bright lights, and the first directional
    // one is taken even at intensity 0.
    for (Light* l : liveComponents<Light>(scene))
        if (l->type == "directional" && (!best || l->intensity > best->intensity)) best = l;
    return best;
}

void Light::describe(Schema& s) {
    s.field("type", type);
    s.field("intensity", intensity);
    s.field("color", color);
    s.field("range", range);
    s.field("spotAngle", spotAngle);
}

void Light::afterLoad() {
    if (type != "directional" && type != "point" && type != "spot")
        throw FieldError("unknown light type '" + type + "' (directional, point, spot)");
    // Written as a negation so that NaN, which fails every comparison, is rejected too; the angle
    // check below does the same.
    if (!(range > 0)) throw FieldError("range must be above 0");
    if (!(spotAngle > 0 && spotAngle < 180)) throw FieldError("spotAngle must be between 0 and 180 degrees");
}

RenderSettings* RenderSettings::current(const Scene& scene) {
    auto all = liveComponents<RenderSettings>(scene);
    return all.empty() ? nullptr : all.front();
}

// With a sky colour of (0.2, 0.4, 0.8), no secondColor and exposure 1, the horizon is (0.68, 0.76,
// 0.92), the mean (0.44, 0.58, 0.86) and the result (0.22, 0.29, 0.43) before ambientIntensity. In
// skybox mode without a live sky material, ambientLight is used.
glm::vec3 RenderSettings::ambient() const {
    glm::vec3 c = glm::vec3(ambientLight);
    if (ambientMode == "skybox") {
        if (Material* sky = skybox.get()) {
            float exposure = sky->getFloat("_Exposure", 1);
            // Half the sky's mean colour: the light of half a sky reaches a surface facing it.
            c = glm::mix(glm::vec3(sky->horizonColor()), glm::vec3(sky->color), 0.5f) * exposure * 0.5f;
        }
    }
    return c * ambientIntensity;
}

// Needed because ambient() compares only with "skybox" and would quietly treat a misspelt mode as
// flat.
void RenderSettings::afterLoad() {
    if (ambientMode != "flat" && ambientMode != "skybox")
        throw FieldError("unknown ambientMode '" + ambientMode + "' (flat, skybox)");
}

void RenderSettings::describe(Schema& s) {
    s.field("skybox", skybox, Binding::Optional);
    s.field("ambientMode", ambientMode);
    s.field("ambientLight", ambientLight);
    s.field("ambientIntensity", ambientIntensity);
    s.field("fog", fog);
    s.field("fogColor", fogColor);
    s.field("fogStartDistance", fogStartDistance);
    s.field("fogEndDistance", fogEndDistance);
}

}  // namespace hw
