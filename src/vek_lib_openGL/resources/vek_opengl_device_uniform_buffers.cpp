// The device's uniform buffers: the framework uniform buffer's values in
// the std140 block that the descriptor describes (the block the generated
// programs declare), one GL buffer re-specified only when its size changes.
#include "vek_common/guids/vek_class_guids_lib_opengl.h"
#include "vek_common/rendering/vek_i_device_uniform_buffer.h"
#include "vek_common/rendering/vek_i_glsl_generator.h"
#include "vek_common/rendering/vek_i_uniform_buffer.h"
#include "vek_common/rendering/vek_i_uniform_buffer_descriptor.h"
#include "vek_common/values/vek_variable_descriptor.h"
#include "vek_common/values/vek_variable_value.h"
#include "vek_graphics/buffers/vek_std140_uniform_layout.h"
#include "vek_lib_openGL/buffers/vek_opengl_buffer_objects.h"
#include "vek_lib_openGL/buffers/vek_opengl_uniform_buffer.h"
#include "vek_lib_openGL/resources/vek_opengl_resource_checks.h"

#include <cstring>
#include <vector>

namespace vek {

namespace {

// Descriptors of the values' types (made by describe), released with the
// object.
class UniformBuffersValueDescriptors {
public:
    UniformBuffersValueDescriptors() = default;
    // Null entries are skipped in both arrays, so m_descriptors and m_values stay paired by index:
    // values {a, null, b} give two descriptors and two values, with b at index 1 in both.
    void describe(const Array<VariableValue*>& p_values)
    {
        for (size_t i = 0; i < p_values.getSize(); ++i) {
            if (p_values.m_data[i] != nullptr) {
                m_descriptors.pushBack(new VariableDescriptor(p_values.m_data[i]->getType(),
                                                              VEK_VARIABLE_CATEGORY_UNKNOWN, 0));
                m_values.pushBack(p_values.m_data[i]);
            }
        }
    }
    ~UniformBuffersValueDescriptors()
    {
        // The descriptors came from new in describe, so their reference is dropped here; the
        // values are only borrowed and must outlive this object.
        for (size_t i = 0; i < m_descriptors.getSize(); ++i) {
            m_descriptors.m_data[i]->release();
        }
    }
    // A copy would hold the same descriptor pointers, and both destructors would release them.
    UniformBuffersValueDescriptors(const UniformBuffersValueDescriptors&) = delete;
    UniformBuffersValueDescriptors& operator=(const UniformBuffersValueDescriptors&) = delete;

