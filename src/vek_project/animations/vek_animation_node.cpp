/*
 * Implements the key tracks of one animated node: position, rotation and scale keys, plus a GUID
 * reference and a name for the node. Interpolation is kept beside the keys in two small tables of
 * time and mode, one for positions and one for rotations, in which a missing entry means linear.
 * Replacing a whole track through its setter clears the matching table, while edits through the
 * mutable getters leave it alone. All tracks and tables are stored as record arrays, read and
 * written in the same order.
 */
#include "vek_project/animations/vek_animation_node.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/math/vek_number_class_identity.h"
#include "vek_common/serialization/vek_record_array_serialization.h"
#include "vek_common/serialization/vek_record_fields.h"
#include "vek_project/elements/vek_guid_reference_fields.h"

#include <cfloat>

namespace vek {

namespace {

// Names in the stored form, used by both the reader and the writer; changing one cuts off data
// already written under it.
struct AnimationNodeFieldKeys {
    String m_nodeRef{"nodeRef"};
    String m_nodeName{"nodeName"};
    String m_positionKeys{"positionKeys"};
    String m_rotationKeys{"rotationKeys"};
    String m_scaleKeys{"scaleKeys"};
    String m_positionInterpolation{"positionInterpolation"};
    String m_rotationInterpolation{"rotationInterpolation"};
};

// One set for both number types, built when a node is first read or written.
const AnimationNodeFieldKeys& animationNodeFieldKeys()
{
    static const AnimationNodeFieldKeys s_keys;
    return s_keys;
}

// The entry of p_table for exactly p_time, or the table's size.
size_t vek_findInterpolationEntry(const Array<Vector2<double>>& p_table, double p_time)
{
    for (size_t index = 0; index < p_table.getSize(); ++index) {
        // Compares exactly, without tolerance: an entry set at 0.3 is not found for 0.1 + 0.2. The
        // search is linear because new entries are appended in the order they are set, not sorted
        // by time.
        if (p_table.m_data[index].x == p_time) {
            return index;
        }
    }
    return p_table.getSize();
}

// Used for key tracks and interpolation tables alike. An empty track is still written, with count
// 0, and the object-member flag is passed on in the header pass alone.
template <typename R>
bool_t vek_writeKeyTrack(ISerializer* p_serializer, const String& p_name, Array<R>& p_records, bool_t p_header,
                         bool_t& p_hasObjectMembers)
{
    const uint32_t count = static_cast<uint32_t>(p_records.getSize());
    if (p_header) {
        return p_serializer->writeHeaderMultipleRecords(p_name, count, p_records.m_data, p_hasObjectMembers);
    }
    return p_serializer->writeMultipleRecords(p_name, count, p_records.m_data);
}

// Whether the field was present is not passed on; the caller gets just the reader's result.
template <typename R>
bool_t vek_readKeyTrack(IDeserializer* p_deserializer, const String& p_name, Array<R>& p_records)
{
    bool_t exists = 0;
    return p_deserializer->readMultipleRecords(p_name, exists, p_records);
}

}  // namespace

// The private part: the node's steps.
template <typename T>
class AnimationNodePrivatePart final : public SerializableClassPart<AnimationNode<T>, AnimationNodeReserved<T>> {
public:
    using SerializableClassPart<AnimationNode<T>, AnimationNodeReserved<T>>::SerializableClassPart;
};

// The fields here are objects that set themselves up, so init_Backwards has nothing left to do,
// unlike in the animation and action classes.
template <typename T>
AnimationNode<T>::AnimationNode() : WObject(), m_nodeRef(), m_nodeName(), m_reservedAnimationNode(nullptr)
{
    WObject::initObjectInterface();
    m_reservedAnimationNode = new AnimationNodePrivatePart<T>(this);
    init_Backwards();
}

// The tracks are emptied before the private part is destroyed.
template <typename T>
AnimationNode<T>::~AnimationNode()
{
    release_Backwards();
    m_reservedAnimationNode->destroy();
}

template <typename T>
AnimationNodeReserved<T>* AnimationNode<T>::getAnimationNodeReserved()
{
    return m_reservedAnimationNode;
}

// The same GUID for float and double, so it cannot tell which T a node has; the class name can.
template <typename T>
const GUID_t& AnimationNode<T>::getClassGUIDOf()
{
    return VEK_ANIMATION_NODE_CLASS_GUID;
}

// Each instantiation has its own static, so the float and double names do not mix.
template <typename T>
const String& AnimationNode<T>::getClassName() const
{
    static const String s_className(vek_buildValueTypeName("AnimationNode", ValueElement<T>::kWord));
    return s_className;
}

template <typename T>
const GUID_t& AnimationNode<T>::getClassGUID() const
{
    return VEK_ANIMATION_NODE_CLASS_GUID;
}

// Has to accept the same GUIDs as queryInterface below, or a caller could be promised an interface
// it then does not get.
template <typename T>
bool_t AnimationNode<T>::findClassGUID(const GUID_t& p_guid) const
{
    if (p_guid == VEK_ANIMATION_NODE_CLASS_GUID || p_guid == VEK_ANIMATION_NODE_INTERPOLATION_CLASS_GUID) {
        return 1;
    }
    return WObject::findClassGUID(p_guid);
}

// The object answers for two interfaces. The cast to the one asked for comes before the pointer
// becomes an IObject, because the two bases may lie at different addresses. No reference is added
// for these two GUIDs.
template <typename T>
IObject* AnimationNode<T>::queryInterface(const GUID_t& p_guid)
{
    if (p_guid == VEK_ANIMATION_NODE_CLASS_GUID) {
        return static_cast<IAnimationNode<T>*>(this);
    }
    if (p_guid == VEK_ANIMATION_NODE_INTERPOLATION_CLASS_GUID) {
        return static_cast<IAnimationNodeInterpolation*>(this);
    }
    return WObject::queryInterface(p_guid);
}

VEK_DEFINE_NUMBER_CLASS_TYPE(AnimationNode)
VEK_DEFINE_NUMBER_CLASS_CLEARING_AND_COPYING(AnimationNode, WObject)
VEK_DEFINE_NUMBER_CLASS_SERIALIZED(AnimationNode)

template <typename T>
void AnimationNode<T>::init_Backwards()
{
}

// A new field needs a line here as well as in copying, reading and writing; otherwise a cleared
// node would keep its old value.
template <typename T>
void AnimationNode<T>::release_Backwards()
{
    m_nodeRef.clear();
    m_nodeName.clear();
    m_positionKeys.clear();
    m_rotationKeys.clear();
    m_scaleKeys.clear();
    m_positionInterpolation.clear();
    m_rotationInterpolation.clear();
}

// The reference takes the GUID only.
template <typename T>
void AnimationNode<T>::copy_Backwards(const AnimationNode* p_src)
{
    VEK_ASSERT(p_src != NULL);
    WObject::copy_This(p_src);
    m_nodeRef = p_src->m_nodeRef;
    m_nodeName = p_src->m_nodeName;
    m_positionKeys.copy(p_src->m_positionKeys);
    m_rotationKeys.copy(p_src->m_rotationKeys);
    m_scaleKeys.copy(p_src->m_scaleKeys);
    // The choices refer to keys by time, so they have to be copied together with the tracks, or
    // the copy would play linear throughout.
    m_positionInterpolation.copy(p_src->m_positionInterpolation);
    m_rotationInterpolation.copy(p_src->m_rotationInterpolation);
}

template <typename T>
void AnimationNode<T>::collectResourceGUIDReferences(bool_t p_recursive,
                                                     HashMultiSet<String, GUID_t>& p_references) const
{
    WObject::collectResourceGUIDReferences(p_recursive, p_references);
}

// m_nodeRef is not added to the list; it takes part in the replacing walk below.
template <typename T>
void AnimationNode<T>::collectGUIDsWhereAvailable(bool_t p_recursive, List<GUID_t>& p_guids) const
{
    WObject::collectGUIDsWhereAvailable(p_recursive, p_guids);
}

// The reference is looked up in the same GUID map as the base's own data, so a node keeps pointing
// at its target when that target's GUID is replaced.
template <typename T>
void AnimationNode<T>::replaceGUIDsWhereAvailable(bool_t p_recursive, HashMap<GUID_t, GUID_t>& p_guids)
{
    WObject::replaceGUIDsWhereAvailable(p_recursive, p_guids);
    vek_replaceReferenceGUID(m_nodeRef, p_guids);
}

template <typename T>
VariableReference* AnimationNode<T>::getVariableReferenceByPath(const String& p_path)
{
    return WObject::getVariableReferenceByPath(p_path);
}

template <typename T>
bool_t AnimationNode<T>::setVariableValueByPath(const String& p_path, VariableValue* p_value)
{
    return WObject::setVariableValueByPath(p_path, p_value);
}

// ---- reference, name, tracks

template <typename T>
const ObjectGUIDReference& AnimationNode<T>::getNodeRef()
{
    return m_nodeRef;
}

// Hands out the field itself: changes take effect at once, and the reference is valid as long as
// the node lives.
template <typename T>
ObjectGUIDReference& AnimationNode<T>::getMutableNodeRef()
{
    return m_nodeRef;
}

template <typename T>
void AnimationNode<T>::setNodeRef(const ObjectGUIDReference& p_reference)
{
    // The qualified call fixes which assignment runs: that of ObjectGUIDReference itself, with no
    // virtual dispatch.
    m_nodeRef.ObjectGUIDReference::operator=(p_reference);
}

template <typename T>
const String& AnimationNode<T>::getNodeName() const
{
    return m_nodeName;
}

template <typename T>
void AnimationNode<T>::setNodeName(const String& p_name)
{
    m_nodeName = p_name;
}

template <typename T>
const Array<AnimationPositionKey<T>>& AnimationNode<T>::getPositionKeys()
{
    return m_positionKeys;
}

// Edits made here leave the interpolation table alone. If a key with a step entry moves from 100
// to 120, the entry stays at 100 and the moved key reads as linear.
template <typename T>
Array<AnimationPositionKey<T>>& AnimationNode<T>::getMutablePositionKeys()
{
    return m_positionKeys;
}

// A new track drops the track's interpolation choices (the node's own track
// stays as it is).
template <typename T>
void AnimationNode<T>::setPositionKeys(const Array<AnimationPositionKey<T>>& p_keys)
{
    m_positionKeys.copy(p_keys);
    // Entries are matched by time alone. A step choice at 500 from the old track would otherwise
    // apply to a new key that happens to lie at 500.
    m_positionInterpolation.clear();
}

template <typename T>
const Array<AnimationRotationKey<T>>& AnimationNode<T>::getRotationKeys()
{
    return m_rotationKeys;
}

template <typename T>
Array<AnimationRotationKey<T>>& AnimationNode<T>::getMutableRotationKeys()
{
    return m_rotationKeys;
}

// Clears the rotation choices and leaves those of the position track in place.
template <typename T>
void AnimationNode<T>::setRotationKeys(const Array<AnimationRotationKey<T>>& p_keys)
{
    m_rotationKeys.copy(p_keys);
    m_rotationInterpolation.clear();
}

template <typename T>
const Array<AnimationScaleKey<T>>& AnimationNode<T>::getScaleKeys()
{
    return m_scaleKeys;
}

template <typename T>
Array<AnimationScaleKey<T>>& AnimationNode<T>::getMutableScaleKeys()
{
    return m_scaleKeys;
}

// The scale track has no interpolation choices.
template <typename T>
void AnimationNode<T>::setScaleKeys(const Array<AnimationScaleKey<T>>& p_keys)
{
    m_scaleKeys.copy(p_keys);
}

// ---- interpolation

template <typename T>
AnimationInterpolationEnum AnimationNode<T>::getInterpolation(bool_t p_position, double p_time) const
{
    // The flag picks one of two tables: nonzero for position, 0 for rotation. Scale keys cannot be
    // asked about here.
    const Array<Vector2<double>>& table = p_position ? m_positionInterpolation : m_rotationInterpolation;
    const size_t found = vek_findInterpolationEntry(table, p_time);
    // No entry is the normal case for linear, since setInterpolation does not store that mode.
    if (found == table.getSize()) {
        return VEK_ANIMATION_INTERPOLATION_LINEAR;
    }
    // Modes are kept as doubles and may come straight from stored data, so other values have to be
    // expected: 1.5 or 3.0 falls through to linear.
    const double mode = table.m_data[found].y;
    if (mode == 1.0) {
        return VEK_ANIMATION_INTERPOLATION_STEP;
    }
    if (mode == 2.0) {
        return VEK_ANIMATION_INTERPOLATION_SMOOTH;
    }
    return VEK_ANIMATION_INTERPOLATION_LINEAR;
}

// Keeps one entry per time. Mode 1 at 500 appends (500, 1), mode 2 at 500 then changes it to (500,
// 2), and linear at 500 erases it. The time is not compared with the track's keys, so a choice may
// be set before its key exists.
template <typename T>
bool_t AnimationNode<T>::setInterpolation(bool_t p_position, uint32_t p_mode, double p_time)
{
    // Written as a negated range so that NaN is refused too, as its comparisons are false. A NaN
    // entry could not be found again, because NaN does not equal itself. The upper bound keeps out
    // infinity.
    if (!(p_time >= 0.0 && p_time <= DBL_MAX) || p_mode > VEK_ANIMATION_INTERPOLATION_SMOOTH) {
        return 0;
    }
    Array<Vector2<double>>& table = p_position ? m_positionInterpolation : m_rotationInterpolation;
    const size_t found = vek_findInterpolationEntry(table, p_time);
    if (found < table.getSize()) {
        if (p_mode == VEK_ANIMATION_INTERPOLATION_LINEAR) {
            return table.erase(found, 1, 0);
        }
        // The enum's number is stored as it is, while getInterpolation tests for 1.0 and 2.0. The
        // enum values for step and smooth therefore have to remain 1 and 2.
        table.m_data[found].y = static_cast<double>(p_mode);
        return 1;
    }
    // Linear without an entry is already the answer, so nothing is stored and the call still
    // succeeds.
    if (p_mode != VEK_ANIMATION_INTERPOLATION_LINEAR) {
        table.pushBack(Vector2<double>(p_time, static_cast<double>(p_mode)));
    }
    return 1;
}

// ---- stored form

template <typename T>
bool_t AnimationNode<T>::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    const AnimationNodeFieldKeys& keys = animationNodeFieldKeys();
    bool_t exists = 0;
    // Follows the writer's field order and stops at the first failure, leaving what was read so
    // far in place. The interpolation tables are taken as stored, without the checks of
    // setInterpolation.
    return WObject::readSerialized_This(p_deserializer) &&
           vek_readNestedValueField(p_deserializer, keys.m_nodeRef, m_nodeRef) &&
           p_deserializer->readSingleStringVariable(keys.m_nodeName, exists, m_nodeName, nullptr) &&
           vek_readKeyTrack(p_deserializer, keys.m_positionKeys, m_positionKeys) &&
           vek_readKeyTrack(p_deserializer, keys.m_rotationKeys, m_rotationKeys) &&
           vek_readKeyTrack(p_deserializer, keys.m_scaleKeys, m_scaleKeys) &&
           vek_readKeyTrack(p_deserializer, keys.m_positionInterpolation, m_positionInterpolation) &&
           vek_readKeyTrack(p_deserializer, keys.m_rotationInterpolation, m_rotationInterpolation);
}

