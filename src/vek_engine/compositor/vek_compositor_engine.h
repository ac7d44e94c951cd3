// The compositor engine: the frame protocol over one canvas, template
// relocation of its instance elements and the layout of its element tree.
#ifndef VEK_ENGINE_COMPOSITOR_VEK_COMPOSITOR_ENGINE_H
#define VEK_ENGINE_COMPOSITOR_VEK_COMPOSITOR_ENGINE_H

#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_hash_set.h"
#include "vek_common/elements/vek_i_element_2d.h"
#include "vek_common/engine/vek_i_compositor_engine.h"
#include "vek_common/geometry/vek_rect_size.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/object/vek_object_casts.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_engine/compositor/vek_compositor_kept_records.h"
#include "vek_engine/compositor/vek_compositor_layout_plan.h"
#include "vek_engine/resources/vek_engine_class_identity.h"
#include "vek_engine/resources/vek_instance_walk_budget.h"

#include <tuple>

namespace vek {

template <typename T>
class ICanvas;
template <typename T>
class ICanvasReserved;
template <typename T>
class IArcElement2D;
template <typename T>
class ICircleElement2D;
template <typename T>
class IClientAreaElement2D;
template <typename T>
class IContainerViewElement2D;
template <typename T>
class IDockingLayoutElement2D;
template <typename T>
class IEllipseElement2D;
template <typename T>
class IGraphElement2D;
template <typename T>
class IInstanceElement2D;
template <typename T>
class IItemElement2D;
template <typename T>
class ILineElement2D;
template <typename T>
class IMultiAspectElement2D;
template <typename T>
class IPathElement2D;
template <typename T>
class IRectangleElement2D;
template <typename T>
class IRectElement2D;
template <typename T>
class ISplineElement2D;
template <typename T>
class ITextElement2D;

// p_object as an I when its class is one, or null. The class GUID is asked
// first: a failing dynamic_cast walks the whole class hierarchy.
template <class I>
I* vek_castByClassGUID(IObject* p_object)
{
    return p_object->findClassGUID(I::getClassGUIDStatic()) ? dynamic_cast<I*>(p_object) : nullptr;
}

// The cast tables of the interfaces the layout casts its elements to, one
// per interface (see ObjectCasts).
template <typename T>
using CompositorCastTables =
    std::tuple<ObjectCasts<IElement2D<T>>, ObjectCasts<IInstanceElement2D<T>>, ObjectCasts<IMultiAspectElement2D<T>>,
               ObjectCasts<IContainerViewElement2D<T>>, ObjectCasts<IClientAreaElement2D<T>>,
               ObjectCasts<IDockingLayoutElement2D<T>>, ObjectCasts<ICircleElement2D<T>>,
               ObjectCasts<ILineElement2D<T>>, ObjectCasts<IRectElement2D<T>>, ObjectCasts<IRectangleElement2D<T>>,
               ObjectCasts<ISplineElement2D<T>>, ObjectCasts<IPathElement2D<T>>, ObjectCasts<IGraphElement2D<T>>,
               ObjectCasts<IEllipseElement2D<T>>, ObjectCasts<IArcElement2D<T>>, ObjectCasts<ITextElement2D<T>>,
               ObjectCasts<IItemElement2D<T>>>;

// Between a successful beginIteration and endIteration the engine is
// iterating; the dynamic templates whose content relocation handed out in
// that time keep it at endIteration. Every other IObject operation is
// WObject's.
class CompositorEngine : public WObject, public virtual ICompositorEngine {
public:
    CompositorEngine();
    ~CompositorEngine() override;
    CompositorEngine(const CompositorEngine&) = delete;
    CompositorEngine& operator=(const CompositorEngine&) = delete;

    VEK_ENGINE_CLASS_IDENTITY
    VEK_I_COMPOSITOR_ENGINE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    // init: no objects held, the scale factors 1, not iterating; release:
    // the held objects given up, the used templates forgotten, the viewport
    // zero and the view matrix the identity.
    VEK_CLASS_STATE_STEPS

    // Re-links the instance elements of the tree below p_element (depth
    // first: an instance's template root after its relocation; a
    // multi-aspect element's shown aspects instead; a container view's
    // unfolded items' aspect templates; then the shortcut target and the
    // shown children). p_parent is the element whose walk reached
    // p_element. An element already on the walk's path is not entered
    // again.
    template <typename T>
    void updateInstanceElementReference(IElement2D<T>* p_element, IElement2D<T>* p_parent);

