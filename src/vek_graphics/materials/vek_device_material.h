// The device material over the core module's object base, which it reuses
// through WObject: the texture-source index table, the device textures of
// the static sources and the five sampler-control tables. Copies, clears
// and saves act on the base state only.
#ifndef VEK_GRAPHICS_MATERIALS_VEK_DEVICE_MATERIAL_H
#define VEK_GRAPHICS_MATERIALS_VEK_DEVICE_MATERIAL_H

#include "vek_common/base/vek_types.h"
#include "vek_common/materials/vek_i_device_material.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/object/vek_w_object.h"

namespace vek {

class DeviceMaterial : public WObject, public virtual IDeviceMaterial {
public:
    DeviceMaterial();
    ~DeviceMaterial() override;

    VEK_CLASS_IDENTITY
    // init: the three held objects become null, nothing released. release:
    // the tables emptied, the image-texture table, the device and the
    // material released, in this order.
    VEK_CLASS_STATE_STEPS

    VEK_I_DEVICE_MATERIAL_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    DeviceMaterialIndexMap m_imageTextureIndices;
    IHashMapOfObjects<unsigned int>* m_imageTextures;
    DeviceMaterialSubImageIDMap m_subImageIDControls;
    DeviceMaterialControlMap m_hExtendControls;
    DeviceMaterialControlMap m_vExtendControls;
    DeviceMaterialControlMap m_filteringControls;
    DeviceMaterialControlMap m_subsamplingControls;
    IGraphicsDevice* m_graphicsDevice;
    IMaterial* m_material;
    DeviceMaterialReserved* m_reservedDeviceMaterial;
};

}  // namespace vek

#endif
