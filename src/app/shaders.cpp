/*
 * Keeps the GLSL text for the shapes, the sun's depth map, the sky and the rain and snow, and puts
 * the variable parts together as strings. Shape shaders get their version line and defines from
 * forPattern, and withNoise fills in the shared noise functions. The sky's fragment shader needs
 * only the noise, and the other sources are complete as they stand. versioned is a separate last
 * step that can swap the version line for the header set through useHeader, so that header has to
 * be set before the sources are passed through it.
 */
#include "app/shaders.hpp"

#include <algorithm>
#include <string_view>

namespace hw::shaders {

namespace {

// Value noise for the patterns and the clouds. The hash is plain arithmetic: a software
// renderer spends far longer on sin().
const char* const noiseFunctions = R"(
float hash(vec2 p) {
    vec3 q = fract(vec3(p.xyx) * 0.1031);
    q += dot(q, q.yzx + 33.33);
    return fract((q.x + q.y) * q.z);
}
float noise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1, 0)), u.x), mix(hash(i + vec2(0, 1)), hash(i + vec2(1, 1)), u.x), u.y);
}
)";

// A shader's source with the noise functions put in where it says NOISE.
std::string withNoise(std::string_view source) {
    // Replaces the first marker only, together with its newline, which makes the 6 characters. The
    // marker must stand outside any function, since whole functions take its place. A source
    // without it, such as the mesh vertex body, comes back unchanged.
    std::string s(source);
    if (auto at = s.find("NOISE\n"); at != std::string::npos) s.replace(at, 6, noiseFunctions);
    return s;
}

}  // namespace

// Built once per pattern like the fragment shader: plain shapes hand on no pattern inputs.
const char* const meshVertexBody = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
// One shape each: see Renderer::Instance.
layout(location = 2) in mat4 iModel;
layout(location = 6) in mat3 iNormalMat;
layout(location = 9) in vec3 iMetric;
layout(location = 10) in vec4 iColor;
layout(location = 11) in vec4 iColor2;
layout(location = 12) in vec2 iSurface;
layout(location = 13) in vec2 iMaterial;
#if PATTERN == MODEL
// A model's corners carry their material: 11 (emission) and 13 (metal, roughness) come per
// corner there, not per shape, and this is the base colour.
layout(location = 14) in vec4 aColor;
#endif
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;
out vec3 vWorld;
out vec3 vShadow;  // where the point falls in the sun's depth map (its projection is flat, so this interpolates exactly)
out vec3 vNormal;
#if PATTERN != 0
out vec3 vLocal;
flat out int vAxis;  // the local plane the pattern lies in: 0 xz (top and bottom), 1 zy, 2 xy
flat out vec4 vColor2;
#endif
flat out vec4 vColor;
flat out vec2 vSurface;
flat out vec2 vMaterial;
void main() {
    vec4 w = iModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vShadow = (uShadowMatrix * w).xyz;
    vNormal = normalize(iNormalMat * aNormal);
#if PATTERN != 0
    vLocal = aPos * iMetric;
    vec3 an = abs(aNormal);
    vAxis = an.y >= an.x && an.y >= an.z ? 0 : (an.x >= an.z ? 1 : 2);
    vColor2 = iColor2;
#endif
    vColor = iColor;
#if PATTERN == MODEL
    vColor *= aColor;
#endif
    vSurface = iSurface;
    vMaterial = iMaterial;
    gl_Position = uViewProj * w;
}
)";

// Built once per pattern, with PATTERN defined in front: the compiler keeps only its branch;
// and once more for each count of spot lights (SPOTS), used only for the shapes those lights
// reach, so the others pay nothing.
const char* const meshFragmentBody = R"(
in vec3 vWorld;
in vec3 vShadow;
in vec3 vNormal;
#if PATTERN != 0
in vec3 vLocal;
flat in int vAxis;
flat in vec4 vColor2;
#endif
flat in vec4 vColor;
flat in vec2 vSurface;   // tiling, emission
flat in vec2 vMaterial;  // metallic, roughness
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform int uShadows;
uniform sampler2DShadow uShadowMap;
#if PATTERN == IMAGE
uniform sampler2D uImage;
#endif
out vec4 fragColor;

