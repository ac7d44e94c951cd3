// One canvas element's layout in an iteration: inherited flags, scale,
// records, the anchored rectangle against its parent and its constraint
// siblings, the docking separators, the device rectangle, pivot and
// matrices, the shape's size, the parent's content rectangle, and the walk
// of what the element shows (an instance's shared template within the
// pass's budget). A GUI item element's visual is refreshed first, and
// its children are laid out within its client insets
// (vek_compositor_item_elements.h).
//
// Other names met for the element state written here:
//   override flag / effective override     isHiddenApplied / isEffectiveHiddenApplied
//   element matrix / drawing matrix        getSolvedMatrix / getSolvedRenderMatrix
//   R / pivot / size record                getSolvedRect / getSolvedOrigin / getResourceRect
//   children's content rectangle           getChildrenContentRect (gathered), getContentRect (kept)
//   boundary changed                       isLayoutChanged / isBoundaryChanged
//   layout done                            isGraphicsUpdateNeeded / isLayoutDone
#include "vek_common/base/vek_log.h"
#include "vek_common/elements/vek_i_container_view_element_2d.h"
#include "vek_common/elements/vek_i_instance_element_2d.h"
#include "vek_common/elements/vek_i_multi_aspect_element_2d.h"
#include "vek_common/scenes/vek_i_canvas.h"
#include "vek_common/shapes/vek_i_arc_element_2d.h"
#include "vek_common/shapes/vek_i_circle_element_2d.h"
#include "vek_common/shapes/vek_i_client_area_element_2d.h"
#include "vek_common/shapes/vek_i_docking_layout_element_2d.h"
#include "vek_common/shapes/vek_i_ellipse_element_2d.h"
#include "vek_common/shapes/vek_i_graph_element_2d.h"
#include "vek_common/shapes/vek_i_item_element_2d.h"
#include "vek_common/shapes/vek_i_line_element_2d.h"
#include "vek_common/shapes/vek_i_path_element_2d.h"
#include "vek_common/shapes/vek_i_rect_element_2d.h"
#include "vek_common/shapes/vek_i_rectangle_element_2d.h"
#include "vek_common/shapes/vek_i_shape_element_2d.h"
#include "vek_common/shapes/vek_i_spline_element_2d.h"
#include "vek_common/shapes/vek_i_text_element_2d.h"
#include "vek_engine/compositor/vek_compositor_element_matrix.h"
#include "vek_engine/compositor/vek_compositor_engine.h"
#include "vek_engine/compositor/vek_compositor_item_elements.h"
#include "vek_engine/resources/vek_engine_image_fit.h"
#include "vek_engine/resources/vek_engine_instances_2d.h"
#include "vek_engine/resources/vek_engine_templates.h"
#include "vek_engine/resources/vek_engine_walk_path.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vek {

