// The checks every update and delete of a device resource makes, in order:
// the device is initialised, the resource is given, the device made it.
#ifndef VEK_LIB_OPENGL_RESOURCES_VEK_OPENGL_RESOURCE_CHECKS_H
#define VEK_LIB_OPENGL_RESOURCES_VEK_OPENGL_RESOURCE_CHECKS_H

#include "vek_common/base/vek_log.h"
#include "vek_lib_openGL/device/vek_opengl_device.h"

namespace vek {

// The three refusals' messages of one operation.
struct OpenGLResourceCheckTexts {
    const char* m_notInitialized;
    const char* m_null;
    const char* m_otherDevice;
};

// p_owner is the resource's creating device (asked only for a resource that
// is given); a refusal is logged for p_signature.
template <typename Resource, typename OwnerOf>
bool_t vek_openGLPassesResourceChecks(const OpenGLDevice& p_device, Resource* p_resource, OwnerOf p_ownerOf,
                                      const OpenGLResourceCheckTexts& p_texts, const char* p_signature)
{
    if (!p_device.m_initialized) {
        vek_log(VEK_MODULE_NAME, 0, 2, p_signature, "%s", p_texts.m_notInitialized);
        return 0;
    }
    if (p_resource == nullptr) {
        vek_log(VEK_MODULE_NAME, 0, 2, p_signature, "%s", p_texts.m_null);
        return 0;
    }
    if (static_cast<const IObject*>(p_ownerOf(p_resource)) != p_device.outermostDevice()) {
        vek_log(VEK_MODULE_NAME, 0, 2, p_signature, "%s", p_texts.m_otherDevice);
        return 0;
    }
    return 1;
}

}  // namespace vek

#endif
