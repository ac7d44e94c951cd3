#include "vek_project/elements/vek_element_2d.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/math/vek_value_type.h"
#include "vek_common/math/vek_vector3.h"
#include "vek_common/serialization/vek_record_fields.h"
#include "vek_common/elements/vek_element_enum_names.h"
#include "vek_common/typeinfo/vek_type_codes.h"

namespace vek {

// The 2D element's private part: the layout results the engines write, and
// the steps of the 2D class level.
template <typename T>
class Element2DPrivatePart final : public Element2DReserved<T> {
public:
    using Element2DReserved<T>::Element2DReserved;

    void destroy() override { delete this; }
    void init_This() override { this->m_object->init_Backwards(); }
    void release_This() override { this->m_object->release_Backwards(); }
    void copy_This(const IObject* p_src) override
    {
        this->m_object->copy_Backwards(vek_classObjectOf<Element2D<T>>(p_src));
    }
    bool_t readSerialized_This(IDeserializer* p_deserializer) override
    {
        return this->m_object->readSerialized_Backwards(p_deserializer);
    }
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                bool_t& p_hasObjectMembers, bool_t p_withoutNodes) override
    {
        return this->m_object->writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers,
                                                         p_withoutNodes);
    }

#define VEK_ELEMENT_2D_PART_MEMBER(p_type, p_name, p_member)                        \
    const p_type& get##p_name() override { return this->m_object->p_member; }       \
    p_type& getMutable##p_name() override { return this->m_object->p_member; }      \
    void set##p_name(const p_type& p_value) override { this->m_object->p_member = p_value; }
    VEK_ELEMENT_2D_PART_MEMBER(Matrix3x3<T>, SolvedMatrix, m_solvedMatrix)
    VEK_ELEMENT_2D_PART_MEMBER(Rect<T>, SolvedParentRect, m_solvedParentRect)
    VEK_ELEMENT_2D_PART_MEMBER(Rect<T>, SolvedRect, m_solvedRect)
    VEK_ELEMENT_2D_PART_MEMBER(Vector2<T>, SolvedOrigin, m_solvedOrigin)
    VEK_ELEMENT_2D_PART_MEMBER(Rect<T>, ContentRect, m_contentRect)
    VEK_ELEMENT_2D_PART_MEMBER(Rect<T>, ChildrenContentRect, m_childrenContentRect)
    VEK_ELEMENT_2D_PART_MEMBER(Rect<T>, ResourceRect, m_resourceRect)
    VEK_ELEMENT_2D_PART_MEMBER(Matrix3x3<T>, SolvedRenderMatrix, m_solvedRenderMatrix)
    VEK_ELEMENT_2D_PART_MEMBER(T, SolvedDisplayScaling, m_solvedDisplayScaling)
#undef VEK_ELEMENT_2D_PART_MEMBER

    IElement2D<T>* getPreviousElement() override { return this->m_object->m_previousElement; }
    void setPreviousElement(IElement2D<T>* p_element) override { this->m_object->m_previousElement = p_element; }
};

namespace {

// Whether p_ancestor is p_node's parent, grandparent, ... (compared as whole
// objects, so a wrapper and the class it holds count as one).
bool_t vek_isElement2DAncestorOf(const IObject* p_ancestor, ITreeNodeListOfObjects* p_node)
{
    const void* ancestor = dynamic_cast<const void*>(p_ancestor);
    ITreeNodeListOfObjects* current = p_node->getParent(1);
    while (current != nullptr) {
        if (dynamic_cast<const void*>(current) == ancestor) {
            current->release();
            return 1;
        }
        ITreeNodeListOfObjects* next = current->getParent(1);
        current->release();
        current = next;
    }
    return 0;
}

}  // namespace

// Lifetime and identity.

template <typename T>
Element2D<T>::Element2D() : Element(), m_reservedElement2D(nullptr)
{
    m_reservedElement2D = new Element2DPrivatePart<T>(this);
    init_Backwards();
}

template <typename T>
Element2D<T>::~Element2D()
{
    release_Backwards();
    m_reservedElement2D->destroy();
}

template <typename T>
const GUID_t& Element2D<T>::getClassGUIDOf()
{
    return VEK_ELEMENT_2D_CLASS_GUID;
}

