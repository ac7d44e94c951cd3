// The recording of 3D command buffers on the OpenGL device: the snapshot of
// the environment (projection, probe, yaw, light volume, lights and shadow
// views), reuse, the shadow fields of the draws, and the depth clears
// converted to pixels of the viewport at recording.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "vek_common/guids/vek_class_guids_lib_opengl.h"
#include "vek_common/rendering/vek_i_device_command_buffer_3d.h"
#include "vek_common/rendering/vek_i_device_index_buffer.h"
#include "vek_common/rendering/vek_i_device_storage_buffer.h"
#include "vek_common/rendering/vek_i_device_vertex_buffer.h"
#include "vek_graphics/buffers/vek_shadow_caster_state.h"
#include "vek_lib_openGL/commands/vek_opengl_command_buffer_3d.h"
#include "vek_lib_openGL/commands/vek_opengl_draw_3d_commands.h"
#include "vek_lib_openGL/resources/vek_test_opengl_resources.h"
#include "vek_lib_openGL/textures/vek_opengl_image_texture_2d.h"

namespace test_opengl_record_3d {

using namespace vek;
using vek_test::LogCapture;

// Records 3D command buffers on a real device and reads the recorded fields back; nothing is
// executed. A test fills a Draw3DEnvironment, starts a buffer with begin(), issues cmdDraw3D calls
// on m_device and inspects the result through commands() or the buffer's own fields. Viewport and
// scissor are state of the device, not of the environment, so a test sets them before the begin or
// the clear that should see them. Objects made along the way go through keep(), and TearDown
// releases them before the base fixture ends.
class OpenGLRecord3D : public vek_test::OpenGLResourcesTest {
protected:
    void TearDown() override
    {
        // The kept objects go first, while the devices inherited from the base fixture have not
        // been torn down yet.
        for (IObject* object : m_kept) {
            object->release();
        }
        m_kept.clear();
        vek_test::OpenGLResourcesTest::TearDown();
    }

    // Keeps an object of the test's (a new one: count 0) until teardown.
    template <typename T>
    T* keep(T* p_object)
    {
        // A null passes through without being kept, so a failed creation reaches the test's own
        // ASSERT_NE and TearDown never calls release() on a null.
        if (p_object != nullptr) {
            m_kept.push_back(p_object);
        }
        return p_object;
    }

    // A texture object of p_device with a size and format, without GL storage.
    OpenGLImageTexture2D* texture(PixelFormatEnum p_format, uint32_t p_width, uint32_t p_height,
                                  OpenGLDevice* p_device = nullptr)
    {
        OpenGLImageTexture2D* made = keep(new OpenGLImageTexture2D());
        // The texture is tied to the outermost device object, and leaving p_device out means
        // m_device. Passing m_other instead gives a texture that is right in everything but its
        // device.
        made->setGraphicsDevice(
            dynamic_cast<IGraphicsDevice*>((p_device != nullptr ? p_device : m_device)->outermostDevice()));
        made->setWidth(p_width);
        made->setHeight(p_height);
        made->setPixelFormat(p_format);
        return made;
    }

    // Starts a new buffer, or snapshots the environment again into p_update when one is given. A
    // refusal by the device comes back as null, so callers check the result before using it.
    OpenGLCommandBuffer3D* begin(const Draw3DEnvironment& p_environment, IDeviceCommandBuffer3D* p_update = nullptr)
    {
        IDeviceCommandBuffer3D* made = m_device->beginCommandBuffer3D(p_update, p_environment);
        if (made == nullptr) {
            return nullptr;
        }
        // Only a new buffer is kept. A reused one is already in m_kept, and a second entry would
        // release it twice at teardown.
        if (p_update == nullptr) {
            keep(made);
        }
        return const_cast<OpenGLCommandBuffer3D*>(vek_classObjectOf<OpenGLCommandBuffer3D>(made));
    }

    // Lists the commands in the order they were recorded. The pointers are borrowed from the
    // buffer, and a begin() that reuses it empties it, so the list must be taken again afterwards.
    // Check getID() before casting an entry to a concrete command.
    std::vector<OpenGLDraw3DCommand*> commands(OpenGLCommandBuffer3D* p_buffer)
    {
        std::vector<OpenGLDraw3DCommand*> list;
        const DeviceDraw3DCommandList& recorded = p_buffer->getDrawCommands();
        for (auto it = recorded.begin(); it != recorded.end(); ++it) {
            list.push_back(static_cast<OpenGLDraw3DCommand*>(*it));
        }
        return list;
    }

