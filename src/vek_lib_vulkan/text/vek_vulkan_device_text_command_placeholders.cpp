// Placeholders until the text commands are built.
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"

namespace vek {

DeviceDraw2DTextCommand* VulkanGraphicsDevice::cmdDraw2DText(IDeviceCommandBuffer2D*, const char*, size_t,
                                                             TextIndentationEnum, const FontDescription*,
                                                             const TextPage*, const Rect<float>*,
                                                             const Matrix3x3<float>*, IDeviceUniformBuffer*,
                                                             IDrawingAttribute*, IDrawingAttribute*,
                                                             IDrawingAttribute*, IDrawingAttribute*)
{
    return nullptr;
}

void VulkanGraphicsDevice::cmdDraw2DTextPrepareResources(IDeviceCommandBuffer2D*, DeviceDraw2DTextCommand*,
                                                         IDeviceFontFace*, const HashMap<unsigned int, unsigned int>&)
{
}

}  // namespace vek
