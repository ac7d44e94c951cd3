// endCommandBuffer2D turns the queued records into one secondary command
// buffer: the draws it records (pushes, sets, pipelines, buffers, stencil
// references, indexed draws), the shared geometry that reaches the device,
// the quads of paths, records without materials, and every refusal and
// failure with what it leaves behind.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "vek_common/guids/vek_class_guids_lib_vulkan.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_path_buffer.h"
#include "vek_lib_vulkan/drawing/vek_test_vulkan_record_2d_setup.h"

namespace test_vulkan_record_2d {

using namespace vek;
using Strings = std::vector<std::string>;

// Queues 2D records on a command buffer, ends it, and compares the Vulkan calls caught by the
// hooks and the contents of the uploaded buffers with exact expected lists. The helpers only queue
// into m_commandBuffer, so a test that wants them to fill another buffer has to swap it in first.
// After end() the calls are read as short strings: draws() lists the calls in order, and
// stateAtDraws() lists the state in force at each draw, whether or not it was bound again. In
// draw=6@12 the numbers are the index count and the first index, which tells the quad or line a
// record was given.
class VulkanRecord2D : public vek_test::VulkanRecord2DTest {
protected:
    // A null attribute leaves that part out: with p_stroke null the record gives one fill draw. A
    // null p_transform means that no transform is pushed for the draw.
    void rect(const Rect<float>& p_rect, IDrawingAttribute* p_fill, IDrawingAttribute* p_stroke,
              const Matrix3x3<float>* p_transform = nullptr)
    {
        m_device->cmdDraw2DRect(m_commandBuffer, p_rect, p_rect, p_transform, nullptr, p_fill, p_stroke);
    }

    // The bounds are the same for each line, since the vertices the tests expect come from the two
    // end points alone.
    void line(const Vector2<float>& p_from, const Vector2<float>& p_to, IDrawingAttribute* p_stroke,
              const Matrix3x3<float>* p_transform = nullptr)
    {
        m_device->cmdDraw2DLine(m_commandBuffer, Rect<float>(0, 0, 10, 10), p_from, p_to, 1.0, 0, p_transform,
                                nullptr, p_stroke);
    }

    // A path buffer of this device with bounds and p_segments segments;
    // with p_storage its two storage buffers exist.
    VulkanPathBuffer* pathBuffer(const Rect<float>& p_bounds, uint32_t p_segments, uint32_t p_shapeType,
                                 bool p_storage = true)
    {
        VulkanPathBuffer* made = new VulkanPathBuffer();
        made->setGraphicsDevice(dynamic_cast<IGraphicsDevice*>(m_device->outermostDevice()));
        made->m_pathData.bounds = p_bounds;
        made->m_pathData.shapeType = p_shapeType;
        // The segments keep their default values, because the tests look only at how many there
        // are: the count is what the recording pushes as segments=N.
        made->m_pathData.segments.resize(p_segments);
        if (p_storage) {
            // Zeros are enough as contents. What matters to the recording is that both buffers
            // exist: a path without them is given no quad and is not drawn.
            uint8_t bytes[64] = {};
            made->m_contoursStorageBuffer = m_device->createDeviceStorageBuffer(sizeof(bytes), bytes);
            made->m_segmentsStorageBuffer = m_device->createDeviceStorageBuffer(sizeof(bytes), bytes);
            EXPECT_NE(nullptr, made->m_contoursStorageBuffer);
            EXPECT_NE(nullptr, made->m_segmentsStorageBuffer);
        }
        // Handing the buffer to m_owned means the tests use the returned pointer without releasing
        // it.
        m_owned.push_back(made);
        return made;
    }

    // Queues the path without a transform. The test that needs one calls cmdDraw2DPathBuffer
    // itself.
    void path(VulkanPathBuffer* p_path, IDrawingAttribute* p_fill, IDrawingAttribute* p_stroke)
    {
        m_device->cmdDraw2DPathBuffer(m_commandBuffer, p_path, nullptr, nullptr, p_fill, p_stroke);
    }

