// The material graphics attribute over the project module's graphics
// attribute, which it reuses through WGraphicsAttribute and whose material
// operations it overrides. Stored fields after the base's: "material",
// "materialUniforms", "textureSlots", "subImageIDSlots", "srcRectSlots",
// "extendSlots", "filteringSlots", "subsamplingSlots". The device objects
// are run-time state only.
#ifndef VEK_GRAPHICS_ATTRIBUTES_VEK_MATERIAL_GRAPHICS_ATTRIBUTE_H
#define VEK_GRAPHICS_ATTRIBUTES_VEK_MATERIAL_GRAPHICS_ATTRIBUTE_H

#include "vek_common/base/vek_types.h"
#include "vek_common/collections/vek_i_change_signal_source.h"
#include "vek_common/collections/vek_object_change_signal_registry.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/elements/vek_w_attributes.h"
#include "vek_common/materials/vek_i_material_graphics_attribute.h"
#include "vek_common/object/vek_class_macros.h"

namespace vek {

class MaterialGraphicsAttribute : public WGraphicsAttribute,
                                  public virtual IMaterialGraphicsAttribute,
                                  public IChangeSignalSource {
public:
    MaterialGraphicsAttribute();
    ~MaterialGraphicsAttribute() override;
    MaterialGraphicsAttribute(const MaterialGraphicsAttribute&) = delete;
    MaterialGraphicsAttribute& operator=(const MaterialGraphicsAttribute&) = delete;

    VEK_CLASS_IDENTITY
    VEK_CLASS_CLEARING_AND_COPYING(MaterialGraphicsAttribute)
    VEK_I_OBJECT_GUID_WALK_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)
    VariableReference* getVariableReferenceByPath(const String& p_path) override;
    bool_t setVariableValueByPath(const String& p_path, VariableValue* p_value) override;
    bool_t readSerialized(IDeserializer* p_deserializer) override;
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_hasObjectMembers) override;
    bool_t readSerialized_Backwards(IDeserializer* p_deserializer);
    bool_t writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                     bool_t& p_hasObjectMembers);

    VEK_I_GRAPHICS_ATTRIBUTE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)
    VEK_I_MATERIAL_GRAPHICS_ATTRIBUTE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    // Raised by every setter and handing-out getter of the material, its
    // uniforms, the texture slots and the device objects; by copies, reads,
    // paths and clearing.
    void addChangeSignal(ObjectChangeSignal* p_signal) override;
    void removeChangeSignal(ObjectChangeSignal* p_signal) override;

private:
    GUIDReference<IMaterial> m_material;
    IUniformBuffer* m_materialUniforms;
    Array<ObjectGUIDReference> m_textureSlots;
    Array<uint32_t> m_subImageIDSlots;
    Array<Rect<float>> m_srcRectSlots;
    Array<int16_t> m_extendSlots;
    Array<int16_t> m_filteringSlots;
    Array<int16_t> m_subsamplingSlots;
    IDeviceMaterial* m_deviceMaterial;
    IDeviceUniformBuffer* m_deviceUniformBuffer;
    Array<IDeviceTexture*> m_deviceTextures;
    MaterialGraphicsAttributeReserved* m_reservedMaterialGraphicsAttribute;
    LazyObjectChangeSignalRegistry m_changeSignals;
};

}  // namespace vek

#endif
