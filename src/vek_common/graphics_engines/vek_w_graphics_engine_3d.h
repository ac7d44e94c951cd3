// The public wrapper of IGraphicsEngine3D.
#ifndef VEK_COMMON_GRAPHICS_ENGINES_VEK_W_GRAPHICS_ENGINE_3D_H
#define VEK_COMMON_GRAPHICS_ENGINES_VEK_W_GRAPHICS_ENGINE_3D_H

#include "vek_common/graphics_engines/vek_i_graphics_engine_3d.h"
#include "vek_common/graphics_engines/vek_w_graphics_engine.h"

namespace vek {

// The general operations are implemented once, in WGraphicsEngine; virtual inheritance of
// IGraphicsEngine on both sides lets those overrides serve this interface too.
class WGraphicsEngine3D : public WGraphicsEngine, public virtual IGraphicsEngine3D {
    VEK_WRAPPER_CLASS(WGraphicsEngine3D, IGraphicsEngine3D, GraphicsEngine3D)

    VEK_I_GRAPHICS_ENGINE_3D_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)
};

}  // namespace vek

#endif
