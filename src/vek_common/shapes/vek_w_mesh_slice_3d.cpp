/*
 * Compiles the float and double code that the header declares extern.
 */
#include "vek_common/shapes/vek_w_mesh_slice_3d.h"

namespace vek {

template class WMeshSlice3D<float>;
template class WMeshSlice3D<double>;

}  // namespace vek
