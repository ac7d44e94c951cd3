// The device kinds, the settings record a device is initialised with and
// the capability map a device fills.
#ifndef VEK_COMMON_RENDERING_VEK_GRAPHICS_DEVICE_TYPES_H
#define VEK_COMMON_RENDERING_VEK_GRAPHICS_DEVICE_TYPES_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_hash_map.h"

#include <cstdint>

namespace vek {

// The kind a device reports. 2 and 4 to 9 are further GPU kinds, 10 to 14
// software kinds; no device class reports them yet.
enum GraphicsDeviceTypeEnum : uint32_t {
    VEK_GRAPHICS_DEVICE_NONE = 0,
    VEK_GRAPHICS_DEVICE_OPENGL = 1,
    VEK_GRAPHICS_DEVICE_VULKAN = 3,
};

// Capability id to 1 (supported) or 0 (not supported); valid ids are 1 to 10.
typedef HashMap<unsigned int, unsigned int> GraphicsDeviceCapabilityMap;

// The capability the device selection requires.
constexpr unsigned int VEK_GRAPHICS_DEVICE_CAPABILITY_SELECTABLE = 9;

// 11 packed bytes that devices copy whole. Bytes 0 to 3, 7, 8 and 10 are
// carried unchanged.
struct __attribute__((packed)) GraphicsDeviceSettings {
    uint8_t m_reserved0[4] = {249, 1, 0, 0};
    uint8_t m_depthBits = 32;
    uint8_t m_stencilBits = 8;
    bool_t m_doubleBuffering = 0;
    uint8_t m_reserved7[2] = {0, 0};
    bool_t m_verticalSync = 0;
    uint8_t m_reserved10 = 0;
};

static_assert(sizeof(GraphicsDeviceSettings) == 11, "GraphicsDeviceSettings is 11 packed bytes");

}  // namespace vek

#endif
