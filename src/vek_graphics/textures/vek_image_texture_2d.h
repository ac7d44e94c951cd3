// The 2D image texture: an image it holds one reference to, the atlas
// rectangles and the update rectangles. Stored after the resource members as
// "image" (object) and "textureAtlasRects" (array of "Rect{int32}"); the
// update rectangles are neither stored nor copied.
#ifndef VEK_GRAPHICS_TEXTURES_VEK_IMAGE_TEXTURE_2D_H
#define VEK_GRAPHICS_TEXTURES_VEK_IMAGE_TEXTURE_2D_H

#include "vek_common/rendering/vek_i_image_texture_2d.h"
#include "vek_graphics/textures/vek_texture.h"

namespace vek {

class ImageTexture2D : public Texture2D, public virtual IImageTexture2D {
    VEK_STORED_CLASS_MEMBERS(ImageTexture2D)
    VEK_I_IMAGE_TEXTURE_2D_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    bool_t writeAtlasRects(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                           bool_t& p_hasObjectMembers);

    IImage* m_image;
    Array<Rect<int>>* m_textureAtlasRects;
    Array<Rect<int>>* m_updateRects;
    ImageTexture2DReserved* m_reservedImageTexture2D;
};

}  // namespace vek

#endif
