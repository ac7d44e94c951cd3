// The light and camera records a 3D element owns: the same single-precision
// records for both number types of the element.
#ifndef VEK_COMMON_ELEMENTS_VEK_ELEMENT_3D_RECORDS_H
#define VEK_COMMON_ELEMENTS_VEK_ELEMENT_3D_RECORDS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/elements/vek_element_enums.h"
#include "vek_common/graphics/vek_color.h"

#include <cstdint>

namespace vek {

// A new record holds the values an element reads when its file has no light
// keys; its type NONE means no light.
class ElementLight3D {
public:
    uint32_t type = VEK_LIGHT_TYPE_NONE;
    ColorRGB<float> color = ColorRGB<float>(1.0f, 1.0f, 1.0f);
    float intensity = 1.0f;
    float range = 0.0f;
    float innerConeAngle = 0.0f;
    float outerConeAngle = 45.0f;
    bool_t castShadows = 0;
    float shadowExtent = 15.0f;
    float shadowBias = 0.001f;
};

// A new record holds the values an element reads when its file has no camera
// keys.
class ElementCamera3D {
public:
    float verticalFov = 45.0f;
    float nearPlane = 0.1f;
    float farPlane = 2000.0f;
};

}  // namespace vek

#endif
