/*
 * Tests whether a point hits a 2D element and, on a hit, builds the event that describes it.
 * vek_performHitTestToElement filters by collision flag, attribute class and rectangle; then
 * either the docking separators are searched or vek_refineItemHitTestEventString narrows the
 * attribute's event string. Geometry is compared in element space: the point goes back through the
 * inverse of the solved matrix instead of the rectangles going forward. Separator and cell
 * measures are stored unscaled, so either they are multiplied by the solved display scaling or the
 * point is divided by it. The solved matrix, rectangles and scaling must therefore be up to date
 * before a call.
 */
#include "vek_physics/engines/vek_hit_test_element.h"

#include <cmath>

#include "vek_common/elements/vek_i_element_2d.h"
#include "vek_common/gui/vek_gui_item_style.h"
#include "vek_common/gui_visuals/vek_gui_item_visual.h"
#include "vek_common/guids/vek_class_guids_physics.h"
#include "vek_common/guids/vek_class_guids_project.h"
#include "vek_common/math/vek_vector3.h"
#include "vek_common/physics/vek_i_hit_test_attribute.h"
#include "vek_common/shapes/vek_i_docking_layout_element_2d.h"
#include "vek_common/shapes/vek_i_item_element_2d.h"
#include "vek_project/elements2d/vek_gui_item_state_flags.h"

