#include "vek_project/elements2d/vek_docking_layout_element_2d.h"

#include "vek_common/geometry/vek_geometry_variable_types.h"
#include "vek_common/serialization/vek_record_array_serialization.h"
#include "vek_common/typeinfo/vek_name_index_map.h"
#include "vek_project/elements2d/vek_element_2d_kind_fields.h"

namespace vek {

namespace {

enum DockingLayoutKeyEnum : uint32_t {
    VEK_DOCKING_KEY_H_SEPARATORS,
    VEK_DOCKING_KEY_V_SEPARATORS,
    VEK_DOCKING_KEY_THICKNESS,
};

const char* const kDockingLayoutFields[3] = {"hSeparators", "vSeparators", "thickness"};
const char* const kDockingLayoutPathKeys[3] = {"hSeparators[i]", "vSeparators[i]", "thickness"};

// A path may grow a separator list up to this many entries.
constexpr uint32_t VEK_DOCKING_SEPARATOR_LIMIT = 65536;

const String& dockingField(DockingLayoutKeyEnum p_key)
{
    static const String s_fields[3] = {String(kDockingLayoutFields[0]), String(kDockingLayoutFields[1]),
                                       String(kDockingLayoutFields[2])};
    return s_fields[p_key];
}

// The key the head of p_path names (VEK_NAME_INDEX_NOT_FOUND for none),
// with its entry number and the text after the head's dot. p_literal tells
// a head that is the pattern "hSeparators[i]" itself, which names no entry.
uint32_t findDockingLayoutKey(const String& p_path, uint32_t& p_entry, String& p_rest, bool_t& p_literal)
{
    static const HashMap<String, uint32_t>* const s_map = vek_createNameIndexMap(3, kDockingLayoutPathKeys);
    String head;
    p_path.splitAtFirstDot(head, p_rest);
    p_entry = VEK_NAME_INDEX_NOT_FOUND;
    const uint32_t key = head.findNameIndex(p_entry, *s_map);
    p_literal = key < VEK_DOCKING_KEY_THICKNESS && p_entry == VEK_NAME_INDEX_NOT_FOUND ? 1 : 0;
    return key;
}

// A reference to entry p_entry of p_list, or null after the warning.
template <typename P>
VariableReference* separatorReference(Array<P>& p_list, uint32_t p_entry, const char* p_name, const char* p_function)
{
    if (p_entry >= p_list.getSize()) {
        vek_log(VEK_MODULE_NAME, 0, LOG_LEVEL_WARN, p_function,
                "Unable to get reference. The size of %s is %d and required position: %d is out of range", p_name,
                static_cast<int32_t>(p_list.getSize()), static_cast<int32_t>(p_entry));
        return nullptr;
    }
    P* entry = &p_list.getData()[p_entry];
    return vek_createMemberReference(vek_getVariableType(static_cast<const P*>(nullptr)), entry);
}

// Grows p_list to p_entry + 1 entries (value 0, anchor 0) when it is shorter;
// false, with the list unchanged, after a warning for an entry from
// VEK_DOCKING_SEPARATOR_LIMIT up.
template <typename P>
bool_t growSeparators(Array<P>& p_list, uint32_t p_entry, const char* p_name, const char* p_function)
{
    if (p_entry >= VEK_DOCKING_SEPARATOR_LIMIT) {
        vek_log(VEK_MODULE_NAME, 0, LOG_LEVEL_WARN, p_function,
                "Position %u of %s refused: separators end before %u", p_entry, p_name, VEK_DOCKING_SEPARATOR_LIMIT);
        return 0;
    }
    const size_t size = p_list.getSize();
    if (p_entry < size) {
        return 1;
    }
    if (!p_list.resize(static_cast<size_t>(p_entry) + 1)) {
        return 0;
    }
    for (size_t index = size; index <= p_entry; ++index) {
        p_list.getData()[index] = P();
    }
    return 1;
}

}  // namespace

// The private part: the lists the compositor derives.
template <typename T>
class DockingLayoutElement2DPrivatePart final
    : public SerializableClassPart<DockingLayoutElement2D<T>, DockingLayoutElement2DReserved<T>> {
public:
    using SerializableClassPart<DockingLayoutElement2D<T>, DockingLayoutElement2DReserved<T>>::SerializableClassPart;

    VEK_DOCKING_LAYOUT_ELEMENT_2D_RESERVED_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)
};