template <typename T>
const String& Element2D<T>::getClassName() const
{
    static const String s_className(vek_buildValueTypeName("Element2D", ValueElement<T>::kWord));
    return s_className;
}

template <typename T>
const GUID_t& Element2D<T>::getClassGUID() const
{
    return VEK_ELEMENT_2D_CLASS_GUID;
}

template <typename T>
bool_t Element2D<T>::findClassGUID(const GUID_t& p_guid) const
{
    return p_guid == VEK_ELEMENT_2D_CLASS_GUID ? 1 : Element::findClassGUID(p_guid);
}

template <typename T>
IObject* Element2D<T>::queryInterface(const GUID_t& p_guid)
{
    if (p_guid == VEK_ELEMENT_2D_CLASS_GUID) {
        return static_cast<IElement2D<T>*>(this);
    }
    return Element::queryInterface(p_guid);
}

template <typename T>
const String& Element2D<T>::getTypeName() const
{
    static const String s_typeName(ValueElement<T>::kWord);
    return s_typeName;
}

template <typename T>
VariableTypeEnum Element2D<T>::getTypeVariableType() const
{
    return vek_getVariableType(static_cast<const T*>(nullptr));
}

template <typename T>
size_t Element2D<T>::getTypeSize() const
{
    return sizeof(T);
}

template <typename T>
Element2DReserved<T>* Element2D<T>::getElement2DReserved()
{
    return m_reservedElement2D;
}

// Clearing and copying.

template <typename T>
void Element2D<T>::clear()
{
    release_Backwards();
    Element::clear();
    init_Backwards();
}

// A source that is this element's ancestor or descendant would be changed
// (or freed) by the clear: a clone of it taken first is copied instead.
template <typename T>
void Element2D<T>::copyFromSameClass(const IObject* p_src)
{
    const Element2D* source = vek_classObjectOf<Element2D>(p_src);
    VEK_ASSERT(source != NULL);
    if (source == this) {
        return;
    }
    Element2D* mutableSource = const_cast<Element2D*>(source);
    IObject* top = getTopLevelInterface();
    IObject* sourceTop = mutableSource->getTopLevelInterface();
    ITreeNodeListOfObjects* sourceNode = dynamic_cast<ITreeNodeListOfObjects*>(sourceTop);
    ITreeNodeListOfObjects* thisNode = dynamic_cast<ITreeNodeListOfObjects*>(top);
    const bool_t related = (sourceNode != nullptr && vek_isElement2DAncestorOf(top, sourceNode)) ||
                           (thisNode != nullptr && vek_isElement2DAncestorOf(sourceTop, thisNode));
    if (!related) {
        clear();
        copy_Backwards(source);
        return;
    }
    IObject* snapshot = sourceTop->clone();
    const Element2D* snapshotElement = vek_classObjectOf<Element2D>(snapshot);
    VEK_ASSERT(snapshotElement != NULL);
    clear();
    copy_Backwards(snapshotElement);
    snapshot->release();
}

template <typename T>
IObject* Element2D<T>::clone()
{
    Element2D* element = new Element2D();
    element->copyFromSameClass(this);
    return element;
}

template <typename T>
void Element2D<T>::init_Backwards()
{
    m_stretchToBoundary = 0;
    m_fitToResourceWidth = VEK_FIT_TO_RESOURCE_NONE;
    m_fitToResourceHeight = VEK_FIT_TO_RESOURCE_NONE;
    m_clipContent = 0;
    m_parentTransform = 1;
    m_integerPixels = 1;
    m_displayScalingWidth = 1;
    m_displayScalingHeight = 1;
    m_animationState.init();
    m_updateFlag = 1;
    m_graphicsUpdateNeeded = 1;
    m_transformUpdated = 0;
    m_solvedDisplayScaling = T(1);
    m_previousElement = nullptr;
}

template <typename T>
void Element2D<T>::release_Backwards()
{
    m_transform = Transform2D<T>();
    m_boundary = ExtRect<T>();
    m_offsetRect = Rect<T>();
    m_hConstraintPrev.clear();
    m_vConstraintPrev.clear();
    m_hConstraintNext.clear();
    m_vConstraintNext.clear();
    m_animationState.release();
    m_solvedMatrix = Matrix3x3<T>();
    m_solvedParentRect = Rect<T>();
    m_solvedRect = Rect<T>();
    m_solvedOrigin = Vector2<T>();
    m_contentRect = Rect<T>();
    m_childrenContentRect = Rect<T>();
    m_resourceRect = Rect<T>();
    m_solvedRenderMatrix = Matrix3x3<T>();
}

