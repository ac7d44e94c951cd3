// The log lines of the device's start: every step, the default resources
// included, logs under initialize's own signature, spelled the same by every
// compiler.
#ifndef VEK_LIB_VULKAN_DEVICE_VEK_VULKAN_INITIALIZE_LOG_H
#define VEK_LIB_VULKAN_DEVICE_VEK_VULKAN_INITIALIZE_LOG_H

#include "vek_common/base/vek_log.h"

#define VEK_VULKAN_INITIALIZE_SIGNATURE \
    "virtual bool_t vek::VulkanGraphicsDevice::initialize(vek::IWindow*, const vek::GraphicsDeviceSettings&)"

#define VEK_VULKAN_INITIALIZE_WARN(...) vek_log(VEK_MODULE_NAME, 0, 2, VEK_VULKAN_INITIALIZE_SIGNATURE, __VA_ARGS__)

#define VEK_VULKAN_INITIALIZE_ASSERT(p_condition)                                                     \
    do {                                                                                              \
        if (__builtin_expect(!(p_condition), 0)) {                                                    \
            vek_assertionFailed(VEK_MODULE_NAME, VEK_VULKAN_INITIALIZE_SIGNATURE, #p_condition);      \
        }                                                                                             \
    } while (0)

#endif
