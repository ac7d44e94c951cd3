// 3D layers: recording into the device's 3D command buffer, blended meshes
// held back and recorded in depth order at the end of the layer or before a
// depth clear, and replaying recorded layers inside a frame.
#include "vek_graphics/context/vek_graphics_context.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/materials/vek_i_device_material.h"
#include "vek_common/materials/vek_i_material.h"
#include "vek_common/materials/vek_i_material_graphics_attribute.h"
#include "vek_common/materials/vek_material_enums.h"
#include "vek_common/math/vek_vector3.h"
#include "vek_common/object/vek_counted_reference.h"
#include "vek_common/rendering/vek_draw_environments.h"
#include "vek_common/rendering/vek_i_device_command_buffer_3d.h"
#include "vek_common/rendering/vek_i_device_index_buffer.h"
#include "vek_common/rendering/vek_i_device_storage_buffer.h"
#include "vek_common/rendering/vek_i_device_uniform_buffer.h"
#include "vek_common/rendering/vek_i_device_vertex_buffer.h"
#include "vek_common/rendering/vek_i_draw_3d_rendering_layer.h"
#include "vek_common/rendering/vek_i_graphics_device.h"
#include "vek_common/rendering/vek_i_uniform_buffer.h"
#include "vek_common/values/vek_variable_value.h"

#include <cmath>
#include <cstdlib>