// The links take the source's GUIDs only: the copy's siblings are others.
template <typename T>
void Element2D<T>::copy_Backwards(const Element2D* p_src)
{
    VEK_ASSERT(p_src != NULL);
    Element::copy_Backwards(p_src);
    m_transform = p_src->m_transform;
    m_boundary = p_src->m_boundary;
    m_offsetRect = p_src->m_offsetRect;
    m_stretchToBoundary = p_src->m_stretchToBoundary;
    m_fitToResourceWidth = p_src->m_fitToResourceWidth;
    m_fitToResourceHeight = p_src->m_fitToResourceHeight;
    m_clipContent = p_src->m_clipContent;
    m_parentTransform = p_src->m_parentTransform;
    m_integerPixels = p_src->m_integerPixels;
    m_displayScalingWidth = p_src->m_displayScalingWidth;
    m_displayScalingHeight = p_src->m_displayScalingHeight;
    m_hConstraintPrev = p_src->m_hConstraintPrev;
    m_vConstraintPrev = p_src->m_vConstraintPrev;
    m_hConstraintNext = p_src->m_hConstraintNext;
    m_vConstraintNext = p_src->m_vConstraintNext;
    m_animationState.copy(p_src->m_animationState);
    m_solvedParentRect = p_src->m_solvedParentRect;
    m_solvedRect = p_src->m_solvedRect;
    m_solvedOrigin = p_src->m_solvedOrigin;
}

// GUID walks: the links and the animation are not visited, except that a
// replacement rewrites the links' GUIDs.

template <typename T>
void Element2D<T>::collectResourceGUIDReferences(bool_t p_recursive,
                                                 HashMultiSet<String, GUID_t>& p_references) const
{
    Element::collectResourceGUIDReferences(p_recursive, p_references);
}

template <typename T>
void Element2D<T>::collectGUIDsWhereAvailable(bool_t p_recursive, List<GUID_t>& p_guids) const
{
    Element::collectGUIDsWhereAvailable(p_recursive, p_guids);
}

template <typename T>
void Element2D<T>::replaceGUIDsWhereAvailable(bool_t p_recursive, HashMap<GUID_t, GUID_t>& p_guids)
{
    Element::replaceGUIDsWhereAvailable(p_recursive, p_guids);
    ObjectGUIDReference* links[4] = {&m_hConstraintPrev, &m_vConstraintPrev, &m_hConstraintNext,
                                     &m_vConstraintNext};
    for (ObjectGUIDReference* link : links) {
        if (link->getGUID() == GUID_t{}) {
            continue;
        }
        HashMap<GUID_t, GUID_t>::iterator it = p_guids.find(link->getGUID());
        if (it != p_guids.end()) {
            link->setGUID(it->m_second);
        }
    }
}

// Members by path.

template <typename T>
VariableReference* Element2D<T>::getVariableReferenceByPath(const String& p_path)
{
    static const char* const s_names[11] = {"transform",     "boundary",           "stretchToBoundary",
                                            "clipContent",   "parentTransform",    "integerPixels",
                                            "displayScalingWidth", "displayScalingHeight", "solvedRect",
                                            "solvedOrigin",  "contentRect"};
    static HashMap<String, uint32_t>* const s_map = vek_createNameIndexMap(11, s_names);
    String rest;
    uint32_t arrayIndex = VEK_NAME_INDEX_NOT_FOUND;
    const uint32_t index = vek_findMemberIndexByPath(p_path, *s_map, rest, arrayIndex);
    if (index == VEK_NAME_INDEX_NOT_FOUND || arrayIndex != VEK_NAME_INDEX_NOT_FOUND) {
        return Element::getVariableReferenceByPath(p_path);
    }
    bool_t* flags[6] = {&m_stretchToBoundary, &m_clipContent,         &m_parentTransform,
                        &m_integerPixels,     &m_displayScalingWidth, &m_displayScalingHeight};
    switch (index) {
    case 0:
        return rest.isEmpty() ? nullptr : m_transform.getVariableReferenceByPath(rest);
    case 1:
        return rest.isEmpty() ? vek_createMemberReference(vek_getVariableType(&m_boundary), &m_boundary)
                              : m_boundary.getVariableReferenceByPath(rest);
    case 8:
        return rest.isEmpty() ? vek_createMemberReference(vek_getVariableType(&m_solvedRect), &m_solvedRect)
                              : m_solvedRect.getVariableReferenceByPath(rest);
    case 9:
        return rest.isEmpty() ? vek_createMemberReference(vek_getVariableType(&m_solvedOrigin), &m_solvedOrigin)
                              : m_solvedOrigin.getVariableReferenceByPath(rest);
    case 10:
        return rest.isEmpty() ? vek_createMemberReference(vek_getVariableType(&m_contentRect), &m_contentRect)
                              : m_contentRect.getVariableReferenceByPath(rest);
    default:
        return rest.isEmpty() ? vek_createMemberReference(VEK_VARIABLE_UINT8, flags[index - 2]) : nullptr;
    }
}

