/*
 * Implements a named action with a duration and an array of the nodes it animates. The array is
 * reference counted and made on first mutable access, while the plain getter may return null.
 * Copying clones it, and storing writes it as one object after the name and duration. Unlike the
 * animation that holds it, the action reads its collection straight into its field, so it has to
 * be cleared beforehand.
 */
#include "vek_project/animations/vek_animation_action.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/math/vek_number_class_identity.h"
#include "vek_common/serialization/vek_object_serialization_helpers.h"

namespace vek {

namespace {

// Stored field names, which must stay as they are for existing data to be found. m_arrayClass is
// the class name given to the reader along with the "nodes" field.
struct AnimationActionFieldKeys {
    String m_name{"name"};
    String m_duration{"duration"};
    String m_nodes{"nodes"};
    String m_arrayClass{"ArrayOfObjects"};
};

const AnimationActionFieldKeys& animationActionFieldKeys()
{
    static const AnimationActionFieldKeys s_keys;
    return s_keys;
}

}  // namespace

// The private part: the action's steps.
template <typename T>
class AnimationActionPrivatePart final : public SerializableClassPart<AnimationAction<T>, AnimationActionReserved<T>> {
public:
    using SerializableClassPart<AnimationAction<T>, AnimationActionReserved<T>>::SerializableClassPart;
};

// m_name sets itself up, but the duration and the node pointer have no value until init_Backwards
// runs at the end.
template <typename T>
AnimationAction<T>::AnimationAction() : WObject(), m_name(), m_reservedAnimationAction(nullptr)
{
    WObject::initObjectInterface();
    m_reservedAnimationAction = new AnimationActionPrivatePart<T>(this);
    init_Backwards();
}

// The nodes are released first, while the private part is still there.
template <typename T>
AnimationAction<T>::~AnimationAction()
{
    release_Backwards();
    m_reservedAnimationAction->destroy();
}

template <typename T>
AnimationActionReserved<T>* AnimationAction<T>::getAnimationActionReserved()
{
    return m_reservedAnimationAction;
}

VEK_DEFINE_NUMBER_CLASS_IDENTITY(AnimationAction, WObject, IAnimationAction, VEK_ANIMATION_ACTION_CLASS_GUID)
VEK_DEFINE_NUMBER_CLASS_TYPE(AnimationAction)
VEK_DEFINE_NUMBER_CLASS_CLEARING_AND_COPYING(AnimationAction, WObject)
VEK_DEFINE_NUMBER_CLASS_SERIALIZED(AnimationAction)

template <typename T>
void AnimationAction<T>::init_Backwards()
{
    // Covers the fields without a constructor of their own; the name is emptied in
    // release_Backwards. The node pointer is overwritten without a release, so no array may be
    // held here.
    m_duration = 0.0;
    m_nodes = nullptr;
}

template <typename T>
void AnimationAction<T>::release_Backwards()
{
    m_name.clear();
    releaseNodes();
}

// Requires m_nodes to be null: the clone replaces the pointer without releasing it, and a source
// without nodes does not touch it.
template <typename T>
void AnimationAction<T>::copy_Backwards(const AnimationAction* p_src)
{
    VEK_ASSERT(p_src != NULL);
    WObject::copy_This(p_src);
    m_name = p_src->m_name;
    m_duration = p_src->m_duration;
    if (p_src->m_nodes != nullptr) {
        IObject* clone = p_src->m_nodes->clone();
        // A clone that is no array is released again, which leaves the copy without nodes and
        // reports nothing.
        m_nodes = clone != nullptr ? dynamic_cast<IArrayOfObjects*>(clone) : nullptr;
        if (m_nodes == nullptr && clone != nullptr) {
            clone->release();
        }
    }
}

// The nodes are not visited here, in contrast to the two walks that follow.
template <typename T>
void AnimationAction<T>::collectResourceGUIDReferences(bool_t p_recursive,
                                                       HashMultiSet<String, GUID_t>& p_references) const
{
    WObject::collectResourceGUIDReferences(p_recursive, p_references);
}

template <typename T>
void AnimationAction<T>::collectGUIDsWhereAvailable(bool_t p_recursive, List<GUID_t>& p_guids) const
{
    WObject::collectGUIDsWhereAvailable(p_recursive, p_guids);
    if (m_nodes != nullptr) {
        m_nodes->collectGUIDsWhereAvailable(p_recursive, p_guids);
    }
}

// This is how a replaced GUID reaches the reference inside each animation node. Without the call
// the nodes would go on naming the old GUIDs.
template <typename T>
void AnimationAction<T>::replaceGUIDsWhereAvailable(bool_t p_recursive, HashMap<GUID_t, GUID_t>& p_guids)
{
    WObject::replaceGUIDsWhereAvailable(p_recursive, p_guids);
    if (m_nodes != nullptr) {
        m_nodes->replaceGUIDsWhereAvailable(p_recursive, p_guids);
    }
}

template <typename T>
VariableReference* AnimationAction<T>::getVariableReferenceByPath(const String& p_path)
{
    return WObject::getVariableReferenceByPath(p_path);
}

template <typename T>
bool_t AnimationAction<T>::setVariableValueByPath(const String& p_path, VariableValue* p_value)
{
    return WObject::setVariableValueByPath(p_path, p_value);
}

// Animation uses this name as the map key when it reads its stored actions.
template <typename T>
const String& AnimationAction<T>::getName() const
{
    return m_name;
}

// Changes the name alone. A map that already holds this action keeps it under the old key: renamed
// from "walk" to "run", it is still found under "walk".
template <typename T>
void AnimationAction<T>::setName(const String& p_name)
{
    m_name = p_name;
}

template <typename T>
double AnimationAction<T>::getDuration()
{
    return m_duration;
}

template <typename T>
void AnimationAction<T>::setDuration(double p_duration)
{
    m_duration = p_duration;
}

// Null until the array is made; the result is borrowed and not to be released.
template <typename T>
const IArrayOfObjects* AnimationAction<T>::getNodes()
{
    return m_nodes;
}

// Creates the array when needed, so this does not return null the way getNodes can. A caller that
// passes p_addRef owes one release.
template <typename T>
IArrayOfObjects* AnimationAction<T>::getMutableNodes(bool_t p_addRef)
{
    if (m_nodes == nullptr) {
        m_nodes = vek_createObject<IArrayOfObjects>();
        VEK_ASSERT(m_nodes != NULL);
    }
    if (p_addRef) {
        m_nodes->addRef();
    }
    return m_nodes;
}

// A null source leaves the array empty.
template <typename T>
void AnimationAction<T>::setNodesItems(const IArrayOfObjects* p_source, bool_t p_deep)
{
    // Fills the existing array instead of exchanging it, so pointers taken from getMutableNodes
    // still see the action's nodes.
    IArrayOfObjects* nodes = getMutableNodes(0);
    if (p_source == nullptr) {
        nodes->clear();
        return;
    }
    nodes->copy(p_source, p_deep);
}

// Detaches the field before releasing, so the action does not point at an array that may be gone.
// Safe to repeat, as a null field is skipped.
template <typename T>
void AnimationAction<T>::releaseNodes()
{
    if (m_nodes != nullptr) {
        IArrayOfObjects* nodes = m_nodes;
        m_nodes = nullptr;
        nodes->release();
    }
}

// Expects a cleared action.
template <typename T>
bool_t AnimationAction<T>::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    const AnimationActionFieldKeys& keys = animationActionFieldKeys();
    bool_t exists = 0;
    // Fields are read in the order the writer uses, and the chain stops at the first failure with
    // the earlier fields already set. The array lands directly in m_nodes: one still held could be
    // overwritten, and one delivered by a failed read stays there for release_Backwards.
    return WObject::readSerialized_This(p_deserializer) &&
           p_deserializer->readSingleStringVariable(keys.m_name, exists, m_name, nullptr) &&
           p_deserializer->readSingleDoubleVariable(keys.m_duration, exists, m_duration, nullptr) &&
           p_deserializer->readSingleObject<IArrayOfObjects>(keys.m_nodes, exists, &m_nodes, keys.m_arrayClass);
}