    // One element's layout in this iteration and the walk of what it shows,
    // appending its records to p_canvasReserved's list unless p_noRecords,
    // marking it laid out unless p_keepUpdatedFlag (see
    // vek_compositor_element_update.cpp). p_parentRect is the rectangle
    // its anchors refer to, in layout units. An element already on the
    // walk's path is not entered again; instances' templates are walked
    // within the pass's budget. p_planNode is the element's node in the
    // layout plan when the pass walks the plan (its children are then
    // found there while the plan is in step).
    static constexpr uint32_t kNotPlanned = UINT32_MAX;
    template <typename T>
    void updateElementTransform(ICanvasReserved<T>* p_canvasReserved, IElement2D<T>* p_canvasElement,
                                IElement2D<T>* p_parentElement, const Rect<T>& p_parentRect, bool_t p_noRecords,
                                bool_t p_keepUpdatedFlag, uint32_t p_planNode = kNotPlanned);

    // Clears the laid-out flag of p_canvasElement and of the shown elements
    // below it (an instance's template root while it is flagged; a
    // multi-aspect element's aspects instead; the children).
    template <typename T>
    static void resetTransformUpdated(IElement2D<T>* p_canvasElement);

    // p_object as a 2D element of the canvas's number type, or null.
    template <typename T>
    IElement2D<T>* castToElement2D(IObject* p_object)
    {
        return castTo<IElement2D, T>(p_object);
    }

    // p_object as an I<T>, or null: dynamic_cast's answer, kept per class.
    template <template <typename> class I, typename T>
    I<T>* castTo(IObject* p_object)
    {
        if constexpr (sizeof(T) == sizeof(float)) {
            return std::get<ObjectCasts<I<float>>>(m_floatCasts).cast(p_object);
        } else {
            return std::get<ObjectCasts<I<double>>>(m_doubleCasts).cast(p_object);
        }
    }

    // vek_castByClassGUID's answer; the class GUID is asked only of the
    // objects that are an I<T>.
    template <template <typename> class I, typename T>
    I<T>* castByClassGUID(IObject* p_object)
    {
        I<T>* result = castTo<I, T>(p_object);
        return result != nullptr && p_object->findClassGUID(I<T>::getClassGUIDStatic()) ? result : nullptr;
    }

    // The outermost interface of this engine (the wrapper when there is
    // one): the scale factors and the relocation are read through it.
    ICompositorEngine* topLevelEngine();