    std::vector<IObject*> m_kept;
};

// All matrix elements differ, so a transposed or shifted copy would show. The second row sits at
// v[1], v[5], v[9] and v[13], which is why 2, 6, 10 and 14 change sign and the rest stay. The
// world-view matrix starts at 100 to keep it distinct from the projection, and it must arrive
// unchanged.
TEST_F(OpenGLRecord3D, TheSnapshotNegatesTheProjectionsSecondRowAndTakesTurnsOfYaw)
{
    Draw3DEnvironment environment;
    for (int i = 0; i < 16; ++i) {
        environment.m_projectionMatrix.v[i] = float(i + 1);
        environment.m_worldViewMatrix.v[i] = float(100 + i);
    }
    // Set before begin(), because the snapshot takes both rectangles from the device at that
    // moment.
    m_device->setViewport(Rect<int>(1, 2, 30, 40));
    m_device->setScissor(Rect<int>(5, 6, 7, 8));
    environment.m_lights.resize(9);
    environment.m_shadows.resize(12);
    // Marking the last of the twelve views shows that the tail of the array is copied with its
    // contents, not just counted.
    environment.m_shadows.m_data[11].m_bias = 0.25f;
    OpenGLCommandBuffer3D* buffer = begin(environment);
    ASSERT_NE(nullptr, buffer);
    std::vector<float> projection(buffer->getProjectionMatrix().v, buffer->getProjectionMatrix().v + 16);
    EXPECT_EQ((std::vector<float>{1, -2, 3, 4, 5, -6, 7, 8, 9, -10, 11, 12, 13, -14, 15, 16}), projection);
    EXPECT_TRUE(buffer->getWorldViewMatrix() == environment.m_worldViewMatrix);
    EXPECT_TRUE(buffer->m_viewport == Rect<int>(1, 2, 30, 40));
    EXPECT_TRUE(buffer->m_scissor == Rect<int>(5, 6, 7, 8));
    // Every light and view is kept; the limits apply at execution.
    EXPECT_EQ(9u, buffer->m_lights.getSize());
    ASSERT_EQ(12u, buffer->m_shadows.getSize());
    EXPECT_EQ(0.25f, buffer->m_shadows.m_data[11].m_bias);

    struct Case {
        float m_yaw;
        float m_turns;
    };
    // Yaw goes from degrees to turns with whole turns dropped and the sign kept: 450 is 1.25 turns
    // and leaves 0.25, -90 gives -0.25 and not 0.75, and 720 leaves 0. The expected fractions are
    // exact in binary, so they can be compared with EXPECT_EQ.
    for (const Case& c : {Case{450, 0.25f}, Case{-90, -0.25f}, Case{720, 0.0f}, Case{180, 0.5f}}) {
        environment.m_environmentProbeYaw = c.m_yaw;
        ASSERT_EQ(buffer, begin(environment, buffer));
        EXPECT_EQ(c.m_turns, buffer->m_environmentProbeYawTurns) << c.m_yaw;
    }
}

// Each refused texture differs from the accepted 3 x 8 one in a single respect: width, height,
// format or device. A refused probe does not fail the begin; the buffer is still returned, with a
// null probe.
TEST_F(OpenGLRecord3D, ProbesOfTheRightFormatAndShapeAreAccepted)
{
    OpenGLDevice* other = m_other;
    struct Case {
        const char* m_name;
        OpenGLImageTexture2D* m_texture;
        bool m_accepted;
    };
    const Case cases[] = {
        {"3 x 8", texture(VEK_PIXEL_FORMAT_RGBA_32, 3, 8), true},
        {"half floats 4 x 16", texture(VEK_PIXEL_FORMAT_RGBA_64_LE_HALF_FLOAT, 4, 16), true},
        {"2 x 8", texture(VEK_PIXEL_FORMAT_RGBA_32, 2, 8), false},
        {"3 x 12", texture(VEK_PIXEL_FORMAT_RGBA_32, 3, 12), false},
        {"3 x 0", texture(VEK_PIXEL_FORMAT_RGBA_32, 3, 0), false},
        {"RGB", texture(VEK_PIXEL_FORMAT_RGB_24, 3, 8), false},
        {"of another device", texture(VEK_PIXEL_FORMAT_RGBA_32, 3, 8, other), false},
        {"none", nullptr, false},
    };
    OpenGLCommandBuffer3D* buffer = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        Draw3DEnvironment environment;
        environment.m_environmentProbe = c.m_texture;
        // Read before begin() so that the check below sees only what the snapshot adds: one
        // reference for an accepted probe, none for a refused one.
        const uint32_t before = c.m_texture != nullptr ? c.m_texture->getReferenceCount() : 0;
        // One buffer goes through all the rows, so each begin must also replace or clear the probe
        // left by the row before.
        buffer = buffer == nullptr ? begin(environment) : begin(environment, buffer);
        ASSERT_NE(nullptr, buffer);
        EXPECT_EQ(c.m_accepted ? c.m_texture : nullptr, buffer->m_environmentProbe);
        if (c.m_texture != nullptr) {
            EXPECT_EQ(before + (c.m_accepted ? 1 : 0), c.m_texture->getReferenceCount());
        }
    }
    // The last accepted probe was given back when a later one was refused.
    EXPECT_EQ(0u, cases[0].m_texture->getReferenceCount());
}

