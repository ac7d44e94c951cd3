#include "vek_common/shapes/vek_w_bone_binding_3d.h"

namespace vek {

template class WBoneBinding3D<float>;
template class WBoneBinding3D<double>;

}  // namespace vek
