#include "vek_common/graphics/vek_text_page.h"

#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/geometry/vek_enum_converter_maps.h"
#include "vek_common/typeinfo/vek_enum_name_map.h"
#include "vek_common/typeinfo/vek_type_codes.h"
#include "vek_common/typeinfo/vek_variable_type_enum.h"

namespace {

const char* const kHorizontalPlacementNames[3] = {"LEFT", "RIGHT", "CENTER"};
const char* const kVerticalPlacementNames[3] = {"TOP", "BOTTOM", "CENTER"};
const char* const kTextPageTypeNames[5] = {"SINGLELINE", "MULTILINE", "PASSWORD", "ELLIPSIS", "CODE"};
const char* const kEllipsisTypeNames[4] = {"LEFT", "RIGHT", "LEFT_RIGHT", "CENTER"};
const char* const kTextIndentationNames[4] = {"LEFT", "CENTER", "RIGHT", "JUSTIFIED"};
const char* const kTextAttributeTypeNames[6] = {"FONT", "SIZE", "BOLD", "ITALIC", "INDENTATION", "COLOR"};
const char* const kTextSelectionTypeNames[3] = {"NONE", "RANGE", "RECT"};

const char* getName(const char* const* p_names, uint32_t p_count, int32_t p_value)
{
    return p_value >= 0 && static_cast<uint32_t>(p_value) < p_count ? p_names[p_value] : "Unknown";
}

void appendNames(const char* const* p_names, uint32_t p_count, vek::List<vek::String>& p_list)
{
    for (uint32_t i = 0; i < p_count; ++i) {
        p_list.pushBack(vek::String(p_names[i]));
    }
}

// Serialized members, in order.
enum SerializedMember : uint32_t {
    S_H_PLACEMENT,
    S_V_PLACEMENT,
    S_PAGE_TYPE,
    S_MARGIN_NEWLINE,
    S_MARGIN_MAX_NEWLINES,
    S_MARGIN_LEFT,
    S_MARGIN_RIGHT,
    S_MARGIN_TOP,
    S_MARGIN_BOTTOM,
    S_VERTICAL,
    S_ELLIPSIS_TYPE,
    S_ELLIPSIS_LENGTH,
    S_PASSWORD_DISPLAY_CHARACTER,
    S_LINE_COUNTER,
    S_ENABLE_CURSOR,
    S_ENABLE_SELECTION,
    S_UNDERLINE_SELECTION,
    S_COUNT,
};

const vek::String* getSerializedNames()
{
    static const vek::String s_names[S_COUNT] = {
        vek::String("hPlacement"),     vek::String("vPlacement"),
        vek::String("pageType"),       vek::String("marginNewline"),
        vek::String("marginMaxNewlines"), vek::String("marginLeft"),
        vek::String("marginRight"),    vek::String("marginTop"),
        vek::String("marginBottom"),   vek::String("vertical"),
        vek::String("ellipsisType"),   vek::String("ellipsisLength"),
        vek::String("passwordDisplayCharacter"), vek::String("lineCounter"),
        vek::String("enableCursor"),   vek::String("enableSelection"),
        vek::String("underlineSelection")};
    return s_names;
}

// Members reachable by path, in index order.
enum PathMember : uint32_t {
    P_H_PLACEMENT,
    P_V_PLACEMENT,
    P_PAGE_TYPE,
    P_MARGIN_NEWLINE,
    P_MARGIN_MAX_NEWLINES,
    P_ELLIPSIS_TYPE,
    P_ELLIPSIS_LENGTH,
    P_PASSWORD_DISPLAY_CHARACTER,
    P_LINE_COUNTER,
    P_SKIP_POSITION,
    P_CURSOR_POSITION_IN_BYTES,
    P_DRAW_CURSOR,
    P_ENABLE_CURSOR,
    P_ENABLE_SELECTION,
    P_TEXT_SELECTION_START_POSITION_IN_BYTES,
    P_TEXT_SELECTION_END_POSITION_IN_BYTES,
    P_UNDERLINE_SELECTION,
    P_COUNT,
};

const vek::HashMap<vek::String, uint32_t>& getPathNameMap()
{
    static const char* const s_names[P_COUNT] = {"hPlacement",
                                                 "vPlacement",
                                                 "pageType",
                                                 "marginNewline",
                                                 "marginMaxNewlines",
                                                 "ellipsisType",
                                                 "ellipsisLength",
                                                 "passwordDisplayCharacter",
                                                 "lineCounter",
                                                 "skipPosition",
                                                 "cursorPositionInBytes",
                                                 "drawCursor",
                                                 "enableCursor",
                                                 "enableSelection",
                                                 "textSelectionStartPositionInBytes",
                                                 "textSelectionEndPositionInBytes",
                                                 "underlineSelection"};
    static vek::HashMap<vek::String, uint32_t>* const s_map = vek_createNameIndexMap(P_COUNT, s_names);
    return *s_map;
}

template <typename E>
bool_t readEnumeration(vek::IDeserializer* p_deserializer, const vek::String& p_name, E& p_member,
                       vek::ValueTextConverter<uint8_t> p_converter)
{
    bool_t exists = 0;
    uint8_t value = 0;
    if (!p_deserializer->readSingleUInt8Variable(p_name, exists, value, p_converter)) {
        return 0;
    }
    p_member = static_cast<E>(value);
    return 1;
}

template <typename E>
bool_t writeEnumeration(vek::ISerializer* p_serializer, const vek::String& p_name, E p_member, bool_t p_headerPass,
                        bool_t& p_flag, vek::ValueTextConverter<uint8_t> p_converter)
{
    uint8_t value = static_cast<uint8_t>(p_member);
    if (p_headerPass) {
        return p_serializer->writeHeaderSingleUInt8Variable(p_name, value, p_flag);
    }
    return p_serializer->writeSingleUInt8Variable(p_name, value, 0, 0, p_converter);
}

template <typename V>
bool_t writeMember(vek::ISerializer* p_serializer, const vek::String& p_name, const V& p_member, bool_t p_headerPass,
                   bool_t& p_flag)
{
    if (p_headerPass) {
        return vek_writeValueMemberHeader(p_serializer, p_name, p_member, p_flag);
    }
    return vek_writeValueMember(p_serializer, p_name, p_member, 0);
}

}  // namespace

