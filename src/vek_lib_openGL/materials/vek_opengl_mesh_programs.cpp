// The programs 3D mesh draws and 2D material draws bind: the material's
// program built again with the attribute bits of the draw and the layer's
// light-volume mode, fog and scene lights as constants, so that llvmpipe,
// which runs every branch of a shader for each fragment, leaves out the code
// the draw does not take (for a 3D draw the 2D path, box and glyph code and
// the modes the layer does not use, the scene lights' loop among them; for
// a 2D rectangle the path and box code, the light volume and the fog).
#include "vek_common/base/vek_log.h"
#include "vek_common/materials/vek_i_material.h"
#include "vek_common/rendering/vek_i_uniform_buffer_descriptor.h"
#include "vek_graphics/shaders/vek_glsl_blocks.h"
#include "vek_lib_openGL/device/vek_opengl_device.h"
#include "vek_lib_openGL/materials/vek_opengl_material.h"
#include "vek_lib_openGL/shaders/vek_opengl_3d_draw_bits.h"
#include "vek_lib_openGL/shaders/vek_opengl_indexed_2d_shaders.h"
#include "vek_lib_openGL/shaders/vek_opengl_indexed_box_shaders.h"
#include "vek_lib_openGL/shaders/vek_opengl_indexed_flat_material.h"