namespace vek {

namespace {

// (u, v, w) of the inverse of p_matrix times (x, y, 1); false for a
// singular matrix, which has no inverse.
template <typename T>
bool_t mapPointToElement(const Vector2<T>& p_point, const Matrix3x3<T>& p_matrix, Vector3<T>& p_mapped)
{
    const T m0 = p_matrix.getElement(0), m1 = p_matrix.getElement(1), m2 = p_matrix.getElement(2);
    const T m3 = p_matrix.getElement(3), m4 = p_matrix.getElement(4), m5 = p_matrix.getElement(5);
    const T m6 = p_matrix.getElement(6), m7 = p_matrix.getElement(7), m8 = p_matrix.getElement(8);
    const T determinant = m0 * (m4 * m8 - m7 * m5) - m3 * (m1 * m8 - m7 * m2) + m6 * (m1 * m5 - m4 * m2);
    // Only an exact zero is refused, which keeps invert() from running on a singular matrix.
    // Scales of 2, 2 and 1 on the diagonal give 2 * (2 * 1 - 0) = 4 and pass; a zero scale on
    // either axis gives 0.
    if (determinant == T(0)) {
        return 0;
    }
    Matrix3x3<T> inverse(p_matrix);
    inverse.invert();
    // The third component 1 lets the translation part of the matrix act on the point. The result
    // is not divided yet: callers must divide x and y by z.
    p_mapped = inverse * Vector3<T>(p_point.x, p_point.y, T(1));
    return 1;
}

// The new event, with a reference added on the element and on the event
// parent.
template <typename T>
HitTestEvent* newHitTestEvent(IElement2D<T>* p_element, const String& p_eventString, uint32_t p_index,
                              IElement* p_eventParent, bool_t p_inactive)
{
    p_element->addRef();
    // These references belong to the event. The one that takeEventParent hands out is separate and
    // is still released by vek_performHitTestToElement.
    if (p_eventParent != nullptr) {
        p_eventParent->addRef();
    }
    return new HitTestEvent(p_element, p_eventString, p_index, p_eventParent, p_inactive);
}

// The ancestor p_levels up with a reference for the caller, a multi-aspect
// one replaced by its parent; null for 0 levels, past the root, or an
// ancestor that is not an element.
template <typename T>
IElement* takeEventParent(IElement2D<T>* p_element, uint32_t p_levels)
{
    ITreeNodeListOfObjects* ancestor = p_element->getParent(p_levels);
    if (ancestor != nullptr && ancestor->findClassGUID(VEK_MULTI_ASPECT_ELEMENT_2D_CLASS_GUID)) {
        // The parent is fetched before the release, because the ancestor may not outlive its
        // reference. The replacement happens once; the class of the new ancestor is not tested
        // again.
        ITreeNodeListOfObjects* above = ancestor->getParent(1);
        ancestor->release();
        ancestor = above;
    }
    if (ancestor == nullptr) {
        return nullptr;
    }
    IElement* element = dynamic_cast<IElement*>(ancestor);
    // A failed cast returns null, so the caller would have nothing to release: the reference has
    // to be dropped here. On success it passes to the caller with the pointer.
    if (element == nullptr) {
        ancestor->release();
    }
    return element;
}

// The first separator band of the docking layout p_element that holds the
// point, horizontal ones first: its event, or null.
template <typename T>
HitTestEvent* hitTestDockingSeparators(const Vector2<T>& p_point, IElement2D<T>* p_element, IElement* p_eventParent,
                                       bool_t p_inactive)
{
    static const String s_hSeparator("DockingLayoutHSeparator");
    static const String s_vSeparator("DockingLayoutVSeparator");
    IDockingLayoutElement2D<T>* docking = dynamic_cast<IDockingLayoutElement2D<T>*>(p_element);
    DockingLayoutElement2DReserved<T>* part =
        docking != nullptr ? docking->getDockingLayoutElement2DReserved() : nullptr;
    if (part == nullptr) {
        return nullptr;
    }
    Element2DReserved<T>* solved = p_element->getElement2DReserved();
    const Rect<T>& rect = vek_getHitTestRect(solved, HitTestSpace::CANVAS);
    const Matrix3x3<T>& matrix = solved->getSolvedMatrix();
    const T scale = solved->getSolvedDisplayScaling();
    // The rectangle is used as it stands, while thickness, line positions and segment ranges are
    // multiplied by the scale to match it.
    const T thickness = scale * docking->getThickness();
    // Lets one loop serve both orientations. A segment's code picks an entry of m_lines, the
    // position across the separator; its m_first holds start (x) and length (y) along it.
    struct Direction {
        Array<T>& m_lines;
        Array<DockingSeparatorSegment<T>>& m_segments;
        bool_t m_horizontal;
        const String& m_eventString;
    };
    const Direction directions[] = {
        {const_cast<Array<T>&>(part->getHSeparatorPositions()),
         const_cast<Array<DockingSeparatorSegment<T>>&>(part->getHSeparatorSegments()), 1, s_hSeparator},
        {const_cast<Array<T>&>(part->getVSeparatorPositions()),
         const_cast<Array<DockingSeparatorSegment<T>>&>(part->getVSeparatorSegments()), 0, s_vSeparator},
    };
    const uint32_t kTestedBits = 0xC0000000u;
    for (const Direction& direction : directions) {
        const DockingSeparatorSegment<T>* segments = direction.m_segments.getData();
        for (size_t i = 0; i < direction.m_segments.getSize(); ++i) {
            const uint32_t code = segments[i].m_second;
            const uint32_t line = code & ~kTestedBits;
            // The bound check must come before m_lines is read below, since the index comes from
            // the segment's data.
            if ((code & kTestedBits) != kTestedBits || line >= direction.m_lines.getSize()) {
                continue;
            }
            // Centres the band on the line. With scale 2, position 100 and thickness 6, the scaled
            // thickness is 12 and the band runs from 200 - 6 = 194 to 206, counted from the
            // rectangle's edge.
            const T across = scale * direction.m_lines.getData()[line] - thickness / T(2);
            const T from = scale * segments[i].m_first.x;
            const T length = scale * segments[i].m_first.y;
            const Rect<T> band = direction.m_horizontal
                                     ? Rect<T>(rect.x + from, rect.y + across, length, thickness)
                                     : Rect<T>(rect.x + across, rect.y + from, thickness, length);
            if (isPointInsideElementRect(p_point, band, matrix)) {
                // The event index is the line, not the segment, so all segments of one separator
                // report the same index.
                return newHitTestEvent(p_element, direction.m_eventString, line, p_eventParent, p_inactive);
            }
        }
    }
    return nullptr;
}

}  // namespace

template <typename T>
const Rect<T>& vek_getHitTestRect(Element2DReserved<T>* p_solved, HitTestSpace p_space)
{
    return p_space == HitTestSpace::CANVAS ? p_solved->getResourceRect() : p_solved->getSolvedRect();
}

template <typename T>
bool_t isPointInsideElementRect(const Vector2<T>& p_point, const Rect<T>& p_rect, const Matrix3x3<T>& p_matrix)
{
    Vector3<T> mapped;
    if (!mapPointToElement(p_point, p_matrix, mapped)) {
        return 0;
    }
    // No test for z = 0 is needed: the division then gives an infinity or NaN, which fails the
    // comparisons against a finite rectangle. A mapped (60, 30, 2) becomes (30, 15), still inside
    // a rectangle with x 10 and width 20, because the far edge counts.
    const T x = mapped.x / mapped.z;
    const T y = mapped.y / mapped.z;
    return p_rect.x <= x && x <= p_rect.x + p_rect.width && p_rect.y <= y && y <= p_rect.y + p_rect.height;
}

template <typename T>
HitTestEvent* vek_performHitTestToElement(const Vector2<T>& p_point, IElement2D<T>* p_element,
                                          IElement2D<T>* p_parent, HitTestSpace p_space)
{
    ElementReserved* flags = p_element->getElementReserved();
    if (flags == nullptr || !flags->hasEffectiveCollision()) {
        return nullptr;
    }
    IPhysicsAttribute* attribute = p_element->getPhysicsAttribute(0);
    if (attribute == nullptr || !(attribute->getClassGUID() == VEK_HIT_TEST_ATTRIBUTE_CLASS_GUID)) {
        return nullptr;
    }
    IHitTestAttribute* hitTest = dynamic_cast<IHitTestAttribute*>(attribute);
    Element2DReserved<T>* solved = p_element->getElement2DReserved();
    // The null tests come first, so the short circuit protects the calls on solved.
    if (hitTest == nullptr || solved == nullptr ||
        !isPointInsideElementRect(p_point, vek_getHitTestRect(solved, p_space), solved->getSolvedMatrix())) {
        return nullptr;
    }
    // Taken only after the last early return, so that none of those has a reference to give back.
    IElement* eventParent = takeEventParent(p_element, hitTest->getEventParent());
    // A disabled element counts as inactive only while effective hiding is not applied to it.
    const bool_t inactive = !flags->isEffectivelyEnabled() && !flags->isEffectiveHiddenApplied();
    HitTestEvent* event = nullptr;
    // On a canvas a docking layout hit between its separators yields null, with no fallback to the
    // attribute's string. In a 2D scene it takes the other branch and answers on its whole
    // rectangle.
    if (p_space == HitTestSpace::CANVAS && p_element->getClassGUID() == VEK_DOCKING_LAYOUT_ELEMENT_2D_CLASS_GUID) {
        event = hitTestDockingSeparators(p_point, p_element, eventParent, inactive);
    } else {
        const String& eventString =
            vek_refineItemHitTestEventString(p_element, p_parent, p_point, hitTest->getEventString(), p_space);
        event = newHitTestEvent(p_element, eventString, 0, eventParent, inactive);
    }
    // Drops this function's own reference whether or not an event was made; an event holds its
    // own.
    if (eventParent != nullptr) {
        eventParent->release();
    }
    return event;
}

// The template bodies are in this source file, so other files can link only against the float and
// double versions instantiated here.
template const Rect<float>& vek_getHitTestRect<float>(Element2DReserved<float>*, HitTestSpace);
template const Rect<double>& vek_getHitTestRect<double>(Element2DReserved<double>*, HitTestSpace);
template bool_t isPointInsideElementRect<float>(const Vector2<float>&, const Rect<float>&, const Matrix3x3<float>&);
template bool_t isPointInsideElementRect<double>(const Vector2<double>&, const Rect<double>&,
                                                 const Matrix3x3<double>&);
template HitTestEvent* vek_performHitTestToElement<float>(const Vector2<float>&, IElement2D<float>*,
                                                          IElement2D<float>*, HitTestSpace);
template HitTestEvent* vek_performHitTestToElement<double>(const Vector2<double>&, IElement2D<double>*,
                                                           IElement2D<double>*, HitTestSpace);

}  // namespace vek

