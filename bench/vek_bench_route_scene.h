// What the game's route frames draw in 3D, as plain arrays: recorded from
// the game by bench_game_frames (the vertex and index buffers, textures and
// transforms its 3D draws used, the light grid and the fog), drawn again by
// the plain Vulkan and OpenGL programs that are the game frame's peers.
//
// Conventions, as the game's shaders take them:
// - matrices are column-major (m[4 * column + row]), OpenGL clip space
//   (depth -w..w; a Vulkan program maps it to 0..w as the game's Vulkan
//   device does);
// - a draw's vertex goes to clip space as projection * ((view * model) * p),
//   its world position is model * p;
// - images are RGBA8, the first row the texture's first (v = 0);
// - a draw's colour is its texture's colour sampled at the vertex UV, lit
//   and fogged by the light grid at the fragment (routeSceneLightGridGLSL),
//   alpha 1, into a colour target cleared to m_clear, depth cleared to 1,
//   tested as the game's device tests it (OpenGL: LESS, Vulkan:
//   LESS_OR_EQUAL) and written unless the draw says otherwise.
#ifndef VEK_BENCH_ROUTE_SCENE_H
#define VEK_BENCH_ROUTE_SCENE_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vek_bench {

struct RouteImage {
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    std::vector<uint8_t> m_rgba;
};

enum RouteWrapEnum : uint32_t { ROUTE_WRAP_REPEAT = 0, ROUTE_WRAP_CLAMP = 1, ROUTE_WRAP_MIRROR = 2 };

struct RouteTexture {
    RouteImage m_image;
    // Linear filtering, else nearest; no mipmaps.
    bool m_linear = true;
    uint32_t m_wrapS = ROUTE_WRAP_REPEAT;
    uint32_t m_wrapT = ROUTE_WRAP_REPEAT;
};

// The floats of a vertex.
constexpr uint32_t kRouteVertexFloats = 5;

// Vertices as x, y, z, u, v; normals as x, y, z per vertex (empty for a
// mesh whose draws do not light by the normal); 32-bit triangle indices.
struct RouteMesh {
    std::vector<float> m_vertices;
    std::vector<float> m_normals;
    std::vector<uint32_t> m_indices;
};

struct RouteDraw {
    uint32_t m_mesh = 0;
    uint32_t m_firstIndex = 0;
    uint32_t m_indexCount = 0;
    uint32_t m_texture = 0;
    bool m_writesDepth = true;
    std::array<float, 16> m_model = {};
    // The material's lighting before the light grid (routeSceneLightingGLSL):
    // the diffuse colour is the texture's, or m_diffuse without one.
    bool m_textured = true;
    std::array<float, 4> m_diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
    std::array<float, 3> m_ambient = {1.0f, 1.0f, 1.0f};
    std::array<float, 3> m_specular = {0.0f, 0.0f, 0.0f};
    float m_shininess = 15.0f;
    float m_strength = 1.0f;
};

// A frame without a 2D overlay.
constexpr uint32_t kRouteNoOverlay = 0xFFFFFFFFu;
// An overlay draw coloured without a texture.
constexpr uint32_t kRouteNoTexture = 0xFFFFFFFFu;

enum RouteOverlayKindEnum : uint32_t { ROUTE_OVERLAY_TRIANGLES = 0, ROUTE_OVERLAY_LINE_STRIP = 1 };

// A 2D draw over the frame, as the game's 2D layer draws it: vertices as
// x, y in pixels (from the top left corner) and u, v; its colour is the
// texture's sampled at u, v (white without one) times m_color, its alpha
// the texture's, times the texture's again when m_textureAlpha (a picture
// whose opacity is its alpha), times m_color's; blended over the frame
// (source alpha, one minus source alpha), no depth test.
struct RouteOverlayDraw {
    uint32_t m_kind = ROUTE_OVERLAY_TRIANGLES;
    uint32_t m_texture = kRouteNoTexture;
    bool m_textureAlpha = false;
    float m_lineWidth = 1.0f;
    std::array<float, 4> m_color = {1.0f, 1.0f, 1.0f, 1.0f};
    std::vector<float> m_vertices;
};

