/*
 * Keeps the fields of a bone binding and carries them through copying, clearing, GUID replacement
 * and the serializer. Where the object base takes part, WObject does its share first and the
 * binding's own fields follow. The constructor attaches a private part that points back to the
 * binding and through which the label is reached. Reading and writing use the same keys in the
 * same order, so a change on one side needs its match on the other.
 */
#include "vek_project/meshes/vek_bone_binding_3d.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/math/vek_number_class_identity.h"
#include "vek_common/serialization/vek_record_array_serialization.h"
#include "vek_common/serialization/vek_record_fields.h"
#include "vek_project/elements/vek_guid_reference_fields.h"

namespace vek {

namespace {

struct BoneBindingFieldKeys {
    String m_offsetMatrix{"offsetMatrix"};
    String m_weights{"weights"};
    String m_nodeRef{"nodeRef"};
};

// Built on the first call and shared by both number types, since nothing here depends on T. C++
// makes this first initialisation thread-safe.
const BoneBindingFieldKeys& boneBindingFieldKeys()
{
    static const BoneBindingFieldKeys s_keys;
    return s_keys;
}

}  // namespace

// The private part: the label, then the binding's steps.
template <typename T>
class BoneBinding3DPrivatePart final : public SerializableClassPart<BoneBinding3D<T>, BoneBinding3DReserved<T>> {
public:
    using SerializableClassPart<BoneBinding3D<T>, BoneBinding3DReserved<T>>::SerializableClassPart;

    // The label lives in the binding itself, so the returned pointer is good only while the
    // binding exists.
    const String* getLabel() const override { return this->m_object->getLabel(); }
    void setLabel(const String& p_label) override { this->m_object->setLabel(p_label); }
};

template <typename T>
BoneBinding3D<T>::BoneBinding3D()
    : WObject(), m_offsetMatrix(), m_weights(), m_nodeRef(), m_label(), m_reservedBoneBinding3D(nullptr)
{
    WObject::initObjectInterface();
    m_reservedBoneBinding3D = new BoneBinding3DPrivatePart<T>(this);
    init_Backwards();
}

// Clears the fields first, then destroys the private part made in the constructor, which the
// binding holds through a plain pointer.
template <typename T>
BoneBinding3D<T>::~BoneBinding3D()
{
    release_Backwards();
    m_reservedBoneBinding3D->destroy();
}

template <typename T>
BoneBinding3DReserved<T>* BoneBinding3D<T>::getBoneBinding3DReserved()
{
    return m_reservedBoneBinding3D;
}

VEK_DEFINE_NUMBER_CLASS_IDENTITY(BoneBinding3D, WObject, IBoneBinding3D, VEK_BONE_BINDING_3D_CLASS_GUID)
VEK_DEFINE_NUMBER_CLASS_TYPE(BoneBinding3D)
VEK_DEFINE_NUMBER_CLASS_CLEARING_AND_COPYING(BoneBinding3D, WObject)
VEK_DEFINE_NUMBER_CLASS_SERIALIZED(BoneBinding3D)

template <typename T>
void BoneBinding3D<T>::init_Backwards()
{
}

// Puts the fields back to the state of a new binding; the member constructors give that same
// state, which is why init_Backwards has nothing to set. The label is cleared here although
// copy_Backwards leaves it alone.
template <typename T>
void BoneBinding3D<T>::release_Backwards()
{
    m_offsetMatrix = Matrix4x4<T>();
    m_weights.clear();
    m_nodeRef.clear();
    m_label.clear();
}

// The node reference takes the GUID only; the label stays the target's.
template <typename T>
void BoneBinding3D<T>::copy_Backwards(const BoneBinding3D* p_src)
{
    VEK_ASSERT(p_src != NULL);
    WObject::copy_This(p_src);
    m_offsetMatrix = p_src->m_offsetMatrix;
    m_weights.copy(p_src->m_weights);
    m_nodeRef = p_src->m_nodeRef;
}

// Adds nothing to what the object base collects: the node's GUID is not reported as a resource.
template <typename T>
void BoneBinding3D<T>::collectResourceGUIDReferences(bool_t p_recursive,
                                                     HashMultiSet<String, GUID_t>& p_references) const
{
    WObject::collectResourceGUIDReferences(p_recursive, p_references);
}

template <typename T>
void BoneBinding3D<T>::collectGUIDsWhereAvailable(bool_t p_recursive, List<GUID_t>& p_guids) const
{
    WObject::collectGUIDsWhereAvailable(p_recursive, p_guids);
}

template <typename T>
void BoneBinding3D<T>::replaceGUIDsWhereAvailable(bool_t p_recursive, HashMap<GUID_t, GUID_t>& p_guids)
{
    WObject::replaceGUIDsWhereAvailable(p_recursive, p_guids);
    // When a mesh and its skeleton get new GUIDs together, the binding must follow its node;
    // without this line it would still name the old GUID.
    vek_replaceReferenceGUID(m_nodeRef, p_guids);
}

template <typename T>
VariableReference* BoneBinding3D<T>::getVariableReferenceByPath(const String& p_path)
{
    return WObject::getVariableReferenceByPath(p_path);
}

template <typename T>
bool_t BoneBinding3D<T>::setVariableValueByPath(const String& p_path, VariableValue* p_value)
{
    return WObject::setVariableValueByPath(p_path, p_value);
}

template <typename T>
const Matrix4x4<T>& BoneBinding3D<T>::getOffsetMatrix() const
{
    return m_offsetMatrix;
}

// Edits through this reference go straight into the field, and the binding runs no code of its own
// when they happen. The same holds for the other mutable getters.
template <typename T>
Matrix4x4<T>& BoneBinding3D<T>::getMutableOffsetMatrix()
{
    return m_offsetMatrix;
}

template <typename T>
void BoneBinding3D<T>::setOffsetMatrix(const Matrix4x4<T>& p_matrix)
{
    m_offsetMatrix = p_matrix;
}

template <typename T>
const Array<BoneWeight<T>>& BoneBinding3D<T>::getWeights() const
{
    return m_weights;
}

template <typename T>
Array<BoneWeight<T>>& BoneBinding3D<T>::getMutableWeights()
{
    return m_weights;
}

// The weights become an owned copy of p_weights (power-of-two growth, the
// default allocator); given the binding's own array, they stay.
template <typename T>
void BoneBinding3D<T>::setWeights(const Array<BoneWeight<T>>& p_weights)
{
    m_weights.copy(p_weights);
}

template <typename T>
const ObjectGUIDReference& BoneBinding3D<T>::getNodeRef() const
{
    return m_nodeRef;
}

template <typename T>
ObjectGUIDReference& BoneBinding3D<T>::getMutableNodeRef()
{
    return m_nodeRef;
}

template <typename T>
void BoneBinding3D<T>::setNodeRef(const ObjectGUIDReference& p_node)
{
    // The qualified call assigns only the ObjectGUIDReference part of the typed reference, so
    // nothing here checks that p_node names an IElement3D<T>.
    m_nodeRef.ObjectGUIDReference::operator=(p_node);
}

// Each field optional; the weights grow with the items read, absent items
// closing up.
template <typename T>
bool_t BoneBinding3D<T>::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    const BoneBindingFieldKeys& keys = boneBindingFieldKeys();
    bool_t exists = 0;
    // The steps stop at the first failure, and fields read before it keep their new values. The
    // exists flag is filled but not looked at, because the weights may be absent.
    return WObject::readSerialized_This(p_deserializer) &&
           vek_readNestedValueField(p_deserializer, keys.m_offsetMatrix, m_offsetMatrix) &&
           p_deserializer->readMultipleRecords(keys.m_weights, exists, m_weights) &&
           vek_readNestedValueField(p_deserializer, keys.m_nodeRef, m_nodeRef);
}