namespace {

// The bits of a docking placement code above the separator index.
constexpr uint32_t kPlacementSizeEnds = 1u << 30;
// The two top bits tell which sides of a separator hold a placement and the low 30 bits hold its
// index. Separator 3 with a position starting after it and a size ending before it reads
// 0xC0000003; masked, it is 3 again.
constexpr uint32_t kPlacementPositionStarts = 1u << 31;
constexpr uint32_t kPlacementIndexMask = kPlacementSizeEnds - 1;
// Anchor values 128 to 143 name the separators 0 to 15 of a docking parent. placeOnSeparator()
// ignores an anchor value outside this range.
constexpr uint8_t kFirstSeparatorAnchor = 128;
constexpr uint8_t kLastSeparatorAnchor = 143;

// Truncation goes towards zero, not down: 16.5 becomes 16 and -2.7 becomes -2. A position left of
// or above the origin therefore moves towards it, unlike with floor.
template <typename T>
T truncatedIf(bool_t p_integer, T p_value)
{
    return p_integer ? std::trunc(p_value) : p_value;
}

// Both ends belong to the range. The limits are int32_t so that anchor enumerators can be passed
// as they are, the uint8_t value being widened for the comparison.
bool_t isBetween(uint8_t p_value, int32_t p_low, int32_t p_high)
{
    return p_value >= p_low && p_value <= p_high;
}

// The size anchors that measure the element's content.
bool_t isContentAnchor(uint8_t p_anchor)
{
    // The two tests rely on the enumerators between the named ends being consecutive. An anchor
    // value added inside either range is taken for one that measures content, which makes
    // layOutElement() measure the element and keeps its layout from being reused.
    return isBetween(p_anchor, VEK_SIZE_WIDTH_ANCHOR_RATIO_ASPECT, VEK_SIZE_WIDTH_ANCHOR_RATIO_ASPECT_LOWER_LIMIT) ||
           isBetween(p_anchor, VEK_SIZE_WIDTH_ANCHOR_CONTENT_WIDTH, VEK_SIZE_WIDTH_ANCHOR_CONTENT_WIDTH_NO_DS);
}

// The size of what the element shows, by its exact class p_classGUID: a
// line's or a rect's rectangle record, a text measured with its font at
// p_scale and brought back to layout units, a GUI item's natural size;
// nothing for other classes.
template <typename T>
RectSize<T> measuredContentOf(CompositorEngine& p_engine, IElement2D<T>* p_element, const GUID_t& p_classGUID,
                              IGraphicsContext* p_context, T p_scale)
{
    const GUID_t& classGUID = p_classGUID;
    // By value: the records may be packed.
    const auto sizeOf = [](const Rect<T>& p_rect) {
        const T width = p_rect.width;
        const T height = p_rect.height;
        return RectSize<T>(width, height);
    };
    if (classGUID == ILineElement2D<T>::getClassGUIDStatic()) {
        return sizeOf(p_engine.castTo<ILineElement2D, T>(p_element)->getCropRect());
    }
    if (classGUID == IRectElement2D<T>::getClassGUIDStatic()) {
        return sizeOf(p_engine.castTo<IRectElement2D, T>(p_element)->getCropRect());
    }
    if (classGUID == ITextElement2D<T>::getClassGUIDStatic()) {
        ITextElement2D<T>* text = p_engine.castTo<ITextElement2D, T>(p_element);
        FontDescription font = text->getFont();
        // The font is enlarged before measuring and the extents are divided afterwards, so the
        // result reflects what the font measures at the drawn size. At a scale of 2 a font of size
        // 12 is measured at 24, and an extent of 100 comes back as 50 layout units.
        font.size = font.size * static_cast<float>(p_scale);
        Rect<float> extents(0, 0, 0, 0);
        Vector2<float> advance(0, 0);
        p_context->calculateTextExtents(text->getText(), font, extents, advance);
        return RectSize<T>(static_cast<T>(extents.width) / p_scale, static_cast<T>(extents.height) / p_scale);
    }
    if (classGUID == IItemElement2D<T>::getClassGUIDStatic()) {
        // An element whose cast gives null falls through to the empty size at the end.
        if (IItemElement2D<T>* item = p_engine.castTo<IItemElement2D, T>(p_element)) {
            return vek_measureCompositorItem<T>(item);
        }
    }
    return RectSize<T>(T(0), T(0));
}

// Records the edge an anchor puts on separator p_anchor - 128: a position
// anchor (p_position) starts after it, a size anchor ends before it; an
// entry of the same separator with the other side gets this side too, and
// the new entry takes the other side when one did.
template <typename T>
void placeOnSeparator(Array<DockingSeparatorSegment<T>>& p_placements, uint8_t p_anchor, bool_t p_position,
                      const Vector2<T>& p_edge)
{
    // The caller passes its four anchors without testing them, so an ordinary anchor, which names
    // no separator, has to end here without a trace in the array.
    if (p_anchor < kFirstSeparatorAnchor || p_anchor > kLastSeparatorAnchor) {
        return;
    }
    const uint32_t index = static_cast<uint32_t>(p_anchor - kFirstSeparatorAnchor);
    const uint32_t own = p_position ? kPlacementPositionStarts : kPlacementSizeEnds;
    const uint32_t other = p_position ? kPlacementSizeEnds : kPlacementPositionStarts;
    // Suppose a size anchor left the code 0x40000002 for separator 2, and a position anchor of 130
    // arrives. The loop turns the old entry into 0xC0000002, and the new one is pushed as
    // 0xC0000002 too, so both know that the separator is used on its two sides.
    bool_t matched = 0;
    for (size_t entry = 0; entry < p_placements.getSize(); ++entry) {
        uint32_t& code = p_placements.getData()[entry].m_second;
        // Entries that hold just the side being added are left as they are: two children starting
        // after the same separator do not make its other side used.
        if ((code & kPlacementIndexMask) == index && (code & other) != 0) {
            code |= own;
            matched = 1;
        }
    }
    // The entry is pushed after the loop, so no reference into the array is held while it grows.
    p_placements.pushBack(DockingSeparatorSegment<T>(p_edge, index | own | (matched ? other : 0u)));
}

// The smallest rectangle holding both.
template <typename T>
Rect<T> unionOf(const Rect<T>& p_a, const Rect<T>& p_b)
{
    // The far edges are compared, not the sizes, since the larger rectangle need not reach
    // furthest. (0, 0, 10, 10) with (5, -5, 10, 10) gives left 0, top -5, right 15 and bottom 10,
    // hence (0, -5, 15, 15).
    const T left = p_a.x < p_b.x ? p_a.x : p_b.x;
    const T top = p_a.y < p_b.y ? p_a.y : p_b.y;
    const T rightA = p_a.x + p_a.width;
    const T rightB = p_b.x + p_b.width;
    const T bottomA = p_a.y + p_a.height;
    const T bottomB = p_b.y + p_b.height;
    const T right = rightA > rightB ? rightA : rightB;
    const T bottom = bottomA > bottomB ? bottomA : bottomB;
    return Rect<T>(left, top, right - left, bottom - top);
}

// A sibling link that names nothing and has nothing to look up.
bool_t isEmptyLink(const ObjectGUIDReference& p_link)
{
    // The three tests are needed together: a GUID still to be looked up, an object already found,
    // or a remembered GUID each make the link one that solvedConstraintRect() has to follow.
    return !p_link.isGUIDSet() && p_link.getObject() == nullptr && p_link.getGUID() == GUID_t{};
}

// Bit for bit: a NaN met again is the same.
template <typename V>
bool_t sameBits(const V& p_a, const V& p_b)
{
    // Comparing with == would make a NaN differ from itself and spoil the reuse of a layout for
    // good. The price is that 0 and -0 count as different, which costs one more layout but does
    // not let an outdated one through.
    return std::memcmp(&p_a, &p_b, sizeof(V)) == 0;
}

// Works on a copy and returns it, so a caller has to assign the result back for the scale to take
// effect, as the lambdas of fitShapeToDeviceSize() do with p_drawing.
template <typename T>
Matrix3x3<T> scaledBy(const Matrix3x3<T>& p_matrix, T p_x, T p_y)
{
    Matrix3x3<T> matrix = p_matrix;
    matrix.scale(Vector2<T>(p_x, p_y));
    return matrix;
}

// The shape of p_element (2D private part p_reserved2D) adapted to the
// device size (p_width, p_height) by its exact class p_classGUID, its size
// record written; p_drawing is scaled where the shape keeps its own size
// under stretchToBoundary.
template <typename T>
void fitShapeToDeviceSize(CompositorEngine& p_engine, IElement2D<T>* p_element, Element2DReserved<T>* p_reserved2D,
                          const GUID_t& p_classGUID, T p_width, T p_height, Matrix3x3<T>& p_drawing)
{
    Element2DReserved<T>* reserved2D = p_reserved2D;
    const GUID_t& classGUID = p_classGUID;
    const bool_t stretch = p_element->isStretchToBoundary();
    // By value: some shape records are packed, and their members bind to no
    // reference.
    const auto sizeShape = [&](auto* p_shape) {
        // Without stretching the shape itself takes the device size and the matrix stays. With
        // stretching the shape keeps its size and the matrix takes the ratio: a shape 50 wide on a
        // device width of 200 is drawn scaled by 4 along x.
        if (!stretch) {
            p_shape->width = p_width;
            p_shape->height = p_height;
        } else if (p_shape->width != T(0) && p_shape->height != T(0)) {
            // A shape with a zero side is left unscaled, as the ratio would divide by zero.
            p_drawing = scaledBy(p_drawing, p_width / p_shape->width, p_height / p_shape->height);
        }
        // Read after the branches above, so the record holds the device size for a resized shape
        // and the shape's own size for a stretched one.
        reserved2D->setResourceRect(Rect<T>(T(0), T(0), p_shape->width, p_shape->height));
    };
    // The axes are half the extents. A device size of 100 by 60 gives the axes (50, 30); a
    // stretched ellipse with an x axis of 25 is scaled by 100 / (2 * 25) = 2 instead.
    const auto sizeRadii = [&](auto* p_shape) {
        if (!stretch) {
            p_shape->axis = Vector2<T>(p_width / T(2), p_height / T(2));
        } else if (p_shape->axis.x != T(0) && p_shape->axis.y != T(0)) {
            p_drawing = scaledBy(p_drawing, p_width / (T(2) * p_shape->axis.x), p_height / (T(2) * p_shape->axis.y));
        }
    };
    // For these classes the crop record serves as the size record and is not altered to fit the
    // device size. Its sides are tested for zero before they divide; without stretching the
    // drawing matrix stays as it came.
    const auto sizeRecord = [&](const Rect<T>& p_record) {
        reserved2D->setResourceRect(p_record);
        const T recordWidth = p_record.width;
        const T recordHeight = p_record.height;
        if (stretch && recordWidth != T(0) && recordHeight != T(0)) {
            p_drawing = scaledBy(p_drawing, p_width / recordWidth, p_height / recordHeight);
        }
    };
    // The tests compare exact class GUIDs, so an element of a class derived from one of these does
    // not match its base's branch. It can at most reach the last branch, which looks for the shape
    // interface instead.
    if (classGUID == ICircleElement2D<T>::getClassGUIDStatic()) {
        // A square of the smaller side, centred along the longer one.
        Circle<T>* shape = p_engine.castTo<ICircleElement2D, T>(p_element)->getMutableCircle(0);
        // A device size of 200 by 100 gives a radius of 50 and the record (50, 0, 100, 100); 100
        // by 200 gives (0, 50, 100, 100). With equal sides both offsets are zero. Stretching plays
        // no part here: the radius follows the device size in either case.
        const T radius = (p_width < p_height ? p_width : p_height) / T(2);
        shape->radius = radius;
        reserved2D->setResourceRect(Rect<T>(p_width > p_height ? (p_width - p_height) / T(2) : T(0),
                                            p_width > p_height ? T(0) : (p_height - p_width) / T(2), T(2) * radius,
                                            T(2) * radius));
    } else if (classGUID == ILineElement2D<T>::getClassGUIDStatic()) {
        sizeRecord(p_engine.castTo<ILineElement2D, T>(p_element)->getCropRect());
    } else if (classGUID == IRectElement2D<T>::getClassGUIDStatic()) {
        sizeRecord(p_engine.castTo<IRectElement2D, T>(p_element)->getCropRect());
    } else if (classGUID == IRectangleElement2D<T>::getClassGUIDStatic()) {
        sizeShape(p_engine.castTo<IRectangleElement2D, T>(p_element)->getMutableRoundedRectangle(0));
    } else if (classGUID == ISplineElement2D<T>::getClassGUIDStatic()) {
        sizeShape(p_engine.castTo<ISplineElement2D, T>(p_element)->getMutableExtSpline2D(0));
    } else if (classGUID == IPathElement2D<T>::getClassGUIDStatic()) {
        sizeShape(p_engine.castTo<IPathElement2D, T>(p_element)->getMutablePath2D(0));
    } else if (classGUID == IGraphElement2D<T>::getClassGUIDStatic()) {
        sizeShape(p_engine.castTo<IGraphElement2D, T>(p_element)->getMutableGraph2D(0));
    } else if (classGUID == IEllipseElement2D<T>::getClassGUIDStatic()) {
        sizeRadii(p_engine.castTo<IEllipseElement2D, T>(p_element)->getMutableEllipse(0));
    } else if (classGUID == IArcElement2D<T>::getClassGUIDStatic()) {
        sizeRadii(p_engine.castTo<IArcElement2D, T>(p_element)->getMutableArc(0));
    } else if (classGUID == IItemElement2D<T>::getClassGUIDStatic()) {
        reserved2D->setResourceRect(Rect<T>(T(0), T(0), p_width, p_height));
    } else if (classGUID == ITextElement2D<T>::getClassGUIDStatic() && stretch) {
        sizeRecord(p_engine.castTo<ITextElement2D, T>(p_element)->getCropRect());
    } else if (!stretch && (classGUID == ITextElement2D<T>::getClassGUIDStatic() ||
                            !p_element->findClassGUID(IShapeElement2D<T>::getClassGUIDStatic()))) {
        // Reached without stretching by a text and by an element that is no shape. A shape class
        // that no branch names keeps the size record it had, and so does a stretched element that
        // is no shape.
        reserved2D->setResourceRect(Rect<T>(T(0), T(0), p_width, p_height));
    }
}

// The bytes from the start of an object that its layout reads: the object,
// and the private parts and members' storage allocated right after it.
constexpr size_t kObjectPrefetchBytes = 4096;
// With these values an object is asked for in 4096 / 64 = 64 steps, one for each cache line.
constexpr size_t kCacheLineBytes = 64;

// Starts loading p_object's memory into the caches (nothing for null).
void prefetchObjectMemory(const IObject* p_object)
{
    if (p_object == nullptr) {
        return;
    }
    // The cast to const void* yields the start of the complete object. An IObject pointer may
    // point at a base part further inside, and the prefetch would then miss the beginning.
    const char* start = static_cast<const char*>(dynamic_cast<const void*>(p_object));
    for (size_t offset = 0; offset < kObjectPrefetchBytes; offset += kCacheLineBytes) {
        // The prefetch is a hint that does not fault on an address it cannot load, so running past
        // the end of a smaller object does no harm beyond the wasted load.
        __builtin_prefetch(start + offset);
    }
}

// p_walk(p_root) for an instance's shown template root, with
// p_walkingTemplate set meanwhile, while p_budget lasts: the template's
// content is shared by its instances.
template <typename T, class Walk>
void walkInstanceTemplate(InstanceWalkBudget& p_budget, bool_t& p_walkingTemplate, IElement2D<T>* p_root,
                          const Walk& p_walk)
{
    // The budget is asked last, so a missing or hidden root is turned away before enterTemplate()
    // is called for it.
    if (p_root == nullptr || p_root->isHidden(0) || !p_budget.enterTemplate()) {
        return;
    }
    // The former value is put back rather than 0, since a template can hold an instance of
    // another: after the inner one ends, the elements left in the outer one must still be counted
    // against the budget.
    const bool_t outer = p_walkingTemplate;
    p_walkingTemplate = 1;
    p_walk(p_root);
    p_walkingTemplate = outer;
}

}  // namespace