#if SPOTS > 0
// The spot lights (headlights) that reach this shape, SPOTS of them: place, way, colour times
// intensity, and the cone as (cosine of the outer edge, 1 / the cosine band of the soft edge,
// 1 / range squared). The count is built in, so the loop unrolls into straight code: a software
// renderer pays dearly for a loop over a uniform count and arrays indexed by it.
uniform vec3 uSpotPos[SPOTS];
uniform vec3 uSpotDir[SPOTS];
uniform vec3 uSpotColor[SPOTS];
uniform vec3 uSpotCone[SPOTS];

vec3 spotlight(vec3 n) {
    vec3 sum = vec3(0.0);
    for (int i = 0; i < SPOTS; ++i) {
        vec3 l = uSpotPos[i] - vWorld;
        float dd = dot(l, l);
        vec3 ld = l * inversesqrt(max(dd, 1e-8));
        float cone = clamp((dot(-ld, uSpotDir[i]) - uSpotCone[i].x) * uSpotCone[i].y, 0.0, 1.0);
        float fall = clamp(1.0 - dd * uSpotCone[i].z, 0.0, 1.0);
        float facing = dot(n, ld);
        // Wrapped so a road seen at a low angle still takes the beam.
        float lambert = facing > 0.0 ? 0.35 + 0.65 * facing : 0.0;
        sum += uSpotColor[i] * (cone * fall * fall * lambert);
    }
    return sum;
}
#endif

// How much of the sun reaches this point, from the sun's depth map, fading out at its edge.
float sunlight() {
    if (uShadows == 0) return 1.0;
    vec3 q = vShadow;
    vec2 edge = abs(q.xy - 0.5) * 2.0;
    float outside = max(edge.x, edge.y);
    if (q.z >= 1.0 || outside >= 1.0) return 1.0;
    float fade = smoothstep(0.8, 1.0, outside);
    // Linear filtering of the compare gives a soft edge from a single tap.
    return mix(texture(uShadowMap, q), 1.0, fade);
}

NOISE

