// The container view's row arrays, compiled in the project module so that
// their warnings carry its name.
#include "vek_project/views/vek_container_view_rows.h"

namespace vek {

VEK_CONTAINER_VIEW_ROW_ARRAYS(float, )
VEK_CONTAINER_VIEW_ROW_ARRAYS(double, )
template class Array<ContainerViewTreeBranchRow>;
template class Array<ContainerViewLevel>;

}  // namespace vek
