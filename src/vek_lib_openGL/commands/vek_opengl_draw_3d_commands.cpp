/*
 * Builds, identifies and tears down the records of 3D work for the OpenGL device. The shared base
 * answers GUID questions and carries the transform flag, while the two derived records add their
 * own payload and class name. A draw record starts with null pointers and takes part in reference
 * counting: setMaterial swaps the held material, and the destructor gives back what is held at the
 * end.
 */
#include "vek_lib_openGL/commands/vek_opengl_draw_3d_commands.h"

#include "vek_common/guids/vek_class_guids_lib_opengl.h"
#include "vek_common/materials/vek_i_material_graphics_attribute.h"
#include "vek_common/object/vek_counted_reference.h"
#include "vek_common/rendering/vek_i_device_index_buffer.h"
#include "vek_common/rendering/vek_i_device_storage_buffer.h"
#include "vek_common/rendering/vek_i_device_vertex_buffer.h"

namespace vek {

// The # operator makes the name text from the argument, so it follows a class rename. The static
// lives until program exit, which keeps the returned reference valid.
#define VEK_OPENGL_DRAW_3D_CLASS_NAME(p_class)  \
    const String& p_class::getClassName() const \
    {                                           \
        static const String s_name(#p_class);   \
        return s_name;                          \
    }

OpenGLDraw3DCommand::OpenGLDraw3DCommand() : m_hasTransform(0)
{
}

VEK_OPENGL_DRAW_3D_CLASS_NAME(OpenGLDraw3DCommand)
VEK_OPENGL_DRAW_3D_CLASS_NAME(OpenGLDraw3DVertexBufferCommand)
VEK_OPENGL_DRAW_3D_CLASS_NAME(OpenGLDraw3DClearDepthBufferCommand)

#undef VEK_OPENGL_DRAW_3D_CLASS_NAME

const GUID_t& OpenGLDraw3DCommand::getClassGUID() const
{
    return VEK_OPENGL_DRAW_3D_COMMAND_CLASS_GUID;
}

bool_t OpenGLDraw3DCommand::findClassGUID(const GUID_t& p_guid) const
{
    return p_guid == VEK_OPENGL_DRAW_3D_COMMAND_CLASS_GUID ? 1 : DeviceDraw3DCommand::findClassGUID(p_guid);
}

OpenGLDraw3DVertexBufferCommand::OpenGLDraw3DVertexBufferCommand()
    : m_material(nullptr),
      m_vertexBuffer(nullptr),
      m_indexBuffer(nullptr),
      m_firstIndex(0),
      m_indexCount(0),
      m_storageBuffer(nullptr),
      m_shadowViewMask(0),
      m_shadowCacheable(0)
{
}

OpenGLDraw3DVertexBufferCommand::~OpenGLDraw3DVertexBufferCommand()
{
    // The members are public, so code that assigns a buffer directly must add a reference for it;
    // otherwise this release would drop one that belongs to another holder.
    vek_releaseCountedReference(m_material);
    vek_releaseCountedReference(m_vertexBuffer);
    vek_releaseCountedReference(m_indexBuffer);
    vek_releaseCountedReference(m_storageBuffer);
}

IMaterialGraphicsAttribute* OpenGLDraw3DVertexBufferCommand::getMaterial(bool_t p_addRef) const
{
    return vek_getCountedReference(m_material, p_addRef);
}

void OpenGLDraw3DVertexBufferCommand::setMaterial(IMaterialGraphicsAttribute* p_material)
{
    vek_replaceCountedReference(m_material, p_material);
}

// An empty rectangle and depth 1, the far end of GL's default depth range, stand until the record
// is filled in.
OpenGLDraw3DClearDepthBufferCommand::OpenGLDraw3DClearDepthBufferCommand() : m_clearRect(0, 0, 0, 0), m_depth(1.0f)
{
}

}  // namespace vek