// The floats of an overlay vertex.
constexpr uint32_t kRouteOverlayVertexFloats = 4;

struct RouteOverlay {
    std::vector<RouteOverlayDraw> m_draws;
};

struct RouteFrame {
    std::array<float, 16> m_view = {};
    std::array<float, 16> m_projection = {};
    // Index into RouteScene::m_lightGrids.
    uint32_t m_lightGrid = 0;
    std::vector<RouteDraw> m_draws;
    // Index into RouteScene::m_overlays, drawn after m_draws.
    uint32_t m_overlay = kRouteNoOverlay;
};

struct RouteScene {
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    std::array<float, 4> m_clear = {};
    float m_fogStart = 0.0f;
    float m_fogEnd = 0.0f;
    std::array<float, 3> m_fogMaxDecay = {};
    // World position to light grid position (x and z in 0..1).
    std::array<float, 16> m_lightGridTransform = {};
    std::vector<RouteTexture> m_textures;
    std::vector<RouteMesh> m_meshes;
    // Colour rows over as many data rows (nearest, clamped).
    std::vector<RouteImage> m_lightGrids;
    std::vector<RouteOverlay> m_overlays;
    std::vector<RouteFrame> m_frames;
};

// A material's light before the light grid, as the game's shaders light a
// material without scene lights (GLSL; normal is the interpolated vertex
// normal in eye space: normalize(mat3(transpose(inverse(view * model))) * n),
// normalised again per fragment). With ambient 1 and specular 0 (a level
// surface) it is the diffuse colour itself.
inline const char* routeSceneLightingGLSL()
{
    return R"GLSL(
vec3 routeLighting(vec3 diffuse, vec3 ambient, vec3 specular, float shininess, float strength, vec3 normal,
                   vec3 eyePos)
{
    vec3 lightVector = normalize(vec3(-0.3, -0.5, 1.0));
    vec3 spec = specular * pow(max(dot(normalize(lightVector + normalize(eyePos)), normal), 0.0), shininess) * strength;
    return spec + diffuse * min(max(dot(normal, lightVector), 0.0) + ambient, vec3(1.0));
}
)GLSL";
}

// mat3(transpose(inverse(p_view * p_model))) of an affine view and model,
// column-major: what turns a draw's normals into eye space.
inline std::array<float, 9> routeNormalMatrix(const std::array<float, 16>& p_view, const std::array<float, 16>& p_model)
{
    double m[3][3];  // [column][row] of the upper 3 x 3 of view * model
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k) {
                sum += double(p_view[size_t(4 * k + r)]) * double(p_model[size_t(4 * c + k)]);
            }
            m[c][r] = sum;
        }
    }
    // The inverse's transpose is the cofactor matrix over the determinant.
    double cofactor[3][3];
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r) {
            const int c1 = (c + 1) % 3;
            const int c2 = (c + 2) % 3;
            const int r1 = (r + 1) % 3;
            const int r2 = (r + 2) % 3;
            cofactor[c][r] = m[c1][r1] * m[c2][r2] - m[c1][r2] * m[c2][r1];
        }
    }
    const double determinant = m[0][0] * cofactor[0][0] + m[0][1] * cofactor[0][1] + m[0][2] * cofactor[0][2];
    const double scale = determinant != 0.0 ? 1.0 / determinant : 0.0;
    std::array<float, 9> normal = {};
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r) {
            normal[size_t(3 * c + r)] = float(cofactor[c][r] * scale);
        }
    }
    return normal;
}