    // Walks the queued records and returns the one at p_index, or null past the end. Records of
    // all kinds count, so with rectangles and lines queued in turn rectangle i is record 2 * i.
    // The cast is unchecked: the caller has to name the kind that really stands there.
    template <class R>
    R* record(size_t p_index) const
    {
        const DeviceDraw2DCommandList& list = m_commandBuffer->getDrawCommands();
        size_t i = 0;
        for (auto it = list.begin(); it != list.end(); ++it, ++i) {
            if (i == p_index) {
                return static_cast<R*>(*it);
            }
        }
        return nullptr;
    }
};

// The fill and the stroke share the four vertices of one quad and differ in index buffer, pipeline
// and descriptor set: the fill draws six indices as triangles, the stroke eight indices as lines.
TEST_F(VulkanRecord2D, RectangleWithFillAndStrokeIsOneQuadDrawnTwice)
{
    rect(Rect<float>(10, 20, 30, 40), m_fill, m_stroke);
    end();
    ASSERT_NE(VK_NULL_HANDLE, m_commandBuffer->m_vkCommandBuffer) << logText();
    ASSERT_NE(nullptr, m_commandBuffer->m_vkDescriptorSets);
    EXPECT_NE(VK_NULL_HANDLE, m_commandBuffer->m_vkDescriptorSets[0]);
    EXPECT_NE(VK_NULL_HANDLE, m_commandBuffer->m_vkDescriptorSets[1]);
    // The stroke keeps the vertex buffer and stencil reference bound for the fill.
    EXPECT_EQ((Strings{"zeros", "viewport", "scissor", "bits=0x1a", "tm", "set=0", "pipeline=fill", "vb=rect",
                       "ib=fill", "ref=0", "draw=6@0", "tm", "set=1", "pipeline=stroke-lines", "ib=outline",
                       "draw=8@0"}),
              draws());
    // Without a line record the line buffers are not made at all.
    EXPECT_EQ(nullptr, m_commandBuffer->m_lineVertexBuffer);
    EXPECT_EQ(nullptr, m_commandBuffer->m_lineIndexBuffer);

    // Each vertex is seven floats: a position with a zero third value, texture coordinates from 0
    // to 1, and the position's x and y again. The corners run (10, 20), (40, 20), (10, 60), (40,
    // 60), where 40 is 10 + 30 and 60 is 20 + 40.
    EXPECT_EQ((std::vector<float>{10, 20, 0, 0, 0, 10, 20, 40, 20, 0, 1, 0, 40, 20,
                                  10, 60, 0, 0, 1, 10, 60, 40, 60, 0, 1, 1, 40, 60}),
              contents<float>(m_commandBuffer->m_rectVertexBuffer));
    // Two triangles that share the diagonal between vertices 1 and 2.
    EXPECT_EQ((std::vector<uint32_t>{0, 1, 2, 3, 2, 1}), contents<uint32_t>(m_commandBuffer->m_rectFillIndexBuffer));
    // The outline is four separate edges, 0-1, 1-3, 3-2 and 2-0, so each quad takes eight indices
    // here against six in the fill buffer.
    EXPECT_EQ((std::vector<uint32_t>{0, 1, 1, 3, 3, 2, 2, 0}),
              contents<uint32_t>(m_commandBuffer->m_rectOutlineIndexBuffer));
}

// The stencil reference is the current clip level. Setting a clip draws its rectangle at the level
// before it and then goes up, so the two clips use 0 and 1 and the fill inside them 2. A restore
// draws at the current level and then goes down: 2, then 1, and the last fill is back at 0. The
// lowest of the pushed bits is set in just the draws that push a transform.
TEST_F(VulkanRecord2D, ClipLevelsNestAndComeBack)
{
    const Matrix3x3<float> identity;
    Matrix3x3<float> moved;
    moved.translate(Vector2<float>(3, 4));
    m_device->cmdDraw2DSetClipRect(m_commandBuffer, Rect<float>(0, 0, 50, 50), identity);
    m_device->cmdDraw2DSetClipRect(m_commandBuffer, Rect<float>(5, 5, 20, 20), identity);
    rect(Rect<float>(1, 1, 2, 2), m_fill, nullptr, &moved);
    m_device->cmdDraw2DRestoreClipRect(m_commandBuffer, Rect<float>(5, 5, 20, 20), identity);
    m_device->cmdDraw2DRestoreClipRect(m_commandBuffer, Rect<float>(0, 0, 50, 50), identity);
    rect(Rect<float>(1, 1, 2, 2), m_fill, nullptr);
    end();
    // What is still bound from the draw before is not bound again.
    EXPECT_EQ((Strings{"bits=0x1", "transform", "set=0", "pipeline=set-clip", "vb=rect", "ib=fill", "ref=0",
                       "draw=6@0",
                       "transform", "set=1", "ref=1", "draw=6@6",
                       "bits=0x1b", "transform", "tm", "set=2", "pipeline=fill", "ref=2", "draw=6@12",
                       "bits=0x1", "transform", "set=3", "pipeline=restore-clip", "draw=6@18",
                       "transform", "set=4", "ref=1", "draw=6@24",
                       "bits=0x1a", "tm", "set=5", "pipeline=fill", "ref=0", "draw=6@30"}),
              drawsAfterStart());
    // Each draw still sees the state it asked for.
    EXPECT_EQ((Strings{"draw=6@0 bits=0x1 set=0 pipeline=set-clip vb=rect ib=fill ref=0",
                       "draw=6@6 bits=0x1 set=1 pipeline=set-clip vb=rect ib=fill ref=1",
                       "draw=6@12 bits=0x1b set=2 pipeline=fill vb=rect ib=fill ref=2",
                       "draw=6@18 bits=0x1 set=3 pipeline=restore-clip vb=rect ib=fill ref=2",
                       "draw=6@24 bits=0x1 set=4 pipeline=restore-clip vb=rect ib=fill ref=1",
                       "draw=6@30 bits=0x1a set=5 pipeline=fill vb=rect ib=fill ref=0"}),
              stateAtDraws());
    // The pushed transform of the moved rectangle is its own, lifted.
    const std::vector<vek_test::RecordedCall> calls = m_hooks->callsInto(m_commandBuffer->m_vkCommandBuffer);
    // A push at offset 0 is the transform as a 4x4 matrix, whose element 12 is the x translation.
    std::vector<float> translations;
    for (const vek_test::RecordedCall& call : calls) {
        if (call.m_name == "vkCmdPushConstants" && call.m_args[1] == 0) {
            translations.push_back(call.real(12));
        }
    }
    // Five pushes for six draws: two clips, the moved rectangle with its 3, and two restores. The
    // last fill has no transform and pushes none.
    EXPECT_EQ((std::vector<float>{0, 0, 3, 0, 0}), translations);
    // Six quads: the clip rectangles are uploaded in record order too.
    const std::vector<float> vertices = contents<float>(m_commandBuffer->m_rectVertexBuffer);
    // Six quads of four vertices with seven floats make 28 floats a quad.
    ASSERT_EQ(size_t(6 * 4 * 7), vertices.size());
    // Quad 1 is the inner clip rectangle: its first vertex starts at float 28 with x = 5, and its
    // last vertex, 21 floats further, has x = 5 + 20 = 25.
    EXPECT_EQ(5.0f, vertices[28 + 0]);
    EXPECT_EQ(25.0f, vertices[28 + 21]);
}

// The level is not held at zero. The restore draws at level 0 and then takes one off, which wraps
// in 32 unsigned bits to 4294967295, the reference the next fill gets. Both draws are still
// recorded.
TEST_F(VulkanRecord2D, AnUnmatchedRestoreGoesBelowLevelZero)
{
    m_device->cmdDraw2DRestoreClipRect(m_commandBuffer, Rect<float>(0, 0, 50, 50), Matrix3x3<float>());
    rect(Rect<float>(1, 1, 2, 2), m_fill, nullptr);
    end();
    EXPECT_EQ((Strings{"ref=0", "ref=4294967295"}), only(draws(), "ref="));
    EXPECT_EQ((Strings{"draw=6@0", "draw=6@6"}), only(draws(), "draw="));
}

// Both lines lie in one vertex and one index buffer, and the second draw starts at index 2. As
// they have the same material, the second line pushes its bits, transform and texture matrix and
// binds its set, but neither pipeline nor buffers.
TEST_F(VulkanRecord2D, TwoLinesShareOneLineGeometry)
{
    Matrix3x3<float> moved;
    moved.translate(Vector2<float>(1, 2));
    line(Vector2<float>(1, 2), Vector2<float>(3, 4), m_stroke);
    line(Vector2<float>(5, 6), Vector2<float>(7, 8), m_stroke, &moved);
    end();
    EXPECT_EQ((Strings{"bits=0x1a", "tm", "set=0", "pipeline=stroke-lines", "vb=line", "ib=line", "ref=0", "draw=2@0",
                       "bits=0x1b", "transform", "tm", "set=1", "draw=2@2"}),
              drawsAfterStart());
    EXPECT_EQ(0u, only(draws(), "vkCmdSetLineWidth").size());
    EXPECT_EQ(nullptr, m_commandBuffer->m_rectVertexBuffer);
    // The second line keeps its own points (5, 6) and (7, 8): its move by (1, 2) is in the pushed
    // transform and must not be applied to the vertices as well.
    EXPECT_EQ((std::vector<float>{1, 2, 0, 0, 0, 0, 0, 3, 4, 0, 0, 0, 0, 0, 5, 6, 0, 0, 0, 0, 0, 7, 8, 0, 0, 0, 0, 0}),
              contents<float>(m_commandBuffer->m_lineVertexBuffer));
    EXPECT_EQ((std::vector<uint32_t>{0, 1, 2, 3}), contents<uint32_t>(m_commandBuffer->m_lineIndexBuffer));
}

// A run of quads of one material binds the shared state once; each quad
// keeps its own set, texture matrix and draw. After a text record, recorded
// on its own, everything is bound again.
TEST_F(VulkanRecord2D, QuadsOfOneMaterialBindTheSharedStateOnce)
{
    rect(Rect<float>(0, 0, 4, 4), m_fill, nullptr);
    rect(Rect<float>(5, 0, 4, 4), m_fill, nullptr);
    // The text record takes neither a quad nor a set index, so the rectangle after it continues
    // with set 2 and first index 12.
    m_commandBuffer->getMutableDrawCommands().pushBack(new DeviceDraw2DTextCommand());
    rect(Rect<float>(10, 0, 4, 4), m_fill, nullptr);
    rect(Rect<float>(15, 0, 4, 4), m_fill, nullptr);
    end();
    ASSERT_NE(VK_NULL_HANDLE, m_commandBuffer->m_vkCommandBuffer) << logText();
    EXPECT_EQ((Strings{"bits=0x1a", "tm", "set=0", "pipeline=fill", "vb=rect", "ib=fill", "ref=0", "draw=6@0",
                       "tm", "set=1", "draw=6@6",
                       "bits=0x1a", "tm", "set=2", "pipeline=fill", "vb=rect", "ib=fill", "ref=0", "draw=6@12",
                       "tm", "set=3", "draw=6@18"}),
              drawsAfterStart());
    EXPECT_EQ((Strings{"draw=6@0 bits=0x1a set=0 pipeline=fill vb=rect ib=fill ref=0",
                       "draw=6@6 bits=0x1a set=1 pipeline=fill vb=rect ib=fill ref=0",
                       "draw=6@12 bits=0x1a set=2 pipeline=fill vb=rect ib=fill ref=0",
                       "draw=6@18 bits=0x1a set=3 pipeline=fill vb=rect ib=fill ref=0"}),
              stateAtDraws());
    // Each quad's matrix is its own: texel (0, 0) at its corner.
    std::vector<float> translations;
    // A push at offset 64 is the texture matrix: nine floats, 36 bytes, in columns, so value 6 is
    // the x translation. A quad at x = 5 needs -5 to bring its corner to texel 0.
    for (const vek_test::RecordedCall& call : m_hooks->callsInto(m_commandBuffer->m_vkCommandBuffer)) {
        if (call.m_name == "vkCmdPushConstants" && call.m_args[1] == 64) {
            ASSERT_EQ(uint64_t(36), call.m_args[2]);
            translations.push_back(call.real(6));
        }
    }
    EXPECT_EQ((std::vector<float>{0, -5, -10, -15}), translations);
}

// The quad of a stroked path has to cover the stroke outside the path's bounds too. All cases are
// queued into one command buffer, so case i is record i, quad i and the i-th pushed radius.
TEST_F(VulkanRecord2D, PathQuadGrowsByTheStroke)
{
    // m_scaled says whether the thickness follows the display scaling m_scaling. m_growth is what
    // each side of the bounds moves outwards, and m_radius is the pushed half thickness.
    struct Case {
        float m_thickness;
        LineJoinEnum m_join;
        bool m_scaled;
        double m_scaling;
        float m_growth;
        float m_radius;
    };
    // The radius is half the thickness, but 0.4 gives 0.5, as a thickness of 1 would. A miter join
    // grows the quad by ten radii, 2 to 20, since its tips reach far beyond the stroke; round and
    // bevel joins grow it by one radius. The display scaling counts only when asked for: 4 * 1.5 /
    // 2 is 3 in the bevel case, while the last case ignores its 2.0 and stays at 2.
    const Case cases[] = {
        {0.4f, VEK_LINE_JOIN_MITER, false, 1.0, 5.0f, 0.5f},
        {4.0f, VEK_LINE_JOIN_MITER, false, 1.0, 20.0f, 2.0f},
        {4.0f, VEK_LINE_JOIN_ROUND, false, 1.0, 2.0f, 2.0f},
        {4.0f, VEK_LINE_JOIN_BEVEL, true, 1.5, 3.0f, 3.0f},
        {4.0f, VEK_LINE_JOIN_ROUND, false, 2.0, 2.0f, 2.0f},
    };
    const Rect<float> bounds(10, 20, 100, 50);
    for (const Case& c : cases) {
        // Each case has an attribute of its own, as the five strokes are recorded together by the
        // single end() below.
        IDrawingAttribute* stroke = attribute("stroke");
        stroke->setThickness(c.m_thickness);
        stroke->setLineJoin(c.m_join);
        stroke->setLineCap(VEK_LINE_CAP_SQUARE);
        stroke->setThicknessDS(c.m_scaled ? 1 : 0);
        stroke->getDrawingAttributeReserved()->setDisplayScaling(c.m_scaling);
        path(pathBuffer(bounds, 3, 0), nullptr, stroke);
    }
    end();
    const std::vector<float> vertices = contents<float>(m_commandBuffer->m_rectVertexBuffer);
    ASSERT_EQ(size_t(5 * 4 * 7), vertices.size());
    const Strings radii = only(draws(), "radius=");
    ASSERT_EQ(size_t(5), radii.size());
    for (size_t i = 0; i < 5; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(testing::Message() << "case " << i);
        const float g = c.m_growth;
        // Growing moves the corner back by g and adds 2 * g to each size. With g = 5 the bounds
        // (10, 20, 100, 50) become (5, 15, 110, 60).
        EXPECT_EQ(Rect<float>(10 - g, 20 - g, 100 + 2 * g, 50 + 2 * g),
                  record<VulkanDraw2DPathBufferCommand>(i)->m_bounds);
        // The quad's first and last vertices: both corners, path position too.
        const float* quad = vertices.data() + i * 28;
        // The last vertex starts 21 floats into the quad. With g = 20 the corners are (-10, 0) and
        // (130, 90), while the texture coordinates still run from 0 to 1 over the grown quad.
        EXPECT_EQ((std::vector<float>{10 - g, 20 - g, 0, 0, 0, 10 - g, 20 - g}), std::vector<float>(quad, quad + 7));
        EXPECT_EQ((std::vector<float>{110 + g, 70 + g, 0, 1, 1, 110 + g, 70 + g}),
                  std::vector<float>(quad + 21, quad + 28));
        char text[32];
        std::snprintf(text, sizeof(text), "radius=%g", c.m_radius);
        EXPECT_EQ(text, radii[i]);
    }
}

// A path's fill and stroke draw the same quad with the fill indices, so both are draw=6@0. The
// segment count, buffers and stencil reference are set once for the two; the stroke adds a bit,
// its radius, cap and join, and its own set and pipeline.
TEST_F(VulkanRecord2D, PathFillAndStrokePushTheirShapeValues)
{
    struct Case {
        uint32_t m_shapeType;
        uint32_t m_segments;
        Strings m_expected;
        bool m_transform = false;
    };
    // Shape type 12 pushes two segments fewer than the path has, 7 giving 5, and stops at zero: 1
    // gives 0 instead of wrapping. Shape type 0 pushes the count as it is. The third case also
    // passes a transform, which sets the lowest bit.
    const Case cases[] = {
        {0, 7,
         {"bits=0x5a", "segments=7", "vb=rect", "ib=fill", "ref=0", "tm", "set=0", "pipeline=fill", "draw=6@0",
          "bits=0xda", "radius=0.5", "cap=2", "join=1", "tm", "set=1", "pipeline=stroke", "draw=6@0"}},
        {12, 7,
         {"bits=0x15a", "segments=5", "vb=rect", "ib=fill", "ref=0", "tm", "set=0", "pipeline=fill", "draw=6@0",
          "bits=0x1da", "radius=0.5", "cap=2", "join=1", "tm", "set=1", "pipeline=stroke", "draw=6@0"}},
        {12, 1,
         {"bits=0x15b", "segments=0", "transform", "vb=rect", "ib=fill", "ref=0", "tm", "set=0", "pipeline=fill",
          "draw=6@0", "bits=0x1db", "radius=0.5", "cap=2", "join=1", "tm", "set=1", "pipeline=stroke", "draw=6@0"},
         true},
    };
    m_stroke->setThickness(1.0f);
    m_stroke->setLineCap(VEK_LINE_CAP_SQUARE);
    m_stroke->setLineJoin(VEK_LINE_JOIN_ROUND);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "shape " << c.m_shapeType);
        // Each case gets new hooks, so the calls and handles of the case before cannot mix with
        // its own. m_hooks has to follow them.
        vek_test::RecordHooks& hooks = vek_test::installRecordHooks(m_device);
        m_hooks = &hooks;
        VulkanCommandBuffer2D* commandBuffer = beginCommandBuffer();
        ASSERT_NE(nullptr, commandBuffer);
        // The fixture's own buffer is kept in the local variable while end() and draws() work on
        // the case's buffer. The second swap puts it back, so that the release below drops the
        // case's buffer and not the fixture's.
        std::swap(commandBuffer, m_commandBuffer);
        const Matrix3x3<float> identity;
        // What counts is that a transform is given, not its value: the identity is pushed all the
        // same.
        m_device->cmdDraw2DPathBuffer(m_commandBuffer, pathBuffer(Rect<float>(0, 0, 8, 8), c.m_segments, c.m_shapeType),
                                      c.m_transform ? &identity : nullptr, nullptr, m_fill, m_stroke);
        end();
        EXPECT_EQ(c.m_expected, drawsAfterStart());
        std::swap(commandBuffer, m_commandBuffer);
        commandBuffer->release();
    }
}