const vek::String& vek_getVariableTypeName(const vek::TextPage*)
{
    static const vek::String s_name("TextPage");
    return s_name;
}

bool_t vek_convertHorizontalPlacementEnum(vek::String& p_name, uint8_t& p_value, bool_t p_toValue)
{
    static const vek::EnumNameMap<vek::HorizontalPlacementEnum> s_names(kHorizontalPlacementNames, 3);
    return s_names.convert(p_name, p_value, p_toValue);
}

bool_t vek_convertVerticalPlacementEnum(vek::String& p_name, uint8_t& p_value, bool_t p_toValue)
{
    static const vek::EnumNameMap<vek::VerticalPlacementEnum> s_names(kVerticalPlacementNames, 3);
    return s_names.convert(p_name, p_value, p_toValue);
}

bool_t vek_convertTextPageTypeEnum(vek::String& p_name, uint8_t& p_value, bool_t p_toValue)
{
    static const vek::EnumNameMap<vek::TextPageTypeEnum> s_names(kTextPageTypeNames, 5);
    return s_names.convert(p_name, p_value, p_toValue);
}

bool_t vek_convertEllipsisTypeEnum(vek::String& p_name, uint8_t& p_value, bool_t p_toValue)
{
    static const vek::EnumNameMap<vek::EllipsisTypeEnum> s_names(kEllipsisTypeNames, 4);
    return s_names.convert(p_name, p_value, p_toValue);
}

bool_t vek_convertTextIndentationEnum(vek::String& p_name, uint8_t& p_value, bool_t p_toValue)
{
    static const vek::EnumNameRange s_range = {0, 4, kTextIndentationNames};
    static const vek::EnumNameTable s_table = {&s_range, 1};
    static vek::EnumConverterMaps& s_maps = *new vek::EnumConverterMaps(s_table);
    return s_maps.convert(p_name, p_value, p_toValue);
}

