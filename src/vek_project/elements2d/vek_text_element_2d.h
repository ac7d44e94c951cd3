// The 2D element that shows a text, and keeps the last layout the drawing
// engine reported for it.
#ifndef VEK_PROJECT_ELEMENTS2D_VEK_TEXT_ELEMENT_2D_H
#define VEK_PROJECT_ELEMENTS2D_VEK_TEXT_ELEMENT_2D_H

#include "vek_common/shapes/vek_i_text_element_2d.h"
#include "vek_project/elements/vek_element_2d.h"
#include "vek_project/elements2d/vek_element_2d_kind_members.h"

namespace vek {

template <typename T>
class TextElement2DPrivatePart;

// T is float or double. A new element has an empty text, indentation LEFT,
// the default font and page, a zero crop rectangle, no shared string and
// zero temporaries (an identity solved transform). A copy shares the
// source's string (one reference more) and starts with zero temporaries.
template <typename T>
class TextElement2D : public Element2D<T>, public virtual ITextElement2D<T> {
public:
    VEK_ELEMENT_2D_KIND_MEMBERS(TextElement2D)
    VEK_I_ELEMENT_2D_KIND_ATTRIBUTE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)
    VEK_I_TEXT_ELEMENT_2D_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

protected:
    friend class TextElement2DPrivatePart<T>;

    String m_text;
    TextIndentationEnum m_indentation;
    FontDescription m_font;
    TextPage m_page;
    Rect<T> m_cropRect;
    // One reference held.
    String* m_textByRef;
    // The temporaries of the last layout, in the order of the text command's
    // feedback.
    Rect<T> m_tempSolvedRect;
    Matrix3x3<T> m_tempSolvedTransform;
    uint32_t m_tempMaxTextWidth;
    uint32_t m_tempScreenLines;
    uint32_t m_tempTotalLines;
    T m_tempCursorXPositionInScreenCoords;
    T m_tempCursorYPositionInScreenCoords;
    T m_tempCursorXPositionInRelativeCoords;
    T m_tempCursorYPositionInRelativeCoords;
    uint32_t m_tempCursorYPositionInLines;
    bool_t m_tempCursorFeedback;
    uint32_t m_tempPointerOnCharInBytes;
    bool_t m_tempPointerFeedback;

private:
    TextElement2DReserved<T>* m_reservedTextElement2D;
};

// Compiled once (vek_text_element_2d.cpp, the member paths in
// vek_text_element_2d_paths.cpp).
extern template class TextElement2D<float>;
extern template class TextElement2D<double>;

}  // namespace vek

#endif
