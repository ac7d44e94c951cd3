// The device's materials: creation, the refill of their texture records with
// the rebuild of their program, and deletion.
#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_lib_opengl.h"
#include "vek_common/materials/vek_i_material.h"
#include "vek_common/rendering/vek_i_glsl_generator.h"
#include "vek_common/rendering/vek_i_uniform_buffer_descriptor.h"
#include "vek_graphics/materials/vek_device_material_fill.h"
#include "vek_lib_openGL/device/vek_opengl_device.h"
#include "vek_lib_openGL/materials/vek_opengl_material.h"

namespace vek {

namespace {

// Texture units 8 to 15 of the device's assignment, and the sampler words
// of the generated programs, serve eight texture indices.
const uint32_t g_openGLMaterialTextureIndices = 8;

// Creates, refills and deletes the device's materials. createDeviceMaterial makes an empty object
// and hands it to updateDeviceMaterial, which fills the texture records and calls refreshMaterial
// to generate, adapt, compile and link the shaders. The records have to be filled before the
// refresh, since the generator reads them from the device material. Creation, update and deletion
// need an initialized device, and the last two refuse a material that belongs to another device.
OpenGLMaterial* materialsOpenGLMaterial(IDeviceMaterial* p_deviceMaterial)
{
    return const_cast<OpenGLMaterial*>(vek_classObjectOf<OpenGLMaterial>(p_deviceMaterial));
}

}  // namespace

IDeviceMaterial* OpenGLDevice::createDeviceMaterial(IMaterial* p_material,
                                                    const IHashMapOfObjects<IObject*>* p_resources)
{
    if (!m_initialized) {
        VEK_LOG_WARN("This graphics device has not been initialized yet");
        return nullptr;
    }
    if (p_material == nullptr) {
        VEK_LOG_WARN("System resource is NULL. Unable to create device material");
        return nullptr;
    }
    OpenGLMaterial* material = new OpenGLMaterial();
    // The device has to be set before the update below, which refuses a material whose device is
    // not the outermost one.
    material->setGraphicsDevice(dynamic_cast<IGraphicsDevice*>(outermostDevice()));
    material->setMaterial(p_material);
    // A material whose program cannot be built is not handed out: releasing the reference held
    // here gives it up and the caller gets null.
    if (!updateDeviceMaterial(material, p_material, p_resources)) {
        material->release();
        return nullptr;
    }
    return material;
}

bool_t OpenGLDevice::updateDeviceMaterial(IDeviceMaterial* p_deviceMaterial, IMaterial* p_material,
                                          const IHashMapOfObjects<IObject*>* p_resources)
{
    if (!m_initialized) {
        VEK_LOG_WARN("This graphics device has not been initialized yet. Unable to update device material");
        return 0;
    }
    if (p_material == nullptr) {
        VEK_LOG_WARN("System resource is NULL. Unable to update device material");
        return 0;
    }
    if (p_deviceMaterial == nullptr) {
        VEK_LOG_WARN("Device material is NULL. Unable to update");
        return 0;
    }
    if (p_deviceMaterial->getGraphicsDevice(0) != outermostDevice()) {
        VEK_LOG_WARN("Device material has been created by a different graphics device. Unable to update");
        return 0;
    }
    VEK_ASSERT(p_deviceMaterial->findClassGUID(VEK_OPENGL_MATERIAL_CLASS_GUID));
    OpenGLMaterial* material = materialsOpenGLMaterial(p_deviceMaterial);
    // Texture indices are limited to eight, so the highest, 7, lands on unit 8 + 7 = 15.
    vek_fillDeviceMaterial(material, p_material, p_resources, g_openGLMaterialTextureIndices);
    return refreshMaterial(material);
}

bool_t OpenGLDevice::deleteDeviceMaterial(IDeviceMaterial* p_deviceMaterial)
{
    if (!m_initialized) {
        VEK_LOG_WARN("This graphics device has not been initialized yet. Unable to delete device material");
        return 0;
    }
    if (p_deviceMaterial == nullptr) {
        VEK_LOG_WARN("Device material is NULL. Unable to delete");
        return 0;
    }
    if (p_deviceMaterial->getGraphicsDevice(0) != outermostDevice()) {
        VEK_LOG_WARN("Device material has been created by a different graphics device. Unable to delete");
        return 0;
    }
    VEK_ASSERT(p_deviceMaterial->findClassGUID(VEK_OPENGL_MATERIAL_CLASS_GUID));
    // Frees the OpenGL programs and resets the fields, but the object itself lives on until its
    // references are released.
    materialsOpenGLMaterial(p_deviceMaterial)->releaseDeviceResource();
    return 1;
}

// Rebuilds the program from the current records. The material's fields are filled only after a
// successful link, so a failure at any step leaves it with no program, which the binding and
// variant methods test for.
bool_t OpenGLDevice::refreshMaterial(OpenGLMaterial* p_material)
{
    if (p_material == nullptr) {
        VEK_LOG_WARN("OpenGL material is NULL. Unable to refresh material");
        return 0;
    }
    // Comes first so that the variant programs built from the former texts go together with the
    // main one. As a result, a failed refresh does not fall back to the former program.
    p_material->releaseDeviceResource();
    String vertexText;
    String fragmentText;
    if (m_glslGenerator == nullptr ||
        !m_glslGenerator->convertDeviceMaterialToShaders(p_material, vertexText, fragmentText)) {
        VEK_LOG_WARN("Unable to generate GLSL shaders for OpenGL material");
        return 0;
    }
    const String vertexSource = adaptShaderSource(vertexText, SHADER_STAGE_VERTEX, m_storageBufferMode);
    const String fragmentSource = adaptShaderSource(fragmentText, SHADER_STAGE_FRAGMENT, m_storageBufferMode);
    const GLuint vertex = compileShader(SHADER_STAGE_VERTEX, vertexSource);
    if (vertex == 0) {
        return 0;
    }
    const GLuint fragment = compileShader(SHADER_STAGE_FRAGMENT, fragmentSource);
    if (fragment == 0) {
        // The vertex shader is already compiled at this point and would leak if the fragment
        // shader's failure returned directly.
        glDeleteShader(vertex);
        return 0;
    }
    const GLuint program = linkProgram(vertex, fragment);
    // The shader objects are no longer needed whether or not linking worked, as a linked program
    // keeps its own executable.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    if (program == 0) {
        return 0;
    }
    bindMaterialUniformBlocks(program, p_material);
    p_material->m_program = program;
    p_material->m_environmentProbeLocation = m_programLocations.uniform(program, "environmentProbe");
    p_material->m_shadowMapLocation = m_programLocations.uniform(program, "shadowMap");
    // Sampler uniforms of a newly linked program start at 0, so bindMaterialTextures has to assign
    // the units again.
    p_material->m_samplerUnitsSet = 0;
    // The adapted texts are kept because meshProgram, draw2DProgram and their indexed forms build
    // their variants from them; with empty texts no variant is built.
    p_material->m_vertexSource = vertexSource;
    p_material->m_fragmentSource = fragmentSource;
    return 1;
}

}  // namespace vek
