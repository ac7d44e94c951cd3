/*
 * Queues 2D drawing operations as records in a command buffer's list, to be carried out later.
 * Each public operation first checks the device state and the buffer pointer, then the buffer's
 * exact class, and only then allocates a record, fills it and appends it. Descriptor-set indices
 * are drawn from the command buffer while the record is filled, so a refused call uses up none.
 * Records are appended in call order, and optional transforms and uniform buffers are noted only
 * when the draw supplies them.
 */
#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_lib_vulkan.h"
#include "vek_common/materials/vek_i_drawing_attribute.h"
#include "vek_common/rendering/vek_i_device_path_buffer.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_path_buffer.h"
#include "vek_lib_vulkan/commands/vek_vulkan_command_buffer_2d.h"
#include "vek_lib_vulkan/commands/vek_vulkan_draw_2d_commands.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"

namespace {

// The transform (lifted to 4 x 4) and the uniform buffer a queued record
// carries when the draw brings them.
void draw2DQueuingPlace(vek::VulkanDraw2DCommand* p_record, const vek::Matrix3x3<float>* p_transform,
                        vek::IDeviceUniformBuffer* p_uniformBuffer)
{
    // The flag tells a draw with its own transform from one without. When p_transform is null,
    // both fields keep the values the record was constructed with.
    if (p_transform != nullptr) {
        p_record->m_hasTransform = 1;
        p_record->m_transform = vek::vek_vulkanLiftTransform2D(*p_transform);
    }
    if (p_uniformBuffer != nullptr) {
        p_record->setUniformBuffer(p_uniformBuffer);
    }
}

// The fill and stroke attributes of a rectangle or path record, each given
// brings a descriptor-set index (the fill's first).
template <typename T>
void draw2DQueuingAttributes(T* p_record, vek::VulkanCommandBuffer2D* p_commandBuffer,
                             vek::IDrawingAttribute* p_fill, vek::IDrawingAttribute* p_stroke)
{
    // Both setters run even for null attributes, but an index is taken only for one that is
    // present. A rectangle with fill and stroke uses two indices, and one with only a stroke uses
    // one.
    p_record->setFillAttribute(p_fill);
    p_record->setStrokeAttribute(p_stroke);
    if (p_fill != nullptr) {
        p_record->m_fillDescriptorSetIndex = p_commandBuffer->takeDescriptorSetIndex();
    }
    if (p_stroke != nullptr) {
        p_record->m_strokeDescriptorSetIndex = p_commandBuffer->takeDescriptorSetIndex();
    }
}

}  // namespace