template <typename T>
bool_t Element2D<T>::setVariableValueByPath(const String& p_path, VariableValue* p_value)
{
    return Element::setVariableValueByPath(p_path, p_value);
}

// Physics attribute: slot 1 only.

template <typename T>
IPhysicsAttribute* Element2D<T>::getPhysicsAttribute(uint32_t p_index)
{
    if (p_index != 1 || m_physicsAttributes == nullptr) {
        return nullptr;
    }
    return dynamic_cast<IPhysicsAttribute*>(m_physicsAttributes->get(1));
}

template <typename T>
void Element2D<T>::setPhysicsAttribute(uint32_t p_index, IPhysicsAttribute* p_attribute)
{
    if (p_index != 1) {
        return;
    }
    if (m_physicsAttributes == nullptr) {
        m_physicsAttributes = vek_createObject<IArrayOfObjects>();
        VEK_ASSERT(m_physicsAttributes != NULL);
    }
    m_physicsAttributes->replace(1, p_attribute);
}

// The links hold their siblings: dropping the objects lets a tree go.
template <typename T>
void Element2D<T>::releaseSurroundingReferences()
{
    Element::releaseSurroundingReferences();
    ObjectGUIDReference* links[4] = {&m_hConstraintPrev, &m_vConstraintPrev, &m_hConstraintNext,
                                     &m_vConstraintNext};
    for (ObjectGUIDReference* link : links) {
        if (link->getObject() != nullptr) {
            const GUID_t guid = link->getGUID();
            link->clear();
            link->setGUID(guid);
        }
    }
}

// Accessors.

#define VEK_ELEMENT_2D_VALUE_ACCESSORS(p_type, p_name, p_member)  \
    template <typename T>                                         \
    const p_type& Element2D<T>::get##p_name()                     \
    {                                                             \
        return p_member;                                          \
    }                                                             \
    template <typename T>                                         \
    p_type& Element2D<T>::getMutable##p_name()                    \
    {                                                             \
        return p_member;                                          \
    }                                                             \
    template <typename T>                                         \
    void Element2D<T>::set##p_name(const p_type& p_value)         \
    {                                                             \
        p_member = p_value;                                       \
    }
VEK_ELEMENT_2D_VALUE_ACCESSORS(Transform2D<T>, Transform, m_transform)
VEK_ELEMENT_2D_VALUE_ACCESSORS(ExtRect<T>, Boundary, m_boundary)
VEK_ELEMENT_2D_VALUE_ACCESSORS(Rect<T>, OffsetRect, m_offsetRect)
// A link set from another takes its GUID only, with the relocation flag set.
VEK_ELEMENT_2D_VALUE_ACCESSORS(ObjectGUIDReference, HConstraintPrev, m_hConstraintPrev)
VEK_ELEMENT_2D_VALUE_ACCESSORS(ObjectGUIDReference, VConstraintPrev, m_vConstraintPrev)
VEK_ELEMENT_2D_VALUE_ACCESSORS(ObjectGUIDReference, HConstraintNext, m_hConstraintNext)
VEK_ELEMENT_2D_VALUE_ACCESSORS(ObjectGUIDReference, VConstraintNext, m_vConstraintNext)
#undef VEK_ELEMENT_2D_VALUE_ACCESSORS

