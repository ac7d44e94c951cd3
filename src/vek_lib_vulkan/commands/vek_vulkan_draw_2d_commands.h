// The Vulkan device's 2D draw records (set clip, restore clip, line,
// rectangle, path buffer): the arguments of a queued draw plus what the
// recording of the command buffer needs later (the transform lifted to 4x4,
// descriptor-set indices, texture sizes it writes back). Attributes and the
// path buffer are held with one counted reference each.
//
// Other names: some users call m_hasTransform and m_transform
// m_hasTransform4x4 and m_transform4x4.
#ifndef VEK_LIB_VULKAN_COMMANDS_VEK_VULKAN_DRAW_2D_COMMANDS_H
#define VEK_LIB_VULKAN_COMMANDS_VEK_VULKAN_DRAW_2D_COMMANDS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/geometry/vek_rect.h"
#include "vek_common/math/vek_vector2.h"
#include "vek_common/math/vek_matrix3x3.h"
#include "vek_common/math/vek_matrix4x4.h"
#include "vek_common/rendering/vek_device_draw_commands.h"

#include <cstdint>

namespace vek {

class IDrawingAttribute;
class VulkanPathBuffer;

// The 4x4 form of an affine 2D transform: the linear part and the
// translation kept, z and w passed through.
Matrix4x4<float> vek_vulkanLiftTransform2D(const Matrix3x3<float>& p_transform);

class VulkanDraw2DCommand : public DeviceDraw2DCommand {
public:
    VulkanDraw2DCommand();

    const String& getClassName() const override;
    // The one GUID of every Vulkan 2D record.
    const GUID_t& getClassGUID() const override;
    // The Vulkan record GUID, else the base record's answer.
    bool_t findClassGUID(const GUID_t& p_guid) const override;

    bool_t m_hasTransform;
    Matrix4x4<float> m_transform;
};

// Set (kind 1) and restore (kind 2) share their fields.
class VulkanDraw2DSetClipRectCommand : public VulkanDraw2DCommand {
public:
    VulkanDraw2DSetClipRectCommand();

    const String& getClassName() const override;
    uint32_t getID() const override { return VEK_DEVICE_DRAW_2D_SET_CLIP_RECT; }

    Rect<float> m_clipRect;
    uint32_t m_descriptorSetIndex;
};

class VulkanDraw2DRestoreClipRectCommand : public VulkanDraw2DCommand {
public:
    VulkanDraw2DRestoreClipRectCommand();

    const String& getClassName() const override;
    uint32_t getID() const override { return VEK_DEVICE_DRAW_2D_RESTORE_CLIP_RECT; }

    Rect<float> m_clipRect;
    uint32_t m_descriptorSetIndex;
};

class VulkanDraw2DLineCommand : public VulkanDraw2DCommand {
public:
    VulkanDraw2DLineCommand();
    // Releases the stroke attribute.
    ~VulkanDraw2DLineCommand() override;

    const String& getClassName() const override;
    uint32_t getID() const override { return VEK_DEVICE_DRAW_2D_LINE; }

    // With p_addRef 1 and an attribute held, the caller gets a reference of its own.
    virtual IDrawingAttribute* getStrokeAttribute(bool_t p_addRef) const;
    // Holds the new attribute (null: none) with a reference, the old one released.
    virtual void setStrokeAttribute(IDrawingAttribute* p_attribute);

    IDrawingAttribute* m_strokeAttribute;
    Rect<float> m_bounds;
    Vector2<float> m_start;
    Vector2<float> m_end;
    double m_width;
    bool_t m_lineFlag;
    uint32_t m_textureWidth;
    uint32_t m_textureHeight;
    uint32_t m_descriptorSetIndex;
};

class VulkanDraw2DRectCommand : public VulkanDraw2DCommand {
public:
    VulkanDraw2DRectCommand();
    // Releases the fill attribute, then the stroke attribute.
    ~VulkanDraw2DRectCommand() override;

    const String& getClassName() const override;
    uint32_t getID() const override { return VEK_DEVICE_DRAW_2D_RECT; }

    virtual IDrawingAttribute* getFillAttribute(bool_t p_addRef) const;
    virtual void setFillAttribute(IDrawingAttribute* p_attribute);
    virtual IDrawingAttribute* getStrokeAttribute(bool_t p_addRef) const;
    virtual void setStrokeAttribute(IDrawingAttribute* p_attribute);

    IDrawingAttribute* m_fillAttribute;
    IDrawingAttribute* m_strokeAttribute;
    Rect<float> m_bounds;
    Rect<float> m_rect;
    uint32_t m_fillTextureWidth;
    uint32_t m_fillTextureHeight;
    uint32_t m_strokeTextureWidth;
    uint32_t m_strokeTextureHeight;
    uint32_t m_fillDescriptorSetIndex;
    uint32_t m_strokeDescriptorSetIndex;
};

class VulkanDraw2DPathBufferCommand : public VulkanDraw2DCommand {
public:
    VulkanDraw2DPathBufferCommand();
    // Releases the fill attribute, the stroke attribute, then the path buffer.
    ~VulkanDraw2DPathBufferCommand() override;

    const String& getClassName() const override;
    uint32_t getID() const override { return VEK_DEVICE_DRAW_2D_PATH_BUFFER; }

    virtual IDrawingAttribute* getFillAttribute(bool_t p_addRef) const;
    virtual void setFillAttribute(IDrawingAttribute* p_attribute);
    virtual IDrawingAttribute* getStrokeAttribute(bool_t p_addRef) const;
    virtual void setStrokeAttribute(IDrawingAttribute* p_attribute);
    // Holds the new path buffer (null: none) with a reference, the old one released.
    void setPathBuffer(VulkanPathBuffer* p_pathBuffer);

    IDrawingAttribute* m_fillAttribute;
    IDrawingAttribute* m_strokeAttribute;
    VulkanPathBuffer* m_pathBuffer;
    // Written by the recording: the path's bounds grown by the stroke.
    Rect<float> m_bounds;
    uint32_t m_fillTextureWidth;
    uint32_t m_fillTextureHeight;
    uint32_t m_strokeTextureWidth;
    uint32_t m_strokeTextureHeight;
    uint32_t m_fillDescriptorSetIndex;
    uint32_t m_strokeDescriptorSetIndex;
};

}  // namespace vek

#endif
