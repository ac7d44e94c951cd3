// The container view's item maps, compiled in the project module so that the
// maps' warnings carry its name.
#include "vek_project/views/vek_container_view_maps.h"

namespace vek {

VEK_CONTAINER_VIEW_MAPS(float, )
VEK_CONTAINER_VIEW_MAPS(double, )

}  // namespace vek