void main() {
    vec3 albedo = vColor.rgb;
#if PATTERN == IMAGE
    vec2 uv = (vAxis == 0 ? vLocal.xz : (vAxis == 1 ? vLocal.zy : vLocal.xy)) * vSurface.x;
    albedo = texture(uImage, uv).rgb * vColor.rgb;
#elif PATTERN != 0 && PATTERN != MODEL
    vec2 uv = vAxis == 0 ? vLocal.xz : (vAxis == 1 ? vLocal.zy : vLocal.xy);
    uv *= vSurface.x;
    float m = 0.0;   // how much of the second colour
    float shade = 1.0;
    if (PATTERN == 1) m = mod(floor(uv.x) + floor(uv.y), 2.0);
    else if (PATTERN == 2) m = step(0.5, fract(uv.x));
    else if (PATTERN == 3) m = 1.0 - step(0.06, fract(uv.x)) * step(0.06, fract(uv.y));
    else if (PATTERN == 4) {
        vec2 b = vec2(uv.x * 2.0 + 0.5 * mod(floor(uv.y * 4.0), 2.0), uv.y * 4.0);
        m = 1.0 - step(0.08, fract(b.x)) * step(0.1, fract(b.y));
    } else if (PATTERN == 5) shade = 0.8 + 0.4 * noise(uv * 4.0);
    else if (PATTERN == 6) {
        float centre = 1.0 - step(0.08, abs(vLocal.x));
        m = centre * step(0.5, fract(vLocal.z * 0.25));
        shade = 0.9 + 0.2 * noise(uv * 8.0);
    } else if (PATTERN == 7) {
        m = smoothstep(0.45, 0.75, noise(uv * 0.7));
        shade = 0.85 + 0.3 * noise(uv * 9.0);
    } else if (PATTERN == 8) m = step(0.55, noise(uv * 1.5));
    else if (PATTERN == 9) m = 1.0 - step(0.25, length(fract(uv) - 0.5));
    else if (PATTERN == 10) {
        vec2 w = fract(vec2(uv.x / 2.5, uv.y / 3.0));
        m = step(0.2, w.x) * step(w.x, 0.8) * step(0.3, w.y) * step(w.y, 0.8) * float(vAxis != 0);
    }
    albedo = mix(vColor.rgb, vColor2.rgb, m) * shade;
#endif
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float diffuse = max(dot(n, -uSunDir), 0.0);
    float shadow = diffuse > 0.0 ? sunlight() : 0.0;
    diffuse *= shadow;
    vec3 light = uAmbient + uSunColor * diffuse;
#if SPOTS > 0
    light += spotlight(n);
#endif
#if PATTERN == MODEL
    // Modelled surfaces only: a software renderer pays for every pixel of the ground, so the
    // primitives keep the plain sum. Metals take their colour into what they mirror and have
    // no diffuse light of their own.
    float metal = vMaterial.x, rough = clamp(vMaterial.y, 0.04, 1.0);
    vec3 lit = albedo * light * (1.0 - metal);
    // The sun's highlight and the sky's reflection, both stronger at a grazing look (Fresnel).
    vec3 toEye = normalize(uCameraPos - vWorld);
    float ndv = max(dot(n, toEye), 0.0);
    vec3 f0 = mix(vec3(0.04), albedo, metal);
    vec3 fresnel = f0 + (1.0 - f0) * pow(1.0 - ndv, 5.0);
    float gloss = (1.0 - rough) * (1.0 - rough);
    float shininess = exp2(11.0 * (1.0 - rough) + 1.0);
    vec3 halfway = normalize(toEye - uSunDir);
    float highlight = pow(max(dot(n, halfway), 0.0), shininess) * (shininess + 8.0) * 0.04;
    lit += uSunColor * fresnel * (highlight * shadow);
    vec3 r = reflect(-toEye, n);
    vec3 sky = r.y >= 0.0 ? mix(uHorizon, uZenith, sqrt(r.y)) : uHorizon * 0.45;
    lit += sky * fresnel * gloss * (0.35 + 0.65 * shadow);
#else
    vec3 lit = mix(albedo * light, albedo, vSurface.y);
#endif
#if PATTERN == MODEL
    lit += vColor2.rgb;  // the file's emissive colour: lamps glow by day and night alike
#endif
    if (uFog == 1) {
        float d = length(vWorld - uCameraPos);
        float f = clamp((d - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
        lit = mix(lit, uFogColor, f);
    }
    fragColor = vec4(lit, vColor.a);
}
)";

// Places shapes as the sun sees them. Locations 0 and 2 mean the same as in the mesh vertex
// shader, so the same buffers can feed both; the matrix fills 2 to 5. uLightViewProj gives clip
// space from -1 to 1, while the mesh shader's uShadowMatrix must give the same projection scaled
// to 0..1, as sunlight reads it. If the two differ, shadows slide off their shapes.
const char* const depthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 2) in mat4 iModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * iModel * vec4(aPos, 1.0); }
)";

// Has no colour output: the depth that the GL writes by itself is the whole result.
const char* const depthFragment = R"(#version 330 core
void main() {}
)";

