// How a text is laid out in its rectangle (placement, page type, margins,
// ellipsis and password settings) and the state of an editable text (cursor,
// selection, skip position); with the text-layout enumerations, their names
// and their converters.
#ifndef VEK_COMMON_GRAPHICS_VEK_TEXT_PAGE_H
#define VEK_COMMON_GRAPHICS_VEK_TEXT_PAGE_H

#include "vek_common/containers/vek_list.h"
#include "vek_common/geometry/vek_geometry_enums.h"
#include "vek_common/math/vek_value_type.h"
#include "vek_common/math/vek_vector2.h"

namespace vek {

class IObject;
class TextPage;

enum TextPageTypeEnum : int32_t {
    VEK_TEXT_PAGE_TYPE_SINGLELINE = 0,
    VEK_TEXT_PAGE_TYPE_MULTILINE = 1,
    VEK_TEXT_PAGE_TYPE_PASSWORD = 2,
    VEK_TEXT_PAGE_TYPE_ELLIPSIS = 3,
    VEK_TEXT_PAGE_TYPE_CODE = 4,
};

enum EllipsisTypeEnum : int32_t {
    VEK_ELLIPSIS_TYPE_LEFT = 0,
    VEK_ELLIPSIS_TYPE_RIGHT = 1,
    VEK_ELLIPSIS_TYPE_LEFT_RIGHT = 2,
    VEK_ELLIPSIS_TYPE_CENTER = 3,
};

// Alignment of text lines.
enum TextIndentationEnum : int32_t {
    VEK_TEXT_INDENTATION_LEFT = 0,
    VEK_TEXT_INDENTATION_CENTER = 1,
    VEK_TEXT_INDENTATION_RIGHT = 2,
    VEK_TEXT_INDENTATION_JUSTIFIED = 3,
};

enum TextAttributeTypeEnum : int32_t {
    VEK_TEXT_ATTRIBUTE_TYPE_FONT = 0,
    VEK_TEXT_ATTRIBUTE_TYPE_SIZE = 1,
    VEK_TEXT_ATTRIBUTE_TYPE_BOLD = 2,
    VEK_TEXT_ATTRIBUTE_TYPE_ITALIC = 3,
    VEK_TEXT_ATTRIBUTE_TYPE_INDENTATION = 4,
    VEK_TEXT_ATTRIBUTE_TYPE_COLOR = 5,
};

enum TextSelectionTypeEnum : int32_t {
    VEK_TEXT_SELECTION_TYPE_NONE = 0,
    VEK_TEXT_SELECTION_TYPE_RANGE = 1,
    VEK_TEXT_SELECTION_TYPE_RECT = 2,
};

// Stand-in for the integer rectangle the page keeps for its users: x, y,
// width and height, zero when constructed.
struct TextPageRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;

    void release() { *this = TextPageRect(); }
};

}  // namespace vek

// "TextPage"; the type has no variable type code.
const vek::String& vek_getVariableTypeName(const vek::TextPage*);

// Converters between the names and the values of the enumerations (exact,
// case-sensitive names). p_toValue 1 reads p_name into p_value, 0 p_value
// into p_name; false for an unknown name or value, the output untouched.
bool_t vek_convertHorizontalPlacementEnum(vek::String& p_name, uint8_t& p_value, bool_t p_toValue);
bool_t vek_convertVerticalPlacementEnum(vek::String& p_name, uint8_t& p_value, bool_t p_toValue);
bool_t vek_convertTextPageTypeEnum(vek::String& p_name, uint8_t& p_value, bool_t p_toValue);
bool_t vek_convertEllipsisTypeEnum(vek::String& p_name, uint8_t& p_value, bool_t p_toValue);
// The indentation of text elements: its two maps are filled once, on first
// use, and each is read under a lock of its own, so any thread may convert.
bool_t vek_convertTextIndentationEnum(vek::String& p_name, uint8_t& p_value, bool_t p_toValue);

