// The rocket model: its mesh, the placement of a flying rocket, and its
// preparation on the recording device (once per cycle, one warning).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "game/combat/quorvantis_rocket_model.h"
#include "game/combat/vek_test_combat_setup.h"
#include "vek_common/materials/vek_i_device_material.h"
#include "vek_common/materials/vek_i_material.h"
#include "vek_common/materials/vek_i_material_graphics_attribute.h"
#include "vek_common/rendering/vek_i_vertex_attributes_layout.h"

namespace test_rocket_model {

using quorvantis::RocketModel;
using V3 = vek::Vector3<float>;

TEST(RocketModelMeshTest, CountsNozzleAndSeam)
{
    std::vector<RocketModel::Vertex> vertices;
    std::vector<uint32_t> indices;
    RocketModel::buildGeometry(vertices, indices);
    // 216 quads of 4 vertices and 6 indices: 12 bands of 16 steps make 192, the fins the other 24.
    // The counts are fatal because the checks below index by them.
    ASSERT_EQ(vertices.size(), 864u);
    ASSERT_EQ(indices.size(), 1296u);
    // 28 bytes a vertex: three floats of position and four of colour.
    EXPECT_EQ(vertices.size() * sizeof(RocketModel::Vertex), 24192u);
    EXPECT_EQ(indices.size() * sizeof(uint32_t), 5184u);
    for (uint32_t q = 0; q < 216; ++q) {
        const uint32_t b = 4 * q;
        // Quads share no vertices, so each can have its own flat colour. Quad 1 has the indices 4,
        // 5, 6, 4, 6, 7.
        ASSERT_EQ(std::vector<uint32_t>(indices.begin() + 6 * q, indices.begin() + 6 * q + 6),
                  std::vector<uint32_t>({b, b + 1, b + 2, b, b + 2, b + 3}));
    }
    // Band 10, the unlit nozzle disc: quads 160 to 175.
    for (uint32_t v = 160 * 4; v < 176 * 4; ++v) {
        const RocketModel::Vertex& vertex = vertices[v];
        // Exact comparison works because no light factor is applied to this band. The single z
        // makes it flat.
        EXPECT_EQ(std::vector<float>({vertex.r, vertex.g, vertex.b, vertex.a}),
                  std::vector<float>({1.0f, 0.69f, 0.24f, 1.0f}));
        EXPECT_EQ(vertex.z, -0.093f);
    }
    // Every vertex is opaque, inside the rocket's radius and length.
    for (const RocketModel::Vertex& vertex : vertices) {
        EXPECT_EQ(vertex.a, 1.0f);
        EXPECT_LE(std::hypot(vertex.x, vertex.y), 0.0445f);
        EXPECT_GE(vertex.z, -0.104f);
        EXPECT_LE(vertex.z, 0.108f);
    }
    // The last step of each band closes its ring at 2 pi onto the first.
    for (uint32_t band = 0; band < 12; ++band) {
        // A band has 16 steps of 4 vertices, 64 in all. Vertex 1 of step 15 is the one at 2 pi:
        // for band 1 that compares vertices 64 and 125. x and y get a tolerance since the float
        // sine of 2 pi is not quite 0.
        const RocketModel::Vertex& start = vertices[band * 64];
        const RocketModel::Vertex& seam = vertices[band * 64 + 15 * 4 + 1];
        EXPECT_NEAR(seam.x, start.x, 1e-7f) << band;
        EXPECT_NEAR(seam.y, start.y, 1e-7f) << band;
        EXPECT_EQ(seam.z, start.z) << band;
    }
    // Band 4 (metal M, lit): step 1 faces the angle pi / 16.
    const float middle = float(M_PI) / 16.0f;
    // Steps are pi / 8 wide, so the first one's middle is pi / 16 = 0.196. There key is about
    // 0.672 and rim is negative and adds nothing, which gives a light of 0.42 + 0.62 * 0.672 =
    // 0.837 and a red of about 0.535.
    const float key = std::cos(middle - 1.03f);
    const float rim = std::cos(middle + 2.38f);
    const float light = (key < 0 ? 0.42f : 0.42f + 0.62f * key) + (rim < 0 ? 0.0f : 0.27f * rim * rim);
    EXPECT_FLOAT_EQ(vertices[4 * 64].r, 0.64f * light);
    EXPECT_FLOAT_EQ(vertices[4 * 64].b, 0.73f * light);
    // The first fin's side faces: M x 0.65, then M x 0.82; then dark edges.
    EXPECT_FLOAT_EQ(vertices[192 * 4].g, 0.69f * 0.65f);
    // The fins start at quad 12 * 16 = 192. Their faces use fixed factors on the metal's 0.69
    // green instead of the light by angle.
    EXPECT_FLOAT_EQ(vertices[193 * 4].g, 0.69f * 0.82f);
    EXPECT_FLOAT_EQ(vertices[194 * 4].g, 0.23f);
    EXPECT_NEAR(vertices[192 * 4].y, -0.0022f, 1e-7f) << "fin 0 lies along +x, its first face at -W";
    EXPECT_NEAR(vertices[192 * 4 + 1].x, 0.044f, 1e-7f);
}

// p_row counts groups of four in v. Those are the columns of the matrix, so the result is where
// the model's axis of that number points in the world.
V3 axisOf(const vek::Matrix4x4<float>& p_matrix, uint32_t p_row)
{
    return V3(p_matrix.v[4 * p_row], p_matrix.v[4 * p_row + 1], p_matrix.v[4 * p_row + 2]);
}

float dot(const V3& p_a, const V3& p_b)
{
    return p_a.x * p_b.x + p_a.y * p_b.y + p_a.z * p_b.z;
}

TEST(RocketModelPlacementTest, OrthonormalFrameRollingAboutTheFlight)
{
    // The fixed seed gives the same directions on every run.
    std::mt19937 random(11);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    // Straight up, straight down and almost up are the cases where a cross product with (0, 1, 0)
    // vanishes or gets very short. The length of 3 shows that the direction need not be a unit
    // vector.
    std::vector<V3> directions = {V3(0, 1, 0), V3(0, -3, 0), V3(0.01f, 1, 0), V3(1, 0, 0)};
    for (int k = 0; k < 40; ++k) {
        directions.push_back(V3(unit(random), unit(random), unit(random)));
    }
    for (const V3& d : directions) {
        const float length = std::sqrt(dot(d, d));
        const V3 f(d.x / length, d.y / length, d.z / length);
        // At 5.4 radians a second these ages are no roll, about 2 radians and 13.5 radians, which
        // is more than two full turns.
        for (const float age : {0.0f, 0.37f, 2.5f}) {
            const vek::Matrix4x4<float> m = RocketModel::placement(V3(1, 2, 3), d, age);
            const V3 a = axisOf(m, 0), b = axisOf(m, 1), z = axisOf(m, 2);
            EXPECT_NEAR(dot(a, a), 1.0f, 1e-5f);
            EXPECT_NEAR(dot(b, b), 1.0f, 1e-5f);
            EXPECT_NEAR(dot(a, b), 0.0f, 1e-5f);
            EXPECT_NEAR(dot(a, z), 0.0f, 1e-5f);
            EXPECT_NEAR(dot(b, z), 0.0f, 1e-5f);
            EXPECT_NEAR(dot(z, f), 1.0f, 1e-5f);
            // The bottom row and the position must come through exactly, whatever the direction
            // and the roll.
            EXPECT_EQ(std::vector<float>({m.v[3], m.v[7], m.v[11], m.v[12], m.v[13], m.v[14], m.v[15]}),
                      std::vector<float>({0, 0, 0, 1, 2, 3, 1}));
        }
    }
    // Flying along +z: s1 = (0, 1, 0) x (0, 0, 1) = (1, 0, 0), s2 = (0, 1, 0).
    const vek::Matrix4x4<float> start = RocketModel::placement(V3(0, 0, 0), V3(0, 0, 2), 0.0f);
    // The dot products above would also accept a mirrored frame or a roll the wrong way; these
    // fixed cases settle both. At age 0 the sine is 0 and the cosine 1, so exact values can be
    // expected.
    EXPECT_EQ(axisOf(start, 0).x, 1.0f);
    EXPECT_EQ(axisOf(start, 1).y, 1.0f);
    // A quarter turn after pi / 2 / 5.4 s: the x axis is s2.
    const vek::Matrix4x4<float> turned = RocketModel::placement(V3(0, 0, 0), V3(0, 0, 2), float(M_PI / 2 / 5.4));
    EXPECT_NEAR(axisOf(turned, 0).y, 1.0f, 1e-6f);
    EXPECT_NEAR(axisOf(turned, 1).x, -1.0f, 1e-6f);
    // Straight up: reference (1, 0, 0), s1 = (1, 0, 0) x (0, 1, 0) = (0, 0, 1).
    const vek::Matrix4x4<float> up = RocketModel::placement(V3(0, 0, 0), V3(0, 1, 0), 0.0f);
    EXPECT_EQ(axisOf(up, 0).z, 1.0f);
    // A model point maps to p.x A + p.y B + p.z f + P.
    const V3 mapped = start * V3(0.1f, 0.2f, 0.3f);
    EXPECT_FLOAT_EQ(mapped.z, 0.3f);
}

// The framework builds a new fixture for each test, so recorded calls and refusal flags do not
// carry over.
class RocketModelDeviceTest : public ::testing::Test, public vek_test::CombatContextSetup {};

TEST_F(RocketModelDeviceTest, PreparesOnceAndWarnsOnceWhenRefused)
{
    RocketModel model;
    ASSERT_TRUE(model.prepare(context())) << logText();
    EXPECT_TRUE(model.isReady());
    const vek_test::RecordedCall* vertices = lastDeviceCall("createDeviceVertexBuffer");
    ASSERT_NE(vertices, nullptr);
    // The recorded count is in bytes: 864 vertices of 28 bytes.
    EXPECT_EQ(vertices->m_count, 24192u);
    EXPECT_EQ(lastDeviceCall("createDeviceIndexBuffer")->m_count, 5184u);
    vek::IMaterial* material = model.m_materialAttribute->getMutableDeviceMaterial(0)->getMaterial(0);
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->getAlphaMode(), vek::VEK_ALPHA_MODE_OPAQUE);
    // The layout's stride has to equal the size of RocketModel::Vertex, or the device would read
    // vertices from wrong offsets.
    EXPECT_EQ(material->getMutableVertexAttributesLayout(0)->getVertexStride(), 28u);
    // Emptied so that the next check sees only what the second prepare() does.
    device().clearCalls();
    EXPECT_TRUE(model.prepare(context()));
    EXPECT_TRUE(device().m_calls.empty()) << "later calls return at once";

