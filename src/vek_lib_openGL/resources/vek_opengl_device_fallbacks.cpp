// What the device binds where a draw has no texture or path of its own: a
// 1 x 1 opaque white texture and one zero contour and segment record.
#include "vek_common/base/vek_log.h"
#include "vek_common/graphics_values/vek_gpu_path_data.h"
#include "vek_common/object/vek_create_registered_object.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_common/rendering/vek_i_device_image_textures.h"
#include "vek_common/rendering/vek_i_device_storage_buffer.h"
#include "vek_lib_openGL/device/vek_opengl_device.h"

namespace vek {

bool_t OpenGLDevice::initEmptyImageTexture2D()
{
    // The fallbacks still held give their references on the device back
    // when released: those are taken again first.
    for (uint32_t i = 0; i < m_fallbackDeviceReferences; ++i) {
        addRef();
    }
    m_fallbackDeviceReferences = 0;
    if (m_fallbackTexture != nullptr) {
        m_fallbackTexture->release();
        m_fallbackTexture = nullptr;
    }
    if (m_fallbackPathContourBuffer != nullptr) {
        m_fallbackPathContourBuffer->release();
        m_fallbackPathContourBuffer = nullptr;
    }
    if (m_fallbackPathSegmentBuffer != nullptr) {
        m_fallbackPathSegmentBuffer->release();
        m_fallbackPathSegmentBuffer = nullptr;
    }
    const uint32_t referencesBefore = getReferenceCount();
    IImage* emptyImage = vek_createRegisteredObject<IImage>();
    VEK_ASSERT(emptyImage != NULL);
    uint32_t white = 0xFFFFFFFFu;
    emptyImage->bindFixedSizeData(&white, 1, 1, 4, VEK_PIXEL_FORMAT_RGBA_32, VEK_COLOR_SPACE_RGB, PixelFormatEnum(0),
                                  0);
    m_fallbackTexture = createDeviceImageTexture2DFromImage(1, 1, VEK_PIXEL_FORMAT_RGBA_32, emptyImage);
    emptyImage->release();
    bool_t made = m_fallbackTexture != nullptr;
    if (!made) {
        VEK_LOG_WARN("Unable to create OpenGL fallback texture");
    }
    GPUPathContourShaderData contour;
    GPUPathSegmentShaderData segment;
    if (made) {
        m_fallbackPathContourBuffer = createDeviceStorageBuffer(sizeof(contour), &contour);
        made = m_fallbackPathContourBuffer != nullptr;
        if (!made) {
            VEK_LOG_WARN("Unable to create OpenGL fallback path contour buffer");
        }
    }
    if (made) {
        m_fallbackPathSegmentBuffer = createDeviceStorageBuffer(sizeof(segment), &segment);
        made = m_fallbackPathSegmentBuffer != nullptr;
        if (!made) {
            VEK_LOG_WARN("Unable to create OpenGL fallback path segment buffer");
        }
    }
    // The fallbacks hold the device; handed back, those references no longer
    // keep it alive (its holders do).
    const uint32_t referencesAfter = getReferenceCount();
    const uint32_t taken = referencesAfter > referencesBefore ? referencesAfter - referencesBefore : 0;
    for (uint32_t i = 0; i < taken; ++i) {
        release();
    }
    m_fallbackDeviceReferences = taken;
    return made;
}

}  // namespace vek
