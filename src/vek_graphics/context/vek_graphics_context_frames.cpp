// The frame sequence: beginning and ending a frame with the font face sweep
// and the barrier queries, the per-frame settings, clears and filters.
#include "vek_graphics/context/vek_graphics_context.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/rendering/vek_i_device_font_face.h"
#include "vek_common/rendering/vek_i_graphics_device.h"

namespace vek {

namespace {

// Drops the faces that no text used since the last sweep and clears the
// used flag of the others.
void graphicsContextFramesSweepFonts(IHashMapOfObjects<String>* p_fonts)
{
    // Keys are collected first and removed afterwards, so the map is not changed while it is being
    // iterated.
    List<String> unused;
    for (IHashMapOfObjects<String>::iterator it = p_fonts->begin(); it != p_fonts->end(); ++it) {
        IDeviceFontFace* fontFace = dynamic_cast<IDeviceFontFace*>(it->m_second);
        VEK_ASSERT(fontFace != NULL);
        // A face survives the sweep after its last use and goes at the following one. Used before
        // the end of frame 1, it has its flag cleared there; if no text asks for it again, the end
        // of frame 2 removes it.
        if (fontFace->isUsedForRendering()) {
            fontFace->setUsedForRendering(0);
        } else {
            unused.pushBack(it->m_first);
        }
    }
    for (List<String>::iterator it = unused.begin(); it != unused.end(); ++it) {
        p_fonts->remove(*it);
    }
}

}  // namespace

// Starts a frame and returns 1, or returns 0 when the context is not initialized, a frame is
// already open or the device refuses.
bool_t GraphicsContext::beginFrameRendering(const ColorRGBA<float>& p_clearColor, float p_clearDepth)
{
    if (!checkInitialized(__PRETTY_FUNCTION__)) {
        return 0;
    }
    if (m_frameRendering) {
        VEK_LOG_WARN("This function cannot be called if the rendering already started");
        return 0;
    }
    if (!m_device->beginFrameRendering(p_clearColor, p_clearDepth)) {
        return 0;
    }
    // Set only after the device has accepted the frame, so a refused begin needs no matching
    // endFrameRendering.
    m_frameRendering = 1;
    return 1;
}

// Closes the frame in a fixed order: the device ends it, unused font faces are swept, the frame
// flag is cleared, and the barrier queries run last.
void GraphicsContext::endFrameRendering(bool_t p_present)
{
    if (!checkInitialized(__PRETTY_FUNCTION__)) {
        return;
    }
    if (!m_frameRendering) {
        VEK_LOG_WARN("The rendering didn't started at all, unable to end");
        return;
    }
    // The sweep follows this call, so no face is swept out of the cache while the device's frame
    // is still open.
    m_device->endFrameRendering(p_present);
    // The cache is created by the first updateFontFaceForRendering, so it is null if no text was
    // laid out.
    if (m_fonts != nullptr) {
        graphicsContextFramesSweepFonts(m_fonts);
    }
    // Cleared before the callbacks run, so they already see the context as outside a frame.
    m_frameRendering = 0;
    // Queries added by the callbacks wait for the next frame.
    List<RenderingBarrierQuery> queries;
    // The member list is left empty, which lets callbacks add queries without disturbing the list
    // being iterated.
    queries.swap(m_renderingBarrierQueries);
    runRenderingBarrierQueries(queries, 1);
}

// Like the scissor and the display scaling, the viewport stays fixed for a whole frame; a change
// between begin and end is refused.
void GraphicsContext::setViewport(const Rect<int>& p_viewport)
{
    if (!checkInitialized(__PRETTY_FUNCTION__) ||
        !checkOutsideFrame(__PRETTY_FUNCTION__, "Unable to change the viewport during frame rendering")) {
        return;
    }
    m_device->setViewport(p_viewport);
}

void GraphicsContext::setScissor(const Rect<int>& p_scissor)
{
    if (!checkInitialized(__PRETTY_FUNCTION__) ||
        !checkOutsideFrame(__PRETTY_FUNCTION__, "Unable to change the scissor during frame rendering")) {
        return;
    }
    m_device->setScissor(p_scissor);
}

void GraphicsContext::setDisplayScaling(double p_scaling)
{
    if (!checkInitialized(__PRETTY_FUNCTION__) ||
        !checkOutsideFrame(__PRETTY_FUNCTION__, "Unable to change display scaling during frame rendering")) {
        return;
    }
    m_device->setDisplayScaling(p_scaling);
}

// Clears and filters act on the open frame, so they have the opposite condition to setViewport and
// are dropped outside one.
void GraphicsContext::clearColor(const ColorRGBA<float>& p_color)
{
    if (!checkInitialized(__PRETTY_FUNCTION__) || !checkInsideFrame(__PRETTY_FUNCTION__)) {
        return;
    }
    m_device->clearColor(p_color);
}

void GraphicsContext::clearDepth(float p_depth)
{
    if (!checkInitialized(__PRETTY_FUNCTION__) || !checkInsideFrame(__PRETTY_FUNCTION__)) {
        return;
    }
    m_device->clearDepth(p_depth);
}

void GraphicsContext::drawFilterColorMask(const ColorRGBA<float>& p_color)
{
    if (!checkInitialized(__PRETTY_FUNCTION__) || !checkInsideFrame(__PRETTY_FUNCTION__)) {
        return;
    }
    m_device->drawFilterColorMask(p_color);
}

void GraphicsContext::drawFilterImageMask(IDeviceImageTexture2D* p_mask, float p_value)
{
    if (!checkInitialized(__PRETTY_FUNCTION__) || !checkInsideFrame(__PRETTY_FUNCTION__)) {
        return;
    }
    if (p_mask == nullptr) {
        VEK_LOG_WARN("The filter image texture is NULL");
        return;
    }
    m_device->drawFilterImageMask(p_mask, p_value);
}

void GraphicsContext::drawFilterGaussianBlur(float p_radius)
{
    if (!checkInitialized(__PRETTY_FUNCTION__) || !checkInsideFrame(__PRETTY_FUNCTION__)) {
        return;
    }
    // A radius of zero or less means no blur, so the call returns without a warning.
    if (p_radius <= 0.0f) {
        return;
    }
    m_device->drawFilterGaussianBlur(p_radius);
}

// Queues a callback for the end of the frame. No reference is added to p_data, yet
// runRenderingBarrierQueries releases it, so the caller gives up one reference per query. It may
// be called in or out of a frame, and the result is always 1.
bool_t GraphicsContext::addRenderingBarrierQuery(RenderingBarrierQueryCallback p_callback, RefCountedData* p_data)
{
    RenderingBarrierQuery query;
    query.callback = p_callback;
    query.data = p_data;
    m_renderingBarrierQueries.pushBack(query);
    return 1;
}

// Runs through the queries in list order and empties the list. With p_call 0 the callbacks are
// skipped but the data is still released.
void GraphicsContext::runRenderingBarrierQueries(List<RenderingBarrierQuery>& p_queries, bool_t p_call)
{
    for (List<RenderingBarrierQuery>::iterator it = p_queries.begin(); it != p_queries.end(); ++it) {
        if (p_call && it->callback != nullptr) {
            // The data is released only after the callback returns, so it stays valid during the
            // call.
            it->callback(it->data);
        }
        if (it->data != nullptr) {
            it->data->release();
        }
    }
    p_queries.clear();
}

}  // namespace vek
