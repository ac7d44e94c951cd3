// The device's path buffers on llvmpipe: the records of a shape read back
// from the two storage buffers, updates that replace both buffers only once
// everything is built, the refusals, deletion, and the release of a path
// buffer whose device was never initialised.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "vek_common/app/vek_graphics_factory_slots.h"
#include "vek_common/geometry/vek_path2d.h"
#include "vek_common/rendering/vek_graphics_functions.h"
#include "vek_common/rendering/vek_i_device_path_buffer.h"
#include "vek_common/rendering/vek_i_device_storage_buffer.h"
#include "vek_graphics/paths/vek_gpu_path_shader_data.h"
#include "vek_graphics/registry/vek_test_slot_wrappers.h"
#include "vek_lib_openGL/buffers/vek_opengl_path_buffer.h"
#include "vek_lib_openGL/buffers/vek_opengl_storage_buffer.h"
#include "vek_lib_openGL/resources/vek_test_opengl_resources.h"

namespace test_opengl_path_buffers {

using namespace vek;
using vek_test::LogCapture;
using vek_test::loggedMessages;

const Rect<float> kPathRect(0, 0, 100, 100);
const char* const kThreeContours = "M10 10 L90 10 L90 90 Z M20 20 L30 20 L30 30 L20 30 Z M0 50 L100 60";

// Shader data without contour records (the graphics module never gives it).
bool_t pathBuffersNoContours(const GPUPathData& p_data, Array<GPUPathContourShaderData>& p_contours,
                             Array<GPUPathSegmentShaderData>& p_segments)
{
    const bool_t built = extern_buildGPUPathShaderData(p_data, p_contours, p_segments);
    p_contours.clear();
    return built;
}

class OpenGLPathBuffers : public vek_test::OpenGLResourcesTest {
protected:
    static OpenGLPathBuffer* pathBuffer(IDevicePathBuffer* p_buffer) { return dynamic_cast<OpenGLPathBuffer*>(p_buffer); }

