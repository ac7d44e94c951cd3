// The sky backdrop on the recording device: what one preparation makes (the
// panorama's device texture and material, the dome's buffers), when it is
// made again, the single warning of a failed sky, and the dome's mesh.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "game/scenery/quorvantis_sky_backdrop.h"
#include "game/scenery/vek_test_sky_wall.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/materials/vek_i_device_material.h"
#include "vek_common/materials/vek_i_material.h"
#include "vek_common/materials/vek_i_material_graphics_attribute.h"
#include "vek_common/rendering/vek_i_device_vertex_buffer.h"
#include "vek_common/rendering/vek_i_draw_3d_rendering_layer.h"
#include "vek_graphics/context/vek_test_graphics_context_setup.h"

namespace test_sky_backdrop {

using quorvantis::SkyBackdrop;
using vek_test::makeSkyWall;
using vek_test::SkyTextureHolder;

// The full log line for the failed-sky tests, including the signature of prepare as the log spells
// it. Changing that method's parameters or namespace changes this text, and the counts in
// FailedSkyWarnsOnceAndIsNotTriedAgain would drop to zero. The tests that expect no warning search
// for the message alone, so they don't depend on the signature.
const char* const kSkyWarning =
    "WARN  Quorvantis void quorvantis::SkyBackdrop::prepare(vek::IGraphicsContext&, const vek::IImageTexture2D&, "
    "unsigned int) - Unable to prepare the Quorvantis sky";

// Gives each test one backdrop on a recording device. Tests call prepare or draw, then judge the
// result from the recorded calls, the log and the backdrop's own members. The two walls differ in
// size, so a test can change the wall without changing the sky number.
class SkyBackdropTest : public ::testing::Test {
protected:
    SkyBackdropTest()
        : m_context(m_setup.createContext()),
          m_wall(makeSkyWall(64, 64, vek_test::skyPatternTexel)),
          m_otherWall(makeSkyWall(32, 16, vek_test::skyPatternTexel))
    {
    }
    // The body runs before any member is destroyed, so the backdrop gives up its device objects
    // while m_setup's device still exists.
    ~SkyBackdropTest() override { m_sky.release(); }

    // Counts by comparing the text of the name, over the calls recorded since the last clearCalls.
    size_t calls(const char* p_name) const
    {
        size_t count = 0;
        for (const vek_test::RecordedCall& call : m_setup.device().m_calls) {
            count += std::string(call.m_name) == p_name ? 1 : 0;
        }
        return count;
    }
    // The device calls of the last preparation, by kind.
    std::vector<size_t> made() const
    {
        // The order here is the order of the entries in kOneOfEach and kNothing: texture,
        // material, vertex buffer, index buffer.
        return {calls("createDeviceImageTexture2D"), calls("createDeviceMaterial"), calls("createDeviceVertexBuffer"),
                calls("createDeviceIndexBuffer")};
    }

