// The descriptor sets of a text record: one per code whose glyph has a
// texture, one for the cursor, one for the selection and one for the font
// face's glyph atlas, all from a pool only the record uses while it lives:
// one of the device's recycled pools (whose sets are allocated already),
// else a new one that goes back to the device with the record. Every
// binding of each set is written (the bindings the set's content leaves out
// get the device's empty resources).
#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_lib_vulkan.h"
#include "vek_common/materials/vek_i_drawing_attribute.h"
#include "vek_common/object/vek_counted_reference.h"
#include "vek_common/rendering/vek_i_device_font_face.h"
#include "vek_common/rendering/vek_i_graphics_device.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_storage_buffer.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_uniform_buffer.h"
#include "vek_lib_vulkan/commands/vek_vulkan_command_buffer_2d.h"
#include "vek_lib_vulkan/commands/vek_vulkan_draw_2d_text_command.h"
#include "vek_lib_vulkan/device/vek_vulkan_material_set_pool.h"
#include "vek_lib_vulkan/device/vek_vulkan_recycled_descriptor_pools.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"
#include "vek_lib_vulkan/fonts/vek_vulkan_font_face.h"
#include "vek_lib_vulkan/fonts/vek_vulkan_glyph_atlas.h"
#include "vek_lib_vulkan/materials/vek_vulkan_descriptor_set_completion.h"
#include "vek_lib_vulkan/textures/vek_vulkan_image_texture_2d.h"

namespace {

// What every set of one record shares.
struct TextSetSources {
    vek::VulkanUniformBuffer* m_environment;
    vek::VulkanUniformBuffer* m_transform;
    vek::VulkanStorageBuffer* m_contours;
    vek::VulkanStorageBuffer* m_segments;
    vek::VulkanImageTexture2D* m_empty;
};

// The buffer's bytes at p_binding when it has a Vulkan buffer.
template <typename B>
void textResourcesBufferIfMade(vek::VulkanSetWrites& p_writes, uint32_t p_binding, VkDescriptorType p_type,
                               const B* p_buffer)
{
    if (p_buffer != nullptr && p_buffer->getVkBuffer() != VK_NULL_HANDLE) {
        p_writes.buffer(p_binding, p_type, p_buffer->getVkBuffer(), p_buffer->getBufferSize(),
                        p_buffer->getBufferOffset());
    }
}

vek::VulkanUniformBuffer* textResourcesUniform(vek::IDeviceUniformBuffer* p_buffer)
{
    return const_cast<vek::VulkanUniformBuffer*>(vek::vek_classObjectOf<vek::VulkanUniformBuffer>(p_buffer));
}

vek::VulkanStorageBuffer* textResourcesStorage(vek::IDeviceStorageBuffer* p_buffer)
{
    return const_cast<vek::VulkanStorageBuffer*>(vek::vek_classObjectOf<vek::VulkanStorageBuffer>(p_buffer));
}

// The glyph's texture when it can be bound, else null.
vek::VulkanImageTexture2D* textResourcesGlyphTexture(const vek::VulkanGlyph* p_glyph)
{
    if (p_glyph == nullptr || p_glyph->m_texture == nullptr || p_glyph->m_texture->m_vkImageView == VK_NULL_HANDLE) {
        return nullptr;
    }
    return p_glyph->m_texture;
}

// Sets allocated by one vkAllocateDescriptorSets and written by one
// vkUpdateDescriptorSets.
const uint32_t g_textSetsPerBatch = 16;

// The writes of sets that share one list of writes but the texture at
// binding 6, gathered for one vkUpdateDescriptorSets. The shared list (and
// the infos it points to) stays where it is until the writes are flushed.
struct TextGlyphSetBatch {
    vek::VulkanGraphicsDevice& m_device;
    const vek::VulkanSetWrites& m_shared;
    // The shared list is filled and m_textureWrite is its binding 6 write.
    bool_t m_ready = 0;
    uint32_t m_textureWrite = 0;
    VkWriteDescriptorSet m_writes[g_textSetsPerBatch * 2 * vek::VEK_VULKAN_SET_BINDINGS];
    VkDescriptorImageInfo m_textures[g_textSetsPerBatch];
    uint32_t m_sets = 0;
    uint32_t m_count = 0;