namespace vek {

// Tests only the conditions that need no knowledge of the buffer's class, and stops at the first
// that fails. The callers pass __PRETTY_FUNCTION__ as p_function, so the warning names the
// operation that was called and not this helper.
bool_t VulkanGraphicsDevice::mayQueueDraw2D(IDeviceCommandBuffer2D* p_commandBuffer, const char* p_function) const
{
    if (!m_initialized) {
        vek_log(VEK_MODULE_NAME, 0, 2, p_function, "This graphics device has not been initialized yet");
        return 0;
    }
    // Queuing is closed while a frame is being rendered; the records have to be in the list before
    // that starts.
    if (m_frameRenderingStarted) {
        vek_log(VEK_MODULE_NAME, 0, 2, p_function, "This operation cannot be performed during the rendering");
        return 0;
    }
    if (p_commandBuffer == nullptr) {
        vek_log(VEK_MODULE_NAME, 0, 2, p_function, "The argument commandBuffer is NULL");
        return 0;
    }
    return 1;
}

// Resolves the interface pointer to the Vulkan class, or logs a warning and returns null. It
// dereferences p_commandBuffer at once, so mayQueueDraw2D must have accepted the pointer first.
VulkanCommandBuffer2D* VulkanGraphicsDevice::queuingCommandBuffer2D(IDeviceCommandBuffer2D* p_commandBuffer,
                                                                    const char* p_function) const
{
    // The exact class: an object that only answers findClassGUID for it is refused.
    VulkanCommandBuffer2D* commandBuffer = nullptr;
    if (p_commandBuffer->getClassGUID() == VEK_VULKAN_COMMAND_BUFFER_2D_CLASS_GUID) {
        commandBuffer = const_cast<VulkanCommandBuffer2D*>(vek_classObjectOf<VulkanCommandBuffer2D>(p_commandBuffer));
    }
    if (commandBuffer == nullptr) {
        vek_log(VEK_MODULE_NAME, 0, 2, p_function, "The argument commandBuffer:0x%p is not a Vulkan command buffer 2D",
                static_cast<void*>(p_commandBuffer));
    }
    return commandBuffer;
}

// The rectangle is stored untransformed beside its lifted 4 x 4 matrix, so the two are combined
// only when the record is used. The transform is a reference here and so always present, which is
// why there is no flag as in the other draws.
void VulkanGraphicsDevice::cmdDraw2DSetClipRect(IDeviceCommandBuffer2D* p_commandBuffer, const Rect<float>& p_rect,
                                                const Matrix3x3<float>& p_transform)
{
    if (!mayQueueDraw2D(p_commandBuffer, __PRETTY_FUNCTION__)) {
        return;
    }
    VulkanCommandBuffer2D* commandBuffer = queuingCommandBuffer2D(p_commandBuffer, __PRETTY_FUNCTION__);
    if (commandBuffer == nullptr) {
        return;
    }
    VulkanDraw2DSetClipRectCommand* record = new VulkanDraw2DSetClipRectCommand();
    record->m_clipRect = p_rect;
    record->m_transform = vek_vulkanLiftTransform2D(p_transform);
    // A clip change takes a descriptor-set index of its own, just as a filled or stroked shape
    // does.
    record->m_descriptorSetIndex = commandBuffer->takeDescriptorSetIndex();
    commandBuffer->getMutableDrawCommands().pushBack(record);
}

// Mirrors cmdDraw2DSetClipRect with another record type. The caller has to supply the rectangle
// and transform again, since nothing here looks up the earlier clip record.
void VulkanGraphicsDevice::cmdDraw2DRestoreClipRect(IDeviceCommandBuffer2D* p_commandBuffer,
                                                    const Rect<float>& p_rect, const Matrix3x3<float>& p_transform)
{
    if (!mayQueueDraw2D(p_commandBuffer, __PRETTY_FUNCTION__)) {
        return;
    }
    VulkanCommandBuffer2D* commandBuffer = queuingCommandBuffer2D(p_commandBuffer, __PRETTY_FUNCTION__);
    if (commandBuffer == nullptr) {
        return;
    }
    VulkanDraw2DRestoreClipRectCommand* record = new VulkanDraw2DRestoreClipRectCommand();
    record->m_clipRect = p_rect;
    record->m_transform = vek_vulkanLiftTransform2D(p_transform);
    // Restoring takes a fresh index instead of sharing the one of the matching set, so a set and
    // restore pair uses two.
    record->m_descriptorSetIndex = commandBuffer->takeDescriptorSetIndex();
    commandBuffer->getMutableDrawCommands().pushBack(record);
}

void VulkanGraphicsDevice::cmdDraw2DLine(IDeviceCommandBuffer2D* p_commandBuffer, const Rect<float>& p_rect,
                                         const Vector2<float>& p_from, const Vector2<float>& p_to, double p_width,
                                         bool_t p_flag, const Matrix3x3<float>* p_transform,
                                         IDeviceUniformBuffer* p_uniformBuffer, IDrawingAttribute* p_drawing)
{
    if (!mayQueueDraw2D(p_commandBuffer, __PRETTY_FUNCTION__)) {
        return;
    }
    VulkanCommandBuffer2D* commandBuffer = queuingCommandBuffer2D(p_commandBuffer, __PRETTY_FUNCTION__);
    // A wrong buffer class has already been logged by the helper, whereas a line without a drawing
    // attribute is dropped without a message, as there would be nothing to draw it with.
    if (commandBuffer == nullptr || p_drawing == nullptr) {
        return;
    }
    VulkanDraw2DLineCommand* record = new VulkanDraw2DLineCommand();
    record->m_bounds = p_rect;
    record->m_start = p_from;
    record->m_end = p_to;
    record->m_width = p_width;
    record->m_lineFlag = p_flag;
    draw2DQueuingPlace(record, p_transform, p_uniformBuffer);
    // A line has no fill, so its single attribute is stored as the stroke and one index is enough.
    record->setStrokeAttribute(p_drawing);
    record->m_descriptorSetIndex = commandBuffer->takeDescriptorSetIndex();
    commandBuffer->getMutableDrawCommands().pushBack(record);
}

// Appends a rectangle to a command buffer that is already resolved. It repeats none of the device,
// frame or class checks, so its caller must have made them; cmdDraw2DRect does so before calling
// it.
void VulkanGraphicsDevice::queueDraw2DRect(VulkanCommandBuffer2D* p_commandBuffer, const Rect<float>& p_bounds,
                                           const Rect<float>& p_rect, const Matrix3x3<float>* p_transform,
                                           IDeviceUniformBuffer* p_uniformBuffer, IDrawingAttribute* p_fill,
                                           IDrawingAttribute* p_stroke)
{
    // With neither attribute the rectangle would be invisible, so no record is made. Path buffers
    // differ: they are queued in that case too.
    if (p_fill == nullptr && p_stroke == nullptr) {
        return;
    }
    VulkanDraw2DRectCommand* record = new VulkanDraw2DRectCommand();
    record->m_bounds = p_bounds;
    record->m_rect = p_rect;
    draw2DQueuingPlace(record, p_transform, p_uniformBuffer);
    draw2DQueuingAttributes(record, p_commandBuffer, p_fill, p_stroke);
    p_commandBuffer->getMutableDrawCommands().pushBack(record);
}

void VulkanGraphicsDevice::cmdDraw2DRect(IDeviceCommandBuffer2D* p_commandBuffer, const Rect<float>& p_rect,
                                         const Rect<float>& p_drawRect, const Matrix3x3<float>* p_transform,
                                         IDeviceUniformBuffer* p_uniformBuffer, IDrawingAttribute* p_fill,
                                         IDrawingAttribute* p_stroke)
{
    if (!mayQueueDraw2D(p_commandBuffer, __PRETTY_FUNCTION__)) {
        return;
    }
    VulkanCommandBuffer2D* commandBuffer = queuingCommandBuffer2D(p_commandBuffer, __PRETTY_FUNCTION__);
    if (commandBuffer == nullptr) {
        return;
    }
    // The first rectangle becomes the record's bounds and the second the shape to draw; swapping
    // them would still compile, as both have the same type.
    queueDraw2DRect(commandBuffer, p_rect, p_drawRect, p_transform, p_uniformBuffer, p_fill, p_stroke);
}

// The path buffer is examined before the command buffer's class, so if both are wrong only the
// path buffer's warning appears.
void VulkanGraphicsDevice::cmdDraw2DPathBuffer(IDeviceCommandBuffer2D* p_commandBuffer,
                                               IDevicePathBuffer* p_pathBuffer, const Matrix3x3<float>* p_transform,
                                               IDeviceUniformBuffer* p_uniformBuffer, IDrawingAttribute* p_fill,
                                               IDrawingAttribute* p_stroke)
{
    if (!mayQueueDraw2D(p_commandBuffer, __PRETTY_FUNCTION__)) {
        return;
    }
    if (p_pathBuffer == nullptr) {
        VEK_LOG_WARN("Path buffer is NULL");
        return;
    }
    IGraphicsDevice* owner = p_pathBuffer->getMutableGraphicsDevice(0);
    // Ownership is compared with outermostDevice() and not with this, because that is the identity
    // begun command buffers receive. The cast brings the owner to IObject first, so that the
    // comparison is made on the same base type.
    if (owner == nullptr || static_cast<IObject*>(owner) != outermostDevice()) {
        VEK_LOG_WARN("Device path buffer has been created by a different graphics device");
        return;
    }
    // The class is a precondition guarded by assertions only: once a path buffer reports this
    // device as its owner, it is expected to be a Vulkan one.
    VEK_ASSERT(p_pathBuffer->findClassGUID(VEK_VULKAN_PATH_BUFFER_CLASS_GUID));
    VulkanPathBuffer* pathBuffer = const_cast<VulkanPathBuffer*>(vek_classObjectOf<VulkanPathBuffer>(p_pathBuffer));
    VEK_ASSERT(pathBuffer != nullptr);
    VulkanCommandBuffer2D* commandBuffer = queuingCommandBuffer2D(p_commandBuffer, __PRETTY_FUNCTION__);
    if (commandBuffer == nullptr) {
        return;
    }
    VulkanDraw2DPathBufferCommand* record = new VulkanDraw2DPathBufferCommand();
    record->setPathBuffer(pathBuffer);
    draw2DQueuingPlace(record, p_transform, p_uniformBuffer);
    draw2DQueuingAttributes(record, commandBuffer, p_fill, p_stroke);
    // Queued even without attributes (then without a descriptor-set index).
    commandBuffer->getMutableDrawCommands().pushBack(record);
}

}  // namespace vek