const char* vek_getTextIndentationName(vek::TextIndentationEnum p_value)
{
    return getName(kTextIndentationNames, 4, p_value);
}
void vek_getTextIndentationNames(vek::List<vek::String>& p_names) { appendNames(kTextIndentationNames, 4, p_names); }

const char* vek_getTextPageTypeName(vek::TextPageTypeEnum p_value) { return getName(kTextPageTypeNames, 5, p_value); }
void vek_getTextPageTypeNames(vek::List<vek::String>& p_names) { appendNames(kTextPageTypeNames, 5, p_names); }

const char* vek_getTextAttributeTypeName(vek::TextAttributeTypeEnum p_value)
{
    return getName(kTextAttributeTypeNames, 6, p_value);
}
void vek_getTextAttributeTypeNames(vek::List<vek::String>& p_names) { appendNames(kTextAttributeTypeNames, 6, p_names); }

const char* vek_getTextSelectionTypeName(vek::TextSelectionTypeEnum p_value)
{
    return getName(kTextSelectionTypeNames, 3, p_value);
}
void vek_getTextSelectionTypeNames(vek::List<vek::String>& p_names) { appendNames(kTextSelectionTypeNames, 3, p_names); }

const char* vek_getEllipsisTypeName(vek::EllipsisTypeEnum p_value) { return getName(kEllipsisTypeNames, 4, p_value); }
void vek_getEllipsisTypeNames(vek::List<vek::String>& p_names) { appendNames(kEllipsisTypeNames, 4, p_names); }

void vek::TextPage::init_This()
{
    static const String s_defaultPasswordCharacter("*");
    hPlacement = VEK_HORIZONTAL_PLACEMENT_LEFT;
    vPlacement = VEK_VERTICAL_PLACEMENT_TOP;
    pageType = VEK_TEXT_PAGE_TYPE_SINGLELINE;
    marginNewline = 0;
    marginMaxNewlines = 0xFFFFFFFF;
    marginLeft = 0.0;
    marginRight = 0.0;
    marginTop = 0.0;
    marginBottom = 0.0;
    vertical = 0;
    ellipsisType = VEK_ELLIPSIS_TYPE_LEFT;
    ellipsisLength = 3;
    passwordDisplayCharacter = s_defaultPasswordCharacter;
    lineCounter = 0;
    attachedObject = nullptr;
    cursorPositionInBytes = 0;
    drawCursor = 0;
    enableCursor = 0;
    enableSelection = 0;
    underlineSelection = 0;
    textSelectionStartPositionInBytes = 0;
    textSelectionEndPositionInBytes = 0;
    auxiliaryValue = 0;
}

void vek::TextPage::release_This()
{
    if (attachedObject != nullptr) {
        attachedObject->release();
    }
    skipPosition.release_This();
    auxiliaryRect.release();
    init_This();
}

void vek::TextPage::copy_This(const TextPage& p_src)
{
    hPlacement = p_src.hPlacement;
    vPlacement = p_src.vPlacement;
    pageType = p_src.pageType;
    marginNewline = p_src.marginNewline;
    marginMaxNewlines = p_src.marginMaxNewlines;
    marginLeft = p_src.marginLeft;
    marginRight = p_src.marginRight;
    marginTop = p_src.marginTop;
    marginBottom = p_src.marginBottom;
    vertical = p_src.vertical;
    ellipsisType = p_src.ellipsisType;
    ellipsisLength = p_src.ellipsisLength;
    passwordDisplayCharacter = p_src.passwordDisplayCharacter;
    lineCounter = p_src.lineCounter;
    attachedObject = p_src.attachedObject != nullptr ? p_src.attachedObject->clone() : nullptr;
    skipPosition = p_src.skipPosition;
    cursorPositionInBytes = p_src.cursorPositionInBytes;
    drawCursor = p_src.drawCursor;
    enableCursor = p_src.enableCursor;
    enableSelection = p_src.enableSelection;
    underlineSelection = p_src.underlineSelection;
    textSelectionStartPositionInBytes = p_src.textSelectionStartPositionInBytes;
    textSelectionEndPositionInBytes = p_src.textSelectionEndPositionInBytes;
    auxiliaryRect = p_src.auxiliaryRect;
    auxiliaryValue = p_src.auxiliaryValue;
}

