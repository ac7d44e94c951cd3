// The node pass of a conversion: one node-output record per material node
// that yields an expression, and the GLSL functions of pattern, shader
// program and image texture nodes, appended to the fragment shader.
#ifndef VEK_GRAPHICS_SHADERS_VEK_GLSL_NODE_CODE_H
#define VEK_GRAPHICS_SHADERS_VEK_GLSL_NODE_CODE_H

#include "vek_common/materials/vek_i_image_texture_2d_material_node.h"
#include "vek_common/text/vek_string.h"
#include "vek_graphics/shaders/vek_glsl_conversion.h"

#include <cstdint>

namespace vek {

// Walks the material's nodes in the node map's order.
void vekGLSLWriteMaterialNodes(GLSLConversion& p_conversion, String& p_fragment);

// The slot of the device material's texture-slot map entry for an image
// node's texture, when it has one below the generator's slot count.
bool_t vekGLSLFindImageTextureSlot(const GLSLConversion& p_conversion, const IImageTexture2DMaterialNode* p_node,
                                   uint32_t& p_slot);

}  // namespace vek

#endif
