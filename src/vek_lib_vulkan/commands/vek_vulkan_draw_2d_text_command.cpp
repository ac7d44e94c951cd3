/*
 * Holds one queued 2D text draw: its attributes, glyph and selection rectangles, cursor, font
 * face, glyph atlas, geometry buffers and descriptor sets. Most of the code is the teardown, which
 * returns index arrays and recycled descriptor pools to the device where it can and frees them
 * itself otherwise. The command keeps its own reference to the device and gives it up last.
 * placeCursorRect changes the cursor of an existing command without building the rest anew.
 */
#include "vek_lib_vulkan/commands/vek_vulkan_draw_2d_text_command.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_lib_vulkan.h"
#include "vek_common/materials/vek_i_drawing_attribute.h"
#include "vek_common/object/vek_counted_reference.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_buffer.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"
#include "vek_lib_vulkan/fonts/vek_vulkan_font_face.h"
#include "vek_lib_vulkan/textures/vek_vulkan_image_texture_2d.h"

namespace {

// The rectangles made alone are deleted; those of p_blocks go with them.
void textCommandFreeRects(vek::Array<vek::Rect<float>*>& p_rects, const vek::VulkanTextRectBlocks* p_blocks)
{
    // A null p_blocks means that every rectangle was made alone. With blocks, each pointer is
    // looked up first: of three rectangles, two of them inside blocks, only the third is deleted,
    // since deleting a pointer into a block would corrupt the heap.
    for (size_t i = 0; i < p_rects.getSize(); ++i) {
        vek::Rect<float>* rect = p_rects.getData()[i];
        if (p_blocks == nullptr || !p_blocks->holds(rect)) {
            delete rect;
        }
    }
    // Clearing removes the pointers only, so the rectangles have to be dealt with before it.
    p_rects.clear();
}

}  // namespace