// A path without storage buffers takes no quad but keeps its descriptor set index. The second
// rectangle is therefore quad 1, with first index 6, and yet uses set 2.
TEST_F(VulkanRecord2D, PathWithoutStorageKeepsTheFollowingQuadIndices)
{
    rect(Rect<float>(0, 0, 4, 4), m_fill, nullptr);
    path(pathBuffer(Rect<float>(0, 0, 8, 8), 3, 0, false), m_fill, nullptr);
    rect(Rect<float>(7, 7, 4, 4), m_fill, nullptr);
    end();
    EXPECT_EQ((Strings{"draw=6@0", "draw=6@6"}), only(draws(), "draw="));
    EXPECT_EQ((Strings{"set=0", "set=2"}), only(draws(), "set="));
    const std::vector<float> vertices = contents<float>(m_commandBuffer->m_rectVertexBuffer);
    ASSERT_EQ(size_t(2 * 4 * 7), vertices.size());
    // Float 28 is the x of quad 1, which is the second rectangle and not the path.
    EXPECT_EQ(7.0f, vertices[28]);
}

// Geometry and set indices are handed out whether or not a material draws, so that each record
// finds its own by counting. The five rectangles and paths take quads 0 to 4, which puts the last
// fill at index 4 * 6 = 24, and the line without material takes the first two line indices.
TEST_F(VulkanRecord2D, RecordsWithoutMaterialKeepTheirPlaceAndDrawNothing)
{
    IDrawingAttribute* bare = attribute("");
    rect(Rect<float>(0, 0, 4, 4), bare, bare);
    rect(Rect<float>(5, 5, 4, 4), bare, m_stroke);
    line(Vector2<float>(0, 0), Vector2<float>(1, 1), bare);
    line(Vector2<float>(2, 2), Vector2<float>(3, 3), m_stroke);
    path(pathBuffer(Rect<float>(0, 0, 8, 8), 3, 0), nullptr, nullptr);
    path(pathBuffer(Rect<float>(0, 0, 8, 8), 3, 0), bare, nullptr);
    rect(Rect<float>(9, 9, 4, 4), m_fill, nullptr);
    end();
    ASSERT_NE(VK_NULL_HANDLE, m_commandBuffer->m_vkCommandBuffer);
    EXPECT_EQ((Strings{"draw=8@8", "draw=2@2", "draw=6@24"}), only(draws(), "draw="));
    // The line after the stroked rectangle uses the same pipeline, which is not bound again.
    EXPECT_EQ((Strings{"pipeline=stroke-lines", "pipeline=fill"}), only(draws(), "pipeline="));
    EXPECT_EQ((Strings{"draw=8@8 bits=0x1a set=3 pipeline=stroke-lines vb=rect ib=outline ref=0",
                       "draw=2@2 bits=0x1a set=5 pipeline=stroke-lines vb=line ib=line ref=0",
                       "draw=6@24 bits=0x1a set=7 pipeline=fill vb=rect ib=fill ref=0"}),
              stateAtDraws());
    // Sets were written only where a material draws.
    EXPECT_EQ(VK_NULL_HANDLE, m_commandBuffer->m_vkDescriptorSets[0]);
    EXPECT_EQ(VK_NULL_HANDLE, m_commandBuffer->m_vkDescriptorSets[2]);
    EXPECT_NE(VK_NULL_HANDLE, m_commandBuffer->m_vkDescriptorSets[3]);
    EXPECT_EQ(size_t(5 * 4 * 7), contents<float>(m_commandBuffer->m_rectVertexBuffer).size());
}