    TextGlyphSetBatch(vek::VulkanGraphicsDevice& p_device, const vek::VulkanSetWrites& p_shared)
        : m_device(p_device), m_shared(p_shared)
    {
    }

    void add(VkDescriptorSet p_set, const vek::VulkanImageTexture2D* p_texture)
    {
        if (m_sets == g_textSetsPerBatch) {
            flush();
        }
        VkDescriptorImageInfo& texture = m_textures[m_sets++];
        texture = m_shared.m_imageInfos[0];
        texture.imageView = p_texture->m_vkImageView;
        texture.imageLayout = static_cast<VkImageLayout>(p_texture->m_vkImageLayout);
        for (uint32_t i = 0; i < m_shared.m_count; ++i) {
            VkWriteDescriptorSet& write = m_writes[m_count++];
            write = m_shared.m_writes[i];
            write.dstSet = p_set;
            if (i == m_textureWrite) {
                write.pImageInfo = &texture;
            }
        }
    }

    void flush()
    {
        if (m_count > 0) {
            m_device.m_vk.vkUpdateDescriptorSets(m_device.m_vkDevice, m_count, m_writes, 0, nullptr);
        }
        m_sets = 0;
        m_count = 0;
    }
};

// A new pool for a record of p_sets sets, its set count rounded up so that
// it serves later records of a few more sets too, with every set allocated
// at once. When the sets cannot be allocated together the pool is the
// record's alone (no sets in p_pool): the record allocates its sets one by
// one and destroys the pool. The result of vkCreateDescriptorPool.
VkResult textResourcesNewPool(vek::VulkanGraphicsDevice& p_device, uint32_t p_sets,
                            vek::VulkanRecycledDescriptorPool& p_pool)
{
    const uint32_t made = (p_sets + g_textSetsPerBatch - 1) / g_textSetsPerBatch * g_textSetsPerBatch;
    p_pool = vek::VulkanRecycledDescriptorPool();
    const VkResult result =
        vek::vek_vulkanCreateMaterialSetPool(p_device.m_vk, p_device.m_vkDevice, made, p_pool.m_pool);
    if (result != VK_SUCCESS) {
        return result;
    }
    vek::Array<VkDescriptorSetLayout> layouts;
    if (!layouts.resize(made)) {
        return VK_SUCCESS;
    }
    for (uint32_t i = 0; i < made; ++i) {
        layouts.getData()[i] = p_device.m_vkDescriptorSetLayout;
    }
    VkDescriptorSetAllocateInfo allocateInfo = {};
    allocateInfo.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_SET_ALLOCATE_INFO;
    allocateInfo.descriptorPool = p_pool.m_pool;
    allocateInfo.descriptorSetCount = made;
    allocateInfo.pSetLayouts = layouts.getData();
    VkDescriptorSet* sets = new VkDescriptorSet[made]();
    if (p_device.m_vk.vkAllocateDescriptorSets(p_device.m_vkDevice, &allocateInfo, sets) != VK_SUCCESS) {
        delete[] sets;
        return VK_SUCCESS;
    }
    p_pool.m_sets = sets;
    p_pool.m_setCount = made;
    return VK_SUCCESS;
}

}  // namespace

