// What the tester engine and the 2D physics engine share: the containment
// test, one element's hit test (the docking-layout separators only for the
// tester), the finer event strings of view items, and the walk of a list
// of unfolded records.
#ifndef VEK_PHYSICS_ENGINES_VEK_HIT_TEST_ELEMENT_H
#define VEK_PHYSICS_ENGINES_VEK_HIT_TEST_ELEMENT_H

#include "vek_common/base/vek_types.h"
#include "vek_common/geometry/vek_rect.h"
#include "vek_common/math/vek_matrix3x3.h"
#include "vek_common/math/vek_vector2.h"
#include "vek_common/physics/vek_hit_test_event.h"
#include "vek_common/text/vek_string.h"

namespace vek {

template <typename T>
class IElement2D;
template <typename T>
class Element2DReserved;

// Where the element was laid out, which tells its element-space rectangle:
// on a canvas the size record the compositor writes (its solved rectangle
// is its place in the parent, which the matrix holds already); in a 2D
// scene the solved rectangle. Docking separators are tested on canvases.
enum class HitTestSpace { CANVAS, SCENE_2D };

template <typename T>
const Rect<T>& vek_getHitTestRect(Element2DReserved<T>* p_solved, HitTestSpace p_space);

// True when p_point, mapped by the inverse of p_matrix and divided by the
// third component, lies in p_rect, all four bounds inclusive. A NaN
// coordinate and a singular matrix (an element without area) are outside.
template <typename T>
bool_t isPointInsideElementRect(const Vector2<T>& p_point, const Rect<T>& p_rect, const Matrix3x3<T>& p_matrix);

// The event of p_element (not null; the engines assert it) at p_point, or
// null: its effective collision set, attribute 0 exactly a
// HitTestAttribute, the point inside its rectangle. The event takes a
// reference on the element and on its event parent (the attribute's count
// of levels up, a multi-aspect ancestor replaced by its parent). On a
// canvas a docking layout answers only on its separator bands.
template <typename T>
HitTestEvent* vek_performHitTestToElement(const Vector2<T>& p_point, IElement2D<T>* p_element,
                                          IElement2D<T>* p_parent, HitTestSpace p_space);

}  // namespace vek

// For "ClientContainer" and "ColumnsHeader" on an ItemElement2D: "ColumnResize"
// near a resizable header cell's right edge, "TreeItemOpenOrClose" on a
// row's expander, "CellControl" on a check-box or icon-button cell;
// otherwise p_eventString itself.
template <typename T>
const vek::String& vek_refineItemHitTestEventString(vek::IElement2D<T>* p_element, vek::IElement2D<T>* p_parent,
                                                    const vek::Vector2<T>& p_point,
                                                    const vek::String& p_eventString,
                                                    vek::HitTestSpace p_space = vek::HitTestSpace::CANVAS);

#endif
