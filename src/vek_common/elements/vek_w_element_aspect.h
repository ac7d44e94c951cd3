// The public wrapper of IElementAspect.
#ifndef VEK_COMMON_ELEMENTS_VEK_W_ELEMENT_ASPECT_H
#define VEK_COMMON_ELEMENTS_VEK_W_ELEMENT_ASPECT_H

#include "vek_common/elements/vek_i_element_aspect.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"

namespace vek {

// Forwards every operation IElementAspect declares, the 64 typed setters
// and the redeclared ones included; the other object operations are
// WObject's.
class WElementAspect : public WObject, public virtual IElementAspect {
    VEK_WRAPPER_CLASS(WElementAspect, IElementAspect, ElementAspect)

public:
    VEK_I_ELEMENT_ASPECT_REDECLARED_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)
    VEK_I_ELEMENT_ASPECT_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)
    VEK_ASPECT_SETTER_TEXT_GUARD

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WElementAspect)
    VEK_WRAPPER_SERIALIZATION_STEPS
};

}  // namespace vek

#endif