// Appends one record to the canvas's unfolded list and sees to the references it stands for: one
// on the element and one on the parent, if there is one. In the outermost pass a planned record
// that take() accepts needs no new references; otherwise they are added here.
template <typename T>
void CompositorEngine::appendRecord(ICanvasReserved<T>* p_canvasReserved, uint32_t p_kind, IElement2D<T>* p_element,
                                    IElement2D<T>* p_parent, bool_t p_planned, uint32_t p_node)
{
    const UnfoldedCanvasElementMetadata<T> record{p_kind, p_element, p_parent};
    CompositorKeptRecords<T>& kept = keptRecords<T>();
    // A pass nested inside another neither takes from the kept records nor notes anything in them,
    // so it cannot disturb what the outer pass is matching.
    const bool_t outermost = m_recordPasses == 1;
    // The order of the tests matters: take() is reached just for a planned record of the outermost
    // pass, so other records do not use up a kept one.
    if (!outermost || !p_planned || !kept.take(record)) {
        p_element->addRef();
        if (p_parent != nullptr) {
            p_parent->addRef();
        }
    }
    p_canvasReserved->getMutableUnfoldedData().m_elements.pushBack(record);
    if (outermost) {
        kept.note(record, p_planned);
        // One entry goes in for each record appended during the planned walk, kNotPlanned included
        // for the clip records, so that nodes and records stay in step.
        if (m_planWalking) {
            layoutPlan<T>().m_recordNodes.pushBack(p_node);
        }
    }
}

// Gives each shown child the last shown child before it in the node list, not in the draw order.
// With A, a hidden B and C, C's previous is A. It has to run before the children are laid out,
// because their constraints on the previous sibling read this link.
template <typename T>
void CompositorEngine::linkSiblings(IElement2D<T>* p_parent)
{
    IListOfObjects* children = p_parent->getNodes();
    if (children == nullptr) {
        return;
    }
    // The children are read next, here and in their layout: their memory
    // is asked for all at once rather than missed one child after another.
    for (IListOfObjects::iterator it = children->begin(); it != children->end(); ++it) {
        prefetchObjectMemory(*it);
    }
    // The first shown child gets null, which the constraint code takes as having no previous
    // sibling. It must be written, too, as a link from an earlier order may still be there.
    IElement2D<T>* previous = nullptr;
    for (IListOfObjects::iterator it = children->begin(); it != children->end(); ++it) {
        // Null entries of lists read from files are passed over.
        IElement2D<T>* child = castToElement2D<T>(*it);
        if (child != nullptr && !child->isHidden(0)) {
            child->getElement2DReserved()->setPreviousElement(previous);
            previous = child;
        }
    }
}

// Lays out one element and then what it shows. The order is fixed by what each step reads:
// inherited flags give the scale, the scale and parent rectangle give the layout, and the layout
// gives the children their rectangle. p_noRecords leaves the record list alone, p_keepUpdatedFlag
// does not mark the element as laid out, and p_planNode is its node in the layout plan or
// kNotPlanned.
template <typename T>
void CompositorEngine::updateElementTransform(ICanvasReserved<T>* p_canvasReserved, IElement2D<T>* p_canvasElement,
                                              IElement2D<T>* p_parentElement, const Rect<T>& p_parentRect,
                                              bool_t p_noRecords, bool_t p_keepUpdatedFlag, uint32_t p_planNode)
{
    VEK_ASSERT(p_canvasElement != NULL);
    // The step puts the element on the walk's path for the length of this call. One already on the
    // path is not entered again, which ends a cycle of elements showing each other.
    EngineWalkStep step(m_walkPath, p_canvasElement);
    if (!step.isEntered()) {
        return;
    }
    // Elements inside an instance's template are charged one by one, so a chain of templates is
    // limited by the number of elements walked as well as by the number of templates entered.
    if (m_walkingTemplate) {
        m_instanceWalkBudget.takeElement();
    }
    IElement2D<T>* element = p_canvasElement;
    // A planned element has its private parts and class at hand in its node, which spares the
    // calls on the element. An unplanned one is asked for them directly; from here on both take
    // the same path.
    const bool_t planned = p_planNode != kNotPlanned;
    const CompositorPlanNode<T>* node = planned ? layoutPlan<T>().m_nodes.getData() + p_planNode : nullptr;
    ElementReserved* reserved = planned ? node->m_reserved : element->getElementReserved();
    Element2DReserved<T>* reserved2D = planned ? node->m_reserved2D : element->getElement2DReserved();
    const GUID_t classGUID = planned ? node->m_classGUID : element->getClassGUID();
    // The parent's parts from its node when it is the planned parent.
    const CompositorPlanNode<T>* parentNode =
        planned && p_parentElement != nullptr && node->m_parentNode != kNotPlanned &&
                layoutPlan<T>().m_nodes.getData()[node->m_parentNode].m_element == p_parentElement
            ? layoutPlan<T>().m_nodes.getData() + node->m_parentNode
            : nullptr;
    // Null for a root element, which then has no parent part to inherit flags from.
    ElementReserved* parentReserved = parentNode != nullptr          ? parentNode->m_reserved
                                      : p_parentElement != nullptr ? p_parentElement->getElementReserved()
                                                                   : nullptr;

    // The flags inherited under the same parent in the quiet pass before
    // are the element's still.
    const bool_t plannedParent = parentNode != nullptr || p_parentElement == nullptr;
    // Answers are kept just when the parent is planned as well or absent. Under an unplanned
    // parent the node is still used for its parts, but the flags are worked out anew.
    CompositorPlanNode<T>* keptNode =
        planned && plannedParent ? layoutPlan<T>().m_nodes.getData() + p_planNode : nullptr;
    // So are its own flags read then (asked again after code outside the
    // layout ran).
    const auto flagsKept = [&]() __attribute__((always_inline)) {
        return keptNode != nullptr && keepsAnswer<T>(layoutPlan<T>(), *keptNode, keptNode->m_flagsPass);
    };
    // This question is put again before the clip flag and before the relevance flag, since an
    // item's refresh and the layout in between can run code that makes the node's answers
    // outdated.
    const bool_t inherited = flagsKept();
    if (inherited) {
        ++m_keptAnswers;
    } else {
        // Has to come before isEffectiveHiddenApplied() is read below, as the scale would
        // otherwise follow the flags of an earlier pass.
        vek_inheritEffectiveFlags2D<T>(element, reserved, parentReserved);
    }

    // The run-time state in the plan while the element keeps it there
    // (asked for again after code outside the layout ran).
    CompositorLayoutPlan<T>& statePlan = layoutPlan<T>();
    const uint32_t parentStateNode = parentNode != nullptr ? node->m_parentNode : kNotPlanned;
    // The node's copy is renewed together with the inherited flags, so the line below can read it
    // whether the flags were kept or worked out just now.
    if (keptNode != nullptr && !inherited) {
        keptNode->m_effectiveHiddenApplied = reserved->isEffectiveHiddenApplied();
    }
    const bool_t hiddenApplied =
        keptNode != nullptr ? keptNode->m_effectiveHiddenApplied : reserved->isEffectiveHiddenApplied();
    // With a display scaling of 1.5 an element is laid out at 1.5, or at 1 when its effective flag
    // is set. Sizes, pivot, text measuring and the children's offsets all use this one value.
    const T scale = hiddenApplied ? T(1) : static_cast<T>(m_passDisplayScaling);
    // lentState() gives the element's run-time state while the plan holds it and null otherwise;
    // the value goes to whichever place is current. The pointer is asked for anew before each use
    // further down, because the state can leave the plan while siblings or children are walked.
    if (Element2DRunTimeState<T>* state = statePlan.lentState(p_planNode)) {
        state->m_solvedDisplayScaling = scale;
    } else {
        reserved2D->setSolvedDisplayScaling(scale);
    }

    if (m_graphicsContext != nullptr && classGUID == IItemElement2D<T>::getClassGUIDStatic()) {
        if (IItemElement2D<T>* item = castTo<IItemElement2D, T>(element)) {
            // The kept records are given up before the refresh, as they are before fitting to an
            // image, measuring a text or an item, and updating a container view. The refresh
            // itself must precede the layout, which reads the item's natural size and its client
            // insets.
            releaseKeptRecords<T>();
            vek_refreshCompositorItem<T>(item, p_parentElement, m_graphicsContext, scale);
        }
    }

    const bool_t clipsKept = flagsKept();
    // Read once and used for both ends of the clip. Asking again after the children were walked
    // could give another answer and leave a begin record without its end.
    const bool_t clips = clipsKept ? keptNode->m_clips : element->isClipContent();
    if (keptNode != nullptr && !clipsKept) {
        keptNode->m_clips = clips;
    }
    // A clipping element's records nest: the clip begins, the element follows, then what it shows,
    // and the clip ends after the children. The list is read in this order, so nothing may be
    // appended for the element before its clip begins.
    if (!p_noRecords) {
        if (clips) {
            appendRecord<T>(p_canvasReserved, VEK_UNFOLDED_CANVAS_CLIP_BEGIN, element, nullptr, planned, kNotPlanned);
        }
        appendRecord<T>(p_canvasReserved, VEK_UNFOLDED_CANVAS_ELEMENT, element, p_parentElement, planned, p_planNode);
    }

    // The rectangle the children are laid out in; empty when the element
    // was laid out already in this iteration.
    Rect<T> childRect(T(0), T(0), T(0), T(0));
    RectSize<T> deviceSize(T(0), T(0));
    Element2DRunTimeState<T>* state = statePlan.lentState(p_planNode);
    // An element met a second time in an iteration skips its layout but still adds its records and
    // walks on, with an empty child rectangle and a zero device size.
    if (!(state != nullptr ? state->m_transformUpdated : element->isTransformUpdated())) {
        // The mark is set before the layout rather than after, so it already stands while
        // layOutElement() lays out constraint siblings that may lead back to this element. With
        // p_keepUpdatedFlag it stays as it was, and a later walk lays the element out again.
        if (!p_keepUpdatedFlag) {
            if (state != nullptr) {
                state->m_transformUpdated = 1;
            } else {
                element->setTransformUpdated(1);
            }
        }
        // Two node indices are passed because they answer different questions: the first allows
        // the last layout to be reused and is kNotPlanned under an unplanned parent, the second
        // merely finds the lent run-time state.
        childRect = layOutElement<T>(p_canvasReserved, element, reserved2D, classGUID, p_parentElement, parentNode,
                                     p_parentRect, scale, deviceSize, keptNode != nullptr ? p_planNode : kNotPlanned,
                                     p_planNode);
    }

    // Asked after the layout, and just when there is a parent whose content rectangle can grow.
    bool_t relevant = 0;
    if (p_parentElement != nullptr) {
        const bool_t relevantKept = flagsKept();
        relevant = relevantKept ? keptNode->m_relevantForContent : element->isRelevantForContentRect();
        if (keptNode != nullptr && !relevantKept) {
            keptNode->m_relevantForContent = relevant;
        }
    }
    if (relevant) {
        Element2DRunTimeState<T>* parentState = statePlan.lentState(parentStateNode);
        Element2DReserved<T>* parentReserved2D =
            parentNode != nullptr ? parentNode->m_reserved2D : p_parentElement->getElement2DReserved();
        // A reference, so the assignment below writes straight into the parent's gathered
        // rectangle, be it in the plan or in the parent's private part.
        Rect<T>& parentContent = parentState != nullptr ? parentState->m_childrenContentRect
                                                        : parentReserved2D->getMutableChildrenContentRect();
        const Rect<T> solved = reserved2D->getSolvedRect();
        // A width of -1 stands for nothing gathered yet; starting from an empty rectangle would
        // pull the origin into the result. A first child at (10, 10, 50, 20) is taken as it is,
        // and a second at (40, 0, 40, 20) widens that to (10, 0, 70, 30).
        parentContent = parentContent.width == T(-1) ? solved : unionOf(parentContent, solved);
    }
    // The element's own gathering starts afresh here, after its layout and before its children are
    // walked, since they add their rectangles to it during that walk.
    state = statePlan.lentState(p_planNode);
    if (state != nullptr) {
        state->m_childrenContentRect = Rect<T>(T(0), T(0), T(-1), T(0));
    } else {
        reserved2D->setChildrenContentRect(Rect<T>(T(0), T(0), T(-1), T(0)));
    }

    // Both ways lay out what the element shows in childRect with the element as parent; a planned
    // element goes by the plan.
    if (planned) {
        updatePlannedShown<T>(p_canvasReserved, element, p_planNode, childRect, deviceSize);
    } else {
        updateShownElements<T>(p_canvasReserved, element, childRect, deviceSize, p_noRecords, p_keepUpdatedFlag);
    }

    if (!p_noRecords && clips) {
        appendRecord<T>(p_canvasReserved, VEK_UNFOLDED_CANVAS_CLIP_END, element, nullptr, planned, kNotPlanned);
    }
    state = statePlan.lentState(p_planNode);
    const Rect<T> content = state != nullptr ? state->m_childrenContentRect : reserved2D->getChildrenContentRect();
    // When no child counted for the content the width is still -1, and the content rectangle kept
    // from before stays in place.
    if (content.width != T(-1)) {
        reserved2D->setContentRect(content);
    }
    // Stamped last, when the effective flag, clip and relevance answers have been stored in the
    // node; flagsKept() judges them by this pass number later. Without a keptNode nothing was
    // stored, so the stamp is 0.
    if (planned) {
        layoutPlan<T>().m_nodes.getData()[p_planNode].m_flagsPass = keptNode != nullptr ? layoutPlan<T>().pass() : 0;
    }
}