VEK_DEFINE_ELEMENT_2D_KIND_VALUE_ACCESSORS(DockingLayoutElement2DPrivatePart, Array<T>, HSeparatorPositions,
                                           this->m_object->m_hSeparatorPositions)
VEK_DEFINE_ELEMENT_2D_KIND_VALUE_ACCESSORS(DockingLayoutElement2DPrivatePart, Array<T>, VSeparatorPositions,
                                           this->m_object->m_vSeparatorPositions)
VEK_DEFINE_ELEMENT_2D_KIND_VALUE_ACCESSORS(DockingLayoutElement2DPrivatePart, Array<DockingSeparatorSegment<T>>,
                                           HSeparatorSegments, this->m_object->m_hSeparatorSegments)
VEK_DEFINE_ELEMENT_2D_KIND_VALUE_ACCESSORS(DockingLayoutElement2DPrivatePart, Array<DockingSeparatorSegment<T>>,
                                           VSeparatorSegments, this->m_object->m_vSeparatorSegments)

VEK_DEFINE_ELEMENT_2D_KIND(DockingLayoutElement2D, Element2D, DOCKING_LAYOUT_ELEMENT_2D,
                           DockingLayoutElement2DPrivatePart)
// Physics slot 0, where the hit tester looks; no other slot.
VEK_DEFINE_ELEMENT_2D_KIND_ATTRIBUTE_FAMILY(DockingLayoutElement2D, Physics, m_physicsAttributes, 0u, 1u)
VEK_DEFINE_ELEMENT_2D_KIND_VALUE_ACCESSORS(DockingLayoutElement2D, Array<ExtPositionY<T>>, HSeparators,
                                           m_hSeparators)
VEK_DEFINE_ELEMENT_2D_KIND_VALUE_ACCESSORS(DockingLayoutElement2D, Array<ExtPositionX<T>>, VSeparators,
                                           m_vSeparators)
VEK_DEFINE_ELEMENT_2D_KIND_VALUE_ACCESSORS(DockingLayoutElement2D, T, Thickness, m_thickness)

template <typename T>
void DockingLayoutElement2D<T>::init_Backwards()
{
    m_thickness = T(0);
}

template <typename T>
void DockingLayoutElement2D<T>::release_Backwards()
{
    m_hSeparators.clear();
    m_vSeparators.clear();
    m_hSeparatorPositions.clear();
    m_vSeparatorPositions.clear();
    m_hSeparatorSegments.clear();
    m_vSeparatorSegments.clear();
}

// The derived lists are left as they are: empty on the cleared target.
template <typename T>
void DockingLayoutElement2D<T>::copy_Backwards(const DockingLayoutElement2D* p_src)
{
    VEK_ASSERT(p_src != NULL);
    Element2D<T>::copy_Backwards(p_src);
    m_hSeparators.copy(p_src->m_hSeparators);
    m_vSeparators.copy(p_src->m_vSeparators);
    m_thickness = p_src->m_thickness;
}

// A list holds the items present, in their order; an absent list or
// thickness keeps its cleared value.
template <typename T>
bool_t DockingLayoutElement2D<T>::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    bool_t exists = 0;
    return Element2D<T>::readSerialized_Backwards(p_deserializer) &&
           p_deserializer->readMultipleRecords(dockingField(VEK_DOCKING_KEY_H_SEPARATORS), exists, m_hSeparators) &&
           p_deserializer->readMultipleRecords(dockingField(VEK_DOCKING_KEY_V_SEPARATORS), exists, m_vSeparators) &&
           vek_readValueMember(p_deserializer, dockingField(VEK_DOCKING_KEY_THICKNESS), m_thickness);
}