namespace vek {

// The cursor pair starts without a descriptor set, and placeCursorRect refuses to work until it
// has one.
VulkanDraw2DTextCommand::VulkanDraw2DTextCommand()
    : m_bitmapTextAttribute(nullptr),
      m_pathTextAttribute(nullptr),
      m_cursorAttribute(nullptr),
      m_selectionAttribute(nullptr),
      m_graphicsDevice(nullptr),
      m_fontFace(nullptr),
      m_vkDescriptorPool(VK_NULL_HANDLE),
      m_vkDescriptorSets(nullptr),
      m_descriptorSetsCount(0),
      m_descriptorSetsCursorRect(nullptr, 0xFFFFFFFEu),
      m_descriptorSetsSelectionRects(nullptr, nullptr),
      m_cursorRect(nullptr),
      m_cursorQuadIndex(0),
      m_selectionQuadIndex(0),
      m_vertexBuffer(nullptr),
      m_indexBuffer(nullptr),
      m_glyphAtlasSet(nullptr),
      m_glyphAtlas(nullptr),
      m_glyphAtlasDraw(0),
      m_hasTransform(0),
      m_textureWidth(0),
      m_textureHeight(0),
      m_recycledSets(nullptr),
      m_recycledSetCount(0),
      m_hasColorGlyph(0)
{
}

VulkanDraw2DTextCommand::~VulkanDraw2DTextCommand()
{
    vek_releaseCountedReference(m_bitmapTextAttribute);
    vek_releaseCountedReference(m_pathTextAttribute);
    vek_releaseCountedReference(m_cursorAttribute);
    vek_releaseCountedReference(m_selectionAttribute);

    // Each entry pairs a descriptor set with a counted array of glyph indices. Only the arrays are
    // dealt with here; the sets go with their pool further down.
    for (HashMap<unsigned int, Pair<VkDescriptorSet_T*, Array<unsigned int>*>>::iterator it =
             m_descriptorSetsGlyphs.begin();
         it != m_descriptorSetsGlyphs.end(); ++it) {
        // Both branches below rely on the array being there, so an entry must never be stored
        // without one.
        VEK_ASSERT(it->m_second.m_second != NULL);
        if (m_graphicsDevice != nullptr) {
            // The command's reference passes to the device here, which is why no release follows.
            m_graphicsDevice->m_recycledGlyphIndexArrays.giveBack(it->m_second.m_second);
        } else {
            it->m_second.m_second->release();
        }
    }
    m_descriptorSetsGlyphs.clear();
    // The selection's index array is released directly, not handed back for reuse like the glyph
    // arrays.
    vek_releaseCountedReference(m_descriptorSetsSelectionRects.m_second);

    // Has to run while m_glyphRectBlocks still exists, as the blocks are asked which rectangles
    // are theirs. They are destroyed as a member after this body.
    textCommandFreeRects(m_glyphRects, &m_glyphRectBlocks);
    m_glyphCodes.clear();
    delete m_cursorRect;
    m_cursorRect = nullptr;
    // Selection rectangles do not come from blocks, so each one is deleted.
    textCommandFreeRects(m_selectionRects, nullptr);

    // Destroying the pool frees every set of the command; a recycled pool
    // goes back to the device with its sets.
    delete[] m_vkDescriptorSets;
    m_vkDescriptorSets = nullptr;
    // A non-null m_recycledSets marks a pool that is to be reused. Pool, set array and set count
    // travel together, and the pool must then not be destroyed here, as the next user takes it
    // over with its sets still allocated.
    if (m_recycledSets != nullptr) {
        VulkanRecycledDescriptorPool recycled;
        recycled.m_pool = m_vkDescriptorPool;
        recycled.m_sets = m_recycledSets;
        recycled.m_setCount = m_recycledSetCount;
        if (m_graphicsDevice != nullptr) {
            m_graphicsDevice->m_recycledTextPools.giveBack(m_graphicsDevice->m_vk, m_graphicsDevice->m_vkDevice,
                                                           recycled);
        } else {
            delete[] m_recycledSets;
        }
        m_recycledSets = nullptr;
        m_recycledSetCount = 0;
    } else if (m_graphicsDevice != nullptr && m_vkDescriptorPool != VK_NULL_HANDLE &&
               m_graphicsDevice->m_vkDevice != VK_NULL_HANDLE) {
        // A pool that is not recycled is destroyed, and this also frees the sets that the glyph
        // map, cursor and selection referred to.
        m_graphicsDevice->m_vk.vkDestroyDescriptorPool(m_graphicsDevice->m_vkDevice, m_vkDescriptorPool, nullptr);
    }
    m_vkDescriptorPool = VK_NULL_HANDLE;

    vek_releaseCountedReference(m_fontFace);
    // Only cleared, with no release of its own, before the atlas goes.
    m_glyphAtlasSet = nullptr;
    vek_releaseCountedReference(m_glyphAtlas);
    vek_releaseCountedReference(m_vertexBuffer);
    vek_releaseCountedReference(m_indexBuffer);
    // Must stay last: the steps above reach the recycling stores and Vulkan entry points through
    // this pointer, and dropping the reference may end the device.
    vek_releaseCountedReference(m_graphicsDevice);
}

const String& VulkanDraw2DTextCommand::getClassName() const
{
    static const String s_name("VulkanDraw2DTextCommand");
    return s_name;
}

const GUID_t& VulkanDraw2DTextCommand::getClassGUID() const
{
    return VEK_VULKAN_DRAW_2D_TEXT_COMMAND_CLASS_GUID;
}

bool_t VulkanDraw2DTextCommand::findClassGUID(const GUID_t& p_guid) const
{
    // Answers for its own GUID, which differs from the one the other Vulkan 2D records share, and
    // leaves the rest to the base text record.
    return p_guid == VEK_VULKAN_DRAW_2D_TEXT_COMMAND_CLASS_GUID ? 1 : DeviceDraw2DTextCommand::findClassGUID(p_guid);
}

IDrawingAttribute* VulkanDraw2DTextCommand::getBitmapTextAttribute(bool_t p_addRef) const
{
    // As with the other attribute getters here, p_addRef 0 lends the pointer without a reference
    // for the caller to release.
    return vek_getCountedReference(m_bitmapTextAttribute, p_addRef);
}

void VulkanDraw2DTextCommand::setBitmapTextAttribute(IDrawingAttribute* p_attribute)
{
    vek_replaceCountedReference(m_bitmapTextAttribute, p_attribute);
}

IDrawingAttribute* VulkanDraw2DTextCommand::getPathTextAttribute(bool_t p_addRef) const
{
    return vek_getCountedReference(m_pathTextAttribute, p_addRef);
}

void VulkanDraw2DTextCommand::setPathTextAttribute(IDrawingAttribute* p_attribute)
{
    vek_replaceCountedReference(m_pathTextAttribute, p_attribute);
}

IDrawingAttribute* VulkanDraw2DTextCommand::getCursorAttribute(bool_t p_addRef) const
{
    return vek_getCountedReference(m_cursorAttribute, p_addRef);
}

void VulkanDraw2DTextCommand::setCursorAttribute(IDrawingAttribute* p_attribute)
{
    vek_replaceCountedReference(m_cursorAttribute, p_attribute);
}

IDrawingAttribute* VulkanDraw2DTextCommand::getSelectionAttribute(bool_t p_addRef) const
{
    return vek_getCountedReference(m_selectionAttribute, p_addRef);
}

void VulkanDraw2DTextCommand::setSelectionAttribute(IDrawingAttribute* p_attribute)
{
    vek_replaceCountedReference(m_selectionAttribute, p_attribute);
}

// Moves the cursor of a command that already has a descriptor set for it. Returns 1 when the
// rectangle was placed, and 0 with nothing changed when there is no such set.
bool_t VulkanDraw2DTextCommand::placeCursorRect(const Rect<float>& p_rect)
{
    if (m_descriptorSetsCursorRect.m_first == nullptr) {
        return 0;
    }
    m_descriptorSetsCursorRect.m_second = 0;
    delete m_cursorRect;
    // The command owns this copy, so the caller's rectangle need not outlive the call; the
    // destructor deletes it.
    m_cursorRect = new Rect<float>(p_rect);
    return 1;
}

}  // namespace vek