bool_t vek::TextPage::findMemberByPath(const String& p_path, VariableTypeEnum& p_type, void*& p_address)
{
    String rest;
    uint32_t arrayIndex = VEK_NAME_INDEX_NOT_FOUND;
    uint32_t index = vek_findMemberIndexByPath(p_path, getPathNameMap(), rest, arrayIndex);
    switch (index) {
    case P_H_PLACEMENT:
        p_address = &hPlacement;
        p_type = VEK_VARIABLE_INT32;
        return 1;
    case P_V_PLACEMENT:
        p_address = &vPlacement;
        p_type = VEK_VARIABLE_INT32;
        return 1;
    case P_PAGE_TYPE:
        p_address = &pageType;
        p_type = VEK_VARIABLE_INT32;
        return 1;
    case P_ELLIPSIS_TYPE:
        p_address = &ellipsisType;
        p_type = VEK_VARIABLE_INT32;
        return 1;
    case P_SKIP_POSITION:
        return !rest.isEmpty() && skipPosition.findMemberByPath(rest, p_type, p_address);
    default:
        break;
    }
    if (index >= P_COUNT || !rest.isEmpty()) {
        return 0;
    }
    switch (index) {
    case P_MARGIN_NEWLINE:
        p_address = &marginNewline;
        break;
    case P_MARGIN_MAX_NEWLINES:
        p_address = &marginMaxNewlines;
        break;
    case P_ELLIPSIS_LENGTH:
        p_address = &ellipsisLength;
        break;
    case P_PASSWORD_DISPLAY_CHARACTER:
        p_address = &passwordDisplayCharacter;
        p_type = VEK_VARIABLE_STRING;
        return 1;
    case P_LINE_COUNTER:
        p_address = &lineCounter;
        break;
    case P_CURSOR_POSITION_IN_BYTES:
        p_address = &cursorPositionInBytes;
        break;
    case P_DRAW_CURSOR:
        p_address = &drawCursor;
        break;
    case P_ENABLE_CURSOR:
        p_address = &enableCursor;
        break;
    case P_ENABLE_SELECTION:
        p_address = &enableSelection;
        break;
    case P_TEXT_SELECTION_START_POSITION_IN_BYTES:
        p_address = &textSelectionStartPositionInBytes;
        break;
    case P_TEXT_SELECTION_END_POSITION_IN_BYTES:
        p_address = &textSelectionEndPositionInBytes;
        break;
    default:
        p_address = &underlineSelection;
        break;
    }
    // The remaining members are bool_t (UINT8) or uint32_t (UINT32).
    bool isCount = index == P_MARGIN_MAX_NEWLINES || index == P_ELLIPSIS_LENGTH || index == P_CURSOR_POSITION_IN_BYTES ||
                   index == P_TEXT_SELECTION_START_POSITION_IN_BYTES || index == P_TEXT_SELECTION_END_POSITION_IN_BYTES;
    p_type = isCount ? vek_getVariableType(static_cast<const uint32_t*>(nullptr))
                     : vek_getVariableType(static_cast<const bool_t*>(nullptr));
    return 1;
}