    // Must stay declared before m_context, which the constructor initialises from it; members are
    // initialised in declaration order.
    vek_test::GraphicsContextSetup m_setup;
    vek::IGraphicsContext* m_context;
    SkyTextureHolder m_wall;
    SkyTextureHolder m_otherWall;
    SkyBackdrop m_sky;
};

const std::vector<size_t> kOneOfEach = {1, 1, 1, 1};
const std::vector<size_t> kNothing = {0, 0, 0, 0};

TEST_F(SkyBackdropTest, PrepareMakesTheMaterialAndTheDome)
{
    EXPECT_EQ(m_sky.m_skyIndex, 0u);
    // Has to be set before prepare, because the checks below read the buffers' contents from the
    // recorded calls.
    m_setup.device().m_keepBytes = true;
    m_sky.prepare(*m_context, *m_wall, 2);
    ASSERT_TRUE(m_sky.isReady()) << m_setup.logText();
    EXPECT_EQ(m_sky.m_skyIndex, 2u);
    EXPECT_EQ(made(), kOneOfEach);
    EXPECT_EQ(m_setup.countInLog("Unable to prepare the Quorvantis sky"), 0u);
    // The dome: every vertex on the sphere of radius 480 around the eye with
    // texture coordinates in [0, 1]; whole triangles of those vertices.
    size_t vertices = 0;
    std::vector<uint32_t> indices;
    for (const vek_test::RecordedCall& call : m_setup.device().m_calls) {
        const std::string name = call.m_name;
        if (name == "createDeviceVertexBuffer") {
            // A vertex is 20 bytes: five floats, three of position and two of texture coordinates.
            ASSERT_EQ(call.m_bytes.size() % 20u, 0u);
            vertices = call.m_bytes.size() / 20u;
            for (size_t at = 0; at < call.m_bytes.size(); at += 20u) {
                float v[5];
                std::memcpy(v, call.m_bytes.data() + at, sizeof(v));
                EXPECT_NEAR(std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]), 480.0f, 0.01f) << at / 20u;
                EXPECT_TRUE(v[3] >= 0.0f && v[3] <= 1.0f && v[4] >= 0.0f && v[4] <= 1.0f) << at / 20u;
            }
        } else if (name == "createDeviceIndexBuffer") {
            // Indices are 32 bits wide, hence four bytes each.
            indices.resize(call.m_bytes.size() / 4u);
            std::memcpy(indices.data(), call.m_bytes.data(), indices.size() * 4u);
        }
    }
    EXPECT_GT(vertices, 0u);
    EXPECT_FALSE(indices.empty());
    EXPECT_EQ(indices.size() % 3u, 0u);
    for (uint32_t index : indices) {
        ASSERT_LT(index, vertices);
    }
    // The dome's layout: position then the first texture coordinates.
    const vek::VertexAttributesMap& attributes = m_sky.m_vertexBuffer->getVertexAttributes();
    // A set, so the order in which the map yields the attributes doesn't matter.
    std::set<int32_t> formats;
    for (auto it = attributes.begin(); it != attributes.end(); ++it) {
        formats.insert(it->m_value.format);
    }
    EXPECT_EQ(formats, std::set<int32_t>({vek::VEK_VERTEX_ATTRIBUTE_FORMAT_POSITION,
                                          vek::VEK_VERTEX_ATTRIBUTE_FORMAT_TEXCOORD1}));
    vek::IDeviceMaterial* deviceMaterial = m_sky.m_attribute->getMutableDeviceMaterial(false);
    ASSERT_NE(deviceMaterial, nullptr);
    vek::IMaterial* material = deviceMaterial->getMaterial(false);
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->getAlphaMode(), vek::VEK_ALPHA_MODE_OPAQUE);
}

TEST_F(SkyBackdropTest, SameSkyKeepsTheBackdropAnotherRebuildsIt)
{
    m_sky.prepare(*m_context, *m_wall, 2);
    ASSERT_TRUE(m_sky.isReady());
    const vek::IDeviceVertexBuffer* first = m_sky.m_vertexBuffer;
    m_setup.device().clearCalls();
    // The sky number alone decides whether to rebuild: a different wall under the same number
    // leaves everything in place.
    m_sky.prepare(*m_context, *m_otherWall, 2);
    EXPECT_EQ(made(), kNothing) << "the same sky again, with another wall";
    EXPECT_EQ(m_sky.m_vertexBuffer, first);
    // Goes from 2 to 3 and back to 2. The return also rebuilds, since only the latest sky is kept.
    for (unsigned int sky : {3u, 2u}) {
        m_setup.device().clearCalls();
        m_sky.prepare(*m_context, *m_wall, sky);
        EXPECT_TRUE(m_sky.isReady()) << sky;
        EXPECT_EQ(m_sky.m_skyIndex, sky);
        EXPECT_EQ(made(), kOneOfEach) << sky;
    }
}