// Whether a draw's lighting leaves its diffuse colour as it is (ambient 1:
// min(N.L + 1, 1) is 1; specular 0): its normals are not needed then.
inline bool routeDrawIsUnlit(const RouteDraw& p_draw)
{
    return p_draw.m_ambient == std::array<float, 3>{1.0f, 1.0f, 1.0f} &&
           p_draw.m_specular == std::array<float, 3>{0.0f, 0.0f, 0.0f};
}

// The light grid and fog of a fragment, as the game's shaders compute them
// for a level lit by its grid (GLSL; the caller declares lightGrid, the
// uniforms lightGridTransform, view, fogStart, fogEnd, fogMaxDecay, and
// gives worldPos and eyePos = -(view * model * p).xyz).
inline const char* routeSceneLightGridGLSL()
{
    return R"GLSL(
vec3 routeLight(vec3 color, vec3 worldPos, vec3 eyePos)
{
    vec4 gridPos = lightGridTransform * vec4(worldPos, 1.0);
    vec2 gridSize = max(vec2(textureSize(lightGrid, 0)) / vec2(1.0, 2.0), vec2(1.0));
    vec3 towardEye = transpose(mat3(view)) * eyePos;
    vec3 gridTowardEye = mat3(lightGridTransform) * towardEye;
    ivec2 cell = ivec2(floor(gridPos.xz * gridSize + sign(gridTowardEye.xz) * 0.0002));
    cell = clamp(cell, ivec2(0), ivec2(gridSize) - ivec2(1));
    vec3 extraLight = texelFetch(lightGrid, cell, 0).rgb;
    vec4 cellData = texelFetch(lightGrid, cell + ivec2(0, int(gridSize.y)), 0);
    float depthOffset = round(cellData.r * 255.0) - 128.0;
    bool cellFog = cellData.g > 0.5;
    vec2 depthAxis = vec2(view[0].z, view[2].z);
    float eyeDepth = eyePos.z;
    if (dot(depthAxis, depthAxis) > 0.000001) {
        eyeDepth = dot(towardEye.xz, depthAxis) / length(depthAxis);
    }
    float fogSpan = fogEnd - fogStart;
    float fogAmount = 0.0;
    if (fogSpan > 0.0) {
        fogAmount = clamp((eyeDepth + depthOffset - fogStart) / fogSpan, 0.0, 1.0);
    }
    float visibility = 1.0 - fogAmount * (cellFog ? 1.0 : 31.0 / 32.0);
    vec3 lighting = vec3(visibility) + extraLight * (cellFog ? visibility : 1.0);
    if (cellFog) {
        return color * lighting + fogMaxDecay * fogAmount;
    }
    return color * min(vec3(1.0), lighting);
}
)GLSL";
}

// What a peer reads back: the pictures of the frames m_captureFrames names
// (RGBA rows, top row first, alpha 255), in that order, into m_pictures.
struct RoutePeerRun {
    std::vector<uint32_t> m_captureFrames;
    std::vector<RouteImage> m_pictures;
};

// Why p_scene cannot be drawn and captured as p_run asks (an image of the
// wrong size, an index past what it names, a lit draw without normals), or
// empty.
std::string routeSceneFault(const RouteScene& p_scene, const RoutePeerRun& p_run);

// Called after each frame is presented (and, on Vulkan, the queue idle)
// with the frame's index; false ends the run early.
using RoutePeerFrameDone = std::function<bool(size_t p_frame)>;

// The plain programs: a window of the scene's size on the X display
// p_display, every frame of p_scene drawn in order, p_frameDone after each.
// False with p_error when a step fails (nothing is drawn then).
bool drawRoutePeerOpenGL(const RouteScene& p_scene, const char* p_display, const RoutePeerFrameDone& p_frameDone,
                         RoutePeerRun& p_run, std::string& p_error);
bool drawRoutePeerVulkan(const RouteScene& p_scene, const char* p_display, const RoutePeerFrameDone& p_frameDone,
                         RoutePeerRun& p_run, std::string& p_error);

}  // namespace vek_bench

#endif