// None of the fields is an attribute: a text encoding's first run writes
// only the object base's.
template <typename T>
bool_t BoneBinding3D<T>::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                                  bool_t& p_hasObjectMembers)
{
    if (!WObject::writeSerialized_This(p_serializer, p_firstPass, p_header, p_hasObjectMembers)) {
        return 0;
    }
    const BoneBindingFieldKeys& keys = boneBindingFieldKeys();
    if (!vek_writeNestedValueField(p_serializer, keys.m_offsetMatrix, Matrix4x4<T>::getClassNameStatic(),
                                   m_offsetMatrix, p_firstPass, p_header, p_hasObjectMembers)) {
        return 0;
    }
    const uint32_t count = static_cast<uint32_t>(m_weights.getSize());
    // A header run hands over the weights in either format. A value run writes them when it is not
    // the first or the format is binary: text with p_firstPass set skips them and leaves them to a
    // later run, while binary writes them at once.
    if (p_header) {
        if (!p_serializer->writeHeaderMultipleRecords(keys.m_weights, count, m_weights.m_data, p_hasObjectMembers)) {
            return 0;
        }
    } else if ((!p_firstPass || p_serializer->isBinaryFormat()) &&
               !p_serializer->writeMultipleRecords(keys.m_weights, count, m_weights.m_data)) {
        return 0;
    }
    return vek_writeGUIDReferenceField(p_serializer, keys.m_nodeRef, m_nodeRef, p_firstPass, p_header,
                                       p_hasObjectMembers);
}

// The header declares both as extern templates, so their code has to be generated here; another
// number type would need its own line.
template class BoneBinding3D<float>;
template class BoneBinding3D<double>;

}  // namespace vek