// The solved rectangle of the element a constraint link names, or of the
// previous sibling for a previous link without an object, laid out ahead
// (without records) when it has not been yet in this iteration; false
// when there is none to use.
template <typename T>
bool_t CompositorEngine::solvedConstraintRect(ICanvasReserved<T>* p_canvasReserved, ObjectGUIDReference& p_link,
                                              bool_t p_previous, const char* p_linkName, IElement2D<T>* p_element,
                                              IElement2D<T>* p_parentElement, const Rect<T>& p_parentRect,
                                              Rect<T>& p_rect)
{
    IElement2D<T>* constraint = nullptr;
    // A link with its GUID flag set still names its target by GUID, which is looked up below the
    // same parent. The other branch uses the object found by an earlier lookup.
    if (p_link.isGUIDSet()) {
        const GUID_t guid = p_link.getGUID();
        if (guid != GUID_t{}) {
            IElement2D<T>* found = castToElement2D<T>(dynamic_cast<IObject*>(p_parentElement->findNode(guid, 0)));
            if (found != nullptr) {
                p_link.setObject(found, guid);
            } else if (p_previous) {
                VEK_LOG_WARN("Unable to find %s element 2D with guid:%s. Remove link", p_linkName,
                             vek_engineGUIDText(guid).getData());
            } else {
                VEK_LOG_DEBUG("Unable to find %s element 2D with guid:%s. Remove link", p_linkName,
                              vek_engineGUIDText(guid).getData());
                p_link.setObject(nullptr, GUID_t{});
            }
        }
        // Cleared whether or not the lookup found anything, so it is made once for a GUID that was
        // set and not repeated in each iteration.
        p_link.setGUIDSet(0);
        // The link's element serves from the next iteration on.
        if (!p_previous) {
            return 0;
        }
        constraint = p_element->getElement2DReserved()->getPreviousElement();
    } else {
        constraint = castToElement2D<T>(p_link.getObject());
        // The fallback is limited to previous links: a next link without an object leaves the
        // caller with its default rectangle at the parent's far corner.
        if (constraint == nullptr && p_previous) {
            constraint = p_element->getElement2DReserved()->getPreviousElement();
        }
    }
    if (constraint == nullptr || constraint->isHidden(0)) {
        return 0;
    }
    // The sibling is needed before its turn, so it is laid out now without records. Its marks are
    // then cleared, as the regular walk would otherwise find it laid out, skip its layout and give
    // its children an empty rectangle. The solved rectangle read below survives the clearing.
    if (!constraint->isTransformUpdated()) {
        updateElementTransform<T>(p_canvasReserved, constraint, p_parentElement, p_parentRect, 1, 0);
        resetTransformUpdated<T>(constraint);
    }
    p_rect = constraint->getElement2DReserved()->getSolvedRect();
    return 1;
}

// Answers for a quiet element's previous sibling without following the link. The return value says
// whether the plan could answer at all; on 0 the caller goes through solvedConstraintRect(). With
// 1, p_found tells whether there is a rectangle, and p_rect is written just then.
template <typename T>
bool_t CompositorEngine::keptPreviousRect(CompositorLayoutPlan<T>& p_plan, uint32_t p_node, uint32_t p_axis,
                                          Rect<T>& p_rect, bool_t& p_found)
{
    // A link to look up or naming an object is followed as ever.
    if (p_node >= p_plan.m_layouts.getSize() || !p_plan.m_layouts.getData()[p_node].m_previousLinksEmpty[p_axis]) {
        return 0;
    }
    const Element2DRunTimeState<T>* state = p_plan.lentState(p_node);
    if (state == nullptr) {
        return 0;
    }
    IElement2D<T>* previous = state->m_previousElement;
    // The first shown child has no previous sibling. That is a full answer, not a failure, so the
    // link need not be followed.
    if (previous == nullptr) {
        p_found = 0;
        return 1;
    }
    // The previous sibling the plan linked, laid out already in this
    // iteration.
    const uint32_t previousNode = p_plan.m_nodes.getData()[p_node].m_previousNode;
    // The plan's idea of the previous sibling is checked against the link in the state. Should
    // they differ, the node belongs to another element and its rectangle must not be used.
    if (previousNode == kNotPlanned || p_plan.m_nodes.getData()[previousNode].m_element != previous) {
        return 0;
    }
    // Matches solvedConstraintRect(), which has no rectangle to give for a hidden sibling.
    if (isPlannedHidden<T>(p_plan, previousNode)) {
        p_found = 0;
        return 1;
    }
    const Element2DRunTimeState<T>* previousState = p_plan.lentState(previousNode);
    // A sibling not yet laid out in this iteration has to be laid out ahead, which
    // solvedConstraintRect() does.
    if (previousState == nullptr || !previousState->m_transformUpdated) {
        return 0;
    }
    // Its rectangle as its layout left it while nothing raised since and
    // the pass copied no results over it.
    CompositorPlanNode<T>& node = p_plan.m_nodes.getData()[previousNode];
    const CompositorPlanLayout<T>& layout = p_plan.m_layouts.getData()[previousNode];
    if (!p_plan.hasOverwritten() && keepsAnswer<T>(p_plan, node, layout.m_pass)) {
        ++m_keptAnswers;
        p_rect = layout.m_solved;
    } else {
        p_rect = node.m_reserved2D->getSolvedRect();
    }
    p_found = 1;
    return 1;
}