#define VEK_ELEMENT_2D_PLAIN_ACCESSORS(p_type, p_getter, p_setter, p_member) \
    template <typename T>                                                    \
    p_type Element2D<T>::p_getter()                                          \
    {                                                                        \
        return static_cast<p_type>(p_member);                                \
    }                                                                        \
    template <typename T>                                                    \
    void Element2D<T>::p_setter(p_type p_value)                              \
    {                                                                        \
        p_member = p_value;                                                  \
    }
VEK_ELEMENT_2D_PLAIN_ACCESSORS(bool_t, isStretchToBoundary, setStretchToBoundary, m_stretchToBoundary)
VEK_ELEMENT_2D_PLAIN_ACCESSORS(FitToResourceEnum, getFitToResourceWidth, setFitToResourceWidth, m_fitToResourceWidth)
VEK_ELEMENT_2D_PLAIN_ACCESSORS(FitToResourceEnum, getFitToResourceHeight, setFitToResourceHeight,
                               m_fitToResourceHeight)
VEK_ELEMENT_2D_PLAIN_ACCESSORS(bool_t, isClipContent, setClipContent, m_clipContent)
VEK_ELEMENT_2D_PLAIN_ACCESSORS(bool_t, isParentTransform, setParentTransform, m_parentTransform)
VEK_ELEMENT_2D_PLAIN_ACCESSORS(bool_t, isIntegerPixels, setIntegerPixels, m_integerPixels)
VEK_ELEMENT_2D_PLAIN_ACCESSORS(bool_t, isDisplayScalingWidth, setDisplayScalingWidth, m_displayScalingWidth)
VEK_ELEMENT_2D_PLAIN_ACCESSORS(bool_t, isDisplayScalingHeight, setDisplayScalingHeight, m_displayScalingHeight)
VEK_ELEMENT_2D_PLAIN_ACCESSORS(bool_t, getUpdateFlag, setUpdateFlag, m_updateFlag)
VEK_ELEMENT_2D_PLAIN_ACCESSORS(bool_t, isGraphicsUpdateNeeded, setGraphicsUpdateNeeded, m_graphicsUpdateNeeded)
VEK_ELEMENT_2D_PLAIN_ACCESSORS(bool_t, isTransformUpdated, setTransformUpdated, m_transformUpdated)
#undef VEK_ELEMENT_2D_PLAIN_ACCESSORS

// The animation state's operations.
#define VEK_ELEMENT_2D_ANIMATION_FORWARDER(p_ret, p_name, p_params, p_args, p_qual) \
    template <typename T>                                                           \
    p_ret Element2D<T>::p_name p_params p_qual                                      \
    {                                                                               \
        return m_animationState.p_name p_args;                                      \
    }
VEK_I_ELEMENT_ANIMATION_OPERATIONS(VEK_ELEMENT_2D_ANIMATION_FORWARDER)
#undef VEK_ELEMENT_2D_ANIMATION_FORWARDER

// Positions: (x, y, 1) through the solved matrix, divided by the third
// component.
template <typename T>
Vector2<T> Element2D<T>::convertLocalToScenePosition(const Vector2<T>& p_position) const
{
    const Vector3<T> scene = m_solvedMatrix * Vector3<T>(p_position.x, p_position.y, T(1));
    return Vector2<T>(scene.x / scene.z, scene.y / scene.z);
}

template <typename T>
Vector2<T> Element2D<T>::convertSceneToLocalPosition(const Vector2<T>& p_position) const
{
    Matrix3x3<T> inverse(m_solvedMatrix);
    inverse.invert();
    const Vector3<T> local = inverse * Vector3<T>(p_position.x, p_position.y, T(1));
    return Vector2<T>(local.x / local.z, local.y / local.z);
}

// Serialization.

