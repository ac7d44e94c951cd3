// The vertex and index buffers of mesh slices: the default and material
// layouts byte by byte, 32-bit indices with quads split, the changed byte
// ranges merged or spanned, and slices whose vertices or faces name what
// is not there.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "vek_common/rendering/vek_i_vertex_attributes_layout.h"
#include "vek_graphics/engines/vek_test_graphics_engine_setup.h"

namespace test_mesh_slice_buffers {

using namespace vek;
using namespace vek_test;

class MeshSliceBuffersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_material = m_fixture.addMaterial();
        m_attribute = vek_createObject<IMeshGraphicsAttribute>();
        m_attribute->getMutableMaterial().setObject(m_material, m_material->getGUID());
        m_slice = vek_createObject<IMeshSlice3D<float>>();
        for (int index = 0; index < 6; ++index) {
            const float value = static_cast<float>(index);
            m_hull.points.pushBack(Vector3<float>(value, value + 0.5f, -value));
        }
    }
    void TearDown() override
    {
        m_slice->release();
        m_attribute->release();
    }

    // p_count vertices on hull points 0, 1, ... and the given faces.
    void shape(uint32_t p_count, const std::vector<std::vector<uint32_t>>& p_faces)
    {
        m_slice->setNumberOfVertices(p_count);
        for (uint32_t index = 0; index < p_count; ++index) {
            m_slice->getMutableVertices()[index] = index;
        }
        Array<MeshTriangle3D<float>> triangles;
        Array<MeshQuad3D<float>> quads;
        for (const std::vector<uint32_t>& face : p_faces) {
            if (face.size() == 3) {
                MeshTriangle3D<float> triangle;
                std::memcpy(triangle.indices, face.data(), 12);
                triangles.pushBack(triangle);
            } else {
                MeshQuad3D<float> quad;
                std::memcpy(quad.indices, face.data(), 16);
                quads.pushBack(quad);
            }
        }
        m_slice->setTriangles(triangles);
        m_slice->setQuads(quads);
    }

    bool_t update() { return m_fixture.engine().updateVertexBuffer(m_hull, m_slice, m_attribute); }

    template <typename T>
    static T read(const std::vector<uint8_t>& p_bytes, size_t p_offset)
    {
        T value;
        std::memcpy(&value, p_bytes.data() + p_offset, sizeof(T));
        return value;
    }

    RecordingGraphicsDevice& device() { return m_fixture.device(); }

    GraphicsEngine3DFixture m_fixture;
    IMaterial* m_material = nullptr;
    IMeshGraphicsAttribute* m_attribute = nullptr;
    IMeshSlice3D<float>* m_slice = nullptr;
    PolygonHull3D<float> m_hull;
};

// A material without a layout: 28-byte vertices of a position and two
// texture coordinates (zero when the slice has none); indices of the
// triangles first, then each quad split in two.
TEST_F(MeshSliceBuffersTest, DefaultLayoutAndSplitQuads)
{
    shape(4, {{2, 1, 0}, {0, 1, 2, 3}});
    ASSERT_TRUE(m_slice->enableTexCoords(0));
    m_slice->getMutableTexCoords(0)[1] = Vector4<float>(0.25f, 0.75f, 9.0f, 9.0f);
    ASSERT_EQ(1, update());
    const RecordedCall* vertices = device().find("createDeviceVertexBuffer");
    ASSERT_NE(nullptr, vertices);
    ASSERT_EQ(4u * 28u, vertices->m_bytes.size());
    EXPECT_EQ(1.0f, read<float>(vertices->m_bytes, 28));
    EXPECT_EQ(1.5f, read<float>(vertices->m_bytes, 32));
    EXPECT_EQ(-1.0f, read<float>(vertices->m_bytes, 36));
    EXPECT_EQ(0.25f, read<float>(vertices->m_bytes, 40));
    EXPECT_EQ(0.75f, read<float>(vertices->m_bytes, 44));
    EXPECT_EQ(0.0f, read<float>(vertices->m_bytes, 48));
    EXPECT_EQ(0.0f, read<float>(vertices->m_bytes, 52));
    const RecordedCall* indices = device().find("createDeviceIndexBuffer");
    ASSERT_NE(nullptr, indices);
    std::vector<uint32_t> values(indices->m_bytes.size() / 4);
    std::memcpy(values.data(), indices->m_bytes.data(), indices->m_bytes.size());
    EXPECT_EQ(std::vector<uint32_t>({2, 1, 0, 0, 1, 2, 2, 3, 0}), values);
    EXPECT_NE(nullptr, m_slice->getDeviceVertexBuffer(0));
    EXPECT_NE(nullptr, m_slice->getDeviceIndexBuffer(0));

    // Up to date: nothing more is sent.
    device().clearCalls();
    ASSERT_EQ(1, update());
    EXPECT_TRUE(device().m_calls.empty());
}

