// The material node that samples a 2D image texture named by GUID. The
// texture, the sub-image and the four sampler settings are sampler
// controls: a static value, or (attribute slot other than 0xFFFFFFFE) the
// value of that slot of the drawn element's material graphics attribute.
#ifndef VEK_COMMON_MATERIALS_VEK_I_IMAGE_TEXTURE_2D_MATERIAL_NODE_H
#define VEK_COMMON_MATERIALS_VEK_I_IMAGE_TEXTURE_2D_MATERIAL_NODE_H

#include "vek_common/app/vek_graphics_factory_slots.h"
#include "vek_common/graphics_values/vek_material_input.h"
#include "vek_common/graphics_values/vek_sampler_control.h"
#include "vek_common/guids/vek_class_guids_graphics.h"
#include "vek_common/materials/vek_i_material_node.h"
#include "vek_common/materials/vek_material_enums.h"
#include "vek_common/math/vek_matrix3x3.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_graphics_object_factory.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/values/vek_object_references.h"

#include <cstdint>

// The operations of IImageTexture2DMaterialNode after IMaterialNode's, in
// order (vek_operation_lists.h); the colour-encoding pair follows the
// private-part accessor. Setters store their value unchecked, except that
// setColorEncoding keeps only SRGB (1) and turns anything else into LINEAR.
// The extension settings hold ExtendEnum values, the filtering
// InterpolationEnum values and the subsampling SubsamplingEnum values.
#define VEK_I_IMAGE_TEXTURE_2D_MATERIAL_NODE_OPERATIONS(X)                                                      \
    X(const SamplerControl<ObjectGUIDReference>&, getTexture, (), (), const)                                   \
    X(SamplerControl<ObjectGUIDReference>&, getMutableTexture, (), (), )                                       \
    X(void, setTexture, (const SamplerControl<ObjectGUIDReference>& p_texture), (p_texture), )                 \
    X(uint32_t, getTexCoordIndex, (), (), const)                                                               \
    X(void, setTexCoordIndex, (uint32_t p_index), (p_index), )                                                 \
    X(const SamplerControl<uint32_t>&, getSubImageID, (), (), const)                                           \
    X(SamplerControl<uint32_t>&, getMutableSubImageID, (), (), )                                               \
    X(void, setSubImageID, (const SamplerControl<uint32_t>& p_subImageID), (p_subImageID), )                   \
    X(const MaterialInput<Matrix3x3<float>>&, getTransform, (), (), const)                                     \
    X(MaterialInput<Matrix3x3<float>>&, getMutableTransform, (), (), )                                         \
    X(void, setTransform, (const MaterialInput<Matrix3x3<float>>& p_transform), (p_transform), )                \
    X(const SamplerControl<int16_t>&, getHExtend, (), (), const)                                               \
    X(SamplerControl<int16_t>&, getMutableHExtend, (), (), )                                                   \
    X(void, setHExtend, (const SamplerControl<int16_t>& p_extend), (p_extend), )                               \
    X(const SamplerControl<int16_t>&, getVExtend, (), (), const)                                               \
    X(SamplerControl<int16_t>&, getMutableVExtend, (), (), )                                                   \
    X(void, setVExtend, (const SamplerControl<int16_t>& p_extend), (p_extend), )                               \
    X(const SamplerControl<int16_t>&, getFiltering, (), (), const)                                             \
    X(SamplerControl<int16_t>&, getMutableFiltering, (), (), )                                                 \
    X(void, setFiltering, (const SamplerControl<int16_t>& p_filtering), (p_filtering), )                       \
    X(const SamplerControl<int16_t>&, getSubsampling, (), (), const)                                           \
    X(SamplerControl<int16_t>&, getMutableSubsampling, (), (), )                                               \
    X(void, setSubsampling, (const SamplerControl<int16_t>& p_subsampling), (p_subsampling), )                 \
    X(ImageTexture2DMaterialNodeReserved*, getImageTexture2DMaterialNodeReserved, (), (), )                    \
    X(ColorEncodingEnum, getColorEncoding, (), (), const)                                                      \
    X(void, setColorEncoding, (ColorEncodingEnum p_encoding), (p_encoding), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(ImageTexture2DMaterialNodeReserved, ImageTexture2DMaterialNode, SerializablePartSteps)

class IImageTexture2DMaterialNode : public virtual IMaterialNode {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_IMAGE_TEXTURE_2D_MATERIAL_NODE_CLASS_GUID; }

    VEK_I_IMAGE_TEXTURE_2D_MATERIAL_NODE_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::IImageTexture2DMaterialNode* vek_createObject<vek::IImageTexture2DMaterialNode>()
{
    return vek_createGraphicsObjectFromSlot<vek::IImageTexture2DMaterialNode>(
        __PRETTY_FUNCTION__, vek::VEK_GRAPHICS_SLOT_IMAGE_TEXTURE_2D_MATERIAL_NODE, "ImageTexture2DMaterialNode");
}

#endif