namespace {

// The keys of the stored fields, in field order.
enum Element2DFieldEnum : uint32_t {
    VEK_ELEMENT_2D_FIELD_TRANSFORM,
    VEK_ELEMENT_2D_FIELD_BOUNDARY,
    VEK_ELEMENT_2D_FIELD_OFFSET_RECT,
    VEK_ELEMENT_2D_FIELD_STRETCH_TO_BOUNDARY,
    VEK_ELEMENT_2D_FIELD_FIT_TO_RESOURCE_WIDTH,
    VEK_ELEMENT_2D_FIELD_FIT_TO_RESOURCE_HEIGHT,
    VEK_ELEMENT_2D_FIELD_CLIP_CONTENT,
    VEK_ELEMENT_2D_FIELD_PARENT_TRANSFORM,
    VEK_ELEMENT_2D_FIELD_INTEGER_PIXELS,
    VEK_ELEMENT_2D_FIELD_DISPLAY_SCALING_WIDTH,
    VEK_ELEMENT_2D_FIELD_DISPLAY_SCALING_HEIGHT,
    VEK_ELEMENT_2D_FIELD_H_CONSTRAINT_PREV,
    VEK_ELEMENT_2D_FIELD_V_CONSTRAINT_PREV,
    VEK_ELEMENT_2D_FIELD_H_CONSTRAINT_NEXT,
    VEK_ELEMENT_2D_FIELD_V_CONSTRAINT_NEXT,
    VEK_ELEMENT_2D_FIELD_SOLVED_RECT,
    VEK_ELEMENT_2D_FIELD_COUNT
};

const String& vek_getElement2DField(Element2DFieldEnum p_field)
{
    static const String s_keys[VEK_ELEMENT_2D_FIELD_COUNT] = {
        String("transform"),           String("boundary"),
        String("offsetRect"),          String("stretchToBoundary"),
        String("fitToResourceWidth"),  String("fitToResourceHeight"),
        String("clipContent"),         String("parentTransform"),
        String("integerPixels"),       String("displayScalingWidth"),
        String("displayScalingHeight"), String("hConstraintPrev"),
        String("vConstraintPrev"),     String("hConstraintNext"),
        String("vConstraintNext"),     String("solvedRect")};
    return s_keys[p_field];
}

// One nested value (a value type or a link) in one writer call: its
// structure and declaration in the header pass, its fields in the value
// pass unless this is a text encoding's attribute pass. The value's own
// fields get a header flag of their own. A failing nested write still
// closes the field.
template <typename V>
bool_t vek_writeElement2DStructure(ISerializer* p_serializer, const String& p_key, const String& p_typeName,
                                   V& p_value, bool_t p_firstPass, bool_t p_header, bool_t& p_hasObjectMembers)
{
    if (p_header) {
        if (p_serializer->beginWriteHeaderStructure(p_typeName)) {
            const bool_t declared = p_value.writeSerialized(p_serializer, 1, p_hasObjectMembers);
            p_serializer->endWriteHeaderStructure();
            if (!declared) {
                return 0;
            }
        }
        return p_serializer->writeHeaderSingleVariable(p_key, VEK_RAW_TYPE_STRUCTURE, 0, p_typeName);
    }
    if (p_firstPass && !p_serializer->isBinaryFormat()) {
        return 1;
    }
    if (!p_serializer->beginWriteSingleVariable(p_key, 0)) {
        return 0;
    }
    bool_t valueFlag = 0;
    const bool_t written = p_value.writeSerialized(p_serializer, 0, valueFlag);
    p_serializer->endWriteSingleVariable();
    return written;
}

bool_t vek_writeElement2DBoolean(ISerializer* p_serializer, const String& p_key, bool_t p_value, bool_t p_firstPass,
                                 bool_t p_header, bool_t& p_hasObjectMembers)
{
    if (p_header) {
        return p_serializer->writeHeaderSingleBooleanVariable(p_key, p_value, p_hasObjectMembers);
    }
    if (p_firstPass && !p_serializer->isBinaryFormat()) {
        return 1;
    }
    return p_serializer->writeSingleBooleanVariable(p_key, p_value, 0);
}

// An enumeration member as one byte, by name in the text encodings.
bool_t vek_writeElement2DEnum(ISerializer* p_serializer, const String& p_key, uint32_t p_value,
                              ValueTextConverter<uint8_t> p_converter, bool_t p_firstPass, bool_t p_header,
                              bool_t& p_hasObjectMembers)
{
    const uint8_t value = static_cast<uint8_t>(p_value);
    if (p_header) {
        return p_serializer->writeHeaderSingleUInt8Variable(p_key, value, p_hasObjectMembers);
    }
    if (p_firstPass && !p_serializer->isBinaryFormat()) {
        return 1;
    }
    return p_serializer->writeSingleUInt8Variable(p_key, value, 0, 0, p_converter);
}

// A one-byte enumeration read into a 32-bit member: an absent field reads 0.
bool_t vek_readElement2DEnum(IDeserializer* p_deserializer, const String& p_key, uint32_t& p_member,
                             ValueTextConverter<uint8_t> p_converter)
{
    bool_t exists = 0;
    uint8_t value = 0;
    if (!p_deserializer->readSingleUInt8Variable(p_key, exists, value, p_converter)) {
        return 0;
    }
    p_member = value;
    return 1;
}

bool_t vek_readElement2DBoolean(IDeserializer* p_deserializer, const String& p_key, bool_t& p_member)
{
    bool_t exists = 0;
    return p_deserializer->readSingleBooleanVariable(p_key, exists, p_member);
}

}  // namespace

