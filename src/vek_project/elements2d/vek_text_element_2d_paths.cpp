// The member paths of the text element: its stored members, the shared
// string and the temporaries by name, and its four attribute heads.
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/geometry/vek_geometry_variable_types.h"
#include "vek_common/geometry/vek_transform_fields.h"
#include "vek_common/typeinfo/vek_name_index_map.h"
#include "vek_project/elements2d/vek_element_2d_attribute_paths.h"
#include "vek_project/elements2d/vek_text_element_2d.h"

namespace vek {

namespace {

enum TextElementPathEnum : uint32_t {
    VEK_TEXT_PATH_TEXT,
    VEK_TEXT_PATH_INDENTATION,
    VEK_TEXT_PATH_FONT,
    VEK_TEXT_PATH_PAGE,
    VEK_TEXT_PATH_CROP_RECT,
    VEK_TEXT_PATH_TEXT_BY_REF,
    VEK_TEXT_PATH_TEMP_SOLVED_RECT,
    VEK_TEXT_PATH_TEMP_SOLVED_TRANSFORM,
    VEK_TEXT_PATH_TEMP_MAX_TEXT_WIDTH,
    VEK_TEXT_PATH_TEMP_SCREEN_LINES,
    VEK_TEXT_PATH_TEMP_TOTAL_LINES,
    VEK_TEXT_PATH_TEMP_CURSOR_X_IN_SCREEN,
    VEK_TEXT_PATH_TEMP_CURSOR_Y_IN_SCREEN,
    VEK_TEXT_PATH_TEMP_CURSOR_X_RELATIVE,
    VEK_TEXT_PATH_TEMP_CURSOR_Y_RELATIVE,
    VEK_TEXT_PATH_TEMP_CURSOR_Y_IN_LINES,
    VEK_TEXT_PATH_TEMP_CURSOR_FEEDBACK,
    VEK_TEXT_PATH_TEMP_POINTER_ON_CHAR,
    VEK_TEXT_PATH_TEMP_POINTER_FEEDBACK,
    // The four attribute heads follow, in slot order.
    VEK_TEXT_PATH_ATTRIBUTES,
    VEK_TEXT_PATH_COUNT = VEK_TEXT_PATH_ATTRIBUTES + 4
};

const char* const kTextPathNames[VEK_TEXT_PATH_COUNT] = {"text",
                                                         "indentation",
                                                         "font",
                                                         "page",
                                                         "cropRect",
                                                         "textByRef",
                                                         "tempSolvedRect",
                                                         "tempSolvedTransform",
                                                         "tempMaxTextWidth",
                                                         "tempScreenLines",
                                                         "tempTotalLines",
                                                         "tempCursorXPositionInScreenCoords",
                                                         "tempCursorYPositionInScreenCoords",
                                                         "tempCursorXPositionInRelativeCoords",
                                                         "tempCursorYPositionInRelativeCoords",
                                                         "tempCursorYPositionInLines",
                                                         "tempCursorFeedback",
                                                         "tempPointerOnCharInBytes",
                                                         "tempPointerFeedback",
                                                         "graphicsAttributes[fill]",
                                                         "graphicsAttributes[stroke]",
                                                         "graphicsAttributes[cursor]",
                                                         "graphicsAttributes[selection]"};

// A plain member whole, with nothing after it; null otherwise.
VariableReference* plainMemberReference(VariableTypeEnum p_type, void* p_member, const String& p_rest)
{
    return p_rest.isEmpty() ? vek_createMemberReference(p_type, p_member) : nullptr;
}

}  // namespace

// A new reference (the caller deletes it), or null; a missing attribute
// under one of the four heads is reported.
template <typename T>
VariableReference* TextElement2D<T>::getVariableReferenceByPath(const String& p_path)
{
    static const HashMap<String, uint32_t>* const s_map = vek_createNameIndexMap(VEK_TEXT_PATH_COUNT, kTextPathNames);
    String head;
    String rest;
    p_path.splitAtFirstDot(head, rest);
    const HashMap<String, uint32_t>::const_iterator found = s_map->find(head);
    if (found == s_map->end()) {
        return Element2D<T>::getVariableReferenceByPath(p_path);
    }
    const VariableTypeEnum scalar = vek_getVariableType(static_cast<const T*>(nullptr));
    switch (found->m_second) {
    case VEK_TEXT_PATH_TEXT:
        return plainMemberReference(VEK_VARIABLE_STRING, &m_text, rest);
    case VEK_TEXT_PATH_INDENTATION:
        // The rest is not looked at.
        return vek_createMemberReference(VEK_VARIABLE_INT32, &m_indentation);
    case VEK_TEXT_PATH_FONT:
        return rest.isEmpty() ? nullptr : m_font.getVariableReferenceByPath(rest);
    case VEK_TEXT_PATH_PAGE:
        return rest.isEmpty() ? nullptr : m_page.getVariableReferenceByPath(rest);
    case VEK_TEXT_PATH_CROP_RECT:
        return vek_getTransformFieldReference(m_cropRect, rest);
    case VEK_TEXT_PATH_TEXT_BY_REF:
        return plainMemberReference(VEK_VARIABLE_STRING_REFERENCE, &m_textByRef, rest);
    case VEK_TEXT_PATH_TEMP_SOLVED_RECT:
        return vek_getTransformFieldReference(m_tempSolvedRect, rest);
    case VEK_TEXT_PATH_TEMP_SOLVED_TRANSFORM:
        return vek_getTransformFieldReference(m_tempSolvedTransform, rest);
    case VEK_TEXT_PATH_TEMP_MAX_TEXT_WIDTH:
        return plainMemberReference(VEK_VARIABLE_UINT32, &m_tempMaxTextWidth, rest);
    case VEK_TEXT_PATH_TEMP_SCREEN_LINES:
        return plainMemberReference(VEK_VARIABLE_UINT32, &m_tempScreenLines, rest);
    case VEK_TEXT_PATH_TEMP_TOTAL_LINES:
        return plainMemberReference(VEK_VARIABLE_UINT32, &m_tempTotalLines, rest);
    case VEK_TEXT_PATH_TEMP_CURSOR_X_IN_SCREEN:
        return plainMemberReference(scalar, &m_tempCursorXPositionInScreenCoords, rest);
    case VEK_TEXT_PATH_TEMP_CURSOR_Y_IN_SCREEN:
        return plainMemberReference(scalar, &m_tempCursorYPositionInScreenCoords, rest);
    case VEK_TEXT_PATH_TEMP_CURSOR_X_RELATIVE:
        return plainMemberReference(scalar, &m_tempCursorXPositionInRelativeCoords, rest);
    case VEK_TEXT_PATH_TEMP_CURSOR_Y_RELATIVE:
        return plainMemberReference(scalar, &m_tempCursorYPositionInRelativeCoords, rest);
    case VEK_TEXT_PATH_TEMP_CURSOR_Y_IN_LINES:
        return plainMemberReference(VEK_VARIABLE_UINT32, &m_tempCursorYPositionInLines, rest);
    case VEK_TEXT_PATH_TEMP_CURSOR_FEEDBACK:
        return plainMemberReference(VEK_VARIABLE_UINT8, &m_tempCursorFeedback, rest);
    case VEK_TEXT_PATH_TEMP_POINTER_ON_CHAR:
        return plainMemberReference(VEK_VARIABLE_UINT32, &m_tempPointerOnCharInBytes, rest);
    case VEK_TEXT_PATH_TEMP_POINTER_FEEDBACK:
        return plainMemberReference(VEK_VARIABLE_UINT8, &m_tempPointerFeedback, rest);
    default:
        return vek_getElement2DAttributeReference(this, found->m_second - VEK_TEXT_PATH_ATTRIBUTES, rest, 1,
                                                  __PRETTY_FUNCTION__);
    }
}

// Only the four attribute heads set anything here; the members are set
// through the references the getter gives.
template <typename T>
bool_t TextElement2D<T>::setVariableValueByPath(const String& p_path, VariableValue* p_value)
{
    String rest;
    const uint32_t slot = vek_findElement2DAttributeHead(p_path, 4, rest);
    if (slot == VEK_NAME_INDEX_NOT_FOUND) {
        return Element2D<T>::setVariableValueByPath(p_path, p_value);
    }
    return vek_setElement2DAttributeValue(this, slot, rest, p_value, __PRETTY_FUNCTION__);
}

// The class itself is compiled with its other members (vek_text_element_2d.cpp).
template VariableReference* TextElement2D<float>::getVariableReferenceByPath(const String&);
template VariableReference* TextElement2D<double>::getVariableReferenceByPath(const String&);
template bool_t TextElement2D<float>::setVariableValueByPath(const String&, VariableValue*);
template bool_t TextElement2D<double>::setVariableValueByPath(const String&, VariableValue*);

}  // namespace vek
