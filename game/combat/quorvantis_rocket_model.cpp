/*
 * Builds the rocket as one fixed mesh of flat-coloured quads, with the light already worked into
 * the colours, and draws it with one indexed call. prepare makes a vertex-colour material, lets
 * buildMesh turn the output of buildGeometry into device buffers in that material's layout, and
 * sets the material attribute last. isReady tests only that attribute, so draw relies on this
 * order. placement needs none of these resources and gives the matrix for draw. release drops
 * everything and lets prepare work again.
 */
#include "game/combat/quorvantis_rocket_model.h"

#include "game/combat/quorvantis_vertex_colour_material.h"
#include "game/interface/quorvantis_color_material.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/materials/vek_i_device_material.h"
#include "vek_common/materials/vek_i_material.h"
#include "vek_common/materials/vek_i_material_graphics_attribute.h"
#include "vek_common/materials/vek_i_value_material_nodes.h"
#include "vek_common/rendering/vek_i_device_index_buffer.h"
#include "vek_common/rendering/vek_i_device_vertex_buffer.h"
#include "vek_common/rendering/vek_i_graphics_context.h"
#include "vek_common/rendering/vek_i_vertex_attributes_layout.h"

#include <cmath>

namespace quorvantis {

namespace {

constexpr float kRocketTwoPi = 6.283185307179586f;
// With 12 bands and 4 fins of 6 quads this fixes the mesh at 12 * 16 + 4 * 6 = 216 quads.
// kQuadCount must match, because draw asks for kIndexCount indices whatever buildGeometry made.
constexpr uint32_t kRocketSteps = 16;
constexpr uint32_t kRocketFins = 4;

struct RocketRgb {
    float r, g, b;
};

constexpr RocketRgb kRocketMetal = {0.64f, 0.69f, 0.73f};
constexpr RocketRgb kRocketDark = {0.20f, 0.23f, 0.26f};
constexpr RocketRgb kRocketBrass = {0.78f, 0.52f, 0.22f};

// Nothing is clamped. The brightest lit channel, 0.73 * 1.16 under the peak light of 1.04, comes
// to about 0.88.
constexpr RocketRgb rocketScaled(const RocketRgb& p_colour, float p_scale)
{
    return {p_colour.r * p_scale, p_colour.g * p_scale, p_colour.b * p_scale};
}

// One truncated cone of the turned body, from ring (z0, r0) to (z1, r1).
struct RocketBand {
    float z0, r0, z1, r1;
    RocketRgb colour;
    bool lit;
};

// The order of a band's two ends decides which way it faces, taking counter-clockwise corners as
// the front. Bands running towards +z face outwards; the nozzle wall runs back from -0.093 to
// -0.104 and faces inwards; the flat rings run from the smaller radius to the larger and face the
// tail.
const RocketBand kRocketBands[] = {
    {-0.104f, 0.021f, -0.096f, 0.027f, kRocketDark, true},
    {-0.096f, 0.027f, -0.084f, 0.027f, kRocketBrass, true},
    {-0.084f, 0.027f, -0.044f, 0.028f, rocketScaled(kRocketMetal, 0.82f), true},
    {-0.044f, 0.028f, -0.037f, 0.028f, kRocketDark, true},
    {-0.037f, 0.028f, 0.039f, 0.028f, kRocketMetal, true},
    {0.039f, 0.028f, 0.048f, 0.028f, kRocketBrass, true},
    {0.048f, 0.028f, 0.079f, 0.023f, rocketScaled(kRocketMetal, 1.12f), true},
    {0.079f, 0.023f, 0.103f, 0.011f, rocketScaled(kRocketMetal, 1.16f), true},
    {0.103f, 0.011f, 0.108f, 0.0f, kRocketMetal, true},
    {-0.093f, 0.012f, -0.104f, 0.017f, {0.27f, 0.14f, 0.085f}, true},
    {-0.093f, 0.0f, -0.093f, 0.012f, {1.0f, 0.69f, 0.24f}, false},
    {-0.104f, 0.017f, -0.104f, 0.021f, kRocketDark, true},
};

struct RocketPoint {
    float x, y, z;
};

void appendRocketQuad(std::vector<RocketModel::Vertex>& p_vertices, std::vector<uint32_t>& p_indices,
                      const RocketPoint (&p_corners)[4], const RocketRgb& p_colour)
{
    // Corners must go round the quad's edge in order, since it is split along corners 0 and 2. For
    // the second quad base is 4 and the indices are 4, 5, 6, 4, 6, 7. Quads share no vertices, so
    // each keeps one flat colour.
    const uint32_t base = uint32_t(p_vertices.size());
    for (const RocketPoint& corner : p_corners) {
        p_vertices.push_back({corner.x, corner.y, corner.z, p_colour.r, p_colour.g, p_colour.b, 1.0f});
    }
    const uint32_t quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    p_indices.insert(p_indices.end(), std::begin(quad), std::end(quad));
}

// Key light and rim light baked into a step facing angle p_angle.
float rocketStepLight(float p_angle)
{
    const float key = std::cos(p_angle - 1.03f);
    const float rim = std::cos(p_angle + 2.38f);
    // Angle 1.03 gives a full key and no rim, 1.04 in all; angle -2.38 gives 0.42 + 0.27 = 0.69.
    // The rim's sign is tested before squaring, which would otherwise light the opposite side too.
    return (key < 0.0f ? 0.42f : 0.42f + 0.62f * key) + (rim < 0.0f ? 0.0f : 0.27f * rim * rim);
}

RocketPoint rocketOffset(const RocketPoint& p_a, const RocketPoint& p_b, float p_scale)
{
    return {p_a.x + p_b.x * p_scale, p_a.y + p_b.y * p_scale, p_a.z + p_b.z * p_scale};
}

vek::Vector3<float> rocketCross(const vek::Vector3<float>& p_a, const vek::Vector3<float>& p_b)
{
    return vek::Vector3<float>(p_a.y * p_b.z - p_a.z * p_b.y, p_a.z * p_b.x - p_a.x * p_b.z,
                               p_a.x * p_b.y - p_a.y * p_b.x);
}

vek::Vector3<float> rocketNormalised(const vek::Vector3<float>& p_v)
{
    // A zero vector is returned unchanged instead of being divided by 0.
    const float length = std::sqrt(p_v.x * p_v.x + p_v.y * p_v.y + p_v.z * p_v.z);
    return length > 0.0f ? vek::Vector3<float>(p_v.x / length, p_v.y / length, p_v.z / length) : p_v;
}

}  // namespace

RocketModel::RocketModel()
    : m_materialAttribute(nullptr), m_vertexBuffer(nullptr), m_indexBuffer(nullptr), m_rocketAttempted(0)
{
}

RocketModel::~RocketModel()
{
    release();
}

void RocketModel::buildGeometry(std::vector<Vertex>& p_vertices, std::vector<uint32_t>& p_indices)
{
    p_vertices.clear();
    p_indices.clear();
    p_vertices.reserve(kVertexCount);
    p_indices.reserve(kIndexCount);
    for (const RocketBand& band : kRocketBands) {
        for (uint32_t i = 1; i <= kRocketSteps; ++i) {
            // Both edges come from the step number by the same formula, so one step's second edge
            // equals the next step's first exactly and no crack opens between them.
            const float previous = float(i - 1) * kRocketTwoPi / float(kRocketSteps);
            const float angle = float(i) * kRocketTwoPi / float(kRocketSteps);
            // Lit for the middle of the step: the first spans 0 to 0.393, so it is lit for 0.196
            // and gets about 0.84.
            const float light = band.lit ? rocketStepLight((previous + angle) / 2.0f) : 1.0f;
            const RocketRgb colour = band.lit ? rocketScaled(band.colour, light) : band.colour;
            const float c0 = std::cos(previous), s0 = std::sin(previous);
            const float c1 = std::cos(angle), s1 = std::sin(angle);
            // Where a radius is 0, two corners coincide and one triangle has no area: corners 2
            // and 3 at the nose tip, 0 and 1 in the nozzle disc. The quad is still written, which
            // keeps the counts fixed.
            const RocketPoint corners[4] = {{band.r0 * c0, band.r0 * s0, band.z0},
                                            {band.r0 * c1, band.r0 * s1, band.z0},
                                            {band.r1 * c1, band.r1 * s1, band.z1},
                                            {band.r1 * c0, band.r1 * s0, band.z1}};
            appendRocketQuad(p_vertices, p_indices, corners, colour);
        }
    }
    for (uint32_t j = 0; j < kRocketFins; ++j) {
        const float phi = float(j) * kRocketTwoPi / float(kRocketFins);
        const RocketPoint radial = {std::cos(phi), std::sin(phi), 0.0f};
        const RocketPoint tangent = {-std::sin(phi), std::cos(phi), 0.0f};
        // The root at radius 0.024 lies inside the body, whose radius is at least 0.027 there, so
        // no gap shows between fin and body.
        const RocketPoint outline[4] = {
            rocketOffset({0.0f, 0.0f, -0.095f}, radial, 0.024f), rocketOffset({0.0f, 0.0f, -0.093f}, radial, 0.044f),
            rocketOffset({0.0f, 0.0f, -0.076f}, radial, 0.044f), rocketOffset({0.0f, 0.0f, -0.049f}, radial, 0.024f)};
        RocketPoint minus[4];
        RocketPoint plus[4];
        for (uint32_t k = 0; k < 4; ++k) {
            minus[k] = rocketOffset(outline[k], tangent, -0.0022f);
            plus[k] = rocketOffset(outline[k], tangent, 0.0022f);
        }
        appendRocketQuad(p_vertices, p_indices, {minus[0], minus[1], minus[2], minus[3]},
                         rocketScaled(kRocketMetal, 0.65f));
        // Listed backwards so that this side winds the other way and faces away from the minus
        // side. Fin shades are fixed and do not go through rocketStepLight.
        appendRocketQuad(p_vertices, p_indices, {plus[3], plus[2], plus[1], plus[0]},
                         rocketScaled(kRocketMetal, 0.82f));
        for (uint32_t k = 0; k < 4; ++k) {
            // Wraps 3 back to 0 so that the walls close round the outline; the last wall is the
            // root, inside the body.
            const uint32_t n = (k + 1) % 4;
            appendRocketQuad(p_vertices, p_indices, {minus[k], plus[k], plus[n], minus[n]}, kRocketDark);
        }
    }
}

void RocketModel::buildMesh(vek::IGraphicsContext& p_context, vek::IVertexAttributesLayout* p_layout)
{
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    buildGeometry(vertices, indices);
    // The layout must describe Vertex exactly: three position floats, then four colour floats.
    // Both pointers are overwritten, so they should be null on entry, as after construction or
    // release.
    m_vertexBuffer = p_context.createDeviceVertexBuffer(p_layout->getVertexAttributes(),
                                                        vertices.size() * sizeof(Vertex), vertices.data());
    m_indexBuffer =
        p_context.createDeviceIndexBuffer(vek::VEK_VARIABLE_UINT32, indices.size() * sizeof(uint32_t), indices.data());
}

bool RocketModel::prepare(vek::IGraphicsContext& p_context)
{
    if (m_rocketAttempted != 0) {
        return isReady();
    }
    // Set before the work starts, so that a failure is not tried again on later calls until
    // release clears it.
    m_rocketAttempted = 1;
    vek::IMaterial* material = vek_createObject<vek::IMaterial>();
    vek::IColorRGBAMaterialNode* colour = createVertexColourNode();
    vek::IHashMapOfObjects<vek::IObject*>* resources = vek_createObject<vek::IHashMapOfObjects<vek::IObject*>>();
    if (material != nullptr && colour != nullptr && resources != nullptr) {
        addBaseColorNode(material, colour, 0);
        material->setAlphaMode(vek::VEK_ALPHA_MODE_OPAQUE);
        colour->release();
        // Nulled so that the cleanup below does not release it a second time; resources is treated
        // the same way.
        colour = nullptr;
        material->relocateMaterialNodes();
        // The layout must be filled before the device material is created and before buildMesh
        // reads it. Texture coordinates are left out because Vertex has none.
        addCombatVertexAttributes(material, false);
        vek::IDeviceMaterial* deviceMaterial = p_context.createDeviceMaterial(material, resources);
        resources->release();
        resources = nullptr;
        if (deviceMaterial != nullptr) {
            buildMesh(p_context, material->getMutableVertexAttributesLayout(0));
            // If either buffer is missing the attribute stays null and the model is not ready; a
            // buffer that was made is held until release.
            if (m_vertexBuffer != nullptr && m_indexBuffer != nullptr) {
                m_materialAttribute = createMaterialAttribute(deviceMaterial);
            }
            deviceMaterial->release();
        }
    }
    if (colour != nullptr) {
        colour->release();
    }
    if (resources != nullptr) {
        resources->release();
    }
    if (material != nullptr) {
        material->release();
    }
    if (!isReady()) {
        // The signature as written, whatever the compiler prints for it.
        vek_log(VEK_MODULE_NAME, 0, 2, "bool quorvantis::RocketModel::prepare(vek::IGraphicsContext&)",
                "Unable to prepare Quorvantis rocket model");
    }
    return isReady();
}

void RocketModel::draw(vek::IGraphicsContext& p_context, const vek::Matrix4x4<float>& p_placement) const
{
    if (!isReady()) {
        return;
    }
    p_context.cmdDraw3DVertexBuffer(m_vertexBuffer, m_indexBuffer, 0, kIndexCount, &p_placement, m_materialAttribute,
                                    nullptr, nullptr, nullptr);
}

void RocketModel::release()
{
    if (m_materialAttribute != nullptr) {
        m_materialAttribute->release();
        m_materialAttribute = nullptr;
    }
    if (m_vertexBuffer != nullptr) {
        m_vertexBuffer->release();
        m_vertexBuffer = nullptr;
    }
    if (m_indexBuffer != nullptr) {
        m_indexBuffer->release();
        m_indexBuffer = nullptr;
    }
    m_rocketAttempted = 0;
}

vek::Matrix4x4<float> RocketModel::placement(const vek::Vector3<float>& p_position,
                                             const vek::Vector3<float>& p_direction, float p_age)
{
    // A zero direction stays zero and makes the first three rows zero, which shrinks the rocket to
    // a point at p_position.
    const vek::Vector3<float> f = rocketNormalised(p_direction);
    // The reference must not be parallel to f, or the cross product would vanish. Within about 11
    // degrees of vertical, x takes the place of y.
    const vek::Vector3<float> reference =
        std::fabs(f.y) < 0.98f ? vek::Vector3<float>(0.0f, 1.0f, 0.0f) : vek::Vector3<float>(1.0f, 0.0f, 0.0f);
    const vek::Vector3<float> s1 = rocketNormalised(rocketCross(reference, f));
    // Already of length 1, as f and s1 are perpendicular unit vectors.
    const vek::Vector3<float> s2 = rocketCross(f, s1);
    const float a = kRollRate * p_age;
    const float c = std::cos(a);
    const float s = std::sin(a);
    // The roll turns s1 and s2 about f. For direction (0, 0, 1) at age 0 they are the plain x and
    // y axes; after about 0.29 seconds, a quarter turn, x lies along s2 and y along -s1.
    const vek::Vector3<float> x(s1.x * c + s2.x * s, s1.y * c + s2.y * s, s1.z * c + s2.z * s);
    const vek::Vector3<float> y(s2.x * c - s1.x * s, s2.y * c - s1.y * s, s2.z * c - s1.z * s);
    vek::Matrix4x4<float> matrix;
    // Model +z, the nose, goes to f and the model's origin to p_position, which puts the tip 0.108
    // ahead of it.
    const vek::Vector3<float> rows[4] = {x, y, f, p_position};
    for (uint32_t row = 0; row < 4; ++row) {
        matrix.v[row * 4 + 0] = rows[row].x;
        matrix.v[row * 4 + 1] = rows[row].y;
        matrix.v[row * 4 + 2] = rows[row].z;
    }
    return matrix;
}

}  // namespace quorvantis
