#include "vek_project/elements2d/vek_text_element_2d.h"

#include "vek_project/elements2d/vek_element_2d_kind_fields.h"

namespace vek {

namespace {

enum TextElementFieldEnum : uint32_t {
    VEK_TEXT_FIELD_TEXT,
    VEK_TEXT_FIELD_INDENTATION,
    VEK_TEXT_FIELD_FONT,
    VEK_TEXT_FIELD_PAGE,
    VEK_TEXT_FIELD_CROP_RECT,
};

const String& textField(TextElementFieldEnum p_field)
{
    static const String s_fields[5] = {String("text"), String("indentation"), String("font"), String("page"),
                                       String("cropRect")};
    return s_fields[p_field];
}

}  // namespace

// The private part: the temporaries of the last layout.
template <typename T>
class TextElement2DPrivatePart final : public SerializableClassPart<TextElement2D<T>, TextElement2DReserved<T>> {
public:
    using SerializableClassPart<TextElement2D<T>, TextElement2DReserved<T>>::SerializableClassPart;

#define VEK_TEXT_PART_VALUE(p_type, p_name, p_member)                                        \
    const p_type& get##p_name() override { return this->m_object->p_member; }                \
    p_type& getMutable##p_name() override { return this->m_object->p_member; }               \
    void set##p_name(const p_type& p_value) override { this->m_object->p_member = p_value; }
#define VEK_TEXT_PART_NUMBER(p_type, p_name, p_member)                                \
    p_type get##p_name() override { return this->m_object->p_member; }                \
    void set##p_name(p_type p_value) override { this->m_object->p_member = p_value; }
#define VEK_TEXT_PART_COORDINATE(p_name, p_member)                               \
    const T& get##p_name() override { return this->m_object->p_member; }         \
    T& getMutable##p_name() override { return this->m_object->p_member; }        \
    void set##p_name(T p_value) override { this->m_object->p_member = p_value; }
    VEK_TEXT_PART_VALUE(Rect<T>, TempSolvedRect, m_tempSolvedRect)
    VEK_TEXT_PART_VALUE(Matrix3x3<T>, TempSolvedTransform, m_tempSolvedTransform)
    VEK_TEXT_PART_NUMBER(uint32_t, TempMaxTextWidth, m_tempMaxTextWidth)
    VEK_TEXT_PART_NUMBER(uint32_t, TempScreenLines, m_tempScreenLines)
    VEK_TEXT_PART_NUMBER(uint32_t, TempTotalLines, m_tempTotalLines)
    VEK_TEXT_PART_COORDINATE(TempCursorXPositionInScreenCoords, m_tempCursorXPositionInScreenCoords)
    VEK_TEXT_PART_COORDINATE(TempCursorYPositionInScreenCoords, m_tempCursorYPositionInScreenCoords)
    VEK_TEXT_PART_COORDINATE(TempCursorXPositionInRelativeCoords, m_tempCursorXPositionInRelativeCoords)
    VEK_TEXT_PART_COORDINATE(TempCursorYPositionInRelativeCoords, m_tempCursorYPositionInRelativeCoords)
    VEK_TEXT_PART_NUMBER(uint32_t, TempCursorYPositionInLines, m_tempCursorYPositionInLines)
    VEK_TEXT_PART_NUMBER(bool_t, TempCursorFeedback, m_tempCursorFeedback)
    VEK_TEXT_PART_NUMBER(uint32_t, TempPointerOnCharInBytes, m_tempPointerOnCharInBytes)
    VEK_TEXT_PART_NUMBER(bool_t, TempPointerFeedback, m_tempPointerFeedback)
#undef VEK_TEXT_PART_VALUE
#undef VEK_TEXT_PART_NUMBER
#undef VEK_TEXT_PART_COORDINATE
};

VEK_DEFINE_ELEMENT_2D_KIND(TextElement2D, Element2D, TEXT_ELEMENT_2D, TextElement2DPrivatePart)
VEK_DEFINE_ELEMENT_2D_KIND_ATTRIBUTE_SLOTS(TextElement2D, 4u, 2u)
VEK_DEFINE_ELEMENT_2D_KIND_VALUE_ACCESSORS(TextElement2D, FontDescription, Font, m_font)
VEK_DEFINE_ELEMENT_2D_KIND_VALUE_ACCESSORS(TextElement2D, TextPage, Page, m_page)
VEK_DEFINE_ELEMENT_2D_KIND_VALUE_ACCESSORS(TextElement2D, Rect<T>, CropRect, m_cropRect)

// The solved rectangle and transform are reset by the release step.
template <typename T>
void TextElement2D<T>::init_Backwards()
{
    m_indentation = VEK_TEXT_INDENTATION_LEFT;
    m_textByRef = nullptr;
    m_tempMaxTextWidth = 0;
    m_tempScreenLines = 0;
    m_tempTotalLines = 0;
    m_tempCursorXPositionInScreenCoords = T(0);
    m_tempCursorYPositionInScreenCoords = T(0);
    m_tempCursorXPositionInRelativeCoords = T(0);
    m_tempCursorYPositionInRelativeCoords = T(0);
    m_tempCursorYPositionInLines = 0;
    m_tempCursorFeedback = 0;
    m_tempPointerOnCharInBytes = 0;
    m_tempPointerFeedback = 0;
}

template <typename T>
void TextElement2D<T>::release_Backwards()
{
    m_text.clear();
    m_font.release_This();
    m_page.release_This();
    m_cropRect.release_This();
    m_tempSolvedRect.release_This();
    m_tempSolvedTransform = Matrix3x3<T>();
    setTextByRef(nullptr);
}

// The temporaries are not copied; the shared string is shared.
template <typename T>
void TextElement2D<T>::copy_Backwards(const TextElement2D* p_src)
{
    VEK_ASSERT(p_src != NULL);
    Element2D<T>::copy_Backwards(p_src);
    m_text = p_src->m_text;
    m_indentation = p_src->m_indentation;
    m_font = p_src->m_font;
    m_page = p_src->m_page;
    m_cropRect = p_src->m_cropRect;
    if (p_src->m_textByRef != nullptr) {
        setTextByRef(p_src->m_textByRef);
    }
}

// The indentation byte (0 when the data has none) is widened into the
// member.
template <typename T>
bool_t TextElement2D<T>::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    if (!Element2D<T>::readSerialized_Backwards(p_deserializer) ||
        !vek_readValueMember(p_deserializer, textField(VEK_TEXT_FIELD_TEXT), m_text)) {
        return 0;
    }
    bool_t exists = 0;
    uint8_t indentation = 0;
    if (!p_deserializer->readSingleUInt8Variable(textField(VEK_TEXT_FIELD_INDENTATION), exists, indentation,
                                                 &vek_convertTextIndentationEnum)) {
        return 0;
    }
    m_indentation = static_cast<TextIndentationEnum>(indentation);
    return vek_readNestedValueField(p_deserializer, textField(VEK_TEXT_FIELD_FONT), m_font) &&
           vek_readNestedValueField(p_deserializer, textField(VEK_TEXT_FIELD_PAGE), m_page) &&
           vek_readNestedValueField(p_deserializer, textField(VEK_TEXT_FIELD_CROP_RECT), m_cropRect);
}