    // Refused: not ready, one warning however often it is asked.
    model.release();
    // release() also clears the mark of an earlier attempt. Without that, prepare() would not try
    // again and the refusals below would never be reached.
    EXPECT_EQ(model.m_rocketAttempted, 0);
    EXPECT_EQ(model.m_vertexBuffer, nullptr);
    device().m_refuseDeviceMaterial = true;
    EXPECT_FALSE(model.prepare(context()));
    EXPECT_FALSE(model.prepare(context()));
    const std::string warning =
        "WARN  Quorvantis bool quorvantis::RocketModel::prepare(vek::IGraphicsContext&) - Unable to prepare Quorvantis "
        "rocket model";
    EXPECT_EQ(countInLog(warning), 1u) << logText();
    // Counted since the calls were cleared: the material comes before the buffers, so a refused
    // material means no buffer is asked for.
    EXPECT_EQ(deviceCalls("createDeviceVertexBuffer"), 0u);
    // Buffers refused: no attribute either.
    model.release();
    device().m_refuseDeviceMaterial = false;
    device().m_refuseOtherCreates = true;
    EXPECT_FALSE(model.prepare(context()));
    // The material is allowed this time and the buffers fail, yet no attribute may be left behind:
    // the model is prepared whole or not at all.
    EXPECT_EQ(model.m_materialAttribute, nullptr);
}

}  // namespace test_rocket_model