template <typename T>
bool_t Element2D<T>::readSerialized(IDeserializer* p_deserializer)
{
    clear();
    return readSerialized_Backwards(p_deserializer);
}

template <typename T>
bool_t Element2D<T>::writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_hasObjectMembers)
{
    if (p_serializer->isBinaryFormat()) {
        return writeSerialized_Backwards(p_serializer, 0, p_header, p_hasObjectMembers, 0);
    }
    if (!writeSerialized_Backwards(p_serializer, 1, p_header, p_hasObjectMembers, 0)) {
        return 0;
    }
    return writeSerialized_Backwards(p_serializer, 0, p_header, p_hasObjectMembers, 0);
}

// Expects a cleared element; stops at the first failing field.
template <typename T>
bool_t Element2D<T>::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    if (!Element::readSerialized_Backwards(p_deserializer)) {
        return 0;
    }
    return vek_readNestedValueField(p_deserializer, vek_getElement2DField(VEK_ELEMENT_2D_FIELD_TRANSFORM),
                                    m_transform) &&
           vek_readNestedValueField(p_deserializer, vek_getElement2DField(VEK_ELEMENT_2D_FIELD_BOUNDARY),
                                    m_boundary) &&
           vek_readNestedValueField(p_deserializer, vek_getElement2DField(VEK_ELEMENT_2D_FIELD_OFFSET_RECT),
                                    m_offsetRect) &&
           vek_readElement2DBoolean(p_deserializer, vek_getElement2DField(VEK_ELEMENT_2D_FIELD_STRETCH_TO_BOUNDARY),
                                    m_stretchToBoundary) &&
           vek_readElement2DEnum(p_deserializer, vek_getElement2DField(VEK_ELEMENT_2D_FIELD_FIT_TO_RESOURCE_WIDTH),
                                 m_fitToResourceWidth, &vek_convertFitToResourceEnum) &&
           vek_readElement2DEnum(p_deserializer, vek_getElement2DField(VEK_ELEMENT_2D_FIELD_FIT_TO_RESOURCE_HEIGHT),
                                 m_fitToResourceHeight, &vek_convertFitToResourceEnum) &&
           vek_readElement2DBoolean(p_deserializer, vek_getElement2DField(VEK_ELEMENT_2D_FIELD_CLIP_CONTENT),
                                    m_clipContent) &&
           vek_readElement2DBoolean(p_deserializer, vek_getElement2DField(VEK_ELEMENT_2D_FIELD_PARENT_TRANSFORM),
                                    m_parentTransform) &&
           vek_readElement2DBoolean(p_deserializer, vek_getElement2DField(VEK_ELEMENT_2D_FIELD_INTEGER_PIXELS),
                                    m_integerPixels) &&
           vek_readElement2DBoolean(p_deserializer,
                                    vek_getElement2DField(VEK_ELEMENT_2D_FIELD_DISPLAY_SCALING_WIDTH),
                                    m_displayScalingWidth) &&
           vek_readElement2DBoolean(p_deserializer,
                                    vek_getElement2DField(VEK_ELEMENT_2D_FIELD_DISPLAY_SCALING_HEIGHT),
                                    m_displayScalingHeight) &&
           vek_readNestedValueField(p_deserializer, vek_getElement2DField(VEK_ELEMENT_2D_FIELD_H_CONSTRAINT_PREV),
                                    m_hConstraintPrev) &&
           vek_readNestedValueField(p_deserializer, vek_getElement2DField(VEK_ELEMENT_2D_FIELD_V_CONSTRAINT_PREV),
                                    m_vConstraintPrev) &&
           vek_readNestedValueField(p_deserializer, vek_getElement2DField(VEK_ELEMENT_2D_FIELD_H_CONSTRAINT_NEXT),
                                    m_hConstraintNext) &&
           vek_readNestedValueField(p_deserializer, vek_getElement2DField(VEK_ELEMENT_2D_FIELD_V_CONSTRAINT_NEXT),
                                    m_vConstraintNext) &&
           m_animationState.readSerialized(p_deserializer) &&
           vek_readNestedValueField(p_deserializer, vek_getElement2DField(VEK_ELEMENT_2D_FIELD_SOLVED_RECT),
                                    m_solvedRect);
}

