// The choice of the graphics device: one fresh instance of every registered
// device class is asked its kind (and, on request, its capabilities), and the
// first that fits the preference order is returned uninitialised, owned by
// the caller alone; every other instance is destroyed before returning.
#ifndef VEK_GRAPHICS_DEVICE_VEK_GRAPHICS_DEVICE_SELECTION_H
#define VEK_GRAPHICS_DEVICE_VEK_GRAPHICS_DEVICE_SELECTION_H

#include "vek_common/base/vek_types.h"
#include "vek_common/rendering/vek_i_graphics_device.h"

#include <cstddef>

namespace vek {

// A GPU device by the kinds of p_deviceTypes in order (null: 3, 1, 2, 4 to 9;
// a non-null list with count 0 chooses none). With p_checkCapability a
// device must report capability 9 as 1; a Vulkan device also needs a class
// named "ShadercCompiler". When none fits and p_softwareFallback is set, the
// software selection decides and *p_softwareFallbackUsed becomes 1 (whatever
// it found), otherwise 0. Null without application data, the flag untouched.
IGraphicsDevice* extern_createGPUGraphicsDevice(bool_t p_checkCapability, const GraphicsDeviceTypeEnum* p_deviceTypes,
                                                size_t p_deviceTypesCount, bool_t p_softwareFallback,
                                                bool_t p_softwareCheckCapability,
                                                const GraphicsDeviceTypeEnum* p_softwareDeviceTypes,
                                                size_t p_softwareDeviceTypesCount, bool_t* p_softwareFallbackUsed);

// A software device the same way (null list: 10 to 14), without compiler
// test or fallback.
IGraphicsDevice* extern_createSoftwareGraphicsDevice(bool_t p_checkCapability,
                                                     const GraphicsDeviceTypeEnum* p_deviceTypes,
                                                     size_t p_deviceTypesCount);

}  // namespace vek

#endif