// Line buffers are made only if at least one line has a material to draw with. The command buffer
// itself is still recorded, with nothing after the shared start.
TEST_F(VulkanRecord2D, OnlyLinesWithoutMaterialMakeNoLineBuffers)
{
    line(Vector2<float>(0, 0), Vector2<float>(1, 1), attribute(""));
    end();
    ASSERT_NE(VK_NULL_HANDLE, m_commandBuffer->m_vkCommandBuffer);
    EXPECT_EQ(nullptr, m_commandBuffer->m_lineVertexBuffer);
    EXPECT_EQ(nullptr, m_commandBuffer->m_lineIndexBuffer);
    EXPECT_EQ(Strings{}, drawsAfterStart());
}

// The first three calls are a push of eight bytes at offset 120, the viewport and the scissor, the
// last two taken from the values set on the device. They come before the draws because a secondary
// command buffer does not inherit this state from the primary by default.
TEST_F(VulkanRecord2D, TheRecordingStartsWithTheSharedState)
{
    m_device->setViewport(Rect<int>(4, 6, 100, 80));
    m_device->setScissor(Rect<int>(2, 3, 50, 40));
    rect(Rect<float>(0, 0, 4, 4), m_fill, nullptr);
    end();
    const std::vector<vek_test::RecordedCall> calls = m_hooks->callsInto(m_commandBuffer->m_vkCommandBuffer);
    ASSERT_GE(calls.size(), size_t(3));
    EXPECT_EQ((std::vector<uint64_t>{VK_SHADER_STAGE_FRAGMENT_BIT, 120, 8}), calls[0].m_args);
    VkViewport viewport = {};
    std::memcpy(&viewport, calls[1].m_bytes.data(), sizeof(viewport));
    EXPECT_EQ((std::vector<float>{4, 6, 100, 80}),
              (std::vector<float>{viewport.x, viewport.y, viewport.width, viewport.height}));
    VkRect2D scissor = {};
    std::memcpy(&scissor, calls[2].m_bytes.data(), sizeof(scissor));
    EXPECT_EQ((std::vector<int64_t>{2, 3, 50, 40}),
              (std::vector<int64_t>{scissor.offset.x, scissor.offset.y, scissor.extent.width, scissor.extent.height}));
    // Every push uses the stages its offsets belong to.
    for (const vek_test::RecordedCall& call : calls) {
        if (call.m_name != "vkCmdPushConstants") {
            continue;
        }
        const uint64_t offset = call.m_args[1];
        // The transform at offset 0 belongs to the vertex stage, the range from 64 up to 104 to
        // both stages, and the rest to the fragment stage. Vulkan requires a push to name each
        // stage whose range covers the bytes, so a wrong mask makes the call invalid.
        const uint64_t expected = offset == 0 ? VK_SHADER_STAGE_VERTEX_BIT
                                  : offset < 104 ? (VK_SHADER_STAGE_VERTEX_BIT | VK_SHADER_STAGE_FRAGMENT_BIT)
                                                 : VK_SHADER_STAGE_FRAGMENT_BIT;
        EXPECT_EQ(expected, call.m_args[0]) << "offset " << offset;
    }
}

