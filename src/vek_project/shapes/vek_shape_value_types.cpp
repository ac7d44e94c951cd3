// Before vek_registries.h: its allocator template finds the values' type
// names only when they are declared ahead of it.
#include "vek_project/shapes/vek_shape_kind_elements_3d.h"

#include "vek_common/object/vek_registries.h"
#include "vek_project/shapes/vek_shape_value_types.h"

namespace vek {

#define VEK_REGISTER_SHAPE_KIND_3D_VALUE(p_stem, p_upper, p_shape, p_member, p_key, p_counts, p_outline) \
    vek_addUnknownVariableAllocator<p_shape<float>>();                                                   \
    vek_addUnknownVariableAllocator<p_shape<double>>();

void registerShape3DValueTypes()
{
    VEK_SHAPE_KINDS_3D(VEK_REGISTER_SHAPE_KIND_3D_VALUE)
}

#undef VEK_REGISTER_SHAPE_KIND_3D_VALUE

}  // namespace vek
