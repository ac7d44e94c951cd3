// One element's frame update: inherited flags, world matrix, draw records
// with the wrapped copies of looping shapes, the walk of an instance's
// template with its pose, and the descent into the shown elements below.
#include "vek_common/base/vek_log.h"
#include "vek_common/elements/vek_i_instance_element_3d.h"
#include "vek_common/elements/vek_i_multi_aspect_element_3d.h"
#include "vek_common/scenes/vek_i_scene_3d.h"
#include "vek_common/shapes/vek_i_polygon_hull_element_3d.h"
#include "vek_common/shapes/vek_i_shape_element_3d.h"
#include "vek_engine/animation/vek_animation_playback.h"
#include "vek_engine/animation/vek_scene_sequence_sampling.h"
#include "vek_engine/geometry3d/vek_geometry_engine_3d.h"
#include "vek_engine/geometry3d/vek_instance_traversal_3d.h"
#include "vek_engine/geometry3d/vek_local_matrix_3d.h"
#include "vek_engine/resources/vek_engine_walk_path.h"

namespace vek {

namespace {

// The bounding rectangle, in normalized device coordinates, of the points
// under p_matrix (each divided by its w; nothing clipped).
template <typename T>
Rect<T> projectedRect(const Array<Vector4<T>>& p_points, const Matrix4x4<T>& p_matrix)
{
    const size_t count = p_points.getSize();
    // No points give an empty rectangle at the origin, which wrapStep reads as fully inside.
    if (count == 0) {
        return Rect<T>();
    }
    const Vector4<T>* points = const_cast<Array<Vector4<T>>&>(p_points).getData();
    T minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (size_t index = 0; index < count; ++index) {
        const Vector4<T> q = p_matrix * points[index];
        const T x = q.x / q.w;
        const T y = q.y / q.w;
        // The first point seeds all four limits. Starting from the zeros alone would pull the
        // origin into the rectangle: x values 0.5 and 0.8 would give a start of 0 instead of 0.5.
        if (index == 0 || x < minX) {
            minX = x;
        }
        if (index == 0 || x > maxX) {
            maxX = x;
        }
        if (index == 0 || y < minY) {
            minY = y;
        }
        if (index == 0 || y > maxY) {
            maxY = y;
        }
    }
    // Stored as start and size, the form wrapStep expects: x from -1.5 to 0.5 becomes x = -1.5,
    // width = 2.
    return Rect<T>(minX, minY, maxX - minX, maxY - minY);
}

// The wrap step of one axis: 1 when the rectangle starts left of (below) -1,
// -1 when it ends beyond 1, else 0.
template <typename T>
int wrapStep(bool_t p_loop, T p_start, T p_size)
{
    if (!p_loop) {
        return 0;
    }
    // Tested first, so a rectangle that sticks out on both sides steps by 1. A start of -1.25
    // gives 1; a start of 0.75 with size 0.5 ends at 1.25 and gives -1; touching an edge exactly
    // gives 0.
    if (p_start < T(-1)) {
        return 1;
    }
    if (p_start + p_size > T(1)) {
        return -1;
    }
    return 0;
}

}  // namespace

// The records of one element: the parts fixed when the element's record is
// started, and the push. (Named: the wrapped copies' lambda captures it.)
namespace element_transform_records {

// m_record is a template for several pushes: the caller fills in the instance, element, parent,
// flags and pose once, and push replaces only the kind, matrix and rectangle. Wrapped copies
// therefore share the other fields with the element's own record.
template <typename T>
struct RecordWriter {
    UnfoldedScene3DData<T>& m_data;
    UnfoldedElement3DMetadata<T> m_record;

