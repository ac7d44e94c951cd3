// The image texture node. Stored after the node base's fields as "texture"
// ("SamplerControl{ObjectGUIDReference}"), "texCoordIndex", "subImageID"
// ("SamplerControl{uint32}"), "transform", the two halves of each sampler
// setting as keys of their own ("hExtend.staticValue",
// "hExtend.attributeSlot", then vExtend, filtering and subsampling; static
// values 16-bit, by name in the text encodings) and "colorEncoding"; every
// own field goes out in the second run of a text encoding.
#ifndef VEK_GRAPHICS_MATERIALS_VEK_IMAGE_TEXTURE_2D_MATERIAL_NODE_H
#define VEK_GRAPHICS_MATERIALS_VEK_IMAGE_TEXTURE_2D_MATERIAL_NODE_H

#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_hash_multi_set.h"
#include "vek_common/materials/vek_i_image_texture_2d_material_node.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_graphics/materials/vek_material_node.h"

namespace vek {

class ImageTexture2DMaterialNode : public MaterialNode, public virtual IImageTexture2DMaterialNode {
public:
    ImageTexture2DMaterialNode();
    ~ImageTexture2DMaterialNode() override;
    ImageTexture2DMaterialNode(const ImageTexture2DMaterialNode&) = delete;
    ImageTexture2DMaterialNode& operator=(const ImageTexture2DMaterialNode&) = delete;

    VEK_CLASS_IDENTITY
    VEK_CLASS_CLEARING_AND_COPYING(ImageTexture2DMaterialNode)
    bool_t readSerialized(IDeserializer* p_deserializer) override;
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_hasObjectMembers) override;
    bool_t readSerialized_Backwards(IDeserializer* p_deserializer);
    bool_t writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                     bool_t& p_hasObjectMembers);
    // The node base's, then ("Textures", GUID) for a non-zero static
    // texture GUID.
    void collectResourceGUIDReferences(bool_t p_recursive, HashMultiSet<String, GUID_t>& p_references) const override;
    // The node base's, then the static texture GUID when it is non-zero and
    // the map holds it; the texture's object stays.
    void replaceGUIDsWhereAvailable(bool_t p_recursive, HashMap<GUID_t, GUID_t>& p_guids) override;

    VEK_I_IMAGE_TEXTURE_2D_MATERIAL_NODE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    bool_t readSamplerSetting(IDeserializer* p_deserializer, uint32_t p_setting, SamplerControl<int16_t>& p_control);
    bool_t writeSamplerSetting(ISerializer* p_serializer, bool_t p_header, uint32_t p_setting,
                               const SamplerControl<int16_t>& p_control, bool_t& p_hasObjectMembers);

    SamplerControl<ObjectGUIDReference> m_texture;
    uint32_t m_texCoordIndex;
    SamplerControl<uint32_t> m_subImageID;
    MaterialInput<Matrix3x3<float>> m_transform;
    SamplerControl<int16_t> m_hExtend;
    SamplerControl<int16_t> m_vExtend;
    SamplerControl<int16_t> m_filtering;
    SamplerControl<int16_t> m_subsampling;
    ColorEncodingEnum m_colorEncoding;
    ImageTexture2DMaterialNodeReserved* m_reservedImageTexture2DMaterialNode;
};

}  // namespace vek

#endif