bool_t vek::TextPage::readSerialized_This(IDeserializer* p_deserializer)
{
    const String* names = getSerializedNames();
    return readEnumeration(p_deserializer, names[S_H_PLACEMENT], hPlacement, vek_convertHorizontalPlacementEnum) &&
           readEnumeration(p_deserializer, names[S_V_PLACEMENT], vPlacement, vek_convertVerticalPlacementEnum) &&
           readEnumeration(p_deserializer, names[S_PAGE_TYPE], pageType, vek_convertTextPageTypeEnum) &&
           vek_readValueMember(p_deserializer, names[S_MARGIN_NEWLINE], marginNewline) &&
           vek_readValueMember(p_deserializer, names[S_MARGIN_MAX_NEWLINES], marginMaxNewlines) &&
           vek_readValueMember(p_deserializer, names[S_MARGIN_LEFT], marginLeft) &&
           vek_readValueMember(p_deserializer, names[S_MARGIN_RIGHT], marginRight) &&
           vek_readValueMember(p_deserializer, names[S_MARGIN_TOP], marginTop) &&
           vek_readValueMember(p_deserializer, names[S_MARGIN_BOTTOM], marginBottom) &&
           vek_readValueMember(p_deserializer, names[S_VERTICAL], vertical) &&
           readEnumeration(p_deserializer, names[S_ELLIPSIS_TYPE], ellipsisType, vek_convertEllipsisTypeEnum) &&
           vek_readValueMember(p_deserializer, names[S_ELLIPSIS_LENGTH], ellipsisLength) &&
           vek_readValueMember(p_deserializer, names[S_PASSWORD_DISPLAY_CHARACTER], passwordDisplayCharacter) &&
           vek_readValueMember(p_deserializer, names[S_LINE_COUNTER], lineCounter) &&
           vek_readValueMember(p_deserializer, names[S_ENABLE_CURSOR], enableCursor) &&
           vek_readValueMember(p_deserializer, names[S_ENABLE_SELECTION], enableSelection) &&
           vek_readValueMember(p_deserializer, names[S_UNDERLINE_SELECTION], underlineSelection);
}

bool_t vek::TextPage::writeSerialized_This(ISerializer* p_serializer, bool_t p_attributesPass, bool_t p_headerPass,
                                           bool_t& p_flag) const
{
    if (!p_headerPass && p_attributesPass && !p_serializer->isBinaryFormat()) {
        return 1;
    }
    const String* names = getSerializedNames();
    bool_t h = p_headerPass;
    return writeEnumeration(p_serializer, names[S_H_PLACEMENT], hPlacement, h, p_flag,
                            vek_convertHorizontalPlacementEnum) &&
           writeEnumeration(p_serializer, names[S_V_PLACEMENT], vPlacement, h, p_flag,
                            vek_convertVerticalPlacementEnum) &&
           writeEnumeration(p_serializer, names[S_PAGE_TYPE], pageType, h, p_flag, vek_convertTextPageTypeEnum) &&
           writeMember(p_serializer, names[S_MARGIN_NEWLINE], marginNewline, h, p_flag) &&
           writeMember(p_serializer, names[S_MARGIN_MAX_NEWLINES], marginMaxNewlines, h, p_flag) &&
           writeMember(p_serializer, names[S_MARGIN_LEFT], marginLeft, h, p_flag) &&
           writeMember(p_serializer, names[S_MARGIN_RIGHT], marginRight, h, p_flag) &&
           writeMember(p_serializer, names[S_MARGIN_TOP], marginTop, h, p_flag) &&
           writeMember(p_serializer, names[S_MARGIN_BOTTOM], marginBottom, h, p_flag) &&
           writeMember(p_serializer, names[S_VERTICAL], vertical, h, p_flag) &&
           writeEnumeration(p_serializer, names[S_ELLIPSIS_TYPE], ellipsisType, h, p_flag,
                            vek_convertEllipsisTypeEnum) &&
           writeMember(p_serializer, names[S_ELLIPSIS_LENGTH], ellipsisLength, h, p_flag) &&
           writeMember(p_serializer, names[S_PASSWORD_DISPLAY_CHARACTER], passwordDisplayCharacter, h, p_flag) &&
           writeMember(p_serializer, names[S_LINE_COUNTER], lineCounter, h, p_flag) &&
           writeMember(p_serializer, names[S_ENABLE_CURSOR], enableCursor, h, p_flag) &&
           writeMember(p_serializer, names[S_ENABLE_SELECTION], enableSelection, h, p_flag) &&
           writeMember(p_serializer, names[S_UNDERLINE_SELECTION], underlineSelection, h, p_flag);
}
