// The public wrapper of IPalette.
#ifndef VEK_COMMON_PICTURE_VEK_W_PALETTE_H
#define VEK_COMMON_PICTURE_VEK_W_PALETTE_H

#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/picture/vek_i_palette.h"

namespace vek {

class WPalette : public WObject, public virtual IPalette {
    VEK_WRAPPER_CLASS(WPalette, IPalette, Palette)

    VEK_I_PALETTE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WPalette)
    VEK_WRAPPER_SERIALIZATION_STEPS
};

}  // namespace vek

#endif
