// The column's stored fields, member paths and GUID walks.
#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_hash_multi_set.h"
#include "vek_common/math/vek_number_class_identity.h"
#include "vek_common/math/vek_value_type.h"
#include "vek_common/project/vek_project_enums.h"
#include "vek_common/project/vek_reference_array_fields.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/typeinfo/vek_name_index_map.h"
#include "vek_common/typeinfo/vek_variable_type_enum.h"
#include "vek_common/values/vek_variable_value.h"
#include "vek_project/elements/vek_guid_reference_fields.h"
#include "vek_project/views/vek_view_aspect_variables.h"
#include "vek_project/views/vek_view_column.h"
#include "vek_project/views/vek_view_record_fields.h"

#include <cstdint>

namespace vek {

namespace {

struct ViewColumnFieldKeys {
    String m_name{"name"};
    String m_width{"width"};
    String m_minWidth{"minWidth"};
    String m_maxWidth{"maxWidth"};
    String m_editKind{"editKind"};
    String m_editRequired{"editRequired"};
    String m_editLimitRange{"editLimitRange"};
    String m_editMinimum{"editMinimum"};
    String m_editMaximum{"editMaximum"};
    String m_editMaxCharacters{"editMaxCharacters"};
    String m_editChoices{"editChoices"};
    String m_editTemplate{"editTemplate"};
    String m_sortable{"sortable"};
    String m_sortType{"sortType"};
    String m_resizable{"resizable"};
    String m_alignment{"alignment"};
    String m_visible{"visible"};
    String m_hidden{"hidden"};
    String m_aspectVariables{"aspectVariables"};
    String m_aspectTemplate{"aspectTemplate"};
};

const ViewColumnFieldKeys& viewColumnFieldKeys()
{
    static const ViewColumnFieldKeys s_keys;
    return s_keys;
}

const String& viewColumnTemplateCategory()
{
    static const String s_category("Templates");
    return s_category;
}

bool_t readWidthField(IDeserializer* p_deserializer, const String& p_key, float& p_value)
{
    bool_t exists = 0;
    return p_deserializer->readSingleFloatVariable(p_key, exists, p_value);
}

bool_t readWidthField(IDeserializer* p_deserializer, const String& p_key, double& p_value)
{
    bool_t exists = 0;
    return p_deserializer->readSingleDoubleVariable(p_key, exists, p_value);
}

// An enumeration stored as a word, by name in the text encodings; a
// missing field keeps the member.
template <typename E>
bool_t readWordEnumField(IDeserializer* p_deserializer, const String& p_key, ValueTextConverter<uint32_t> p_names,
                         E& p_value)
{
    bool_t exists = 0;
    uint32_t value = static_cast<uint32_t>(p_value);
    if (!p_deserializer->readSingleUInt32Variable(p_key, exists, value, p_names)) {
        return 0;
    }
    p_value = static_cast<E>(value);
    return 1;
}

template <typename T>
bool_t isStoredWidth(T p_width)
{
    return p_width >= T(0) && p_width <= T(65536);
}

// Paths answered here: the first seven whole, the last three as the head
// of a path with nothing after it.
enum ViewColumnPathEnum : uint32_t {
    VEK_VIEW_COLUMN_PATH_WIDTH,
    VEK_VIEW_COLUMN_PATH_MIN_WIDTH,
    VEK_VIEW_COLUMN_PATH_MAX_WIDTH,
    VEK_VIEW_COLUMN_PATH_SORTABLE,
    VEK_VIEW_COLUMN_PATH_SORT_TYPE,
    VEK_VIEW_COLUMN_PATH_RESIZABLE,
    VEK_VIEW_COLUMN_PATH_ALIGNMENT,
    VEK_VIEW_COLUMN_PATH_NAME,
    VEK_VIEW_COLUMN_PATH_VISIBLE,
    VEK_VIEW_COLUMN_PATH_HIDDEN,
    VEK_VIEW_COLUMN_PATH_COUNT
};

const uint32_t kViewColumnWholePathCount = VEK_VIEW_COLUMN_PATH_NAME;

const char* const kViewColumnPathNames[VEK_VIEW_COLUMN_PATH_COUNT] = {
    "width", "minWidth", "maxWidth", "sortable", "sortType", "resizable", "alignment", "name", "visible", "hidden"};

const HashMap<String, uint32_t>& viewColumnPathMap()
{
    static const HashMap<String, uint32_t>* const s_map =
        vek_createNameIndexMap(VEK_VIEW_COLUMN_PATH_COUNT, kViewColumnPathNames);
    return *s_map;
}

uint32_t findViewColumnPath(const String& p_name)
{
    const HashMap<String, uint32_t>& map = viewColumnPathMap();
    const HashMap<String, uint32_t>::const_iterator found = map.find(p_name);
    return found != map.end() ? found->m_second : VEK_NAME_INDEX_NOT_FOUND;
}

// A FLOAT or DOUBLE value as T within [0, 65536]; false otherwise.
template <typename T>
bool_t getStoredWidthValue(const VariableValue* p_value, T& p_width)
{
    double value = 0.0;
    if (p_value->getType() == VEK_VARIABLE_FLOAT) {
        value = p_value->getValueFloat();
    } else if (p_value->getType() == VEK_VARIABLE_DOUBLE) {
        value = p_value->getValueDouble();
    } else {
        return 0;
    }
    // Outside this range (or NaN) the conversion to T cannot land within
    // the limits, and might not be defined.
    if (!(value >= -1.0 && value <= 65537.0)) {
        return 0;
    }
    const T width = static_cast<T>(value);
    if (!isStoredWidth(width)) {
        return 0;
    }
    p_width = width;
    return 1;
}

}  // namespace

VEK_DEFINE_NUMBER_CLASS_SERIALIZED(ViewColumn)

template <typename T>
bool_t ViewColumn<T>::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                                bool_t& p_hasObjectMembers)
{
    if (!WObject::writeSerialized_This(p_serializer, p_firstPass, p_header, p_hasObjectMembers)) {
        return 0;
    }
    const ViewColumnFieldKeys& keys = viewColumnFieldKeys();
    ViewRecordFieldWriter fields(p_serializer, p_firstPass, p_header, p_hasObjectMembers);
    return fields.text(keys.m_name, m_name, 1) && fields.real(keys.m_width, m_width, 0) &&
           fields.real(keys.m_minWidth, m_minWidth, 0) && fields.real(keys.m_maxWidth, m_maxWidth, 0) &&
           fields.word(keys.m_editKind, m_editRules.editKind, &vek_getViewColumnEditKindFromName, 0) &&
           fields.boolean(keys.m_editRequired, m_editRules.editRequired, 0) &&
           fields.boolean(keys.m_editLimitRange, m_editRules.editLimitRange, 0) &&
           fields.real(keys.m_editMinimum, m_editRules.editMinimum, 0) &&
           fields.real(keys.m_editMaximum, m_editRules.editMaximum, 0) &&
           fields.word(keys.m_editMaxCharacters, m_editRules.editMaxCharacters, nullptr, 0) &&
           fields.text(keys.m_editChoices, m_editRules.editChoices, 0) &&
           fields.reference(keys.m_editTemplate, m_editRules.editTemplate) &&
           fields.boolean(keys.m_sortable, m_sortable, 1) &&
           fields.word(keys.m_sortType, m_sortType, &vek_getViewColumnSortTypeFromName, 0) &&
           fields.boolean(keys.m_resizable, m_resizable, 0) &&
           fields.word(keys.m_alignment, m_alignment, &vek_getViewColumnAlignmentFromName, 0) &&
           fields.boolean(keys.m_visible, m_visible, 1) && fields.boolean(keys.m_hidden, m_hidden, 1) &&
           fields.variables(keys.m_aspectVariables, m_aspectVariables) &&
           fields.reference(keys.m_aspectTemplate, m_aspectTemplate);
}

