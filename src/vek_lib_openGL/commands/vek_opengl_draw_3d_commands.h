// The OpenGL device's 3D command records: an indexed triangle draw of a
// vertex buffer with a material (kind 1) and a depth clear of a pixel
// rectangle (kind 2). Every record answers the one OpenGL 3D record GUID;
// getID tells them apart. Buffers and the material are held with one
// counted reference each.
#ifndef VEK_LIB_OPENGL_COMMANDS_VEK_OPENGL_DRAW_3D_COMMANDS_H
#define VEK_LIB_OPENGL_COMMANDS_VEK_OPENGL_DRAW_3D_COMMANDS_H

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

class OpenGLDraw3DCommand : public DeviceDraw3DCommand {
public:
    OpenGLDraw3DCommand();

    const String& getClassName() const override;
    const GUID_t& getClassGUID() const override;
    // The OpenGL record GUID, else the base record's answer.
    bool_t findClassGUID(const GUID_t& p_guid) const override;

    bool_t m_hasTransform;
    Matrix4x4<float> m_transformMatrix;
};

class OpenGLDraw3DVertexBufferCommand : public OpenGLDraw3DCommand {
public:
    OpenGLDraw3DVertexBufferCommand();
    // Releases the material, the buffers and the storage buffer.
    ~OpenGLDraw3DVertexBufferCommand() override;

    const String& getClassName() const override;
    uint32_t getID() const override { return VEK_DEVICE_DRAW_3D_VERTEX_BUFFER; }

    // With p_addRef 1 and a material held, the caller gets a reference of its own.
    virtual IMaterialGraphicsAttribute* getMaterial(bool_t p_addRef) const;
    // Holds the new material (null: none) with a reference, the old one released.
    virtual void setMaterial(IMaterialGraphicsAttribute* p_material);

    IMaterialGraphicsAttribute* m_material;
    IDeviceVertexBuffer* m_vertexBuffer;
    IDeviceIndexBuffer* m_indexBuffer;
    uint32_t m_firstIndex;
    // 0: up to the end of the index buffer.
    uint32_t m_indexCount;
    // The bone matrices.
    IDeviceStorageBuffer* m_storageBuffer;
    // Bit k: drawn into shadow view k; VEK_SHADOW_MASK_EVERY_VIEW without
    // bounds of its own.
    uint32_t m_shadowViewMask;
    // Recorded with bounds and neither a uniform nor a storage buffer.
    bool_t m_shadowCacheable;
};

class OpenGLDraw3DClearDepthBufferCommand : public OpenGLDraw3DCommand {
public:
    OpenGLDraw3DClearDepthBufferCommand();

    const String& getClassName() const override;
    uint32_t getID() const override { return VEK_DEVICE_DRAW_3D_CLEAR_DEPTH_BUFFER; }

    // Pixels of the render target, clipped to the scissor at recording.
    Rect<int> m_clearRect;
    float m_depth;
};

}  // namespace vek

#endif