// The indentation's low byte, by name in the text encodings.
template <typename T>
bool_t TextElement2D<T>::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                                   bool_t& p_hasObjectMembers)
{
    if (!Element2D<T>::writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers, 0) ||
        !vek_writeElement2DKindPlainField(p_serializer, textField(VEK_TEXT_FIELD_TEXT), m_text, p_firstPass,
                                          p_header, p_hasObjectMembers)) {
        return 0;
    }
    const uint8_t indentation = static_cast<uint8_t>(m_indentation);
    if (p_header) {
        if (!p_serializer->writeHeaderSingleUInt8Variable(textField(VEK_TEXT_FIELD_INDENTATION), indentation,
                                                         p_hasObjectMembers)) {
            return 0;
        }
    } else if ((!p_firstPass || p_serializer->isBinaryFormat()) &&
               !p_serializer->writeSingleUInt8Variable(textField(VEK_TEXT_FIELD_INDENTATION), indentation, 0, 0,
                                                       &vek_convertTextIndentationEnum)) {
        return 0;
    }
    return vek_writeElement2DKindValueField(p_serializer, textField(VEK_TEXT_FIELD_FONT), m_font, p_firstPass,
                                            p_header, p_hasObjectMembers) &&
           vek_writeElement2DKindValueField(p_serializer, textField(VEK_TEXT_FIELD_PAGE), m_page, p_firstPass,
                                            p_header, p_hasObjectMembers) &&
           vek_writeElement2DKindValueField(p_serializer, textField(VEK_TEXT_FIELD_CROP_RECT), m_cropRect,
                                            p_firstPass, p_header, p_hasObjectMembers);
}

template <typename T>
const String& TextElement2D<T>::getText() const
{
    return m_text;
}

template <typename T>
void TextElement2D<T>::setText(const String& p_text)
{
    m_text = p_text;
}

VEK_DEFINE_ELEMENT_2D_KIND_PLAIN_ACCESSORS(TextElement2D, TextIndentationEnum, getIndentation, setIndentation,
                                           m_indentation)

template <typename T>
String* TextElement2D<T>::getTextByRef() const
{
    return m_textByRef;
}

template <typename T>
void TextElement2D<T>::setTextByRef(String* p_text)
{
    if (p_text != nullptr) {
        p_text->addRef();
    }
    if (m_textByRef != nullptr) {
        m_textByRef->release();
    }
    m_textByRef = p_text;
}

template class TextElement2D<float>;
template class TextElement2D<double>;

}  // namespace vek