// Each repair follows the fields it depends on; an absent field keeps the
// default a clear gave it.
template <typename T>
bool_t ViewColumn<T>::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    if (!WObject::readSerialized_This(p_deserializer)) {
        return 0;
    }
    const ViewColumnFieldKeys& keys = viewColumnFieldKeys();
    bool_t exists = 0;
    if (!p_deserializer->readSingleStringVariable(keys.m_name, exists, m_name) ||
        !readWidthField(p_deserializer, keys.m_width, m_width) ||
        !readWidthField(p_deserializer, keys.m_minWidth, m_minWidth) ||
        !readWidthField(p_deserializer, keys.m_maxWidth, m_maxWidth) ||
        !readWordEnumField(p_deserializer, keys.m_editKind, &vek_getViewColumnEditKindFromName,
                           m_editRules.editKind) ||
        !p_deserializer->readSingleBooleanVariable(keys.m_editRequired, exists, m_editRules.editRequired) ||
        !p_deserializer->readSingleBooleanVariable(keys.m_editLimitRange, exists, m_editRules.editLimitRange) ||
        !p_deserializer->readSingleDoubleVariable(keys.m_editMinimum, exists, m_editRules.editMinimum) ||
        !p_deserializer->readSingleDoubleVariable(keys.m_editMaximum, exists, m_editRules.editMaximum) ||
        !p_deserializer->readSingleUInt32Variable(keys.m_editMaxCharacters, exists,
                                                  m_editRules.editMaxCharacters) ||
        !p_deserializer->readSingleStringVariable(keys.m_editChoices, exists, m_editRules.editChoices) ||
        !vek_readStructureField(p_deserializer, keys.m_editTemplate, exists, m_editRules.editTemplate)) {
        return 0;
    }
    if (m_editRules.editKind > VEK_VIEW_COLUMN_EDIT_KIND_CHOICE) {
        m_editRules.editKind = VEK_VIEW_COLUMN_EDIT_KIND_NONE;
    }
    if (!p_deserializer->readSingleBooleanVariable(keys.m_sortable, exists, m_sortable) ||
        !readWordEnumField(p_deserializer, keys.m_sortType, &vek_getViewColumnSortTypeFromName, m_sortType)) {
        return 0;
    }
    if (m_sortType > VEK_VIEW_COLUMN_SORT_TYPE_NUMBER) {
        m_sortType = VEK_VIEW_COLUMN_SORT_TYPE_CONTENT;
    }
    if (!p_deserializer->readSingleBooleanVariable(keys.m_resizable, exists, m_resizable) ||
        !readWordEnumField(p_deserializer, keys.m_alignment, &vek_getViewColumnAlignmentFromName, m_alignment)) {
        return 0;
    }
    if (!isStoredWidth(m_minWidth)) {
        m_minWidth = T(24);
    }
    if (!isStoredWidth(m_maxWidth) || m_maxWidth < m_minWidth) {
        m_maxWidth = T(65536);
    }
    if (!isStoredWidth(m_width)) {
        m_width = T(200);
    }
    const T clamped = m_width < m_maxWidth ? m_width : m_maxWidth;
    m_width = m_minWidth > clamped ? m_minWidth : clamped;
    if (m_alignment > VEK_VIEW_COLUMN_ALIGNMENT_CENTER) {
        m_alignment = VEK_VIEW_COLUMN_ALIGNMENT_LEFT;
    }
    if (!p_deserializer->readSingleBooleanVariable(keys.m_visible, exists, m_visible) ||
        !p_deserializer->readSingleBooleanVariable(keys.m_hidden, exists, m_hidden)) {
        return 0;
    }
    // setAspectVariableValue declares the variables read again.
    if (!vek_readViewAspectVariables(p_deserializer, keys.m_aspectVariables, m_aspectVariables, 0)) {
        return 0;
    }
    return vek_readStructureField(p_deserializer, keys.m_aspectTemplate, exists, m_aspectTemplate);
}