// Solves the element's rectangle, pivot and matrices, or finds that the last results still hold
// and leaves them in place. Returns the rectangle for the children and writes the device size to
// p_deviceSize on both ways out. p_keptNode is the node whose layout may be reused, p_stateNode
// the one whose lent state is written; either can be kNotPlanned.
template <typename T>
Rect<T> CompositorEngine::layOutElement(ICanvasReserved<T>* p_canvasReserved, IElement2D<T>* p_element,
                                        Element2DReserved<T>* p_reserved2D, const GUID_t& p_classGUID,
                                        IElement2D<T>* p_parentElement, const CompositorPlanNode<T>* p_parentNode,
                                        const Rect<T>& p_parentRect, T p_scale, RectSize<T>& p_deviceSize,
                                        uint32_t p_keptNode, uint32_t p_stateNode)
{
    Element2DReserved<T>* reserved2D = p_reserved2D;
    CompositorLayoutPlan<T>& plan = layoutPlan<T>();
    const auto setGraphicsUpdateNeeded = [&]() {
        if (Element2DRunTimeState<T>* state = plan.lentState(p_stateNode)) {
            state->m_graphicsUpdateNeeded = 1;
        } else {
            p_element->setGraphicsUpdateNeeded(1);
        }
    };
    // Found again after code outside the layout ran.
    const auto keptLayout = [&]() {
        // Null when layouts are not kept, when the element has no node for it, or when the array
        // does not reach that far. Callers hold the pointer across no sibling layout or measuring
        // but ask again.
        return p_keptNode != kNotPlanned && m_keepLayouts && p_keptNode < plan.m_layouts.getSize()
                   ? plan.m_layouts.getData() + p_keptNode
                   : nullptr;
    };
    CompositorPlanLayout<T>* kept = keptLayout();
    // The last layout's results still hold when nothing it read has changed
    // since: the element's walk signals quiet (its own state and results,
    // and the parent's results when the parent raises them too), the
    // parent rectangle, the scales and, below, the siblings' rectangles and
    // the crop record the same.
    const bool_t parentRaises =
        p_parentElement == nullptr || (p_parentNode != nullptr && p_parentNode->m_walkSource != nullptr);
    // The plan lists objects whose results were written by something other than their own layout.
    // They are looked up by the address of the complete object, so the interface an element is
    // reached through makes no difference.
    const bool_t ownResults =
        !plan.hasOverwritten() ||
        (!plan.isOverwritten(dynamic_cast<const void*>(p_element)) &&
         (p_parentElement == nullptr || !plan.isOverwritten(dynamic_cast<const void*>(p_parentElement))));
    // The null test comes first because the rest read through kept, and keepsAnswer() last, after
    // the plain comparisons. This is still a provisional yes: the sibling rectangles are compared
    // further down.
    const bool_t keepable = kept != nullptr && kept->m_keepable && parentRaises && ownResults &&
                            sameBits(kept->m_parentRect, p_parentRect) && sameBits(kept->m_scale, p_scale) &&
                            sameBits(kept->m_contentScale, m_passContentScale) &&
                            keepsAnswer<T>(plan, plan.m_nodes.getData()[p_keptNode], kept->m_pass);
    // Stays null on the reuse path, which takes the anchors from the kept layout. It is filled in
    // later if the siblings turn out to have moved.
    const ExtRect<T>* boundary = nullptr;
    uint8_t xAnchor = 0;
    uint8_t yAnchor = 0;
    uint8_t widthAnchor = 0;
    uint8_t heightAnchor = 0;
    uint8_t siblings = 0;
    if (keepable) {
        // Fitted to no image: the fitting reads nothing more.
        xAnchor = kept->m_xAnchor;
        yAnchor = kept->m_yAnchor;
        widthAnchor = kept->m_widthAnchor;
        heightAnchor = kept->m_heightAnchor;
        siblings = kept->m_siblings;
    } else {
        if (m_graphicsContext != nullptr && (p_element->getFitToResourceWidth() == VEK_FIT_TO_RESOURCE_IMAGE ||
                                             p_element->getFitToResourceHeight() == VEK_FIT_TO_RESOURCE_IMAGE)) {
            releaseKeptRecords<T>();
        }
        // The fitting runs before the boundary is read, so that the anchors taken below are those
        // in force after it.
        vek_fitElementToImage<T>(p_element, m_graphicsContext, m_graphicsEngine);
        boundary = &p_element->getBoundary();
        xAnchor = boundary->xAnchor;
        yAnchor = boundary->yAnchor;
        widthAnchor = boundary->widthAnchor;
        heightAnchor = boundary->heightAnchor;
        // The anchors decide which of the four sibling links matter, so a link that no anchor
        // refers to is neither followed nor has its target laid out ahead.
        siblings = vek_constraintSiblingsOf(xAnchor, yAnchor, widthAnchor, heightAnchor);
    }

    // The rectangles of the constraint siblings.
    Rect<T> previous(T(0), T(0), T(0), T(0));
    // Without a sibling the defaults stand for the parent's own ends. In a parent of 300 by 200,
    // previous is (0, 0, 0, 0) and next is (300, 200, 0, 0), so an anchor to a missing next
    // sibling lands at the parent's far edge.
    Rect<T> next(p_parentRect.width, p_parentRect.height, T(0), T(0));
    if (p_parentElement != nullptr) {
        Rect<T> found;
        // A quiet element's previous sibling answers from the plan.
        bool_t foundPrevious = 0;
        // Each axis fills its own half: the x link gives x and width, the y link y and height. The
        // two can name different siblings, and previous is then put together from both.
        if ((siblings & kSiblingPreviousX) != 0 &&
            ((keepable && keptPreviousRect<T>(plan, p_keptNode, 0, found, foundPrevious))
                 ? foundPrevious
                 : solvedConstraintRect<T>(p_canvasReserved, reserved2D->getLayoutLink(0), 1,
                                           "hConstraintPrev", p_element, p_parentElement, p_parentRect, found))) {
            previous.x = found.x;
            previous.width = found.width;
        }
        if ((siblings & kSiblingPreviousY) != 0 &&
            ((keepable && keptPreviousRect<T>(plan, p_keptNode, 1, found, foundPrevious))
                 ? foundPrevious
                 : solvedConstraintRect<T>(p_canvasReserved, reserved2D->getLayoutLink(1), 1,
                                           "vConstraintPrev", p_element, p_parentElement, p_parentRect, found))) {
            previous.y = found.y;
            previous.height = found.height;
        }
        // Next siblings go through their link even for a quiet element, as the plan answers for
        // previous ones alone. Links 0 and 1 are the previous ones in x and y, 2 and 3 the next
        // ones.
        if ((siblings & kSiblingNextX) != 0 &&
            solvedConstraintRect<T>(p_canvasReserved, reserved2D->getLayoutLink(2), 0, "hConstraintNext",
                                    p_element, p_parentElement, p_parentRect, found)) {
            next.x = found.x;
            next.width = found.width;
        }
        if ((siblings & kSiblingNextY) != 0 &&
            solvedConstraintRect<T>(p_canvasReserved, reserved2D->getLayoutLink(3), 0, "vConstraintNext",
                                    p_element, p_parentElement, p_parentRect, found)) {
            next.y = found.y;
            next.height = found.height;
        }
    }

    // Looked up again because following the links may have laid out siblings and run code that
    // changed the plan.
    kept = keptLayout();
    if (keepable && kept != nullptr && sameBits(kept->m_previous, previous) && sameBits(kept->m_next, next)) {
        // Unchanged since, the crop record still is the size record or not.
        if (!kept->m_cropRecord || kept->m_cropSame) {
            ++m_keptLayouts;
            // The stamp moves to the present pass, so the next pass asks what changed since now.
            // The rectangle, pivot and matrices in the private part are not touched, as they are
            // still those of the kept layout.
            kept->m_pass = plan.pass();
            setGraphicsUpdateNeeded();
            p_deviceSize = kept->m_deviceSize;
            return kept->m_childRect;
        }
    }
    // On the reuse path the boundary was not read; if the siblings moved, it is needed after all
    // for solving with the kept anchors.
    if (boundary == nullptr) {
        boundary = &p_element->getBoundary();
    }

    // A docking layout solves its separators against its parent rectangle
    // and starts its placements afresh.
    if (p_classGUID == IDockingLayoutElement2D<T>::getClassGUIDStatic()) {
        IDockingLayoutElement2D<T>* docking = castTo<IDockingLayoutElement2D, T>(p_element);
        DockingLayoutElement2DReserved<T>* dockingReserved = docking->getDockingLayoutElement2DReserved();
        Array<T>& hPositions = dockingReserved->getMutableHSeparatorPositions();
        Array<T>& vPositions = dockingReserved->getMutableVSeparatorPositions();
        // Emptied and filled in the order of the separators, so the position at index 2 belongs to
        // the separator that anchor 130 names. The docking layout's children read these arrays in
        // solveRect(), which is why they must be ready before the children are walked.
        hPositions.clear();
        vPositions.clear();
        Array<ExtPositionY<T>>& hSeparators = docking->getMutableHSeparators();
        for (size_t index = 0; index < hSeparators.getSize(); ++index) {
            T position = T(0);
            hSeparators.getData()[index].solvePosition(position, p_parentRect);
            hPositions.pushBack(position);
        }
        Array<ExtPositionX<T>>& vSeparators = docking->getMutableVSeparators();
        for (size_t index = 0; index < vSeparators.getSize(); ++index) {
            T position = T(0);
            vSeparators.getData()[index].solvePosition(position, p_parentRect);
            vPositions.pushBack(position);
        }
        // The children add to these segments through placeOnSeparator() while they are laid out.
        // Without the clearing the entries of earlier layouts would pile up.
        dockingReserved->getMutableHSeparatorSegments().clear();
        dockingReserved->getMutableVSeparatorSegments().clear();
    }
    const bool_t parentDocks =
        p_parentElement != nullptr &&
        (p_parentNode != nullptr ? p_parentNode->m_classGUID : p_parentElement->getClassGUID()) ==
            IDockingLayoutElement2D<T>::getClassGUIDStatic();
    IDockingLayoutElement2D<T>* dockingParent =
        parentDocks ? castTo<IDockingLayoutElement2D, T>(p_parentElement) : nullptr;
    DockingLayoutElement2DReserved<T>* dockingParentReserved =
        dockingParent != nullptr ? dockingParent->getDockingLayoutElement2DReserved() : nullptr;

    // Copied, not referenced: setSolvedRect() overwrites the record before the comparison that
    // detects a changed layout.
    const Rect<T> previousSolved = reserved2D->getSolvedRect();
    Rect<T> solved = previousSolved;
    // Without a graphics context nothing can be measured, and a content anchor is solved with an
    // empty content size.
    const bool_t measured =
        (isContentAnchor(widthAnchor) || isContentAnchor(heightAnchor)) && m_graphicsContext != nullptr;
    if (measured && (p_classGUID == ITextElement2D<T>::getClassGUIDStatic() ||
                     p_classGUID == IItemElement2D<T>::getClassGUIDStatic())) {
        releaseKeptRecords<T>();
    }
    const RectSize<T> contentSize = measured
                                        ? measuredContentOf<T>(*this, p_element, p_classGUID, m_graphicsContext, p_scale)
                                        : RectSize<T>(T(0), T(0));
    // Relates this element's scale to the content scale of the pass. With both at 2 it is 1; an
    // element held at scale 1 in the same pass gets 0.5.
    const double ratio = static_cast<double>(p_scale) / m_passContentScale;
    // The separator positions and the thickness come from the parent, so an element outside a
    // docking layout passes null and zero for them.
    boundary->solveRect(solved, p_parentRect, previous, next, contentSize, ratio,
                       dockingParentReserved != nullptr ? &dockingParentReserved->getHSeparatorPositions() : nullptr,
                       dockingParentReserved != nullptr ? &dockingParentReserved->getVSeparatorPositions() : nullptr,
                       dockingParent != nullptr ? dockingParent->getThickness() : T(0));
    reserved2D->setSolvedRect(solved);
    reserved2D->setSolvedParentRect(p_parentRect);

    if (dockingParentReserved != nullptr) {
        Array<DockingSeparatorSegment<T>>& vPlacements = dockingParentReserved->getMutableVSeparatorSegments();
        Array<DockingSeparatorSegment<T>>& hPlacements = dockingParentReserved->getMutableHSeparatorSegments();
        // The axes cross here: an x or width anchor sits on a vertical separator, and the stretch
        // it covers there runs along y, so y and height are stored. The y and height anchors store
        // x and width on a horizontal separator.
        placeOnSeparator<T>(vPlacements, xAnchor, 1, Vector2<T>(solved.y, solved.height));
        placeOnSeparator<T>(hPlacements, yAnchor, 1, Vector2<T>(solved.x, solved.width));
        placeOnSeparator<T>(vPlacements, widthAnchor, 0, Vector2<T>(solved.y, solved.height));
        placeOnSeparator<T>(hPlacements, heightAnchor, 0, Vector2<T>(solved.x, solved.width));
    }

    // The old mark is joined in, so a change noted earlier is not lost when this layout happens to
    // give the same rectangle. This call can raise the mark but not clear it.
    p_element->setLayoutChanged(solved.x != previousSolved.x || solved.y != previousSolved.y ||
                                solved.width != previousSolved.width || solved.height != previousSolved.height ||
                                p_element->isLayoutChanged());

    // The device rectangle.
    const bool_t integer = p_element->isIntegerPixels();
    const bool_t scaleWidth = p_element->isDisplayScalingWidth();
    const bool_t scaleHeight = p_element->isDisplayScalingHeight();
    const Rect<T>& offset = p_element->getOffsetRect();
    const T offsetX = offset.x;
    const T offsetY = offset.y;
    const T offsetWidth = offset.width;
    const T offsetHeight = offset.height;
    // The offset is in device units and is added after scaling and truncating, so it is neither
    // scaled nor rounded itself. At scale 1.5 with whole pixels, x = 11 gives 16.5, truncated 16,
    // and an offset of 2 makes it 18.
    const T deviceX = truncatedIf(integer, p_scale * solved.x) + offsetX;
    const T deviceY = truncatedIf(integer, p_scale * solved.y) + offsetY;
    // Width and height follow the scale just when their flags ask for it: a width of 101 at 1.5
    // becomes 151 in whole pixels, or stays 101 without display scaling. The position above is
    // scaled in either case.
    const T deviceWidth = truncatedIf(integer, scaleWidth ? p_scale * solved.width : solved.width) + offsetWidth;
    const T deviceHeight = truncatedIf(integer, scaleHeight ? p_scale * solved.height : solved.height) + offsetHeight;

    Vector2<T> pivot(T(0), T(0));
    boundary->origin.solveVector(pivot, Vector2<T>(T(0), T(0)), solved);
    // The pivot is scaled regardless of the width and height flags and is truncated like the
    // device position, so that both land on whole pixels together.
    pivot = Vector2<T>(truncatedIf(integer, pivot.x * p_scale), truncatedIf(integer, pivot.y * p_scale));
    reserved2D->setSolvedOrigin(pivot);

    const Transform2D<T>& transform = p_element->getTransform();
    // Points pass through the steps from last to first: shifted back by the pivot, scaled,
    // rotated, then moved. The pivot is thus the fixed point of scale and rotation. With a device
    // position of (10, 20), a parent corner adding (5, 5), no other translation and an identity
    // base, a pivot of (50, 50) lands at (15, 25).
    const Matrix3x3<T> matrix = vek_composeElementMatrix<T>(
        transform.baseMatrix, transform.position, Vector2<T>(deviceX, deviceY),
        Vector2<T>(p_scale * p_parentRect.x, p_scale * p_parentRect.y), transform.rotation, transform.scale, pivot);
    const Matrix3x3<T>* parentMatrix = nullptr;
    if (p_parentElement != nullptr && p_element->isParentTransform()) {
        Element2DReserved<T>* parentElement2DReserved =
            p_parentNode != nullptr ? p_parentNode->m_reserved2D : p_parentElement->getElement2DReserved();
        VEK_ASSERT(parentElement2DReserved != NULL);
        // Read straight from the parent's private part, so the parent must have been laid out
        // before its children; otherwise the matrix is that of an earlier iteration.
        parentMatrix = &parentElement2DReserved->getSolvedMatrix();
    }
    // Two matrices are stored. Children build on this one, which has no stretching in it; the
    // render matrix below can carry the extra scale of stretchToBoundary, which would distort the
    // children if they inherited it.
    reserved2D->setSolvedMatrix(parentMatrix != nullptr ? *parentMatrix * matrix : matrix);
    Matrix3x3<T> drawing = matrix;
    // Changes drawing in place for a stretched shape, so it has to stand between the copy above
    // and the render matrix below.
    fitShapeToDeviceSize<T>(*this, p_element, reserved2D, p_classGUID, deviceWidth, deviceHeight, drawing);
    reserved2D->setSolvedRenderMatrix(parentMatrix != nullptr ? *parentMatrix * drawing : drawing);

    setGraphicsUpdateNeeded();
    p_deviceSize = RectSize<T>(deviceWidth, deviceHeight);
    // The children are laid out in layout units, so the device offset is divided back: a solved
    // width of 100 with an offset of 6 at scale 2 gives 103. Where a side is not display scaled
    // the offset is left out.
    const Rect<T> childRect(T(0), T(0), solved.width + (scaleWidth ? offsetWidth / p_scale : T(0)),
                            solved.height + (scaleHeight ? offsetHeight / p_scale : T(0)));
    kept = keptLayout();
    if (kept != nullptr) {
        const bool_t cropRecord = p_classGUID == IRectElement2D<T>::getClassGUIDStatic() ||
                                  p_classGUID == ILineElement2D<T>::getClassGUIDStatic();
        // Limited to plain elements, rects and lines whose inputs the checks above cover. Image
        // fits and content anchors read something those checks do not see. A child of a docking
        // layout has to run each time its parent empties the separator segments, as it must add
        // its placements again.
        kept->m_keepable = (cropRecord || p_classGUID == IElement2D<T>::getClassGUIDStatic()) &&
                           p_element->getFitToResourceWidth() != VEK_FIT_TO_RESOURCE_IMAGE &&
                           p_element->getFitToResourceHeight() != VEK_FIT_TO_RESOURCE_IMAGE &&
                           !isContentAnchor(widthAnchor) && !isContentAnchor(heightAnchor) && !parentDocks;
        kept->m_cropRecord = cropRecord;
        kept->m_pass = plan.pass();
        kept->m_xAnchor = xAnchor;
        kept->m_yAnchor = yAnchor;
        kept->m_widthAnchor = widthAnchor;
        kept->m_heightAnchor = heightAnchor;
        kept->m_scale = p_scale;
        kept->m_contentScale = m_passContentScale;
        kept->m_parentRect = p_parentRect;
        kept->m_previous = previous;
        kept->m_next = next;
        // A rect's or a line's size record is its crop record.
        kept->m_crop = cropRecord ? reserved2D->getResourceRect() : Rect<T>(T(0), T(0), T(0), T(0));
        // The crop record is read back and compared with the size record just written. If they
        // differ, the reuse path does not trust the pair and solves the layout again.
        kept->m_cropSame =
            !cropRecord || sameBits(p_classGUID == IRectElement2D<T>::getClassGUIDStatic()
                                        ? castTo<IRectElement2D, T>(p_element)->getCropRect()
                                        : castTo<ILineElement2D, T>(p_element)->getCropRect(),
                                    kept->m_crop);
        kept->m_childRect = childRect;
        kept->m_deviceSize = p_deviceSize;
        kept->m_solved = solved;
        // Noted after the links were followed above, since that can turn a link that named
        // something into an empty one. keptPreviousRect() answers from the plan for empty links
        // alone.
        kept->m_previousLinksEmpty[0] = isEmptyLink(reserved2D->getLayoutLink(0));
        kept->m_previousLinksEmpty[1] = isEmptyLink(reserved2D->getLayoutLink(1));
        kept->m_siblings = siblings;
        kept->m_readsLinks = vek_readsSiblingLinks(kept->m_siblings, kept->m_previousLinksEmpty);
        // This layout has just written the element's results itself, so a note that something else
        // had overwritten them no longer applies.
        if (plan.hasOverwritten()) {
            plan.forgetOverwritten(dynamic_cast<const void*>(p_element));
        }
    }
    if (p_classGUID == IItemElement2D<T>::getClassGUIDStatic()) {
        // The insets are applied after the layout was stored, so m_childRect holds the rectangle
        // without them. That does not matter for reuse, as an item is not among the classes marked
        // keepable.
        if (IItemElement2D<T>* item = castTo<IItemElement2D, T>(p_element)) {
            return vek_insetCompositorItemChildRect<T>(item, childRect);
        }
    }
    return childRect;
}