// A texture coordinate of size 8 copies u and v; of size 20 (a layout set
// by hand) 16 bytes; an unknown format stays zero with a warning.
TEST_F(MeshSliceBuffersTest, TexCoordSizesAndUnknownFormats)
{
    shape(2, {{0, 1, 0}});
    ASSERT_TRUE(m_slice->enableTexCoords(0));
    m_slice->getMutableTexCoords(0)[0] = Vector4<float>(1.0f, 2.0f, 3.0f, 4.0f);
    IVertexAttributesLayout* layout = m_material->getMutableVertexAttributesLayout(0);
    VertexAttributesMap attributes;
    attributes.set(VEK_VERTEX_ATTRIBUTE_FORMAT_TEXCOORD1,
                   VertexAttributeInfo(0, VEK_VERTEX_ATTRIBUTE_FORMAT_TEXCOORD1, VEK_VARIABLE_VECTOR2_FLOAT, 1, 0, 8));
    attributes.set(VEK_VERTEX_ATTRIBUTE_FORMAT_TEXCOORD2,
                   VertexAttributeInfo(1, VEK_VERTEX_ATTRIBUTE_FORMAT_TEXCOORD1, VEK_VARIABLE_VECTOR4_FLOAT, 1, 8, 20));
    attributes.set(40, VertexAttributeInfo(2, static_cast<VertexAttributeFormatEnum>(40), VEK_VARIABLE_FLOAT, 1, 28, 4));
    layout->setVertexAttributes(attributes);
    layout->setVertexStride(32);
    loggedLines().clear();
    ASSERT_EQ(1, update());
    EXPECT_EQ(std::vector<std::string>({"Unsupported vertex attribute format:40"}), graphicsWarnings());
    const std::vector<uint8_t>& bytes = device().find("createDeviceVertexBuffer")->m_bytes;
    ASSERT_EQ(64u, bytes.size());
    const std::vector<float> expected = {1, 2, 1, 2, 3, 4, 0, 0};
    for (size_t index = 0; index < expected.size(); ++index) {
        EXPECT_EQ(expected[index], read<float>(bytes, 4 * index)) << index;
    }

    // A stride of 0 with attributes: nothing to do.
    m_slice->setDeviceVertexBuffer(nullptr);
    layout->setVertexStride(0);
    device().clearCalls();
    ASSERT_EQ(1, update());
    EXPECT_TRUE(device().m_calls.empty());
}