// Returns a reference, either to p_eventString or to one of the static strings below, so the
// caller must keep p_eventString alive while it uses the result. Each test that fails falls back
// to p_eventString, never to an empty result.
template <typename T>
const vek::String& vek_refineItemHitTestEventString(vek::IElement2D<T>* p_element, vek::IElement2D<T>* p_parent,
                                                    const vek::Vector2<T>& p_point,
                                                    const vek::String& p_eventString, vek::HitTestSpace p_space)
{
    using namespace vek;
    // Static because some of these are returned by reference and must outlive the call.
    static const String s_clientContainer("ClientContainer");
    static const String s_columnsHeader("ColumnsHeader");
    static const String s_columnResize("ColumnResize");
    static const String s_treeItemOpenOrClose("TreeItemOpenOrClose");
    static const String s_cellControl("CellControl");
    if (!(p_eventString == s_clientContainer) && !(p_eventString == s_columnsHeader)) {
        return p_eventString;
    }
    if (!(p_element->getClassGUID() == VEK_ITEM_ELEMENT_2D_CLASS_GUID)) {
        return p_eventString;
    }
    IItemElement2D<T>* item = dynamic_cast<IItemElement2D<T>*>(p_element);
    const GuiItemStyleSet* style = item != nullptr ? item->getItemStyle() : nullptr;
    Element2DReserved<T>* solved = p_element->getElement2DReserved();
    if (style == nullptr || solved == nullptr) {
        return p_eventString;
    }
    // A row shows an expander when its disclosure is not NONE (what the
    // view's tree mode gives its rows).
    const bool_t hasCells = style->cellsVisible;
    const bool_t columnHeader = style->kind == VEK_GUI_ITEM_COLUMN_HEADER;
    const bool_t treeRow = style->kind == VEK_GUI_ITEM_ROW && style->disclosure != VEK_GUI_DISCLOSURE_NONE;
    if (!hasCells && !columnHeader && !treeRow) {
        return p_eventString;
    }
    const T scale = solved->getSolvedDisplayScaling();
    // Written as a negated comparison so that a NaN scale is refused along with zero and negative
    // ones, before the divisions below.
    if (!(scale > T(0))) {
        return p_eventString;
    }
    Vector3<T> mapped;
    if (!mapPointToElement(p_point, solved->getSolvedMatrix(), mapped) || mapped.z == T(0)) {
        return p_eventString;
    }
    // Brings the point to the unscaled units of the cells: a mapped x of 300 with z 1 and scale 2
    // gives px 150.
    const double px = static_cast<double>(mapped.x / mapped.z / scale);
    const double py = static_cast<double>(mapped.y / mapped.z / scale);
    Array<GuiItemCellData>& cellArray = const_cast<Array<GuiItemCellData>&>(style->cells);
    const GuiItemCellData* cells = cellArray.getData();
    const size_t cellCount = cellArray.getSize();
    if (columnHeader) {
        for (size_t i = 0; i < cellCount; ++i) {
            const double edge = static_cast<double>(cells[i].x) + static_cast<double>(cells[i].width);
            // The grip reaches 4 unscaled units to both sides of the edge: a cell at 100 with
            // width 50 answers from 146 to 154. Where two grips overlap, the earlier cell wins.
            // The height is not looked at.
            if (cells[i].resizable && std::fabs(px - edge) <= 4.0) {
                return s_columnResize;
            }
        }
        // A column header stops here, so its cells are never tested for an expander or a control.
        return p_eventString;
    }
    const uint32_t mask = vek_computeGuiItemStateFlags<T>(p_element, p_parent,
                                                          style->state | (style->focused ? kGuiItemStateFocused : 0u));
    const Rect<T>& rect = vek_getHitTestRect(solved, p_space);
    // The size is divided by the scale so that the expander comes out in the same units as px and
    // py.
    const Rect<float> expander = vek_getGuiItemDisclosureRect(
        *style, RectSize<float>(static_cast<float>(rect.width / scale), static_cast<float>(rect.height / scale)),
        mask);
    // An empty rectangle means no expander. The right and bottom edges are excluded here, unlike
    // in isPointInsideElementRect. Being tested before the cells, the expander wins where it
    // overlaps a control.
    if (expander.width > 0.0f && expander.height > 0.0f && expander.x <= px &&
        px < static_cast<double>(expander.x) + static_cast<double>(expander.width) && expander.y <= py &&
        py < static_cast<double>(expander.y) + static_cast<double>(expander.height)) {
        return s_treeItemOpenOrClose;
    }
    if (hasCells) {
        for (size_t i = 0; i < cellCount; ++i) {
            const GuiItemCellData& cell = cells[i];
            // In a cell with a disclosure the control begins after the indent, the disclosure and
            // a gap of 6. With x 100, indent 16, disclosureSize 12 and width 80, it answers from
            // 134 up to but not including 180.
            const double start = static_cast<double>(cell.x) +
                                 (cell.disclosure != 0 ? static_cast<double>(cell.indent) +
                                                             static_cast<double>(style->disclosureSize) + 6.0
                                                       : 0.0);
            const bool_t control = cell.kind == kGuiCellKindCheckbox || cell.kind == kGuiCellKindIconButton;
            // Only the horizontal range is checked; the vertical one rests on the rectangle test
            // that vek_performHitTestToElement makes beforehand.
            if (control && start <= px && px < static_cast<double>(cell.x) + static_cast<double>(cell.width)) {
                return s_cellControl;
            }
        }
    }
    return p_eventString;
}

template const vek::String& vek_refineItemHitTestEventString<float>(vek::IElement2D<float>*, vek::IElement2D<float>*,
                                                                    const vek::Vector2<float>&, const vek::String&,
                                                                    vek::HitTestSpace);
template const vek::String& vek_refineItemHitTestEventString<double>(vek::IElement2D<double>*,
                                                                     vek::IElement2D<double>*,
                                                                     const vek::Vector2<double>&, const vek::String&,
                                                                     vek::HitTestSpace);
