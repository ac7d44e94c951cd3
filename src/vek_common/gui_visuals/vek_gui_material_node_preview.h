// What the expression node view previews of a material node: a colour
// swatch, or a texture image.
#ifndef VEK_COMMON_GUI_VISUALS_VEK_GUI_MATERIAL_NODE_PREVIEW_H
#define VEK_COMMON_GUI_VISUALS_VEK_GUI_MATERIAL_NODE_PREVIEW_H

#include "vek_common/base/vek_types.h"
#include "vek_common/graphics/vek_color.h"
#include "vek_common/object/vek_i_object.h"

#include <cstdint>

namespace vek {

class GuiMaterialNodePreview {
public:
    static constexpr int32_t kNone = 0;
    static constexpr int32_t kColor = 1;
    static constexpr int32_t kImage = 2;
    static constexpr int32_t kNoIndex = -2;

    // Kind 0, colour (0, 0, 0, 0), zero image, index -2, unless the node
    // gives more (a null node gives nothing):
    // - a ColorRGBA material node whose value is its constant (not bound to
    //   a vertex attribute or uniform entry): kind 1 and that colour;
    // - an ImageTexture2D material node whose texture is its own non-zero
    //   GUID (not driven by an attribute slot): kind 2 and that GUID, and
    //   when its sub-image control is not driven either, its static value
    //   as the index.
    // Any other node gives kind 0.
    explicit GuiMaterialNodePreview(IObject* p_node = nullptr);

    int32_t m_kind;
    ColorRGBA<float> m_color;  // kind 1
    GUID_t m_image;  // kind 2: the texture resource
    // Kind 2: the sub-image of the texture, kNoIndex when the node gives
    // none. (The drawing's name for it: the preview sub-image ID.)
    int32_t m_texCoordIndex;
};

}  // namespace vek

#endif