// What the element shows, laid out in p_childRect with the element as
// parent: an instance's template root; a multi-aspect element's aspects
// (linked as siblings) instead of anything else; a container view's items
// put on screen in its items container; then a shortcut target's draw
// order in place of the element's own, the target taking the element's
// layout state (a client area's scrolled, see updateClientAreaContent);
// else the element's own draw order, its children linked as siblings.
template <typename T>
void CompositorEngine::updateShownElements(ICanvasReserved<T>* p_canvasReserved, IElement2D<T>* p_element,
                                           const Rect<T>& p_childRect, const RectSize<T>& p_deviceSize,
                                           bool_t p_noRecords, bool_t p_keepUpdatedFlag)
{
    // Serves both a template's root and the aspects: null entries and hidden elements are passed
    // over, the others are laid out with p_element as parent.
    const auto updateChild = [&](IObject* p_child) {
        IElement2D<T>* child = castToElement2D<T>(p_child);
        if (child != nullptr && !child->isHidden(0)) {
            updateElementTransform<T>(p_canvasReserved, child, p_element, p_childRect, p_noRecords,
                                      p_keepUpdatedFlag);
        }
    };
    if (IInstanceElement2D<T>* instance = castByClassGUID<IInstanceElement2D, T>(p_element)) {
        // There is no return after the template: an instance goes on to its shortcut target or its
        // own draw order as well, unlike a multi-aspect element.
        walkInstanceTemplate<T>(m_instanceWalkBudget, m_walkingTemplate, instance->getUnfoldedAspect(), updateChild);
    } else if (IMultiAspectElement2D<T>* multiAspect = castByClassGUID<IMultiAspectElement2D, T>(p_element)) {
        Array<ObjectGUIDReference>* aspects = multiAspect->getSelectedElementLayers();
        // The links are set for all aspects before the first is laid out. An aspect constrained to
        // a next sibling has that one laid out ahead, which may then need its own previous link.
        IElement2D<T>* previous = nullptr;
        for (size_t index = 0; aspects != nullptr && index < aspects->getSize(); ++index) {
            IElement2D<T>* aspect = castToElement2D<T>(aspects->getData()[index].getObject());
            if (aspect != nullptr && !aspect->isHidden(0)) {
                aspect->getElement2DReserved()->setPreviousElement(previous);
                previous = aspect;
            }
        }
        for (size_t index = 0; aspects != nullptr && index < aspects->getSize(); ++index) {
            updateChild(aspects->getData()[index].getObject());
        }
        return;
    } else if (IContainerViewElement2D<T>* view = castByClassGUID<IContainerViewElement2D, T>(p_element)) {
        releaseKeptRecords<T>();
        updateContainerViewItems<T>(p_canvasReserved, view, p_childRect);
    }
    IElement2D<T>* target = castToElement2D<T>(p_element->findByShortcut());
    if (updateShortcutTarget<T>(p_canvasReserved, p_element, target, p_childRect, p_deviceSize, p_noRecords,
                                p_keepUpdatedFlag)) {
        return;
    }
    const IArrayOfObjects* order = p_element->getUnfoldedDrawOrder();
    if (order == nullptr) {
        return;
    }
    // The links follow the node list while the layout below follows the draw order, so a previous
    // sibling may be met later than the element that refers to it; solvedConstraintRect() then
    // lays it out ahead.
    linkSiblings<T>(p_element);
    updateDrawOrder<T>(p_canvasReserved, p_element, order, p_childRect, p_noRecords, p_keepUpdatedFlag);
}