// Covers the view with one triangle made from gl_VertexID, so three vertices are drawn without a
// vertex buffer. Its corners are (-1,-1), (3,-1) and (-1,3), and the long side passes through the
// view's corner (1,1). Depth comes out as exactly 1, so over a buffer cleared to 1 the depth test
// has to accept equal values. The ray runs from the near point to the far one, each divided by its
// own w, and is left unnormalised because scaling it per corner would bend the interpolation.
const char* const skyVertex = R"(#version 330 core
uniform mat4 uInvViewProj;
// The view's ray through this corner; the view turns but does not move, so the rays between
// the corners interpolate exactly.
out vec3 vDir;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vec4 a = uInvViewProj * vec4(p, -1.0, 1.0);
    vec4 b = uInvViewProj * vec4(p, 1.0, 1.0);
    vDir = b.xyz / b.w - a.xyz / a.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Both halves start from uHorizon at d.y = 0, so no seam shows there; the ground colour is full
// from d.y = -0.2 down. Clouds are noise on a flat layer overhead: the 0.15 keeps the division
// finite at the horizon, where they also fade out. The sun is placed with the unturned dir, so
// uRotation moves the sky's clouds but not the sun. Its power of 800 makes the small disc and the
// power of 12 the wide glow: at s = 0.99 the first is almost nothing, the second still 0.89.
const char* const skyFragmentBody = R"(#version 330 core
in vec3 vDir;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform float uExposure;
uniform float uRotation;
uniform vec3 uToSun;
uniform float uTime;
uniform int uFog;
uniform vec3 uFogColor;
out vec4 fragColor;

NOISE

void main() {
    vec3 dir = normalize(vDir);
    float r = radians(uRotation);
    // The sky turns about the vertical axis; a positive rotation turns like a positive yaw.
    vec3 d = vec3(dir.x * cos(r) - dir.z * sin(r), dir.y, dir.x * sin(r) + dir.z * cos(r));
    vec3 col;
    if (d.y >= 0.0) {
        col = mix(uHorizon, uZenith, pow(d.y, 0.6));
        vec2 cp = d.xz / (d.y + 0.15) * 2.0;
        float c = smoothstep(0.55, 0.85, noise(cp) * 0.65 + noise(cp * 2.7) * 0.35);
        col = mix(col, vec3(1.0), c * 0.6 * smoothstep(0.0, 0.2, d.y));
    } else {
        col = mix(uHorizon, uGround, clamp(-d.y * 5.0, 0.0, 1.0));
    }
    float s = max(dot(dir, uToSun), 0.0);
    col += vec3(1.0, 0.9, 0.7) * (pow(s, 800.0) * 4.0 + pow(s, 12.0) * 0.25);
    col *= uExposure;
    if (uFog == 1) col = mix(col, uFogColor, (1.0 - smoothstep(0.0, 0.25, abs(dir.y))) * 0.8);
    fragColor = vec4(col, 1.0);
}
)";

const char* const precipitationVertex = R"(#version 330 core
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
uniform vec3 uBox;  // the box's full size round the camera
uniform float uTime;
uniform float uFall;
uniform vec2 uSize;
uniform int uSnow;
out vec2 vUv;
out float vFade;
float hash(float n) {
    vec3 q = fract(vec3(n, n * 1.37, n * 2.11) * 0.1031);
    q += dot(q, q.yzx + 33.33);
    return fract((q.x + q.y) * q.z);
}
void main() {
    float id = float(gl_InstanceID) + 1.0;
    vec3 seed = vec3(hash(id), hash(id + 4096.0), hash(id + 8192.0));
    vec3 p = seed * uBox;
    p.y -= uTime * uFall * (0.8 + 0.4 * seed.x);
    if (uSnow == 1) {
        p.x += sin(uTime * 0.9 + seed.z * 6.283) * 0.7;
        p.z += sin(uTime * 0.7 + seed.x * 6.283 + 1.5) * 0.7;
    }
    // Fixed in the world, wrapped into the box that moves with the camera.
    vec3 origin = uCameraPos - uBox * vec3(0.5, 0.35, 0.5);
    p = origin + mod(p - origin, uBox);
    // Two triangles; corners x in -0.5..0.5, y in 0..1.
    int v = gl_VertexID;
    vec2 c = vec2((v == 1 || v == 2 || v == 4) ? 0.5 : -0.5, (v == 2 || v == 4 || v == 5) ? 1.0 : 0.0);
    vec3 across, along;
    if (uSnow == 1) {
        across = uCameraRight * uSize.x;
        along = uCameraUp * uSize.x;
        c.y -= 0.5;
    } else {
        vec3 toEye = uCameraPos - p;
        across = normalize(cross(vec3(0.0, 1.0, 0.0), toEye) + vec3(1e-4, 0.0, 0.0)) * uSize.x;
        along = vec3(0.0, -uSize.y, 0.0);
    }
    vUv = c;
    // Those right at the lens would fill the view with blur: they fade out.
    vFade = smoothstep(1.0, 3.0, length(p - uCameraPos));
    gl_Position = uViewProj * vec4(p + across * c.x + along * c.y, 1.0);
}
)";

