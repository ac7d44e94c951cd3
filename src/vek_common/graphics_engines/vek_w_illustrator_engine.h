// The public wrapper of IIllustratorEngine.
#ifndef VEK_COMMON_GRAPHICS_ENGINES_VEK_W_ILLUSTRATOR_ENGINE_H
#define VEK_COMMON_GRAPHICS_ENGINES_VEK_W_ILLUSTRATOR_ENGINE_H

#include "vek_common/graphics_engines/vek_i_illustrator_engine.h"
#include "vek_common/graphics_engines/vek_w_graphics_engine.h"

namespace vek {

// Drawing with a layer break is not among the forwarded operations; callers reach it through the
// private part that getIllustratorEngineReserved returns. The general operations come from
// WGraphicsEngine.
class WIllustratorEngine : public WGraphicsEngine, public virtual IIllustratorEngine {
    VEK_WRAPPER_CLASS(WIllustratorEngine, IIllustratorEngine, IllustratorEngine)

    VEK_I_ILLUSTRATOR_ENGINE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)
};

}  // namespace vek

#endif
