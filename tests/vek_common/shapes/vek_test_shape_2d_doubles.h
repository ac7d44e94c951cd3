// Recording doubles of the 2D drawing element interfaces, each over the
// double of its base interface, and the recording private parts that add
// operations of their own.
#ifndef VEK_TEST_SHAPE_2D_DOUBLES_H
#define VEK_TEST_SHAPE_2D_DOUBLES_H

#include <vector>

#include "vek_common/elements/vek_test_element_doubles.h"
#include "vek_common/shapes/vek_test_shape_doubles.h"
#include "vek_core/object/vek_test_forwarding.h"

#include "vek_common/shapes/vek_w_arc_element_2d.h"
#include "vek_common/shapes/vek_w_circle_element_2d.h"
#include "vek_common/shapes/vek_w_client_area_element_2d.h"
#include "vek_common/shapes/vek_w_docking_layout_element_2d.h"
#include "vek_common/shapes/vek_w_ellipse_element_2d.h"
#include "vek_common/shapes/vek_w_framed_rect_element_2d.h"
#include "vek_common/shapes/vek_w_graph_element_2d.h"
#include "vek_common/shapes/vek_w_line_element_2d.h"
#include "vek_common/shapes/vek_w_path_element_2d.h"
#include "vek_common/shapes/vek_w_rect_element_2d.h"
#include "vek_common/shapes/vek_w_rectangle_element_2d.h"
#include "vek_common/shapes/vek_w_shape_element_2d.h"
#include "vek_common/shapes/vek_w_spline_element_2d.h"
#include "vek_common/shapes/vek_w_text_element_2d.h"

// The macro comes from vek_test_shape_doubles.h and has to be used at global scope: it opens
// vek_test_shapes itself and then specialises vek_test::RecordingPartOf by its qualified name. The
// three lines stand before the doubles because a specialisation must be declared before anything
// instantiates the template for that part.
VEK_TEST_RECORDING_TEMPLATE_PART(ClientAreaElement2DReserved, VEK_CLIENT_AREA_ELEMENT_2D_RESERVED_OPERATIONS)
VEK_TEST_RECORDING_TEMPLATE_PART(TextElement2DReserved, VEK_TEXT_ELEMENT_2D_RESERVED_OPERATIONS)
VEK_TEST_RECORDING_TEMPLATE_PART(DockingLayoutElement2DReserved, VEK_DOCKING_LAYOUT_ELEMENT_2D_RESERVED_OPERATIONS)

