/*
 * Keeps a polygon hull, a list of bone bindings and a skeleton root reference for a 3D element,
 * along with data derived from the hull. The hull and the list each carry a flag telling whether
 * they are shared, which steers copying and, for the list, the GUID walks. Hull changes go through
 * noteHullChange, which marks the bounds as dirty and drops the transformed points. The bounds are
 * then made again by updateBoundingBox and the points by getTransformedPoints, each only when
 * asked.
 */
#include "vek_project/meshes/vek_polygon_hull_element_3d.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/elements/vek_i_attributes.h"
#include "vek_project/elements/vek_element_level_members.h"
#include "vek_project/elements/vek_guid_reference_fields.h"

namespace vek {

// The hull element's private part: the class level's steps.
template <typename T>
class PolygonHullElement3DPrivatePart final
    : public SerializableClassPart<PolygonHullElement3D<T>, PolygonHullElement3DReserved<T>> {
public:
    using SerializableClassPart<PolygonHullElement3D<T>, PolygonHullElement3DReserved<T>>::SerializableClassPart;
};

template <typename T>
PolygonHullElement3D<T>::PolygonHullElement3D()
    : Element3D<T>(),
      m_skeletonRootNode(),
      m_bounds(),
      m_boundsCorners(),
      m_reservedPolygonHullElement3D(nullptr)
{
    // The raw pointers and flags have no value until init_Backwards sets them on the next line, so
    // nothing may read them before that.
    m_reservedPolygonHullElement3D = new PolygonHullElement3DPrivatePart<T>(this);
    init_Backwards();
}

VEK_DEFINE_ELEMENT_CLASS_BASICS(PolygonHullElement3D, Element3D<T>, VEK_POLYGON_HULL_ELEMENT_3D_CLASS_GUID,
                                IPolygonHullElement3D)
VEK_DEFINE_NUMBER_CLASS_TYPE(PolygonHullElement3D)

template <typename T>
void PolygonHullElement3D<T>::init_Backwards()
{
    // The pointers are overwritten without being released, so an element already in use has to go
    // through release_Backwards first or its references are lost.
    m_hull = nullptr;
    m_hullShared = 0;
    m_boneBindings = nullptr;
    m_boneBindingsShared = 0;
    m_boundsDirty = 1;
    m_transformCache = nullptr;
    m_transformedPoints = nullptr;
}

template <typename T>
void PolygonHullElement3D<T>::release_Backwards()
{
    // Owned or shared, the element holds one reference to each member and gives back that one; an
    // object shared with others lives on through their references.
    if (m_hull != nullptr) {
        m_hull->release();
        m_hull = nullptr;
    }
    if (m_boneBindings != nullptr) {
        m_boneBindings->release();
        m_boneBindings = nullptr;
    }
    m_skeletonRootNode.clear();
    m_bounds = Box<T>();
    m_boundsCorners.clear();
    noteHullChange();
}

template <typename T>
void PolygonHullElement3D<T>::noteHullChange()
{
    // The box and corners keep their old values here and are only marked as dirty. The points
    // array is released, not deleted, because it is reference counted.
    this->raiseChangeSignals();
    m_boundsDirty = 1;
    delete m_transformCache;
    m_transformCache = nullptr;
    if (m_transformedPoints != nullptr) {
        m_transformedPoints->release();
        m_transformedPoints = nullptr;
    }
}

// A shared member, or any member of a template source, is shared again; the
// others are copied.
template <typename T>
void PolygonHullElement3D<T>::copy_Backwards(const PolygonHullElement3D* p_src)
{
    // Expects a cleared target: the pointers are assigned without releasing what they held, and a
    // member the source lacks leaves the target's as it is. Bounds and transformed points are not
    // copied, since they can be made again from the hull.
    VEK_ASSERT(p_src != NULL);
    Element3D<T>::copy_Backwards(p_src);
    if (p_src->m_hull != nullptr) {
        const bool_t share = p_src->m_hullShared || p_src->m_templateSource ? 1 : 0;
        if (share) {
            p_src->m_hull->addRef();
            m_hull = p_src->m_hull;
        } else {
            m_hull = new PolygonHull3D<T>(*p_src->m_hull);
        }
        m_hullShared = share;
    }
    if (p_src->m_boneBindings != nullptr) {
        const bool_t share = p_src->m_boneBindingsShared || p_src->m_templateSource ? 1 : 0;
        if (share) {
            p_src->m_boneBindings->addRef();
            m_boneBindings = p_src->m_boneBindings;
        } else {
            // The clone comes back as a plain IObject. If it is not a list, the cast gives null
            // and the clone is released here, as nothing else holds it; the target then has no
            // bindings and a shared flag of 0.
            IObject* clone = p_src->m_boneBindings->clone();
            m_boneBindings = clone != nullptr ? dynamic_cast<IListOfObjects*>(clone) : nullptr;
            if (m_boneBindings == nullptr && clone != nullptr) {
                clone->release();
            }
        }
        m_boneBindingsShared = m_boneBindings != nullptr ? share : 0;
    }
    m_skeletonRootNode = p_src->m_skeletonRootNode;
}

// ---- walks and paths

template <typename T>
void PolygonHullElement3D<T>::collectResourceGUIDReferences(bool_t p_recursive,
                                                            HashMultiSet<String, GUID_t>& p_references) const
{
    Element3D<T>::collectResourceGUIDReferences(p_recursive, p_references);
}

// A shared list is its owner's to walk.
template <typename T>
void PolygonHullElement3D<T>::collectGUIDsWhereAvailable(bool_t p_recursive, List<GUID_t>& p_guids) const
{
    Element3D<T>::collectGUIDsWhereAvailable(p_recursive, p_guids);
    if (m_boneBindings != nullptr && !m_boneBindingsShared) {
        m_boneBindings->collectGUIDsWhereAvailable(p_recursive, p_guids);
    }
}

// The root reference belongs to this element, so it is replaced even when the list is shared.
// Walking a shared list from each holder could replace twice: with a map of A to B and B to C, a
// second walk would turn an original A into C.
template <typename T>
void PolygonHullElement3D<T>::replaceGUIDsWhereAvailable(bool_t p_recursive, HashMap<GUID_t, GUID_t>& p_guids)
{
    Element3D<T>::replaceGUIDsWhereAvailable(p_recursive, p_guids);
    vek_replaceReferenceGUID(m_skeletonRootNode, p_guids);
    if (m_boneBindings != nullptr && !m_boneBindingsShared) {
        m_boneBindings->replaceGUIDsWhereAvailable(p_recursive, p_guids);
    }
}

template <typename T>
VariableReference* PolygonHullElement3D<T>::getVariableReferenceByPath(const String& p_path)
{
    return Element3D<T>::getVariableReferenceByPath(p_path);
}

template <typename T>
bool_t PolygonHullElement3D<T>::setVariableValueByPath(const String& p_path, VariableValue* p_value)
{
    return Element3D<T>::setVariableValueByPath(p_path, p_value);
}

// ---- physics attributes and bounds

template <typename T>
IPhysicsAttribute* PolygonHullElement3D<T>::getPhysicsAttribute(uint32_t p_index)
{
    // Any index but 1 or 2 gives null, as does an object in the slot that is not a physics
    // attribute. Asking does not create the array; only setting does.
    if ((p_index != 1 && p_index != 2) || m_physicsAttributes == nullptr) {
        return nullptr;
    }
    return dynamic_cast<IPhysicsAttribute*>(m_physicsAttributes->get(p_index));
}

template <typename T>
void PolygonHullElement3D<T>::setPhysicsAttribute(uint32_t p_index, IPhysicsAttribute* p_attribute)
{
    if (p_index != 1 && p_index != 2) {
        return;
    }
    if (m_physicsAttributes == nullptr) {
        m_physicsAttributes = vek_createObject<IArrayOfObjects>();
        VEK_ASSERT(m_physicsAttributes != NULL);
    }
    m_physicsAttributes->replace(p_index, p_attribute);
}

template <typename T>
const Box<T>& PolygonHullElement3D<T>::getBoundingBox()
{
    // This is the box as last computed; after a hull change, updateBoundingBox has to run before
    // it matches the new points.
    return m_bounds;
}

template <typename T>
const Array<Vector4<T>>& PolygonHullElement3D<T>::getBoundingBoxCorners()
{
    return m_boundsCorners;
}

// A hull without points gives the zero box, whose eight corners are all
// (0, 0, 0, 1).
template <typename T>
void PolygonHullElement3D<T>::updateBoundingBox()
{
    // Without a hull the dirty flag stays set, so the first call after one arrives does the work.
    if (m_hull == nullptr || !m_boundsDirty) {
        return;
    }
    if (!m_hull->getBoundingBox(m_bounds)) {
        m_bounds = Box<T>();
        m_boundsCorners.clear();
    }
    vek_getBoxCorners(m_bounds, m_boundsCorners);
    m_boundsDirty = 0;
}

// ---- hull, bindings, skeleton root

template <typename T>
const PolygonHull3D<T>* PolygonHullElement3D<T>::getPolygonHull3D() const
{
    return m_hull;
}

template <typename T>
PolygonHull3D<T>* PolygonHullElement3D<T>::getMutablePolygonHull3D(bool_t p_addRef, bool_t p_changed)
{
    this->raiseChangeSignals();
    if (m_hull == nullptr) {
        m_hull = new PolygonHull3D<T>();
        m_hullShared = 0;
    }
    // A caller that means to edit the hull passes p_changed as 1, or the old box and points stay
    // in use. They are dropped now, before the edit, so asking for them again before the edit is
    // finished would keep results of the unedited hull.
    if (p_changed) {
        noteHullChange();
    }
    // With p_addRef the caller owns one reference and has to release it; without it the pointer is
    // borrowed from the element.
    if (p_addRef) {
        m_hull->addRef();
    }
    return m_hull;
}

// The new hull (or its copy) is taken before the held one goes: it may be
// the same object, held by this element alone.
template <typename T>
void PolygonHullElement3D<T>::setPolygonHull3D(PolygonHull3D<T>* p_hull, bool_t p_share)
{
    PolygonHull3D<T>* next = nullptr;
    if (p_hull != nullptr) {
        if (p_share) {
            p_hull->addRef();
            next = p_hull;
        } else {
            next = new PolygonHull3D<T>(*p_hull);
        }
    }
    // If the held hull, with one reference, is passed in again to be shared, its count goes from 1
    // to 2 and back to 1. Releasing first would take it to 0 and destroy the object about to be
    // stored.
    PolygonHull3D<T>* previous = m_hull;
    m_hull = next;
    // A null hull clears the flag even when p_share is 1, so the flag is set only while there is
    // an object to share.
    m_hullShared = next != nullptr && p_share ? 1 : 0;
    if (previous != nullptr) {
        previous->release();
    }
    noteHullChange();
}

template <typename T>
const IListOfObjects* PolygonHullElement3D<T>::getBoneBindings() const
{
    return m_boneBindings;
}

template <typename T>
IListOfObjects* PolygonHullElement3D<T>::getMutableBoneBindings(bool_t p_addRef)
{
    // A list made here is the element's own, so the GUID walks include it. An existing shared list
    // is returned as it is, and edits to it reach its other holders.
    if (m_boneBindings == nullptr) {
        m_boneBindings = vek_createObject<IListOfObjects>();
        VEK_ASSERT(m_boneBindings != NULL);
        m_boneBindingsShared = 0;
    }
    if (p_addRef) {
        m_boneBindings->addRef();
    }
    return m_boneBindings;
}

// As setPolygonHull3D: the new list (or its clone) first.
template <typename T>
void PolygonHullElement3D<T>::setBoneBindings(IListOfObjects* p_bindings, bool_t p_share)
{
    IListOfObjects* next = nullptr;
    if (p_bindings != nullptr) {
        if (p_share) {
            p_bindings->addRef();
            next = p_bindings;
        } else {
            // When cloning gives nothing or something other than a list, next stays null, and the
            // element ends up without bindings because the previous list is still released below.
            IObject* clone = p_bindings->clone();
            next = clone != nullptr ? dynamic_cast<IListOfObjects*>(clone) : nullptr;
            if (next == nullptr && clone != nullptr) {
                clone->release();
            }
        }
    }
    IListOfObjects* previous = m_boneBindings;
    m_boneBindings = next;
    m_boneBindingsShared = next != nullptr && p_share ? 1 : 0;
    if (previous != nullptr) {
        previous->release();
    }
}

template <typename T>
const ObjectGUIDReference& PolygonHullElement3D<T>::getSkeletonRootNode() const
{
    return m_skeletonRootNode;
}

template <typename T>
ObjectGUIDReference& PolygonHullElement3D<T>::getMutableSkeletonRootNode()
{
    // The signals go out when the reference is handed over, because later edits through it cannot
    // be noticed here.
    this->raiseChangeSignals();
    return m_skeletonRootNode;
}

// The GUID only: the reference holds no object until it is resolved again.
template <typename T>
void PolygonHullElement3D<T>::setSkeletonRootNode(const ObjectGUIDReference& p_node)
{
    this->raiseChangeSignals();
    // The base class operator has to be named, since the derived reference's own assignment hides
    // it.
    m_skeletonRootNode.ObjectGUIDReference::operator=(p_node);
}

// The matrix is compared with the one of the last call; without a hull the
// points are none.
template <typename T>
const Array<Vector3<T>>* PolygonHullElement3D<T>::getTransformedPoints(const Matrix4x4<T>& p_matrix)
{
    // The returned array is borrowed and no reference is added for the caller. A call with another
    // matrix refills the same array in place, and a hull change releases it, so a caller must not
    // rely on it beyond either.
    if (m_transformCache != nullptr && m_transformedPoints != nullptr && *m_transformCache == p_matrix) {
        return m_transformedPoints;
    }
    if (m_transformedPoints == nullptr) {
        m_transformedPoints = new Array<Vector3<T>>();
    }
    // With no hull the loop is skipped and the array stays empty, as the old one was dropped when
    // the hull went.
    if (m_hull != nullptr) {
        const size_t count = m_hull->points.getSize();
        // On failure the matrix is dropped along with the points; if it were kept, the next call
        // with the same matrix would take the empty array for a finished result.
        if (!m_transformedPoints->resize(count)) {
            m_transformedPoints->clear();
            delete m_transformCache;
            m_transformCache = nullptr;
            return m_transformedPoints;
        }
        const Vector3<T>* source = m_hull->points.m_data;
        Vector3<T>* target = m_transformedPoints->m_data;
        for (size_t index = 0; index < count; ++index) {
            target[index] = p_matrix * source[index];
        }
    }
    // The matrix is stored only after the points are complete, so a match at the top means that
    // the array belongs to that matrix.
    if (m_transformCache == nullptr) {
        m_transformCache = new Matrix4x4<T>(p_matrix);
    } else {
        *m_transformCache = p_matrix;
    }
    return m_transformedPoints;
}

// The member definitions live in source files, and the header declares these two instantiations
// extern. Another T would need its lines here, in the header and in the serialization file, which
// instantiates the read and write members itself.
template class PolygonHullElement3D<float>;
template class PolygonHullElement3D<double>;

}  // namespace vek