// Shows the target's draw order in place of the element's own and returns 1, or returns 0 and
// leaves the target's results untouched, in which case the caller goes on with the element's own
// order. The target's children are laid out with p_element as their parent and in its child
// rectangle.
template <typename T>
bool_t CompositorEngine::updateShortcutTarget(ICanvasReserved<T>* p_canvasReserved, IElement2D<T>* p_element,
                                              IElement2D<T>* p_target, const Rect<T>& p_childRect,
                                              const RectSize<T>& p_deviceSize, bool_t p_noRecords,
                                              bool_t p_keepUpdatedFlag)
{
    if (p_target == nullptr) {
        return 0;
    }
    // A target already on the walk's path is not followed: the element's
    // own children are shown instead.
    EngineWalkStep targetStep(m_walkPath, p_target);
    const IArrayOfObjects* order = p_target->getUnfoldedDrawOrder();
    if (!targetStep.isEntered() || order == nullptr) {
        return 0;
    }
    Element2DReserved<T>* reserved2D = p_element->getElement2DReserved();
    Element2DReserved<T>* targetReserved2D = p_target->getElement2DReserved();
    CompositorLayoutPlan<T>& plan = layoutPlan<T>();
    // Taken before the four setters below, so that the plan can be told which of the writes to the
    // target were made by the walk itself.
    const uint64_t countBefore = plan.walkCount();
    targetReserved2D->setResourceRect(reserved2D->getResourceRect());
    targetReserved2D->setSolvedRenderMatrix(reserved2D->getSolvedRenderMatrix());
    targetReserved2D->setSolvedRect(reserved2D->getSolvedRect());
    targetReserved2D->setSolvedMatrix(reserved2D->getSolvedMatrix());
    if (m_planWalking) {
        plan.absorbOwnWrites(countBefore, dynamic_cast<const void*>(p_target));
    }
    // The target's children need their links as well: those in p_element's own node list are not
    // what is shown here.
    linkSiblings<T>(p_target);
    // The scrolling belongs to the element that holds the shortcut, while the order to scroll is
    // the target's.
    if (IClientAreaElement2D<T>* area = castByClassGUID<IClientAreaElement2D, T>(p_element)) {
        updateClientAreaContent<T>(p_canvasReserved, area, order, p_childRect, p_deviceSize, p_noRecords,
                                   p_keepUpdatedFlag);
    } else {
        updateDrawOrder<T>(p_canvasReserved, p_element, order, p_childRect, p_noRecords, p_keepUpdatedFlag);
    }
    return 1;
}

