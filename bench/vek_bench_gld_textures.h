// The level benchmarks' texture loader: a blank 64 x 64 texture in memory
// for every texture a level names, kept in the level's texture array.
#ifndef VEK_BENCH_GLD_TEXTURES_H
#define VEK_BENCH_GLD_TEXTURES_H

#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/materials/vek_i_image_texture_2d_material_node.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/rendering/vek_i_image_texture_2d.h"
#include "vek_common/text/vek_string.h"

namespace vek_bench {

inline vek::IImageTexture2DMaterialNode* memoryTexture(const vek::String&, const vek::String&,
                                                       vek::IArrayOfObjects* p_textures)
{
    vek::IImageTexture2D* texture = vek_createObject<vek::IImageTexture2D>();
    texture->initImageData(64, 64, vek::VEK_PIXEL_FORMAT_BGRA_32, vek::PixelFormatEnum(0), 0);
    p_textures->pushBack(texture);
    vek::IImageTexture2DMaterialNode* node = vek_createObject<vek::IImageTexture2DMaterialNode>();
    node->getMutableTexture().staticValue.setObject(nullptr, texture->getGUID());
    texture->release();
    return node;
}

}  // namespace vek_bench

#endif
