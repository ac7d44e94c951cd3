// The texture graphics attribute over the project module's graphics
// attribute, reused through WGraphicsAttribute with its default answers.
// Stored field after the base's: "texture" (value pass). The device texture
// is run-time state only.
#ifndef VEK_GRAPHICS_ATTRIBUTES_VEK_TEXTURE_GRAPHICS_ATTRIBUTE_H
#define VEK_GRAPHICS_ATTRIBUTES_VEK_TEXTURE_GRAPHICS_ATTRIBUTE_H

#include "vek_common/elements/vek_w_attributes.h"
#include "vek_common/materials/vek_i_texture_graphics_attribute.h"
#include "vek_common/object/vek_class_macros.h"

namespace vek {

class TextureGraphicsAttribute : public WGraphicsAttribute, public virtual ITextureGraphicsAttribute {
public:
    TextureGraphicsAttribute();
    ~TextureGraphicsAttribute() override;
    TextureGraphicsAttribute(const TextureGraphicsAttribute&) = delete;
    TextureGraphicsAttribute& operator=(const TextureGraphicsAttribute&) = delete;

    VEK_CLASS_IDENTITY
    VEK_CLASS_CLEARING_AND_COPYING(TextureGraphicsAttribute)
    VEK_I_OBJECT_GUID_WALK_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)
    VariableReference* getVariableReferenceByPath(const String& p_path) override;
    bool_t setVariableValueByPath(const String& p_path, VariableValue* p_value) override;
    bool_t readSerialized(IDeserializer* p_deserializer) override;
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_hasObjectMembers) override;
    bool_t readSerialized_Backwards(IDeserializer* p_deserializer);
    bool_t writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                     bool_t& p_hasObjectMembers);

    VEK_I_TEXTURE_GRAPHICS_ATTRIBUTE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    GUIDReference<ITexture> m_texture;
    IDeviceTexture* m_deviceTexture;
    TextureGraphicsAttributeReserved* m_reservedTextureGraphicsAttribute;
};

}  // namespace vek

#endif