    Array<VariableDescriptor*> m_descriptors;
    Array<VariableValue*> m_values;
};

}  // namespace

// Returns 0 with a logged reason when an argument check fails or the block is empty; past those
// checks the result is that of the GL buffer creation or of the upload. createDeviceUniformBuffer
// also goes through here for the first fill, so a buffer without a GL name is valid input.
bool_t OpenGLDevice::updateDeviceUniformBuffer(IDeviceUniformBuffer* p_deviceUniformBuffer,
                                               IUniformBuffer* p_uniformBuffer,
                                               const IUniformBufferDescriptor* p_descriptor)
{
    if (!m_initialized) {
        VEK_LOG_WARN("This graphics device has not been initialized yet. Unable to update device uniform buffer");
        return 0;
    }
    if (p_deviceUniformBuffer == nullptr) {
        VEK_LOG_WARN("Device uniform buffer is NULL. Unable to update");
        return 0;
    }
    if (p_uniformBuffer == nullptr) {
        VEK_LOG_WARN("Uniform buffer is NULL. Unable to update uniform buffer data");
        return 0;
    }
    if (p_descriptor == nullptr) {
        VEK_LOG_WARN("Uniform buffer descriptor is NULL. Unable to update uniform buffer data");
        return 0;
    }
    // The owner is compared with outermostDevice() and not with this, because that is what
    // createDeviceUniformBuffer stores in the buffer.
    if (p_deviceUniformBuffer->getGraphicsDevice(0) != outermostDevice()) {
        VEK_LOG_WARN("Device uniform buffer has been created by a different graphics device. Unable to update");
        return 0;
    }
    VEK_ASSERT(p_deviceUniformBuffer->findClassGUID(VEK_OPENGL_UNIFORM_BUFFER_CLASS_GUID));
    OpenGLUniformBuffer* buffer =
        const_cast<OpenGLUniformBuffer*>(vek_classObjectOf<OpenGLUniformBuffer>(p_deviceUniformBuffer));

    // The block the descriptor describes; without one, the block of the
    // values' own types.
    const Array<VariableDescriptor*>* descriptors = &p_descriptor->getDescriptors();
    // Values and descriptors are matched by position, so whenever one of the two pointers is
    // switched the other has to follow.
    const Array<VariableValue*>* values = &p_uniformBuffer->getUniforms();
    Std140UniformLayout layout;
    layout.compute(*descriptors, m_glslGenerator, __PRETTY_FUNCTION__);
    // Declared outside the branch because descriptors and values may point into it until
    // layout.write has run.
    UniformBuffersValueDescriptors ofValues;
    // A zero block size means that the descriptor gave nothing to lay out. The layout is then
    // computed again from the values' types, with both pointers moved to the null-free arrays.
    if (layout.getBlockSize() == 0) {
        ofValues.describe(*values);
        descriptors = &ofValues.m_descriptors;
        values = &ofValues.m_values;
        layout.compute(*descriptors, m_glslGenerator, __PRETTY_FUNCTION__);
    }
    const size_t size = layout.getBlockSize();
    if (size == 0) {
        VEK_LOG_WARN("Uniform buffer size is 0. Unable to update uniform buffer data");
        return 0;
    }
    // First use: storage is allocated without data, since the upload at the end fills the whole
    // block. Recording m_size at once keeps the size test below from allocating a second time.
    if (buffer->m_glBuffer == 0) {
        if (!vekOpenGLCreateBuffer(GL_UNIFORM_BUFFER, size, nullptr, GL_DYNAMIC_DRAW, buffer->m_glBuffer)) {
            return 0;
        }
        buffer->m_size = size;
    }
    // glBufferData gives the same buffer name new storage and drops the old contents, which is
    // harmless because all size bytes are uploaded afterwards. A block that goes from 64 to 80
    // bytes takes this path; one that stays at 64 goes straight to the upload.
    if (buffer->m_size != size) {
        glBindBuffer(GL_UNIFORM_BUFFER, buffer->m_glBuffer);
        glBufferData(GL_UNIFORM_BUFFER, GLsizeiptr(size), nullptr, GL_DYNAMIC_DRAW);
        buffer->m_size = size;
    }
    // Taken over on every update, so a descriptor with another binding point takes effect even
    // when the size is unchanged.
    buffer->m_bindingPoint = p_descriptor->getBindingPoint();

    // Small blocks (a colour, a few values) on the stack.
    uint8_t small[256];
    std::vector<uint8_t> large;
    uint8_t* block = small;
    // A block of 256 bytes still fits the stack array; one of 272 goes to the vector. Either way
    // the bytes are zeroed first, so padding and members that write leaves alone reach GL as zeros
    // and not as stale memory.
    if (size > sizeof(small)) {
        large.assign(size, 0);
        block = large.data();
    } else {
        std::memset(small, 0, size);
    }
    // This compares counts of entries, not bytes, and only logs: the update goes on, and write
    // receives both arrays in full.
    if (values->getSize() > descriptors->getSize()) {
        VEK_LOG_WARN("Uniform value data exceeds uniform buffer size. Skipping remaining uniform values");
    }
    layout.write(*descriptors, *values, m_glslGenerator, __PRETTY_FUNCTION__, block);
    return buffer->uploadData(0, size, block);
}

// The null check on p_descriptor is left to updateDeviceUniformBuffer, whose refusal also ends in
// a null return here. On success the caller gets the reference made by new.
IDeviceUniformBuffer* OpenGLDevice::createDeviceUniformBuffer(IUniformBuffer* p_uniformBuffer,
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
    OpenGLUniformBuffer* buffer = new OpenGLUniformBuffer();
    // The device must be set before the update, which refuses a buffer whose device is not
    // outermostDevice().
    buffer->setGraphicsDevice(outermostDevice());
    buffer->setUniformBuffer(p_uniformBuffer);
    // A failed first fill releases the new object, so no half-made buffer reaches the caller.
    if (!updateDeviceUniformBuffer(buffer, p_uniformBuffer, p_descriptor)) {
        buffer->release();
        return nullptr;
    }
    return buffer;
}

// Gives up the device resource but does not call release on the object, so the caller's own
// reference still has to be dropped separately.
bool_t OpenGLDevice::deleteDeviceUniformBuffer(IDeviceUniformBuffer* p_deviceUniformBuffer)
{
    if (!m_initialized) {
        VEK_LOG_WARN("This graphics device has not been initialized yet. Unable to delete device uniform buffer");
        return 0;
    }
    if (p_deviceUniformBuffer == nullptr) {
        VEK_LOG_WARN("Device uniform buffer is NULL. Unable to delete");
        return 0;
    }
    if (p_deviceUniformBuffer->getGraphicsDevice(0) != outermostDevice()) {
        VEK_LOG_WARN("Device uniform buffer has been created by a different graphics device. Unable to delete");
        return 0;
    }
    VEK_ASSERT(p_deviceUniformBuffer->findClassGUID(VEK_OPENGL_UNIFORM_BUFFER_CLASS_GUID));
    const_cast<OpenGLUniformBuffer*>(vek_classObjectOf<OpenGLUniformBuffer>(p_deviceUniformBuffer))
        ->releaseDeviceResource();
    return 1;
}

}  // namespace vek