namespace vek {

namespace {

void meshProgramUnit(OpenGLProgramLocations& p_locations, GLuint p_program, const char* p_name, GLint p_unit)
{
    const GLint location = p_locations.uniform(p_program, p_name);
    if (location >= 0) {
        glProgramUniform1i(p_program, location, p_unit);
    }
}

// The units bindMaterialTextures and bindStorageBufferTexture bind.
void meshProgramUnits(OpenGLProgramLocations& p_locations, GLuint p_program, const OpenGLMaterial& p_material)
{
    const struct {
        const char* m_name;
        GLint m_unit;
    } samplers[] = {
        {"environmentProbe", VEK_OPENGL_UNIT_ENVIRONMENT_PROBE},
        {"shadowMap", VEK_OPENGL_UNIT_SHADOW_MAP},
        {"vekBonesMatricesTexture", VEK_OPENGL_UNIT_BONE_MATRICES},
        {"vekGPUPathContoursTexture", VEK_OPENGL_UNIT_PATH_CONTOURS},
        {"vekGPUPathSegmentsTexture", VEK_OPENGL_UNIT_PATH_SEGMENTS},
        {"imageTextureMask1", VEK_OPENGL_UNIT_TEXTURE_MASK},
        {"lightVolumeTexture1", VEK_OPENGL_UNIT_LIGHT_VOLUME},
    };
    for (const auto& sampler : samplers) {
        meshProgramUnit(p_locations, p_program, sampler.m_name, sampler.m_unit);
    }
    const DeviceMaterialIndexMap* indices = p_material.getImageTextureIndices();
    if (indices == nullptr) {
        return;
    }
    for (DeviceMaterialIndexMap::const_iterator it = indices->begin(); it != indices->end(); ++it) {
        const uint32_t i = it->m_second;
        meshProgramUnit(p_locations, p_program, String::format("imageTexture%u", i + 1).getData(),
                        GLint(VEK_OPENGL_UNIT_FIRST_IMAGE + i));
    }
}

// A material's text in its 3D draw form for p_environment, its single-bit
// tests folded when p_fold.
String meshProgramText(const String& p_text, uint32_t p_environment, bool_t p_fold)
{
    const String text = vekGLSL3DDrawShader(p_text, p_environment);
    return p_fold ? vek_openGLFolded3DDrawBits(text) : text;
}

// Whether a material's variant is built now: neither made nor tried before
// (its bit in p_tried, set here) and the material keeps its shader texts.
bool buildsVariant(const OpenGLMaterial& p_material, GLuint p_made, uint32_t& p_tried, uint32_t p_bit)
{
    if (p_made != 0 || (p_tried & (1u << p_bit)) != 0) {
        return false;
    }
    p_tried |= 1u << p_bit;
    return !p_material.m_vertexSource.isEmpty() && !p_material.m_fragmentSource.isEmpty();
}

}  // namespace

void OpenGLDevice::bindMaterialUniformBlocks(GLuint p_program, OpenGLMaterial* p_material)
{
    bindUniformBlock(p_program, "EnvironmentUBO", 0);
    bindUniformBlock(p_program, "TransformUBO", 1);
    bindUniformBlock(p_program, "VertexPushConsts", 12);
    bindUniformBlock(p_program, "FragmentPushConsts", 13);
    IMaterial* source = p_material != nullptr ? p_material->getMaterial(0) : nullptr;
    const IUniformBufferDescriptor* descriptor = source != nullptr ? source->getUniformBufferDescriptor() : nullptr;
    if (descriptor != nullptr && !descriptor->getTypeName().isEmpty()) {
        bindUniformBlock(p_program, descriptor->getTypeName().getData(), 2);
    }
}

GLuint OpenGLDevice::meshProgram(OpenGLMaterial* p_material, uint32_t p_environment)
{
    if (p_material == nullptr || p_material->m_program == 0) {
        return 0;
    }
    const uint32_t slot =
        p_environment < VEK_GLSL_3D_ENVIRONMENT_VARIANTS ? p_environment : VEK_GLSL_3D_ENVIRONMENT_VARIANTS;
    GLuint& made = p_material->m_meshPrograms[slot];
    if (!buildsVariant(*p_material, made, p_material->m_meshProgramsTried, slot)) {
        return made != 0 ? made : p_material->m_program;
    }
    const GLuint program =
        materialVariantProgram(p_material, meshProgramText(p_material->m_vertexSource, slot, m_folded3DDrawBits),
                               meshProgramText(p_material->m_fragmentSource, slot, m_folded3DDrawBits));
    if (program == 0) {
        VEK_LOG_WARN("Unable to build the 3D mesh program of an OpenGL material. Its program draws the meshes");
        return p_material->m_program;
    }
    made = program;
    return program;
}

GLuint OpenGLDevice::indexedMeshProgram(OpenGLMaterial* p_material, uint32_t p_environment)
{
    if (p_material == nullptr || p_material->m_program == 0 || !m_indexed3DDraws) {
        return 0;
    }
    const uint32_t slot =
        p_environment < VEK_GLSL_3D_ENVIRONMENT_VARIANTS ? p_environment : VEK_GLSL_3D_ENVIRONMENT_VARIANTS;
    GLuint& made = p_material->m_indexedMeshPrograms[slot];
    if (!buildsVariant(*p_material, made, p_material->m_indexedMeshProgramsTried, slot)) {
        return made;
    }
    made = indexedVariantProgram(p_material, meshProgramText(p_material->m_vertexSource, slot, m_folded3DDrawBits),
                                 meshProgramText(p_material->m_fragmentSource, slot, m_folded3DDrawBits), nullptr, 0);
    return made;
}

GLuint OpenGLDevice::draw2DProgram(OpenGLMaterial* p_material, uint32_t p_form, uint32_t p_bits)
{
    if (p_material == nullptr || p_material->m_program == 0) {
        return 0;
    }
    if (p_form >= VEK_OPENGL_2D_PROGRAM_VARIANTS || m_general2DPrograms) {
        return p_material->m_program;
    }
    GLuint& made = p_material->m_draw2DPrograms[p_form];
    if (!buildsVariant(*p_material, made, p_material->m_draw2DProgramsTried, p_form)) {
        return made != 0 ? made : p_material->m_program;
    }
    const GLuint program =
        materialVariantProgram(p_material, vekGLSL2DDrawShader(p_material->m_vertexSource, p_bits),
                               vekGLSL2DDrawShader(p_material->m_fragmentSource, p_bits));
    if (program == 0) {
        VEK_LOG_WARN("Unable to build the 2D program of an OpenGL material. Its program draws the 2D draws");
        return p_material->m_program;
    }
    made = program;
    return program;
}

GLuint OpenGLDevice::indexed2DProgram(OpenGLMaterial* p_material, uint32_t p_form, uint32_t p_bits)
{
    if (p_material == nullptr || p_material->m_program == 0 || p_form >= VEK_OPENGL_2D_PROGRAM_VARIANTS ||
        m_general2DPrograms || !m_indexed2DDraws) {
        return 0;
    }
    GLuint& made = p_material->m_indexed2DPrograms[p_form];
    if (!buildsVariant(*p_material, made, p_material->m_indexed2DProgramsTried, p_form)) {
        return made;
    }
    // A box fill's draws can give its box records as attributes read per
    // instance.
    const bool_t boxFill = p_form == VEK_OPENGL_2D_BOX_FILL_FORM && glDrawArraysInstancedBaseInstance != nullptr &&
                           glVertexAttribDivisor != nullptr;
    bool_t boxForm = 0;
    made = indexedVariantProgram(p_material, vekGLSL2DDrawShader(p_material->m_vertexSource, p_bits),
                                 vekGLSL2DDrawShader(p_material->m_fragmentSource, p_bits),
                                 boxFill ? &boxForm : nullptr, 1);
    if (made != 0 && boxForm) {
        p_material->m_indexed2DBoxForms |= 1u << p_form;
    }
    return made;
}

GLuint OpenGLDevice::indexedVariantProgram(OpenGLMaterial* p_material, const String& p_vertexSource,
                                           const String& p_fragmentSource, bool_t* p_boxForm,
                                           bool_t p_flatMaterial)
{
    IMaterial* source = p_material->getMaterial(0);
    const IUniformBufferDescriptor* descriptor = source != nullptr ? source->getUniformBufferDescriptor() : nullptr;
    const String block = descriptor != nullptr ? descriptor->getTypeName() : String();
    String vertex;
    String fragment;
    if (!vek_openGLIndexed2DShader(p_vertexSource, 0, block, vertex) ||
        !vek_openGLIndexed2DShader(p_fragmentSource, 1, block, fragment)) {
        return 0;
    }
    // The most rewritten form first (the material record read per vertex,
    // then a box fill's records as attributes), each left out in turn when
    // it is refused or the program cannot be made with it.
    bool_t flatTried = 0;
    for (int attempt = 0; attempt < 2; ++attempt) {
        String formVertex = vertex;
        String formFragment = fragment;
        const bool_t flat = p_flatMaterial && attempt == 0 && vek_openGLIndexedFlatMaterial(formVertex, formFragment);
        const bool_t box = p_boxForm != nullptr && vek_openGLIndexedBoxShaders(formVertex, formFragment);
        // The second attempt only leaves out a record read the first made.
        if ((!flat && !box) || (attempt == 1 && !flatTried)) {
            continue;
        }
        flatTried = flat;
        const GLuint program = materialVariantProgram(p_material, formVertex, formFragment);
        if (program != 0) {
            if (box) {
                *p_boxForm = 1;
            }
            return program;
        }
        VEK_LOG_WARN("Unable to build a form of an OpenGL material's 2D program that reads its records per vertex. "
                     "A form with fewer of them draws");
    }
    return materialVariantProgram(p_material, vertex, fragment);
}

GLuint OpenGLDevice::materialVariantProgram(OpenGLMaterial* p_material, const String& p_vertexSource,
                                            const String& p_fragmentSource)
{
    const GLuint vertex = compileShader(SHADER_STAGE_VERTEX, p_vertexSource);
    const GLuint fragment = vertex != 0 ? compileShader(SHADER_STAGE_FRAGMENT, p_fragmentSource) : 0;
    const GLuint program = fragment != 0 ? linkProgram(vertex, fragment) : 0;
    if (vertex != 0) {
        glDeleteShader(vertex);
    }
    if (fragment != 0) {
        glDeleteShader(fragment);
    }
    if (program != 0) {
        bindMaterialUniformBlocks(program, p_material);
        meshProgramUnits(m_programLocations, program, *p_material);
    }
    return program;
}

}  // namespace vek
