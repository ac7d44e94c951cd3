// The public wrappers of the three attribute families; the attribute kinds
// of other modules derive from them.
#ifndef VEK_COMMON_ELEMENTS_VEK_W_ATTRIBUTES_H
#define VEK_COMMON_ELEMENTS_VEK_W_ATTRIBUTES_H

#include "vek_common/elements/vek_i_attributes.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"

namespace vek {

// Forwards every operation IGraphicsAttribute declares, the redeclared ones
// included; the other object operations are WObject's.
class WGraphicsAttribute : public WObject, public virtual IGraphicsAttribute {
    VEK_WRAPPER_CLASS(WGraphicsAttribute, IGraphicsAttribute, GraphicsAttribute)

public:
    VEK_I_ATTRIBUTE_REDECLARED_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)
    VEK_I_GRAPHICS_ATTRIBUTE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WGraphicsAttribute)
    VEK_WRAPPER_SERIALIZATION_STEPS
};

class WPhysicsAttribute : public WObject, public virtual IPhysicsAttribute {
    VEK_WRAPPER_CLASS(WPhysicsAttribute, IPhysicsAttribute, PhysicsAttribute)

public:
    VEK_I_ATTRIBUTE_REDECLARED_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)
    VEK_I_PHYSICS_ATTRIBUTE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WPhysicsAttribute)
    VEK_WRAPPER_SERIALIZATION_STEPS
};

class WAudioAttribute : public WObject, public virtual IAudioAttribute {
    VEK_WRAPPER_CLASS(WAudioAttribute, IAudioAttribute, AudioAttribute)

public:
    VEK_I_ATTRIBUTE_REDECLARED_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)
    VEK_I_AUDIO_ATTRIBUTE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WAudioAttribute)
    VEK_WRAPPER_SERIALIZATION_STEPS
};

}  // namespace vek

#endif
