/*
 * Packs the values of a uniform buffer into one std140 block and uploads it, either to a slot
 * within a larger buffer or to a buffer of the object's own. Creation makes the object, sets its
 * owner and then runs the same update that later changes use. The update checks its arguments,
 * finds the layout, chooses the target, fills a scratch block and hands that block to the upload.
 * The scratch block and the layout of the environment descriptor are kept in the device and shared
 * between calls, so each call overwrites the block of the one before.
 */
#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_lib_vulkan.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/rendering/vek_i_glsl_generator.h"
#include "vek_common/rendering/vek_i_uniform_buffer.h"
#include "vek_common/rendering/vek_i_uniform_buffer_descriptor.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_uniform_buffer.h"
#include "vek_graphics/buffers/vek_std140_uniform_layout.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"

#include <cstring>

namespace vek {

bool_t VulkanGraphicsDevice::updateDeviceUniformBuffer(IDeviceUniformBuffer* p_deviceUniformBuffer,
                                                       IUniformBuffer* p_uniformBuffer,
                                                       const IUniformBufferDescriptor* p_descriptor)
{
    if (!m_initialized) {
        VEK_LOG_WARN("This graphics device has not been initialized yet. Unable to update device uniform buffer");
        return 0;
    }
    if (p_uniformBuffer == nullptr) {
        VEK_LOG_WARN("Uniform buffer is NULL. Unable to update device uniform buffer");
        return 0;
    }
    if (p_descriptor == nullptr) {
        VEK_LOG_WARN("Uniform buffer descriptor is NULL. Unable to update device uniform buffer");
        return 0;
    }
    if (p_deviceUniformBuffer == nullptr) {
        VEK_LOG_WARN("Device uniform buffer is NULL. Unable to update");
        return 0;
    }
    IObject* owner = p_deviceUniformBuffer->getGraphicsDevice(0);
    if (owner != outermostDevice()) {
        VEK_LOG_WARN("Device uniform buffer has been created by a different graphics device. Unable to update");
        return 0;
    }
    VEK_ASSERT(p_deviceUniformBuffer->findClassGUID(VEK_VULKAN_UNIFORM_BUFFER_CLASS_GUID));
    VulkanUniformBuffer* buffer =
        const_cast<VulkanUniformBuffer*>(vek_classObjectOf<VulkanUniformBuffer>(p_deviceUniformBuffer));
    VEK_ASSERT(buffer != nullptr);
    // Together with the check above, this demands that the outermost device is this very object,
    // since the slots, buffers and uploads below are taken from this device.
    if (owner != static_cast<IObject*>(this)) {
        VEK_LOG_WARN("The uniformBuffer argument is a uniform buffer created by a different device:0x%p. Unable to "
                     "update uniform buffer data",
                     static_cast<void*>(owner));
        return 0;
    }
    const Array<VariableDescriptor*>& descriptors = p_descriptor->getDescriptors();
    const Array<VariableValue*>& values = p_uniformBuffer->getUniforms();
    // The layout writer takes descriptors and values as two matching lists, so different counts
    // would leave an entry without its partner.
    if (descriptors.getSize() != values.getSize()) {
        VEK_LOG_WARN("Uniform buffer descriptor:0x%p mismatches uniform buffer:0x%p. Unable to update uniform buffer "
                     "data",
                     static_cast<const void*>(p_descriptor), static_cast<void*>(p_uniformBuffer));
        return 0;
    }

    // The environment layout is the same for every 2D and 3D command buffer.
    Std140UniformLayout computed;
    // The cached layout is used only for the environment descriptor, recognised by its address;
    // for other descriptors the layout is computed on each call.
    const Std140UniformLayout* known =
        p_descriptor == m_environmentUniformBufferDescriptor ? m_environmentUniformLayout : nullptr;
    // A different number of entries shows that the cached layout was made for an earlier state of
    // the descriptor. It is deleted and computed again below.
    if (known != nullptr && known->getEntryCount() != descriptors.getSize()) {
        delete m_environmentUniformLayout;
        m_environmentUniformLayout = nullptr;
        known = nullptr;
    }
    if (known == nullptr) {
        computed.compute(descriptors, m_glslGenerator, __PRETTY_FUNCTION__);
        if (p_descriptor == m_environmentUniformBufferDescriptor) {
            // The device keeps a copy on the heap because computed ends with this call. known
            // stays null this time, so the present call works with computed and the next one finds
            // the copy.
            m_environmentUniformLayout = new Std140UniformLayout(computed);
        }
    }
    const Std140UniformLayout& layout = known != nullptr ? *known : computed;
    const size_t blockSize = layout.getBlockSize();
    // A block without bytes is a success, and the slot, the buffer and the binding point are all
    // left as they were.
    if (blockSize == 0) {
        return 1;
    }

    uint32_t slotClass = 0;
    // A slot is used only when slots are switched on and a size class exists for this block size;
    // otherwise the block gets a buffer of its own. slotClass has a meaning only when this is
    // true.
    const bool_t slotted =
        m_uniformSlotsOn &&
        VulkanUniformPages::sizeClassOf(blockSize, VulkanUniformPages::slotAlignment(*this), slotClass);
    VkBuffer target = VK_NULL_HANDLE;
    size_t targetOffset = 0;
    if (slotted) {
        if (!buffer->holdSlot(*this, slotClass, blockSize)) {
            VEK_LOG_WARN("Unable to create buffer for uniform buffer");
            return 0;
        }
        // Buffer and offset are read only after holdSlot has succeeded, because the slot it holds
        // decides both.
        target = buffer->m_slot.m_buffer;
        targetOffset = size_t(buffer->m_slot.m_offset);
    } else {
        // A block that no longer goes into a slot gives its old slot back, so that it does not
        // occupy both kinds of storage.
        buffer->releaseSlot();
        // A VulkanBuffer emptied by a deletion has lost its usage: it is made anew.
        if (buffer->m_buffer != nullptr && (buffer->m_buffer->m_usage & VK_BUFFER_USAGE_UNIFORM_BUFFER_BIT) == 0) {
            buffer->m_buffer->release();
            buffer->m_buffer = nullptr;
        }
        if (buffer->m_buffer == nullptr) {
            buffer->m_buffer =
                createVulkanBuffer(VK_BUFFER_USAGE_UNIFORM_BUFFER_BIT, VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT);
            if (buffer->m_buffer == nullptr) {
                VEK_LOG_WARN("Unable to create buffer for uniform buffer");
                return 0;
            }
        }
        // A new size runs the pending uploads into the old buffer before it goes.
        if (!buffer->m_buffer->resize(blockSize)) {
            VEK_LOG_WARN("Unable to resize the uniform buffer");
            return 0;
        }
        // The Vulkan handle is fetched after the resize, since a new size can replace the buffer
        // behind it.
        target = buffer->m_buffer->m_buffer;
    }
    buffer->m_bindingPoint = p_descriptor->getBindingPoint();

    // The scratch block only grows. After a block of 1024 bytes, one of 256 uses the first 256
    // bytes and allocates nothing.
    if (m_uniformBlockScratch.getSize() < blockSize && !m_uniformBlockScratch.resize(blockSize)) {
        VEK_LOG_WARN("Unable to allocate the uniform buffer block");
        return 0;
    }
    uint8_t* block = m_uniformBlockScratch.getData();
    // std140 leaves gaps between members, and the scratch memory still holds the previous block.
    // Clearing it keeps those old bytes out of the upload.
    std::memset(block, 0, blockSize);
    layout.write(descriptors, values, m_glslGenerator, __PRETTY_FUNCTION__, block);
    // A slot's copy is recorded with the other slots' when the uploads run.
    const bool_t uploaded =
        slotted ? vek_vulkanQueueSlotCopy(*this, target, targetOffset, blockSize, block)
                : vek_vulkanWriteThroughUniformStaging(*this, target, targetOffset, blockSize, block);
    if (!uploaded) {
        VEK_LOG_WARN("Unable to upload uniform buffer data");
        return 0;
    }
    return 1;
}

IDeviceUniformBuffer* VulkanGraphicsDevice::createDeviceUniformBuffer(IUniformBuffer* p_uniformBuffer,
                                                                       const IUniformBufferDescriptor* p_descriptor)
{
    if (!m_initialized) {
        VEK_LOG_WARN("This graphics device has not been initialized yet");
        return nullptr;
    }
    if (p_uniformBuffer == nullptr) {
        VEK_LOG_WARN("Uniform buffer is NULL. Unable to create uniform buffer data");
        return nullptr;
    }
    VulkanUniformBuffer* buffer = new VulkanUniformBuffer();
    // The owner has to be set before the update, which refuses a buffer whose device is not the
    // outermost one.
    buffer->setGraphicsDevice(outermostDevice());
    buffer->setUniformBuffer(p_uniformBuffer);
    // A null descriptor is not tested above; the update refuses it, and the new object is then
    // released here.
    if (!updateDeviceUniformBuffer(buffer, p_uniformBuffer, p_descriptor)) {
        buffer->release();
        return nullptr;
    }
    return buffer;
}

}  // namespace vek