// Runs (0, 2) and (2, 3) on 28-byte vertices with the position at 0 give
// [0, 40] and [56, 124]; mode 1 spans them in one upload; runs past the
// end or of no vertices are ignored (the whole buffer goes then).
TEST_F(MeshSliceBuffersTest, ChangedRangesAreMergedOrSpanned)
{
    shape(6, {{0, 1, 2}, {3, 4, 5}});
    ASSERT_EQ(1, update());
    struct Case {
        uint32_t m_mode;
        std::vector<std::pair<uint32_t, uint32_t>> m_runs;
        std::vector<std::pair<uint32_t, uint32_t>> m_uploads;
    };
    const Case cases[] = {
        {0, {{0, 2}, {2, 3}}, {{0, 40}, {56, 68}}},
        {1, {{0, 2}, {2, 3}}, {{0, 124}}},
        {0, {{1, 1}, {0, 2}}, {{0, 40}}},
        {0, {{4, 9}}, {{112, 40}}},
        {0, {{6, 1}, {2, 0}}, {{0, 168}}},
    };
    for (const Case& entry : cases) {
        m_slice->setUpdateRangesMode(entry.m_mode);
        for (const auto& run : entry.m_runs) {
            m_slice->getMutableVerticesChangedRanges()->pushBack(Pair<uint32_t, uint32_t>(run.first, run.second));
        }
        m_slice->setVertexBufferChanged(1);
        device().clearCalls();
        ASSERT_EQ(1, update());
        std::vector<std::pair<uint32_t, uint32_t>> uploads;
        for (const RecordedCall* call : device().callsNamed("updateDeviceVertexBufferSubData")) {
            uploads.emplace_back(call->m_first, call->m_count);
        }
        EXPECT_EQ(entry.m_uploads, uploads) << entry.m_mode << " " << entry.m_runs.size();
        EXPECT_EQ(0u, device().count("updateDeviceIndexBufferSubData"));
        EXPECT_TRUE(m_slice->getVerticesChangedRanges()->isEmpty());
        EXPECT_FALSE(m_slice->isVertexBufferChanged());
    }
    // Runs reported without the rebuild flag are uploaded all the same.
    m_slice->getMutableVerticesChangedRanges()->pushBack(Pair<uint32_t, uint32_t>(5, 1));
    device().clearCalls();
    ASSERT_EQ(1, update());
    ASSERT_EQ(1u, device().count("updateDeviceVertexBufferSubData"));
    EXPECT_EQ(140u, device().find("updateDeviceVertexBufferSubData")->m_first);

    // A failed upload keeps the bookkeeping for the next call.
    m_slice->getMutableVerticesChangedRanges()->pushBack(Pair<uint32_t, uint32_t>(0, 1));
    m_slice->setIndexBufferChanged(1);
    device().m_updateResult = 0;
    EXPECT_EQ(0, update());
    device().m_updateResult = 1;
    EXPECT_EQ(1u, m_slice->getVerticesChangedRanges()->getSize());
    EXPECT_TRUE(m_slice->isIndexBufferChanged());
    ASSERT_EQ(1, update());
    EXPECT_FALSE(m_slice->isIndexBufferChanged());
}

// Model files are not checked: a vertex on a point past the hull sits at
// the origin, a face on a vertex past the slice is left out; one warning
// each per call.
TEST_F(MeshSliceBuffersTest, OutOfRangeVerticesAndFaces)
{
    shape(3, {{0, 1, 2}, {0, 2, 7}, {0, 1, 9, 2}});
    m_slice->getMutableVertices()[1] = 40;
    loggedLines().clear();
    ASSERT_EQ(1, update());
    const std::vector<std::string> warnings = graphicsWarnings();
    ASSERT_EQ(2u, warnings.size());
    EXPECT_NE(std::string::npos, warnings[0].find("has 2 faces naming vertices past its 3 vertices")) << warnings[0];
    EXPECT_NE(std::string::npos, warnings[1].find("has 1 vertices naming hull points past the hull's 6 points"))
        << warnings[1];
    const std::vector<uint8_t>& bytes = device().find("createDeviceVertexBuffer")->m_bytes;
    for (size_t offset = 28; offset < 40; offset += 4) {
        EXPECT_EQ(0.0f, read<float>(bytes, offset));
    }
    EXPECT_EQ(12u, device().find("createDeviceIndexBuffer")->m_bytes.size());

    // Nothing to draw: no buffer is touched.
    IMeshSlice3D<float>* bare = vek_createObject<IMeshSlice3D<float>>();
    bare->setNumberOfVertices(3);
    device().clearCalls();
    EXPECT_EQ(1, m_fixture.engine().updateVertexBuffer(m_hull, bare, m_attribute));
    shape(3, {{3, 4, 5}});
    EXPECT_EQ(1, update());
    EXPECT_TRUE(device().m_calls.empty());
    bare->release();
    // A refused buffer is a failure.
    shape(3, {{0, 1, 2}});
    m_slice->setDeviceVertexBuffer(nullptr);
    device().m_refuseOtherCreates = true;
    EXPECT_EQ(0, update());
    device().m_refuseOtherCreates = false;
}

}  // namespace test_mesh_slice_buffers
