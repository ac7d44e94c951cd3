/*
 * Emits the single compiled body of each list type the header declares extern.
 */
#include "vek_geometry/shapes/vek_contour_lists.h"

namespace vek {

#define VEK_DEFINE_CONTOUR_LIST_INSTANCE(T) template class List<T>;
VEK_CONTOUR_LIST_INSTANCES(VEK_DEFINE_CONTOUR_LIST_INSTANCE)
#undef VEK_DEFINE_CONTOUR_LIST_INSTANCE

}  // namespace vek