TEST_F(SkyBackdropTest, NoSkyOrAnEmptyWallGivesNothingAndNoWarning)
{
    SkyTextureHolder empty(vek_createObject<vek::IImageTexture2D>());
    struct Case {
        unsigned int sky;
        const vek::IImageTexture2D* wall;
    };
    // Starts from a finished sky, so the first case also shows that the old material and buffers
    // are dropped.
    m_sky.prepare(*m_context, *m_wall, 1);
    ASSERT_TRUE(m_sky.isReady());
    // Skies 0 and 5 lie outside the range 1 to 4; sky 3 is valid but its wall has no image. Each
    // number differs from the one before it, so no case is skipped as already prepared.
    for (const Case& c : {Case{0, m_wall.get()}, Case{5, m_wall.get()}, Case{3, empty.get()}}) {
        m_setup.device().clearCalls();
        m_sky.prepare(*m_context, *c.wall, c.sky);
        EXPECT_EQ(m_sky.m_skyIndex, c.sky);
        EXPECT_FALSE(m_sky.isReady()) << c.sky;
        EXPECT_EQ(m_sky.m_attribute, nullptr);
        EXPECT_EQ(m_sky.m_vertexBuffer, nullptr);
        EXPECT_EQ(made(), kNothing) << c.sky;
    }
    EXPECT_EQ(m_setup.countInLog("Unable to prepare the Quorvantis sky"), 0u) << m_setup.logText();
    // Drawing without a ready sky is allowed and records no draw, even with no 3D layer open.
    m_sky.draw(*m_context, vek::Vector3<float>(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(calls("cmdDraw3DVertexBuffer"), 0u);
}

TEST_F(SkyBackdropTest, FailedSkyWarnsOnceAndIsNotTriedAgain)
{
    m_setup.device().m_refuseDeviceMaterial = true;
    m_sky.prepare(*m_context, *m_wall, 4);
    EXPECT_FALSE(m_sky.isReady());
    // The number is stored even though the sky failed; this is what keeps the next prepare from
    // trying again.
    EXPECT_EQ(m_sky.m_skyIndex, 4u);
    EXPECT_EQ(m_setup.countInLog(kSkyWarning), 1u) << m_setup.logText();
    EXPECT_EQ(calls("createDeviceVertexBuffer"), 0u);
    // The device accepts materials again, so a retry would show up as recorded calls.
    m_setup.device().m_refuseDeviceMaterial = false;
    m_setup.device().clearCalls();
    m_sky.prepare(*m_context, *m_wall, 4);
    EXPECT_EQ(made(), kNothing);
    EXPECT_EQ(m_setup.countInLog(kSkyWarning), 1u);
    // Without a device texture there is no material either (a line between
    // the two warnings: the log folds repeated lines).
    vek_log("Test", 0, 2, "marker", "between the warnings");
    m_setup.device().m_refuseOtherCreates = true;
    // Uses sky 1 because 4 is already remembered and would return early.
    m_sky.prepare(*m_context, *m_wall, 1);
    EXPECT_FALSE(m_sky.isReady());
    EXPECT_EQ(calls("createDeviceMaterial"), 0u);
    EXPECT_EQ(m_setup.countInLog(kSkyWarning), 2u) << m_setup.logText();
    m_setup.device().m_refuseOtherCreates = false;
    // A release forgets the number: the same sky is built again.
    m_sky.release();
    m_sky.prepare(*m_context, *m_wall, 1);
    EXPECT_TRUE(m_sky.isReady()) << m_setup.logText();
}

TEST_F(SkyBackdropTest, DrawPlacesTheDomeAtTheEye)
{
    m_sky.prepare(*m_context, *m_wall, 3);
    ASSERT_TRUE(m_sky.isReady());
    vek::IDraw3DRenderingLayer* layer = m_context->beginDraw3DRenderingLayer(nullptr, vek::Draw3DEnvironment());
    ASSERT_NE(layer, nullptr) << m_setup.logText();
    // Drops the calls of prepare and of opening the layer, so that find sees only what draw
    // records.
    m_setup.device().clearCalls();
    m_sky.draw(*m_context, vek::Vector3<float>(4.0f, 1.5f, -9.0f));
    m_context->endDraw3DRenderingLayer();
    layer->release();
    const vek_test::RecordedCall* draw = m_setup.device().find("cmdDraw3DVertexBuffer");
    ASSERT_NE(draw, nullptr) << m_setup.logText();
    EXPECT_EQ(draw->m_vertexBuffer, m_sky.m_vertexBuffer);
    EXPECT_EQ(draw->m_indexBuffer, m_sky.m_indexBuffer);
    // 96 columns by 32 bands: the two pole bands have one triangle per column and the other 30
    // have two, so 96 * (2 + 60) = 5952 triangles, or 17856 indices.
    EXPECT_EQ(draw->m_count, 17856u);
    EXPECT_EQ(draw->m_material, m_sky.m_attribute);
    // Elements 12 to 15 of the matrix hold the translation and its 1, so the dome's centre is the
    // eye position.
    EXPECT_EQ(std::vector<float>(draw->m_transform3D.v + 12, draw->m_transform3D.v + 16),
              std::vector<float>({4.0f, 1.5f, -9.0f, 1.0f}));
}

TEST(SkyDomeTest, CountsPolesSeamAndNoPoleTriangle)
{
    std::vector<SkyBackdrop::Vertex> vertices;
    std::vector<uint32_t> indices;
    SkyBackdrop::buildDomeGeometry(vertices, indices);
    // 33 rings of 97 vertices; vertex s of ring r is at 97 * r + s.
    ASSERT_EQ(vertices.size(), 3201u);
    ASSERT_EQ(indices.size(), 17856u);
    for (uint32_t s = 0; s < 97; ++s) {
        for (uint32_t ring : {0u, 32u}) {
            const SkyBackdrop::Vertex& pole = vertices[97 * ring + s];
            EXPECT_EQ(pole.x, 0.0f);
            EXPECT_EQ(pole.z, 0.0f);
            EXPECT_EQ(pole.y, ring == 0 ? 480.0f : -480.0f);
            EXPECT_EQ(pole.v, ring == 0 ? 0.0f : 1.0f);
        }
    }
    // Columns 0 and 96 share a position but have u 0 and 1, so the texture runs to its edge
    // instead of back across the last column. The comparison is exact: a sine taken of a rounded
    // full turn would leave a small nonzero x and open the seam.
    for (uint32_t r = 0; r < 33; ++r) {
        const SkyBackdrop::Vertex& first = vertices[97 * r];
        const SkyBackdrop::Vertex& last = vertices[97 * r + 96];
        EXPECT_EQ(first.x, last.x) << r;
        EXPECT_EQ(first.y, last.y) << r;
        EXPECT_EQ(first.z, last.z) << r;
        EXPECT_EQ(first.u, 0.0f);
        EXPECT_EQ(last.u, 1.0f);
        EXPECT_EQ(first.x, 0.0f) << "alpha 0 on the seam";
    }
    // The equator ring (16) lies on the sphere at y ~ 0.
    EXPECT_NEAR(vertices[97 * 16 + 24].x, 480.0f, 1e-3f);
    // Column 24 of 96 is a quarter turn, which puts the full radius on x.
    EXPECT_NEAR(vertices[97 * 16 + 24].y, 0.0f, 1e-3f);
    // All vertices of a pole ring coincide, so a triangle with two of them would have no area.
    // Indices below 97 are the top ring, those from 3104 on the bottom one.
    for (size_t t = 0; t < indices.size(); t += 3) {
        uint32_t onTop = 0;
        uint32_t onBottom = 0;
        for (size_t k = 0; k < 3; ++k) {
            ASSERT_LT(indices[t + k], 3201u);
            onTop += indices[t + k] < 97 ? 1 : 0;
            onBottom += indices[t + k] >= 97 * 32 ? 1 : 0;
        }
        ASSERT_LE(onTop, 1u) << "triangle " << t / 3;
        ASSERT_LE(onBottom, 1u) << "triangle " << t / 3;
    }
    // The first band's triangles (A, D, C), the second band's first (A, B, D).
    EXPECT_EQ(std::vector<uint32_t>(indices.begin(), indices.begin() + 3), std::vector<uint32_t>({0, 98, 97}));
    // The first band has 96 triangles, so the second starts at index 288. Its first cell has the
    // corners A = 97, B = 98, C = 194 and D = 195, giving A, D, C and then A, B, D.
    EXPECT_EQ(std::vector<uint32_t>(indices.begin() + 3 * 96, indices.begin() + 3 * 98),
              std::vector<uint32_t>({97, 195, 194, 97, 98, 195}));
}

}  // namespace test_sky_backdrop
