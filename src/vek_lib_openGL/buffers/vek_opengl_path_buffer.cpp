/*
 * Owns a reference on each of two storage buffers and drops them with the path data they were
 * built from. Destruction goes through the device first and then through releaseStorage, which
 * also covers a buffer that has no device.
 */
#include "vek_lib_openGL/buffers/vek_opengl_path_buffer.h"

#include "vek_common/guids/vek_class_guids_lib_opengl.h"
#include "vek_common/rendering/vek_i_device_storage_buffer.h"
#include "vek_common/rendering/vek_i_graphics_device.h"

namespace vek {

OpenGLPathBuffer::OpenGLPathBuffer() : WDevicePathBuffer()
{
    WDevicePathBuffer::initObjectInterface();
    m_contoursStorageBuffer = nullptr;
    m_segmentsStorageBuffer = nullptr;
}

OpenGLPathBuffer::~OpenGLPathBuffer()
{
    IGraphicsDevice* device = getMutableGraphicsDevice(0);
    if (device != nullptr) {
        device->deleteDevicePathBuffer(this);
    }
    releaseStorage();
}

VEK_DEFINE_CLASS_IDENTITY(OpenGLPathBuffer, WDevicePathBuffer, VEK_OPENGL_PATH_BUFFER_CLASS_GUID)

void OpenGLPathBuffer::releaseStorage()
{
    // Each pointer is cleared once released, so a repeated call finds nothing to release twice.
    if (m_contoursStorageBuffer != nullptr) {
        m_contoursStorageBuffer->release();
        m_contoursStorageBuffer = nullptr;
    }
    if (m_segmentsStorageBuffer != nullptr) {
        m_segmentsStorageBuffer->release();
        m_segmentsStorageBuffer = nullptr;
    }
    m_gpuPathData.clear();
    m_contourRecords.clear();
    m_segmentRecords.clear();
}

}  // namespace vek
