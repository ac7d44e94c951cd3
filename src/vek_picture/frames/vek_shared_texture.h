// The picture module's plain shared texture: it keeps three values for its
// producer and answers the device operations with 0 or nothing. Device
// modules build their own shared textures over it through its wrapper.
#ifndef VEK_PICTURE_FRAMES_VEK_SHARED_TEXTURE_H
#define VEK_PICTURE_FRAMES_VEK_SHARED_TEXTURE_H

#include "vek_common/base/vek_types.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/picture/vek_i_shared_texture.h"

#include <cstdint>

namespace vek {

class SharedTexture : public WObject, public virtual ISharedTexture {
public:
    SharedTexture();
    ~SharedTexture() override;
    SharedTexture(const SharedTexture&) = delete;
    SharedTexture& operator=(const SharedTexture&) = delete;

    VEK_CLASS_IDENTITY
    VEK_CLASS_STATE_STEPS

    VEK_I_SHARED_TEXTURE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    uint32_t m_width;
    uint32_t m_height;
    uint32_t m_format;
    SharedTextureReserved* m_reservedSharedTexture;
};

}  // namespace vek

#endif