// The pushed matrix takes a drawing point to its texel: back through the
// move to the rectangle's corner plus the origin, then through the inverse
// of the mapping's transform and display scaling.
TEST_F(VulkanRecord2D, TextureMatrixTakesDrawingPointsToTexels)
{
    struct Case {
        const char* m_name;
        Matrix3x3<float> m_transform;
        ExtVector2<float> m_origin;
        bool m_hScaled;
        bool m_vScaled;
        Rect<float> m_rect;
        std::vector<float> m_expected;
    };
    Matrix3x3<float> scaled;
    scaled.scale(Vector2<float>(2, 4));
    Matrix3x3<float> singular;
    singular.scale(Vector2<float>(0, 1));
    // The nine values are columns, with the translation in values 6 and 7. For the centred origin
    // the size 10 by 20 passed below adds its half: x is 2 + 1 + 5 = 8 and y is 3 + 1 + 10 = 14,
    // both negated. With horizontal display scaling the corner is scaled too, -4 / 2 = -2. A
    // singular transform gives zeros for the axis that has no inverse, and the other axis still
    // works.
    const Case cases[] = {
        {"identity", Matrix3x3<float>(), ExtVector2<float>(), false, false, Rect<float>(5, 7, 1, 1),
         {1, 0, 0, 0, 1, 0, -5, -7, 1}},
        {"scaled", scaled, ExtVector2<float>(), false, false, Rect<float>(0, 0, 1, 1),
         {0.5f, 0, 0, 0, 0.25f, 0, 0, 0, 1}},
        {"horizontal display scaling", Matrix3x3<float>(), ExtVector2<float>(), true, false, Rect<float>(4, 0, 1, 1),
         {0.5f, 0, 0, 0, 1, 0, -2, 0, 1}},
        {"both display scalings", Matrix3x3<float>(), ExtVector2<float>(), true, true, Rect<float>(0, 0, 1, 1),
         {0.5f, 0, 0, 0, 0.5f, 0, 0, 0, 1}},
        {"centred origin", Matrix3x3<float>(), ExtVector2<float>(Vector2<float>(1, 1), 2, 2), false, false,
         Rect<float>(2, 3, 1, 1), {1, 0, 0, 0, 1, 0, -8, -14, 1}},
        {"singular", singular, ExtVector2<float>(), false, false, Rect<float>(3, 5, 1, 1),
         {0, 0, 0, 0, 1, 0, 0, -5, 1}},
    };
    // A made-up handle, used only to find this function's calls among those the hooks caught.
    VkCommandBuffer target = reinterpret_cast<VkCommandBuffer>(uintptr_t(0x7E57));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        IDrawingAttribute* fill = attribute("fill");
        UVMapping2D mapping(c.m_transform, c.m_origin, 0, c.m_hScaled ? 1 : 0, c.m_vScaled ? 1 : 0);
        fill->setUVMapping(mapping);
        // The scaling is 2 in each case but acts only on the axes the mapping flags, so the
        // identity case stays at 1.
        fill->getDrawingAttributeReserved()->setDisplayScaling(2.0);
        m_hooks->m_calls.clear();
        m_device->pushMaterialTextureMatrix(target, fill, 10, 20, &c.m_rect, 0);
        const std::vector<vek_test::RecordedCall> calls = m_hooks->callsInto(target);
        // The nine values in one push of the contiguous range 64 to 100.
        ASSERT_EQ(size_t(1), calls.size());
        EXPECT_EQ((std::vector<uint64_t>{VK_SHADER_STAGE_VERTEX_BIT | VK_SHADER_STAGE_FRAGMENT_BIT, 64, 36}),
                  calls[0].m_args);
        std::vector<float> pushed;
        for (size_t i = 0; i < 9; ++i) {
            pushed.push_back(calls[0].real(i));
        }
        EXPECT_EQ(c.m_expected, pushed);
    }
}