    // Members the algorithms' files reach, in this order.
    IObject* m_currentScene;
    Rect<double> m_viewport;
    Matrix3x3<double> m_viewMatrix;
    double m_displayScaling;
    double m_contentScaling;
    double m_contentZoom;
    bool_t m_iterationBegun;
    IResourcesHandler* m_resourcesHandler;
    IGraphicsContext* m_graphicsContext;
    IGraphicsEngine* m_graphicsEngine;
    HashSet<GUID_t> m_usedTemplates;
    // The pass walks the layout plan of the canvas (on unless a test
    // compares the pass with and without it), and the passes that walked
    // it in step with the tree throughout.
    bool_t m_planLayout;
    uint64_t m_plannedPasses;
    // A planned pass takes the answers its elements gave (hidden, effective
    // flags inherited, no shortcut) from the plan while their walk signals
    // stay quiet (on unless a test compares the pass with and without
    // them), and the answers so taken.
    bool_t m_keepWalkAnswers;
    uint64_t m_keptAnswers;
    // A planned pass leaves a planned element's layout results as they are
    // when its walk signals stayed quiet and the layout would read the same
    // as the last (on unless a test compares the pass with and without
    // it), and the layouts so left.
    bool_t m_keepLayouts;
    uint64_t m_keptLayouts;

private:
    template <typename T>
    void beginCanvasIteration(ICanvas<T>* p_canvas);
    template <typename T>
    void updateCanvasTransforms(ICanvas<T>* p_canvas);
    template <typename T>
    void resetUnfoldedElements(ICanvas<T>* p_canvas);
    // Each shown 2D child of p_parent gets the previous shown one (null for
    // the first) as its previous sibling.
    template <typename T>
    void linkSiblings(IElement2D<T>* p_parent);
    template <typename T>
    static void resetTransformUpdatedOnPath(IElement2D<T>* p_canvasElement, Array<const void*>& p_path);
    // The record (p_kind, p_element, p_parent) appended, holding its own
    // references (those of an equal kept record when p_planned: the element
    // walked from the plan, under its planned parent or none); p_node is
    // the element's plan node for an element record, noted beside it.
    template <typename T>
    void appendRecord(ICanvasReserved<T>* p_canvasReserved, uint32_t p_kind, IElement2D<T>* p_element,
                      IElement2D<T>* p_parent, bool_t p_planned, uint32_t p_node);
    template <typename T>
    CompositorKeptRecords<T>& keptRecords();
    // Before code outside the layout runs (a graphics context, a GUI item,
    // a container view): the kept records are released.
    template <typename T>
    void releaseKeptRecords()
    {
        keptRecords<T>().releaseKept();
    }
    // The layout of an element not laid out yet in this iteration (its
    // rectangle, matrices and shape), given its 2D private part and class
    // GUID, and the parent's plan node when it is the planned parent (null:
    // its parts are asked for); the rectangle its children are laid out in.
    // p_keptNode is the element's plan node when it is laid out under its
    // planned parent: the results are then left as the last layout wrote
    // them when it would read the same. p_stateNode is its node when walked
    // from the plan (its run-time state may be kept there).
    template <typename T>
    Rect<T> layOutElement(ICanvasReserved<T>* p_canvasReserved, IElement2D<T>* p_element,
                          Element2DReserved<T>* p_reserved2D, const GUID_t& p_classGUID,
                          IElement2D<T>* p_parentElement, const CompositorPlanNode<T>* p_parentNode,
                          const Rect<T>& p_parentRect, T p_scale, RectSize<T>& p_deviceSize,
                          uint32_t p_keptNode, uint32_t p_stateNode);
    // For a quiet planned node p_node whose previous link of axis p_axis (0:
    // horizontal) named nothing at its last layout: whether its previous
    // sibling's answers come from the plan (then p_found and p_rect as
    // solvedConstraintRect gives them). False when the sibling is to be
    // asked (not planned, not laid out yet).
    template <typename T>
    bool_t keptPreviousRect(CompositorLayoutPlan<T>& p_plan, uint32_t p_node, uint32_t p_axis, Rect<T>& p_rect,
                            bool_t& p_found);
    template <typename T>
    bool_t solvedConstraintRect(ICanvasReserved<T>* p_canvasReserved, ObjectGUIDReference& p_link,
                                bool_t p_previous, const char* p_linkName, IElement2D<T>* p_element,
                                IElement2D<T>* p_parentElement, const Rect<T>& p_parentRect, Rect<T>& p_rect);
    template <typename T>
    void updateShownElements(ICanvasReserved<T>* p_canvasReserved, IElement2D<T>* p_element,
                             const Rect<T>& p_childRect, const RectSize<T>& p_deviceSize, bool_t p_noRecords,
                             bool_t p_keepUpdatedFlag);
    // The shortcut target p_target's draw order laid out in place of
    // p_element's own; false when the target is none or cannot be followed.
    template <typename T>
    bool_t updateShortcutTarget(ICanvasReserved<T>* p_canvasReserved, IElement2D<T>* p_element,
                                IElement2D<T>* p_target, const Rect<T>& p_childRect, const RectSize<T>& p_deviceSize,
                                bool_t p_noRecords, bool_t p_keepUpdatedFlag);
    // The shown children of p_order laid out in p_childRect with p_parent
    // as their parent.
    template <typename T>
    void updateDrawOrder(ICanvasReserved<T>* p_canvasReserved, IElement2D<T>* p_parent, const IArrayOfObjects* p_order,
                         const Rect<T>& p_childRect, bool_t p_noRecords, bool_t p_keepUpdatedFlag);