// Lays out the shown children in the order given, which is also the order their records are
// appended in. It sets no sibling links, so the caller has to run linkSiblings() first.
template <typename T>
void CompositorEngine::updateDrawOrder(ICanvasReserved<T>* p_canvasReserved, IElement2D<T>* p_parent,
                                       const IArrayOfObjects* p_order, const Rect<T>& p_childRect,
                                       bool_t p_noRecords, bool_t p_keepUpdatedFlag)
{
    for (uint64_t index = 0; index < p_order->getSize(); ++index) {
        // Null entries of orders built from files are passed over.
        IElement2D<T>* child = castToElement2D<T>(p_order->get(static_cast<uint32_t>(index)));
        if (child != nullptr && !child->isHidden(0)) {
            updateElementTransform<T>(p_canvasReserved, child, p_parent, p_childRect, p_noRecords,
                                      p_keepUpdatedFlag);
        }
    }
}

// The scrolled content of a client area: each shown child of p_order but
// the overlayed ones is laid out moved back by the scroll position (in the
// child's layout units), and the area's client record gets its visible
// size and how far that content reaches before its origin and beyond.
template <typename T>
void CompositorEngine::updateClientAreaContent(ICanvasReserved<T>* p_canvasReserved, IClientAreaElement2D<T>* p_area,
                                               const IArrayOfObjects* p_order, const Rect<T>& p_childRect,
                                               const RectSize<T>& p_deviceSize, bool_t p_noRecords,
                                               bool_t p_keepUpdatedFlag)
{
    ClientAreaElement2DReserved<T>* client = p_area->getClientAreaElement2DReserved();
    client->setContainerSizeOnScreen(p_deviceSize);
    // By value: the size records are packed.
    T underX = T(0);
    T underY = T(0);
    T overX = T(0);
    T overY = T(0);
    const Vector2<T> scroll = p_area->getOffsetPosition();
    const T displayScaling = static_cast<T>(m_passDisplayScaling);
    // A child inherits its effective flag during its own walk, which has not run yet when the
    // shift is needed. Its scale is therefore worked out from the area's effective flag and the
    // child's own flag.
    const bool_t areaOverride = p_area->getElementReserved()->isEffectiveHiddenApplied();
    for (uint64_t index = 0; index < p_order->getSize(); ++index) {
        // Null entries of orders built from files are passed over.
        IElement2D<T>* child = castToElement2D<T>(p_order->get(static_cast<uint32_t>(index)));
        if (child == nullptr || child->isHidden(0)) {
            continue;
        }
        // An overlayed child stays put while the content scrolls: its boundary is not shifted and
        // it adds nothing to the extents.
        if (child->isOverlayed()) {
            updateElementTransform<T>(p_canvasReserved, child, p_area, p_childRect, p_noRecords, p_keepUpdatedFlag);
            continue;
        }
        const T childScale =
            areaOverride || child->getElementReserved()->isHiddenApplied() ? T(1) : displayScaling;
        // The scroll position is in device units and the boundary in layout units: a scroll of 30
        // at scale 1.5 moves the child back by 20.
        const T shiftX = scroll.x / childScale;
        const T shiftY = scroll.y / childScale;
        ExtRect<T>& boundary = child->getMutableBoundary();
        // The child's own boundary is moved for the length of its layout and moved back
        // afterwards. Any code added between the two has to reach the restoring lines, or the
        // child drifts with each pass.
        boundary.x = boundary.x - shiftX;
        boundary.y = boundary.y - shiftY;
        updateElementTransform<T>(p_canvasReserved, child, p_area, p_childRect, p_noRecords, p_keepUpdatedFlag);
        boundary.x = boundary.x + shiftX;
        boundary.y = boundary.y + shiftY;
        Element2DReserved<T>* childReserved = child->getElement2DReserved();
        const Rect<T> solved = childReserved->getSolvedRect();
        const Vector2<T> pivot = childReserved->getSolvedOrigin();
        // Adding the scroll position below undoes the shift, so the extents do not depend on how
        // far the area is scrolled. A child at x = 100 with a scroll of 30 at scale 1.5 is solved
        // at 80, which is 120 on the device; plus 30 that is 150, the same as 100 * 1.5.
        const T x = solved.x * childScale - pivot.x;
        const T y = solved.y * childScale - pivot.y;
        const T width = child->isDisplayScalingWidth() ? solved.width * childScale : solved.width;
        const T height = child->isDisplayScalingHeight() ? solved.height * childScale : solved.height;
        const Vector2<T> childScaleVector = child->getTransform().scale;
        const T scrollX = scroll.x;
        const T scrollY = scroll.y;
        const T scaleX = childScaleVector.x;
        const T scaleY = childScaleVector.y;
        // Counts how far content begins before the origin: a child starting at -25 gives 25, one
        // starting at 10 gives 0. The largest value among the children is kept.
        underX = std::max(underX, std::max(T(0), -(x + scrollX)));
        underY = std::max(underY, std::max(T(0), -(y + scrollY)));
        // The far edge includes the child's own transform scale: starting at 150 with a device
        // width of 60 it reaches 210, or 270 when scaled by 2. The value starts from zero, so
        // content lying wholly before the origin leaves it there.
        overX = std::max(overX, x + scrollX + width * scaleX);
        overY = std::max(overY, y + scrollY + height * scaleY);
    }
    client->setMaxUnderContainerSize(RectSize<T>(underX, underY));
    client->setMaxOverContainerSize(RectSize<T>(overX, overY));
}

// Clears the laid-out marks of an element and of what lies below it, so that the next walk lays
// them out again. It starts a path of its own, since it is also called in the middle of a layout,
// when m_walkPath already holds elements.
template <typename T>
void CompositorEngine::resetTransformUpdated(IElement2D<T>* p_canvasElement)
{
    Array<const void*> path;
    resetTransformUpdatedOnPath<T>(p_canvasElement, path);
}

template <typename T>
void CompositorEngine::resetTransformUpdatedOnPath(IElement2D<T>* p_canvasElement, Array<const void*>& p_path)
{
    VEK_ASSERT(p_canvasElement != NULL);
    // An element already on this path is not entered again, so elements that contain each other
    // through templates or aspects do not recurse without end.
    EngineWalkStep step(p_path, p_canvasElement);
    if (!step.isEntered()) {
        return;
    }
    p_canvasElement->setTransformUpdated(0);
    // The cast turns a null entry into null, which is passed over. Hidden elements are skipped
    // like in the walk that sets the marks.
    const auto reset = [&p_path](IObject* p_object) {
        IElement2D<T>* element = dynamic_cast<IElement2D<T>*>(p_object);
        if (element != nullptr && !element->isHidden(0)) {
            resetTransformUpdatedOnPath<T>(element, p_path);
        }
    };
    if (IInstanceElement2D<T>* instance = vek_castByClassGUID<IInstanceElement2D<T>>(p_canvasElement)) {
        // Only a template root laid out since it was last cleared: its
        // content is shared, and the first instance reaching it clears it
        // (a chain of templates is walked once, not once per instance).
        IElement2D<T>* templateRoot = instance->getUnfoldedAspect();
        if (templateRoot != nullptr && templateRoot->isTransformUpdated()) {
            reset(templateRoot);
        }
    } else if (IMultiAspectElement2D<T>* multiAspect =
                   vek_castByClassGUID<IMultiAspectElement2D<T>>(p_canvasElement)) {
        Array<ObjectGUIDReference>* aspects = multiAspect->getSelectedElementLayers();
        for (size_t index = 0; aspects != nullptr && index < aspects->getSize(); ++index) {
            reset(aspects->getData()[index].getObject());
        }
        // The own children of a multi-aspect element are left out, as updateShownElements() lays
        // out its aspects and nothing else. An instance goes on to its children instead.
        return;
    }
    IListOfObjects* children = p_canvasElement->getNodes();
    if (children == nullptr) {
        return;
    }
    for (IListOfObjects::iterator it = children->begin(); it != children->end(); ++it) {
        // Null entries of lists read from files are passed over.
        reset(*it);
    }
}

// The member templates are defined in this source file, so other sources can link to them just for
// the types instantiated here. A new scalar type needs its own line below, and a template newly
// called from another source needs an entry in the macro.
#define VEK_INSTANTIATE_ELEMENT_UPDATE(T)                                                                             \
    template void CompositorEngine::linkSiblings<T>(IElement2D<T>*);                                                  \
    template void CompositorEngine::updateElementTransform<T>(ICanvasReserved<T>*, IElement2D<T>*, IElement2D<T>*,   \
                                                              const Rect<T>&, bool_t, bool_t, uint32_t);            \
    template void CompositorEngine::updateShownElements<T>(ICanvasReserved<T>*, IElement2D<T>*, const Rect<T>&,      \
                                                           const RectSize<T>&, bool_t, bool_t);                     \
    template bool_t CompositorEngine::updateShortcutTarget<T>(ICanvasReserved<T>*, IElement2D<T>*, IElement2D<T>*,   \
                                                              const Rect<T>&, const RectSize<T>&, bool_t, bool_t);  \
    template void CompositorEngine::updateDrawOrder<T>(ICanvasReserved<T>*, IElement2D<T>*, const IArrayOfObjects*,  \
                                                       const Rect<T>&, bool_t, bool_t);                             \
    template void CompositorEngine::resetTransformUpdated<T>(IElement2D<T>*);
VEK_INSTANTIATE_ELEMENT_UPDATE(float)
VEK_INSTANTIATE_ELEMENT_UPDATE(double)
#undef VEK_INSTANTIATE_ELEMENT_UPDATE

}  // namespace vek
