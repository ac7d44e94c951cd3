// Operations not written yet: each answers neutrally. Every section moves
// to its own file as it is written.
#include "vek_graphics/context/vek_graphics_context.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace vek {

// ---- decoration ----

IDraw2DRenderingLayer* GraphicsContext::createWindowDecorationLayer()
{
    return {};
}


// ---- 3d ----

IDraw3DRenderingLayer* GraphicsContext::beginDraw3DRenderingLayer(IDraw3DRenderingLayer * p_layer, const Draw3DEnvironment& p_environment)
{
    (void)p_layer;
    (void)p_environment;
    return {};
}

void GraphicsContext::endDraw3DRenderingLayer()
{
}

void GraphicsContext::cmdDraw3DVertexBuffer(IDeviceVertexBuffer * p_vertexBuffer, IDeviceIndexBuffer * p_indexBuffer, uint32_t p_firstIndex,                       uint32_t p_indexCount, const Matrix4x4<float>* p_transform, IMaterialGraphicsAttribute* p_materialAttribute,           IDeviceUniformBuffer* p_uniformBuffer, IDeviceStorageBuffer* p_storageBuffer, const Box<float>* p_bounds)
{
    (void)p_vertexBuffer;
    (void)p_indexBuffer;
    (void)p_firstIndex;
    (void)p_indexCount;
    (void)p_transform;
    (void)p_materialAttribute;
    (void)p_uniformBuffer;
    (void)p_storageBuffer;
    (void)p_bounds;
}

void GraphicsContext::cmdDraw3DClearDepthBuffer(const Rect<float>& p_rect, float p_depth)
{
    (void)p_rect;
    (void)p_depth;
}

void GraphicsContext::draw3DRenderingLayer(IDraw3DRenderingLayer * p_layer)
{
    (void)p_layer;
}

void GraphicsContext::flushBlendedMeshDraws()
{
}

void GraphicsContext::clearBlendedMeshDraws()
{
}

}  // namespace vek
