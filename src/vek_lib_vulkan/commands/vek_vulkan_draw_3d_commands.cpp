/*
 * Sets up the Vulkan 3D draw records, answers for their class and gives back what a vertex-buffer
 * draw holds. The GUID answers are written once, in the base record, so both derived records share
 * them and differ only in class name and ID. A new draw has no attribute, buffers or indices; its
 * fields are filled in from outside before it is of use.
 */
#include "vek_lib_vulkan/commands/vek_vulkan_draw_3d_commands.h"

#include "vek_common/guids/vek_class_guids_lib_vulkan.h"
#include "vek_common/materials/vek_i_material_graphics_attribute.h"
#include "vek_common/object/vek_counted_reference.h"
#include "vek_common/rendering/vek_i_device_index_buffer.h"
#include "vek_common/rendering/vek_i_device_storage_buffer.h"
#include "vek_common/rendering/vek_i_device_vertex_buffer.h"

namespace vek {

// The static name is built on the first call and kept, so the returned reference stays valid after
// the call.
#define VEK_VULKAN_DRAW_3D_CLASS_NAME(p_class)        \
    const String& p_class::getClassName() const       \
    {                                                 \
        static const String s_name(#p_class);         \
        return s_name;                                \
    }

VulkanDraw3DCommand::VulkanDraw3DCommand() : m_hasTransform(0)
{
}

VEK_VULKAN_DRAW_3D_CLASS_NAME(VulkanDraw3DCommand)

const GUID_t& VulkanDraw3DCommand::getClassGUID() const
{
    return VEK_VULKAN_DRAW_3D_COMMAND_CLASS_GUID;
}

bool_t VulkanDraw3DCommand::findClassGUID(const GUID_t& p_guid) const
{
    return p_guid == VEK_VULKAN_DRAW_3D_COMMAND_CLASS_GUID ? 1 : DeviceDraw3DCommand::findClassGUID(p_guid);
}

// The mask starts at -2 and not at 0, because 0 means no shadow view at all and
// ShadowCasterStates::rebuild passes over such draws.
VulkanDraw3DVertexBufferCommand::VulkanDraw3DVertexBufferCommand()
    : m_materialGraphicsAttribute(nullptr),
      m_vertexBuffer(nullptr),
      m_indexBuffer(nullptr),
      m_firstIndex(0),
      m_indexCount(0),
      m_storageBuffer(nullptr),
      m_shadowMask(-2),
      m_hasBounds(0)
{
}

VulkanDraw3DVertexBufferCommand::~VulkanDraw3DVertexBufferCommand()
{
    vek_releaseCountedReference(m_materialGraphicsAttribute);
    // The buffer fields are public and have no setter here: whoever stores a buffer must leave one
    // reference with the record for this release.
    vek_releaseCountedReference(m_vertexBuffer);
    vek_releaseCountedReference(m_indexBuffer);
    vek_releaseCountedReference(m_storageBuffer);
}

VEK_VULKAN_DRAW_3D_CLASS_NAME(VulkanDraw3DVertexBufferCommand)

IMaterialGraphicsAttribute* VulkanDraw3DVertexBufferCommand::getMaterialGraphicsAttribute(bool_t p_addRef) const
{
    return vek_getCountedReference(m_materialGraphicsAttribute, p_addRef);
}

void VulkanDraw3DVertexBufferCommand::setMaterialGraphicsAttribute(IMaterialGraphicsAttribute* p_attribute)
{
    vek_replaceCountedReference(m_materialGraphicsAttribute, p_attribute);
}

VulkanDraw3DClearDepthBufferCommand::VulkanDraw3DClearDepthBufferCommand()
    : m_clearRect(0, 0, 0, 0), m_clearDepth(1.0f)
{
}

VEK_VULKAN_DRAW_3D_CLASS_NAME(VulkanDraw3DClearDepthBufferCommand)

}  // namespace vek
