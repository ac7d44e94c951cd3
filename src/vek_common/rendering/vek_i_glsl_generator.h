// The shader generator for GLSL 4.50: turns a device material's node graph
// into vertex and fragment shader text for the Vulkan and OpenGL devices.
#ifndef VEK_COMMON_RENDERING_VEK_I_GLSL_GENERATOR_H
#define VEK_COMMON_RENDERING_VEK_I_GLSL_GENERATOR_H

#include "vek_common/app/vek_graphics_factory_slots.h"
#include "vek_common/rendering/vek_i_graphics_shader_generator.h"

// The operations of IGLSLGenerator after IGraphicsShaderGenerator's, in order
// (vek_operation_lists.h).
#define VEK_I_GLSL_GENERATOR_OPERATIONS(X) X(GLSLGeneratorReserved*, getGLSLGeneratorReserved, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(GLSLGeneratorReserved, GLSLGenerator, StatePartSteps)

class IGLSLGenerator : public virtual IGraphicsShaderGenerator {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_GLSL_GENERATOR_CLASS_GUID; }

    VEK_I_GLSL_GENERATOR_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::IGLSLGenerator* vek_createObject<vek::IGLSLGenerator>()
{
    return vek_createGraphicsObjectFromSlot<vek::IGLSLGenerator>(__PRETTY_FUNCTION__,
                                                                 vek::VEK_GRAPHICS_SLOT_GLSL_GENERATOR, "GLSLGenerator");
}

#endif