// Volumes are searched in order and the first with a texture is taken whole: its texture,
// transform and mode. A last value of 0 gives mode 1 and leaves the environment's fog decay at
// 0.9; a last value of 0.5 gives mode 2 and the red of the decay becomes the volume's 0.5. In the
// second row the entry without a texture carries 1.0, which must not leak into the result.
TEST_F(OpenGLRecord3D, TheFirstLightVolumeWithATextureWinsAndGridModeReplacesTheFogDecay)
{
    OpenGLImageTexture2D* first = texture(VEK_PIXEL_FORMAT_RGBA_32, 4, 4);
    OpenGLImageTexture2D* second = texture(VEK_PIXEL_FORMAT_RGBA_32, 4, 4);
    Matrix4x4<float> moved;
    moved.v[12] = 3.0f;
    struct Case {
        const char* m_name;
        std::vector<LightVolume> m_volumes;
        IDeviceImageTexture2D* m_taken;
        uint32_t m_enabled;
        float m_fogRed;
    };
    const ColorRGB<float> fogColor(0.5f, 0.25f, 0.125f);
    const Case cases[] = {
        {"none", {}, nullptr, 0, 0.9f},
        {"the first has no texture", {{nullptr, Matrix4x4<float>(), fogColor, 1.0f}, {second, moved, fogColor, 0.0f}},
         second, 1, 0.9f},
        {"grid mode", {{first, moved, fogColor, 0.5f}, {second, Matrix4x4<float>(), fogColor, 0.0f}}, first, 2, 0.5f},
    };
    OpenGLCommandBuffer3D* buffer = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        Draw3DEnvironment environment;
        environment.m_fogMaxDecay = ColorRGB<float>(0.9f, 0.9f, 0.9f);
        for (const LightVolume& volume : c.m_volumes) {
            environment.m_lightVolumes.pushBack(volume);
        }
        buffer = buffer == nullptr ? begin(environment) : begin(environment, buffer);
        ASSERT_NE(nullptr, buffer);
        EXPECT_EQ(c.m_taken, buffer->m_lightVolumeTexture);
        EXPECT_EQ(c.m_enabled, buffer->m_lightVolumeEnabled);
        EXPECT_EQ(c.m_fogRed, buffer->m_fogMaxDecay.r);
        // With no volume taken the transform must be the default matrix.
        EXPECT_TRUE(buffer->m_lightVolumeTransformMatrix == (c.m_taken != nullptr ? moved : Matrix4x4<float>()));
    }
    // The buffer still holds the volume of the last row. The second texture was held during the
    // row before and was given back when the buffer was reused.
    EXPECT_EQ(1u, first->getReferenceCount());
    EXPECT_EQ(0u, second->getReferenceCount());
}

TEST_F(OpenGLRecord3D, ReuseEmptiesTheBufferAndForeignBuffersAreRefused)
{
    Draw3DEnvironment environment;
    OpenGLCommandBuffer3D* buffer = begin(environment);
    ASSERT_NE(nullptr, buffer);
    // The rectangles must not be empty here: a clear under an empty scissor records nothing, and
    // there would be no command for the reuse to remove.
    m_device->setViewport(Rect<int>(0, 0, 100, 100));
    m_device->setScissor(Rect<int>(0, 0, 100, 100));
    m_device->cmdDraw3DClearDepthBuffer(buffer, Rect<float>(-1, -1, 2, 2), 1.0f);
    ASSERT_EQ(1u, commands(buffer).size());
    // Reuse returns the same object without adding a reference, so a caller must not release once
    // for every begin.
    const uint32_t references = buffer->getReferenceCount();
    EXPECT_EQ(buffer, begin(environment, buffer));
    EXPECT_EQ(references, buffer->getReferenceCount());
    EXPECT_TRUE(commands(buffer).empty());

    // A command buffer of another class cannot be recorded into; the device logs this and returns
    // null. The object remains the test's own, hence keep().
    IDeviceCommandBuffer3D* foreign = keep(vek_createObject<IDeviceCommandBuffer3D>());
    LogCapture capture;
    EXPECT_EQ(nullptr, m_device->beginCommandBuffer3D(foreign, environment));
    EXPECT_TRUE(capture.contains("is not an OpenGL command buffer 3D"));
    // m_other has not been initialized, so it refuses even a request for a new buffer.
    EXPECT_EQ(nullptr, m_other->beginCommandBuffer3D(nullptr, environment));
    EXPECT_TRUE(capture.contains("This graphics device has not been initialized yet"));
}

