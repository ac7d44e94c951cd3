/*
 * Holds the OpenGL programs of one material and their lifetime. The constructor starts with no
 * programs, OpenGLDevice fills the fields when it builds the main program and later its variants,
 * and releaseDeviceResource returns them to the starting state. Release can be repeated, which
 * both the refresh and the destructor rely on.
 */
#include "vek_lib_openGL/materials/vek_opengl_material.h"

#include "vek_common/guids/vek_class_guids_lib_opengl.h"
#include "vek_common/rendering/vek_i_graphics_device.h"

namespace vek {

OpenGLMaterial::OpenGLMaterial() : WDeviceMaterial()
{
    WDeviceMaterial::initObjectInterface();
    m_program = 0;
    // Location 0 is a valid uniform, so -1 stands for an absent sampler.
    m_environmentProbeLocation = -1;
    m_shadowMapLocation = -1;
    m_samplerUnitsSet = 0;
    for (GLuint& program : m_meshPrograms) {
        program = 0;
    }
    m_meshProgramsTried = 0;
    for (GLuint& program : m_indexedMeshPrograms) {
        program = 0;
    }
    m_indexedMeshProgramsTried = 0;
    for (GLuint& program : m_draw2DPrograms) {
        program = 0;
    }
    m_draw2DProgramsTried = 0;
    for (GLuint& program : m_indexed2DPrograms) {
        program = 0;
    }
    m_indexed2DProgramsTried = 0;
    m_indexed2DBoxForms = 0;
}

OpenGLMaterial::~OpenGLMaterial()
{
    IGraphicsDevice* device = getGraphicsDevice(0);
    if (device != nullptr) {
        // The device can refuse, for example when it is no longer initialized, so the release
        // below still runs. After a successful deletion the names are 0 and nothing is deleted
        // twice.
        device->deleteDeviceMaterial(this);
    }
    releaseDeviceResource();
}

VEK_DEFINE_CLASS_IDENTITY(OpenGLMaterial, WDeviceMaterial, VEK_OPENGL_MATERIAL_CLASS_GUID)

void OpenGLMaterial::releaseDeviceResource()
{
    // Without loaded OpenGL functions the names cannot be deleted, but the fields are still reset
    // below.
    if (vek_openGLIsLinked() && glDeleteProgram != nullptr) {
        for (GLuint program : m_meshPrograms) {
            if (program != 0) {
                glDeleteProgram(program);
            }
        }
        for (GLuint program : m_indexedMeshPrograms) {
            if (program != 0) {
                glDeleteProgram(program);
            }
        }
        for (GLuint program : m_draw2DPrograms) {
            if (program != 0) {
                glDeleteProgram(program);
            }
        }
        for (GLuint program : m_indexed2DPrograms) {
            if (program != 0) {
                glDeleteProgram(program);
            }
        }
        if (m_program != 0) {
            glDeleteProgram(m_program);
        }
    }
    m_program = 0;
    for (GLuint& program : m_meshPrograms) {
        program = 0;
    }
    // The tried bits are cleared together with the names. A bit left set beside a name of 0 would
    // make buildsVariant refuse that variant for good, even after a rebuild.
    m_meshProgramsTried = 0;
    for (GLuint& program : m_indexedMeshPrograms) {
        program = 0;
    }
    m_indexedMeshProgramsTried = 0;
    for (GLuint& program : m_draw2DPrograms) {
        program = 0;
    }
    m_draw2DProgramsTried = 0;
    for (GLuint& program : m_indexed2DPrograms) {
        program = 0;
    }
    m_indexed2DProgramsTried = 0;
    m_indexed2DBoxForms = 0;
    m_environmentProbeLocation = -1;
    m_shadowMapLocation = -1;
    m_samplerUnitsSet = 0;
    m_vertexSource = String();
    m_fragmentSource = String();
}

}  // namespace vek