    // The layout plan (vek_compositor_planned_layout.cpp): the plan of
    // the canvas's number type, built for p_root; what the element of
    // node p_node shows when the pass walks the plan; node p_node's
    // children (p_element's own, laid out with p_parent as their parent)
    // from the plan while it is in step, else as without one.
    template <typename T>
    CompositorLayoutPlan<T>& layoutPlan();
    template <typename T>
    void buildLayoutPlan(IElement2D<T>* p_root);
    template <typename T>
    void planChildren(CompositorLayoutPlan<T>& p_plan, uint32_t p_node, IElement2D<T>* p_element);
    // Each entry of node p_node's planned list given its node among the
    // node's children.
    template <typename T>
    void linkListEntryNodes(CompositorLayoutPlan<T>& p_plan, uint32_t p_node);
    template <typename T>
    bool_t beginPlannedPass(IElement2D<T>* p_root);
    template <typename T>
    void endPlannedPass();
    // Whether node p_node's element is hidden: the answer kept in the plan
    // while it holds, else the element's (kept for later).
    template <typename T>
    bool_t isPlannedHidden(CompositorLayoutPlan<T>& p_plan, uint32_t p_node)
    {
        CompositorPlanNode<T>& node = p_plan.m_nodes.getData()[p_node];
        if (m_keepWalkAnswers && p_plan.keepsChecked(node, node.m_hiddenPass)) {
            ++m_keptAnswers;
            node.m_hiddenPass = p_plan.pass();
            return node.m_hidden;
        }
        return askHidden<T>(p_plan, p_node);
    }
    template <typename T>
    bool_t askHidden(CompositorLayoutPlan<T>& p_plan, uint32_t p_node);
    // Node p_node's answer asked in pass p_askedPass may be taken: it holds
    // and the element has handed out none of its walked state.
    // Mostly found in the plan alone; else the element is asked what it
    // handed out (askAnswer).
    template <typename T>
    [[gnu::always_inline]] bool_t keepsAnswer(CompositorLayoutPlan<T>& p_plan, CompositorPlanNode<T>& p_node,
                                              uint32_t p_askedPass)
    {
        return m_keepWalkAnswers &&
               (p_plan.keepsChecked(p_node, p_askedPass) || askAnswer<T>(p_plan, p_node, p_askedPass));
    }
    template <typename T>
    bool_t askAnswer(CompositorLayoutPlan<T>& p_plan, CompositorPlanNode<T>& p_node, uint32_t p_askedPass);
    template <typename T>
    void updatePlannedShown(ICanvasReserved<T>* p_canvasReserved, IElement2D<T>* p_element, uint32_t p_node,
                            const Rect<T>& p_childRect, const RectSize<T>& p_deviceSize);
    // p_orderKept: p_order is the one kept in the plan, its entries and the
    // element's child list as planned.
    template <typename T>
    void updatePlannedChildren(ICanvasReserved<T>* p_canvasReserved, uint32_t p_node, IElement2D<T>* p_element,
                               IElement2D<T>* p_parent, const IArrayOfObjects* p_order, const Rect<T>& p_childRect,
                               bool_t p_orderKept);
    void dropLayoutPlans();
    // A container view's items container laid out, the view's items
    // unfolded in it through the two callbacks below, and the elements the
    // view put on screen appended to it as children.
    template <typename T>
    void updateContainerViewItems(ICanvasReserved<T>* p_canvasReserved, IContainerViewElement2D<T>* p_view,
                                  const Rect<T>& p_childRect);
    // The callbacks unfoldElementsOnScreen calls: updateInstanceElementReference
    // and updateElementTransform of p_compositor, this engine.
    template <typename T>
    static void updateUnfoldedReference(IObject* p_compositor, IElement2D<T>* p_element, IElement2D<T>* p_parent);
    template <typename T>
    static void updateUnfoldedTransform(IObject* p_compositor, ICanvasReserved<T>* p_canvasReserved,
                                        IElement2D<T>* p_element, IElement2D<T>* p_parent,
                                        const Rect<T>& p_parentRect, bool_t p_noRecords, bool_t p_keepUpdatedFlag);
    template <typename T>
    void updateClientAreaContent(ICanvasReserved<T>* p_canvasReserved, IClientAreaElement2D<T>* p_area,
                                 const IArrayOfObjects* p_order, const Rect<T>& p_childRect,
                                 const RectSize<T>& p_deviceSize, bool_t p_noRecords, bool_t p_keepUpdatedFlag);

    // The elements on the current walk's path, outermost first.
    Array<const void*> m_walkPath;
    // The template roots beginIteration's walk has walked: each once, so
    // that templates showing instances of one another do not multiply it.
    HashSet<const void*> m_relinkedRoots;
    // The template elements the current updateTransforms pass may still
    // walk through instances (its look-ahead layouts included), and whether
    // the walk is inside an instance's template.
    InstanceWalkBudget m_instanceWalkBudget;
    bool_t m_walkingTemplate;
    // The top-level engine's display scaling and its content scaling times
    // its content zoom, read once when an updateTransforms pass starts.
    double m_passDisplayScaling;
    double m_passContentScale;
    CompositorCastTables<float> m_floatCasts;
    CompositorCastTables<double> m_doubleCasts;
    CompositorLayoutPlan<float> m_floatPlan;
    CompositorLayoutPlan<double> m_doublePlan;
    // The last pass's records while a pass runs (the outermost one: a pass
    // run meanwhile keeps none), the passes running and the plans built.
    CompositorKeptRecords<float> m_floatRecords;
    CompositorKeptRecords<double> m_doubleRecords;
    uint32_t m_recordPasses;
    uint64_t m_planBuilds;
    // The elements on the current plan build's path.
    Array<const void*> m_planPath;
    ObjectCasts<IWalkChangeSignalSource> m_walkSourceCasts;
    HashSet<const void*> m_planListEntries;
    HashMap<const void*, uint32_t> m_planChildNodes;
    // A pass is walking a plan (a pass run meanwhile walks without).
    bool_t m_planWalking;
    CompositorEngineReserved* m_reservedCompositorEngine;
};

// The plan and the kept records of each number type
// (vek_compositor_planned_layout.cpp).
template <>
CompositorLayoutPlan<float>& CompositorEngine::layoutPlan<float>();
template <>
CompositorLayoutPlan<double>& CompositorEngine::layoutPlan<double>();
template <>
CompositorKeptRecords<float>& CompositorEngine::keptRecords<float>();
template <>
CompositorKeptRecords<double>& CompositorEngine::keptRecords<double>();

}  // namespace vek

#endif
