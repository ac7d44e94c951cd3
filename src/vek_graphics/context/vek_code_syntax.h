// C source shown in a text box of page type CODE: a syntax category for
// every byte, and the colours the categories are drawn in.
#ifndef VEK_GRAPHICS_CONTEXT_VEK_CODE_SYNTAX_H
#define VEK_GRAPHICS_CONTEXT_VEK_CODE_SYNTAX_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/graphics/vek_color.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

namespace vek {

// Syntax categories; LINE_NUMBER is the number column's, never produced by
// the classifier.
enum CodeSyntaxCategoryEnum : uint8_t {
    VEK_CODE_SYNTAX_OTHER = 0,
    VEK_CODE_SYNTAX_COMMENT = 1,
    VEK_CODE_SYNTAX_KEYWORD = 2,
    VEK_CODE_SYNTAX_LITERAL = 3,
    VEK_CODE_SYNTAX_NUMBER = 4,
    VEK_CODE_SYNTAX_PREPROCESSOR = 5,
    VEK_CODE_SYNTAX_LINE_NUMBER = 6,
};

// Fills p_categories with one category per byte of p_text (its NUL
// excluded). An empty text, or an array that cannot take that size, is
// left alone.
void classifyCodeSyntax(const String& p_text, Array<uint8_t>& p_categories);

// The six colours of categories 1 to 6, in that order: light ones for a
// dark background, dark ones for a light background.
const ColorRGBA<float>* getCodeSyntaxPalette(bool_t p_lightColors);

// Light colours for a text box whose background has a luminance
// (0.21 red + 0.72 green + 0.07 blue) below 0.5.
bool_t useLightCodeSyntaxColors(const ColorRGBA<float>& p_background);

}  // namespace vek

#endif
