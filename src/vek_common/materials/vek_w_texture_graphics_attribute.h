// The public wrapper of ITextureGraphicsAttribute.
#ifndef VEK_COMMON_MATERIALS_VEK_W_TEXTURE_GRAPHICS_ATTRIBUTE_H
#define VEK_COMMON_MATERIALS_VEK_W_TEXTURE_GRAPHICS_ATTRIBUTE_H

#include "vek_common/elements/vek_w_attributes.h"
#include "vek_common/materials/vek_i_texture_graphics_attribute.h"
#include "vek_common/object/vek_wrapper_members.h"

namespace vek {

// Adds the texture attribute operations to WGraphicsAttribute, taking their declarations from the
// interface's own list so that they stay in step with the forwarders defined in the source file.
class WTextureGraphicsAttribute : public WGraphicsAttribute, public virtual ITextureGraphicsAttribute {
    VEK_WRAPPER_CLASS(WTextureGraphicsAttribute, ITextureGraphicsAttribute, TextureGraphicsAttribute)

    VEK_I_TEXTURE_GRAPHICS_ATTRIBUTE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WTextureGraphicsAttribute)
    VEK_WRAPPER_SERIALIZATION_STEPS
};

}  // namespace vek

#endif
