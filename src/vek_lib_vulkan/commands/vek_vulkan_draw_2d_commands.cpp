/*
 * Implements the queued 2D draw records and the lifting of their transforms to 4x4. A record is
 * filled when a draw is queued and read later by the recording, so it holds counted references to
 * its attributes and path buffer until it is destroyed. The records share one class GUID through
 * their common base; their kind is told by getID and their name by getClassName.
 */
#include "vek_lib_vulkan/commands/vek_vulkan_draw_2d_commands.h"

#include "vek_common/guids/vek_class_guids_lib_vulkan.h"
#include "vek_common/materials/vek_i_drawing_attribute.h"
#include "vek_common/object/vek_counted_reference.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_path_buffer.h"

namespace vek {

// Works on matrices stored in groups of three and four values, with the translation in the last
// group. A scale by 2 with translation (10, 20) has s[0] = s[4] = 2, s[6] = 10 and s[7] = 20, and
// takes the point (3, 4) to (16, 28) before and after lifting.
Matrix4x4<float> vek_vulkanLiftTransform2D(const Matrix3x3<float>& p_transform)
{
    Matrix4x4<float> lifted;
    // Only eight of the sixteen elements are set below; the others must be 0, or z and w would mix
    // with x and y.
    for (int i = 0; i < 16; ++i) {
        lifted.v[i] = 0.0f;
    }
    const float* s = p_transform.v;
    // Elements 2, 5 and 8 of the source are not read, so a projective part would be lost: the
    // input has to be affine.
    lifted.v[0] = s[0];
    lifted.v[1] = s[1];
    lifted.v[4] = s[3];
    lifted.v[5] = s[4];
    lifted.v[12] = s[6];
    lifted.v[13] = s[7];
    // These two ones pass z and w through unchanged.
    lifted.v[10] = 1.0f;
    lifted.v[15] = 1.0f;
    return lifted;
}

// Defines getClassName for one record class. The name is the macro argument turned into text,
// built on the first call and kept for the program's life, so the returned reference stays valid.
#define VEK_VULKAN_DRAW_2D_CLASS_NAME(p_class)        \
    const String& p_class::getClassName() const       \
    {                                                 \
        static const String s_name(#p_class);         \
        return s_name;                                \
    }

VulkanDraw2DCommand::VulkanDraw2DCommand() : m_hasTransform(0)
{
}

VEK_VULKAN_DRAW_2D_CLASS_NAME(VulkanDraw2DCommand)

const GUID_t& VulkanDraw2DCommand::getClassGUID() const
{
    return VEK_VULKAN_DRAW_2D_COMMAND_CLASS_GUID;
}

bool_t VulkanDraw2DCommand::findClassGUID(const GUID_t& p_guid) const
{
    // The derived records do not override this, so a match tells that a record is a Vulkan 2D one
    // but not which kind; check getID before casting to a derived class.
    return p_guid == VEK_VULKAN_DRAW_2D_COMMAND_CLASS_GUID ? 1 : DeviceDraw2DCommand::findClassGUID(p_guid);
}

// The index 0 is no mark for "none": takeDescriptorSetIndex of the 2D command buffer hands out 0
// as its first index.
VulkanDraw2DSetClipRectCommand::VulkanDraw2DSetClipRectCommand() : m_descriptorSetIndex(0)
{
}

VEK_VULKAN_DRAW_2D_CLASS_NAME(VulkanDraw2DSetClipRectCommand)

VulkanDraw2DRestoreClipRectCommand::VulkanDraw2DRestoreClipRectCommand() : m_descriptorSetIndex(0)
{
}

VEK_VULKAN_DRAW_2D_CLASS_NAME(VulkanDraw2DRestoreClipRectCommand)

VulkanDraw2DLineCommand::VulkanDraw2DLineCommand()
    : m_strokeAttribute(nullptr),
      m_width(0.0),
      m_lineFlag(0),
      m_textureWidth(0),
      m_textureHeight(0),
      m_descriptorSetIndex(0)
{
}

VulkanDraw2DLineCommand::~VulkanDraw2DLineCommand()
{
    vek_releaseCountedReference(m_strokeAttribute);
}

VEK_VULKAN_DRAW_2D_CLASS_NAME(VulkanDraw2DLineCommand)

IDrawingAttribute* VulkanDraw2DLineCommand::getStrokeAttribute(bool_t p_addRef) const
{
    // With p_addRef 0 the pointer is borrowed and good only while the record still holds the
    // attribute.
    return vek_getCountedReference(m_strokeAttribute, p_addRef);
}

void VulkanDraw2DLineCommand::setStrokeAttribute(IDrawingAttribute* p_attribute)
{
    vek_replaceCountedReference(m_strokeAttribute, p_attribute);
}

// Fill and stroke have separate texture sizes and set indices, so that each can be drawn with its
// own attribute.
VulkanDraw2DRectCommand::VulkanDraw2DRectCommand()
    : m_fillAttribute(nullptr),
      m_strokeAttribute(nullptr),
      m_fillTextureWidth(0),
      m_fillTextureHeight(0),
      m_strokeTextureWidth(0),
      m_strokeTextureHeight(0),
      m_fillDescriptorSetIndex(0),
      m_strokeDescriptorSetIndex(0)
{
}

VulkanDraw2DRectCommand::~VulkanDraw2DRectCommand()
{
    vek_releaseCountedReference(m_fillAttribute);
    vek_releaseCountedReference(m_strokeAttribute);
}

VEK_VULKAN_DRAW_2D_CLASS_NAME(VulkanDraw2DRectCommand)

IDrawingAttribute* VulkanDraw2DRectCommand::getFillAttribute(bool_t p_addRef) const
{
    return vek_getCountedReference(m_fillAttribute, p_addRef);
}

void VulkanDraw2DRectCommand::setFillAttribute(IDrawingAttribute* p_attribute)
{
    vek_replaceCountedReference(m_fillAttribute, p_attribute);
}

IDrawingAttribute* VulkanDraw2DRectCommand::getStrokeAttribute(bool_t p_addRef) const
{
    return vek_getCountedReference(m_strokeAttribute, p_addRef);
}

void VulkanDraw2DRectCommand::setStrokeAttribute(IDrawingAttribute* p_attribute)
{
    vek_replaceCountedReference(m_strokeAttribute, p_attribute);
}

VulkanDraw2DPathBufferCommand::VulkanDraw2DPathBufferCommand()
    : m_fillAttribute(nullptr),
      m_strokeAttribute(nullptr),
      m_pathBuffer(nullptr),
      m_fillTextureWidth(0),
      m_fillTextureHeight(0),
      m_strokeTextureWidth(0),
      m_strokeTextureHeight(0),
      m_fillDescriptorSetIndex(0),
      m_strokeDescriptorSetIndex(0)
{
}

// A path buffer whose user let go of it while the draw was queued lives on until this release.
VulkanDraw2DPathBufferCommand::~VulkanDraw2DPathBufferCommand()
{
    vek_releaseCountedReference(m_fillAttribute);
    vek_releaseCountedReference(m_strokeAttribute);
    vek_releaseCountedReference(m_pathBuffer);
}

VEK_VULKAN_DRAW_2D_CLASS_NAME(VulkanDraw2DPathBufferCommand)

IDrawingAttribute* VulkanDraw2DPathBufferCommand::getFillAttribute(bool_t p_addRef) const
{
    return vek_getCountedReference(m_fillAttribute, p_addRef);
}

void VulkanDraw2DPathBufferCommand::setFillAttribute(IDrawingAttribute* p_attribute)
{
    vek_replaceCountedReference(m_fillAttribute, p_attribute);
}

IDrawingAttribute* VulkanDraw2DPathBufferCommand::getStrokeAttribute(bool_t p_addRef) const
{
    return vek_getCountedReference(m_strokeAttribute, p_addRef);
}

void VulkanDraw2DPathBufferCommand::setStrokeAttribute(IDrawingAttribute* p_attribute)
{
    vek_replaceCountedReference(m_strokeAttribute, p_attribute);
}

void VulkanDraw2DPathBufferCommand::setPathBuffer(VulkanPathBuffer* p_pathBuffer)
{
    vek_replaceCountedReference(m_pathBuffer, p_pathBuffer);
}

}  // namespace vek
