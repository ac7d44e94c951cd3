// The device's path buffers: a 2D shape built into GPU path data and its
// two record arrays, held in two new storage buffers that replace the old
// ones only once everything is built.
#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_lib_opengl.h"
#include "vek_common/rendering/vek_graphics_functions.h"
#include "vek_common/rendering/vek_i_device_path_buffer.h"
#include "vek_common/rendering/vek_i_device_storage_buffer.h"
#include "vek_lib_openGL/buffers/vek_opengl_path_buffer.h"
#include "vek_lib_openGL/resources/vek_opengl_resource_checks.h"

namespace vek {

namespace {

// Turns a 2D shape into GPU path data, flattens that into contour and segment records, and uploads
// each record array into a storage buffer of its own. All new pieces are built in locals first,
// and the path buffer is changed only when none of them can fail any more. Creation is an update
// run on an empty path buffer, so both share the same build steps and failure handling. The
// storage buffers come from createDeviceStorageBuffer and belong to the path buffer after the
// handover.
IObject* pathBuffersOwnerOf(IDevicePathBuffer* p_pathBuffer)
{
    return p_pathBuffer->getMutableGraphicsDevice(0);
}

}  // namespace

// A return of 0 means the path buffer still holds its previous data and storage, because every
// failing exit lies before releaseStorage.
bool_t OpenGLDevice::updateDevicePathBufferFromShape2D(IDevicePathBuffer* p_pathBuffer, Shape2D<float>* p_shape,
                                                       const Rect<float>& p_rect)
{
    static const OpenGLResourceCheckTexts kTexts = {
        "This graphics device has not been initialized yet. Unable to update device path buffer",
        "Device path buffer is NULL. Unable to update",
        "Device path buffer has been created by a different graphics device. Unable to update"};
    if (!vek_openGLPassesResourceChecks(*this, p_pathBuffer, &pathBuffersOwnerOf, kTexts, __PRETTY_FUNCTION__)) {
        return 0;
    }
    VEK_ASSERT(p_pathBuffer->findClassGUID(VEK_OPENGL_PATH_BUFFER_CLASS_GUID));
    OpenGLPathBuffer* pathBuffer = const_cast<OpenGLPathBuffer*>(vek_classObjectOf<OpenGLPathBuffer>(p_pathBuffer));
    GPUPathData data;
    if (!vek_graphics_buildGPUPathDataFromShape2D(p_shape, p_rect, data)) {
        VEK_LOG_WARN("Unable to build GPU path data from Shape2D");
        return 0;
    }
    // The records are the layout the shaders read; data keeps the description they are derived
    // from. Both are stored on the path buffer in the end.
    Array<GPUPathContourShaderData> contourRecords;
    Array<GPUPathSegmentShaderData> segmentRecords;
    if (!vek_graphics_buildGPUPathShaderData(data, contourRecords, segmentRecords)) {
        VEK_LOG_WARN("Unable to build GPU path shader data");
        return 0;
    }
    // The size is in bytes, so four contours ask for 4 * sizeof(GPUPathContourShaderData). With no
    // contours the size is 0, createDeviceStorageBuffer refuses it, and the update fails with the
    // old path intact.
    IDeviceStorageBuffer* contours = createDeviceStorageBuffer(
        contourRecords.getSize() * sizeof(GPUPathContourShaderData), contourRecords.getData());
    if (contours == nullptr) {
        VEK_LOG_WARN("Unable to create GPU path contours storage buffer");
        return 0;
    }
    IDeviceStorageBuffer* segments = createDeviceStorageBuffer(
        segmentRecords.getSize() * sizeof(GPUPathSegmentShaderData), segmentRecords.getData());
    if (segments == nullptr) {
        // The contour buffer is not yet owned by the path buffer, so it must be released here or
        // it would leak.
        contours->release();
        VEK_LOG_WARN("Unable to create GPU path segments storage buffer");
        return 0;
    }
    // From here on nothing can fail. The old storage buffers must go before their pointers are
    // overwritten below, or their references would be lost.
    pathBuffer->releaseStorage();
    pathBuffer->m_gpuPathData.referenceRect = data.referenceRect;
    pathBuffer->m_gpuPathData.bounds = data.bounds;
    pathBuffer->m_gpuPathData.shapeType = data.shapeType;
    // Swapping hands the arrays over without copying the elements; what the path buffer held
    // before is destroyed with the locals on return.
    pathBuffer->m_gpuPathData.contours.swap(data.contours);
    pathBuffer->m_gpuPathData.segments.swap(data.segments);
    pathBuffer->m_contourRecords.swap(contourRecords);
    pathBuffer->m_segmentRecords.swap(segmentRecords);
    // The creation references pass to the path buffer, so neither storage buffer is released here.
    pathBuffer->m_contoursStorageBuffer = contours;
    pathBuffer->m_segmentsStorageBuffer = segments;
    return 1;
}

IDevicePathBuffer* OpenGLDevice::createDevicePathBufferFromShape2D(Shape2D<float>* p_shape, const Rect<float>& p_rect)
{
    if (!m_initialized) {
        VEK_LOG_WARN("This graphics device has not been initialized yet");
        return nullptr;
    }
    OpenGLPathBuffer* pathBuffer = new OpenGLPathBuffer();
    // The owner must be set before the update below, whose checks read it and refuse a buffer of
    // another device.
    pathBuffer->setGraphicsDevice(dynamic_cast<IGraphicsDevice*>(outermostDevice()));
    // Logs its own reason on failure, so only the half-made wrapper is left to release.
    if (!updateDevicePathBufferFromShape2D(pathBuffer, p_shape, p_rect)) {
        pathBuffer->release();
        return nullptr;
    }
    return pathBuffer;
}

// Drops the storage through releaseStorage, the same call an update uses before installing new
// buffers; the wrapper itself is not released here.
bool_t OpenGLDevice::deleteDevicePathBuffer(IDevicePathBuffer* p_pathBuffer)
{
    static const OpenGLResourceCheckTexts kTexts = {
        "This graphics device has not been initialized yet. Unable to delete device path buffer",
        "Device path buffer is NULL. Unable to delete",
        "Device path buffer has been created by a different graphics device. Unable to delete"};
    if (!vek_openGLPassesResourceChecks(*this, p_pathBuffer, &pathBuffersOwnerOf, kTexts, __PRETTY_FUNCTION__)) {
        return 0;
    }
    VEK_ASSERT(p_pathBuffer->findClassGUID(VEK_OPENGL_PATH_BUFFER_CLASS_GUID));
    const_cast<OpenGLPathBuffer*>(vek_classObjectOf<OpenGLPathBuffer>(p_pathBuffer))->releaseStorage();
    return 1;
}

}  // namespace vek
