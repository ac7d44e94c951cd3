/*
 * Stores the usage flag, size metrics and counted device reference of a font face; it draws and
 * measures nothing itself.
 */
#include "vek_graphics/device/vek_device_font_face.h"

#include "vek_common/object/vek_counted_reference.h"
#include "vek_common/rendering/vek_i_graphics_device.h"

namespace vek {

VEK_DEFINE_DEVICE_RESOURCE_CLASS(DeviceFontFace, WObject, DeviceFontFaceReserved, getDeviceFontFaceReserved,
                                 VEK_DEVICE_FONT_FACE_CLASS_GUID, WObject::initObjectInterface())

void DeviceFontFace::init_Backwards()
{
    // A new face starts as used, so a sweep before its first drawing does not find it idle.
    m_usedForRendering = 1;
    m_fontSizeMetrics = FontSizeMetrics();
    m_graphicsDevice = nullptr;
}

void DeviceFontFace::release_Backwards()
{
    vek_releaseCountedReference(m_graphicsDevice);
}

bool_t DeviceFontFace::isUsedForRendering() const
{
    return m_usedForRendering;
}

void DeviceFontFace::setUsedForRendering(bool_t p_used)
{
    m_usedForRendering = p_used;
}

const FontSizeMetrics* DeviceFontFace::getFontSizeMetrics() const
{
    return &m_fontSizeMetrics;
}

// Points at the member itself: writes change this face at once, and the pointer is valid only
// while the face lives.
FontSizeMetrics* DeviceFontFace::getMutableFontSizeMetrics()
{
    return &m_fontSizeMetrics;
}

// Assigns into the existing member, so pointers given out earlier see the new metrics.
void DeviceFontFace::setFontSizeMetrics(const FontSizeMetrics& p_metrics)
{
    m_fontSizeMetrics = p_metrics;
}

IGraphicsDevice* DeviceFontFace::getGraphicsDevice(bool_t p_addRef)
{
    return vek_getCountedReference(m_graphicsDevice, p_addRef);
}

void DeviceFontFace::setGraphicsDevice(IGraphicsDevice* p_device)
{
    vek_replaceCountedReference(m_graphicsDevice, p_device);
}

}  // namespace vek
