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


}  // namespace vek