    // Both storage buffers hold the records of p_svg.
    void expectRecordsOf(IDevicePathBuffer* p_buffer, const char* p_svg)
    {
        Path2D<float> path;
        path.pushBackSVGPath(String(p_svg));
        GPUPathData data;
        Array<GPUPathContourShaderData> contours;
        Array<GPUPathSegmentShaderData> segments;
        ASSERT_TRUE(vek_graphics_buildGPUPathDataFromShape2D(&path, kPathRect, data));
        ASSERT_TRUE(vek_graphics_buildGPUPathShaderData(data, contours, segments));
        OpenGLPathBuffer* buffer = pathBuffer(p_buffer);
        const OpenGLStorageBuffer* contourBuffer = dynamic_cast<OpenGLStorageBuffer*>(buffer->m_contoursStorageBuffer);
        const OpenGLStorageBuffer* segmentBuffer = dynamic_cast<OpenGLStorageBuffer*>(buffer->m_segmentsStorageBuffer);
        ASSERT_NE(nullptr, contourBuffer);
        ASSERT_NE(nullptr, segmentBuffer);
        ASSERT_EQ(contours.getSize() * 48, contourBuffer->m_size);
        ASSERT_EQ(segments.getSize() * 64, segmentBuffer->m_size);
        const std::vector<uint8_t> contourBytes =
            vek_test::glBufferBytes(GL_SHADER_STORAGE_BUFFER, contourBuffer->m_glBuffer, contourBuffer->m_size);
        const std::vector<uint8_t> segmentBytes =
            vek_test::glBufferBytes(GL_SHADER_STORAGE_BUFFER, segmentBuffer->m_glBuffer, segmentBuffer->m_size);
        EXPECT_EQ(0, std::memcmp(contourBytes.data(), contours.getData(), contourBytes.size()));
        EXPECT_EQ(0, std::memcmp(segmentBytes.data(), segments.getData(), segmentBytes.size()));
        EXPECT_EQ(data.contours.getSize(), buffer->m_gpuPathData.contours.getSize());
        EXPECT_EQ(data.segments.getSize(), buffer->m_gpuPathData.segments.getSize());
        EXPECT_EQ(data.shapeType, buffer->m_gpuPathData.shapeType);
        EXPECT_TRUE(data.bounds == buffer->m_gpuPathData.bounds);
    }
};

TEST_F(OpenGLPathBuffers, UpdatesReplaceBothStorageBuffersOnlyWhenEverythingIsBuilt)
{
    Path2D<float> three;
    three.pushBackSVGPath(String(kThreeContours));
    IDevicePathBuffer* created = m_device->createDevicePathBufferFromShape2D(&three, kPathRect);
    ASSERT_NE(nullptr, created) << logText();
    EXPECT_EQ(std::string("OpenGLPathBuffer"), created->getClassName().getData());
    expectRecordsOf(created, kThreeContours);
    OpenGLPathBuffer* buffer = pathBuffer(created);
    IDeviceStorageBuffer* contours = buffer->m_contoursStorageBuffer;
    // A new shape: two new buffers, the old ones released.
    contours->addRef();
    Path2D<float> one;
    one.pushBackSVGPath(String("M10 10 L90 10 L90 90 Z"));
    ASSERT_EQ(1, m_device->updateDevicePathBufferFromShape2D(created, &one, kPathRect));
    EXPECT_NE(contours, buffer->m_contoursStorageBuffer);
    EXPECT_EQ(0u, contours->getReferenceCount());
    contours->release();
    expectRecordsOf(created, "M10 10 L90 10 L90 90 Z");

    // Failures keep what the path buffer had.
    contours = buffer->m_contoursStorageBuffer;
    IDeviceStorageBuffer* segments = buffer->m_segmentsStorageBuffer;
    Path2D<float> empty;
    struct Case {
        Shape2D<float>* m_shape;
        bool m_withoutContours;
        std::vector<std::string> m_messages;
    };
    const Case cases[] = {
        {nullptr, false, {"Unable to build GPU path data from Shape2D"}},
        {&empty, false, {"Unable to build GPU path data from Shape2D"}},
        {&three, true,
         {"Storage buffer size is 0. Unable to create storage buffer", "Unable to create GPU path contours storage buffer"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_messages.back());
        if (c.m_withoutContours) {
            vek_test::setGraphicsSlot(VEK_GRAPHICS_SLOT_BUILD_GPU_PATH_SHADER_DATA, &pathBuffersNoContours);
        }
        LogCapture capture;
        EXPECT_EQ(0, m_device->updateDevicePathBufferFromShape2D(created, c.m_shape, kPathRect));
        EXPECT_EQ(c.m_messages, loggedMessages());
        vek_test::setGraphicsSlot(VEK_GRAPHICS_SLOT_BUILD_GPU_PATH_SHADER_DATA, &extern_buildGPUPathShaderData);
        EXPECT_EQ(contours, buffer->m_contoursStorageBuffer);
        EXPECT_EQ(segments, buffer->m_segmentsStorageBuffer);
    }
    expectRecordsOf(created, "M10 10 L90 10 L90 90 Z");

    // Deleting twice empties it; an update fills it again.
    EXPECT_EQ(1, m_device->deleteDevicePathBuffer(created));
    EXPECT_EQ(1, m_device->deleteDevicePathBuffer(created));
    EXPECT_EQ(nullptr, buffer->m_contoursStorageBuffer);
    EXPECT_TRUE(buffer->m_gpuPathData.segments.isEmpty());
    ASSERT_EQ(1, m_device->updateDevicePathBufferFromShape2D(created, &three, kPathRect));
    expectRecordsOf(created, kThreeContours);
    created->release();
}

TEST_F(OpenGLPathBuffers, RefusalsAndTheReleaseOfAPathOfAnUninitialisedDevice)
{
    Path2D<float> path;
    path.pushBackSVGPath(String(kThreeContours));
    OpenGLPathBuffer* foreign = new OpenGLPathBuffer();
    foreign->setGraphicsDevice(m_other);
    struct Refusal {
        OpenGLDevice* m_device;
        IDevicePathBuffer* m_buffer;
        const char* m_update;
        const char* m_delete;
    };
    const Refusal refusals[] = {
        {m_other, foreign, "This graphics device has not been initialized yet. Unable to update device path buffer",
         "This graphics device has not been initialized yet. Unable to delete device path buffer"},
        {m_device, nullptr, "Device path buffer is NULL. Unable to update", "Device path buffer is NULL. Unable to delete"},
        {m_device, foreign, "Device path buffer has been created by a different graphics device. Unable to update",
         "Device path buffer has been created by a different graphics device. Unable to delete"},
    };
    for (const Refusal& refusal : refusals) {
        LogCapture capture;
        EXPECT_EQ(0, refusal.m_device->updateDevicePathBufferFromShape2D(refusal.m_buffer, &path, kPathRect));
        EXPECT_EQ(0, refusal.m_device->deleteDevicePathBuffer(refusal.m_buffer));
        EXPECT_EQ((std::vector<std::string>{refusal.m_update, refusal.m_delete}), loggedMessages());
    }
    {
        LogCapture capture;
        EXPECT_EQ(nullptr, m_other->createDevicePathBufferFromShape2D(&path, kPathRect));
        EXPECT_EQ(std::vector<std::string>{"This graphics device has not been initialized yet"}, loggedMessages());
    }
    // Released, it asks its device to delete it: the refusal is logged and
    // its storage still goes.
    IDeviceStorageBuffer* storage = m_device->createDeviceStorageBuffer(16, nullptr);
    foreign->m_contoursStorageBuffer = storage;
    storage->addRef();
    {
        LogCapture capture;
        foreign->release();
        EXPECT_EQ(std::vector<std::string>{"This graphics device has not been initialized yet. Unable to delete "
                                           "device path buffer"},
                  loggedMessages());
    }
    EXPECT_EQ(0u, storage->getReferenceCount());
    storage->release();
}

}  // namespace test_opengl_path_buffers
