// A 2D element that shows a text with its indentation, font, page layout
// and crop rectangle, or a shared string in its place; the drawing engine
// reports the last layout of the text back through the private part.
#ifndef VEK_COMMON_SHAPES_VEK_I_TEXT_ELEMENT_2D_H
#define VEK_COMMON_SHAPES_VEK_I_TEXT_ELEMENT_2D_H

#include "vek_common/geometry/vek_rect.h"
#include "vek_common/graphics/vek_font_description.h"
#include "vek_common/graphics/vek_text_page.h"
#include "vek_common/math/vek_matrix3x3.h"
#include "vek_common/shapes/vek_element_2d_kind_operations.h"
#include "vek_common/text/vek_string.h"

// The operations ITextElement2D<T> adds after the redeclared ones, in order.
// Stored: "text", "indentation" (one byte, by name in the text encodings),
// then "font", "page" and "cropRect" (each optional).
//
// Other names met for the same operations:
//   getTextByRef / setTextByRef    getTextReference / setTextReference
#define VEK_I_TEXT_ELEMENT_2D_OPERATIONS(X)                                         \
    X(const String&, getText, (), (), const)                                        \
    X(void, setText, (const String& p_text), (p_text), )                            \
    X(TextIndentationEnum, getIndentation, (), (), const)                           \
    /* No range check. */                                                           \
    X(void, setIndentation, (TextIndentationEnum p_indentation), (p_indentation), ) \
    VEK_I_ELEMENT_2D_KIND_VALUE_OPERATIONS(X, FontDescription, Font)                \
    VEK_I_ELEMENT_2D_KIND_VALUE_OPERATIONS(X, TextPage, Page)                       \
    VEK_I_ELEMENT_2D_KIND_VALUE_OPERATIONS(X, Rect<T>, CropRect)                    \
    /* A shared string drawn instead of the text, or null; no reference added.      \
       Neither stored nor copied by reading; copies share it. */                    \
    X(String*, getTextByRef, (), (), const)                                         \
    /* Takes a reference on the new string before giving up the old one (the        \
       string held already stays alive); null returns to the own text. */           \
    X(void, setTextByRef, (String * p_text), (p_text), )                            \
    X(TextElement2DReserved<T>*, getTextElement2DReserved, (), (), )

// A number temporary of the text layout: a getter and a setter by value.
#define VEK_TEXT_ELEMENT_2D_RESERVED_NUMBER(X, p_type, p_name) \
    X(p_type, get##p_name, (), (), )                           \
    X(void, set##p_name, (p_type p_value), (p_value), )

// A T temporary: getters of a read-only and of a writable reference, and a
// setter taking a T.
#define VEK_TEXT_ELEMENT_2D_RESERVED_COORDINATE(X, p_name) \
    X(const T&, get##p_name, (), (), )                     \
    X(T&, getMutable##p_name, (), (), )                    \
    X(void, set##p_name, (T p_value), (p_value), )

// The operations of TextElement2DReserved<T> beyond its steps: the thirteen
// temporaries in which the drawing engine reports the text's last layout,
// field for field those of the text command's feedback. Neither stored nor
// copied; clearing zeroes them (the solved transform is the identity).
#define VEK_TEXT_ELEMENT_2D_RESERVED_OPERATIONS(X)                                      \
    X(const Rect<T>&, getTempSolvedRect, (), (), )                                      \
    X(Rect<T>&, getMutableTempSolvedRect, (), (), )                                     \
    X(void, setTempSolvedRect, (const Rect<T>& p_rect), (p_rect), )                     \
    X(const Matrix3x3<T>&, getTempSolvedTransform, (), (), )                            \
    X(Matrix3x3<T>&, getMutableTempSolvedTransform, (), (), )                           \
    X(void, setTempSolvedTransform, (const Matrix3x3<T>& p_transform), (p_transform), ) \
    VEK_TEXT_ELEMENT_2D_RESERVED_NUMBER(X, uint32_t, TempMaxTextWidth)                  \
    VEK_TEXT_ELEMENT_2D_RESERVED_NUMBER(X, uint32_t, TempScreenLines)                   \
    VEK_TEXT_ELEMENT_2D_RESERVED_NUMBER(X, uint32_t, TempTotalLines)                    \
    VEK_TEXT_ELEMENT_2D_RESERVED_COORDINATE(X, TempCursorXPositionInScreenCoords)       \
    VEK_TEXT_ELEMENT_2D_RESERVED_COORDINATE(X, TempCursorYPositionInScreenCoords)       \
    VEK_TEXT_ELEMENT_2D_RESERVED_COORDINATE(X, TempCursorXPositionInRelativeCoords)     \
    VEK_TEXT_ELEMENT_2D_RESERVED_COORDINATE(X, TempCursorYPositionInRelativeCoords)     \
    VEK_TEXT_ELEMENT_2D_RESERVED_NUMBER(X, uint32_t, TempCursorYPositionInLines)        \
    VEK_TEXT_ELEMENT_2D_RESERVED_NUMBER(X, bool_t, TempCursorFeedback)                  \
    VEK_TEXT_ELEMENT_2D_RESERVED_NUMBER(X, uint32_t, TempPointerOnCharInBytes)          \
    VEK_TEXT_ELEMENT_2D_RESERVED_NUMBER(X, bool_t, TempPointerFeedback)

namespace vek {
VEK_DECLARE_TEMPLATE_PRIVATE_PART(TextElement2DReserved, TextElement2D, SerializablePartSteps,
                                  VEK_TEXT_ELEMENT_2D_RESERVED_OPERATIONS)
}  // namespace vek

// T is float or double. Graphics slots 0 (fill), 1 (stroke), 2 (cursor) and
// 3 (selection), physics slots 0 and 1. Member paths: the stored members and
// the temporaries by their stored or member names ("text", "font.size",
// "tempScreenLines" ...), "textByRef", and the four attributes as
// "graphicsAttributes[fill]" ... "graphicsAttributes[selection]"; every other
// path is the 2D element's.
VEK_DECLARE_ELEMENT_2D_KIND(TextElement2D, TEXT_ELEMENT_2D, IElement2D, VEK_I_ELEMENT_2D_KIND_REDECLARED_OPERATIONS,
                            VEK_I_TEXT_ELEMENT_2D_OPERATIONS)

#endif