// The same order in every pass; a text encoding's attribute pass carries
// none of these fields.
template <typename T>
bool_t Element2D<T>::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                               bool_t& p_hasObjectMembers, bool_t p_withoutNodes)
{
    if (!Element::writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers,
                                            p_withoutNodes)) {
        return 0;
    }
    const String& rectName = vek_getVariableTypeName(static_cast<const Rect<T>*>(nullptr));
    const String& linkName = ObjectGUIDReference::getClassNameStatic();
    ObjectGUIDReference* links[4] = {&m_hConstraintPrev, &m_vConstraintPrev, &m_hConstraintNext,
                                     &m_vConstraintNext};
    if (!vek_writeElement2DStructure(p_serializer, vek_getElement2DField(VEK_ELEMENT_2D_FIELD_TRANSFORM),
                                     Transform2D<T>::getClassNameStatic(), m_transform, p_firstPass, p_header,
                                     p_hasObjectMembers) ||
        !vek_writeElement2DStructure(p_serializer, vek_getElement2DField(VEK_ELEMENT_2D_FIELD_BOUNDARY),
                                     ExtRect<T>::getClassNameStatic(), m_boundary, p_firstPass, p_header,
                                     p_hasObjectMembers) ||
        !vek_writeElement2DStructure(p_serializer, vek_getElement2DField(VEK_ELEMENT_2D_FIELD_OFFSET_RECT), rectName,
                                     m_offsetRect, p_firstPass, p_header, p_hasObjectMembers) ||
        !vek_writeElement2DBoolean(p_serializer, vek_getElement2DField(VEK_ELEMENT_2D_FIELD_STRETCH_TO_BOUNDARY),
                                   m_stretchToBoundary, p_firstPass, p_header, p_hasObjectMembers) ||
        !vek_writeElement2DEnum(p_serializer, vek_getElement2DField(VEK_ELEMENT_2D_FIELD_FIT_TO_RESOURCE_WIDTH),
                                m_fitToResourceWidth, &vek_convertFitToResourceEnum, p_firstPass, p_header,
                                p_hasObjectMembers) ||
        !vek_writeElement2DEnum(p_serializer, vek_getElement2DField(VEK_ELEMENT_2D_FIELD_FIT_TO_RESOURCE_HEIGHT),
                                m_fitToResourceHeight, &vek_convertFitToResourceEnum, p_firstPass, p_header,
                                p_hasObjectMembers)) {
        return 0;
    }
    const bool_t* layoutFlags[5] = {&m_clipContent, &m_parentTransform, &m_integerPixels, &m_displayScalingWidth,
                                    &m_displayScalingHeight};
    for (uint32_t i = 0; i < 5; ++i) {
        const String& key = vek_getElement2DField(static_cast<Element2DFieldEnum>(VEK_ELEMENT_2D_FIELD_CLIP_CONTENT + i));
        if (!vek_writeElement2DBoolean(p_serializer, key, *layoutFlags[i], p_firstPass, p_header,
                                       p_hasObjectMembers)) {
            return 0;
        }
    }
    for (uint32_t i = 0; i < 4; ++i) {
        const String& key =
            vek_getElement2DField(static_cast<Element2DFieldEnum>(VEK_ELEMENT_2D_FIELD_H_CONSTRAINT_PREV + i));
        if (!vek_writeElement2DStructure(p_serializer, key, linkName, *links[i], p_firstPass, p_header,
                                         p_hasObjectMembers)) {
            return 0;
        }
    }
    if (!m_animationState.writeSerialized(p_serializer, p_firstPass, p_header, p_hasObjectMembers)) {
        return 0;
    }
    return vek_writeElement2DStructure(p_serializer, vek_getElement2DField(VEK_ELEMENT_2D_FIELD_SOLVED_RECT),
                                       rectName, m_solvedRect, p_firstPass, p_header, p_hasObjectMembers);
}

template class Element2D<float>;
template class Element2D<double>;

}  // namespace vek
