// The recording of 3D command buffers: begin (a new buffer or one given
// back, emptied) with the environment snapshot, the vertex-buffer draws with
// their shadow masks, the depth clears converted to pixels, and end.
// Recording touches no GL state.
#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_lib_opengl.h"
#include "vek_common/materials/vek_i_material_graphics_attribute.h"
#include "vek_common/rendering/vek_i_device_command_buffer_3d.h"
#include "vek_common/rendering/vek_i_device_image_textures.h"
#include "vek_common/rendering/vek_i_device_index_buffer.h"
#include "vek_common/rendering/vek_i_device_storage_buffer.h"
#include "vek_common/rendering/vek_i_device_uniform_buffer.h"
#include "vek_common/rendering/vek_i_device_vertex_buffer.h"
#include "vek_graphics/buffers/vek_depth_clear_rect.h"
#include "vek_lib_openGL/commands/vek_opengl_command_buffer_3d.h"
#include "vek_lib_openGL/commands/vek_opengl_draw_3d_commands.h"
#include "vek_lib_openGL/device/vek_opengl_device.h"

#include <cmath>

namespace vek {

namespace {

// Checks nothing itself: the cast is only valid once the class GUID has been compared, which both
// callers, record3DAccepts and beginCommandBuffer3D, do before they come here. The const_cast
// turns the result into the mutable buffer that recording writes to.
OpenGLCommandBuffer3D* record3DBuffer(IDeviceCommandBuffer3D* p_commandBuffer)
{
    return const_cast<OpenGLCommandBuffer3D*>(vek_classObjectOf<OpenGLCommandBuffer3D>(p_commandBuffer));
}

// The checks both recording operations start with, logged for p_signature;
// the OpenGL command buffer, or null.
OpenGLCommandBuffer3D* record3DAccepts(const OpenGLDevice& p_device, IDeviceCommandBuffer3D* p_commandBuffer,
                                       const char* p_signature)
{
    // The fixed messages share the one log call below. The wrong-class case logs for itself
    // because its message carries the pointer.
    const char* refusal = nullptr;
    if (!p_device.m_initialized) {
        refusal = "This graphics device has not been initialized yet";
    } else if (p_device.m_renderingStarted) {
        refusal = "This operation cannot be performed during the rendering";
    } else if (p_commandBuffer == nullptr) {
        // The null test has to stay ahead of the class comparison, which calls a method on the
        // pointer.
        refusal = "The argument commandBuffer is NULL";
    } else if (p_commandBuffer->getClassGUID() != VEK_OPENGL_COMMAND_BUFFER_3D_CLASS_GUID) {
        vek_log(VEK_MODULE_NAME, 0, 2, p_signature, "The argument commandBuffer:0x%p is not an OpenGL command buffer 3D",
                static_cast<void*>(p_commandBuffer));
        return nullptr;
    }
    if (refusal != nullptr) {
        vek_log(VEK_MODULE_NAME, 0, 2, p_signature, "%s", refusal);
        return nullptr;
    }
    return record3DBuffer(p_commandBuffer);
}

// A probe texture of this device, RGBA_32 or half-float RGBA, wider than 2
// and a positive multiple of 8 high.
bool_t record3DAcceptsProbe(const OpenGLDevice& p_device, IDeviceImageTexture2D* p_texture)
{
    // The null test comes first because the other two conditions call into the texture.
    if (p_texture == nullptr || p_texture->getGraphicsDevice(0) != p_device.outermostDevice() ||
        !p_texture->findClassGUID(VEK_OPENGL_IMAGE_TEXTURE_2D_CLASS_GUID)) {
        return 0;
    }
    const PixelFormatEnum format = p_texture->getPixelFormat();
    // The height must be a multiple of 8 from 8 up: 8 and 16 pass, 4 fails the lower bound and 12
    // fails because 12 % 8 is 4. A width of 3 is the smallest accepted.
    return (format == VEK_PIXEL_FORMAT_RGBA_32 || format == VEK_PIXEL_FORMAT_RGBA_64_LE_HALF_FLOAT) &&
           p_texture->getWidth() > 2 && p_texture->getHeight() > 7 && p_texture->getHeight() % 8 == 0;
}

// Releases what p_member holds and holds p_texture (null allowed) instead.
void record3DHoldTexture(IDeviceImageTexture2D*& p_member, IDeviceImageTexture2D* p_texture)
{
    // The new reference is taken before the old one is dropped. When p_texture is the texture
    // already held, releasing first could give up its last reference and leave p_member pointing
    // at a destroyed object.
    if (p_texture != nullptr) {
        p_texture->addRef();
    }
    if (p_member != nullptr) {
        p_member->release();
    }
    p_member = p_texture;
}

}  // namespace

// Takes the caller's buffer or makes one, then writes the whole environment into it. Both paths
// run the same assignments, so a reused buffer keeps none of these values from its earlier
// recording. Returns null, with p_update untouched, when the device is not initialized or p_update
// has another class.
IDeviceCommandBuffer3D* OpenGLDevice::beginCommandBuffer3D(IDeviceCommandBuffer3D* p_update,
                                                           const Draw3DEnvironment& p_environment)
{
    if (!m_initialized) {
        VEK_LOG_WARN("This graphics device has not been initialized yet");
        return nullptr;
    }
    OpenGLCommandBuffer3D* buffer = nullptr;
    if (p_update != nullptr) {
        if (p_update->getClassGUID() != VEK_OPENGL_COMMAND_BUFFER_3D_CLASS_GUID) {
            VEK_LOG_WARN("update:0x%p is not an OpenGL command buffer 3D", static_cast<void*>(p_update));
            return nullptr;
        }
        buffer = record3DBuffer(p_update);
        // Without this, the draws of the previous recording would stay in front of the new ones.
        buffer->clearDrawCommands();
    } else {
        buffer = new OpenGLCommandBuffer3D();
        // New buffers get the outermost device as their owner, the same identity that probes,
        // vertex buffers and index buffers are compared with.
        buffer->setGraphicsDevice(outermostDevice());
    }
    buffer->setWorldViewMatrix(p_environment.m_worldViewMatrix);
    // GL's clip-space y runs up: the row that produces it is negated.
    Matrix4x4<float> projection = p_environment.m_projectionMatrix;
    // The loop touches elements 1, 5, 9 and 13, the second row of a matrix stored column by
    // column. It works on a copy because the caller's environment is const.
    for (int column = 0; column < 4; ++column) {
        projection.v[4 * column + 1] = -projection.v[4 * column + 1];
    }
    buffer->setProjectionMatrix(projection);
    // Viewport and scissor come from the device, not from the environment, so the buffer keeps the
    // values in force at begin. Depth clears do not read this copy: they use the device's values
    // at the time of their own call.
    buffer->m_viewport = m_viewport;
    buffer->m_scissor = m_scissor;
    buffer->m_time = p_environment.m_time;
    buffer->m_linearRendering = p_environment.m_linearTargetRendering;
    buffer->m_backgroundColor = p_environment.m_backgroundColor;
    buffer->m_exposureStops = p_environment.m_exposureStops;
    buffer->m_toneMapping = p_environment.m_toneMapping;
    IDeviceImageTexture2D* probe = p_environment.m_environmentProbe;
    // A probe that fails the checks is recorded as null without a warning, which also drops the
    // probe a reused buffer held before.
    record3DHoldTexture(buffer->m_environmentProbe, record3DAcceptsProbe(*this, probe) ? probe : nullptr);
    // Degrees become turns, with whole turns removed. fmod keeps the sign, so 450 gives 90 / 360 =
    // 0.25 and -90 gives -0.25; the result lies strictly between -1 and 1.
    buffer->m_environmentProbeYawTurns = std::fmod(p_environment.m_environmentProbeYaw, 360.0f) / 360.0f;
    buffer->m_environmentProbeIntensity = p_environment.m_environmentProbeIntensity;
    buffer->m_lights.clear();
    buffer->m_lights = p_environment.m_lights;
    buffer->m_shadows.clear();
    buffer->m_shadows = p_environment.m_shadows;
    // cmdDraw3DVertexBuffer computes shadow masks from this size and the shadow records above, so
    // both must be in place before the first draw is recorded.
    buffer->m_shadowMapSize = p_environment.m_shadowResolution;
    buffer->m_shadowFilterRadius = p_environment.m_shadowFilterRadius;
    buffer->m_shadowDistance = p_environment.m_shadowDistance;
    buffer->m_shadowCacheEnabled = p_environment.m_shadowsEnabled;
    buffer->m_sceneLightsEnabled = p_environment.m_sceneLightsEnabled;
    buffer->m_fogStartDistance = p_environment.m_fogStartDistance;
    buffer->m_fogEndDistance = p_environment.m_fogEndDistance;
    buffer->m_fogMaxDecay = p_environment.m_fogMaxDecay;
    // The first light volume with an OpenGL texture.
    buffer->m_lightVolumeTransformMatrix = Matrix4x4<float>();
    // The volume state is reset before the search, so a reused buffer does not keep its old volume
    // when the list is empty or no entry qualifies.
    record3DHoldTexture(buffer->m_lightVolumeTexture, nullptr);
    buffer->m_lightVolumeEnabled = 0;
    for (List<LightVolume>::const_iterator it = p_environment.m_lightVolumes.begin();
         it != p_environment.m_lightVolumes.end(); ++it) {
        const LightVolume& volume = *it;
        if (volume.m_texture == nullptr || !volume.m_texture->findClassGUID(VEK_OPENGL_IMAGE_TEXTURE_2D_CLASS_GUID)) {
            continue;
        }
        record3DHoldTexture(buffer->m_lightVolumeTexture, volume.m_texture);
        buffer->m_lightVolumeTransformMatrix = volume.m_transform;
        // A positive fog factor selects mode 2 and replaces the environment's maximum decay with
        // the volume's. This has to run after m_fogMaxDecay was copied from the environment above,
        // or that copy would overwrite it. A factor of 0 or less selects mode 1 and keeps the
        // environment's decay.
        if (volume.m_fogFactor > 0.0f) {
            buffer->m_lightVolumeEnabled = 2;
            buffer->m_fogMaxDecay = volume.m_fogMaxDecay;
        } else {
            buffer->m_lightVolumeEnabled = 1;
        }
        // One volume per buffer: later entries are ignored even if they qualify too.
        break;
    }
    return p_update != nullptr ? p_update : buffer;
}

// Only validates and logs. The buffer is not changed, so for a valid buffer the call has no
// effect.
void OpenGLDevice::endCommandBuffer3D(IDeviceCommandBuffer3D* p_commandBuffer)
{
    if (!m_initialized) {
        VEK_LOG_WARN("This graphics device has not been initialized yet");
    } else if (p_commandBuffer == nullptr) {
        VEK_LOG_WARN("The argument commandBuffer is NULL");
    } else if (p_commandBuffer->getClassGUID() != VEK_OPENGL_COMMAND_BUFFER_3D_CLASS_GUID) {
        VEK_LOG_WARN("The argument commandBuffer:0x%p is not an OpenGL command buffer 3D",
                     static_cast<void*>(p_commandBuffer));
    }
}

// All checks come before the allocation, so a refused draw leaves the command list as it was and
// creates nothing to free. An accepted draw becomes one command that holds its own references to
// the vertex, index and storage buffers.
void OpenGLDevice::cmdDraw3DVertexBuffer(IDeviceCommandBuffer3D* p_commandBuffer, IDeviceVertexBuffer* p_vertexBuffer,
                                         IDeviceIndexBuffer* p_indexBuffer, uint32_t p_firstIndex,
                                         uint32_t p_indexCount, const Matrix4x4<float>* p_transform,
                                         IMaterialGraphicsAttribute* p_material, IDeviceUniformBuffer* p_uniformBuffer,
                                         IDeviceStorageBuffer* p_storageBuffer, const Box<float>* p_bounds)
{
    OpenGLCommandBuffer3D* commandBuffer = record3DAccepts(*this, p_commandBuffer, __PRETTY_FUNCTION__);
    if (commandBuffer == nullptr) {
        return;
    }
    if (p_vertexBuffer == nullptr) {
        VEK_LOG_WARN("Device vertex buffer is NULL");
        return;
    }
    if (p_vertexBuffer->getGraphicsDevice(0) != outermostDevice()) {
        VEK_LOG_WARN("Device vertex buffer has been created by a different graphics device");
        return;
    }
    VEK_ASSERT(p_vertexBuffer->findClassGUID(VEK_OPENGL_VERTEX_BUFFER_CLASS_GUID));
    if (p_indexBuffer == nullptr) {
        VEK_LOG_WARN("Index buffer is NULL");
        return;
    }
    if (p_indexBuffer->getGraphicsDevice(0) != outermostDevice()) {
        VEK_LOG_WARN("Device index buffer has been created by a different graphics device");
        return;
    }
    VEK_ASSERT(p_indexBuffer->findClassGUID(VEK_OPENGL_INDEX_BUFFER_CLASS_GUID));
    OpenGLDraw3DVertexBufferCommand* command = new OpenGLDraw3DVertexBufferCommand();
    command->m_firstIndex = p_firstIndex;
    command->m_indexCount = p_indexCount;
    // Draws with buffers of their own (skinning and the like) or without
    // bounds have no mask of their own: they go into every shadow view.
    if (p_uniformBuffer == nullptr && p_storageBuffer == nullptr && p_bounds != nullptr) {
        // vek_openGLCollectShadowCasters reads this flag and the mask: only cacheable draws can
        // enter its caster list, and a mask of 0 makes it pass over the draw.
        command->m_shadowCacheable = 1;
        command->m_shadowViewMask =
            computeShadowViewMask(commandBuffer->m_shadows, commandBuffer->m_shadowMapSize, *p_bounds, p_transform);
    } else {
        // One such draw with a non-blended material makes the collector give up, so the shadow
        // atlas is not reused for this buffer.
        command->m_shadowCacheable = 0;
        command->m_shadowViewMask = VEK_SHADOW_MASK_EVERY_VIEW;
    }
    // The command's own reference keeps the buffer alive until execution, even if the caller
    // releases its reference right after recording.
    p_vertexBuffer->addRef();
    command->m_vertexBuffer = p_vertexBuffer;
    p_indexBuffer->addRef();
    command->m_indexBuffer = p_indexBuffer;
    command->setMaterial(p_material);
    // The matrix is copied, so the caller's need not outlive the call. Without one, m_hasTransform
    // is not set here and the matrix is not to be read.
    if (p_transform != nullptr) {
        command->m_hasTransform = 1;
        command->m_transformMatrix = *p_transform;
    }
    if (p_uniformBuffer != nullptr) {
        command->setUniformBuffer(p_uniformBuffer);
    }
    // The storage buffer is optional: null is stored as it is, and only a real buffer gets a
    // reference.
    if (p_storageBuffer != nullptr) {
        p_storageBuffer->addRef();
    }
    command->m_storageBuffer = p_storageBuffer;
    commandBuffer->getMutableDrawCommands().pushBack(command);
}

// The rectangle is turned into pixels now, against the device's current viewport and scissor, so
// changing either later does not move a clear that is already recorded.
void OpenGLDevice::cmdDraw3DClearDepthBuffer(IDeviceCommandBuffer3D* p_commandBuffer, const Rect<float>& p_rect,
                                             float p_depth)
{
    OpenGLCommandBuffer3D* commandBuffer = record3DAccepts(*this, p_commandBuffer, __PRETTY_FUNCTION__);
    if (commandBuffer == nullptr) {
        return;
    }
    Rect<int> pixels;
    // When the conversion yields no pixel rectangle, nothing is recorded and nothing is logged.
    if (!vek_depthClearPixelRect(p_rect, m_viewport, m_scissor, pixels)) {
        return;
    }
    OpenGLDraw3DClearDepthBufferCommand* command = new OpenGLDraw3DClearDepthBufferCommand();
    command->m_clearRect = pixels;
    command->m_depth = p_depth;
    commandBuffer->getMutableDrawCommands().pushBack(command);
}

}  // namespace vek