// The clear rectangle comes in clip coordinates, where -1 to 1 spans the viewport, and is cut by
// the scissor. For the upper right quarter, x = 0 gives (0 + 1) / 2 * 800 = 400, and a width of 2
// gives 800 pixels, cut at the right edge to 400. Heights work the same way: 300 up, 300 high.
TEST_F(OpenGLRecord3D, DepthClearsBecomePixelsOfTheViewportWithinTheScissor)
{
    // NaN and 1e30 matter because converting a float that does not fit an int is undefined in C++,
    // so such values have to be handled before the conversion. A NaN origin ends up at pixel 0;
    // taken as clip coordinate 0 it would have landed at 400.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float huge = 1e30f;
    struct Case {
        const char* m_name;
        Rect<float> m_rect;
        Rect<int> m_scissor;
        std::vector<int> m_pixels;  // empty: nothing recorded
    };
    const Rect<int> whole(0, 0, 800, 600);
    const Case cases[] = {
        {"whole viewport", Rect<float>(-1, -1, 2, 2), whole, {0, 0, 800, 600}},
        {"upper right quarter", Rect<float>(0, 0, 2, 2), whole, {400, 300, 400, 300}},
        {"cut by the scissor", Rect<float>(-1, -1, 2, 2), Rect<int>(10, 20, 30, 40), {10, 20, 30, 40}},
        {"empty scissor", Rect<float>(-1, -1, 2, 2), Rect<int>(0, 0, 0, 0), {}},
        {"outside the scissor", Rect<float>(2, 2, 1, 1), whole, {}},
        {"NaN origin counts as 0", Rect<float>(nan, nan, 2, 2), whole, {0, 0, 800, 600}},
        {"huge extent is pinned", Rect<float>(-1, -1, huge, huge), whole, {0, 0, 800, 600}},
        {"huge negative origin", Rect<float>(-huge, -huge, huge, huge), whole, {}},
    };
    OpenGLCommandBuffer3D* buffer = begin(Draw3DEnvironment());
    ASSERT_NE(nullptr, buffer);
    m_device->setViewport(whole);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        m_device->setScissor(c.m_scissor);
        // Beginning again empties the buffer, so each row sees only its own clear.
        ASSERT_EQ(buffer, begin(Draw3DEnvironment(), buffer));
        m_device->cmdDraw3DClearDepthBuffer(buffer, c.m_rect, 0.5f);
        const std::vector<OpenGLDraw3DCommand*> recorded = commands(buffer);
        // A clear with no pixels left is dropped at recording and not kept as an empty rectangle.
        if (c.m_pixels.empty()) {
            EXPECT_TRUE(recorded.empty());
            continue;
        }
        ASSERT_EQ(1u, recorded.size());
        // The ID must be checked before the static_cast below, which does no check itself: 2 is a
        // depth clear, 1 a vertex buffer draw.
        ASSERT_EQ(2u, recorded[0]->getID());
        const OpenGLDraw3DClearDepthBufferCommand* clear =
            static_cast<const OpenGLDraw3DClearDepthBufferCommand*>(recorded[0]);
        EXPECT_EQ(c.m_pixels, (std::vector<int>{clear->m_clearRect.x, clear->m_clearRect.y, clear->m_clearRect.width,
                                                clear->m_clearRect.height}));
        EXPECT_EQ(0.5f, clear->m_depth);
    }
}

