// The float and double instances of the 2D drawing element wrappers.
#include "vek_common/shapes/vek_w_shape_element_2d.h"
#include "vek_common/shapes/vek_w_rectangle_element_2d.h"
#include "vek_common/shapes/vek_w_circle_element_2d.h"
#include "vek_common/shapes/vek_w_ellipse_element_2d.h"
#include "vek_common/shapes/vek_w_arc_element_2d.h"
#include "vek_common/shapes/vek_w_spline_element_2d.h"
#include "vek_common/shapes/vek_w_path_element_2d.h"
#include "vek_common/shapes/vek_w_graph_element_2d.h"
#include "vek_common/shapes/vek_w_line_element_2d.h"
#include "vek_common/shapes/vek_w_rect_element_2d.h"
#include "vek_common/shapes/vek_w_client_area_element_2d.h"
#include "vek_common/shapes/vek_w_framed_rect_element_2d.h"
#include "vek_common/shapes/vek_w_text_element_2d.h"
#include "vek_common/shapes/vek_w_docking_layout_element_2d.h"
#include "vek_common/shapes/vek_w_item_element_2d.h"

namespace vek {

template class WShapeElement2D<float>;
template class WShapeElement2D<double>;
template class WRectangleElement2D<float>;
template class WRectangleElement2D<double>;
template class WCircleElement2D<float>;
template class WCircleElement2D<double>;
template class WEllipseElement2D<float>;
template class WEllipseElement2D<double>;
template class WArcElement2D<float>;
template class WArcElement2D<double>;
template class WSplineElement2D<float>;
template class WSplineElement2D<double>;
template class WPathElement2D<float>;
template class WPathElement2D<double>;
template class WGraphElement2D<float>;
template class WGraphElement2D<double>;
template class WLineElement2D<float>;
template class WLineElement2D<double>;
template class WRectElement2D<float>;
template class WRectElement2D<double>;
template class WClientAreaElement2D<float>;
template class WClientAreaElement2D<double>;
template class WFramedRectElement2D<float>;
template class WFramedRectElement2D<double>;
template class WTextElement2D<float>;
template class WTextElement2D<double>;
template class WDockingLayoutElement2D<float>;
template class WDockingLayoutElement2D<double>;
template class WItemElement2D<float>;
template class WItemElement2D<double>;

}  // namespace vek
