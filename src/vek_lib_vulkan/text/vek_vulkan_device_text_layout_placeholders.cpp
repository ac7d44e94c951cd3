// Placeholders until the text layout operations are built.
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"

namespace vek {

// Records nothing and leaves the bool_t and float outputs unwritten, so a caller keeps whatever
// values it stored there beforehand.
void VulkanGraphicsDevice::cmdDraw2DTextBitmapRendering(IDeviceCommandBuffer2D*, DeviceDraw2DTextCommand*,
                                                        const Vector2<float>&, const Rect<float>&, const char*, size_t,
                                                        const char*, const char*, bool_t, bool_t, bool_t*, float*,
                                                        bool_t, const char*, const char*, float*, float*, bool_t*,
                                                        float, float)
{
}

// The command is left unchanged: no cursor rectangle is added to it.
void VulkanGraphicsDevice::cmdDraw2DTextInsertCursor(IDeviceCommandBuffer2D*, DeviceDraw2DTextCommand*,
                                                     const Vector2<float>&, const Rect<float>&, bool_t, float, float)
{
}

// The rectangle is dropped and the command stays as it was.
void VulkanGraphicsDevice::cmdDraw2DTextInsertSelectionRect(IDeviceCommandBuffer2D*, DeviceDraw2DTextCommand*,
                                                            const Rect<float>&)
{
}

const char* VulkanGraphicsDevice::calculateTextExtentsBitmapRendering(IDeviceFontFace*, const char* p_text, size_t,
                                                                      const char*, float, TextExtents&)
{
    // Returning the start of the text means no character was consumed; the extents keep their
    // previous contents.
    return p_text;
}

const char* VulkanGraphicsDevice::calculateTextExtentsPathRendering(IDeviceFontFace*, const char* p_text, size_t,
                                                                    const char*, float, TextExtents&)
{
    // Same result as the bitmap variant: no progress through the text and no extents written.
    return p_text;
}

bool_t VulkanGraphicsDevice::pointInTextToRender(IDeviceFontFace*, const Vector2<float>&, const char*, size_t,
                                                 const char*, const Vector2<float>&, float, uint32_t&)
{
    // Zero reports no hit for any point, and the index argument is not written.
    return 0;
}

}  // namespace vek
