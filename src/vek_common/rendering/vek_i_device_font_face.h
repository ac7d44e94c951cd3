// The state every device's font face shares: whether text used it since the
// last sweep, its size metrics in pixels, and the device that made it (one
// reference). The device adds its own glyph storage.
#ifndef VEK_COMMON_RENDERING_VEK_I_DEVICE_FONT_FACE_H
#define VEK_COMMON_RENDERING_VEK_I_DEVICE_FONT_FACE_H

#include "vek_common/app/vek_graphics_factory_slots.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/guids/vek_class_guids_graphics.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_graphics_object_factory.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/system/vek_font_size_metrics.h"

// The operations of IDeviceFontFace, in order (vek_operation_lists.h).
#define VEK_I_DEVICE_FONT_FACE_OPERATIONS(X)                                                       \
    X(bool_t, isUsedForRendering, (), (), const)                                                   \
    X(void, setUsedForRendering, (bool_t p_used), (p_used), )                                      \
    X(const FontSizeMetrics*, getFontSizeMetrics, (), (), const)                                   \
    X(FontSizeMetrics*, getMutableFontSizeMetrics, (), (), )                                       \
    X(void, setFontSizeMetrics, (const FontSizeMetrics& p_metrics), (p_metrics), )                 \
    /* With p_addRef set a reference is added for the caller first. */                             \
    X(IGraphicsDevice*, getGraphicsDevice, (bool_t p_addRef), (p_addRef), )                        \
    /* Takes a reference on the new device, then releases the previous one. */                     \
    X(void, setGraphicsDevice, (IGraphicsDevice * p_device), (p_device), )                         \
    X(DeviceFontFaceReserved*, getDeviceFontFaceReserved, (), (), )

namespace vek {

class IGraphicsDevice;

VEK_DECLARE_PRIVATE_PART(DeviceFontFaceReserved, DeviceFontFace, StatePartSteps)

class IDeviceFontFace : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_DEVICE_FONT_FACE_CLASS_GUID; }

    VEK_I_DEVICE_FONT_FACE_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::IDeviceFontFace* vek_createObject<vek::IDeviceFontFace>()
{
    return vek_createGraphicsObjectFromSlot<vek::IDeviceFontFace>(
        __PRETTY_FUNCTION__, vek::VEK_GRAPHICS_SLOT_DEVICE_FONT_FACE, "DeviceFontFace");
}

#endif