// A new reference (the caller deletes it), or null.
template <typename T>
VariableReference* ViewColumn<T>::getVariableReferenceByPath(const String& p_path)
{
    const VariableTypeEnum widthType = vek_getVariableType(static_cast<const T*>(nullptr));
    const uint32_t whole = findViewColumnPath(p_path);
    if (whole < kViewColumnWholePathCount) {
        switch (whole) {
        case VEK_VIEW_COLUMN_PATH_WIDTH:
            return vek_createMemberReference(widthType, &m_width);
        case VEK_VIEW_COLUMN_PATH_MIN_WIDTH:
            return vek_createMemberReference(widthType, &m_minWidth);
        case VEK_VIEW_COLUMN_PATH_MAX_WIDTH:
            return vek_createMemberReference(widthType, &m_maxWidth);
        case VEK_VIEW_COLUMN_PATH_SORTABLE:
            return vek_createMemberReference(VEK_VARIABLE_BOOL, &m_sortable);
        case VEK_VIEW_COLUMN_PATH_SORT_TYPE:
            return vek_createMemberReference(VEK_VARIABLE_UINT32, &m_sortType);
        case VEK_VIEW_COLUMN_PATH_RESIZABLE:
            return vek_createMemberReference(VEK_VARIABLE_BOOL, &m_resizable);
        default:
            return vek_createMemberReference(VEK_VARIABLE_UINT32, &m_alignment);
        }
    }
    if (p_path.isEmpty()) {
        return nullptr;
    }
    String head;
    String rest;
    p_path.splitAtFirstDot(head, rest);
    const uint32_t found = findViewColumnPath(head);
    if (found == VEK_NAME_INDEX_NOT_FOUND || found < kViewColumnWholePathCount) {
        return WObject::getVariableReferenceByPath(p_path);
    }
    if (!rest.isEmpty()) {
        return nullptr;
    }
    switch (found) {
    case VEK_VIEW_COLUMN_PATH_NAME:
        return vek_createMemberReference(VEK_VARIABLE_STRING, &m_name);
    case VEK_VIEW_COLUMN_PATH_VISIBLE:
        return vek_createMemberReference(VEK_VARIABLE_UINT8, &m_visible);
    default:
        return vek_createMemberReference(VEK_VARIABLE_UINT8, &m_hidden);
    }
}

