// The base of the shader generators: keeps the six layout numbers and
// answers the generating operations with empty results.
#ifndef VEK_GRAPHICS_DEVICE_VEK_GRAPHICS_SHADER_GENERATOR_H
#define VEK_GRAPHICS_DEVICE_VEK_GRAPHICS_SHADER_GENERATOR_H

#include "vek_common/object/vek_class_macros.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/rendering/vek_i_graphics_shader_generator.h"

#include <cstdint>

namespace vek {

class GraphicsShaderGenerator : public WObject, public virtual IGraphicsShaderGenerator {
public:
    GraphicsShaderGenerator();
    ~GraphicsShaderGenerator() override;

    VEK_CLASS_IDENTITY
    void clear() override;
    VEK_CLASS_STATE_STEPS

    VEK_I_GRAPHICS_SHADER_GENERATOR_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    // Set by the init step to 3, 1, 0, 1, 1, 8.
    uint32_t m_uniformBindingsCount = 0;
    uint32_t m_storageBindingsCount = 0;
    uint32_t m_shaderTarget = 0;
    uint32_t m_imageTextureMasksCount = 0;
    uint32_t m_lightVolumeTexturesCount = 0;
    uint32_t m_imageTexturesCount = 0;
    GraphicsShaderGeneratorReserved* m_reservedGraphicsShaderGenerator;
};

}  // namespace vek

#endif