// The lists in the header pass (each entry's structure, then the field) and
// in the value pass (a list without storage as count 0); the text
// encodings' first pass carries none of the three fields.
template <typename T>
bool_t DockingLayoutElement2D<T>::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass,
                                                            bool_t p_header, bool_t& p_hasObjectMembers)
{
    if (!Element2D<T>::writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers, 0)) {
        return 0;
    }
    const String& hKey = dockingField(VEK_DOCKING_KEY_H_SEPARATORS);
    const String& vKey = dockingField(VEK_DOCKING_KEY_V_SEPARATORS);
    const uint32_t hCount = static_cast<uint32_t>(m_hSeparators.getSize());
    const uint32_t vCount = static_cast<uint32_t>(m_vSeparators.getSize());
    if (p_header) {
        if (!p_serializer->writeHeaderMultipleRecords(hKey, hCount, m_hSeparators.getData(), p_hasObjectMembers) ||
            !p_serializer->writeHeaderMultipleRecords(vKey, vCount, m_vSeparators.getData(), p_hasObjectMembers)) {
            return 0;
        }
    } else if (!p_firstPass || p_serializer->isBinaryFormat()) {
        if (!p_serializer->writeMultipleRecords(hKey, hCount, m_hSeparators.getData()) ||
            !p_serializer->writeMultipleRecords(vKey, vCount, m_vSeparators.getData())) {
            return 0;
        }
    }
    return vek_writeElement2DKindPlainField(p_serializer, dockingField(VEK_DOCKING_KEY_THICKNESS), m_thickness,
                                            p_firstPass, p_header, p_hasObjectMembers);
}

// "hSeparators[n]" and "vSeparators[n]" give separator n whole (the rest of
// the path is not looked at), "thickness" the thickness.
template <typename T>
VariableReference* DockingLayoutElement2D<T>::getVariableReferenceByPath(const String& p_path)
{
    uint32_t entry = 0;
    String rest;
    bool_t literal = 0;
    const uint32_t key = findDockingLayoutKey(p_path, entry, rest, literal);
    if (key == VEK_NAME_INDEX_NOT_FOUND) {
        return Element2D<T>::getVariableReferenceByPath(p_path);
    }
    if (literal) {
        VEK_LOG_WARN("The path %s names no separator", p_path.getData());
        return nullptr;
    }
    switch (key) {
    case VEK_DOCKING_KEY_H_SEPARATORS:
        return separatorReference(m_hSeparators, entry, kDockingLayoutFields[key], __PRETTY_FUNCTION__);
    case VEK_DOCKING_KEY_V_SEPARATORS:
        return separatorReference(m_vSeparators, entry, kDockingLayoutFields[key], __PRETTY_FUNCTION__);
    default:
        return rest.isEmpty() ? vek_createMemberReference(vek_getVariableType(static_cast<const T*>(nullptr)),
                                                          &m_thickness)
                              : nullptr;
    }
}

// A separator path past the end of its list grows the list to that entry
// first, so that the value can then be set through the getter's reference.
template <typename T>
bool_t DockingLayoutElement2D<T>::setVariableValueByPath(const String& p_path, VariableValue* p_value)
{
    uint32_t entry = 0;
    String rest;
    bool_t literal = 0;
    const uint32_t key = findDockingLayoutKey(p_path, entry, rest, literal);
    if (key == VEK_DOCKING_KEY_H_SEPARATORS || key == VEK_DOCKING_KEY_V_SEPARATORS) {
        if (literal) {
            VEK_LOG_WARN("The path %s names no separator", p_path.getData());
            return 0;
        }
        const bool_t grown = key == VEK_DOCKING_KEY_H_SEPARATORS
                                 ? growSeparators(m_hSeparators, entry, kDockingLayoutFields[key], __PRETTY_FUNCTION__)
                                 : growSeparators(m_vSeparators, entry, kDockingLayoutFields[key], __PRETTY_FUNCTION__);
        if (!grown) {
            return 0;
        }
    }
    return Element2D<T>::setVariableValueByPath(p_path, p_value);
}

template class DockingLayoutElement2D<float>;
template class DockingLayoutElement2D<double>;

}  // namespace vek