// Goes through the setters, so the limits hold and the column is marked;
// the value stays the caller's.
template <typename T>
bool_t ViewColumn<T>::setVariableValueByPath(const String& p_path, VariableValue* p_value)
{
    if (p_value == nullptr) {
        return 0;
    }
    const uint32_t path = findViewColumnPath(p_path);
    T width = T(0);
    switch (path) {
    case VEK_VIEW_COLUMN_PATH_WIDTH:
        if (!getStoredWidthValue(p_value, width)) {
            return 0;
        }
        setWidth(width);
        return 1;
    case VEK_VIEW_COLUMN_PATH_MIN_WIDTH:
        if (!getStoredWidthValue(p_value, width)) {
            return 0;
        }
        setMinWidth(width);
        return 1;
    case VEK_VIEW_COLUMN_PATH_MAX_WIDTH:
        if (!getStoredWidthValue(p_value, width)) {
            return 0;
        }
        setMaxWidth(width);
        return 1;
    case VEK_VIEW_COLUMN_PATH_RESIZABLE:
        if (p_value->getType() != VEK_VARIABLE_BOOL) {
            return 0;
        }
        setResizable(p_value->getValueBool());
        return 1;
    case VEK_VIEW_COLUMN_PATH_ALIGNMENT:
        if (p_value->getType() != VEK_VARIABLE_UINT32) {
            return 0;
        }
        setAlignment(static_cast<ViewColumnAlignmentEnum>(p_value->getValueUInt32()));
        return 1;
    default:
        return WObject::setVariableValueByPath(p_path, p_value);
    }
}

// The two templates are resources referred to by GUID.
template <typename T>
void ViewColumn<T>::collectResourceGUIDReferences(bool_t p_recursive, HashMultiSet<String, GUID_t>& p_references) const
{
    WObject::collectResourceGUIDReferences(p_recursive, p_references);
    const GUID_t& editTemplate = m_editRules.editTemplate.getGUID();
    if (editTemplate != GUID_t{}) {
        p_references.insert(viewColumnTemplateCategory(), editTemplate, nullptr);
    }
    const GUID_t& aspectTemplate = m_aspectTemplate.getGUID();
    if (aspectTemplate != GUID_t{}) {
        p_references.insert(viewColumnTemplateCategory(), aspectTemplate, nullptr);
    }
}

template <typename T>
void ViewColumn<T>::collectGUIDsWhereAvailable(bool_t p_recursive, List<GUID_t>& p_guids) const
{
    WObject::collectGUIDsWhereAvailable(p_recursive, p_guids);
}

// A mapped template keeps its object and waits to be resolved again.
template <typename T>
void ViewColumn<T>::replaceGUIDsWhereAvailable(bool_t p_recursive, HashMap<GUID_t, GUID_t>& p_guids)
{
    WObject::replaceGUIDsWhereAvailable(p_recursive, p_guids);
    vek_replaceReferenceGUID(m_editRules.editTemplate, p_guids);
    vek_replaceReferenceGUID(m_aspectTemplate, p_guids);
}

// The class itself is compiled with its other members (vek_view_column.cpp).
#define VEK_VIEW_COLUMN_SERIALIZATION_MEMBERS(p_type)                                                                \
    template bool_t ViewColumn<p_type>::readSerialized(IDeserializer*);                                            \
    template bool_t ViewColumn<p_type>::writeSerialized(ISerializer*, bool_t, bool_t&);                            \
    template bool_t ViewColumn<p_type>::readSerialized_Backwards(IDeserializer*);                                  \
    template bool_t ViewColumn<p_type>::writeSerialized_Backwards(ISerializer*, bool_t, bool_t, bool_t&);          \
    template VariableReference* ViewColumn<p_type>::getVariableReferenceByPath(const String&);                     \
    template bool_t ViewColumn<p_type>::setVariableValueByPath(const String&, VariableValue*);                     \
    template void ViewColumn<p_type>::collectResourceGUIDReferences(bool_t, HashMultiSet<String, GUID_t>&) const;  \
    template void ViewColumn<p_type>::collectGUIDsWhereAvailable(bool_t, List<GUID_t>&) const;                     \
    template void ViewColumn<p_type>::replaceGUIDsWhereAvailable(bool_t, HashMap<GUID_t, GUID_t>&);
VEK_VIEW_COLUMN_SERIALIZATION_MEMBERS(float)
VEK_VIEW_COLUMN_SERIALIZATION_MEMBERS(double)
#undef VEK_VIEW_COLUMN_SERIALIZATION_MEMBERS

}  // namespace vek
