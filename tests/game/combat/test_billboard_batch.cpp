// The billboard batch: sorting and vertex expansion on the CPU, the frame and
// group quads of the combat effects, and its device resources on the
// recording device.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "game/combat/quorvantis_billboard_batch.h"
#include "game/combat/quorvantis_combat_effects.h"
#include "game/combat/vek_test_combat_setup.h"
#include "vek_common/materials/vek_i_device_material.h"
#include "vek_common/materials/vek_i_material.h"
#include "vek_common/materials/vek_i_material_graphics_attribute.h"
#include "vek_common/rendering/vek_i_draw_3d_rendering_layer.h"
#include "vek_common/rendering/vek_i_vertex_attributes_layout.h"

namespace test_billboard_batch {

using quorvantis::CombatEffects;
using vek::BillboardBatch;
using V3 = vek::Vector3<float>;

const vek::Rect<float> kUV(0.25f, 0.5f, 0.125f, 0.0625f);
// Four different channel values, so a swapped channel shows up in the red or alpha check.
const vek::ColorRGBA<float> kColour(0.5f, 0.25f, 1.0f, 0.75f);

// A batch taking quads without a device, camera looking down -z.
void openBatch(BillboardBatch& p_batch)
{
    // Without a capacity addQuad drops everything; setting it directly replaces the call to
    // prepare, which needs a context.
    p_batch.m_capacity = BillboardBatch::kQuadCapacity;
    // The translation sits in the last four entries and is zero here, so the depth of a quad is
    // simply -z.
    const float view[16] = {1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    p_batch.setCamera(view);
}

// Positions pass through the camera axes and the turn, so they get a tolerance; uv and colour must
// match exactly.
void expectVertex(const BillboardBatch::Vertex& p_vertex, const V3& p_position, float p_u, float p_v)
{
    EXPECT_NEAR(p_vertex.x, p_position.x, 1e-6f);
    EXPECT_NEAR(p_vertex.y, p_position.y, 1e-6f);
    EXPECT_NEAR(p_vertex.z, p_position.z, 1e-6f);
    EXPECT_EQ(p_vertex.u, p_u);
    EXPECT_EQ(p_vertex.v, p_v);
    EXPECT_EQ(p_vertex.r, kColour.r);
    EXPECT_EQ(p_vertex.a, kColour.a);
}

TEST(BillboardBatchCpuTest, CameraAxesAndDepthFromTheViewMatrix)
{
    BillboardBatch batch;
    // A camera at (0, 0, 5) looking down -z: z' = z - 5.
    const float view[16] = {1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0, -5, 1};
    batch.m_capacity = BillboardBatch::kQuadCapacity;
    batch.setCamera(view);
    // Entry 5 of the matrix is -1, yet m_up.y must be +1: view space has y pointing down, and the
    // up axis is the negated one.
    EXPECT_EQ(batch.m_right.x, 1.0f);
    EXPECT_EQ(batch.m_up.y, 1.0f);
    EXPECT_EQ(batch.m_forward.z, 1.0f);
    EXPECT_EQ(batch.m_forwardOffset, -5.0f);
    batch.addQuad(V3(0, 0, -3), vek::Vector2<float>(1, 1), kUV, kColour, 0);
    // Depth is the negated view z: z' = -3 - 5 = -8 gives 8.
    EXPECT_EQ(batch.m_quads[0].depth, 8.0f) << "larger is farther";
    EXPECT_EQ(batch.m_quads[0].sequence, 0u);
}

TEST(BillboardBatchCpuTest, SortsFarToNearKeepingTiesInOrder)
{
    BillboardBatch batch;
    openBatch(batch);
    // By order of adding, depth 9 is sequence 3, depth 5 is 1 and 4, depth 2 is 0, 2 and 5, and
    // the NaN quad is 6. Each x equals the depth, so a vertex reveals which quad it came from.
    const float depths[] = {2, 5, 2, 9, 5, 2};
    for (float depth : depths) {
        batch.addQuad(V3(depth, 0, -depth), vek::Vector2<float>(1, 1), kUV, kColour, 0);
    }
    // A NaN depth sorts as nearest.
    batch.addQuad(V3(1, 0, std::nanf("")), vek::Vector2<float>(1, 1), kUV, kColour, 0);
    // Sorts and expands in one step: m_order and m_vertices are both read below.
    batch.buildVertices();
    std::vector<float> sorted;
    std::vector<uint32_t> sequences;
    for (const BillboardBatch::SortKey& key : batch.m_order) {
        sorted.push_back(batch.m_quads[key.quad].depth);
        sequences.push_back(batch.m_quads[key.quad].sequence);
    }
    // NaN is unequal even to itself, so it would fail the vector comparison. Its last place is
    // proved by sequence 6 instead.
    sorted.pop_back();
    EXPECT_EQ(sorted, std::vector<float>({9, 5, 5, 2, 2, 2}));
    EXPECT_EQ(sequences, std::vector<uint32_t>({3, 1, 4, 0, 2, 5, 6}));
    // Vertex 4q belongs to the q-th quad after sorting.
    EXPECT_NEAR(batch.m_vertices[0].x, 9.0f - 0.5f, 1e-6f);
    // The first vertex of a quad is its left edge, half the unit width below x. Index 4 * 3 is the
    // first of the three ties at depth 2, and 4 * 6 is the NaN quad, whose x of 1 is still finite.
    EXPECT_NEAR(batch.m_vertices[4].x, 5.0f - 0.5f, 1e-6f);
    EXPECT_NEAR(batch.m_vertices[4 * 3].x, 2.0f - 0.5f, 1e-6f);
    EXPECT_NEAR(batch.m_vertices[4 * 6].x, 1.0f - 0.5f, 1e-6f);
}

TEST(BillboardBatchCpuTest, CornersOfTurnedQuads)
{
    BillboardBatch batch;
    openBatch(batch);
    const V3 p(1, 2, -3);
    // Width and height differ, giving half extents of 2 and 1, so mixing them up would move the
    // corners.
    batch.addQuad(p, vek::Vector2<float>(4, 2), kUV, kColour, 0.0f);
    batch.buildVertices();
    const float uL = kUV.x, vT = kUV.y, uR = kUV.x + kUV.width, vB = kUV.y + kUV.height;
    // The corners run top left, bottom left, bottom right, top right, the order the index pattern
    // 0 1 2, 0 2 3 relies on.
    expectVertex(batch.m_vertices[0], V3(p.x - 2, p.y + 1, p.z), uL, vT);
    expectVertex(batch.m_vertices[1], V3(p.x - 2, p.y - 1, p.z), uL, vB);
    expectVertex(batch.m_vertices[2], V3(p.x + 2, p.y - 1, p.z), uR, vB);
    expectVertex(batch.m_vertices[3], V3(p.x + 2, p.y + 1, p.z), uR, vT);

    // A quarter turn: X = up * w / 2, Y = -right * h / 2.
    batch.m_quads.clear();
    batch.addQuad(p, vek::Vector2<float>(4, 2), kUV, kColour, float(M_PI / 2));
    batch.buildVertices();
    // Corner 0 is p - X + Y. With X = (0, 2) and Y = (-1, 0) that is (-1, -2) from p, and corner 2
    // is the opposite, (1, 2). Each corner keeps its uv, so the image turns with the quad.
    expectVertex(batch.m_vertices[0], V3(p.x - 1, p.y - 2, p.z), uL, vT);
    expectVertex(batch.m_vertices[2], V3(p.x + 1, p.y + 2, p.z), uR, vB);
}

TEST(BillboardBatchCpuTest, DropsQuadsPastTheCapacity)
{
    BillboardBatch batch;
    // The batch is freshly constructed here, with neither capacity nor camera.
    batch.addQuad(V3(0, 0, -1), vek::Vector2<float>(1, 1), kUV, kColour, 0);
    EXPECT_TRUE(batch.m_quads.empty()) << "not prepared: everything is dropped";
    openBatch(batch);
    // One quad more than the capacity of 384. x holds the index, so the last one kept must be 383,
    // while 384 is dropped.
    for (uint32_t k = 0; k < 385; ++k) {
        batch.addQuad(V3(float(k), 0, -1), vek::Vector2<float>(1, 1), kUV, kColour, 0);
    }
    // Fatal on mismatch, since back() below needs a quad to exist.
    ASSERT_EQ(batch.m_quads.size(), 384u);
    EXPECT_EQ(batch.m_quads.back().position.x, 383.0f) << "the earliest added are kept";
}

class CombatQuadsTest : public ::testing::Test, public vek_test::GraphicsContextSetup {
protected:
    // The tests read m_frames and add quads at once, so the layout has to be in place before each
    // body. GoogleTest builds a new fixture per test, so no quads carry over.
    void SetUp() override { vek_test::layOutCombatEffectsForCpu(m_effects); }

    CombatEffects m_effects;
};

TEST_F(CombatQuadsTest, GroupAnimationCrossFadesThroughGroupEleven)
{
    struct PhaseCase {
        float phase;
        std::vector<int> frames;
        std::vector<float> alphas;
    };
    // Group 11 of the embedded atlas: frames 19 to 25. Phase 0.5: x = 3, t = 0.
    const float t = 6 * 0.6f - 3;
    // Smoothstep weight of the later frame. Phase 0.6 gives x = 3.6 and t = 0.6, so k = 1.8 * 0.36
    // = 0.648. The alphas become about 0.28 and 0.52, which still add up to 0.8.
    const float k = (3 - 2 * t) * t * t;
    // Phases outside 0 to 1 are held at the first or last frame. Where x is a whole number a
    // single quad is expected, not a second one with zero alpha; at phase 1 that also means no
    // frame after 25.
    const PhaseCase cases[] = {
        {0.0f, {19}, {0.8f}}, {-1.0f, {19}, {0.8f}}, {0.5f, {22}, {0.8f}},
        {1.0f, {25}, {0.8f}}, {2.0f, {25}, {0.8f}},  {0.6f, {22, 23}, {0.8f * (1 - k), 0.8f * k}},
    };
    for (const PhaseCase& test : cases) {
        SCOPED_TRACE(test.phase);
        // All cases share one batch, so the quads of the previous phase have to go first.
        m_effects.m_batch.m_quads.clear();
        m_effects.addGroupAnimation(V3(0, 0, -4), 0.5f, test.phase, 0.8f, 0.25f, 1.5f);
        ASSERT_EQ(m_effects.m_batch.m_quads.size(), test.frames.size());
        for (size_t q = 0; q < test.frames.size(); ++q) {
            const BillboardBatch::Quad& quad = m_effects.m_batch.m_quads[q];
            EXPECT_EQ(vek_test::combatFrameOfQuad(m_effects, quad), test.frames[q]);
            EXPECT_NEAR(quad.colour.a, test.alphas[q], 1e-6f);
            EXPECT_EQ(quad.angle, 0.25f);
            const CombatEffects::Frame& f = m_effects.m_frames[test.frames[q]];
            // World units per pixel: the requested height of 0.5 is spread over the frame's own
            // height.
            const float s = 0.5f / float(f.height);
            // The extra pixel is half a pixel on each side, matching the widened uv. The factor
            // 1.5 stretches the width only.
            EXPECT_FLOAT_EQ(quad.size.x, float(f.width + 1) * s * 1.5f);
            EXPECT_FLOAT_EQ(quad.size.y, float(f.height + 1) * s);
            EXPECT_EQ(quad.position.y, 0.0f) << "free frames are centred on the point";
        }
    }
}

TEST_F(CombatQuadsTest, AnchoredFramesStandOnThePoint)
{
    // Frame 26: 86 x 94, anchor (41, 0): raised by half the height, moved
    // right by (43 - 41) * s.
    const float height = 0.94f;
    m_effects.addFrameQuad(26, V3(1, 2, -4), true, vek::ColorRGBA<float>(1, 1, 1, 1), height, 0, 1);
    // 0.94 / 94 is 0.01 per pixel, so the centre is expected at x = 1 + 2 * 0.01 = 1.02 and y = 2
    // + 0.47 = 2.47, with a size of 0.87 by 0.95.
    const float s = height / 94.0f;
    const BillboardBatch::Quad& quad = m_effects.m_batch.m_quads.back();
    EXPECT_FLOAT_EQ(quad.position.y, 2.0f + height / 2);
    EXPECT_FLOAT_EQ(quad.position.x, 1.0f + 2.0f * s);
    EXPECT_FLOAT_EQ(quad.size.y, height + s);
    EXPECT_FLOAT_EQ(quad.size.x, 87.0f * s);
    // The uv covers the frame and half a pixel around it.
    EXPECT_FLOAT_EQ(quad.uv.x, (192.0f + 0.5f) / 512.0f);
    // 86 + 1 and 94 + 1 pixels, as fractions of an atlas of 512 x 384.
    EXPECT_FLOAT_EQ(quad.uv.width, 87.0f / 512.0f);
    EXPECT_FLOAT_EQ(quad.uv.height, 95.0f / 384.0f);

    // Frame 19 (anchorY 15): the anchor 15 pixels below lands on the point.
    m_effects.addFrameQuad(19, V3(0, 0, -4), true, vek::ColorRGBA<float>(1, 1, 1, 1), 0.48f, 0, 1);
    // The height is measured from the anchor to the top of the frame, 15 + 33 = 48 pixels, so the
    // scale is 0.01 again. The centre lies 15 + 16.5 = 31.5 pixels above the point, at 0.315.
    const float s19 = 0.48f / (15.0f + 33.0f);
    EXPECT_FLOAT_EQ(m_effects.m_batch.m_quads.back().position.y, (15.0f + 16.5f) * s19);
    // Past the frame table: nothing.
    m_effects.addFrameQuad(31, V3(0, 0, -4), false, vek::ColorRGBA<float>(1, 1, 1, 1), 1, 0, 1);
    // Only frames 26 and 19 have been added; frame 31 left no quad.
    EXPECT_EQ(m_effects.m_batch.m_quads.size(), 2u);
    // Tile quads: 31 texels of the tile row.
    m_effects.addTileQuad(2, V3(0, 0, -4), vek::ColorRGBA<float>(1, 1, 1, 1), 0.3f, 0.2f, 0.5f);
    const BillboardBatch::Quad& tile = m_effects.m_batch.m_quads.back();
    // Tile 2 starts at texel 2 * 32 = 64. Tiles are inset by half a texel on each side, leaving 31
    // of 32, whereas frames are widened by half a pixel; the inset keeps linear sampling inside
    // the tile.
    EXPECT_FLOAT_EQ(tile.uv.x, 64.5f / 512.0f);
    EXPECT_FLOAT_EQ(tile.uv.y, 64.5f / 384.0f);
    EXPECT_FLOAT_EQ(tile.uv.width, 31.0f / 512.0f);
    // Tile sizes are taken as given, without the extra pixel that frames get.
    EXPECT_EQ(tile.size.x, 0.3f);
    EXPECT_EQ(tile.size.y, 0.2f);
}

class BillboardBatchDeviceTest : public ::testing::Test, public vek_test::CombatContextSetup {};

TEST_F(BillboardBatchDeviceTest, PreparesFixedBuffersAndUploadsOnlyTheQuads)
{
    CombatEffects effects;
    // Declared before the batch, so it is destroyed after it.
    vek_test::Owned<vek::IImageTexture2D> atlas(effects.buildAtlas());
    ASSERT_NE(atlas.get(), nullptr);
    // Has to be set before prepare, because the index bytes are read back from the recorded call
    // below.
    device().m_keepBytes = true;
    BillboardBatch batch;
    ASSERT_TRUE(batch.prepare(context(), atlas.get())) << logText();
    EXPECT_EQ(batch.m_capacity, 384u);
    // Four vertices for each of the 384 quads, allocated up front.
    EXPECT_EQ(batch.m_vertices.size(), 1536u);
    EXPECT_GE(batch.m_quads.capacity(), 384u);
    const vek_test::RecordedCall* vertices = lastDeviceCall("createDeviceVertexBuffer");
    const vek_test::RecordedCall* indices = lastDeviceCall("createDeviceIndexBuffer");
    ASSERT_NE(vertices, nullptr);
    ASSERT_NE(indices, nullptr);
    // Counts are in bytes: 1536 vertices * 36 = 55296. The indices are 384 * 6 = 2304 of 4 bytes
    // each, 9216 in all.
    EXPECT_EQ(vertices->m_count, 55296u);
    // Fatal on mismatch, since the copy below reads exactly this many bytes.
    ASSERT_EQ(indices->m_count, 9216u);
    std::vector<uint32_t> written(2304);
    std::memcpy(written.data(), indices->m_bytes.data(), 9216);
    // Two triangles per quad sharing the diagonal from corner 0 to corner 2; the second quad
    // repeats the pattern shifted by 4.
    EXPECT_EQ(std::vector<uint32_t>(written.begin(), written.begin() + 12),
              std::vector<uint32_t>({0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
    // The last quad starts at vertex 4 * 383 = 1532, and its final index is 3 further on.
    EXPECT_EQ(written[2303], 1535u);
    ASSERT_NE(batch.m_materialAttribute, nullptr);
    vek::IDeviceMaterial* deviceMaterial = batch.m_materialAttribute->getMutableDeviceMaterial(0);
    ASSERT_NE(deviceMaterial, nullptr);
    vek::IMaterial* sprite = deviceMaterial->getMaterial(0);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getAlphaMode(), vek::VEK_ALPHA_MODE_BLEND);
    const vek::IVertexAttributesLayout* layout = sprite->getMutableVertexAttributesLayout(0);
    // Nine floats of 4 bytes: x, y, z, then u, v, then r, g, b, a, which make up the three
    // attributes.
    EXPECT_EQ(layout->getVertexStride(), 36u);
    EXPECT_EQ(layout->getVertexAttributes().getSize(), 3u);
    EXPECT_EQ(sprite->getMutableNodes(0)->getCount(), 3u);
    EXPECT_EQ(deviceCalls("createDeviceImageTexture2D"), 1u);

    // Without quads nothing reaches the device.
    device().clearCalls();
    // An empty batch gives false just like a refused update, so the result alone does not tell the
    // two apart.
    EXPECT_FALSE(batch.upload(context()));
    EXPECT_EQ(deviceCalls("updateDeviceVertexBufferSubData"), 0u);
    const float view[16] = {1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // Needed before addQuad, which computes the depth from the camera at that moment.
    batch.setCamera(view);
    for (uint32_t k = 0; k < 3; ++k) {
        batch.addQuad(V3(0, 0, -1), vek::Vector2<float>(1, 1), kUV, kColour, 0);
    }
    ASSERT_TRUE(batch.upload(context()));
    const vek_test::RecordedCall* update = lastDeviceCall("updateDeviceVertexBufferSubData");
    ASSERT_NE(update, nullptr);
    // A quad takes 4 * 36 = 144 bytes, so only 432 of the 55296 bytes are sent, starting at the
    // front of the buffer.
    EXPECT_EQ(update->m_count, 3u * 144u);
    EXPECT_EQ(update->m_first, 0u);
    // A refused update gives false.
    device().m_updateResult = 0;
    EXPECT_FALSE(batch.upload(context()));
    // Restored so that the failure further down can only come from the refused material.
    device().m_updateResult = 1;

    // Back to the unprepared state; with a capacity of 0, addQuad drops quads again.
    batch.release();
    EXPECT_EQ(batch.m_capacity, 0u);
    EXPECT_TRUE(batch.m_vertices.empty());
    EXPECT_EQ(batch.m_vertexBuffer, nullptr);
    EXPECT_EQ(batch.m_materialAttribute, nullptr);

    // A refused device material leaves it released.
    device().m_refuseDeviceMaterial = true;
    // Reuses the released batch. A capacity left over from a failed prepare would let it take
    // quads it has no buffers for.
    EXPECT_FALSE(batch.prepare(context(), atlas.get()));
    EXPECT_EQ(batch.m_capacity, 0u);
    EXPECT_EQ(batch.m_vertexBuffer, nullptr);
}

}  // namespace test_billboard_batch