template <typename T>
bool_t AnimationNode<T>::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                                  bool_t& p_hasObjectMembers)
{
    if (!WObject::writeSerialized_This(p_serializer, p_firstPass, p_header, p_hasObjectMembers)) {
        return 0;
    }
    // A node puts none of its own fields into the first text pass. Even the name, which an action
    // writes as an attribute there, follows in the second pass as an ordinary field.
    if (!p_header && p_firstPass && !p_serializer->isBinaryFormat()) {
        return 1;
    }
    const AnimationNodeFieldKeys& keys = animationNodeFieldKeys();
    // Another name for the caller's flag, not a copy, so what the helpers set reaches the caller.
    bool_t& flag = p_hasObjectMembers;
    if (!vek_writeGUIDReferenceField(p_serializer, keys.m_nodeRef, m_nodeRef, p_firstPass, p_header, flag)) {
        return 0;
    }
    const bool_t nameWritten =
        p_header ? p_serializer->writeHeaderSingleStringVariable(keys.m_nodeName, m_nodeName, flag)
                 : p_serializer->writeSingleStringVariable(keys.m_nodeName, m_nodeName, 0, nullptr);
    // Each track is written even when empty. The first failure skips the rest, and the order must
    // stay that of readSerialized_Backwards.
    return nameWritten && vek_writeKeyTrack(p_serializer, keys.m_positionKeys, m_positionKeys, p_header, flag) &&
           vek_writeKeyTrack(p_serializer, keys.m_rotationKeys, m_rotationKeys, p_header, flag) &&
           vek_writeKeyTrack(p_serializer, keys.m_scaleKeys, m_scaleKeys, p_header, flag) &&
           vek_writeKeyTrack(p_serializer, keys.m_positionInterpolation, m_positionInterpolation, p_header, flag) &&
           vek_writeKeyTrack(p_serializer, keys.m_rotationInterpolation, m_rotationInterpolation, p_header, flag);
}

// Matches the number types of the animation and action classes; the member definitions above are
// compiled for these two.
template class AnimationNode<float>;
template class AnimationNode<double>;

}  // namespace vek
