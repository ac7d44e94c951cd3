// The public wrapper of IGeometryEngine2D.
#ifndef VEK_COMMON_ENGINE_VEK_W_GEOMETRY_ENGINE_2D_H
#define VEK_COMMON_ENGINE_VEK_W_GEOMETRY_ENGINE_2D_H

#include "vek_common/engine/vek_i_geometry_engine_2d.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"

namespace vek {

// Creates its implementation by the interface's class GUID and the empty
// type name and forwards every operation the interface declares, the
// redeclared identity ones included.
class WGeometryEngine2D : public WObject, public virtual IGeometryEngine2D {
    VEK_WRAPPER_CLASS(WGeometryEngine2D, IGeometryEngine2D, GeometryEngine2D)

    VEK_I_ENGINE_REDECLARED_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)
    VEK_I_GEOMETRY_ENGINE_2D_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
};

}  // namespace vek

#endif
