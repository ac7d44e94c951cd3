/*
 * Implements what each 3D element holds at run time: transform, world and bone matrices, animation
 * state, light, camera and rig role. Engines reach the per-frame matrices through a private part,
 * built inside the element itself, that works directly on the element's fields. Setters for what
 * the walks read raise walk change signals; a mutable getter raises them once and sets a flag, and
 * getHandedOutWalkState then reports that memory, since later writes through the reference go
 * unannounced. Bone numbering and bone matrix collection are two recursive walks that must visit
 * the nodes in the same order.
 */
#include "vek_project/elements/vek_element_3d.h"

#include <cstring>
#include <new>
#include <string_view>

#include "vek_common/base/vek_log.h"
#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/elements/vek_i_attributes.h"
#include "vek_common/math/vek_value_type.h"
#include "vek_common/typeinfo/vek_type_codes.h"
#include "vek_project/elements/vek_element_level_members.h"

namespace vek {

// The 3D element's private part: the per-frame state and the steps of the
// class level.
template <typename T>
class Element3DPrivatePart final : public AggregatedTreeNodeClassPart<Element3D<T>, Element3DReserved<T>> {
public:
    using AggregatedTreeNodeClassPart<Element3D<T>, Element3DReserved<T>>::AggregatedTreeNodeClassPart;

    // Made in the element's own storage: ends there without freeing.
    void destroy() override { this->~Element3DPrivatePart(); }

