// The Vulkan device's 3D draw records: an indexed draw of a vertex buffer
// with a material (kind 1) and a depth clear of a pixel rectangle (kind 2).
// Every record answers the one Vulkan 3D record GUID; getID tells them apart.
// Buffers and the material attribute are held with one counted reference each.
//
// Other names: some users call m_hasTransform and m_transform
// m_hasTransform4x4 and m_transform4x4, m_hasBounds the shadow caster flag.
#ifndef VEK_LIB_VULKAN_COMMANDS_VEK_VULKAN_DRAW_3D_COMMANDS_H
#define VEK_LIB_VULKAN_COMMANDS_VEK_VULKAN_DRAW_3D_COMMANDS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/geometry/vek_rect.h"
#include "vek_common/math/vek_matrix4x4.h"
#include "vek_common/rendering/vek_device_draw_commands.h"

#include <cstdint>

namespace vek {

class IDeviceIndexBuffer;
class IDeviceStorageBuffer;
class IDeviceVertexBuffer;
class IMaterialGraphicsAttribute;

class VulkanDraw3DCommand : public DeviceDraw3DCommand {
public:
    VulkanDraw3DCommand();

    const String& getClassName() const override;
    const GUID_t& getClassGUID() const override;
    // The Vulkan record GUID, else the base record's answer.
    bool_t findClassGUID(const GUID_t& p_guid) const override;

    bool_t m_hasTransform;
    Matrix4x4<float> m_transform;
};

class VulkanDraw3DVertexBufferCommand : public VulkanDraw3DCommand {
public:
    VulkanDraw3DVertexBufferCommand();
    // Releases the attribute and the buffers it holds.
    ~VulkanDraw3DVertexBufferCommand() override;

    const String& getClassName() const override;
    uint32_t getID() const override { return VEK_DEVICE_DRAW_3D_VERTEX_BUFFER; }

    // With p_addRef 1 and an attribute held, the caller gets a reference of its own.
    virtual IMaterialGraphicsAttribute* getMaterialGraphicsAttribute(bool_t p_addRef) const;
    // Holds the new attribute (null: none) with a reference, the old one released.
    virtual void setMaterialGraphicsAttribute(IMaterialGraphicsAttribute* p_attribute);

    IMaterialGraphicsAttribute* m_materialGraphicsAttribute;
    IDeviceVertexBuffer* m_vertexBuffer;
    IDeviceIndexBuffer* m_indexBuffer;
    uint32_t m_firstIndex;
    uint32_t m_indexCount;
    IDeviceStorageBuffer* m_storageBuffer;
    // Bit i: drawn into shadow view i (i below 10). -2 (the value of a new
    // record): not computed, for a draw without bounds or with its own
    // uniform or storage buffer; such a draw goes into every shadow view.
    int32_t m_shadowMask;
    // The mask was computed from a bounding box.
    bool_t m_hasBounds;
};

class VulkanDraw3DClearDepthBufferCommand : public VulkanDraw3DCommand {
public:
    VulkanDraw3DClearDepthBufferCommand();

    const String& getClassName() const override;
    uint32_t getID() const override { return VEK_DEVICE_DRAW_3D_CLEAR_DEPTH_BUFFER; }

    // Frame pixels, already clipped to the scissor; never empty once queued.
    Rect<int> m_clearRect;
    float m_clearDepth;
};

}  // namespace vek

#endif
