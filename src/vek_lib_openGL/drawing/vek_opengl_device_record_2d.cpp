// The recording of 2D command buffers: begin (a new buffer or one given
// back, emptied), end, and the operations that append one command each.
// Recording touches no GL state.
#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_lib_opengl.h"
#include "vek_common/materials/vek_i_drawing_attribute.h"
#include "vek_common/rendering/vek_i_device_command_buffer_2d.h"
#include "vek_common/rendering/vek_i_device_path_buffer.h"
#include "vek_common/rendering/vek_i_device_uniform_buffer.h"
#include "vek_lib_openGL/buffers/vek_opengl_path_buffer.h"
#include "vek_lib_openGL/commands/vek_opengl_command_buffer_2d.h"
#include "vek_lib_openGL/commands/vek_opengl_draw_2d_commands.h"
#include "vek_lib_openGL/device/vek_opengl_device.h"

namespace vek {

namespace {

// Wants a buffer that is not null, since it calls into it. The class must match exactly, which is
// what allows the cast in beginCommandBuffer2D.
bool_t record2DIsOpenGLCommandBuffer(IDeviceCommandBuffer2D* p_commandBuffer)
{
    return p_commandBuffer->getClassGUID() == VEK_OPENGL_COMMAND_BUFFER_2D_CLASS_GUID;
}

// The class test of a recording operation, with its warning.
bool_t record2DAccepts(IDeviceCommandBuffer2D* p_commandBuffer, const char* p_signature)
{
    if (record2DIsOpenGLCommandBuffer(p_commandBuffer)) {
        return 1;
    }
    // The signature comes from the caller, so the warning names the refused operation and not this
    // helper.
    vek_log(VEK_MODULE_NAME, 0, 2, p_signature, "The argument commandBuffer:0x%p is not an OpenGL command buffer 2D",
            static_cast<void*>(p_commandBuffer));
    return 0;
}

// The command's optional transform and uniform buffer.
void record2DCommonArguments(DeviceDraw2DCommand* p_command, const Matrix3x3<float>* p_transform,
                             IDeviceUniformBuffer* p_uniformBuffer)
{
    // A null argument leaves the command with whatever it was constructed with.
    if (p_transform != nullptr) {
        p_command->setTransform(*p_transform);
    }
    if (p_uniformBuffer != nullptr) {
        p_command->setUniformBuffer(p_uniformBuffer);
    }
}

// Called last by each operation, once the command has all its values, so that the list never holds
// a half-filled one. Commands stay in the order of the calls.
void record2DAppend(IDeviceCommandBuffer2D* p_commandBuffer, DeviceDraw2DCommand* p_command)
{
    p_commandBuffer->getMutableDrawCommands().pushBack(p_command);
}

}  // namespace

// Opens a recording, and must be called outside frame rendering. It returns null when refused, so
// callers have to check the result; the cmdDraw2D operations ignore a null buffer, which makes a
// refused begin harmless for them.
IDeviceCommandBuffer2D* OpenGLDevice::beginCommandBuffer2D(IDeviceCommandBuffer2D* p_update,
                                                           const Draw2DEnvironment& p_environment)
{
    if (!m_initialized) {
        VEK_LOG_WARN("This graphics device has not been initialized yet");
        return nullptr;
    }
    if (m_renderingStarted) {
        VEK_LOG_WARN("This operation cannot be performed during rendering");
        return nullptr;
    }
    OpenGLCommandBuffer2D* buffer = nullptr;
    if (p_update != nullptr) {
        if (!record2DIsOpenGLCommandBuffer(p_update)) {
            VEK_LOG_WARN("The argument update:0x%p is not an OpenGL command buffer 2D", static_cast<void*>(p_update));
            return nullptr;
        }
        buffer = const_cast<OpenGLCommandBuffer2D*>(vek_classObjectOf<OpenGLCommandBuffer2D>(p_update));
        // Emptied only after the class test, so a buffer of another kind is left as it was.
        buffer->clearDrawCommands();
    } else {
        buffer = new OpenGLCommandBuffer2D();
        // This device may sit inside another one. The buffer is tied to the outermost, the same
        // identity that cmdDraw2DPathBuffer compares with.
        buffer->setGraphicsDevice(outermostDevice());
    }
    // Set for a reused buffer too, so nothing of its former environment, viewport or scissor
    // remains. The viewport and scissor are those the device has at this moment, which makes the
    // order matter: set them on the device before beginning.
    buffer->setWorldViewMatrix(p_environment.m_worldViewMatrix);
    buffer->m_viewport = m_viewport;
    buffer->m_scissor = m_scissor;
    // A reused buffer is returned through the very pointer the caller passed in.
    return p_update != nullptr ? p_update : buffer;
}

// There is nothing to close, as every operation has already appended a complete command. This only
// checks its argument and logs, and leaves the buffer unchanged.
void OpenGLDevice::endCommandBuffer2D(IDeviceCommandBuffer2D* p_commandBuffer)
{
    if (!m_initialized) {
        VEK_LOG_WARN("This graphics device has not been initialized yet");
        return;
    }
    // Null is merely noted at debug level, because a refused begin hands out null.
    if (p_commandBuffer == nullptr) {
        VEK_LOG_DEBUG("The argument commandBuffer is NULL. Nothing to do");
        return;
    }
    if (!record2DIsOpenGLCommandBuffer(p_commandBuffer)) {
        VEK_LOG_WARN("The argument commandBuffer:0x%p is not an OpenGL command buffer 2D",
                     static_cast<void*>(p_commandBuffer));
    }
}

// Records a clip rectangle with its transform. An empty rectangle records nothing at all, so it
// does not act as a clip that hides everything.
void OpenGLDevice::cmdDraw2DSetClipRect(IDeviceCommandBuffer2D* p_commandBuffer, const Rect<float>& p_rect,
                                        const Matrix3x3<float>& p_transform)
{
    // Null must be tested before the class test, which calls into the buffer.
    if (!m_initialized || p_commandBuffer == nullptr || !record2DAccepts(p_commandBuffer, __PRETTY_FUNCTION__) ||
        p_rect.width <= 0 || p_rect.height <= 0) {
        return;
    }
    OpenGLDraw2DSetClipRectCommand* command = new OpenGLDraw2DSetClipRectCommand();
    command->m_clipRect = p_rect;
    command->setTransform(p_transform);
    record2DAppend(p_commandBuffer, command);
}

// Refuses under the same conditions as cmdDraw2DSetClipRect. A set and a restore given the same
// buffer and rectangle are therefore both recorded or both dropped: with a width of 0, neither is.
void OpenGLDevice::cmdDraw2DRestoreClipRect(IDeviceCommandBuffer2D* p_commandBuffer, const Rect<float>& p_rect,
                                            const Matrix3x3<float>& p_transform)
{
    if (!m_initialized || p_commandBuffer == nullptr || !record2DAccepts(p_commandBuffer, __PRETTY_FUNCTION__) ||
        p_rect.width <= 0 || p_rect.height <= 0) {
        return;
    }
    OpenGLDraw2DRestoreClipRectCommand* command = new OpenGLDraw2DRestoreClipRectCommand();
    command->m_clipRect = p_rect;
    command->setTransform(p_transform);
    record2DAppend(p_commandBuffer, command);
}

// Records a line, straight or bezier, with its single attribute. No geometry is checked: equal end
// points are recorded like any others.
void OpenGLDevice::cmdDraw2DLine(IDeviceCommandBuffer2D* p_commandBuffer, const Rect<float>& p_cropRect,
                                 const Vector2<float>& p_from, const Vector2<float>& p_to, double p_skew,
                                 bool_t p_bezier, const Matrix3x3<float>* p_transform,
                                 IDeviceUniformBuffer* p_uniformBuffer, IDrawingAttribute* p_drawingAttribute)
{
    // The class test comes last, so a call without an attribute returns silently instead of
    // logging a warning about the buffer.
    if (!m_initialized || p_commandBuffer == nullptr || p_drawingAttribute == nullptr ||
        !record2DAccepts(p_commandBuffer, __PRETTY_FUNCTION__)) {
        return;
    }
    OpenGLDraw2DLineCommand* command = new OpenGLDraw2DLineCommand();
    command->m_cropRect = p_cropRect;
    command->m_from = p_from;
    command->m_to = p_to;
    command->m_skew = p_skew;
    command->m_bezier = p_bezier;
    record2DCommonArguments(command, p_transform, p_uniformBuffer);
    command->setDrawingAttribute(p_drawingAttribute);
    record2DAppend(p_commandBuffer, command);
}

// Records one rectangle; cmdDraw2DFramedRect builds all its pieces from this. Only p_rect must
// have a positive size. The material rectangle may be empty, as it is in the framed case.
void OpenGLDevice::cmdDraw2DRect(IDeviceCommandBuffer2D* p_commandBuffer, const Rect<float>& p_materialRect,
                                 const Rect<float>& p_rect, const Matrix3x3<float>* p_transform,
                                 IDeviceUniformBuffer* p_uniformBuffer, IDrawingAttribute* p_fillAttribute,
                                 IDrawingAttribute* p_strokeAttribute)
{
    if (!m_initialized || p_commandBuffer == nullptr || (p_fillAttribute == nullptr && p_strokeAttribute == nullptr) ||
        !record2DAccepts(p_commandBuffer, __PRETTY_FUNCTION__) || p_rect.width <= 0 || p_rect.height <= 0) {
        return;
    }
    OpenGLDraw2DRectCommand* command = new OpenGLDraw2DRectCommand();
    command->m_materialRect = p_materialRect;
    command->m_rect = p_rect;
    record2DCommonArguments(command, p_transform, p_uniformBuffer);
    // Either attribute may be null here, but not both, so whatever reads the command has to test
    // each one.
    command->setFillAttribute(p_fillAttribute);
    command->setStrokeAttribute(p_strokeAttribute);
    record2DAppend(p_commandBuffer, command);
}

// Records the drawing of a path buffer made by the same device. Unlike the other operations it
// keeps hold of a shared object, so it takes a reference to it.
void OpenGLDevice::cmdDraw2DPathBuffer(IDeviceCommandBuffer2D* p_commandBuffer, IDevicePathBuffer* p_pathBuffer,
                                       const Matrix3x3<float>* p_transform, IDeviceUniformBuffer* p_uniformBuffer,
                                       IDrawingAttribute* p_fillAttribute, IDrawingAttribute* p_strokeAttribute)
{
    if (!m_initialized || p_commandBuffer == nullptr || p_pathBuffer == nullptr ||
        (p_fillAttribute == nullptr && p_strokeAttribute == nullptr) ||
        !record2DAccepts(p_commandBuffer, __PRETTY_FUNCTION__)) {
        return;
    }
    // Both sides are compared as IObject pointers, so that the same object gives the same address.
    // GL objects of another device could not be relied on in this one's context.
    if (static_cast<IObject*>(p_pathBuffer->getMutableGraphicsDevice(0)) != outermostDevice()) {
        VEK_LOG_WARN("Device path buffer has been created by a different graphics device");
        return;
    }
    VEK_ASSERT(p_pathBuffer->findClassGUID(VEK_OPENGL_PATH_BUFFER_CLASS_GUID));
    const OpenGLPathBuffer* pathBuffer = vek_classObjectOf<OpenGLPathBuffer>(p_pathBuffer);
    // Both storage buffers are required; a path buffer lacking either is passed over without a
    // warning.
    if (pathBuffer->m_contoursStorageBuffer == nullptr || pathBuffer->m_segmentsStorageBuffer == nullptr) {
        return;
    }
    OpenGLDraw2DPathBufferCommand* command = new OpenGLDraw2DPathBufferCommand();
    // The reference keeps the path buffer alive for the command when the caller releases its own
    // before the drawing. It is taken after the last refusal, so no early return leaves a count
    // behind.
    p_pathBuffer->addRef();
    command->m_pathBuffer = p_pathBuffer;
    record2DCommonArguments(command, p_transform, p_uniformBuffer);
    command->setFillAttribute(p_fillAttribute);
    command->setStrokeAttribute(p_strokeAttribute);
    record2DAppend(p_commandBuffer, command);
}

}  // namespace vek
