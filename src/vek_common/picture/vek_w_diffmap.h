// The public wrapper of IDiffmap.
#ifndef VEK_COMMON_PICTURE_VEK_W_DIFFMAP_H
#define VEK_COMMON_PICTURE_VEK_W_DIFFMAP_H

#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/picture/vek_i_diffmap.h"

namespace vek {

// Being an IDiffmap itself, the wrapper can stand in for the interface. Its overrides come from
// the shared operation list, so both stay in step.
class WDiffmap : public WObject, public virtual IDiffmap {
    VEK_WRAPPER_CLASS(WDiffmap, IDiffmap, Diffmap)

    VEK_I_DIFFMAP_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WDiffmap)
    VEK_WRAPPER_SERIALIZATION_STEPS
};

}  // namespace vek

#endif
