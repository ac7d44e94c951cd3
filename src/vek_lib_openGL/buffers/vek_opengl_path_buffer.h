// The OpenGL device's path buffer: the GPU path data of its last successful
// build and the two storage buffers the path shaders read (one 48-byte
// record per contour, one 64-byte record per segment).
#ifndef VEK_LIB_OPENGL_BUFFERS_VEK_OPENGL_PATH_BUFFER_H
#define VEK_LIB_OPENGL_BUFFERS_VEK_OPENGL_PATH_BUFFER_H

#include "vek_common/graphics_values/vek_gpu_path_data.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/rendering/vek_w_device_path_buffer.h"

namespace vek {

class IDeviceStorageBuffer;

class OpenGLPathBuffer : public WDevicePathBuffer {
public:
    OpenGLPathBuffer();
    // Has its device delete it first (its checks and messages apply), then
    // releases what is left.
    ~OpenGLPathBuffer() override;
    OpenGLPathBuffer(const OpenGLPathBuffer&) = delete;
    OpenGLPathBuffer& operator=(const OpenGLPathBuffer&) = delete;

    VEK_CLASS_IDENTITY

    // Releases both storage buffers and empties the path data.
    void releaseStorage();

    GPUPathData m_gpuPathData;
    // The records the two storage buffers were given.
    Array<GPUPathContourShaderData> m_contourRecords;
    Array<GPUPathSegmentShaderData> m_segmentRecords;
    IDeviceStorageBuffer* m_contoursStorageBuffer;
    IDeviceStorageBuffer* m_segmentsStorageBuffer;
};

}  // namespace vek

#endif
