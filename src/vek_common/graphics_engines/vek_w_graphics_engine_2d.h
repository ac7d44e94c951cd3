// The public wrapper of IGraphicsEngine2D.
#ifndef VEK_COMMON_GRAPHICS_ENGINES_VEK_W_GRAPHICS_ENGINE_2D_H
#define VEK_COMMON_GRAPHICS_ENGINES_VEK_W_GRAPHICS_ENGINE_2D_H

#include "vek_common/graphics_engines/vek_i_graphics_engine_2d.h"
#include "vek_common/graphics_engines/vek_w_graphics_engine.h"

namespace vek {

// Both bases inherit IGraphicsEngine virtually, so the object holds it once and WGraphicsEngine's
// overrides also implement the general operations that IGraphicsEngine2D leaves pure.
class WGraphicsEngine2D : public WGraphicsEngine, public virtual IGraphicsEngine2D {
    VEK_WRAPPER_CLASS(WGraphicsEngine2D, IGraphicsEngine2D, GraphicsEngine2D)

    VEK_I_GRAPHICS_ENGINE_2D_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)
};

}  // namespace vek

#endif