namespace vek {

void VulkanGraphicsDevice::cmdDraw2DTextPrepareResources(IDeviceCommandBuffer2D* p_commandBuffer,
                                                         DeviceDraw2DTextCommand* p_command,
                                                         IDeviceFontFace* p_fontFace,
                                                         const HashMap<unsigned int, unsigned int>& p_glyphs)
{
    if (!m_initialized) {
        VEK_LOG_WARN("This graphics device has not been initialized yet. Unable to prepare resources");
        return;
    }
    if (!mayQueueDraw2D(p_commandBuffer, __PRETTY_FUNCTION__)) {
        return;
    }
    VulkanCommandBuffer2D* commandBuffer = queuingCommandBuffer2D(p_commandBuffer, __PRETTY_FUNCTION__);
    if (commandBuffer == nullptr) {
        return;
    }
    if (p_command == nullptr) {
        VEK_LOG_WARN("The argument command is NULL");
        return;
    }
    if (!p_command->findClassGUID(VEK_VULKAN_DRAW_2D_TEXT_COMMAND_CLASS_GUID)) {
        VEK_LOG_WARN("The argument command:0x%p is not a Vulkan draw 2d text command", static_cast<void*>(p_command));
        return;
    }
    VulkanDraw2DTextCommand* command = static_cast<VulkanDraw2DTextCommand*>(p_command);
    if (p_fontFace == nullptr) {
        VEK_LOG_WARN("The argument fontFace is NULL. Unable to prepare resources");
        return;
    }
    if (static_cast<IObject*>(p_fontFace->getGraphicsDevice(0)) != outermostDevice()) {
        VEK_LOG_WARN("Device font face has been created by a different graphics device. Unable to prepare resources");
        return;
    }
    VEK_ASSERT(p_fontFace->findClassGUID(VEK_VULKAN_FONT_FACE_CLASS_GUID));
    VulkanFontFace* fontFace = const_cast<VulkanFontFace*>(vek_classObjectOf<VulkanFontFace>(p_fontFace));
    VEK_ASSERT(fontFace != NULL);
    // The pool goes with the device that made the record, and a second
    // preparation would lose the first one's pool and index arrays.
    if (command->m_graphicsDevice != this) {
        VEK_LOG_WARN("The argument command:0x%p has been created by a different graphics device. Unable to prepare "
                     "resources",
                     static_cast<void*>(p_command));
        return;
    }
    if (command->m_vkDescriptorSets != nullptr || command->m_vkDescriptorPool != VK_NULL_HANDLE ||
        command->m_fontFace != nullptr) {
        VEK_LOG_WARN("The argument command:0x%p has been prepared already", static_cast<void*>(p_command));
        return;
    }

    TextSetSources sources;
    sources.m_environment = textResourcesUniform(commandBuffer->m_environmentDeviceUniformBuffer);
    sources.m_transform = textResourcesUniform(command->getUniformBuffer(0));
    if (sources.m_transform == nullptr) {
        sources.m_transform = textResourcesUniform(m_defaultTransformUniformBuffer);
    }
    sources.m_contours = textResourcesStorage(m_emptyPathContoursStorageBuffer);
    sources.m_segments = textResourcesStorage(m_emptyPathSegmentsStorageBuffer);
    sources.m_empty = const_cast<VulkanImageTexture2D*>(vek_classObjectOf<VulkanImageTexture2D>(m_emptyImageTexture2D));
    // Bindings 0, 1, 6 and 7 cannot be left out of a set.
    if (sources.m_environment == nullptr || sources.m_environment->getVkBuffer() == VK_NULL_HANDLE ||
        sources.m_transform == nullptr || sources.m_transform->getVkBuffer() == VK_NULL_HANDLE ||
        sources.m_empty == nullptr || sources.m_empty->m_vkImageView == VK_NULL_HANDLE ||
        m_vkFontSampler == VK_NULL_HANDLE || m_vkLinearSampler == VK_NULL_HANDLE) {
        VEK_LOG_WARN("The environment and transform buffers, the empty texture and the samplers are required. Unable "
                     "to prepare resources");
        return;
    }

    IDrawingAttribute* glyphAttribute = command->m_bitmapTextAttribute;
    VulkanUniformBuffer* glyphBuffer =
        glyphAttribute != nullptr ? textResourcesUniform(glyphAttribute->getMutableDeviceUniformBuffer(0)) : nullptr;
    IDrawingAttribute* cursorAttribute = command->m_cursorAttribute;
    IDrawingAttribute* selectionAttribute = command->m_selectionAttribute;
    const TextPage* page = command->getTextPage();
    const bool_t cursor = page != nullptr && page->enableCursor && cursorAttribute != nullptr &&
                          cursorAttribute->getMutableDeviceMaterial(0) != nullptr;
    const bool_t selection = page != nullptr && page->enableSelection && selectionAttribute != nullptr &&
                             selectionAttribute->getMutableDeviceMaterial(0) != nullptr;

    // The glyphs also go to the face's atlas, which gets a set of its own.
    Array<uint32_t> codes;
    for (HashMap<unsigned int, unsigned int>::const_iterator it = p_glyphs.begin(); it != p_glyphs.end(); ++it) {
        codes.pushBack(it->m_second);
    }
    vek_vulkanPlaceGlyphsInAtlas(*this, *fontFace, codes.getData(), codes.getSize());
    VulkanImageTexture2D* atlas = fontFace->m_glyphAtlas.m_texture;
    if (atlas != nullptr && (codes.isEmpty() || atlas->m_vkImageView == VK_NULL_HANDLE)) {
        atlas = nullptr;
    }
    const uint32_t count = uint32_t(p_glyphs.getSize()) + (cursor ? 1 : 0) + (selection ? 1 : 0);
    command->m_descriptorSetsCount = count;
    // Vulkan allows no pool of zero sets: a record with nothing to draw has
    // none. The atlas's set is not among the record's slots.
    if (count > 0) {
        const uint32_t poolSets = count + (atlas != nullptr ? 1 : 0);
        VulkanRecycledDescriptorPool recycled;
        if (!m_recycledTextPools.take(poolSets, recycled)) {
            const VkResult result = textResourcesNewPool(*this, poolSets, recycled);
            if (result != VK_SUCCESS) {
                VEK_LOG_WARN("vkCreateDescriptorPool returned error: 0x%X", static_cast<uint32_t>(result));
                return;
            }
        }
        command->m_vkDescriptorPool = recycled.m_pool;
        command->m_recycledSets = recycled.m_sets;
        command->m_recycledSetCount = recycled.m_setCount;
        command->m_vkDescriptorSets = new VkDescriptorSet[count]();
    }
    VkDescriptorSetAllocateInfo allocateInfo = {};
    allocateInfo.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_SET_ALLOCATE_INFO;
    allocateInfo.descriptorPool = command->m_vkDescriptorPool;
    allocateInfo.descriptorSetCount = 1;
    allocateInfo.pSetLayouts = &m_vkDescriptorSetLayout;

    // The next p_count sets: the recycled pool's, else allocated from the
    // record's pool.
    uint32_t recycledTaken = 0;
    auto takeSets = [&](uint32_t p_count, const VkDescriptorSetAllocateInfo& p_info, VkDescriptorSet* p_sets) {
        if (command->m_recycledSets == nullptr) {
            return m_vk.vkAllocateDescriptorSets(m_vkDevice, &p_info, p_sets);
        }
        VEK_ASSERT(recycledTaken + p_count <= command->m_recycledSetCount);
        for (uint32_t i = 0; i < p_count; ++i) {
            p_sets[i] = command->m_recycledSets[recycledTaken++];
        }
        return VK_SUCCESS;
    };

    // The writes of one set: the listed buffers and images, the attribute's
    // textures, then every binding still unwritten.
    auto fillWrites = [&](VulkanSetWrites& p_writes, VkDescriptorSet p_set, VulkanUniformBuffer* p_material,
                          VulkanImageTexture2D* p_texture, IDrawingAttribute* p_attribute, uint32_t& p_width,
                          uint32_t& p_height) {
        p_writes.reset(p_set);
        textResourcesBufferIfMade(p_writes, 0, VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER, sources.m_environment);
        textResourcesBufferIfMade(p_writes, 1, VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER, sources.m_transform);
        textResourcesBufferIfMade(p_writes, 2, VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER, p_material);
        textResourcesBufferIfMade(p_writes, 3, VK_DESCRIPTOR_TYPE_STORAGE_BUFFER, sources.m_contours);
        textResourcesBufferIfMade(p_writes, 4, VK_DESCRIPTOR_TYPE_STORAGE_BUFFER, sources.m_contours);
        textResourcesBufferIfMade(p_writes, 5, VK_DESCRIPTOR_TYPE_STORAGE_BUFFER, sources.m_segments);
        const uint32_t textureWrite = p_writes.m_count;
        p_writes.image(0, m_vkFontSampler, p_texture);
        p_writes.image(1, m_vkLinearSampler, sources.m_empty);
        if (p_attribute != nullptr) {
            uint32_t imageCount = 2;
            bindTextureToDescriptorSet(p_set, p_writes.m_writes, p_writes.m_count, 6, p_writes.m_imageInfos,
                                       imageCount, p_width, p_height, p_attribute, nullptr, nullptr, nullptr);
        }
        p_writes.complete(*this, m_vkFontSampler);
        return textureWrite;
    };
    auto writeSet = [&](VkDescriptorSet p_set, VulkanUniformBuffer* p_material, VulkanImageTexture2D* p_texture,
                        IDrawingAttribute* p_attribute, uint32_t& p_width, uint32_t& p_height) {
        VulkanSetWrites writes;
        fillWrites(writes, p_set, p_material, p_texture, p_attribute, p_width, p_height);
        m_vk.vkUpdateDescriptorSets(m_vkDevice, writes.m_count, writes.m_writes, 0, nullptr);
    };

    // The glyph sets (and the atlas's) differ only in the texture at binding
    // 6: their writes are gathered once, on the first of them, and copied.
    VulkanSetWrites glyphWrites;
    TextGlyphSetBatch batch(*this, glyphWrites);
    auto glyphWritesFor = [&](uint32_t& p_width, uint32_t& p_height) {
        if (!batch.m_ready) {
            batch.m_textureWrite =
                fillWrites(glyphWrites, VK_NULL_HANDLE, glyphBuffer, sources.m_empty, glyphAttribute, p_width,
                           p_height);
            batch.m_ready = 1;
        }
    };

    // The textured codes waiting for their sets: allocated together, one by
    // one after a failure (so that the failing slot is named and the sets
    // before it are kept).
    uint32_t waitingSlots[g_textSetsPerBatch];
    unsigned int waitingCodes[g_textSetsPerBatch];
    VulkanImageTexture2D* waitingTextures[g_textSetsPerBatch];
    uint32_t waiting = 0;
    auto placeGlyphSet = [&](uint32_t p_index, VkDescriptorSet p_set) {
        command->m_vkDescriptorSets[waitingSlots[p_index]] = p_set;
        batch.add(p_set, waitingTextures[p_index]);
        Array<unsigned int>* indices = m_recycledGlyphIndexArrays.take();
        // A code listed twice keeps its first set (the second stays in the
        // pool, unused).
        if (!command->m_descriptorSetsGlyphs.insert(waitingCodes[p_index],
                                                    Pair<VkDescriptorSet_T*, Array<unsigned int>*>(p_set, indices))) {
            m_recycledGlyphIndexArrays.giveBack(indices);
        }
    };
    auto allocateWaiting = [&]() -> bool_t {
        if (waiting == 0) {
            return 1;
        }
        glyphWritesFor(command->m_textureWidth, command->m_textureHeight);
        VkDescriptorSetLayout layouts[g_textSetsPerBatch];
        VkDescriptorSet sets[g_textSetsPerBatch];
        for (uint32_t i = 0; i < waiting; ++i) {
            layouts[i] = m_vkDescriptorSetLayout;
        }
        VkDescriptorSetAllocateInfo together = allocateInfo;
        together.descriptorSetCount = waiting;
        together.pSetLayouts = layouts;
        const uint32_t count = waiting;
        waiting = 0;
        if (takeSets(count, together, sets) == VK_SUCCESS) {
            for (uint32_t i = 0; i < count; ++i) {
                placeGlyphSet(i, sets[i]);
            }
            batch.flush();
            return 1;
        }
        for (uint32_t i = 0; i < count; ++i) {
            VkDescriptorSet set = VK_NULL_HANDLE;
            const VkResult result = takeSets(1, allocateInfo, &set);
            if (result != VK_SUCCESS) {
                command->m_vkDescriptorSets[waitingSlots[i]] = VK_NULL_HANDLE;
                batch.flush();
                VEK_LOG_WARN("m_vkDescriptorSets[%u]: vkAllocateDescriptorSets returned error: 0x%X", waitingSlots[i],
                             static_cast<uint32_t>(result));
                return 0;
            }
            placeGlyphSet(i, set);
        }
        batch.flush();
        return 1;
    };

    uint32_t slot = 0;
    for (HashMap<unsigned int, unsigned int>::const_iterator it = p_glyphs.begin(); it != p_glyphs.end();
         ++it, ++slot) {
        const unsigned int code = it->m_second;
        VulkanImageTexture2D* texture = textResourcesGlyphTexture(fontFace->getGlyph(code));
        if (texture == nullptr) {
            continue;
        }
        waitingSlots[waiting] = slot;
        waitingCodes[waiting] = code;
        waitingTextures[waiting] = texture;
        if (++waiting == g_textSetsPerBatch && !allocateWaiting()) {
            return;
        }
    }
    if (!allocateWaiting()) {
        return;
    }

    uint32_t unusedWidth = 0;
    uint32_t unusedHeight = 0;
    if (cursor) {
        VkDescriptorSet& set = command->m_vkDescriptorSets[slot++];
        const VkResult result = takeSets(1, allocateInfo, &set);
        if (result != VK_SUCCESS) {
            set = VK_NULL_HANDLE;
            VEK_LOG_WARN("vkAllocateDescriptorSets returned error: 0x%X", static_cast<uint32_t>(result));
            return;
        }
        writeSet(set, textResourcesUniform(cursorAttribute->getMutableDeviceUniformBuffer(0)), sources.m_empty,
                 cursorAttribute, unusedWidth, unusedHeight);
        command->m_descriptorSetsCursorRect = Pair<VkDescriptorSet_T*, uint32_t>(set, 0xFFFFFFFEu);
    }
    if (selection) {
        VkDescriptorSet& set = command->m_vkDescriptorSets[slot++];
        const VkResult result = takeSets(1, allocateInfo, &set);
        if (result != VK_SUCCESS) {
            set = VK_NULL_HANDLE;
            VEK_LOG_WARN("vkAllocateDescriptorSets returned error: 0x%X", static_cast<uint32_t>(result));
            return;
        }
        writeSet(set, textResourcesUniform(selectionAttribute->getMutableDeviceUniformBuffer(0)), sources.m_empty,
                 selectionAttribute, unusedWidth, unusedHeight);
        command->m_descriptorSetsSelectionRects =
            Pair<VkDescriptorSet_T*, Array<unsigned int>*>(set, new Array<unsigned int>());
    }

    if (atlas != nullptr) {
        VkDescriptorSet set = VK_NULL_HANDLE;
        const VkResult result = takeSets(1, allocateInfo, &set);
        // Without it the glyphs are drawn with their own sets.
        if (result == VK_SUCCESS) {
            glyphWritesFor(unusedWidth, unusedHeight);
            batch.add(set, atlas);
            batch.flush();
            command->m_glyphAtlasSet = set;
            vek_replaceCountedReference(command->m_glyphAtlas, atlas);
        } else {
            VEK_LOG_WARN("vkAllocateDescriptorSets returned error: 0x%X", static_cast<uint32_t>(result));
        }
    }

    vek_replaceCountedReference(command->m_fontFace, fontFace);
}

}  // namespace vek
