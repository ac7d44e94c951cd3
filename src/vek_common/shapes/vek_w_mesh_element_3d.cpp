#include "vek_common/shapes/vek_w_mesh_element_3d.h"

namespace vek {

template class WMeshElement3D<float>;
template class WMeshElement3D<double>;

}  // namespace vek