namespace vek {

namespace {

// Smaller depth first; equal depths in submission order.
int compareBlendedMeshDraws(const void* p_left, const void* p_right)
{
    // qsort is not stable, so the submission number settles ties and makes the result the same on
    // each run. Depths -9, -2, -9 with sequences 0, 1, 2 come out as sequences 0, 2, 1. A NaN
    // depth would compare neither smaller nor larger and break the ordering, which is why
    // computeBlendedMeshDepth lets only finite values through.
    const auto* left = static_cast<const GraphicsContext::BlendedMeshDraw*>(p_left);
    const auto* right = static_cast<const GraphicsContext::BlendedMeshDraw*>(p_right);
    if (left->depth < right->depth) {
        return -1;
    }
    if (left->depth > right->depth) {
        return 1;
    }
    if (left->sequence < right->sequence) {
        return -1;
    }
    return left->sequence > right->sequence ? 1 : 0;
}

// Whether the attribute's material blends; no references taken.
bool_t isBlendedMeshDraw(IMaterialGraphicsAttribute* p_materialAttribute)
{
    // Without a material attribute the mesh counts as not blended and is recorded at once. A held
    // draw therefore has a non-null attribute, and clearBlendedMeshDraws relies on that when it
    // releases the attribute without a check.
    if (p_materialAttribute == nullptr) {
        return 0;
    }
    IDeviceMaterial* deviceMaterial = p_materialAttribute->getMutableDeviceMaterial(0);
    if (deviceMaterial == nullptr) {
        return 0;
    }
    IMaterial* material = deviceMaterial->getMaterial(0);
    return material != nullptr && material->getAlphaMode() == VEK_ALPHA_MODE_BLEND;
}

// View-space z of the mesh's origin: the transform, then a matrix in the
// uniform buffer's first value, then the world-view matrix; 0 when not finite.
float computeBlendedMeshDepth(const Matrix4x4<float>* p_transform, IDeviceUniformBuffer* p_uniformBuffer,
                              const Matrix4x4<float>& p_worldViewMatrix)
{
    // Only the origin is followed, not the extent of the mesh, so large or intersecting meshes are
    // sorted by that single point. With pure translations, a transform that moves by z = -3 and a
    // world-view matrix that moves by z = -2 give a depth of -5.
    Vector3<float> point(0.0f, 0.0f, 0.0f);
    if (p_transform != nullptr) {
        point = *p_transform * point;
    }
    if (p_uniformBuffer != nullptr) {
        IUniformBuffer* uniformBuffer = p_uniformBuffer->getUniformBuffer(0);
        VariableValue* value = uniformBuffer != nullptr ? uniformBuffer->getUniform(0) : nullptr;
        // The type is tested before the value is read as a matrix. A first uniform of another
        // type, or an empty uniform buffer, leaves the point where the transform put it.
        if (value != nullptr && value->getType() == VEK_VARIABLE_MATRIX4x4_FLOAT) {
            point = value->getValueMatrix4x4Float() * point;
        }
    }
    const float depth = (p_worldViewMatrix * point).z;
    return std::isfinite(depth) ? depth : 0.0f;
}

}  // namespace

// Opens the one layer that the cmdDraw3D calls record into, outside a frame. The context takes its
// own reference and drops it in endDraw3DRenderingLayer. With a null p_layer the caller also
// receives the creation reference of the new layer; a layer that was passed in is returned without
// a further reference for the caller.
IDraw3DRenderingLayer* GraphicsContext::beginDraw3DRenderingLayer(IDraw3DRenderingLayer* p_layer,
                                                                  const Draw3DEnvironment& p_environment)
{
    if (!checkInitialized(__PRETTY_FUNCTION__) ||
        !checkOutsideFrame(__PRETTY_FUNCTION__,
                           "This operation cannot be performed during the rendering but only during the draw 3D "
                           "rendering layer")) {
        return nullptr;
    }
    if (m_currentDraw3DRenderingLayer != nullptr) {
        vek_log(VEK_MODULE_NAME, 0, 2, __PRETTY_FUNCTION__,
                "End the current 3D rendering layer before beginning another one");
        return nullptr;
    }

    IDraw3DRenderingLayer* renderingLayer = p_layer;
    if (renderingLayer == nullptr) {
        renderingLayer = vek_createObject<IDraw3DRenderingLayer>();
        VEK_ASSERT(renderingLayer != NULL);
    }

    // The reference taken here keeps the old buffer alive while the device decides whether to
    // reuse it. It must be given back exactly once on each path below.
    IDeviceCommandBuffer3D* previous = renderingLayer->getCommandBuffer(1);
    IDeviceCommandBuffer3D* commandBuffer = m_device->beginCommandBuffer3D(previous, p_environment);
    // Covers the paths where the device answers with another buffer or with null. When it returns
    // the same buffer, the release after setCommandBuffer balances the count instead, so releasing
    // here as well would be one too many.
    if (commandBuffer != previous && previous != nullptr) {
        previous->release();
    }
    if (commandBuffer == nullptr) {
        // The device has said why.
        if (p_layer == nullptr) {
            // Only a layer created in this call is dropped on failure. A layer from the caller
            // stays alive and keeps the command buffer it had.
            renderingLayer->release();
        }
        return nullptr;
    }

    // The buffer's own reference (new) or the one taken above (reused) goes:
    // the layer holds the only one.
    renderingLayer->setCommandBuffer(commandBuffer);
    commandBuffer->release();

    // Needed before the first draw: cmdDraw3DVertexBuffer reads the world-view matrix back from
    // the layer to compute the depth of blended meshes.
    renderingLayer->setWorldViewMatrix(p_environment.m_worldViewMatrix);
    renderingLayer->setProjectionMatrix(p_environment.m_projectionMatrix);

    renderingLayer->addRef();
    m_currentDraw3DRenderingLayer = renderingLayer;
    return renderingLayer;
}

// Meshes that do not blend go to the device immediately, blended ones are queued until
// flushBlendedMeshDraws. Submitting blended A, plain B and blended C records B first, then A and C
// by depth, so callers cannot count on submission order between the two kinds.
void GraphicsContext::cmdDraw3DVertexBuffer(IDeviceVertexBuffer* p_vertexBuffer, IDeviceIndexBuffer* p_indexBuffer,
                                            uint32_t p_firstIndex, uint32_t p_indexCount,
                                            const Matrix4x4<float>* p_transform,
                                            IMaterialGraphicsAttribute* p_materialAttribute,
                                            IDeviceUniformBuffer* p_uniformBuffer,
                                            IDeviceStorageBuffer* p_storageBuffer, const Box<float>* p_bounds)
{
    if (!checkRecording3D(__PRETTY_FUNCTION__)) {
        return;
    }
    if (!hasDeviceCapability(kGraphicsCapabilityDraw3DVertexBuffer)) {
        vek_log(VEK_MODULE_NAME, 0, 2, __PRETTY_FUNCTION__, "Draw3DVertexBuffer is not supported at device level");
        return;
    }
    if (p_vertexBuffer == nullptr) {
        vek_log(VEK_MODULE_NAME, 0, 2, __PRETTY_FUNCTION__, "Vertex buffer is NULL");
        return;
    }
    if (p_indexBuffer == nullptr) {
        vek_log(VEK_MODULE_NAME, 0, 2, __PRETTY_FUNCTION__, "Index buffer is NULL");
        return;
    }

    // p_bounds is handed on only along this path; a held mesh is recorded later with null bounds.
    if (!isBlendedMeshDraw(p_materialAttribute)) {
        m_device->cmdDraw3DVertexBuffer(m_currentDraw3DRenderingLayer->getCommandBuffer(0), p_vertexBuffer,
                                        p_indexBuffer, p_firstIndex, p_indexCount, p_transform, p_materialAttribute,
                                        p_uniformBuffer, p_storageBuffer, p_bounds);
        return;
    }

    BlendedMeshDraw draw;
    // The list size before the insertion serves as the submission number. It starts again at 0
    // after each flush, because the flush empties the list.
    draw.sequence = m_blendedMeshDraws.getSize();
    draw.firstIndex = p_firstIndex;
    draw.indexCount = p_indexCount;
    // The matrix is copied because the caller's pointer need not outlive this call. The flag
    // preserves the difference between no transform and a given one; the zero matrix is mere
    // filler and does not reach the device.
    draw.hasTransform = p_transform != nullptr;
    if (draw.hasTransform) {
        draw.transform = *p_transform;
    } else {
        draw.transform.setZero();
    }
    // The depth is fixed at submission. Changing the matrix in the uniform buffer afterwards does
    // not alter the place of this mesh in the order.
    draw.depth = computeBlendedMeshDepth(p_transform, p_uniformBuffer,
                                         *m_currentDraw3DRenderingLayer->getWorldViewMatrix());

    // The queue stores raw pointers, so each object gets a reference that lasts until
    // clearBlendedMeshDraws. The caller may then drop its own references before the layer ends.
    p_vertexBuffer->addRef();
    p_indexBuffer->addRef();
    p_materialAttribute->addRef();
    if (p_uniformBuffer != nullptr) {
        p_uniformBuffer->addRef();
    }
    if (p_storageBuffer != nullptr) {
        p_storageBuffer->addRef();
    }
    draw.vertexBuffer = p_vertexBuffer;
    draw.indexBuffer = p_indexBuffer;
    draw.materialAttribute = p_materialAttribute;
    draw.uniformBuffer = p_uniformBuffer;
    draw.storageBuffer = p_storageBuffer;
    m_blendedMeshDraws.pushBack(draw);
}

void GraphicsContext::cmdDraw3DClearDepthBuffer(const Rect<float>& p_rect, float p_depth)
{
    if (!checkRecording3D(__PRETTY_FUNCTION__)) {
        return;
    }
    // The meshes held so far were submitted before the clear and must be recorded before it.
    // Recorded later, they would be tested against the cleared depth and could appear in front of
    // geometry that should hide them.
    flushBlendedMeshDraws();
    m_device->cmdDraw3DClearDepthBuffer(m_currentDraw3DRenderingLayer->getCommandBuffer(0), p_rect, p_depth);
}

// The order of the steps matters: the flush records into the command buffer of the current layer,
// so it has to run while that buffer is open and the layer is still referenced.
// beginDraw3DRenderingLayer accepts another layer only once the member is null.
void GraphicsContext::endDraw3DRenderingLayer()
{
    if (!checkRecording3D(__PRETTY_FUNCTION__)) {
        return;
    }
    flushBlendedMeshDraws();
    m_device->endCommandBuffer3D(m_currentDraw3DRenderingLayer->getCommandBuffer(0));
    vek_releaseCountedReference(m_currentDraw3DRenderingLayer);
}

// Replay is the counterpart of recording: beginDraw3DRenderingLayer demands to be outside a frame,
// this method demands to be inside one. A layer is therefore recorded first and executed after the
// frame has started.
void GraphicsContext::draw3DRenderingLayer(IDraw3DRenderingLayer* p_layer)
{
    if (!checkInitialized(__PRETTY_FUNCTION__)) {
        return;
    }
    if (!m_frameRendering) {
        vek_log(VEK_MODULE_NAME, 0, 2, __PRETTY_FUNCTION__, "Unable to draw if the rendering hasn't been started before");
        return;
    }
    if (p_layer == nullptr) {
        vek_log(VEK_MODULE_NAME, 0, 2, __PRETTY_FUNCTION__, "Rendering layer is NULL");
        return;
    }
    m_device->execCommandBuffer3D(p_layer->getCommandBuffer(0));
}

void GraphicsContext::flushBlendedMeshDraws()
{
    const size_t count = m_blendedMeshDraws.getSize();
    if (count == 0) {
        return;
    }
    BlendedMeshDraw* draws = m_blendedMeshDraws.getData();
    if (count > 1) {
        // qsort moves elements as raw bytes, so BlendedMeshDraw has to stay trivially copyable. A
        // member with its own copy logic, such as a smart pointer, would not be allowed there.
        std::qsort(draws, count, sizeof(BlendedMeshDraw), compareBlendedMeshDraws);
    }
    IDeviceCommandBuffer3D* commandBuffer = m_currentDraw3DRenderingLayer->getCommandBuffer(0);
    for (size_t i = 0; i < count; ++i) {
        const BlendedMeshDraw& draw = draws[i];
        // A local matrix supplies the address that the device call expects, valid for this
        // iteration only.
        const Matrix4x4<float> transform(draw.transform);
        m_device->cmdDraw3DVertexBuffer(commandBuffer, draw.vertexBuffer, draw.indexBuffer, draw.firstIndex,
                                        draw.indexCount, draw.hasTransform ? &transform : nullptr,
                                        draw.materialAttribute, draw.uniformBuffer, draw.storageBuffer, nullptr);
    }
    clearBlendedMeshDraws();
}

// Gives back the references taken in cmdDraw3DVertexBuffer without recording anything. The vertex
// buffer, index buffer and material attribute were checked there and cannot be null; the two other
// buffers are optional. Emptying the list at the end prevents a second release of the same
// pointers.
void GraphicsContext::clearBlendedMeshDraws()
{
    BlendedMeshDraw* draws = m_blendedMeshDraws.getData();
    for (size_t i = 0, count = m_blendedMeshDraws.getSize(); i < count; ++i) {
        draws[i].vertexBuffer->release();
        draws[i].indexBuffer->release();
        draws[i].materialAttribute->release();
        if (draws[i].uniformBuffer != nullptr) {
            draws[i].uniformBuffer->release();
        }
        if (draws[i].storageBuffer != nullptr) {
            draws[i].storageBuffer->release();
        }
    }
    m_blendedMeshDraws.resize(0);
}

}  // namespace vek
