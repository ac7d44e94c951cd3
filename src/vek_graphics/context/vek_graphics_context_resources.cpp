// The device resource operations of the context: checks, then the device.
#include "vek_graphics/context/vek_graphics_context.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/materials/vek_i_device_material.h"
#include "vek_common/materials/vek_i_material.h"
#include "vek_common/rendering/vek_i_device_image_textures.h"
#include "vek_common/rendering/vek_i_device_uniform_buffer.h"
#include "vek_common/rendering/vek_i_graphics_device.h"
#include "vek_common/rendering/vek_i_image_texture_2d.h"
#include "vek_graphics/context/vek_uniform_buffer_gui_colors.h"

namespace vek {

namespace {

// False, with p_message under p_function, when p_argument is missing.
bool_t resourcesCheckArgument(bool_t p_present, const char* p_function, const char* p_message)
{
    // The test itself is made by the caller; only its outcome comes in. That lets one helper serve
    // null pointers and zero sizes alike.
    if (!p_present) {
        // The message is passed as an argument of "%s", so a percent sign in it would be printed
        // and not read as a format.
        vek_log(VEK_MODULE_NAME, 0, 2, p_function, "%s", p_message);
        return 0;
    }
    return 1;
}

}  // namespace

// On success the answer is the device's own. The rectangles, the offsets and p_rects go on without
// a check here, so their ranges are a matter between the caller and the device.
bool_t GraphicsContext::updateDeviceTexture2DSubImage(IDeviceImageTexture2D* p_texture, const Rect<int>& p_sourceRect,
                                                      const Array<Rect<int>>* p_rects, int32_t p_x, int32_t p_y,
                                                      IImage* p_subImage)
{
    // The name is taken here and handed down, because inside the helper __PRETTY_FUNCTION__ would
    // name the helper in the log and not this method.
    const char* function = __PRETTY_FUNCTION__;
    // The operands run from left to right and stop at the first failure, so at most one of these
    // checks reports a problem and the device is not reached. checkInitialized has to stay first,
    // since the call below goes through m_device.
    if (!checkInitialized(function) ||
        !resourcesCheckArgument(p_texture != nullptr, function,
                                "Device texture is NULL.Unable to update texture data") ||
        !resourcesCheckArgument(p_subImage != nullptr, function, "Src image is NULL. Unable to update texture data")) {
        return 0;
    }
    return m_device->updateDeviceTexture2DSubImage(p_texture, p_sourceRect, p_rects, p_x, p_y, p_subImage);
}

// The destination comes first and the source last, and both are device textures, so the compiler
// cannot notice if they are swapped. The two null messages, dst and src, tell which one was
// missing.
bool_t GraphicsContext::copyDeviceTexture2D(IDeviceImageTexture2D* p_destination, const Rect<int>& p_sourceRect,
                                            const Array<Rect<int>>* p_rects, int32_t p_x, int32_t p_y,
                                            IDeviceImageTexture2D* p_source)
{
    const char* function = __PRETTY_FUNCTION__;
    if (!checkInitialized(function) ||
        !resourcesCheckArgument(p_destination != nullptr, function,
                                "Device dst texture is NULL. Unable to update texture data") ||
        !resourcesCheckArgument(p_source != nullptr, function,
                                "Device src texture is NULL. Unable to update texture data")) {
        // Zero can come from here or from the device below. The caller cannot tell them apart by
        // the value; only a failed check here is sure to have gone through the checks' own
        // logging.
        return 0;
    }
    return m_device->copyDeviceTexture2D(p_destination, p_sourceRect, p_rects, p_x, p_y, p_source);
}

// Only the state of the context is checked. p_image goes on even when null, and the size is not
// tested, so the device decides about both. The result is returned as the device gave it, without
// a further reference.
IDeviceImageTexture2D* GraphicsContext::createDeviceImageTexture2DFromImage(int32_t p_width, int32_t p_height,
                                                                            PixelFormatEnum p_format, IImage* p_image)
{
    if (!checkInitialized(__PRETTY_FUNCTION__)) {
        return nullptr;
    }
    return m_device->createDeviceImageTexture2DFromImage(p_width, p_height, p_format, p_image);
}

// p_sharedTexture is not tested here, so a null one reaches the device. No system texture is
// linked to the result, as there is no IImageTexture2D to link.
IDeviceImageTexture2D* GraphicsContext::createDeviceImageTexture2DFromSharedTexture(ISharedTexture* p_sharedTexture)
{
    if (!checkInitialized(__PRETTY_FUNCTION__)) {
        return nullptr;
    }
    return m_device->createDeviceImageTexture2DFromSharedTexture(p_sharedTexture);
}

// With both arguments null, only the message about the system resource is logged, as p_texture is
// tested first. The call does not touch the link made by setTexture in createDeviceImageTexture2D.
bool_t GraphicsContext::updateImageTexture2D(IDeviceImageTexture2D* p_deviceTexture, IImageTexture2D* p_texture)
{
    const char* function = __PRETTY_FUNCTION__;
    if (!checkInitialized(function) ||
        !resourcesCheckArgument(p_texture != nullptr, function,
                                "System resource is NULL. Unable to create device texture") ||
        !resourcesCheckArgument(p_deviceTexture != nullptr, function, "Graphics texture is NULL. Unable to update")) {
        return 0;
    }
    return m_device->updateImageTexture2D(p_deviceTexture, p_texture);
}

IDeviceImageTexture2D* GraphicsContext::createDeviceImageTexture2D(IImageTexture2D* p_texture)
{
    const char* function = __PRETTY_FUNCTION__;
    if (!checkInitialized(function) ||
        !resourcesCheckArgument(p_texture != nullptr, function,
                                "System resource is NULL. Unable to create device texture")) {
        return nullptr;
    }
    // The device may still answer null after the checks have passed, which is why the link below
    // is conditional and the caller has to test the result too.
    IDeviceImageTexture2D* deviceTexture = m_device->createDeviceImageTexture2D(p_texture);
    if (deviceTexture != nullptr) {
        // The system resource of a device texture is called its texture elsewhere.
        deviceTexture->setTexture(p_texture);
    }
    return deviceTexture;
}

// p_resources is the one pointer that is not checked; it goes to the device as it is, null
// included. As with textures, an update leaves the link to the system material alone.
bool_t GraphicsContext::updateDeviceMaterial(IDeviceMaterial* p_deviceMaterial, IMaterial* p_material,
                                             const IHashMapOfObjects<IObject*>* p_resources)
{
    const char* function = __PRETTY_FUNCTION__;
    if (!checkInitialized(function) ||
        !resourcesCheckArgument(p_material != nullptr, function,
                                "System resource is NULL. Unable to create device material") ||
        !resourcesCheckArgument(p_deviceMaterial != nullptr, function,
                                "Graphics material is NULL. Unable to update")) {
        return 0;
    }
    return m_device->updateDeviceMaterial(p_deviceMaterial, p_material, p_resources);
}

IDeviceMaterial* GraphicsContext::createDeviceMaterial(IMaterial* p_material,
                                                       const IHashMapOfObjects<IObject*>* p_resources)
{
    const char* function = __PRETTY_FUNCTION__;
    if (!checkInitialized(function) ||
        !resourcesCheckArgument(p_material != nullptr, function,
                                "System resource is NULL. Unable to create device material")) {
        return nullptr;
    }
    IDeviceMaterial* deviceMaterial = m_device->createDeviceMaterial(p_material, p_resources);
    // Linking the system material is the one step added to the device's work. It is skipped for a
    // null result, which is then returned as the failure.
    if (deviceMaterial != nullptr) {
        deviceMaterial->setMaterial(p_material);
    }
    return deviceMaterial;
}

// Only the path buffer is checked. p_shape and p_rect go on untested, here and in
// createDevicePathBufferFromShape2D, so a null shape is left to the device.
bool_t GraphicsContext::updateDevicePathBufferFromShape2D(IDevicePathBuffer* p_pathBuffer, Shape2D<float>* p_shape,
                                                          const Rect<float>& p_rect)
{
    const char* function = __PRETTY_FUNCTION__;
    if (!checkInitialized(function) ||
        !resourcesCheckArgument(p_pathBuffer != nullptr, function,
                                "graphics path buffer is NULL. Unable to update path buffer data")) {
        return 0;
    }
    return m_device->updateDevicePathBufferFromShape2D(p_pathBuffer, p_shape, p_rect);
}

IDevicePathBuffer* GraphicsContext::createDevicePathBufferFromShape2D(Shape2D<float>* p_shape,
                                                                     const Rect<float>& p_rect)
{
    if (!checkInitialized(__PRETTY_FUNCTION__)) {
        return nullptr;
    }
    return m_device->createDevicePathBufferFromShape2D(p_shape, p_rect);
}

// p_offset and p_size are not compared with the size of the buffer, and p_data is not tested for
// null. A caller must keep the range inside the buffer itself.
bool_t GraphicsContext::updateDeviceVertexBufferSubData(IDeviceVertexBuffer* p_buffer, size_t p_offset, size_t p_size,
                                                        void* p_data)
{
    const char* function = __PRETTY_FUNCTION__;
    if (!checkInitialized(function) ||
        !resourcesCheckArgument(p_buffer != nullptr, function,
                                "graphics vertex buffer is NULL. Unable to update vertex buffer data")) {
        return 0;
    }
    return m_device->updateDeviceVertexBufferSubData(p_buffer, p_offset, p_size, p_data);
}

// A size of zero is refused before the device is asked. p_data is not tested, so a null pointer
// with a size above zero, such as 64, is passed on.
IDeviceVertexBuffer* GraphicsContext::createDeviceVertexBuffer(
    const SortedMap<unsigned int, VertexAttributeInfo>& p_attributes, size_t p_size, void* p_data)
{
    const char* function = __PRETTY_FUNCTION__;
    if (!checkInitialized(function) ||
        !resourcesCheckArgument(p_size != 0, function, "Vertex buffer size is 0. Unable to create vertex buffer")) {
        return nullptr;
    }
    return m_device->createDeviceVertexBuffer(p_attributes, p_size, p_data);
}

// This keeps the same contract as updateDeviceVertexBufferSubData: a missing buffer is refused,
// while the range and the data pointer go on unchecked.
bool_t GraphicsContext::updateDeviceIndexBufferSubData(IDeviceIndexBuffer* p_buffer, size_t p_offset, size_t p_size,
                                                       void* p_data)
{
    const char* function = __PRETTY_FUNCTION__;
    if (!checkInitialized(function) ||
        !resourcesCheckArgument(p_buffer != nullptr, function,
                                "graphics index buffer is NULL. Unable to update index buffer data")) {
        return 0;
    }
    return m_device->updateDeviceIndexBufferSubData(p_buffer, p_offset, p_size, p_data);
}

// p_size is the size of the data, not checked against p_indexType. A size that does not fit a
// whole number of indices is not noticed here.
IDeviceIndexBuffer* GraphicsContext::createDeviceIndexBuffer(VariableTypeEnum p_indexType, size_t p_size, void* p_data)
{
    const char* function = __PRETTY_FUNCTION__;
    if (!checkInitialized(function) ||
        !resourcesCheckArgument(p_size != 0, function, "Index buffer size is 0. Unable to create index buffer")) {
        return nullptr;
    }
    return m_device->createDeviceIndexBuffer(p_indexType, p_size, p_data);
}

// The buffer may be replaced by a clone with the theme colours filled in before it is sent. The
// caller's p_buffer is passed to the resolver, and what reaches the device is either that same
// object or the clone.
bool_t GraphicsContext::updateDeviceUniformBuffer(IDeviceUniformBuffer* p_deviceBuffer, IUniformBuffer* p_buffer,
                                                  const IUniformBufferDescriptor* p_descriptor)
{
    const char* function = __PRETTY_FUNCTION__;
    if (!checkInitialized(function) ||
        !resourcesCheckArgument(p_buffer != nullptr, function,
                                "Uniform buffer is NULL. Unable to update graphics uniform buffer data") ||
        !resourcesCheckArgument(p_deviceBuffer != nullptr, function,
                                "graphics uniform buffer is NULL. Unable to update uniform buffer data")) {
        return 0;
    }
    // A null result means there is no clone to send and is not an error: sent then falls back to
    // p_buffer. The palette is read at this moment, so a later change of m_themePalette reaches
    // the device only with another update.
    IUniformBuffer* clone = vek_resolveUniformBufferGuiColors(p_buffer, m_themePalette);
    IUniformBuffer* sent = clone != nullptr ? clone : p_buffer;
    const bool_t updated = m_device->updateDeviceUniformBuffer(p_deviceBuffer, sent, p_descriptor);
    // The link changes only after a successful update, so a failed one leaves the device buffer
    // with its earlier system buffer. When a clone was sent, it is the clone that gets linked and
    // not p_buffer; do not expect the two pointers to match.
    if (updated) {
        // The system resource of a device uniform buffer is called its uniform buffer elsewhere.
        p_deviceBuffer->setUniformBuffer(sent);
    }
    // The local reference is dropped last, because the device call and setUniformBuffer both use
    // the clone through sent. p_buffer is not released, as it stays the caller's.
    if (clone != nullptr) {
        clone->release();
    }
    return updated;
}

// This follows the same steps as updateDeviceUniformBuffer, with a null pointer in place of the
// zero answer. A change to how colours are resolved or linked has to be made in both.
IDeviceUniformBuffer* GraphicsContext::createDeviceUniformBuffer(IUniformBuffer* p_buffer,
                                                                 const IUniformBufferDescriptor* p_descriptor)
{
    const char* function = __PRETTY_FUNCTION__;
    if (!checkInitialized(function) ||
        !resourcesCheckArgument(p_buffer != nullptr, function,
                                "Uniform buffer is NULL. Unable to create uniform buffer data")) {
        return nullptr;
    }
    IUniformBuffer* clone = vek_resolveUniformBufferGuiColors(p_buffer, m_themePalette);
    IUniformBuffer* sent = clone != nullptr ? clone : p_buffer;
    IDeviceUniformBuffer* deviceBuffer = m_device->createDeviceUniformBuffer(sent, p_descriptor);
    // The system buffer is linked only when there is a device buffer. The release of the clone
    // stays outside this test, so it happens on failure as well.
    if (deviceBuffer != nullptr) {
        deviceBuffer->setUniformBuffer(sent);
    }
    if (clone != nullptr) {
        clone->release();
    }
    return deviceBuffer;
}

// The buffer must be present; the offset, the size and the data pointer are passed on as they
// come.
bool_t GraphicsContext::updateDeviceStorageBufferSubData(IDeviceStorageBuffer* p_buffer, size_t p_offset,
                                                         size_t p_size, void* p_data)
{
    const char* function = __PRETTY_FUNCTION__;
    if (!checkInitialized(function) ||
        !resourcesCheckArgument(p_buffer != nullptr, function,
                                "graphics storage buffer is NULL. Unable to update storage buffer data")) {
        return 0;
    }
    return m_device->updateDeviceStorageBufferSubData(p_buffer, p_offset, p_size, p_data);
}

IDeviceStorageBuffer* GraphicsContext::createDeviceStorageBuffer(size_t p_size, void* p_data)
{
    const char* function = __PRETTY_FUNCTION__;
    if (!checkInitialized(function) ||
        !resourcesCheckArgument(p_size != 0, function, "Storage buffer size is 0. Unable to create index buffer")) {
        return nullptr;
    }
    return m_device->createDeviceStorageBuffer(p_size, p_data);
}

}  // namespace vek