namespace vek_test_shapes {

// The redeclared and own operations of each interface.
#define VEK_TEST_SHAPE_ELEMENT_2D_OPERATIONS(X)    \
    VEK_I_ELEMENT_2D_KIND_REDECLARED_OPERATIONS(X) \
    VEK_I_SHAPE_ELEMENT_2D_OPERATIONS(X)
// Both halves are needed: an override in RecordingElement2D does not override what ILineElement2D
// declares again, so the redeclared operations are recorded anew at this level.
#define VEK_TEST_LINE_ELEMENT_2D_OPERATIONS(X)     \
    VEK_I_ELEMENT_2D_KIND_REDECLARED_OPERATIONS(X) \
    VEK_I_LINE_ELEMENT_2D_OPERATIONS(X)
// These operations also reach the client area's double, which derives from the rect's double and
// collects its cases first.
#define VEK_TEST_RECT_ELEMENT_2D_OPERATIONS(X)     \
    VEK_I_ELEMENT_2D_KIND_REDECLARED_OPERATIONS(X) \
    VEK_I_RECT_ELEMENT_2D_OPERATIONS(X)
// The framed rect's double sits directly on RecordingElement2D, so nothing from the rect list is
// inherited and its whole own list has to be named here.
#define VEK_TEST_FRAMED_RECT_ELEMENT_2D_OPERATIONS(X) \
    VEK_I_ELEMENT_2D_KIND_REDECLARED_OPERATIONS(X)    \
    VEK_I_FRAMED_RECT_ELEMENT_2D_OPERATIONS(X)
// Only interface operations belong here; those of the text element's private part are recorded by
// RecordingTextElement2DReserved.
#define VEK_TEST_TEXT_ELEMENT_2D_OPERATIONS(X)     \
    VEK_I_ELEMENT_2D_KIND_REDECLARED_OPERATIONS(X) \
    VEK_I_TEXT_ELEMENT_2D_OPERATIONS(X)
// The docking layout has a redeclared list of its own, so the list shared by the five element
// kinds above must not be substituted for it.
#define VEK_TEST_DOCKING_LAYOUT_ELEMENT_2D_OPERATIONS(X)     \
    VEK_I_DOCKING_LAYOUT_ELEMENT_2D_REDECLARED_OPERATIONS(X) \
    VEK_I_DOCKING_LAYOUT_ELEMENT_2D_OPERATIONS(X)
// Its base is the rect's double, which already records the 2D element redeclarations, so this
// level adds just the shorter object list before its own operations.
#define VEK_TEST_CLIENT_AREA_ELEMENT_2D_OPERATIONS(X) \
    VEK_I_SHAPES_OBJECT_REDECLARED_OPERATIONS(X)      \
    VEK_I_CLIENT_AREA_ELEMENT_2D_OPERATIONS(X)

// A base must be defined before the doubles over it: the shape double carries the seven kinds
// below, the rect double the client area. The T in each base argument is the template parameter
// that the macro itself declares.
VEK_TEST_SHAPES_DOUBLE(RecordingShapeElement2D, RecordingElement2D<T>, IShapeElement2D,
                       VEK_TEST_SHAPE_ELEMENT_2D_OPERATIONS)
VEK_TEST_SHAPES_DOUBLE(RecordingLineElement2D, RecordingElement2D<T>, ILineElement2D,
                       VEK_TEST_LINE_ELEMENT_2D_OPERATIONS)
VEK_TEST_SHAPES_DOUBLE(RecordingRectElement2D, RecordingElement2D<T>, IRectElement2D,
                       VEK_TEST_RECT_ELEMENT_2D_OPERATIONS)
VEK_TEST_SHAPES_DOUBLE(RecordingFramedRectElement2D, RecordingElement2D<T>, IFramedRectElement2D,
                       VEK_TEST_FRAMED_RECT_ELEMENT_2D_OPERATIONS)
VEK_TEST_SHAPES_DOUBLE(RecordingTextElement2D, RecordingElement2D<T>, ITextElement2D,
                       VEK_TEST_TEXT_ELEMENT_2D_OPERATIONS)
VEK_TEST_SHAPES_DOUBLE(RecordingDockingLayoutElement2D, RecordingElement2D<T>, IDockingLayoutElement2D,
                       VEK_TEST_DOCKING_LAYOUT_ELEMENT_2D_OPERATIONS)
VEK_TEST_SHAPES_DOUBLE(RecordingClientAreaElement2D, RecordingRectElement2D<T>, IClientAreaElement2D,
                       VEK_TEST_CLIENT_AREA_ELEMENT_2D_OPERATIONS)

// A shape kind's double: the redeclared operations and the kind's list.
#define VEK_TEST_SHAPE_KIND_2D_DOUBLE(p_stem, p_upper)                                       \
    VEK_TEST_SHAPES_DOUBLE(Recording##p_stem##Element2DOwn, RecordingShapeElement2D<T>,      \
                           I##p_stem##Element2D, VEK_I_SHAPES_OBJECT_REDECLARED_OPERATIONS)  \
    VEK_TEST_SHAPES_DOUBLE(Recording##p_stem##Element2D, Recording##p_stem##Element2DOwn<T>, \
                           I##p_stem##Element2D, VEK_I_##p_upper##_ELEMENT_2D_OPERATIONS)

VEK_TEST_SHAPE_KIND_2D_DOUBLE(Rectangle, RECTANGLE)
VEK_TEST_SHAPE_KIND_2D_DOUBLE(Circle, CIRCLE)
VEK_TEST_SHAPE_KIND_2D_DOUBLE(Ellipse, ELLIPSE)
VEK_TEST_SHAPE_KIND_2D_DOUBLE(Arc, ARC)
VEK_TEST_SHAPE_KIND_2D_DOUBLE(Spline, SPLINE)
VEK_TEST_SHAPE_KIND_2D_DOUBLE(Path, PATH)
VEK_TEST_SHAPE_KIND_2D_DOUBLE(Graph, GRAPH)

}  // namespace vek_test_shapes

#endif