// The value's name, or "Unknown"; the list functions append every name in
// value order to the list without clearing it.
const char* vek_getTextIndentationName(vek::TextIndentationEnum p_value);
void vek_getTextIndentationNames(vek::List<vek::String>& p_names);
const char* vek_getTextPageTypeName(vek::TextPageTypeEnum p_value);
void vek_getTextPageTypeNames(vek::List<vek::String>& p_names);
const char* vek_getTextAttributeTypeName(vek::TextAttributeTypeEnum p_value);
void vek_getTextAttributeTypeNames(vek::List<vek::String>& p_names);
const char* vek_getTextSelectionTypeName(vek::TextSelectionTypeEnum p_value);
void vek_getTextSelectionTypeNames(vek::List<vek::String>& p_names);
const char* vek_getEllipsisTypeName(vek::EllipsisTypeEnum p_value);
void vek_getEllipsisTypeNames(vek::List<vek::String>& p_names);

namespace vek {

class TextPage {
public:
    HorizontalPlacementEnum hPlacement;
    VerticalPlacementEnum vPlacement;
    TextPageTypeEnum pageType;
    bool_t marginNewline;
    uint32_t marginMaxNewlines;
    double marginLeft;
    double marginRight;
    double marginTop;
    double marginBottom;
    bool_t vertical;
    EllipsisTypeEnum ellipsisType;
    uint32_t ellipsisLength;
    String passwordDisplayCharacter;
    bool_t lineCounter;
    // Owned: copies hold clones, release_This and the destructor release it.
    IObject* attachedObject;
    Vector2<uint32_t> skipPosition;
    uint32_t cursorPositionInBytes;
    bool_t drawCursor;
    bool_t enableCursor;
    bool_t enableSelection;
    bool_t underlineSelection;
    uint32_t textSelectionStartPositionInBytes;
    uint32_t textSelectionEndPositionInBytes;
    TextPageRect auxiliaryRect;
    uint32_t auxiliaryValue;

    TextPage() : passwordDisplayCharacter(), skipPosition(), auxiliaryRect() { init_This(); }
    TextPage(const TextPage& p_src) : passwordDisplayCharacter(), skipPosition(), auxiliaryRect() { copy_This(p_src); }
    ~TextPage() { release_This(); }
    TextPage& operator=(const TextPage& p_src)
    {
        if (this != &p_src) {
            release_This();
            copy_This(p_src);
        }
        return *this;
    }

    // Every member to its default except skipPosition and auxiliaryRect; the
    // attached object is forgotten, not released.
    void init_This();
    // Releases the attached object, resets skipPosition and auxiliaryRect, then init_This.
    void release_This();
    // Copies every member; the attached object becomes a clone of the source's.
    void copy_This(const TextPage& p_src);

    static const String& getClassNameStatic() { return vek_getVariableTypeName(static_cast<const TextPage*>(nullptr)); }

    // The 17 members reachable by name. The four enumerations answer INT32
    // whatever follows their name; "skipPosition" needs a member of its own
    // after a '.' ("skipPosition.x"); the others allow nothing after the name
    // but an optional '.'. The margins, vertical, the attached object and the
    // auxiliary members are not reachable.
    bool_t findMemberByPath(const String& p_path, VariableTypeEnum& p_type, void*& p_address);
    // A new reference to the member named by p_path (the caller deletes it), or null.
    VariableReference* getVariableReferenceByPath(const String& p_path)
    {
        VariableTypeEnum type;
        void* address;
        return findMemberByPath(p_path, type, address) ? vek_createMemberReference(type, address) : nullptr;
    }

    // The 17 serialized members in order; an enumeration is read as a byte
    // through its converter, so one the data lacks becomes 0.
    bool_t readSerialized_This(IDeserializer* p_deserializer);
    bool_t readSerialized(IDeserializer* p_deserializer) { return readSerialized_This(p_deserializer); }
    // Every member is an element member (the enumerations as bytes through
    // their converters): text encodings receive them in the second pass,
    // binary encodings in their one pass.
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_attributesPass, bool_t p_headerPass,
                                bool_t& p_flag) const;
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_headerPass, bool_t& p_flag) const
    {
        return vek_writeValuePasses(*this, p_serializer, p_headerPass, p_flag);
    }
};

}  // namespace vek

#endif