    void push(uint32_t p_kind, const Matrix4x4<T>& p_matrix, const Rect<T>& p_rect)
    {
        m_record.m_kind = p_kind;
        m_record.m_matrix = p_matrix;
        m_record.m_clearDepthRect = p_rect;
        // One reference to the instance, element and parent is taken for each record pushed, not
        // once per writer, so four records of one element add four references. The instance and
        // parent may be null, the element may not. The pose is a bare pointer.
        if (m_record.m_instance != nullptr) {
            m_record.m_instance->addRef();
        }
        m_record.m_element->addRef();
        if (m_record.m_parent != nullptr) {
            m_record.m_parent->addRef();
        }
        m_data.m_elements.pushBack(m_record);
    }
};

}  // namespace element_transform_records

// An instance's local transforms for its template walk: at top level while
// the scene's sequence runs, those of the sequence's first clip entry on the
// instance; otherwise its own animation, which advances only at top level
// with no sequence running (nested instances are sampled where they stand).
template <typename T>
void GeometryEngine3D::fillInstanceOverrides(IScene3DReserved<T>* p_sceneReserved, IInstanceElement3D<T>* p_instance,
                                             IElement3D<T>* p_templateRoot, double p_elapsedTime, bool_t p_nested,
                                             ElementTransformTable3D<T>& p_overrides)
{
    // A sequence time that is not a number runs no sequence, as a negative one.
    const bool_t sequenceRuns = m_sequenceTime >= 0.0;
    if (sequenceRuns && !p_nested) {
        const Array<SceneSequenceEntry>& sequence = p_sceneReserved->getSequence();
        const SceneSequenceEntry* entries = const_cast<Array<SceneSequenceEntry>&>(sequence).getData();
        const GUID_t& guid = p_instance->getGUID();
        for (size_t index = 0; index < sequence.getSize(); ++index) {
            // The first entry with a clip and this instance as target settles it: the sampler gets
            // the whole sequence and finds the pose at m_sequenceTime. The return below holds even
            // when no samples come back, so the instance's own animation does not play over the
            // sequence.
            if (!entries[index].clip.isEmpty() && entries[index].target == guid) {
                Array<SceneSequenceSample<T>> samples;
                vek_sampleSceneSequenceTarget<T>(p_templateRoot, guid, sequence, m_sequenceTime, samples);
                for (size_t sample = 0; sample < samples.getSize(); ++sample) {
                    p_overrides.findOrInsert(samples.getData()[sample].m_element, samples.getData()[sample].m_transform);
                }
                return;
            }
        }
    }
    // Reached while a sequence runs only if the instance is nested or no entry names it. The
    // elapsed time is then 0.0, so the animation is sampled but not moved on. One nested instance
    // can be met once per outer instance in a frame, and advancing at each visit would make it run
    // too fast.
    vek_playInstanceAnimation<T>(p_templateRoot, p_instance, sequenceRuns || p_nested ? 0.0 : p_elapsedTime,
                                 p_overrides);
}

// Works in two modes. With a null p_traversal the element owns its state: flags and world matrix
// are stored in its reserved parts, and children read them there. Otherwise the element belongs to
// a template shared between instances, so its state travels in the traversal and its matrix goes
// into the pose. p_hidden asks for the matrices without records. Parents are finished before
// children, because children inherit from what was just computed.
template <typename T>
void GeometryEngine3D::updateElementTransform(IScene3DReserved<T>* p_sceneReserved, IInstanceElement3D<T>* p_instance,
                                              IElement3D<T>* p_sceneElement, IElement3D<T>* p_parentElement,
                                              bool_t p_hidden, double p_elapsedTime,
                                              const InstanceTraversal3D<T>* p_traversal)
{
    VEK_ASSERT(p_sceneElement != NULL);
    // Puts the element on the walk's path until this function returns. Without it, a template that
    // contains an instance of itself would recurse without end.
    EngineWalkStep step(m_walkPath, p_sceneElement);
    if (!step.isEntered()) {
        return;
    }
    // Only elements reached through a template count; the scene's own elements are each part of
    // its tree and do not multiply.
    if (p_traversal != nullptr) {
        m_instanceWalkBudget.takeElement();
    }
    IElement3D<T>* element = p_sceneElement;
    const bool_t keeping = isKeepingWalk();
    if (keeping) {
        watchWalked(static_cast<IObject*>(element));
        // With nothing left, what gets walked depends on the budget and not only on the watched
        // objects, so this walk is not kept.
        if (m_instanceWalkBudget.getLeft() == 0) {
            refuseKeptWalk();
        }
    }
    // The walk's arrays, when recorded, get one entry for every element
    // entered, left when its walk ends.
    KeptWalkArrays3D<T>* const arrays = recordingArrays<T>();
    struct ArrayEntry {
        KeptWalkArrays3D<T>* m_arrays;
        int32_t m_entry;
        // A destructor, so that the entry is closed on whichever path the function ends. When
        // nothing is recorded m_arrays is null and the entry -1 is not used.
        ~ArrayEntry()
        {
            if (m_arrays != nullptr) {
                m_arrays->leave(m_entry);
            }
        }
    } arrayEntry{arrays, arrays != nullptr ? arrays->enter(element, p_traversal != nullptr, p_hidden != 0, p_instance,
                                                           p_parentElement)
                                           : -1};
    ElementReserved* reserved = element->getElementReserved();
    Element3DReserved<T>* reserved3D = element->getElement3DReserved();
    ElementReserved* parentReserved = p_parentElement != nullptr ? p_parentElement->getElementReserved() : nullptr;
    Element3DReserved<T>* parentReserved3D =
        p_parentElement != nullptr ? p_parentElement->getElement3DReserved() : nullptr;

    // Class GUIDs first: a failing dynamic_cast walks the whole class
    // hierarchy.
    IInstanceElement3D<T>* instance = element->findClassGUID(IInstanceElement3D<T>::getClassGUIDStatic())
                                          ? castToInstance<T>(element)
                                          : nullptr;
    IElement3D<T>* templateRoot = instance != nullptr ? instance->getUnfoldedAspect() : nullptr;
    // An instance without a template is treated as a plain element from here on: its own animation
    // plays and no template walk starts.
    if (templateRoot == nullptr) {
        instance = nullptr;
    }
    // A molded instance lets its template's elements store state of their own. Inside another
    // template walk that would write into shared elements, so there it is handled like any other
    // instance, through a pose.
    const bool_t molded = instance != nullptr && p_traversal == nullptr && instance->isMoldedAspect();
    if (keeping && instance != nullptr) {
        watchWalked(static_cast<IObject*>(templateRoot));
    }

    // Starts with the pose and overrides of the running template walk. The flags and the matrix
    // are filled in below, after which it serves as the traversal for this element's children. The
    // initializers follow the member order, so a member added to the struct must be matched here.
    InstanceTraversal3D<T> current{p_traversal != nullptr ? p_traversal->m_pose : nullptr,
                                   p_traversal != nullptr ? p_traversal->m_overrides : nullptr,
                                   Matrix4x4<T>(),
                                   0,
                                   0,
                                   0,
                                   0};

    // Inherited state. Template elements are shared between instances: only
    // elements outside instance walks keep theirs.
    bool_t& visible = current.m_visible;
    bool_t& hLoop = current.m_hLoop;
    bool_t& vLoop = current.m_vLoop;
    bool_t& clearDepthBuffer = current.m_clearDepthBuffer;
    if (p_traversal == nullptr) {
        // Two rules of inheritance. Hidden-applied, the loops and clear-depth are joined with
        // "or": one ancestor that loops makes the whole subtree loop. Visibility, collision and
        // enabled are joined with "and": a visible element below an invisible parent is invisible.
        const bool_t hiddenApplied =
            (parentReserved != nullptr && parentReserved->isEffectiveHiddenApplied()) || reserved->isHiddenApplied();
        visible = (parentReserved == nullptr || parentReserved->isEffectivelyVisible()) && element->isVisible(0);
        const bool_t collision =
            (parentReserved == nullptr || parentReserved->hasEffectiveCollision()) && element->hasCollision();
        const bool_t enabled = (parentReserved == nullptr || parentReserved->isEffectivelyEnabled()) && element->isEnabled();
        hLoop = (parentReserved != nullptr && parentReserved->getEffectiveHLoop()) || element->getHLoop();
        vLoop = (parentReserved != nullptr && parentReserved->getEffectiveVLoop()) || element->getVLoop();
        clearDepthBuffer = (parentReserved3D != nullptr && parentReserved3D->isInheritedClearDepthBuffer()) ||
                           element->isClearDepthBuffer();
        reserved->setEffectiveHiddenApplied(hiddenApplied);
        reserved->setEffectivelyVisible(visible);
        reserved->setEffectiveCollision(collision);
        reserved->setEffectivelyEnabled(enabled);
        reserved->setEffectiveHLoop(hLoop);
        reserved->setEffectiveVLoop(vLoop);
        reserved3D->setInheritedClearDepthBuffer(clearDepthBuffer);
    } else {
        // The same rules, fed from the traversal, with nothing stored on the shared element.
        // Hidden-applied, collision and enabled are not computed in a template walk.
        visible = !p_hidden && p_traversal->m_visible && element->isVisible(0);
        hLoop = p_traversal->m_hLoop || element->getHLoop();
        vLoop = p_traversal->m_vLoop || element->getVLoop();
        clearDepthBuffer = p_traversal->m_clearDepthBuffer || element->isClearDepthBuffer();
    }

    // The element's own animation; a non-molded instance whose template
    // root is animated plays that animation on its template walk instead.
    if (p_traversal == nullptr && (instance == nullptr || molded || templateRoot->getAnimation() == nullptr)) {
        if (isCheckingKeptWalk() && element->getAnimation() != nullptr) {
            refuseKeptWalk();
        }
        vek_playElementAnimation<T>(element, p_elapsedTime);
    }

    // Local transform and world matrix.
    const Transform3D<T>* transform = &element->getTransform();
    // An element absent from the table keeps its own transform. The pointer may aim into the table
    // and is used again for the wrapped copies, so the table must not change until this call is
    // done with it.
    if (p_traversal != nullptr && p_traversal->m_overrides != nullptr) {
        if (const Transform3D<T>* found = p_traversal->m_overrides->find(element)) {
            transform = found;
        }
    }
    const Matrix4x4<T>* parentMatrix = nullptr;
    if (element->isParentTransform()) {
        // Inside a template the parent's stored world matrix is not maintained, so the traversal's
        // is used; for the template root that is the instance's world matrix. With a parent at x =
        // 10 and a local x of 2 the element lands at 12, or at 2 when it does not follow its
        // parent.
        if (p_traversal != nullptr) {
            parentMatrix = &p_traversal->m_matrix;
        } else if (parentReserved3D != nullptr) {
            parentMatrix = &parentReserved3D->getWorldMatrix();
        }
    }
    const Matrix4x4<T> local = vek_localMatrixOf3D(*transform);
    const Matrix4x4<T> world = parentMatrix != nullptr ? *parentMatrix * local : local;
    if (p_traversal == nullptr) {
        reserved3D->setWorldMatrix(world);
    } else if (current.m_pose != nullptr) {
        current.m_pose->m_matrices.insert(element, world);
    }
    // The children of a template element take their parent matrix from here.
    current.m_matrix = world;

    UnfoldedScene3DData<T>& data = p_sceneReserved->getMutableUnfoldedData();
    // A hidden template element gets neither records nor a walk of its own template; only its
    // matrix above and the descent below remain.
    if (!p_hidden) {
        element_transform_records::RecordWriter<T> records{data, UnfoldedElement3DMetadata<T>()};
        records.m_record.m_instance = p_instance;
        records.m_record.m_element = element;
        records.m_record.m_parent = p_parentElement;
        records.m_record.m_clearDepthBuffer = clearDepthBuffer;
        records.m_record.m_visible = visible;
        records.m_record.m_pose = current.m_pose;
        // The plain case: a projected rectangle is needed only for wrapping or clearing depth, and
        // only for shapes and polygon hulls. The flags are tested first, which spares most
        // elements the class lookups.
        if ((!hLoop && !vLoop && !clearDepthBuffer) ||
            (!element->findClassGUID(IShapeElement3D<T>::getClassGUIDStatic()) &&
             !element->findClassGUID(IPolygonHullElement3D<T>::getClassGUIDStatic()))) {
            records.push(VEK_UNFOLDED_3D_ELEMENT, world, Rect<T>());
        } else {
            if (keeping) {
                // Bounds and the camera are not watched.
                refuseKeptWalk();
            }
            // The box and the corners read below are refreshed by this call, so it has to come
            // first.
            element->updateBoundingBox();
            const Box<T>& box = element->getBoundingBox();
            // Only a box empty in all three sizes has nothing to project; it is recorded without a
            // rectangle and without depth clearing. A flat box, with one size zero, still takes
            // the other branch.
            if (box.width == 0 && box.height == 0 && box.depth == 0) {
                records.m_record.m_clearDepthBuffer = 0;
                records.push(VEK_UNFOLDED_3D_ELEMENT, world, Rect<T>());
            } else {
                const Matrix4x4<T> camera = data.m_projectionMatrix * data.m_viewMatrix;
                const Array<Vector4<T>>& corners = element->getBoundingBoxCorners();
                const Rect<T> rect = projectedRect(corners, camera * world);
                const int a = wrapStep(hLoop, rect.x, rect.width);
                const int b = wrapStep(vLoop, rect.y, rect.height);
                if (a != 0 || b != 0) {
                    // The position is given in the parent's space, so the parent matrix is part of
                    // the way to the screen and the inverse leads back into that same space.
                    const Matrix4x4<T> toScreen = parentMatrix != nullptr ? camera * *parentMatrix : camera;
                    Matrix4x4<T> fromScreen = toScreen;
                    fromScreen.invert();
                    const Vector4<T> p = toScreen * Vector4<T>(transform->position.x, transform->position.y,
                                                               transform->position.z, T(1));
                    auto pushWrappedCopy = [&](int p_a, int p_b) {
                        // Normalized coordinates span 2 units from -1 to 1, so a step shifts by 2
                        // after the division by w, hence 2 * w before it. With x = -5 and w = 4
                        // the element sits at -1.25; a step of 1 gives -5 + 8 = 3, which is 0.75.
                        // Keeping z and w keeps the depth.
                        const Vector4<T> v(p.x + T(2 * p_a) * p.w, p.y + T(2 * p_b) * p.w, p.z, p.w);
                        const Vector4<T> u = fromScreen * v;
                        // Only the position differs; rotation and the rest of the transform are
                        // kept. The rectangle is projected anew from the copy's own world matrix.
                        Transform3D<T> copy = *transform;
                        copy.position = Vector3<T>(u.x, u.y, u.z);
                        const Matrix4x4<T> copyLocal = vek_localMatrixOf3D(copy);
                        const Matrix4x4<T> copyWorld = parentMatrix != nullptr ? *parentMatrix * copyLocal : copyLocal;
                        records.push(VEK_UNFOLDED_3D_LOOP_COPY, copyWorld, projectedRect(corners, camera * copyWorld));
                    };
                    // An element over one edge needs one copy at the opposite edge. Over a corner
                    // it needs three, one for each axis and one for both: a = 1 and b = -1 give
                    // (1, 0), (0, -1) and (1, -1), four records with the element itself.
                    if (a != 0) {
                        pushWrappedCopy(a, 0);
                        if (b != 0) {
                            pushWrappedCopy(0, b);
                            pushWrappedCopy(a, b);
                        }
                    } else {
                        pushWrappedCopy(0, b);
                    }
                }
                // The element's own record follows its copies in the list.
                records.push(VEK_UNFOLDED_3D_ELEMENT, world, rect);
            }
        }

        // The instance's template.
        if (instance != nullptr && !templateRoot->isHidden(0)) {
            // Passing a null traversal makes the template's elements store their own state, as
            // scene elements do, with this element as parent. No pose is made and enterTemplate is
            // not asked.
            if (molded) {
                updateElementTransform<T>(p_sceneReserved, instance, templateRoot, element, 0, p_elapsedTime, nullptr);
            } else if (!m_instanceWalkBudget.enterTemplate()) {
                if (keeping) {
                    refuseKeptWalk();
                }
            } else {
                if (isCheckingKeptWalk() && templateRoot->getAnimation() != nullptr) {
                    refuseKeptWalk();
                }
                // The engine's table of this nesting depth, or one of the
                // walk's own.
                const bool_t keptOverrides = m_keepInstanceOverrides;
                ElementTransformTable3D<T> ownOverrides;
                ElementTransformTable3D<T>& overrides = keptOverrides ? instanceOverrides<T>().take() : ownOverrides;
                fillInstanceOverrides<T>(p_sceneReserved, instance, templateRoot, p_elapsedTime, p_traversal != nullptr,
                                         overrides);
                // The recorded arrays do not go together with overridden transforms, so a walk
                // that has overrides gives them up. openPose matches the pose added just below.
                if (arrays != nullptr) {
                    if (overrides.getSize() != 0) {
                        refuseWalkArrays();
                    }
                    arrays->openPose();
                }
                // The address of this pose is kept by the traversal and by the records while
                // nested instances add more poses, so the container must keep its elements in
                // place as it grows.
                data.m_instancePoses.pushBack(InstancePose3D<T>());
                ++m_posesMade;
                InstanceTraversal3D<T> child{&data.m_instancePoses.back(), &overrides, world, visible, hLoop, vLoop,
                                             clearDepthBuffer};
                // Records inside nested templates keep naming the outermost instance of the
                // template walk. An instance met outside any template walk names itself.
                updateElementTransform<T>(p_sceneReserved, p_traversal != nullptr ? p_instance : instance,
                                          templateRoot, element, 0, p_elapsedTime, &child);
                // Only after the walk: the child traversal points at this table up to here.
                if (keptOverrides) {
                    instanceOverrides<T>().giveBack();
                }
            }
        }
    }

    // Descent.
    const InstanceTraversal3D<T>* childTraversal = p_traversal != nullptr ? &current : nullptr;
    auto visit = [&](IElement3D<T>* p_child) {
        if (keeping) {
            watchWalked(static_cast<IObject*>(p_child));
        }
        const bool_t hidden = p_child->isHidden(0);
        // Outside templates a hidden child is skipped with its subtree and keeps the state it had.
        // In a template it is still walked, as hidden, because the pose needs its matrix;
        // everything below it is then hidden too.
        if (p_traversal == nullptr && hidden) {
            return;
        }
        updateElementTransform<T>(p_sceneReserved, p_instance, p_child, element, p_hidden || hidden, p_elapsedTime,
                                  childTraversal);
    };
    IMultiAspectElement3D<T>* multiAspect =
        element->findClassGUID(IMultiAspectElement3D<T>::getClassGUIDStatic())
            ? castToMultiAspect<T>(element)
            : nullptr;
    // A multi-aspect element shows its selected layers in place of its draw order, and a shortcut
    // on it is not followed.
    if (multiAspect != nullptr) {
        if (keeping) {
            // The selected layers are handed out for writing.
            refuseKeptWalk();
        }
        Array<ObjectGUIDReference>* layers = multiAspect->getSelectedElementLayers();
        for (size_t index = 0; layers != nullptr && index < layers->getSize(); ++index) {
            if (IElement3D<T>* layer = castToElement3D<T>(layers->getData()[index].getObject())) {
                visit(layer);
            }
        }
    } else {
        if (isCheckingKeptWalk() && (!element->getShortcutDepartureTargetParentKeyword().isEmpty() ||
                                     !element->getShortcutDepartureTargetName().isEmpty())) {
            // A shortcut's target is found by names anywhere above.
            refuseKeptWalk();
        }
        IElement3D<T>* target = castToElement3D<T>(element->findByShortcut());
        if (target != nullptr && vek_isOnEngineWalkPath(m_walkPath, target)) {
            // A shortcut back to an element being walked is not followed.
            target = nullptr;
        }
        if (target != nullptr && arrays != nullptr) {
            refuseWalkArrays();
        }
        // The target's children are drawn below as children of this element, so the target's
        // stored matrix is set to match. In a template walk the target is shared and stays
        // untouched.
        if (target != nullptr && p_traversal == nullptr) {
            target->getElement3DReserved()->setWorldMatrix(world);
        }
        // The target's children come first, then the element's own. Both are visited with this
        // element as parent; the target itself gets no record here.
        for (IElement3D<T>* source : {target, element}) {
            const IArrayOfObjects* order = source != nullptr ? source->getUnfoldedDrawOrder() : nullptr;
            for (uint64_t index = 0; order != nullptr && index < order->getSize(); ++index) {
                // Null entries of orders built from files are passed over.
                if (IElement3D<T>* child = castToElement3D<T>(order->get(static_cast<uint32_t>(index)))) {
                    visit(child);
                }
            }
        }
    }

    // Template elements not drawn still get their world matrix in the pose.
    if (p_traversal != nullptr && current.m_pose != nullptr) {
        // Runs after the visits above, so that the pose shows which children were reached. With
        // children A and B and only A in the draw order, A is already in the pose and B is walked
        // now as hidden. Run earlier, it would walk the drawn children twice.
        IListOfObjects* children = element->getNodes();
        if (keeping) {
            watchWalkedList(children);
        }
        if (children != nullptr) {
            for (IListOfObjects::iterator it = children->begin(); it != children->end(); ++it) {
                IElement3D<T>* child = castToElement3D<T>(*it);
                if (child != nullptr && !current.m_pose->m_matrices.contains(child)) {
                    updateElementTransform<T>(p_sceneReserved, p_instance, child, element, 1, p_elapsedTime, &current);
                }
            }
        }
    }
}

// The template bodies live in this source file, so these instantiations are what other files link
// against; a further number type would have to be added here.
template void GeometryEngine3D::fillInstanceOverrides<float>(IScene3DReserved<float>*, IInstanceElement3D<float>*,
                                                             IElement3D<float>*, double, bool_t,
                                                             ElementTransformTable3D<float>&);
template void GeometryEngine3D::fillInstanceOverrides<double>(IScene3DReserved<double>*, IInstanceElement3D<double>*,
                                                              IElement3D<double>*, double, bool_t,
                                                              ElementTransformTable3D<double>&);
template void GeometryEngine3D::updateElementTransform<float>(IScene3DReserved<float>*, IInstanceElement3D<float>*,
                                                              IElement3D<float>*, IElement3D<float>*, bool_t, double,
                                                              const InstanceTraversal3D<float>*);
template void GeometryEngine3D::updateElementTransform<double>(IScene3DReserved<double>*, IInstanceElement3D<double>*,
                                                               IElement3D<double>*, IElement3D<double>*, bool_t,
                                                               double, const InstanceTraversal3D<double>*);

}  // namespace vek