// A flake's vUv is centred on zero, so its length gives a round spot, solid to 0.25 and gone at
// 0.5, inside the square. Rain is brightest along its middle line and reaches zero at the sides: x
// = 0.25 gives half. The discard looks at shape and lens fade before uColor.a comes in, so a faint
// colour alone does not remove a drop.
const char* const precipitationFragment = R"(#version 330 core
in vec2 vUv;
in float vFade;
uniform vec4 uColor;
uniform vec3 uLight;
uniform int uSnow;
out vec4 fragColor;
void main() {
    float a;
    if (uSnow == 1) a = 1.0 - smoothstep(0.25, 0.5, length(vUv));
    else a = (1.0 - abs(vUv.x) * 2.0) * smoothstep(0.0, 0.3, vUv.y) * smoothstep(1.0, 0.7, vUv.y);
    a *= vFade;
    if (a <= 0.01) discard;
    fragColor = vec4(uColor.rgb * uLight, uColor.a * a);
}
)";

namespace {
// GLSL wants the version line first, so the bodies carry none and get it here, followed by the
// defines their #if lines test. MODEL and IMAGE are written from the C++ constants, which keeps
// both sides on the same numbers. The version line must match the one versioned looks for, letter
// for letter.
std::string forPattern(int pattern, int spots, std::string_view body) {
    return "#version 330 core\n#define PATTERN " + std::to_string(pattern) + "\n#define MODEL " +
           std::to_string(modelPattern) + "\n#define IMAGE " + std::to_string(imagePattern) + "\n#define SPOTS " +
           std::to_string(spots) + "\n" + withNoise(body);
}
}  // namespace

// The vertex body never tests SPOTS, so one source per pattern serves every count of lights. Link
// it with a fragment shader of the same pattern: PATTERN decides which inputs and outputs exist,
// and they have to agree.
std::string meshVertex(int pattern) { return forPattern(pattern, 0, meshVertexBody); }
std::string meshFragment(int pattern, int spots) {
    // A negative count builds the shader without lights, and one above maxSpotLights builds it
    // with that many, so the uniform arrays never grow past the limit.
    return forPattern(pattern, std::clamp(spots, 0, maxSpotLights), meshFragmentBody);
}

std::string skyFragment() { return withNoise(skyFragmentBody); }

namespace {
// A static inside a function is made on first use, so it is ready even if other static objects ask
// for it during start-up. Empty means that sources keep their desktop version line.
std::string& chosenHeader() {
    static std::string header;
    return header;
}
}  // namespace

// The header takes the place of the whole first line, newline included, so it must begin with its
// own #version and end with a newline. Strings that versioned has already returned do not change.
void useHeader(std::string header) { chosenHeader() = std::move(header); }

std::string versioned(const char* source) {
    constexpr std::string_view desktop = "#version 330 core\n";
    std::string s = source;
    // Only an exact match at the very start is replaced; a source with another first line is
    // returned as it came.
    if (!chosenHeader().empty() && s.starts_with(desktop)) s.replace(0, desktop.size(), chosenHeader());
    return s;
}

}  // namespace hw::shaders
