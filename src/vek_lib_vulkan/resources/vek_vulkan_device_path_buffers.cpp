/*
 * Turns a 2D shape into GPU path data and attaches it to a path buffer as two storage buffers, one
 * for contours and one for segments. The update builds the records on the CPU, creates both new
 * buffers and only then replaces the old ones, so a failure at any step leaves the path buffer
 * with its former contents. Creation is an empty path buffer put through that same update.
 */
#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_lib_vulkan.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/rendering/vek_i_device_storage_buffer.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_path_buffer.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_path_records.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"

namespace vek {

bool_t VulkanGraphicsDevice::updateDevicePathBufferFromShape2D(IDevicePathBuffer* p_pathBuffer,
                                                               Shape2D<float>* p_shape, const Rect<float>& p_rect)
{
    if (!m_initialized) {
        VEK_LOG_WARN("This graphics device has not been initialized yet. Unable to update device path buffer");
        return 0;
    }
    if (p_pathBuffer == nullptr) {
        VEK_LOG_WARN("Device path buffer is NULL. Unable to update");
        return 0;
    }
    IGraphicsDevice* owner = p_pathBuffer->getMutableGraphicsDevice(0);
    // A path buffer with no owner is refused outright, whatever outermostDevice() returns.
    if (owner == nullptr || static_cast<IObject*>(owner) != outermostDevice()) {
        VEK_LOG_WARN("Device path buffer has been created by a different graphics device. Unable to update");
        return 0;
    }
    VEK_ASSERT(p_pathBuffer->findClassGUID(VEK_VULKAN_PATH_BUFFER_CLASS_GUID));
    VulkanPathBuffer* pathBuffer = const_cast<VulkanPathBuffer*>(vek_classObjectOf<VulkanPathBuffer>(p_pathBuffer));
    VEK_ASSERT(pathBuffer != nullptr);

    VulkanPathRecords records;
    const VulkanPathRecordsResultEnum built = records.build(p_shape, p_rect);
    // Only the warning differs between the two failures; either way nothing has been created yet,
    // so there is nothing to undo.
    if (built == VULKAN_PATH_RECORDS_NO_PATH_DATA) {
        VEK_LOG_WARN("Unable to build GPU path data from Shape2D");
        return 0;
    }
    if (built != VULKAN_PATH_RECORDS_BUILT) {
        VEK_LOG_WARN("Unable to build GPU path shader data");
        return 0;
    }
    // createDeviceStorageBuffer refuses a size of 0, so records without contour bytes end the
    // update here. The same holds for segments below.
    IDeviceStorageBuffer* contours =
        createDeviceStorageBuffer(records.getContoursByteSize(), records.m_contours.getData());
    if (contours == nullptr) {
        VEK_LOG_WARN("Unable to create GPU path contours storage buffer");
        return 0;
    }
    IDeviceStorageBuffer* segments =
        createDeviceStorageBuffer(records.getSegmentsByteSize(), records.m_segments.getData());
    if (segments == nullptr) {
        // The contours buffer is not yet attached to the path buffer, so it has to be released
        // here or it would leak.
        contours->release();
        VEK_LOG_WARN("Unable to create GPU path segments storage buffer");
        return 0;
    }
    // Past this point nothing can fail, so the old pair can go. Both pointers may be null, as on a
    // path buffer being filled for the first time.
    if (pathBuffer->m_contoursStorageBuffer != nullptr) {
        pathBuffer->m_contoursStorageBuffer->release();
    }
    if (pathBuffer->m_segmentsStorageBuffer != nullptr) {
        pathBuffer->m_segmentsStorageBuffer->release();
    }
    // The path data built here becomes the buffer's; its old data goes with the records.
    GPUPathData& pathData = pathBuffer->m_pathData;
    pathData.referenceRect = records.m_pathData.referenceRect;
    pathData.bounds = records.m_pathData.bounds;
    pathData.shapeType = records.m_pathData.shapeType;
    // Swapping hands over the arrays without copying their elements.
    pathData.contours.swap(records.m_pathData.contours);
    pathData.segments.swap(records.m_pathData.segments);
    // The path buffer takes over the references from creation, which is why the new buffers are
    // not released here.
    pathBuffer->m_contoursStorageBuffer = contours;
    pathBuffer->m_segmentsStorageBuffer = segments;
    return 1;
}

IDevicePathBuffer* VulkanGraphicsDevice::createDevicePathBufferFromShape2D(Shape2D<float>* p_shape,
                                                                          const Rect<float>& p_rect)
{
    if (!m_initialized) {
        VEK_LOG_WARN("This graphics device has not been initialized yet");
        return nullptr;
    }
    VulkanPathBuffer* pathBuffer = new VulkanPathBuffer();
    pathBuffer->setGraphicsDevice(dynamic_cast<IGraphicsDevice*>(outermostDevice()));
    // The update attaches its storage buffers only on success, so after a failure releasing the
    // new path buffer is all the cleanup needed.
    if (!updateDevicePathBufferFromShape2D(pathBuffer, p_shape, p_rect)) {
        pathBuffer->release();
        return nullptr;
    }
    return pathBuffer;
}

}  // namespace vek
