// The float and double instances of the ten shape kinds' wrappers.
#include "vek_common/shapes/vek_w_cuboid_element_3d.h"
#include "vek_common/shapes/vek_w_sphere_element_3d.h"
#include "vek_common/shapes/vek_w_torus_element_3d.h"
#include "vek_common/shapes/vek_w_capsule_element_3d.h"
#include "vek_common/shapes/vek_w_cylinder_element_3d.h"
#include "vek_common/shapes/vek_w_cone_element_3d.h"
#include "vek_common/shapes/vek_w_tube_element_3d.h"
#include "vek_common/shapes/vek_w_plane_element_3d.h"
#include "vek_common/shapes/vek_w_extrusion_element_3d.h"
#include "vek_common/shapes/vek_w_lathe_element_3d.h"

namespace vek {

// An explicit instantiation compiles every member of the class, used or not, so a forwarder that
// does not fit its interface fails here and not in a caller.
template class WCuboidElement3D<float>;
template class WCuboidElement3D<double>;
template class WSphereElement3D<float>;
template class WSphereElement3D<double>;
template class WTorusElement3D<float>;
template class WTorusElement3D<double>;
template class WCapsuleElement3D<float>;
template class WCapsuleElement3D<double>;
template class WCylinderElement3D<float>;
template class WCylinderElement3D<double>;
template class WConeElement3D<float>;
template class WConeElement3D<double>;
template class WTubeElement3D<float>;
template class WTubeElement3D<double>;
// Answers the two extern template lines that the macro puts into the plane header. Without this
// pair, code using WPlaneElement3D<float> or <double> would compile but could fail to link.
template class WPlaneElement3D<float>;
template class WPlaneElement3D<double>;
template class WExtrusionElement3D<float>;
template class WExtrusionElement3D<double>;
// The order of the pairs does not matter, but a repeated one is an error.
template class WLatheElement3D<float>;
template class WLatheElement3D<double>;

}  // namespace vek