    const Matrix4x4<T>& getWorldMatrix() override { return this->m_object->m_worldMatrix; }
    Matrix4x4<T>& getMutableWorldMatrix() override
    {
        // The signal can only be raised now: the caller writes through the returned reference
        // later, when no code here runs. The flag makes getHandedOutWalkState report the matrix
        // from then on, and no method here sets it back to 0.
        this->m_object->raiseWalkChangeSignals();
        this->m_object->m_worldMatrixHandedOut = 1;
        return this->m_object->m_worldMatrix;
    }
    void setWorldMatrix(const Matrix4x4<T>& p_matrix) override
    {
        Matrix4x4<T>& matrix = this->m_object->m_worldMatrix;
        // Compares before the copy, because afterwards both would be equal. Writing the same
        // matrix again raises nothing, but an entry going from 0.0 to -0.0 counts as a change,
        // since the bits differ.
        if (!sameMatrix(matrix, p_matrix)) {
            this->m_object->raiseWalkChangeSignals();
        }
        matrix = p_matrix;
    }
    const Matrix4x4<T>& getBoneOffsetMatrix() override { return this->m_object->m_boneOffsetMatrix; }
    // The bone offset matrix and the bone index are plain storage here: neither access raises
    // signals, and this getter sets no handed-out flag.
    Matrix4x4<T>& getMutableBoneOffsetMatrix() override { return this->m_object->m_boneOffsetMatrix; }
    void setBoneOffsetMatrix(const Matrix4x4<T>& p_matrix) override { this->m_object->m_boneOffsetMatrix = p_matrix; }
    int32_t getBoneIndex() override { return this->m_object->m_boneIndex; }
    void setBoneIndex(int32_t p_index) override { this->m_object->m_boneIndex = p_index; }
    bool_t isPingPongForward() override { return this->m_object->m_animationState.isPingPongForward(); }
    void setPingPongForward(bool_t p_forward) override
    {
        this->m_object->m_animationState.setPingPongForward(p_forward);
    }
    bool_t isInheritedClearDepthBuffer() override { return this->m_object->m_inheritedClearDepthBuffer; }
    void setInheritedClearDepthBuffer(bool_t p_clear) override
    {
        // Raises signals only when the value really changes, so it can be set repeatedly to the
        // same value without waking the walks.
        if (this->m_object->m_inheritedClearDepthBuffer != p_clear) {
            this->m_object->m_inheritedClearDepthBuffer = p_clear;
            this->m_object->raiseWalkChangeSignals();
        }
    }

private:
    // Bit for bit: a NaN entry written again is no change.
    static bool sameMatrix(const Matrix4x4<T>& p_a, const Matrix4x4<T>& p_b)
    {
        return std::memcmp(p_a.v, p_b.v, sizeof(p_a.v)) == 0;
    }
};

template <typename T>
Element3D<T>::Element3D()
    : Element(),
      m_animationState(),
      m_boneOffsetMatrix(),
      m_transformHandedOut(0),
      m_worldMatrixHandedOut(0),
      m_transform(),
      m_worldMatrix(),
      m_reservedElement3D(nullptr)
{
    // The header reserves two pointers' worth of bytes, 16 on a 64-bit platform, for the vtable
    // pointer and the owner. A field added to the private part stops the build here until
    // m_reservedStorage3D grows with it.
    static_assert(sizeof(Element3DPrivatePart<T>) <= sizeof(m_reservedStorage3D));
    static_assert(alignof(Element3DPrivatePart<T>) <= alignof(void*));
    // Placement new into the element's own bytes: no heap block exists, so the private part must
    // be ended with destroy() and never with delete.
    m_reservedElement3D = new (m_reservedStorage3D) Element3DPrivatePart<T>(this);
    init_Backwards();
}

VEK_DEFINE_ELEMENT_LEVEL(Element3D, 3D)

template <typename T>
void Element3D<T>::init_Backwards()
{
    // Sets the fields without looking at their old values. The light and camera pointers are
    // overwritten, not freed, so an element already in use must go through release_Backwards
    // first. The transform, the matrices and the handed-out flags are not touched here.
    m_parentTransform = 1;
    m_animationState.init();
    m_clearDepthBuffer = 0;
    m_updateFlag = 1;
    m_light = nullptr;
    m_camera = nullptr;
    m_rigNode = VEK_RIG_NODE_NONE;
    m_humanoidJoint = VEK_HUMANOID_JOINT_NONE;
    m_boneIndex = 0;
    m_inheritedClearDepthBuffer = 0;
}

template <typename T>
void Element3D<T>::release_Backwards()
{
    // The element owns both records. Nulling the pointers after the delete makes a second release
    // harmless and lets setLight and setCamera allocate anew.
    delete m_light;
    m_light = nullptr;
    delete m_camera;
    m_camera = nullptr;
    m_transform.release_This();
    m_worldMatrix.release_This();
    m_boneOffsetMatrix.release_This();
    m_animationState.release();
}

template <typename T>
void Element3D<T>::collectResourceGUIDReferences(bool_t p_recursive, HashMultiSet<String, GUID_t>& p_references) const
{
    // This level adds no resource references of its own to those of Element.
    Element::collectResourceGUIDReferences(p_recursive, p_references);
}

template <typename T>
void Element3D<T>::collectGUIDsWhereAvailable(bool_t p_recursive, List<GUID_t>& p_guids) const
{
    Element::collectGUIDsWhereAvailable(p_recursive, p_guids);
    m_animationState.collectGUIDsWhereAvailable(p_recursive, p_guids);
}

template <typename T>
void Element3D<T>::replaceGUIDsWhereAvailable(bool_t p_recursive, HashMap<GUID_t, GUID_t>& p_guids)
{
    Element::replaceGUIDsWhereAvailable(p_recursive, p_guids);
    m_animationState.replaceGUIDsWhereAvailable(p_recursive, p_guids);
}

template <typename T>
VariableReference* Element3D<T>::getVariableReferenceByPath(const String& p_path)
{
    return Element::getVariableReferenceByPath(p_path);
}

// ---- skinning

template <typename T>
void Element3D<T>::assignBoneIndices(int32_t& p_counter)
{
    // Numbers the nodes depth first, parent before children, with one counter shared by reference
    // through the whole recursion. Starting at 0, a root with children A and B, where A has a
    // child C, gives root 0, A 1, C 2, B 3 and leaves the counter at 4, the number of bones.
    m_boneIndex = p_counter;
    ++p_counter;
    IElement* top = dynamic_cast<IElement*>(getTopLevelInterface());
    IListOfObjects* nodes = top != nullptr ? top->getNodes() : nullptr;
    if (nodes == nullptr) {
        return;
    }
    for (IListOfObjects::iterator it = nodes->begin(); it != nodes->end(); ++it) {
        // Only 3D elements of the same number type take part; any other child is skipped together
        // with everything below it. collectBoneMatrices must keep the same test, or its matrices
        // no longer line up with the indices.
        IElement3D<T>* child = dynamic_cast<IElement3D<T>*>(*it);
        if (child != nullptr && child->findClassGUID(VEK_ELEMENT_3D_CLASS_GUID)) {
            child->assignBoneIndices(p_counter);
        }
    }
}

template <typename T>
void Element3D<T>::collectBoneMatrices(const Matrix4x4<T>& p_base, Array<Matrix4x4<T>>& p_matrices)
{
    // Appends in the order assignBoneIndices numbers, so with an array that starts empty, a
    // counter that started at 0 and an unchanged tree, the matrix of a bone sits at its
    // m_boneIndex. The offset matrix stands rightmost in the product.
    p_matrices.pushBack(p_base * (m_worldMatrix * m_boneOffsetMatrix));
    IElement* top = dynamic_cast<IElement*>(getTopLevelInterface());
    IListOfObjects* nodes = top != nullptr ? top->getNodes() : nullptr;
    if (nodes == nullptr) {
        return;
    }
    for (IListOfObjects::iterator it = nodes->begin(); it != nodes->end(); ++it) {
        IElement3D<T>* child = dynamic_cast<IElement3D<T>*>(*it);
        if (child != nullptr && child->findClassGUID(VEK_ELEMENT_3D_CLASS_GUID)) {
            // p_base goes down unchanged instead of being multiplied by this node's matrix,
            // because each node contributes its own world matrix.
            child->collectBoneMatrices(p_base, p_matrices);
        }
    }
}

// ---- transform, flags, bounds

template <typename T>
size_t Element3D<T>::getHandedOutWalkState(HandedOutWalkState* p_states, size_t p_capacity)
{
    // Element fills its entries first and this level appends after them. Entries that no longer
    // fit are left out: with capacity 2 and one entry from Element, a handed-out transform takes
    // slot 1 and the world matrix is not reported. The return value is therefore the number
    // written.
    size_t count = Element::getHandedOutWalkState(p_states, p_capacity);
    if (m_transformHandedOut && count < p_capacity) {
        p_states[count++] = HandedOutWalkState{&m_transform, sizeof(m_transform)};
    }
    if (m_worldMatrixHandedOut && count < p_capacity) {
        p_states[count++] = HandedOutWalkState{&m_worldMatrix, sizeof(m_worldMatrix)};
    }
    return count;
}

template <typename T>
const Transform3D<T>& Element3D<T>::getTransform()
{
    return m_transform;
}

template <typename T>
Transform3D<T>& Element3D<T>::getMutableTransform()
{
    // Same contract as getMutableWorldMatrix: one signal at the hand-out, then the flag covers
    // later writes through the reference.
    this->raiseWalkChangeSignals();
    m_transformHandedOut = 1;
    return m_transform;
}

template <typename T>
void Element3D<T>::setTransform(const Transform3D<T>& p_transform)
{
    // Raised for every call, even with an equal transform; unlike setWorldMatrix there is no
    // comparison.
    this->raiseWalkChangeSignals();
    m_transform = p_transform;
}

template <typename T>
bool_t Element3D<T>::isParentTransform()
{
    return m_parentTransform;
}

template <typename T>
void Element3D<T>::setParentTransform(bool_t p_parentTransform)
{
    this->raiseWalkChangeSignals();
    m_parentTransform = p_parentTransform;
}

template <typename T>
bool_t Element3D<T>::isClearDepthBuffer()
{
    return m_clearDepthBuffer;
}

template <typename T>
void Element3D<T>::setClearDepthBuffer(bool_t p_clear)
{
    this->raiseWalkChangeSignals();
    m_clearDepthBuffer = p_clear;
}

template <typename T>
bool_t Element3D<T>::getUpdateFlag()
{
    return m_updateFlag;
}

template <typename T>
void Element3D<T>::setUpdateFlag(bool_t p_update)
{
    m_updateFlag = p_update;
}

// Plain 3D elements have no geometry: one zero box and one empty corner
// array per number type, made on first use.
template <typename T>
const Box<T>& Element3D<T>::getBoundingBox()
{
    static const Box<T> s_zeroBox;
    return s_zeroBox;
}

template <typename T>
const Array<Vector4<T>>& Element3D<T>::getBoundingBoxCorners()
{
    static const Array<Vector4<T>> s_noCorners;
    return s_noCorners;
}

template <typename T>
void Element3D<T>::updateBoundingBox()
{
}

// ---- animation state

namespace {

// Through a template, so that the forwarders of the reading operations
// (const) never name it.
template <class E>
void raiseWalkChangeSignalsOf(E* p_element)
{
    p_element->raiseWalkChangeSignals();
}

}  // namespace

// A new animation (or none) changes what the walks play.
#define VEK_ELEMENT_3D_ANIMATION_FORWARDER(p_ret, p_name, p_params, p_args, p_qual) \
    template <typename T>                                                          \
    p_ret Element3D<T>::p_name p_params p_qual                                     \
    {                                                                              \
        if constexpr (std::string_view(#p_name) == "setAnimation") {               \
            raiseWalkChangeSignalsOf(this);                                        \
        }                                                                          \
        return m_animationState.p_name p_args;                                     \
    }
// Expands to one forwarder per animation operation, each passing its call to m_animationState. The
// operation's name is compared as text at compile time, so the signal branch exists in
// setAnimation alone and is discarded elsewhere. Renaming that operation without changing the text
// would silently drop the signal.
VEK_I_ELEMENT_ANIMATION_OPERATIONS(VEK_ELEMENT_3D_ANIMATION_FORWARDER)
#undef VEK_ELEMENT_3D_ANIMATION_FORWARDER

template <typename T>
bool_t Element3D<T>::copyAnimationFromElement3D(const IElement3D<T>* p_source)
{
    return vek_copyAnimationFromElement3D<T>(this, p_source);
}

// ---- light, camera, rig

template <typename T>
const ElementLight3D* Element3D<T>::getLight()
{
    return m_light;
}

template <typename T>
void Element3D<T>::setLight(const ElementLight3D* p_light)
{
    this->raiseChangeSignals();
    // A light of type NONE is treated like null, which keeps the rule that a stored light never
    // has that type; callers of getLight need only test for null.
    if (p_light == nullptr || p_light->type == VEK_LIGHT_TYPE_NONE) {
        delete m_light;
        m_light = nullptr;
        return;
    }
    if (m_light == nullptr) {
        // Stores a copy, so the caller keeps its own record. A later light is assigned into the
        // same object, so a pointer from getLight survives a change of light but dangles once the
        // light is removed.
        m_light = new ElementLight3D(*p_light);
        return;
    }
    *m_light = *p_light;
}

template <typename T>
const ElementCamera3D* Element3D<T>::getCamera()
{
    return m_camera;
}

template <typename T>
void Element3D<T>::setCamera(const ElementCamera3D* p_camera)
{
    // Only null removes the camera. Otherwise ownership works as in setLight: the record is
    // copied, and an existing one is overwritten in place.
    if (p_camera == nullptr) {
        delete m_camera;
        m_camera = nullptr;
        return;
    }
    if (m_camera == nullptr) {
        m_camera = new ElementCamera3D(*p_camera);
        return;
    }
    *m_camera = *p_camera;
}

template <typename T>
RigNodeEnum Element3D<T>::getRigNode()
{
    return static_cast<RigNodeEnum>(m_rigNode);
}

template <typename T>
void Element3D<T>::setRigNode(RigNodeEnum p_rigNode)
{
    // Must test the old role before it is overwritten below. An element that stops being a joint
    // loses its humanoid joint: JOINT changed to ROOT ends with joint NONE (255), while JOINT set
    // again keeps it.
    if (m_rigNode == VEK_RIG_NODE_JOINT && p_rigNode != VEK_RIG_NODE_JOINT) {
        m_humanoidJoint = VEK_HUMANOID_JOINT_NONE;
    }
    // A value other than ROOT or JOINT is stored as NONE, so the cast in getRigNode yields one of
    // these three.
    m_rigNode = p_rigNode == VEK_RIG_NODE_ROOT || p_rigNode == VEK_RIG_NODE_JOINT ? p_rigNode : VEK_RIG_NODE_NONE;
}

template <typename T>
HumanoidJointEnum Element3D<T>::getHumanoidJoint()
{
    return static_cast<HumanoidJointEnum>(m_humanoidJoint);
}

template <typename T>
void Element3D<T>::setHumanoidJoint(HumanoidJointEnum p_joint)
{
    // Values above the last joint, RIGHT_TOE, become NONE. The rig role is not consulted, so a
    // caller setting both must set the role first, or leaving JOINT would clear the new joint.
    m_humanoidJoint = p_joint <= VEK_HUMANOID_JOINT_RIGHT_TOE ? p_joint : VEK_HUMANOID_JOINT_NONE;
}

// The header declares these two instantiations extern, so the code is generated here. The
// serialization and copy members are defined in another source file and instantiated there.
// Another number type would need its own lines in both places.
template class Element3D<float>;
template class Element3D<double>;

}  // namespace vek