// A record kind the Vulkan recording does not know.
class ForeignRecord : public DeviceDraw2DCommand {};

// The record is reported once while the geometry is prepared, by its class name, and once while
// the draws are recorded, by its ID. It takes no quad and does not stop the rest: the rectangle
// after it is still drawn as quad 0.
TEST_F(VulkanRecord2D, RecordsOfOtherKindsAreReportedInEachPass)
{
    ForeignRecord* foreign = new ForeignRecord();
    m_commandBuffer->getMutableDrawCommands().pushBack(foreign);
    rect(Rect<float>(0, 0, 4, 4), m_fill, nullptr);
    end();
    char prepared[160];
    char recorded[160];
    std::snprintf(prepared, sizeof(prepared), "Vulkan draw 2D command:0x%p has class name:%s that is not supported",
                  static_cast<void*>(foreign), foreign->getClassName().getData());
    std::snprintf(recorded, sizeof(recorded), "Vulkan draw 2D command:0x%p has ID:0x0 that is not supported",
                  static_cast<void*>(foreign));
    EXPECT_EQ(1u, endLines(prepared)) << logText();
    EXPECT_EQ(1u, endLines(recorded)) << logText();
    EXPECT_EQ((Strings{"draw=6@0"}), only(draws(), "draw="));
}

// A text record is a known kind even when it has no font or glyphs: it is passed over without a
// log line, and the command buffer is still recorded.
TEST_F(VulkanRecord2D, TextRecordsMakeNoGeometryAndNoWarning)
{
    DeviceDraw2DTextCommand* text = new DeviceDraw2DTextCommand();
    m_commandBuffer->getMutableDrawCommands().pushBack(text);
    end();
    ASSERT_NE(VK_NULL_HANDLE, m_commandBuffer->m_vkCommandBuffer) << logText();
    EXPECT_EQ(nullptr, m_commandBuffer->m_rectVertexBuffer);
    EXPECT_EQ(nullptr, m_commandBuffer->m_lineVertexBuffer);
    EXPECT_EQ(std::vector<std::string>{}, drawsAfterStart());
    EXPECT_EQ(0u, m_x11->countInLog("that is not supported")) << logText();
}