// One call is enough for the header and for binary. A text encoding gets the name and duration in
// the first pass and the nodes in the second.
template <typename T>
bool_t AnimationAction<T>::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                                    bool_t& p_hasObjectMembers)
{
    if (!WObject::writeSerialized_This(p_serializer, p_firstPass, p_header, p_hasObjectMembers)) {
        return 0;
    }
    const AnimationActionFieldKeys& keys = animationActionFieldKeys();
    if (p_header) {
        if (!p_serializer->writeHeaderSingleStringVariable(keys.m_name, m_name, p_hasObjectMembers) ||
            !p_serializer->writeHeaderSingleDoubleVariable(keys.m_duration, m_duration, p_hasObjectMembers)) {
            return 0;
        }
        // Raised whether or not there are nodes, since a null array is still written as an object
        // field.
        p_hasObjectMembers = 1;
        return p_serializer->writeHeaderSingleObject<IArrayOfObjects>(keys.m_nodes, m_nodes, p_hasObjectMembers);
    }
    const bool_t binary = p_serializer->isBinaryFormat();
    if (binary || p_firstPass) {
        if (!p_serializer->writeSingleStringVariable(keys.m_name, m_name, !binary, nullptr) ||
            !p_serializer->writeSingleDoubleVariable(keys.m_duration, m_duration, !binary, nullptr)) {
            return 0;
        }
    }
    // In text the nodes have to wait for the second pass. Binary goes straight on, whatever
    // p_firstPass says.
    if (!binary && p_firstPass) {
        return 1;
    }
    return p_serializer->writeSingleObject<IArrayOfObjects>(keys.m_nodes, m_nodes);
}

// The two instantiations the header promises with extern template; their code is generated here.
template class AnimationAction<float>;
template class AnimationAction<double>;

}  // namespace vek
