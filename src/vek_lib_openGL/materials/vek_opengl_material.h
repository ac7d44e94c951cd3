// The OpenGL device's material: the shared device-material data (texture
// indices and their sampler controls, kept by the wrapper's implementation)
// plus the program built from the generated shaders, the locations of its
// environment-probe and shadow-map samplers, whether its samplers have their
// units, the adapted texts, and the programs 3D mesh draws and 2D draws use.
#ifndef VEK_LIB_OPENGL_MATERIALS_VEK_OPENGL_MATERIAL_H
#define VEK_LIB_OPENGL_MATERIALS_VEK_OPENGL_MATERIAL_H

#include "vek_common/materials/vek_w_device_material.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/text/vek_string.h"
#include "vek_graphics/shaders/vek_glsl_blocks.h"
#include "vek_lib_openGL/loader/vek_opengl_functions.h"

namespace vek {

// The texture units of the samplers of a material's programs; image texture
// index i samples unit VEK_OPENGL_UNIT_FIRST_IMAGE + i.
enum OpenGLMaterialTextureUnit : GLint {
    VEK_OPENGL_UNIT_ENVIRONMENT_PROBE = 0,
    VEK_OPENGL_UNIT_SHADOW_MAP = 1,
    VEK_OPENGL_UNIT_BONE_MATRICES = 3,
    VEK_OPENGL_UNIT_PATH_CONTOURS = 4,
    VEK_OPENGL_UNIT_PATH_SEGMENTS = 5,
    VEK_OPENGL_UNIT_TEXTURE_MASK = 6,
    VEK_OPENGL_UNIT_LIGHT_VOLUME = 7,
    VEK_OPENGL_UNIT_FIRST_IMAGE = 8,
};

// The forms of a 2D material draw (rectangle, path fill and stroke, each
// path form also as a box) have a program each.
constexpr uint32_t VEK_OPENGL_2D_PROGRAM_VARIANTS = 5;
// The form of a box's path fill among them.
constexpr uint32_t VEK_OPENGL_2D_BOX_FILL_FORM = 3;

class OpenGLMaterial : public WDeviceMaterial {
public:
    OpenGLMaterial();
    // Has its device delete it (its checks apply), then frees what is left.
    ~OpenGLMaterial() override;
    OpenGLMaterial(const OpenGLMaterial&) = delete;
    OpenGLMaterial& operator=(const OpenGLMaterial&) = delete;

    VEK_CLASS_IDENTITY

    // Deletes the program and forgets the locations and texts.
    virtual void releaseDeviceResource();

    GLuint m_program;
    GLint m_environmentProbeLocation;
    GLint m_shadowMapLocation;
    // The program's samplers have their texture units (a program keeps its
    // uniforms: bindMaterialTextures assigns them once per program).
    bool_t m_samplerUnitsSet;
    String m_vertexSource;
    String m_fragmentSource;
    // The programs of 3D mesh draws, one per light-volume mode, fog and
    // scene lights of the layer and one for any other (see OpenGLDevice::meshProgram); each
    // made once (its bit in m_meshProgramsTried), deleted with the program.
    GLuint m_meshPrograms[VEK_GLSL_3D_ENVIRONMENT_VARIANTS + 1];
    uint32_t m_meshProgramsTried;
    // The same programs reading each draw's values from the pass's record
    // arrays (OpenGLDevice::indexedMeshProgram), made and deleted the same way.
    GLuint m_indexedMeshPrograms[VEK_GLSL_3D_ENVIRONMENT_VARIANTS + 1];
    uint32_t m_indexedMeshProgramsTried;
    // The programs of 2D material draws, one per form of a 2D draw (see
    // OpenGLDevice::draw2DProgram), made and deleted the same way.
    GLuint m_draw2DPrograms[VEK_OPENGL_2D_PROGRAM_VARIANTS];
    uint32_t m_draw2DProgramsTried;
    // The same forms reading each draw's values from the execution's record
    // arrays (OpenGLDevice::indexed2DProgram), made and deleted the same way.
    GLuint m_indexed2DPrograms[VEK_OPENGL_2D_PROGRAM_VARIANTS];
    uint32_t m_indexed2DProgramsTried;
    // The forms among them made in their box form, whose draws give the
    // box records as attributes (a bit per form).
    uint32_t m_indexed2DBoxForms;
};

}  // namespace vek

#endif