// Answers findClassGUID for the Vulkan 2D command buffer but is another class.
class RecordLookAlike : public VulkanCommandBuffer2D {
public:
    const GUID_t& getClassGUID() const override { return VEK_VULKAN_COMMAND_BUFFER_3D_CLASS_GUID; }
};

// The checks run in a fixed order: device initialised, argument not null, records present, class,
// and then the device that made the buffer. Each case passes the checks before its own, so its
// message shows which one refused it.
TEST_F(VulkanRecord2D, RefusalsComeInOrderAndRecordNothing)
{
    RecordLookAlike* lookAlike = new RecordLookAlike();
    RecordLookAlike* emptyLookAlike = new RecordLookAlike();
    m_owned.push_back(lookAlike);
    m_owned.push_back(emptyLookAlike);
    // One record takes this buffer past the check for emptiness, so that its class is what gets
    // refused. The look-alike without records is reported as empty instead.
    lookAlike->getMutableDrawCommands().pushBack(new VulkanDraw2DRectCommand());
    char notVulkan[128];
    // The message prints the address of the interface pointer, which may differ from that of the
    // whole object, hence the cast to the interface first.
    std::snprintf(notVulkan, sizeof(notVulkan), "The argument commandBuffer:0x%p is not a Vulkan command buffer 2D",
                  static_cast<void*>(static_cast<IDeviceCommandBuffer2D*>(lookAlike)));
    // With a record queued, the fixture's buffer could be recorded, so in the first case only the
    // missing initialisation can refuse it.
    rect(Rect<float>(0, 0, 4, 4), m_fill, nullptr);
    struct Case {
        const char* m_name;
        bool m_initialized;
        IDeviceCommandBuffer2D* m_argument;
        std::string m_message;
    };
    VulkanCommandBuffer2D* empty = beginCommandBuffer();
    m_owned.push_back(empty);
    // A Vulkan command buffer with records that no device made.
    VulkanCommandBuffer2D* orphan = new VulkanCommandBuffer2D();
    m_owned.push_back(orphan);
    orphan->getMutableDrawCommands().pushBack(new VulkanDraw2DRectCommand());
    const Case cases[] = {
        // Two equal lines in a row would be logged once: the cases alternate.
        {"not initialised", false, m_commandBuffer, "This graphics device has not been initialized yet"},
        {"empty", true, empty, "The argument commandBuffer is empty. Nothing to do"},
        {"null", true, nullptr, "The argument commandBuffer is NULL. Nothing to do"},
        {"records counted before the class", true, emptyLookAlike,
         "The argument commandBuffer is empty. Nothing to do"},
        {"another class", true, lookAlike, notVulkan},
        {"another device", true, orphan,
         "Command buffer has been created by a different graphics device. Unable to record"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        // Two cases expect the same text, so the test checks that the count grows by one and not
        // its total.
        const size_t before = endLines(c.m_message);
        m_hooks->m_calls.clear();
        m_device->m_initialized = c.m_initialized ? 1 : 0;
        m_device->endCommandBuffer2D(c.m_argument);
        // Set back at once, so that the next case and the clean-up meet an initialised device.
        m_device->m_initialized = 1;
        EXPECT_EQ(before + 1, endLines(c.m_message)) << logText();
        EXPECT_TRUE(m_hooks->m_calls.empty());
        EXPECT_EQ(VK_NULL_HANDLE, m_commandBuffer->m_vkCommandBuffer);
        EXPECT_EQ(VK_NULL_HANDLE, empty->m_vkCommandBuffer);
        EXPECT_EQ(VK_NULL_HANDLE, lookAlike->m_vkCommandBuffer);
        EXPECT_EQ(VK_NULL_HANDLE, orphan->m_vkCommandBuffer);
        EXPECT_EQ(nullptr, m_commandBuffer->m_rectVertexBuffer);
    }
}

// Whichever step fails, the command buffer ends up with no handle, sets or pool, so a half-made
// recording cannot be executed.
TEST_F(VulkanRecord2D, FailedCreationsLeaveNothingToExecute)
{
    struct Case {
        const char* m_failing;
        std::string m_message;
        bool m_allocated;
    };
    // The logged 0xFFFFFFFE is VK_ERROR_OUT_OF_DEVICE_MEMORY, which is -2, in 32 bits. m_allocated
    // tells whether a command buffer existed when the step failed and so has to be freed: only a
    // failed allocation leaves nothing to free.
    const Case cases[] = {
        {"vkAllocateCommandBuffersSecondary", "vkAllocateCommandBuffers returned error: 0xFFFFFFFE", false},
        {"vkCreateDescriptorPool", "vkCreateDescriptorPool returned error: 0xFFFFFFFE", true},
        {"vkBeginCommandBufferSecondary", "vkBeginCommandBuffer returned error: 0xFFFFFFFE", true},
        {"vkEndCommandBuffer", "vkEndCommandBuffer returned error: 0xFFFFFFFE", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_failing);
        vek_test::RecordHooks& hooks = vek_test::installRecordHooks(m_device);
        m_hooks = &hooks;
        VulkanCommandBuffer2D* commandBuffer = beginCommandBuffer();
        ASSERT_NE(nullptr, commandBuffer);
        m_device->cmdDraw2DRect(commandBuffer, Rect<float>(0, 0, 4, 4), Rect<float>(0, 0, 4, 4), nullptr, nullptr,
                                m_fill, m_stroke);
        // The failure is set after the record is queued and cleared before the release, so only
        // endCommandBuffer2D meets it.
        hooks.m_failures[c.m_failing] = VK_ERROR_OUT_OF_DEVICE_MEMORY;
        const size_t before = endLines(c.m_message);
        m_device->endCommandBuffer2D(commandBuffer);
        hooks.m_failures.clear();
        EXPECT_EQ(before + 1, endLines(c.m_message)) << logText();
        EXPECT_EQ(VK_NULL_HANDLE, commandBuffer->m_vkCommandBuffer);
        EXPECT_EQ(nullptr, commandBuffer->m_vkDescriptorSets);
        EXPECT_EQ(VK_NULL_HANDLE, commandBuffer->m_vkDescriptorPool);
        EXPECT_EQ(c.m_allocated ? size_t(1) : size_t(0), hooks.m_freedCommandBuffers.size());
        commandBuffer->release();
    }
}

// The records stay queued after an end, so the second one records the rectangle again together
// with the new line. The first recording and its descriptor pool are given back exactly once.
TEST_F(VulkanRecord2D, EndingAgainReplacesTheFirstRecording)
{
    rect(Rect<float>(0, 0, 4, 4), m_fill, nullptr);
    end();
    const VkCommandBuffer first = m_commandBuffer->m_vkCommandBuffer;
    ASSERT_NE(VK_NULL_HANDLE, first);
    line(Vector2<float>(0, 0), Vector2<float>(1, 1), m_stroke);
    // Drops the calls of the first recording, which could otherwise be counted with the second if
    // its handle is used again.
    m_hooks->m_calls.clear();
    end();
    ASSERT_EQ(std::vector<VkCommandBuffer>{first}, m_hooks->m_freedCommandBuffers);
    EXPECT_EQ(1, m_hooks->m_poolsDestroyed);
    ASSERT_NE(VK_NULL_HANDLE, m_commandBuffer->m_vkCommandBuffer);
    EXPECT_EQ((Strings{"draw=6@0", "draw=2@0"}), only(draws(), "draw="));
    // One quad and not two: the vertices are built anew and not added to those of the first end.
    EXPECT_EQ(size_t(4 * 7), contents<float>(m_commandBuffer->m_rectVertexBuffer).size());
}

// The geometry lists, the material-set table and the set arrays are kept
// from one layer to the next: a layer after a smaller or a larger one
// uploads exactly its own geometry, and a set no material writes stays
// empty where the layer before wrote one.
TEST_F(VulkanRecord2D, EachLayerHasItsOwnGeometryAndSetsAfterLargerAndSmallerOnes)
{
    IDrawingAttribute* bare = attribute("");
    // A small layer, a much larger one and a smaller one again, so that both growing and shrinking
    // of the kept lists is met.
    const uint32_t sizes[] = {3, 40, 2};
    for (uint32_t k = 0; k < 3; ++k) {
        const uint32_t n = sizes[k];
        SCOPED_TRACE(n);
        m_commandBuffer->release();
        m_commandBuffer = beginCommandBuffer();
        ASSERT_NE(nullptr, m_commandBuffer);
        for (uint32_t i = 0; i < n; ++i) {
            // The layer number k shifts the positions and also swaps which quads have a material,
            // so values or sets left from the layer before would show up as wrong ones.
            rect(Rect<float>(float(10 * i + k), 0, 4, 4), (i + k) % 2 == 0 ? m_fill : bare, nullptr);
            line(Vector2<float>(float(i), float(k)), Vector2<float>(float(i + 1), float(k)), m_stroke);
        }
        // A freed command buffer's handle may come back.
        m_hooks->m_calls.clear();
        end();
        ASSERT_NE(VK_NULL_HANDLE, m_commandBuffer->m_vkCommandBuffer) << logText();

        const std::vector<float> quads = contents<float>(m_commandBuffer->m_rectVertexBuffer);
        const std::vector<uint32_t> fills = contents<uint32_t>(m_commandBuffer->m_rectFillIndexBuffer);
        const std::vector<float> lines = contents<float>(m_commandBuffer->m_lineVertexBuffer);
        ASSERT_EQ(size_t(n * 4 * 7), quads.size());
        ASSERT_EQ(size_t(n * 6), fills.size());
        ASSERT_EQ(size_t(n * 2 * 7), lines.size());
        EXPECT_EQ(size_t(n * 8), contents<uint32_t>(m_commandBuffer->m_rectOutlineIndexBuffer).size());
        EXPECT_EQ(size_t(n * 2), contents<uint32_t>(m_commandBuffer->m_lineIndexBuffer).size());
        for (uint32_t i = 0; i < n; ++i) {
            EXPECT_EQ(float(10 * i + k), quads[28 * i]) << "quad " << i;
            // The fourth fill index of quad i is its last vertex, 4 * i + 3, so quad 2 has 11.
            EXPECT_EQ(4 * i + 3, fills[6 * i + 3]) << "quad " << i;
            // A line is two vertices of seven floats, so line i starts at float 14 * i, and the
            // next float is its y, which is k.
            EXPECT_EQ(float(k), lines[14 * i + 1]) << "line " << i;
            const VulkanDraw2DRectCommand* drawn = record<VulkanDraw2DRectCommand>(2 * i);
            ASSERT_NE(nullptr, drawn);
            const VkDescriptorSet set = m_commandBuffer->m_vkDescriptorSets[drawn->m_fillDescriptorSetIndex];
            EXPECT_EQ((i + k) % 2 == 0, set != VK_NULL_HANDLE) << "quad " << i;
        }
        // Each line draws, and so does each quad where i + k is even: half of n, rounded up for
        // even k and down for odd k. The three layers give 3 + 2 = 5, 40 + 20 = 60 and 2 + 1 = 3
        // draws.
        EXPECT_EQ(size_t(n + (n + 1 - k % 2) / 2), only(draws(), "draw=").size());
    }
}

// Releasing the last reference frees the Vulkan command buffer and destroys its descriptor pool,
// each once.
TEST_F(VulkanRecord2D, DestroyingAnEndedBufferFreesItsRecordingOnce)
{
    rect(Rect<float>(0, 0, 4, 4), m_fill, nullptr);
    end();
    const VkCommandBuffer recorded = m_commandBuffer->m_vkCommandBuffer;
    ASSERT_NE(VK_NULL_HANDLE, recorded);
    m_commandBuffer->release();
    // The released buffer must not be reached through the fixture again.
    m_commandBuffer = nullptr;
    EXPECT_EQ(std::vector<VkCommandBuffer>{recorded}, m_hooks->m_freedCommandBuffers);
    EXPECT_EQ(1, m_hooks->m_poolsDestroyed);
}

}  // namespace test_vulkan_record_2d