// Bit k of a draw's mask stands for shadow view k. A draw with bounds gets the bits of the views
// its transformed box touches and may be cached; without bounds, or with a storage buffer bound,
// it goes to every view and is not cacheable.
TEST_F(OpenGLRecord3D, DrawsWithBoundsAndNoBuffersOfTheirOwnGetTheirViewMask)
{
    const VertexAttributesMap attributes;
    // The vertices are all zero and shared by the four draws, so the masks can differ only through
    // the arguments of each call.
    std::vector<float> vertices(21, 0.0f);
    std::vector<uint32_t> indices = {0, 1, 2};
    IDeviceVertexBuffer* vertexBuffer =
        keep(m_device->createDeviceVertexBuffer(attributes, vertices.size() * sizeof(float), vertices.data()));
    IDeviceIndexBuffer* indexBuffer =
        keep(m_device->createDeviceIndexBuffer(VEK_VARIABLE_UINT32, indices.size() * 4, indices.data()));
    IDeviceStorageBuffer* bones = keep(m_device->createDeviceStorageBuffer(64, nullptr));
    ASSERT_NE(nullptr, vertexBuffer);
    ASSERT_NE(nullptr, indexBuffer);
    ASSERT_NE(nullptr, bones);
    // Two views: one over x in [-1, 1] and one over x in [9, 11] (x and y
    // scaled down; z kept inside the clip volume).
    Draw3DEnvironment environment;
    environment.m_shadowResolution = 256;
    environment.m_shadows.resize(2);
    for (int k = 0; k < 2; ++k) {
        Matrix4x4<float>& m = environment.m_shadows.m_data[k].m_viewProjection;
        m.v[0] = 1.0f;
        m.v[5] = 1.0f;
        m.v[10] = 0.01f;
        // View 1 subtracts 10 from x, which brings 9 to 11 onto -1 to 1. The unmoved box around x
        // = 0 lands near -10 there and is seen by view 0 alone, mask 1. Moved by 10 it leaves view
        // 0 and sits at the centre of view 1, mask 2.
        m.v[12] = k == 0 ? 0.0f : -10.0f;
    }
    OpenGLCommandBuffer3D* buffer = begin(environment);
    ASSERT_NE(nullptr, buffer);
    const Box<float> box(-0.5f, -0.5f, -0.5f, 1.0f, 1.0f, 1.0f);
    Matrix4x4<float> moved;
    moved.v[12] = 10.0f;
    m_device->cmdDraw3DVertexBuffer(buffer, vertexBuffer, indexBuffer, 0, 3, nullptr, nullptr, nullptr, nullptr, &box);
    m_device->cmdDraw3DVertexBuffer(buffer, vertexBuffer, indexBuffer, 0, 3, &moved, nullptr, nullptr, nullptr, &box);
    m_device->cmdDraw3DVertexBuffer(buffer, vertexBuffer, indexBuffer, 0, 3, nullptr, nullptr, nullptr, nullptr,
                                    nullptr);
    m_device->cmdDraw3DVertexBuffer(buffer, vertexBuffer, indexBuffer, 0, 3, nullptr, nullptr, nullptr, bones, &box);
    const std::vector<OpenGLDraw3DCommand*> recorded = commands(buffer);
    ASSERT_EQ(4u, recorded.size());
    struct Expected {
        uint32_t m_mask;
        bool_t m_cacheable;
        bool_t m_hasTransform;
    };
    // One entry per draw in recording order: the box in place, the box moved, no box, and the box
    // with bones. Bones can carry vertices outside the box, so the box no longer limits the views.
    const Expected expected[] = {{1u, 1, 0}, {2u, 1, 1}, {VEK_SHADOW_MASK_EVERY_VIEW, 0, 0},
                                 {VEK_SHADOW_MASK_EVERY_VIEW, 0, 0}};
    for (size_t i = 0; i < recorded.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(1u, recorded[i]->getID());
        const OpenGLDraw3DVertexBufferCommand* draw = static_cast<const OpenGLDraw3DVertexBufferCommand*>(recorded[i]);
        EXPECT_EQ(expected[i].m_mask, draw->m_shadowViewMask);
        EXPECT_EQ(expected[i].m_cacheable, draw->m_shadowCacheable);
        EXPECT_EQ(expected[i].m_hasTransform, draw->m_hasTransform);
        EXPECT_EQ(vertexBuffer, draw->m_vertexBuffer);
        EXPECT_EQ(3u, draw->m_indexCount);
    }
    EXPECT_EQ(bones, static_cast<const OpenGLDraw3DVertexBufferCommand*>(recorded[3])->m_storageBuffer);

    // A draw lacking its vertex or index buffer is logged and skipped, so the count stays at 4.
    LogCapture capture;
    m_device->cmdDraw3DVertexBuffer(buffer, nullptr, indexBuffer, 0, 3, nullptr, nullptr, nullptr, nullptr, nullptr);
    m_device->cmdDraw3DVertexBuffer(buffer, vertexBuffer, nullptr, 0, 3, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_TRUE(capture.contains("Device vertex buffer is NULL"));
    EXPECT_TRUE(capture.contains("Index buffer is NULL"));
    EXPECT_EQ(4u, commands(buffer).size());
}

}  // namespace test_opengl_record_3d
